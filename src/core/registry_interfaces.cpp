// The reflection entries of the interfaces through which the spine reaches behaviours of the layers
// above it.
#include "core/damage_receiver.h"
#include "core/hud_requests.h"
#include "core/mission_script.h"
#include "core/stored_settings.h"
#include "core/story_level_names.h"

ENGINE_REGISTER(DamageReceiver)
ENGINE_REGISTER(HudRequests)
ENGINE_REGISTER(MissionScript)
ENGINE_REGISTER(StoredSettings)
ENGINE_REGISTER(StoryLevelNames)
