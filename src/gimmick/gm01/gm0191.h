#pragma once
// The ambient sound prop gm0191: in room 0x120 with the room's ambient
// switch on it loops its own cue 0 for its lifetime; signals 0 and 1 hide
// and show it.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0191 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50191;
    static constexpr int kRoom = 0x120;
    // Room 0x120 sets its ambient switch at its start from this flag.
    static constexpr int kAmbientFlag = 414;
    static constexpr std::int32_t kPlacedNumber = 6;

    int Init() override;
    void Release() override;
    void SetSwitch(int code) override;

    std::int32_t loop = 0;
};
