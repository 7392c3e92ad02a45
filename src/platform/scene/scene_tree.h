#pragma once
// The objects of a scene or template while it is read, and finding them by path.
#include <string>
#include <string_view>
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
  std::string_view path(int index) const {
    return std::string_view(pathText_).substr(pathStarts_[index],
                                              pathStarts_[index + 1] - pathStarts_[index]);
  }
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
  // Every path one after the other, object i's from pathStarts_[i] to pathStarts_[i + 1]: one
  // block for all of them rather than a string each.
  std::string pathText_;
  std::vector<size_t> pathStarts_{0};
  // The index of find(): open addressing with linear probing over one array, so that a look-up
  // touches a slot or two and the path it compares rather than a chain of heap nodes.
  struct Slot {
    size_t hash = 0;
    Match match;  // match.count 0: empty
  };
  std::vector<Slot> slots_;  // a power of two, at most half full
  // The slot holding `path`, or the empty one where it would go.
  size_t slotOf(std::string_view path, size_t hash) const;
};

}  // namespace eng::scene
