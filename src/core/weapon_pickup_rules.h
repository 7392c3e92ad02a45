#pragma once
// The game's collection of a weapon pickup: a weapon already owned tops up its ammunition by a
// magazine (firearms only, pickups used up); a new one is owned, makes room in a full inventory,
// is stored as owned and as the last selected weapon, is drawn, and the HUD's controls come back.
namespace kit {
class WeaponPickupItem;
}
class GameManager;

void collectWeaponPickup(kit::WeaponPickupItem& pickup, GameManager& game);
