/*
 * Exposes an object's transform and a component's enabled flag as places: a type, the value now,
 * and a setter to call later. A table maps each transform field name to its kind, range, getter
 * and setter. A write goes through the setter, which first makes sure the owner still exists, then
 * checks the range, then converts and stores. World-space values that the parents' scale makes
 * unreachable are refused with the transform left as it was.
 */
#include "app/console/object_fields.h"

#include <fmt/format.h>

#include <cmath>

#include "app/console/command.h"
#include "app/console/console_error.h"
#include "platform/runtime/component.h"

namespace app {

namespace {

using eng::Transform;
using eng::Value;

constexpr NumberRange kAngleRange{-360, 360, "an angle in degrees"};
constexpr NumberRange kScaleRange{-1000, 1000, "a scale factor"};

// Detects the infinities and NaNs that come from undoing a parent scale of 0.
bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// How much the parents stretch each of the object's own axes: its world scale over its local one.
glm::vec3 parentStretch(const Transform& t) {
  if (!t.parent()) return glm::vec3(1);
  // Taking the 3x3 part drops the translation, which must not affect lengths.
  const glm::mat3 parent(t.parent()->transform().worldMatrix());
  glm::vec3 stretch;
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 unit(0);
    unit[axis] = 1;
    // The axis is turned by the local rotation first, since the parent stretches along its own
    // axes. With a parent scale of (2, 1, 1) and an object turned 90 degrees about Y, the stretch
    // is (1, 1, 2).
    stretch[axis] = glm::length(parent * (t.localRotation * unit));
  }
  return stretch;
}

glm::quat normalised(const glm::quat& q) {
  const double length =
      std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
  // Written as a negated comparison so that a NaN length is refused too. Otherwise (2 0 0 0)
  // becomes (1 0 0 0).
  if (!(length > 1e-6))
    throw eng::ValueError("a quaternion of length 0 is no rotation; write (1 0 0 0) for none");
  return glm::quat(float(q.w / length), float(q.x / length), float(q.y / length),
                   float(q.z / length));
}

glm::quat fromEulerDegrees(const glm::vec3& degrees) {
  return glm::quat(glm::radians(degrees));
}

// The inverse of fromEulerDegrees (rotation = Z * Y * X), with Y from -90 to 90. Worked in double
// from the rotation's matrix, where an arcsine would lose a hundredth of a degree near Y = ±90,
// so a rotation set in degrees reads back as it was written.
glm::vec3 eulerDegrees(const glm::quat& q) {
  const glm::dmat3 m = glm::mat3_cast(glm::dquat(q));  // m[column][row]
  // A hypotenuse is never negative, which keeps Y between -90 and 90.
  const double cosY = std::hypot(m[0][0], m[0][1]);
  glm::dvec3 radians;
  radians.y = std::atan2(-m[0][2], cosY);
  // Near 0, the arguments for X and Z below would be little more than rounding noise.
  if (cosY > 1e-5) {
    radians.x = std::atan2(m[1][2], m[2][2]);
    radians.z = std::atan2(m[0][1], m[0][0]);
  } else {  // Y at ±90: X and Z turn about one axis; all of it goes to X
    // The sign follows Y: (30, 90, 10) reads back as (20, 90, 0), and (30, -90, 10) as (40, -90,
    // 0). Both describe the same rotation as the original.
    radians.x = std::atan2(m[1][0] * (m[0][2] < 0 ? 1 : -1), m[1][1]);
    radians.z = 0;
  }
  return glm::vec3(glm::degrees(radians) + 0.0);  // + 0.0 turns -0 into 0
}

void setWorldPosition(Transform& t, const glm::vec3& world) {
  // Saved because the result can only be judged after setPosition has written it; on failure the
  // old position is restored.
  const glm::vec3 before = t.localPosition;
  t.setPosition(world);
  if (finite(t.localPosition)) return;
  t.localPosition = before;
  throw eng::ValueError(
      "a parent has a scale of 0 on some axis, so no position below it reaches that point; set "
      "localPosition instead");
}

// Divides the wanted scale by the parents' stretch: (4, 4, 4) under a stretch of (2, 1, 1) stores
// (2, 4, 4). All axes are checked before the write, so a refusal changes nothing.
void setWorldScale(Transform& t, const glm::vec3& world) {
  const glm::vec3 stretch = parentStretch(t);
  for (int axis = 0; axis < 3; ++axis)
    if (!(stretch[axis] > 0))
      throw eng::ValueError(
          "a parent has a scale of 0 along one of this object's axes, so its world scale there "
          "stays 0; set localScale instead");
  t.localScale = world / stretch;
}

struct TransformField {
  std::string_view name;
  eng::TypeDesc::Kind kind;
  const NumberRange* range;  // of each number; none for quaternions (they are normalised)
  Value (*get)(const Transform&);
  void (*set)(Transform&, const Value&);  // throws ValueError
};

using K = eng::TypeDesc::Kind;

// Setters handed out by transformField keep a reference to their entry, so the table must outlive
// them; static storage ensures that.
const TransformField kFields[] = {
    {"position", K::Vec3, &kCoordinateRange, [](const Transform& t) { return Value(t.position()); },
     [](Transform& t, const Value& v) { setWorldPosition(t, v.as<glm::vec3>()); }},
    {"localPosition", K::Vec3, &kCoordinateRange,
     [](const Transform& t) { return Value(t.localPosition); },
     [](Transform& t, const Value& v) { t.localPosition = v.as<glm::vec3>(); }},
    {"rotation", K::Quat, nullptr, [](const Transform& t) { return Value(t.rotation()); },
     [](Transform& t, const Value& v) { t.setRotation(normalised(v.as<glm::quat>())); }},
    {"localRotation", K::Quat, nullptr, [](const Transform& t) { return Value(t.localRotation); },
     [](Transform& t, const Value& v) { t.localRotation = normalised(v.as<glm::quat>()); }},
    {"eulerAngles", K::Vec3, &kAngleRange,
     [](const Transform& t) { return Value(eulerDegrees(t.rotation())); },
     [](Transform& t, const Value& v) { t.setRotation(fromEulerDegrees(v.as<glm::vec3>())); }},
    {"localEulerAngles", K::Vec3, &kAngleRange,
     [](const Transform& t) { return Value(eulerDegrees(t.localRotation)); },
     [](Transform& t, const Value& v) { t.localRotation = fromEulerDegrees(v.as<glm::vec3>()); }},
    {"scale", K::Vec3, &kScaleRange,
     [](const Transform& t) { return Value(t.localScale * parentStretch(t)); },
     [](Transform& t, const Value& v) { setWorldScale(t, v.as<glm::vec3>()); }},
    {"localScale", K::Vec3, &kScaleRange, [](const Transform& t) { return Value(t.localScale); },
     [](Transform& t, const Value& v) { t.localScale = v.as<glm::vec3>(); }},
};

// Reads a Vec3, so only fields of that kind may carry a range. The negated test also refuses NaN.
void checkRange(const Value& v, const NumberRange& range) {
  const glm::vec3 numbers = v.as<glm::vec3>();
  for (int i = 0; i < 3; ++i)
    if (!(numbers[i] >= range.min && numbers[i] <= range.max))
      throw eng::ValueError(fmt::format("each number must be {} from {} to {}, got {}", range.what,
                                        range.min, range.max, numbers[i]));
}

}  // namespace

std::optional<Place> transformField(eng::GameObject& object, std::string_view name) {
  for (const TransformField& field : kFields) {
    if (field.name != name) continue;
    // The setter may run after the object is gone, so it holds a Ref and tests it instead of
    // keeping a raw pointer.
    const eng::Ref<eng::GameObject> owner(&object);
    return Place{eng::TypeDesc{field.kind}, field.get(object.transform()),
                 [owner, &field](const Value& v) {
                   eng::GameObject* o = owner.get();
                   if (!o) throw ConsoleError("the object was destroyed before the value was set");
                   // Checked before the field's setter runs, so an out-of-range number leaves the
                   // transform untouched.
                   if (field.range) checkRange(v, *field.range);
                   field.set(o->transform(), v);
                 }};
  }
  return std::nullopt;
}

std::optional<Place> componentFlag(eng::Component& component, std::string_view name) {
  // Any other name yields nullopt, leaving the caller to look elsewhere.
  if (name != "enabled") return std::nullopt;
  const eng::Ref<eng::Component> owner(&component);
  return Place{eng::TypeDesc{K::Bool}, component.enabled(), [owner](const Value& v) {
                 eng::Component* c = owner.get();
                 if (!c) throw ConsoleError("the component was destroyed before the value was set");
                 c->setEnabled(v.as<bool>());
               }};
}

std::string_view transformFieldNames() {
  // Written out by hand: a field added to or renamed in kFields must be changed here as well.
  return "position, localPosition, rotation, localRotation, eulerAngles, localEulerAngles, scale, "
         "localScale";
}

}  // namespace app
