#pragma once
// Counts kept in the preference store (grenades, health syringes). They change by steps and
// never go below 0, whatever the step or the value already stored.
#include <string>

// Adds `amount` (which may be negative) to the stored count `key`; returns the new count.
int addToStoredCount(const std::string& key, int amount);
