/*
 * Exercises PreferenceStore on real files: values that survive reopening, foreign or damaged files
 * that are moved out of the way, stores that cannot be written, and stores held or abandoned by
 * another process. The usual path is to open a store, write, let it go out of scope and open the
 * file again, so that the second reading comes from disk. SQLite is also called directly, to build
 * files the store did not write and to look at what it left behind. Log::drain() empties the log
 * as it returns it, so a test drains before the part it watches and counts the lines after.
 */
#include "platform/prefs/preference_store.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <thread>

#include "platform/runtime/log.h"
#include "unprivileged_child.h"

namespace eng {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;
using ::testing::HasSubstr;

// A fresh folder per test, holding the store file under test.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep runs that go on at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("fps-prefs-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An aborted run with the same process id may have left a folder of this name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.sqlite";
    // Drops lines logged before this test, since several tests expect an empty log or an exact
    // number of lines.
    Log::drain();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The store files set aside in `dir` (not their logs).
  static std::vector<fs::path> setAside(const fs::path& dir) {
    // A directory iterator gives no particular order, so a caller that expects several files must
    // compare them without regard to order.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal"))
        found.push_back(entry.path());
    }
    return found;
  }

  fs::path dir_;
  fs::path file_;
};

// Returns the raw bytes. A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held. The temporary stream is closed at the end of the statement, so the
// bytes are in the file when this returns.
void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// SQLite answers with the single row "ok" for a sound database and with descriptions of the damage
// otherwise. If the check cannot run at all the result stays empty, which a comparison with "ok"
// catches too.
std::string integrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::string verdict;
  sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
        // Zero tells sqlite3_exec to go on with the next row; another value would abort the query.
        return 0;
      },
      &verdict, nullptr);
  sqlite3_close(db);
  return verdict;
}

// One stored value and what each getter must return for it. The getters of the other types must
// give their defaults, so the string "42" reads as the int 0.
struct TypedCase {
  const char* name;
  std::string key;
  std::function<void(PreferenceStore&)> write;
  PreferenceType type;
  int32_t asInt;
  float asFloat;
  std::string asString;
};

// The same expectations are checked twice, on the store that wrote the values and on a new one
// that reads them from the file.
TEST_F(PreferenceStoreTest, ValuesReadBackOnlyAsTheTypeTheyWereStoredUnderAndSurviveReopen) {
  const std::vector<TypedCase> cases = {
      {"int", "int", [](auto& s) { s.setInt("int", -7); }, PreferenceType::Int, -7, 0.0f, ""},
      {"int extremes", "min", [](auto& s) { s.setInt("min", INT32_MIN); }, PreferenceType::Int,
       INT32_MIN, 0.0f, ""},
      {"zero", "zero", [](auto& s) { s.setInt("zero", 0); }, PreferenceType::Int, 0, 0.0f, ""},
      {"float", "float", [](auto& s) { s.setFloat("float", 2.5f); }, PreferenceType::Float, 0, 2.5f,
       ""},
      {"string", "string", [](auto& s) { s.setString("string", "hello"); }, PreferenceType::String,
       0, 0.0f, "hello"},
      {"digits stay a string", "digits", [](auto& s) { s.setString("digits", "42"); },
       PreferenceType::String, 0, 0.0f, "42"},
      {"empty string", "empty", [](auto& s) { s.setString("empty", std::string_view{}); },
       PreferenceType::String, 0, 0.0f, ""},
      {"embedded NUL", "nul", [](auto& s) { s.setString("nul", "a\0b"s); }, PreferenceType::String,
       0, 0.0f, "a\0b"s},
      {"int replaced by string", "retyped",
       [](auto& s) {
         // The second write takes over the key together with its type: afterwards getInt must give
         // 0, not the 5 written first.
         s.setInt("retyped", 5);
         s.setString("retyped", "five");
       },
       PreferenceType::String, 0, 0.0f, "five"},
      {"key with SQL in it", "it's'); DROP TABLE prefs; --",
       [](auto& s) { s.setInt("it's'); DROP TABLE prefs; --", 3); }, PreferenceType::Int, 3, 0.0f,
       ""},
      {"empty key", "", [](auto& s) { s.setInt("", 9); }, PreferenceType::Int, 9, 0.0f, ""},
  };
  auto check = [&](const PreferenceStore& store, const char* when) {
    for (const TypedCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + when);
      EXPECT_TRUE(store.has(c.key));
      EXPECT_EQ(store.typeOf(c.key), c.type);
      EXPECT_EQ(store.getInt(c.key), c.asInt);
      EXPECT_EQ(store.getFloat(c.key), c.asFloat);
      EXPECT_EQ(store.getString(c.key), c.asString);
    }
  };
  {
    // The block ends this store before the file is opened again, so the second check cannot be
    // answered from its memory.
    auto store = PreferenceStore::open(file_);
    for (const TypedCase& c : cases) c.write(*store);
    check(*store, "as written");
  }
  // The temporary store lives until the end of the full expression, so the reference that check()
  // takes stays valid throughout.
  check(*PreferenceStore::open(file_), "after reopening");
  EXPECT_TRUE(Log::drain().empty());
}

// Each row of the prefs table as "key type typeof(value) value", in key order, the way the sqlite3
// tool shows them.
std::vector<std::string> rowsOf(const fs::path& file) {
  // A separate read-only connection, so the rows are seen as another program would see them. The
  // type column holds 1 for an int, 2 for a float and 3 for a string.
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::vector<std::string> rows;
  sqlite3_exec(
      db, "SELECT key, type, typeof(value), quote(value) FROM prefs ORDER BY key",
      [](void* out, int, char** values, char**) {
        // The four pointers are used without a null check: key and type are declared NOT NULL, and
        // typeof() and quote() return text even for an SQL NULL.
        static_cast<std::vector<std::string>*>(out)->push_back(
            fmt::format("{} {} {} {}", values[0], values[1], values[2], values[3]));
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

// Values are compared as 32-bit patterns, because a NaN is not equal to itself and -0.0 equals
// 0.0, so comparing floats would fail for the one and miss a lost sign in the other.
TEST_F(PreferenceStoreTest, FloatsKeepEveryBit) {
  const std::vector<float> values = {4.0f,
                                     0.1f,
                                     -0.0f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN(),
                                     std::bit_cast<float>(0xffa00001u)};  // NaN with a payload
  {
    auto store = PreferenceStore::open(file_);
    // The keys are the indexes "0" to "7". As single digits they sort as text in the same order as
    // numbers, so rows[i] below belongs to values[i]; with more than ten values "10" would come
    // before "2".
    for (size_t i = 0; i < values.size(); ++i) store->setFloat(std::to_string(i), values[i]);
  }
  {
    auto store = PreferenceStore::open(file_);
    for (size_t i = 0; i < values.size(); ++i)
      EXPECT_EQ(std::bit_cast<uint32_t>(store->getFloat(std::to_string(i))),
                std::bit_cast<uint32_t>(values[i]))
          << "value " << values[i];
  }
  // Other tools see numbers; SQLite has no REAL NaN, so the NaNs keep their bits.
  const std::vector<std::string> rows = rowsOf(file_);
  // The lines below index up to row 7, so a wrong count must stop the test here.
  ASSERT_EQ(rows.size(), values.size());
  EXPECT_EQ(rows[0], "0 2 real 4.0");
  EXPECT_EQ(rows[2], "2 2 real 0.0");  // quote() shows -0.0 so; the bits above say it is -0.0
  // 2143289344 is 0x7fc00000, the bits of the quiet NaN, and the next row's 4288675841 is
  // 0xffa00001. The type column still says float, so an integer in a float row means bits to be
  // reinterpreted.
  EXPECT_EQ(rows[6], "6 2 integer 2143289344");
  EXPECT_EQ(rows[7], "7 2 integer 4288675841");
}

// Floats stored as integers must become REALs when the store is opened, while rows of the other
// types stay untouched and each float keeps its exact bits.
TEST_F(PreferenceStoreTest, AStoreOfAnEarlierVersionGetsItsFloatsAsRealsWithNoValueChanged) {
  const std::vector<std::pair<std::string, float>> floats = {
      {"four", 4.0f},
      {"sensitivity", 0.35f},
      {"negative zero", -0.0f},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"infinity", -std::numeric_limits<float>::infinity()},
      {"nan", std::bit_cast<float>(0xffa00001u)}};
  {
    // The layout an earlier version wrote: the same table, every float as its 32 bits.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // 1082130432 is 0x40800000, the bits of 4.0f. It is stored here as an int and as a string as
    // well, so a conversion that looked at the value and not at the type column would spoil those
    // two rows.
    std::string sql =
        "PRAGMA journal_mode = WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type "
        "INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID; INSERT INTO prefs VALUES ('level', 1, "
        "1082130432), ('bits', 3, '1082130432');";
    // For example "four" is inserted as type 2 with the integer 1082130432, and must later show as
    // the real 4.0.
    for (const auto& [key, value] : floats)
      sql += fmt::format("INSERT INTO prefs VALUES ('{}', 2, {});", key,
                         std::bit_cast<uint32_t>(value));
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  auto check = [&](const PreferenceStore& store) {
    for (const auto& [key, value] : floats)
      EXPECT_EQ(std::bit_cast<uint32_t>(store.getFloat(key)), std::bit_cast<uint32_t>(value))
          << key;
    EXPECT_EQ(store.getInt("level"), 1082130432);
    EXPECT_EQ(store.getString("bits"), "1082130432");
  };
  // This open does the conversion, and the values must already be right in the store that did it.
  check(*PreferenceStore::open(file_));
  // The conversion was committed: the file holds REALs, the NaN and the other types as they were.
  EXPECT_THAT(rowsOf(file_),
              ::testing::ElementsAre("bits 3 text '1082130432'", "four 2 real 4.0",
                                     "infinity 2 real -Inf", "level 1 integer 1082130432",
                                     "nan 2 integer 4288675841", "negative zero 2 real 0.0",
                                     "sensitivity 2 real 3.4999999403953552246e-01",
                                     "tiny 2 real 1.40129846432481707093e-45"));
  // A second open meets floats that are already REALs and must leave them as they are.
  check(*PreferenceStore::open(file_));
  // An old layout is not damage: nothing is set aside and nothing is logged.
  EXPECT_TRUE(setAside(dir_).empty());
  EXPECT_TRUE(Log::drain().empty());
}

TEST_F(PreferenceStoreTest, AbsentKeysReadAsDefaultsAndRemoveAndClearLast) {
  {
    auto store = PreferenceStore::open(file_);
    EXPECT_FALSE(store->has("never"));
    // The type is an empty optional for an absent key, which tells it apart from a stored 0 or
    // empty string; the getters cannot.
    EXPECT_EQ(store->typeOf("never"), std::nullopt);
    EXPECT_EQ(store->getInt("never"), 0);
    EXPECT_EQ(store->getFloat("never"), 0.0f);
    EXPECT_EQ(store->getString("never"), "");

    store->setInt("a", 1);
    store->setInt("b", 2);
    store->remove("a");
    // Removing a key that was never there must not disturb the others.
    store->remove("never");
    EXPECT_FALSE(store->has("a"));
    EXPECT_EQ(store->getInt("b"), 2);
  }
  {
    auto store = PreferenceStore::open(file_);
    EXPECT_FALSE(store->has("a"));
    EXPECT_TRUE(store->has("b"));
    // The last call before the store closes, so the next open shows whether the clearing reached
    // the file.
    store->clear();
  }
  auto store = PreferenceStore::open(file_);
  EXPECT_FALSE(store->has("b"));
  // A cleared store must still accept writes.
  store->setString("after clear", "works");
  EXPECT_EQ(store->getString("after clear"), "works");
}

// YYYYmmdd-HHMMSS
bool isTimestamp(const std::string& text) {
  // Eight digits, a dash and six digits make 15 characters. The length is tested first, so that
  // text[8] exists. Only the shape is checked, not whether the date is possible.
  if (text.size() != 15 || text[8] != '-') return false;
  // The cast matters: std::isdigit is undefined for negative values, which a plain char can hold.
  for (size_t i = 0; i < text.size(); ++i)
    if (i != 8 && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// The function leaves an unusable file at the path it is given, which does not exist before the
// call.
struct DamagedCase {
  const char* name;
  std::function<void(const fs::path&)> damage;
};

TEST_F(PreferenceStoreTest, AFileThatIsNotAStoreIsSetAsideUntouchedAndAFreshStoreTakesItsPlace) {
  const std::vector<DamagedCase> cases = {
      {"garbage bytes",
       [](const fs::path& file) {
         std::string bytes;
         // A fixed formula gives the same bytes in each run. They begin with 0 and 138, so they
         // cannot pass for SQLite's header text.
         for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(i * 7919 % 251);
         writeFile(file, bytes);
       }},
      {"a database with another prefs table",
       [](const fs::path& file) {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x')", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"a store with a scribbled page",
       [](const fs::path& file) {
         {
           auto store = PreferenceStore::open(file);
           // 500 rows make the file large enough to have a second block of 4096 bytes to
           // overwrite. The store is closed before the file is read back.
           for (int i = 0; i < 500; ++i) store->setString("key" + std::to_string(i), "value");
         }
         std::string bytes = readFile(file);
         // Inside the lambda an ASSERT returns from the lambda only. It guards the fill below,
         // which writes up to byte 8192.
         ASSERT_GT(bytes.size(), 8192u);
         // The first 4096 bytes, with the database header, stay intact, so the file still looks
         // like a database and the damage shows only further in.
         std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xff');
         writeFile(file, bytes);
       }},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so the one file found aside must be its own.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.damage(file_);
    const std::string original = readFile(file_);
    // Drained after the damage, since one of the cases opens a store itself while preparing its
    // file.
    Log::drain();

    auto store = PreferenceStore::open(file_);
    store->setInt("fresh", 1);
    EXPECT_EQ(store->getInt("fresh"), 1);
    // The store keeps the path it was asked for; it is the damaged file that gets a new name.
    EXPECT_EQ(store->file(), file_);

    const std::vector<fs::path> aside = setAside(dir_);
    ASSERT_EQ(aside.size(), 1u);
    // What follows the fixed prefix must be a time stamp and nothing more.
    EXPECT_TRUE(
        isTimestamp(aside[0].filename().string().substr(std::strlen("prefs.sqlite.corrupt-"))))
        << aside[0];
    // Byte for byte, so the attempt to open the file must not have changed it.
    EXPECT_EQ(readFile(aside[0]), original);
    const std::vector<LogLine> log = Log::drain();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].error());
    EXPECT_THAT(log[0].text, HasSubstr(file_.string()));
    EXPECT_THAT(log[0].text, HasSubstr(aside[0].string()));
  }
}

// A file to open and the verdict on it: either it is used in place, or it goes aside and a fresh
// store is started.
struct LayoutCase {
  const char* name;
  std::string sql;  // run in a rollback-journal database; empty: an empty file
  bool ours;
  int32_t probe;  // what "probe" reads as when the file is opened
};

// The rejected cases each differ from the accepted layout in some respect, so a check that only
// looked for a table called prefs, or for a value it can read, would let some of them through.
TEST_F(PreferenceStoreTest, OnlyAFileOfExactlyTheStoresLayoutIsOpenedAsAStore) {
  const std::string ours =
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
      "value NOT NULL) WITHOUT ROWID; INSERT INTO prefs VALUES ('probe', 1, 5);";
  // Two of the rejected files hold the value 3 under "probe" but must read as 0; a 3 would mean
  // that the foreign data was used. The database without tables is a valid file with a header,
  // unlike the empty file, which counts as a new store.
  const std::vector<LayoutCase> cases = {
      {"another program's tables",
       "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES (1, 'x');",
       false, 0},
      {"our table beside another program's", ours + "CREATE TABLE notes (body TEXT);", false, 0},
      {"a prefs table with other columns",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL, "
       "note TEXT) WITHOUT ROWID;",
       false, 0},
      {"a prefs table without its key",
       "CREATE TABLE prefs (key TEXT NOT NULL, type INTEGER NOT NULL, value NOT NULL); "
       "INSERT INTO prefs VALUES ('probe', 1, 3);",
       false, 0},
      {"a prefs view", "CREATE VIEW prefs AS SELECT 'probe' AS key, 1 AS type, 3 AS value;", false,
       0},
      {"our table with an index on it", ours + "CREATE INDEX by_value ON prefs (value);", false, 0},
      {"a database without tables", "PRAGMA user_version = 3;", false, 0},
      {"our layout, as an earlier version wrote it", ours, true, 5},
      {"an empty file", "", true, 0},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // An empty file is written directly, without SQLite, so that it has no header at all.
    if (c.sql.empty()) {
      writeFile(file_, "");
    } else {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    const std::string original = readFile(file_);
    Log::drain();

    {
      auto store = PreferenceStore::open(file_);
      // Read before the first write: 0 shows a fresh store, 5 shows that the existing row was
      // kept.
      EXPECT_EQ(store->getInt("probe"), c.probe);
      store->setInt("probe", 7);
      EXPECT_EQ(store->getInt("probe"), 7);
    }
    // Opens the file once more, so the store must also accept the layout it has just created or
    // taken over.
    EXPECT_EQ(PreferenceStore::open(file_)->getInt("probe"), 7);

    const std::vector<fs::path> aside = setAside(dir_);
    // Drained after both opens, so the single line expected below also means that the second open
    // had nothing to report.
    const std::vector<LogLine> log = Log::drain();
    if (c.ours) {
      EXPECT_TRUE(aside.empty());
      EXPECT_TRUE(log.empty());
      continue;
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), original);
    // These databases use a rollback journal and never had a write-ahead log, so looking into one
    // must not leave such a file beside it.
    EXPECT_FALSE(fs::exists(aside[0].string() + "-wal"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0].text, HasSubstr("it is not a preference store"));
  }
}

TEST_F(PreferenceStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstSetAside) {
  for (const char* garbage : {"first garbage", "second garbage"}) {
    // The file is 2048 times the first letter, 'f' or 's', and then the text, so the two rounds
    // leave contents that can be told apart.
    writeFile(file_, std::string(2048, garbage[0]) + garbage);
    // The two rounds can fall within the same second, which is the finest unit of the time stamp,
    // so the stamp alone does not keep the names apart.
    PreferenceStore::open(file_);
  }
  std::vector<std::string> kept;
  for (const fs::path& aside : setAside(dir_)) kept.push_back(readFile(aside));
  EXPECT_THAT(kept, ::testing::UnorderedElementsAre(std::string(2048, 'f') + "first garbage",
                                                    std::string(2048, 's') + "second garbage"));
}

TEST_F(PreferenceStoreTest, TheLogOfADamagedFileGoesAsideWithIt) {
  writeFile(file_, std::string(4096, 'x'));
  // SQLite finds a write-ahead log by its name, the database's name plus "-wal". A log left behind
  // would lie beside the fresh store as if it belonged to it.
  writeFile(dir_ / "prefs.sqlite-wal", "the damaged store's log");
  PreferenceStore::open(file_)->setInt("fresh", 1);
  const std::vector<fs::path> aside = setAside(dir_);
  ASSERT_EQ(aside.size(), 1u);
  // The log is named after the file it went aside with, so the two still form a pair.
  EXPECT_EQ(readFile(aside[0].string() + "-wal"), "the damaged store's log");
  EXPECT_EQ(PreferenceStore::open(file_)->getInt("fresh"), 1);
}

TEST_F(PreferenceStoreTest, CreatesMissingFolders) {
  // Neither "a" nor "b" exists, so more than one level has to be created.
  const fs::path nested = dir_ / "a" / "b" / "prefs.sqlite";
  PreferenceStore::open(nested)->setInt("k", 1);
  EXPECT_EQ(PreferenceStore::open(nested)->getInt("k"), 1);
}

TEST_F(PreferenceStoreTest, AFailedWriteIsLoggedAndTheStoreGoesOn) {
  // Stored before the limit applies, to have an old value that must survive. In the child the
  // limit is 64 KiB and each string 1 MiB, so neither can fit. SIGXFSZ is ignored because its
  // default action would end the process instead of letting the write fail. Only the soft limit is
  // lowered, as a process without privileges can raise it again up to the hard one; that happens
  // before "after" is written.
  PreferenceStore::open(file_)->setString("kept", "before");
  // In a child process, as the file size limit is process-wide: past it every write fails, as on
  // a full disk (SQLite calls it a disk I/O error).
  EXPECT_EXIT(
      {
        auto store = PreferenceStore::open(file_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit small = original;
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        store->setString("kept", std::string(1 << 20, 'x'));
        store->setString("big", std::string(1 << 20, 'x'));
        const std::vector<LogLine> log = Log::drain();
        setrlimit(RLIMIT_FSIZE, &original);
        store->setInt("after", 1);
        bool ok = true;
        auto expect = [&ok](bool holds, const char* what) {
          // Failed expectations in the child do not reach the parent's results, so they are
          // printed to stderr and collected in ok, which becomes the exit code.
          if (!holds) std::fprintf(stderr, "not so: %s\n", what);
          ok = ok && holds;
        };
        expect(log.size() == 2, "both failed writes are logged");
        for (const LogLine& line : log)
          expect(line.error() && line.text.find(file_.string()) != std::string::npos &&
                     line.text.find("disk I/O error") != std::string::npos,
                 ("the log names the file and the reason: " + line.text).c_str());
        expect(store->getString("kept") == "before", "a failed write keeps the old value");
        expect(!store->has("big"), "a failed write adds nothing");
        expect(store->getInt("after") == 1, "writes work again once there is room");
        std::fflush(stderr);
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The writer program in a child process: its output is read line by line, and its standard input
// is held open so that it keeps the store after its last write.
class WriterProcess {
 public:
  // Starts the writer with its output and input joined to two pipes. The constructor does not wait
  // for the store to be opened; waitForFirstAck() does that.
  explicit WriterProcess(const fs::path& store) {
    int out[2], in[2];
    // The close-on-exec flag keeps the original pipe ends out of the started program. The copies
    // made by dup2 below do not carry the flag, so the writer gets just its standard input and
    // output.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe2 failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    std::string program = FPS_BINARY_DIR "/tests/prefs_writer";
    // argv needs pointers to writable characters, so both strings are named locals that outlive
    // the call.
    std::string storeArgument = store.string();
    char* argv[] = {program.data(), storeArgument.data(), nullptr};
    // posix_spawn returns the error number instead of setting errno, which is why rc is passed to
    // strerror below.
    int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
    // The parent then closes its copies of the child's ends. If it kept the write end of the
    // output pipe open, reading would never meet the end of the output after the writer's death,
    // and acks() would wait for its timeout.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    out_ = out[0];
    in_ = in[1];
    if (rc != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
  }
  // Kills the writer if it still runs, so a test that returns early leaves no process holding the
  // store.
  ~WriterProcess() {
    kill();
    ::close(out_);
    ::close(in_);
  }

  // Stops the writer at once, as a crash would.
  void kill() {
    // Makes a second call harmless. It also matters because kill() with a pid of -1 would signal
    // every process the user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
    // waitpid has returned, so the process is gone and its locks with it; the pid may now be
    // reused and must not be signalled again.
    pid_ = -1;
  }
  // Meaningful after kill() only. It is false if the writer had already ended by itself, since the
  // status then tells of that earlier end.
  bool diedOfSigkill() const { return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL; }

  // Waits (10 s at most) until the writer has acknowledged its first write.
  bool waitForFirstAck() {
    // Output is collected until it holds a whole line. A timeout or the end of the output before
    // that gives false.
    while (output_.find('\n') == std::string::npos)
      if (!readSome(10000)) return false;
    return true;
  }

  // Every value the writer acknowledged, in order; call once it is dead.
  std::vector<int> acks() {
    // Once the writer is dead its end of the pipe is closed, so this loop takes what is left in
    // the pipe and then stops at once.
    while (readSome(10000)) {
    }
    std::vector<int> values;
    // Only lines that end in a newline count. If the kill cuts the output to "0\n1\n2", the result
    // is 0 and 1, because the last number may be incomplete.
    for (size_t start = 0, end; (end = output_.find('\n', start)) != std::string::npos;
         start = end + 1)
      values.push_back(std::stoi(output_.substr(start, end - start)));
    return values;
  }

 private:
  bool readSome(int timeoutMs) {
    pollfd ready{out_, POLLIN, 0};
    // Poll also wakes up when the other end is closed; the read below then returns 0 and the
    // function reports that there is no more.
    if (::poll(&ready, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int status_ = 0;
  int out_ = -1;
  int in_ = -1;
  // Everything read so far. waitForFirstAck() leaves it in place, so acks() still finds the first
  // lines.
  std::string output_;
};

// Which parts are read-only, and what the store must say and still be able to read. Without a
// crash log there are no writes of the writer to find, so logRead is false there too.
struct ReadOnlyCase {
  const char* name;
  bool fileWritable;
  bool folderWritable;
  bool crashLog;       // the last run was killed, leaving its writes in the write-ahead log
  std::string reason;  // a part of readOnlyReason()
  bool logRead;        // the log's writes can be read
};

// A store that cannot be written opens for reading: it gives what was stored, says once why it
// cannot save, and every write fails and is logged with the file and the reason.
TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenReadsWhatItHoldsAndLogsEachFailedWrite) {
  // In the last case both file and folder are read-only, and the reason expected is the file's.
  // There the log cannot be read either, while a writable folder lets the third case read it.
  const std::vector<ReadOnlyCase> cases = {
      {"a read-only file", false, true, false, "the file is read-only", false},
      {"a store in a read-only folder", true, false, false,
       "its folder " + dir_.string() + " is read-only", false},
      {"a read-only file and a crash's log", false, true, true, "the file is read-only", true},
      {"a read-only folder and a crash's log", false, false, true, "the file is read-only", false},
  };
  for (const ReadOnlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
      // These values are in the file itself once this store is closed, so they must read back in
      // all four cases.
      auto store = PreferenceStore::open(file_);
      store->setInt("probe", 5);
      store->setFloat("sensitivity", 0.5f);
    }
    if (c.crashLog) {
      // The writer is killed after its first write, so that write stays in the log instead of
      // being moved into the main file by an orderly close. The ASSERT below makes sure that the
      // log is there.
      WriterProcess writer(file_);
      ASSERT_TRUE(writer.waitForFirstAck());
      writer.kill();
      ASSERT_TRUE(fs::exists(file_.string() + "-wal"));
    }
    using fs::perms;
    // The log gets the same permissions as the store file, if there is one.
    for (const fs::path& f : {file_, fs::path(file_.string() + "-wal")})
      if (fs::exists(f))
        fs::permissions(f, c.fileWritable
                               ? perms::all
                               : perms::owner_read | perms::group_read | perms::others_read);
    // The execute bits stay set, because without them the files in the folder could not be opened
    // even for reading.
    fs::permissions(dir_, c.folderWritable
                              ? perms::all
                              : perms::owner_read | perms::owner_exec | perms::group_read |
                                    perms::group_exec | perms::others_read | perms::others_exec);
    const std::string original = readFile(file_);

    // Permission bits do not stop root, so the store is opened through runUnprivileged. Failures
    // come back as text, and an empty string means that all held.
    const std::string failures = test_support::runUnprivileged([&]() -> std::string {
      std::string failed;
      auto expect = [&failed](bool holds, const std::string& what) {
        if (!holds) failed += "not so: " + what + "\n";
      };
      // Checks the premise first: if the files can be written all the same, the expectations below
      // would fail for a misleading reason.
      if ((!c.fileWritable && test_support::canWrite(file_)) ||
          (!c.folderWritable && test_support::canCreateIn(dir_)))
        return "the test's read-only files can be written here: permissions do not stop writes";
      Log::drain();
      std::unique_ptr<PreferenceStore> store;
      try {
        store = PreferenceStore::open(file_);
      } catch (const std::exception& e) {
        // An exception is turned into text as well, so it shows up in the comparison of failures.
        return std::string("open threw: ") + e.what();
      }
      expect(store->readOnlyReason().find(c.reason) != std::string::npos,
             "the reason says what is read-only: " + store->readOnlyReason());
      expect(store->getInt("probe") == 5 && store->getFloat("sensitivity") == 0.5f,
             "the stored values read back");
      // "k0" is the writer's first key and exists only in the log, so it shows whether the log was
      // read.
      expect(store->has("k0") == c.logRead, "the log's writes are read where they can be");
      std::vector<LogLine> log = Log::drain();
      // A log that cannot be read is said to be missing first.
      const size_t lines = c.crashLog && !c.logRead ? 2 : 1;
      // The size is compared first, so back() is never called on an empty log. The warning about
      // saving must be the last line.
      expect(log.size() == lines && log.back().level == LogLevel::Warning &&
                 log.back().text.find(file_.string() + " cannot be written: " + c.reason) !=
                     std::string::npos,
             "opening says once why the store cannot save: " +
                 (log.empty() ? std::string("nothing logged") : log.back().text));
      expect(
          lines == 1 || (log.size() == lines &&
                         log[0].text.find("write-ahead log cannot be read") != std::string::npos),
          "a log that cannot be read is said to be missing");
      // Three kinds of change, an overwrite, a new key and a removal, each of which must fail, log
      // one error and leave the values as they were.
      store->setInt("probe", 9);
      store->setString("new", "x");
      store->remove("sensitivity");
      log = Log::drain();
      expect(log.size() == 3, "each failed write is logged");
      for (const LogLine& line : log)
        expect(line.error() && line.text.find(file_.string()) != std::string::npos &&
                   line.text.find(c.reason) != std::string::npos,
               "the failed write names the file and the reason: " + line.text);
      expect(store->getInt("probe") == 5 && !store->has("new") && store->has("sensitivity"),
             "a failed write changes nothing");
      return failed;
    });
    // Write permission is needed again before the next round or TearDown can delete what is in the
    // folder.
    fs::permissions(dir_, perms::all);
    EXPECT_EQ(failures, "");
    // Opening and the failed writes must have left the main file byte for byte the same.
    EXPECT_EQ(readFile(file_), original);
    EXPECT_TRUE(setAside(dir_).empty());
  }
}

TEST_F(PreferenceStoreTest, ASecondCopyOfTheGameIsToldTheStoreIsLocked) {
  // This store is closed at the end of the statement, so the writer finds an existing store that
  // nobody holds.
  PreferenceStore::open(file_)->setInt("existing", 1);
  WriterProcess writer(file_);
  // The first acknowledgement proves that the writer has the store open; trying earlier could win
  // the race and succeed.
  ASSERT_TRUE(writer.waitForFirstAck());
  try {
    PreferenceStore::open(file_);
    FAIL() << "opened a store that another process holds";
  } catch (const PreferenceStoreLocked& e) {
    EXPECT_THAT(e.what(), HasSubstr(file_.string()));
    EXPECT_THAT(e.what(), HasSubstr("another copy of the game is running"));
  }
}

// An open that meets a locked store waits for a while before it gives up. Here the holder goes
// away during that wait, so the open must succeed.
TEST_F(PreferenceStoreTest, OpensOnceTheOtherCopyExitsWithinTheWait) {
  WriterProcess writer(file_);
  ASSERT_TRUE(writer.waitForFirstAck());
  std::thread exiting([&writer] {
    // The delay gives the open below time to start and to meet the lock while the writer is still
    // alive.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    writer.kill();
  });
  std::unique_ptr<PreferenceStore> store;
  // Not an ASSERT: returning here would destroy a thread that has not been joined, which ends the
  // whole program. The pointer is asserted after the join.
  EXPECT_NO_THROW(store = PreferenceStore::open(file_));
  exiting.join();
  ASSERT_TRUE(store);
  // The writer was killed, so its acknowledged write has to be recovered from the store it left.
  EXPECT_TRUE(store->has("k0"));
}

// Kills the writer at random moments and requires that each value it reported as written is there
// afterwards. Writes that were under way but not acknowledged may be present or absent, and the
// test does not look at them.
TEST_F(PreferenceStoreTest, AWriterKilledAtAnyMomentLosesNoAcknowledgedWrite) {
  // A new seed for each run covers other moments over time. It is printed when a check fails,
  // which gives the same delays again, though not the same timing of the process.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(0, 50);
  int trialsWithAcks = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const int delay = delayMs(random);
    SCOPED_TRACE("trial " + std::to_string(trial) + ", killed after " + std::to_string(delay) +
                 " ms");
    const fs::path trialDir = dir_ / std::to_string(trial);
    fs::create_directories(trialDir);
    // Each trial has its own folder, so a store or a file set aside in one cannot affect another.
    const fs::path file = trialDir / "prefs.sqlite";

    WriterProcess writer(file);
    // Odd trials count the delay from the first acknowledged write, so that a slow start-up
    // (a sanitizer build) still leaves trials that kill the writer in the middle of its writes.
    if (trial % 2 == 1) {
      ASSERT_TRUE(writer.waitForFirstAck()) << "the writer never wrote";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    writer.kill();
    // If the writer had ended by itself, the trial would say nothing about a crash.
    ASSERT_TRUE(writer.diedOfSigkill()) << "the writer stopped by itself";
    const std::vector<int> acks = writer.acks();
    // The writer counts from 0, so the acknowledgements must be 0, 1, 2 and so on without a gap;
    // otherwise the list itself could not be relied on.
    for (size_t i = 0; i < acks.size(); ++i) ASSERT_EQ(acks[i], static_cast<int>(i));
    if (!acks.empty()) ++trialsWithAcks;

    {
      // Opening recovers the store; key "k3", for example, must hold 3. The block closes the store
      // before its file is checked below.
      auto store = PreferenceStore::open(file);
      for (int i : acks) ASSERT_EQ(store->getInt("k" + std::to_string(i)), i) << "key k" << i;
    }
    EXPECT_TRUE(setAside(trialDir).empty()) << "a crashed store was taken for a damaged one";
    EXPECT_EQ(integrityCheck(file), "ok");
  }
  // If each trial killed the writer before its first write, all the loops above would be empty and
  // the test would pass without having tested anything.
  EXPECT_GT(trialsWithAcks, 0) << "no trial killed the writer after a write";
}

// An empty optional means that the variable is unset, which is a different case from one set to an
// empty string.
struct DefaultPathCase {
  const char* name;
  std::optional<std::string> dataHome;
  std::string expected;
};

TEST(PreferenceStoreDefaultPath, FollowsXdgDataHomeElseHome) {
  const char* savedHome = std::getenv("HOME");
  const char* savedDataHome = std::getenv("XDG_DATA_HOME");
  // Copied into strings before the environment is changed, as the pointers from getenv may become
  // invalid with the next setenv.
  const std::optional<std::string> home = savedHome ? std::optional(savedHome) : std::nullopt;
  const std::optional<std::string> dataHome =
      savedDataHome ? std::optional(savedDataHome) : std::nullopt;

  // Only an absolute XDG_DATA_HOME counts. An empty or a relative one is treated as if it were
  // unset, and the path is built from HOME.
  const std::vector<DefaultPathCase> cases = {
      {"XDG_DATA_HOME set", "/data", "/data/fps/prefs.sqlite"},
      {"XDG_DATA_HOME unset", std::nullopt, "/home/p/.local/share/fps/prefs.sqlite"},
      {"XDG_DATA_HOME empty", "", "/home/p/.local/share/fps/prefs.sqlite"},
      {"XDG_DATA_HOME relative", "data", "/home/p/.local/share/fps/prefs.sqlite"},
  };
  ::setenv("HOME", "/home/p", 1);
  for (const DefaultPathCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.dataHome)
      ::setenv("XDG_DATA_HOME", c.dataHome->c_str(), 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    // Not an ASSERT, so that a failing case still reaches the lines that restore the environment
    // for the tests that follow.
    EXPECT_EQ(PreferenceStore::defaultPath(), fs::path(c.expected));
  }

  auto restore = [](const char* name, const std::optional<std::string>& value) {
    // A variable that was unset before is unset again, not left behind as an empty string.
    value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
  };
  restore("HOME", home);
  restore("XDG_DATA_HOME", dataHome);
}

}  // namespace
}  // namespace eng
