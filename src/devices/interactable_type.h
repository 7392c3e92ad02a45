#pragma once
// What an interactable is, which decides the icon the use button shows for it.
#include "platform/runtime/component.h"

ENGINE_ENUM(InteractableType, Door, Terminal, GunPickUp, AmmoPickUp, GrenadePickUp, HealthPickUp,
            Ladder, Jump)
