/*
 * Builds the message for a missing component here, where ClassInfo is complete; the header only
 * forward-declares it.
 */
#include "platform/runtime/require.h"

#include <fmt/format.h>

#include "platform/runtime/reflection.h"

namespace eng {

MissingComponent::MissingComponent(const GameObject& object, const ClassInfo& type)
    : std::runtime_error(
          fmt::format("{} has no {}; add one to it in the scene data", object.path(), type.name)) {}

}  // namespace eng
