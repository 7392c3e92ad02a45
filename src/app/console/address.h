#pragma once
// The text of a console target, taken apart:
//   /Root/Child                  an object by path
//   @Type  @Type#2               the one instance of a class in the loaded scenes, or the Nth
//   ClassName.member             a static member
// followed by a chain of steps:
//   .name    a field (of a component, a record, or of the one component on an object that has it)
//   [N]      an array element, from 0
//   :Type    the component of that class on the object reached so far
// The last path segment ends at the first '.', ':' or '['; earlier segments may hold them.
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Step {
  enum class Kind { Field, Index, Component };
  Kind kind;
  std::string name;  // field or class name
  size_t index = 0;
  size_t end = 0;  // offset in the address text just after this step, for messages
};

struct Address {
  enum class Root { Path, Instance, Static };
  Root root;
  std::string name;  // the path, the class of an instance, or the class of static members
  int instance = 0;  // @Type#N: N (1 = the first); 0 = the one and only
  std::vector<Step> steps;
  std::string text;
  size_t rootEnd = 0;  // offset in `text` where the steps begin

  // The address text up to and including step `count` (0: the root alone).
  std::string_view prefix(size_t count) const;
};

// Throws ConsoleError saying what is malformed.
Address parseAddress(std::string_view text);

}  // namespace app
