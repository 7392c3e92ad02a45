#include "state/stored_counts.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/prefs/preferences.h"

int addToStoredCount(const std::string& key, int amount) {
  eng::PreferenceStore& store = eng::Preferences::get();
  // Summed wide, so a huge stored value cannot wrap round to a negative one.
  const int64_t sum = int64_t{store.getInt(key)} + amount;
  const auto count =
      static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
  store.setInt(key, count);
  return count;
}
