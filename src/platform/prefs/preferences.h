#pragma once
// The process's preference store. The program opens the store once at start-up and installs it
// here; game code reads and writes through get(). Tests install a store on a temporary file.
#include <memory>

#include "platform/prefs/preference_store.h"

namespace eng {

class Preferences {
 public:
  // Makes `store` the process's store, closing the one installed before (nullptr: none).
  static void install(std::unique_ptr<PreferenceStore> store);
  static bool installed();
  // The installed store; throws std::logic_error when none is installed.
  static PreferenceStore& get();
};

}  // namespace eng
