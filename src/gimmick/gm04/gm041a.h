#pragma once
// A collision piece of the room-400 machine (gm041a, gm041b, gm0422): its
// pack's collision, the extra word of every part kept clear; inactive.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm041a : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5041a, kIdGm041b = 0x5041b, kIdGm0422 = 0x50422;

    int Init() override;
    void Update() override;
    // Collision attribute bit 51 on or off.
    void SetAttr51(int on);
    void Nop() {}
};
