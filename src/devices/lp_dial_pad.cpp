/*
 * Judges a key sequence with one cursor, `sequenceIndex`, which presses move on and which a new
 * round or a closing sets back to 0. Activate starts a try, either by unlocking the keys for a
 * preset code or through AddNote, which lengthens the sequence and starts PlaySequence.
 * PressButton then decides between waiting for more keys, another round, succeed and FailSequence.
 * Deactivate queues the call that switches the object off and runs the closed listeners.
 */
#include "devices/lp_dial_pad.h"

#include "devices/door_control.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/lock_puzzle/lock_activator.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"

ENGINE_REGISTER(LPDialPad)

// Seconds from the start of a playback to its first note.
static constexpr float kPlaybackLead = 1;

void LPDialPad::bind(eng::Binder<LPDialPad>& b) {
  b.field("_DoorControl", &LPDialPad::_DoorControl);
  b.field("activator", &LPDialPad::activator).optional();
  b.field("dialButtons", &LPDialPad::dialButtons);
  b.field("sequence", &LPDialPad::sequence);
  b.field("sequenceTemp", &LPDialPad::sequenceTemp);
  b.field("sequenceIndex", &LPDialPad::sequenceIndex);
  b.field("sequenceSpeed", &LPDialPad::sequenceSpeed);
  b.field("rounds", &LPDialPad::rounds);
  b.field("roundsCount", &LPDialPad::roundsCount);
  b.field("mistakesCount", &LPDialPad::mistakesCount);
  b.field("screenText", &LPDialPad::screenText).optional();
  b.field("showUserInput", &LPDialPad::showUserInput);
  b.field("fullInputBeforeCheck", &LPDialPad::fullInputBeforeCheck);
  b.field("winMessage", &LPDialPad::winMessage);
  b.field("loseMessage", &LPDialPad::loseMessage);
  b.field("roundMessage", &LPDialPad::roundMessage);
  b.field("deactivateDelay", &LPDialPad::deactivateDelay);
  b.field("dialSound", &LPDialPad::dialSound);
  b.field("winSound", &LPDialPad::winSound);
  b.field("loseSound", &LPDialPad::loseSound);
  b.field("DoorUnlocked", &LPDialPad::DoorUnlocked);
  b.method("Activate", &LPDialPad::Activate);
  b.method("PressButton", &LPDialPad::PressButton);
  b.method("AddNote", &LPDialPad::AddNote);
  b.method("PlaySequence", &LPDialPad::PlaySequence);
  b.method("FailSequence", &LPDialPad::FailSequence);
  b.method("Deactivate", &LPDialPad::Deactivate);
  b.method("DeactivateObject", &LPDialPad::DeactivateObject);
  b.method("UnlockDoor_DeactivateDialPad", &LPDialPad::UnlockDoor_DeactivateDialPad);
}

// DoorUnlocked decides how the pad closes, so a success from an earlier opening must not carry
// over.
void LPDialPad::onActivate() {
  DoorUnlocked = false;
  if (!activator) Activate({});
}

void LPDialPad::Activate(eng::Ref<lock_puzzle::LockActivator> activatorSource) {
  if (activatorSource) activator = activatorSource;
  roundsCount = 1;
  mistakesCount = 0;
  if (!sequence.empty()) {
    setButtonsInteractable(true);
  } else {
    setButtonsInteractable(false);
    AddNote();
  }
  // On an empty pad AddNote has already run, so the size includes its note: with several rounds
  // the default message reads "SEQUENCE 1" there and "SEQUENCE 4" for a four-key code. A single
  // round shows the message without a number.
  show(rounds > 1 ? roundMessage + std::to_string(sequence.size()) : roundMessage);
}

void LPDialPad::AddNote() {
  sequenceTemp = sequence;
  // A note is an index into dialButtons, while a press is numbered by its place in the layout. The
  // two are compared directly, so both must keep the same order.
  sequence.push_back(world().randomRange(0, static_cast<int>(dialButtons.size())));
  startSequence(PlaySequence());
}

// The wait also follows the last note, so the keys unlock only after it has had its time: four
// notes at 0.5 seconds each unlock 1 + 4 * 0.5 = 3 seconds after the start.
eng::Routine LPDialPad::PlaySequence() {
  clearSelection();
  setButtonsInteractable(false);
  co_await eng::waitSeconds(kPlaybackLead);
  show(roundMessage + std::to_string(sequence.size()));
  for (int note : sequence) {
    playKey(note);
    co_await eng::waitSeconds(sequenceSpeed);
  }
  setButtonsInteractable(true);
}

void LPDialPad::PressButton(eng::Ref<eng::Button> sourceButton) {
  // A locked pad (playing back, failed, solved) takes no press, not even one made in code; nor
  // does a finished entry.
  if (!sourceButton->interactable || sequenceIndex >= static_cast<int>(sequence.size())) return;
  const int n = numberOf(*sourceButton);
  playKey(n);
  if (showUserInput && screenText)
    if (eng::GameObject* label = sourceButton->gameObject().child(0))
      if (auto* text = label->getComponent<eng::Text>()) {
        // The first press wipes the message left on the screen and later ones append: labels 4 and
        // then 2 read "42".
        if (sequenceIndex == 0) screenText->text.clear();
        screenText->text += text->text;
      }
  // With fullInputBeforeCheck a wrong key is only counted here. For the code 1 2 3, the entry 1 5
  // 3 raises mistakesCount to 1 at the second press and fails after the third.
  if (n != sequence[static_cast<size_t>(sequenceIndex)]) {
    ++mistakesCount;
    if (!fullInputBeforeCheck) {
      FailSequence();
      return;
    }
  }
  if (++sequenceIndex < static_cast<int>(sequence.size())) return;
  if (mistakesCount > 0) {
    FailSequence();
    return;
  }
  // With 5 rounds and a preset code of four keys, this branch adds a note four times, so the last
  // entry is eight keys long.
  if (roundsCount < rounds) {
    ++roundsCount;
    sequenceIndex = 0;
    AddNote();
    return;
  }
  succeed();
}

void LPDialPad::succeed() {
  // The buttons stay locked: a solved pad that stays open takes no new entry.
  setButtonsInteractable(false);
  show(winMessage);
  playOnPad("Win");
  if (activator) activator->invoke("Win", deactivateDelay);
  playOnce(winSound);
  if (_DoorControl && _DoorControl->doorOpenType == DoorOpenType::DialPad) {
    // Must be set before Deactivate, which chooses the closing call by this flag.
    DoorUnlocked = true;
    Deactivate();
  }
  clearSelection();
}

void LPDialPad::FailSequence() {
  setButtonsInteractable(false);
  sequenceIndex = 0;
  show(loseMessage);
  playOnPad("Fail");
  if (activator) activator->invoke("Lose", deactivateDelay);
  playOnce(loseSound);
  _DoorControl->ReActivateDoorTrigger();
  Deactivate();
  clearSelection();
}

// With two or more rounds the sequence is emptied, so the next Activate begins with one new random
// note. With a single round it is kept, and the same code is asked for again.
void LPDialPad::Deactivate() {
  if (!sequence.empty() && rounds >= 2) sequence.clear();
  sequenceIndex = 0;
  playOnPad("Deactivate");
  invoke(DoorUnlocked ? &LPDialPad::UnlockDoor_DeactivateDialPad : &LPDialPad::DeactivateObject,
         deactivateDelay);
}

void LPDialPad::DeactivateObject() {
  gameObject().setActive(false);
  close();
}

// By the time the closed listeners run, the pad is inactive and the door has been told.
void LPDialPad::UnlockDoor_DeactivateDialPad() {
  gameObject().setActive(false);
  _DoorControl->dialPadAccepted();
  close();
}

void LPDialPad::whenClosed(std::function<void()> listener) {
  closedListeners_.push_back(std::move(listener));
}

// Listeners stay registered, so each closing calls them again, in the order added. A listener must
// not call whenClosed from here: growing the vector would invalidate the loop.
void LPDialPad::close() {
  for (const auto& listener : closedListeners_) listener();
}

int LPDialPad::numberOf(const eng::Button& button) const {
  const eng::GameObject& object = button.gameObject();
  const eng::GameObject* layout = object.parent();
  if (!layout) return 0;
  for (size_t i = 0; i < layout->childCount(); ++i)
    if (layout->child(i) == &object) return static_cast<int>(i);
  return 0;
}

void LPDialPad::playKey(int number) {
  if (auto* source = getComponent<eng::AudioSource>()) {
    // Key 0 plays at pitch 0.8, key 4 at 1.0 and key 9 at 1.25.
    source->pitch = 0.8f + 0.05f * static_cast<float>(number);
    source->PlayOneShot(dialSound);
  }
  // The check comes after the sound, so a note without a matching button is still heard but
  // animates nothing.
  if (number < 0 || number >= static_cast<int>(dialButtons.size())) return;
  if (eng::Button* button = dialButtons[static_cast<size_t>(number)].get())
    if (auto* animator = button->getComponent<eng::Animator>()) animator->Play("ButtonPress");
}

void LPDialPad::setButtonsInteractable(bool interactable) {
  for (const auto& button : dialButtons)
    if (button) button->interactable = interactable;
}

void LPDialPad::show(const std::string& text) {
  if (screenText) screenText->text = text;
}

void LPDialPad::playOnPad(const std::string& state) {
  if (auto* animator = getComponent<eng::Animator>()) animator->Play(state);
}

void LPDialPad::playOnce(const std::string& clip) {
  if (clip.empty()) return;
  if (auto* source = getComponent<eng::AudioSource>()) source->PlayOneShot(clip);
}

void LPDialPad::clearSelection() {
  if (eng::UiInput* input = eng::UiInput::current()) input->ClearSelection();
}
