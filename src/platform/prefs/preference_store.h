#pragma once
// The engine's persistent key-value store of integers, floats and strings: one SQLite file that
// one running copy of the game holds for as long as it runs. Every write is on disk when the call
// returns, so nothing needs flushing and a crash loses nothing that was set.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

// Thrown by PreferenceStore::open when another running copy of the game holds the store.
struct PreferenceStoreLocked : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The types a value is stored under; the numbers are the codes kept in the file.
enum class PreferenceType { Int = 1, Float = 2, String = 3 };

class PreferenceStore {
 public:
  // Opens or creates the store file (and its parent folders). A file that is not exactly a store
  // (damaged, or a database of other tables) is never written to: the error is logged with the path
  // and the reason, the file is renamed aside to "<name>.corrupt-YYYYmmdd-HHMMSS" (made unique if
  // that exists; setAside() names it) and a fresh store takes its place. A store that cannot be
  // written (a read-only file or folder) opens for reading: it gives what was stored, logs why it
  // cannot save (readOnlyReason()), and every write fails and is logged. If another running copy
  // of the game holds the store, waits about 2 s for it to let go, then throws
  // PreferenceStoreLocked. Other failures to open (a folder that cannot be created, an unreadable
  // file) throw std::runtime_error naming the file.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file);
  // $XDG_DATA_HOME/fps/prefs.sqlite, else ~/.local/share/fps/prefs.sqlite.
  static std::filesystem::path defaultPath();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Reads of a key that is absent, or that holds another type, give 0, 0.0f or "".
  int32_t getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;
  // Each write replaces whatever the key held, of any type. A write that fails (disk full,
  // read-only file) is logged with the path and the reason, and the key keeps its old value.
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  bool has(std::string_view key) const;
  // The type `key` is stored under; nullopt when it is absent (or of a type this version does not
  // know).
  std::optional<PreferenceType> typeOf(std::string_view key) const;
  void remove(std::string_view key);
  void clear();
  const std::filesystem::path& file() const;
  // Why nothing can be saved, e.g. "the file is read-only (Permission denied)"; empty when the
  // store is writable.
  const std::string& readOnlyReason() const;
  // Where open() moved a file that was not a store; empty when it found none.
  const std::filesystem::path& setAside() const;

 private:
  struct Connection;
  explicit PreferenceStore(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
};

}  // namespace eng
