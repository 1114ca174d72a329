// The set of hand code 9: the diving strikes (204 after H H H', 206 after
// H H H H', both in the air) and the technique-8 charge (208 on the
// ground, 209 in the air).

#include "player/action/wset/Wp00a3Set.h"

#include "player/CostumePartHooks.h"
#include "state/GameProgress.h"

using own_moves::A;
using own_moves::eFrame;

namespace wset::wp3 {

namespace {

// Runs the two air dives and the technique-8 charge, each as a step machine inside RunSteps
// followed by work shared by its steps. A dive hangs through its opening, falls until something
// outside this switch ends the fall, then plays a landing. DiveCheck in Wp00a3Strings.cpp makes
// that decision from the fall time kept in kFallFrames, so the step numbers of both places must
// agree. The charge goes from an opening into a timed loop that a hit can cut short, then a
// finisher. Constant rows hold what differs between the variants.
struct cDive {
    int opening;
    int weaponCode;
    int effectOpening;
    int effectLanding;
};
constexpr cDive kDive204{0x4ba, 20, 51, 52};
constexpr cDive kDive206{0x4bd, 23, 53, 54};
constexpr int kFall = 0x4bb;
constexpr int kLanding = 0x4bc;
constexpr float kOpenBlend = 6.0f;
constexpr float kFallBlend = 3.0f;
constexpr float kLandBlend = 1.0f;
constexpr std::uint32_t kFallFlags = 0x40;
// A factor on mGravity, not a speed in itself: the fall starts at mGravity * -60.
constexpr float kFallSpeed = -60.0f;
constexpr int kLandCue = 10;

struct cTechnique8 {
    int moveIndex;
    int opening, loop, finisher;
    int effectOpening, effectFinisher;
};
constexpr cTechnique8 kGround8{5560, 0x4a0, 0x4a1, 0x4a2, 44, 45};
constexpr cTechnique8 kAir8{5586, 0x4c0, 0x4c1, 0x4c2, 55, 56};
constexpr float kBlend8 = 3.0f;
constexpr float kTurn8 = 15.0f;
constexpr float kKeepFrames = 10.0f;
constexpr float kLoopFrames = 18.0f;
constexpr float kChargeLunge = 0.5f;
constexpr float kKeepAngle = 0.17453292f;  // 10 degrees
constexpr int kPropKind8 = 21;

} // namespace

} // namespace wset::wp3

using namespace wset;
using namespace wset::wp3;

// Steps 0-1 are the hang, 2-3 the fall, 4-5 the landing. Even steps start a motion once and hand
// over to the odd step that plays it.
void pl0000::ExecWp00a3Dive()
{
    const cDive& d = action == 206 ? kDive206 : kDive204;
    RaiseMarks(*this, kMarkAttack);
    auto& w = actionWork;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            StartAttack(*this, 3);
            w.SetFloat(kCompanionDelay, Angles().y);
            if (mAttackTarget != nullptr)
                FaceObject(mAttackTarget, 0);
            attackFaceTimer = kTurnFrames;
            StartMotion(*this, kPack, d.opening, 0, kOpenBlend);
            WeaponMotion(*this, d.weaponCode);
            // The opening pair goes on handle 1 and the landing pair on handle 0, so the landing
            // call does not take over the opening's handle.
            Pair(*this, 1, d.effectOpening, true);
            DischargeAndFlash(*this);
            // Must be zero before step 3, which adds to it; a leftover value would make DiveCheck
            // break off the fall too early.
            w.SetFloat(kFallFrames, 0.0f);
            mAttackPowerScale = 1.0f;
            go(1);
            return eFrame::kOn;
        case 1:
            // The lunge at the target runs while the opening still plays; the frame that ends the
            // motion moves on without it.
            if (UpdateActionMotion() != 0) {
                step = 2;
            } else {
                AttackLunge(mAttackTarget, 0.0f, 0, 1);
            }
            // The hang: no movement step, so gravity does not sink it.
            mPhysicsOn = 0;
            // Cancels any rise or fall brought into the dive. It also runs in the frame that picks
            // step 2, which sets the real fall speed afterwards.
            mVelocity.y = 0.0f;
            return eFrame::kOn;
        case 2:
            StartMotion(*this, kPack, kFall, 0, kFallBlend, kFallFlags);
            WeaponMotion(*this, 21);
            mVelocity.y = mGravity * kFallSpeed;
            go(3);
            return eFrame::kOn;
        // No exit here, and the motion's end is ignored, because the height decides how long the
        // fall lasts. DiveCheck sets step 4 on the ground or leaves for the plain fall.
        case 3:
            frame.costumeLinkMark = 1;
            UpdateActionMotion();
            // Counts scaled frames: at time scale 0.5 the count reaches 45 after 90 calls.
            w.SetFloat(kFallFrames, w.Float(kFallFrames) + timeScale);
            return eFrame::kOn;
        case 4:
            StartMotion(*this, kPack, kLanding, 0, kLandBlend);
            WeaponMotion(*this, 22);
            Pair(*this, 0, d.effectLanding, true);
            PlaySe(kLandCue, 0, 1, 0);
            if (action == 206)
                CompanionJoin(*this, 0);
            // HitFeedback sets this timer to 3 on a hit. Clearing it keeps a hit late in the fall
            // from holding up the landing strike.
            mNoAttackTimer = 0.0f;
            go(5);
            return eFrame::kOn;
        case 5:
            frame.boneCtrlAirFlag = 1;
            // The helper's result becomes the result of the step, so kLeft from it also skips the
            // shared work below.
            return RootMotionThenEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    // FaceObject was called once in step 0, so this turns towards that angle and does not follow a
    // target that moves later.
    if (attackFaceTimer > 0.0f)
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    ApplyLocalVelocity(0.95f);
    HitFeedback(*this);
    if (A(*this, kSpecialPropWindow))
        TrySpecialPropAttack(10);
}

// Steps 0-1 are the opening, 2-3 the loop, 4-5 the finisher. 208 damps as a ground action; the
// other action sent here, 209, as an air one.
void pl0000::ExecWp00a3Technique8()
{
    const bool air = action != 208;
    const cTechnique8& t = air ? kAir8 : kGround8;
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkKeepTarget | kMarkBuffers);
    auto& w = actionWork;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            StartAttack(*this, 0);
            ResetCombo(0);
            mLastMoveIndex = t.moveIndex;
            cGameProgress::CountMoveUse(t.moveIndex);
            StartMotion(*this, kPack, t.opening, 0, kBlend8);
            // Zeroes the lunge amount, so LungeAndDecay below has nothing to push with until the
            // loop sets it.
            ResetLunge(*this);
            WeaponMotion(*this, 28);
            Pair(*this, 1, t.effectOpening, true);
            attackFaceTimer = kTurn8;
            w.SetFloat(kKeepDelay, kKeepFrames);
            DischargeAndFlash(*this);
            w.SetFloat(own_moves::kHoldCountWord, 0.0f);
            go(1);
            return eFrame::kOn;
        case 1:
            frame.costumeLinkMark = 1;
            if (UpdateActionMotion() != 0)
                step = 2;
            Damp(*this, air);
            return eFrame::kOn;
        case 2:
            StartMotion(*this, kPack, t.loop, 0, kBlend8, 0x40);
            WeaponMotion(*this, 29);
            // The loop's length comes from this timer, not from the motion, whose end is ignored
            // in step 3.
            w.SetFloat(kLoopTimer, kLoopFrames);
            go(3);
            return eFrame::kOn;
        case 3: {
            // Set again each loop frame because LungeAndDecay shrinks it afterwards. Once the loop
            // ends it fades: at time scale 1, 0.5 becomes 0.35, then 0.245.
            SetLungeAmount(*this, kChargeLunge);
            HoldWeaponMotion(*this);
            frame.costumeLinkMark = 1;
            UpdateActionMotion();
            Damp(*this, air);
            const bool out = own_moves::CountDown(*this, kLoopTimer);
            // Whichever comes first, a hit or the end of the 18 frames, starts the finisher, so a
            // miss still ends in it.
            if (AnyAttackHit() != 0 || out)
                step = 4;
            return eFrame::kOn;
        }
        case 4:
            StartMotion(*this, kPack, t.finisher, 0, kBlend8);
            WeaponMotion(*this, 30);
            Pair(*this, 0, t.effectFinisher, true);
            if (!air && PropsOn(*this))
                SpawnSpecialProp(kPropKind8);
            // Restarts the turn, so the finisher can face the target again after the opening's
            // turn time has run out.
            attackFaceTimer = kTurn8;
            go(5);
            return eFrame::kOn;
        case 5:
            if (UpdateActionMotion() != 0) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            Damp(*this, air);
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    // For the first 10 frames the target is kept at any angle, which leaves time to turn to it;
    // after that it is dropped once it lies outside 10 degrees. This comes before the facing
    // below, which uses mAttackTarget.
    if (w.Float(kKeepDelay) > 0.0f)
        own_moves::CountDown(*this, kKeepDelay);
    else
        DropAttackTargetOutsideAngle(kKeepAngle);
    if (attackFaceTimer > 0.0f) {
        FaceObject(mAttackTarget, 0);
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    LungeAndDecay(*this);
    ApplyLocalVelocity(0.95f);
    HitFeedback(*this);
    VibrationWindows(*this);
}
