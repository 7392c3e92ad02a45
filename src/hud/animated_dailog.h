#pragma once
// The stand-alone typewriter: from its first frame it types Strings into textArea, line after
// line, one more character every 0.045 s of scaled game time, without sound. A line other than
// the last is cleared and the next one begins in the tick that would show its first n - 1
// characters; the last stays in full. TextComplete (the player's tap) shows the current line in
// full at the next tick and keeps it there, or, on a line already complete, starts the next one.
#include <string>
#include <vector>

#include "platform/runtime/component.h"

namespace eng {
class Text;
}

class AnimatedDailog : public eng::Component {
  ENGINE_CLASS(AnimatedDailog, eng::Component)

  // The latest stand-alone typewriter created, until it is destroyed.
  static inline eng::Ref<AnimatedDailog> instance;

  eng::Ref<eng::Text> textArea;
  std::vector<std::string> Strings;  // the lines, typed in order
  int StringIndex = 0;               // the line being typed
  int characterIndex = 0;            // characters shown at the next tick

  void StartTyping();
  void TextComplete();

  static void bind(eng::Binder<AnimatedDailog>& b);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onFirstFrame() override;
  void onDestroy() override;

 private:
  eng::Routine typing();
  void typeTick();
  void clear();
  bool onLastLine() const;
  // Strings[StringIndex], the index kept within Strings; empty when there are no lines.
  const std::string& currentLine() const;
};
