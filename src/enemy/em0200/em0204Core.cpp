// em0204, em0200's core on the boss's bone 56: commanded by number, asked
// for its hits by the boss while the core is open; its services (the hum,
// the looks, the flinch, the aim glow, the aura, the shots, the fan and
// the beam; its actions are in em0204Actions.cpp). And the catcher em020a
// it carries.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "effectobj/et0002.h"
#include "obj/FamilyBody.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <cmath>

namespace em0204Core {

constexpr char kModel[] = "em0204.dat\\em0204.wmb";
constexpr char kTextures[] = "em0204.dat\\em0204.wtb";
constexpr std::uint32_t kOwner = em0200::kOwner;
constexpr int kNoKey = static_cast<int>(0x80000000u);
constexpr float kPushWeight = 9999990.0f;
constexpr std::uint32_t kPushImmovable = 0x10000;
constexpr int kHumEffect = 17, kHumCue = 52;
constexpr int kLowGlowEffect = 160;
constexpr int kGlowEffect = 54, kGlowCue = 47, kGlowEndCue = 48;
constexpr int kAuraEffect = 115;
constexpr std::uint32_t kAuraOffBits = 0x80000000u | 0x40000000u | 0x400000u;
constexpr int kFanEffect = 44, kFanCue = 29, kAimedCue = 25;
constexpr int kBeamEffect = 28;
constexpr AttackKindRow kWindowRows[] = {{331, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr float kWindowExtra = 120.0f;
// The mesh groups: 0 the plain look, 1 the low look, 2 the final look.
constexpr int kGroupMeshes[3][5] = {{0, 1, 2, 3, -1}, {0, 1, 3, 4, 5}, {0, 1, 5, 6, -1}};
constexpr float kPi = 3.1415927f;

// A bone's origin in world space is the fourth row of its matrix; w is 1 because it is a point.
D3DXVECTOR4 BonePoint(const cModelNode& bone)
{
    return D3DXVECTOR4(bone.world._41, bone.world._42, bone.world._43, 1.0f);
}

// v (w 0) through the matrix's rotation.
D3DXVECTOR4 Turn(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

} // namespace em0204Core

namespace co = em0204Core;
namespace sh = em0200Shared;

em0204::ShotHook em0204::shotHook = nullptr;


// The parts come from the object's member records. meshCtrl_ and flinchLayer_ are tested for null
// where they are used, but Init works on the body and damage volumes directly, so the records must
// supply those.
em0204::em0204(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage)
{
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    for (int i = 0; i < kBodyVolumes; ++i)
        body_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    for (int i = 0; i < kDamageVolumes; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    flinchLayer_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
}

// Turns the boss's command number into an action and a starting step. 1 to 7 are the action
// itself, 8 is the collapse, and 9 to 11 are the finale's parts: 10 gives action 13 at step (10 -
// 9) * 2 = 2. Anything else means rest, so attacks 8 to 10 can't be commanded this way.
void em0204::CommandTarget(int n, int* action, int* st)
{
    *st = 0;
    if (n >= 1 && n <= 7)
        *action = n;
    else if (n == 8)
        *action = 12;
    else if (n >= 9 && n <= 11) {
        *action = 13;
        *st = (n - 9) * 2;
    } else {
        *action = 0;
    }
}

// Replaces the running action at once, whatever step it has reached.
void em0204::Command(int n)
{
    int a = 0, s = 0;
    CommandTarget(n, &a, &s);
    SetAction(kModeNormal, a, s, 0);
}

// em0204::Init. In: the pack "em0204.dat". Out: 10000 hit points, the
// volumes and looks, the rest action; 0 when the model or its motion
// layers do not load.
int em0204::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0204", co::kModel, co::kTextures) == 0)
        return 0;
    UpdateMatrices();
    SetHp(kHp, -1);
    lockOnBone = 10;
    aimFloatB = 3.0f;
    TargetManager::Add(this);
    // The core starts out untargetable; the open, watch, attack, struggle and collapse actions
    // raise the flag again for the frames they run.
    flags.fetch_and(~kFlagTargetable);
    flags.fetch_or(kFlagAlwaysLockable);
    timeScale = timeScaleHandle.SetChannel(2);
    SetAction(kModeNormal, 0, 0, 0);
    // Running the rest once here gives the core its motion before the first Update, and leaves
    // step at 1 so that Update doesn't start it over.
    ActRest();
    SetAllBoneFlags(1);
    SetMeshFlag2(1);
    SetBatchValue(1);
    SetDrawLayer(8);
    SetLightMask(8);
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
        body_[i]->SetUprightCapsule(origin, 4.0f, 0.0f, 1 + i, &hitOwner, 4, co::kPushImmovable);
    // The fifth volume shares number 4 with the fourth, but its centre lies 1.2 further along z.
    body_[4]->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 1.2f, 1.0f), 4.0f, 0.0f, 4, &hitOwner, 4, co::kPushImmovable);
    for (cObjHit* b : body_)
        b->weight = co::kPushWeight;
    for (int i = 0; i < kDamageVolumes; ++i) {
        damageVolume(i).SetSphere(1, &hitOwner, 1 + i, origin, 4.0f);
        damageVolume(i).flags |= 2;
        damageVolume(i).AddRejectType(266);
    }
    SetupMeshGroups();
    finalLook = lowLook = 0;
    fanAngle = fanTimer = homingTimer = 0.0f;
    aimFlag = glowSwitch = hideRequest = auraOn = 0;
    // With the switch on and auraOn at 0, the first PostUpdate that isn't blocked starts the aura.
    auraSwitch = 1;
    humSound = glowSound = 0;
    // StartHum works once until this is cleared, so a new Init is what allows the hum again.
    humHeld = 0;
    flinchActive = 0;
    if (flinchLayer_ != nullptr)
        flinchLayer_->Init(this);
    return 1;
}

// If no catcher can be made the handle stays unset, and the core runs on with its catcher commands
// dropped.
void em0204::CreateChildren()
{
    if (cGameObj* c = MakePartOnBone(*this, em020a::kId, -1))
        catcher.Set(c);
}

// The catcher is retired first, while the core is still whole, and the base release follows.
void em0204::Release()
{
    RetireChild(catcher);
    cEnemyObj::Release();
}

void em0204::SetDisabled(int flag)
{
    FanOut(catcher).SetDisabled(*this, flag);
}

// The core freezes itself and then hands the same time to the catcher, so that the two stop
// together.
void em0204::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    FanOut(catcher).SetFreeze(frames);
}

// Gives the first volume that was hit, in index order, so two hits in one frame yield the lower
// one; null when there was none.
cDmgWk* em0204::FindHit()
{
    for (int i = 0; i < kDamageVolumes; ++i)
        if (damageVolume(i).IsHit() != 0)
            return &damageVolume(i);
    return nullptr;
}

// Compares addresses, not contents. A null record gives 0, because empty slots are skipped before
// the comparison.
int em0204::IsOwnDamageRecord(const cDmgWk* record) const
{
    for (const cDmgWk* d : damage_)
        if (d != nullptr && d == record)
            return 1;
    return 0;
}

// Later calls do nothing, even after ActOpen has stopped the sound, because humHeld stays set.
void em0204::StartHum()
{
    if (humHeld != 0)
        return;
    humHeld = 1;
    ++humsStarted;
    EspManager::CallEffectOnObject(co::kOwner, co::kHumEffect, &timeScaleHandle, this, 0, this, 0);
    humSound = PlaySe(co::kHumCue, static_cast<int>(co::kOwner), 1, 0);
}

// lowLook does two jobs: it keeps the glow from starting twice and makes ApplyMeshGroup pick group
// 1.
void em0204::StartLowGlow()
{
    if (lowLook != 0)
        return;
    lowLook = 1;
    EspManager::CallEffectOnObject(co::kOwner, co::kLowGlowEffect, &timeScaleHandle, this, co::kNoKey, nullptr, 0);
}

// Plays one of two motions, chosen by a draw, on a layer of its own, so the running action keeps
// its motion and step.
void em0204::Flinch()
{
    const int number = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? 0x143 : 0x144;
    static const MotionNames names("em0204.dat", "em0204", "em0204");
    if (flinchLayer_ != nullptr)
        if (const MotFile m = names.FindMotion(number))
            flinchLayer_->Play(m, 0.0f, 1.0f, 0);
    flinchActive = 1;
}

void em0204::SetupMeshGroups()
{
    if (meshCtrl_ != nullptr)
        for (int g = 0; g < 3; ++g)
            for (int mesh : co::kGroupMeshes[g])
                if (mesh >= 0)
                    meshCtrl_->Add(*this, g, mesh);
    ApplyMeshGroup();
}

// Picks the look for the frame, the final one winning over the low one, and then applies a hide
// request on top.
void em0204::ApplyMeshGroup()
{
    if (meshCtrl_ != nullptr) {
        meshCtrl_->Select(finalLook != 0 ? 2 : lowLook != 0 ? 1 : 0);
        meshCtrl_->Apply();
    }
    hidden = hideRequest != 0 ? 1 : 0;
    if (hideRequest != 0)
        HideAllMeshes();
    // A hide request lasts one frame, so whoever wants the core hidden has to send it again each
    // frame.
    hideRequest = 0;
}

void em0204::RunActions()
{
    ObjActionTable<em0204, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable);
}

// The rest: motion 001, the catcher at rest, the motion stepped every
// frame until a command.
void em0204::ActRest()
{
    if (step == 0) {
        static const MotionNames names("em0204.dat", "em0204", "em0204");
        if (const MotFile m = names.FindMotion(0x001))
            motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
        if (cObj* c = catcher.Get(); c != nullptr && !c->IsRetired())
            ObjCommandQueue::Push(c, em020a::kCommandNumber, 0);
        step = 1;
    }
    motion.Update();
}

// The order matters: queued commands come first so that their action runs in this same frame, then
// last frame's words are cleared, the actions raise them anew, and the glow and the boss are
// served from the result.
void em0204::Update()
{
    if (sh::Frozen())
        return;
    // The queue belongs to this object, so the cast to em0204 holds. Command numbers other than
    // these three are ignored.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            auto& core = static_cast<em0204&>(target);
            if (c.command == kCommandNumber)
                core.Command(c.value);
            else if (c.command == kCommandStartHum)
                core.StartHum();
            else if (c.command == kCommandHide)
                core.hideRequest = 1;
        },
        nullptr);
    // The core reads its own clock only when it has no parent.
    if (link.Parent() == nullptr)
        timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    flags.fetch_and(~kFlagTargetable);
    // These words describe one frame. They are cleared just before the actions so that a word
    // stays up only while an action keeps raising it.
    aimFlag = holdReaction = finishSignal = volleyHint = summonHint = 0;
    RunActions();
    // The flinch plays on the core's clock until its motion ends.
    if (flinchActive != 0 && flinchLayer_ != nullptr) {
        flinchLayer_->SetSpeed(timeScale);
        // A nonzero result marks the end of the motion; the flinch then stops being stepped.
        if (flinchLayer_->Update() != 0)
            flinchActive = 0;
    }
    UpdateAimGlow();
    // The boss reads the frame's lock and finish signal a frame later.
    if (holdReaction != 0 || finishSignal != 0)
        if (cObj* boss = link.Parent(); boss != nullptr && !boss->IsRetired())
            ObjCommandQueue::Push(boss, em0200::kCommandCoreWords,
                                  (holdReaction != 0 ? em0200::kCoreLocked : 0) |
                                      (finishSignal != 0 ? em0200::kCoreFinished : 0));
}

// Acts on changes of aimFlag, with glowSwitch holding the last state. A flag that stays up for
// many frames starts the effect and sound once, and the first frame without it ends them.
void em0204::UpdateAimGlow()
{
    if (aimFlag != 0 && glowSwitch == 0) {
        glowSwitch = 1;
        EspManager::CallEffectOnObject(co::kOwner, co::kGlowEffect, &timeScaleHandle, this, 0, this, 0);
        glowSound = PlaySe(co::kGlowCue, static_cast<int>(co::kOwner), 1, 0);
    } else if (aimFlag == 0 && glowSwitch != 0) {
        glowSwitch = 0;
        ++glowsEnded;
        EspManager::EndByKey(kGlowEndFrames, 0, this, 0);
        // 0 means that no sound is held, so there is nothing to stop.
        if (glowSound != 0)
            SoundStop(static_cast<std::uint32_t>(glowSound), 3.0f);
        glowSound = 0;
        PlaySe(co::kGlowEndCue, static_cast<int>(co::kOwner), 1, 0);
    }
}

// Each step uses the one before: the core follows its parent, the matrices are made from that
// place, and the meshes and attack volumes come after them.
void em0204::PostUpdate()
{
    if (sh::Frozen())
        return;
    if (GameFlags::Test(sh::kAppWord, sh::kHitVolumesOff)) {
        // Nothing further is updated on this frame, so the volumes and the aura are not set up
        // again for a core that has been switched off.
        Deactivate();
        return;
    }
    link.Follow(*this);
    UpdateMatrices();
    ApplyMeshGroup();
    UpdateAttackVolumes();
    UpdateAura();
}

// Builds this frame's attack volumes from the sequence's windows, taking the volumes by index up
// to kAttackVolumes.
int em0204::UpdateAttackVolumes()
{
    const cSeqAttackFrame frame{0, co::kWindowExtra, -1, false, false};
    return BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, co::kWindowKinds, frame,
                                 [this](int i) -> cAtHit& { return attackVolume(i); });
}

// Brings the aura in line with the app bits and auraSwitch. auraOn makes the start and the kill
// happen once per change, and the aura comes back by itself when the bits clear, unless auraSwitch
// is 0.
void em0204::UpdateAura()
{
    if (GameFlags::Test(sh::kAppWord, co::kAuraOffBits) || auraSwitch == 0) {
        if (auraOn != 0) {
            EspManager::KillByKey(0, this, 0);
            auraOn = 0;
            ++aurasKilled;
        }
        return;
    }
    if (auraOn == 0) {
        auraOn = 1;
        ++aurasStarted;
        EspManager::CallEffectOnObject(co::kOwner, co::kAuraEffect, &timeScaleHandle, this, 0, this, 0);
    }
}

// Gives the mirrored pair for this angle and the angle for the next call. Starting from 0, the
// first pair is 0 and 0, the second plus and minus kFanStep.
void em0204::NextFanPair(float angle, float* plus, float* minus, float* next)
{
    *plus = angle;
    *minus = -angle;
    *next = WrapAngle(angle + kFanStep);
}

void em0204::StepFanVolley()
{
    if (SeqFlag(6) == 0) {
        // With the flag down the fan folds up, so each window begins again at angle 0 and fires on
        // its first frame.
        fanAngle = fanTimer = 0.0f;
        return;
    }
    fanTimer -= timeScale;
    if (fanTimer > 0.0f)
        return;
    fanTimer = 5.0f;
    float plus = 0.0f, minus = 0.0f;
    // fanAngle is both read and written here; it is passed by value first, so the pair is made
    // from the old angle.
    NextFanPair(fanAngle, &plus, &minus, &fanAngle);
    FireFanShot(plus);
    FireFanShot(minus);
}

// Returns 0, with neither the angle nor aimFlag touched, when the player, the parent or its bone
// can't be used. The angle is measured in the space of the parent's bone, so the core's own turn
// doesn't feed back into it.
int em0204::TurnTowardPlayer(float rate, float maxStep)
{
    cGameObj* parent = link.Parent();
    const cModelNode* bone = parent != nullptr ? parent->GetBone(em0200::kCoreBone) : nullptr;
    if (gPlayer == nullptr || bone == nullptr)
        return 0;
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &bone->world) == nullptr)
        return 0;
    const D3DXVECTOR4& c = gPlayer->centre;
    const float x = c.x * inverse._11 + c.y * inverse._21 + c.z * inverse._31 + inverse._41;
    const float y = c.x * inverse._12 + c.y * inverse._22 + c.z * inverse._32 + inverse._42;
    // The rate follows timeScale while maxStep is handed over unscaled. As in Decide, straight
    // ahead is -y.
    Angles().z = ApproachAngle(Angles().z, std::atan2(x, -y), rate * timeScale, maxStep);
    // Raising the flag here makes UpdateAimGlow light the glow later in the same frame.
    aimFlag = 1;
    return 1;
}

namespace {

// A new et0002 started with the shot (the hook sees every shot); 0 when
// none could be made.
int LaunchShot(em0204& core, const em0204::cShot& shot, et0002** made)
{
    if (em0204::shotHook != nullptr)
        em0204::shotHook(core, shot);
    *made = dynamic_cast<et0002*>(ObjManager::Create(0x60002, nullptr, -1));
    // Null when the object couldn't be made or isn't an et0002. *made is written either way, so
    // the callers test it before they add spin or homing.
    if (*made == nullptr)
        return 0;
    (*made)->Start(shot.start, shot.velocity, shot.type);
    return 1;
}

} // namespace

// The shot leaves from bone 10, but its direction comes from bone 0: z at 1.5 units, tilted 10
// degrees and rolled by the given angle.
int em0204::FireFanShot(float roll)
{
    const cModelNode* b10 = GetBone(10);
    const cModelNode* b0 = GetBone(0);
    if (b10 == nullptr || b0 == nullptr)
        return 0;
    D3DXMATRIX turn, frame;
    MatrixRotationEuler(&turn, D3DXVECTOR3(0.17453292f, 0.0f, roll), EULER_ZYX);
    // The small turn goes on the left so that it acts in the bone's own space before the bone's
    // matrix carries it to the world.
    D3DXMatrixMultiply(&frame, &turn, &b0->world);
    const cShot shot{co::BonePoint(*b10), co::Turn(D3DXVECTOR4(0.0f, 0.0f, 1.5f, 0.0f), frame), 25};
    et0002* e = nullptr;
    const int made = LaunchShot(*this, shot, &e);
    if (e != nullptr) {
        const float r = gRandom.RangeFloat(-1.0f, 1.0f);
        // The spin value is a fifth of 160 degrees give or take 10, in radians: r = -1 gives 30
        // degrees, r = 1 gives 34.
        e->SetSpin(co::Turn(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 0.0f), frame), 20.0f,
                   (r * 0.17453292f + 2.7925267f) * 0.2f, 6.0f);
    }
    // Effect and sound are played even when no shot could be made; the return value is what tells
    // the two apart.
    EspManager::CallEffectOnObject(co::kOwner, co::kFanEffect, &timeScaleHandle, this, co::kNoKey, nullptr, 0);
    PlaySe(co::kFanCue, static_cast<int>(co::kOwner), 1, 0);
    return made;
}

// Like the fan shot, but the direction is drawn at random, with a pitch of 0 to 20 degrees and any
// roll, and the shot is told to home afterwards.
int em0204::FireHomingShot()
{
    const cModelNode* b10 = GetBone(10);
    const cModelNode* b0 = GetBone(0);
    if (b10 == nullptr || b0 == nullptr)
        return 0;
    D3DXMATRIX turn, frame;
    const float pitch = gRandom.RangeFloat(0.0f, 1.0f) * 0.34906584f;
    const float roll = gRandom.RangeFloat(-1.0f, 1.0f) * co::kPi;
    MatrixRotationEuler(&turn, D3DXVECTOR3(pitch, 0.0f, roll), EULER_ZYX);
    D3DXMatrixMultiply(&frame, &turn, &b0->world);
    const cShot shot{co::BonePoint(*b10), co::Turn(D3DXVECTOR4(0.0f, 0.0f, 1.5f, 0.0f), frame), 26};
    et0002* e = nullptr;
    const int made = LaunchShot(*this, shot, &e);
    if (e != nullptr)
        e->SetHoming(20.0f, 0.3f, 15.0f);
    EspManager::CallEffectOnObject(co::kOwner, co::kFanEffect, &timeScaleHandle, this, co::kNoKey, nullptr, 0);
    PlaySe(co::kFanCue, static_cast<int>(co::kOwner), 1, 0);
    return made;
}

int em0204::FireAimedShot(int side)
{
    const cModelNode* bone = GetBone(side == 1 ? 12 : 11);
    if (gPlayer == nullptr || bone == nullptr)
        return 0;
    // This is the length of the velocity: 1.0 on difficulty 3 and 4, 0.5 on the others.
    const float speed = gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4 ? 1.0f : 0.5f;
    const D3DXVECTOR4 start = co::BonePoint(*bone);
    // The player's position is the fallback; its bone 2 is the aim point when it can be found.
    D3DXVECTOR4 target = gPlayer->Position();
    if (const cModelNode* pb = gPlayer->GetBone(2))
        target = co::BonePoint(*pb);
    D3DXVECTOR3 to(target.x - start.x, target.y - start.y, target.z - start.z);
    const D3DXVECTOR3 axis(bone->world._31, bone->world._32, bone->world._33);
    const D3DXVECTOR3 up(bone->world._21, bone->world._22, bone->world._23);
    const float len = D3DXVec3Length(&to), axisLen = D3DXVec3Length(&axis);
    // A bone axis of zero length can't be made a unit vector, so +z stands in for it.
    D3DXVECTOR3 dir = axisLen > 0.0f ? axis * (1.0f / axisLen) : D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    // When the player is exactly at the muzzle there is no direction to turn to, and the shot goes
    // straight along the bone.
    if (len > 0.0f) {
        // Turned toward the player by at most 45 degrees (about the bone's
        // up axis when the player is straight behind).
        D3DXMATRIX turn;
        MatrixTurnToward(&turn, dir, to * (1.0f / len), up, 1.0f, 0.7853982f);
        D3DXVECTOR3 turned;
        D3DXVec3TransformNormal(&turned, &dir, &turn);
        dir = turned;
    }
    const cShot shot{start, D3DXVECTOR4(dir.x * speed, dir.y * speed, dir.z * speed, 0.0f), 24};
    et0002* e = nullptr;
    const int made = LaunchShot(*this, shot, &e);
    EspManager::CallEffectOnObject(co::kOwner, side == 1 ? 114 : 113, &timeScaleHandle, this, co::kNoKey, nullptr, 0);
    PlaySe(co::kAimedCue, static_cast<int>(co::kOwner), 1, 0);
    return made;
}

// Marks where the beam meets something. It works from the bone's matrix as it stands and does
// nothing while sequence flag 3 is down.
void em0204::UpdateBeam()
{
    const cModelNode* bone = GetBone(10);
    if (SeqFlag(3) == 0 || bone == nullptr)
        return;
    const D3DXVECTOR4 from = co::BonePoint(*bone);
    // The beam reaches 20 units along the bone's z; with w at 0 the bone's position isn't added
    // twice.
    const D3DXVECTOR4 reach = co::Turn(D3DXVECTOR4(0.0f, 0.0f, 20.0f, 0.0f), bone->world);
    const D3DXVECTOR4 to(from.x + reach.x, from.y + reach.y, from.z + reach.z, 1.0f);
    cColInfo hit;
    if (ColQueryThreadSegment(&hit, from, to, 0, 0, nullptr) == 0)
        return;
    // Dividing by the reach of 20 brings the vector back to unit length when the bone's matrix
    // carries no scale.
    D3DXVECTOR4 dir(reach.x / 20.0f, reach.y / 20.0f, reach.z / 20.0f, 0.0f);
    ::SpawnHitEffect(*this, static_cast<int>(co::kOwner), co::kBeamEffect, hit.GetPos(), dir, 0, 0.0f);
}

// The id is compared first, so the cast is tried only on objects that claim to be an em0204. Null
// and other objects give null.
em0204* AsEm0204(cObj* object)
{
    return object != nullptr && object->objId == em0204::kId ? dynamic_cast<em0204*>(object) : nullptr;
}
