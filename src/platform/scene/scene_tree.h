#pragma once
// The objects of a scene or template while it is read, and finding them by path.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/scene_desc.h"

namespace eng::scene {

class SceneTree {
 public:
  // Returns the new object's index; its parent must already be in the tree.
  int add(ObjectDesc object);
  int size() const { return static_cast<int>(objects_.size()); }
  ObjectDesc& object(int index) { return objects_[index]; }
  const ObjectDesc& object(int index) const { return objects_[index]; }
  const std::string& path(int index) const { return paths_[index]; }
  // "/Parent" of a new child of `parent` (-1: a root) named `name`.
  std::string childPath(int parent, std::string_view name) const;

  // Call once every object is in, before find().
  void index();
  struct Match {
    int object = -1;
    int count = 0;  // objects with exactly this path; more than one makes it ambiguous
  };
  Match find(std::string_view path) const;
  // For a path that matches nothing: the closest existing path, or what the deepest existing
  // part of it contains.
  std::string missingPathHint(std::string_view path) const;

  std::vector<ObjectDesc> release() { return std::move(objects_); }

 private:
  std::vector<ObjectDesc> objects_;
  std::vector<std::string> paths_;
  std::unordered_map<std::string_view, Match> byPath_;  // views into paths_
};

}  // namespace eng::scene
