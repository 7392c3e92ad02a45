#pragma once
// Scene objects: name, tag, layer, transform, own active flag and components. An object is active
// in the hierarchy when it and all its ancestors are active.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/handle.h"

namespace eng {

class Component;
class World;
struct ClassInfo;

class Transform {
 public:
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const;
  glm::vec3 position() const;  // world space
  glm::quat rotation() const;  // world space
  void setPosition(const glm::vec3& world);
  void setRotation(const glm::quat& world);
  glm::vec3 forward() const;  // the object's local +Z in world space
  glm::vec3 right() const;
  glm::vec3 up() const;
  glm::vec3 eulerAngles() const;  // world rotation in degrees
  void lookAt(const glm::vec3& worldTarget);

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
};

class GameObject {
 public:
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activation and deactivation run the callbacks of the whole subtree synchronously.
  void setActive(bool active);
  // Re-parents (nullptr: a scene root), keeping the world transform when asked.
  void setParent(GameObject* parent, bool keepWorldTransform = true);

  GameObject* parent() const { return transform_.parent_; }
  size_t childCount() const { return transform_.children_.size(); }
  GameObject* child(size_t index) const;
  GameObject* findChild(std::string_view name) const;  // direct child, active or not
  // Slash-separated path from the root, starting with '/'.
  const std::string& path() const;

  template <typename T>
  T* addComponent();
  Component* addComponent(const ClassInfo& type);
  // Room for `count` components in all, so that adding a known number allocates once.
  void reserveComponents(size_t count) { components_.reserve(count); }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* getComponent(const ClassInfo& type) const;
  Component* getComponentInChildren(const ClassInfo& type, bool includeInactive = false) const;
  Component* getComponentInParent(const ClassInfo& type) const;
  void getComponentsInChildren(const ClassInfo& type, bool includeInactive,
                               std::vector<Component*>& out) const;

  template <typename T>
  T* getComponent() const {
    return static_cast<T*>(getComponent(T::staticClass()));
  }
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(getComponentInChildren(T::staticClass(), includeInactive));
  }
  template <typename T>
  T* getComponentInParent() const {
    return static_cast<T*>(getComponentInParent(T::staticClass()));
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<Component*> found;
    getComponentsInChildren(T::staticClass(), includeInactive, found);
    std::vector<T*> out;
    for (Component* c : found) out.push_back(static_cast<T*>(c));
    return out;
  }

  // Kept across scene loads (moved out of the scene into the world's kept roots).
  bool keptAcrossLoads() const { return kept_; }
  bool destroyPending() const { return destroyPending_; }

  uint32_t slotIndex() const { return slot_; }
  uint32_t slotGeneration() const { return generation_; }

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name);
  void invalidatePath() const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool kept_ = false;
  bool destroyPending_ = false;
  bool dying_ = false;  // its destruction callbacks are running; it cannot be re-parented
  // Where the object stands while the outermost World::Construction picks what to start.
  enum class ConstructionMark : uint8_t { None, Listed, Taken };
  ConstructionMark constructionMark_ = ConstructionMark::None;
  size_t objectIndex_ = 0;  // in the world's object list
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  mutable std::string path_;  // cached; cleared when this object or an ancestor moves or is renamed
};

}  // namespace eng

#include "platform/runtime/world.h"

namespace eng {
template <typename T>
T* GameObject::addComponent() {
  return static_cast<T*>(addComponent(T::staticClass()));
}
}  // namespace eng
