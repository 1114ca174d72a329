// pl0045: the update (frame flags, dispatch, velocity, ground, blockers),
// the catch-up with the player and the follow decision.

#include "player/side/pl0045/pl0045.h"

#include "camera/CameraObjectRequests.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "model/node/cModelNode.h"
#include "obj/GroundHelpers.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/PropCommands.h"
#include "player/pl0000.h"
#include "player/side/SidePackFiles.h"

#include <atomic>
#include <cmath>

namespace {

constexpr int kPauseWord = 6;
constexpr std::uint32_t kPaused = 0x20000000u;
// The faces the background probes pass (the player's probes use the same mask).
constexpr std::uint32_t kGroundMask = 0x400068;
constexpr float kSnapDepth = 0.3f;
constexpr float kCatchUpFarSq = 225.0f, kCatchUpDistance = 8.5f, kCatchUpPullBack = 0.5f;
constexpr float kFollowFarSq = 225.0f, kFollowNearSq = 2.25f, kWalkStopSq = 1.0f, kRunSq = 9.0f, kRunSlowSq = 4.0f;
constexpr float kFrontBlockerAhead = 25.0f;

pl0000* ThePlayer() { return dynamic_cast<pl0000*>(gPlayer); }

D3DXVECTOR4 ToWorld(const D3DXMATRIX& r, float x, float y, float z)
{
    return D3DXVECTOR4(x * r._11 + y * r._21 + z * r._31, x * r._12 + y * r._22 + z * r._32,
                       x * r._13 + y * r._23 + z * r._33, 0.0f);
}

} // namespace

// A missing motion is told once for the class (she holds her pose).
bool pl0045::Play(const char* name, const char* seq, float blend, float start)
{
    static std::atomic<bool> reported{false};
    if (SidePackFiles::PlayMotion(motion, name, seq, blend, start, timeScale > 0.0f ? timeScale : 1.0f, 0))
        return true;
    if (!reported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[pl0045] no motion %s\n", name);
    return false;
}

void pl0045::RunMotion()
{
    motionEnded = motion.Update();
}

void pl0045::RootMotion(float scale)
{
    motion.ApplyRootMotion(scale, 1.0f);
}

void pl0045::TurnToPlayer()
{
    if (cGameObj* p = gPlayer) {
        SetTargetAngleToPos(p->Position());
        TurnToTargetAngle(0.05f, timeScale * 1.5707964f);
    }
}

// pl0045::ResetFrameFlags. Out: the flags 0, the move switch on, the grace
// and the other countdowns lowered, push volume and ground snap on.
void pl0045::ResetFrameFlags()
{
    frameFlags = 0;
    moveSwitch = 1;
    for (float* t : {&noDamageTimer, &fleeTimer, &poisonCooldown, &regenDelay})
        if (*t > 0.0f)
            *t -= timeScale;
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    pushWeight = kPushWeight;
    previousPosition = Position();
}

// pl0045::Update. In: the enemies' queued writes, the time scale. Out: one
// frame of her action, her move and ground, the blockers.
void pl0045::Update()
{
    // Held by an escort this frame only: its command comes again each frame.
    heldByEnemy = 0;
    ObjCommandQueue::Drain(*this, &pl0045::ApplyCommand, nullptr);
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    const pl0000* p = ThePlayer();
    if (held != 0)
        timeScale = p != nullptr ? p->timeScale * p->unscaledSpeed : timeScaleHandle.GetScale();
    else
        timeScale = IsAttached() != 0 ? GetTimeScale() : timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    ResetFrameFlags();
    Dispatch();
    if (IsAttached() == 0)
        ApplyVelocity();
    gravity = 0.01f;
    UpdateLookAt();
    UpdateHpEffects();
    if (cameraCooldown > 0.0f)
        cameraCooldown -= timeScale;
    if (cameraLookTime > 0.0f) {
        cameraLookTime -= 1.0f;
        CameraObjectRequests::AskLookAt(this, cameraLookAngle, 0);
    }
    UpdatePoison();
    StepFaceOnce();
    if (const cModelNode* bone = GetBone(0))
        bone0Position = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    else
        bone0Position = Position();
    if (IsAttached() == 0 && held == 0) {
        SnapToGround();
        UpdateMatrices();
    }
    body_->weight = pushWeight;
    // The blockers take their places from the queue as their updates start.
    if (cObj* front = frontBlocker.Get()) {
        if (Flag(kAlarm)) {
            const D3DXVECTOR4 at = Position() + ToWorld(RotationMatrix(), 0.0f, 0.0f, kFrontBlockerAhead);
            ObjCommandQueue::Push(front, PropCommands::kPlaceX, PlayerCommandFloat(at.x));
            ObjCommandQueue::Push(front, PropCommands::kPlaceY, PlayerCommandFloat(at.y));
            ObjCommandQueue::Push(front, PropCommands::kPlaceZ, PlayerCommandFloat(at.z));
        }
        SetBlockerOn(frontBlocker, Flag(kAlarm));
    }
    if (cObj* foot = footBlocker.Get()) {
        if (Flag(kFootBlocker))
            PropCommands::PushPose(foot, Position() + ToWorld(RotationMatrix(), 0.0f, -1.0f, 0.0f), RotationMatrix());
        SetBlockerOn(footBlocker, Flag(kFootBlocker));
    }
    // Enemies may take her as their target while she is targetable and the
    // stage script allows it.
    SetPl0045Fighting(enemyTargetable != 0 && IsTargetableByEnemies() != 0 ? 1 : 0);
    SetPl0045Record({hp, holdAllowed, Position().x, Position().y, Position().z});
}

void pl0045::SetBlockerOn(const cObjRef& blocker, bool on)
{
    if (cObj* b = blocker.Get()) {
        if (on)
            b->flags.fetch_or(kFlagBodyPush);
        else
            b->flags.fetch_and(~kFlagBodyPush);
    }
}

// The check, then the body of her action (19 and above, and negative
// numbers, run action 0); actions 0-13 end with the root motion.
void pl0045::Dispatch()
{
    Actions::Run(*this, kCheck, kExec,
                 [](pl0045& self) { ObjLogFirstEntry("pl0045", self.firstEntries, 0, self.action); });
    if (action <= kPose120)
        RootMotion(action == kFlee ? 1.83f : 1.0f);
    if (action == kCall && timerB > 0.0f)
        timerB -= timeScale;
}

void pl0045::ApplyVelocity()
{
    if (moveSwitch == 0)
        return;
    velocity.y = ApplyFallVelocity(velocity.y, gravity, timeScale);
    const D3DXVECTOR4 d = ToWorld(RotationMatrix(), velocity.x, velocity.y, velocity.z);
    Position().x += d.x * timeScale;
    Position().y += d.y * timeScale;
    Position().z += d.z * timeScale;
}

// pl0045::SnapToGround: on the ground under her when it lies above her, or
// less than 0.3 below while she stood on it; else the ground flag cleared.
void pl0045::SnapToGround()
{
    if ((flags.load() & kFlagBackground) == 0 || timeScale <= 0.0f)
        return;
    if (Position().y > previousPosition.y) {
        groundFlag = 0;
        return;
    }
    if (GroundSnap(*this, *ground_, previousPosition, groundFlag != 0, kSnapDepth) == 0) {
        groundFlag = 0;
        return;
    }
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    SetGround(ground_->Result());
    groundFlag = 1;
}

// pl0045::CatchUpWithPlayer: more than 15 units behind a grounded player
// and out of view, she is put 8.5 units from the player's centre on her
// side, on ground out of view.
void pl0045::CatchUpWithPlayer()
{
    pl0000* p = ThePlayer();
    if (p == nullptr || p->IsGrounded() == 0)
        return;
    if (Hw::DistanceSq(Position(), p->Position()) < kCatchUpFarSq || IsInCameraCone() != 0)
        return;
    D3DXVECTOR4 dir(Position().x - p->centre.x, 0.0f, Position().z - p->centre.z, 0.0f);
    const float len = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    if (len <= 0.0f)
        return;
    dir.x /= len;
    dir.z /= len;
    const D3DXVECTOR4 start(p->centre.x, p->centre.y + 1.0f, p->centre.z, 1.0f);
    D3DXVECTOR4 goal(start.x + dir.x * kCatchUpDistance, start.y, start.z + dir.z * kCatchUpDistance, 1.0f);
    D3DXVECTOR4 hit;
    if (ColQueryThreadSegmentPos(&hit, start, goal, kGroundMask, 0, nullptr) != 0)
        goal = hit;
    goal.x -= dir.x * kCatchUpPullBack;
    goal.z -= dir.z * kCatchUpPullBack;
    D3DXVECTOR4 floor;
    if (ColQueryThreadSegmentPos(&floor, D3DXVECTOR4(goal.x, goal.y + 2.0f, goal.z, 1.0f),
                                 D3DXVECTOR4(goal.x, goal.y - 2.0f, goal.z, 1.0f), kGroundMask, 0, nullptr) == 0)
        return;
    floor.w = 1.0f;
    if (IsPointInCameraCone(floor) != 0)
        return;
    Position() = floor;
    previousPosition = floor;
    sweep_->RestartSweep();
}

// The follow decision of actions 0-2 by the squared distance d to the
// player: idle starts walking within 3 units (beyond 1.5, not beyond 15)
// and running beyond; walking stops within 1, runs beyond 3; running slows
// to a walk within 2.
void pl0045::CheckFollow()
{
    cGameObj* p = gPlayer;
    if (p == nullptr)
        return;
    CatchUpWithPlayer();
    const float d = Hw::DistanceSq(Position(), p->Position());
    if (action == kIdle) {
        if (d > kFollowFarSq || d < kFollowNearSq)
            return;
        SetAction(kModeNormal, d <= kRunSq ? kWalk : kRun, 0, 0);
    } else if (action == kWalk) {
        if (d < kWalkStopSq)
            SetAction(kModeNormal, kIdle, 0, 0);
        else if (d > kRunSq)
            SetAction(kModeNormal, kRun, 0, 0);
    } else if (d < kRunSlowSq) {
        SetAction(kModeNormal, kWalk, 0, 0);
    }
}
