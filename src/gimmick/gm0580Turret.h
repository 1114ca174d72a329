#pragma once
// The gun turret gm0580 (id 0x50580) that the player mans in 404: least
// form. Its yaw bone (1) turns within -60..60 degrees, its pitch bone (2)
// within -45..15; the seat is 1.5 units behind the yaw bone; a shot fires
// an et0004 projectile from the muzzle, counts, shows the muzzle effect,
// plays its cue, shakes the pad and heats the barrel. The player adds the damage of the hits it takes while seated to
// the damage counter; the broken word sends the player off. The gate words
// of the same id stay with LabTowerGimmicks.

#include "gimmick/HoldingGimmick404.h"
#include "gimmick/LabTowerGimmicks.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cGm0580Turret : public cCatalogueObj<cGameObj>, public HoldingGimmick404 {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr int kUseAction = 1;
    static constexpr float kYawLimit = 1.0471976f;
    static constexpr float kPitchLow = -0.7853982f, kPitchHigh = 0.2617994f;
    static constexpr float kSeatBack = 1.5f;
    static constexpr float kShotSpeed = 300.0f;
    static constexpr float kHeatStep = 0.2f;
    static constexpr std::uint32_t kBank = 0x50580;
    static constexpr std::uint32_t kShotId = 0x60004;
    static constexpr int kShotType = 326;
    static constexpr int kShotFilter = 1;
    static constexpr float kShotRadius = 1.0f, kShotPower = 500.0f;

    // The turret when the object is one (null otherwise).
    static cGm0580Turret* Of(cObj* object);

    float boneYaw = 0.0f;
    float bonePitch = 0.0f;
    float heat = 0.0f;
    std::int32_t broken = 0;
    std::int32_t shots = 0;
};

namespace gm0580 {
// Its action 1.
void BeginUse(cObj* turret);
void TurnYaw(cObj* turret, float step);
void TurnPitch(cObj* turret, float step);
// The seat in world space (the turret's position without a turret).
void GetSeatPosition(cObj* turret, D3DXVECTOR4* out);
void Fire(cObj* turret);
void AddDamage(cObj* turret, int n);
// The hit record while intact, alive and hit, else null.
cDmgWk* GetHit(cObj* turret);
// Nonzero once broken: the player leaves.
int IsBroken(cObj* turret);
} // namespace gm0580
