#pragma once
// The breakable barrier gm012c of room 0x210: a lock-on target whose two
// posts wear down by each hit's damage (300 in all); at 0 it breaks with
// its effect and becomes passable. The room reads its broken word.

#include "gimmick/gm01/cBarricade.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm012c : public cCatalogueObj<cBarricade> {
public:
    using cCatalogueObj<cBarricade>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5012c;
    static constexpr float kDurability = 300.0f;
    static constexpr float kPostRadius = 1.5f, kPostHeight = 7.0f, kPostX = 1.5f;
    static constexpr int kHitPoints = 1000;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override { cRoomObj::Release(); }
};

gm012c* AsGm012c(cObj* object);
