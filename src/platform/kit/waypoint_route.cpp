/*
 * Registers WaypointRoute with the engine and holds no other code.
 */
#include "platform/kit/waypoint_route.h"

ENGINE_REGISTER(kit::WaypointRoute)
