#pragma once
// What the hunting bot steps off its way for: ammunition for an owned weapon below its maximum, a
// gun a soldier dropped (a weapon it lacks, or rounds for one it has below its maximum), and,
// while hurt, a medical kit. All of them are collected by walking over them.
#include <glm/glm.hpp>
#include <optional>

namespace eng {
class World;
}
namespace kit {
class FirstPersonPlayer;
class WeaponInventory;
}  // namespace kit

namespace app {

enum class PickupWish { Ammunition, Anything };

// How far it goes for each kind, in metres from the feet: across the ground, and up or down.
struct PickupReach {
  float ammunition = 0;  // ammunition and medical kits
  float guns = 0;
  float climb = 0;
};

// The nearest such pickup within reach; `Ammunition` leaves the medical kits out.
std::optional<glm::vec3> wantedPickupNear(const eng::World& world,
                                          const kit::FirstPersonPlayer& player,
                                          const kit::WeaponInventory& inventory,
                                          const PickupReach& reach, PickupWish wish);

}  // namespace app
