/*
 * Opens a store on a temporary file named by purpose and process id, installs it, and undoes both
 * on destruction.
 */
#include "platform/prefs/scratch_preferences.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/preferences.h"

namespace eng {

ScratchPreferences::ScratchPreferences(std::string_view purpose)
    : file_(std::filesystem::temp_directory_path() /
            ("fps-" + std::string(purpose) + "-" + std::to_string(getpid()) + ".sqlite")) {
  Preferences::install(PreferenceStore::open(file_));
}

ScratchPreferences::~ScratchPreferences() {
  // Closes the store before its files are deleted; the one installed earlier does not come back.
  Preferences::install(nullptr);
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::remove(file_.string() + suffix, ignored);
}

}  // namespace eng
