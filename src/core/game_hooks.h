#pragma once
// The game's steps inside the first-person kit (kit/common/hooks.h), installed at start-up:
// - the player's death opens the game's fail panel instead of reloading the scene;
// - a thrown grenade leaves the stored count, and ammunition pickups give the game controller's
//   amounts (grenades for the grenade weapon, which also raise the stored count);
// - the look controller starts with the stored sensitivity, and falls hurt only outside the
//   mission's fall-safe phases;
// - the player's hits, blasts and soldiers' shots on other soldiers reach the DamageReceiver on
//   the struck collider's object (a blast hurts each victim once, at his first collider);
// - weapon pickups follow the game's collection rules.
// The steps that need the game controller keep to the kit's own in a scene without the scene
// registry (the arena).
void installGameHooks();
