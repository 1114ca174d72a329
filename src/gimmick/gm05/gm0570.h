#pragma once
// gm0570, a lockable target of 27 one-point armour parts around bone 1 of
// its model: 26 rotated boxes in three rings with a top and a bottom, and
// a sphere. A broken part hides its mesh; the target is defeated once
// every part is broken. On its first update it carries the player along
// with bone 1's motion (a carry request the player takes next frame).

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;

class gm0570 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50570;
    static constexpr int kParts = 27;
    static constexpr int kBone = 1;

    struct cPartBox {
        float size[4];
        float centre[4];
        float rotation[4];
    };
    static const cPartBox kPartBoxes[kParts - 1];

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    int IsDefeated() override { return static_cast<int>(AllBroken); }

    void ExecRun();
    cDmgWk* Part(int i) const;

    D3DXMATRIX PrevBone1;
    std::uint32_t CarryPlayer = 0;
    std::uint32_t AllBroken = 0;
    std::int32_t PartHp[kParts] = {};
    float hitStopFrames = 0.0f;

private:
    void HitPart(int i, cDmgWk& v);
};
