#pragma once
// The developer overlay (Dear ImGui), toggled by F1: frame time and draw calls, the object tree
// with every component's fields, and a line that runs console commands through `runCommand`
// (the program supplies it; without one the line is hidden).
#include <SDL_events.h>

#include <deque>
#include <functional>
#include <string>

struct SDL_Window;

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace eng::window {

using CommandRunner = std::function<std::string(const std::string& line)>;

struct FrameFigures {
  float frameMs = 0;
  float renderMs = 0;
  int drawCalls = 0;
};

class DevOverlay {
 public:
  DevOverlay(SDL_Window* window, void* context);
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  bool visible() const { return visible_; }
  void toggle() { visible_ = !visible_; }
  // True when the overlay used the event (typing in its console line, clicking on it).
  bool handle(const SDL_Event& event);
  void draw(World& world, const FrameFigures& figures);
  void setCommandRunner(CommandRunner run) { run_ = std::move(run); }

 private:
  void tree(GameObject& object);

  bool visible_ = false;
  CommandRunner run_;
  char line_[512] = {};
  std::deque<std::string> history_;
};

}  // namespace eng::window
