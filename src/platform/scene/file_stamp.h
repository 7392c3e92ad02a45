#pragma once
// What a file looked like when it was read, so that a cached result can tell it is stale.
#include <chrono>
#include <cstdint>
#include <filesystem>

namespace eng::scene {

struct FileStamp {
  std::filesystem::path path;
  bool exists = false;
  std::chrono::nanoseconds modified{};  // the last change, since the epoch
  std::uintmax_t size = 0;

  static FileStamp of(const std::filesystem::path& path);
  bool current() const;  // the file still looks the same (or is still absent)
};

}  // namespace eng::scene
