// em0400's ground attacks that do more than play a motion: the side
// attacks 9-12 and the turning attacks 19/20 blend an added layer by where
// the player stands (only while sequence flag 3 is on), 23 has a second
// entry after the emerge, 24 fires one aimed shot, 25 throws and waits for
// its thrown parts, 27 starts the body's extra motion 132.

#include "enemy/em0400.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"

#include <algorithm>
#include <cmath>

namespace em0400Blended {

constexpr float kBlend = 20.0f;
constexpr std::uint32_t kLayerRoots = 8;
constexpr int kSteerFlag = 3, kShotFlag = 6;
constexpr float kSteerGain = 0.1f;
constexpr float kThrowNear = 1000.0f;
constexpr std::uint32_t kThrownId = 0x20401;
constexpr std::int32_t kPodHold = 2;

// A layered attack: base motion, layer motion, effects normal / hard.
struct cLayerRow {
    int action, motion, layer, effect, hardEffect;
    float k;
};
constexpr cLayerRow kLayerRows[] = {
    {em0400::kActAttack126, 0x126, 0x127, 37, 115, 0.0f},
    {em0400::kActAttack128, 0x128, 0x129, 38, 116, 0.0f},
    {em0400::kActAttack11e, 0x11e, 0x11f, 36, 117, 0.0f},
    {em0400::kActAttack12a, 0x12a, 0x12b, 39, 118, 0.0f},
    {em0400::kActAttack113, 0x113, 0x11c, 30, 109, -1.2732395f},
    {em0400::kActAttack114, 0x114, 0x11d, 31, 110, 1.2732395f},
};

const cLayerRow* RowOf(int action)
{
    for (const cLayerRow& r : kLayerRows)
        if (r.action == action)
            return &r;
    return nullptr;
}

D3DXVECTOR3 Local(const D3DXMATRIX& inv, const D3DXVECTOR4& v)
{
    return D3DXVECTOR3(v.x * inv._11 + v.y * inv._21 + v.z * inv._31, v.x * inv._12 + v.y * inv._22 + v.z * inv._32,
                       v.x * inv._13 + v.y * inv._23 + v.z * inv._33);
}

// Step 0 of a layered attack: hard decided, base with flags 8, the layer
// at weight 0, the effect.
void StartLayered(em0400& e, const cLayerRow& r)
{
    e.hardVariant = e.Hard();
    e.PlayBodyHard(r.motion, kBlend, kLayerRoots);
    e.steerLayerA = e.motion.AddLayer(em0400::Motions().FindMotion(r.layer), 0.0f, 0);
    e.BodyEffect(e.hardVariant != 0 ? r.hardEffect : r.effect);
    e.rideSteer = 0.0f;
    e.step = 1;
}

} // namespace em0400Blended

namespace bl = em0400Blended;

float em0400::SideWeight(int action, float z)
{
    const float w = action == kActAttack126 || action == kActAttack128 ? 1.0f - (z + 5.0f) / 60.0f
                                                                       : (std::fabs(z) - 10.0f) / 60.0f;
    return std::clamp(w, 0.0f, 1.0f);
}

void em0400::HoldPodsFire()
{
    for (int k = 0; k < kParts; ++k)
        if (em0404* p = Part(k))
            ObjCommandQueue::Push(p, Em0400Commands::kHoldFire, bl::kPodHold);
}

void em0400::SteerLayerToward(float w)
{
    rideSteer += (w - rideSteer) * bl::kSteerGain * timeScale;
    if (steerLayerA != nullptr)
        steerLayerA->weight = rideSteer;
}

// Actions 9-12: the layer's weight by the player's local z.
void em0400::ActAttack126()
{
    const bl::cLayerRow* row = bl::RowOf(action);
    if (row == nullptr) {
        ReturnToBase();
        return;
    }
    sideAttackActive = 1;
    LookAtPlayer();
    timeSinceDive = 0.0f;
    HoldPodsFire();
    if (step == 0)
        bl::StartLayered(*this, *row);
    if (motion.seq.TestFlagA(bl::kSteerFlag) != 0 && gPlayer != nullptr) {
        const D3DXVECTOR3 p = bl::Local(InverseRotationMatrix(), gPlayer->Position() - Position());
        SteerLayerToward(SideWeight(action, p.z));
    }
    if (motion.Update() != 0) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Actions 19/20: the layer's weight by the player's bearing from bone 0.
void em0400::ActAttack113()
{
    const bl::cLayerRow* row = bl::RowOf(action);
    if (row == nullptr) {
        ReturnToBase();
        return;
    }
    LookAtPlayer();
    if (action == kActAttack113)
        timeSinceDive = 0.0f;
    if (step == 0)
        bl::StartLayered(*this, *row);
    if (motion.seq.TestFlagA(bl::kSteerFlag) != 0 && gPlayer != nullptr) {
        D3DXVECTOR4 origin = Position();
        if (const cModelNode* b = GetBone(0))
            origin = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
        const D3DXMATRIX& inv = InverseRotationMatrix();
        const D3DXVECTOR3 d = bl::Local(inv, gPlayer->Position()) - bl::Local(inv, origin);
        const float a = WrapAngle(std::atan2(d.x, d.z) - Angles().y);
        SteerLayerToward(std::clamp(a * row->k, 0.0f, 1.0f));
    }
    if (motion.Update() != 0) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 23: the attack from the decision (steps 0-1) or the surfacing
// after the emerge (steps 2-5: 201, then 202).
void em0400::ActAttack10a()
{
    timeSinceDive = 0.0f;
    bool ended = false;
    switch (step) {
    case 0:
        PlayBody(0x10a, 0, bl::kBlend);
        BodyEffect(21);
        step = 1;
        [[fallthrough]];
    case 1: ended = motion.Update() != 0; break;
    case 2:
        PlayBody(0x201, -1, bl::kBlend);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayBody(0x202, 0, bl::kBlend);
        step = 5;
        [[fallthrough]];
    case 5: ended = motion.Update() != 0; break;
    default: ended = true; break;
    }
    if (ended) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(bl::kSteerFlag) != 0 && gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(0.05f, 1.5707964f);
    }
}

// Action 24: one aimed shot at the first frame of flag 6.
void em0400::ActAttack110()
{
    LookAtPlayer();
    timeSinceDive = 0.0f;
    if (step == 0) {
        hardVariant = Hard();
        PlayBodyHard(0x110, bl::kBlend);
        BodyEffect(hardVariant != 0 ? 106 : 27);
        shotPending = 1;
        step = 1;
    }
    if (motion.Update() != 0) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(bl::kShotFlag) != 0 && shotPending != 0) {
        shotPending = 0;
        ShootAtPlayer();
    }
}

// Action 25: the throw, then the wait while its thrown parts are near the
// player (at most the wait motion's length).
void em0400::ActShoot117()
{
    LookAtPlayer();
    shotActive = 1;
    timeSinceDive = 0.0f;
    HoldPodsFire();
    bool ended = false;
    if (step == 0) {
        PlayBody(0x117, 0, bl::kBlend);
        BodyEffect(34);
        step = 1;
    }
    if (step == 1) {
        if (motion.Update() != 0)
            step = 2;
    } else {
        if (step == 2) {
            PlayBody(0x000, -1, bl::kBlend);
            step = 3;
        }
        ended = motion.Update() != 0 || TargetManager::CountIdNearPlayer(bl::kThrownId, bl::kThrowNear) <= 0;
    }
    if (ended) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 27: motion 131 and the extra player's 132 once.
void em0400::ActMotion131()
{
    LookAtPlayer();
    motion131Active = 1;
    timeSinceDive = 0.0f;
    HoldPodsFire();
    if (step == 0) {
        PlayBody(0x131, 0, bl::kBlend);
        step = 1;
        auxMotion2State = 2;
    }
    if (motion.Update() != 0) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
