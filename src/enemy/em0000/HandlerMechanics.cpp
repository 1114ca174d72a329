// What the em0000 action bodies share: turning to the target or the
// player, the wait-or-walk choice, the hard sequence, full speed in slow
// motion, the power-up switch, the steered action velocity, the aim layers
// of the shooting actions and wp0106's second part.

#include "enemy/em0000.h"

#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "state/GameProgress.h"
#include "weapon/EnemyWeaponCalls.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSteerGain = 0.01f;
constexpr float kSteerLimitSq = 0.010000001f;
constexpr float kSteerSpeed = 0.1f;
constexpr float kDamping = 0.05f;

constexpr int kAimMotion = 0x05a, kAimDownMotion = 0x05b, kAimUpMotion = 0x05c;
constexpr int kAimBone = 3;
constexpr float kAimDeadZone = 0.0017453292f;
constexpr float kAimStep = 0.1f;
constexpr float kAimDecay = 0.9f;

constexpr int kHandBone = 17, kRestBone = 10;

// The base's turn scales the step by the time scale itself (below rate 1).
void TurnTo(cGameObj& self, cGameObj* to, float rate, float maxStep)
{
    if (to == nullptr)
        return;
    self.SetTargetAngleToPos(to->Position());
    self.TurnToTargetAngle(rate, maxStep);
}

} // namespace

void em0000::TurnToTarget(float rate, float maxStep)
{
    TurnTo(*this, Target(), rate, maxStep);
}

void em0000::TurnToPlayer(float rate, float maxStep)
{
    TurnTo(*this, gPlayer, rate, maxStep);
}

void em0000::DecideWaitOrWalk()
{
    SetAction(kModeNormal, gRandom.RangeInt(0, 3) == 0 ? eActWalkAround : eActCombatWait, 0, 0);
}

int em0000::HardSequence()
{
    return static_cast<unsigned>(gGameProgress.difficulty - 3) < 2u ? 1 : 0;
}

void em0000::KeepFullSpeed()
{
    timeScaleSwitch = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    slowMotionBlend = 0.0f;
}

int em0000::PowerUpSwitch(int mark)
{
    if (mark != 0 && IsPoweredUp() == 0) {
        SetAction(kModeNormal, eActCombatWait, 0, 0);
        return 1;
    }
    if (mark == 0 && IsPoweredUp() != 0) {
        SetAction(kModeNormal, eActPowerUp, 0, 0);
        return 1;
    }
    return 0;
}

// The desired vector is taken as a point through the rotation (its w
// kept); the position moves by x, y and z.
void em0000::SteerActionVelocity(const D3DXVECTOR4& desired)
{
    const D3DXVECTOR3 d(desired.x, desired.y, desired.z);
    D3DXVECTOR3 w;
    D3DXVec3TransformCoord(&w, &d, &RotationMatrix());
    workVec = workVec + D3DXVECTOR4(w.x, w.y, w.z, desired.w) * kSteerGain;
    const float lengthSq = workVec.x * workVec.x + workVec.y * workVec.y + workVec.z * workVec.z;
    if (lengthSq > kSteerLimitSq)
        workVec = workVec * (kSteerSpeed / std::sqrt(lengthSq));
    Position().x += workVec.x * timeScale;
    Position().y += workVec.y * timeScale;
    Position().z += workVec.z * timeScale;
}

void em0000::DampActionVelocity()
{
    workVec = workVec * (1.0f - kDamping * timeScale);
}

void em0000::StartAimMotion(float blend, int seq)
{
    PlayMotion(kAimMotion, blend, 0, seq);
    motion.ResetLayers();
    aimDown = motion.AddLayer(FindMotion(kAimDownMotion), 0.0f, 0);
    aimUp = motion.AddLayer(FindMotion(kAimUpMotion), 0.0f, 0);
    aimWeight = 0.0f;
    ReturnSecondPart();
    workInt0 = 1;
}

// The pitch from bone 3 to the aim object in the body frame, held to the
// limit, eases the weight in by at most 0.1 a frame; the weight decays
// through 0 on a change of side.
void em0000::UpdateAimLayers(cGameObj* aim, float limit, float gain)
{
    float pitch = 0.0f;
    const cModelNode* bone = GetBone(kAimBone);
    if (aim != nullptr && bone != nullptr) {
        const D3DXVECTOR3 d(aim->Position().x - bone->world._41, aim->Position().y - bone->world._42,
                            aim->Position().z - bone->world._43);
        D3DXVECTOR3 local;
        D3DXVec3TransformNormal(&local, &d, &InverseRotationMatrix());
        pitch = std::clamp(-std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)), -limit, limit);
    }
    const float a = std::fabs(pitch);
    if (a >= kAimDeadZone) {
        const float s = std::min(1.0f, a * gain) * kAimStep;
        aimWeight = aimWeight * kAimDecay + (pitch <= 0.0f ? -s : s);
    } else {
        aimWeight *= kAimDecay;
    }
    if (aimDown != nullptr)
        aimDown->weight = aimWeight <= 0.0f ? -aimWeight : 0.0f;
    if (aimUp != nullptr)
        aimUp->weight = aimWeight <= 0.0f ? 0.0f : aimWeight;
}

void em0000::DrawSecondPart()
{
    cGameObj* weapon = Child(childWp0106);
    if (weapon == nullptr)
        return;
    wp0106::SetState(weapon, 1);
    if (cGameObj* part = wp0106::SecondPart(weapon)) {
        part->AttachToBone(this, kHandBone);
        drawnWord = 1;
        wp0106::SetState(part, 1);
    }
}

void em0000::ReturnSecondPart()
{
    cGameObj* weapon = Child(childWp0106);
    if (weapon == nullptr)
        return;
    wp0106::SetState(weapon, 0);
    if (cGameObj* part = wp0106::SecondPart(weapon)) {
        wp0106::SetState(part, 0);
        part->AttachToBone(weapon, kRestBone);
    }
    drawnWord = 0;
}
