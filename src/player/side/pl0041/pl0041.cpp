// pl0041: load, children, the frame's phases, fade, cloth, the script
// entries, disable and release; and the pl0043 bank holder.

#include "player/side/pl0041/pl0041.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "hw/graphic/cTextureBank.h"
#include "hw/memory/HwHeap.h"
#include "model/ExpFile.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "event/EventSystem.h"
#include "model/cModelMesh.h"
#include "obj/ChildFanOut.h"
#include "player/side/costume/cCostumePart.h"
#include "obj/EyeFade.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/OnMoveObjList.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/StunMarker.h"
#include "obj/catalogue/ObjClass.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

// These index GameFlags words. kFrozen and kClothOff are tested in word 6, kIntroRuns and
// kCutScene in word 2, so kClothOff and kCutScene can share the value 0x40000000 without clashing.
constexpr int kPauseWord = 6, kRoomWord = 2;
constexpr std::uint32_t kFrozen = 0x20000000u, kClothOff = 0x40000000u;
constexpr std::uint32_t kIntroRuns = 0x100000u, kCutScene = 0x40000000u;
constexpr std::uint32_t kEt0011 = 0x60011;
constexpr int kTimeChannel = 1;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kSortKey = 8;
constexpr float kClothWeight = 0.5f;
constexpr std::int32_t kCurrency = 5000;
constexpr int kGunBones[pl0041::kGuns] = {12, 18, 21, 25};
constexpr int kCostumeBone = 6;
constexpr float kStiffnessOfCloth5 = 0.02f;
constexpr int kIntroEffect = 7, kIntroKey = 1;
constexpr float kIntroFadeFrames = 15.0f;

// The files of each id.
struct cVariant {
    std::uint32_t id;
    const char* pack;
    const char* stem;
    std::uint32_t gun;
    // Inclusive range of cloth slots to load. The slot number is also the number in the file name,
    // so pl004f with 1 to 5 leaves slot 0 without files.
    int firstCloth, lastCloth;
    const char* clothStem;
};
constexpr cVariant kVariants[] = {
    {pl0041::kId, "pl0041.dat", "pl0041", pl0041::kWp0030, 0, 3, "pl0041"},
    {pl0041::kPl0042, "pl0042.dat", "em1000", pl0041::kWp0130, 0, 3, "em1000"},
    {pl0041::kPl004f, "pl004f.dat", "em1002", pl0041::kWp0130, 1, 5, "pl0010"},
};

// An id without a row falls back to the first one, so callers get a usable row and need no null
// test.
const cVariant& VariantOf(std::uint32_t id)
{
    for (const cVariant& v : kVariants)
        if (v.id == id)
            return v;
    return kVariants[0];
}

// Joins pack and name into one registry path. A path that would not fit in 64 bytes is refused
// rather than looked up cut short. Methods of pl0041 have to write ::Member, because the class has
// its own Member that returns sub-objects.
const void* Member(const char* pack, const char* name, std::uint32_t* size)
{
    char path[64];
    if (std::snprintf(path, sizeof path, "%s\\%s", pack, name) >= static_cast<int>(sizeof path))
        return nullptr;
    return FindFile(path, size);
}

// Shared by all instances. The exchange in Init lets one caller see false, so a model that fails
// to load is reported once per run and not at every spawn.
std::atomic<bool> gModelReported{false};

const cBankHolderSpec kHolder{"pl0043", pl0043::kBankOwner, "pl0043.dat\\em1000.eff", "pl0041"};

} // namespace

namespace {

constexpr std::uint32_t kMeshEventFlag = 0x800000u, kMeshFlag40 = 0x40u, kMeshFlag20 = 0x20u;
constexpr int kPalettesEvent = 135;
constexpr std::uint32_t kDrawFlag = 0x2000000u, kBoneFlag = 0x10000u;
// pl004f's bones that its second layer drives (the part textures).
constexpr int kPartBones[2] = {145, 149};

// A mesh number for which GetMesh yields null is skipped, so the tables below can name meshes
// without the callers checking for them.
void MeshFlags(const cModel& model, int mesh, std::uint32_t bits, int on)
{
    if (cModelMesh* m = model.GetMesh(mesh))
        m->SetFlags(bits, on);
}

// The meshes each id changes for cut-scenes: those that lose 0x40, those
// that only gain the event flag (-1 ends a list).
struct cEventMeshes {
    std::uint32_t id;
    int swapped[2];
    int marked[6];
};
// The pl0042 row is all -1 because OnEventBegin and OnEventEnd both return for that id before they
// read the table.
constexpr cEventMeshes kEventMeshes[] = {
    {pl0041::kId, {15, 16}, {14, -1, -1, -1, -1, -1}},
    {pl0041::kPl0042, {-1, -1}, {-1, -1, -1, -1, -1, -1}},
    {pl0041::kPl004f, {9, 11}, {3, 4, 6, 7, 12, 13}},
};

const cEventMeshes& EventMeshesOf(std::uint32_t id)
{
    for (const cEventMeshes& e : kEventMeshes)
        if (e.id == id)
            return e;
    return kEventMeshes[0];
}

// During events the event flag of the mesh follows its flag 0x20.
void CopyFlag20(const cModel& model, int mesh)
{
    if (cModelMesh* m = model.GetMesh(mesh))
        m->SetFlags(kMeshEventFlag, (m->GetFlags() & kMeshFlag20) != 0 ? 1 : 0);
}

} // namespace

const cBankHolderSpec& pl0043::HolderSpec() const
{
    return kHolder;
}

// Looks up the sub-objects once and keeps typed pointers for the per-frame code. The indices are
// fixed slots: the body attack takes AtHit 0 and the sequence volumes start at 2, so slot 1 is not
// taken here.
pl0041::pl0041(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    sweep_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    ground_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    wall_ = static_cast<cColck*>(Member(ObjMem::Colck, 2));
    bodyAttack_ = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    for (int i = 0; i < kSeqVolumes; ++i)
        seqVolumes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, 2 + i));
    for (int i = 0; i < kHurtVolumes; ++i)
        hurt_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < kGuns; ++i)
        lookAt_[i] = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, i));
    for (int i = 0; i < 4; ++i)
        meshGroups_[i] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
    secondLayer_ = static_cast<cMotion*>(Member(ObjMem::Motion, 0));
    overlayLayer_ = static_cast<cMotion*>(Member(ObjMem::Motion, 1));
}

cGameObj* pl0041::Ref(const cObjRef& r) const
{
    return ObjLiveAs<cGameObj>(r.Get());
}

// pl0041::Init. Out: the id's model, expressions and cloths, 3000 points,
// the volumes and probes, the gun slots; 0 without the model.
int pl0041::Init()
{
    const cVariant& v = VariantOf(objId);
    char name[48];
    std::uint32_t wmbSize = 0, wtbSize = 0;
    std::snprintf(name, sizeof name, "%s.wmb", v.stem);
    const void* wmb = ::Member(v.pack, name, &wmbSize);
    std::snprintf(name, sizeof name, "%s.wtb", v.stem);
    const void* wtb = ::Member(v.pack, name, &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        if (!gModelReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[pl0041] %s\\%s.wmb does not load: no companion is made\n", v.pack, v.stem);
        return 0;
    }
    std::uint32_t size = 0;
    std::snprintf(name, sizeof name, "%s.exp", v.stem);
    if (const void* exp = ::Member(v.pack, name, &size))
        expression.Bind(this, ExpFile::Make(exp, size));
    // Each slot asks for three files built from stem and slot, for example pl0010_0_1.clp, .clh
    // and .clw for pl004f's first cloth. The k < kCloths test keeps a table row from running past
    // the slots.
    for (int k = v.firstCloth; k <= v.lastCloth && k < kCloths; ++k) {
        auto* cloth = static_cast<cCloth*>(Member(ObjMem::Cloth, k));
        std::snprintf(name, sizeof name, "%s_0_%d.clp", v.clothStem, k);
        if (const void* clp = ::Member(v.pack, name, &size))
            cloth->LoadClp(clp, size, this, this, kClothWeight);
        std::snprintf(name, sizeof name, "%s_0_%d.clh", v.clothStem, k);
        if (const void* clh = ::Member(v.pack, name, &size))
            cloth->LoadClh(clh, size, this);
        std::snprintf(name, sizeof name, "%s_0_%d.clw", v.clothStem, k);
        if (const void* clw = ::Member(v.pack, name, &size))
            cloth->LoadClw(clw, size, this);
    }
    if (objId == kPl004f) {
        static_cast<cCloth*>(Member(ObjMem::Cloth, 5))->sideStiffness = kStiffnessOfCloth5;
        auto* bank = static_cast<cTextureBank*>(Member(ObjMem::TextureBank, 0));
        // The IsBound test keeps a second Init from binding over a bank still in use; Release does
        // the matching Unbind. UpdatePartTextures puts this bank on mesh 0.
        if (const void* wtbA = ::Member(v.pack, "em1002texA.wtb", &size); wtbA != nullptr && !bank->IsBound())
            bank->Bind(wtbA, size);
        MeshFlags(*this, 1, kDrawFlag, 1);
        // Runs over the whole range 145 to 149 inclusive, five bones, not just the two numbers in
        // the array. The bone count is tested first so that a model without bones is never
        // indexed.
        for (int b = kPartBones[0]; b <= kPartBones[1]; ++b)
            if (cModelNode* node = GetBoneCount() > 0 ? GetBone(b) : nullptr)
                node->flags |= kBoneFlag;
    } else if (objId == kPl0042) {
        MeshFlags(*this, 0, kDrawFlag, 1);
    }

    SetHp(kStartHp, kStartHp);
    currencyAmount = kCurrency;
    stunThreshold = kStunThreshold;
    UpdateMatrices();

    sweep_->BeginAttackSweep(D3DXVECTOR4(0.0f, 1.2f, 0.0f, 1.0f), 0.7f, -1, &colOwner, 2, 2);
    ground_->BeginOwnerQuery(&colOwner, 2, 0);
    wall_->BeginOwnerQuery(&colOwner, 0, 0);
    static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0))
        ->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.7f, 0.0f, 1.0f), 0.7f, 0.0f, -1, &hitOwner, 0, 0);
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    constexpr int kLimbs[5][2] = {{1, 4}, {8, 10}, {12, 14}, {16, 18}, {20, 22}};
    // Each volume spans the two bones of its kLimbs row. The table has five rows, so kHurtVolumes
    // must not grow past five without new ones. The first, on bones 1 to 4, gets 0.3 and the
    // others 0.2.
    for (int i = 0; i < kHurtVolumes; ++i) {
        cDmgWk& d = Hurt(i);
        d.SetCapsuleTwoBones(0, &hitOwner, kLimbs[i][0], origin, i == 0 ? 0.3f : 0.2f, kLimbs[i][1], origin);
        d.flags |= 2;
        d.AddRejectType(277);
    }

    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    jumpVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravity = kGravity;
    previousPosition = Position();
    groundFlag = 1;
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);

    // BeginFrame takes timeScale off this each frame, so at scale 1 it runs out after 60 frames;
    // at scale 0.5 it takes 120.
    volleyTimer = 60.0f;
    attackHold = rangedCooldown = wallTime = noWallTime = hitStop = 0.0f;
    randomStart = gRandom.RangeInt(0, 4);
    for (int k = 0; k < kGuns; ++k)
        InitGunSlot(k);

    SetupMeshGroups();
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    OnMoveObjList::Add(this, 1, 1);
    keepGunsA = keepGunsB = 0;
    return 1;
}

// pl0041::CreateChildren: the holder, four guns on bones 12, 18, 21 and
// 25, pl004f's costume part on bone 6, the companion effect; then Start.
void pl0041::CreateChildren()
{
    holder.Set(ObjManager::Create(pl0043::kId, nullptr, ObjManager::kCategoryAsTable));
    const std::uint32_t gunId = VariantOf(objId).gun;
    for (int k = 0; k < kGuns; ++k) {
        ObjSpawnInfo spawn;
        // The variant tells the four guns apart: they share one object id, and k also picks the
        // bone from kGunBones.
        spawn.variant = k;
        auto* g = dynamic_cast<cGameObj*>(ObjManager::Create(gunId, &spawn, ObjManager::kCategoryAsTable));
        guns[k].Set(g);
        if (g != nullptr)
            g->AttachToBone(this, kGunBones[k]);
    }
    if (objId == kPl004f) {
        auto* part = dynamic_cast<cGameObj*>(ObjManager::Create(kPl004c, nullptr, ObjManager::kCategoryAsTable));
        costume.Set(part);
        if (part != nullptr)
            part->AttachToBone(this, kCostumeBone);
        if (auto* costumePart = dynamic_cast<cCostumePart*>(part))
            costumePart->SetupCloth();
    }
    SetMeshFlag10(1);
    ObjSpawnInfo effectSpawn;
    effectSpawn.variant = 1;
    effectObject.Set(ObjManager::Create(kEt0011, &effectSpawn, ObjManager::kCategoryAsTable));

    SetAction(kModeNormal, spawnWordA == 1 ? kRideIdle : kIdle, 0, 0);
    Play(0x000, 0.0f);
    // Advancing the motion and rebuilding the matrices here gives the figure its starting pose
    // before the first Update runs.
    motion.Update();
    UpdateMatrices();
    // Replaces the 0 set by Init. BeginFrame takes off a whole 1 per frame whatever the time
    // scale, so this lasts three updates.
    hitStop = 3.0f;
    target.Set(nullptr);
    introRequested = 0;
    // The additive layers: pl004f's second (its part-texture bones), every
    // id's overlay.
    Hw::cHeap* heap = Hw::GetDefaultHeap();
    // The number is printed in hex, so 0x910 becomes pl0043.dat\pl0010_910.mot. A layer whose file
    // is missing stays bound but plays nothing. The ids without part textures skip the second
    // layer here, just as Update does.
    for (auto [layer, number] : {std::pair{&SecondLayer(), 0x910}, std::pair{&OverlayLayer(), 0x922}}) {
        if (layer == &SecondLayer() && objId != kPl004f)
            continue;
        layer->Bind(this, heap);
        char path[40];
        std::snprintf(path, sizeof path, "pl0043.dat\\pl0010_%03x.mot", static_cast<unsigned>(number));
        std::uint32_t size = 0;
        if (void* data = FindFile(path, &size)) {
            layer->Play(MotFile::Make(data, size), 0.0f, 0.0f, 1.0f, cMotion::kPlayLayered, 0);
            layer->Update();
        }
    }
}

// Cuts to idle with blend 0 and drops target and velocity, so nothing from the interrupted action
// carries over. The ground state is left as it was, unlike in StartPose3.
void pl0041::ResetIdle()
{
    SetAction(kModeNormal, kIdle, 0, 0);
    Play(0x000, 0.0f);
    target.Set(nullptr);
    jumpVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    HwDebugPrint("[pl0041] idle\n");
}

// Starts the fall from rest: velocity is zeroed and the ground contact cleared, so the figure
// counts as airborne from this call on. The motion blends in with 10 instead of cutting.
void pl0041::StartPose3()
{
    SetAction(kModeNormal, kFall, 0, 0);
    Play(0x006, 10.0f);
    target.Set(nullptr);
    jumpVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    ClearGround();
    groundFlag = 0;
    HwDebugPrint("[pl0041] pose 3\n");
}

// pl0041::Update. The frame, in order: time scale, BeginFrame, target,
// the action, velocity, stun marker, damage timer, intro effect, ground.
void pl0041::Update()
{
    if (GameFlags::Test(kPauseWord, kFrozen))
        return;
    previousPosition = Position();
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    BeginFrame();
    TakeHurtHits();
    TrackTarget();
    Dispatch();
    OverlayLayer().Update();
    if (objId == kPl004f)
        SecondLayer().Update();
    ApplyVelocity();
    // Restored after the velocity step, so a different gravity set by an action during Dispatch
    // holds for that frame and must be set again on the next.
    gravity = kGravity;
    UpdateStunMarker();
    TickDamageTimer();
    UpdateIntroEffect();
    // Cleared after Dispatch has had its chance to read it; TakeHurtHits raises it again on the
    // next hit.
    hitThisFrame = 0;
    ProbeGround();
    UpdateMatrices();
}

// While the room's intro runs or a script asks for it, its intro effect is
// started once; when neither holds any more it fades out.
void pl0041::UpdateIntroEffect()
{
    const bool intro = GameFlags::Test(kRoomWord, kIntroRuns) || introRequested != 0;
    if (intro && introShown == 0) {
        EspManager::CallEffectOnObject(pl0043::kBankOwner, kIntroEffect, &timeScaleHandle, this, kIntroKey, this, 0);
        introShown = 1;
    } else if (!intro && introShown != 0) {
        EspManager::EndByKey(kIntroFadeFrames, kIntroKey, this, 0);
        introShown = 0;
    }
}

void pl0041::BeginFrame()
{
    // These words describe a single frame. They are cleared before Dispatch, so an action has to
    // raise them again on each frame they should hold.
    attacking = inReaction = launchA = launchB = 0;
    if (hitStop > 0.0f)
        hitStop -= 1.0f;
    for (float* t : {&attackHold, &volleyTimer, &rangedCooldown})
        if (*t > 0.0f)
            *t -= timeScale;
    // wallTime survives short gaps in contact. After 10 frames of contact at scale 1 it is 10,
    // stays 10 through 30 frames without a hit, and drops to 0 on the 31st, when noWallTime
    // reaches 31.
    if (sweep_->GetHitCount() > 0) {
        wallTime += timeScale;
        noWallTime = 0.0f;
    } else {
        noWallTime += timeScale;
        if (noWallTime > 30.0f)
            wallTime = 0.0f;
    }
    moveWord = 1;
    // Visibility and flags return to their defaults each frame ahead of Dispatch, so an action
    // that hides the figure or clears a flag must do so every frame.
    Activate();
    flags.fetch_or(kFlagTargetable | kFlagBackground);
    EnableSlopeAlign();
}

// A hit on its own hurt volumes raises the hit-this-frame word (a string
// flinches at the next Check) and keeps its direction for the reactions.
void pl0041::TakeHurtHits()
{
    for (int i = 0; i < kHurtVolumes; ++i) {
        cDmgWk& d = Hurt(i);
        if (d.hit == 0)
            continue;
        hitThisFrame = 1;
        hitYaw = d.hitYaw;
        hitAngle = WrapAngle(d.hitYaw - Angles().y);
        hitKnown = 1;
        d.hit = 0;
    }
}

// pl0041::PreUpdate: the target check, then its hurt volumes ask for the
// hits of this frame (read by the Update).
void pl0041::PreUpdate()
{
    if (riding == 0)
        ValidateTarget();
    SeeTarget();
    for (int i = 0; i < kHurtVolumes; ++i) {
        cDmgWk& d = Hurt(i);
        // The volume is brought to its current place before the query, otherwise IsHit would test
        // where it was earlier.
        d.UpdateWorld();
        d.IsHit();
    }
}

// The target check runs even while the game is frozen; the rest does not. While riding, the check
// is skipped here and in PreUpdate alike.
void pl0041::PostUpdate()
{
    if (riding == 0)
        ValidateTarget();
    if (GameFlags::Test(kPauseWord, kFrozen))
        return;
    // The comparison is true when bit 30 or bit 31 of the word is set: 0x40000000 and 0x80000000
    // both count as a cut-scene, 0x3FFFFFFF does not.
    const bool event = GameFlags::Get(kRoomWord) >= kCutScene;
    if (event)
        target.Set(nullptr);
    expression.Update();
    UpdateMoveDelta();
    if (hp > 0)
        UpdateAttackVolumes();
    ApplyMeshGroups();
    // Covers guns 0 and 1; guns 2 and 3 are not touched here. Word B keeps the pair visible
    // through a cut-scene, while word A affects mesh controller 2 in ApplyMeshGroups.
    for (int k = 0; k < 2; ++k)
        if (cGameObj* g = Gun(k)) {
            if (!event || keepGunsB != 0)
                g->Activate();
            else
                g->Deactivate();
        }
}

// pl0041::UpdateFade: fades while the eye is within 2 of the root; the
// colour scale brightens; opaque and plain during cut-scenes.
void pl0041::UpdateFade()
{
    // Starts far away, so without a current camera the figure is not treated as close. The limit
    // of 2 is compared squared, as 4.
    float eyeSq = 1.0e9f;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera())
        eyeSq = Hw::DistanceSq(camera->View().GetEye(), Position());
    // Stepped during cut-scenes too, although the colour ignores it there, so the value is up to
    // date when the scene ends.
    fade = EyeFade::Step(fade, eyeSq < 4.0f);
    const float g = colorScale;
    // Above 1 the third colour component rises at half the rate: a scale of 1.5 gives 1.5, 1.5,
    // 1.25. At 1 or below all three are equal.
    const float b = g > 1.0f ? (g - 1.0f) * 0.5f + 1.0f : g;
    if (GameFlags::Get(kRoomWord) >= kCutScene)
        SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    else
        SetColor(g, g, b, fade);
    UpdatePartTextures();
}

// pl004f: its second layer's bones 145 and 147 fade meshes 0 and 3 (z
// near 0 or 1 taken as 0 or 1) and scroll mesh 3; a faded-out mesh 0
// switches the look (em1002texA on mesh 0, meshes 4, 7, 12 and 14 shown,
// mesh 5 hidden). A missing bone or mesh skips its row.
void pl0041::UpdatePartTextures()
{
    if (objId != kPl004f)
        return;
    const auto* bank = static_cast<const cTextureBank*>(Member(ObjMem::TextureBank, 0));
    bool switched = false;
    // This local hides the member fade inside the function. Alpha comes from the bone's z: 0.995
    // becomes 1, 0.005 becomes 0 and hides the mesh. Only a call without scroll can set switched,
    // so mesh 3 fading out does not change the look.
    const auto fade = [this, &switched](int meshNumber, int bone, bool scroll) {
        cModelNode* node = GetBoneCount() > 0 ? GetBone(bone) : nullptr;
        cModelMesh* mesh = GetMesh(meshNumber);
        if (node == nullptr || mesh == nullptr)
            return;
        node->flags |= kBoneFlag;
        float alpha = node->translation.z;
        alpha = alpha > 0.99f ? 1.0f : alpha < 0.01f ? 0.0f : alpha;
        mesh->SetAlpha(alpha);
        mesh->SetFlags(cModelMesh::kShown, alpha > 0.0f ? 1 : 0);
        if (scroll)
            mesh->SetUvScroll(1.0f - node->translation.x, 1.0f - node->translation.y);
        else if (alpha <= 0.0f)
            switched = true;
    };
    fade(0, 145, false);
    if (cModelMesh* mesh = GetMesh(0))
        mesh->SetTextureBank(switched && bank->IsBound() ? bank : nullptr);
    // The fade call has just cleared the shown flag of mesh 0 at alpha 0, so it is set again here;
    // this must stay after that call.
    if (switched)
        MeshFlags(*this, 0, cModelMesh::kShown, 1);
    fade(3, 147, true);
    for (int m : {4, 7, 12, 14})
        MeshFlags(*this, m, cModelMesh::kShown, switched ? 1 : 0);
    MeshFlags(*this, 5, cModelMesh::kShown, switched ? 0 : 1);
}

void pl0041::UpdateCloth()
{
    if (GameFlags::Test(kPauseWord, kClothOff) || clothEnabled == 0)
        return;
    // Steps all slots, loaded or not; for pl004f that includes slot 0, for which Init loads no
    // files.
    for (int k = 0; k < kCloths; ++k)
        static_cast<cCloth*>(Member(ObjMem::Cloth, k))->Simulate(1.0f);
}

void pl0041::UpdateStunMarker()
{
    if (hp > 0) {
        DecayStun();
        if (stunTimer > 0.0f)
            stunTimer -= timeScale;
    }
    // Called with false once health is gone, so that a marker still up gets its turn to go; the
    // timer itself stops counting at that point.
    StunMarker::Update(*this, stunMarker, hp > 0 && stunTimer > 0.0f);
}

int pl0041::OnCaught()
{
    SetAction(kModeNormal, kCaught, 0, 0);
    return 1;
}

void pl0041::ForceDeath(int value)
{
    static_cast<void>(value);
    // Zero health also stops the attack volumes in PostUpdate and the stun marker, so it is set
    // along with the action.
    hp = 0;
    SetAction(kModeNormal, kDeath, 0, 0);
}

void pl0041::SetDisabled(int flag)
{
    // The count given to ChildFanOut must match the list. The target is dropped whichever way the
    // flag goes, so a re-enabled figure has to find one again.
    ChildFanOut<8>({&holder, &guns[0], &guns[1], &guns[2], &guns[3], &costume, &effectObject, &stunMarker})
        .SetDisabled(*this, flag);
    target.Set(nullptr);
}

void pl0041::ReleaseChildren()
{
    for (cObjRef* r : {&holder, &guns[0], &guns[1], &guns[2], &guns[3], &costume, &effectObject, &stunMarker})
        RetireChild(*r);
}

void pl0041::Release()
{
    // Bound in Init for pl004f; the test lets the other ids pass through. Children and references
    // are let go before the base class releases the object itself.
    if (auto* bank = static_cast<cTextureBank*>(Member(ObjMem::TextureBank, 0)); bank->IsBound())
        bank->Unbind();
    ReleaseChildren();
    target.Set(nullptr);
    rideHost.Set(nullptr);
    for (cGunSlot& s : gunSlots)
        s.aimObject.Set(nullptr);
    cEnemyObj::Release();
}


cMotion& pl0041::SecondLayer() const
{
    return *secondLayer_;
}

cMotion& pl0041::OverlayLayer() const
{
    return *overlayLayer_;
}

namespace {

// The (group, mesh) pairs of the four controllers by id; -1 ends a list.
struct cMeshGroups {
    std::uint32_t id;
    int first[4], second[4];
    int pairs2[4][2];
    int meshes3[2];
};
// In the first two lists the position is the group number and the value the mesh. For pl0041,
// group 2 is mesh 4 in controller 0 and mesh 5 in controller 1, while group 0 is meshes 0 and 1.
constexpr cMeshGroups kMeshGroups[] = {
    {pl0041::kId, {0, 2, 4, 6}, {1, 3, 5, 7}, {{0, 10}, {0, 15}, {1, 11}, {1, 16}}, {-1, -1}},
    {pl0041::kPl0042, {10, 12, 14, 16}, {11, 13, 15, 17}, {{0, 1}, {0, 2}, {1, 3}, {1, 4}}, {18, 19}},
    {pl0041::kPl004f, {16, 18, 20, 22}, {17, 19, 21, 23}, {{0, 8}, {0, 9}, {1, 10}, {1, 11}}, {24, -1}},
};

const cMeshGroups& MeshGroupsOf(std::uint32_t id)
{
    for (const cMeshGroups& g : kMeshGroups)
        if (g.id == id)
            return g;
    return kMeshGroups[0];
}

} // namespace

void pl0041::SetupMeshGroups()
{
    const cMeshGroups& g = MeshGroupsOf(objId);
    const auto ctrl = [this](int i) { return &MeshGroup(i); };
    for (int k = 0; k < 4; ++k) {
        ctrl(0)->Add(*this, k, g.first[k]);
        ctrl(1)->Add(*this, k, g.second[k]);
        ctrl(2)->Add(*this, g.pairs2[k][0], g.pairs2[k][1]);
    }
    for (int m : g.meshes3)
        if (m >= 0)
            ctrl(3)->Add(*this, 0, m);
    ctrl(0)->Select(2);
    ctrl(1)->Select(2);
    ctrl(2)->Select(0);
    ctrl(3)->Select(0);
}

// Per frame: the body groups by the event, controller 2 by the event or
// keep-guns word A.
void pl0041::ApplyMeshGroups()
{
    const bool event = GameFlags::Get(kRoomWord) >= kCutScene;
    for (int i = 0; i < 4; ++i) {
        cMeshCtrl* c = &MeshGroup(i);
        // Controllers 0 and 1 go from group 2 to group 0 in an event. Controller 2 goes from group
        // 0 to 1, for pl0041 from meshes 10 and 15 to 11 and 16, and word A forces that outside
        // events too. Controller 3 stays on 0.
        c->Select(i < 2 ? (event ? 0 : 2) : i == 2 ? (event || keepGunsA != 0 ? 1 : 0) : 0);
        c->Apply();
    }
    if (objId == kPl0042) {
        if (event)
            CopyFlag20(*this, 23);
        MeshFlags(*this, 22, 1, 0);
    } else if (objId == kPl004f && event) {
        CopyFlag20(*this, 12);
        CopyFlag20(*this, 13);
    }
}

// Mode 1 changes nothing. pl0042 takes a separate path: its 25 meshes get palettes from the
// default heap, and that just for event 135.
void pl0041::OnEventBegin(int mode)
{
    if (mode == 1)
        return;
    if (objId == kPl0042) {
        if (GetCurrentEventNumber() == kPalettesEvent)
            for (int m = 0; m <= 24; ++m)
                if (cModelMesh* mesh = GetMesh(m))
                    mesh->BuildPalettes(Hw::GetDefaultHeap());
        return;
    }
    const cEventMeshes& e = EventMeshesOf(objId);
    for (int m : e.swapped) {
        MeshFlags(*this, m, kMeshFlag40, 0);
        MeshFlags(*this, m, kMeshEventFlag, 1);
    }
    for (int m : e.marked)
        MeshFlags(*this, m, kMeshEventFlag, 1);
}

void pl0041::OnEventEnd(int mode)
{
    // The last mesh number by id; -1 makes the loop run zero times for pl004f. Palettes are
    // released before the mode test, so this happens in mode 1 as well, and without asking which
    // event ended.
    const int last = objId == kId ? 16 : objId == kPl0042 ? 24 : -1;
    for (int m = 0; m <= last; ++m)
        if (cModelMesh* mesh = GetMesh(m))
            mesh->ReleasePalettes();
    if (mode == 1 || objId == kPl0042)
        return;
    const cEventMeshes& e = EventMeshesOf(objId);
    // Undoes OnEventBegin step by step, so a flag added there needs its opposite here.
    for (int m : e.swapped) {
        MeshFlags(*this, m, kMeshFlag40, 1);
        MeshFlags(*this, m, kMeshEventFlag, 0);
    }
    for (int m : e.marked)
        MeshFlags(*this, m, kMeshEventFlag, 0);
}

void pl0041::SetMeshFloatPair(float a, float b)
{
    cEnemyObj::SetMeshFloatPair(a, b);
    // Passed on to the guns and costume, which are drawn with the figure; the holder, effect
    // object and stun marker are left out. SetSortKeyForced uses the same five.
    ChildFanOut<5>({&guns[0], &guns[1], &guns[2], &guns[3], &costume}).SetMeshFloatPair(a, b);
}

void pl0041::SetSortKeyForced(std::uint32_t v)
{
    cEnemyObj::SetSortKeyForced(v);
    ChildFanOut<5>({&guns[0], &guns[1], &guns[2], &guns[3], &costume}).SetSortKeyForced(v);
}

// Three ids share this class, so all are accepted. The id test turns other objects away before the
// cast, and a null object gives null.
pl0041* AsPl0041(cObj* object)
{
    return object != nullptr && (object->objId == pl0041::kId || object->objId == pl0041::kPl0042 ||
                                 object->objId == pl0041::kPl004f)
               ? dynamic_cast<pl0041*>(object)
               : nullptr;
}
