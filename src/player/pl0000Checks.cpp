// The shared checks that end most action check handlers: from neutral
// actions, inside the cancel windows of attacks, and for jumps and evades;
// with the pending status hits, the taken-weapon moves, the accessory action,
// the weapon-set switches and the forced deaths.

#include "player/pl0000.h"
#include "player/PlayerOffers.h"

#include "obj/catalogue/cEnemyWeapon.h"

#include "esp/EspCallEffect.h"
#include "state/StateFlags.h"
#include "hit/ColQueryThread.h"
#include "hw/input/cInputMapper.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjMath.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "ui/UiInputCapture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFallbackHand = 55;
constexpr int kActionJump = 11;
constexpr int kActionEvade = 17;
constexpr int kActionEvadeLast = 18;
constexpr int kActionAirJump = 40;
constexpr int kActionDoubleStep = 27;
constexpr int kActionRise = 29;
constexpr int kActionHitEvade = 39;
constexpr int kActionAccessory = 321;
constexpr int kActionForcedDeath = 454;
constexpr int kActionTurretDeath = 405;
constexpr int kActionStatusDeath = 451;
constexpr int kActionShockDeath = 460;
constexpr int kShootButton = 2;
constexpr int kJumpButton = 3;
constexpr int kDropButtons[2] = {9, 10};
constexpr std::uint32_t kDropPadBit = 0x1000;
constexpr int kEvadeChain = 4;
constexpr int kTechAirDodgeAttack = 15;
constexpr int kActionAirDodgeAttack = 65;
constexpr float kEvadeChainCap = 10.0f;
constexpr float kJumpCooldownFrames = 10.0f;
constexpr float kRiseFrames = 15.0f;
constexpr float kJumpHintFrames = 5.0f;
constexpr float kDoublePressFrames = 15.0f;
constexpr float kStatusHitStop = 30.0f;
constexpr float kStatusCFrames = 120.0f;
constexpr int kStatusDamage = 300;
constexpr int kTechAirJump = 3;
constexpr int kTechDoubleStep = 2;
constexpr int kTechHitEvade = 4;
constexpr int kTechGroundlessEvade = 18;
constexpr int kTechFreeSwitch = 22;
constexpr int kWeaponCodeSpecialOnly = 3;
// These bits are tested against mControlBlock, each closing one kind of input.
constexpr std::uint32_t kBlockHand = 1u << 0;
constexpr std::uint32_t kBlockFoot = 1u << 1;
constexpr std::uint32_t kBlockJump = 1u << 2;
constexpr std::uint32_t kBlockEvade = 1u << 3;
constexpr float kPushed = cPlayerStick::kPushed;
constexpr int kAccessoryIds[] = {1, 2, 3};
constexpr int kTechSpinHand = 11;
constexpr int kTechSpinFoot = 12;
constexpr int kTechFootDash = 10;
constexpr int kTechAirDive = 17;
constexpr int kActionAirDive = 73;
constexpr int kAirDives = 2;
constexpr int kActionFollowUp = 113;
constexpr int kFollowUpStep = 6;
constexpr int kFollowUpSeqBit = 10;
constexpr int kActionAirLaunch = 56;
constexpr int kActionAirLaunchB = 96;
constexpr float kRisingSpeed = 0.1f;
constexpr int kSwitchButton = 7;
constexpr int kTauntButton = 11;
constexpr int kSteppedChannels[] = {1, 2, 3};
constexpr float kSteppedScale = 0.01f;
constexpr std::int16_t kSteppedFrames = 4;
constexpr float kWallProbe = 1.2f;
constexpr ColMask kWallMask = 0x1000;
constexpr std::uint32_t kNoWallSurface = 0xc01000;
constexpr float kWallUpright = 0.7f;
constexpr int kActionWallJump = 13;
constexpr float kWallKickRange = 3.0f;
constexpr float kWallKickStop = 3.0f;
constexpr int kActionWallKick = 323;
constexpr int kSwitchStateFlags[] = {0, 1, 6, 9};
constexpr std::uint32_t kCoreBank = 1;
constexpr int kSwitchEffect0 = 61;
constexpr int kSwitchEffect1 = 62;

// Taken weapons by partner id: hand ground/air, foot ground/air; the foot
// window is eaten by both presses of one of them.
struct cTakenMoves {
    // Unused id slots are 0. For a row such as 0x30109, the hand move is 264 on the ground and 265
    // in the air, and the foot move is 266 in both.
    std::uint32_t ids[3];
    int hand[2];
    int foot[2];
    bool eatsFoot;
};
constexpr cTakenMoves kTaken[] = {
    {{0x30101, 0x30104, 0x3010f}, {246, 247}, {248, 248}, false},
    {{0x30103, 0, 0}, {276, 276}, {277, 277}, false},
    {{0x30106, 0, 0}, {257, 258}, {259, 259}, false},
    {{0x30107, 0, 0}, {278, 278}, {279, 279}, false},
    {{0x30109, 0x30150, 0}, {264, 265}, {266, 266}, false},
    {{0x3010d, 0, 0}, {260, 261}, {262, 263}, false},
    {{0x30126, 0x30163, 0}, {268, 268}, {270, 271}, false},
    {{0x30160, 0x30165, 0}, {268, 268}, {272, 273}, false},
    {{0x30170, 0, 0}, {253, 254}, {255, 256}, true},
    {{0x50189, 0, 0}, {280, 280}, {280, 280}, false},
    {{0x5018a, 0, 0}, {281, 281}, {274, 274}, false},
};
constexpr cTakenMoves kTakenOther = {{0, 0, 0}, {249, 250}, {251, 252}, false};

// Zero is skipped as padding, so an id of 0 cannot match a half-filled row. An id found in no row
// gets kTakenOther.
const cTakenMoves& TakenMovesOf(std::uint32_t id)
{
    for (const cTakenMoves& t : kTaken)
        for (std::uint32_t k : t.ids)
            if (k != 0 && k == id)
                return t;
    return kTakenOther;
}


bool DropPressed()
{
    return AnyBinding(kDropButtons[0], IsBindingPressed) || AnyBinding(kDropButtons[1], IsBindingPressed) ||
           (gInputMapper.recordB.pressed & kDropPadBit) != 0;
}

} // namespace

// Turns fresh presses into windows that the check handlers read and clear later, so an input can
// be acted on after the frame it was pressed. A new press sets the window back to its full length
// and does not add to what is left.
void pl0000::UpdateInputWindows()
{
    const std::uint32_t pressed = mPadInput.pressed;
    const int buttons[3] = {0, 1, 8};
    // A reached challenge limit keeps the hand or foot window from opening; the third button has
    // no such limit.
    const bool open[3] = {challenge.IsHandLimitReached() == 0, challenge.IsFootLimitReached() == 0, true};
    for (int i = 0; i < 3; ++i)
        if (open[i] && (pressed & cGameProgress::GetActionButtons(buttons[i])) != 0)
            windows.Window(i) = windows.length[i];
    // The shoot window borrows the hand window's length.
    if ((pressed & cGameProgress::GetActionButtons(kShootButton)) != 0)
        windows.Window(kShootWindow) = windows.length[0];
    // Button 11 held (or let go this frame): the taunt's held time.
    const std::uint32_t taunt = cGameProgress::GetActionButtons(kTauntButton);
    mTauntHold = ((mPadInput.down | mPadInput.released) & taunt) != 0 ? mTauntHold + timeScale : 0.0f;
    // An attack press keeps the running stick gestures open as long.
    for (int i = 0; i < 2; ++i)
        if ((pressed & cGameProgress::GetActionButtons(buttons[i])) != 0) {
            const float length = static_cast<float>(windows.length[i]);
            for (float* t : {&stick.mBackFlickWindow, &stick.mFlickTimerA, &stick.mRepeatWindow})
                if (*t > 0.0f)
                    *t = length;
        }
}

bool pl0000::OwnsTechnique(int technique) { return cGameProgress::TestFlagSet3(technique) != 0; }

// Handles one pending status hit and returns 1 when it started an action. The fired mark keeps a
// request from being handled twice, and an index outside 0 to kStatusHits - 1 returns 0.
int pl0000::CheckStatusHit(int which)
{
    if (which < 0 || which >= kStatusHits)
        return 0;
    cStatusHit& s = mStatusHit[which];
    if (s.request == 0 || s.fired != 0)
        return 0;
    // The request is not marked as fired here, so it stays pending and can still strike once
    // mShockGrace has run out.
    if (which == kStatusD && mShockGrace > 0.0f)
        return 0;
    // Unlike the shock grace, this one uses the hit up: the grace is spent, the request is marked
    // as fired, and neither damage nor an action follows.
    if (which == kStatusB && vitality > 0 && statusBGrace > 0.0f) {
        statusBGrace = 0.0f;
        s.fired = 1;
        return 0;
    }
    s.fired = 1;
    ApplyDamage(kStatusDamage, 0);
    mVitalityEvent = 1;
    // Tested after ApplyDamage, so a hit that empties vitality goes to a death action, 460 for
    // kStatusD and 451 for the others, and skips the reactions below.
    if (vitality <= 0) {
        hp = 0;
        SetAction(kModeNormal, which == kStatusD ? kActionShockDeath : kActionStatusDeath, 0, 0);
        return 1;
    }
    switch (which) {
    case kStatusA:
        hitDirection = 0.0f;
        SetAction(kModeNormal, 421, 0, 0);
        break;
    case kStatusB:
        hitDirection = statusBDirection;
        // A carrying player takes the grounded reaction 414 even in the air; 416 needs both
        // airborne and empty-handed.
        SetAction(kModeNormal, IsGrounded() || carrying != 0 ? 414 : 416, 0, 0);
        hitStopLength = kStatusHitStop;
        break;
    case kStatusC:
        statusCTimer = kStatusCFrames;
        hitDirection = 0.0f;
        SetAction(kModeNormal, 423, 0, 0);
        break;
    default:
        mShocked = 1;
        SetAction(kModeNormal, 422, 0, 0);
        hitStopLength = kStatusHitStop;
        break;
    }
    return 1;
}

// The order is the priority, with D ahead of C. The first hit to start an action ends the loop and
// the later ones stay pending for another call. A B hit absorbed by its grace returns 0, so D and
// C are still tried in the same call.
int pl0000::CheckStatusHits()
{
    for (int which : {kStatusA, kStatusB, kStatusD, kStatusC})
        if (CheckStatusHit(which) != 0)
            return 1;
    return 0;
}

// Runs the neutral checks in order of priority and returns 1 as soon as one has started an action.
// The order matters because each stage that returns 0 early also withholds everything after it: a
// carrying player, for example, can still wall slide or suffer a status hit but cannot attack.
int pl0000::CheckCommonTransitions(int mode)
{
    if (hp <= 0) {
        vitality = 1;
        hp = 1;
    }
    // Status hits are not looked at in these states, so their requests wait.
    if (mPendingMove != 0 || heavyCarry != 0 || mGunHoldTimer > 0.0f)
        return 0;
    if (CheckWallSlide() != 0 || CheckStatusHits() != 0)
        return 1;
    if (carrying != 0)
        return 0;
    if (TryCatchThrownWeapon() != 0 || CheckHeldObjectCommands() != 0)
        return 1;
    if (mItemActionRequest != 0)
        return StartAction366();
    neutralCheck = 1;
    // The switch is forced here, so a set requested earlier takes effect without technique 22. It
    // comes before the drop test, which needs the drop input, a ready held object, solid ground
    // and no dropBlocked.
    if (motion.seq.TestFlagA(2) != 0 || mode == 1) {
        ApplyWeaponSetSwitch(1);
        const cEnemyWeapon* held = HeldWeapon();
        if (DropPressed() && mTakenWeaponReady != 0 && HeldObject() != nullptr && IsGrounded() &&
            (held == nullptr || held->dropBlocked == 0))
            ReleaseHeldObject();
    }
    // A movement lock ends the checks unless lock-on is held.
    if (movementLock != 0 && mLockOnHeld == 0)
        return 0;
    // With targeting off, a hand press leads to the single action 55 and nothing else below is
    // reached.
    if (mNoTargeting != 0) {
        if (windows.Window(kHandWindow) == 0)
            return 0;
        SetAction(kModeNormal, kFallbackHand, 0, 0);
        return 1;
    }
    if (CheckAttackInput(mode) != 0) {
        // An attack shortens the evade chain timer but never extends it: 25 becomes 10, while 6
        // stays 6.
        evadeChainTimer = std::min(evadeChainTimer, kEvadeChainCap);
        return 1;
    }
    // Set only when every check above has passed without starting anything.
    noTransition = 1;
    OfferChallengePartner();
    return 0;
}

void pl0000::OfferChallengePartner()
{
    if (challenge.mChallengeActive != 0 && challenge.mChallengeRule4 != 0 && switchCharacter == nullptr &&
        linkPartner == nullptr)
        OfferAction399();
}

// Reads the attack windows in a fixed order: air-dodge attack, airborne jumps, accessory, drop,
// hand, foot, then shooting. It returns 1 once an action has started. The mode narrows what is
// allowed: 3 and 5 get no hand combo, 4 and 5 no foot combo, and 6 needs weapon code 3 in the slot
// and never shoots.
int pl0000::CheckAttackInput(int mode)
{
    // The dodge button held through its hold time: the air-dodge attack.
    if (mAirDodgeReady != 0 && OwnsTechnique(kTechAirDodgeAttack) &&
        (challenge.mChallengeActive == 0 || challenge.mChallengeRule2 == 0)) {
        SetAction(kModeNormal, kActionAirDodgeAttack, 0, 0);
        return 1;
    }
    // Placed after the air-dodge attack, which therefore still starts while the UI captures input.
    if (UiInputCapture() != 0)
        return 0;
    if (mode == 1 && mComboTime <= 0.0f)
        ResetCombo(0);
    // A jump sets mJumpCooldown to 10, and the wait keeps the press that started it from also
    // counting as a marked jump or a wall jump.
    if (!IsGrounded() && mJumpCooldown <= 0.0f) {
        if (TryStartMarkedJump() != 0) {
            ResetCombo(0);
            for (int channel : kSteppedChannels)
                TimeScaleManager::FadeChannelScale(channel, kSteppedScale, kSteppedFrames);
            return 1;
        }
        if (CheckWallJump() != 0) {
            ResetCombo(0);
            return 1;
        }
    }
    if (CheckAccessoryAction(0) != 0)
        return 1;
    if (CheckDropCarriedInput() != 0)
        return 1;
    // AutoAttack takes over completely here, so the window handling and the shooting below do not
    // run.
    if (IsAutoInputAccessory())
        return AutoAttack(mode);
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const bool handAllowed =
        !(mode == 6 && sets.GetActiveWeapon(0) != kWeaponCodeSpecialOnly) && (mControlBlock & kBlockHand) == 0 &&
        !IsTutorialLocked(kTutorialLockHand);
    const bool specialsAllowed = !IsTutorialLocked(kTutorialLockSpecial);
    if (windows.Window(kHandWindow) != 0 && handAllowed) {
        // The press is spent before the moves are tried, so in modes 3 and 5 it is gone even when
        // no special starts; control then goes on to the foot.
        windows.Window(kHandWindow) = 0;
        ApplyWeaponSetSwitch(1);
        // A target is sought before the moves because TryPullAction is given mLockTarget.
        if (mLockOnHeld == 0 && mLockTarget == nullptr)
            AcquireLockTarget(1);
        if ((specialsAllowed && CheckHandSpecial(mode) != 0) || SelectHeldHandAction(mode) != 0)
            return 1;
        // The line pull on a tilted player, as the foot's leap below.
        if (mode != 3 && mode != 5 && TryPullAction(mLockTarget) != 0)
            return 1;
        if (mode != 3 && mode != 5)
            return ComboStep(0, 0);
    }
    const bool footAllowed =
        !(mode == 6 && sets.GetActiveWeapon(1) != kWeaponCodeSpecialOnly) && (mControlBlock & kBlockFoot) == 0 &&
        !IsTutorialLocked(kTutorialLockFoot) && !GroundFootBlocked();
    // The foot window is not spent up front as the hand's is. In modes 4 and 5 it stays open
    // unless a special clears it, so the press can still count in a later call.
    if (windows.Window(kFootWindow) != 0 && footAllowed) {
        ApplyWeaponSetSwitch(1);
        if (mLockOnHeld == 0 && mLockTarget == nullptr)
            AcquireLockTarget(1);
        if ((specialsAllowed && CheckFootSpecial(mode) != 0) || SelectHeldFootAction(mode) != 0)
            return 1;
        if (mode != 4 && mode != 5) {
            windows.Window(kFootWindow) = 0;
            // Tried before the combo, so a reachable target on a tilted surface gets the kick in
            // place of an ordinary foot step. A null target simply fails.
            if (CheckWallKickTarget(mLockTarget) != 0)
                return 1;
            return ComboStep(1, 0);
        }
    }
    if (mode != 6) {
        if (TryStartShooting() != 0 || TryStartAction8(mode) != 0)
            return 1;
        mNoAttackInput = 1;
    }
    return 0;
}

// True when the stick points more than 90 degrees away from the locked target, or from the
// player's own facing when there is no target. Without lock-on held it is false, so the finishers
// that depend on it need lock-on.
bool pl0000::IsBackTurned() const
{
    if (mLockOnHeld == 0)
        return false;
    // The cast is needed because the helpers are called on a non-const player; nothing is written
    // through it here.
    auto* self = const_cast<pl0000*>(this);
    const float heading = mLockTarget != nullptr ? self->GetAngleToPos(mLockTarget->Position()) : self->Angles().y;
    return cPlayerStick::AngleBetween(heading, stick.mStickYaw) > Hw::kHalfPi;
}

int pl0000::CheckWallJump()
{
    if (IsGrounded() || mWallJumpUsed != 0 || (mPadInput.pressed & cGameProgress::GetActionButtons(kJumpButton)) == 0)
        return 0;
    const D3DXVECTOR4& root = Position();
    cColInfo info;
    // Centre height and probe size are both 1.2, so the sphere reaches down to the root position
    // and no lower.
    if (ColQueryThreadSphereInfo(&info, D3DXVECTOR4(root.x, root.y + kWallProbe, root.z, 1.0f), kWallProbe,
                                 kWallMask, 0, nullptr) == 0 ||
        (info.surfaceFlags & kNoWallSurface) != 0)
        return 0;
    // The normal is turned into the player's own frame, so a wall is judged against the player's
    // up and not the world's. A y between -0.7 and 0.7 counts as wall; beyond that it is floor or
    // ceiling to the player.
    const D3DXVECTOR3 normal = ObjMath::Turned(Hw::Xyz(info.normal), InverseRotationMatrix());
    if (!(normal.y > -kWallUpright && normal.y < kWallUpright))
        return 0;
    mRiseTimer = kRiseFrames;
    mWallJumpUsed = 1;
    // Clearing the count gives back both air dives after a wall jump. mWallJumpUsed, by contrast,
    // blocks a second wall jump until it is cleared elsewhere.
    mAirDodgeCount = 0;
    mJumpCooldown = kJumpCooldownFrames;
    airJumpWord = 1;
    const float input = stick.IsPushed() ? stick.mStickYaw : Angles().y;
    // Heading of the wall's outward side. With a normal of (1, 0, 0) it is a quarter turn; a stick
    // yaw of an eighth turn is within 90 degrees and passes 1, while the opposite heading passes
    // 0.
    const float away = std::atan2(info.normal.x, info.normal.z);
    SetAction(kModeNormal, kActionWallJump, 0, cPlayerStick::AngleBetween(input, away) <= Hw::kHalfPi ? 1 : 0);
    return 1;
}

int pl0000::CheckWallKickTarget(cObj* target)
{
    auto* g = dynamic_cast<cGameObj*>(target);
    // A null or foreign object fails the cast and ends here. The player must also be tilted: an up
    // axis whose world y exceeds 0.7, less than about 45 degrees of lean, is refused.
    if (g == nullptr || Root().world._22 > kWallUpright || !IsLiveTarget(g) || g->CanBeFlung() == 0)
        return 0;
    const D3DXVECTOR4& at = Position();
    const D3DXVECTOR4& p = g->Position();
    // Squared lengths avoid a root. An offset of (2, 2, 1) gives 9, which equals the limit and
    // still passes.
    if (ObjMath::Square(p.x - at.x) + ObjMath::Square(p.y - at.y) + ObjMath::Square(p.z - at.z) >
        ObjMath::Square(kWallKickRange))
        return 0;
    linkPartner = g;
    wallKick = 1;
    hitStopLength = kWallKickStop;
    // The link fields are reset before the kick action starts, so no state or damage from an
    // earlier pairing carries over.
    pairedHold.linkedFrame = 1;
    pairedHold.linkState = 0;
    pairedHold.linkDamage = 0;
    SetAction(kModeNormal, kActionWallKick, 0, 0);
    return 1;
}

int pl0000::StartAirDive()
{
    ++mAirDodgeCount;
    diveWord = 1;
    SetAction(kModeNormal, kActionAirDive, 0, 0);
    return 1;
}

// Dives wait for mRiseTimer, which a jump sets to 15, and stop at two until mAirDodgeCount is
// cleared. The foot slide wants that timer still running, so the two can't both apply at the same
// moment.
bool pl0000::CanAirDive() const
{
    return mRiseTimer <= 0.0f && diveCooldown <= 0.0f && mAirDodgeCount < kAirDives;
}

// Picks a hand move by priority: follow-up, spun stick, back flick, repeated flick, then a fully
// pushed stick under lock-on. Returning 0 leaves the press to the held-weapon moves, the pull or
// the combo in CheckAttackInput.
int pl0000::CheckHandSpecial(int mode)
{
    // The sequence flag and the timer lead to the same action and step; the last argument tells
    // them apart, 0 for the flag and 1 for the timer.
    if (motion.seq.TestFlagB(kFollowUpSeqBit) != 0) {
        SetAction(kModeNormal, kActionFollowUp, kFollowUpStep, 0);
        return 1;
    }
    if (followUpTimer > 0.0f) {
        followUpTimer = 0.0f;
        followUpWindow = 0;
        SetAction(kModeNormal, kActionFollowUp, kFollowUpStep, 1);
        return 1;
    }
    if (OwnsTechnique(kTechSpinHand) && mode != 3 && stick.mStickSpun > 0 && StartHandStrongMove() != 0)
        return 1;
    if (stick.mBackFlick > 0.0f && mode != 6) {
        // Without lock-on the player is turned to the flick first, so the rising special starts
        // facing that way.
        if (mLockOnHeld == 0)
            Angles().y = stick.mFlickYaw;
        if (IsBackTurned())
            return StartHandFinisher();
        if (StartHandRisingSpecial(stick.mFlickYaw) != 0)
            return 1;
    }
    if (stick.mRepeatFlick > 0.0f && StartHandDashSpecial(stick.mRepeatFlickYaw) != 0)
        return 1;
    if (mLockOnHeld == 0 || !stick.IsFullNow())
        return 0;
    if (IsBackTurned())
        return StartHandFinisher();
    if (launchWindow > 0.0f) {
        // The window is used up whichever branch follows. In the air, codes 2 and 16 give action
        // 96, codes 3, 6 and 14 fall to a combo step, and the rest give 56; on the ground it is
        // always the combo step.
        launchWindow = 0.0f;
        const int code = gGameProgress.weaponSets.GetActiveWeapon(0);
        if (!IsGrounded() && (code == 2 || code == 16)) {
            SetAction(kModeNormal, kActionAirLaunchB, 0, 0);
            return 1;
        }
        if (!IsGrounded() && code != 3 && code != 6 && code != 14) {
            SetAction(kModeNormal, kActionAirLaunch, 0, 0);
            return 1;
        }
        return ComboStep(0, 0);
    }
    return StartHandDashSpecial(Angles().y);
}

// Works as the hand version does, but clears the foot window itself in most branches, because
// CheckAttackInput returns at once on success without clearing it.
int pl0000::CheckFootSpecial(int mode)
{
    const bool ground = IsGrounded();
    if (OwnsTechnique(kTechSpinFoot) && stick.mStickSpun > 0 && StartFootStrongMove() != 0)
        return 1;
    if (stick.mBackFlick > 0.0f) {
        ResetCombo(0);
        windows.Window(kFootWindow) = 0;
        if (IsBackTurned())
            return StartFootFinisher();
        if (StartFootRisingSpecial(stick.mFlickYaw) != 0)
            return 1;
    }
    // The first flick timer must be running while the back flick window is closed, so a back flick
    // isn't taken for a dive.
    const bool diveWindow = stick.mFlickTimerA > 0.0f && !(stick.mBackFlickWindow > 0.0f);
    if (OwnsTechnique(kTechAirDive) && diveWindow && !ground && CanAirDive())
        return StartAirDive();
    if (stick.mRepeatFlick > 0.0f) {
        if (ground && OwnsTechnique(kTechFootDash)) {
            ResetCombo(0);
            windows.Window(kFootWindow) = 0;
            if (StartFootDashSpecial(stick.mRepeatFlickYaw) != 0)
                return 1;
        } else if (!ground && OwnsTechnique(kTechAirDive) && CanAirDive()) {
            ResetCombo(0);
            windows.Window(kFootWindow) = 0;
            return StartAirDive();
        }
    }
    if (mLockOnHeld != 0 && stick.IsFullNow()) {
        if (IsBackTurned())
            return StartFootFinisher();
        if (ground) {
            ResetCombo(0);
            windows.Window(kFootWindow) = 0;
            if (StartFootDashSpecial(Angles().y) != 0)
                return 1;
        } else if (OwnsTechnique(kTechAirDive) && CanAirDive()) {
            ResetCombo(0);
            windows.Window(kFootWindow) = 0;
            return StartAirDive();
        }
    }
    // Needs real upward speed, above 0.1, as well as a recent jump, so a player already falling
    // gets no slide.
    if (mode != 4 && mode != 5 && !ground && mVelocity.y > kRisingSpeed && mRiseTimer > 0.0f)
        return StartFootSlide();
    return 0;
}

// Starts the held weapon's own move, chosen by object id and by ground or air. Returning 0 lets
// the caller go on to its ordinary attacks.
int pl0000::StartTakenWeaponMove(bool foot)
{
    cObj* held = HeldObject();
    if (held == nullptr || mTakenWeaponReady == 0 || mPendingMoveArg != 0 || thrownObjectOut != 0)
        return 0;
    // A worn-out object waits for its release; a part away keeps it busy.
    if (cEnemyWeapon* w = HeldWeapon(); w != nullptr && (w->IsBroken() != 0 || w->busy != 0))
        return 0;
    const cTakenMoves& t = TakenMovesOf(held->objId);
    // For such a weapon the hand press also empties the foot window, so a foot press made at
    // nearly the same time does not start a second move.
    if (t.eatsFoot)
        windows.Window(kFootWindow) = 0;
    const int air = IsGrounded() ? 0 : 1;
    SetAction(kModeNormal, foot ? t.foot[air] : t.hand[air], 0, 0);
    return 1;
}

int pl0000::SelectHeldHandAction(int mode) { return mode == 3 ? 0 : StartTakenWeaponMove(false); }
int pl0000::SelectHeldFootAction(int mode) { return mode == 5 ? 0 : StartTakenWeaponMove(true); }

int pl0000::CheckAccessoryAction(int needCooldown)
{
    // A nonzero argument demands that accessoryCooldown is still running; CheckAttackInput passes
    // 0 and skips the test.
    if (needCooldown != 0 && accessoryCooldown <= 0.0f)
        return 0;
    const WeaponSetState& sets = gGameProgress.weaponSets;
    // The second play mode counts as having one of the three accessories equipped.
    bool equipped = InSecondPlayMode();
    for (int id : kAccessoryIds)
        equipped = equipped || sets.IsAccessoryEquipped(id) != 0;
    if (!equipped)
        return 0;
    // Both attack buttons must be held together. The held state is read, not the fresh press, so
    // they needn't go down on the same frame.
    if ((mPadInput.down & cGameProgress::GetActionButtons(0)) == 0 ||
        (mPadInput.down & cGameProgress::GetActionButtons(1)) == 0)
        return 0;
    if (HasOrbsOrCharge() != 0 || accessoryLockTimer > 0.0f || !IsGrounded() || cGameProgress::IsGaugeAtLeast200() == 0)
        return 0;
    SetAction(kModeNormal, kActionAccessory, 0, 0);
    return 1;
}

// Decides between jumps and evades, which share input. Double presses come first, then a fresh
// jump press, then the stored jump window. It returns 1 when an action has started; 0 may also
// mean that the press was refused.
int pl0000::CheckJumpEvadeInput()
{
    if (vitality <= 0)
        return 0;
    if (CheckStatusHits() != 0)
        return 1;
    if (mNoTargeting != 0 || movementLock != 0)
        return 0;
    const bool ground = IsGrounded();
    const bool pushed = stick.mStickMag2 > kPushed;
    const bool jumpLocked = IsTutorialLocked(kTutorialLockJump);
    const bool dodgeLocked = (mControlBlock & kBlockEvade) != 0 || IsTutorialLocked(kTutorialLockDodge);
    if (ground && carrying == 0 && !dodgeLocked)
        mDodgeOpen = 1;
    if (mLateParryWindow <= 0.0f && carrying == 0) {
        // A double press: the first one only sets mDodgeTapAir to 15, and another while that timer
        // is above zero starts the air jump. The ground version below works alike but also needs
        // the stick pushed.
        if (OwnsTechnique(kTechAirJump) && airJumpAllowed != 0 && airJumpFloat > 0.0f && mFormRequest == 0 &&
            windows.Window(kJumpWindow) != 0 && !ground && !jumpLocked) {
            if (mDodgeTapAir > 0.0f) {
                windows.Window(kJumpWindow) = 0;
                SetAction(kModeNormal, kActionAirJump, 0, 0);
                return 1;
            }
            mDodgeTapAir = kDoublePressFrames;
        }
        if (OwnsTechnique(kTechDoubleStep) && ground && windows.Window(kJumpWindow) != 0 && pushed && !dodgeLocked) {
            if (mDodgeTapGround > 0.0f) {
                mDodgeTapGround = 0.0f;
                windows.Window(kJumpWindow) = 0;
                SetAction(kModeNormal, kActionDoubleStep, 0, 0);
                return 1;
            }
            mDodgeTapGround = kDoublePressFrames;
        }
    }
    const bool hitEvadeAllowed = OwnsTechnique(kTechHitEvade) && evadeCooldown <= 0.0f;
    // Outside the late parry window this is the plain evade, 17 for mDodgeCount 0 to 3 and 18 from
    // 4 on. Inside it only the hit evade is possible, which needs technique 4 and a finished
    // cooldown.
    auto evade = [&]() {
        if (mLateParryWindow <= 0.0f) {
            SetAction(kModeNormal, mDodgeCount < kEvadeChain ? kActionEvade : kActionEvadeLast, 0, 0);
            return 1;
        }
        if (!hitEvadeAllowed)
            return 0;
        windows.Window(kJumpWindow) = 0;
        SetAction(kModeNormal, kActionHitEvade, 0, 0);
        return 1;
    };
    if ((mPadInput.pressed & cGameProgress::GetActionButtons(kJumpButton)) != 0) {
        // Under lock-on with the stick pushed, the jump button evades on the ground, so this must
        // come before the jump handling.
        if (mLockOnHeld != 0 && pushed && carrying == 0 && !dodgeLocked && ground)
            return evade();
        if ((mControlBlock & kBlockJump) != 0 || jumpLocked || mLateParryWindow > 0.0f)
            return 0;
        // In the air a count of 1 still allows a second jump, unless mDoubleDamageFlag or carrying
        // is set; a count of 2 refuses every further one. On the ground the count isn't tested.
        if (!ground && (mJumpCount > 1 || (mJumpCount != 0 && (mDoubleDamageFlag != 0 || carrying != 0))))
            return 0;
        // Asked before the cooldown test, so a bounce can start while mJumpCooldown is still
        // running.
        if (CheckBounceRequest() != 0)
            return 1;
        if (mJumpCooldown > 0.0f)
            return 0;
        ++mJumpCount;
        jumpHintTimer = kJumpHintFrames;
        mRiseTimer = kRiseFrames;
        // The rise uses up a jump like any other but leaves the combo and mJumpCooldown untouched.
        if (mFormRequest == 1) {
            SetAction(kModeNormal, kActionRise, 0, 0);
            return 1;
        }
        ResetCombo(0);
        mJumpCooldown = kJumpCooldownFrames;
        if (!ground)
            airJumpWord = 1;
        SetAction(kModeNormal, kActionJump, 0, 0);
        return 1;
    }
    // With the automatic input accessory an attack press stands in for the evade press, when the
    // first hurt volume is hit or a late parry can be used. The block below then handles it as a
    // normal press.
    if (IsAutoInputAccessory() && (windows.Window(kHandWindow) != 0 || windows.Window(kFootWindow) != 0) &&
        (mHurtVol[0].IsHit() != 0 || (mLateParryWindow > 0.0f && OwnsTechnique(kTechHitEvade))))
        windows.Window(kJumpWindow) = windows.length[kJumpWindow];
    if (windows.Window(kJumpWindow) != 0 && carrying == 0 && (OwnsTechnique(kTechGroundlessEvade) || ground) &&
        !dodgeLocked) {
        if (mLateParryWindow > 0.0f)
            return evade();
        windows.Window(kJumpWindow) = 0;
        SetAction(kModeNormal, mDodgeCount < kEvadeChain ? kActionEvade : kActionEvadeLast, 0, 0);
        return 1;
    }
    // An unused press is dropped here; otherwise the one that armed a double-press timer could be
    // read as its own second press on the next call.
    windows.Window(kJumpWindow) = 0;
    neutralCheck = 1;
    noJump = 1;
    return 0;
}

// Makes the requested set the active one. Without force it needs technique 22; mWeaponSwitchLock
// stops even a forced switch. When both sets already agree it returns early, which is why attack
// presses can call it freely without losing the combo.
void pl0000::ApplyWeaponSetSwitch(int force)
{
    if ((force == 0 && !OwnsTechnique(kTechFreeSwitch)) || mWeaponSwitchLock != 0)
        return;
    WeaponSetState& sets = gGameProgress.weaponSets;
    if (sets.GetRequestedSet() == sets.GetActiveSet())
        return;
    sets.ApplyRequestedSet();
    for (int slot = 0; slot < kAimSlots; ++slot)
        InitSlotAim(slot, 0);
    followUpTimer = 0.0f;
    ResetCombo(0);
    mHoldPose = 0;
}

// Only changes the requested set and plays its effect. The active set follows when
// ApplyWeaponSetSwitch runs, for instance at the next accepted attack press.
void pl0000::CheckWeaponSwitchButton()
{
    if (hp <= 0 || mHeld != 0 || rideActive != 0 || ridingEnemy != 0 || mForcedAction != 0 || scriptHold != 0 ||
        weaponSwitchBlock != 0 || !OwnsTechnique(kTechFreeSwitch) || IsTutorialLocked(kTutorialLockWeaponChange))
        return;
    for (int flag : kSwitchStateFlags)
        if (IsStateFlag(flag) != 0)
            return;
    if ((mPadInput.pressed & cGameProgress::GetActionButtons(kSwitchButton)) == 0)
        return;
    WeaponSetState& sets = gGameProgress.weaponSets;
    sets.CycleRequestedSet();
    EspManager::CallEffectOnObject(kCoreBank, sets.GetRequestedSet() == 0 ? kSwitchEffect0 : kSwitchEffect1,
                                   &timeScaleHandle, this, -1, nullptr, 0);
}

void pl0000::EnterWeaponSet2()
{
    gGameProgress.weaponSets.SelectThirdSet();
    ApplyWeaponSetSwitch(1);
}

// Does nothing unless the third set is the requested one, so an unmatched call leaves the player's
// choice alone.
void pl0000::LeaveWeaponSet2()
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    if (sets.GetRequestedSet() != WeaponSetState::kThirdSet)
        return;
    sets.LeaveThirdSet();
    ApplyWeaponSetSwitch(1);
}

// Sets requested and active together, bypassing the lock and technique tests of
// ApplyWeaponSetSwitch.
void pl0000::SwitchToWeaponSet(int set)
{
    gGameProgress.weaponSets.SetBothSets(set);
    followUpTimer = 0.0f;
    ResetCombo(0);
}

// Seated at the turret the forced death is the turret's death (405).
void pl0000::ForceDeath()
{
    SetAction(kModeNormal, turretActive != 0 ? kActionTurretDeath : kActionForcedDeath, 0, 0);
    vitality = 0;
    hp = 0;
}

// Differs from ForceDeath only away from the turret, where the last argument is 1.
void pl0000::ForceDeathAlt()
{
    SetAction(kModeNormal, turretActive != 0 ? kActionTurretDeath : kActionForcedDeath, 0, turretActive != 0 ? 0 : 1);
    vitality = 0;
    hp = 0;
}

// Refuses a player who is already dead or attached and reports this with 0, so a repeated call
// cannot restart the death action.
int pl0000::ForceDeathIfAlive()
{
    if (hp <= 0 || IsAttached() != 0)
        return 0;
    hp = 0;
    vitality = 0;
    SetAction(kModeNormal, kActionDeath, 0, 0);
    return 1;
}

// Fills both entries, the root position and then the body centre, so the caller must supply room
// for two.
void pl0000::GetTriggerPoints(D3DXVECTOR3 out[2])
{
    const D3DXVECTOR4& p = Position();
    out[0] = D3DXVECTOR3(p.x, p.y, p.z);
    out[1] = D3DXVECTOR3(centre.x, centre.y, centre.z);
}

int pl0000::CanTrigger() const
{
    return vitality > 0 ? 1 : 0;
}
