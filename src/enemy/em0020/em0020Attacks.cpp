// The em0020's attacks: the sequence and body attack volumes, the shot, the
// attack actions the hover decisions start, the jaw layer with its roar,
// the surface and speed-up effects; and the motion helpers.

#include "enemy/em0020.h"

#include "effectobj/et0002.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/cAddMotion.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

constexpr MotionNames kMotions{"em002f.dat", "em0020", "em0020"};
constexpr std::uint32_t kEt0002 = 0x60002;
constexpr int kShotType = 20;
constexpr int kSeqType = 330, kBodyType = 331, kBodyPower = 200;
constexpr float kSeqPower = 120.0f;
constexpr AttackKindRow kKindRows[] = {{kSeqType, false}};
constexpr AttackTypeTable kKinds{kKindRows};
constexpr float kAttackBlend = 3.0f;
constexpr std::uint32_t kAttackFlags = 32;
constexpr float kAimRate = 0.05f, kAimStep = 0.17453292f;
constexpr int kShotFlag = 6, kSweepFlag = 4;
constexpr int kHead = 1, kNeck = 25;
constexpr int kSpeedUpKey = 2, kSpeedUpEffect = 19;

int Difficulty()
{
    return gGameProgress.difficulty;
}

D3DXVECTOR4 PointOf(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._41, m._42, m._43, 1.0f);
}

} // namespace

// ---- the motion helpers

const MotionNames& em0020::Motions()
{
    return kMotions;
}

int em0020::PlayOn(cMotion& player, int number, float blend)
{
    const MotFile m = kMotions.FindMotion(number);
    player.Play(m, blend, 0.0f, timeScale, 0, 0);
    return m.FrameCount() > 0 ? 1 : 0;
}

int em0020::PlayBody(int number, float blend, int seq, std::uint32_t playFlags, float start)
{
    // A new motion drops the layers.
    turnLayers[0] = turnLayers[1] = nullptr;
    const MotFile m = kMotions.NeedMotion(number);
    std::uint32_t seqSize = 0;
    const void* s = seq >= 0 ? kMotions.FindSequence(number, seq, &seqSize) : nullptr;
    if (s != nullptr)
        motion.PlaySeq(m, s, seqSize, blend, start, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, start, timeScale, playFlags, 0);
    return m.FrameCount() > 0 ? 1 : 0;
}

int em0020::StepBody()
{
    const int ended = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    return ended;
}

// ---- the volumes

void em0020::UpdateSeqAttacks()
{
    const cSeqAttackFrame frame{0, kSeqPower, -1, timedStateActive != 0, false};
    BuildSeqAttackVolumes(*this, windows, kAttackVolumes, kKinds, frame,
                          [this](int i) -> cAtHit& { return seqAttack(i); });
}

// List 0 (A): bones 2, 19, 22, 25, 28; list 1 (B): 22, 25, 28, 0, 2. A
// missing bone leaves its volume as it is.
void em0020::SetBodyAttacks(int list)
{
    constexpr int kLists[2][kAttackVolumes] = {{2, 19, 22, 25, 28}, {22, 25, 28, 0, 2}};
    const D3DXVECTOR4 half(1.0f, 1.0f, 3.0f, 1.0f);
    for (int i = 0; i < kAttackVolumes; ++i) {
        const cModelNode* bone = GetBone(kLists[list][i]);
        if (bone == nullptr)
            continue;
        cAtHit& v = bodyAttack(i);
        v.SetBox(0, &hitOwner, bone->world, half);
        v.SetTypePower(kBodyType, kBodyPower, bodyAttackValue);
    }
}

// em0020::FireShot. In: the player's chest (mode 0, scattered 1.5) or the
// fixed point (mode 1), the head bone. Out: an et0002 of type 20 from the
// head, turned at most 60 degrees toward the target; nothing without a
// player, a head or a shot object.
void em0020::FireShot(int shotMode)
{
    const cModelNode* head = GetBone(kHead);
    if (gPlayer == nullptr || head == nullptr)
        return;
    et0002* shot = AsEt0002(ObjManager::Create(kEt0002, nullptr, -1));
    if (shot == nullptr)
        return;
    D3DXVECTOR4 target;
    if (shotMode == 1) {
        target = D3DXVECTOR4(-237.8f, 236.0f, -147.9f, 1.0f);
    } else {
        const D3DXVECTOR4 chest(0.0f, 1.5f, 0.0f, 1.0f);
        D3DXVec4Transform(&target, &chest, &gPlayer->Root().world);
        target.x += random.RangeFloat(-1.0f, 1.0f) * 1.5f;
        target.y += random.RangeFloat(-1.0f, 1.0f) * 1.5f;
        target.z += random.RangeFloat(-1.0f, 1.0f) * 1.5f;
    }
    const D3DXMATRIX& h = head->world;
    const D3DXVECTOR4 from = PointOf(h);
    D3DXVECTOR3 forward(h._31, h._32, h._33);
    D3DXVECTOR3 to(target.x - from.x, target.y - from.y, target.z - from.z);
    D3DXVec3Normalize(&forward, &forward);
    D3DXVec3Normalize(&to, &to);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, forward, to, D3DXVECTOR3(h._21, h._22, h._23), 1.0f, 1.0471976f);
    D3DXMATRIX aim;
    D3DXMatrixMultiply(&aim, &h, &turn);
    const float speed = Difficulty() >= 3 && Difficulty() <= 4 ? 1.2f : 0.8f;
    const D3DXVECTOR4 v(aim._31 * speed, aim._32 * speed, aim._33 * speed, 0.0f);
    shot->Start(from, v, kShotType);
    PlaySe(29, static_cast<int>(kOwner), 1, 0);
    PlaySe(56, static_cast<int>(kOwner), 1, 0);
    HwDebugPrint("[em0020] shot\n");
}

// ---- the jaw

// em0020::CheckRoar. In: the head's direction (from bone 25), the player's
// centre, the roar latch and cooldown. Out: 1 with a roar asked of the jaw
// (step 4 with a shot beyond 20 units, step 2 from 10 to 20).
int em0020::CheckRoar()
{
    const cPlayerView* view = MainPlayerView();
    if (gPlayer == nullptr || roarLatch != 0 || (view != nullptr && view->InForcedAction() != 0))
        return 0;
    const cModelNode* head = GetBone(kHead);
    const cModelNode* neck = GetBone(kNeck);
    if (head == nullptr || neck == nullptr)
        return 0;
    const D3DXVECTOR4 h = PointOf(head->world), n = PointOf(neck->world);
    D3DXVECTOR3 u(h.x - n.x, h.y - n.y, h.z - n.z);
    D3DXVECTOR3 v(gPlayer->centre.x - h.x, gPlayer->centre.y - h.y, gPlayer->centre.z - h.z);
    const float d = D3DXVec3Dot(&v, &v);
    D3DXVec3Normalize(&u, &u);
    D3DXVec3Normalize(&v, &v);
    if (D3DXVec3Dot(&u, &v) < 0.8f)
        return 0;
    if (d > 400.0f && roarCooldown <= 0.0f) {
        roarLatch = 1;
        roarCooldown = 300.0f;
        jawStep = 4;
        return 1;
    }
    if (d > 100.0f && d < 400.0f) {
        roarLatch = 1;
        jawStep = 2;
        return 1;
    }
    return 0;
}

// em0020::UpdateJaw. In: the jaw request of the frame, the jaw step. Out:
// the jaw motion and roar layer stepped, the roar's cue, and the shot once
// when the 25-frame timer runs out before the layer ends.
void em0020::UpdateJaw()
{
    if (hp <= 0)
        return;
    if (jawActive == 0) {
        jawStep = 0;
        return;
    }
    roarLatch = 0;
    cMotion& jaw = jawMotion();
    jaw.SetSpeed(timeScale);
    switch (jawStep) {
    case 0:
        PlayOn(jaw, 0x111, 0.0f);
        jawStep = 1;
        break;
    case 1:
        jaw.Update();
        break;
    case 2:
        PlayOn(jaw, 0x111, 0.0f);
        PlaySe(28, static_cast<int>(kOwner), 1, 0);
        HwDebugPrint("[em0020] roar\n");
        jawStep = 3;
        break;
    case 3:
        roarLatch = 1;
        if (jaw.Update() != 0)
            jawStep = 0;
        break;
    case 4:
        PlayOn(jaw, 0x111, 0.0f);
        roarLayer().Play(kMotions.FindMotion(0x112), 0.0f, 1.0f, 0);
        PlaySe(28, static_cast<int>(kOwner), 1, 0);
        HwDebugPrint("[em0020] roar\n");
        jawTimer = 25.0f;
        jawStep = 5;
        break;
    case 5: {
        roarLatch = 1;
        jaw.Update();
        roarLayer().SetSpeed(timeScale);
        const bool ended = roarLayer().Update() != 0;
        if (jawTimer > 0.0f) {
            jawTimer -= timeScale;
            if (jawTimer <= 0.0f && !ended)
                FireShot(0);
        }
        if (ended)
            jawStep = 0;
        break;
    }
    case 6:
        roarLayer().Play(kMotions.FindMotion(0x306), 0.0f, 1.0f, 0);
        jawStep = 7;
        break;
    case 7:
        roarLatch = 1;
        roarLayer().SetSpeed(mashSpeed * timeScale);
        roarLayer().Update();
        break;
    default:
        jawStep = 0;
        break;
    }
}

// A surface effect under the flying body (water: 6, else 18), one a frame.
void em0020::UpdateSkimEffect()
{
    if (skimCooldown > 0.0f || hp <= 0 || IsActive() == 0 || airborne == 0)
        return;
    cColInfo info;
    const D3DXVECTOR4 p = Position();
    if (ColQueryThreadSegment(&info, p + D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), p - D3DXVECTOR4(0.0f, 4.0f, 0.0f, 0.0f),
                              0, 0, nullptr) == 0)
        return;
    const bool water = info.MatchSurface(0x20000000u) != 0 || info.MatchSurface(2) != 0;
    EspManager::CallEffectOnObject(kOwner, water ? 6 : 18, &timeScaleHandle, this, -1, nullptr, 0);
    skimCooldown = 1.0f;
}

void em0020::UpdateSpeedUpEffect()
{
    if (speedUpTimer > 0.0f) {
        if (speedUpEffectOn == 0) {
            speedUpEffectOn = 1;
            EspManager::CallEffectOnObject(kOwner, kSpeedUpEffect, &timeScaleHandle, this, kSpeedUpKey, this, 0);
        }
    } else if (speedUpEffectOn != 0) {
        EspManager::EndByKey(20.0f, kSpeedUpKey, this, 0);
        speedUpEffectOn = 0;
    }
}

// ---- the attacks

// An attack's effect on the object's own handle, following it: the next
// motion played with flags 32 ends it.
void em0020::StartOwnEffect(int effect)
{
    EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, effect, &timeScaleHandle, this, -1, nullptr, 0);
}

int em0020::EnhancedChoice() const
{
    return Difficulty() == 3 || Difficulty() == 4 || timedStateActive != 0 ? 1 : 0;
}

void em0020::Aim()
{
    if (gPlayer != nullptr)
        SetTargetAngleToPos(gPlayer->Position());
}

// Action 2: the front strike, turning while its 60 frames run.
void em0020::ActFrontStrike()
{
    airborne = 1;
    timedStateEnable = 1;
    if (step == 0) {
        PlayBody(0x003, 20.0f, 0, kAttackFlags);
        actionTimer = 60.0f;
        HwDebugPrint("[em0020] attack %d\n", static_cast<int>(action));
        step = 1;
    }
    if (actionTimer > 0.0f) {
        actionTimer -= timeScale;
        Aim();
        if (std::fabs(WrapAngle(targetAngle - Angles().y)) < 0.17453292f || playerDistSq > 225.0f)
            TurnToTargetAngle(0.01f, 0.008726646f);
    }
    if (StepBody() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
}

namespace {

// An attack's step 0: its motion with the enhanced or plain sequence (kept
// in the parameter) and the matching effect.
void StartAttack(em0020& e, int number, int effect, int enhancedEffect)
{
    HwDebugPrint("[em0020] attack %d\n", static_cast<int>(e.action));
    e.parameter = e.EnhancedChoice();
    e.PlayBody(number, kAttackBlend, e.parameter != 0 ? 1 : 0, kAttackFlags);
    e.StartOwnEffect(e.parameter != 0 ? enhancedEffect : effect);
    e.step = 1;
}

} // namespace

// Action 6: the high shot.
void em0020::ActHighShot()
{
    hoverHigh = heavyFlinchHigh = secondMotionActive = 1;
    timedStateEnable = 1;
    if (step == 0) {
        StartAttack(*this, 0x148, 22, 40);
        shotPending = 1;
    }
    if (motion.seq.TestFlagA(kShotFlag) != 0 && shotPending != 0) {
        FireShot(0);
        shotPending = 0;
    }
    Aim();
    TurnToTargetAngle(kAimRate, kAimStep);
    PushBoneOutOfWalls(24, 5.0f, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    if (StepBody() != 0) {
        shotPending = 0;
        SetAction(kModeNormal, kActHighHover, 0, 0);
    }
}

// Action 7: the tail sweep (body list A while its flag 4 is set).
void em0020::ActTailSweep()
{
    hoverHigh = secondMotionActive = 1;
    timedStateEnable = 1;
    if (step == 0) {
        HwDebugPrint("[em0020] attack %d\n", static_cast<int>(action));
        parameter = EnhancedChoice();
        PlayBody(0x14c, kAttackBlend, parameter != 0 ? 1 : 0, kAttackFlags);
        step = 1;
    }
    if (motion.seq.TestFlagA(kSweepFlag) != 0)
        bodyAttackA = 1;
    if (StepBody() != 0)
        SetAction(kModeNormal, kActLowHover, 0, 0);
}

// Action 8: the low shot.
void em0020::ActLowShot()
{
    hoverLow = heavyFlinchLow = secondMotionActive = 1;
    timedStateEnable = 1;
    if (step == 0) {
        StartAttack(*this, 0x14a, 23, 41);
        shotPending = 1;
    }
    if (motion.seq.TestFlagA(kShotFlag) != 0 && shotPending != 0) {
        FireShot(0);
        shotPending = 0;
    }
    Aim();
    TurnToTargetAngle(kAimRate, kAimStep);
    if (StepBody() != 0) {
        shotPending = 0;
        SetAction(kModeNormal, kActLowHover, 0, 0);
    }
}

// Action 9: the low strike.
void em0020::ActLowStrike()
{
    hoverLow = secondMotionActive = 1;
    timedStateEnable = 1;
    if (step == 0)
        StartAttack(*this, 0x149, 46, 47);
    Aim();
    TurnToTargetAngle(kAimRate, kAimStep);
    if (StepBody() != 0)
        SetAction(kModeNormal, kActLowHover, 0, 0);
}

// Action 10: the low sweep; beyond 8 units the plain 14b (effect 42).
void em0020::ActLowSweep()
{
    hoverLow = secondMotionActive = 1;
    timedStateEnable = 1;
    if (step == 0) {
        if (playerDistSq < 64.0f) {
            StartAttack(*this, 0x14f, 44, 45);
        } else {
            HwDebugPrint("[em0020] attack %d\n", static_cast<int>(action));
            parameter = 0;
            PlayBody(0x14b, kAttackBlend, 0, kAttackFlags);
            StartOwnEffect(42);
            step = 1;
        }
    }
    if (motion.seq.TestFlagA(kSweepFlag) != 0)
        bodyAttackB = 1;
    if (StepBody() != 0)
        SetAction(kModeNormal, kActLowHover, 0, 0);
}
