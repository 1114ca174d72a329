// em0100's raised-stance attacks: the three probe attacks (28-30), the
// settle to height 5 (31), the high attack on a player above the boss
// (32), whose biting head can catch the player into the raised hold (16),
// and the side-ledge attack (33).

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"

#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/Player.h"

#include "obj/ObjCommandQueue.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace em0100RaisedAttacks {

// A probe attack's row: the body motion, em0104's, head A's and head B's
// motions and the effect (normal, hard; em0104 -1: none) and the action
// after.
struct cProbe {
    int motion;
    int em0104[2], headA[2], headB[2], effect[2];
    int next;
};
constexpr cProbe kProbes[3] = {
    {0x168, {10, 11}, {55, 57}, {56, 58}, {13, 87}, em0100::kActRaisedIdle},
    {0x169, {-1, -1}, {59, 61}, {60, 62}, {14, 88}, em0100::kActRaisedIdle},
    {0x174, {12, 13}, {63, 65}, {64, 66}, {58, 89}, em0100::kActGroundIdle},
};
constexpr float kSettleHeight = 5.0f, kSettleRate = 0.1f;
constexpr float kHighTurnRate = 0.03f, kHighTurnStep = 0.05235988f;
constexpr float kHighStepGain = 0.1f, kHighStepMax = 0.2f;
constexpr float kHighGoalHeight = 8.0f;
constexpr float kLedgeDepth = 31.0f, kLedgeHeight = 7.0f, kLedgeFollowFrames = 120.0f;
constexpr float kLedgeStepMax = 0.1f, kLedgeTurnRate = 0.01f, kLedgeTurnStep = 0.01745329f;
constexpr float kLedgeLateral = 20.0f;
constexpr float kHalfPi = 1.5707964f;
constexpr std::int32_t kSeizeBone = 90;

} // namespace em0100RaisedAttacks

namespace ra = em0100RaisedAttacks;

void em0100::RaisedAttackFrameWords()
{
    flags.fetch_and(~0x4u);
    pushEnable = 0;
    raisedStance = 1;
}

// Actions 28-30: one motion with its heads, em0104 and effect; 30 ends on
// the ground idle, the others on the raised idle.
void em0100::ActProbeAttack()
{
    RaisedAttackFrameWords();
    const ra::cProbe& row = ra::kProbes[action - kActProbeA];
    if (step == 0) {
        const int v = ComputeHardVariant();
        PlayBody(row.motion, VariantSeq(), 20.0f);
        if (row.em0104[v] >= 0)
            PartMotion(kPartEm0104, row.em0104[v]);
        HeadMotions(row.headA[v], row.headB[v], false);
        BodyEffect(&motionEffects.effectA, row.effect[v], this, 255);
        step = 1;
    }
    if (motion.Update() != 0) {
        StartAction(row.next);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 31: 04e while the height eases to 5, a tenth of the rest a frame.
void em0100::ActSettle()
{
    flags.fetch_and(~0x6u);
    clothReset = 1;
    pushEnable = 0;
    raisedStance = 1;
    if (step == 0) {
        PlayBody(0x04e, 0, 20.0f);
        BodyEffect(&motionEffects.effectA, 8, this, 255);
        workTimer[0] = ra::kSettleHeight - Position().y;
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    const float d = workTimer[0] * ra::kSettleRate * timeScale;
    Position().y += d;
    workTimer[0] -= d;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        StartAction(kActRaisedIdle);
}

D3DXVECTOR4 em0100::GetSideTarget(float depth, float height)
{
    if (gPlayer == nullptr)
        return Position();
    const bool far = towerSide == 2;
    const float bx = far ? 11.0f : -11.0f, bz = far ? -40.0f : 40.0f;
    const float yaw = far ? -ra::kHalfPi : ra::kHalfPi;
    targetAngle = -yaw;
    const float c = std::cos(yaw), s = std::sin(yaw);
    const D3DXVECTOR4& p = gPlayer->centre;
    const float dx = p.x - bx, dz = p.z - bz;
    const float x = std::clamp(dx * c - dz * s, -ra::kLedgeLateral, ra::kLedgeLateral);
    return D3DXVECTOR4(bx + x * c + depth * s, height, bz - x * s + depth * c, 1.0f);
}

// Action 33: 80c, 80d, 80e toward a point beside the ledge the player
// stands on, following the player sideways for 120 frames; em0101 strikes.
void em0100::ActLedgeAttack()
{
    RaisedAttackFrameWords();
    const auto partEffect = [this](cObj* part, int effect, int sub) {
        if (part != nullptr && !part->IsRetired() && (part->flags.load() & kFlagGameObj) != 0)
            BodyEffect(&motionEffects.effectA, effect, static_cast<cGameObj*>(part), sub);
    };
    bool ended = false;
    switch (step) {
    case 0:
        PlayBody(0x80c, 0, 20.0f);
        if (LiveHead(0) != nullptr) {
            HeadMotion(0, 147, true);
            partEffect(LiveHead(0), 54, 2);
        }
        if (LiveHead(1) != nullptr) {
            HeadMotion(1, 150, true);
            partEffect(LiveHead(1), 54, 3);
        }
        PartMotion(kPartEm0101, 14);
        partEffect(parts[kPartEm0101].Get(), 54, 1);
        goalPoint = GetSideTarget(ra::kLedgeDepth, ra::kLedgeHeight);
        moveVector = Position();
        workTimer[0] = ra::kLedgeFollowFrames;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayBody(0x80d, 0, 3.0f);
        HeadMotions(148, 151, false);
        PartMotion(kPartEm0101, 15);
        workCounter[0] = 1;
        partReactDamage = 0;
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0 && --workCounter[0] <= 0)
            step = 4;
        break;
    case 4:
        PlayBody(0x80e, 0, 3.0f);
        HeadMotions(149, 152, false);
        PartMotion(kPartEm0101, 16);
        partEffect(parts[kPartEm0101].Get(), 53, 255);
        strongCooldown = 0.0f;
        step = 5;
        [[fallthrough]];
    default:
        ended = motion.Update() != 0;
        break;
    }
    if (workTimer[0] > 0.0f) {
        workTimer[0] -= timeScale;
        goalPoint = GetSideTarget(ra::kLedgeDepth, ra::kLedgeHeight);
    }
    const D3DXVECTOR4 s = em0100Shared::Cut(
        D3DXVECTOR4((goalPoint.x - moveVector.x) * 0.1f, (goalPoint.y - moveVector.y) * 0.1f,
                    (goalPoint.z - moveVector.z) * 0.1f, 0.0f),
        ra::kLedgeStepMax);
    Position().x += s.x * timeScale;
    Position().y += s.y * timeScale;
    Position().z += s.z * timeScale;
    moveVector.x += s.x * timeScale;
    moveVector.y += s.y * timeScale;
    moveVector.z += s.z * timeScale;
    TurnToTargetAngle(ra::kLedgeTurnRate, ra::kLedgeTurnStep);
    // The root motion moves the model's root node, whatever the yaw.
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        StartAction(kActRaisedIdle);
}

// Action 27: 053 seizes the platform under the player on seq flag 6 (it
// is told its holder and to hang on the boss's bone 90 through its queue), 054 holds it
// for three ends, 055 throws it along the body's facing; with nothing
// seized it ends after 053 (a head shot on that frame's flag 6).
void em0100::ActSeizePlatform()
{
    pushEnable = 0;
    raisedStance = 1;
    HoldArmour();
    const auto held = [this]() -> cObj* {
        cObj* o = heldPlatform.Get();
        return o != nullptr && !o->IsRetired() ? o : nullptr;
    };
    switch (step) {
    case 0:
        PlayBody(0x053, 0, 3.0f);
        HeadMotions(49, 52, false);
        PartMotion(kPartEm0104, 14);
        workCounter[1] = 1;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0) {
            if (held() == nullptr) {
                StartAction(kActRaisedIdle);
                return;
            }
            step = 2;
        } else if (SeqFlag(6) != 0 && workCounter[1] != 0) {
            workCounter[1] = 0;
            if (cObj* p = platformLink.Get(); p != nullptr && !p->IsRetired()) {
                heldPlatform.Set(p);
                platformLink.Clear();
                ObjCommandQueue::Push(p, kCommandPlatformHolder, static_cast<std::int32_t>(serial));
                ObjCommandQueue::Push(p, kCommandPlatformSeize, ra::kSeizeBone);
            }
        }
        break;
    case 2:
        PlayBody(0x054, -1, 3.0f);
        HeadMotions(50, 53, false);
        PartMotion(kPartEm0104, 15);
        workCounter[0] = 3;
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0 && --workCounter[0] <= 0)
            step = 4;
        break;
    case 4:
        PlayBody(0x055, 0, 3.0f);
        HeadMotions(51, 54, false);
        PartMotion(kPartEm0104, 16);
        step = 5;
        [[fallthrough]];
    default:
        if (motion.Update() != 0) {
            StartAction(kActRaisedIdle);
            return;
        }
        if (cObj* p = held(); p != nullptr && SeqFlag(6) != 0) {
            const D3DXMATRIX& m = RotationMatrix();
            ObjCommandQueue::Push(p, kCommandPlatformThrow, std::bit_cast<std::int32_t>(std::atan2(m._31, m._33)));
            heldPlatform.Clear();
        }
        break;
    }
    if (step >= 2 && gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(0.05f, 0.034906585f);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (SeqFlag(6) != 0 && workCounter[1] != 0) {
        workCounter[1] = 0;
        FireHeadShot(0);
    }
}

// The side of the high attack: the draw (below 50: head B's), then a
// missing or broken head A gives B, a missing or broken head B gives A.
int em0100::HighAttackSide(int percent) const
{
    int side = percent < 50 ? 1 : 0;
    if (LiveHead(0) == nullptr)
        side = 1;
    if (LiveHead(1) == nullptr)
        side = 0;
    return side;
}

// Action 32: 18c (mirrored for head B's side) flying toward a point below
// and beside the player; a catch confirmed on a head during seq flag 2
// starts the raised hold with that head.
void em0100::ActHighAttack()
{
    RaisedAttackFrameWords();
    if (step == 0) {
        const int side = HighAttackSide(gRandom.RangeInt(0, 100));
        parameter = side;
        ComputeHardVariant();
        PlayBody(0x18c, VariantSeq(), 20.0f, side == 1 ? cMotion::kPlayMirror : 0u);
        if (em0102* h = Head(side)) {
            HeadMotion(side, hardVariant != 0 ? 17 : 16, false);
            BodyEffect(&motionEffects.effectA, side == 0 ? 57 : 62, h, 255);
        }
        moveVector = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        targetAngle = Angles().y;
        if (gPlayer != nullptr) {
            const D3DXVECTOR4 c = gPlayer->centre;
            const float angle = GetAngleToPos(c);
            const float x = side == 0 ? 3.0f : -3.0f, y = -16.5f, z = -30.0f;
            const float ca = std::cos(angle), sa = std::sin(angle);
            const D3DXVECTOR4 turned(x * ca + z * sa, y, -x * sa + z * ca, 0.0f);
            const D3DXMATRIX& m = RotationMatrix();
            const D3DXVECTOR4 offset(turned.x * m._11 + turned.y * m._21 + turned.z * m._31,
                                     turned.x * m._12 + turned.y * m._22 + turned.z * m._32,
                                     turned.x * m._13 + turned.y * m._23 + turned.z * m._33, 0.0f);
            D3DXVECTOR4 goal(c.x + offset.x, ra::kHighGoalHeight, c.z + offset.z, 1.0f);
            moveVector = D3DXVECTOR4(goal.x - Position().x, goal.y - Position().y, goal.z - Position().z, 1.0f);
            targetAngle = angle;
        }
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    TurnToTargetAngle(ra::kHighTurnRate, ra::kHighTurnStep);
    const D3DXVECTOR4 s = em0100Shared::Cut(
        D3DXVECTOR4(moveVector.x * ra::kHighStepGain, moveVector.y * ra::kHighStepGain,
                    moveVector.z * ra::kHighStepGain, 0.0f),
        ra::kHighStepMax);
    Position().x += s.x * timeScale;
    Position().y += s.y * timeScale;
    Position().z += s.z * timeScale;
    moveVector.x -= s.x;
    moveVector.y -= s.y;
    moveVector.z -= s.z;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (SeqFlag(2) != 0 && TakeConfirmedCatch(kActCatchHoldRaised) != 0)
        return;
    if (ended)
        StartAction(kActRaisedIdle);
}
