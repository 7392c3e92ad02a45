#pragma once
// The gameplay typewriter: types Strings[0] into textArea one more character every 0.045 s of
// scaled game time while the typing sound of its own object's audio source plays. When the line
// is complete it stops the sound and disables itself until the next caller enables it.
// Callers store the line in Instance->Strings[0], enable the behaviour and call StartTyping();
// TypeLine does all three.
#include <string>
#include <vector>

#include "platform/runtime/component.h"

namespace eng {
class AudioSource;
class Text;
}  // namespace eng

class AnimatedDailogLevel : public eng::Component {
  ENGINE_CLASS(AnimatedDailogLevel, eng::Component)

  // The scene's typewriter from its creation to its destruction, enabled or not.
  static inline eng::Ref<AnimatedDailogLevel> Instance;

  eng::Ref<eng::Text> textArea;
  std::vector<std::string> Strings;  // element 0 is the line to type
  int StringIndex = 0;
  int characterIndex = 0;  // characters shown at the next tick

  void StartTyping();
  // Stores `line` in Strings[0], enables the typewriter and starts typing it.
  void TypeLine(std::string line);

  static void bind(eng::Binder<AnimatedDailogLevel>& b);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onDestroy() override;

 private:
  eng::Routine typing();
  void clear();
  // False, after logging why, when there is no line to type.
  bool hasLine() const;
  eng::AudioSource* typingSound() const;
  // Strings[StringIndex], or nothing when a caller emptied the list while it was being typed.
  std::string currentLine() const;
};
