/*
 * Holds the engine registration of the route component, whose code is otherwise all in its header.
 */
#include "platform/kit/enemies/waypoint_route.h"

ENGINE_REGISTER(kit::WaypointRoute)
