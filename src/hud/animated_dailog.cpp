/*
 * Runs one endless coroutine that calls typeTick on every typing tick. StringIndex and
 * characterIndex hold the whole position, so TextComplete steers the running coroutine just by
 * changing them, and the text itself follows at the next tick. StartTyping resets both and
 * replaces any earlier run.
 */
#include "hud/animated_dailog.h"

#include "hud/typing_pace.h"
#include "platform/runtime/log.h"
#include "platform/ui/text.h"
#include "state/clamped_index.h"

ENGINE_REGISTER(AnimatedDailog)

void AnimatedDailog::bind(eng::Binder<AnimatedDailog>& b) {
  b.staticField("instance", &AnimatedDailog::instance);
  b.field("textArea", &AnimatedDailog::textArea);
  b.field("Strings", &AnimatedDailog::Strings);
  b.field("StringIndex", &AnimatedDailog::StringIndex);
  b.field("characterIndex", &AnimatedDailog::characterIndex);
  b.method("StartTyping", &AnimatedDailog::StartTyping);
  b.method("TextComplete", &AnimatedDailog::TextComplete);
}

void AnimatedDailog::onCreate() {
  instance = this;
}

void AnimatedDailog::onDestroy() {
  // A newer typewriter may already have taken the slot, and its registration must survive this
  // one's end.
  if (instance == this) instance.reset();
}

void AnimatedDailog::onActivate() {
  clear();
}

void AnimatedDailog::onFirstFrame() {
  StartTyping();
}

void AnimatedDailog::clear() {
  textArea->text.clear();
  StringIndex = 0;
  characterIndex = 0;
}

void AnimatedDailog::StartTyping() {
  clear();
  // A new run replaces the one typing; two would type at twice the pace.
  stopSequences();
  if (Strings.empty()) {
    eng::Log::error(
        "AnimatedDailog.Strings is empty, so there is nothing to type; give it the lines in the "
        "scene data",
        &gameObject());
    return;
  }
  startSequence(typing());
}

// The cast keeps the comparison signed. With 3 lines, index 2 gives 3 >= 3, and an empty list also
// counts as being on its last line.
bool AnimatedDailog::onLastLine() const {
  return StringIndex + 1 >= static_cast<int>(Strings.size());
}

// The empty line is static because the method returns a reference, which must stay valid after the
// call.
const std::string& AnimatedDailog::currentLine() const {
  static const std::string kNoLine;
  return Strings.empty() ? kNoLine : Strings[clampedIndex(StringIndex, Strings.size())];
}

// The loop has no exit of its own; once the last line is complete, each further tick returns early
// in typeTick.
eng::Routine AnimatedDailog::typing() {
  const double start = world().time.gameTime;
  for (int tick = 1;; ++tick) {
    co_await untilTypingTick(world(), start, tick);
    typeTick();
  }
}

void AnimatedDailog::typeTick() {
  const std::string& line = currentLine();
  const int length = static_cast<int>(line.size());
  // Ends the last line: for "abc" the index reaches 4 after the full text is shown, and later
  // ticks stop here. A negative index would turn into a huge count and show the whole line.
  if (characterIndex < 0 || characterIndex > length) return;
  textArea->text = line.substr(0, static_cast<size_t>(characterIndex));
  ++characterIndex;
  if (!onLastLine() && characterIndex == length) {
    textArea->text.clear();
    ++StringIndex;
    characterIndex = 0;
  }
}

// Setting the index to the length, not past it, lets the next tick draw the full line and move
// beyond the equality test that would clear it. A second tap before that tick finds the line
// complete and goes on to the next one.
void AnimatedDailog::TextComplete() {
  const int length = static_cast<int>(currentLine().size());
  if (characterIndex < length) {
    characterIndex = length;
  } else if (!onLastLine()) {
    ++StringIndex;
    characterIndex = 0;
  }
}
