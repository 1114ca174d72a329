// The player's logical buttons through the current control scheme, the
// auto-input accessory that presses them for the player, and the stick
// fed from the current camera.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/PlayerCameraWords.h"
#include "hw/input/InputPoll.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "hw/input/cInputMapper.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kAutoInputAccessory = 12;
constexpr int kNoAutoInputRoom = 0xf00;
constexpr int kArenaRoom = 0xb00;
// The pause in frames between two presses that IsButtonTriggered makes up on its own.
constexpr std::int32_t kAutoPressFrames = 10;
constexpr int kHandButton = 0;
constexpr int kFootButton = 1;
constexpr int kFootSlot = 1;
constexpr float kHeightLimit = 6.0f;
constexpr int kKeyboardMouseMode = 0;

// The mask is asked for at each use and not kept, so the buttons follow the scheme in force at
// that moment.
std::uint32_t Mask(int button) { return cGameProgress::GetActionButtons(button); }

// The range rules of the auto-input accessory by weapon code.
enum eAutoRange : std::uint8_t { kNever, kAlways, kFar4, kFar4High, kNear6High, kFar8High, kNear25High };

// One range test: k is added to the target's aimFloatA, and far tells whether the target must lie
// beyond that distance or within it.
struct cAutoRule {
    eAutoRange kind;
    float k;
    bool heightLimit;
    bool far;
};

// Turns a table entry into its figures. kNever and kAlways share the default row, whose zeros are
// not used because AutoAttackInRange answers both kinds before it measures.
constexpr cAutoRule RuleOf(eAutoRange r)
{
    switch (r) {
    case kFar4: return {r, 4.0f, false, true};
    case kFar4High: return {r, 4.0f, true, true};
    case kNear6High: return {r, 6.0f, true, false};
    case kFar8High: return {r, 8.0f, true, true};
    case kNear25High: return {r, 2.5f, true, false};
    default: return {r, 0.0f, false, false};
    }
}

// Indexed by weapon code. Code 2 in the hand slot reads kFar4High: the target must be more than 4
// beyond its aimFloatA and at most 6 above or below.
constexpr eAutoRange kHandRules[WeaponSetState::kWeaponCodes] = {
    kFar4, kFar4, kFar4High, kNever, kNever, kNever, kNear6High, kAlways, kNever, kFar4,
    kFar4, kFar4, kNever, kFar4, kNear6High, kAlways, kFar4High, kFar4, kFar8High,
};
// Differs from the hand table at codes 2, 8, 9 and 16; code 8, for example, attacks with the foot
// at close range and not at all with the hand.
constexpr eAutoRange kFootRules[WeaponSetState::kWeaponCodes] = {
    kFar4, kFar4, kNever, kNever, kNever, kNever, kNear6High, kAlways, kNear25High, kNever,
    kFar4, kFar4, kNever, kFar4, kNear6High, kAlways, kNever, kFar4, kFar8High,
};

} // namespace

// Tells whether the accessory is worn and may work here. It is shut out of one room entirely and
// of the arena while a room battle is flagged.
int pl0000::IsAutoInputAccessory() const
{
    const int room = SceneManager::GetRoomId();
    // The arena's room battles are fought without it.
    if (room == kNoAutoInputRoom || (room == kArenaRoom && challenge.mRoomBattleFlag != 0))
        return 0;
    return gGameProgress.weaponSets.IsAccessoryEquipped(kAutoInputAccessory) != 0 ? 1 : 0;
}

int pl0000::IsButtonDown(int n) const
{
    if ((mPadInput.down & Mask(n)) != 0)
        return 1;
    // With the accessory, holding the hand or the foot button counts as holding whichever button n
    // was asked for.
    return IsAutoInputAccessory() && (mPadInput.down & (Mask(kHandButton) | Mask(kFootButton))) != 0 ? 1 : 0;
}

// Asks for a held while b is not freshly pressed. With the accessory the answer is 1 without a
// look at either button, and the input is marked as used.
int pl0000::IsButtonDownUnlessPressed(int a, int b)
{
    if (IsAutoInputAccessory()) {
        mAutoInputUsed = 1;
        return 1;
    }
    if ((mPadInput.pressed & Mask(b)) != 0)
        return 0;
    return (mPadInput.down & Mask(a)) != 0 ? 1 : 0;
}

// With the accessory, the first caller to ask gets the made-up press, whichever button it names,
// so the order of the callers decides what the player does. Later calls see real presses until the
// timer runs out, unless hand or foot is pressed in this frame.
int pl0000::IsButtonTriggered(int n)
{
    if (IsAutoInputAccessory() &&
        (mAutoHoldTimer <= 0 || (mPadInput.pressed & (Mask(kHandButton) | Mask(kFootButton))) != 0)) {
        mAutoHoldTimer = kAutoPressFrames;
        mAutoInputUsed = 1;
        return 1;
    }
    return (mPadInput.pressed & Mask(n)) != 0 ? 1 : 0;
}

int pl0000::AutoAttackInRange(int slot, cGameObj* target)
{
    // Once per action: the answer is blocked while the action that asked
    // runs (an attack start may also clear it).
    if (target == nullptr || !IsAutoInputAccessory() || mAutoRangeAsked == action + 1)
        return 0;
    // Stored before the tests, so a refusal also blocks further asking during this action. The +1
    // keeps action 0 apart from a cleared field.
    mAutoRangeAsked = action + 1;
    const int code = gGameProgress.weaponSets.GetActiveWeapon(slot == kFootSlot ? 1 : 0);
    // The code indexes the rule tables, so an unusable one must be turned away first.
    if (!WeaponSetState::IsWeaponCode(code))
        return 0;
    const cAutoRule rule = RuleOf(slot == kFootSlot ? kFootRules[code] : kHandRules[code]);
    if (rule.kind == kNever)
        return 0;
    // These weapons need no distance. The foot slot leaves mAutoInputUsed alone here, unlike the
    // hand slot and the measured rules below.
    if (rule.kind == kAlways) {
        if (slot != kFootSlot)
            mAutoInputUsed = 1;
        return 1;
    }
    float dy = 0.0f;
    float d2 = 0.0f;
    MeasureToTarget(target, &dy, &d2);
    const float h = std::fabs(dy);
    // Written as a negated comparison so that a height that is not a number is refused too.
    if (rule.heightLimit && !(h <= kHeightLimit))
        return 0;
    // Squares are compared to spare a root. With aimFloatA 1 and k 4 the limit is 25: a far rule
    // needs d2 above 25, a near rule below it, and exactly 25 satisfies neither.
    const float limit = ObjMath::Square(target->aimFloatA + rule.k);
    const bool ok = rule.far ? d2 > limit : d2 < limit;
    if (ok)
        mAutoInputUsed = 1;
    return ok ? 1 : 0;
}

void pl0000::UpdateStickBasis()
{
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    // Without a camera the stick keeps the basis of the last update.
    if (camera == nullptr)
        return;
    const int n = CameraManager::GetCurrentNumber();
    stick.UpdateBasis(CameraManager::GetEye(n), CameraManager::GetTarget(n), CameraManager::GetUp(n),
                      InverseRotationMatrix());
}

void pl0000::UpdateStick()
{
    cPlayerStick::cFrame f;
    f.inverseRotation = InverseRotationMatrix();
    f.yaw = Angles().y;
    f.timeScale = timeScale;
    const bool mouse = gInputMapper.padMode == kKeyboardMouseMode;
    stick.Update(mPadInput.leftX, mPadInput.leftY, mouse, gMouseState.moveX, gMouseState.moveY, f);
    // Another pl0000 updates its own stick but must not overwrite the shared record. The two
    // relaxed stores are not tied together, so a reader on another thread may pair a new heading
    // with an old amount.
    if (gPlayer == this) {
        gPlayerRecord.inputHeading.store(stick.mStickYaw, std::memory_order_relaxed);
        gPlayerRecord.inputAmount.store(stick.mStickMag2, std::memory_order_relaxed);
    }
}

void pl0000::PublishCameraWords()
{
    if (IsSecondary() || gPlayer != this)
        return;
    cPlayerCameraWords& w = PlayerCameraWords();
    // The copy below is by raw bytes, so both blocks must keep the same size; the build stops if
    // one of them grows alone.
    static_assert(sizeof w.controlBlock == sizeof mPadInput);
    std::memcpy(w.controlBlock, &mPadInput, sizeof w.controlBlock);
    // The idle, stance and locomotion actions leave the camera free to look
    // around.
    w.lookAroundAllowed = frame.moves.cameraFree;
    w.verticalSpeed = mVelocity.y;
    // What the actions bind the player to: the forced or linked action's
    // partner, the em0603 it rides, the vehicle of a ride section; the
    // target its attack search found, which the aiming actions aim at.
    const auto game = [](cObj* o) { return dynamic_cast<cGameObj*>(o); };
    w.partner = w.linkedObject = game(linkPartner);
    w.linkedEm0603 = game(mRideEm0603Obj);
    // The vehicle handle is looked at during a ride alone, so one left over from an earlier ride
    // is not published.
    w.rideObject = rideActive != 0 ? game(rideVehicle.Get()) : nullptr;
    w.aimObject = game(mAttackTarget);
    w.enemyLinks[0] = w.aimObject;
}

// Sets the angle to turn toward, not the facing itself. A released stick leaves the earlier target
// angle standing.
void pl0000::FaceStickDirection()
{
    if (stick.IsPushed())
        targetAngle = stick.mStickYaw;
}

void pl0000::RaiseStickIntents()
{
    frame.intentBackFlick = stick.mBackFlickWindow > 0.0f ? 1 : 0;
    frame.intentRepeatFlick = stick.mRepeatWindow > 0.0f ? 1 : 0;
    frame.intentSpin = stick.mStickSpun > 0 ? 1 : 0;
    // Toward and away have a meaning just under lock-on with the stick fully pushed; otherwise
    // both flags are left as they were.
    if (frame.lockWord != 0 && stick.IsFullNow()) {
        const float heading = mLockTarget != nullptr ? GetAngleToPos(mLockTarget->Position()) : Angles().y;
        // With the target at heading 0, a stick at 2.0 is past the quarter turn of about 1.57 and
        // means away; 1.0 means toward. Without a lock target the player's own facing is the
        // reference.
        const bool away = cPlayerStick::AngleBetween(stick.mStickYaw, heading) > Hw::kHalfPi;
        frame.intentAway = away ? 1 : 0;
        frame.intentToward = away ? 0 : 1;
    }
    // A back flick takes precedence over the dive, and two air dodges use the dive up.
    frame.intentAirDive =
        stick.mFlickTimerA > 0.0f && !(stick.mBackFlickWindow > 0.0f) && !IsGrounded() && mAirDodgeCount < 2 ? 1 : 0;
}

namespace {

constexpr int kWeaponCodeSpecialOnly = 3;
constexpr std::uint32_t kBlockHand = 1u << 0;
constexpr std::uint32_t kBlockFoot = 1u << 1;
constexpr int kActionJump = 11;
constexpr int kJumpTowardHand = 5;
constexpr int kJumpTowardFoot = 6;
constexpr int kActionEvade = 17;
constexpr int kTechRising = 6;
constexpr int kTechFootRising = 7;
constexpr int kTechAirDive = 17;
constexpr float kApproachGauge = 550.0f;
constexpr float kLastApproachGauge = 150.0f;
constexpr float kAutoPauseFrames = 60.0f;

// The argument is a threshold, not a probability: with draws spread evenly over 0 to 1,
// Chance(0.75f) holds about one time in four.
bool Chance(float above) { return gRandom.Unit() > above; }

} // namespace

// Picks one attack for the accessory: hand first, then foot, then shooting and action 8. Nonzero
// means something started; a call after the input was used does nothing.
int pl0000::AutoAttack(int mode)
{
    if (mAutoInputUsed != 0)
        return 0;
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const bool handBlocked = (mode == 6 && sets.GetActiveWeapon(0) != kWeaponCodeSpecialOnly) ||
                             (mControlBlock & kBlockHand) != 0 || challenge.IsHandLimitReached() != 0 ||
                             IsTutorialLocked(kTutorialLockHand);
    const bool specialsAllowed = !IsTutorialLocked(kTutorialLockSpecial);
    if (windows.Window(kHandWindow) != 0 && !handBlocked && mode != 3 && mode != 5) {
        // The window is spent before anything is tried, so a failed attempt does not repeat on the
        // same opening.
        windows.Window(kHandWindow) = 0;
        if (AutoDashToTarget(0) != 0)
            return 1;
        ApplyWeaponSetSwitch(1);
        if (mLockTarget == nullptr)
            AcquireLockTarget(1);
        // The first part to start an action ends the chain, so the order is the priority: special,
        // held action, approach, then the combo step below.
        if ((specialsAllowed && CheckHandSpecial(mode) != 0) || SelectHeldHandAction(mode) != 0 ||
            AutoApproachHand() != 0)
            return 1;
        const bool ground = IsGrounded();
        // Both rolls are made up front and the combo node then overrides them. At node 0 on the
        // ground both end as 0; at node 6 a roll without foot forces the pause.
        int foot = Chance(0.75f) ? 1 : 0;
        int pause = Chance(0.75f) ? 1 : 0;
        switch (mComboNode) {
        case 0:
            foot = ground ? 0 : foot;
            pause = 0;
            break;
        case 2:
            if (Chance(0.75f)) {
                foot = 0;
                pause = 1;
            }
            break;
        case 4: foot = 1; break;
        case 6:
        case 7: pause = foot == 0 ? 1 : pause; break;
        case 9:
        case 14:
        case 15: foot = 0; break;
        case 13:
            // Ordinary targets are of kind 0.
            if (mAttackTarget != nullptr || !ground)
                foot = 1;
            break;
        default: break;
        }
        // Comes after the switch, since nodes 4 and 13 may have forced the foot on.
        if (challenge.IsFootLimitReached() != 0)
            foot = 0;
        if (Chance(0.5f))
            mAutoPauseTimer = kAutoPauseFrames;
        return ComboStep(foot, pause);
    }
    // Mode 6 ends before the foot. In the other modes the foot is reached when the hand part was
    // skipped, because that part returns on its own.
    if (mode == 6)
        return 0;
    const bool footBlocked = (mControlBlock & kBlockFoot) != 0 || challenge.IsFootLimitReached() != 0 ||
                             IsTutorialLocked(kTutorialLockFoot) || GroundFootBlocked();
    if (windows.Window(kFootWindow) != 0 && !footBlocked) {
        windows.Window(kFootWindow) = 0;
        if (AutoDashToTarget(1) != 0)
            return 1;
        ApplyWeaponSetSwitch(1);
        if (mLockTarget == nullptr)
            AcquireLockTarget(1);
        if ((specialsAllowed && CheckFootSpecial(mode) != 0) || SelectHeldFootAction(mode) != 0 ||
            AutoApproachFoot() != 0)
            return 1;
        // Modes 4 and 5 take neither wall kick nor combo step and go on to shooting, with the foot
        // window already spent.
        if (mode != 4 && mode != 5)
            return CheckWallKickTarget(mLockTarget) != 0 ? 1 : ComboStep(1, 0);
    }
    if (TryStartShooting() != 0 || TryStartAction8(mode) != 0)
        return 1;
    mNoAttackInput = 1;
    return 0;
}

// The approach moves toward the lock target; ordinary targets answer the
// lock-on kind and the air-dash predicates with 0.
int pl0000::AutoApproach(bool foot)
{
    if (mLockTarget == nullptr)
        return 0;
    float dy = 0.0f;
    float d2 = 0.0f;
    MeasureToTarget(mLockTarget, &dy, &d2);
    const float toward = GetAngleToPos(mLockTarget->Position());
    const int jumpParam = foot ? kJumpTowardFoot : kJumpTowardHand;
    if (IsGrounded()) {
        // The figures are squares on the ground plane of the test: d2 below 9 is less than 3 units
        // away, with the target 2 to 6 above. Such a target is reached by a jump.
        if (dy > 2.0f && dy < 6.0f && d2 < 9.0f) {
            if (!foot)
                ResetCombo(0);
            SetAction(kModeNormal, kActionJump, 0, jumpParam);
            return 1;
        }
        // Gauge is checked before the special is started, and a start that returns 0 lets the dash
        // below have its turn.
        if (OwnsTechnique(foot ? kTechFootRising : kTechRising) && d2 > 9.0f && dy > 2.5f &&
            cGameProgress::HasGauge(kApproachGauge) != 0 &&
            (foot ? StartFootRisingSpecial(toward) : StartHandRisingSpecial(toward)) != 0)
            return 1;
        if (d2 > 25.0f) {
            if ((foot ? StartFootDashSpecial(toward) : StartHandDashSpecial(toward)) != 0)
                return 1;
            // When no dash started, a running combo is carried on by an evade toward the enemy,
            // provided no dodge has been spent yet.
            if (mComboNode != 0 && mDodgeCount == 0) {
                windows.Window(kJumpWindow) = 0;
                SetAction(kModeNormal, kActionEvade, 0, 1);
                return 1;
            }
        }
        if (!foot)
            return 0;
    } else {
        // In the air a second jump is allowed while mJumpCount is below 2, and the target has no
        // upper height limit here.
        if (dy > 2.0f && mJumpCount < 2 && d2 < 9.0f) {
            SetAction(kModeNormal, kActionJump, 0, jumpParam);
            return 1;
        }
        if (!foot) {
            if (OwnsTechnique(kTechAirDive) && challenge.IsFootLimitReached() == 0 && dy < -2.0f && mComboNode == 0 &&
                ComboStep(1, 0) != 0)
                return 1;
            return d2 > 9.0f ? StartHandDashSpecial(toward) : 0;
        }
        if (OwnsTechnique(kTechAirDive) && dy < -2.0f && d2 > 4.0f && CanAirDive())
            return StartAirDive();
        if (d2 > 9.0f && StartHandDashSpecial(toward) != 0)
            return 1;
    }
    // The foot's last resort in any state.
    if (cGameProgress::HasGauge(kLastApproachGauge) == 0)
        return 0;
    // Either special may come, whichever side asked; the draw decides, and the caller gets that
    // special's own result.
    return Chance(0.5f) ? StartHandRisingSpecial(toward) : StartFootRisingSpecial(toward);
}
