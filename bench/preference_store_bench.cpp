// The cost of one durable preference write: an autocommit upsert of one key under each journal and
// sync setting the store could use, and the same write through PreferenceStore itself. The files
// go in the temporary folder ($TMPDIR, else /tmp): run it where that is on the disk the game uses.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/prefs/preference_store.h"

namespace {
namespace fs = std::filesystem;

// A fresh folder for one benchmark's store, removed with it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(fs::temp_directory_path() /
              ("fps-prefs-bench-" + std::to_string(::getpid()) + "-" + name)) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
}

// The store's table and upsert on a connection held in exclusive locking mode, as the store holds
// it, with the given journal mode and synchronous setting.
void BM_DurableWrite(benchmark::State& state, const char* journalMode, const char* synchronous) {
  ScratchFolder folder(std::string(journalMode) + "-" + synchronous);
  sqlite3* db = nullptr;
  sqlite3_open((folder.path() / "prefs.sqlite").c_str(), &db);
  exec(db, std::string("PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = ") + journalMode +
               "; PRAGMA synchronous = " + synchronous + ";");
  exec(db,
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
       "WITHOUT ROWID");
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, 1, ?2)", -1,
                     &upsert, nullptr);
  int i = 0;
  for (auto _ : state) {
    const std::string key = fmt::format("k{}", i % 64);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, i++);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_DurableWrite, wal_normal, "WAL", "NORMAL")->UseRealTime();
BENCHMARK_CAPTURE(BM_DurableWrite, wal_full, "WAL", "FULL")->UseRealTime();
BENCHMARK_CAPTURE(BM_DurableWrite, rollback_normal, "DELETE", "NORMAL")->UseRealTime();
BENCHMARK_CAPTURE(BM_DurableWrite, rollback_full, "DELETE", "FULL")->UseRealTime();

void BM_PreferenceStoreSetInt(benchmark::State& state) {
  ScratchFolder folder("store");
  auto store = eng::PreferenceStore::open(folder.path() / "prefs.sqlite");
  int i = 0;
  for (auto _ : state) {
    store->setInt(fmt::format("k{}", i % 64), i);
    ++i;
  }
}
BENCHMARK(BM_PreferenceStoreSetInt)->UseRealTime();

}  // namespace
