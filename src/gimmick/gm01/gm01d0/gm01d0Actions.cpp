// gm01d0's eleven actions.

#include "gimmick/gm01/gm01d0/gm01d0.h"
#include "gimmick/gm01/gm01d0/gm01d2.h"

#include "esp/EspCallEffect.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"

#include <algorithm>
#include <cmath>

namespace gm01d0Actions {

constexpr float kPi = 3.1415927f;
constexpr float kTenDegrees = 0.17453292f, kTwoDegrees = 0.034906585f, kThirtyDegrees = 0.5235988f;

const MotionNames& Motions()
{
    // Built on the first call and shared by all instances from then on.
    static const MotionNames names("gm01d0.dat", "em0100", "em0100");
    return names;
}

// The unit horizontal direction of (x, z), or (0, 0).
void Horizontal(const D3DXVECTOR4& p, float* nx, float* nz)
{
    // A point on the axis gives (0, 0) instead of a division by zero, so the easing in ActCircle
    // and ActLunge does not push such a body outward.
    const float length = std::sqrt(p.x * p.x + p.z * p.z);
    *nx = length > 0.0f ? p.x / length : 0.0f;
    *nz = length > 0.0f ? p.z / length : 0.0f;
}

} // namespace gm01d0Actions

namespace ac = gm01d0Actions;

// Both tables follow the order of eAction, so a new action needs an entry at the same index in
// each of them and a larger kActionCount.
void gm01d0::Dispatch()
{
    using Table = ObjActionTable<gm01d0, kActionCount>;
    static constexpr Table::Handler kChecks[kActionCount] = {
        &gm01d0::ActNone, &gm01d0::ActNone, &gm01d0::ActNone, &gm01d0::ActNone, &gm01d0::ActNone, &gm01d0::ActNone,
        &gm01d0::ActNone, &gm01d0::ActNone, &gm01d0::ActNone, &gm01d0::ActNone, &gm01d0::ActNone};
    static constexpr Table::Handler kActions[kActionCount] = {
        &gm01d0::ActHover,  &gm01d0::ActRise,      &gm01d0::ActJoin,     &gm01d0::ActCircle,
        &gm01d0::ActDetach, &gm01d0::ActVolley,    &gm01d0::ActLunge,    &gm01d0::ActDive,
        &gm01d0::ActArmShots, &gm01d0::ActArmsOpen, &gm01d0::ActStationary};
    Table::Run(*this, kChecks, kActions, [](gm01d0& g) {
        ObjLogFirstEntry("gm01d0", g.enteredActions, static_cast<int>(g.serial), g.action);
    });
}

// Returns 0 when the motion is not found and leaves the current one running. The actions ignore
// the result and advance their step regardless. A negative seq, or a sequence that is not found,
// plays the motion without one.
int gm01d0::Play(int number, float blend, int seq)
{
    const MotFile m = ac::Motions().NeedMotion(number);
    if (!m)
        return 0;
    std::uint32_t size = 0;
    // Action 9's motion 801 takes 800's sequence.
    const int seqMotion = number == 0x801 ? 0x800 : number;
    const void* s = seq >= 0 ? ac::Motions().FindSequence(seqMotion, seq, &size) : nullptr;
    if (s != nullptr)
        motion.PlaySeq(m, s, size, blend, 0.0f, timeScale, 0, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, 0, 0);
    return 1;
}

// Actions use the nonzero result as the end of the motion. With no motion set it stays 0, so a
// step that waits for the end keeps waiting.
int gm01d0::StepRooted()
{
    const int ended = motion.GetMotion() ? motion.Update() : 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    return ended;
}

// The mode goes through the arm's command queue, not a direct call. A missing arm is skipped.
void gm01d0::ArmMode(int side, int mode)
{
    if (gm01d2* arm = Arm(side))
        ObjCommandQueue::Push(arm, gm01d2::kCommandMode, mode);
}

// kParts stands for the body itself, as in ActLunge; an empty slot gets no effect. A negative
// subVariant selects the call that takes none.
void gm01d0::EffectOnPart(ePart slot, int effect, int subVariant)
{
    cGameObj* on = slot == kParts ? this : PartAt(slot);
    if (on == nullptr)
        return;
    if (subVariant < 0)
        EspManager::CallEffectOnObject(kId, effect, &timeScaleHandle, on, -1, nullptr, 0);
    else
        EspManager::CallEffectOnObjectSub(kId, effect, subVariant, &timeScaleHandle, on, -1, nullptr, 0);
}

void gm01d0::FaceLookPoint(float turnStep)
{
    SetTargetAngleToPos(lookPoint);
    TurnToTargetAngle(0.05f, turnStep);
}

// y eased toward the height by rate x f.
void gm01d0::Settle(float height, float rate)
{
    // Closes a share of the remaining gap per frame. In ActJoin, -60 toward -14 at rate 0.05 and
    // timeScale 1 gives -57 - 0.7 = -57.7 on the first frame.
    const float k = rate * timeScale;
    Position().y = Position().y * (1.0f - k) + height * k;
}

// Flies toward targetPoint with inertia. It sets no following action, so it runs until one is set
// from outside.
void gm01d0::ActHover()
{
    LevelToReference();
    const float f = timeScale;
    if (step == 0) {
        Play(0x021, 20.0f);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        step = 1;
    }
    const D3DXVECTOR3 d(targetPoint.x - Position().x, targetPoint.y - Position().y, targetPoint.z - Position().z);
    const float distanceSq = d.x * d.x + d.y * d.y + d.z * d.z;
    // Compares squares, so the limit is 3 units: beyond it the body accelerates, within it the
    // speed decays.
    if (distanceSq > 9.0f) {
        // Dividing by the distance makes the push 0.01 per frame at timeScale 1, however far the
        // point is. The branch condition keeps the divisor above 3.
        const float k = 0.01f * f / std::sqrt(distanceSq);
        velocity.x += d.x * k;
        velocity.y += d.y * k;
        velocity.z += d.z * k;
        const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
        // Scales all three components alike, so the direction survives the limit. A maxSpeed of 0
        // stops the body in this branch.
        if (speed > maxSpeed && speed > 0.0f) {
            const float s = maxSpeed / speed;
            velocity.x *= s;
            velocity.y *= s;
            velocity.z *= s;
        }
    } else {
        const float keep = 1.0f - 0.05f * f;
        velocity.x *= keep;
        velocity.y *= keep;
        velocity.z *= keep;
    }
    Position().x += velocity.x * f;
    Position().y += velocity.y * f;
    Position().z += velocity.z * f;
    FaceLookPoint(ac::kTenDegrees);
    StepRooted();
}

// The speed itself grows, so the climb is quadratic: 180 frames at timeScale 1 add 0.01 + 0.02 +
// ... + 1.80 = 162.9 units, root motion aside.
void gm01d0::ActRise()
{
    LevelToReference();
    const float f = timeScale;
    if (step == 0) {
        Play(0x021, 20.0f);
        timer = 180.0f;
        climb = 0.01f;
        step = 1;
    }
    Position().y += f * climb;
    climb += 0.01f * f;
    timer -= f;
    StepRooted();
    if (timer <= 0.0f)
        SetAction(kModeNormal, kActJoin, 0, 0);
}

// Plays no motion of its own, so the one ActRise started carries on.
void gm01d0::ActJoin()
{
    if (step == 0) {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        // Clears the world-space tilt that LevelToReference built up, because from here on the
        // body is placed relative to the followed object's bone.
        SetRotationMatrix(identity);
        RebuildInverseRotation();
        Position() = D3DXVECTOR4(35.0f, -60.0f, -10.0f, 1.0f);
        // Faces the origin, which is the bone once attached. It reads the position just set:
        // atan2(-35, 10) is about -74 degrees.
        Angles().y = std::atan2(-Position().x, -Position().z);
        if (cGameObj* f = Followed())
            AttachToBone(f, 0);
        timer = 120.0f;
        step = 1;
    }
    Settle(-14.0f, 0.05f);
    timer -= timeScale;
    StepRooted();
    if (timer <= 0.0f)
        SetAction(kModeNormal, kActCircle, 0, 0);
}

void gm01d0::ActCircle()
{
    if (step == 0) {
        Play(0x021, 20.0f);
        timer = 120.0f;
        step = 1;
    }
    targetAngle = std::atan2(-Position().x, -Position().z);
    TurnToTargetAngle(0.3f, ac::kThirtyDegrees);
    const float k = 0.05f * timeScale;
    float nx = 0.0f, nz = 0.0f;
    ac::Horizontal(Position(), &nx, &nz);
    // Eases to a circle of radius 40 along the body's own direction. From (35, -10) the goal is
    // about (38.5, -11.0).
    Position().x += (40.0f * nx - Position().x) * k;
    Position().z += (40.0f * nz - Position().z) * k;
    Settle(-14.0f, 0.01f);
    timer -= timeScale;
    StepRooted();
    if (timer > 0.0f)
        return;
    // The counter outlives the action, so successive visits give volley, lunge, volley with
    // parameter 1, dive, then start again. The parameter reverses the volley's orbit.
    switch (circling++ % 4) {
    case 0: SetAction(kModeNormal, kActVolley, 0, 0); break;
    case 1: SetAction(kModeNormal, kActLunge, 0, 0); break;
    case 2: SetAction(kModeNormal, kActVolley, 0, 1); break;
    default: SetAction(kModeNormal, kActDive, 0, 0); break;
    }
}

void gm01d0::ActDetach()
{
    if (step == 0) {
        Play(0x021, 20.0f);
        // The matrices must be current before the bone is read, and the place must be copied
        // before Detach, because Position() still holds bone-relative numbers until it is
        // overwritten.
        UpdateMatrices();
        const cModelNode* bone = GetBone(0);
        const D3DXVECTOR4 at = bone != nullptr
                                   ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f)
                                   : Position();
        cGameObj::Detach(0);
        Position() = at;
        // Undoes the 1.2 scale from ActDive, which saved the earlier one. Without a dive before
        // it, this is the initial scale of ones.
        Scale() = savedScale;
        step = 1;
    }
    StepRooted();
}

// Even steps start a motion and odd steps wait for its end: raise (0, 1), shoot (2, 3), lower (4,
// 5). With repeat at 2, the first end of step 3 leaves 1 and goes back to step 2, the second
// leaves 0 and goes on to step 4, so two shots are fired.
void gm01d0::ActVolley()
{
    if (step == 0) {
        Play(0x056, 20.0f, 9);
        ArmMode(0, 2);
        EffectOnPart(kPartLeftArm, 4, -1);
        repeat = 2;
        step = 1;
    } else if (step == 2) {
        Play(0x057, 5.0f, 9);
        ArmMode(0, 3);
        FireAimedShot(0);
        step = 3;
    } else if (step == 4) {
        Play(0x058, 20.0f);
        ArmMode(0, 4);
        step = 5;
    }
    float& angle = Angles().y;
    // Per call, not scaled by timeScale: 0.2 degrees down without a limit, or 0.1 degrees up to at
    // most 15. An angle already above 15 degrees drops to it at once.
    if (parameter != 0)
        angle = WrapAngle(angle - 0.0034906585f);
    else
        angle = std::min(WrapAngle(angle + 0.0017453292f), 0.2617994f);
    // The orbit point in the followed bone's space: (0, 0, -40) turned by
    // the angle, so the body at it faces the followed object.
    const float ox = -40.0f * std::sin(angle), oz = -40.0f * std::cos(angle);
    const float k = 0.05f * timeScale;
    Position().x += (ox - Position().x) * k;
    Position().z += (oz - Position().z) * k;
    Settle(-6.0f, 0.01f);
    const int ended = StepRooted();
    if (ended == 0)
        return;
    if (step == 1) {
        step = 2;
    } else if (step == 3) {
        step = --repeat > 0 ? 2 : 4;
    } else if (step == 5) {
        SetAction(kModeNormal, kActCircle, 0, 0);
    }
}

// Lasts for one motion while the body is drawn in to radius 28 and height -20, nearer and lower
// than in ActCircle.
void gm01d0::ActLunge()
{
    if (step == 0) {
        Play(0x04e, 20.0f, 0);
        EffectOnPart(kParts, 9, -1);
        step = 1;
    }
    float nx = 0.0f, nz = 0.0f;
    ac::Horizontal(Position(), &nx, &nz);
    const float k = 0.05f * timeScale;
    Position().x += (28.0f * nx - Position().x) * k;
    Position().z += (28.0f * nz - Position().z) * k;
    Settle(-20.0f, 0.01f);
    // Raised again on each frame of the lunge, so the request stands until the action ends.
    clothPauseRequest = 1;
    if (StepRooted() != 0)
        SetAction(kModeNormal, kActCircle, 0, 0);
}

// Steps 1, 7 and 9 end with their motion, through the test at the bottom. Step 3 ends on its
// timer, and steps 5 and 11 on height.
void gm01d0::ActDive()
{
    const float f = timeScale;
    switch (step) {
    case 0:
        Play(0x026, 20.0f, 9);
        storedPosition = Position();
        step = 1;
        break;
    case 2:
        Play(0x027, 20.0f);
        storedPosition = Position();
        timer = 60.0f;
        climb = 0.02f;
        step = 3;
        break;
    case 3: {
        // Here climb is an easing share, not a speed. It grows from 0.02 to its cap of 1 in 49
        // frames at timeScale 1, so the body reaches (0, 60, 0) before the 60-frame timer runs
        // out.
        const float k = climb * f;
        Position().x += (0.0f - Position().x) * k;
        Position().z += (0.0f - Position().z) * k;
        Position().y += (60.0f - Position().y) * k;
        climb = std::min(climb + 0.02f * f, 1.0f);
        timer -= f;
        if (timer <= 0.0f)
            step = 4;
        break;
    }
    case 4:
        Play(0x029, 0.0f);
        // Must come before the new scale is written, since ActDetach restores from it.
        savedScale = Scale();
        Scale() = D3DXVECTOR4(1.2f, 1.2f, 1.2f, 1.0f);
        Position() = D3DXVECTOR4(0.0f, 60.0f, 0.0f, 1.0f);
        Angles().y = WrapAngle(Angles().y + ac::kPi * 0.5f);
        step = 5;
        break;
    case 5:
        Position().y -= 2.0f * f;
        // Clamped so that a long frame cannot carry the body past 2. From 60 the fall takes 29
        // frames at timeScale 1, root motion aside.
        if (Position().y <= 2.0f) {
            Position().y = 2.0f;
            step = 6;
        }
        break;
    case 6:
        Play(0x02a, 2.0f, 9);
        EspManager::CallEffectMatrixDefault(kId, 7, &timeScaleHandle, &Root().world, -1, nullptr, 0);
        vibration = 15;
        step = 7;
        break;
    case 7:
        // Counts calls, not scaled time: 15 frames of rumble, cut short if the motion ends first.
        if (vibration > 0) {
            --vibration;
            SetPadVibration(0, 1.0f, 1.0f, 2, 0);
        }
        break;
    case 8:
        Play(0x020, 20.0f);
        step = 9;
        break;
    case 10:
        Play(0x029, 20.0f);
        step = 11;
        break;
    case 11:
        Position().y += 0.3f * f;
        if (Position().y >= 60.0f) {
            Position().y = 60.0f;
            // The early return skips the shared call below, so the motion is advanced here to keep
            // its frame.
            StepRooted();
            SetAction(kModeNormal, kActDetach, 0, 0);
            return;
        }
        break;
    default: break;
    }
    const int ended = StepRooted();
    if (ended != 0 && (step == 1 || step == 7 || step == 9))
        ++step;
}

// Both arms and the tail start together with the body's motion. Afterwards the body idles in step
// 3 until another action is set.
void gm01d0::ActArmShots()
{
    LevelToReference();
    if (step == 0) {
        Play(0x800, 20.0f, 0);
        ArmMode(0, 5);
        ArmMode(1, 6);
        EffectOnPart(kPartLeftArm, 4, -1);
        EffectOnPart(kPartRightArm, 4, -1);
        if (gm01d4* tail = Tail())
            ObjCommandQueue::Push(tail, gm01d4::kCommandMotion, 0x800);
        step = 1;
    } else if (step == 2) {
        Play(0x021, 20.0f);
        step = 3;
    }
    FaceLookPoint(ac::kTwoDegrees);
    const int ended = StepRooted();
    if (step == 1) {
        if (ended != 0) {
            // The end of the motion is tested first, so no shots leave on that frame. Before it,
            // both arms fire on each frame where the sequence's flag 6 tests true.
            step = 2;
        } else if (motion.seq.TestFlagA(6) != 0) {
            FireTargetShot(0);
            FireTargetShot(1);
        }
    }
}

void gm01d0::ActArmsOpen()
{
    if (step == 0) {
        Play(0x801, 20.0f, 0);
        ArmMode(0, 7);
        EffectOnPart(kPartLeftArm, 8, 2);
        ArmMode(1, 8);
        EffectOnPart(kPartRightArm, 8, 3);
        if (gm01d4* tail = Tail())
            ObjCommandQueue::Push(tail, gm01d4::kCommandMotion, 0x801);
        step = 1;
    } else if (step == 2) {
        Play(0x021, 20.0f);
        step = 3;
    }
    // Step 3 ignores the motion's end, so the body stays there until another action is set.
    if (StepRooted() != 0 && step == 1)
        step = 2;
}

// A cycle that does not leave by itself: wait 300 frames at timeScale 1, then the raise, two shots
// and lowering of ActVolley with step numbers two higher, then back to step 0.
void gm01d0::ActStationary()
{
    switch (step) {
    case 0:
        Play(0x021, 20.0f);
        timer = 300.0f;
        step = 1;
        break;
    case 1:
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 2;
        break;
    case 2:
        Play(0x056, 20.0f, 9);
        ArmMode(0, 2);
        EffectOnPart(kPartLeftArm, 4, -1);
        repeat = 2;
        step = 3;
        break;
    case 4:
        Play(0x057, 5.0f, 9);
        ArmMode(0, 3);
        FireVolleyShot(1);
        step = 5;
        break;
    case 6:
        Play(0x058, 20.0f);
        ArmMode(0, 4);
        step = 7;
        break;
    default: break;
    }
    // Turns toward the player, not lookPoint, in all steps. Without a player the heading is kept.
    if (gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(0.05f, ac::kTwoDegrees);
    }
    // No root motion here.
    const int ended = motion.GetMotion() ? motion.Update() : 0;
    if (ended == 0)
        return;
    // Step 1 is absent because its timer, not the end of the idle motion, moves it on.
    if (step == 3)
        step = 4;
    else if (step == 5)
        step = --repeat > 0 ? 4 : 6;
    else if (step == 7)
        step = 0;
}
