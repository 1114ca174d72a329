#pragma once
// gm0361 and gm0363: scenery that only chooses its mesh set by placement
// (1: the "_T0" meshes alone, else all but those).

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0361 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50361, kIdGm0363 = 0x50363;
    int Init() override;
};
