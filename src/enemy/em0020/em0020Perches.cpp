// The em0020's perches: the flight back to its arena's perch point, the
// arrival, the intro of placements 2 and 3, and the perch loops from which
// it roars and shoots, drops back into the fight or dives.

#include "enemy/em0020.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <algorithm>

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr std::uint32_t kPerchFlags = 32;

// A perch point by placement: where, the landing motion, then which perch
// action with which parameter.
struct cPerchPoint {
    int placement;
    bool moves;
    float x, y, z;
    int landing, action, parameter;
};
constexpr cPerchPoint kPerchPoints[] = {
    {1, true, -278.9f, 293.4f, -151.6f, 0x105, em0020::kActPerchA, 2},
    {2, true, 3.4893f, 42.5584f, -15.4953f, 0x137, em0020::kActPerchC, 2},
    {3, true, 3.4893f, 42.5584f, -15.4953f, 0x138, em0020::kActPerchD, 2},
    {5, true, -400.41f, 345.5295f, -163.4829f, 0x108, em0020::kActPerchHang, 1},
    {7, true, 325.4893f, -10.4416f, 181.5047f, 0x137, em0020::kActPerchC, 2},
    {8, true, 325.4893f, -10.4416f, 181.5047f, 0x138, em0020::kActPerchD, 2},
    {10, true, -6.2812f, 37.6245f, 7.318f, 0x415, em0020::kActPerchE, 2},
    {11, true, -6.2812f, 37.6245f, 7.318f, 0x414, em0020::kActPerchF, 2},
};
constexpr cPerchPoint kNoPerchPoint{-1, false, 0, 0, 0, 0x105, em0020::kActPerchA, 2};

const cPerchPoint& PerchOf(int placement)
{
    for (const cPerchPoint& p : kPerchPoints)
        if (p.placement == placement)
            return p;
    return kNoPerchPoint;
}

// A perch loop: its motion, its exit (with a sequence or not; 0: none), its
// partner and its start frames by parameter 1, 2, 3.
struct cPerchLoop {
    int action, loop, exit;
    bool exitSeq;
    int partner;
    float starts[3];
};
constexpr cPerchLoop kPerchLoops[] = {
    {em0020::kActPerchA, 0x101, 0x103, false, em0020::kActPerchB, {1027.0f, 189.0f, 0.0f}},
    {em0020::kActPerchB, 0x102, 0x104, false, em0020::kActPerchA, {330.0f, 777.0f, 1135.0f}},
    {em0020::kActPerchHang, 0x107, 0, false, -1, {252.0f, 200.0f, 0.0f}},
    {em0020::kActPerchC, 0x133, 0x136, false, em0020::kActPerchD, {1320.0f, 282.0f, 730.0f}},
    {em0020::kActPerchD, 0x134, 0x135, false, em0020::kActPerchC, {5.0f, 1132.0f, 696.0f}},
    {em0020::kActPerchE, 0x410, 0x413, true, em0020::kActPerchF, {0.0f, 0.0f, 0.0f}},
    {em0020::kActPerchF, 0x411, 0x412, true, em0020::kActPerchE, {0.0f, 0.0f, 0.0f}},
};

const cPerchLoop* LoopOf(int action)
{
    for (const cPerchLoop& l : kPerchLoops)
        if (l.action == action)
            return &l;
    return nullptr;
}

bool PlayerInSequence()
{
    const auto* v = MainPlayerView();
    return v != nullptr && v->InForcedAction() != 0;
}

} // namespace

// ---- 12: back to the perch

// em0020::ActReturnToPerch. In: the placement (its perch point), the
// parameter (1: from the low hover), the step (4: from a surfacing). Out:
// the take-off, the turn toward the arena, the flight to the perch point
// (a tenth of the rest a frame), the landing and the perch action.
void em0020::ActReturnToPerch()
{
    bodyAttackA = secondMotionActive = airborne = 1;
    if (step <= 7)
        flags.fetch_and(~kFlagTargetable);
    const cPerchPoint& perch = PerchOf(placement);
    switch (step) {
    case 0:
        PlayBody(0x123, 3.0f, -1, kPerchFlags);
        moveOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        step = 1;
        break;
    case 2: {
        PlayBody(parameter != 0 ? 0x126 : 0x119, 3.0f, 0, kPerchFlags);
        parameter = 0;
        moveOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        const bool faces0 = placement == 1 || placement == 2 || placement == 3 || placement == 5 ||
                            placement == 10 || placement == 11;
        const bool faces90 = placement == 7 || placement == 8;
        float turn = faces0 ? WrapAngle(-Angles().y) : faces90 ? WrapAngle(1.5707964f - Angles().y) : 0.0f;
        if (turn < 0.0f)
            turn += kTwoPi;
        workTimer = turn;
        step = 3;
        break;
    }
    case 4:
        if (parameter != 0) {
            moveOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
            workTimer = 0.0f;
        }
        PlayBody(0x11a, 0.0f, -1, kPerchFlags);
        step = 5;
        break;
    case 6:
        Angles().y = WrapAngle(Angles().y + workTimer);
        workTimer = 0.0f;
        PlayBody(0x11b, 0.0f, -1, kPerchFlags);
        moveOffset = perch.moves ? D3DXVECTOR4(perch.x, perch.y, perch.z, 1.0f) - Position()
                                 : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        moveOffset.w = 0.0f;
        step = 7;
        break;
    case 8:
        Position() = Position() + moveOffset;
        moveOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        PlayBody(perch.landing, 0.0f, -1, kPerchFlags);
        step = 9;
        break;
    default:
        break;
    }
    if (step == 7 || step == 9)
        speedUpNear = speedUpAlways = 1;
    if (workTimer > 0.0f) {
        const float s = std::min(0.06981317f * timeScale, workTimer);
        Angles().y = WrapAngle(Angles().y + s);
        workTimer = std::max(0.0f, workTimer - s);
    }
    const D3DXVECTOR4 part = moveOffset * (0.1f * timeScale);
    Position() = Position() + part;
    moveOffset = moveOffset - part;
    if (StepBody() == 0)
        return;
    if (step == 9) {
        SetAction(kModeNormal, perch.action, 0, perch.parameter);
        HwDebugPrint("[em0020] perch %d\n", static_cast<int>(perch.action));
    } else if (step % 2 == 1)
        ++step;
}

// ---- 18: the arrival; 22: the intro

void em0020::ActPerchArrive()
{
    airborne = secondMotionActive = jawActive = 1;
    if (step == 0) {
        PlayBody(0x100, 0.0f);
        step = 1;
    }
    if (StepBody() != 0)
        SetAction(kModeNormal, kActPerchB, 0, 3);
}

void em0020::ActPerchIntro()
{
    secondMotionActive = bodyAttackA = 1;
    if (step == 0) {
        if (placement == 3)
            PlayBody(0x130, 0.0f);
        else
            PlayBody(0x131, 0.0f, 0);
        step = 1;
    }
    const bool ended = StepBody() != 0;
    // The intro's flag 2: the motion stops driving the camera.
    if (motion.seq.TestFlagA(2) != 0)
        motion.SetPlayFlags(cMotion::kPlayNoCamera, 1);
    if (ended) {
        if (placement == 3)
            TakeSkipPlaceB(this);
        else
            TakeSkipPlaceA(this);
    }
    CheckRoar();
}

// ---- 19-21, 23, 24, 31, 32: the perch loops

// em0020::Perch. In: the loop of the action, the parameter (its start
// frame), the timers, the family in the air, the player. Out: the loop
// with the jaw and its roars, the leave for the fight (13) or the dive
// (25), the exit into the partner loop.
void em0020::Perch()
{
    const cPerchLoop* loop = LoopOf(action);
    if (loop == nullptr)
        return;
    speedUpNear = airborne = secondMotionActive = jawActive = bodyAttackA = 1;
    if (action != kActPerchHang)
        perching = 1;
    switch (step) {
    case 0: {
        const float start = parameter >= 1 && parameter <= 3 ? loop->starts[parameter - 1] : 0.0f;
        PlayBody(loop->loop, 0.0f, 0, 0, start);
        if (perchCooldown <= 0.0f) {
            perchCooldown = 1800.0f;
            speedUpTimer = 600.0f;
        }
        actionTimer = 300.0f;
        step = 1;
        break;
    }
    case 1: {
        StepBody();
        if (actionTimer > 0.0f)
            actionTimer -= timeScale;
        else if (loop->exit != 0 && motion.seq.TestFlagA(2) != 0)
            step = 2;
        const int flying = TargetManager::CountAirborneFamily();
        if (motion.seq.TestFlagA(4) != 0 && speedUpTimer <= 0.0f && !PlayerInSequence() &&
            (flying >= 2 || nearCount == 1) && airborneTime > 600.0f) {
            if (action == kActPerchC || action == kActPerchD)
                SetAction(kModeNormal, random.RangeFloat(0.0f, 1.0f) > 0.75f ? kActDropToHover : kActSubmerge, 0, 0);
            else if (playerDistSq < 100.0f)
                SetAction(kModeNormal, kActDropToHover, 0, 0);
        }
        break;
    }
    case 2:
        PlayBody(loop->exit, 0.0f, loop->exitSeq ? 0 : -1);
        step = 3;
        break;
    case 3:
        if (StepBody() != 0)
            SetAction(kModeNormal, loop->partner, 0, 1);
        break;
    default:
        step = 0;
        break;
    }
    CheckRoar();
}

void em0020::ActPerchA()
{
    Perch();
}
void em0020::ActPerchB()
{
    Perch();
}
void em0020::ActPerchHang()
{
    Perch();
}
void em0020::ActPerchC()
{
    Perch();
}
void em0020::ActPerchD()
{
    Perch();
}
void em0020::ActPerchE()
{
    Perch();
}
void em0020::ActPerchF()
{
    Perch();
}
