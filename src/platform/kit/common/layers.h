#pragma once
// The kit's physics layers and the masks built from them: the one place they are numbered.
#include <cstdint>

#include "platform/physics/layers.h"

namespace kit::layers {

constexpr int Default = 0;
constexpr int Player = 8;
constexpr int Enemy = 9;
constexpr int EnemyHitZone = 10;
constexpr int Pickup = 11;
constexpr int Water = 12;
constexpr int DeadBody = 13;  // ragdolls and dead bodies
constexpr int Trigger = 14;

// What the player's shots can strike.
constexpr uint32_t PlayerShots =
    eng::layerBit(Default) | eng::layerBit(Enemy) | eng::layerBit(EnemyHitZone);
// What stops the kit's walking bodies (the player's, the soldiers'): everything but the soldiers'
// hit zones, which are there for shots (the soldier's own capsule keeps others off).
constexpr uint32_t CharacterMoves = ~eng::layerBit(EnemyHitZone);
// What blocks or completes an enemy's line of sight.
constexpr uint32_t EnemySight = eng::layerBit(Default) | eng::layerBit(Player);

}  // namespace kit::layers
