// em00c0's turret em00c4: commands from the body, its twelve actions (the
// aim-and-decide, the aimed shots, the fan and homing volleys, the beam
// sweep, the close strike, the struggle and the body's two sequences) and
// the aim glow.

#include "enemy/em00c0.h"

#include "effectobj/et0002.h"
#include "obj/FamilyBody.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <cmath>

namespace em00c0Turret {

constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr float kDeg30 = 0.5235988f, kDeg5 = 0.0872665f, kDeg20 = 0.34906584f, kPi = 3.1415927f;
constexpr float kNearSq = 49.0f;
constexpr int kGlowEffect = 54;
constexpr float kGlowEnd = 30.0f;

bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

// The position is the translation row of the bone's world matrix; w is 1 because it is a point,
// not a direction.
D3DXVECTOR4 BonePoint(const cModelNode& b)
{
    return D3DXVECTOR4(b.world._41, b.world._42, b.world._43, 1.0f);
}

// A world point in a bone's frame (its rows unit length).
D3DXVECTOR3 InBone(const cModelNode& b, const D3DXVECTOR4& p)
{
    const D3DXVECTOR3 d(p.x - b.world._41, p.y - b.world._42, p.z - b.world._43);
    // The dot products with the three rows undo the bone's rotation without a matrix inverse,
    // which holds only while the rows are also at right angles.
    return D3DXVECTOR3(d.x * b.world._11 + d.y * b.world._12 + d.z * b.world._13,
                       d.x * b.world._21 + d.y * b.world._22 + d.z * b.world._23,
                       d.x * b.world._31 + d.y * b.world._32 + d.z * b.world._33);
}

} // namespace em00c0Turret

namespace tu = em00c0Turret;
using T = em00c4;

const MotionNames& em00c4::Motions()
{
    static const MotionNames names("em00c4.dat", "em0204", "em0204");
    return names;
}

// Turns a command into an action and its starting step. Commands 9 to 11 enter the last action at
// steps 0, 2 and 4, so 10 gives {11, 2}. The unsigned cast sends negative values to the fallback,
// action 0, along with 0 and numbers above 11.
em00c4::cTarget em00c4::TargetOf(int command)
{
    const auto c = static_cast<unsigned>(command);
    if (c >= 1 && c <= 6)
        return {command, 0};
    if (c == 7)
        return {9, 0};
    if (c == 8)
        return {10, 0};
    if (c >= 9 && c <= 11)
        return {11, (command - 9) * 2};
    return {0, 0};
}

// Picks the next action from the player's place in the root bone's frame, where -z is straight
// ahead, so (0, -5) has angle 0 and squared distance 25 and gives 7. At (0, -10) the distance is
// 100: draws 80 and 30 give 5, while a first draw of 10 falls through to 3. A near player more
// than 30 degrees off gives 2, which keeps the turret aiming.
int em00c4::DecideOf(float x, float z, int draw1, int draw2)
{
    const float angle = std::fabs(std::atan2(x, -z));
    const float d2 = x * x + z * z;
    if (d2 > tu::kNearSq && (draw1 >= 75 || angle > tu::kDeg30))
        return draw2 < 50 ? 5 : 4;
    if (angle < tu::kDeg30)
        return d2 < tu::kNearSq && angle < tu::kDeg5 ? 7 : 3;
    return 2;
}

// Draws random numbers only where DecideOf will read them, leaving unused draws at 0. The two
// conditions here mirror those in DecideOf, so a change to one must be made in the other.
int em00c4::Decide(float x, float z)
{
    int draw1 = 0, draw2 = 0;
    if (x * x + z * z > tu::kNearSq) {
        draw1 = gRandom.RangeInt(0, 100);
        if (draw1 >= 75 || std::fabs(std::atan2(x, -z)) > tu::kDeg30)
            draw2 = gRandom.RangeInt(0, 100);
    }
    return DecideOf(x, z, draw1, draw2);
}

// Steps by 20 degrees and wraps, so a volley's pairs leave at 0, then 20 and -20, then 40 and -40.
float em00c4::NextFanAngle(float angle)
{
    return WrapAngle(angle + tu::kDeg20);
}

// Returns 0 before touching anything else when the model or its layers do not load. The starting
// action is 0, the rest.
int em00c4::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em00c4", "em00c4.dat\\em00c4.wmb", "em00c4.dat\\em00c4.wtb") == 0)
        return 0;
    FindMembers(*this, ObjMem::DmgWk, records_);
    FindMembers(*this, ObjMem::AtHit, attacks_);
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SetAction(kModeNormal, 0, 0, 0);
    SetAllBoneFlags(1);
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    // Bone 4 appears twice: the fifth capsule sits on it again, shifted 1.2 along z.
    constexpr int kBones[5] = {1, 2, 3, 4, 4};
    for (int i = 0; i < 5; ++i)
        if (auto* h = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i))) {
            h->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, i == 4 ? 1.2f : 0.0f, 1.0f), 2.4f, 0.0f, kBones[i], &hitOwner,
                                 4, 0x10000);
            h->weight = 9999990.0f;
        }
    fanAngle = fanTimer = homingTimer = 0.0f;
    aimFlag = glow = 0;
    SetMeshFlag8(0);
    return 1;
}

void em00c4::Release()
{
    ReleaseHeldChild();
    cEnemyObj::Release();
}

// Returns the first record in slot order that reports a hit, or null; empty slots are skipped.
cDmgWk* em00c4::FindHitDamageRecord()
{
    for (cDmgWk* d : records_)
        if (d != nullptr && d->IsHit() != 0)
            return d;
    return nullptr;
}

// A null record matches nothing, even though slots of the table may themselves be null.
int em00c4::IsOwnDamageRecord(const cDmgWk* record)
{
    for (const cDmgWk* d : records_)
        if (record != nullptr && record == d)
            return 1;
    return 0;
}

void em00c4::StartBodyEffect()
{
    EspManager::CallEffectOnObject(em00c0::kOwner, 17, &timeScaleHandle, this, 0, this, 0);
}

// On the motion's second effect handle: the next motion ends it.
void em00c4::StartActionEffect(int effect, int subVariant)
{
    // Zero is a real sub-variant, used by ActCloseStrike; a negative value selects the plain call.
    if (subVariant >= 0)
        EspManager::CallEffectOnHandleSub(&motionEffects.effectB, em00c0::kOwner, effect, subVariant, &timeScaleHandle,
                                          this, -1, this, 0);
    else
        EspManager::CallEffectOnHandle(&motionEffects.effectB, em00c0::kOwner, effect, &timeScaleHandle, this, -1,
                                       this, 0);
}

void em00c4::KillBodyEffects()
{
    EspManager::KillByKey(0, this, 0);
}

// Restarts the action even if it is already running. An unknown command still lands in
// lastCommand, but the turret goes to rest.
void em00c4::Command(int command)
{
    const cTarget t = TargetOf(command);
    SetAction(kModeNormal, t.action, t.step, 0);
    lastCommand = command;
}

// Returns 0 and leaves the current motion alone when the motion is not found. A negative k asks
// for no sequence, and a sequence that is not found falls back to the plain motion.
int em00c4::PlayTurret(int number, int k, float blend, std::uint32_t playFlags)
{
    const MotFile m = Motions().NeedMotion(number);
    if (!m)
        return 0;
    std::uint32_t seqSize = 0;
    const void* seq = k >= 0 ? Motions().FindSequence(number, k, &seqSize) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, seqSize, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    motion.ResetLayers();
    return 1;
}

void em00c4::Update()
{
    // Returning before the drain leaves waiting commands in the queue until the freeze ends.
    if (tu::Frozen())
        return;
    // Commands are taken before RunActions, so a new action already runs in this update.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            if (c.command == kCommand)
                static_cast<em00c4&>(target).Command(c.value);
        },
        nullptr);
    if (attached != 0)
        link.Follow(*this);
    timeScale = GetTimeScale();
    motion.SetSpeed(timeScale);
    // Cleared before the actions run: an action has to raise it again in each update, or
    // UpdateAimGlow ends the glow.
    aimFlag = 0;
    RunActions();
    UpdateAimGlow();
}

// Compares this update's aimFlag with the glow latch, so the effect is started once on the rise
// and ended once on the fall, not called in every update.
void em00c4::UpdateAimGlow()
{
    if (aimFlag != 0 && glow == 0) {
        glow = 1;
        EspManager::CallEffectOnObject(em00c0::kOwner, tu::kGlowEffect, &timeScaleHandle, this, 0, this, 0);
    } else if (aimFlag == 0 && glow == 1) {
        glow = 0;
        glowOff = tu::kGlowEnd;
        EspManager::EndByKey(tu::kGlowEnd, 0, this, 0);
    }
}

void em00c4::ApplyMeshGroup()
{
    ShowMesh(0);
    ShowMesh(1);
    if (meshGroup != 0) {
        HideMesh(2);
        ShowMesh(3);
    } else {
        ShowMesh(2);
        HideMesh(3);
    }
    // Last, so that it overrides the meshes shown above.
    if (hideAll != 0)
        HideAllMeshes();
}

void em00c4::PostUpdate()
{
    if (tu::Frozen())
        return;
    UpdateMatrices();
    ApplyMeshGroup();
    // The turret copies its parent's active state in each unfrozen update; without a parent it
    // keeps its own.
    if (cGameObj* parent = link.Parent())
        (parent->flags.load() & kFlagActive) != 0 ? Activate() : Deactivate();
    static constexpr AttackKindRow kRows[] = {{331, false}};
    static constexpr AttackTypeTable kKinds{kRows};
    const cSeqAttackFrame frame{0, 120.0f, -1, false, false};
    BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, kKinds, frame,
                          [this](int i) -> cAtHit& { return *attacks_[i]; });
}

void em00c4::TurnTowardPlayer()
{
    cGameObj* parent = link.Parent();
    const cModelNode* b = parent != nullptr ? parent->GetBone(56) : nullptr;
    if (gPlayer == nullptr || b == nullptr)
        return;
    // The angle is measured in the parent's bone 56, not in the turret's own frame, so the
    // turret's turn does not shift its own target. Zero lies along the bone's -y.
    const D3DXVECTOR3 p = tu::InBone(*b, gPlayer->centre);
    turnAngle = ApproachAngle(turnAngle, std::atan2(p.x, -p.y), 0.1f * timeScale, 0.017453292f);
    Angles().z = turnAngle;
    // Reached only with a player and a parent bone, so the glow goes out when there is nothing to
    // aim at.
    aimFlag = 1;
}

void em00c4::FireAimedShot(int bone)
{
    const cModelNode* b = GetBone(bone);
    if (gPlayer == nullptr || b == nullptr)
        return;
    ObjSpawnInfo info;
    auto* shot = dynamic_cast<et0002*>(ObjManager::Create(0x60002, &info, -1));
    if (shot == nullptr)
        return;
    // The centre is the fallback for a player without bone 2.
    D3DXVECTOR4 target = gPlayer->centre;
    if (const cModelNode* aim = gPlayer->GetBone(2))
        target = tu::BonePoint(*aim);
    shot->Start(tu::BonePoint(*b), em00c0::AimFromBone(b->world, D3DXVECTOR3(0.0f, 0.0f, 1.0f), target, 0.5235988f, 0.6f),
                28);
}

// The shot leaves from bone 10, but its direction comes from bone 0 tilted by 10 degrees and the
// given roll. Nothing is fired if a bone is missing or the object cannot be created.
void em00c4::FireFanShot(float roll)
{
    const cModelNode* muzzle = GetBone(10);
    const cModelNode* root = GetBone(0);
    if (muzzle == nullptr || root == nullptr)
        return;
    ObjSpawnInfo info;
    auto* shot = dynamic_cast<et0002*>(ObjManager::Create(0x60002, &info, -1));
    if (shot == nullptr)
        return;
    D3DXMATRIX turn, frame;
    MatrixRotationEuler(&turn, D3DXVECTOR3(0.17453292f, 0.0f, roll), EULER_ZYX);
    D3DXMatrixMultiply(&frame, &turn, &root->world);
    // The third row of the frame is its z axis, taken 1.5 long; w is 0 because it is a direction.
    shot->Start(tu::BonePoint(*muzzle), D3DXVECTOR4(frame._31 * 1.5f, frame._32 * 1.5f, frame._33 * 1.5f, 0.0f), 29);
    // It bends about the frame's x axis after 20 frames, for 5.
    const float r = gRandom.RangeFloat(-1.0f, 1.0f);
    // The rate is a fifth of 150 to 170 degrees, so the five frames add up to the whole bend: with
    // r at 0, 32 degrees a frame makes 160.
    shot->SetSpin(D3DXVECTOR4(frame._11, frame._12, frame._13, 0.0f), 20.0f, (r * 0.17453292f + 2.7925267f) * 0.2f,
                  5.0f);
    EspManager::CallEffectOnObject(em00c0::kOwner, 44, &timeScaleHandle, this, -1, this, 0);
}

void em00c4::FireHomingShot()
{
    const cModelNode* muzzle = GetBone(10);
    const cModelNode* root = GetBone(0);
    if (muzzle == nullptr || root == nullptr)
        return;
    ObjSpawnInfo info;
    auto* shot = dynamic_cast<et0002*>(ObjManager::Create(0x60002, &info, -1));
    if (shot == nullptr)
        return;
    D3DXMATRIX turn, frame;
    // Pitch is drawn from 0 to 20 degrees and roll from the full turn, which scatters the shots
    // before the homing set below.
    const float pitch = gRandom.RangeFloat(0.0f, 1.0f) * 0.34906584f, roll = gRandom.RangeFloat(-1.0f, 1.0f) * tu::kPi;
    MatrixRotationEuler(&turn, D3DXVECTOR3(pitch, 0.0f, roll), EULER_ZYX);
    D3DXMatrixMultiply(&frame, &turn, &root->world);
    shot->Start(tu::BonePoint(*muzzle), D3DXVECTOR4(frame._31 * 1.5f, frame._32 * 1.5f, frame._33 * 1.5f, 0.0f), 30);
    shot->SetHoming(20.0f, 0.3f, 15.0f);
    EspManager::CallEffectOnObject(em00c0::kOwner, 44, &timeScaleHandle, this, -1, this, 0);
}

void em00c4::StepFanVolley()
{
    // Outside the flag's window both values are reset, so the next window fires at once and starts
    // again from angle 0.
    if (motion.seq.TestFlagA(6) == 0) {
        fanAngle = fanTimer = 0.0f;
        return;
    }
    fanTimer -= timeScale;
    if (fanTimer > 0.0f)
        return;
    // At time scale 1 a pair leaves every fifth update; a smaller scale stretches the gap.
    fanTimer = 5.0f;
    FireFanShot(fanAngle);
    FireFanShot(-fanAngle);
    fanAngle = NextFanAngle(fanAngle);
}

// Works like StepFanVolley but on flag 4, with one shot in place of a pair and no angle to carry
// on.
void em00c4::StepHomingVolley()
{
    if (motion.seq.TestFlagA(4) == 0) {
        homingTimer = 0.0f;
        return;
    }
    homingTimer -= timeScale;
    if (homingTimer > 0.0f)
        return;
    homingTimer = 5.0f;
    FireHomingShot();
}

// Indexed by action number, so the order must agree with the numbers in TargetOf, DecideOf and the
// calls to Next.
constinit const em00c4::Handler em00c4::ActionTable[kActionCount] = {
    &T::ActRest,      &T::ActRaise,      &T::ActAim,         &T::ActAimedShots,  &T::ActFanVolley,  &T::ActHomingVolley,
    &T::ActBeamSweep, &T::ActCloseStrike, &T::ActStruggle,   &T::ActStruggleEnd, &T::ActSequenceA,  &T::ActSequenceB,
};

void em00c4::RunActions()
{
    ObjActionTable<em00c4, kActionCount>::Run(*this, ActionTable);
}

namespace {

// Step 0 plays, later steps run the motion; true on the frame it ended.
bool Once(em00c4& t, int number, int k, float blend = 0.0f, std::uint32_t playFlags = 0)
{
    if (t.step == 0) {
        t.PlayTurret(number, k, blend, playFlags);
        // Set whether or not the motion was found. The motion is first advanced on the following
        // call, so step 0 never reports an end.
        t.step = 1;
        return false;
    }
    return t.motion.Update() != 0;
}

void Next(em00c4& t, std::int32_t action)
{
    // Step 0 makes the new action play its opening motion again.
    t.SetAction(cObj::kModeNormal, action, 0, 0);
}

} // namespace

void em00c4::ActRest()
{
    if (step == 0) {
        PlayTurret(0x001, -1);
        step = 1;
    }
    motion.Update();
}

void em00c4::ActRaise()
{
    if (motion.seq.TestFlagA(2) != 0)
        KillBodyEffects();
    // Read before Once, which moves step on. The effect waits until after Once because starting a
    // motion ends what is on that effect handle.
    const bool first = step == 0;
    const bool ended = Once(*this, 0x00b, 0);
    if (first)
        StartActionEffect(39);
    if (ended)
        Next(*this, 2);
}

void em00c4::ActAim()
{
    if (step == 0) {
        PlayTurret(0x00a, -1);
        step = 1;
    }
    motion.Update();
    TurnTowardPlayer();
    const cModelNode* root = GetBone(0);
    if (gPlayer == nullptr || root == nullptr)
        return;
    const D3DXVECTOR3 p = tu::InBone(*root, gPlayer->centre);
    const int d = Decide(p.x, p.z);
    // 2 is this action itself; entering it again would restart its motion in every update.
    if (d != 2)
        Next(*this, d);
}

void em00c4::ActAimedShots()
{
    const bool first = step == 0;
    if (first) {
        shotTimer = 0.0f;
        shotCount = 0;
    }
    const bool ended = Once(*this, 0x040, 0);
    if (first) {
        StartActionEffect(1);
        StartActionEffect(2);
    }
    TurnTowardPlayer();
    // The timer starts at 0, so the first shot leaves as soon as the flag is up. Later ones follow
    // every 10 frames, from bones 12, 11, 12 and so on.
    if (motion.seq.TestFlagA(6) != 0) {
        shotTimer -= timeScale;
        if (shotTimer <= 0.0f) {
            shotTimer = 10.0f;
            FireAimedShot((shotCount & 1) == 0 ? 12 : 11);
            ++shotCount;
        }
    }
    if (ended)
        Next(*this, 2);
}

// The shared body of the two volleys: they play the same motion with different sequences, whose
// flags open the firing windows that stepVolley tests.
void em00c4::Volley(int k, int effect, void (em00c4::*stepVolley)())
{
    const bool first = step == 0;
    const bool ended = Once(*this, 0x048, k);
    if (first)
        StartActionEffect(effect);
    (this->*stepVolley)();
    TurnTowardPlayer();
    if (ended)
        Next(*this, 2);
}

void em00c4::ActFanVolley()
{
    Volley(0, 32, &em00c4::StepFanVolley);
}

void em00c4::ActHomingVolley()
{
    Volley(1, 34, &em00c4::StepHomingVolley);
}

void em00c4::ActBeamSweep()
{
    const bool first = step == 0;
    if (first)
        shotTimer = 0.0f;
    const bool ended = Once(*this, 0x041, 2);
    if (first)
        StartActionEffect(9);
    if (motion.seq.TestFlagA(3) != 0) {
        // Here shotTimer holds a turning speed, not a time: it gains 0.2 degrees an update up to
        // 4, which takes 20 updates, and runs down the same way once the flag drops.
        shotTimer = std::min(shotTimer + 0.0034906585f, 0.06981317f);
        aimFlag = 1;
    } else {
        shotTimer = std::max(shotTimer - 0.0034906585f, 0.0f);
    }
    turnAngle = WrapAngle(turnAngle + timeScale * shotTimer);
    Angles().z = turnAngle;
    UpdateBeam();
    if (ended)
        Next(*this, 2);
}

// Traces a segment along the bone's z axis and puts an effect where it hits. Returns 1 only on a
// hit; with the flag down, no bone or nothing struck it returns 0.
int em00c4::UpdateBeam()
{
    const cModelNode* bone = GetBone(kBeamBone);
    if (motion.seq.TestFlagA(3) == 0 || bone == nullptr)
        return 0;
    const D3DXMATRIX& m = bone->world;
    const D3DXVECTOR4 from(m._41, m._42, m._43, 1.0f);
    const D3DXVECTOR4 to(m._41 + kBeamLength * m._31, m._42 + kBeamLength * m._32, m._43 + kBeamLength * m._33, 1.0f);
    cColInfo info;
    if (ColQueryThreadSegment(&info, from, to, 0, 0, nullptr) == 0)
        return 0;
    D3DXVECTOR3 d(to.x - from.x, to.y - from.y, to.z - from.z);
    D3DXVec3Normalize(&d, &d);
    SpawnHitEffect(static_cast<int>(em00c0::kOwner), kBeamHitEffect, info.GetPos(), D3DXVECTOR4(d.x, d.y, d.z, 0.0f),
                   0, 0.0f);
    return 1;
}

void em00c4::ActCloseStrike()
{
    const bool first = step == 0;
    if (first)
        shotTimer = 60.0f;
    const bool ended = Once(*this, 0x042, 0);
    if (first)
        StartActionEffect(35, 0);
    // Tracks the player for the first 60 frames, then holds the angle until the motion ends.
    if (shotTimer > 0.0f) {
        shotTimer -= timeScale;
        TurnTowardPlayer();
    }
    if (ended)
        Next(*this, 2);
}

// The struggle has no held child to counter: only command 7 reaches the
// turret's struggle end.
void em00c4::ActStruggle()
{
    if (step == 0) {
        PlayTurret(0x043, -1);
        StartActionEffect(36);
        step = 1;
    }
    motion.Update();
}

// Plays three motions in turn: 0x140 to its end, 0x141 for 60 frames however long the motion is,
// then 0x142 to its end and back to aiming.
void em00c4::ActStruggleEnd()
{
    switch (step) {
    case 0:
        PlayTurret(0x140, -1, 0.0f, 0x20);
        EspManager::CallEffectOnObject(em00c0::kOwner, 38, &timeScaleHandle, this, -1, this, 0);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0) {
            PlayTurret(0x141, -1, 10.0f);
            shotTimer = 60.0f;
            step = 2;
        }
        break;
    case 2:
        motion.Update();
        shotTimer -= timeScale;
        if (shotTimer <= 0.0f) {
            PlayTurret(0x142, -1, 10.0f);
            StartActionEffect(40);
            step = 3;
        }
        break;
    default:
        if (motion.Update() != 0)
            Next(*this, 2);
        break;
    }
}

// Plays one motion and returns to rest, not to aiming.
void em00c4::ActSequenceA()
{
    if (Once(*this, 0x02e, -1, 0.0f, 0x20))
        Next(*this, 0);
}

// Steps 0, 2 and 4 are the entry points of commands 9, 10 and 11. Steps 1 and 3 only advance their
// motion until another command arrives; step 5 alone ends the action by itself.
void em00c4::ActSequenceB()
{
    switch (step) {
    case 0:
        PlayTurret(0x10b, -1, 0.0f, 0x20);
        step = 1;
        break;
    case 2:
        PlayTurret(0x10c, -1, 0.0f, 0x20);
        step = 3;
        break;
    case 4:
        PlayTurret(0x10d, -1, 0.0f, 0x20);
        step = 5;
        break;
    case 5:
        if (motion.Update() != 0)
            Next(*this, 0);
        break;
    default:
        motion.Update();
        break;
    }
}

// Accepts null, and gives null for an object with another id without trying the cast.
em00c4* AsEm00c4(cObj* object)
{
    return object != nullptr && object->objId == em00c4::kId ? dynamic_cast<em00c4*>(object) : nullptr;
}
