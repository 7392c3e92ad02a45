#pragma once
// Positions in the kit's ordered weapon list that the game gives a meaning.
constexpr int kGrenadeWeapon = 8;  // the grenade weapon; its ammunition is the stored grenades
