#pragma once
// The strike objects wp0090 and wp0091: short-lived attacks made by id. A
// start places one at a source's transform and plays its motion, whose
// sequence windows build its attack volume frame by frame; it fades in while
// the motion runs and out when it ends, then stops. It never hits the
// player.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cAtHit;

class cStrikeObj : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr float kFadeIn = 0.05f, kFadeOut = 0.1f;
    static constexpr float kScale = 4.0f;
    static constexpr int kFilterAll = 1;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void Release() override;

    // Places the strike (at the source's rotation and angles when given, at
    // the position), plays the type's motion and starts it at alpha 0.
    void Start(cGameObj* source, std::uint32_t type, const D3DXVECTOR4& position);

    cAtHit* AttackVolume() const;
    // The attack kind of a sequence window's type.
    int AttackKind(int windowType) const;

    std::uint32_t strikeType = 0;
    std::uint32_t motionEnded = 0;

private:
    bool IsWp0091() const { return objId == 0x30091; }
};

using wp0090 = cStrikeObj;
using wp0091 = cStrikeObj;
