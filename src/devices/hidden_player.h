#pragma once
// The player hidden for a device's staged scene (a climb, an opening, a hack): he, his controls
// and the HUD's mission panels are hidden, and he takes no damage while hidden, so nothing can
// kill a player who can neither see it nor answer it. Showing him gives both back; a player who
// died all the same (a scripted death) is never shown again.
class ReferenceManager;

class HiddenPlayer {
 public:
  void hide(const ReferenceManager& registry);
  void show(const ReferenceManager& registry);
  bool hidden() const { return hidden_; }

 private:
  bool hidden_ = false;
  bool wasInvulnerable_ = false;  // as the player was before the scene: it may not be ours
};
