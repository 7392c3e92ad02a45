/*
 * Implements the transform arithmetic and the object tree's lookups. World-space values are
 * computed on demand by walking up the parents, so changing a local field needs no update step;
 * only the path is cached and must be invalidated. Activation, re-parenting and the follow-up to
 * adding a component are passed to the World.
 */
#include "platform/runtime/object.h"

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"

namespace eng {

namespace detail {
const char* typeNameOf(const GameObject*) {
  return "object";
}
const char* typeNameOf(const Component*) {
  return "component";
}
}  // namespace detail

// ---- Transform ----

glm::mat4 Transform::localMatrix() const {
  // Applies right to left: scale, rotation, translation. With scale 2, no rotation and position
  // (1, 0, 0), the local point (1, 0, 0) lands at (3, 0, 0).
  return glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
         glm::scale(glm::mat4(1.0f), localScale);
}

glm::mat4 Transform::worldMatrix() const {
  glm::mat4 m = localMatrix();
  for (GameObject* p = parent_; p; p = p->transform_.parent_) m = p->transform_.localMatrix() * m;
  return m;
}

glm::vec3 Transform::position() const {
  // localPosition is in the parent's space, so the object's own rotation and scale play no part.
  return parent_ ? glm::vec3(parent_->transform_.worldMatrix() * glm::vec4(localPosition, 1.0f))
                 : localPosition;
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation;
  // Combines rotations only; the ancestors' scale is left out.
  for (GameObject* p = parent_; p; p = p->transform_.parent_) q = p->transform_.localRotation * q;
  return q;
}

void Transform::setPosition(const glm::vec3& world) {
  // Needs an invertible parent matrix, so no ancestor may have a zero scale on any axis.
  localPosition =
      parent_ ? glm::vec3(glm::inverse(parent_->transform_.worldMatrix()) * glm::vec4(world, 1.0f))
              : world;
}

void Transform::setRotation(const glm::quat& world) {
  localRotation = parent_ ? glm::inverse(parent_->transform_.rotation()) * world : world;
}

// The engine's convention: +Z forward, +Y up, +X right.
glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::eulerAngles() const {
  return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::lookAt(const glm::vec3& worldTarget) {
  glm::vec3 dir = worldTarget - position();
  // A target at the object's own position gives no direction to normalize, so the rotation is
  // kept.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // Close to vertical, +Y is nearly parallel to `dir` and their cross product nearly vanishes, so
  // +Z stands in as the up hint.
  glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::vec3 right = glm::normalize(glm::cross(up, dir));
  glm::vec3 trueUp = glm::cross(dir, right);
  // The columns are where local +X, +Y and +Z end up. For `dir` (0, 0, 1) they are the unit axes,
  // which gives no rotation.
  setRotation(glm::quat_cast(glm::mat3(right, trueUp, dir)));
}

// ---- GameObject ----

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  transform_.owner_ = this;
  slot_ = SlotTable<GameObject>::instance().acquire(this, generation_);
}

GameObject::~GameObject() {
  SlotTable<GameObject>::instance().release(slot_);
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::error(fmt::format("layer {} is out of range 0..31; kept {}", layer, layer_), this);
    return;
  }
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->transform_.parent_)
    if (!o->activeSelf_) return false;
  return true;
}

GameObject* GameObject::child(size_t index) const {
  return index < transform_.children_.size() ? transform_.children_[index] : nullptr;
}

GameObject* GameObject::findChild(std::string_view name) const {
  for (GameObject* c : transform_.children_)
    if (c->name_ == name) return c;
  return nullptr;
}

const std::string& GameObject::path() const {
  // Empty means not cached, which is unambiguous because a built path has at least its slash.
  // "Door" under the root "Hall" gives "/Hall/Door", and the parent's path is cached on the way.
  if (path_.empty())
    path_ = (transform_.parent_ ? transform_.parent_->path() : std::string()) + "/" + name_;
  return path_;
}

void GameObject::invalidatePath() const {
  path_.clear();
  // Descendants' paths contain this one, so the whole subtree has to be cleared.
  for (GameObject* c : transform_.children_) c->invalidatePath();
}

Component* GameObject::addComponent(const ClassInfo& type) {
  if (!type.create) {
    Log::error(fmt::format("cannot add {}: it is not a creatable component", type.name), this);
    return nullptr;
  }
  std::unique_ptr<Component> c = type.create();
  c->owner_ = this;
  Component* raw = c.get();
  // The owner is set and the component stored before the World hears of it. `raw` stays valid when
  // the vector grows, since only the unique_ptrs move.
  components_.push_back(std::move(c));
  world_->componentAdded(*raw);
  return raw;
}

Component* GameObject::getComponent(const ClassInfo& type) const {
  // Destroyed components can still be in the list, so they are skipped here.
  for (const auto& c : components_)
    if (!c->destroyed_ && c->classInfo().isA(type)) return c.get();
  return nullptr;
}

Component* GameObject::getComponentInChildren(const ClassInfo& type, bool includeInactive) const {
  // Tested again at each level of the recursion, so an inactive child hides its whole subtree. The
  // search is depth-first and starts with the object itself.
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (Component* c = getComponent(type)) return c;
  for (GameObject* child : transform_.children_)
    if (Component* c = child->getComponentInChildren(type, includeInactive)) return c;
  return nullptr;
}

Component* GameObject::getComponentInParent(const ClassInfo& type) const {
  // Starts at the object itself and, unlike the search in children, ignores whether objects are
  // active.
  for (const GameObject* o = this; o; o = o->transform_.parent_)
    if (Component* c = o->getComponent(type)) return c;
  return nullptr;
}

void GameObject::getComponentsInChildren(const ClassInfo& type, bool includeInactive,
                                         std::vector<Component*>& out) const {
  // Results are appended to `out`, which is not cleared first.
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_)
    if (!c->destroyed_ && c->classInfo().isA(type)) out.push_back(c.get());
  for (GameObject* child : transform_.children_)
    child->getComponentsInChildren(type, includeInactive, out);
}

void GameObject::setName(std::string name) {
  name_ = std::move(name);
  invalidatePath();
}

void GameObject::setActive(bool active) {
  world_->setObjectActive(*this, active);
}

void GameObject::setParent(GameObject* parent, bool keepWorldTransform) {
  world_->reparent(*this, parent, keepWorldTransform);
}

}  // namespace eng
