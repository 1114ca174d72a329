// The stomps of the set of codes 6 and 14: the dive kick in the air after
// none or one hand press (144) and after five (146), the jumping stomp on
// the ground after five (145); the rows of 144-154 and the pieces the
// dives, the rush and the flurry share.

#include "player/action/wset/Code6Set.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "player/action/KickStep.h"
#include "player/action/wset/Wp00a3Set.h"
#include "weapon/cPlayerWeapon.h"

using own_moves::A;
using own_moves::eFrame;

namespace wset::c6 {

namespace dives {

// The dive limits are counted in fallFrames, which grows by timeScale: at half speed, 45 takes
// about 90 updates.
constexpr float kDiveLimit = 45.0f;
constexpr float kShortDiveLimit = 20.0f;
constexpr int kDiveStep = 3;
constexpr int kLandStep = 4;
constexpr float kOpenBlend = 5.0f;
constexpr float kDiveBlend = 3.0f;
constexpr float kLandBlend = 5.0f;
// Multiplied by fallFactor when the dive starts: a factor of 0.01 gives a vertical velocity of
// -0.6.
constexpr float kDiveGravities = -60.0f;
constexpr float kStompFrames = 10.0f;
constexpr float kShockFrames = 3.0f;
constexpr float kShockFall = 15.0f;
constexpr float kShockRadius = 2.0f;
constexpr int kShockType = 258;
constexpr int kShockPower = 200;
constexpr int kLandSound = 10;
constexpr int kStompSound = 65;
constexpr int kOwnSounds = 0x10010;
constexpr int kCompanionEffect = 184;
constexpr float kCompanionFollowTime = 60.0f;
constexpr int kDiveProps = 11;

// One dive: its motions (sequence -1: by the foot form, "_3" second, "_2"
// first), the codes (second, first form) and the effects.
struct cDive {
    int opening, dive, diveSeq, landing;
    // In the pairs, index 0 is the second form and index 1 the first, the order that Column()
    // returns.
    int diveCode[2];
    int openEffect[2];  // -1: none
    int landEffect[2];
    int landSound, landSounds;
    // Whether the landing step runs ShockWave.
    bool shock;
};
// The two rows share the dive motion 0x13a. Row 144 picks its sequence by the foot form, while row
// 146 has the fixed sequence 0 and no opening effect.
constexpr cDive kDive144{0x1cb, 0x13a, -1, 0x13b, {53, 59}, {95, 139}, {96, 140}, kLandSound, 0, true};
constexpr cDive kDive146{0x139, 0x13a, 0, 0x1cc, {52, 58}, {-1, -1}, {98, 142}, kStompSound, kOwnSounds, false};

// Second form 0, first 1 (the tables' column).
int Column() { return FormOf(1) == 1 ? 0 : 1; }
// Tests the same condition as Column(), and the two must stay in step: form 1 gives sequence 3
// with column 0, any other value gives sequence 2 with column 1.
int FormSeq() { return FormOf(1) == 1 ? 3 : 2; }

// Passes the table value on unchecked, so a caller whose pair may hold -1 has to test it first, as
// ExecCode6Dive does for the opening.
void FootEffect(pl0000& p, const int (&effects)[2]) { Effect(p, 0, kFootBank, effects[Column()], -1); }

void StompVibration(pl0000& p)
{
    // The timer is tested before it is counted down, so the frame that uses up the rest still
    // vibrates.
    if (p.actionWork.Float(stompVibration) > 0.0f) {
        own_moves::CountDown(p, stompVibration);
        p.Vibrate(1.0f, 1.0f, 2);
    }
}

void Landing(pl0000& p, const cDive& d)
{
    StartMotion(p, kSharedPack, d.landing, FormSeq(), kLandBlend);
    FootEffect(p, d.landEffect);
    p.PlaySe(d.landSound, d.landSounds, 1, 0);
    kick_step::SurfaceEffect(p);
    p.actionWork.SetFloat(stompVibration, kStompFrames);
    // Set for both dives, but counted down only where ShockWave runs, which is action 144.
    p.actionWork.SetFloat(shockDelay, kShockFrames);
    p.attackLandedTimer = 0.0f;
}

// The shock wave in the frame the delay runs out, after a long dive.
void ShockWave(pl0000& p)
{
    auto& w = p.actionWork;
    // A delay that has run out stops here, so one landing asks for at most one sphere.
    if (w.Float(shockDelay) <= 0.0f)
        return;
    // CountDown comes first in the test, so the delay runs on after a short dive too. fallFrames
    // still holds the length of the dive, as it grows in step 3 only: 20 gives a shock wave,
    // exactly 15 gives none.
    if (own_moves::CountDown(p, shockDelay) && w.Float(fallFrames) > kShockFall)
        p.RequestAttackSphere(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), kShockRadius, kShockType, kShockPower);
}

} // namespace dives

bool DiveCheck(pl0000& p)
{
    using namespace dives;
    // Step 0 is left out because it is the step that clears fallFrames; before that the slot may
    // hold a value from another action.
    if ((p.action != 144 && p.action != 146) || p.step < 1)
        return false;
    // The only way from the dive to the landing: step 3 of ExecCode6Dive does not end by itself.
    // Action 146 is done here, while 144 goes on to the limit test in the same call.
    if (p.step == kDiveStep && p.IsGrounded() != 0) {
        p.step = kLandStep;
        if (p.action == 146)
            return false;
    }
    if (p.action == 146 && p.step != kDiveStep)
        return false;
    const float limit = p.shortFallMode != 0 ? kShortDiveLimit : kDiveLimit;
    // Exactly 45, or 20 in short fall mode, still counts as diving. Above it the action becomes
    // the fall, and true tells the caller that it has changed.
    if (p.actionWork.Float(fallFrames) <= limit)
        return false;
    p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
    return true;
}

void PropRhythm(pl0000& p)
{
    constexpr float kPropFrames = 15.0f;
    constexpr int kMostProps = 8;
    // The order matters: while the props are off, CountDown is not reached and the timer stands
    // still.
    if (!wp3::PropsOn(p) || !own_moves::CountDown(p, propTimer))
        return;
    const int count = p.actionWork.Int(propCount) + 1;
    p.actionWork.SetInt(propCount, count);
    p.actionWork.SetFloat(propTimer, kPropFrames);
    // Odd counts spawn 1 and even counts 2, so the props alternate 1, 2, 1, 2 up to the eighth.
    // After that the count and the timer run on, but nothing is spawned. Both slots have to be set
    // before the first call.
    if (count <= kMostProps)
        p.SpawnSpecialProp(count % 2 == 1 ? 1 : 2);
}

void CompanionEffect184(pl0000& p, bool playerAlways)
{
    using namespace dives;
    const int key = static_cast<int>(kPairKey);
    // With a companion the effect plays on both; without one it plays on the player only if
    // playerAlways is set.
    if (p.mCompanionPart == nullptr && !playerAlways)
        return;
    EspManager::CallEffectOnHandleSub(&p.espHandle[0], kOwnBank, kCompanionEffect, kPlayerSub, &p.timeScaleHandle, &p,
                                      key, nullptr, 0);
    if (p.mCompanionPart == nullptr)
        return;
    // The follow offset is set before the companion's effect starts. Both effects share the key,
    // the player's handle and the player's time scale.
    SetFollowOffset(p.mCompanionPart, kCompanionFollowTime, 0);
    EspManager::CallEffectOnHandleSub(&p.espHandle[0], kOwnBank, kCompanionEffect, 1, &p.timeScaleHandle,
                                      p.mCompanionPart, key, nullptr, 0);
}

int PairForm(const pl0000& p)
{
    const int hands = IsSetCode(p.HandCode()) && FormOf(0) == 1 ? 1 : 0;
    const int feet = IsSetCode(p.FootCode()) && FormOf(1) == 1 ? 2 : 0;
    // Bit 1 stands for the hands and bit 2 for the feet, each in the second form: both together
    // give 3. A code outside the set adds nothing, whatever its form.
    return hands | feet;
}

void FormCode(pl0000& p, eSide side, int second, int first)
{
    const int code = side == eSide::kHand ? p.HandCode() : p.FootCode();
    // Does nothing for a code outside the set. With 52 and 58 as arguments, the second form plays
    // 52 and the first 58.
    if (IsSetCode(code))
        SideMotion(p, side, FormOf(side == eSide::kHand ? 0 : 1) == 1 ? second : first);
}

} // namespace wset::c6

using namespace wset;

// Actions 144 and 146: the opening, the dive at 60 x gravity until the
// check sees the ground (or gives up on a long fall), the landing with its
// shock wave (144, after more than 15 frames of dive).
void pl0000::ExecCode6Dive()
{
    using namespace wset::c6;
    using namespace wset::c6::dives;
    const cDive& d = action == 146 ? kDive146 : kDive144;
    RaiseSetWords(*this);
    CameraManager::MainCamera().ClearOverrides();
    auto& w = actionWork;
    // The steps go 0 opening, 1 wait, 2 start of the dive, 3 dive, 4 landing, 5 end. Step 4 is
    // entered from DiveCheck, not from here.
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            weaponSetAttack = 1;
            CountChallengeB();
            TurnForAttack(3);
            // The heading already held is the default, so without a target there is nothing to
            // turn to.
            targetAngle = Angles().y;
            if (mAttackTarget != nullptr)
                FaceObject(mAttackTarget, 0);
            if (action == 146) {
                // The targets are dropped only after the turn has used them; the lunge of step 1
                // then runs without one.
                mAttackTarget = nullptr;
                mSecondTarget = nullptr;
            }
            turnFrames = kTurnFrames;
            StartMotion(*this, kSharedPack, d.opening, FormSeq(), kOpenBlend);
            FormCode(*this, eSide::kFoot, 52, 58);
            if (d.openEffect[0] >= 0)
                FootEffect(*this, d.openEffect);
            // The three timers share actionWork with other actions. A leftover value could end the
            // dive at once or set off a vibration.
            w.SetFloat(fallFrames, 0.0f);
            w.SetFloat(stompVibration, 0.0f);
            w.SetFloat(shockDelay, 0.0f);
            attackHold = 0;
            go(1);
            return eFrame::kOn;
        case 1:
            HoldSideMotion(*this, eSide::kFoot);
            if (UpdateActionMotion() != 0)
                step = 2;
            else
                AttackLunge(mAttackTarget, 0.0f, 0, 1);
            // Cleared after the motion and the lunge, so neither can leave vertical speed in the
            // opening.
            mVelocity.y = 0.0f;
            return eFrame::kOn;
        case 2:
            // A row with -1 takes the sequence of the foot form, 3 or 2; a row with 0 or more uses
            // its own.
            StartMotion(*this, kSharedPack, d.dive, d.diveSeq >= 0 ? d.diveSeq : FormSeq(), kDiveBlend);
            FormCode(*this, eSide::kFoot, d.diveCode[0], d.diveCode[1]);
            verticalVelocity = kDiveGravities * fallFactor;
            go(3);
            return eFrame::kOn;
        case 3:
            HoldSideMotion(*this, eSide::kFoot);
            UpdateActionMotion();
            w.SetFloat(fallFrames, w.Float(fallFrames) + timeScale);
            return eFrame::kOn;
        case 4:
            Landing(*this, d);
            go(5);
            return eFrame::kOn;
        case 5:
            StompVibration(*this);
            frame.boneCtrlAirFlag = 1;
            if (d.shock)
                ShockWave(*this);
            return RootMotionThenEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    // Once the action has been left, the movement and hit code below must not run on the new one.
    if (f == eFrame::kLeft)
        return;
    ApplyLocalVelocity(0.95f);
    if (turnFrames > 0.0f)
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    own_moves::HitFeedback(*this, action == 146 ? 3.0f : 6.0f, false);
    if (action == 146 && A(*this, kSpecialPropWindow))
        TrySpecialPropAttack(kDiveProps);
}

// Action 145: the jump and the stomp at once on the ground.
void pl0000::ExecCode6Stomp()
{
    using namespace wset::c6;
    using namespace wset::c6::dives;
    constexpr int kOpening = 0x1d4, kStomp = 0x1cc;
    // The stomp uses the same motion 0x1cc and the same effects 98 and 142 as the landing of
    // action 146, so the two should be changed together.
    constexpr int kOpenEffect[2] = {97, 141}, kStompEffect[2] = {98, 142};
    RaiseSetWords(*this);
    CameraManager::MainCamera().ClearOverrides();
    // A foot weapon outside the set still gets the motion, the sound and the vibration, but no
    // foot motion or foot effect.
    const bool setFoot = IsSetCode(FootCode());
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            TurnForAttack(0);
            turnFrames = kTurnFrames;
            StartMotion(*this, kSharedPack, kOpening, 0, kOpenBlend);
            if (setFoot) {
                FormCode(*this, eSide::kFoot, 52, 58);
                FootEffect(*this, kOpenEffect);
            }
            CompanionEffect184(*this, true);
            actionWork.SetFloat(stompVibration, 0.0f);
            NoteNearTarget();
            go(1);
            return eFrame::kOn;
        case 1:
            frame.companionPinned = 1;
            HoldSideMotion(*this, eSide::kFoot);
            if (UpdateActionMotion() != 0)
                step = 2;
            else
                AttackLunge(mAttackTarget, 0.0f, 0, 0);
            return eFrame::kOn;
        case 2:
            StartMotion(*this, kSharedPack, kStomp, 0, kLandBlend);
            if (setFoot)
                FootEffect(*this, kStompEffect);
            kick_step::SurfaceEffect(*this);
            PlaySe(kStompSound, kOwnSounds, 1, 0);
            attackLandedTimer = 0.0f;
            // Only the vibration timer is used here; the stomp has no shock wave.
            actionWork.SetFloat(stompVibration, kStompFrames);
            go(3);
            return eFrame::kOn;
        case 3:
            StompVibration(*this);
            return RootMotionThenEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    ApplyLocalVelocity(0.95f);
    if (turnFrames > 0.0f) {
        // Faces the target anew in every turning frame and so follows one that moves, whereas the
        // dive sets its angle once in step 0.
        FaceObject(mAttackTarget, 0);
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    own_moves::HitFeedback(*this, 6.0f, false);
    if (A(*this, kSpecialPropWindow))
        TrySpecialPropAttack(kDiveProps);
}

void pl0000::FillCode6DiveRows(HandlerTable& check, HandlerTable& exec)
{
    // Each group shares one check function. A new action number must join the group whose check
    // knows its steps, and needs its own row here.
    const cActionRow stomps[] = {
        {144, &pl0000::ExecCode6Dive}, {145, &pl0000::ExecCode6Stomp}, {146, &pl0000::ExecCode6Dive},
        {147, &pl0000::ExecCode6Rush}, {148, &pl0000::ExecCode6Rush},
    };
    FillSetRows(check, exec, &pl0000::CheckCode6, stomps);
    const cActionRow flurries[] = {{149, &pl0000::ExecCode6Flurry}, {152, &pl0000::ExecCode6Flurry}};
    FillSetRows(check, exec, &pl0000::CheckCode6Flurry, flurries);
    const cActionRow finishers[] = {
        {150, &pl0000::ExecCode6FootFinisher}, {151, &pl0000::ExecCode6FootFinisher},
        {153, &pl0000::ExecCode6FootFinisher}, {154, &pl0000::ExecCode6FootFinisher},
    };
    FillSetRows(check, exec, &pl0000::CheckCode6FootFinisher, finishers);
}
