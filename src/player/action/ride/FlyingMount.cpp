// The flying mount of the shooting stage (390): the operations the mount
// and the room call, the flying, stagger, roll, fly-away, fall and down
// steps, and the frame around them that flies the mount through its
// bounded plane, banks it, aims it along the camera's line of sight and
// keeps the mounted word set.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "gimmick/gm0033.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/Player.h"
#include "player/PlayerCourseRide.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "scene/InputMode.h"
#include "scene/ScenarioManager.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace flying_mount {

constexpr int kAction = 390;
constexpr const char* kPack = "pl0010.dat";
constexpr int kFlyMotion = 0x780, kHitMotion = 0x400, kRollMotion = 0x011;
constexpr float kPi = 3.14159265f, kTwoPi = 6.28318531f;
constexpr float kFlyerDegree = 0.0174532924f;
// Steps.
enum : int {
    kStart = 0,
    kFly = 1,
    kHit = 2,
    kStagger = 3,
    kRollStart = 4,
    kRoll = 5,
    kDown = 6,
    kDownWait = 7,
    kFlyAway = 8,
    kAway = 9,
    kFall = 10,
    kFalling = 11,
};
// Work words.
constexpr int kTimer = 0, kFireTimer = 1, kRollStartAngle = 1, kWobble = 1, kAwaySpeed = 4, kBankSpeed = 5;
constexpr int kRollDirection = 0, kShotSide = 1, kGameOverStarted = 2;

constexpr float kSettingA = 100000.0f, kSettingB = 120.0f;
constexpr float kFireInterval = 10.0f;
constexpr std::uint32_t kFireButtons = 0xc0, kRollButtons = 0x4800;
constexpr std::uint32_t kMountedInputBlock = 0x20;
constexpr float kDismountFall = 0.01f;
constexpr float kDeathHitStop = 30.0f, kFrameHitStop = 2.0f;
constexpr float kStaggerFrames = 6.0f, kRollFrames = 60.0f, kRollLockedUntil = 20.0f;
constexpr float kDownFrames = 120.0f, kFallFrames = 80.0f;
constexpr std::uint32_t kGameOverControl = 0xd0000000u;
// The slot aims: the first timers, the yaw and pitch limits.
constexpr float kAimTimers[2] = {4.0f, 8.0f};
constexpr float kAimYaw = 1.22173047f, kAimPitch = 1.04719758f;
// The stick: its dead zone (squared and on the axis), the span above it.
constexpr float kStickDead2 = 90000.0f, kAxisDead = 300.0f, kAxisScale = -0.0014285714f;
constexpr float kStickStep = 3.0f, kTopSpeed = 6.0f, kCapScale = 1.0989011e-6f;
constexpr float kDirFlagBound = 0.9f;
constexpr float kDecayStep = 3.0f;
// The bank: 45 degrees at full tilt, turned by 0.1 degree a frame up to
// 1.5, eased within 6.
constexpr float kBankMost = 45.0f * kFlyerDegree, kBankAccel = 0.0017453292f, kBankTurnMost = 0.02617994f;
constexpr float kBankEase = 0.10471976f;
constexpr float kMouseBank = -0.001f * 2.0f;
// The pitch return of the body bone.
constexpr float kPitchNear = 0.06981317f, kPitchNearShare = 0.4f, kPitchStepMost = 0.02617994f;
// The aim: 45 degrees of yaw and pitch for a unit of the sight line.
constexpr float kAimSpan = 45.0f * kFlyerDegree;
// The keyboard and mouse moves.
constexpr float kMouseX = -0.001f * -10.0f, kMouseY = -0.001f * 10.0f;
// The fly-away and the fall.
constexpr float kAwayAccel = 0.02f, kAwayPitchStep = 0.0122173047f;
constexpr float kWobbleDepth = 0.104719758f, kWobblePeriod = 12.0f, kFlyerFallDrop = 0.25f;
// The plane's bounds.
constexpr float kMinX = -300.0f, kMaxX = 300.0f, kMinY = 8.0f, kMaxY = 408.0f;
constexpr std::uint32_t kCameraInvert = 0x40000000u;

bool CameraInverted()
{
    return (gGameProgress.optionsA & kCameraInvert) != 0;
}

// The angle into [-pi, pi].
float IntoHalfTurns(float a)
{
    return std::isfinite(a) ? WrapAngle(a) : 0.0f;
}

// v toward 0 by at most step (at 0 within it).
float Toward(float v, float target, float step)
{
    if (std::fabs(v - target) <= step)
        return target;
    return v > target ? v - step : v + step;
}

// The stick axis beyond the dead zone, -1/700 a unit.
float AxisBeyondDeadZone(float a)
{
    if (a > kAxisDead)
        return (a - kAxisDead) * kAxisScale;
    if (a < -kAxisDead)
        return (a + kAxisDead) * kAxisScale;
    return 0.0f;
}

void FlyerMounted(cGameObj* rider, gm0033* mount)
{
    if (auto* p = dynamic_cast<pl0000*>(rider))
        p->EnterMountedState(mount);
}

void FlyerDismounted(cGameObj* rider)
{
    if (auto* p = dynamic_cast<pl0000*>(rider))
        p->LeaveMountedState();
}

void FlyerStaggered(cGameObj* rider)
{
    if (auto* p = dynamic_cast<pl0000*>(rider))
        p->FlyerHit();
}

} // namespace flying_mount

void InstallFlyerRiderHooks()
{
    cFlyerRiderHooks hooks;
    hooks.mount = flying_mount::FlyerMounted;
    hooks.dismount = flying_mount::FlyerDismounted;
    hooks.hit = flying_mount::FlyerStaggered;
    SetFlyerRiderHooks(hooks);
}

// The course's name for the mounted player's facing; off a flying mount,
// the lateral part of the heading of the object the course rides (1.0
// without one).
float GetRideLateralFactor()
{
    if (auto* p = dynamic_cast<pl0000*>(gPlayer); p != nullptr && p->FlyerMount() != nullptr)
        return p->GetFlyerFacingZ();
    cObj* ridden = gPlayerCourseRide.ridden.Get();
    if (ridden == nullptr || ridden->IsRetired())
        return 1.0f;
    return std::fabs(std::sin(ridden->Angles().y));
}

float FlyerFacingZ(float pitch, float yaw, int order)
{
    const D3DXVECTOR3 f = TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, 1.0f), D3DXVECTOR3(pitch, yaw, 0.0f), order);
    return std::fabs(f.z);
}

// ---- the operations

gm0033* pl0000::FlyerMount()
{
    return gm0033::Of(LiveRideObject(flyerRecord.flyerMount));
}

void pl0000::EnterMountedState(cGameObj* mount)
{
    using namespace flying_mount;
    std::lock_guard<std::recursive_mutex> hold(mLock);
    flyerRecord.flyerMount.Set(mount);
    flyerRecord.mounted = 1;
    transitionWindowFlag = 0;
    flyerRecord.fireInterval = kFireInterval;
    CheckWeaponSetSwitch();
    inputBlockBits |= kMountedInputBlock;
    SetPlayerAction(kModeNormal, kAction, kStart, 0);
    HwDebugPrint("[Player] flying mount: mounted%s\n", mount != nullptr ? "" : " without a mount");
}

void pl0000::LeaveMountedState()
{
    using namespace flying_mount;
    std::lock_guard<std::recursive_mutex> hold(mLock);
    flyerRecord.mounted = 0;
    transitionWindowFlag = 1;
    CheckWeaponSetSwitchAlt();
    inputBlockBits &= ~kMountedInputBlock;
    fallFactor = kDismountFall;
    SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
    HwDebugPrint("[Player] flying mount: dismounted\n");
}

void pl0000::StartFlyerStep(int flyerStep)
{
    using namespace flying_mount;
    std::lock_guard<std::recursive_mutex> hold(mLock);
    if (flyerRecord.mounted == 0)
        return;
    SetPlayerAction(kModeNormal, kAction, flyerStep, 0);
    HwDebugPrint("[Player] flying mount: %s\n", flyerStep == kHit ? "hit" : flyerStep == kFall ? "the fall" : "fly away");
}

void pl0000::FlyerHit() { StartFlyerStep(flying_mount::kHit); }

void pl0000::FlyerFall() { StartFlyerStep(flying_mount::kFall); }

void pl0000::FlyerFlyAway() { StartFlyerStep(flying_mount::kFlyAway); }

void pl0000::FlyerForceDeath()
{
    using namespace flying_mount;
    std::lock_guard<std::recursive_mutex> hold(mLock);
    PrepareForcedAction(0);
    vitality = 0;
    hp = 0;
    hitStopFrames = kDeathHitStop;
    SetPlayerAction(kModeNormal, kAction, kFall, 0);
    HwDebugPrint("[Player] flying mount: the fall\n");
}

void pl0000::RedirectTarget(cGameObj* object)
{
    gm0033* m = flyerRecord.mounted != 0 ? FlyerMount() : nullptr;
    if (m != nullptr && object != nullptr)
        m->GroundOnCopy(object);
}

float pl0000::GetFlyerFacingZ()
{
    gm0033* m = FlyerMount();
    if (m == nullptr)
        return 1.0f;
    return FlyerFacingZ(m->Angles().x, m->Angles().y, Root().order);
}

float pl0000::RawAxis(int axis) const
{
    switch (axis) {
    case 0: return mPadInput.leftX;
    case 1: return mPadInput.leftY;
    case 2: return mPadInput.rightX;
    case 3: return mPadInput.rightY;
    default: return 0.0f;
    }
}

// A dead zone of 1000 or more leaves nothing to scale: 0.
float pl0000::AxisWithDeadZone(int axis, float deadZone) const
{
    constexpr float kFull = 1000.0f;
    const float a = RawAxis(axis);
    if (!(deadZone < kFull))
        return 0.0f;
    if (a > deadZone)
        return -((a - deadZone) / (kFull - deadZone));
    if (a < -deadZone)
        return -((a + deadZone) / (kFull - deadZone));
    return 0.0f;
}

// A velocity at rest stays at rest (it has no direction to decay along).
D3DXVECTOR4 pl0000::DecayMountVelocity(const D3DXVECTOR4& v) const
{
    using namespace flying_mount;
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length > 0.0f))
        return D3DXVECTOR4(0.0f, 0.0f, 0.0f, v.w);
    const float cut = std::min(length, kDecayStep) * timeScale / length;
    return D3DXVECTOR4(v.x - v.x * cut, v.y - v.y * cut, v.z - v.z * cut, v.w);
}

void pl0000::ReturnFlyerPitch()
{
    using namespace flying_mount;
    gm0033* m = FlyerMount();
    if (m == nullptr)
        return;
    float& pitch = m->bodyAngles.x;
    float turn = -pitch;
    if (std::fabs(pitch) < kPitchNear)
        turn *= kPitchNearShare;
    pitch += std::clamp(turn, -kPitchStepMost, kPitchStepMost) * timeScale;
}

D3DXVECTOR4 pl0000::FlyerStickAccel(const D3DXVECTOR4& velocity)
{
    using namespace flying_mount;
    const float a = stickAngle;
    D3DXVECTOR3 s(-kStickStep * std::sin(a), kStickStep * std::cos(a), 0.0f);
    if (!CameraInverted())
        s.y = -s.y;
    if (gm0033* m = FlyerMount()) {
        if (s.x < -kDirFlagBound)
            m->flyerDirFlags[0] = 1;
        if (s.x > kDirFlagBound)
            m->flyerDirFlags[1] = 1;
        if (s.y < -kDirFlagBound)
            m->flyerDirFlags[2] = 1;
        if (s.y > kDirFlagBound)
            m->flyerDirFlags[3] = 1;
    }
    D3DXVECTOR4 v(velocity.x + s.x, velocity.y + s.y, velocity.z + s.z, velocity.w);
    const float length2 = v.x * v.x + v.y * v.y + v.z * v.z;
    if (length2 > kTopSpeed * kTopSpeed) {
        const float scale = (stickMagSq - kStickDead2) * kCapScale * kTopSpeed / std::sqrt(length2);
        v.x *= scale;
        v.y *= scale;
        v.z *= scale;
    }
    return v;
}

D3DXVECTOR4 pl0000::UpdateFlyerVelocity(const D3DXVECTOR4& velocity)
{
    using namespace flying_mount;
    return stickMagSq > kStickDead2 ? FlyerStickAccel(velocity) : DecayMountVelocity(velocity);
}

int pl0000::UpdateFlyerBank()
{
    using namespace flying_mount;
    gm0033* m = FlyerMount();
    if (m == nullptr)
        return 0;
    float& bank = m->bodyAngles.z;
    float& speed = actionWork.actFloat[kBankSpeed];
    const float c = AxisBeyondDeadZone(RawAxis(0));
    const float d = RawAxis(2) == 0.0f ? 0.0f : RawAxis(2) * kMouseBank;
    const float wanted = std::fabs(d) > std::fabs(c) ? d : c;
    const float f = kBankMost * wanted - bank;
    if (speed * f < 0.0f)
        speed = 0.0f;
    if (f > 0.0f)
        speed = std::min(speed + kBankAccel, f);
    else if (f < 0.0f)
        speed = std::max(speed - kBankAccel, f);
    if (std::fabs(f) < kBankEase && std::fabs(speed) > std::fabs(f) * 0.5f)
        speed = f * 0.5f;
    speed = std::clamp(speed, -kBankTurnMost, kBankTurnMost);
    bank = std::clamp(bank + timeScale * speed, -kBankMost, kBankMost);
    return f > 0.0f && f - speed >= 0.0f && f - speed < kBankEase ? 1 : 0;
}

void pl0000::ResetFlyerSlotAims()
{
    using namespace flying_mount;
    ClearSlotAims();
    for (int slot = 0; slot < 2; ++slot)
        StartSlotAim(slot, kAimTimers[slot], 0.0f, 0.0f, kAimYaw, kAimPitch);
}

// ---- the frame

// The fire of the flying step: held fire every interval, a fresh press
// at once, the two hand slots in turn.
void pl0000::FlyerFire()
{
    using namespace flying_mount;
    auto& w = actionWork;
    float& timer = w.actFloat[kFireTimer];
    if ((padDown & kFireButtons) != 0) {
        timer -= timeScale;
    } else {
        flyerRecord.fireInterval = kFireInterval;
        timer = kFireInterval;
    }
    if ((padTriggered & kFireButtons) != 0)
        timer = 0.0f;
    if (timer > 0.0f)
        return;
    timer = flyerRecord.fireInterval;
    const int side = (w.actInt[kShotSide] & 1) != 0 ? 0 : 1;
    UpdateSlotAims(3, side, 1.0f);
    ++w.actInt[kShotSide];
    ++flyerShots;
}

// The opening of the stagger, the fall and the down: the hit motion, the
// slot aims anew, the step timer, the fire timer (or wobble) and shot
// counter cleared, the pad's pulse.
void pl0000::StartFlyerPose(float frames, float left, float right, int pulseFrames)
{
    using namespace flying_mount;
    auto& w = actionWork;
    PlayActionMotion(kPack, kHitMotion, 0, 3.0f, 0.0f, 0x20);
    ResetFlyerSlotAims();
    w.actFloat[kTimer] = frames;
    w.actFloat[kFireTimer] = 0.0f;
    w.actInt[kShotSide] = 0;
    SetPadVibration(0, left, right, pulseFrames, 0);
}

// The mount along the camera's line of sight to the player's body; a
// sight line of no length keeps the last aim.
void pl0000::AimFlyer(gm0033& m)
{
    using namespace flying_mount;
    const D3DXVECTOR4& eye = CameraManager::GetEye(0);
    D3DXVECTOR4 body = Position();
    if (const cModelNode* b = GetBone(0))
        body = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    const float dx = body.x - eye.x, dy = body.y - eye.y, dz = body.z - eye.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    m.Angles().y = -kAimSpan * (dx / length);
    m.Angles().x = kAimSpan * (dy / length);
}

// The keyboard and mouse moves, the bounds of the plane.
void pl0000::MoveFlyerByMouse(gm0033& m)
{
    using namespace flying_mount;
    if (gInputModeWord.load(std::memory_order_relaxed) != 0)
        return;
    const float c0 = AxisBeyondDeadZone(RawAxis(0)), c1 = AxisBeyondDeadZone(RawAxis(1));
    const float dx = RawAxis(2) * kMouseX, dy = RawAxis(3) * kMouseY;
    if (std::fabs(dx) > std::fabs(c0))
        m.Position().x += dx;
    if (std::fabs(dy) > std::fabs(c1))
        m.Position().y += CameraInverted() ? -dy : dy;
}

void pl0000::BoundFlyer(gm0033& m)
{
    using namespace flying_mount;
    D3DXVECTOR4& at = m.Position();
    const float x = std::clamp(at.x, kMinX, kMaxX), y = std::clamp(at.y, kMinY, kMaxY);
    flyerRecord.outOfBounds = x != at.x || y != at.y ? 1 : 0;
    at.x = x;
    at.y = y;
}

// pl0000::FlyingMount. In: the mount (gm0033), the pad (fire, roll, the
// stick's tilt and angle, the raw axes), the camera's eye, the hit points.
// State: step, actVec (the velocity in the plane), actFloat (the step
// timer, the fire timer or roll start or wobble, the fly-away speed, the
// bank speed), actInt (the roll direction, the shot counter). Out: the
// mount's position, bank, aim and roll; the slot shots; flyerRecord's
// words; the fall and the game over.
void pl0000::FlyingMount()
{
    using namespace flying_mount;
    auto& w = actionWork;
    gm0033* m = FlyerMount();
    if (m != nullptr) {
        m->previousPosition = m->Position();
        m->dodgeWindow = 0;
    }
    flags.fetch_and(~std::uint32_t(0x2));
    flyerRecord.shooting = 0;
    flyerRecord.mounted = 1;
    frame.moveFrameWord = 0;
    transitionWindowFlag = 0;
    hitStopFrames = kFrameHitStop;
    bool movable = false;
    bool aiming = true;
    switch (step) {
    case kStart:
        PlayActionMotion(kPack, kFlyMotion, kMotionNone, 20.0f, 0.0f, 0);
        w.actVec[0] = w.actVec[1] = w.actVec[2] = 0.0f;
        w.actVec[3] = 1.0f;
        flyerRecord.settingA = kSettingA;
        flyerRecord.settingB = kSettingB;
        ResetFlyerSlotAims();
        step = kFly;
        w.actInt[kShotSide] = 0;
        w.actFloat[kFireTimer] = 0.0f;
        w.actFloat[kBankSpeed] = 0.0f;
        break;
    case kFly:
        movable = true;
        flyerRecord.shooting = 1;
        frame.meleeShotMode = 1;
        FlyerFire();
        UpdateActionMotion();
        break;
    case kHit:
        StartFlyerPose(kStaggerFrames, 1.0f, 0.0f, 10);
        cGameProgress::ResetGaugeState();
        step = kStagger;
        break;
    case kStagger:
        pairBlendFlag = 1;
        if (w.actFloat[kTimer] > 0.0f)
            w.actFloat[kTimer] -= timeScale;
        else
            movable = true;
        if (UpdateActionMotion() != 0)
            step = kStart;
        break;
    case kRollStart:
        PlayActionMotion(kPack, kRollMotion, kMotionNone, 6.0f, 0.0f, 0);
        w.actFloat[kTimer] = kRollFrames;
        if (m != nullptr) {
            m->Angles().z = IntoHalfTurns(m->Angles().z);
            w.actFloat[kRollStartAngle] = m->Angles().z;
            m->PlayThrustCue();
        }
        step = kRoll;
        [[fallthrough]];
    case kRoll: {
        float& t = w.actFloat[kTimer];
        const float s = std::sin((kRollFrames - t) / kRollFrames * (kPi / 2.0f));
        const float from = w.actFloat[kRollStartAngle];
        const float to = w.actInt[kRollDirection] == 1 ? kTwoPi : -kTwoPi;
        if (m != nullptr)
            m->Angles().z = from + (to - from) * s;
        if (t > kRollLockedUntil) {
            if (m != nullptr)
                m->dodgeWindow = 1;
        } else {
            movable = true;
        }
        UpdateActionMotion();
        t -= timeScale;
        if (t <= 0.0f) {
            if (m != nullptr)
                m->Angles().z = 0.0f;
            step = kStart;
        }
        break;
    }
    case kDown:
        if (m != nullptr)
            m->Wreck();
        StartFlyerPose(kDownFrames, 1.0f, 0.5f, 30);
        w.actInt[kGameOverStarted] = 0;
        step = kDownWait;
        break;
    case kDownWait:
        aiming = false;
        UpdateActionMotion();
        w.actFloat[kTimer] -= timeScale;
        // The game over starts once; the down pose holds under it.
        if (w.actFloat[kTimer] <= 0.0f && w.actInt[kGameOverStarted] == 0) {
            w.actInt[kGameOverStarted] = 1;
            ScenarioManager::BeginScriptControl(kGameOverControl);
            StartGameOver(0);
            HwDebugPrint("[Player] flying mount: down, game over\n");
        }
        break;
    case kFlyAway:
        PlayActionMotion(kPack, kFlyMotion, kMotionNone, 20.0f, 0.0f, 0);
        ResetFlyerSlotAims();
        w.actFloat[kAwaySpeed] = 0.0f;
        step = kAway;
        break;
    case kAway:
        aiming = false;
        w.actFloat[kAwaySpeed] += kAwayAccel * timeScale;
        if (m != nullptr) {
            for (std::int32_t& f : m->flyerDirFlags)
                f = 1;
            m->bankFlags[0] = m->bankFlags[1] = 1;
            m->Angles().x = Toward(m->Angles().x, 0.0f, kAwayPitchStep);
            m->bodyOffset.y -= w.actFloat[kAwaySpeed] * timeScale;
        }
        UpdateActionMotion();
        break;
    case kFall:
        StartFlyerPose(kFallFrames, 0.3f, 0.5f, 80);
        step = kFalling;
        break;
    case kFalling:
        aiming = false;
        w.actFloat[kWobble] += timeScale;
        if (m != nullptr) {
            m->bodyAngles.z = std::sin(w.actFloat[kWobble] / kWobblePeriod * kPi) * kWobbleDepth;
            m->bodyOffset.y -= kFlyerFallDrop;
        }
        UpdateActionMotion();
        w.actFloat[kTimer] -= timeScale;
        if (w.actFloat[kTimer] <= 0.0f)
            step = kDown;
        break;
    default:
        step = kStart;
        break;
    }
    if (m != nullptr)
        FlyerAfterSteps(*m, movable, aiming);
    // No hit points: the fall, unless the player is falling or down
    // already (the fall's last frame hands step 6 over; a new fall there
    // would never reach the game over).
    const bool downOrFalling = step == kDown || step == kDownWait || step == kFall || step == kFalling;
    if (!downOrFalling && hp < 1)
        FlyerForceDeath();
    if (step != kDownWait)
        motion.seq.SetFlagA(7);
}

void pl0000::FlyerAfterSteps(gm0033& m, bool movable, bool aiming)
{
    using namespace flying_mount;
    auto& w = actionWork;
    if (movable && (padTriggered & kRollButtons) != 0) {
        w.actInt[kRollDirection] = RawAxis(0) < 0.0f ? 1 : 0;
        SetPlayerAction(kModeNormal, kAction, kRollStart, 0);
        HwDebugPrint("[Player] flying mount: roll toward %s2 pi\n", w.actInt[kRollDirection] == 1 ? "+" : "-");
    }
    if (step != kRollStart && step != kRoll)
        m.Angles().z = Toward(IntoHalfTurns(m.Angles().z), 0.0f, kFlyerDegree);
    if (aiming)
        AimFlyer(m);
    D3DXVECTOR4 v(w.actVec[0], w.actVec[1], w.actVec[2], w.actVec[3]);
    if (movable) {
        v = UpdateFlyerVelocity(v);
        m.Position().x += v.x * timeScale;
        m.Position().y -= v.y * timeScale;
        UpdateFlyerBank();
    } else {
        v = DecayMountVelocity(v);
        ReturnFlyerPitch();
    }
    w.actVec[0] = v.x;
    w.actVec[1] = v.y;
    w.actVec[2] = v.z;
    w.actVec[3] = v.w;
    MoveFlyerByMouse(m);
    BoundFlyer(m);
    // The rider goes where the mount flew and turned, and does not fall
    // off it (a mount without a mesh to stand on carries it all the same).
    m.SeatRider(this);
    mVelocity.x = mVelocity.y = mVelocity.z = 0.0f;
}

void pl0000::FillFlyingMountRows(HandlerTable& check, HandlerTable& exec)
{
    check[flying_mount::kAction] = &pl0000::CheckRideNone;
    exec[flying_mount::kAction] = &pl0000::FlyingMount;
}
