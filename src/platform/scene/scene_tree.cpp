#include "platform/scene/scene_tree.h"

#include <fmt/format.h>

#include "platform/scene/name_suggestions.h"

namespace eng::scene {

int SceneTree::add(ObjectDesc object) {
  paths_.push_back(childPath(object.parent, object.name));
  objects_.push_back(std::move(object));
  return size() - 1;
}

std::string SceneTree::childPath(int parent, std::string_view name) const {
  std::string path = parent < 0 ? std::string() : paths_[parent];
  path += '/';
  path += name;
  return path;
}

void SceneTree::index() {
  byPath_.clear();
  byPath_.reserve(paths_.size());
  for (int i = 0; i < size(); ++i) {
    Match& m = byPath_[paths_[i]];
    if (m.count++ == 0) m.object = i;
  }
}

SceneTree::Match SceneTree::find(std::string_view path) const {
  auto it = byPath_.find(path);
  return it == byPath_.end() ? Match{} : it->second;
}

std::string SceneTree::missingPathHint(std::string_view path) const {
  // The deepest existing prefix, and the names one level below it.
  std::string_view prefix = path;
  int parent = -1;
  while (true) {
    size_t slash = prefix.rfind('/');
    if (slash == std::string_view::npos || slash == 0) {
      prefix = {};
      break;
    }
    prefix = prefix.substr(0, slash);
    Match m = find(prefix);
    if (m.count > 0) {
      parent = m.object;
      break;
    }
  }
  std::string_view rest = path.substr(prefix.size() + (path.size() > prefix.size() ? 1 : 0));
  std::string_view missing = rest.substr(0, rest.find('/'));
  std::vector<std::string_view> names;
  for (const ObjectDesc& o : objects_)
    if (o.parent == parent) names.push_back(o.name);
  std::string close = closestName(missing, names);
  if (!close.empty()) return fmt::format("; did you mean '{}/{}'?", prefix, close);
  if (parent < 0) return names.empty() ? "" : fmt::format("; the roots are: {}", listNames(names));
  if (names.empty()) return fmt::format("; '{}' has no children", prefix);
  return fmt::format("; '{}' has children: {}", prefix, listNames(names));
}

}  // namespace eng::scene
