#pragma once
// The holder of the story level names, by level id: the level-complete statistics implement it,
// and the scene registry holds them as one.
#include <string>
#include <vector>

#include "platform/runtime/component.h"

class StoryLevelNames : public eng::Component {
  ENGINE_CLASS(StoryLevelNames, eng::Component)

  virtual const std::vector<std::string>& storyLevelNames() const = 0;
};
