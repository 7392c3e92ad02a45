#include "state/stored_counts.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/prefs/preferences.h"

int steppedCount(int count, int amount) {
  // Summed wide, so a huge count cannot wrap round to a negative one.
  const int64_t sum = int64_t{count} + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

int addToStoredCount(const std::string& key, int amount) {
  eng::PreferenceStore& store = eng::Preferences::get();
  const int count = steppedCount(store.getInt(key), amount);
  store.setInt(key, count);
  return count;
}
