// The em0020's movement: the idle facing the player with its turn layers,
// the turn-around, the two hover heights the attacks start from, the drop
// from a perch into the fight and the pause.

#include "enemy/em0020.h"

#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ColMask kGround = 2;
constexpr float kFiveDegrees = 0.08726646f;
constexpr float kThirtyDegrees = 0.5235988f;
constexpr float kFortyFiveDegrees = 0.7853982f;
constexpr float kBehind = 2.3561945f;
constexpr float kTenDegrees = 0.17453292f;
constexpr float kFifteenDegrees = 0.2617994f;
constexpr float kLayerBlend = 20.0f;
constexpr float kHoverBlend = 3.0f;
constexpr std::uint32_t kHoverFlags = 32;
constexpr float kClimb = 0.05f;

D3DXVECTOR4 Axis(const D3DXMATRIX& m, int row)
{
    return row == 1 ? D3DXVECTOR4(m._21, m._22, m._23, 0.0f) : D3DXVECTOR4(m._31, m._32, m._33, 0.0f);
}

} // namespace

// ---- 0: the idle

// em0020::ActIdle. In: the player (its height against 2 below the body,
// the aim error and distance), the turn weight. Out: the idle motion with
// its turn layers following the error, the height following the player,
// the look up or down, the turn-around when the player is far behind.
void em0020::ActIdle()
{
    airborne = 1;
    if (step == 0 && std::fabs(turnWeight) < 0.1f && gPlayer != nullptr) {
        const float d = PlayerLocal().y + 2.0f;
        if (d > 4.0f)
            step = 2;
        else if (d < -4.0f)
            step = 4;
    }
    switch (step) {
    case 0:
        if (parameter == 0) {
            PlayBody(0x005, kLayerBlend);
            motion.SetLoop();
            turnLayers[0] = motion.AddLayer(Motions().FindMotion(0x00c), 0.0f, 0);
            turnLayers[1] = motion.AddLayer(Motions().FindMotion(0x00d), 0.0f, 0);
            turnWeight = 0.0f;
        }
        step = 1;
        parameter = 1;
        break;
    case 1: {
        if (gPlayer != nullptr) {
            Aim();
            const float error = WrapAngle(targetAngle - Angles().y);
            const float a = std::fabs(error);
            const bool turns = (a > kFiveDegrees && a < kThirtyDegrees) ||
                               (a > kThirtyDegrees && a < kFortyFiveDegrees && playerDistSq > 900.0f) ||
                               (a > kFortyFiveDegrees && playerDistSq > 3600.0f);
            if (turns)
                turnWeight += (error > 0.0f ? 0.02f : -0.02f) * timeScale;
            else
                turnWeight *= 1.0f - 0.05f * timeScale;
            const float above = PlayerLocal().y + 2.0f;
            const D3DXVECTOR4 up = Axis(RotationMatrix(), 1);
            if (above > 1.0f)
                Position() = Position() + up * (0.01f * timeScale);
            else if (above < -1.0f)
                Position() = Position() - up * (0.01f * timeScale);
        }
        turnWeight = std::clamp(turnWeight, -1.0f, 1.0f);
        if (turnLayers[0] != nullptr && turnLayers[1] != nullptr) {
            turnLayers[1]->weight = turnWeight > 0.0f ? turnWeight : 0.0f;
            turnLayers[0]->weight = turnWeight < 0.0f ? -turnWeight : 0.0f;
        }
        if (StepBody() != 0) {
            Aim();
            if (gPlayer != nullptr && std::fabs(WrapAngle(targetAngle - Angles().y)) > kBehind &&
                playerDistSq > 3600.0f)
                SetAction(kModeNormal, kActTurnAround, 0, 0);
            else
                step = 0;
        }
        return;
    }
    case 2:
    case 4:
        PlayBody(step == 2 ? 0x00e : 0x00f, kLayerBlend);
        ++step;
        break;
    case 3:
    case 5:
        if (StepBody() != 0) {
            parameter = 0;
            step = 0;
        }
        return;
    default:
        step = 0;
        break;
    }
    StepBody();
}

// ---- 1: the turn-around

void em0020::ActTurnAround()
{
    airborne = 1;
    if (step == 0) {
        PlayBody(random.RangeInt(0, 1) == 0 ? 0x008 : 0x009, kLayerBlend);
        step = 1;
    }
    if (StepBody() == 0)
        return;
    Aim();
    const float a = std::fabs(WrapAngle(targetAngle - Angles().y));
    if (gPlayer != nullptr && a > kBehind && playerDistSq > 3600.0f)
        SetAction(kModeNormal, kActTurnAround, 0, 0);
    else if (gPlayer != nullptr && a < kFiveDegrees && playerDistSq > 100.0f && playerDistSq < 400.0f)
        SetAction(kModeNormal, kActFrontStrike, 0, 0);
    else
        SetAction(kModeNormal, kActIdle, 0, 0);
}

// ---- 4, 5: the hovers

// The bone (with the offset turned by the body) as the centre of a sphere
// query: a wall within the radius pushes the body away by 0.3 of the depth
// a frame; 1 when it found one.
int em0020::PushBoneOutOfWalls(int bone, float radius, const D3DXVECTOR4& offset)
{
    const cModelNode* node = GetBone(bone);
    if (node == nullptr)
        return 0;
    D3DXVECTOR4 turned;
    D3DXVec4Transform(&turned, &offset, &RotationMatrix());
    const D3DXVECTOR4 centre(node->world._41 + turned.x, node->world._42 + turned.y, node->world._43 + turned.z, 1.0f);
    cColInfo info;
    if (ColQueryThreadSphereInfo(&info, centre, radius, 0, 0, nullptr) == 0)
        return 0;
    D3DXVECTOR4 away = centre - info.GetPos();
    away.w = 0.0f;
    const float distance = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
    if (distance > 1e-6f)
        Position() = Position() + away * ((radius - distance) * 0.3f * timeScale / distance);
    return 1;
}

// em0020::Hover. In: high (action 4) or low (5), the step, the ground
// under it, the player. Out: the rise or descent motion, the flags the
// Checks and the hit intake read, the height kept over the ground, the
// approach to the player, and the swap to the other height (steps 2-3).
void em0020::Hover(bool high)
{
    secondMotionActive = 1;
    timedStateEnable = 1;
    switch (step) {
    case 0: {
        PlayBody(high ? 0x122 : 0x125, kHoverBlend, -1, kHoverFlags);
        const int d = gGameProgress.difficulty;
        actionTimer = d >= 2 && d <= 4 ? 0.0f : 30.0f;
        step = 1;
        break;
    }
    case 1:
        if (high) {
            hoverHigh = heavyFlinchHigh = 1;
        } else {
            hoverLow = 1;
        }
        if (actionTimer > 0.0f)
            actionTimer -= timeScale;
        break;
    case 2:
        PlayBody(high ? 0x124 : 0x129, kHoverBlend, 0, kHoverFlags);
        step = 3;
        break;
    case 3:
        if (motion.seq.TestFlagA(3) != 0) {
            Aim();
            TurnToTargetAngle(0.1f, kTenDegrees);
        }
        if (StepBody() != 0)
            SetAction(kModeNormal, high ? kActLowHover : kActHighHover, 0, 0);
        return;
    default:
        step = 0;
        return;
    }
    // Steps 0 and 1: the height over the ground and the approach.
    const D3DXVECTOR4 up = Axis(Root().world, 1);
    const D3DXVECTOR4 from = Position() + (high ? D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f) : up);
    const D3DXVECTOR4 to = Position() - up * (high ? 11.0f : 2.0f);
    D3DXVECTOR4 ground;
    const int hit = ColQueryThreadSegmentPos(&ground, from, to, 0, kGround, nullptr);
    const D3DXVECTOR4 gap = ground - Position();
    const float gapSq = gap.x * gap.x + gap.y * gap.y + gap.z * gap.z;
    if (hit == 0)
        Position() = Position() - up * (kClimb * timeScale);
    else if (gapSq < (high ? 75.69f : 1.0f))
        Position() = Position() + up * (kClimb * timeScale);
    Aim();
    TurnToTargetAngle(high ? 0.05f : 0.1f, kTenDegrees);
    const int wall = high ? PushBoneOutOfWalls(24, 5.0f, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f))
                          : PushBoneOutOfWalls(19, 5.0f, D3DXVECTOR4(0.0f, 2.0f, 0.0f, 0.0f));
    if (wall == 0 && gPlayer != nullptr && std::fabs(WrapAngle(targetAngle - Angles().y)) < kFifteenDegrees &&
        playerDistSq > 9.0f)
        Position() = Position() + Axis(RotationMatrix(), 2) * (0.05f * timeScale);
    StepBody();
}

void em0020::ActHighHover()
{
    Hover(true);
}

void em0020::ActLowHover()
{
    Hover(false);
}

// ---- 13: the drop into the fight; 34: the pause

void em0020::ActDropToHover()
{
    hoverHigh = secondMotionActive = 1;
    if (step == 0) {
        PlayBody(0x205, 0.0f, 0, kHoverFlags);
        phaseTimer = 1200.0f;
        step = 1;
    } else if (step == 2) {
        PlayBody(0x206, 0.0f, 0, kHoverFlags);
        step = 3;
    }
    if (StepBody() == 0)
        return;
    if (step == 1)
        step = 2;
    else
        SetAction(kModeNormal, kActLowHover, 0, 0);
}

void em0020::ActPause()
{
    busy = 1;
    if (step == 0) {
        actionTimer = 15.0f;
        step = 1;
    }
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f)
        SetAction(kModeNormal, kActIdle, 0, 0);
}
