// The player's own linked actions from "pl0010.dat": the accessory
// release (321), the line pull with its walk and throw (322) and the leap
// onto a partner (323); and the pull's start from the attack input.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "effectobj/et0001.h"
#include "effectobj/et0010.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "player/action/PairedMot.h"
#include "state/GameProgress.h"

namespace pull_leap {

constexpr char kOwnPack[] = "pl0010.dat";
constexpr int kAccessoryMotion = 0x065;
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr int kAccessoryEffect = 188, kAccessorySound = 245, kPlayerCueTable = 0x10010;
// These are indices, not values: the latch and the catch state index actInt while the turn timer
// indexes actFloat, so the two zeros do not collide.
constexpr int kReleaseLatch = 0, kCatchState = 1, kTurnTimer = 0;
constexpr int kOrbKindEt0015 = 0, kOrbKindEt0016 = 1;
constexpr int kOrbsAlone = 5, kOrbsBoth = 2;
constexpr int kPullCast = 0x506, kPullHold = 0x503, kPullWalk = 0x504, kPullThrow = 0x505;
constexpr int kLeapMotion = 0x118;
constexpr int kLinkCamera = 9, kSwingRequest = 2;
// Both counts are reduced by timeScale, so at half speed the 10 turn frames last 20 real ones.
constexpr float kTurnFrames = 10.0f, kLeapFaceFrames = 60.0f;
constexpr float kThirtyDegrees = 0.5235988f, kFourDegrees = 0.06981317f, kFifteenDegrees = 0.2617994f;
constexpr float kLineGuard = 2.0f, kLinePull = 2.0f;
constexpr int kLineOwnBone = 18, kLineEffect = 70;
constexpr float kThrowRange = 20.0f;
constexpr float kLeapShare = 0.1f, kLeapRise = 1.5f;
constexpr float kTiltedUp = 0.7f, kReach = 3.0f;
constexpr std::int32_t kPullDamage = 10;
constexpr float kPullStop = 3.0f;
constexpr int kFallAction = 11, kRecoilAction = 410;

bool In1To3(int accessory) { return accessory >= 1 && accessory <= 3; }

} // namespace pull_leap

// ---- 321

// pl0000::ReleaseAccessories. In: the accessories in the three slots, the
// two et0010 objects, the orb list. Out: the orbs of accessories 2 and 3
// (five each alone, two each together), the et0010 objects of accessory 1
// active.
void pl0000::ReleaseAccessories()
{
    using namespace pull_leap;
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const int d = sets.GetEquippedAccessory(0), e = sets.GetEquippedAccessory(1), g = sets.GetEquippedAccessory(2);
    // Counts the sources that share the release. The third slot counts only for accessory 2, and
    // only when neither other slot has it. Slots 2, 3, 0 give n = 2, so two orbs of each kind;
    // slots 2, 0, 2 give n = 1, so five of one kind.
    const int n = (In1To3(d) ? 1 : 0) + (In1To3(e) ? 1 : 0) + (g == 2 && d != 2 && e != 2 ? 1 : 0);
    const bool both = n > 1;
    const int orbs = both ? kOrbsBoth : kOrbsAlone;
    // One loop serves all three slots, so accessory 2 worn twice does not add a second batch.
    if (d == 2 || e == 2 || g == 2)
        for (int i = 0; i < orbs; ++i)
            AddOrb(kOrbKindEt0016);
    if (d == 3 || e == 3)
        for (int i = 0; i < orbs; ++i)
            AddOrb(kOrbKindEt0015);
    HwDebugPrint("[Player] accessory release: slots %d %d %d, %d orbs each\n", d, e, g, orbs);
    if (d == 1 || e == 1) {
        for (cObj* o : {accessoryPropA, accessoryPropB}) {
            // A shared release starts only the first object; accessory 1 alone starts both. One
            // that is already active is left running.
            if (o == accessoryPropB && both)
                break;
            if (et0010::IsActive(o) == 0)
                et0010::Start(o);
        }
    }
}

void pl0000::CheckAccessoryRelease()
{
    if (LeaveLinkedByJumpEvade())
        return;
    const std::uint32_t down = mPadInput.down;
    // Both buttons must stay down for the action to go on; letting go of either one ends it.
    if ((down & cGameProgress::GetActionButtons(0)) == 0 || (down & cGameProgress::GetActionButtons(1)) == 0)
        EndLinked();
}

void pl0000::AccessoryRelease()
{
    using namespace pull_leap;
    accessoryHoldTime = 0.0f;
    frame.costumePartRequest = 1;
    frame.handPoseA = frame.handPoseB = 2;
    auto& w = actionWork;
    if (step == 0) {
        PlayPackMotion(kOwnPack, kAccessoryMotion, true, 3.0f, timeScale, 0x20);
        EspManager::CallEffect(&espHandle[2], kPlayerBank, kAccessoryEffect, &timeScaleHandle, this, nullptr, nullptr,
                               0, nullptr, 0);
        PlaySe(kAccessorySound, kPlayerCueTable, 0, 0);
        w.actFloat[kTurnTimer] = kTurnFrames;
        // Arms the single release of this run; the branch below clears it before calling
        // ReleaseAccessories, so a sequence flag that stays set for several frames cannot add the
        // orbs again.
        w.actInt[kReleaseLatch] = 1;
        step = 1;
    } else if (motion.Update() != 0) {
        EndLinked();
        return;
    }
    if (w.actInt[kReleaseLatch] != 0 && motion.seq.TestFlagA(6) != 0) {
        w.actInt[kReleaseLatch] = 0;
        ReleaseAccessories();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 322

// Tilted (on a wall) with a live target within reach answering the
// predicate.
bool pl0000::LinkedReachable(cObj* target, bool pull)
{
    using namespace pull_leap;
    // A null target or one that is not a cGameObj gives null here and is refused before anything
    // is read from it.
    auto* g = dynamic_cast<cGameObj*>(target);
    if (g == nullptr || !IsLiveTarget(g) || Root().world._22 > kTiltedUp)
        return false;
    // The same reach test serves both actions; pull only picks which question the target is asked.
    if ((pull ? g->CanBePulled() : g->CanBeLeapedAt()) == 0)
        return false;
    // Distance is measured to the target's aim node where it has one, otherwise to its position.
    const cModelNode* root = g->AimNode(0);
    const D3DXVECTOR4 at = root != nullptr ? D3DXVECTOR4(root->world._41, root->world._42, root->world._43, 1.0f)
                                           : g->Position();
    const D3DXVECTOR4& own = Position();
    const float dx = at.x - own.x, dy = at.y - own.y, dz = at.z - own.z;
    // Squares are compared, which saves the root, and the limit itself counts as in reach: an
    // offset of (2, 2, 1) gives 9 against 9 and passes.
    return dx * dx + dy * dy + dz * dz <= kReach * kReach;
}

// Returns 1 once action 322 is set. A refused target returns 0 before any state is touched, so the
// caller can go on to try something else.
int pl0000::TryPullAction(cObj* target)
{
    using namespace pull_leap;
    if (!LinkedReachable(target, true))
        return 0;
    PrepareForcedAction(0);
    linkPartner = target;
    pairedHold.linkedFrame = 1;
    // The link state starts at 0 here; LinePull raises it to 1 when the throw begins and to 2 at
    // the throw motion's A6 flag.
    pairedHold.linkState = 0;
    pairedHold.linkDamage = kPullDamage;
    hitStopLength = kPullStop;
    SetAction(kModeNormal, 322, 0, 0);
    return 1;
}

void pl0000::CheckLinePull()
{
    using namespace pull_leap;
    if (CheckWallSlide() != 0)
        return;
    // Steps 2 to 5 are the hold and the walk. The cast before them and the throw after them cannot
    // be left by jump or evade, though losing the ground still ends any step.
    if (step >= 2 && step <= 5 && LeaveLinkedByJumpEvade())
        return;
    if (!IsGrounded())
        SetAction(kModeNormal, kFallAction, 0, 2);
}

bool pl0000::PullButtonsTriggered() const
{
    std::uint32_t mask = 0;
    for (int b : {4, 3, 1, 0})
        mask |= cGameProgress::GetActionButtons(b);
    // One newly pressed button of the four is enough. This reads pressed, not down as
    // CheckAccessoryRelease does.
    return (mPadInput.pressed & mask) != 0;
}

// pl0000::LinePull. In: linkPartner, the pad. State: step, actInt[1] (the
// catch: 0 none, 1 caught, 2 line set), actFloat[0] (the turn timer).
// Out: the cast, hold, walk and throw motions, linkState 1 and 2 at the
// throw, the line from the player's hand to the caught partner.
void pl0000::LinePull()
{
    using namespace pull_leap;
    frame.cameraSwingRequest = kSwingRequest;
    CameraManager::MainCamera().RequestMode(kLinkCamera);
    pairedHold.linkedFrame = 1;
    frame.costumePartRequest = 1;
    frame.handPoseA = frame.handPoseB = 2;
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    // The cast (0, 1) leads to the hold (2, 3), which alternates with the walk (4, 5) until a
    // button starts the throw (6, 7). Each even step starts a motion and breaks, so its first
    // Update comes on the next frame.
    switch (step) {
    case 0:
        ResetWeaponMotions();
        PlayPackMotion(kOwnPack, kPullCast, true, 3.0f, timeScale, 0);
        ResetCombo(0);
        w.actInt[kCatchState] = 0;
        w.actFloat[kTurnTimer] = kTurnFrames;
        step = 1;
        break;
    case 1:
        // Written again on each frame of the cast, so the guard cannot run out during it; the
        // later steps do not renew it.
        noDamageTimer = damageImmuneFrames = kLineGuard;  // hitStopFrames
        frame.mActionBusy = 1;  // upkeepSuspended
        // The player tracks the partner for at most 10 scaled frames and stops at the catch.
        if (w.actFloat[kTurnTimer] > 0.0f && w.actInt[kCatchState] == 0 && e != nullptr) {
            w.actFloat[kTurnTimer] -= timeScale;
            FaceObject(e, 0);
            TurnToTargetAngle(0.3f, kThirtyDegrees);
        }
        // The end of the cast is tested before the catch, so its last frame makes no new catch. A
        // partner that still exists is enough to go on to the hold.
        if (motion.Update() != 0) {
            if (e == nullptr) {
                EndLinked();
                return;
            }
            step = 2;
        } else if (motion.seq.TestFlagA(6) != 0 && e != nullptr && w.actInt[kCatchState] == 0 &&
                   e->CanBePulled() != 0) {
            // Called once per pull, since the catch state leaves 0 right after; the line is
            // attached further down in the same frame.
            e->OnPullCaught();
            w.actInt[kCatchState] = 1;
        }
        break;
    case 2:
        PlayPackMotion(kOwnPack, kPullHold, false, 20.0f, timeScale, 0);
        step = 3;
        break;
    case 3:
        motion.Update();
        // A button wins over the stick. Steps 3 and 5 split the stick at the same 90000, above it
        // to walk and at or below it to hold, so no value suits both.
        if (PullButtonsTriggered())
            step = 6;
        else if (stick.mStickMag2 > 90000.0f)
            step = 4;
        break;
    case 4:
        PlayPackMotion(kOwnPack, kPullWalk, true, 20.0f, timeScale, 0);
        step = 5;
        break;
    case 5:
        FaceStickDirection();
        TurnToTargetAngle(0.05f, kFourDegrees);
        motion.Update();
        if (PullButtonsTriggered())
            step = 6;
        else if (stick.mStickMag2 <= 90000.0f)
            step = 2;
        break;
    case 6:
        PlayPackMotion(kOwnPack, kPullThrow, true, 3.0f, timeScale, 0);
        // Starts from the player's present yaw, so a heading left over from the walk does not
        // steer the target search.
        targetAngle = Angles().y;
        FaceStickDirection();
        FindAutoTarget(targetAngle, kThrowRange, e, Hw::kPi);
        if (autoTarget != nullptr)
            FaceObject(autoTarget, 0);
        // The found target only sets the heading. Step 7 keeps turning to that fixed angle and
        // does not follow the target.
        autoTarget = nullptr;
        mAttackTarget = nullptr;
        pairedHold.linkState = 1;
        step = 7;
        break;
    default:
        TurnToTargetAngle(0.1f, kFifteenDegrees);
        if (motion.Update() != 0) {
            // A throw that ends off the ground goes to the fall action instead of the normal end.
            if (IsGrounded())
                EndAction(0);
            else
                SetAction(kModeNormal, kFallAction, 0, 2);
            return;
        }
        if (motion.seq.TestFlagA(6) != 0)
            pairedHold.linkState = 2;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    auto* line = dynamic_cast<cGameObj*>(linkLine);
    // With no line object at the catch the state stays 1, so the attachment is tried again on the
    // next frame.
    if (w.actInt[kCatchState] == 0 || line == nullptr || e == nullptr)
        return;
    // Runs once: both ends and the effect are set, then state 2 leaves only the SetParams call for
    // the following frames.
    if (w.actInt[kCatchState] == 1) {
        const D3DXVECTOR4 none(0.0f, 0.0f, 0.0f, 1.0f);
        et0001::AttachStart(line, this, kLineOwnBone, none);
        // An enemy's line ends on its lock-on bone.
        const bool enemy = (e->flags.load() & cObj::kFlagEnemy) != 0;
        const int lineBone = enemy ? e->lockOnBone : 0;
        et0001::AttachEnd(line, e, lineBone, none);
        et0001::StartEffect(line, kPlayerBank, kLineEffect);
        w.actInt[kCatchState] = 2;
    }
    et0001::SetParams(line, kLinePull, 0.0f);
}

// ---- 323

void pl0000::CheckPartnerLeap()
{
    using namespace pull_leap;
    if (CheckWallSlide() != 0)
        return;
    if (!IsGrounded()) {
        SetAction(kModeNormal, kFallAction, 0, 2);
        return;
    }
    if (attackRecoil != 0) {
        SetAction(kModeNormal, kRecoilAction, 0, 0);
        return;
    }
    // The tests below read sequence flags, which belong to the leap's motion only after step 0 has
    // started it.
    if (step < 1)
        return;
    // The transitions wait for flag A4, but jump and evade are open from step 1 on.
    if (motion.seq.TestFlagA(4) != 0 && LeaveLinkedByTransition(0))
        return;
    if (LeaveLinkedByJumpEvade())
        return;
    if (motion.seq.TestFlagA(2) != 0 && stick.mStickMag2 > 90000.0f)
        EndLinked();
}

// pl0000::PartnerLeap. In: linkPartner. State: actVec (the distance left),
// actFloat[0] (the facing frames). Out: the player closes a tenth of the
// distance each time-scaled frame.
void pl0000::PartnerLeap()
{
    using namespace pull_leap;
    CameraManager::MainCamera().RequestMode(kLinkCamera);
    pairedHold.linkedFrame = 1;
    frame.costumePartRequest = 1;
    frame.handPoseA = frame.handPoseB = 2;
    auto& w = actionWork;
    if (step == 0) {
        ResetWeaponMotions();
        PlayPackMotion(kOwnPack, kLeapMotion, true, 3.0f, timeScale, 0);
        cGameObj* e = LinkedPartner();
        mAttackTarget = e;
        // The goal is taken once, so a partner that moves later is not followed. Without a partner
        // the goal is the player's own position and the distance left is zero.
        D3DXVECTOR4 goal = Position();
        if (e != nullptr) {
            goal = e->Position();
            goal.y += kLeapRise;
        }
        const D3DXVECTOR4 left = goal - Position();
        for (int i = 0; i < 4; ++i)
            w.actVec[i] = (&left.x)[i];
        ResetCombo(0);
        w.actFloat[kTurnTimer] = kLeapFaceFrames;
        step = 1;
    }
    D3DXVECTOR4& at = Position();
    // What is added to the position is taken off actVec, so the two still sum to the goal. With 10
    // units left at time scale 1 the steps are 1, 0.9, 0.81: quick at first, then easing in
    // without quite arriving.
    for (int i = 0; i < 4; ++i) {
        const float m = w.actVec[i] * kLeapShare * timeScale;
        (&at.x)[i] += m;
        w.actVec[i] -= m;
    }
    if (mAttackTarget != nullptr && w.actFloat[kTurnTimer] > 0.0f) {
        w.actFloat[kTurnTimer] -= timeScale;
        FaceObject(mAttackTarget, 1);
        TurnToTargetAngle(0.3f, kThirtyDegrees);
    }
    // Unlike in the pull, the guard is renewed on every frame of the leap, the first included.
    noDamageTimer = damageImmuneFrames = kLineGuard;  // hitStopFrames
    frame.mActionBusy = 1;  // upkeepSuspended
    if (motion.Update() != 0) {
        if (IsGrounded())
            EndAction(0);
        else
            SetAction(kModeNormal, kFallAction, 0, 2);
        return;
    }
    // Root motion comes on top of the glide and is not taken off actVec, so it shifts the point
    // where the player ends up.
    motion.ApplyRootMotion(1.0f, 1.0f);
}
