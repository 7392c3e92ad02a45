// What the player is told of the preference store at start-up: nothing for a good store; that
// saved progress was kept aside for a damaged one; that progress cannot be saved, with the path
// and the reason, for one that cannot be written.
#include "state/store_notices.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../platform/unprivileged_child.h"
#include "platform/runtime/log.h"
#include "state/player_notice.h"

namespace {

namespace fs = std::filesystem;

struct NoticeCase {
  const char* name;
  std::function<void(const fs::path& file)> prepare;
  std::string notice;  // with FILE for the store's path
};

TEST(StoreNotices, ThePlayerIsToldWhatOpeningTheStoreHadToDo) {
  const fs::path dir =
      fs::temp_directory_path() / ("fps-store-notices-" + std::to_string(getpid()));
  const fs::path file = dir / "prefs.sqlite";
  const std::vector<NoticeCase> cases = {
      {"a good store",
       [](const fs::path& f) {
         eng::PreferenceStore::open(f)->setInt("k", 1);
         fs::permissions(f, fs::perms::all);
       },
       ""},
      {"a damaged store", [](const fs::path& f) { std::ofstream(f) << std::string(4096, 'x'); },
       "Your saved progress could not be read. It was kept aside in FILE.corrupt-"},
      {"a read-only store",
       [](const fs::path& f) {
         eng::PreferenceStore::open(f)->setInt("k", 1);
         fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "Your progress cannot be saved: FILE: the file is read-only (Permission denied). The game "
       "goes on with the progress saved so far."},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::all);
    c.prepare(file);
    std::string notice = c.notice;
    if (const size_t at = notice.find("FILE"); at != std::string::npos)
      notice.replace(at, 4, file.string());
    const std::string failures = test_support::runUnprivileged([&]() -> std::string {
      PlayerNotice::pending.clear();
      noticeStoreTroubles(*eng::PreferenceStore::open(file));
      eng::Log::drain();
      if (notice.empty() ? PlayerNotice::pending.empty()
                         : PlayerNotice::pending.starts_with(notice))
        return {};
      return "the notice is \"" + PlayerNotice::pending + "\"";
    });
    EXPECT_EQ(failures, "");
  }
  fs::remove_all(dir);
}

}  // namespace
