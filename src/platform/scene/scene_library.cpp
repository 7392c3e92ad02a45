/*
 * Keeps prepared descriptions in two caches, one for scenes and one for templates, and reads again
 * when a file behind an entry has changed. A request has its name checked, then looks in the
 * cache, then runs a SceneReader, which gets templates through a callback into the same cache, so
 * scenes share them. Errors travel inside the description, so an invalid file is cached like a
 * valid one. Objects are built only from a description without errors.
 */
#include "platform/scene/scene_library.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "platform/scene/scene_build.h"
#include "platform/scene/scene_reader.h"

namespace eng {

namespace {

using scene::SceneDesc;

// A scene or template name: one file name without extension.
bool plainName(std::string_view name) {
  // Both separators are refused on every platform, so the name stays a single path component:
  // "Level.1" passes, "sub/Level" does not.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos;
}

bool isFile(const std::filesystem::path& path) {
  // With the error_code overload a path that cannot be examined counts as no file instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// One changed file is enough to make a description stale. With no stamps at all it counts as
// current, which is why failed reads must stay out of the caches.
bool current(const SceneDesc& desc) {
  return std::all_of(desc.files.begin(), desc.files.end(),
                     [](const scene::FileStamp& stamp) { return stamp.current(); });
}

// The names of the .json files directly in `directory`, sorted.
std::vector<std::string> jsonFilesIn(const std::filesystem::path& directory) {
  // A missing directory gives an empty list, not an exception. Sorting is needed because directory
  // iteration has no specified order.
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A read that threw (out of memory, say): an error of its file, never kept.
std::shared_ptr<const SceneDesc> failedRead(std::string file, std::string_view reason) {
  // Has no file stamps, so current() would accept it forever if it were cached.
  auto desc = std::make_shared<SceneDesc>();
  desc->errors.push_back(
      {std::move(file), 0, 0, {}, {}, {}, fmt::format("it could not be read: {}", reason)});
  return desc;
}

// Turns exceptions from `read` into a description holding one error, so callers get a non-null
// result. `failed` tells a read that threw from one that finished and found validation errors;
// only the latter may be cached.
template <typename Read>
std::shared_ptr<const SceneDesc> readGuarded(std::string file, bool& failed, Read read) {
  // Set before the attempt so that both handlers leave it true.
  failed = true;
  try {
    auto desc = std::make_shared<const SceneDesc>(read());
    failed = false;
    return desc;
  } catch (const std::bad_alloc&) {
    return failedRead(std::move(file), "there was not enough memory");
  } catch (const std::exception& e) {
    return failedRead(std::move(file), e.what());
  }
}

}  // namespace

// Prepared descriptions, reused while none of the files they were read from has changed.
struct SceneLibrary::Impl {
  std::filesystem::path directory;
  std::unordered_map<std::string, std::shared_ptr<const SceneDesc>> scenes;
  std::unordered_map<std::string, std::shared_ptr<const SceneDesc>> templates;
  // Names of the templates whose reads are in progress, used to stop a template that leads back to
  // itself.
  std::unordered_set<std::string> templatesBeingRead;

  // The reader's callback returns to templ with the chain of files so far, so nested templates
  // recurse through this struct and fill its cache on the way.
  scene::SceneReader reader(const std::vector<std::string>& outer) {
    return scene::SceneReader(
        directory,
        [this](std::string_view name, const std::vector<std::string>& chain) {
          return templ(name, chain);
        },
        outer);
  }

  // The shared pointer lets a caller go on using a description after a later read has replaced it
  // in the cache.
  std::shared_ptr<const SceneDesc> scene(std::string_view name) {
    const std::string key(name);
    if (auto it = scenes.find(key); it != scenes.end() && current(*it->second)) return it->second;
    bool failed = false;
    auto desc = readGuarded(key + ".json", failed, [&] { return reader({}).readScene(name); });
    // Erasing also removes a stale entry left from before, and the next request tries the file
    // again.
    if (failed)
      scenes.erase(key);
    else
      scenes[key] = desc;
    return desc;
  }

  // nullptr while the template is being read (it places itself). `outer`: the files whose
  // placements lead here.
  std::shared_ptr<const SceneDesc> templ(std::string_view name,
                                         const std::vector<std::string>& outer = {}) {
    std::string key(name);
    // Tested before the cache. If A places B and B places A, reading A marks it, and the request
    // for A made while reading B ends here instead of recursing without end.
    if (templatesBeingRead.count(key)) return nullptr;
    if (auto it = templates.find(key); it != templates.end() && current(*it->second))
      return it->second;
    templatesBeingRead.insert(key);
    bool failed = false;
    auto desc = readGuarded(fmt::format("templates/{}.json", name), failed,
                            [&] { return reader(outer).readTemplate(name); });
    // Has to be reached after each read, or the name would give nullptr from then on; readGuarded
    // ensures it by catching standard exceptions.
    templatesBeingRead.erase(key);
    // A template refused for depth is dropped as well, so a request through a shorter chain reads
    // it afresh.
    if (failed || desc->tooDeepWhereRead)
      templates.erase(key);
    else
      templates[key] = desc;
    return desc;
  }
};

SceneLibrary::SceneLibrary(std::filesystem::path directory)
    : directory_(std::move(directory)), impl_(std::make_unique<Impl>()) {
  impl_->directory = directory_;
}

// Impl is complete at this point, as destroying the unique_ptr requires.
SceneLibrary::~SceneLibrary() = default;

bool SceneLibrary::hasScene(std::string_view name) const {
  return plainName(name) && isFile(directory_ / (std::string(name) + ".json"));
}

bool SceneLibrary::hasTemplate(std::string_view name) const {
  return plainName(name) && isFile(directory_ / "templates" / (std::string(name) + ".json"));
}

// An empty result means the scene is valid. Errors are copied out, so the list does not depend on
// the cache entry.
std::vector<SceneError> SceneLibrary::prepare(std::string_view scene) {
  if (!plainName(scene))
    return {SceneError{std::string(scene),
                       0,
                       0,
                       {},
                       {},
                       {},
                       "a scene is named by its file in the scenes directory, without "
                       "folders or extension, like \"Gameplay\""}};
  return impl_->scene(scene)->errors;
}

std::vector<SceneError> SceneLibrary::build(World& world, std::string_view scene) {
  // prepare is called here just for its message about the name; nothing is read.
  if (!plainName(scene)) return prepare(scene);
  // Holding the pointer keeps the description alive while buildScene refers into its tables.
  std::shared_ptr<const SceneDesc> desc = impl_->scene(scene);
  if (desc->valid()) scene::buildScene(world, *desc);
  return desc->errors;
}

// Collects the problems of three cases: no description, one with errors, and one without objects.
// `errors` may be null; when given, its contents are replaced on failure and left alone on
// success.
GameObject* SceneLibrary::instantiate(World& world, std::string_view templ, GameObject* parent,
                                      const glm::vec3& position, const glm::quat& rotation,
                                      std::vector<SceneError>* errors) {
  std::shared_ptr<const SceneDesc> desc;
  if (plainName(templ)) desc = impl_->templ(templ);
  std::vector<SceneError> problems;
  if (!desc)
    problems.push_back({std::string(templ),
                        0,
                        0,
                        {},
                        {},
                        {},
                        "a template is named by its file in scenes/templates, without folders "
                        "or extension, like \"Grenade\""});
  else if (!desc->valid())
    problems = desc->errors;
  else if (desc->objects.empty())
    problems.push_back({fmt::format("templates/{}.json", templ),
                        0,
                        0,
                        {},
                        {},
                        {},
                        "the template has no root object"});
  // The empty-objects case above guarantees the root that buildInstance takes with front().
  if (problems.empty()) return scene::buildInstance(world, *desc, parent, position, rotation);
  if (errors) *errors = std::move(problems);
  return nullptr;
}

// Templates go first, so the scenes read afterwards find them in the cache. Errors are compared by
// their formatted text: one template error met in three scenes is listed once, at its first
// appearance.
std::vector<SceneError> SceneLibrary::checkAll() {
  std::vector<SceneError> all;
  std::unordered_set<std::string> seen;  // a template's errors show up in every scene using it
  auto add = [&](const std::vector<SceneError>& errors) {
    for (const SceneError& e : errors)
      if (seen.insert(e.format()).second) all.push_back(e);
  };
  for (const std::string& name : jsonFilesIn(directory_ / "templates"))
    add(impl_->templ(name)->errors);
  for (const std::string& name : jsonFilesIn(directory_)) add(impl_->scene(name)->errors);
  return all;
}

}  // namespace eng
