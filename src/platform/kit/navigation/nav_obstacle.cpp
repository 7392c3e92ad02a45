/*
 * Adds the obstacle to the world's navigation grid on activation and takes it out on deactivation;
 * the grid does the blocking.
 */
#include "platform/kit/navigation/nav_obstacle.h"

#include "platform/kit/navigation/navigation_grid.h"

ENGINE_REGISTER(kit::NavObstacle)

namespace kit {

void NavObstacle::onActivate() {
  world().service<NavigationGrid>().addObstacle(*this);
}

void NavObstacle::onDeactivate() {
  world().service<NavigationGrid>().removeObstacle(*this);
}

}  // namespace kit
