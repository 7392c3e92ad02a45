/*
 * Draws a Dear ImGui window with frame figures, an optional command line and the live object tree,
 * read anew from the world on each draw. Events pass through handle() first, which tells the
 * caller whether ImGui claimed them; draw() then runs one whole ImGui frame. While hidden, both
 * return at once.
 */
#include "platform/window/dev_overlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value_text.h"
#include "platform/runtime/world.h"

namespace eng::window {

DevOverlay::DevOverlay(SDL_Window* window, void* context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the player's files
  ImGui::StyleColorsDark();
  // The back ends attach to the current ImGui context, so it has to exist by now.
  ImGui_ImplSDL2_InitForOpenGL(window, context);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

DevOverlay::~DevOverlay() {
  // The context goes last, because shutting down the back ends still uses it.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DevOverlay::handle(const SDL_Event& event) {
  if (!visible_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                     event.type == SDL_MOUSEWHEEL;
  const bool keys =
      event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
  // Mouse motion and touches are fed to ImGui but never claimed. The Want flags date from the last
  // ImGui frame.
  return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void DevOverlay::tree(GameObject& object) {
  // The address serves as the ID, since siblings with the same name would otherwise open and close
  // together.
  ImGui::PushID(&object);
  const bool active = object.activeInHierarchy();
  if (!active) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
  const bool open = ImGui::TreeNode(object.name().c_str());
  // Popped at once so that only the object's own line is grey, and under the same condition as the
  // push to keep ImGui's stack balanced.
  if (!active) ImGui::PopStyleColor();
  if (open) {
    for (const auto& component : object.components()) {
      const ClassInfo& type = component->classInfo();
      if (ImGui::TreeNode(component.get(), "%s%s", type.name.c_str(),
                          component->enabled() ? "" : " (disabled)")) {
        // Goes from the component's own class up through its bases, so inherited fields are listed
        // after its own.
        for (const ClassInfo* c = &type; c; c = c->base) {
          for (const FieldInfo& field : c->fields) {
            if (!field.get) continue;
            const std::string value = formatValue(field.get(component.get()), &field.type);
            ImGui::TextWrapped("%s = %s", field.name.c_str(), value.c_str());
          }
        }
        ImGui::TreePop();
      }
    }
    for (size_t i = 0; i < object.childCount(); ++i) tree(*object.child(i));
    ImGui::TreePop();
  }
  // Outside the branch, because PushID() ran whether or not the node is open.
  ImGui::PopID();
}

void DevOverlay::draw(World& world, const FrameFigures& figures) {
  if (!visible_) return;
  // Both back ends go before ImGui::NewFrame(), which needs the display size and input they
  // supply.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({420, 520}, ImGuiCond_FirstUseEver);
  ImGui::Begin("Developer (F1)");
  // The figures come from the caller; a frame time of 0, before one is measured, shows 0 fps
  // instead of dividing by it. 20 ms reads as 50 fps.
  ImGui::Text("frame %.2f ms (%.0f fps), drawing %.2f ms, %d draw calls", figures.frameMs,
              figures.frameMs > 0 ? 1000.0f / figures.frameMs : 0.0f, figures.renderMs,
              figures.drawCalls);
  ImGui::Text("game time %.2f s, time scale %.2f, frame %llu", world.time.gameTime,
              world.time.timeScale, static_cast<unsigned long long>(world.time.frame));
  if (run_) {
    ImGui::Separator();
    bool submit =
        ImGui::InputText("command", line_, sizeof line_, ImGuiInputTextFlags_EnterReturnsTrue);
    if (submit && line_[0] != '\0') {
      history_.push_back(std::string("> ") + line_);
      // Runs in the middle of drawing, so the tree below already shows what the command changed.
      // Each command adds two entries, so 12 hold the last six.
      history_.push_back(run_(line_));
      while (history_.size() > 12) history_.pop_front();
      line_[0] = '\0';
      // -1 means the widget just submitted: the input line keeps the focus for the next command.
      ImGui::SetKeyboardFocusHere(-1);
    }
    for (const std::string& h : history_) ImGui::TextWrapped("%s", h.c_str());
  }
  ImGui::Separator();
  if (ImGui::CollapsingHeader("Objects", ImGuiTreeNodeFlags_DefaultOpen)) {
    for (GameObject* root : world.sceneRoots()) tree(*root);
    for (GameObject* root : world.keptRoots()) tree(*root);
  }
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace eng::window
