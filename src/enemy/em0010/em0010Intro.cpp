// The drones' closed wait (action 7) and the intro flight in front of the
// player on the camera track (35-37): each intro drone sits at its own
// depth of the anchor frame 9 ahead of the player and floats about the
// height of its head, wandering round its place.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "camera/CameraTrackSet.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <cmath>

using namespace em0010Shared;

namespace {

constexpr float kAnchorAhead = 9.0f, kHeadHeight = 3.6f;
constexpr float kWanderBox = 1.6f;
// Without a player nothing moves an intro body on: it gives up after this.
constexpr float kStuckFrames = 360.0f;

D3DXVECTOR4 PlayerPoint(const D3DXVECTOR4& local)
{
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &local, &gPlayer->Root().world);
    return out;
}

void Cap3(D3DXVECTOR4& v, float cap)
{
    const float length = Length3(v);
    if (length > cap)
        v = v * (cap / length);
}

} // namespace

// The body is put where it belongs this frame: the weapon's trail starts
// afresh.
void em0010::ResetWeaponTrail()
{
    if (cObj* weapon = weaponObj.Get())
        cHeldWeapon::SetMoving(static_cast<cGameObj*>(weapon), 1);
}

void em0010::AnchorIntro(bool moveOffset)
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    ResetWeaponTrail();
    if (gPlayer == nullptr) {
        workTimer3 += timeScale;
        if (workTimer3 >= kStuckFrames)
            SetAction(kModeNormal, kActIdleDrift, 0, 0);
        return;
    }
    workTimer3 = 0.0f;
    D3DXVECTOR4 a, b;
    CameraTrackSet::Evaluate(&a, PlayerPoint(D3DXVECTOR4(0.0f, 0.0f, kAnchorAhead, 1.0f)));
    CameraTrackSet::Evaluate(&b, gPlayer->Position());
    D3DXMATRIX turn, back;
    D3DXMatrixRotationY(&turn, std::atan2(b.x - a.x, b.z - a.z));
    D3DXMatrixTranspose(&back, &turn);
    if (moveOffset)
        introOffset = introOffset + D3DXVECTOR4(moveDelta.x, moveDelta.y, moveDelta.z, 0.0f);
    const D3DXVECTOR4 place = Turned(driftTarget + introOffset, turn);
    Position() = D3DXVECTOR4(a.x + place.x, a.y + place.y, a.z + place.z, 1.0f);
    const D3DXVECTOR4 head = Turned(PlayerPoint(D3DXVECTOR4(0.0f, kHeadHeight, 0.0f, 1.0f)) - a, back);
    const float k = 0.1f * timeScale;
    driftTarget.x = (1.0f - k) * driftTarget.x + k * head.x;
    driftTarget.y = (1.0f - k) * driftTarget.y + k * head.y;
    driftTarget.w = (1.0f - k) * driftTarget.w + k * head.w;
    driftTarget.z = 0.0f;
    AlignToPlayerUp();
    move.SetVector(gPlayer->move.GetDelta());
}

// Closes, holds closed just over 120 frames and opens again with the
// motion backwards, then back to the fight.
void em0010::CurlUp()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    switch (step) {
    case 0:
        actionTimer = 0.0f;
        ClearGuard();
        PlayMotion(0x010, 4.0f, 9);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        actionTimer = 0.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        if (actionTimer > 120.0f)
            step = 4;
        break;
    case 4:
        actionTimer = 0.0f;
        PlayMotion(0x010, 4.0f, 9, LastFrameOf(motion));
        motion.SetSpeed(-timeScale);
        step = 5;
        [[fallthrough]];
    default:
        motion.SetSpeed(-timeScale);
        if (motion.Update() != 0) {
            ChooseIdleAction();
            return;
        }
        break;
    }
    DriftStep();
}

void em0010::IntroAppear()
{
    if (step == 0) {
        workTimer = gRandom.RangeFloat(60.0f, 90.0f);
        actionTimer = 0.0f;
        moveDelta = Still(moveDelta);
        PlayMotion(0x002, 0.0f, SeqNumber());
        // The drones made before this one and itself: its depth in the stack.
        introSlot = static_cast<float>(TargetManager::CountIdBelowNearPlayer(kFirstId, serial, 1.0e9f) + 1);
        const float x = gRandom.RangeFloat(-kWanderBox, kWanderBox);
        const float y = gRandom.RangeFloat(-kWanderBox, kWanderBox);
        introOffset = D3DXVECTOR4(x, y, -introSlot, 0.0f);
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    FacePlayer(1.0f, kPi);
    if (ended || actionTimer >= workTimer)
        SetAction(kModeNormal, kActIntroWander, 0, 0);
    AnchorIntro(false);
}

// Its timer is cleared every frame, so only the motion's end and reaching
// its place move it on.
void em0010::IntroHold()
{
    actionTimer = 0.0f;
    switch (step) {
    case 0:
        workTimer = gRandom.RangeFloat(20.0f, 60.0f);
        workFactor = gRandom.RangeFloat(0.9f, 1.4f);
        PlayMotion(0x000, 6.0f, SeqNumber());
        step = 1;
        [[fallthrough]];
    case 1:
        motion.SetSpeed(workFactor * timeScale);
        if (motion.Update() != 0)
            step = 2;
        FacePlayer(1.0f, kPi);
        moveDelta = moveDelta * (1.0f - 0.14f * timeScale);
        break;
    case 2:
        actionTimer = 0.0f;
        step = 3;
        [[fallthrough]];
    default:
        Cap3(moveDelta, 0.15f);
        moveDelta = moveDelta + Unit(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f) - introOffset) * (0.002f * timeScale);
        if (Length3(introOffset) < 1.0f)
            SetAction(kModeNormal, kActIntroWander, 0, 0);
        break;
    }
    AnchorIntro(true);
}

void em0010::IntroWander()
{
    if (step == 0) {
        const float x = gRandom.RangeFloat(-kWanderBox, kWanderBox);
        const float y = gRandom.RangeFloat(-kWanderBox, kWanderBox);
        const float z = gRandom.RangeFloat(-kWanderBox, kWanderBox);
        wanderGoal = D3DXVECTOR4(x, y, z, 1.0f);
        PlayMotion(0x000, 6.0f, SeqNumber());
        step = 1;
    }
    motion.Update();
    FacePlayer(1.0f, kPi);
    moveDelta = moveDelta + Unit(wanderGoal - introOffset) * (0.009f * timeScale);
    Cap3(moveDelta, 0.4f);
    if (Length3(wanderGoal - introOffset) <= 0.5f)
        SetAction(kModeNormal, kActIntroHold, 0, 0);
    AnchorIntro(true);
}
