/*
 * Resolves the registry's uiController to the UIController on the same game object, so that link
 * must already be set.
 */
#include "devices/scene_hud.h"

#include "core/hud_requests.h"
#include "core/reference_manager.h"
#include "hud/ui_controller.h"
#include "platform/runtime/require.h"

UIController& sceneHud(const ReferenceManager& registry) {
  return eng::require<UIController>(registry.uiController->gameObject());
}
