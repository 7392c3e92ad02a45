/*
 * Switches a door leaf's animator between open and closed; repeating a call ends with the same
 * bools.
 */
#include "devices/door_bools.h"

#include "platform/anim/animator.h"

void openDoor(eng::Animator& door) {
  door.SetBool("Open", false);
  door.SetBool("Close", false);
  door.SetBool("Open", true);
}

void closeDoor(eng::Animator& door) {
  door.SetBool("Open", false);
  door.SetBool("Close", false);
  door.SetBool("Close", true);
}
