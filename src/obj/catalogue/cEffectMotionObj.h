#pragma once
// A game object with one effect handle that starts the first or the second
// of its two motions.

#include "obj/EspHandle.h"
#include "obj/cGameObj.h"

class cEffectMotionObj : public cGameObj {
public:
    virtual void StartFirstMotion() {}
    virtual void StartSecondMotion() {}

    EspHandle effect;
};
