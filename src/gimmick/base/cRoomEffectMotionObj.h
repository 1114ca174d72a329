#pragma once
// A motion stage object with one effect handle of its own.

#include "obj/EspHandle.h"
#include "gimmick/base/cGimmickObj.h"

class cRoomEffectMotionObj : public cGimmickObj {
public:
    EspHandle effect;
};
