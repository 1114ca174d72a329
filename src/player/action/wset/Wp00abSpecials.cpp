// The set of hand code 3: the single strikes of the special inputs
// (120-123), the leap (125), the paired finisher (131) and its entry.

#include "player/action/wset/Wp00abSet.h"

#include "camera/CameraManager.h"
#include "effectobj/et0001.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "player/CostumePartHooks.h"
#include "player/PlayerOffers.h"
#include "player/action/PairedMot.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>

using own_moves::A;
using own_moves::eFrame;

namespace {

using namespace wset;
using namespace wset::reach;

// 120-123: ground and air motions, move ids, weapon code (-1 none),
// effects (-1 none), the vibration windows.
struct cSingle {
    // A row is picked by action - 120, and each ground and air pair by the footing at the start.
    // Action 122 begun in the air plays 0x1bf, counts as move 5380 and calls effect 4.
    int ground;
    int air;
    int moveGround;
    int moveAir;
    int weapon;
    int effectGround;
    int effectAir;
    bool vibration;
};
constexpr cSingle kSingles[4] = {
    {0x1b4, 0x2bd, 5352, 5378, 22, 18, 25, false},
    {0x1be, 0x1be, 5354, 5380, -1, -1, -1, true},
    {0x1bf, 0x1bf, 5354, 5380, -1, 6, 4, true},
    {0x2bc, 0x46a, 5356, 5382, 23, 5, 5, false},
};
constexpr int kSingleFirst = 120;
constexpr int kTechnique6 = 122;
constexpr int kSpecialEffect = 183;
constexpr float kGaugeFollowFrames = 60.0f;
constexpr int kGaugePropKind = 3;

// The effect pair through the object calls (no handle).
void CallPair(pl0000& p, int effect)
{
    cPlayerWeapon* w = HandWeapon(p);
    // A negative effect is the table's mark for none, so such strikes stop here, as they do
    // without a hand weapon.
    if (w == nullptr || effect < 0)
        return;
    const auto owner = HandEffectOwner(p);
    const int key = static_cast<int>(kPairKey);
    EspManager::CallEffect(&p.espHandle[0], owner, effect, &p.timeScaleHandle, &p, nullptr, nullptr, key, nullptr, 0,
                           EspManager::kAnyVariant, 0, nullptr, kPlayerSub, 1.0f);
    EspManager::CallEffect(&p.espHandle[0], owner, effect, &p.timeScaleHandle, w, nullptr, nullptr, key, nullptr, 0,
                           EspManager::kAnyVariant, 0, nullptr, kWeaponSub, 1.0f);
}

} // namespace

// Actions 120-123: one strike, the combo reset, the move counted.
void pl0000::ExecWp00abSingle()
{
    // The clamp keeps the index inside the four rows, whatever the action number.
    const cSingle& s = kSingles[std::clamp(action - kSingleFirst, 0, 3)];
    const bool technique6 = action == kTechnique6;
    RaiseMarks(*this, kMarkAttack);
    if (technique6)
        frame.specialMoveMark = 1;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        if (step == 0) {
            NoteStart(*this);
            StartAttack(*this, 0);
            // Footing is read once here, so motion, move id, effect and starting vertical speed
            // agree even if the player lands or leaves the ground later.
            const bool ground = IsGrounded() != 0;
            Play(*this, ground ? s.ground : s.air, 0, kStartBlend);
            ResetCombo(0);
            mLastMoveIndex = ground ? s.moveGround : s.moveAir;
            cGameProgress::CountMoveUse(mLastMoveIndex);
            WeaponMotion(*this, s.weapon);
            CallPair(*this, ground ? s.effectGround : s.effectAir);
            attackHold = 1;
            attackFaceTimer = kTurnFrames;
            DischargeAndFlash(*this);
            mVelocity.y = ground ? 0.0f : 0.12f;
            // In these actions the word marks the strengthened form of 122. It is cleared on every
            // start, since the same word serves other purposes in 124 and 131.
            actionWork.SetInt(kHolding, 0);
            // The strengthened form is decided once, at the start, and needs both the gauge level
            // and a target. Reaching the level later in the strike does not turn it on.
            if (technique6 && cGameProgress::IsGaugeAtLeast150() != 0 && mAttackTarget != nullptr) {
                if (mCompanionPart != nullptr)
                    SetFollowOffset(mCompanionPart, kGaugeFollowFrames, 2);
                EspManager::CallEffectOnHandle(&espHandle[0], own_moves::kOwnBank, kSpecialEffect,
                                               &timeScaleHandle, this, -1, nullptr, 0);
                NoteNearTarget();
                actionWork.SetInt(kHolding, 1);
            }
            go(1);
            return eFrame::kOn;
        }
        if (technique6)
            frame.costumeLinkMark = 1;
        if (technique6 && actionWork.Int(kHolding) != 0)
            frame.companionPinned = 1;
        // The gauge is tested again here, so a strike that began strengthened makes no prop attack
        // if the level has dropped by the time the window opens.
        if (technique6 && actionWork.Int(kHolding) != 0 && A(*this, kSpecialPropWindow) &&
            cGameProgress::IsGaugeAtLeast150() != 0)
            TrySpecialPropAttack(kGaugePropKind);
        // Damping stops while the A4 window is open.
        if (!A(*this, kCancelWindow))
            DampPlain(*this);
        return MotionThenEnd(*this);
    });
    // The facing, lunge and hit handling below belong to a strike that is still running, so they
    // are skipped once it has ended.
    if (f == eFrame::kLeft)
        return;
    FaceTargetWhileTimed(*this);
    AttackLunge(mAttackTarget, 0.0f, 0, 0);
    ApplyLocalVelocity(0.95f);
    if (AnyAttackHit() != 0) {
        frame.frameHandAttackHit = 1;
        mNoAttackTimer = 3.0f;
        HitVibration(0);
    }
    if (s.vibration)
        VibrationWindows(*this);
}

namespace {

constexpr int kLeapSphereType = 259;
constexpr int kLeapSpherePower = 300;
constexpr float kLeapSphereRadius = 1.5f;
constexpr float kLeapTetherFrames = 20.0f;

} // namespace

// Action 125: the leap (parameter 1 its high form), the tether to
// catchPoint, the sphere attack of its A6 window.
void pl0000::ExecWp00abLeap()
{
    frame.frameAttacking = 1;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        if (step == 0) {
            NoteStart(*this);
            Play(*this, parameter == 1 ? 0x1b2 : 0x192, 0, kStartBlend);
            WeaponMotion(*this, parameter == 1 ? 15 : 11);
            // Both air counters start again from zero, so jumps and dodges made before the leap no
            // longer count.
            airJumpCount = 0;
            mAirDodgeCount = 0;
            mPhysicsOn = 0;
            // The leap goes on without a tether if there is no such object. If there is one, it
            // runs from the player's bone to the fixed point in mActionWorkVec, which must be set
            // before the action starts, and lives 20 frames where StartTether gives 15.
            if (auto* line = dynamic_cast<cGameObj*>(tetherObject)) {
                et0001::AttachStart(line, this, kTetherBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
                et0001::AttachEndToPoint(line, mActionWorkVec);
                et0001::StartEffect(line, HandEffectOwner(*this), kTetherEffect);
                et0001::SetLifetime(line, kLeapTetherFrames, 0);
            }
            Vibrate(0.7f, 0.7f, 10);
            go(1);
            return eFrame::kOn;
        }
        if (MotionThenEnd(*this) == eFrame::kLeft)
            return eFrame::kLeft;
        // mPhysicsOn is cleared at the start, and the travel of the leap is taken from the
        // motion's root instead.
        motion.ApplyRootMotion(1.0f, 1.0f);
        return eFrame::kOn;
    });
    if (f == eFrame::kLeft)
        return;
    // Requested again on each frame of the window, not once per leap.
    if (A(*this, kExitPoint))
        RequestAttackSphere(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kLeapSphereRadius, kLeapSphereType,
                            kLeapSpherePower);
}

// pl0000::ProbeLeapTarget: the wall-run probes ahead (parameter 1 the
// high ones); a hit starts action 24 there.
int pl0000::ProbeLeapTarget(int parameter) { return StartWallRun(parameter == 1 ? 1 : 0); }

namespace {

constexpr char kPairStart[] = "em000e.dat\\pl0010_560.mot";
constexpr int kPairMash = 0x561;
constexpr int kPairRelease = 0x562;
constexpr std::uint32_t kPairFlag = 0x2000000;
constexpr int kPairCamera = 20;
constexpr int kMashCamera = 28;
// The rate starts at 1.0 and stays between 0.7 and 2.0. Ten presses in a row take it from the
// start to the top, 60 frames without one take it to the bottom, and one press makes up for 20
// idle frames.
constexpr float kMashStart = 1.0f;
constexpr float kMashGain = 0.1f;
constexpr float kMashDecay = 0.005f;
constexpr float kMashMin = 0.7f;
constexpr float kMashMax = 2.0f;
constexpr float kMashDelay = 10.0f;
constexpr float kMashFrames = 180.0f;
constexpr int kPairedMoveIndex = 5358;
constexpr float kPairHitStop = 3.0f;

// A new press raises the rate, a frame without one lowers it; answers
// whether there was a press.
bool Mash(pl0000& p)
{
    auto& w = p.actionWork;
    const bool pressed = p.IsButtonTriggered(kHandButton) != 0;
    float rate = w.Float(kSpeed);
    if (pressed) {
        rate = std::min(rate + kMashGain, kMashMax);
        // The count only records presses; the rate alone sets the speed.
        w.SetInt(kCount, w.Int(kCount) + 1);
    } else {
        rate = std::max(rate - kMashDecay, kMashMin);
    }
    w.SetFloat(kSpeed, rate);
    return pressed;
}

// Tells whether sequence 0 of a motion can be found, by building its path and looking the file up.
// A path that cannot be built counts as missing too.
bool HasSequence(const char* pack, int number)
{
    char path[64];
    std::uint32_t size = 0;
    return pl0000::MotionPath(path, sizeof(path), pack, number, 0) != 0 && FindFile(path, &size) != nullptr;
}

} // namespace

// Action 131: the paired finisher with an em0000-family partner. In: the
// partner, the hand presses. Out: the mash rate (mashSpeed, read by the
// partner), interactionPhase 1 at the release.
void pl0000::ExecWp00abPairedFinisher()
{
    // Everything up to the RunSteps call is repeated on each frame of the finisher, so the hit
    // stop is set back to 3 each time and does not run out while the action lasts.
    frame.frameAttacking = 1;
    GameFlags::SetBits(2, kPairFlag);
    flags.fetch_and(~kFlagBodyPush);
    interactionActive = 1;
    frame.velocityMotionOn = 0;
    frame.pairedUpdateFlag = 1;
    hitStopFrames = kPairHitStop;
    CameraManager::MainCamera().RequestMode(kPairCamera);
    auto& w = actionWork;
    auto* partner = dynamic_cast<cGameObj*>(partnerObject);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0: {
            NoteStart(*this);
            // Placement and paired motion give the pose the player should end in. That pose is
            // read back, the old one restored, and the blend carries the player over, so there is
            // no visible jump on the first frame.
            const D3DXVECTOR4 keptPos = Position();
            const D3DXVECTOR4 keptRot = Angles();
            if (partner != nullptr)
                FitPairedPlacement(partner, -1.0f, 3.0f, 5.0f, 1.0f, 1);
            const void* seq = nullptr;
            std::uint32_t seqSize = 0;
            const MotFile m = player_paired::FindMot(kPairStart, &seq, &seqSize);
            PlayPairedMotion(m, seq, seqSize, partner, 2, 0.1f, 0.0f, 0.025f, 0x20);
            const D3DXVECTOR4 newPos = Position();
            const D3DXVECTOR4 newRot = Angles();
            Position() = keptPos;
            Angles() = keptRot;
            BeginTransformBlend(Root().world, newPos, newRot, 0.1f, 0.01f);
            WeaponMotion(*this, 24);
            ResetCombo(0);
            mLastMoveIndex = kPairedMoveIndex;
            cGameProgress::CountMoveUse(mLastMoveIndex);
            EffectPair(*this, 37);
            w.SetFloat(kSpeed, kMashStart);
            w.SetFloat(kDelay, kMashDelay);
            w.SetInt(kCount, 0);
            go(1);
            return eFrame::kOn;
        }
        case 1:
            ShowActionPrompt79();
            CameraManager::MainCamera().RequestMode(kMashCamera);
            // Presses count only after the first 10 frames. Those made during the blend already
            // change the rate, which step 2 does not reset, so early mashing carries over into
            // step 3.
            if (w.Float(kDelay) > 0.0f) {
                own_moves::CountDown(*this, kDelay);
            } else {
                frame.pairedActionBusy = 1;
                Mash(*this);
            }
            // This step lasts as long as the transform blend, not the motion.
            if (UpdateTransformBlend() != 0)
                step = 2;
            return eFrame::kOn;
        case 2:
            StartMotion(*this, kPairPack, kPairMash, 0, kStartBlend, 8);
            WeaponMotion(*this, 25);
            // The press count starts afresh for the mash itself, and the delay word now becomes
            // its minimum length of 180 frames.
            w.SetInt(kCount, 0);
            w.SetFloat(kDelay, kMashFrames);
            // 1 means the sequence is missing, which lets step 3 accept the end of the motion in
            // place of the A6 flag.
            w.SetInt(kHolding, HasSequence(kPairPack, kPairMash) ? 0 : 1);
            if (w.Int(kHolding) != 0)
                HwDebugPrint("[Player] action 131: no sequence for its mash, it ends at the motion's end\n");
            go(3);
            return eFrame::kOn;
        case 3: {
            ShowActionPrompt79();
            frame.pairedActionBusy = 1;
            if (cPlayerWeapon* hand = HandWeapon(*this))
                hand->autoReturn = 0;
            CameraManager::MainCamera().RequestMode(kMashCamera);
            // One press adds one to the combo, and the prompt shown depends on whether this frame
            // had a press.
            if (Mash(*this)) {
                ShowActionPrompt69();
                AddComboCount(1);
            } else {
                ShowActionPrompt65();
            }
            // The partner and pairedHold get the plain rate, while the player's own motion also
            // takes timeScale. The speed is set before UpdateActionMotion, so a press acts on the
            // same frame.
            mashSpeed = w.Float(kSpeed);
            pairedHold.motionSpeedFactor = mashSpeed;
            motion.SetSpeed(mashSpeed * timeScale);
            own_moves::CountDown(*this, kDelay);
            // Kept in a variable so that the motion advances on every frame, even when the test
            // below would not need the answer.
            const bool ended = UpdateActionMotion() != 0;
            const bool out = w.Float(kDelay) <= 0.0f;
            // Without its sequence no A6 comes: the motion's end stands in.
            if (out && (A(*this, kExitPoint) || (w.Int(kHolding) != 0 && ended)))
                step = 4;
            return eFrame::kOn;
        }
        case 4:
            StartMotion(*this, kPairPack, kPairRelease, 0, 6.0f);
            WeaponMotion(*this, 26);
            EffectPair(*this, 39);
            go(5);
            return eFrame::kOn;
        case 5:
            frame.pairedActionBusy = 1;
            // The release is signalled to the partner from the A6 window on, while the action
            // itself runs until RootMotionThenEnd leaves it.
            if (A(*this, kExitPoint))
                interactionPhase = 1;
            return RootMotionThenEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    // Set on each frame that stays in the action, so the partner remains the automatic target
    // throughout the finisher.
    autoTarget = partnerObject;
    frame.freezeComboScore = 1;
    VibrationWindows(*this);
}
