#pragma once
// The player's weapon slot aim record: the shared gun slot record.

#include "obj/GunSlots.h"
