/*
 * Turns the preference store's reported state into player messages. The two checks are
 * independent, so both notices can be queued, the one about the set-aside file first.
 */
#include "state/store_notices.h"

#include <fmt/format.h>

#include "state/player_notice.h"

void noticeStoreTroubles(const eng::PreferenceStore& store) {
  if (!store.setAside().empty())
    PlayerNotice::post(fmt::format(
        "Your saved progress could not be read. It was kept aside in {} and the game starts "
        "afresh.",
        store.setAside().string()));
  if (!store.readOnlyReason().empty())
    PlayerNotice::post(fmt::format(
        "Your progress cannot be saved: {}: {}. The game goes on with the progress saved so far.",
        store.file().string(), store.readOnlyReason()));
}
