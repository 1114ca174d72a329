// The set of hand codes 2 and 16: its check rows, the ground and air
// strings (95-98), the held attacks (99 on the ground, 107 in the air) and
// the rows of the handler tables.

#include "player/action/wset/Wp00a9Set.h"

#include "esp/EspCallEffect.h"
#include "state/GameProgress.h"
#include "sound/SoundApi.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>

using own_moves::A;
using own_moves::B;
using own_moves::cCheckRule;
using own_moves::eEnd;
using own_moves::eFrame;
using own_moves::eInput;
using own_moves::eJump;
using own_moves::kNoRepel;

namespace wset::gun {

namespace {

constexpr std::int8_t kAlways = 127;

constexpr int kLandedStep101 = 13;
// These two are step numbers of ExecGunAirHeld: 5 is its dive and 6 its impact. CheckExtras
// compares and sets them from outside, so renumbering that switch means changing them here too.
constexpr int kAirHeldDive = 5;
constexpr int kAirHeldImpact = 6;
constexpr float kDiveLimit = 45.0f;
constexpr float kShortDiveLimit = 20.0f;

// 95: after an evade started with the hand button down, the hold runs.
void HoldThroughEvade(pl0000& p)
{
    // Works only while the action is still the evade and the hand button is down. The set-up
    // matches the one in step 0 of action 99, with the running loop stopped first so that its
    // handle isn't overwritten while it still sounds.
    if (p.action != kEvadeAction || p.IsButtonDown(kHandButton) == 0)
        return;
    p.StartWeaponHold(1);
    p.weaponHoldTime = 0.0f;
    p.weaponHoldLevel = 0;
    p.weaponHoldEffectsOn = 1;
    StopHoldSound(p);
    p.weaponHoldSound = static_cast<std::uint32_t>(p.PlaySe(kHoldLoopCue, kCues, 1, 0));
}

// CheckRuleOf finds a row by action minus kFirst, so the rows must stay in action order without
// gaps. Row 112 keeps 113 to 115 in place even though FillWeaponSetRows gives 112 its own check
// handler.
constexpr cCheckRule kRules[kLast - kFirst + 1] = {
    {{0, 0, 0, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick, true, 0, 0, false, &HoldThroughEvade},  // 95
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kFall},                                     // 96
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},                                    // 97
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},                                    // 98
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},                                    // 99
    {{0, 0, 0, 0}, 0, eInput::kW3, eJump::kAlways, eEnd::kGroundStick, false, 3, kAlways},             // 100
    {{0, 0, 0, 0}, 0, eInput::kW3, eJump::kAlways, eEnd::kGroundStick, false, 3, kAlways},             // 101
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},                              // 102
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},                              // 103
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},                              // 104
    {{0, 0, 0, 0}, 0, eInput::kW3, eJump::kAlways, eEnd::kGroundStick},                                // 105
    {{0, 0, 0, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick},                                       // 106
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kNone},                                     // 107
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick, false, 0, 0, true},           // 108
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick, false, 0, 0, true},           // 109
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick, false, 0, 0, true},           // 110
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick, false, 0, 0, true},           // 111
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kNone},                                     // 112 (own check)
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},                                    // 113
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},                                    // 114
    {{kNoRepel, kNoRepel, kNoRepel, kNoRepel}, 2, eInput::kNone, eJump::kAlways, eEnd::kStick},        // 115
};

// The dive gives up once it has fallen too long.
bool DiveTooLong(pl0000& p)
{
    // The limit itself still passes: with timeScale 1 and no short fall mode, a count of 45 dives
    // on and 46 gives up. Action 107 adds timeScale to the count in its dive step, so slowed time
    // stretches the allowance.
    const float limit = p.shortFallMode != 0 ? kShortDiveLimit : kDiveLimit;
    return p.actionWork.Float(kFallFrames) > limit;
}

} // namespace

const cCheckRule* CheckRuleOf(int action)
{
    // Null for an action outside the set; CheckWeaponSet then does nothing.
    return action >= kFirst && action <= kLast ? &kRules[action - kFirst] : nullptr;
}

int SeqK(pl0000& p)
{
    // Picks the motion sequence: 0 for a code other than kCodeB, 1 for kCodeB, and 2 for kCodeB
    // while the timer runs.
    if (p.HandCode() != kCodeB)
        return 0;
    return TimerRunning(p) != 0 ? 2 : 1;
}

// The special mode (companion mode 1) or accessory 11 outside a room
// battle, and a code other than 16.
bool PropsAllowed(pl0000& p) { return p.HasPowerUp() != 0 && p.HandCode() != kCodeB; }

void StopHoldSound(pl0000& p)
{
    // Zero means no sound is held. Clearing the handle after the stop makes a second call harmless
    // and leaves the field free for a new loop.
    if (p.weaponHoldSound != 0)
        SoundStop(p.weaponHoldSound, 3.0f);
    p.weaponHoldSound = 0;
}

// What the rows add before the common check: 113's stick cancel, the air
// dives' landing and give-up.
bool CheckExtras(pl0000& p)
{
    // True means the action was already changed or ended here, and CheckWeaponSet then skips the
    // common check. False lets the common check run, even after a landing has moved the step on.
    switch (p.action) {
    case 101:
        // Landing is tested before the give-up, so a dive that touches ground on the pass it
        // exceeds the limit still counts as landed.
        if (p.step == kLandedStep101 && p.IsGrounded() != 0) {
            p.step = kLandedStep101 + 1;
            return false;
        }
        if (p.step == kLandedStep101 && DiveTooLong(p)) {
            p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
            return true;
        }
        return false;
    case kAirHeld:
        if (p.repelledFlag != 0)
            return false;
        // Here the give-up comes first, the reverse of 101: a dive that is over the limit goes to
        // the fall even if it is grounded on the same pass. Otherwise the landing moves the step
        // to the impact, which ExecGunAirHeld then starts.
        if (p.step == kAirHeldDive && DiveTooLong(p)) {
            p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
            return true;
        }
        if (p.step == kAirHeldDive && p.IsGrounded() != 0)
            p.step = kAirHeldImpact;
        return false;
    case 113:
        // The stick can only cancel before step 6 and when not repelled. The pending move and the
        // combo are cleared before the attack is ended.
        if (p.repelledFlag == 0 && p.step < 6 && p.stick.mStickMag2 > cPlayerStick::kPushed) {
            p.ClearPendingMove();
            p.ResetCombo(0);
            EndAttack(p);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace wset::gun

using namespace wset;
using namespace wset::gun;

void pl0000::CheckWeaponSet()
{
    // The rule is looked up first, so CheckExtras never sees an action outside the set.
    const cCheckRule* rule = CheckRuleOf(action);
    if (rule == nullptr || CheckExtras(*this))
        return;
    own_moves::RunCheck(*this, *rule);
}

namespace {

// 95 and 96 by parameter 0-3: motion, recovery, effect, weapon motions
// (start, recovery; -1 none).
struct cStringHit {
    int motion;
    int recovery;
    int effect;
    int weaponStart;
    int weaponRecovery;
};
constexpr cStringHit kGroundHits[4] = {
    {0x160, 0x281, 10, -1, -1}, {0x162, 0x283, 11, -1, -1}, {0x164, 0x285, 12, -1, -1}, {0x166, 0x287, 13, 8, -1}};
constexpr cStringHit kAirHits[4] = {
    {0x170, 0x171, 20, 26, 27}, {0x172, 0x173, 21, 30, 31}, {0x174, 0x175, 22, 34, 35}, {0x176, 0x177, 23, 41, 42}};
constexpr int kGroundString = 95;
constexpr float kAccessoryWindow = 5.0f;
constexpr float kCompanionDelayLast = 15.0f;
constexpr int kPropsOdd = 58;
constexpr int kPropsEven = 57;

// Keeps a table index in range whatever parameter the action was started with: for last = 3, a
// parameter of 7 gives 3 and -1 gives 0.
int Param(const pl0000& p, int last) { return std::clamp(p.parameter, 0, last); }

} // namespace

// Actions 95 (ground) and 96 (air): the hit, a hold turns it into the held
// attack with the same parameter, else the recovery motion.
void pl0000::ExecGunString()
{
    // Step 0 starts the hit and step 1 plays it and decides: a hold changes to action 99 or 107,
    // otherwise steps 2 and 3 start and play the recovery. The common tail runs after each pass
    // that did not end the attack.
    const bool air = action != kGroundString;
    const int n = Param(*this, 3);
    const cStringHit& hit = air ? kAirHits[n] : kGroundHits[n];
    RaiseMarks(*this, kMarkAttack | kMarkBuffers);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0: {
            NoteStart(*this);
            StartAttack(*this, 0);
            // Only the first ground hit takes its motion from kOwnPack; the other ground hits and
            // all air hits use kPack. With kCodeA that first hit also opens the accessory window.
            const bool own = !air && n == 0;
            const int k = own && HandCode() == kCodeA ? 0 : SeqK(*this);
            StartMotion(*this, own ? kOwnPack : kPack, hit.motion, k, kStartBlend);
            if (own && HandCode() == kCodeA)
                accessoryActionWindow = kAccessoryWindow;
            EffectPair(*this, hit.effect);
            WeaponMotion(*this, hit.weaponStart);
            // The air hit starts without rise or fall left over from the move before it.
            if (air)
                mVelocity.y = 0.0f;
            weaponHoldTime = 0.0f;
            weaponHoldLevel = 0;
            actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
            attackHold = 0;
            attackFaceTimer = kTurnFrames;
            DischargeAndFlash(*this);
            // Only the fourth ground hit gets a delay, 15, and it is cleared again when props are
            // not allowed. Zero means that step 1 never signals the companion.
            actionWork.SetFloat(kCompanionDelay, !air && n == 3 ? kCompanionDelayLast : 0.0f);
            // The prop kind alternates along the string: parameters 0 and 2 spawn 57, parameters 1
            // and 3 spawn 58.
            if (PropsAllowed(*this) == false)
                actionWork.SetFloat(kCompanionDelay, 0.0f);
            else
                SpawnSpecialProp(n % 2 == 1 ? kPropsOdd : kPropsEven);
            go(1);
            return eFrame::kOn;
        }
        case 1: {
            // The test for a value above zero comes first, so a hit without a delay neither counts
            // down nor flags the companion.
            if (actionWork.Float(kCompanionDelay) > 0.0f && own_moves::CountDown(*this, kCompanionDelay))
                FlagCompanionWeaponUse(0);
            // The result is kept rather than acted on at once, so damping and hold detection still
            // run on the last pass, before the choice below.
            const bool finished = UpdateActionMotion() != 0;
            DampByTarget(*this);
            DetectHold(*this);
            // Either window or the end of the motion closes the hit. The parameter is passed on,
            // so ground hit 2 enters action 99 with wind-up 0x1f4. SetPlayerAction is followed by
            // kOn, not kLeft, so the tail still runs on this pass.
            if (finished || A(*this, kCancelWindow) || A(*this, kExitPoint)) {
                if (HeldOrInRange(*this))
                    SetPlayerAction(kModeNormal, air ? kAirHeld : kHeldGround, 0, parameter);
                else
                    step = 2;
            }
            return eFrame::kOn;
        }
        case 2:
            // The recovery turns again but is not a new attack for the count.
            mPauseWindowAlt = 1;
            TurnForAttack(0);
            // The recovery uses sequence 0 for every hand code, unlike the hit, which goes through
            // SeqK.
            StartMotion(*this, kPack, hit.recovery, 0, kStartBlend);
            WeaponMotion(*this, hit.weaponRecovery);
            go(3);
            return eFrame::kOn;
        case 3:
            if (UpdateActionMotion() != 0) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            DampByTarget(*this);
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    CommonTail(*this);
    VibrationWindows(*this);
}

namespace {

struct cDelayedHit {
    int ground;
    int air;
    int effect;
    int weapon;
    int heldParameter;  // 99's parameter (-1: no held follow-up)
    int prop;           // SpawnSpecialProp kind, or -TrySpecialPropAttack kind
};
// Held parameters 4 and 5 select the last two entries of kWindUps, 0x27f and 0x28b. The third hit
// has no held follow-up, and its prop of -24 becomes TrySpecialPropAttack(24).
constexpr cDelayedHit kDelayed[3] = {
    {0x276, 0x27c, 80, -1, 4, 59}, {0x277, 0x27d, 81, -1, 5, 60}, {0x278, 0x27e, 82, 23, -1, -24}};
constexpr int kGroundDelayed = 97;

} // namespace

// Actions 97 (ground) and 98 (air): one motion, the held follow-up at A6.
void pl0000::ExecGunDelayed()
{
    const bool air = action != kGroundDelayed;
    const int n = Param(*this, 2);
    const cDelayedHit& hit = kDelayed[n];
    RaiseMarks(*this, kMarkAttack | kMarkBuffers);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        // Unlike ExecGunString there is no separate recovery: one motion covers the whole attack,
        // and it either runs out or is cut short by the held follow-up.
        if (step == 0) {
            NoteStart(*this);
            StartAttack(*this, 0);
            StartMotion(*this, kPack, air ? hit.air : hit.ground, SeqK(*this), kStartBlend);
            EffectPair(*this, hit.effect);
            WeaponMotion(*this, hit.weapon);
            weaponHoldTime = 0.0f;
            weaponHoldLevel = 0;
            actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
            attackHold = 0;
            attackFaceTimer = kTurnFrames;
            DischargeAndFlash(*this);
            go(1);
            return eFrame::kOn;
        }
        const bool finished = UpdateActionMotion() != 0;
        if (air)
            DampByTarget(*this);
        else
            DampPlain(*this);
        DetectHold(*this);
        // Tested before the end of the motion, so a hold wins when both fall on one pass. On the
        // ground, hit 1 becomes action 99 with parameter 5; in the air the hit number is passed,
        // but action 107 does not read it.
        if (hit.heldParameter >= 0 && A(*this, kExitPoint) && HeldOrInRange(*this)) {
            SetPlayerAction(kModeNormal, air ? kAirHeld : kHeldGround, 0, air ? n : hit.heldParameter);
            return eFrame::kOn;
        }
        if (finished) {
            EndAttack(*this);
            return eFrame::kLeft;
        }
        return eFrame::kOn;
    });
    if (f == eFrame::kLeft)
        return;
    CommonTail(*this);
    if (A(*this, kSpecialPropWindow) && PropsAllowed(*this)) {
        // The sign chooses the call: a positive kind is spawned, a negative one is negated and
        // tried as an attack.
        if (hit.prop > 0)
            SpawnSpecialProp(hit.prop);
        else
            TrySpecialPropAttack(-hit.prop);
    }
    VibrationWindows(*this);
}

namespace {

// 99's wind-ups by parameter 0-5.
constexpr int kWindUps[6] = {0x1f2, 0x1f3, 0x1f4, 0x1f5, 0x27f, 0x28b};
constexpr int kHoldLoopStart = 0x168;
constexpr int kHoldLoop = 0x169;
constexpr int kHoldLoopTop = 0x16b;
constexpr int kRelease = 0x16a;
constexpr int kReleaseStep = 6;
constexpr int kLevelTopCue = 28;
constexpr int kHitEffect = 40;
constexpr float kReleaseFlash = 24.0f;
constexpr float kReleaseVibration = 15.0f;
constexpr int kReleaseProps[3] = {63, 64, 65};
constexpr int kReleaseEffects[3] = {17, 18, 19};

// The release's sequence: by level with code 2; with code 16 "_5" while
// the timer runs or at level 2, "_4" at level 1, "_3" at level 0.
int ReleaseSeq(pl0000& p, int level)
{
    // The level must already be clamped to 0-2, since with the other codes it is returned as the
    // sequence. With kCodeB, level 0 gives 3, or 5 while the timer runs.
    if (p.HandCode() != kCodeB)
        return level;
    return TimerRunning(p) != 0 || level >= 2 ? 5 : 3 + level;
}

// The hold steps (1, 3, 5): the running word, the pieces kept out of their
// automatic return, the automatic target taken.
void Holding(pl0000& p)
{
    // Called on each pass of the hold steps, not just once. Either weapon piece may be missing. A
    // lock target replaces the attack target; without one the present attack target stays.
    p.frame.weaponHoldRunning = 1;
    for (cPlayerWeapon* w : {HandWeapon(p), SecondPiece(p)})
        if (w != nullptr)
            w->autoReturn = 0;
    if (p.mLockTarget != nullptr)
        p.mAttackTarget = p.mLockTarget;
}

} // namespace

// Action 99: wind-up, the hold loop while the hand button stays down (the
// level grows at 60 and 120 frames), the release by level.
void pl0000::ExecGunHeld()
{
    // The steps go wind-up (0, 1), loop start (2, 3), loop (4, 5) and release (6, 7). Even steps
    // start a motion and odd ones play it; letting the button go in step 3 or 5 jumps straight to
    // 6.
    const int n = Param(*this, 5);
    RaiseMarks(*this, kMarkAttack | kMarkBuffers);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            StartMotion(*this, kPack, kWindUps[n], 0, 5.0f);
            WeaponMotion(*this, n == 3 ? 9 : 4);
            // Parameters 1, 2 and 3 give the second piece motions 4, 5 and 6; the others share
            // motion 3.
            SecondPieceMotion(*this, n >= 1 && n <= 3 ? 3 + n : 3);
            KeyedEffectPair(*this, kHoldEffect, kHoldKey);
            StartWeaponHold(1);
            weaponHoldTime = 0.0f;
            weaponHoldLevel = 0;
            weaponHoldEffectsOn = 1;
            // The old loop has to stop before its handle is replaced on the next line, or nothing
            // could stop it later.
            StopHoldSound(*this);
            weaponHoldSound = static_cast<std::uint32_t>(PlaySe(kHoldLoopCue, kCues, 1, 0));
            go(1);
            return eFrame::kOn;
        // The wind-up has no button test and adds no hold time, so a button let go here is first
        // noticed in step 3.
        case 1:
            Holding(*this);
            if (UpdateActionMotion() != 0)
                step = 2;
            DampPlain(*this);
            return eFrame::kOn;
        case 2:
            StartMotion(*this, kPack, kHoldLoopStart, 0, 5.0f);
            SecondPieceMotion(*this, 1);
            go(3);
            return eFrame::kOn;
        case 3:
        case 5: {
            Holding(*this);
            // Only step 3 cares whether its motion ends, since that leads into the loop. Step 5
            // advances the motion and ignores the result, so it stays until a release.
            const bool finished = step == 3 && UpdateActionMotion() != 0;
            if (step == 5)
                UpdateActionMotion();
            DampPlain(*this);
            const bool up = IsButtonDownUnlessPressed(kHandButton, kFootButton) == 0;
            // With the auto input accessory the pad bits are read directly as well: once the loop
            // has reached level 2 and the hand button is not down on the pad, the release comes by
            // itself.
            const bool autoUp = step == 5 && IsAutoInputAccessory() && weaponHoldLevel >= 2 &&
                                (mPadInput.down & cGameProgress::GetActionButtons(kHandButton)) == 0;
            if (up || autoUp) {
                step = kReleaseStep;
                return eFrame::kOn;
            }
            // Hold time grows by timeScale rather than by one: two passes at 0.5 add as much as
            // one at full speed. The pass that releases adds nothing.
            weaponHoldTime += timeScale;
            if (finished)
                step = 4;
            return eFrame::kOn;
        }
        case 4:
            // The loop motion is chosen once, on entry, from the level reached so far. The top
            // loop blends in over 12 instead of 5.
            if (weaponHoldLevel >= 2)
                StartMotion(*this, kPack, kHoldLoopTop, kMotionNone, 12.0f);
            else
                StartMotion(*this, kPack, kHoldLoop, kMotionNone, 5.0f);
            SecondPieceMotion(*this, 1);
            go(5);
            return eFrame::kOn;
        case kReleaseStep: {
            // The clamp keeps the level inside the three-entry effect and prop tables below.
            const int level = std::clamp(weaponHoldLevel, 0, 2);
            StartMotion(*this, kPack, kRelease, ReleaseSeq(*this, level), 2.0f);
            if (level >= 2)
                PlaySe(kLevelTopCue, kCues, 1, 0);
            SecondPieceMotion(*this, 2);
            // A running timer gives the top effect even at level 0, while the prop further down
            // still follows the real level.
            EffectPair(*this, TimerRunning(*this) != 0 ? kReleaseEffects[2] : kReleaseEffects[level]);
            ClearPendingMove();
            weaponHoldFlashTimer = kReleaseFlash;
            TurnForAttack(2);
            attackFaceTimer = kTurnFrames;
            // Arms the hit effect of step 7, which clears the flag on its first hit so that it
            // plays once per release.
            actionWork.SetWordA(kHitEffectFlag, 1);
            if (PropsAllowed(*this))
                SpawnSpecialProp(kReleaseProps[level]);
            actionWork.SetFloat(kSecondTimer, kReleaseVibration);
            go(7);
            return eFrame::kOn;
        }
        case 7: {
            // The rumble lasts while the second timer runs, 15 from the release, and its strength
            // follows the level. Level 0 counts down too but does not vibrate.
            if (actionWork.Float(kSecondTimer) > 0.0f) {
                own_moves::CountDown(*this, kSecondTimer);
                if (weaponHoldLevel == 1)
                    Vibrate(0.5f, 0.5f, 2);
                else if (weaponHoldLevel >= 2)
                    Vibrate(1.0f, 1.0f, 2);
            }
            DampPlain(*this);
            if (UpdateActionMotion() != 0) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            if (weaponHoldLevel >= 2 && actionWork.WordA(kHitEffectFlag) != 0 && AnyAttackHit() != 0) {
                actionWork.SetWordA(kHitEffectFlag, 0);
                EspManager::CallEffectOnObject(static_cast<std::uint32_t>(mHandWeaponEffectOwner), kHitEffect,
                                               &timeScaleHandle, this, static_cast<int>(kPairKey), nullptr, 0);
            }
            return eFrame::kOn;
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    // Runs after the steps on each pass that has not left the action, and gets the number of the
    // release step along with the ground or air choice.
    ApplyHoldLevel(false, kReleaseStep);
    FaceTargetWhileTimed(*this);
    AttackLunge(mAttackTarget, 0.0f, 0, 0);
    ApplyLocalVelocity(0.95f);
    CommonTail(*this, cTail{false, false, false, true, true});
    frame.freezeComboScore = 1;
}

namespace {

constexpr int kAirRise = 0x186;
constexpr int kAirHover = 0x187;
constexpr int kAirRelease = 0x188;
constexpr int kAirImpact = 0x189;
constexpr int kAirReleaseStep = 4;
constexpr float kFlightFrames = 360.0f;
// Indexed by hold level and multiplied by mGravity in the dive step, so level 2 dives 1.75 times
// as fast as level 0.
constexpr float kDiveSpeed[3] = {-40.0f, -55.0f, -70.0f};
constexpr int kImpactProps[3] = {66, 67, 68};
constexpr float kMinDiveFactor = 0.25f;

// The hovering hold steps (1 and 3).
void Hovering(pl0000& p)
{
    p.frame.airHoldRunning = 1;
    RaiseWeaponMarker(p);
    if (cPlayerWeapon* w = HandWeapon(p))
        w->autoReturn = 0;
    // No movement step this frame: gravity would sink the hover.
    p.mPhysicsOn = 0;
    p.mVelocity.y = 0.0f;
}

bool ReleaseRuleFails(pl0000& p)
{
    return p.IsButtonDownUnlessPressed(kHandButton, kFootButton) == 0;
}

int AirReleaseSeq(pl0000& p, int level)
{
    // With kCodeB there is no separate sequence for level 0: levels 0 and 1 both give 4, and level
    // 2 or a running timer gives 5.
    if (p.HandCode() != kCodeB)
        return level;
    return level >= 2 || TimerRunning(p) != 0 ? 5 : 4;
}

int ImpactSeq(pl0000& p, int level)
{
    if (p.HandCode() != kCodeB)
        return level;
    // Here level 0 does have its own sequence: levels 0, 1 and 2 give 3, 4 and 5, and a running
    // timer gives 5 at any level.
    return TimerRunning(p) != 0 ? 5 : 3 + level;
}

} // namespace

// Action 107: rise and hover while the hand button stays down, the release
// and the dive, the impact on landing (the check handler moves to it).
void pl0000::ExecGunAirHeld()
{
    // Steps 0 to 3 rise and hover, 4 starts the release and 5 dives. Nothing in this method leads
    // from 5 to 6: CheckExtras moves the step there on landing, or leaves for the fall when the
    // dive takes too long.
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkKeepTarget | kMarkBuffers);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            mPauseWindowAlt = 1;
            TurnForAttack(0);
            ResetCombo(0);
            StartMotion(*this, kPack, kAirRise, 0, 5.0f);
            weaponHoldTime = 0.0f;
            weaponHoldLevel = 0;
            attackHold = 1;
            actionWork.SetFloat(kFallFrames, 0.0f);
            // The code after the steps copies this factor into mAttackPowerScale, so the move
            // begins at full power.
            actionWork.SetFloat(kDiveFactor, 1.0f);
            mAttackPowerScale = 1.0f;
            // One allowance of 360 is shared by the rise and the hover, but only the hover step
            // releases when it runs out.
            actionWork.SetFloat(kLimit, kFlightFrames);
            if (cPlayerWeapon* w = HandWeapon(*this)) {
                const auto owner = static_cast<std::uint32_t>(mHandWeaponEffectOwner);
                // Both effects share espHandle[2], one attached to the player and one to the
                // weapon, so neither is started without a hand weapon.
                EspManager::CallEffectOnHandleSub(&espHandle[2], owner, 59, kPlayerSub, &timeScaleHandle, this,
                                                  kHoldKey, this, 0);
                EspManager::CallEffectOnHandleSub(&espHandle[2], owner, 59, kWeaponSub, &timeScaleHandle, w,
                                                  kHoldKey, this, 0);
            }
            WeaponMotion(*this, 37);
            airHoldEffectsOn = 1;
            if (airHoldSound != 0)
                SoundStop(airHoldSound, 3.0f);
            airHoldSound = static_cast<std::uint32_t>(PlaySe(kHoldLoopCue, kCues, 1, 0));
            go(1);
            return eFrame::kOn;
        case 1: {
            Hovering(*this);
            const bool finished = UpdateActionMotion() != 0;
            // Before the exit point the button is not looked at and no hold time is added, so even
            // a short tap plays the rise up to there.
            if (A(*this, kExitPoint)) {
                if (ReleaseRuleFails(*this)) {
                    step = kAirReleaseStep;
                    return eFrame::kOn;
                }
                // At the top level the rest of the rise is cut and the hover begins.
                if (weaponHoldLevel >= 2) {
                    step = 2;
                    return eFrame::kOn;
                }
                weaponHoldTime += timeScale;
            }
            if (finished)
                step = 2;
            else
                own_moves::CountDown(*this, kLimit);
            return eFrame::kOn;
        }
        case 2:
            StartMotion(*this, kPack, kAirHover, 0, 5.0f, 0x40);
            WeaponMotion(*this, 38);
            go(3);
            return eFrame::kOn;
        case 3: {
            Hovering(*this);
            UpdateActionMotion();
            const bool autoUp = IsAutoInputAccessory() && weaponHoldLevel >= 2 &&
                                (mPadInput.down & cGameProgress::GetActionButtons(kHandButton)) == 0;
            // CountDown stands last in the condition, so the limit is only counted on passes where
            // the button has not already caused a release.
            if (ReleaseRuleFails(*this) || autoUp || own_moves::CountDown(*this, kLimit)) {
                step = kAirReleaseStep;
                return eFrame::kOn;
            }
            weaponHoldTime += timeScale;
            return eFrame::kOn;
        }
        case kAirReleaseStep: {
            ClearPendingMove();
            const int level = std::clamp(weaponHoldLevel, 0, 2);
            StartMotion(*this, kPack, kAirRelease, AirReleaseSeq(*this, level), kStartBlend);
            if (level >= 2)
                PlaySe(kLevelTopCue, kCues, 1, 0);
            EffectPair(*this, 58);
            WeaponMotion(*this, 39);
            DischargeAndFlash(*this);
            go(5);
            return eFrame::kOn;
        }
        // The end of the motion is ignored, because the dive lasts until CheckExtras ends it. The
        // fall count raised here is what DiveTooLong compares with its limit.
        case 5: {
            RaiseWeaponMarker(*this);
            DampPlain(*this);
            UpdateActionMotion();
            // The speed is set anew on each pass while the window is open, overriding the damping
            // done just before.
            if (B(*this, gun::kLungeOrDive))
                mVelocity.y = mGravity * kDiveSpeed[std::clamp(weaponHoldLevel, 0, 2)];
            actionWork.SetFloat(kFallFrames, actionWork.Float(kFallFrames) + timeScale);
            return eFrame::kOn;
        }
        case 6: {
            const int level = std::clamp(weaponHoldLevel, 0, 2);
            StartMotion(*this, kPack, kAirImpact, ImpactSeq(*this, level), 5.0f);
            WeaponMotion(*this, 40);
            if (HandWeapon(*this) != nullptr) {
                const auto owner = static_cast<std::uint32_t>(mHandWeaponEffectOwner);
                // The first effect is placed with the root's world matrix and the second is called
                // on the player object.
                EspManager::CallEffectMatrixDefault(owner, 56, &timeScaleHandle, &Root().world,
                                                    static_cast<int>(kPairKey), nullptr, 0);
                EspManager::CallEffectOnObject(owner, 57, &timeScaleHandle, this, static_cast<int>(kPairKey),
                                               nullptr, 0);
            }
            PlaySe(7, kCues, 1, 0);
            if (PropsAllowed(*this))
                SpawnSpecialProp(kImpactProps[level]);
            // Clears the wait of 3 that a hit during the dive may have set below, so it does not
            // carry over into the impact.
            mNoAttackTimer = 0.0f;
            actionWork.SetFloat(kSecondTimer, 10.0f);
            actionWork.SetFloat(kPulseCount, 15.0f);
            go(7);
            return eFrame::kOn;
        }
        case 7: {
            if (actionWork.Float(kSecondTimer) > 0.0f) {
                own_moves::CountDown(*this, kSecondTimer);
                Vibrate(1.0f, 1.0f, 2);
            }
            // Unlike the timer above, this count drops by one on each pass whatever timeScale is,
            // so the weaker rumble is asked for on 15 passes even in slowed time.
            if (actionWork.Float(kPulseCount) > 0.0f) {
                actionWork.SetFloat(kPulseCount, actionWork.Float(kPulseCount) - 1.0f);
                Vibrate(0.7f, 0.7f, 2);
            }
            if (UpdateActionMotion() != 0) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            motion.ApplyRootMotion(1.0f, 1.0f);
            if (!A(*this, kEndWindow))
                RaiseWeaponMarker(*this);
            return eFrame::kOn;
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    ApplyHoldLevel(true, kAirReleaseStep);
    // Turning stops at the release, which fixes the direction of the dive. Before that, a held
    // lock-on faces the target, and otherwise the stick steers once it is pushed past the
    // threshold.
    if (step < kAirReleaseStep) {
        if (mLockOnHeld != 0)
            FaceObject(mAttackTarget, 0);
        else if (stick.mStickMag2 > 90000.0f)
            FaceStickDirection();
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    // Copied before the halving below, so a hit lowers the power only from the next pass on. It is
    // copied in the impact steps as well, which therefore keep what the dive has left.
    mAttackPowerScale = actionWork.Float(kDiveFactor);
    if (step <= 5 && AnyAttackHit() != 0) {
        // Each pass with a hit halves the factor down to a floor: 1, 0.5, 0.25, then 0.25 again.
        // Steps 6 and 7 are left out, so impact hits do not lower it further.
        actionWork.SetFloat(kDiveFactor, std::max(actionWork.Float(kDiveFactor) * 0.5f, kMinDiveFactor));
        mNoAttackTimer = 3.0f;
        HitVibration(0);
    }
    frame.freezeComboScore = 1;
}

void pl0000::FillWeaponSetRows(HandlerTable& check, HandlerTable& exec)
{
    // Each row carries its action number, so unlike kRules the order here is free; 107 stands
    // after 109.
    const cActionRow rows[] = {
        {95, &pl0000::ExecGunString},  {96, &pl0000::ExecGunString},  {97, &pl0000::ExecGunDelayed},
        {98, &pl0000::ExecGunDelayed}, {99, &pl0000::ExecGunHeld},    {100, &pl0000::ExecGunRapid},
        {101, &pl0000::ExecGunRapid},  {102, &pl0000::ExecGunLauncher}, {103, &pl0000::ExecGunLauncher},
        {104, &pl0000::ExecGunDash}, {105, &pl0000::ExecGunTechniqueStrike}, {106, &pl0000::ExecGunShortStrike}, {108, &pl0000::ExecGunHandOver}, {109, &pl0000::ExecGunHandOver},
        {107, &pl0000::ExecGunAirHeld}, {110, &pl0000::ExecGunSpin},
        {111, &pl0000::ExecGunSpin},   {112, &pl0000::ExecGunStance}, {113, &pl0000::ExecGunRev},
        {114, &pl0000::ExecGunRev},    {115, &pl0000::ExecGunMash},
    };
    FillSetRows(check, exec, &pl0000::CheckWeaponSet, rows);
    // Must follow FillSetRows, which is given CheckWeaponSet for the rows, 112 among them; this
    // line then puts the stance's own check in its place.
    check[112] = &pl0000::CheckGunStance;
}
