/*
 * Switches the world between scenes read from a SceneLibrary and creates objects from templates. A
 * load is validated first, then carried out at once or, while the world is busy, kept in
 * requested_ for endOfFrame. Asynchronous loads are validated when asked for and wait in
 * asyncLoads_; endOfFrame advances their progress and passes the one to activate to load.
 */
#include "platform/runtime/scene_loading.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"
#include "platform/runtime/reflection.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_library.h"

namespace eng {

namespace {
// Frames an asynchronous load takes to reach 0.9 (progress rises by 0.3 a frame).
constexpr float kAsyncProgressPerFrame = 0.3f;
// Progress stops here until activation is allowed. From 0 it goes 0.3, 0.6, 0.9 in three frames,
// so the switch comes in the fourth at the earliest.
constexpr float kHeldProgress = 0.9f;

std::string joinErrors(const std::vector<SceneError>& errors) {
  std::string text;
  for (const SceneError& e : errors) text += (text.empty() ? "" : "\n") + e.format();
  return text;
}
}  // namespace

Scenes::Scenes(World& world)
    : world_(world), library_(std::make_unique<SceneLibrary>(FPS_SOURCE_SCENES)) {}

// Defined here because deleting the library through unique_ptr needs the complete SceneLibrary
// type.
Scenes::~Scenes() = default;

void Scenes::setDirectory(const std::filesystem::path& directory) {
  library_ = std::make_unique<SceneLibrary>(directory);
}

bool Scenes::exists(std::string_view name) const { return library_->hasScene(name); }

// An unknown or invalid scene is refused before anything is unloaded, so the current one stays.
// True can also mean that the switch was merely postponed.
bool Scenes::load(std::string_view name, std::string* error) {
  std::string reason;
  if (!library_->hasScene(name)) {
    reason = fmt::format("there is no scene '{}' in {}", name, library_->directory().string());
  } else if (auto errors = library_->prepare(name); !errors.empty()) {
    reason = fmt::format("scene '{}' is not valid:\n{}", name, joinErrors(errors));
  }
  if (!reason.empty()) {
    Log::error(reason);
    if (error) *error = reason;
    return false;
  }
  if (world_.busy()) {
    // Called from a behaviour: the frame is still walking the objects an unload would free.
    requested_ = std::string(name);
    return true;
  }
  // From here on the old scene is gone, so a build failure cannot bring it back.
  world_.unloadScene();
  active_ = std::string(name);
  auto errors = library_->build(world_, name);
  if (!errors.empty()) {  // prepared just now, so only a file changed in between gets here
    reason = joinErrors(errors);
    Log::error(reason);
    if (error) *error = reason;
    return false;
  }
  return true;
}

void Scenes::requestLoad(std::string_view name) { requested_ = std::string(name); }

std::shared_ptr<AsyncSceneLoad> Scenes::loadAsync(std::string_view name) {
  auto op = std::make_shared<AsyncSceneLoad>();
  op->scene_ = std::string(name);
  if (!library_->hasScene(name)) {
    op->error_ = fmt::format("there is no scene '{}' in {}", name, library_->directory().string());
  } else if (auto errors = library_->prepare(name); !errors.empty()) {
    op->error_ = fmt::format("scene '{}' is not valid:\n{}", name, joinErrors(errors));
  }
  // A failed load is returned already done and is not queued, so callers can check one object for
  // either outcome.
  if (op->failed()) {
    Log::error(op->error_);
    op->done_ = true;
    return op;
  }
  asyncLoads_.push_back(op);
  return op;
}

// Gives null on failure, after logging the collected errors.
GameObject* Scenes::instantiate(const TemplateRef& templ, GameObject* parent,
                                const glm::vec3& position, const glm::quat& rotation) {
  std::vector<SceneError> errors;
  GameObject* root = library_->instantiate(world_, templ.name, parent, position, rotation, &errors);
  if (!root) Log::error(fmt::format("cannot instantiate template '{}':\n{}", templ.name, joinErrors(errors)));
  return root;
}

void Scenes::endOfFrame() {
  // Emptied before loading, so that a request made during the load survives until the next call.
  std::string switchTo = std::exchange(requested_, {});
  std::shared_ptr<AsyncSceneLoad> activating;
  for (auto& op : asyncLoads_) {
    if (op->progress_ < kHeldProgress) {
      op->progress_ = std::min(kHeldProgress, op->progress_ + kAsyncProgressPerFrame);
    } else if (op->allowSceneActivation && !activating) {
      activating = op;
    }
  }
  // The activated load replaces a plain request from the same frame. It is erased after the loop,
  // since erasing inside would invalidate the iteration.
  if (activating) {
    std::erase(asyncLoads_, activating);
    switchTo = activating->scene_;
  }
  if (switchTo.empty()) return;
  std::string error;
  bool ok = load(switchTo, &error);
  // Done is set on failure too; error_ tells the outcomes apart.
  if (activating) {
    activating->progress_ = 1;
    activating->done_ = true;
    if (!ok) activating->error_ = error;
  }
}

}  // namespace eng
