/*
 * Stores objects in a flat list with their full paths packed into one string, and finds objects by
 * path. Objects are added parents first; index() then builds an open-addressing hash table over
 * the paths, which find() and missingPathHint() use.
 */
#include "platform/scene/scene_tree.h"

#include <fmt/format.h>

#include "platform/scene/name_suggestions.h"

namespace eng::scene {

// The new path is the parent's path, a slash and the name. pathStarts_ gains its end, so object i
// spans entries i to i + 1.
int SceneTree::add(ObjectDesc object) {
  if (object.parent >= 0)
    pathText_.append(pathText_, pathStarts_[object.parent],
                     pathStarts_[object.parent + 1] - pathStarts_[object.parent]);
  pathText_ += '/';
  pathText_ += object.name;
  pathStarts_.push_back(pathText_.size());
  objects_.push_back(std::move(object));
  return size() - 1;
}

std::string SceneTree::childPath(int parent, std::string_view name) const {
  std::string path(parent < 0 ? std::string_view() : this->path(parent));
  path += '/';
  path += name;
  return path;
}

void SceneTree::index() {
  // A power of two lets a mask replace the modulo, and at least twice the object count leaves free
  // slots, so probing ends. 20 objects get 64 slots.
  size_t capacity = 16;
  while (capacity < 2 * objects_.size()) capacity *= 2;
  slots_.assign(capacity, Slot{});
  for (int i = 0; i < size(); ++i) {
    const size_t hash = std::hash<std::string_view>{}(path(i));
    Slot& slot = slots_[slotOf(path(i), hash)];
    slot.hash = hash;
    // Objects with equal paths share a slot: the first stays as the match, and the count shows the
    // ambiguity.
    if (slot.match.count++ == 0) slot.match.object = i;
  }
}

size_t SceneTree::slotOf(std::string_view path, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.match.count == 0 || (slot.hash == hash && this->path(slot.match.object) == path))
      return i;
  }
}

SceneTree::Match SceneTree::find(std::string_view path) const {
  if (slots_.empty()) return {};
  return slots_[slotOf(path, std::hash<std::string_view>{}(path))].match;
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
  // For "/A/B/C" where only "/A" exists, the prefix is "/A", the rest "B/C" and the missing name
  // "B".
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
