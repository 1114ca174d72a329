// The player's targets: the lock target searched in widening cones around
// the facing or the stick, kept while it is usable, and the facing toward
// an object.

#include "player/pl0000.h"

#include "effectobj/et0008.h"
#include "effectobj/et001f.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjMath.h"
#include "obj/TargetManager.h"
#include "obj/OwnerSoundTable.h"

#include <cmath>

namespace {

constexpr float kDeg = Hw::kPi / 180.0f;
constexpr float kAnyRange = 40.0f;
constexpr float kNarrowShare = 0.3f;
constexpr float kNarrowMax = 15.0f * kDeg;
constexpr float kKeepRange = 40.0f;
// Compared with the squared stick magnitude, so it stands for a push of 900.
constexpr float kStickHard = 810000.0f;
constexpr float kUpdateRange = 12.0f;
// A squared distance, 0.3 times 0.3.
constexpr float kFaceMin2 = 0.09f;
constexpr float kFadeFrames = 15.0f;
constexpr int kMarkerKey = 0;
constexpr float kNearRange = 15.0f;
constexpr float kDeathFrames = 60.0f;
constexpr float kMarkerFrames = 20.0f;
constexpr int kMarkerBone = 6;
constexpr std::int32_t kSoundOwner = 0x10010;  // pl0010
constexpr int kMarkerSound = 6;
constexpr float kWindow60 = 60.0f * kDeg;
constexpr float kKeepWindow5 = 60.0f * kDeg;
constexpr float kKeepWindow6 = 45.0f * kDeg;
constexpr float kAttackRange = 12.0f;
constexpr float kAttackRange5 = 40.0f;
constexpr float kBehindRange = 12.0f;
constexpr float kBehindCone = 60.0f * kDeg;

// The pitched searches of attack modes 1 and 3.
struct cPitched {
    float minPitch, maxPitch, range, maxHeight;
};
constexpr cPitched kPitchedMode1 = {15.0f * kDeg, 60.0f * kDeg, 15.0f, 1.5f};
constexpr cPitched kPitchedMode3 = {-90.0f * kDeg, 90.0f * kDeg, 3.0f, 3.0f};

// Leaves health out, so UpdateTargets can tell a target that died from one that went away. The
// pointer must not be null.
bool IsActiveTargetable(const cObj* o)
{
    constexpr std::uint32_t kLive = cObj::kFlagActive | cObj::kFlagTargetable;
    return !o->IsRetired() && (o->flags.load() & kLive) == kLive;
}

// An object that is not a cGameObj reports 0 and is therefore treated as dead by the callers.
int HpOf(const cObj* o)
{
    const auto* g = dynamic_cast<const cGameObj*>(o);
    return g != nullptr ? g->hp : 0;
}

// The cones of the lock-on search around the facing: window, range, any.
struct cCone {
    float window, range;
    int any;
};
// Searched from top to bottom and the first find wins, so the order is the priority. A target
// straight ahead at distance 7 is beyond the first five ranges and is found by the {90, 8} entry.
constexpr cCone kAcquireCones[] = {
    {45 * kDeg, 4, 1}, {90 * kDeg, 2, 0},  {180 * kDeg, 2, 0},  {90 * kDeg, 4, 0},  {180 * kDeg, 3, 0},
    {90 * kDeg, 8, 0}, {180 * kDeg, 6, 0}, {90 * kDeg, 12, 0}, {180 * kDeg, 10, 0},
};
constexpr cCone kAcquireFar = {180 * kDeg, 40, 0};

} // namespace

// Null gives false, because dynamic_cast of a null pointer is null. A true result also proves that
// the object is a cGameObj.
bool pl0000::IsLiveTarget(const cObj* o)
{
    constexpr std::uint32_t kLive = cObj::kFlagActive | cObj::kFlagTargetable;
    const auto* g = dynamic_cast<const cGameObj*>(o);
    return g != nullptr && !g->IsRetired() && g->hp > 0 && (g->flags.load() & kLive) == kLive;
}

// Searches from strict to loose and stores the result in mLockTarget, even when it is null, so a
// caller that needs the old target must save it. With range 12 the steps are: narrow to 6, narrow
// to 12, the full cone to 1.5, to 4.5, and finally to 12.
void pl0000::FindAutoTarget(float yaw, float range, const cObj* exclude, float cone)
{
    // Becomes 1 only when FindNearest returns nothing within 40; it is used by the second step
    // alone.
    const int any = TargetManager::FindNearest(this, kAnyRange, nullptr, nullptr, 0) == nullptr ? 1 : 0;
    // 30 percent of the cone, capped at 15 degrees: a 40 degree cone gives 12, a 60 degree cone
    // would give 18 and is cut to 15.
    const float narrow = std::fmin(cone * kNarrowShare, kNarrowMax);
    cGameObj* found = TargetManager::FindFromObject(this, yaw, narrow, range / 2.0f, exclude, 1, 0);
    if (found == nullptr)
        found = TargetManager::FindFromObject(this, yaw, narrow, range, exclude, any, 0);
    if (found == nullptr)
        found = TargetManager::FindFromObject(this, yaw, cone, 1.5f, exclude, 0, 0);
    if (found == nullptr)
        found = TargetManager::FindFromObject(this, yaw, cone, 4.5f, exclude, 0, 0);
    if (found == nullptr)
        found = TargetManager::FindInCone(this, yaw, cone, range, exclude, 0, 0, 0xffffffffu);
    mLockTarget = found;
}

void pl0000::AcquireLockTarget(int onlyNear)
{
    // A stale target is dropped and searched for again inside this call, with the far cone
    // included whatever onlyNear says. The two methods call each other, but the nested call starts
    // with a null target, so its own validation returns at once.
    ValidateLockTarget();
    if (mLockTarget != nullptr)
        return;
    const float facing = Angles().y;
    // The assignment inside the condition is intended: a miss leaves mLockTarget null for the next
    // cone.
    for (const cCone& c : kAcquireCones)
        if ((mLockTarget = TargetManager::FindInCone(this, facing, c.window, c.range, nullptr, c.any, 0, 0xffffffffu)))
            return;
    if (onlyNear == 0)
        mLockTarget = TargetManager::FindInCone(this, facing, kAcquireFar.window, kAcquireFar.range, nullptr,
                                               kAcquireFar.any, 0, 0xffffffffu);
}

// Drops the target together with its marker effect, which fades over 15 frames. Setting
// mLockTarget to null directly would leave the effect running.
void pl0000::ClearLockTarget()
{
    mLockTarget = nullptr;
    EspManager::EndByKey(kFadeFrames, kMarkerKey, this, 0);
    mLockMarkerShown = 0;
}

// Does nothing without a target, so it never starts a first search; it only replaces a target that
// has become unusable.
void pl0000::ValidateLockTarget()
{
    if (mLockTarget == nullptr)
        return;
    bool drop = !IsLiveTarget(mLockTarget);
    if (!drop) {
        // The static_cast holds because IsLiveTarget has already required a cGameObj.
        auto* g = static_cast<cGameObj*>(mLockTarget);
        D3DXVECTOR4 aim;
        g->GetTargetPos(&aim);
        const D3DXVECTOR4& at = Position();
        const float d2 =
            ObjMath::Square(aim.x - at.x) + ObjMath::Square(aim.y - at.y) + ObjMath::Square(aim.z - at.z);
        // The reach grows with the target's aimFloatA: a value of 2 keeps it up to 42 away,
        // measured to its aim point. The negated comparison also drops the target if the distance
        // is not a number.
        drop = !(d2 <= ObjMath::Square(g->aimFloatA + kKeepRange));
    }
    if (!drop)
        return;
    ClearLockTarget();
    AcquireLockTarget(0);
}

// Only sets targetAngle; the turn itself is not made here. A null object is ignored, which
// TurnForAttack relies on after a search without result.
void pl0000::FaceObject(cObj* object, int force)
{
    auto* g = dynamic_cast<cGameObj*>(object);
    if (g == nullptr)
        return;
    D3DXVECTOR4 aim;
    g->GetTargetPos(&aim);
    const D3DXMATRIX& inverse = InverseRotationMatrix();
    // Both points go through the inverse rotation, so the angle is measured about the player's own
    // up axis, even on a wall. A difference of (1, 0, 1) gives 45 degrees.
    const D3DXVECTOR3 d = ObjMath::Through(aim, inverse) - ObjMath::Through(Position(), inverse);
    // Closer than 0.3 in the player's plane the direction would swing with tiny movements, so the
    // angle is kept unless force is set.
    if (force == 0 && d.x * d.x + d.z * d.z < kFaceMin2)
        return;
    targetAngle = std::atan2(d.x, d.z);
}

void pl0000::UpdateTargets()
{
    // Saved before anything below can change the lock target.
    mPrevLockTarget = mLockTarget;
    if (mHideTargets == 0 && frame.mActionBusy == 0 && frame.mHurtFlag == 0 && hp > 0) {
        // While held, an existing target stays and only a missing one is searched for. Releasing
        // drops it, but not during a busy action, a hurt state or hidden targets, when this block
        // is skipped.
        if (mLockOnHeld != 0) {
            if (mLockTarget == nullptr) {
                ClearLockTarget();
                if (stick.mStickMag2 > kStickHard) {
                    // The stick direction counts only in the update where the lock-on was pressed;
                    // while it is merely held the search starts from the facing.
                    FindAutoTarget(frame.mLockOnPressed != 0 ? stick.mStickYaw : Angles().y, kUpdateRange, nullptr, Hw::kPi);
                    if (mLockTarget == nullptr)
                        AcquireLockTarget(0);
                } else {
                    AcquireLockTarget(0);
                }
            }
        } else {
            mLockTarget = nullptr;
        }
    }
    ValidateLockTarget();
    if (mSecondTarget != nullptr && (mTargetsValid == 0 || !IsLiveTarget(mSecondTarget)))
        mSecondTarget = nullptr;
    // The last step is not clamped, so a timer can end slightly below zero: 0.5 at time scale 1
    // stops at -0.5.
    for (float* t : {&mTargetDeathTimer, &mMarkedJumpCooldown})
        if (*t > 0.0f)
            *t -= timeScale;
    if (mAttackTarget != nullptr) {
        if (mTargetsValid == 0) {
            mAttackTarget = nullptr;
        } else if (!IsActiveTargetable(mAttackTarget) || HpOf(mAttackTarget) <= 0) {
            // The 60 frame death timer starts only if the target is still active and targetable,
            // meaning its health ran out. One that was retired or switched off is dropped without
            // it.
            if (IsActiveTargetable(mAttackTarget))
                mTargetDeathTimer = kDeathFrames;
            mAttackTarget = nullptr;
            // Clearing this here also makes the block for mBehindTarget just below drop its target
            // in the same update. mSecondTarget was already checked, so it can follow in the next
            // one.
            mTargetsValid = 0;
        }
    }
    if (mBehindTarget != nullptr) {
        if (mTargetsValid == 0 || !IsActiveTargetable(mBehindTarget))
            mBehindTarget = nullptr;
        else if (HpOf(mBehindTarget) <= 0)
            mTargetsValid = 0;
    }
    // An attacker needs the active flag and health but, unlike the targets above, need not be
    // targetable.
    if (mHitAttacker != nullptr && (mHitAttacker->IsRetired() || (mHitAttacker->flags.load() & kFlagActive) == 0 ||
                                   HpOf(mHitAttacker) <= 0))
        mHitAttacker = nullptr;
    if (linkPartner != nullptr && (linkPartner->IsRetired() || mForcedAction == 0))
        linkPartner = nullptr;
    // Must follow the partner check above, since a partner lost there ends the hold in the same
    // update. A negative pairedAction accepts any current action.
    if (pairedHold.linkedFrame != 0 &&
        (linkPartner == nullptr || (pairedHold.pairedAction >= 0 && action != pairedHold.pairedAction)))
        pairedHold.End();
    mNearTargetA = TargetManager::FindNearestByFilter3(this, kNearRange);
    mNearTargetB = mSpecialModeActive != 0 ? nullptr : TargetManager::FindNearestByFilter4(this, kNearRange);
}

// Like FindAutoTarget it overwrites mLockTarget, with null if nothing is found. It tries a 60
// degree window at half range, then at full range, then a window of pi within 1.5.
void pl0000::FindAutoTargetPitched(float yaw, float minPitch, float maxPitch, float range, float maxHeight,
                                   const cObj* exclude)
{
    const int any = TargetManager::FindNearest(this, kAnyRange, nullptr, nullptr, 0) == nullptr ? 1 : 0;
    cGameObj* found =
        TargetManager::FindInView(this, yaw, minPitch, maxPitch, kWindow60, range / 2.0f, maxHeight, exclude, any);
    if (found == nullptr)
        found = TargetManager::FindInView(this, yaw, minPitch, maxPitch, kWindow60, range, maxHeight, exclude, any);
    if (found == nullptr)
        found = TargetManager::FindInView(this, yaw, minPitch, maxPitch, Hw::kPi, 1.5f, maxHeight, exclude, any);
    mLockTarget = found;
}

cGameObj* pl0000::FindTargetForward(float yaw)
{
    cGameObj* found = TargetManager::FindInCone(this, yaw, 45.0f * kDeg, 20.0f, nullptr, 1, 1, 0xffffffffu);
    return found != nullptr ? found
                            : TargetManager::FindInCone(this, yaw, 90.0f * kDeg, 40.0f, nullptr, 1, 1, 0xffffffffu);
}

void pl0000::FindTargetBehind()
{
    mBehindTarget = nullptr;
    if (mNoTargeting != 0)
        return;
    // FindAutoTarget can only answer through mLockTarget, so the real lock is set aside and put
    // back afterwards. The attack target is excluded so that the same object is not chosen twice.
    cObj* kept = mLockTarget;
    FindAutoTarget(WrapAngle(targetAngle + Hw::kPi), kBehindRange, mAttackTarget, kBehindCone);
    mBehindTarget = mLockTarget;
    mLockTarget = kept;
}

// Chooses the direction and target of an attack by mode, working through mLockTarget and copying
// it to mAttackTarget at the end. With targeting off, both are cleared and targetAngle is left
// alone.
void pl0000::TurnForAttack(int mode)
{
    mBehindTarget = nullptr;
    if (mNoTargeting != 0) {
        mLockTarget = mAttackTarget = nullptr;
        return;
    }
    const float facing = Angles().y;
    const bool pushed = stick.IsPushed();
    // The order gives mKeepFacing the last word: with it set, a pushed stick has no effect on the
    // angle.
    auto stickOverride = [&] {
        if (pushed)
            targetAngle = stick.mStickYaw;
        if (mKeepFacing != 0)
            targetAngle = facing;
    };
    // Keeps the attack target when it lies within window of yaw.
    auto keepsAttackTarget = [&](float yaw, float window) {
        if (mAttackTarget == nullptr)
            return false;
        D3DXVECTOR4 aim = mAttackTarget->Position();
        if (auto* g = dynamic_cast<cGameObj*>(mAttackTarget))
            g->GetTargetPos(&aim);
        // Returning false changes nothing, so the caller can go on to a fresh search; returning
        // true makes the attack target the lock target as well.
        if (cPlayerStick::AngleBetween(GetAngleToPos(aim), yaw) > window)
            return false;
        mLockTarget = mAttackTarget;
        return true;
    };
    // A fresh search around the target angle; a find keeps the facing.
    auto search = [&](float range) {
        // Reads targetAngle, so the caller must set it first. Without a find that angle stays, and
        // the attack goes where the stick points.
        FindAutoTarget(targetAngle, range, nullptr, Hw::kPi);
        if (mLockTarget != nullptr)
            targetAngle = facing;
    };
    switch (mode) {
    case 1:
    case 3: {
        // Modes 1 and 3 differ only in these limits: mode 1 looks 15 to 60 degrees in pitch out to
        // 15, mode 3 the full pitch range but only out to 3.
        const cPitched& p = mode == 1 ? kPitchedMode1 : kPitchedMode3;
        targetAngle = facing;
        if (mLockOnHeld == 0) {
            FindAutoTargetPitched(pushed ? stick.mStickYaw : facing, p.minPitch, p.maxPitch, p.range, p.maxHeight, nullptr);
            // Has to come after the search and before FaceObject: the stick sets the angle first,
            // and a target at least 0.3 away then replaces it.
            stickOverride();
        } else if (mLockTarget == nullptr) {
            FindAutoTargetPitched(facing, p.minPitch, p.maxPitch, p.range, p.maxHeight, nullptr);
        }
        FaceObject(mLockTarget, 0);
        break;
    }
    case 2:
        // This mode drops the current lock even while lock-on is held and always searches again.
        ClearLockTarget();
        targetAngle = facing;
        stickOverride();
        search(kAttackRange);
        break;
    case 4:
        if (mLockOnHeld == 0)
            AcquireLockTarget(1);
        targetAngle = facing;
        break;
    case 6:
    case 7: {
        if (mLockOnHeld != 0) {
            targetAngle = facing;
            break;
        }
        const float dir = mode == 6 ? mMoveDirYawB : mMoveDirYawA;
        // When the attack target lies within 45 degrees of the move direction it is kept and
        // targetAngle is not touched.
        if (keepsAttackTarget(dir, kKeepWindow6))
            break;
        ClearLockTarget();
        targetAngle = mKeepFacing != 0 ? facing : dir;
        search(kAttackRange);
        break;
    }
    default:
        // Also serves mode 5, which differs only in searching out to 40 instead of 12. Held
        // lock-on keeps the facing, a free stick picks a near target, and a pushed stick keeps the
        // attack target within 60 degrees or searches anew.
        if (mLockOnHeld != 0) {
            targetAngle = facing;
        } else if (!pushed) {
            AcquireLockTarget(1);
            targetAngle = facing;
        } else if (!keepsAttackTarget(stick.mStickYaw, kKeepWindow5)) {
            ClearLockTarget();
            targetAngle = facing;
            stickOverride();
            search(mode == 5 ? kAttackRange5 : kAttackRange);
        }
        break;
    }
    mAttackTarget = mLockTarget;
}

// The limit is in radians to either side of straight ahead, so 1.0 keeps targets within about 57
// degrees left or right.
void pl0000::DropAttackTargetOutsideAngle(float limit)
{
    if (mAttackTarget == nullptr)
        return;
    D3DXVECTOR4 aim = mAttackTarget->Position();
    if (auto* g = dynamic_cast<cGameObj*>(mAttackTarget))
        g->GetTargetPos(&aim);
    D3DXMATRIX inverse;
    cModelNode* root = GetBone(0);
    // D3DXMatrixInverse returns null for a matrix that cannot be inverted, such as one scaled to
    // zero; that case and a missing root bone both fall back to the player's rotation and
    // position.
    const D3DXVECTOR3 local = root != nullptr && D3DXMatrixInverse(&inverse, nullptr, &root->world) != nullptr
                                  ? ObjMath::Through(aim, inverse)
                                  : ObjMath::Through(aim, InverseRotationMatrix()) -
                                        ObjMath::Through(Position(), InverseRotationMatrix());
    if (std::fabs(std::atan2(local.x, local.z)) > limit)
        mAttackTarget = nullptr;
}

// The lock-on marker (et001f, the third effect object) follows the lock-on
// target; none in a forced or paired action or under script control.
cObj* pl0000::LockMarkerTarget() const
{
    const bool none =
        InForcedAction() != 0 || pairedHold.linkedFrame != 0 || GameFlags::Test(2, 0xC0000000u);
    return none ? nullptr : ShownLockTarget();
}

cObj* pl0000::ShownLockTarget() const
{
    // The condition groups as (altLock set or no lock target), so the second target is also the
    // fallback, and the result can be null.
    return hudWords.altLock != 0 || mLockTarget == nullptr ? mSecondTarget : mLockTarget;
}

void pl0000::FeedLockOnMarker()
{
    et001f::RequestTarget(effectObj[2], LockMarkerTarget());
}

// Each new lock sends out one seeker, counts down 20 frames and then sets mLockMarkerShown, after
// which later updates return early until the flag is cleared.
void pl0000::UpdateLockMarker()
{
    if (mHideTargets != 0) {
        if (mLockMarkerShown != 0) {
            mLockMarkerShown = 0;
            EspManager::EndByKey(kFadeFrames, kMarkerKey, this, 0);
        }
        // Zeroing the timer makes the sequence start over, with a new seeker, once targets are
        // visible again.
        mLockMarkerTimer = 0.0f;
        return;
    }
    if (mLockTarget == nullptr || mLockOnHeld == 0 || frame.mActionBusy != 0 || hp <= 0) {
        mLockMarkerShown = 0;
        mLockMarkerTimer = 0.0f;
        return;
    }
    if (mLockMarkerShown != 0)
        return;
    // The block flag only prevents a start; a countdown already running continues below. The timer
    // is set even without the bone, so the marker still appears.
    if (mLockMarkerBlock == 0 && mLockMarkerTimer <= 0.0f) {
        mLockMarkerTimer = kMarkerFrames;
        // A seeker from bone 6 to the target; no touch on arrival.
        if (const cModelNode* bone = GetBone(kMarkerBone)) {
            const D3DXVECTOR4 from(bone->world._41, bone->world._42, bone->world._43, 1.0f);
            if (auto* seeker = dynamic_cast<et0008*>(ObjManager::Create(et0008::kId, nullptr, -1)))
                seeker->Launch(from, dynamic_cast<cGameObj*>(mLockTarget), 0);
            PlaySeByOwner(kMarkerSound, kSoundOwner, this);
        }
    }
    if (mLockMarkerTimer > 0.0f) {
        // The first step is taken in the update that launches the seeker, so at time scale 1 the
        // flag is set in the twentieth update, counting that one.
        mLockMarkerTimer -= timeScale;
        if (mLockMarkerTimer <= 0.0f) {
            if ((mLockTarget->flags.load() & kFlagActive) != 0)
                mLockMarkerShown = 1;
            else
                mLockMarkerTimer = 1.0f;
        }
    }
}

void pl0000::UpdateMarkedTargetFlags()
{
    mMarkedTargetAShown = mMarkedTargetA != nullptr ? 1 : 0;
    // If both slots hold the same object it counts as A only. This must happen before B's shown
    // flag is set, or one object would be shown twice.
    if (mMarkedTargetB == mMarkedTargetA)
        mMarkedTargetB = nullptr;
    mMarkedTargetBShown = mMarkedTargetB != nullptr ? 1 : 0;
}
