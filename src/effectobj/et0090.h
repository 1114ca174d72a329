#pragma once
// The one-hit switches: et0090 (guarded by progress flag 2712 above
// variant 19, else 2706) switches its room object off and plays a room
// cue when struck; et0091 sets progress flag 466 in room 0x120, and a
// basic move of action group 1 does not trip it. Both are inert once
// tripped or when their flag is already set.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;

class et0090 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60090, kEt0091 = 0x60091;
    static constexpr int kRoomFlag = 466, kRoom = 0x120;
    static constexpr int kStruckCue = 602;

    int Init() override;
    void PreUpdate() override;
    void Update() override {}
    void PostUpdate() override {}

    cDmgWk* Volume() const;
    // The guarding (et0090) or tripped (et0091) progress flag; -1: none.
    int FlagNumber() const;

    std::int32_t flagNumber = -1;
};

et0090* AsEt0090(cObj* object);
