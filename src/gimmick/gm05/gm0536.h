#pragma once
// gm0536, room r520's float: a platform with its own looping effect and
// cue that bobs and dips at placement parameter 0, with a cue on landing.

#include "gimmick/base/cFloatPlatformObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0536 : public cCatalogueObj<cFloatPlatformObj> {
public:
    using cCatalogueObj<cFloatPlatformObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50536, kObjectId = kId;
    static constexpr int kLandedCue = 0, kLoopCue = 1;

    void Configure() override;
    void OnPlayerLanded() override;
};
