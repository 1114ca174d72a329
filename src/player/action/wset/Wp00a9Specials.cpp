// The special moves of the set of hand codes 2 and 16: the rapid strikes
// (100, 101), the spins (110, 111), the idle stance (112), the rev attacks
// (113, 114) and the paired mashing finisher (115).

#include "player/action/wset/Wp00a9Set.h"

#include "effectobj/et0004.h"
#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "player/PlayerOffers.h"
#include "state/GameProgress.h"
#include "sound/SoundApi.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <cmath>

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;
using namespace wset;
using namespace wset::gun;

namespace {

// 100 and 101: start, strikes by index, the two finishers, the charged
// start's wind-up.
struct cRapid {
    int start;
    // Indexed by the row from kStrikeRow, not by the strike index itself.
    int strikes[3];
    int finisher;
    int secondFinisher;
    int windUp;
};
// Row 0 serves action 100 on the ground, row 1 action 101 in the air.
constexpr cRapid kRapid[2] = {{0x16c, {0x16d, 0x16f, 0x16e}, 0x18e, 0x18c, 0x163},
                              {0x29b, {0x29c, 0x29d, 0x29e}, 0x29f, 0x2a7, 0x298}};
// 101's three-part finisher after its first part: the dive and the landing.
constexpr int kAirDive = 0x2a8;
constexpr int kAirLanding = 0x2a9;
// Multiplied by mGravity to give the dive's starting speed, so a positive gravity yields a
// downward speed worth 40 frames of it.
constexpr float kAirDiveGravities = -40.0f;
// 100's short follow-up.
constexpr int kShortFollowUp = 0x18b;
// Strike index 0-3 to the strike motion row and its effect.
constexpr int kStrikeRow[4] = {0, 1, 2, 1};
// Indexed by motion row like the strikes, so strike indices 0 to 3 give effects 74, 76, 75 and 76.
constexpr int kStrikeEffects[3] = {74, 76, 75};
// Used twice: as the time the strikes last without presses and as the pool that presses draw from.
// The strikes can thus be fed at most 60 frames in all.
constexpr float kStrikeBudget = 30.0f;
constexpr float kPressBudget = 5.0f;
// Six presses at 5 frames each also empty the 30-frame pool, so a player who earns the second
// finisher has drawn all the extra time.
constexpr int kSecondFinisherPresses = 6;
constexpr float kPropInterval = 15.0f;
constexpr int kRapidGround = 100;

// Lunge strength from the distance to the target: an eighth of the distance, held between 0.2 and
// 1, then halved. At 4 units it is 0.25, from 8 units up 0.5, and at 1.6 or less 0.1. Without a
// target it is the full 0.5.
float LungeToTarget(pl0000& p)
{
    auto* target = dynamic_cast<cGameObj*>(p.mAttackTarget);
    if (target == nullptr)
        return 0.5f;
    const D3DXVECTOR4& a = p.Position();
    const D3DXVECTOR4& b = target->Position();
    const float d = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    return 0.5f * std::clamp(d * 0.125f, 0.2f, 1.0f);
}

} // namespace

// Actions 100 and 101, entered at step 4: a start, strikes while the
// budget lasts (each press adds 5 frames out of 30 more), a finisher; in
// the air the second finisher dives (12, 13) and lands (14, 15). Steps 0-3
// are a charged start (the wind-up held while the button is down), 10-11
// 100's short follow-up.
void pl0000::ExecGunRapid()
{
    const bool air = action != kRapidGround;
    const cRapid& m = kRapid[air ? 1 : 0];
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkKeepTarget | kMarkShotModeA);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            ClearPendingMove();
            TurnForAttack(0);
            StartMotion(*this, kPack, m.windUp, SeqK(*this), kStartBlend);
            attackHold = 0;
            go(1);
            return eFrame::kOn;
        case 1:
        case 2:
        case 3:
            // The wind-up plays, then stays on its last frame while held.
            if (air)
                AirDampVelocity(nullptr, -0.1f, 0);
            else
                DampPlain(*this);
            // The button is not looked at in step 1, so a short tap still plays the whole wind-up
            // before the strikes start.
            if (step == 1) {
                if (UpdateActionMotion() != 0)
                    step = 3;
                return eFrame::kOn;
            }
            if (IsButtonDown(kHandButton) == 0)
                go(4);
            return eFrame::kOn;
        case 4:
            NoteStart(*this);
            mPauseWindowAlt = 1;
            ClearPendingMove();
            TurnForAttack(2);
            StartMotion(*this, kPack, m.start, SeqK(*this), 10.0f, 0x20);
            WeaponMotion(*this, 14);
            EffectPair(*this, 71);
            weaponHoldTime = 0.0f;
            weaponHoldLevel = 1;
            actionWork.SetFloat(kLunge, 0.0f);
            attackHold = 0;
            // kFallFrames is the strike budget from here to step 7. The air dive in step 12 reuses
            // the same word as its fall clock, which works because the strikes are over by then.
            actionWork.SetFloat(kFallFrames, kStrikeBudget);
            actionWork.SetFloat(kSecondTimer, kStrikeBudget);
            actionWork.SetWordA(kPressCount, 0);
            actionWork.SetWordA(kStrikeIndex, 0);
            go(5);
            return eFrame::kOn;
        case 5:
            RaiseWeaponMarker(*this);
            if (cPlayerWeapon* w = HandWeapon(*this))
                w->autoReturn = 0;
            // Refilled on the frames of steps 5 and 7, so the player keeps turning to the target
            // through all strikes. The finisher fills it once and lets it run out.
            attackFaceTimer = kTurnFrames;
            if (UpdateActionMotion() != 0)
                step = 6;
            else
                DampPlain(*this);
            return eFrame::kOn;
        case 6: {
            // The mask keeps the index inside the four-entry row table, and with the step below it
            // cycles through rows 0, 1, 2, 1 and back to 0.
            const int index = actionWork.WordA(kStrikeIndex) & 3;
            const int row = kStrikeRow[index];
            StartMotion(*this, kPack, m.strikes[row], SeqK(*this), 2.0f);
            WeaponMotion(*this, 15);
            EffectPair(*this, kStrikeEffects[row]);
            actionWork.SetWordA(kStrikeIndex, (index + 1) & 3);
            DischargeAndFlash(*this);
            go(7);
            return eFrame::kOn;
        }
        case 7: {
            RaiseWeaponMarker(*this);
            if (cPlayerWeapon* w = HandWeapon(*this))
                w->autoReturn = 0;
            attackFaceTimer = kTurnFrames;
            if (air)
                AirDampVelocity(nullptr, -0.1f, 0);
            else
                DampPlain(*this);
            if (IsButtonTriggered(kHandButton) != 0) {
                // A press is counted even when the pool is empty, since the count picks the
                // finisher and the pool just stretches the time.
                actionWork.SetWordA(kPressCount, actionWork.WordA(kPressCount) + 1);
                const float extra = actionWork.Float(kSecondTimer);
                if (extra > 0.0f) {
                    // Moves up to 5 frames from the pool to the budget, so their sum does not
                    // grow. After six presses the pool is at 0 and a seventh adds no time.
                    const float moved = std::min(kPressBudget, extra);
                    actionWork.SetFloat(kSecondTimer, extra - moved);
                    actionWork.SetFloat(kFallFrames, actionWork.Float(kFallFrames) + moved);
                }
            }
            // Counted before the exit test below, so a budget that ends on this very frame already
            // leads to the finisher.
            own_moves::CountDown(*this, kFallFrames);
            // A spent budget does not cut a strike short: the choice between another strike and
            // the finisher waits for the motion's end or its exit point.
            if (UpdateActionMotion() != 0 || A(*this, kExitPoint))
                step = actionWork.Float(kFallFrames) > 0.0f ? 6 : 8;
            return eFrame::kOn;
        }
        case 8: {
            const bool second = actionWork.WordA(kPressCount) >= kSecondFinisherPresses;
            StartMotion(*this, kPack, second ? m.secondFinisher : m.finisher, SeqK(*this), kStartBlend);
            WeaponMotion(*this, second ? (air ? 19 : 18) : 17);
            EffectPair(*this, second ? (air ? 83 : 72) : 73);
            // Remembers the finisher for step 9, where the air version goes on to the dive, and
            // for the prop attack number chosen after the steps.
            parameter = second ? 1 : 0;
            // The air's second finisher flashes the gauge at its landing.
            if (air && second) {
                if (auto* target = dynamic_cast<cGameObj*>(mAttackTarget))
                    mOrbList.Discharge(target);
            } else {
                DischargeAndFlash(*this);
            }
            TurnForAttack(0);
            attackFaceTimer = kTurnFrames;
            attackHold = 1;
            SetNearTargetNote();
            go(9);
            return eFrame::kOn;
        }
        case 9:
            if (!A(*this, kEndWindow))
                RaiseWeaponMarker(*this);
            if (air)
                AirDampVelocity(nullptr, -0.1f, 0);
            else
                DampPlain(*this);
            // The second air finisher does not end the action with its motion; it leads to the
            // dive in step 12. The others fall through to MotionThenEnd.
            if (air && parameter == 1) {
                if (UpdateActionMotion() != 0)
                    go(12);
                return eFrame::kOn;
            }
            return MotionThenEnd(*this);
        // No other step of this method leads here: the short follow-up has to be entered at step
        // 10 directly, and it skips strikes, budget and finisher.
        case 10:
            NoteStart(*this);
            ClearPendingMove();
            TurnForAttack(0);
            StartMotion(*this, kPack, kShortFollowUp, SeqK(*this), kStartBlend);
            attackFaceTimer = kTurnFrames;
            attackHold = 1;
            go(11);
            return eFrame::kOn;
        case 11:
            if (!A(*this, kEndWindow))
                RaiseWeaponMarker(*this);
            DampPlain(*this);
            return MotionThenEnd(*this);
        case 12:
            StartMotion(*this, kPack, kAirDive, SeqK(*this), kStartBlend);
            WeaponMotion(*this, 20);
            // From here the word counts upwards, by timeScale a frame, as the time spent falling.
            actionWork.SetFloat(kFallFrames, 0.0f);
            mVelocity.y = mGravity * kAirDiveGravities;
            go(13);
            return eFrame::kOn;
        case 13:
            // Falling until the check sees the ground (step 14).
            RaiseWeaponMarker(*this);
            // The result is dropped on purpose of the fall: the dive lasts until the ground is
            // seen, however short its motion is.
            UpdateActionMotion();
            actionWork.SetFloat(kFallFrames, actionWork.Float(kFallFrames) + timeScale);
            return eFrame::kOn;
        case 14:
            StartMotion(*this, kPack, kAirLanding, SeqK(*this), kStartBlend);
            WeaponMotion(*this, 21);
            EffectPair(*this, 84);
            DischargeAndFlash(*this);
            TurnForAttack(0);
            attackFaceTimer = kTurnFrames;
            go(15);
            return eFrame::kOn;
        case 15:
            if (!A(*this, kEndWindow))
                RaiseWeaponMarker(*this);
            DampPlain(*this);
            return MotionThenEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    FaceTargetWhileTimed(*this);
    // While B reports the mark, the push is worked out again from the current distance, so it
    // shrinks as the player closes in. Afterwards it fades by 30 percent a frame at full time
    // scale.
    if (B(*this, gun::kLungeOrDive))
        actionWork.SetFloat(kLunge, LungeToTarget(*this));
    AttackLunge(mAttackTarget, actionWork.Float(kLunge), 0, 0);
    actionWork.SetFloat(kLunge, actionWork.Float(kLunge) * (1.0f - 0.3f * timeScale));
    ApplyLocalVelocity(0.95f);
    CommonTail(*this, cTail{false, false, false, false, true});
    // 27 belongs to the second finisher while step 9 plays it; the other steps, the dive and the
    // landing included, use 24.
    if (A(*this, kSpecialPropWindow) && PropsAllowed(*this))
        TrySpecialPropAttack(parameter == 1 && step == 9 ? 27 : 24);
    // The order of the tests matters: the timer runs down just during the start and the strikes,
    // and while props are allowed. When it expires it is refilled with 15 frames, and the parity
    // of kIdleCount alternates props 57 and 58.
    if ((step == 5 || step == 7) && PropsAllowed(*this) && own_moves::CountDown(*this, kPropTimer)) {
        actionWork.SetFloat(kPropTimer, kPropInterval);
        const int n = actionWork.WordA(kIdleCount);
        SpawnSpecialProp(n % 2 == 0 ? 57 : 58);
        actionWork.SetWordA(kIdleCount, n + 1);
    }
    VibrationWindows(*this);
}

namespace {

constexpr int kSpinGround = 110;
// 36 degrees a frame; over the 10 frames of the spin this makes one full turn at full time scale.
constexpr float kSpinStep = 0.6283185f;  // pi/5 a frame
constexpr float kGunSpinFrames = 10.0f;
constexpr float kWhooshFrames = 15.0f;
constexpr int kSweepSectors = 4;

} // namespace

// Actions 110 (ground) and 111 (air): the wind-up, ten frames of spin at
// pi/5 a frame, the end.
void pl0000::ExecGunSpin()
{
    const bool air = action != kSpinGround;
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkCameraKeep);
    // Set anew on each frame, so no sideways speed or gathered fall survives: the air version
    // sinks slowly instead of dropping. The w component is passed through unchanged.
    mVelocity = D3DXVECTOR4(0.0f, -0.02f, 0.0f, mVelocity.w);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            ClearPendingMove();
            CountChallengeA();
            ResetCombo(0);
            // The air spin leaves the hold level as it was.
            if (!air)
                weaponHoldLevel = 0;
            ClearLockTarget();
            StartMotion(*this, kPack, air ? 0x294 : 0x182, 0, kStartBlend);
            mLastMoveIndex = air ? 5330 : 5304;
            cGameProgress::CountMoveUse(mLastMoveIndex);
            EffectPair(*this, 53);
            TurnForAttack(2);
            attackFaceTimer = kTurnFrames;
            go(1);
            return eFrame::kOn;
        case 1:
            stick.mStickSpun = 0;
            if (UpdateActionMotion() != 0)
                step = 2;
            motion.ApplyRootMotion(1.0f, 1.0f);
            return eFrame::kOn;
        case 2:
            // The air spin uses the usual three variants of SeqK. The ground spin has two, 2 with
            // code 16 and 0 otherwise, and ignores the weapon's timer.
            StartMotion(*this, kPack, air ? 0x295 : 0x183, air ? SeqK(*this) : (HandCode() == kCodeB ? 2 : 0),
                        kStartBlend);
            actionWork.SetFloat(kSecondTimer, kGunSpinFrames);
            // Starting at zero makes the sound come with the first spin frame. As the refill of 15
            // frames is longer than the 10-frame spin, it is heard once.
            actionWork.SetFloat(kWhoosh, 0.0f);
            go(3);
            return eFrame::kOn;
        case 3: {
            // Wipes the four stick samples on each spin frame, so stick movement made during the
            // spin does not build up in them.
            for (int s = 0; s < kSweepSectors; ++s)
                stick.mSampleHistory[s] = 0.0f;
            UpdateActionMotion();
            // Scaled by timeScale so that the turn slows with the game: at half speed it is 18
            // degrees a frame. Wrapping keeps the yaw from growing with repeated spins.
            Angles().y = WrapAngle(Angles().y - kSpinStep * timeScale);
            if (own_moves::CountDown(*this, kSecondTimer))
                step = 4;
            if (own_moves::CountDown(*this, kWhoosh)) {
                actionWork.SetFloat(kWhoosh, kWhooshFrames);
                PlaySe(38, kCues, 1, 0);
            }
            return eFrame::kOn;
        }
        case 4:
            StartMotion(*this, kPack, air ? 0x296 : 0x184, 0, kStartBlend);
            go(5);
            return eFrame::kOn;
        case 5:
            return RootMotionThenEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    // step is read after the steps have run, so on the frame the spin timer ends it is already 4
    // and the tail leaves its spin settings at once.
    CommonTail(*this, cTail{true, step != 3, false, false, step == 3});
}

namespace {

constexpr int kRevMotion = 0x37;
constexpr int kRevLoop = 0x274;
constexpr int kRevRelease = 0x275;
constexpr int kStanceLeave = 0x42;
constexpr int kRevReleaseStep = 6;
constexpr int kHeldRev = 114;
// Action 114 releases when the button comes up; the other rev action, 113, waits for a new press.
constexpr float kFollowUpFrames = 30.0f;
constexpr float kFollowUpHold = 15.0f;
// Compared with the squared stick deflection, so it stands for a deflection of 900 (900 * 900 =
// 810000).
constexpr float kLaunchStick = 810000.0f;

// The stance's effects and loop sound (effects 16 and 33, key 10).
void StartStanceEffects(pl0000& p)
{
    p.stanceEffectsOn = 1;
    KeyedEffectPair(p, 16, kStanceKey);
    KeyedEffectPair(p, 33, kStanceKey);
}

} // namespace

// Action 112: the idle stance of the armed stance's 60 frames: leave,
// rev, the held pose with the follow-up window open.
void pl0000::ExecGunStance()
{
    // The neutral markers of the idle action: interactions may start, the
    // camera looks around, an offered hold may start the foot finisher.
    frame.moves.RaiseIdle();
    frame.footCatchWindow = 1;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            StartMotion(*this, kPack, kStanceLeave, kMotionNone, 20.0f);
            go(1);
            return eFrame::kOn;
        case 1:
            // The follow-up window stays shut while the player leaves the armed stance; it opens
            // when the rev motion in step 3 has ended.
            followUpWindow = 0;
            if (UpdateActionMotion() != 0)
                step = 2;
            return eFrame::kOn;
        case 2:
            StartMotion(*this, kPack, kRevMotion, 0, kStartBlend);
            StartStanceEffects(*this);
            // The old loop must be stopped before its handle is overwritten, as nothing else here
            // would remember it.
            if (stanceSound != 0)
                SoundStop(stanceSound, 3.0f);
            stanceSound = static_cast<std::uint32_t>(PlaySe(29, kCues, 1, 0));
            go(3);
            return eFrame::kOn;
        case 3:
            frame.freezeComboScore = 1;
            frame.stanceRunning = 1;
            // A switch of weapon set ends the stance, since its motions and effects belong to this
            // set. Returning kLeft keeps the code after the steps from acting on the new action.
            if (activeSet != gGameProgress.weaponSets.GetActiveSet()) {
                SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
                return eFrame::kLeft;
            }
            if (UpdateActionMotion() != 0) {
                followUpWindow = 1;
                followUpTimer = kFollowUpFrames;
                step = 4;
            }
            return eFrame::kOn;
        case 4:
            StartMotion(*this, kPack, kRevLoop, kMotionNone, 5.0f);
            PlaySe(14, kCues, 1, 0);
            go(5);
            return eFrame::kOn;
        case 5:
            followUpWindow = 1;
            // Written again on each frame of the held pose, so the window does not run out while
            // the pose lasts and the time left on leaving is 15 frames.
            followUpTimer = kFollowUpHold;
            frame.freezeComboScore = 1;
            frame.stanceRunning = 1;
            if (activeSet != gGameProgress.weaponSets.GetActiveSet()) {
                SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
                return eFrame::kLeft;
            }
            // The held pose has no end of its own. Besides a change of weapon set, it takes a
            // transition in CheckGunStance or a follow-up to leave it.
            UpdateActionMotion();
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The strong rumble tells the player that the follow-up window is open; before that there is
    // just the weak pulse at the motion's marks.
    if (followUpWindow != 0)
        Vibrate(0.5f, 0.5f, 2);
    else if (B(*this, gun::kStancePulse))
        Vibrate(0.1f, 0.2f, 2);
    // A lock target takes precedence over the stick. With lock-on held but no target, neither
    // branch runs and the facing stays.
    if (mLockTarget != nullptr) {
        FaceObject(mLockTarget, 0);
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    } else if (mLockOnHeld == 0) {
        if (stick.mStickMag2 > cPlayerStick::kPushed)
            FaceStickDirection();
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
}

// 112's check: the neutral checks (the wall slide, the wall probe whose
// answer goes unused, the common transitions, jump and evade, the long
// fall over a pit, the fall after 10 frames in the air), then a push of
// the stick moves.
void pl0000::CheckGunStance()
{
    // Done before any transition can return, so the stance does not go on with hp at zero or
    // below; the player is left with 1.
    if (hp <= 0) {
        hp = 1;
        vitality = 1;
    }
    if (CheckWallSlide() != 0)
        return;
    ProbeWallAhead(0, 1);
    // Evaluated left to right, and the first check that answers ends the call. The stick test
    // below must come last, or a push of the stick would override a jump or a fall.
    if (CheckCommonTransitions(1) != 0 || CheckJumpEvadeInput() != 0 || CheckPitFall() != 0 || CheckFallStart() != 0)
        return;
    // With lock-on held the stick leads to action 5, without it to action 3.
    if (stick.mStickMag2 > kLaunchStick)
        SetPlayerAction(kModeNormal, mLockOnHeld != 0 ? 5 : 3, 0, 0);
}

namespace {

constexpr int kShotBone = 12;
constexpr float kShotSpeed = 4.0f;
constexpr int kRevShotKind = 76;
constexpr float kRevReach = 40.0f;

} // namespace

// Creates an et0004 child and fires it from bone 12 towards the attack target. Returns null when
// the child could not be created, so a caller that uses the shot has to test it.
et0004* pl0000::FireShotAtTarget(int kind)
{
    et0004* shot = AsEt0004(CreateChild(et0004::kId, nullptr));
    if (shot == nullptr)
        return nullptr;
    D3DXVECTOR4 start = Position();
    // The translation row of the bone's world matrix. If the bone is missing, the shot starts at
    // the player's own position.
    if (cModelNode* bone = GetBone(kShotBone))
        start = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    ShotRecord record;
    record.owner.Set(this);
    record.attackType = kind;
    // Without a target the record keeps its default direction. With one it is the plain
    // difference, not normalized: from (0, 1, 0) to (3, 1, 4) it is (3, 0, 4), of length 5. The
    // speed is handed over separately.
    if (auto* target = dynamic_cast<cGameObj*>(mAttackTarget)) {
        D3DXVECTOR4 at;
        target->GetTargetPos(&at);
        record.direction = D3DXVECTOR4(at.x - start.x, at.y - start.y, at.z - start.z, 0.0f);
    }
    shot->Fire(record, kShotSpeed, start);
    return shot;
}

// Actions 113 and 114: the rev (113 releases on a new press, 114 when the
// button is up), the held pose, the release (entered at step 6 by the
// follow-up checks).
void pl0000::ExecGunRev()
{
    const bool held = action == kHeldRev;
    RaiseMarks(*this, kMarkSpeed | kMarkKeepTarget | kMarkBuffers | kMarkAttacking | kMarkCameraKeep);
    mVelocity = D3DXVECTOR4(0.0f, -0.02f, 0.0f, mVelocity.w);
    // This action has no cases for steps 0 and 1, so a normal start is moved to the rev in step 2.
    // An entry at step 6 passes untouched and goes straight to the release.
    if (step == 0)
        step = 2;
    const auto released = [&] {
        return held ? IsButtonDown(kHandButton) == 0 : IsButtonTriggered(kHandButton) != 0;
    };
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 2:
            TurnForAttack(0);
            StartMotion(*this, kPack, kRevMotion, 0, 5.0f);
            StartStanceEffects(*this);
            attackHold = 0;
            go(3);
            return eFrame::kOn;
        case 3:
            frame.stanceRunning = 1;
            DampPlain(*this);
            if (held)
                ResetCombo(0);
            // Tested before the motion is advanced, so a release on the rev's last frame still
            // counts as early and parameter is not set. For 114 a button already up gives an
            // immediate release.
            if (released()) {
                step = kRevReleaseStep;
                return eFrame::kOn;
            }
            if (UpdateActionMotion() != 0)
                step = 4;
            return eFrame::kOn;
        case 4:
            StartMotion(*this, kPack, kRevLoop, kMotionNone, 5.0f);
            PlaySe(14, kCues, 1, 0);
            // Marks a rev that reached the held pose. The release then uses sequence 0 and effect
            // 32 instead of 1 and 30, and fires no shot.
            parameter = 1;
            go(5);
            return eFrame::kOn;
        case 5:
            weaponHoldFlashTimer = 15.0f;
            followUpWindow = 1;
            // Renewed with one frame at a time, so the follow-up window closes soon after the pose
            // is left, unlike the 15 frames kept by the stance.
            followUpTimer = 1.0f;
            UpdateActionMotion();
            if (released())
                step = kRevReleaseStep;
            return eFrame::kOn;
        case kRevReleaseStep:
            StartAttack(*this, 2);
            ClearPendingMove();
            // Without a weapon just the motion and its effect are left out; the hold state and the
            // facing are still set and the action moves on.
            if (HandWeapon(*this) != nullptr) {
                StartMotion(*this, kPack, kRevRelease, parameter == 1 ? 0 : 1, kStartBlend);
                EffectPair(*this, parameter == 1 ? 32 : 30);
            }
            weaponHoldTime = 0.0f;
            weaponHoldLevel = 0;
            attackHold = 1;
            TurnForAttack(0);
            attackFaceTimer = kTurnFrames;
            go(7);
            return eFrame::kOn;
        case 7:
            DampPlain(*this);
            return MotionThenEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    AttackLunge(mAttackTarget, 0.0f, 0, 0);
    ApplyLocalVelocity(0.95f);
    FaceTargetWhileTimed(*this);
    if (B(*this, kDeflectWindow))
        frame.deflectWindow = 1;
    // The follow-up timer is cleared for both kinds of release, but the shot belongs to the early
    // one alone, and its rumble to action 113.
    if (B(*this, gun::kRevShot)) {
        followUpTimer = 0.0f;
        if (parameter == 0) {
            FireShotAtTarget(kRevShotKind);
            if (!held)
                Vibrate(0.7f, 0.7f, 15);
        }
    }
    if (!A(*this, kEndWindow))
        RaiseWeaponMarker(*this);
    // For action 113 the exit point also asks for the kind 5 attack, with a reach of 40; 114 goes
    // without it.
    if (!held && A(*this, kExitPoint)) {
        RequestAttackKind5(kRevReach);
        Vibrate(1.0f, 1.0f, 25);
    }
}

namespace {

constexpr float kMashMin = 1.0f;
constexpr float kMashMax = 4.0f;
// One press outweighs 20 frames of decay. On the frame of a press the net gain is 0.19, so it
// takes at least 16 such frames to climb from 1 to 4.
constexpr float kMashPress = 0.2f;
constexpr float kMashDecay = 0.01f;
constexpr float kMashLeadIn = 10.0f;
constexpr float kMashLimit = 180.0f;
constexpr int kMashButtons[] = {4, 1, 0};
// Offset of the player in the partner's own axes, turned by the partner's yaw in step 0.
constexpr float kPartnerOffsetX = -0.2168f;
constexpr float kPartnerOffsetZ = -1.2611f;

// Partners with 1 hp already count as gone, as does a null pointer or an object that is no
// cGameObj.
bool PartnerGone(cObj* partner)
{
    auto* g = dynamic_cast<cGameObj*>(partner);
    return g == nullptr || g->hp < 2;
}

} // namespace

// Action 115: the paired finisher on an enemy that offered a hold; the
// mash rate (1-4, +0.2 a press, -0.01 a frame) is the motion speed.
void pl0000::ExecGunMash()
{
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking);
    frame.freezeComboScore = 1;
    frame.pairedActionBusy = 1;
    // Held to the partner: no body push, no hits taken while it runs.
    flags.fetch_and(~kFlagBodyPush);
    frame.velocityMotionOn = 0;
    hitStopFrames = 3.0f;
    const auto mash = [&] {
        // Presses are ignored during the 10-frame lead-in. Once the word has reached zero the
        // first test fails and the countdown is no longer called.
        if (actionWork.Float(kLimit) > 0.0f && own_moves::CountDown(*this, kLimit) == false)
            return;
        bool pressed = false;
        // The buttons are joined into one flag, so pressing two of them on the same frame adds 0.2
        // once, not twice.
        for (int b : kMashButtons)
            pressed = pressed || IsButtonTriggered(b) != 0;
        if (pressed)
            ShowActionPrompt69();
        else
            ShowActionPrompt65();
        // From 1.0 a press gives 1.19 and an idle frame gives 0.99, which the clamp lifts back to
        // 1. From 3.9 a press would give 4.09 and is cut to 4.
        float rate = mashSpeed + (pressed ? kMashPress : 0.0f) - kMashDecay;
        mashSpeed = std::clamp(rate, kMashMin, kMashMax);
        // The stored rate stays free of timeScale; slow motion is applied just to the speed handed
        // to the motion.
        motion.SetSpeed(mashSpeed * timeScale);
    };
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            StartAttack(*this, 0);
            StartMotion(*this, kPack, 0x242, 0, 0.0f, 0x20);
            ResetCombo(0);
            mLastMoveIndex = 5306;
            cGameProgress::CountMoveUse(mLastMoveIndex);
            if (auto* partner = dynamic_cast<cGameObj*>(partnerObject)) {
                const D3DXVECTOR4& at = partner->Position();
                const float yaw = partner->Angles().y;
                const float c = std::cos(yaw);
                const float s = std::sin(yaw);
                // Rotates the offset into the world. At yaw 0 the player stands at -0.2168 in x
                // and -1.2611 in z from the partner; at 90 degrees this becomes -1.2611 in x and
                // +0.2168 in z. The height is left alone.
                Position().x = at.x + c * kPartnerOffsetX + s * kPartnerOffsetZ;
                Position().z = at.z - s * kPartnerOffsetX + c * kPartnerOffsetZ;
                FaceObject(partner, 1);
            }
            WeaponMotion(*this, 5);
            mashSpeed = kMashMin;
            actionWork.SetFloat(kLimit, kMashLeadIn);
            actionWork.SetWordA(kIdleCount, 0);
            go(1);
            return eFrame::kOn;
        // Both steps mash in the same way: step 1 plays the opening motion and step 3 the repeated
        // one. They differ in what follows when the motion ends.
        case 1:
        case 3:
            interactionActive = 1;
            ShowActionPrompt79();
            if (cPlayerWeapon* w = HandWeapon(*this))
                w->autoReturn = 0;
            mash();
            // The partner and the time limit are looked at just when a pass of the motion ends, so
            // a pass is not broken off midway. Faster mashing shortens the passes and makes these
            // tests come sooner.
            if (UpdateActionMotion() != 0) {
                if (step == 1)
                    step = PartnerGone(partnerObject) ? 4 : 2;
                else if (PartnerGone(partnerObject) || actionWork.Float(kSecondTimer) <= 0.0f)
                    step = 4;
            }
            if (step == 3)
                own_moves::CountDown(*this, kSecondTimer);
            return eFrame::kOn;
        case 2:
            StartMotion(*this, kPack, 0x243, 0, 0.0f);
            WeaponMotion(*this, 6);
            // The 180 frames start with the repeated motion, so the opening does not use up any of
            // them.
            actionWork.SetFloat(kSecondTimer, kMashLimit);
            go(3);
            return eFrame::kOn;
        case 4:
            StartMotion(*this, kPack, 0x244, 0, 0.0f);
            WeaponMotion(*this, 7);
            interactionPhase = 1;
            // Puts the rate back to its minimum, so the mashing does not carry over to the finish.
            mashSpeed = kMashMin;
            if (HandCode() != kCodeB)
                NoteNearTarget();
            go(5);
            return eFrame::kOn;
        case 5:
            return PairedFinishStep(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    // Runs after the steps, so they still had the partner on this frame. With the pointer cleared,
    // PartnerGone answers true from the next frame on and the mashing ends with the current pass.
    if (auto* partner = dynamic_cast<cGameObj*>(partnerObject); partner != nullptr && partner->GetHoldPartnerState() == 0)
        partnerObject = nullptr;
    if (B(*this, gun::kMashPulse))
        Vibrate(0.0f, 0.5f, 2);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (A(*this, kSpecialPropWindow) && PropsAllowed(*this))
        TrySpecialPropAttack(25);
}
