#include "platform/prefs/preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/runtime/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// How long open() waits for another copy of the game to close the store.
constexpr int kLockWaitMs = 2000;

// The type a value was stored under is kept beside it (PreferenceType's code), so that a read of
// another type gives the default instead of a conversion. A float is a REAL, which holds every
// float exactly and which other tools show as a number; SQLite turns a NaN into NULL, so a NaN
// keeps its 32 bits in an integer instead, payload and all. Stores of earlier versions kept every
// float that way; open() converts them.
constexpr int code(PreferenceType type) {
  return static_cast<int>(type);
}

// Every connection setting is in place before the first transaction, so that even the table's
// creation is durable. The exclusive lock is taken by the first transaction and held until the
// connection closes: that is what a second copy of the game runs into.
constexpr const char* kConnectionSettings =
    "PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = FULL;";
// The whole layout of a store: this table and nothing beside it. SQLite keeps this text in its
// schema as written, so a file passes only if it holds exactly this table.
constexpr const char* kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
// A new file holds nothing to lose until open() returns: its table is created unsynced, and the
// switch to the log that follows, synced, makes the file and its entry in the folder durable
// (a rollback journal's commit syncs the journal, the folder and the file). A crash before that
// leaves at worst a damaged empty store, which the next open() sets aside for a fresh one.
constexpr const char* kFreshFileSettings =
    "PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = OFF;";
constexpr const char* kDurable = "PRAGMA synchronous = FULL";
// WAL with synchronous = FULL syncs the log on every commit: one fsync per write, and what
// returned survives an OS crash or a power cut (docs/preference-store.md has the figures).
constexpr const char* kJournal = "PRAGMA journal_mode = WAL";

constexpr const char* kWriteAdvice =
    "Nothing was changed; free some disk space or make the file and its folder writable.";

float floatOfBits(int64_t bits) {
  return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

// A file that is not (or no longer) a store of ours.
struct NotAStore : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Resets a statement and drops its bindings when a call is done with it, however it leaves.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// SQLite binds a null pointer as NULL, which an empty string_view may carry.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                           static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames a damaged store to an unused "<name>.corrupt-<time>" name and returns that name. Its
// journals go with it, renamed to match, so the copy set aside opens with them and the fresh store
// does not meet them.
fs::path moveAside(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + timestamp();
  fs::path aside = base;
  for (int n = 2; fs::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(file, aside);
  for (const char* journal : {"-wal", "-journal"}) {
    const fs::path companion = file.string() + journal;
    if (fs::exists(companion)) fs::rename(companion, aside.string() + journal);
  }
  return aside;
}

void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Creates the missing folders above the store and syncs each new folder's entry in its parent,
// so that on a first run the store's folder survives an OS crash along with the first write.
void createFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  for (fs::path f = folder; !f.empty() && !fs::exists(f); f = f.parent_path()) missing.push_back(f);
  if (missing.empty()) return;
  fs::create_directories(folder);
  for (auto f = missing.rbegin(); f != missing.rend(); ++f)
    syncFolder(f->has_parent_path() ? f->parent_path() : fs::path("."));
}

// Why the game could not save to `file`, checked for this process's own user as the kernel would
// (root writes files without write permission, but not on a read-only file system); empty when
// it can. The folder matters too: SQLite writes its journals beside the file.
std::string writeProblem(const fs::path& file) {
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
    const int error = errno;
    return fmt::format("the file is read-only ({})", std::strerror(error));
  }
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    const int error = errno;
    return fmt::format("its folder {} is read-only ({})", folder.string(), std::strerror(error));
  }
  return {};
}

// A file: URI of `file` with `query`, the path's bytes escaped where a URI needs it.
std::string fileUri(const fs::path& file, std::string_view query) {
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c))
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri + "?" + std::string(query);
}

// No file and no journal of one: a store about to be made.
bool isFresh(const fs::path& file) {
  std::error_code error;
  for (const char* suffix : {"", "-wal", "-journal"})
    if (fs::exists(file.string() + suffix, error) || error) return false;
  return true;
}

bool hasLog(const fs::path& file) {
  std::error_code error;
  return fs::file_size(file.string() + "-wal", error) > 0 && !error;
}

}  // namespace

struct PreferenceStore::Connection {
  fs::path file;
  std::string readOnlyReason;  // empty: the store can be written
  fs::path setAside;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;

  ~Connection() {
    for (sqlite3_stmt* statement : {select, upsert, erase, eraseAll}) sqlite3_finalize(statement);
    sqlite3_close(db);
  }

  std::string message() const { return sqlite3_errmsg(db); }
  bool readOnly() const { return !readOnlyReason.empty(); }

  void keepLogOnClose(bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
  }

  // Turns a result code met while opening into the error open() reports.
  void checkOpening(int rc) const {
    switch (rc & 0xff) {
      case SQLITE_OK:
        return;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        throw PreferenceStoreLocked(fmt::format(
            "The preference store {} is locked: another copy of the game is running. Close it and "
            "start the game again.",
            file.string()));
      case SQLITE_NOTADB:
      case SQLITE_CORRUPT:
        throw NotAStore(message());
      default:
        throw std::runtime_error(fmt::format(
            "Could not open the preference store {}: {}. Check that the file and its folder are "
            "writable and that the disk has free space.",
            file.string(), message()));
    }
  }

  void checkIntegrity() {
    sqlite3_stmt* check = nullptr;
    checkOpening(sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr));
    int rc = sqlite3_step(check);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) checkOpening(rc);
    if (verdict != "ok") throw NotAStore(verdict);
  }

  // Steps a one-row query and returns its first column as an integer.
  int64_t queryInt(const char* sql) {
    sqlite3_stmt* query = nullptr;
    checkOpening(sqlite3_prepare_v2(db, sql, -1, &query, nullptr));
    int rc = sqlite3_step(query);
    int64_t value = rc == SQLITE_ROW ? sqlite3_column_int64(query, 0) : 0;
    sqlite3_finalize(query);
    if (rc != SQLITE_ROW) checkOpening(rc);
    return value;
  }

  // What the schema holds besides the prefs table of kSchema, e.g. "table 'notes', view 'prefs'";
  // empty for a store of ours.
  std::string foreignObjects() {
    sqlite3_stmt* rows = nullptr;
    checkOpening(
        sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &rows, nullptr));
    std::string foreign;
    int rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
      auto column = [rows](int i) {
        const unsigned char* text = sqlite3_column_text(rows, i);
        return std::string(text ? reinterpret_cast<const char*>(text) : "");
      };
      const std::string type = column(0);
      const std::string name = column(1);
      if (type == "table" && name == "prefs" && column(2) == kSchema) continue;
      if (!foreign.empty()) foreign += ", ";
      foreign += type == "table" && name == "prefs" ? "a prefs table of another layout"
                                                    : fmt::format("{} '{}'", type, name);
    }
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) checkOpening(rc);
    return foreign;
  }

  // Makes the table in an empty file; any other file must hold exactly the store's layout. Nothing
  // is written to a file that fails, so it goes aside as it was.
  void checkLayout() {
    const std::string foreign = foreignObjects();
    if (!foreign.empty())
      throw NotAStore(fmt::format("it is not a preference store: it holds {}", foreign));
    if (queryInt("SELECT count(*) FROM sqlite_master") == 1) return;
    // An empty file has no page yet but the first, which the transaction set up in memory.
    if (queryInt("PRAGMA page_count") > 1 || queryInt("PRAGMA user_version") != 0 ||
        queryInt("PRAGMA application_id") != 0)
      throw NotAStore("it is not a preference store: it is a database without a prefs table");
    checkOpening(sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr));
  }

  // Opens the file for reading only. A write-ahead log left by a crash holds writes the file does
  // not; SQLite reads it through an index it makes beside the file. Where that index cannot be
  // made, the file is read as its last checkpoint left it.
  void openForReading() {
    if (hasLog(file)) {
      checkOpening(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
      sqlite3_busy_timeout(db, kLockWaitMs);
      const int rc =
          sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) return;
      if ((rc & 0xff) == SQLITE_BUSY) checkOpening(rc);
      Log::warning(fmt::format(
          "The preference store {} is read-only and its write-ahead log cannot be read ({}); the "
          "last changes before the game stopped may be missing.",
          file.string(), message()));
      sqlite3_close(db);
      db = nullptr;
    }
    checkOpening(sqlite3_open_v2(fileUri(file, "mode=ro&immutable=1").c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr));
  }

  // Rewrites the floats an earlier version kept as their bits into REALs, inside open()'s
  // transaction, so that every one changes or none does.
  void convertFloatBits() {
    sqlite3_stmt* rows = nullptr;
    const std::string oldFloats =
        fmt::format("SELECT key, value FROM prefs WHERE type = {} AND typeof(value) = 'integer'",
                    code(PreferenceType::Float));
    checkOpening(sqlite3_prepare_v2(db, oldFloats.c_str(), -1, &rows, nullptr));
    std::vector<std::pair<std::string, float>> floats;
    int rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
      const float value = floatOfBits(sqlite3_column_int64(rows, 1));
      if (std::isnan(value)) continue;
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
      floats.emplace_back(
          std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(rows, 0))), value);
    }
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) checkOpening(rc);
    if (floats.empty()) return;
    sqlite3_stmt* update = nullptr;
    checkOpening(
        sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?2 WHERE key = ?1", -1, &update, nullptr));
    for (const auto& [key, value] : floats) {
      StatementUse use(update);
      rc = bindText(update, 1, key);
      if (rc == SQLITE_OK) rc = sqlite3_bind_double(update, 2, value);
      if (rc == SQLITE_OK) rc = sqlite3_step(update);
      if (rc != SQLITE_DONE) break;
    }
    sqlite3_finalize(update);
    if (rc != SQLITE_DONE) checkOpening(rc);
  }

  void prepare(const char* sql, sqlite3_stmt** statement) {
    checkOpening(sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr));
  }

  void logFailure(std::string_view what, std::string_view consequence) const {
    Log::error(fmt::format("Could not {} in {}: {}. {}", what, file.string(),
                           readOnly() ? readOnlyReason : message(), consequence));
  }

  // Steps a statement that returns no rows once its bindings went in; true when it succeeded.
  static bool run(sqlite3_stmt* statement, int bindResult) {
    return bindResult == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE;
  }

  template <typename Bind>
  void save(std::string_view key, PreferenceType type, Bind bindValue) {
    StatementUse use(upsert);
    int rc = bindText(upsert, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, code(type));
    if (rc == SQLITE_OK) rc = bindValue(upsert, 3);
    if (!run(upsert, rc)) logFailure(fmt::format("save preference '{}'", key), kWriteAdvice);
  }

  // Steps the select of `key`; true when it found a row, left in place for the caller to read.
  bool find(std::string_view key) const {
    int rc = bindText(select, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
      logFailure(fmt::format("read preference '{}'", key), "It reads as its default.");
    return rc == SQLITE_ROW;
  }

  template <typename Read>
  auto load(std::string_view key, PreferenceType type, Read readValue) const
      -> decltype(readValue(select)) {
    StatementUse use(select);
    if (find(key) && sqlite3_column_int(select, 0) == code(type)) return readValue(select);
    return {};
  }
};

PreferenceStore::PreferenceStore(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& file) {
  auto connect = [&file] {
    auto c = std::make_unique<Connection>();
    c->file = file;
    c->readOnlyReason = writeProblem(file);
    const bool fresh = !c->readOnly() && isFresh(file);
    if (c->readOnly()) {
      c->openForReading();
    } else {
      c->checkOpening(sqlite3_open_v2(file.c_str(), &c->db,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
      sqlite3_busy_timeout(c->db, kLockWaitMs);
      // Until the file has passed as a store, closing must not delete its write-ahead log: a file
      // that is rejected goes aside whole.
      c->keepLogOnClose(true);
      c->checkOpening(sqlite3_exec(c->db, fresh ? kFreshFileSettings : kConnectionSettings, nullptr,
                                   nullptr, nullptr));
    }
    // Look the file over inside one transaction that writes nothing unless the table is new or
    // holds floats of an earlier version.
    c->checkOpening(sqlite3_exec(c->db, c->readOnly() ? "BEGIN" : "BEGIN EXCLUSIVE", nullptr,
                                 nullptr, nullptr));
    c->checkIntegrity();
    c->checkLayout();
    if (!c->readOnly()) c->convertFloatBits();
    c->prepare("SELECT type, value FROM prefs WHERE key = ?1", &c->select);
    c->prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", &c->upsert);
    c->prepare("DELETE FROM prefs WHERE key = ?1", &c->erase);
    c->prepare("DELETE FROM prefs", &c->eraseAll);
    c->checkOpening(sqlite3_exec(c->db, "COMMIT", nullptr, nullptr, nullptr));
    if (c->readOnly()) {
      Log::warning(fmt::format(
          "The preference store {} cannot be written: {}. The game reads what it holds and saves "
          "nothing; make it writable to save again.",
          file.string(), c->readOnlyReason));
    } else {
      if (fresh) c->checkOpening(sqlite3_exec(c->db, kDurable, nullptr, nullptr, nullptr));
      c->checkOpening(sqlite3_exec(c->db, kJournal, nullptr, nullptr, nullptr));
      c->keepLogOnClose(false);
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(c)));
  };

  try {
    createFolders(file.parent_path());
  } catch (const fs::filesystem_error& e) {
    throw std::runtime_error(fmt::format(
        "Could not create the folder of the preference store {}: {}. Check its permissions.",
        file.string(), e.code().message()));
  }
  try {
    return connect();
  } catch (const NotAStore& e) {
    fs::path aside;
    try {
      aside = moveAside(file);
    } catch (const fs::filesystem_error& moveError) {
      throw std::runtime_error(fmt::format(
          "The preference store {} cannot be opened ({}) and could not be moved aside: {}. Move "
          "or delete it by hand.",
          file.string(), e.what(), moveError.code().message()));
    }
    Log::error(fmt::format(
        "The preference store {} cannot be opened ({}); moved it to {} and started a fresh store.",
        file.string(), e.what(), aside.string()));
    std::unique_ptr<PreferenceStore> store = connect();
    store->connection_->setAside = aside;
    return store;
  }
}

fs::path PreferenceStore::defaultPath() {
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "fps/prefs.sqlite";
  const char* home = std::getenv("HOME");
  if (!home || !*home)
    throw std::runtime_error(
        "Cannot place the preference store: neither XDG_DATA_HOME nor HOME is set. Set HOME and "
        "start the game again.");
  return fs::path(home) / ".local/share/fps/prefs.sqlite";
}

int32_t PreferenceStore::getInt(std::string_view key) const {
  return connection_->load(key, PreferenceType::Int, [](sqlite3_stmt* s) {
    return static_cast<int32_t>(sqlite3_column_int64(s, 1));
  });
}

float PreferenceStore::getFloat(std::string_view key) const {
  return connection_->load(key, PreferenceType::Float, [](sqlite3_stmt* s) {
    return sqlite3_column_type(s, 1) == SQLITE_FLOAT
               ? static_cast<float>(sqlite3_column_double(s, 1))
               : floatOfBits(sqlite3_column_int64(s, 1));
  });
}

std::string PreferenceStore::getString(std::string_view key) const {
  return connection_->load(key, PreferenceType::String, [](sqlite3_stmt* s) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
  });
}

void PreferenceStore::setInt(std::string_view key, int32_t value) {
  connection_->save(key, PreferenceType::Int, [value](sqlite3_stmt* s, int index) {
    return sqlite3_bind_int(s, index, value);
  });
}

void PreferenceStore::setFloat(std::string_view key, float value) {
  connection_->save(key, PreferenceType::Float, [value](sqlite3_stmt* s, int index) {
    return std::isnan(value) ? sqlite3_bind_int64(s, index, std::bit_cast<uint32_t>(value))
                             : sqlite3_bind_double(s, index, value);
  });
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  connection_->save(key, PreferenceType::String,
                    [value](sqlite3_stmt* s, int index) { return bindText(s, index, value); });
}

bool PreferenceStore::has(std::string_view key) const {
  StatementUse use(connection_->select);
  return connection_->find(key);
}

std::optional<PreferenceType> PreferenceStore::typeOf(std::string_view key) const {
  StatementUse use(connection_->select);
  if (!connection_->find(key)) return std::nullopt;
  const int stored = sqlite3_column_int(connection_->select, 0);
  for (PreferenceType type : {PreferenceType::Int, PreferenceType::Float, PreferenceType::String})
    if (stored == code(type)) return type;
  return std::nullopt;
}

void PreferenceStore::remove(std::string_view key) {
  sqlite3_stmt* erase = connection_->erase;
  StatementUse use(erase);
  if (!Connection::run(erase, bindText(erase, 1, key)))
    connection_->logFailure(fmt::format("remove preference '{}'", key), kWriteAdvice);
}

void PreferenceStore::clear() {
  StatementUse use(connection_->eraseAll);
  if (!Connection::run(connection_->eraseAll, SQLITE_OK))
    connection_->logFailure("clear the preferences", kWriteAdvice);
}

const fs::path& PreferenceStore::file() const {
  return connection_->file;
}

const std::string& PreferenceStore::readOnlyReason() const {
  return connection_->readOnlyReason;
}

const fs::path& PreferenceStore::setAside() const {
  return connection_->setAside;
}

}  // namespace eng
