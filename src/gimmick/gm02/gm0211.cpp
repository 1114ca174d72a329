/*
 * Adds a hold to the base gimmick's wings: while the flag is set, the base update still runs, but
 * both wing angles are then overwritten. The switch codes set and clear the hold, and widening the
 * volumes drops it as well.
 */
#include "gimmick/gm02/gm0211.h"

namespace {

constexpr int kWingSide = 1;
constexpr float kWideRadius = 2.0f;
constexpr float kWideHeight = 8.0f;
constexpr std::uint32_t kVolumeFlag2 = 0x2;

} // namespace

int gm0211::Init()
{
    if (gm0210::Init() == 0)
        return 0;
    heldAngle = 0.0f;
    holdFlag = 0;
    return 1;
}

void gm0211::PostUpdate()
{
    gm0210::PostUpdate();
    if (holdFlag == 0)
        return;
    // The wings take opposite signs, +10 and -10 degrees for the ajar angle. The matrices are
    // rebuilt because the override comes after the base update.
    SetWing(0, heldAngle);
    SetWing(1, -heldAngle);
    UpdateMatrices();
}

void gm0211::SetSwitch(int code)
{
    switch (code) {
    case kSignalHoldAjar:
        heldAngle = kAjarAngle;
        holdFlag = 1;
        swingDistance = 0.0f;
        return;
    case kSignalRelease:
        holdFlag = 0;
        OpenFromSide(1);
        return;
    default:
        return;
    }
}

void gm0211::Widen()
{
    holdFlag = 0;
    swingOn = 0;
    SetWideHurtVolumes();
}

void gm0211::SetWideHurtVolumes()
{
    dmgWk[0].SetCapsuleTwoBones(kWingSide, &hitOwner, 0, D3DXVECTOR4(-1.0f, 0.0f, 0.0f, 1.0f), kWideRadius, 0,
                                D3DXVECTOR4(-1.0f, kWideHeight, 0.0f, 1.0f));
    dmgWk[1].SetCapsuleTwoBones(kWingSide, &hitOwner, 1, D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f), kWideRadius, 1,
                                D3DXVECTOR4(1.0f, kWideHeight, 0.0f, 1.0f));
    for (cDmgWk& v : dmgWk)
        v.flags |= kVolumeFlag2;
}
