#pragma once
// The story's progress as the preference store holds it now.
#include "state/progress_rules.h"

StoryProgress storedStoryProgress();
