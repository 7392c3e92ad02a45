#pragma once
// The world: the process-wide runtime that owns every scene object, runs frames and physics
// steps, delayed calls and timed sequences, and switches scenes. One world exists at a time.
//
// A frame (step):
//   1. time advances (scaled by the time scale; real time always)
//   2. first-frame callbacks of behaviours activated since the last frame (newcomers join)
//   3. fixed physics steps of 0.02 s scaled time: onPhysicsStep, then world services (physics)
//   4. onFrame of every started, enabled and active behaviour
//   5. delayed calls due (scheduled before this frame began), then timed sequences
//   6. end of frame: pending destructions, then a pending scene switch
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
class Component;
class Scenes;
class DelayedCalls;
class RoutineRunner;
struct ClassInfo;

struct Time {
  float frameTime = 1.0f / 60.0f;               // unscaled seconds of the last frame
  float scaledFrameTime = 0;                    // frameTime × timeScale
  double gameTime = 0;                          // scaled seconds since start
  double realTime = 0;                          // unscaled seconds since start
  float timeScale = 1;                          // process-wide; survives scene loads
  static constexpr float kPhysicsStep = 0.02f;  // scaled seconds
  uint64_t frame = 0;
  uint64_t physicsSteps = 0;
};

// Engine services that take part in the frame (physics, audio, ...). Created on first use.
class WorldService {
 public:
  virtual ~WorldService() = default;
  virtual void physicsStep(float /*dt*/) {}
  virtual void frame() {}
  virtual void sceneUnloaded() {}
};

class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  // The world that exists; throws std::logic_error when there is none.
  static World& current();
  static bool exists();

  Time time;
  float randomRange(float a, float b);  // [a, b], a when the range is empty
  int randomRange(int a, int b);        // [a, b), a when the range is empty

  // Advances one frame of `frameTime` real seconds.
  void step(float frameTime);

  // Objects. A new object is a scene root and active; its callbacks run as components are added.
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  // Destruction takes effect at the end of the frame.
  void destroy(GameObject* object);
  void destroy(Component* component);
  void keepAcrossLoads(GameObject* root);
  // The same for many objects, with one pass over the scene roots for all of them.
  void keepAcrossLoads(std::span<GameObject* const> objects);

  const std::vector<GameObject*>& sceneRoots() const;
  const std::vector<GameObject*>& keptRoots() const;
  // "/A/B" among scene roots, then kept roots.
  GameObject* findByPath(std::string_view path) const;
  Component* findObjectOfType(const ClassInfo& type, bool includeInactive = false) const;
  std::vector<Component*> findObjectsOfType(const ClassInfo& type,
                                            bool includeInactive = false) const;
  template <typename T>
  T* findObjectOfType(bool includeInactive = false) const {
    return static_cast<T*>(findObjectOfType(T::staticClass(), includeInactive));
  }

  // Builds objects with their callbacks held back, then starts them all at once in execution order
  // (used by scene loading and template instantiation).
  class Construction {
   public:
    explicit Construction(World& world);
    ~Construction();  // starts everything built while it lived
    Construction(const Construction&) = delete;
    Construction& operator=(const Construction&) = delete;

   private:
    World& world_;
  };

  // Switching and instantiation; the scene package provides them (scene/scene_files.h).
  Scenes& scenes();

  // Asked for every frame by some: a look-up by the type's slot, without hashing.
  template <typename T>
  T& service() {
    const size_t slot = serviceSlot<T>();
    if (WorldService* existing = findService(slot)) return static_cast<T&>(*existing);
    return static_cast<T&>(addService(slot, std::make_unique<T>(*this)));
  }

  DelayedCalls& delayedCalls();
  RoutineRunner& routines();

 private:
  friend class GameObject;
  friend class Component;
  friend class Scenes;

  void componentAdded(Component& c);
  void setObjectActive(GameObject& object, bool active);
  void reparent(GameObject& object, GameObject* parent, bool keepWorldTransform);
  void activateSubtrees(const std::vector<GameObject*>& roots);
  // Starts a subtree that just became active, or holds it until the Construction ends.
  void startOrHold(GameObject& object);
  void deactivateSubtree(GameObject* root);
  void startBehaviours(std::vector<Component*>& behaviours);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  // Takes a component out of the per-frame and physics-step lists, without callbacks.
  void unlist(Component& c);
  void runFirstFrames();
  void runPhysicsSteps();
  void runFrame();
  void endFrame();
  void destroyNow(GameObject* object, bool runDeactivation);
  // Destroys the trees of `roots` (scene objects, or kept ones when `kept`) without deactivation
  // callbacks, skipping any that callbacks destroyed or moved across in the meantime.
  void destroyRoots(const std::vector<GameObject*>& roots, bool kept);
  void removeFreedObjects();
  void destroyComponentNow(Component* component, bool runDeactivation);
  void unloadScene();
  // A frame's passes or a callback are running: objects must not be freed now.
  bool busy() const;
  void compact(std::vector<Component*>& list, uint32_t Component::*slot);

  // Each service type's slot, the same in every world: handed out in the order first asked for.
  template <typename T>
  static size_t serviceSlot() {
    static const size_t slot = nextServiceSlot();
    return slot;
  }
  static size_t nextServiceSlot();
  WorldService* findService(size_t slot) const;
  WorldService& addService(size_t slot, std::unique_ptr<WorldService> service);
  template <typename Call>
  void forEachService(const char* operation, Call call);

  // The objects, frame lists, queues, delayed calls, sequences and services (world.cpp).
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace eng
