/*
 * Narrows the registry's HUD interface to the concrete UIController with a checked cast; a HUD of
 * another type becomes an exception that names the class found.
 */
#include "hud/registry_hud.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/reference_manager.h"
#include "hud/ui_controller.h"

UIController& registryHud(const ReferenceManager& registry) {
  HudRequests& requests = *registry.uiController;
  if (auto* hud = dynamic_cast<UIController*>(&requests)) return *hud;
  throw std::runtime_error(fmt::format(
      "ReferenceManager.UIController is a {}, but the game needs the HUD's UIController; set it "
      "to the HUD's UIController in the scene data",
      requests.classInfo().name));
}
