// The drones' reactions that move the body: the bump off the player, the
// spin, the flights backward, up, down and off a surface, and the landing
// with its stun. Every body raises inReaction each frame; a flight that
// never meets a surface ends by its time limit.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"

#include <algorithm>
#include <cmath>

using namespace em0010Shared;

namespace {

constexpr int kGuardBreak = 0x8001;
constexpr int kBodyFrames = 12;
constexpr int kDustBank = 1, kDustEffect = 103;

} // namespace

int em0010::SweepMove(float lookahead, D3DXVECTOR4* hitPos, std::uint32_t* surface)
{
    const D3DXVECTOR4 at = Position();
    float moved = 0.0f;
    D3DXVECTOR4 travel = Unit(at - lastBonePos, &moved);
    // A body at rest (bone 0 on its root) has no travel: it looks down.
    if (moved < 1e-4f)
        travel = FromBody(D3DXVECTOR4(0.0f, -1.0f, 0.0f, 0.0f));
    D3DXVECTOR4 to = at + travel * lookahead;
    to.w = 1.0f;
    cColck& c = collider(1);
    if (c.TestSegment(lastBonePos, to, 0, 2) == 0)
        return 0;
    const D3DXVECTOR4 p = c.Result().GetPos();
    Position() = D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
    if (hitPos != nullptr)
        *hitPos = Position();
    if (surface != nullptr)
        *surface = c.Result().GetSurfaceFlags();
    return 1;
}

void em0010::StartReaction()
{
    ++restCounter;
    ClearGuard();
    StartIdleEffect();
}

// The body's up becomes the player's.
void em0010::TakePlayerFrame()
{
    if (gPlayer == nullptr)
        return;
    SetRotationMatrix(gPlayer->RotationMatrix());
    RebuildInverseRotation();
}

void em0010::CountChannelOne()
{
    if (workTimer <= 0.0f)
        return;
    workTimer -= 1.0f;
    useChannel1 = 1;
}

void em0010::SetBonePitch(float angle)
{
    if (cModelNode* bone = GetBone(0))
        bone->rotation.x = angle;
}

void em0010::SetBoneYaw(float angle)
{
    if (cModelNode* bone = GetBone(0))
        bone->rotation.y = angle;
}

void em0010::AddFall(float gravity, float cap)
{
    moveDelta = moveDelta + FromBody(D3DXVECTOR4(0.0f, -gravity, 0.0f, 0.0f)) * timeScale;
    const float length = Length3(moveDelta);
    if (length > cap)
        moveDelta = moveDelta * (cap / length);
}

void em0010::RaiseDust(const D3DXVECTOR4& at)
{
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, at.x, at.y, at.z);
    EspManager::CallEffectMatrixDefault(kDustBank, kDustEffect, &timeScaleHandle, &m, kNoKey, nullptr, 0);
}

int em0010::SweepOntoSurface()
{
    D3DXVECTOR4 at;
    std::uint32_t surface = 0;
    if (SweepMove(0.0f, &at, &surface) == 0)
        return 0;
    driftTarget = at;
    if ((surface & kDustSurfaces) != 0)
        RaiseDust(at);
    return 1;
}

void em0010::FallTowardLanding(float gravity, float cap)
{
    AddFall(gravity, cap);
    if (SweepMove(0.0f) != 0) {
        moveDelta = Still(moveDelta);
        SetAction(kModeNormal, kActLanded, 0, 0);
    }
}

void em0010::PlainMove()
{
    Position() = Position() + moveDelta * timeScale;
    Position().w = 1.0f;
}

// The rise of 21 and 22: the motion from frame 70, its pose held once it
// passes 84.
void em0010::StartHeldRise()
{
    StartReaction();
    TakePlayerFrame();
    PlayMotion(0x000, 0.0f, -1, 70.0f, kReactionPlay);
    actionTimer = 0.0f;
    workTimer = kBodyFrames;
    workFlag = 0;
    workFactor = 0.0f;
}

void em0010::RunHeldRise()
{
    CountChannelOne();
    if (workFlag != 0)
        return;
    motion.Update();
    if (Passes(motion, 84.0f))
        workFlag = 1;
}

// Steps 2 and 3 of 21 and 22: the fall's motion, then the fall to a
// landing. True when the body landed (the action left).
bool em0010::FallAfterRise(float gravity, float cap)
{
    if (step == 2) {
        ClearGuard();
        PlayMotion(0x00d, 30.0f, -1, 0.0f, kReactionPlay);
        actionTimer = 0.0f;
        step = 3;
    }
    if (step < 3)
        return false;
    const std::int32_t was = action;
    motion.Update();
    FallTowardLanding(gravity, cap);
    return action != was;
}

void em0010::Bumped()
{
    inReaction = 1;
    if (step == 0) {
        ++restCounter;
        SetGuard(1, kUnlimitedGuard, kGuardBreak);
        PlayMotion(0x008, 2.0f, -1, 0.0f, kReactionPlay);
        const D3DXVECTOR4 push(0.0f, -0.2f, 0.0f, 0.0f);
        moveDelta = gPlayer != nullptr ? Turned(push, gPlayer->Root().world) : push;
        moveDelta.w = 1.0f;
        PlaySe(8, static_cast<int>(kFirstId), 1, 0);
        SetPullTimer(4.0f);
        workTimer = kBodyFrames;
        step = 1;
    }
    CountChannelOne();
    const bool ended = motion.Update() != 0;
    PlainMove();
    moveDelta = moveDelta * (1.0f - 0.05f * timeScale);
    if (motion.GetFrame() < 30.0f && SweepMove(0.0f) != 0) {
        moveDelta = Still(moveDelta);
        SetAction(kModeNormal, kActLanded, 0, 0);
        return;
    }
    if (ended)
        SetAction(kModeNormal, kActApproach, 0, 0);
}

// One full turn about the root that slows to a stop at frame 38, armoured
// for the first 18 frames.
void em0010::SpinFlinch()
{
    inReaction = 1;
    if (step == 0) {
        StartReaction();
        PlayMotion(0x008, 2.0f, -1, 0.0f, kReactionPlay);
        DriftTowardPlayer(0.2f * timeScale, 5.0f);
        FacePlayer(1.0f, kPi);
        actionTimer = 0.0f;
        workTimer = kBodyFrames;
        workFactor = 0.0f;
        step = 1;
    }
    CountChannelOne();
    const bool ended = motion.Update() != 0;
    SetBoneYaw(workFactor);
    workFactor = (1.0f - std::sin(std::min(actionTimer, 38.0f) / 76.0f * kPi)) * kTwoPi;
    guardHits = 0;
    guardHitLimit = kUnlimitedGuard;
    const bool armoured = actionTimer < 18.0f;
    guardMode = armoured ? 1 : 0;
    guardBreakMask = armoured ? kGuardBreak : 0;
    DriftStep();
    if (ended)
        SetAction(kModeNormal, kActApproach, 0, 0);
}

void em0010::BlownBack()
{
    flags.fetch_and(~kFlagBackground);
    inReaction = 1;
    if (step == 0) {
        StartReaction();
        TakePlayerFrame();
        PlayMotion(0x00d, 2.0f, -1, 0.0f, kReactionPlay);
        DriftTowardPlayer(0.2f * timeScale, 4.0f);
        FacePlayer(1.0f, kPi);
        actionTimer = 0.0f;
        workTimer = kBodyFrames;
        step = 1;
    }
    CountChannelOne();
    motion.Update();
    SetBonePitch(kHalfPi);
    guardHits = 0;
    guardHitLimit = kUnlimitedGuard;
    if (actionTimer < 30.0f) {
        guardMode = 1;
        guardBreakMask = kGuardBreak;
        D3DXMATRIX yaw;
        D3DXMatrixRotationY(&yaw, Angles().y);
        moveDelta = FromBody(Turned(D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), yaw)) * 0.56f;
    } else {
        guardMode = 0;
        guardBreakMask = 0;
    }
    DriftStep();
    // The wall behind: stop short of it by the body's size and flinch.
    const D3DXVECTOR4 bone = BonePosition(0);
    const D3DXVECTOR4 u = Unit(bone - lastBonePos);
    const float reach = SizeFactor();
    D3DXVECTOR4 ahead = bone + u * reach;
    ahead.w = 1.0f;
    cColck& ground = collider(2);
    if (ground.TestSegment(lastBonePos, ahead, 0, 2) != 0) {
        SetAction(kModeNormal, kActFlinch, 0, 0);
        const D3DXVECTOR4 p = ground.Result().GetPos() - u * reach;
        Position() = D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
        return;
    }
    if (actionTimer >= 40.0f)
        SetAction(kModeNormal, kActFlinch, 0, 0);
}

// Back and up in an arc that bends down; it lands only once the arc is
// below 45 degrees.
void em0010::LaunchedUp()
{
    inReaction = 1;
    if (step == 0) {
        StartReaction();
        TakePlayerFrame();
        PlayMotion(0x00d, 2.0f, -1, 0.0f, kReactionPlay);
        DriftTowardPlayer(0.2f * timeScale, 4.0f);
        FacePlayer(1.0f, kPi);
        actionTimer = 0.0f;
        workFactor = 2.268928f;
        workTimer = 10.0f;
        workTimer2 = 0.38f;
        step = 1;
    }
    CountChannelOne();
    motion.Update();
    SetBonePitch(workFactor);
    if (actionTimer >= 20.0f)
        workFactor = std::max(workFactor - 0.0436332f * timeScale, 0.1745329f);
    workTimer2 = std::max(workTimer2 - 0.01f * timeScale, 0.2f);
    D3DXMATRIX tilt, yaw;
    D3DXMatrixRotationX(&tilt, workFactor - kHalfPi);
    D3DXMatrixRotationY(&yaw, Angles().y);
    const D3DXVECTOR4 back(0.0f, 0.0f, -workTimer2, 0.0f);
    moveDelta = FromBody(Turned(Turned(back, tilt), yaw));
    moveDelta.w = workTimer2;
    bool landed = false;
    if (workFactor < kPi / 4.0f && SweepMove(0.0f) != 0) {
        moveDelta = Still(moveDelta);
        SetAction(kModeNormal, kActLanded, 0, 0);
        landed = true;
    }
    PlainMove();
    if (!landed && actionTimer >= 120.0f)
        SetAction(kModeNormal, kActFlinch, 0, 0);
}

// Down at 0.5 a frame: a surface met in the first 4 frames bounces it,
// later it lands; 90 frames without one end it.
void em0010::SlammedDown()
{
    inReaction = 1;
    if (step == 0) {
        StartReaction();
        TakePlayerFrame();
        PlayMotion(0x00d, 2.0f, -1, 0.0f, kReactionPlay);
        DriftTowardPlayer(0.2f * timeScale, 4.0f);
        actionTimer = 0.0f;
        workTimer = kBodyFrames;
        step = 1;
    }
    CountChannelOne();
    motion.Update();
    moveDelta = FromBody(D3DXVECTOR4(0.0f, -0.5f, 0.0f, 0.0f));
    moveDelta.w = 0.5f;
    if (SweepMove(0.0f) != 0) {
        moveDelta = Still(moveDelta);
        SetAction(kModeNormal, actionTimer > 4.0f ? kActLanded : kActBounce, 0, 0);
        return;
    }
    PlainMove();
    if (actionTimer >= 90.0f)
        Die();
}

// Rises for 18 frames with its pose held from frame 84, then falls to a
// landing; 600 frames of falling end it.
void em0010::PoppedUp()
{
    inReaction = 1;
    if (step == 0) {
        StartHeldRise();
        DriftTowardPlayer(0.2f * timeScale, 4.0f);
        step = 1;
    }
    if (step == 1) {
        RunHeldRise();
        SetBonePitch(workFactor);
        workFactor = std::sin(std::min(actionTimer, 10.0f) * 0.05f * kPi) * -kHalfPi;
        moveDelta = moveDelta + FromBody(D3DXVECTOR4(0.0f, -0.007f, 0.0f, 0.0f)) * timeScale;
        if (actionTimer <= 18.0f) {
            moveDelta = FromBody(D3DXVECTOR4(0.0f, 0.15f, 0.0f, 0.0f));
            moveDelta.w = 0.15f;
        }
        if (ToBody(moveDelta).y < 0.0f)
            step = 2;
    }
    if (FallAfterRise(0.007f, 0.18f))
        return;
    PlainMove();
    if (actionTimer >= 600.0f)
        Die();
}

// Off the surface it hit (dust on some surfaces), held on it for 4 frames,
// up and over, then the fall to a landing; 300 frames end it.
void em0010::Bounce()
{
    inReaction = 1;
    if (step == 0) {
        StartHeldRise();
        moveDelta = FromBody(D3DXVECTOR4(0.0f, 0.28f, 0.0f, 0.0f));
        moveDelta.w = 1.0f;
        SweepOntoSurface();
        PlaySe(6, static_cast<int>(em0013::kId), 1, 0);
        step = 1;
    }
    if (step == 1) {
        RunHeldRise();
        SetBonePitch(-kHalfPi);
        if (actionTimer < 4.0f)
            SweepMove(1.0f);
        else
            moveDelta = moveDelta + FromBody(D3DXVECTOR4(0.0f, -0.028f, 0.0f, 0.0f)) * timeScale;
        if (ToBody(moveDelta).y < 0.0f)
            step = 2;
    }
    if (FallAfterRise(0.006f, 0.24f))
        return;
    if (actionTimer >= 4.0f) {
        PlainMove();
    }
    if (actionTimer >= 300.0f)
        Die();
}

// Lands, lies stunned 10 to 30 frames and gets up; without ground under it
// while stunned it falls again (action 21 from its fall).
void em0010::Landed()
{
    inReaction = 1;
    switch (step) {
    case 0:
        SetGuard(1, kUnlimitedGuard, kGuardBreak);
        PlayMotion(0x00e, 2.0f, SeqNumber());
        actionTimer = 0.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        // A motion of 30 frames or fewer never passes frame 30: its end
        // moves on too.
        if (motion.Update() != 0 || Passes(motion, 30.0f))
            step = 2;
        break;
    case 2:
        SetGuard(1, kUnlimitedGuard, kGuardBreak);
        PlayMotion(0x00e, 2.0f, SeqNumber(), 32.0f);
        motion.Update();
        actionTimer = 0.0f;
        workTimer3 = gRandom.RangeFloat(10.0f, 30.0f);
        step = 3;
        break;
    case 3:
        if (workTimer3 <= 0.0f)
            step = 4;
        workTimer3 -= timeScale;
        if (SweepMove(0.4f) == 0)
            SetAction(kModeNormal, kActPoppedUp, 2, 0);
        return;
    case 4:
        ClearGuard();
        PlayMotion(0x00e, 2.0f, SeqNumber(), 40.0f);
        actionTimer = 0.0f;
        step = 5;
        [[fallthrough]];
    default: {
        const bool ended = motion.Update() != 0;
        SweepMove(0.0f);
        if (ended)
            SetAction(kModeNormal, kActHover, 0, 0);
        return;
    }
    }
    SweepMove(0.0f);
}
