#pragma once
// The run state's mode id: 0 story, 1 career; any other value is neither.
inline bool isStoryMode(int modeId) {
  return modeId == 0;
}
inline bool isCareerMode(int modeId) {
  return modeId == 1;
}
