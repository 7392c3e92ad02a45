#include "missions/beat_call.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/reference_manager.h"
#include "hud/ui_controller.h"
#include "platform/runtime/log.h"

bool runBeat(eng::Component& script, std::string_view beat) {
  const eng::ClassInfo& type = script.classInfo();
  const eng::MethodInfo* method = type.findMethod(beat);
  if (!method || !method->params.empty()) {
    eng::Log::error(
        fmt::format("{} has no beat {} for the mission to reach; declare it in {}::bind "
                    "as an operation without arguments",
                    type.name, beat, type.name),
        &script.gameObject());
    return false;
  }
  method->invoke(&script, {});
  return true;
}

UIController& missionHud(const ReferenceManager& registry) {
  HudRequests& requests = *registry.uiController;
  if (auto* hud = dynamic_cast<UIController*>(&requests)) return *hud;
  throw std::runtime_error(fmt::format(
      "ReferenceManager.UIController is a {}, but missions need the HUD's UIController; set it "
      "to the HUD's UIController in the scene data",
      requests.classInfo().name));
}
