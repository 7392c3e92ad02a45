#pragma once
// Counts kept in the preference store (grenades, health syringes). They change by steps and
// never go below 0, whatever the step or the value already stored.
#include <string>

// `count` changed by `amount` (which may be negative), kept between 0 and the largest int.
int steppedCount(int count, int amount);
// Adds `amount` to the stored count `key`; returns the new count.
int addToStoredCount(const std::string& key, int amount);
