#pragma once
// Door leaves as doors, mission scripts and cutscenes drive them: an animator with the bools "Open"
// and "Close". Both are cleared before the one wanted is set, so the door never sees both.
namespace eng {
class Animator;
}

void openDoor(eng::Animator& door);
void closeDoor(eng::Animator& door);
