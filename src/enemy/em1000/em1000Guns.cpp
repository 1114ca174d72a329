// em1000's guns and attack volumes: the four gun slots (their bones, the
// aim start, the target point, the shared aim-and-fire step), the attack
// volumes of the running sequence's windows and the burst sphere.

#include "enemy/em1000.h"

#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "obj/HitShapeBuild.h"

namespace em1000Guns {

// Bone indices for one gun slot. In the last two slots the aim and muzzle bones are also the first
// and last limb bones, while the first two slots keep them separate.
struct cSlotBones {
    int aim, muzzle, limb[3];
    float offset[3];
};
constexpr cSlotBones kSlots[em1000::kGuns] = {
    {8, 12, {9, 10, 11}, {-0.31f, -0.02f, 0.07f}},
    {14, 18, {15, 16, 17}, {0.31f, -0.02f, 0.07f}},
    {20, 22, {20, 21, 22}, {0.0f, -0.15f, -0.06f}},
    {24, 26, {24, 25, 26}, {0.0f, -0.15f, -0.06f}},
};
constexpr float kFireInterval = 4.0f;
constexpr float kSlotTurnRate = 0.5f;
constexpr int kFilter = 1;
constexpr int kBurstType = 266;
constexpr int kBurstPower = 400;
constexpr float kBurstRadius = 2.5f;

} // namespace em1000Guns

namespace gu = em1000Guns;

// Must run before StartSlotAim, which reads the mAimBone filled in here.
void em1000::SetUpGunSlots()
{
    for (int i = 0; i < kGuns; ++i) {
        cSlotAim& a = gunSlots[i];
        const gu::cSlotBones& b = gu::kSlots[i];
        a.mReady = 1;
        a.mActive = a.mHasTarget = a.fireStraight = 0;
        a.mAimBone = b.aim;
        a.mMuzzleBone = b.muzzle;
        for (int k = 0; k < 3; ++k)
            a.mRecoilBone[k] = b.limb[k];
        a.mMuzzleOffset = D3DXVECTOR4(b.offset[0], b.offset[1], b.offset[2], 1.0f);
        a.mFireInterval = gu::kFireInterval;
        a.mFireTimer = a.aimTimer = 0.0f;
        a.mTarget.Clear();
    }
}

// aimY comes before aimX in the arguments, but the offset is stored as x, y. mHasTarget is not
// touched, so a point flagged earlier by SetSlotTargetPoint stays flagged.
void em1000::StartSlotAim(int slot, float firstDelay, float aimY, float aimX, float limitA, float limitB)
{
    if (slot < 0 || slot >= kGuns)
        return;
    cSlotAim& a = gunSlots[slot];
    a.mFireTimer = firstDelay;
    a.mLookOffset = D3DXVECTOR4(aimX, aimY, 0.0f, 1.0f);
    a.mActive = 1;
    a.fireStraight = 0;
    a.mTarget.Clear();
    a.mLook.Set(this, a.mAimBone, -1);
    a.mLook.SetOffset(a.mLookOffset, limitA, limitB);
    a.mLook.speed = gu::kSlotTurnRate;
}

void em1000::SetSlotTargetPoint(int slot, const D3DXVECTOR4& point)
{
    if (slot < 0 || slot >= kGuns)
        return;
    gunSlots[slot].mTarget.Clear();
    gunSlots[slot].mHasTarget = 1;
    gunSlots[slot].mTargetPoint = point;
}

// Only the flags and aimTimer are reset; mTargetPoint and mFireTimer keep their old values.
void em1000::ClearSlotTargets()
{
    for (cSlotAim& a : gunSlots) {
        a.mActive = a.mHasTarget = 0;
        a.aimTimer = 0.0f;
    }
}

int em1000::UpdateGunSlots(int mode, int slot, float rate)
{
    int fired = 0;
    // Every slot is stepped on each call, and slot merely marks one of them; a value such as -1
    // marks none. If two slots fire, shotRequests rises by 2 but the result is still 1.
    for (int i = 0; i < kGuns; ++i)
        if (GunSlots::Step(gunSlots[i], mode, i == slot, timeScale, rate, Position(), true) != cSlotAim::kShotNone) {
            ++shotRequests;
            fired = 1;
        }
    return fired;
}

// Kinds not listed, such as 4 and 5, get type 334. Kind 7 shares 335 with 1 and 6 and differs only
// in its extra of 90; extra may be null.
int em1000::SeqHitType(int kind, float* extra)
{
    float x = 0.0f;
    int type = 334;
    switch (kind) {
    case 1: case 6: type = 335; break;
    case 2: type = 336; break;
    case 3: type = 337; break;
    case 7: type = 335; x = 90.0f; break;
    case 8: type = 367; break;
    case 9: type = 342; break;
    case 10: type = 343; x = 90.0f; break;
    default: break;
    }
    if (extra != nullptr)
        *extra = x;
    return type;
}

void em1000::UpdateSeqHits()
{
    // When time is nearly stopped this leaves before the reset, so the volumes of the last full
    // pass stay as they were.
    if (timeScale <= 0.01f)
        return;
    // All volumes are reset first, so those beyond the n active windows don't keep an earlier
    // shape.
    for (int i = 0; i < kSeqVolumes; ++i)
        seqHit(i).Reset();
    const int n = motion.seq.GetActiveWindows(seqHitRecords, kSeqVolumes);
    // The two doublings multiply: Kind 3 during a timed state gives 4.
    const float factor = (Kind() == 3 ? 2.0f : 1.0f) * (timedStateActive != 0 ? 2.0f : 1.0f);
    for (int i = 0; i < n; ++i) {
        float extra = 0.0f;
        const int type = SeqHitType(seqHitRecords[i].kind, &extra);
        BuildHitShape(*this, &seqHit(i), seqHitRecords[i], gu::kFilter, type, factor, extra, -1, 0);
    }
}

int em1000::SeqHitLanded() const
{
    for (int i = 0; i < kSeqVolumes; ++i)
        if (seqHit(i).hit.load() != 0)
            return 1;
    return 0;
}

void em1000::OpenBurstHit()
{
    D3DXVECTOR4 at = Position();
    // The sphere is centred on bone 0, using the translation row of its world matrix, and falls
    // back to Position() when that bone is missing.
    if (cModelNode* bone = GetBone(0))
        at = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    cAtHit& b = burstHit();
    b.SetSphere(1, &hitOwner, at, gu::kBurstRadius);
    b.SetTypePower(gu::kBurstType, gu::kBurstPower, 0.0f);
}
