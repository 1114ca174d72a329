// The em0022's set-up and frame: its catalogue members, the load, the
// volumes, the held weapon, the start, the phases around the dispatcher,
// the cloths, the fade and the release.

#include "enemy/em0022.h"

#include "camera/CameraEye.h"
#include "enemy/em0020/SerpentBody.h"

#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cAddMotion.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/EyeFade.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <algorithm>
#include <cstdio>

namespace em0022Frame {

constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kOpaqueBits = 0xc0000000u;
constexpr int kWaitWord = 10;
constexpr std::uint32_t kWaitBit = 0x10000000u;
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr int kTimeChannel = 2;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr int kLockOnBone = 3;
constexpr float kTargetRadius = 9999.0f;
constexpr int kCurrency = 500;
constexpr std::int32_t kDropBones[] = {0, 2, 3, 4, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
constexpr float kClothWeight = 0.5f;
constexpr float kEyeDistance = 2.0f;

static_assert(SerpentVolumes::kCount == em0022::kDamageVolumes);

bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

} // namespace em0022Frame

namespace fr = em0022Frame;

em0022::em0022(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kDamageVolumes; ++i)
        damageVolumes_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < 2; ++i) {
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
        motions_[i] = static_cast<cMotion*>(Member(ObjMem::Motion, i));
    }
    shotMotion_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
    for (int i = 0; i < 2 * kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
}

void em0022::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(weapon).SetMeshFloatPair(a, b);
}

void em0022::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(weapon).SetSortKeyForced(v);
}

void em0022::SetDisabled(int flag)
{
    FanOut(weapon).SetDisabled(*this, flag);
}

// em0022::Init. In: the pack "em0022.dat" (model, textures, the family's
// effect bank). Out: 1 with the volumes, targeting and bank set; 0 when
// the model does not load or there are no motion layers.
int em0022::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("em0022.dat\\em0022.wmb", &wmbSize);
    const void* wtb = FindFile("em0022.dat\\em0022.wtb", &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[em0022] em0022.dat\\em0022.wmb does not load: none is made\n");
        return 0;
    }
    if (motion.AllocLayers() == 0) {
        HwDebugPrint("[em0022] no motion layers: none is made\n");
        return 0;
    }
    TargetManager::Add(this);
    flags.fetch_or(fr::kObjectFlags);
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 1.0f);
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    if (const void* bank = FindFile("em0022.dat\\em0020.eff", &bankSize)) {
        ObjRegisterEffectBank(kOwner, "em0022", bank, bankSize);
        bankRegistered = ObjHasEffectBank(kOwner);
    }
    previousPosition = Position();
    groundFlag = 1;
    defeated = 0;
    SetupMeshes();
    SetMeshFlag2(1);
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    useChannel1 = 1;
    timeScale = timeScaleHandle.SetChannel(fr::kTimeChannel);

    const float r = Scale().y;
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < kDamageVolumes; ++i) {
        cDmgWk& d = damageVolume(i);
        const SerpentVolumes::cCapsule& c = SerpentVolumes::kCapsules[i];
        d.SetCapsuleTwoBones(1, &hitOwner, c.a, origin, c.radius * r, c.b, origin);
        d.flags |= 2;
        for (int type : SerpentVolumes::kRejectedTypes)
            d.AddRejectType(type);
    }
    lockOnBone = subAimBone = fr::kLockOnBone;
    aimFloatA = fr::kTargetRadius;
    aimFloatC = 1.0f;
    SetDrawLayer(fr::kDrawLayer);
    SetLightMask(fr::kSortKey);
    enemyCandidate = 1;
    contactTest = 1;
    SetMeshFlag8(0);
    SetMeshPairValue(0, 60.0f * r);
    SetMeshPairValue(1, 120.0f * r);
    loopFxStarted = loopFxOn = 0;
    currencyAmount = fr::kCurrency;
    SetDropBones(fr::kDropBones, static_cast<int>(sizeof fr::kDropBones / sizeof fr::kDropBones[0]));
    // Carried by a moving floor under it, its place and turn both.
    OnMoveObjList::Add(this, 1, 1);
    return 1;
}

// Group 0 (meshes 1, 0), 1 (2, 0), 2 (3); group 0 stays shown.
void em0022::SetupMeshes()
{
    struct cGroupMesh {
        int group, mesh;
    };
    constexpr cGroupMesh kGroups[] = {{0, 1}, {0, 0}, {1, 2}, {1, 0}, {2, 3}};
    cMeshCtrl& c = meshCtrl();
    for (const cGroupMesh& g : kGroups)
        if (g.mesh < GetMeshCount())
            c.Add(*this, g.group, g.mesh);
    c.Select(0);
}

// em0022::CreateChildren: wp0202 on bone 4 (scale 3.5, 1.5 up the bone,
// turned a quarter about x) when it is made, then the start.
void em0022::CreateChildren()
{
    if (cObj* w = SerpentBody::MakeHeldWeapon(*this))
        weapon.Set(w);
    SetMeshFlag10(1);
    Start();
}

// em0022::Start: action 0 with 90000 hit points, the opening pose, both
// overlay players and the shot layer, the cloths; the gauge shown.
void em0022::Start()
{
    SetAction(kModeNormal, kActMain, 0, 0);
    SetHp(kStartHp, -1);
    PlayOn(motion, 0x12d, 0.0f, 1.0f);
    motion.Update();
    Hw::cHeap* heap = Hw::GetDefaultHeap();
    layerMotionA().Bind(this, heap);
    PlayOn(layerMotionA(), 0x111, 0.0f, 1.0f);
    patternStep = patternOn = layerBOn = 0;
    shotMotion().Init(this);
    layerMotionB().Bind(this, heap);
    PlayOn(layerMotionB(), 0x110, 0.0f, 1.0f);
    for (int i = 0; i < 2; ++i) {
        char path[40];
        std::snprintf(path, sizeof path, "em0022.dat\\em0020_0_%d.clp", i);
        std::uint32_t size = 0;
        if (const void* clp = FindFile(path, &size))
            cloth(i).LoadClp(clp, size, this, this, fr::kClothWeight);
    }
    gaugeEnabled = 1;
    HwDebugPrint("[em0022] #%d made hp %d\n", static_cast<int>(serial), static_cast<int>(hp));
}

// em0022::PreUpdate. In: the scene word, the wait-C request (word 10), the
// mode. Out: at most one hit taken (TakeHit), or the death at once.
void em0022::PreUpdate()
{
    TickEffectCooldown();
    if (fr::Frozen() || hp <= 0 || noDamageTimer > 0.0f)
        return;
    if (GameFlags::Test(fr::kWaitWord, fr::kWaitBit) && TargetManager::ClaimWaitC() != 0) {
        SetAction(kModeNormal, kActDeath, 0, 0);
        return;
    }
    if (mode == kModeEvent)
        return;
    TakeHit();
}

void em0022::ResetFrame()
{
    reactionWord = bodyAttackOn = loopFxOn = patternOn = layerBOn = 0;
    moveEnable = moveEnableB = 1;
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    Activate();
    flags.fetch_or(kFlagTargetable);
}

void em0022::RunAction()
{
    ObjActionTable<em0022, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0022& e) {
        ObjLogFirstEntry("em0022", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

// em0022::Update. In: the time-scale channel request. Out: the frame
// factor, the action run, the shot pattern and the second overlay stepped,
// the glow raised, the gauge and the first-damage report.
void em0022::Update()
{
    if (fr::Frozen())
        return;
    previousPosition = Position();
    timeScale = timeScaleHandle.SetChannel(useChannel1 != 0 ? 1 : 2);
    useChannel1 = 0;
    motion.SetSpeed(timeScale);
    ResetFrame();
    RunAction();
    UpdateShotPattern();
    if (hp > 0 && layerBOn != 0) {
        layerMotionB().SetSpeed(timeScale);
        layerMotionB().Update();
    }
    if (glowOut != 0)
        brightness = std::min(10.0f, brightness + 1.0f / 3.0f);
    parried = 0;
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
}

void em0022::PostUpdate()
{
    if (fr::Frozen())
        return;
    UpdateMatrices();
    if (hp > 0) {
        UpdateSeqAttacks();
        if (bodyAttackOn != 0)
            SetBodyAttacks(0);
    }
    meshCtrl().Apply();
    UpdateLoopFx();
}

void em0022::UpdateCloth()
{
    if (fr::Frozen() || clothEnabled == 0)
        return;
    cloth(0).Simulate(timeScale);
    cloth(1).Simulate(timeScale);
}

float em0022::FadeAlpha(float a, float distSq, std::uint32_t appWord)
{
    if ((appWord & fr::kOpaqueBits) != 0)
        return 1.0f;
    return EyeFade::Step(a, distSq < fr::kEyeDistance * fr::kEyeDistance, EyeFade::kStep, EyeFade::kMin);
}

// em0022::UpdateFade. In: the player, bone 0, the camera's eye, the
// brightness. Out: alpha and colour (blue from the brightness' half above 1).
void em0022::UpdateFade()
{
    const cModelNode* bone = GetBone(0);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    const std::uint32_t app = GameFlags::Get(fr::kAppWord);
    if (hp > 0) {
        alpha = FadeAlpha(alpha, CameraEye::DistanceSq(*bone), 0);
    }
    if ((app & fr::kOpaqueBits) != 0)
        alpha = 1.0f;
    const float b = brightness;
    SetColor(b, b, BlueOf(b), alpha);
    previousAlpha = alpha;
}

void em0022::RetireWeapon()
{
    if (cObj* w = weapon.Get()) {
        w->Deactivate();
        w->Retire();
    }
    weapon.Clear();
}

void em0022::Release()
{
    RetireWeapon();
    cEnemyObj::Release();
    // Only a use it took is given back (another em0022 may hold the bank).
    if (bankRegistered != 0) {
        bankRegistered = 0;
        ObjReleaseEffectBank(kOwner, 1);
    }
}

em0022* AsEm0022(cObj* object)
{
    return object != nullptr && object->objId == em0022::kId ? dynamic_cast<em0022*>(object) : nullptr;
}
