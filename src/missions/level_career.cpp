#include "missions/level_career.h"

#include "hud/ui_controller.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"
#include "state/static_variables.h"

ENGINE_REGISTER(LevelCareer)

namespace {
constexpr float kRadarDelay = 2;     // seconds: after the game controller has hidden it twice
constexpr float kCompleteDelay = 2;  // seconds before the level-complete panel
}  // namespace

void LevelCareer::bind(eng::Binder<LevelCareer>& b) {
  b.field("AllStartPositions", &LevelCareer::AllStartPositions);
  b.field("ExtraEnv", &LevelCareer::ExtraEnv).optional();
  b.field("LevelStart_ObjTxt", &LevelCareer::LevelStart_ObjTxt);
  b.field("randomPositionIndex", &LevelCareer::randomPositionIndex);
  b.field("OnlyOnce", &LevelCareer::OnlyOnce);
  b.method("ActivateRadar", &LevelCareer::ActivateRadar);
  b.method("OnComplete", &LevelCareer::OnComplete);
}

void LevelCareer::firstFrame() {
  OnlyOnce = false;
  completed_ = false;
  fallSafe(true);
  cacheShared();
  cachePlayer();
  if (eng::GameObject* extra = ExtraEnv.get()) extra->setActive(false);
  fade();
  hud().SubObjectivePanel->setActive(false);
  skipOff();
  switchGunSwap();
  hud().EnemyKillCounterPanel->setActive(true);
  placeAtRandomStart();
  readStartWeapon();
  GiveAllInventoryWeapons();
  selectStartWeapon();
  objective(LevelStart_ObjTxt);
  invoke(&LevelCareer::ActivateRadar, kRadarDelay);
}

void LevelCareer::placeAtRandomStart() {
  if (AllStartPositions.empty()) {
    eng::Log::error(
        "LevelCareer has no AllStartPositions, so the player stays where the scene put him; give "
        "it at least one start point",
        &gameObject());
    return;
  }
  randomPositionIndex = world().randomRange(0, static_cast<int>(AllStartPositions.size()));
  PlayerStartPos = AllStartPositions[static_cast<size_t>(randomPositionIndex)];
  place(PlayerStartPos);
}

void LevelCareer::ActivateRadar() {
  hud().MiniMapRadar->setActive(true);
}

void LevelCareer::OnComplete() {
  fade();
  bars(false);
  complete(kCompleteDelay);
}

void LevelCareer::runKillDispatch(int, int kills) {
  completeAt(kills);
}

void LevelCareer::droneExploded(int, int kills, int) {
  completeAt(kills);
}

// The count only rises, so the quota is met at one kill; a kill that does not count (an
// uncounted drone) reports the same count again and must not complete the run twice.
void LevelCareer::completeAt(int kills) {
  if (completed_ || kills != StaticVariables::TotalEnemies) return;
  completed_ = true;
  OnComplete();
}
