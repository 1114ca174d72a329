#pragma once
// A machine whose operation runs for its whole life (gm0402, gm0404): it
// starts operating at Init and never finishes.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0402 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50402;
    static constexpr std::uint32_t kIdGm0404 = 0x50404;

    int Init() override;
    void Update() override
    {
        cGimmickObj::Update();
        UpdateMatrices();
    }
    void PostUpdate() override {}
    void Release() override { cRoomObj::Release(); }
};
