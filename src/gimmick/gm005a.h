#pragma once
// gm005a, the operated gimmick the room scripts ask whether it was used
// (its class is beside gm00a0's).

#include "gimmick/gm00/gm00a0.h"
