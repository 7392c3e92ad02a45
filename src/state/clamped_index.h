#pragma once
// Stored values and run state used as array indexes may be out of range (a hand-edited or damaged
// store): they are clamped to the array instead of reading past it.
#include <algorithm>
#include <cstddef>

// `index` moved into [0, count - 1]; 0 when there is nothing to index.
inline size_t clampedIndex(int index, size_t count) {
  if (count == 0 || index < 0) return 0;
  return std::min(static_cast<size_t>(index), count - 1);
}
