#pragma once
// gm0521, a post that only shows its effect: started at Init, killed at
// Release. The gimmick base's three actions are not run.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0521 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50521, kObjectId = kId;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;
};
