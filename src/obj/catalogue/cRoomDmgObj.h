#pragma once
// A stage object with one damage volume and one operation for the events.

#include "hit/cDmgWk.h"
#include "obj/cRoomObj.h"

class cRoomDmgObj : public cRoomObj {
public:
    virtual void OnEventDamage(int value) { static_cast<void>(value); }

    cDmgWk dmgWk;
};
