// The weapon-slot aims: preparing, starting and targeting the eight aim
// records, the per-call aim and fire step, and the per-frame recoil,
// after-shot and variant steps.

#include "player/pl0000.h"

#include "weapon/cPlayerWeapon.h"
#include "model/node/cModelNode.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

constexpr std::int32_t kPlayerSoundTable = 0x10010;
constexpr int kAimBones[4] = {9, 15, 20, 24};
// Rows go by slot, 0 and 1 for the hands, 2 and 3 for the feet. The first bone of each row is also
// that slot's aim bone.
constexpr int kRecoilBones[4][3] = {{9, 10, 11}, {15, 16, 17}, {20, 21, 22}, {24, 25, 26}};
constexpr int kSoundCue = 22;
constexpr float kTurnRate = 0.5f;
constexpr float kTargetHold = 10.0f;
constexpr float kAfterShotFrames = 45.0f;
constexpr float kDegree = 0.017453292f;

struct cMuzzle {
    int bone;
    float x, y, z;
};

// By gun kind (6, 8, any other) and slot.
constexpr cMuzzle kMuzzleKind6[4] = {
    {12, -0.06f, -0.03f, -0.15f}, {18, 0.06f, -0.03f, -0.15f}, {21, -0.15f, -0.44f, -0.06f}, {25, 0.15f, -0.44f, -0.06f}};
constexpr cMuzzle kMuzzleKind8[4] = {
    {12, -0.174f, -0.192f, -0.039f}, {18, 0.31f, -0.02f, 0.07f}, {22, 0.0f, -0.15f, -0.06f}, {26, 0.0f, -0.15f, -0.06f}};
constexpr cMuzzle kMuzzleOther[4] = {
    {12, -0.31f, -0.02f, 0.07f}, {18, 0.31f, -0.02f, 0.07f}, {22, 0.0f, -0.15f, -0.06f}, {26, 0.0f, -0.15f, -0.06f}};

float FireIntervalOf(int kind)
{
    switch (kind) {
    case 1:
        return 40.0f;
    case 2:
    case 6:
    case 7:
        return 99999.0f;
    case 8:
        return 15.0f;
    default:
        return 6.0f;
    }
}

// Kick angles in degrees of the long recoil curve, steps 3-16.
constexpr float kLongKick[14] = {7, 15, 20, 25, 30, 35, 30, 25, 25, 15, 10, 7, 5, 3};

// One recoil step: the kick in degrees, the step advanced.
float RecoilKick(int kind, std::int32_t* step)
{
    const int s = *step;
    if (s <= 0)
        return 0.0f;
    // A shot sets the step to 1, so the kick begins on the third call: steps 1 to 5 give 0, 0, 7,
    // 15 and 7 degrees, then the step returns to 0 and the recoil is over.
    if (kind == 0) {
        static constexpr float kShortKick[6] = {0, 0, 0, 7, 15, 7};
        const float k = s < 6 ? kShortKick[s] : 0.0f;
        *step = s >= 5 ? 0 : s + 1;
        return k;
    }
    // Step 3 reads entry 0 (7 degrees), step 8 the peak of 35 and step 16 the last entry (3). Step
    // 17 gives 0 and ends the curve.
    if (kind == 1 || kind == 9) {
        const float k = s >= 3 && s <= 16 ? kLongKick[s - 3] : 0.0f;
        *step = s >= 17 ? 0 : s + 1;
        return k;
    }
    *step = 0;
    // Kinds without a curve drop the step at once, so a shot leaves no recoil waiting.
    return 0.0f;
}

bool ValidSlot(int slot) { return slot >= 0 && slot < pl0000::kAimSlots; }

} // namespace

// Aim set 1 has its own objects; otherwise the slot is looked up in the active weapon set, and a
// set number outside 0 to 2 gives null.
cObj* pl0000::AimSlotObject(int slot) const
{
    if (!ValidSlot(slot))
        return nullptr;
    if (AimSet() == 1)
        return mSlotObj[slot];
    const int set = gGameProgress.weaponSets.GetActiveSet();
    return set >= 0 && set <= 2 ? mWeaponObj[set][slot] : nullptr;
}

// Outside aim set 1 an empty slot counts as busy, which makes StartSlotAim and the checked target
// setters refuse it. An object that is not a player weapon counts as free.
bool pl0000::IsSlotBusy(int slot) const
{
    if (AimSet() == 1)
        return false;
    const cObj* o = AimSlotObject(slot);
    if (o == nullptr)
        return true;
    const auto* weapon = dynamic_cast<const cPlayerWeapon*>(o);
    return weapon != nullptr && weapon->IsBusy() != 0;
}

// Set 0 takes its gun kind from the weapon in the slot and leaves the record untouched when there
// is none. Any other set uses kind 0, hence an interval of 6 and the general muzzle table.
void pl0000::InitSlotAim(int slot, int set)
{
    if (!ValidSlot(slot) || set < 0 || set >= kAimSets)
        return;
    int kind = 0;
    if (set == 0) {
        const cPlayerWeapon* weapon = SlotWeapon(slot);
        if (weapon == nullptr)
            return;
        kind = weapon->gunKind;
    }
    cSlotAim& a = mSlotAim[set][slot];
    a.mReady = 1;
    a.mGunKind = kind;
    a.mTarget.Clear();
    a.mLookOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    a.mAimBone = kAimBones[slot];
    a.mFireTimer = 0.0f;
    a.mFireInterval = FireIntervalOf(kind);
    a.mSoundTimer = 0.0f;
    a.mSoundCue = kSoundCue;
    const cMuzzle& m = (kind == 6 ? kMuzzleKind6 : kind == 8 ? kMuzzleKind8 : kMuzzleOther)[slot];
    a.mMuzzleBone = m.bone;
    a.mMuzzleOffset = D3DXVECTOR4(m.x, m.y, m.z, 1.0f);
    for (int i = 0; i < 3; ++i)
        a.mRecoilBone[i] = kRecoilBones[slot][i];
    a.mRecoilStep = 0;
    a.mAfterShotTimer = 0.0f;
}

// Also drops mReady, so a record must go through InitSlotAim again before the per-frame steps will
// handle it.
void pl0000::ResetSlotAims()
{
    for (auto& set : mSlotAim)
        for (cSlotAim& a : set) {
            a.mReady = a.mActive = a.mHasTarget = a.mRecoilStep = a.mPendingShot = a.mBlastRequest = 0;
            a.mTarget.Clear();
            a.mTargetPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        }
}

// Lighter than ResetSlotAims: mReady and the gun setup survive, so StartSlotAim can switch the
// slot on again directly.
void pl0000::ClearSlotAims()
{
    for (auto& set : mSlotAim)
        for (cSlotAim& a : set) {
            a.mActive = a.mHasTarget = 0;
            a.mSoundTimer = a.mTargetHold = 0.0f;
        }
}

// Needs InitSlotAim to have run: the look control takes its bone from mAimBone, and UpdateSlotAims
// skips a record that is not ready, even if active. Returns 0 for a bad or busy slot and changes
// nothing.
int pl0000::StartSlotAim(int slot, float fireTimer, float lookY, float lookX, float yawLimit, float pitchLimit)
{
    if (!ValidSlot(slot) || IsSlotBusy(slot))
        return 0;
    cSlotAim& a = CurrentAim(slot);
    a.mFireTimer = fireTimer;
    a.level = a.shots = 0;
    // The parameters come as y then x, while the vector takes x first.
    a.mLookOffset = D3DXVECTOR4(lookX, lookY, 0.0f, 1.0f);
    a.mActive = 1;
    a.mTarget.Clear();
    a.mUntracked = 0;
    a.mLook.Set(this, a.mAimBone, -1);
    a.mLook.SetOffset(a.mLookOffset, yawLimit, pitchLimit);
    a.mLook.speed = kTurnRate;
    return 1;
}

void pl0000::SetSlotTargetChecked(int slot, cObj* target)
{
    if (ValidSlot(slot) && !IsSlotBusy(slot))
        SetSlotTarget(slot, target);
}

// Meant to be called repeatedly, with null when there is no target. A lost target is held for 10
// frames at its last point, which keeps the aim from flickering: at a timeScale of 1 the tenth
// null call drops it, at 0.5 the twentieth.
void pl0000::SetSlotTarget(int slot, cObj* target)
{
    if (!ValidSlot(slot))
        return;
    cSlotAim& a = CurrentAim(slot);
    a.mTarget.Set(target);
    if (target != nullptr) {
        a.mHasTarget = 1;
        if (auto* g = dynamic_cast<cGameObj*>(target))
            g->GetTargetPos(&a.mTargetPoint);
        else
            a.mTargetPoint = target->Position();
        a.mTargetHold = kTargetHold;
        return;
    }
    if (a.mTargetHold > 0.0f)
        a.mTargetHold -= timeScale;
    if (a.mTargetHold <= 0.0f)
        a.mHasTarget = 0;
}

void pl0000::ClearSlotTarget(int slot)
{
    if (!ValidSlot(slot))
        return;
    cSlotAim& a = CurrentAim(slot);
    a.mTarget.Clear();
    a.mHasTarget = 0;
    a.mTargetHold = 0.0f;
}

// Sets a fixed point without an object and without a hold time, so if no hold is left over, the
// next null SetSlotTarget drops it.
void pl0000::SetSlotTargetPointChecked(int slot, const D3DXVECTOR4* point)
{
    if (!ValidSlot(slot) || point == nullptr || IsSlotBusy(slot))
        return;
    cSlotAim& a = CurrentAim(slot);
    a.mTarget.Clear();
    a.mHasTarget = 1;
    a.mTargetPoint = *point;
}

void pl0000::MarkSlotAimUsed(int slot)
{
    if (ValidSlot(slot) && (AimSet() == 1 || AimSlotObject(slot) != nullptr))
        CurrentAim(slot).mUntracked = 1;
}

void pl0000::UnmarkSlotAim(int slot)
{
    if (ValidSlot(slot) && (AimSet() == 1 || AimSlotObject(slot) != nullptr))
        CurrentAim(slot).mUntracked = 0;
}

void pl0000::RequestSlotBlast(int slot, int kind)
{
    if (ValidSlot(slot))
        CurrentAim(slot).mBlastRequest = kind;
}

// Returns 1 if at least one slot fired in this call. The scaled step drives only the sound delay;
// GunSlots::Step receives timeScale and rate separately.
int pl0000::UpdateSlotAims(int mode, int onlySlot, float rate)
{
    int fired = 0;
    const float step = timeScale * rate;
    for (int slot = 0; slot < kAimSlots; ++slot) {
        cSlotAim& a = CurrentAim(slot);
        if (a.mReady == 0 || a.mActive == 0)
            continue;
        if (slot >= 2)
            frame.moves.mFootAimActive = 1;
        // The cue plays once, on the call where the timer runs out; at 0 this test no longer
        // passes.
        if (a.mSoundTimer > 0.0f) {
            a.mSoundTimer -= step;
            if (a.mSoundTimer <= 0.0f) {
                a.mSoundTimer = 0.0f;
                PlaySe(a.mSoundCue, kPlayerSoundTable, 1, 0);
            }
        }
        // Without a target of its own (or in mode 3) the limb relaxes.
        if (GunSlots::Step(a, mode, slot == onlySlot, timeScale, rate, Position(), false) == cSlotAim::kShotNone)
            continue;
        a.mAfterShotTimer = kAfterShotFrames;
        mSlotShotPending[slot] = 1;
        ++slotShotCount;
        firingSlot = slot;
        fired = 1;
        // Blocking affects the recoil alone: the shot is still counted and marked pending. A new
        // shot during a recoil restarts the curve at step 1.
        const bool blocked = slot < 2 ? motion.seq.TestFlagB(27) != 0
                                      : motion.seq.TestFlagB(28) != 0 || footRecoilBlock != 0;
        if (!blocked)
            a.mRecoilStep = 1;
    }
    return fired;
}

int pl0000::IsSlotAimPending() const
{
    for (std::int32_t p : mSlotShotPending)
        if (p != 0)
            return 1;
    return 0;
}

// Each weapon code is paired with its own two slots, so a foot shot does not hold for a hand
// weapon. The timer is set back to 20, not added to.
void pl0000::HoldGunTimer()
{
    auto holds = [](int code) { return code == 1 || code == 13; };
    const WeaponSetState& sets = gGameProgress.weaponSets;
    if (holds(sets.GetActiveWeapon(0)) && (mSlotShotPending[0] != 0 || mSlotShotPending[1] != 0))
        mGunHoldTimer = 20.0f;
    if (holds(sets.GetActiveWeapon(1)) && (mSlotShotPending[2] != 0 || mSlotShotPending[3] != 0))
        mGunHoldTimer = 20.0f;
}

void pl0000::SetSlotAimLevel(int slot, int level)
{
    if (ValidSlot(slot))
        CurrentAim(slot).level = level;
}

int pl0000::GetSlotWeaponState(int slot) const
{
    const cPlayerWeapon* weapon = SlotWeapon(slot);
    return weapon != nullptr ? weapon->state : 0;
}

// Kicks are added to the bone rotations and not taken back here, so the bones need a fresh pose
// before each call or the angles pile up. The curve advances one step per call, regardless of
// timeScale.
void pl0000::ApplySlotRecoil()
{
    for (int slot = 0; slot < kAimSlots; ++slot) {
        cSlotAim& a = CurrentAim(slot);
        if (a.mReady == 0 || a.mActive == 0)
            continue;
        const float k = RecoilKick(a.mGunKind, &a.mRecoilStep) * kDegree;
        if (k == 0.0f)
            continue;
        cModelNode* b[3] = {GetBone(a.mRecoilBone[0]), GetBone(a.mRecoilBone[1]), GetBone(a.mRecoilBone[2])};
        if (b[0] == nullptr || b[1] == nullptr || b[2] == nullptr)
            continue;
        // The hands swing about y, mirrored by side: 15 degrees on slot 0 gives 7.5, 12 and 12,
        // and the negatives on slot 1. On the feet the first two bones turn by -11.25 and +11.25
        // about x, which cancel out further down the leg.
        if (slot < 2) {
            const float sign = slot == 0 ? 1.0f : -1.0f;
            b[0]->rotation.y += sign * 0.5f * k;
            b[1]->rotation.y += sign * 0.8f * k;
            b[2]->rotation.y += sign * 0.8f * k;
        } else {
            b[0]->rotation.x -= 0.75f * k;
            b[1]->rotation.x += 0.75f * k;
        }
    }
}

// Counts down from the latest shot, even if the aim has since been switched off. OnFireHoldEnd is
// called once, on the call where the timer runs out, and only for gun kinds 0, 1 and 9.
void pl0000::UpdateAfterShot()
{
    for (int slot = 0; slot < kAimSlots; ++slot) {
        cSlotAim& a = CurrentAim(slot);
        if (a.mReady == 0 || a.mAfterShotTimer <= 0.0f)
            continue;
        a.mAfterShotTimer -= timeScale;
        if (a.mAfterShotTimer > 0.0f || (a.mGunKind != 0 && a.mGunKind != 1 && a.mGunKind != 9))
            continue;
        if (auto* weapon = dynamic_cast<cPlayerWeapon*>(AimSlotObject(slot)))
            weapon->OnFireHoldEnd();
    }
}

// Weapons get only 0 or 1: variant 1 passes through and any other, such as 2, becomes 0.
void pl0000::SyncWeaponVariant()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const std::int32_t hand = sets.GetActiveVariant(0) == 1 ? 1 : 0;
    const std::int32_t foot = sets.GetActiveVariant(1) == 1 ? 1 : 0;
    for (int slot = 0; slot < kAimSlots; ++slot)
        if (cPlayerWeapon* weapon = SlotWeapon(slot))
            weapon->variantWord = slot < 2 ? hand : foot;
}
