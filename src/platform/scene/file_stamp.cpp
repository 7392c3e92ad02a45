#include "platform/scene/file_stamp.h"

namespace eng::scene {

FileStamp FileStamp::of(const std::filesystem::path& path) {
  FileStamp stamp;
  stamp.path = path;
  std::error_code ec;
  stamp.exists = std::filesystem::is_regular_file(path, ec);
  if (stamp.exists) {
    stamp.modified = std::filesystem::last_write_time(path, ec);
    stamp.size = std::filesystem::file_size(path, ec);
  }
  return stamp;
}

bool FileStamp::current() const {
  FileStamp now = of(path);
  return now.exists == exists && now.modified == modified && now.size == size;
}

}  // namespace eng::scene
