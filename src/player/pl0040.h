#pragma once
// pl0040, the carried figure: its class is player/side/pl0040.

#include "player/side/pl0040/pl0040.h"
