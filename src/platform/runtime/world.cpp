#include "platform/runtime/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include "platform/runtime/callback_guard.h"
#include "platform/runtime/component.h"
#include "platform/runtime/delayed_calls.h"
#include "platform/runtime/log.h"
#include "platform/runtime/routine_runner.h"
#include "platform/runtime/scenes.h"

namespace eng {

namespace {
World* currentWorld = nullptr;

// Runs `call` on each live entry of `list` (up to the size it had on entry), continuing past a
// failing callback. The try block wraps the loop, so the common path costs nothing extra.
template <typename Call>
void forEachGuarded(const std::vector<Component*>& list, const char* operation, Call call) {
  const size_t n = list.size();
  size_t i = 0;
  Component* current = nullptr;  // the list entry is cleared if the callback deactivated it
  while (i < n) {
    try {
      for (; i < n; ++i) {
        current = list[i];
        if (current && current->isActiveAndEnabled()) call(*current);
      }
    } catch (...) {
      reportCallbackFailure(current, operation);
      ++i;
    }
  }
}

// Marked for destruction itself or through an ancestor (only the object named is marked).
bool inDestroyedTree(const GameObject* o) {
  for (; o; o = o->parent())
    if (o->destroyPending()) return true;
  return false;
}

void collectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (GameObject* c : o->transform().children()) collectSubtree(c, out);
}
}  // namespace

// The world's private state, kept out of world.h so that every file including it stays cheap.
struct World::State {
  State(Time& time, uint64_t seed) : routines_(time), random_(seed) {}

  // Every object, in creation order; destroyed objects leave a null until the end of the frame.
  std::vector<std::unique_ptr<GameObject>> objects_;
  bool objectsHaveGaps_ = false;
  std::vector<GameObject*> sceneRoots_;
  std::vector<GameObject*> keptRoots_;
  std::vector<Component*> frameList_;    // activated components that want onFrame
  std::vector<Component*> physicsList_;  // activated components that want onPhysicsStep
  bool frameListDirty_ = false;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;
  int constructionDepth_ = 0;
  std::vector<GameObject*> constructed_;  // roots built under a Construction
  uint64_t frameOrderLimit_ = 0;
  float physicsAccumulator_ = 0;
  bool stepping_ = false;  // from the start of a frame until its scene switch
  DelayedCalls delayedCalls_;
  RoutineRunner routines_;
  std::unique_ptr<Scenes> scenes_;  // made on first use
  std::mt19937 random_;
  std::vector<WorldService*> serviceSlots_;  // by World::serviceSlot; null where none yet
  // Creation order; walked by index, so a service created during a pass joins it safely.
  std::vector<std::unique_ptr<WorldService>> serviceOrder_;
};

template <typename Call>
void World::forEachService(const char* operation, Call call) {
  for (size_t i = 0; i < state_->serviceOrder_.size(); ++i) {
    WorldService* service = state_->serviceOrder_[i].get();
    guarded(nullptr, operation, [&] { call(*service); });
  }
}

// Component hooks are protected; the world is their only caller.
class Dispatch {
 public:
  static void create(Component& c) { c.onCreate(); }
  static void activate(Component& c) { c.onActivate(); }
  static void firstFrame(Component& c) { c.onFirstFrame(); }
  static void frame(Component& c) { c.onFrame(); }
  static void physicsStep(Component& c) { c.onPhysicsStep(); }
  static void deactivate(Component& c) { c.onDeactivate(); }
  static void destroy(Component& c) { c.onDestroy(); }
};

World::World(uint64_t seed) : state_(std::make_unique<State>(time, seed)) {
  currentWorld = this;
}

World::~World() {
  // Objects go as on a scene unload (destruction callbacks, no deactivation), so behaviours
  // release what they hold and static instances clear themselves. Services outlive them all.
  state_->routines_.clear();
  state_->delayedCalls_.clear();
  while (!state_->sceneRoots_.empty()) {
    destroyRoots(std::exchange(state_->sceneRoots_, {}), false);
  }
  while (!state_->keptRoots_.empty()) {
    destroyRoots(std::exchange(state_->keptRoots_, {}), true);
  }
  state_->routines_.clear();  // whatever the destruction callbacks started
  state_->delayedCalls_.clear();
  state_->objects_.clear();
  // Services go last first: one may hold another made while it was being made.
  state_->serviceSlots_.clear();
  while (!state_->serviceOrder_.empty()) state_->serviceOrder_.pop_back();
  if (currentWorld == this) currentWorld = nullptr;
}

World& World::current() {
  if (!currentWorld)
    throw std::logic_error(
        "there is no world: create an eng::World (for example `eng::World world;` at the start of "
        "the program or test) before using objects, components or services");
  return *currentWorld;
}
bool World::exists() {
  return currentWorld != nullptr;
}

const std::vector<GameObject*>& World::sceneRoots() const {
  return state_->sceneRoots_;
}
const std::vector<GameObject*>& World::keptRoots() const {
  return state_->keptRoots_;
}
DelayedCalls& World::delayedCalls() {
  return state_->delayedCalls_;
}
RoutineRunner& World::routines() {
  return state_->routines_;
}

size_t World::nextServiceSlot() {
  static size_t next = 0;
  return next++;
}

WorldService* World::findService(size_t slot) const {
  const std::vector<WorldService*>& slots = state_->serviceSlots_;
  return slot < slots.size() ? slots[slot] : nullptr;
}

WorldService& World::addService(size_t slot, std::unique_ptr<WorldService> service) {
  WorldService& added = *state_->serviceOrder_.emplace_back(std::move(service));
  if (slot >= state_->serviceSlots_.size()) state_->serviceSlots_.resize(slot + 1, nullptr);
  state_->serviceSlots_[slot] = &added;
  return added;
}

Scenes& World::scenes() {
  if (!state_->scenes_) state_->scenes_ = Scenes::make(*this);
  return *state_->scenes_;
}

float World::randomRange(float a, float b) {
  if (!(b > a)) return a;
  // The distribution is half-open; widening it by one step takes in b, and rounding in it can land
  // one step past b, so the draw is clamped.
  float drawn =
      std::uniform_real_distribution<float>(a, std::nextafter(b, INFINITY))(state_->random_);
  return std::min(drawn, b);
}

int World::randomRange(int a, int b) {
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b - 1)(state_->random_);
}

// ---- objects ----

GameObject* World::createObject(std::string name, GameObject* parent) {
  state_->objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject* o = state_->objects_.back().get();
  o->objectIndex_ = state_->objects_.size() - 1;
  if (parent) {
    o->transform_.parent_ = parent;
    parent->transform_.children_.push_back(o);
  } else {
    state_->sceneRoots_.push_back(o);
  }
  if (state_->constructionDepth_ > 0) state_->constructed_.push_back(o);
  return o;
}

void World::componentAdded(Component& c) {
  if (state_->constructionDepth_ > 0) {
    state_->constructed_.push_back(&c.gameObject());
    return;
  }
  if (!c.gameObject().activeInHierarchy()) return;
  std::vector<Component*> one{&c};
  startBehaviours(one);
}

void World::destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  state_->destroyQueue_.push_back(Ref<GameObject>(object));
}

void World::destroy(Component* component) {
  if (component) state_->destroyComponentQueue_.push_back(Ref<Component>(component));
}

void World::keepAcrossLoads(GameObject* object) {
  keepAcrossLoads(std::span<GameObject* const>(&object, 1));
}

void World::keepAcrossLoads(std::span<GameObject* const> objects) {
  // Scene roots are never flagged kept, so one sweep of the flagged ones takes them all out of
  // the scene's list; a sweep for each made keeping every root of a large scene quadratic.
  bool moved = false;
  std::vector<GameObject*> subtree;
  for (GameObject* object : objects) {
    while (object->parent()) object = object->parent();
    if (object->kept_) continue;
    state_->keptRoots_.push_back(object);
    subtree.clear();
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) o->kept_ = true;
    moved = true;
  }
  if (moved) std::erase_if(state_->sceneRoots_, [](const GameObject* o) { return o->kept_; });
}

GameObject* World::findByPath(std::string_view path) const {
  if (path.empty() || path.front() != '/') return nullptr;
  path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  GameObject* found = nullptr;
  for (const auto* roots : {&state_->sceneRoots_, &state_->keptRoots_}) {
    for (GameObject* r : *roots)
      if (r->name() == rootName && !r->destroyPending_) {
        found = r;
        break;
      }
    if (found) break;
  }
  while (found && slash != std::string_view::npos) {
    path.remove_prefix(slash + 1);
    slash = path.find('/');
    found = found->findChild(path.substr(0, slash));
  }
  return found;
}

Component* World::findObjectOfType(const ClassInfo& type, bool includeInactive) const {
  for (const auto& o : state_->objects_) {
    if (!o || inDestroyedTree(o.get()) || (!includeInactive && !o->activeInHierarchy())) continue;
    if (Component* c = o->getComponent(type)) return c;
  }
  return nullptr;
}

std::vector<Component*> World::findObjectsOfType(const ClassInfo& type,
                                                 bool includeInactive) const {
  std::vector<Component*> out;
  for (const auto& o : state_->objects_) {
    if (!o || inDestroyedTree(o.get()) || (!includeInactive && !o->activeInHierarchy())) continue;
    for (const auto& c : o->components_)
      if (!c->destroyed_ && c->classInfo().isA(type)) out.push_back(c.get());
  }
  return out;
}

// ---- construction ----

World::Construction::Construction(World& world) : world_(world) {
  ++world_.state_->constructionDepth_;
}

World::Construction::~Construction() {
  if (--world_.state_->constructionDepth_ > 0) return;
  std::vector<GameObject*> built = std::move(world_.state_->constructed_);
  world_.state_->constructed_.clear();
  // Start from the topmost objects built (or touched); their subtrees follow. An object can be
  // listed more than once; it starts once, in the place of its first listing. Marks on the
  // objects stand for the set of those listed, with no allocation per object.
  using Mark = GameObject::ConstructionMark;
  for (GameObject* o : built) o->constructionMark_ = Mark::Listed;
  std::vector<GameObject*> tops;
  for (GameObject* o : built) {
    bool nested = false;
    for (GameObject* p = o->parent(); p && !nested; p = p->parent())
      nested = p->constructionMark_ != Mark::None;
    if (!nested && o->constructionMark_ == Mark::Listed) {
      o->constructionMark_ = Mark::Taken;
      tops.push_back(o);
    }
  }
  // Cleared before any callback runs: callbacks may build under a Construction of their own.
  for (GameObject* o : built) o->constructionMark_ = Mark::None;
  world_.activateSubtrees(tops);
}

// ---- lifecycle ----

void World::setObjectActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  bool was = object.activeInHierarchy();
  object.activeSelf_ = active;
  bool is = object.activeInHierarchy();
  if (!was && is) startOrHold(object);
  if (was && !is) deactivateSubtree(&object);
}

void World::startOrHold(GameObject& object) {
  if (state_->constructionDepth_ > 0) {
    state_->constructed_.push_back(&object);
  } else {
    activateSubtrees({&object});
  }
}

void World::reparent(GameObject& object, GameObject* parent, bool keepWorldTransform) {
  for (GameObject* p = parent; p; p = p->parent())
    if (p == &object) {
      Log::error(fmt::format("cannot parent {} under its own descendant {}", object.path(),
                             parent->path()));
      return;
    }
  if (object.parent() == parent) return;
  if (object.dying_) {
    const GameObject* top = &object;
    while (top->parent() && top->parent()->dying_) top = top->parent();
    Log::error(
        fmt::format("cannot re-parent {} while {} is being destroyed", object.path(), top->path()));
    return;
  }
  bool wasActive = object.activeInHierarchy();
  glm::vec3 pos = object.transform_.position();
  glm::quat rot = object.transform_.rotation();
  if (GameObject* old = object.transform_.parent_) {
    std::erase(old->transform_.children_, &object);
  } else {
    std::erase(object.kept_ ? state_->keptRoots_ : state_->sceneRoots_, &object);
  }
  object.transform_.parent_ = parent;
  if (parent) {
    parent->transform_.children_.push_back(&object);
  } else {
    (object.kept_ ? state_->keptRoots_ : state_->sceneRoots_).push_back(&object);
  }
  object.invalidatePath();
  // Moved under a kept tree, it is kept too (and the other way round).
  if (parent && parent->kept_ != object.kept_) {
    std::vector<GameObject*> subtree;
    collectSubtree(&object, subtree);
    for (GameObject* o : subtree) o->kept_ = parent->kept_;
  }
  if (keepWorldTransform) {
    object.transform_.setPosition(pos);
    object.transform_.setRotation(rot);
  }
  bool isActive = object.activeInHierarchy();
  if (!wasActive && isActive) startOrHold(object);
  if (wasActive && !isActive) deactivateSubtree(&object);
}

void World::activateSubtrees(const std::vector<GameObject*>& roots) {
  std::vector<Component*> behaviours;
  std::vector<GameObject*> stack;
  for (GameObject* root : roots) {
    if (!root->activeInHierarchy()) continue;
    // Depth-first in hierarchy order, skipping inactive subtrees.
    stack.push_back(root);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      for (auto& c : o->components_)
        if (!c->destroyed_) behaviours.push_back(c.get());
      const auto& kids = o->transform_.children_;
      for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->activeSelf_) stack.push_back(*it);
    }
  }
  std::stable_sort(behaviours.begin(), behaviours.end(), [](Component* a, Component* b) {
    return a->classInfo().executionOrder < b->classInfo().executionOrder;
  });
  startBehaviours(behaviours);
}

void World::startBehaviours(std::vector<Component*>& behaviours) {
  // Callbacks may activate, deactivate or destroy anything; every step re-checks the state.
  for (Component* c : behaviours) {
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) continue;
    if (!c->created_) {
      c->created_ = true;
      guarded(c, "onCreate", [c] { Dispatch::create(*c); });
    }
    if (c->enabled_ && !c->activated_ && !c->destroyed_ && c->owner_->activeInHierarchy())
      activateComponent(*c);
  }
}

void World::activateComponent(Component& c) {
  c.activated_ = true;
  const ClassInfo& info = c.classInfo();
  if (info.wantsFrame) {
    c.frameSlot_ = static_cast<uint32_t>(state_->frameList_.size());
    state_->frameList_.push_back(&c);
  }
  if (info.wantsPhysicsStep) {
    c.physicsSlot_ = static_cast<uint32_t>(state_->physicsList_.size());
    state_->physicsList_.push_back(&c);
  }
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    state_->startQueue_.push_back(Ref<Component>(&c));
  }
  guarded(&c, "onActivate", [&c] { Dispatch::activate(c); });
}

void World::deactivateComponent(Component& c) {
  unlist(c);
  guarded(&c, "onDeactivate", [&c] { Dispatch::deactivate(c); });
}

void World::unlist(Component& c) {
  c.activated_ = false;
  if (c.frameSlot_ != UINT32_MAX) state_->frameList_[c.frameSlot_] = nullptr;
  if (c.physicsSlot_ != UINT32_MAX) state_->physicsList_[c.physicsSlot_] = nullptr;
  if (c.frameSlot_ != UINT32_MAX || c.physicsSlot_ != UINT32_MAX) state_->frameListDirty_ = true;
  c.frameSlot_ = c.physicsSlot_ = UINT32_MAX;
}

void World::deactivateSubtree(GameObject* root) {
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  for (GameObject* o : subtree) {
    // By index: deactivation callbacks may add components to the object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // Sequences end with their object's deactivation, even on disabled behaviours.
      state_->routines_.stopAll(*c);
      if (c->activated_ && !o->activeInHierarchy()) deactivateComponent(*c);
    }
  }
}

// ---- frame ----

void World::step(float frameTime) {
  state_->stepping_ = true;
  time.frame++;
  time.frameTime = frameTime;
  time.scaledFrameTime = frameTime * time.timeScale;
  time.realTime += frameTime;
  time.gameTime += time.scaledFrameTime;
  state_->frameOrderLimit_ = state_->delayedCalls_.nextOrder();

  runFirstFrames();
  runPhysicsSteps();
  runFrame();
  forEachService("service frame", [](WorldService& s) { s.frame(); });
  state_->delayedCalls_.runDue(
      time.gameTime, state_->frameOrderLimit_, [](const DelayedCalls::Call& call) {
        Component* owner = call.owner.get();
        if (!owner || owner->destroyed_ || owner->invokeEpoch_ != call.epoch) return false;
        guarded(owner, call.method->name, [&] { call.method->invoke(owner, {}); });
        return true;
      });
  state_->routines_.resumeFrame();
  endFrame();
}

void World::runFirstFrames() {
  // Behaviours activated during this pass join it.
  for (size_t i = 0; i < state_->startQueue_.size(); ++i) {
    Component* c = state_->startQueue_[i].get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->activated_ && !c->started_ && !c->destroyed_) {
      c->started_ = true;
      guarded(c, "onFirstFrame", [c] { Dispatch::firstFrame(*c); });
    }
  }
  state_->startQueue_.clear();
}

void World::runPhysicsSteps() {
  state_->physicsAccumulator_ += time.scaledFrameTime;
  // A tolerance keeps 0.02 s steps from drifting a step late through float rounding.
  while (state_->physicsAccumulator_ >= Time::kPhysicsStep - 1e-6f) {
    state_->physicsAccumulator_ -= Time::kPhysicsStep;
    time.physicsSteps++;
    forEachGuarded(state_->physicsList_, "onPhysicsStep", [](Component& c) {
      if (c.started_) Dispatch::physicsStep(c);
    });
    forEachService("service physics step",
                   [](WorldService& s) { s.physicsStep(Time::kPhysicsStep); });
    state_->routines_.resumePhysics();
  }
}

void World::runFrame() {
  forEachGuarded(state_->frameList_, "onFrame", [](Component& c) {
    if (c.started_) Dispatch::frame(c);
  });
}

void World::compact(std::vector<Component*>& list, uint32_t Component::*slot) {
  size_t out = 0;
  for (Component* c : list) {
    if (!c) continue;
    c->*slot = static_cast<uint32_t>(out);
    list[out++] = c;
  }
  list.resize(out);
}

void World::endFrame() {
  // Destruction requested during destruction callbacks is handled in the same pass.
  for (size_t i = 0; i < state_->destroyComponentQueue_.size(); ++i)
    if (Component* c = state_->destroyComponentQueue_[i].get()) destroyComponentNow(c, true);
  state_->destroyComponentQueue_.clear();
  for (size_t i = 0; i < state_->destroyQueue_.size(); ++i)
    if (GameObject* o = state_->destroyQueue_[i].get()) destroyNow(o, true);
  state_->destroyQueue_.clear();
  if (state_->frameListDirty_) {
    compact(state_->frameList_, &Component::frameSlot_);
    compact(state_->physicsList_, &Component::physicsSlot_);
    state_->frameListDirty_ = false;
  }
  state_->stepping_ = false;
  if (state_->scenes_) state_->scenes_->endOfFrame();
  removeFreedObjects();
}

bool World::busy() const {
  return state_->stepping_ || detail::callbacksRunning > 0;
}

void World::removeFreedObjects() {
  if (!state_->objectsHaveGaps_) return;
  std::erase_if(state_->objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
  for (size_t i = 0; i < state_->objects_.size(); ++i) state_->objects_[i]->objectIndex_ = i;
  state_->objectsHaveGaps_ = false;
}

void World::destroyComponentNow(Component* c, bool runDeactivation) {
  if (c->destroyed_) return;
  if (runDeactivation && c->activated_) deactivateComponent(*c);
  if (c->activated_) unlist(*c);
  state_->routines_.stopAll(*c);
  if (c->created_) guarded(c, "onDestroy", [c] { Dispatch::destroy(*c); });
  c->destroyed_ = true;
  GameObject& o = *c->owner_;
  std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void World::destroyNow(GameObject* object, bool runDeactivation) {
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  for (GameObject* o : subtree) o->destroyPending_ = o->dying_ = true;
  if (runDeactivation && object->activeInHierarchy()) {
    object->activeSelf_ = false;
    deactivateSubtree(object);
  }
  // Callbacks may add objects or components to the dying tree; they die with it.
  for (bool changed = true; changed;) {
    changed = false;
    subtree.clear();
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
      o->destroyPending_ = o->dying_ = true;
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->destroyed_) continue;
        changed = true;
        if (c->activated_) unlist(*c);
        state_->routines_.stopAll(*c);
        if (c->created_) guarded(c, "onDestroy", [c] { Dispatch::destroy(*c); });
        c->destroyed_ = true;
      }
    }
  }
  if (GameObject* parent = object->parent()) {
    std::erase(parent->transform_.children_, object);
  } else {
    std::erase(state_->sceneRoots_, object);
    std::erase(state_->keptRoots_, object);
  }
  // Freed at once, so every handle to the tree reads empty; the list closes up at frame end.
  for (GameObject* o : subtree) state_->objects_[o->objectIndex_].reset();
  state_->objectsHaveGaps_ = true;
}

void World::destroyRoots(const std::vector<GameObject*>& roots, bool kept) {
  // Callbacks may destroy, move or keep roots further down the list.
  std::vector<Ref<GameObject>> handles(roots.begin(), roots.end());
  for (const Ref<GameObject>& handle : handles) {
    GameObject* o = handle.get();
    if (o && !o->dying_ && o->kept_ == kept) destroyNow(o, false);
  }
}

void World::unloadScene() {
  // Kept behaviours keep their pending first frames and destruction requests.
  while (!state_->sceneRoots_.empty()) {
    destroyRoots(std::exchange(state_->sceneRoots_, {}), false);
  }
  compact(state_->frameList_, &Component::frameSlot_);
  compact(state_->physicsList_, &Component::physicsSlot_);
  state_->frameListDirty_ = false;
  removeFreedObjects();
  forEachService("service scene unloaded", [](WorldService& s) { s.sceneUnloaded(); });
}

}  // namespace eng
