#pragma once
// What the player asks of a gimmick that holds it: its hit query (its own
// hurt volume when an attack volume touches it) and the damage counter the
// player adds every hit to while held. A holding gimmick class derives from
// it beside its object base; the player finds it by dynamic_cast.

#include "hit/cDmgWk.h"

#include <cstdint>

class HoldingGimmick404 {
public:
    virtual ~HoldingGimmick404() = default;
    // The hurt volume with a hit this frame; null while it may not hurt
    // or without a hit.
    virtual cDmgWk* HitQuery() = 0;

    std::int32_t damageCounter = 0;
};
