#pragma once
// A preference store of its own in a temporary file, installed for this object's lifetime and
// removed with its journal afterwards: for runs that start the game without touching the
// player's store (a map, a benchmark).
#include <filesystem>
#include <string_view>

namespace eng {

class ScratchPreferences {
 public:
  // The file is named after `purpose` and this process, so runs side by side keep apart.
  explicit ScratchPreferences(std::string_view purpose);
  ~ScratchPreferences();
  ScratchPreferences(const ScratchPreferences&) = delete;
  ScratchPreferences& operator=(const ScratchPreferences&) = delete;

 private:
  std::filesystem::path file_;
};

}  // namespace eng
