#include "app/soldier_check.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_set>

#include "platform/scene/json.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using eng::json::Value;

// The parsed files, by path relative to the scenes directory; nullptr for one that cannot be
// read or parsed (the scene check reports it).
class Files {
 public:
  explicit Files(fs::path directory) : directory_(std::move(directory)) {}

  const Value* get(const std::string& file) {
    auto [at, added] = parsed_.try_emplace(file);
    if (added) {
      std::ifstream in(directory_ / file);
      std::stringstream text;
      text << in.rdbuf();
      auto result = eng::json::parse(text.str());
      if (in && std::holds_alternative<eng::json::Document>(result))
        at->second =
            std::make_unique<eng::json::Document>(std::move(std::get<eng::json::Document>(result)));
    }
    return at->second ? &at->second->root() : nullptr;
  }

 private:
  fs::path directory_;
  std::map<std::string, std::unique_ptr<eng::json::Document>> parsed_;
};

bool isTrue(const Value* value) {
  return value && value->isBool() && value->asBool();
}

std::optional<std::string> stringAt(const Value& object, std::string_view key) {
  const Value* value = object.isObject() ? object.find(key) : nullptr;
  if (!value || !value->isString()) return std::nullopt;
  return std::string(value->asString());
}

class SoldierWalk {
 public:
  SoldierWalk(Files& files, std::vector<eng::SceneError>& errors)
      : files_(files), errors_(errors) {}

  // An object entry of `file` (an object, an include or a template placement) under `parent`.
  // Inactive objects are walked too: a wave a mission switches on later counts as much.
  void entry(const Value& e, const std::string& file, const std::string& parent, int depth,
             bool insideWalked = false) {
    if (!e.isObject() || depth > kMaxDepth) return;
    if (const std::optional<std::string> include = stringAt(e, "include")) {
      const Value* doc = files_.get(*include);
      const Value* objects = doc && doc->isObject() ? doc->find("objects") : nullptr;
      if (objects && objects->isArray())
        for (const Value& o : objects->items()) entry(o, *include, parent, depth + 1);
      return;
    }
    const Value* root = &e;
    std::string rootFile = file;
    if (const std::optional<std::string> templ = stringAt(e, "template")) {
      root = files_.get("templates/" + *templ + ".json");
      rootFile = "templates/" + *templ + ".json";
      if (!root || !root->isObject()) return;
    }
    const std::optional<std::string> name =
        stringAt(e, "name") ? stringAt(e, "name") : stringAt(*root, "name");
    const std::string path = parent + "/" + name.value_or("?");
    if (const Value* damage = counted(*root)) {
      const int bodies = ownRigidBodies(*root, depth);
      if (bodies < 2) {
        // A placement is reported where it is placed; an object where its component is.
        const eng::json::Position at = root == &e ? damage->position() : e.position();
        errors_.push_back({file, at.line, at.column, path, "CharacterDamage", "",
                           withoutRagdoll("this soldier", bodies)});
      }
    }
    spawners(*root, file, path, depth);
    // A template's inside is the same wherever it is placed: it is walked once, so a fan-out of
    // placements costs its number of files, and a soldier inside is reported once.
    if (insideWalked || (root != &e && !walkedTemplates_.insert(rootFile).second)) return;
    if (const Value* children = root->find("children"); children && children->isArray())
      for (const Value& c : children->items()) entry(c, rootFile, path, depth + 1);
  }

  // A template file on its own: its root, and its inside unless a placement walked it.
  void templateFile(const Value& root, const std::string& file) {
    entry(root, file, "", 0, !walkedTemplates_.insert(file).second);
  }

 private:
  static constexpr int kMaxDepth = 64;  // include and template cycles are the scene check's

  // The CharacterDamage component of a counted soldier, or nullptr.
  static const Value* counted(const Value& object) {
    const Value* components = object.find("components");
    if (!components || !components->isArray()) return nullptr;
    for (const Value& c : components->items()) {
      if (stringAt(c, "type") == "CharacterDamage" && !isTrue(c.find("securityCameraSoldier")))
        return &c;
    }
    return nullptr;
  }

  static std::string withoutRagdoll(const std::string& who, int bodies) {
    return fmt::format(
        "{} counts when it dies, but only a ragdoll death counts and it has {} rigid bod{} on the "
        "active objects of its hierarchy; a mission's kill threshold it belongs to can never be "
        "reached. Give its hit zones rigid bodies (joined by Joints), or set "
        "securityCameraSoldier true if its death must not count",
        who, bodies, bodies == 1 ? "y" : "ies");
  }

  // The soldier templates a spawner of either kind brings into play, each checked as a soldier.
  void spawners(const Value& object, const std::string& file, const std::string& path, int depth) {
    const Value* components = object.find("components");
    if (!components || !components->isArray()) return;
    for (const Value& c : components->items()) {
      const std::optional<std::string> type = stringAt(c, "type");
      std::vector<std::string> templates;
      if (type == "EnemySpawner") {
        if (std::optional<std::string> t = stringAt(c, "NPCTemplate")) templates.push_back(*t);
      } else if (type == "KitEnemySpawner") {
        if (const Value* list = c.find("soldierTemplates"); list && list->isArray())
          for (const Value& t : list->items())
            if (t.isString()) templates.emplace_back(t.asString());
      }
      for (const std::string& templ : templates) {
        const Value* soldier = files_.get("templates/" + templ + ".json");
        if (!soldier || !soldier->isObject() || !counted(*soldier)) continue;
        const int bodies = ownRigidBodies(*soldier, depth);
        if (bodies >= 2) continue;
        const eng::json::Position at = c.position();
        errors_.push_back(
            {file, at.line, at.column, path, *type, "",
             withoutRagdoll("the soldier template '" + templ + "' it spawns", bodies)});
      }
    }
  }

  // Rigid bodies on a soldier's own object and the active objects below it (the soldier itself
  // may wait inactive for its wave).
  int ownRigidBodies(const Value& object, int depth) {
    int count = 0;
    if (const Value* components = object.find("components"); components && components->isArray())
      for (const Value& c : components->items())
        if (stringAt(c, "type") == "Rigidbody") ++count;
    if (const Value* children = object.find("children"); children && children->isArray())
      for (const Value& c : children->items()) count += rigidBodies(c, depth + 1);
    return count;
  }

  // Rigid bodies on the active objects of an object's hierarchy.
  int rigidBodies(const Value& object, int depth) {
    if (!object.isObject() || depth > kMaxDepth) return 0;
    if (object.find("active") && !isTrue(object.find("active"))) return 0;
    const Value* root = &object;
    if (const std::optional<std::string> templ = stringAt(object, "template")) {
      root = files_.get("templates/" + *templ + ".json");
      if (!root || !root->isObject()) return 0;
      if (root->find("active") && !isTrue(root->find("active"))) return 0;
    }
    int count = 0;
    if (const Value* components = root->find("components"); components && components->isArray())
      for (const Value& c : components->items())
        if (stringAt(c, "type") == "Rigidbody") ++count;
    if (const Value* children = root->find("children"); children && children->isArray())
      for (const Value& c : children->items()) count += rigidBodies(c, depth + 1);
    return count;
  }

  Files& files_;
  std::unordered_set<std::string> walkedTemplates_;
  std::vector<eng::SceneError>& errors_;
};

}  // namespace

std::vector<eng::SceneError> checkCountedSoldiers(const fs::path& directory) {
  std::vector<eng::SceneError> errors;
  Files files(directory);
  SoldierWalk walk(files, errors);
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(directory, ec)) {
    if (item.path().extension() != ".json") continue;
    const std::string file = item.path().filename().string();
    const Value* doc = files.get(file);
    const Value* objects = doc && doc->isObject() ? doc->find("objects") : nullptr;
    if (objects && objects->isArray())
      for (const Value& o : objects->items()) walk.entry(o, file, "", 0);
  }
  for (const auto& item : fs::directory_iterator(directory / "templates", ec)) {
    if (item.path().extension() != ".json") continue;
    const std::string file = "templates/" + item.path().filename().string();
    if (const Value* root = files.get(file)) walk.templateFile(*root, file);
  }
  return errors;
}

}  // namespace app
