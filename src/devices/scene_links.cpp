/*
 * Finds the registry first and reaches the player only through it, so without a registry both
 * links stay empty.
 */
#include "devices/scene_links.h"

#include "core/reference_manager.h"
#include "platform/kit/player/first_person_player.h"

SceneLinks sceneLinks() {
  SceneLinks links;
  links.registry = ReferenceManager::Instance;
  if (ReferenceManager* r = links.registry.get())
    if (eng::GameObject* player = r->Player.get())
      links.player = player->getComponent<kit::FirstPersonPlayer>();
  return links;
}
