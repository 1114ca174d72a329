#pragma once
// A part of the room-400 machine: its model with all meshes but 1 and 7
// hidden.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0414 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50414;

    int Init() override;
    void Release() override { cRoomObj::Release(); }
};
