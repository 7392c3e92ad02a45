#pragma once
// Fields the console reaches beyond the declared ones: an object's transform, and every
// component's enabled flag. Unprefixed transform names are in world space, `local...` ones
// relative to the parent:
//   position, localPosition               (x y z) metres
//   rotation, localRotation               (w x y z) quaternion, normalised when set
//   eulerAngles, localEulerAngles         (x y z) degrees, the scene files' Euler order
//   scale, localScale                     (x y z) the size along the object's own axes
#include <optional>
#include <string_view>

#include "app/console/target.h"

namespace app {

// The transform field `name` of the object, or nothing when there is none of that name.
std::optional<Place> transformField(eng::GameObject& object, std::string_view name);

// "enabled" of the component, or nothing for any other name.
std::optional<Place> componentFlag(eng::Component& component, std::string_view name);

// The transform fields' names, for messages.
std::string_view transformFieldNames();

}  // namespace app
