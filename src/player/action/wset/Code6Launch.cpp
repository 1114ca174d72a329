// The hand moves of the set of codes 6 and 14 in "wp00ac.dat" that open
// with two or three motions before their held follow-up: the pause-press
// launcher 155 (with the rise on the hand button) and the technique-8
// moves 156 (ground) and 157 (air), whose middle motion is cut by its
// first hit.

#include "player/action/wset/HeldFire.h"
#include "player/action/wset/Wp00a3Set.h"

#include "state/GameProgress.h"

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

namespace wset::c6 {

namespace launch {

using eDamp = HeldFire::eDamp;

constexpr cRiseWords kRise = {riseActive, riseSpeed, riseFrames};
constexpr float kRiseFrames155 = 8.0f;
constexpr float kSecondBlend = 5.0f;
constexpr float kTurnFrames156 = 15.0f;
constexpr float kAimDelayFrames = 10.0f;
constexpr float kMiddleLunge = 0.5f;
constexpr float kMiddleSecond = 12.0f, kMiddleFirst = 8.0f;
constexpr float kLaunchHitPause = 5.0f, kHitPause = 3.0f;
constexpr float kAimLimit = 0.17453292f;  // 10 degrees
constexpr std::uint32_t kMiddleFlags = 0x40;
constexpr int kFiringPairSecond = 54, kFiringPairFirst = 50;

// The motions of 156 and 157 by the air version.
struct cTechnique8 {
    int open, second, third, followUp, fire, finisher;
    int openEffect[2], thirdEffect[2];  // first, second form
    int moveId[2];
};
constexpr cTechnique8 kTechnique8[2] = {
    {0x2cc, 0x350, 0x351, 0x2fb, 0x2fc, 0x2fd, {15, 36}, {16, 37}, {5404, 5456}},
    {0x2ec, 0x352, 0x353, 0x354, 0x355, 0x356, {45, 76}, {46, 77}, {5430, 5482}},
};

// The held follow-up, the firing and the finisher the three moves share,
// from step `first` on: the follow-up (zero sequence, its code), its wait
// with the hands holding their motion, the firing start (no sequence, the
// sound and the pair on the second handle), the firing loop, the finisher
// and its wait (kLeft at its end).
struct cHeldChain {
    int first;
    int followUp, fire, finisher;
    int followCode, fireCode, finisherCode;  // -1: none
    eDamp followDamp;
    HeldFire::cRow loop;
};

HeldFire::cRow LoopRow(eDamp damp, int form)
{
    HeldFire::cRow r;
    r.side = eSide::kHand;
    r.loopDamp = damp;
    r.shotType = form == 1 ? 4 : 0;
    r.shotLevel = 0;
    return r;
}

void Damp(pl0000& p, eDamp d)
{
    if (d == eDamp::kByTarget)
        DampByTarget(p);
    else if (d == eDamp::kPlain)
        DampPlain(p);
}

eFrame RunHeldChain(pl0000& p, const cHeldChain& c, const own_moves::cStepGo& go)
{
    const int form = FormOf(0);
    switch (p.step - c.first) {
    case 0:
        StartMotion(p, kHandPack, c.followUp, 0, kStartBlend);
        SideMotion(p, eSide::kHand, c.followCode);
        go(c.first + 1);
        return eFrame::kOn;
    case 1:
        HoldSideMotion(p, eSide::kHand);
        Damp(p, c.followDamp);
        if (p.UpdateActionMotion() != 0)
            p.step = c.first + 2;
        return eFrame::kOn;
    case 2:
        StartMotion(p, kHandPack, c.fire, pl0000::kMotionNone, kStartBlend);
        MotionSound(p, form == 1 ? kSoundLong : kSoundShort);
        SideMotion(p, eSide::kHand, c.fireCode);
        Effect(p, 1, kHandBank, form == 1 ? kFiringPairSecond : kFiringPairFirst, 0);
        p.actionWork.SetFloat(fireTimer, kFireFrames);
        go(c.first + 3);
        return eFrame::kOn;
    case 3:
        if (HeldFire::LoopFrame(p, c.loop))
            p.step = c.first + 4;
        return eFrame::kOn;
    case 4:
        StartMotion(p, kHandPack, c.finisher, 0, kStartBlend);
        SideMotion(p, eSide::kHand, c.finisherCode);
        go(c.first + 5);
        return eFrame::kOn;
    case 5:
        if (p.UpdateActionMotion() != 0) {
            EndAttack(p);
            return eFrame::kLeft;
        }
        DampPlain(p);
        return eFrame::kOn;
    default:
        return eFrame::kOn;
    }
}

// The hold decision after the last opening motion: held (or the auto
// attack in range) at the end or in A4/A6 goes to `held` from the next
// frame; unheld the action ends at the motion's end, with its tail.
bool HoldDecision(pl0000& p, bool ended, int held)
{
    HeldFire::cRow hand;
    HeldFire::DetectHold(p, hand);
    const bool decide = ended || A(p, kCancelWindow) || A(p, kExitPoint);
    if (decide && own_moves::HoldOrAuto(p, kHandButton)) {
        p.step = held;
        return false;
    }
    if (!ended)
        return false;
    EndAttack(p);
    return true;
}

void ResetLunge(pl0000& p) { wp3::ResetLunge(p); }

} // namespace launch

} // namespace wset::c6


// Action 155: the opening (ground or air, the parameter records which),
// the rise while the hand button is down in B18 (at most twice per air
// time), the second motion, then the held chain with its charged shot.
// The tail is skipped in a frame the opening's or the finisher's end
// ended the action.
void pl0000::ExecCode6Launcher()
{
    using namespace wset;
    using namespace wset::c6;
    using namespace wset::c6::launch;
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkKeepTarget | kMarkBuffers);
    const int form = FormOf(0);
    bool runTail = true;
    const cHeldChain chain = {4, 0x2dd, 0x2de, 0x2df, 40, 41, 42, eDamp::kByTarget, LoopRow(eDamp::kByTarget, form)};
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0: {
            NoteStart(*this);
            StartSideAttack(*this, eSide::kHand);
            const bool air = IsGrounded() == 0;
            StartMotion(*this, kHandPack, air ? 0x2ed : 0x2cd, form, kStartBlend);
            SideMotion(*this, eSide::kHand, 38);
            const int effect = air ? (form == 1 ? 78 : 47) : (form == 1 ? 38 : 17);
            Effect(*this, 0, kHandBank, effect, -1);
            parameter = air ? 1 : 0;
            weaponHoldTime = 0.0f;
            weaponHoldLevel = 0;
            attackHold = 1;
            DischargeAndFlash(*this);
            actionWork.SetWordA(riseActive, 0);
            actionWork.SetFloat(riseSpeed, 0.0f);
            actionWork.SetFloat(riseFrames, 0.0f);
            turnFrames = kTurnFrames;
            mVelocity.y = 0.0f;
            mAutoRangeAsked = 0;
            go(1);
            return eFrame::kOn;
        }
        case 1: {
            const bool ended = UpdateActionMotion() != 0;
            if (airJumpCount < kMaxRises && B(*this, gun::kRiseWindow) && IsButtonDown(kHandButton) != 0) {
                StartRise(*this, kRise, kRiseFrames155);
                step = 2;
            }
            RiseRule(*this, kRise);
            if (ended) {
                runTail = false;
                EndAttack(*this);
                return eFrame::kLeft;
            }
            return eFrame::kOn;
        }
        case 2:
            StartMotion(*this, kHandPack, parameter == 1 ? 0x2ce : 0x2ee, form, kSecondBlend);
            SideMotion(*this, eSide::kHand, 39);
            actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
            attackHold = 1;
            mAutoRangeAsked = 0;
            go(3);
            return eFrame::kOn;
        case 3: {
            const bool ended = UpdateActionMotion() != 0;
            RiseRule(*this, kRise);
            return HoldDecision(*this, ended, 4) ? eFrame::kLeft : eFrame::kOn;
        }
        default: {
            const eFrame r = RunHeldChain(*this, chain, go);
            runTail = r == eFrame::kOn;
            return r;
        }
        }
    });
    if (f == eFrame::kLeft && !runTail)
        return;
    FaceTargetWhileTimed(*this);
    AttackLunge(mAttackTarget, 0.0f, 0, 0);
    ApplyLocalVelocity(0.95f);
    own_moves::HitFeedback(*this, kLaunchHitPause);
    if (A(*this, kSpecialPropWindow) && wp3::PropsOn(*this))
        SpawnSpecialProp(9);
}

// Actions 156 (ground) and 157 (air): the opening, the middle motion cut
// by its first hit or by its timer, the third motion with the hold
// decision, then the held chain. After the aim delay a lock target more
// than 10 degrees off the facing is dropped.
void pl0000::ExecCode6Technique8()
{
    using namespace wset;
    using namespace wset::c6;
    using namespace wset::c6::launch;
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkKeepTarget | kMarkBuffers);
    const bool air = action == 157;
    const cTechnique8& t = kTechnique8[air ? 1 : 0];
    const int form = FormOf(0);
    const int code = form == 1 ? 49 : 55;
    const eDamp openDamp = air ? eDamp::kByTarget : eDamp::kPlain;
    const cHeldChain chain = {6, t.followUp, t.fire, t.finisher, 56, form == 1 ? 50 : 56, -1, eDamp::kPlain,
                              LoopRow(eDamp::kPlain, form)};
    bool runTail = true;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            StartSideAttack(*this, eSide::kHand);
            StartMotion(*this, kHandPack, t.open, form, kStartBlend);
            SideMotion(*this, eSide::kHand, 37);
            Effect(*this, 1, kHandBank, t.openEffect[form], -1);
            ResetCombo(0);
            lastMoveIndex = t.moveId[form];
            cGameProgress::CountMoveUse(lastMoveIndex);
            DischargeAndFlash(*this);
            actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
            turnFrames = kTurnFrames156;
            ResetLunge(*this);
            actionWork.SetFloat(aimDelay, kAimDelayFrames);
            attackHold = 1;
            go(1);
            return eFrame::kOn;
        case 1:
            if (UpdateActionMotion() != 0)
                step = 2;
            Damp(*this, openDamp);
            return eFrame::kOn;
        case 2:
            StartMotion(*this, kHandPack, t.second, form, kStartBlend, kMiddleFlags);
            SideMotion(*this, eSide::kHand, code);
            actionWork.SetFloat(fireTimer, form == 1 ? kMiddleSecond : kMiddleFirst);
            go(3);
            return eFrame::kOn;
        case 3:
            HoldSideMotion(*this, eSide::kHand);
            actionWork.SetFloat(lungeValue, kMiddleLunge);
            UpdateActionMotion();
            Damp(*this, openDamp);
            if (AnyAttackHit() != 0)
                go(4);
            else if (own_moves::CountDown(*this, fireTimer))
                step = 4;
            return eFrame::kOn;
        case 4:
            StartMotion(*this, kHandPack, t.third, form, kStartBlend);
            SideMotion(*this, eSide::kHand, code);
            Effect(*this, 0, kHandBank, t.thirdEffect[form], -1);
            turnFrames = kTurnFrames156;
            actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
            actionWork.SetFloat(aimDelay, kAimDelayFrames);
            attackHold = 1;
            ResetLunge(*this);
            if (air && wp3::PropsOn(*this))
                SpawnSpecialProp(21);
            mAutoRangeAsked = 0;
            go(5);
            return eFrame::kOn;
        case 5: {
            HoldSideMotion(*this, eSide::kHand);
            const bool ended = UpdateActionMotion() != 0;
            DampPlain(*this);
            return HoldDecision(*this, ended, 6) ? eFrame::kLeft : eFrame::kOn;
        }
        default: {
            if (step == 6 && !air && wp3::PropsOn(*this))
                SpawnSpecialProp(21);
            const eFrame r = RunHeldChain(*this, chain, go);
            runTail = r == eFrame::kOn;
            return r;
        }
        }
    });
    if (f == eFrame::kLeft && !runTail)
        return;
    if (actionWork.Float(aimDelay) > 0.0f)
        own_moves::CountDown(*this, aimDelay);
    else
        AngleToLockTarget(kAimLimit);
    FaceTargetWhileTimed(*this);
    AttackLunge(mAttackTarget, actionWork.Float(lungeValue), 0, 0);
    ApplyLocalVelocity(0.95f);
    own_moves::HitFeedback(*this, kHitPause);
}
