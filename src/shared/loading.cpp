#include "shared/loading.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/percent.h"

ENGINE_REGISTER(Loading)

// Where a load held back for activation waits.
static constexpr float kActivationProgress = 0.9f;
// Where a load of a scene that does not exist goes instead.
static constexpr const char* kFallbackScene = "MainMenu";

void Loading::bind(eng::Binder<Loading>& b) {
  b.field("SceneName", &Loading::SceneName);
  b.field("filler", &Loading::filler);
  b.field("percetageTxt", &Loading::percentageTxt);
  b.method("LoadScene", &Loading::LoadScene);
}

void Loading::onActivate() {
  startSequence(LoadScene());
}

eng::Routine Loading::LoadScene() {
  co_await eng::waitFrame();
  std::shared_ptr<eng::AsyncSceneLoad> load = world().scenes().loadAsync(SceneName);
  if (load->failed()) {
    // A wrong scene name would leave the screen up for ever; the main menu is always there.
    eng::Log::error(fmt::format("the loading screen cannot load '{}' ({}); it loads {} instead",
                                SceneName, load->error(), kFallbackScene),
                    &gameObject());
    world().scenes().requestLoad(kFallbackScene);
    co_return;
  }
  load->allowSceneActivation = false;
  eng::Log::info(fmt::format("Pro :{}", load->progress()), &gameObject());
  while (!load->isDone()) {
    const float progress = load->progress();
    percentageTxt->text = fmt::format("{}%", wholePercentUp(progress));
    filler->fillAmount = progress;
    if (progress >= kActivationProgress) {
      filler->fillAmount = 1;
      load->allowSceneActivation = true;
    }
    co_await eng::waitFrame();
  }
}
