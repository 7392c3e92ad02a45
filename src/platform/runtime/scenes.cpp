/*
 * Runs the scene-switching sequence while leaving the scene data to check and build, which return
 * a reason that is empty on success. The scene package supplies the concrete Scenes through
 * install, which must happen before make. Loads asked for while the world is busy, and
 * asynchronous ones, are finished by endOfFrame.
 */
#include "platform/runtime/scenes.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/runtime/world.h"

namespace eng {

namespace {
// Frames an asynchronous load takes to reach 0.9 (progress rises by 0.3 a frame).
constexpr float kAsyncProgressPerFrame = 0.3f;
constexpr float kHeldProgress = 0.9f;

// A function-local static, so install also works during static initialisation of another source
// file.
Scenes::Factory& installedFactory() {
  static Scenes::Factory factory = nullptr;
  return factory;
}
}  // namespace

void Scenes::install(Factory factory) {
  installedFactory() = factory;
}

std::unique_ptr<Scenes> Scenes::make(World& world) {
  if (!installedFactory())
    throw std::logic_error(
        "this world has no scenes: the scene package (platform_scene) is not linked into the "
        "program; link it whole, as the programs in src/CMakeLists.txt do");
  return installedFactory()(world);
}

// The reason decides each step: a failed check skips both the postponing and the unloading, and
// ends in the shared error report.
bool Scenes::load(std::string_view name, std::string* error) {
  std::string reason = check(name);
  if (reason.empty() && world_.busy()) {
    // Called from a behaviour: the frame is still walking the objects an unload would free.
    requested_ = std::string(name);
    return true;
  }
  if (reason.empty()) {
    // Unloading comes first so that the new objects are not freed with the old ones.
    world_.unloadScene();
    active_ = std::string(name);
    reason = build(name);  // checked just now, so only a file changed in between fails here
  }
  if (reason.empty()) return true;
  Log::error(reason);
  if (error) *error = reason;
  return false;
}

void Scenes::requestLoad(std::string_view name) {
  requested_ = std::string(name);
}

std::shared_ptr<AsyncSceneLoad> Scenes::loadAsync(std::string_view name) {
  auto op = std::make_shared<AsyncSceneLoad>();
  op->scene_ = std::string(name);
  op->error_ = check(name);
  // A load that fails its check never enters the queue, so endOfFrame does not touch it.
  if (op->failed()) {
    Log::error(op->error_);
    op->done_ = true;
    return op;
  }
  asyncLoads_.push_back(op);
  return op;
}

void Scenes::endOfFrame() {
  // Taking the request out first lets load store a new one without it being wiped.
  std::string switchTo = std::exchange(requested_, {});
  std::shared_ptr<AsyncSceneLoad> activating;
  for (auto& op : asyncLoads_) {
    if (op->progress_ < kHeldProgress) {
      // The minimum keeps rounding in the additions from passing the held value.
      op->progress_ = std::min(kHeldProgress, op->progress_ + kAsyncProgressPerFrame);
    } else if (op->allowSceneActivation && !activating) {
      // One load is activated per call; other ready ones stay queued for later frames.
      activating = op;
    }
  }
  if (activating) {
    std::erase(asyncLoads_, activating);
    switchTo = activating->scene_;
  }
  if (switchTo.empty()) return;
  std::string error;
  bool ok = load(switchTo, &error);
  if (activating) {
    activating->progress_ = 1;
    activating->done_ = true;
    if (!ok) activating->error_ = error;
  }
}

}  // namespace eng
