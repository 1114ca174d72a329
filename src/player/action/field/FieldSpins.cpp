// The spins around an object: the pole spin with its launch toward the
// next pole (374), the handle spin of gm0323 (375) and the bar spin of
// gm053c (376), with the spin sound they share.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/MotQuery.h"
#include "obj/ObjManager.h"
#include "obj/cFieldGimmick.h"
#include "player/action/PairedMot.h"
#include "player/action/field/FieldMath.h"
#include "scene/InputMode.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace {

using field_math::Point;
using field_math::Turned;

constexpr float kSpinPi = 3.14159265f;
constexpr float kDegree = 0.0174532924f;
constexpr std::uint32_t kSpinBank = 0x10000;
constexpr int kSpinSoundTable = 0x10010;
constexpr int kSpinSound = 19, kSpinStartSound = 23;
constexpr float kSpinSoundFrames = 20.0f, kSpinSoundDrop = 5.0f;
constexpr int kSpinEffectKey = 11, kSpinEffect = 80, kFastSpinEffect = 81, kSpinEffectMode = 6;
constexpr int kSpinPrompt = 123, kSpinPromptPriority = 17;
constexpr int kPoleCamera = 8;
constexpr int kGimmickMarkerKind = 1;
// 374: the yaw speed range, its steps, the fast class, the spin times.
constexpr float kPoleSlowest = -0.261799395f, kPoleFastest = -0.52359879f, kPoleFastClass = -0.34906584f;
// Pole speeds are negative radians per frame, so the negative steps speed the spin up and the
// positive decay slows it down.
constexpr float kPoleStickStep = -kDegree, kPoleSteadyStep = -0.00174532924f, kPoleDecay = 0.00349065848f;
constexpr float kPoleSpinTime = 600.0f, kPlantedSpinTime = 180.0f, kLaunchGuard = 30.0f;
constexpr float kLaunchInputDelay = 15.0f;
// The stick's gestures rest this long after leaving a spin.
constexpr float kSpinGestureRest = 60.0f;
constexpr float kAccelFrames = 3.0f, kDriftStep = 0.001f, kDriftLimit = 0.01f;
constexpr float kFactorGain = 0.2f, kFactorDecay = 0.005f;
constexpr int kPoleAttackFrames = 6, kPoleAttackType = 27, kPoleAttackPower = 80;
constexpr float kSlowRadius = 1.5f, kFastRadius = 3.0f;
constexpr float kAimSide = 5.0f * kDegree;
constexpr int kSpinFallAction = 11, kSpinFallParameter = 2;
// 375, 376.
constexpr float kHandleSpinTime = 300.0f, kHandleAccelFrames = 10.0f, kHandleSpeedStep = 0.02f;
constexpr float kHandleTurnBase = 5.0f * kDegree, kHandleTurnSpeed = 15.0f * kDegree;
// Counted in calls, not in time-scaled frames.
constexpr int kOpposedFrames = 4;
constexpr float kHandleLower = 0.6f;

// Row-vector order: the yaw applies first and the body rotation second, so the turn goes around
// the body's own up axis even when the player is tilted.
D3DXMATRIX YawOnTop(float yaw, const D3DXMATRIX& rotation)
{
    D3DXMATRIX turn, m;
    MatrixRotationEuler(&turn, D3DXVECTOR3(0.0f, yaw, 0.0f), EULER_ZYX);
    D3DXMatrixMultiply(&m, &turn, &rotation);
    return m;
}

// Unit direction with w 0. Coincident points give the zero vector instead of a division by zero.
D3DXVECTOR4 Toward(const D3DXVECTOR4& from, const D3DXVECTOR4& to)
{
    D3DXVECTOR3 d(to.x - from.x, to.y - from.y, to.z - from.z);
    const float length = D3DXVec3Length(&d);
    if (length > 0.0f)
        d = d * (1.0f / length);
    return D3DXVECTOR4(d.x, d.y, d.z, 0.0f);
}

// The turn sense of a sector transition (1 increasing angle, 0 the other
// way, -1 neither).
int TurnSense(int from, int to)
{
    // The sector numbers are not in angular order: a rising angle visits 0, 3, 1, 2 and then 0
    // again. Staying in a sector or jumping to the opposite one, such as 0 to 1, matches neither
    // table and gives -1.
    static constexpr int kUp[4] = {3, 2, 0, 1};   // 0->3, 1->2, 2->0, 3->1
    static constexpr int kDown[4] = {2, 3, 1, 0}; // 0->2, 1->3, 2->1, 3->0
    // Keeps the tables from being indexed with -1, the "no sector yet" value HandleSpinSteps
    // starts from.
    if (from < 0 || from > 3)
        return -1;
    if (kUp[from] == to)
        return 1;
    if (kDown[from] == to)
        return 0;
    return -1;
}

} // namespace

float pl0000::cameraLocalYaw() const { return WrapAngle(stick.mCameraYaw + kSpinPi); }

// ---- shared

void pl0000::FieldSpinSound(float value)
{
    // Both spins zero this slot when they start, so the first call with a positive time scale goes
    // below zero and plays at once.
    float& timer = actionWork.actFloat[4];
    timer -= timeScale;
    if (timer >= 0.0f)
        return;
    timer = kSpinSoundFrames;
    if (const int sound = PlaySe(kSpinSound, kSpinSoundTable, 1, 0); sound != 0) {
        SoundSetAisac(static_cast<std::uint32_t>(sound), "polespin", value);
        // A higher value brings the next sound sooner: 20 frames at value 0, 17.5 at 0.5 and 15 at
        // 1. When no sound started, the full 20 stay.
        timer -= kSpinSoundDrop * value;
    }
}

// Sector 0 front (|a| <= 45 degrees), 3 the positive side, 1 back, 2 the
// negative side of the steering angle.
float pl0000::SpinSteerMag() const
{
    // SpinSteerAngle makes the same test, so that the magnitude and the angle come from the same
    // input.
    return gInputModeWord.load(std::memory_order_relaxed) != 0 ? stick.mStickMag2 : stick.mAltInputMag2;
}

float pl0000::SpinSteerAngle() const
{
    return gInputModeWord.load(std::memory_order_relaxed) != 0 ? stick.mStickRawYaw : stick.mAltInputYaw;
}

// Expects an angle wrapped to plus or minus pi; 350 degrees, for example, would come out as back
// and not as front.
int pl0000::SpinSector() const
{
    const float a = SpinSteerAngle();
    if (std::fabs(a) <= 0.785398185f)
        return 0;
    if (a > 0.785398185f && a < 2.3561945f)
        return 3;
    if (a < -0.785398185f && a > -2.3561945f)
        return 2;
    // Also takes exactly plus or minus 135 degrees, which the strict comparisons above leave out.
    return 1;
}

void pl0000::StartSpinEffect(int effect)
{
    // The key and owner given here are the ones PoleSpin passes to KillByKey, so they have to stay
    // matched.
    EspManager::CallEffectOnHandle(&espHandle[0], kSpinBank, effect, &timeScaleHandle, this, kSpinEffectKey, this, 0);
    EspManager::CallEffectNoOp(kSpinBank, effect, &timeScaleHandle, this, kSpinEffectMode);
}

void pl0000::HideTargetMarker()
{
    wallMarkerRequest.kind = -1;
}

// Shared by the jump out of the pole spin and out of the handle and bar spins. It drops
// poleObject, so anything that still needs the object must run before it.
void pl0000::PoleJumpOffReset()
{
    HideTargetMarker();
    kick8.stickGestureTimer = kSpinGestureRest;
    stickCircled = 0;
    handPressBuffer = footPressBuffer = 0;
    poleObject = nullptr;
}

// ---- 374

// pl0000::UpdatePoleAim. In: the pole or gm0119 found ahead (or none), the
// camera heading. Out: the smoothed aim point and the marker's pose.
void pl0000::UpdatePoleAim(cGameObj* pole, cGameObj* gm0119)
{
    const D3DXVECTOR4& at = Position();
    // The probe follows the camera heading less five degrees, laid over the body's tilt, and runs
    // from 1 to 200 units ahead at one unit up the body.
    const D3DXMATRIX r = YawOnTop(cameraLocalYaw() - kAimSide, RotationMatrix());
    const D3DXVECTOR3 near = Turned(r, 0.0f, 1.0f, 1.0f), far = Turned(r, 0.0f, 1.0f, 200.0f);
    const D3DXVECTOR4 from(at.x + near.x, at.y + near.y, at.z + near.z, 1.0f);
    const D3DXVECTOR4 to(at.x + far.x, at.y + far.y, at.z + far.z, 1.0f);
    D3DXVECTOR4 point = to;
    cColInfo hit{};
    // A hit replaces the far end with a point half a unit off the surface along its normal; with
    // no hit the aim stays at the far end.
    if (ColQueryThreadSegment(&hit, from, to, 0, 0, nullptr) != 0)
        point = D3DXVECTOR4(hit.position.x + 0.5f * hit.normal.x, hit.position.y + 0.5f * hit.normal.y,
                            hit.position.z + 0.5f * hit.normal.z, 1.0f);
    // A found target overrides the probe. The caller looks for a pole only when there is no
    // gm0119, so at most one of the two is set.
    if (pole != nullptr)
        point = Point(pole->Root().world, 0.0f, 2.5f, 0.0f);
    else if (gm0119 != nullptr)
        point = Point(gm0119->Root().world, 0.0f, 1.0f, 0.0f);
    // Points from the aim back to the player, and uses the unsmoothed point.
    const D3DXVECTOR4 direction = Toward(point, at);
    float* aim = actionWork.actVec;
    // Each call closes a fifth of the gap, regardless of time scale: a gap of 10 becomes 8, then
    // 6.4. PoleSpin seeds the vector with the player's position in step 0, so the aim glides out
    // from the player.
    aim[0] = 0.8f * aim[0] + 0.2f * point.x;
    aim[1] = 0.8f * aim[1] + 0.2f * point.y;
    aim[2] = 0.8f * aim[2] + 0.2f * point.z;
    aim[3] = 0.8f * aim[3] + 0.2f * point.w;
    const D3DXVECTOR4 smoothed(aim[0], aim[1], aim[2], aim[3]);
    // The surface contact marker shows the gimmick aim as its kind 1.
    AskWallMarker(smoothed, direction, kGimmickMarkerKind);
}

// pl0000::LaunchFromPole. In: the target found ahead this frame (a pole,
// a gm0119 or none), the camera heading. Out: the player turned feet first
// toward it, in the fall with its launch words, off the pole.
void pl0000::LaunchFromPole(bool byButton)
{
    HideTargetMarker();
    // The time-out path, and the only one for a nonzero parameter: a plain fall with no target
    // search and no turn of the body.
    if (!byButton) {
        SetAction(kModeNormal, kSpinFallAction, 0, kSpinFallParameter);
        PoleJumpOffReset();
        return;
    }
    // A gm0119 wins over a pole. The pole search is given the current poleObject, which is why
    // that is cleared only at the end.
    cGameObj* gm0119 = dynamic_cast<cGameObj*>(ObjManager::FindGm0119Ahead(this, cameraLocalYaw()));
    cGameObj* pole = gm0119 == nullptr ? dynamic_cast<cGameObj*>(ObjManager::FindPoleAhead(this, cameraLocalYaw(), poleObject))
                                       : nullptr;
    D3DXVECTOR4& at = Position();
    const D3DXVECTOR3 up = Turned(RotationMatrix(), 0.0f, 1.0f, 0.0f);
    // Moves the position one unit up the body before the turn; the matching step down the new axis
    // follows it. The body thus pivots around that point and not around its feet. Upright at the
    // origin and turned until its up axis is -z, the player ends at (0, 1, 1).
    at = D3DXVECTOR4(at.x + up.x, at.y + up.y, at.z + up.z, 1.0f);
    const D3DXMATRIX m = YawOnTop(cameraLocalYaw() - kAimSide, RotationMatrix());
    // The direction becomes the body's up axis, so it points away from the goal and the feet lead.
    // Without a target the goal is the camera heading less five degrees.
    D3DXVECTOR3 direction = Turned(m, 0.0f, 0.0f, -1.0f);
    if (pole != nullptr) {
        const D3DXMATRIX& world = pole->Root().world;
        D3DXMATRIX inverse;
        MatrixInverse(&inverse, world);
        const D3DXVECTOR4 local = Point(inverse, at.x, at.y, at.z);
        D3DXMATRIX turn, frameM;
        // Aims beside the pole and not at its axis. The quarter turn puts the target one unit out,
        // at right angles to the player's bearing: a player at local (0, y, 10) gets the target
        // (-1, 1.5, 0).
        D3DXMatrixRotationY(&turn, WrapAngle(std::atan2(local.x, local.z) + kSpinPi / 2.0f));
        D3DXMatrixMultiply(&frameM, &turn, &world);
        const D3DXVECTOR4 target = Point(frameM, 0.0f, 1.5f, -1.0f);
        direction = D3DXVECTOR3(at.x - target.x, at.y - target.y, at.z - target.z);
    } else if (gm0119 != nullptr) {
        const D3DXVECTOR4 target = Point(gm0119->Root().world, 0.0f, 1.0f, 0.0f);
        direction = D3DXVECTOR3(at.x - target.x, at.y - target.y, at.z - target.z);
    }
    // A zero direction (the target on the player) keeps the rotation.
    if (const float length = D3DXVec3Length(&direction); length > 1e-6f)
        TurnUpToward(direction * (1.0f / length), 1.0f, kSpinPi);
    kick8.stickGestureTimer = kSpinGestureRest;
    stickCircled = 0;
    handPressBuffer = footPressBuffer = 0;
    airInputDelay = kLaunchInputDelay;
    mVelocity = D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f);
    groundFlag = 0;
    // Read after the turn, so this is the new down axis; it completes the pivot begun above.
    const D3DXVECTOR3 down = Turned(RotationMatrix(), 0.0f, -1.0f, 0.0f);
    at = D3DXVECTOR4(at.x + down.x, at.y + down.y, at.z + down.z, 1.0f);
    savedPosition = at;
    tiltedBodyFlag = 1;
    SetAction(kModeNormal, kSpinFallAction, 0, kSpinFallParameter);
    poleObject = nullptr;
}

void pl0000::CheckPoleSpin()
{
    frame.cameraSwingRequest = 2;
    // PoleSpin sets the timers and the aim in step 0; before that the work slots hold nothing this
    // check can use.
    if (step == 0)
        return;
    // Tested ahead of the launch guard, so jumping off works during the first 30 frames as well.
    if (CheckJumpEvadeInput() != 0) {
        MoveAlongAngle(0.5f, Angles().y);
        PoleJumpOffReset();
        return;
    }
    auto& w = actionWork;
    if (parameter == 0) {
        // Same search order as in LaunchFromPole, so the target highlighted or aimed at is the one
        // a press launches toward.
        cGameObj* gm0119 = dynamic_cast<cGameObj*>(ObjManager::FindGm0119Ahead(this, cameraLocalYaw()));
        cGameObj* pole = nullptr;
        if (gm0119 == nullptr) {
            pole = dynamic_cast<cGameObj*>(ObjManager::FindPoleAhead(this, cameraLocalYaw(), poleObject));
            if (cFieldGimmick* g = FieldCommandTarget(pole))
                g->SetPoleHighlight();
        }
        if (targetMarker != nullptr)
            UpdatePoleAim(pole, gm0119);
    }
    // Holds back the button launch and the time-out alike until the guard has run down.
    if (w.actFloat[7] > 0.0f)
        return;
    const bool timeOut = w.actFloat[5] <= 0.0f;
    bool pressed = false;
    if (parameter == 0)
        for (int b : {0, 1, 4})
            pressed = pressed || (padTriggered & cGameProgress::GetActionButtons(b)) != 0;
    // When a press and the time-out fall on the same frame, the time-out wins and the player
    // simply falls.
    if (timeOut || pressed)
        LaunchFromPole(parameter == 0 && !timeOut);
}

void pl0000::PoleSpin()
{
    LinkBlock(kLinkForcedFrame);
    frame.poleSpinFrame = 1;
    tiltedBodyFlag = 1;
    frame.cameraFollowHold = 1;
    frame.auxMoveFlag = 0;
    frame.costumePartRequest = 1;
    frame.handPoseA = frame.handPoseB = 2;
    CameraManager::MainCamera().RequestMode(kPoleCamera);
    FieldPartner(poleObject);
    auto& w = actionWork;
    if (step == 0) {
        PlayFieldMotion("pl0010.dat\\pl0010_00b.mot", false, 3.0f, timeScale, 0);
        ResetCombo(0);
        w.actFloat[0] = kPoleSlowest;
        w.actInt[0] = 0;
        w.actFloat[1] = w.actFloat[3] = w.actFloat[4] = 0.0f;
        w.actFloat[5] = parameter == 1 ? kPlantedSpinTime : kPoleSpinTime;
        w.actFloat[7] = kLaunchGuard;
        airJumpState = 0;
        airJumpTimer = 0.0f;
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // Zero makes the countdown below fire on this very frame, so the first attack sphere comes
        // with the start of the spin.
        w.actInt[1] = 0;
        const D3DXVECTOR4& at = Position();
        w.actVec[0] = at.x;
        w.actVec[1] = at.y;
        w.actVec[2] = at.z;
        w.actVec[3] = at.w;
        StartSpinEffect(kSpinEffect);
        // Records the slow class, matching the effect just started; the class test below restarts
        // the effect only when the two differ.
        w.actInt[2] = 0;
        PlaySe(kSpinStartSound, kSpinSoundTable, 1, 0);
        ClearSlotAims();
        StartSlotAim(3, 2.0f, kSpinPi / 2.0f, 0.0f, 1.22173047f, 1.04719758f);
        StartSlotAim(2, 6.0f, -kSpinPi / 2.0f, 0.0f, 1.22173047f, 1.04719758f);
        w.actFloat[6] = 1.0f;
        step = 1;
    }
    gActionPromptManager.Show(kSpinPrompt, kSpinPromptPriority);
    if (w.actFloat[5] > 0.0f)
        w.actFloat[5] -= timeScale;
    flags.fetch_and(~kFlagBackground);
    mBodySweep.RestartSweep();
    frame.moveFrameWord = 0;
    float& speed = w.actFloat[0];
    float& accel = w.actFloat[1];
    float& drift = w.actFloat[3];
    float& factor = w.actFloat[6];
    if (parameter == 1) {
        // The planted weapon: each sector the stick enters drives the spin.
        if (SpinSteerMag() > cPlayerStick::kPushed) {
            // Shifted by one so that 0 can mean a resting stick. Releasing the stick and pushing
            // it into the same sector again therefore counts as a new entry.
            const int sector = SpinSector() + 1;
            if (sector != w.actInt[0]) {
                speed += kPoleStickStep;
                accel = kAccelFrames;
                factor += kFactorGain;
            }
            w.actInt[0] = sector;
        } else {
            w.actInt[0] = 0;
        }
    } else {
        // Without the stick the spin gains 0.1 degrees per frame: from 15 degrees it reaches the
        // fast class at 20 after about 50 frames and the limit of 30 after about 150.
        speed += kPoleSteadyStep;
        accel = kAccelFrames;
        factor += kFactorGain;
    }
    if (accel > 0.0f) {
        accel -= timeScale;
        drift += kDriftStep;
    } else {
        // Loses 0.2 degrees per frame, so five such frames undo the one degree a sector entry
        // gave.
        speed += kPoleDecay;
        drift -= kDriftStep;
    }
    // The fastest speed is the lower bound because it is the more negative one.
    speed = std::clamp(speed, kPoleFastest, kPoleSlowest);
    drift = std::clamp(drift, -kDriftLimit, kDriftLimit);
    factor = std::clamp(factor - kFactorDecay, 1.0f, 2.0f);
    frame.cameraFollowHold = 1;
    // The time scale applies to the turn only; the speed steps above are per call.
    Angles().y = WrapAngle(Angles().y + timeScale * speed);
    motion.Update();
    // Maps the speed to 0 at 15 degrees per frame, 0.5 at 20, and 1 from 25 upward.
    FieldSpinSound(std::clamp((std::fabs(speed) - 15.0f * kDegree) * 5.72957802f, 0.0f, 1.0f));
    // A new sphere every six calls, whatever the time scale.
    if (--w.actInt[1] <= 0) {
        w.actInt[1] = kPoleAttackFrames;
        const bool fast = speed < kPoleFastClass;
        RequestAttackSphere(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), fast ? kFastRadius : kSlowRadius, kPoleAttackType,
                            kPoleAttackPower);
        // Acts only on a change of class, so the effect is not started anew with every sphere.
        if (fast != (w.actInt[2] == 1)) {
            w.actInt[2] = fast ? 1 : 0;
            if (fast)
                EspManager::KillByKey(kSpinEffectKey, this, 0);
            StartSpinEffect(fast ? kFastSpinEffect : kSpinEffect);
        }
    }
    if (w.actFloat[7] > 0.0f)
        w.actFloat[7] -= timeScale;
}

// ---- 375, 376

void pl0000::CheckHandleSpin()
{
    // Jumping out is possible only once the blend onto the object is over; it stays possible
    // during the let-go.
    if (step >= 3 && CheckJumpEvadeInput() != 0) {
        MoveAlongAngle(0.5f, Angles().y);
        PoleJumpOffReset();
    }
}

void pl0000::HandleSpin() { HandleSpinSteps(false); }

void pl0000::BarSpin() { HandleSpinSteps(true); }

// pl0000::HandleSpinSteps. In: the handle (375) or bar (376) in poleObject,
// the steering stick, the spin time. Out: the player's yaw turned by the
// spin speed (actFloat[5], signed for the handle in actFloat[0]), the
// speed reported to the bar, the let-go once the time is over and the
// speed is gone.
void pl0000::HandleSpinSteps(bool bar)
{
    flags.fetch_and(~kFlagBackground);
    LinkBlock(kLinkForcedFrame);
    frame.poleSpinFrame = 1;
    frame.costumePartRequest = 1;
    frame.auxMoveFlag = 0;
    frame.handPoseA = frame.handPoseB = 2;
    cGameObj* object = FieldPartner(poleObject);
    auto& w = actionWork;
    if (bar) {
        flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
        frame.collisionResponseOff = 1;
        frame.moveFrameWord = 0;
        if (object != nullptr)
            if (const cModelNode* bone = object->GetBoneAt(0)) {
                // The bar moves, so the player is pinned again each frame to an offset in its
                // bone's space, with the up axis along the bone's negative x.
                Position() = Point(bone->world, mActionWorkVec.x, mActionWorkVec.y, mActionWorkVec.z);
                TurnUpToward(-Turned(bone->world, 1.0f, 0.0f, 0.0f), 1.0f, kSpinPi);
            }
    }
    int& spinSectorState = w.actInt[0];
    int& direction = w.actInt[1];
    int& lastSense = w.actInt[2];
    int& opposed = w.actInt[3];
    // A fraction from 0 to 1, not an angle. The slots differ from PoleSpin's: there 5 is the time
    // left, here that is slot 2. Slot 4 is the sound timer in both.
    float& speed = w.actFloat[5];
    const bool steering = SpinSteerMag() > cPlayerStick::kFull;
    if (step == 0) {
        static constexpr const char* kGrab = "pl0010.dat\\pl0010_063.mot";
        PlayFieldMotion(kGrab, true, 3.0f, timeScale, 0);
        targetAngle = Angles().y;
        D3DXVECTOR4 target = Position();
        D3DXVECTOR4 angles = Angles();
        if (object != nullptr) {
            // The start pose of the grab motion tells how far the player must stand from the
            // object. That offset, turned to the heading, is subtracted from the object's
            // position.
            const MotFile m = player_paired::FindMot(kGrab, nullptr, nullptr);
            D3DXVECTOR3 t(0.0f, 0.0f, 0.0f), r(0.0f, 0.0f, 0.0f);
            if (m.IsValid())
                MotGetBoneStartPose(m, &t, &r, 0x400);
            // Because the offset is subtracted, lowering it by 0.6 raises the target by 0.6 along
            // the body's up axis.
            t.y -= kHandleLower;
            const float heading = GetAngleToPos(object->Position());
            targetAngle = heading;
            angles.y = heading;
            const D3DXVECTOR3 back = Turned(YawOnTop(heading, RotationMatrix()), -t.x, -t.y, -t.z);
            const D3DXVECTOR4& at = object->Position();
            target = D3DXVECTOR4(at.x + back.x, at.y + back.y, at.z + back.z, 1.0f);
        }
        BeginTransformBlend(RotationMatrix(), target, angles, 0.1f, 0.025f);
        w.actVec[0] = target.x;
        w.actVec[1] = target.y;
        w.actVec[2] = target.z;
        w.actVec[3] = target.w;
        ResetCombo(0);
        airJumpState = 0;
        airJumpTimer = 0.0f;
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // No sector yet, so the first one the stick enters is stored without giving a turn sense.
        spinSectorState = -1;
        direction = 0;
        lastSense = 0;
        w.actFloat[2] = kHandleSpinTime;
        pairedHold.linkState = 0;
        // Drops a request left from before, which would otherwise start the let-go on the first
        // spin frame.
        gimmickReleaseRequest.store(0);
        mBodySweep.RestartSweep();
        step = 1;
    } else if (step == 1) {
        // The stick already chooses the sense during the blend, so step 2 starts the right way
        // round. If no sector change is seen, direction stays 0.
        if (!bar && steering) {
            const int sector = SpinSector();
            if (const int sense = TurnSense(spinSectorState, sector); sense >= 0)
                direction = sense;
            spinSectorState = sector;
        }
        if (UpdateTransformBlend() != 0)
            step = 2;
    }
    // Reached after the blend and again on each reversal, which restarts the motion from speed 0.
    // The spin time is not renewed, so reversing does not prolong the hold.
    if (step == 2) {
        PlayFieldMotion("pl0010.dat\\pl0010_00b.mot", false, 3.0f, timeScale, !bar && direction == 1 ? 2 : 0);
        StartSpinEffect(kSpinEffect);
        PlaySe(kSpinStartSound, kSpinSoundTable, 1, 0);
        w.actFloat[0] = w.actFloat[1] = w.actFloat[4] = speed = 0.0f;
        opposed = 0;
        step = 3;
    }
    if (step == 3) {
        gActionPromptManager.Show(kSpinPrompt, kSpinPromptPriority);
        frame.moveFrameWord = 0;
        float& accel = w.actFloat[1];
        if (steering) {
            const int sector = SpinSector();
            if (bar) {
                // For the bar any sector change drives the spin, whichever way the stick turns.
                if (sector != spinSectorState)
                    accel = kHandleAccelFrames;
            } else {
                if (const int sense = TurnSense(spinSectorState, sector); sense >= 0)
                    lastSense = sense;
                // lastSense persists between sector changes, so one change the other way followed
                // by a held stick keeps counting up to the reversal. A further change in the
                // spin's own sense clears the count.
                if (lastSense != direction) {
                    ++opposed;
                } else if (sector != spinSectorState) {
                    accel = kHandleAccelFrames;
                    opposed = 0;
                }
            }
            spinSectorState = sector;
        }
        // The crank asks to be let go.
        if (!bar && gimmickReleaseRequest.exchange(0) != 0)
            pairedHold.linkState = 1;
        // Repeated every frame of the let-go, so steering can no longer add speed; from full speed
        // the spin runs out in 50 frames.
        if (pairedHold.linkState == 1)
            accel = 0.0f;
        if (accel > 0.0f) {
            accel -= timeScale;
            // One sector change gives ten frames of gain at time scale 1, which is 0.2 of the full
            // speed.
            speed += kHandleSpeedStep;
        } else {
            speed -= kHandleSpeedStep;
        }
        speed = std::clamp(speed, 0.0f, 1.0f);
        // The sign carries the sense, while speed itself stays positive for the sound and the stop
        // test.
        w.actFloat[0] = direction == 0 ? speed : -speed;
        // From 5 degrees per frame at speed 0 to 20 at full speed; the base keeps the player
        // turning even while the speed is 0.
        const float turn = (speed * kHandleTurnSpeed + kHandleTurnBase) * timeScale;
        Angles().y = WrapAngle(Angles().y + (bar || direction == 0 ? -turn : turn));
        motion.Update();
        FieldSpinSound(speed);
        w.actFloat[2] -= timeScale;
        if (w.actFloat[2] <= 0.0f)
            pairedHold.linkState = 1;
        // The let-go waits for the speed to run out and takes precedence over a reversal due on
        // the same frame.
        if (pairedHold.linkState == 1 && speed <= 0.0f) {
            step = 4;
        } else if (!bar && opposed >= kOpposedFrames) {
            direction = direction == 0 ? 1 : 0;
            step = 2;
        }
    }
    // A separate test and not an else branch, so the let-go motion starts on the frame the spin
    // ends.
    if (step == 4) {
        PlayFieldMotion("pl0010.dat\\pl0010_064.mot", true, 3.0f, timeScale, !bar && direction == 1 ? 2 : 0);
        step = 5;
    } else if (step == 5) {
        if (UpdateActionMotion() != 0)
            EndField();
        else
            motion.ApplyRootMotion(1.0f, 1.0f);
    }
    // The bar is told 0 outside step 3, so it gets no drive during the grab and the let-go.
    if (bar)
        if (cFieldGimmick* g = FieldCommandTarget(FieldPartner(poleObject)))
            g->SetDriveInput(step == 3 ? speed : 0.0f);
}
