#pragma once
// A looping machine: its pack's first motion at half speed.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm0401 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50401;

    int Init() override;
    void Update() override;

    // 1 while the motion's frame lies in (140, 260) or (430, 550).
    int IsInWindow() const;
};
