#pragma once
// A motion stage object with one effect handle of its own.

#include "esp/EspHandle.h"
#include "obj/catalogue/cRoomMotionObj.h"

class cRoomEffectMotionObj : public cRoomMotionObj {
public:
    EspHandle effect;
};
