#pragma once
// Room 0x5a0's backdrop: it sinks from -7000 to -13250 as the player
// climbs from -2850 to -1000, with the room bank's effect 0 on it.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cHitScr;

class gm056a : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5056a;
    static constexpr std::uint32_t kRoomBank = 0xF5A0;
    static constexpr float kPlayerLow = 2850.0f, kPerUnit = 0.00054054055f;
    static constexpr float kTop = -7000.0f, kDrop = 6250.0f;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    cHitScr* colMesh = nullptr;
};
