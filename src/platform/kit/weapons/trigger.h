#pragma once
// The player's trigger as a weapon reads it: pulled while PlayerInput's fire-hold and fire-press
// flags are both set. A weapon attacks once per pull unless it fires continuously (an automatic
// firearm, any firearm with auto fire on, a melee weapon), when it attacks as often as it can.
namespace kit {

class PlayerInput;

class Trigger {
 public:
  // Whether the weapon may attack now; call once per physics step. Call spend() when it did.
  bool ready(const PlayerInput* input, bool continuous);
  void spend() { spent_ = true; }

 private:
  bool spent_ = false;  // this pull already attacked
};

}  // namespace kit
