#pragma once
// Tells the player (through PlayerNotice) what open() had to do with the preference store: a file
// of saved progress that could not be read and was kept aside, or a store that cannot save.
#include "platform/prefs/preference_store.h"

void noticeStoreTroubles(const eng::PreferenceStore& store);
