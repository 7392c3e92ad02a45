#pragma once
// The on-screen keypad of a dial-pad door. In code mode it holds the door's code (`sequence`)
// and the player presses it; in memory mode it starts empty, adds a random note each round, plays
// the whole sequence back (the buttons locked meanwhile) and the player repeats it. A preset code
// with more than one round is followed by random rounds. After the last round the pad shows its
// win message and locks its buttons; a DialPad door's pad then closes after deactivateDelay, opens
// its door and tells the running mission. A failure shows the lose message, closes the pad and
// re-arms the door for another try. Each key sounds with a pitch that rises with its number (its
// place among its siblings).
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lock_puzzle {
class LockActivator;
}

class DoorControl;

class LPDialPad : public eng::Component {
  ENGINE_CLASS(LPDialPad, eng::Component)

  eng::Ref<DoorControl> _DoorControl;
  eng::Ref<lock_puzzle::LockActivator> activator;  // when set, it starts the pad and hears the end
  std::vector<eng::Ref<eng::Button>> dialButtons;  // entry i stands at place i in the layout
  std::vector<int> sequence = {0, 0, 0, 0};        // the notes to enter (the door's code)
  std::vector<int> sequenceTemp;                   // the sequence before the last note
  int sequenceIndex = 0;                           // the next note to enter
  float sequenceSpeed = 0.5f;                      // seconds after each note played back
  int rounds = 5;
  int roundsCount = 1;
  int mistakesCount = 0;
  eng::Ref<eng::Text> screenText;
  bool showUserInput = false;         // echo each pressed button's label
  bool fullInputBeforeCheck = false;  // judge the whole entry, not each press
  std::string winMessage = "SUCCESS";
  std::string loseMessage = "FAIL";
  std::string roundMessage = "SEQUENCE ";
  float deactivateDelay = 1;  // seconds from the end to the closing (and the activator's call)
  std::string dialSound;
  std::string winSound;
  std::string loseSound;
  bool DoorUnlocked = false;

  void Activate(eng::Ref<lock_puzzle::LockActivator> activatorSource);
  void PressButton(eng::Ref<eng::Button> sourceButton);
  void AddNote();
  eng::Routine PlaySequence();
  void FailSequence();
  void Deactivate();
  void DeactivateObject();
  void UnlockDoor_DeactivateDialPad();

  // Run-time listeners of the pad closing, after a success or a failure.
  void whenClosed(std::function<void()> listener);

  static void bind(eng::Binder<LPDialPad>& b);

 protected:
  void onActivate() override;

 private:
  int numberOf(const eng::Button& button) const;
  void playKey(int number);
  void setButtonsInteractable(bool interactable);
  void show(const std::string& text);
  void playOnPad(const std::string& state);
  void playOnce(const std::string& clip);
  void clearSelection();
  void succeed();
  void close();

  std::vector<std::function<void()>> closedListeners_;
};
