/*
 * Types a single line per request and then switches itself off. StartTyping resets the position,
 * starts the sound and launches the coroutine, which reads the line afresh on every tick and does
 * the closing work itself. Nothing here starts typing on its own; a caller has to ask.
 */
#include "hud/animated_dailog_level.h"

#include "hud/typing_pace.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"
#include "platform/ui/text.h"

ENGINE_REGISTER(AnimatedDailogLevel)

void AnimatedDailogLevel::bind(eng::Binder<AnimatedDailogLevel>& b) {
  b.staticField("Instance", &AnimatedDailogLevel::Instance);
  b.field("textArea", &AnimatedDailogLevel::textArea);
  b.field("Strings", &AnimatedDailogLevel::Strings);
  b.field("StringIndex", &AnimatedDailogLevel::StringIndex);
  b.field("characterIndex", &AnimatedDailogLevel::characterIndex);
  b.method("StartTyping", &AnimatedDailogLevel::StartTyping);
  b.method("TypeLine", &AnimatedDailogLevel::TypeLine);
}

void AnimatedDailogLevel::onCreate() {
  Instance = this;
}

void AnimatedDailogLevel::onDestroy() {
  // Clears the slot only if no later typewriter has replaced this one.
  if (Instance == this) Instance.reset();
}

void AnimatedDailogLevel::onActivate() {
  clear();
}

void AnimatedDailogLevel::clear() {
  textArea->text.clear();
  StringIndex = 0;
  characterIndex = 0;
}

// Tests only that the list has an element; an empty string in it still counts as a line.
bool AnimatedDailogLevel::hasLine() const {
  if (!Strings.empty()) return true;
  eng::Log::error(
      "AnimatedDailogLevel.Strings is empty, so there is no line to type; give it one "
      "element in the scene data",
      &gameObject());
  return false;
}

// Null when the object has no audio source, so typing then goes on silently.
eng::AudioSource* AnimatedDailogLevel::typingSound() const {
  return getComponent<eng::AudioSource>();
}

std::string AnimatedDailogLevel::currentLine() const {
  // A negative index becomes a huge unsigned value, fails the range test and yields an empty line.
  const auto i = static_cast<size_t>(StringIndex);
  return i < Strings.size() ? Strings[i] : std::string();
}

void AnimatedDailogLevel::TypeLine(std::string line) {
  // An empty list is logged and then given an element, so the assignment to Strings[0] is valid.
  if (!hasLine()) Strings.emplace_back();
  Strings[0] = std::move(line);
  // A finished run has disabled this component, so it is enabled again before typing starts.
  setEnabled(true);
  StartTyping();
}

void AnimatedDailogLevel::StartTyping() {
  clear();
  if (!hasLine()) return;
  // A new line replaces the one being typed; two sequences would type at twice the pace.
  stopSequences();
  if (eng::AudioSource* sound = typingSound()) sound->Play();
  startSequence(typing());
}

eng::Routine AnimatedDailogLevel::typing() {
  const double start = world().time.gameTime;
  for (int tick = 1;; ++tick) {
    co_await untilTypingTick(world(), start, tick);
    const std::string line = currentLine();
    // For "abc", tick 1 shows nothing, tick 4 shows the full line and tick 5 leaves the loop. If
    // the list is emptied during a run, the index soon exceeds a length of 0 and the run still
    // ends through the sound stop and disabling below.
    if (static_cast<size_t>(characterIndex) > line.size()) break;
    textArea->text = line.substr(0, static_cast<size_t>(characterIndex));
    ++characterIndex;
  }
  if (eng::AudioSource* sound = typingSound()) sound->Stop();
  setEnabled(false);
}
