#pragma once
// The four gifts a gift pickup can show and give.
#include "platform/runtime/reflection.h"

ENGINE_ENUM(GiftType, KeyCard, MedicalKit, Grenades, Ammo)
