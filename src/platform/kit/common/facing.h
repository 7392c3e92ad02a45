#pragma once
// Turning a standing character about the vertical axis, and the points on bodies that soldiers
// look from and at.
#include <glm/glm.hpp>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace kit {

// Turns `transform` about +Y towards `direction` (only its horizontal part counts) by at most
// `maxDegrees`; returns the angle left to turn, in degrees.
float turnTowards(eng::Transform& transform, const glm::vec3& direction, float maxDegrees);

// The angle in degrees between the horizontal parts of two directions (0 when either is vertical).
float horizontalAngle(const glm::vec3& a, const glm::vec3& b);

// The middle of a body: the centre of the object's CharacterBody, or of its CapsuleCollider, or
// its origin without either. Soldiers' eye heights are measured from here.
glm::vec3 bodyMiddle(const eng::GameObject& object);

}  // namespace kit
