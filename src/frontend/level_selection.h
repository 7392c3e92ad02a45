#pragma once
// A level-selection grid: one entry per level of its mode. Selecting an entry shows its number,
// title and description, highlights it and shows the play button, or the lock while the level is
// not unlocked yet. Play starts the loading screen of the gameplay scene.
#include <vector>

#include "frontend/level_details.h"
#include "platform/runtime/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class MainMenuController;

ENGINE_ENUM(LevelSelectionType, StoryMode, CampaignMode)

class LevelSelection : public eng::Component {
  ENGINE_CLASS(LevelSelection, eng::Component)
  LevelSelectionType levelSelectionType = LevelSelectionType::StoryMode;
  eng::Ref<MainMenuController> mainMenuController;  // for the click sound
  std::vector<LevelDetails> levelDetails;           // index = level id
  eng::Ref<eng::Text> LevelNoTxt;
  eng::Ref<eng::Text> LevelLabelTxt;
  eng::Ref<eng::Text> LevelDescTxt;
  eng::Ref<eng::GameObject> PlayBtn;
  eng::Ref<eng::GameObject> Loading;  // carries the Loading behaviour of the gameplay scene
  std::vector<eng::Ref<eng::Image>> DottedLines;  // path segments between the entries, in order
  eng::Color ActiveColor;
  eng::Color InActiveColor;
  int CurrentUnlockedLevel = 0;  // unlocked-level count of the grid's mode

  // Selects the newest unlocked level; the menu calls it each time it opens the grid.
  void Set_Start_Level();
  // Ids past either end select the first or the last entry.
  void SelectLevel(int levelId);
  void DeSelect_All_Levels();
  void PlayLevel();

  static void bind(eng::Binder<LevelSelection>& b);

 protected:
  void onFirstFrame() override;

 private:
  int storedUnlockedLevels() const;
};
