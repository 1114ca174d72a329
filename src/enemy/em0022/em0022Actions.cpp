// The em0022's three actions (one table), the shot volleys, the aimed shot,
// the attack volumes and the looping effect.

#include "enemy/em0022.h"

#include "effectobj/et0002.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwMatrix.h"
#include "model/cAddMotion.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/MotionNames.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "player/RiddenVehicleGround.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <algorithm>

namespace em0022Actions {

// Drives the body through a looping main action, a collapse and a death, with aimed shots laid
// over the first. The Exec routine raises request words (patternOn, bodyAttackOn, loopFxOn,
// layerBOn) that the frame reset has just cleared; the shot pattern, the attack volumes and the
// looping effect act on them later in the same frame, so an action that leaves a word alone
// switches that part off. A flag in the main motion's sequence sets patternStep, and the volley
// then runs on its own timer through FireAimedShot and ShotVelocity.
constexpr MotionNames kMotions{"em0022.dat", "em0020", "em0020"};
constexpr int kOpening = 0x41c, kMainLoop = 0x41a, kCollapse = 0x11f;
constexpr int kLayerA = 0x111, kShotLayer = 0x112;
constexpr int kVolleyFlag = 2, kNoBodyFlag = 4;
constexpr float kMainBlend = 10.0f, kCollapseBlend = 3.0f;
constexpr std::uint32_t kCollapseFlags = 0x20;
constexpr float kSlowFrom = 130.0f, kRateStep = 0.01f, kRateLow = 0.8f;
constexpr int kOpeningEffect = 50, kCollapseEffect = 11, kDeathEffect = 25, kLoopEffect = 4;
constexpr int kLoopKey = 1;
constexpr int kCollapseCue = 64, kDeathCue = 3, kShotCue = 17;
constexpr int kVibrationFrames = 30;
constexpr int kWorldChannel = 2;
constexpr std::uint32_t kEt0002 = 0x60002;
constexpr int kSeqType = 330, kBodyType = 331, kBodyPower = 100;
constexpr float kSeqPower = 120.0f;
constexpr AttackKindRow kKindRows[] = {{kSeqType, false}};
constexpr AttackTypeTable kKinds{kKindRows};
// Entry i places bodyAttacks(i). The size is fixed by kAttackVolumes, so a shorter list would
// still compile and fill up with bone 0.
constexpr int kBodyBones[em0022::kAttackVolumes] = {2, 19, 22, 25, 28};
constexpr int kAppWord = 2;
constexpr std::uint32_t kLoopOffBits = 0xc0000000u;
constexpr int kShotBone = 1, kPlayerAimBone = 2;

D3DXVECTOR4 PointOf(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._41, m._42, m._43, 1.0f);
}

} // namespace em0022Actions

namespace ac = em0022Actions;

// No action is left through this table: ActCollapse calls SetAction itself when its timer ends,
// and PreUpdate can send the body straight to the death.
constinit const em0022::Handler em0022::ActionCheckTable[kActionCount] = {
    &em0022::CheckNone,
    &em0022::CheckNone,
    &em0022::CheckNone,
};

constinit const em0022::Handler em0022::ActionExecTable[kActionCount] = {
    &em0022::ActMain,
    &em0022::ActCollapse,
    &em0022::ActDeath,
};

const MotionNames& em0022::Motions()
{
    return ac::kMotions;
}

// A negative seq skips the sequence lookup, and a sequence that is not found falls back to the
// plain motion, so the body still moves but the flags that sequence would raise are missing.
void em0022::PlayOn(cMotion& player, int number, float blend, float speed, std::uint32_t playFlags, int seq)
{
    const MotFile m = ac::kMotions.FindMotion(number);
    std::uint32_t seqSize = 0;
    const void* s = seq >= 0 ? ac::kMotions.FindSequence(number, seq, &seqSize) : nullptr;
    if (s != nullptr)
        player.PlaySeq(m, s, seqSize, blend, 0.0f, speed, playFlags, 0);
    else
        player.Play(m, blend, 0.0f, speed, playFlags, 0);
}

// ---- the actions

// Action 0: the opening motion, then the looping main motion whose speed
// eases to 0.8 before frame 130 and back to 1 after; its sequence starts a
// volley (flag 2) and switches the body's boxes off (flag 4).
void em0022::ActMain()
{
    // Raised anew each frame, since ResetFrame clears them just before the action runs.
    loopFxOn = layerBOn = patternOn = 1;
    // Read before this frame's motion.Update, so the boxes follow the flag as the previous step
    // left it.
    bodyAttackOn = motion.seq.TestFlagA(ac::kNoBodyFlag) != 0 ? 0 : 1;
    if (step == 0) {
        PlayOn(motion, ac::kOpening, 0.0f, timeScale);
        EspManager::CallEffectOnObject(kOwner, ac::kOpeningEffect, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
    }
    // Not an else of step 0, so the opening is already stepped in the frame that starts it. Its
    // end only sets step 4; the main motion begins a frame later.
    if (step == 1) {
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0)
            step = 4;
    } else if (step == 4 || step == 5) {
        if (step == 4) {
            rate = 1.0f;
            PlayOn(motion, ac::kMainLoop, ac::kMainBlend, timeScale, 0, 0);
            step = 5;
        }
        // The rate moves 0.01 a call whatever the time scale: 1 reaches 0.8 in about 20 calls and,
        // from frame 130, climbs back as fast. The clamps hold it in [0.8, 1].
        if (motion.GetFrame() < ac::kSlowFrom)
            rate = std::max(ac::kRateLow, rate - ac::kRateStep);
        else
            rate = std::min(1.0f, rate + ac::kRateStep);
        motion.SetSpeed(timeScale * rate);
        motion.Update();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Tested after the update, and UpdateShotPattern runs after the action, so the volley starts
    // in the flag's own frame. While the flag stays up the volley is set back to its start each
    // frame.
    if (motion.seq.TestFlagA(ac::kVolleyFlag) != 0)
        patternStep = kPatternVolley;
}

void em0022::StartGlow()
{
    // The collapse starts the glow and the death asks again; without this guard the second call
    // would drop the brightness back to 1.
    if (glowOut != 0)
        return;
    glowOut = 1;
    brightness = 1.0f;
}

// Action 1 (from outside): a 45-frame collapse, then the death.
void em0022::ActCollapse()
{
    reactionWord = 1;
    if (step == 0) {
        PlayOn(motion, ac::kCollapse, ac::kCollapseBlend, timeScale, ac::kCollapseFlags);
        EspManager::CallEffectOnObject(kOwner, ac::kCollapseEffect, &timeScaleHandle, this, -1, nullptr, 0);
        workTimer = kCollapseFrames;
        PlaySe(ac::kCollapseCue, static_cast<int>(kCueTable), 1, 0);
        StartGlow();
        step = 1;
    }
    motion.Update();
    // Counted in scaled time: 45 frames at scale 1, 90 at 0.5.
    workTimer -= timeScale;
    if (workTimer <= 0.0f)
        SetAction(kModeNormal, kActDeath, 0, 0);
}

// em0022::ActDeath. In: the world's channel-2 scale, the brightness. Out:
// the defeat's drops and effects once, the pad shaken 30 frames, the body
// hidden once white, and 242 channel-2 frames after the start the enemy
// and its weapon retired.
void em0022::ActDeath()
{
    // ResetFrame sets this flag again every frame, so it has to be cleared on every pass and not
    // just at step 0.
    flags.fetch_and(~kFlagBodyPush);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    // Update clears the word once it has read it, so channel 1 must be requested again each frame.
    useChannel1 = 1;
    defeated = 1;
    if (step == 0) {
        markerWord = 0;
        motion.seq.Reset();
        motionEffects.effectA.KillAll(0);
        // The wait-C request can start the death with hit points left. Zero here is what keeps
        // PreUpdate from taking hits and stops the shot pattern and the attack volumes.
        hp = 0;
        AddComboBonusOnce();
        if (gPlayer != nullptr)
            DropDefaultCurrency();
        if (SlowMotionManager::IsRunning() != 0)
            TargetManager::QueueKillTally(1, 0, 0);
        PlaySe(ac::kDeathCue, static_cast<int>(kCommonCueTable), 1, 0);
        EspManager::KillByKey(0, this, 0);
        EspManager::CallEffectOnObject(kOwner, ac::kDeathEffect, &timeScaleHandle, this, -1, nullptr, 0);
        deathTimer = kDeathFrames;
        StartGlow();
        step = 1;
        vibrationCount = ac::kVibrationFrames;
        HwDebugPrint("[em0022] #%d defeated\n", static_cast<int>(serial));
    }
    // The count drops before it is compared: 29 to 16 give 14 frames at 0.7, then 15 to 0 give 16
    // frames at 0.3.
    if (vibrationCount > 0) {
        --vibrationCount;
        const float s = vibrationCount > 15 ? 0.7f : 0.3f;
        SetPadVibration(0, s, s, 2, 0);
    }
    if (brightness >= 10.0f)
        parameter = 1;
    // The parameter latches the hiding. ResetFrame activates the body again each frame, and the
    // brightness set to 0 here no longer passes the test above, so the latch is what repeats
    // Deactivate.
    if (parameter == 1) {
        Deactivate();
        brightness = 0.0f;
    }
    // Uses the world channel's scale and not timeScale, which was forced to 1 above: at a world
    // scale of 0.5 the wait lasts 484 frames.
    if (RetireAfter::Tick(deathTimer, GlobalTimeScaleHandles[ac::kWorldChannel].GetScale()) && ReturnTrue() != 0) {
        RetireAfter::Finish(*this);
        RetireWeapon();
        HwDebugPrint("[em0022] #%d retired\n", static_cast<int>(serial));
    }
}

// ---- the volleys

int em0022::VolleyShots(int difficulty)
{
    return difficulty >= 2 && difficulty <= 4 ? 3 : 1;
}

// Three shots leave at +0.0349, 0 and -0.0349 radians (2 degrees apart), centred on the aim; a
// single shot goes straight along it.
float em0022::VolleyFirstAngle(int difficulty)
{
    return VolleyShots(difficulty) == 3 ? kFanStep : 0.0f;
}

// em0022::UpdateShotPattern. In: the pattern step (6 from the main
// motion's flag 2), the difficulty, the shot layer. Out: the overlay
// stepped; in a volley, the shots at 25 frames and then every 10, fanned
// about the axis drawn for the volley.
void em0022::UpdateShotPattern()
{
    if (hp <= 0)
        return;
    // An action that does not ask for the pattern, such as the collapse, drops a volley midway;
    // its remaining shots are lost.
    if (patternOn == 0) {
        patternStep = kPatternStart;
        return;
    }
    switch (patternStep) {
    case kPatternStart:
        PlayOn(layerMotionA(), ac::kLayerA, 0.0f, timeScale);
        patternStep = kPatternIdle;
        layerMotionA().SetSpeed(timeScale);
        layerMotionA().Update();
        break;
    case kPatternVolley: {
        PlayOn(layerMotionA(), ac::kLayerA, 0.0f, timeScale);
        shotMotion().Play(ac::kMotions.FindMotion(ac::kShotLayer), 0.0f, 1.0f, 0);
        patternTimer = kVolleyDelay;
        const int difficulty = gGameProgress.difficulty;
        shotsLeft = VolleyShots(difficulty);
        shotAngle = VolleyFirstAngle(difficulty);
        // Drawn once a volley, so its shots spread along one line, either up and down or sideways.
        shotAxis = static_cast<std::int32_t>(random.RangeUInt(0, 1));
        patternStep = kPatternFire;
        [[fallthrough]];
    }
    case kPatternFire:
        layerMotionA().SetSpeed(timeScale);
        layerMotionA().Update();
        shotMotion().SetSpeed(timeScale);
        // The end of the shot layer ends the volley even with shots left, so that motion must
        // outlast the last shot.
        if (shotMotion().Update() != 0) {
            patternStep = kPatternStart;
            break;
        }
        if (patternTimer > 0.0f) {
            patternTimer -= timeScale;
            // At scale 1 the shots fall on updates 25, 35 and 45, counting the one that starts the
            // volley. With shotsLeft at 0 the timer runs out once more and fires nothing.
            if (patternTimer <= 0.0f && shotsLeft > 0) {
                patternTimer = kShotGap;
                --shotsLeft;
                FireAimedShot(shotAxis, shotAngle);
                shotAngle -= kFanStep;
            }
        }
        break;
    case kPatternIdle:
        layerMotionA().SetSpeed(timeScale);
        layerMotionA().Update();
        break;
    default:
        break;
    }
}

// The turn toward the aim is found in world space, so it is applied after
// the body's unscaled matrix.
D3DXVECTOR4 em0022::ShotVelocity(const D3DXMATRIX& world, const D3DXVECTOR4& from, const D3DXVECTOR4& target,
                                 int axis, float angle)
{
    D3DXVECTOR3 scale;
    MatrixGetScale(&scale, world);
    D3DXMATRIX unscale;
    // At scale 20 each axis is multiplied by 0.05. Left in, the scale would turn the shot speed of
    // 18 into 360. A zero axis keeps factor 1 to avoid the division.
    D3DXMatrixScaling(&unscale, scale.x != 0.0f ? 1.0f / scale.x : 1.0f, scale.y != 0.0f ? 1.0f / scale.y : 1.0f,
                      scale.z != 0.0f ? 1.0f / scale.z : 1.0f);
    D3DXMATRIX bare;
    D3DXMatrixMultiply(&bare, &unscale, &world);
    bare._41 = bare._42 = bare._43 = 0.0f;
    D3DXVECTOR3 forward, up;
    const D3DXVECTOR3 z(0.0f, 0.0f, 1.0f), y(0.0f, 1.0f, 0.0f);
    D3DXVec3TransformNormal(&forward, &z, &bare);
    D3DXVec3TransformNormal(&up, &y, &bare);
    D3DXVECTOR3 aim(target.x - from.x, target.y - from.y, target.z - from.z);
    D3DXVec3Normalize(&forward, &forward);
    D3DXVec3Normalize(&aim, &aim);
    D3DXMATRIX turn;
    // The limit covers the aim alone. The fan comes on top, so an outer shot can leave up to 47
    // degrees off forward.
    MatrixTurnToward(&turn, forward, aim, up, 1.0f, kMaxAim);
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &bare, &turn);
    D3DXMATRIX fan;
    if (axis == 0)
        D3DXMatrixRotationX(&fan, angle);
    else
        D3DXMatrixRotationY(&fan, angle);
    D3DXVECTOR3 v(0.0f, 0.0f, kShotSpeed);
    // The fan goes first, while the vector is still in the body's own axes: 0.0349 about y turns
    // (0, 0, 18) into about (0.63, 0, 17.99). The turned body matrix then carries it to world
    // space.
    D3DXVec3TransformNormal(&v, &v, &fan);
    D3DXVec3TransformNormal(&v, &v, &m);
    return D3DXVECTOR4(v.x, v.y, v.z, 0.0f);
}

// em0022::FireAimedShot. In: the player's bone 2, its own bone 1 and world
// matrix. Out: an et0002 of type 41 from bone 1, turned at most 45 degrees
// from forward toward the player and fanned by the angle; nothing without
// a player, either bone or a shot object.
void em0022::FireAimedShot(int axis, float angle)
{
    const cModelNode* from = GetBone(ac::kShotBone);
    const cModelNode* to = gPlayer != nullptr ? gPlayer->GetBone(ac::kPlayerAimBone) : nullptr;
    // Checked before Create, so no shot object is made that could not be started.
    if (from == nullptr || to == nullptr)
        return;
    et0002* shot = AsEt0002(ObjManager::Create(ac::kEt0002, nullptr, -1));
    if (shot == nullptr)
        return;
    const D3DXVECTOR4 start = ac::PointOf(from->world);
    const D3DXVECTOR4 v = ShotVelocity(Root().world, start, ac::PointOf(to->world), axis, angle);
    shot->Start(start, v, kShotType);
    SetGroundOnRiddenVehicle(shot);
    PlaySe(ac::kShotCue, static_cast<int>(kCommonCueTable), 1, 0);
    ++shotsFired;
    HwDebugPrint("[em0022] #%d shot %d\n", static_cast<int>(serial), static_cast<int>(shotsFired));
}

// ---- the volumes and the looping effect

void em0022::UpdateSeqAttacks()
{
    const cSeqAttackFrame frame{0, ac::kSeqPower, -1, false, false};
    // These fill the second five of the ten attack volumes; the body boxes use the first five, so
    // the two sets never overwrite each other.
    BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, ac::kKinds, frame,
                          [this](int i) -> cAtHit& { return seqAttackVolumes(i); });
}

// Boxes (1, 1, 3) on bones 2, 19, 22, 25, 28; a missing bone leaves its
// volume as it is.
void em0022::SetBodyAttacks(int selector)
{
    static_cast<void>(selector);
    const D3DXVECTOR4 half(1.0f, 1.0f, 3.0f, 1.0f);
    for (int i = 0; i < kAttackVolumes; ++i) {
        const cModelNode* bone = GetBone(ac::kBodyBones[i]);
        if (bone == nullptr)
            continue;
        cAtHit& v = bodyAttacks(i);
        // PostUpdate calls this after UpdateMatrices, so the boxes sit on the bones as posed this
        // frame.
        v.SetBox(0, &hitOwner, bone->world, half);
        v.SetTypePower(ac::kBodyType, ac::kBodyPower, 0.0f);
    }
}

void em0022::UpdateLoopFx()
{
    if (GameFlags::Test(ac::kAppWord, ac::kLoopOffBits))
        loopFxOn = 0;
    // loopFxOn is this frame's wish and loopFxStarted what is running, so the effect is made or
    // killed only when they differ. The key and owner given here are what KillByKey finds it by.
    if (loopFxOn != 0 && loopFxStarted == 0) {
        loopFxStarted = 1;
        EspManager::CallEffectOnObject(kOwner, ac::kLoopEffect, &timeScaleHandle, this, ac::kLoopKey, this, 0);
    } else if (loopFxOn == 0 && loopFxStarted != 0) {
        loopFxStarted = 0;
        EspManager::KillByKey(ac::kLoopKey, this, 0);
    }
}
