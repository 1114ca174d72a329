#pragma once
// A cloth banner of the room-400 machine: its owner attaches it to a bone,
// then LoadCloth reads the pack's cloth (and the wind file of its role, 0
// or 1).

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cCloth;

class gm0418 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50418;
    static constexpr float kClothWeight = 0.5f;

    int Init() override;
    void PreUpdate() override { ClearLastHit(); }
    void Update() override { cObj::Update(); }
    void PostUpdate() override {}
    void UpdateCloth() override;

    // 1 when the pack's cloth file was read.
    int LoadCloth();
    cCloth* Cloth() const;
};
