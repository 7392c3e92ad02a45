#include "platform/scene/file_stamp.h"

#include <sys/stat.h>

namespace eng::scene {

FileStamp FileStamp::of(const std::filesystem::path& path) {
  FileStamp stamp;
  stamp.path = path;
  // One stat for the kind, the time and the size (std::filesystem would make one for each): a
  // cached scene checks every file it read, each time it is loaded.
  struct stat info {};
  stamp.exists = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  if (stamp.exists) {
    stamp.modified =
        std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    stamp.size = static_cast<std::uintmax_t>(info.st_size);
  }
  return stamp;
}

bool FileStamp::current() const {
  FileStamp now = of(path);
  return now.exists == exists && now.modified == modified && now.size == size;
}

}  // namespace eng::scene
