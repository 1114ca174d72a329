// em020c: a weak point of em0200 or a nail of one of its arms. It keeps
// its hit points and one damage volume for the boss to test, cracks at half
// and is destroyed at 0; while it lives it watches for a player near it and
// strikes or releases four em020b. Its owner cracks and removes it through
// its command queue.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/FamilyBody.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <algorithm>
#include <atomic>

namespace sh = em0200Shared;

namespace {

constexpr char kBank[] = "em020c.dat\\em020c.eff";
constexpr char kBankName[] = "em020c";
// One flag serves all instances, so a missing bank is reported once per run however many of these
// are created.
std::atomic<bool> gBankReported{false};
// The lowest int, passed as the key of the one-shot effects. The idle effect uses key 0, which is
// also the key given to KillByKey, so the two kinds stay apart.
constexpr int kNoKey = static_cast<int>(0x80000000u);
constexpr int kStrikeEffect = 1, kStrikeHitEffect = 2, kDestroyEffect = 4, kCrackEffect = 5, kIdleEffect = 6;
constexpr int kStrikeCue = 49, kStrikeHitCue = 50, kCrackCue = 51, kDestroyCue = 95;
constexpr float kStrikeWait = 30.0f, kStrikeRest = 60.0f, kReleaseWait = 120.0f;
// Both limits are squared distances, compared without a square root: 100 is 10 units and 49 is 7
// units.
constexpr float kWatchNearSq = 100.0f, kStrikeSq = 49.0f;
constexpr std::uint32_t kWatchHold = 0x02000000u;
// The mesh groups: intact, cracked, destroyed.
constexpr int kGroupMeshes[3][3] = {{0, 1, 3}, {0, 1, 4}, {0, 2, 4}};
constexpr AttackKindRow kWindowRows[] = {{331, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};

const MotionNames& WeakNames()
{
    static const MotionNames names("em020c.dat", "em020c", "em020c");
    return names;
}

} // namespace

// No check decides anything here. An action changes only where an Act method, Init or ForceDestroy
// calls SetAction.
constinit const em020c::Handler em020c::ActionCheckTable[kActionCount] = {
    &em020c::CheckNone, &em020c::CheckNone, &em020c::CheckNone, &em020c::CheckNone, &em020c::CheckNone};
constinit const em020c::Handler em020c::ActionExecTable[kActionCount] = {
    &em020c::ActWatch, &em020c::ActDormant, &em020c::ActStrike, &em020c::ActRelease, &em020c::ActDestroyed};

em020c::em020c(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage)
{
    damage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

// em020c::Init. Out: 10000 hit points in its watch (a dormant one, spawn
// variant 1, has 0 and sleeps), its damage sphere on bone 0, its mesh
// groups and its idle effect; 0 when the model does not load.
int em020c::Init()
{
    // Loading comes first, so a failure returns before the bank is registered or the object joins
    // the target list.
    if (FamilyBody::LoadModelAndLayers(*this, "em020c", "em020c.dat\\em020c.wmb", "em020c.dat\\em020c.wtb") == 0)
        return 0;
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(kBank, &bankSize);
    EspManager::RegisterBank(kOwner, kBankName, bank, bankSize);
    // The exchange is reached only when the bank is absent, so a successful load never uses up the
    // single report.
    if (EspManager::HasBank(kOwner) == 0 && !gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em020c] %s is not registered: its effects do not show\n", kBank);
    timeScale = timeScaleHandle.SetChannel(2);
    shakeTimer = 0.0f;
    defeated = 0;
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetSortKey(8);
    flags.fetch_and(~kFlagTargetable);
    flags.fetch_or(kFlagAlwaysLockable);
    TargetManager::Add(this);
    lockOnBone = 0;
    lockOnOffset = D3DXVECTOR4(0.0f, 3.0f, 0.0f, 1.0f);
    subAimBone = 0;
    damageVolume().SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 2.7f);
    damageVolume().flags |= 2;
    damageBits = 0;
    // Mesh 0 is in all three groups. Cracking swaps mesh 3 for 4, and destruction swaps mesh 1 for
    // 2 while keeping the cracked 4.
    if (meshCtrl_ != nullptr)
        for (int g = 0; g < 3; ++g)
            for (int mesh : kGroupMeshes[g])
                meshCtrl_->Add(*this, g, mesh);
    // With 0 hit points OnHit turns every hit away, so damage neither cracks nor destroys a
    // dormant one; commands still reach it.
    if (variant == 1) {
        SetHp(0, 0);
        SetAction(kModeNormal, kActDormant, 0, 0);
    } else {
        SetHp(kHp, kHp);
        SetAction(kModeNormal, kActWatch, 0, 0);
    }
    EspManager::CallEffectOnObject(kOwner, kIdleEffect, &timeScaleHandle, this, 0, this, 0);
    removed = 0;
    return 1;
}

void em020c::Release()
{
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// Gives the hit volume only while this one still counts as alive. After defeat or removal the
// answer is null even if the volume was touched.
cDmgWk* em020c::FindHit()
{
    if (defeated != 0 || removed != 0)
        return nullptr;
    return damageVolume().IsHit() != 0 ? &damageVolume() : nullptr;
}

// Returns 1 only when hit points really went down, by comparing them before and after ApplyDamage.
// Null or negative damage, and hits on a spent one, change nothing and return 0.
int em020c::OnHit(int damage)
{
    if (removed != 0 || defeated != 0 || hp < 1 || damage <= 0)
        return 0;
    const std::int32_t before = hp;
    ApplyDamage(damage, 0, 0);
    Kill();
    return hp < before ? 1 : 0;
}

// The two tests are independent, so one hit can do both. From 10000, a loss of 6000 leaves 4000,
// which is at or below 5000, and cracks it; a loss of 10000 cracks and destroys it in the same
// call. The bits keep either step from repeating on later hits.
void em020c::Kill()
{
    if (IsCracked() == 0 && hp <= maxHp / 2)
        Crack();
    if (IsDestroyed() == 0 && hp <= 0)
        Destroy();
}

void em020c::Crack()
{
    if (IsCracked() != 0)
        return;
    damageBits |= kCrackedBit;
    EspManager::CallEffectOnObject(kOwner, kCrackEffect, &timeScaleHandle, this, kNoKey, this, 0);
    PlaySe(kCrackCue, static_cast<int>(kSoundTable), 0, 0);
}

// Marks the defeat but leaves the current action running. With no hit points left, ActWatch can
// then choose only the release, not the strike.
void em020c::Destroy()
{
    if (IsDestroyed() != 0)
        return;
    damageBits |= kDestroyedBit;
    defeated = 1;
    EspManager::CallEffectOnObject(kOwner, kDestroyEffect, &timeScaleHandle, this, kNoKey, this, 0);
    PlaySe(kDestroyCue, static_cast<int>(kSoundTable), 0, 0);
    // The destroy effect was started with kNoKey, so this call for key 0 is aimed at the idle
    // effect and not at the one just started.
    EspManager::KillByKey(0, this, 0);
}

// Nothing but Init clears the flag again. From here Update stops after the command queue and the
// follow step, and PostUpdate only deactivates.
void em020c::Remove()
{
    removed = 1;
    Deactivate();
    EspManager::KillByKey(0, this, 0);
}

// The silent way to the destroyed state: both bits are set directly, so neither Crack nor Destroy
// plays its effect and sound, now or later. The defeated flag follows when ActDestroyed runs.
void em020c::ForceDestroy()
{
    if (action == kActDestroyed)
        return;
    SetAction(kModeNormal, kActDestroyed, 0, 0);
    hp = 0;
    damageBits |= kCrackedBit | kDestroyedBit;
    EspManager::KillByKey(0, this, 0);
}

int em020c::HasActiveAttack() const
{
    for (const cAtHit* a : attacks_)
        if (a != nullptr && a->active != 0)
            return 1;
    return 0;
}

void em020c::ApplyCommand(std::int32_t command)
{
    if (command == kCommandCrack)
        Crack();
    else if (command == kCommandRemove)
        Remove();
    else if (command == kCommandForceDestroy)
        ForceDestroy();
}

// Its place on the parent's bone: the bone's matrix turned by its own
// offset; a retired parent leaves it inactive and is never read again.
void em020c::FollowParent()
{
    // A 0 from Follow ends the step before the parent is asked for, so the last position and
    // rotation stay.
    if (link.Follow(*this) == 0)
        return;
    cGameObj* parent = link.Parent();
    if (const cModelNode* bone = parent != nullptr ? parent->GetBone(link.Bone()) : nullptr) {
        D3DXMATRIX world;
        // Vectors are rows here, so the offset is applied first, in the bone's own space, and then
        // carried by the bone. Swapping the factors would apply the offset in world space.
        D3DXMatrixMultiply(&world, &boneOffset, &bone->world);
        Position() = D3DXVECTOR4(world._41, world._42, world._43, 1.0f);
        // The position has been taken out above. Clearing the translation leaves only the turning
        // part for SetRotationMatrix, and the inverse is rebuilt from it at once so the two agree.
        world._41 = world._42 = world._43 = 0.0f;
        SetRotationMatrix(world);
        RebuildInverseRotation();
    }
    // Repeated on each successful follow, so a removed or destroyed one goes inactive again
    // whatever woke it in between.
    if (removed != 0 || action == kActDestroyed)
        Deactivate();
}

void em020c::TickFrame()
{
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
}

void em020c::RunActions()
{
    ObjActionTable<em020c, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable);
}

// Jolts bone 0 while the timer runs and puts it back on its bind position otherwise. The timer
// drops by 1 per call, regardless of the time scale.
void em020c::Shake()
{
    cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return;
    if (shakeTimer > 0.0f) {
        shakeTimer -= 1.0f;
        // The strength fades with the time left: a timer of 10 drops to 9 and gives 0.09, so each
        // axis moves by at most 0.09 in that call.
        const float a = shakeTimer * 0.1f * 0.1f;
        const float dx = gRandom.RangeFloat(-1.0f, 1.0f);
        const float dy = gRandom.RangeFloat(-1.0f, 1.0f);
        const float dz = gRandom.RangeFloat(-1.0f, 1.0f);
        bone->translation.x += dx * a;
        bone->translation.y += dy * a;
        bone->translation.z += dz * a;
    }
    // Tested after the countdown, so the call that reaches 0 already removes the offsets added up
    // so far. The w component is kept.
    if (shakeTimer <= 0.0f) {
        D3DXVECTOR4 bind(0.0f, 0.0f, 0.0f, 1.0f);
        GetBindPosition(&bind, 0);
        bone->translation = D3DXVECTOR4(bind.x, bind.y, bind.z, bone->translation.w);
    }
}

// Creates four em020b at bone 0, turned from world up towards the bone's second axis. Returns how
// many were made, which may be fewer than four; em020bAsked counts the tries and em020bMade the
// successes. Without a player or the bone nothing is tried.
int em020c::SpawnEm020b()
{
    const cModelNode* bone = GetBone(0);
    if (gPlayer == nullptr || bone == nullptr)
        return 0;
    const D3DXVECTOR3 up(bone->world._21, bone->world._22, bone->world._23);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, D3DXVECTOR3(0.0f, 1.0f, 0.0f), up, D3DXVECTOR3(1.0f, 0.0f, 0.0f), 1.0f, sh::kPi);
    int made = 0;
    for (std::uint32_t index = 0; index < 4; ++index) {
        ObjSpawnInfo spawn;
        spawn.rotation = turn;
        spawn.position = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
        // All four share one position and rotation; this index, 0 to 3, is what tells them apart.
        spawn.spawnWordA = index;
        spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = 1.0f;
        ++em020bAsked;
        if (ObjManager::Create(kEm020b, &spawn, -1) != nullptr)
            ++made;
    }
    em020bMade += made;
    return made;
}

// ---- the actions: motion 000 at speed 1 from frame 0, no blending

void em020c::ActWatch()
{
    if (step == 0) {
        WeakNames().Play(motion, 0x000, -1, 0.0f, 1.0f);
        actionWait = kWatchWait;
        step = 1;
        return;
    }
    motion.Update();
    if (gPlayer == nullptr)
        return;
    // The wait is refilled on each frame the hold lasts, so a full wait has to pass after it ends.
    if (GameFlags::Test(sh::kAppWord, kWatchHold)) {
        actionWait = kWatchWait;
        return;
    }
    // Once the wait has run out it stays out, and the distance is tested every frame until a
    // player comes near.
    if (actionWait > 0.0f) {
        actionWait -= timeScale;
        return;
    }
    const cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return;
    const D3DXVECTOR4& c = gPlayer->centre;
    const float dx = bone->world._41 - c.x, dy = bone->world._42 - c.y, dz = bone->world._43 - c.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    if (d2 >= kWatchNearSq)
        return;
    const float r = gRandom.RangeFloat(0.0f, 1.0f);
    // At 8 units d2 is 64, above 49, so it always releases. At 6 units d2 is 36, and the random
    // number picks strike or release with about equal chance. Without hit points it always
    // releases.
    SetAction(kModeNormal, r > 0.5f || d2 > kStrikeSq || hp <= 0 ? kActRelease : kActStrike, 0, 0);
}

void em020c::ActDormant()
{
    if (step == 0) {
        WeakNames().Play(motion, 0x000, -1, 0.0f, 1.0f);
        step = 1;
    }
    motion.Update();
}

// Steps run in order: warning and a wait of 30, the blow, the end of its motion, then a rest of 60
// before watching again. Waits shrink by the time scale, so at 0.5 the 30 takes 60 frames.
void em020c::ActStrike()
{
    switch (step) {
    case 0:
        WeakNames().Play(motion, 0x000, -1, 0.0f, 1.0f);
        EspManager::CallEffectOnObject(kOwner, kStrikeEffect, &timeScaleHandle, this, kNoKey, this, 0);
        PlaySe(kStrikeCue, static_cast<int>(kSoundTable), 0, 0);
        actionWait = kStrikeWait;
        step = 1;
        break;
    case 1:
        motion.Update();
        if ((actionWait -= timeScale) <= 0.0f)
            step = 2;
        break;
    case 2:
        // Played with 1 where the other steps pass -1, because step 3 waits for this motion to
        // report its end.
        WeakNames().Play(motion, 0x000, 1, 0.0f, 1.0f);
        EspManager::CallEffectOnObject(kOwner, kStrikeHitEffect, &timeScaleHandle, this, kNoKey, this, 0);
        PlaySe(kStrikeHitCue, static_cast<int>(kSoundTable), 0, 0);
        step = 3;
        break;
    case 3:
        motion.Update();
        if (motion.GetEnded() != 0)
            step = 4;
        break;
    case 4:
        WeakNames().Play(motion, 0x000, -1, 0.0f, 1.0f);
        actionWait = kStrikeRest;
        step = 5;
        break;
    default:
        motion.Update();
        if ((actionWait -= timeScale) <= 0.0f)
            SetAction(kModeNormal, kActWatch, 0, 0);
        break;
    }
}

void em020c::ActRelease()
{
    if (step == 0) {
        WeakNames().Play(motion, 0x000, -1, 0.0f, 1.0f);
        // Done only in step 0, so one pass through the action asks for a single group of four.
        SpawnEm020b();
        actionWait = kReleaseWait;
        step = 1;
        return;
    }
    motion.Update();
    if ((actionWait -= timeScale) <= 0.0f)
        SetAction(kModeNormal, kActWatch, 0, 0);
}

// There is no way out of this action from within. It sets the defeat and deactivates on every run,
// which also covers ForceDestroy.
void em020c::ActDestroyed()
{
    defeated = 1;
    if (step == 0) {
        WeakNames().Play(motion, 0x000, -1, 0.0f, 1.0f);
        step = 1;
    }
    Deactivate();
}

// A frozen frame leaves queued commands waiting. Otherwise commands come first, then the optional
// follow, the time scale, the action and the shake, so a command acts on the frame it is drained.
void em020c::Update()
{
    if (sh::Frozen())
        return;
    ObjCommandQueue::Drain(
        *this, [](cObj& target, const ObjCommandQueue::cCommand& c, void*) { static_cast<em020c&>(target).ApplyCommand(c.command); },
        nullptr);
    // The follow runs either here or in PostUpdate, chosen by this flag, so a frame does not do it
    // twice.
    if (followInUpdate != 0) {
        FollowParent();
        UpdateMatrices();
    }
    if (removed != 0)
        return;
    timeScale = timeScaleHandle.GetScale();
    // A parent's time scale overrides its own, and must be in place before the motion speed and
    // the waits use it.
    if (const cGameObj* parent = link.Parent())
        timeScale = parent->timeScale;
    motion.SetSpeed(timeScale);
    TickFrame();
    RunActions();
    // Comes after the action, whose motion update may pose the bone that the shake then moves.
    Shake();
    UpdateHealthGauge(hp, maxHp, 1);
}

int em020c::UpdateAttackVolumes()
{
    const cSeqAttackFrame frame{0, 0.0f, -1, false, false};
    return BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, kWindowKinds, frame,
                                 [this](int i) -> cAtHit& { return attackVolume(i); });
}

void em020c::ApplyPhaseMeshes()
{
    if (meshCtrl_ == nullptr)
        return;
    // Destroyed is tested first because a destroyed one normally carries the cracked bit too.
    meshCtrl_->Select(IsDestroyed() != 0 ? 2 : IsCracked() != 0 ? 1 : 0);
    meshCtrl_->Apply();
}

void em020c::PostUpdate()
{
    if (sh::Frozen())
        return;
    if (removed != 0) {
        Deactivate();
        return;
    }
    if (followInUpdate == 0) {
        FollowParent();
        UpdateMatrices();
    }
    // Built after the late follow, so the volumes use the place reached this frame.
    UpdateAttackVolumes();
    ApplyPhaseMeshes();
}

// Null, another id or another class behind the same id all give null.
em020c* AsEm020c(cObj* object)
{
    return object != nullptr && object->objId == em020c::kId ? dynamic_cast<em020c*>(object) : nullptr;
}
