#pragma once
// The caption sequencer of a cutscene object. On its first frame it takes the caption set of the
// running level id and shows the captions one by one, at the set's delays, on the HUD's caption
// line, handing each to the gameplay typewriter. Deactivating the object cancels the remaining
// captions and blanks the caption line. A level id past the last set, or fewer delays than
// captions, is clamped to what there is, with one logged error.
#include <string>
#include <vector>

#include "hud/cut_scene_strings_struct.h"
#include "platform/runtime/component.h"

namespace eng {
class Text;
}

class ReferenceManager;

class CutSceneTxtController : public eng::Component {
  ENGINE_CLASS(CutSceneTxtController, eng::Component)

  eng::Ref<ReferenceManager> ReferenceManagerInstance;          // first frame
  std::vector<CutSceneStringsStruct> AllLevelsCutSceneStrings;  // indexed by level id
  std::vector<std::string> CurrentCutSceneStrings;              // first frame
  std::vector<float> CurrentDelays;                             // first frame
  int stringLength = 0;                                         // captions in the set
  int counter = 0;                                              // the next caption
  float DelaythisString = 0;                                    // the delay waited for

  void UpdateString();

  static void bind(eng::Binder<CutSceneTxtController>& b);

 protected:
  void onFirstFrame() override;
  void onDeactivate() override;

 private:
  void takeCaptionSet();
  float delayBefore(int caption) const;
  eng::Text* captionLine() const;
};
