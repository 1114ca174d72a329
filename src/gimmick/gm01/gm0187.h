#pragma once
// The raised block gm0187: it waits 5 units over its placed position and
// stands there once progress flag 1545 is set.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0187 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50187;
    static constexpr int kSettleFlag = 1545;
    static constexpr float kRaise = 5.0f;

    int Init() override;
    void Update() override;
    void Release() override { cRoomObj::Release(); }

    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
};
