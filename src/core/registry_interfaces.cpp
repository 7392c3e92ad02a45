// The reflection entries of the interfaces through which the scene registry holds behaviours of
// the layers above it.
#include "core/hud_requests.h"
#include "core/mission_script.h"
#include "core/stored_settings.h"
#include "core/story_level_names.h"

ENGINE_REGISTER(HudRequests)
ENGINE_REGISTER(MissionScript)
ENGINE_REGISTER(StoredSettings)
ENGINE_REGISTER(StoryLevelNames)
