// em020d: em0200's body for the cut-scenes and room 0x200, with its held
// prop, both arms, the core, em0205 and the weak points; one idle action,
// no hit points, never a target.

#include "enemy/em0200/em020d.h"

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "obj/FamilyBody.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/GameProgress.h"
#include "weapon/cHeldWeapon.h"

#include <array>
#include <atomic>

namespace em020dBody {

constexpr char kModel[] = "em020d.dat\\em0200.wmb";
constexpr char kTextures[] = "em020d.dat\\em0200.wtb";
constexpr char kBank[] = "em020d.dat\\em0200.eff";
constexpr char kBankName[] = "em020d";
// Shared by all instances, so a missing bank is reported once.
std::atomic<bool> gBankReported{false};
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr std::uint32_t kWeapon = 0x30203, kEm0205 = 0x20205;
constexpr int kHeldBone = 57;
constexpr int kIdle = 0x002, kExtra = 0x500;
constexpr int kArmIdle = 53;
// The loop effects and their keys.
constexpr int kLoopEffects[3][2] = {{59, 1}, {60, 2}, {120, 0}};
// Each control's group 0 and group 1 meshes (-1: none).
constexpr int kMeshPairs[em020d::kMeshControls][2] = {{5, 11}, {1, 7}, {2, -1}, {4, 10}, {3, 9}, {6, 12}, {8, -1}};
constexpr std::uint32_t kMatricesEveryFrame = 0xC0000000u;

// Built on the first call and kept, so later lookups share one object.
const MotionNames& Names()
{
    static const MotionNames names("em020d.dat", "em0200", "em0200");
    return names;
}

// The held prop, the four parts and the nine weak-point slots, in that
// order.
auto Carried(em020d& e)
{
    // That is 1 + 4 + 9 = 14 slots. The count is fixed at compile time and must match what the
    // loops below fill in.
    constexpr std::size_t n = 1 + em020d::kParts + em020d::kWeakSlots;
    std::array<cObjRef*, n> slots{};
    std::size_t k = 0;
    // The array holds the addresses of the slots, not of the objects in them, so empty slots are
    // passed on too. The result is meant for immediate use, while the body exists.
    slots[k++] = &e.heldProp;
    for (std::size_t i = 0; i < em020d::kParts; ++i)
        slots[k++] = &e.parts[i];
    for (std::size_t i = 0; i < em020d::kWeakSlots; ++i)
        slots[k++] = &e.weakPoints[i];
    return ChildFanOut<n>(slots);
}

} // namespace em020dBody

namespace e2d = em020dBody;

// With a single action and an empty check, the body stays in ActIdle.
constinit const em020d::Handler em020d::ActionCheckTable[kActionCount] = {&em020d::CheckNone};
constinit const em020d::Handler em020d::ActionExecTable[kActionCount] = {&em020d::ActIdle};

em020d::em020d(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kMeshControls; ++i)
        meshCtrl_[i] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
    for (int i = 0; i < 2; ++i)
        extra_[i] = static_cast<cMotion*>(Member(ObjMem::Motion, i));
}

// Applied to the body first and then to everything it carries, so prop, arms and weak points match
// it. The forced sort key below works the same way.
void em020d::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    e2d::Carried(*this).SetMeshFloatPair(a, b);
}

void em020d::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    e2d::Carried(*this).SetSortKeyForced(v);
}

// em020d::Init. In: the pack "em020d.dat". Out: the idle playing, the
// effects, the mesh controls and both extra motions; 0 when the model does
// not load.
int em020d::Init()
{
    // Nothing has been registered yet at this point, so a failed load can simply return.
    if (FamilyBody::LoadModelAndLayers(*this, "em020d", e2d::kModel, e2d::kTextures) == 0)
        return 0;
    TargetManager::Add(this);
    flags.fetch_or(e2d::kObjectFlags);
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(e2d::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, e2d::kBankName, bank, bankSize);
    if (EspManager::HasBank(kOwner) == 0 && !e2d::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em020d] %s is not registered: its effects do not show\n", e2d::kBank);
    LoadSoundBank();
    previousPosition = Position();
    groundFlag = 1;
    defeated = 0;
    timeScale = timeScaleHandle.SetChannel(2);
    SetMeshFlag2(1);
    SetBatchValue(1);
    SetDrawLayer(8);
    SetSortKey(8);
    // The update right after a successful Play gives the model an idle pose before its first
    // frame. ActIdle starts the same motion again in its step 0.
    if (e2d::Names().Play(motion, e2d::kIdle, -1, 0.0f, 1.0f) != 0)
        motion.Update();
    SetAction(kModeNormal, 0, 0, 0);
    for (const auto& fx : e2d::kLoopEffects)
        EspManager::CallEffectOnObject(kOwner, fx[0], &timeScaleHandle, this, fx[1], this, 0);
    // Each control shows one mesh in group 0 and, where the pair has one, another in group 1.
    // Control 0 gets mesh 5 and then 11; control 2 gets only mesh 2, since its -1 must not reach
    // Add as a mesh number.
    for (int i = 0; i < kMeshControls; ++i)
        if (cMeshCtrl* c = meshControl(i)) {
            c->Add(*this, 0, e2d::kMeshPairs[i][0]);
            if (e2d::kMeshPairs[i][1] >= 0)
                c->Add(*this, 1, e2d::kMeshPairs[i][1]);
        }
    Hw::cHeap* heap = Hw::GetDefaultHeap();
    // Looked up once for both players, which differ only in the flag value given to Play.
    const MotFile extra = e2d::Names().FindMotion(e2d::kExtra);
    for (int i = 0; i < 2; ++i)
        if (cMotion* m = extraMotion(i)) {
            m->Bind(this, heap);
            m->AllocLayers();
            // Without the motion file the players are still bound and have their layers, so
            // StepExtraMotions can update them.
            if (extra)
                m->Play(extra, 0.0f, 0.0f, 1.0f, i == 1 ? 2u : 0u, 0);
        }
    // Its voices follow the core's bone.
    soundPart = em0200::kCoreBone;
    hp = 0;
    return 1;
}

// em020d::CreateChildren: wp0203 on bone 57, the arms, the core and em0205
// on their bones, em0200's weak points of the difficulty; none of the body
// and arms a target.
void em020d::CreateChildren()
{
    ObjSpawnInfo empty;
    if (cObj* w = ObjManager::Create(e2d::kWeapon, &empty, -1)) {
        // An object of another class is not attached or scaled, but it still goes into heldProp
        // below, so it is released with the rest.
        if (auto* weapon = dynamic_cast<cHeldWeapon*>(w)) {
            weapon->AttachTo(this, e2d::kHeldBone);
            // About a quarter turn, in radians.
            weapon->Angles().x = 1.5708f;
            weapon->Scale() = D3DXVECTOR4(100.0f, 100.0f, 100.0f, 1.0f);
            weapon->followActivity = 1;
        }
        heldProp.Set(w);
    }
    struct cPart {
        ePart slot;
        std::uint32_t id;
        int bone;
    };
    // Each entry names its own slot, so the order of this list decides only the order of creation.
    // A part that cannot be made leaves its slot empty, and later users test for that.
    for (const cPart p : {cPart{kPartArmA, em0200Arm::kIdA, em0200::kArmBoneA},
                          cPart{kPartArmB, em0200Arm::kIdB, em0200::kArmBoneB},
                          cPart{kPartCore, em0204::kId, em0200::kCoreBone}, cPart{kPartEm0205, e2d::kEm0205, 0}})
        if (cGameObj* part = MakePartOnBone(*this, p.id, p.bone))
            parts[p.slot].Set(part);
    // Slots the difficulty does not use stay empty, as do those whose object is not made or is not
    // an em020c. The slot number is kept as the index, so gaps are normal and slot 3 may be filled
    // while slot 2 is not.
    for (int slot = 0; slot < kWeakSlots; ++slot)
        if (em0200::WeakSlotUsed(slot, gGameProgress.difficulty))
            if (em020c* w = AsEm020c(MakePartOnBone(*this, em020c::kId, em0200::WeakPointBone(slot))))
                weakPoints[static_cast<std::size_t>(slot)].Set(em0200::AttachWeakPoint(*this, slot, *w));
    // Init put the body on the target list, so this flag is what keeps it from being targeted. The
    // arms exist only from here on, which is why theirs is cleared now.
    flags.fetch_and(~kFlagTargetable);
    for (std::size_t side : {std::size_t{kPartArmA}, std::size_t{kPartArmB}})
        if (cObj* arm = parts[side].Get())
            arm->flags.fetch_and(~kFlagTargetable);
}

void em020d::TickFrame()
{
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
}

void em020d::RunActions()
{
    ObjActionTable<em020d, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable);
}

// Clears the target flag and the hit points on every run, so a change made elsewhere lasts only
// until the next one. Root motion is applied on the starting frame as well.
void em020d::ActIdle()
{
    flags.fetch_and(~kFlagTargetable);
    hp = 0;
    if (step == 0) {
        e2d::Names().Play(motion, e2d::kIdle, -1, 0.0f, timeScale);
        // The arms get their idle through their command queues, once per start of the action. A
        // missing arm is skipped.
        for (std::size_t side : {std::size_t{kPartArmA}, std::size_t{kPartArmB}})
            if (em0200Arm* arm = AsEm0200Arm(parts[side].Get()))
                ObjCommandQueue::Push(arm, em0200Arm::kCommandMotion, e2d::kArmIdle);
        step = 1;
    } else {
        motion.Update();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Setting the action again takes ActIdle back to step 0, which restarts the motion and sends both
// arms their idle command anew.
void em020d::ReturnToIdle()
{
    ++returnsToIdle;
    SetAction(kModeNormal, 0, 0, 0);
}

void em020d::StepExtraMotions()
{
    for (int i = 0; i < 2; ++i)
        if (cMotion* m = extraMotion(i)) {
            // The speed is set before the step, so a change of time scale counts in the same
            // frame.
            m->SetSpeed(timeScale);
            m->Update();
        }
}

// The old position is saved before root motion can move the body. The time scale comes before the
// motions that use it, and the matrices are rebuilt last from the finished pose.
void em020d::Update()
{
    previousPosition = Position();
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    TickFrame();
    RunActions();
    StepExtraMotions();
    UpdateMatrices();
}

void em020d::PostUpdate()
{
    // In event mode, or when the app word asks for it, the matrices are rebuilt once more, to take
    // in changes made since Update.
    if (GameFlags::Test(em0200Shared::kAppWord, e2d::kMatricesEveryFrame) || IsMode(kModeEvent))
        UpdateMatrices();
    // The prop's scale of 100 is written anew each frame, so a change made elsewhere does not
    // last. An empty or retired prop is left alone.
    if (cObj* w = heldProp.Get(); w != nullptr && !w->IsRetired())
        if (auto* weapon = dynamic_cast<cGameObj*>(w))
            weapon->Scale() = D3DXVECTOR4(100.0f, 100.0f, 100.0f, 1.0f);
    for (int i = 0; i < kMeshControls; ++i)
        if (const cMeshCtrl* c = meshControl(i))
            c->Apply();
}

void em020d::ReleaseChildren()
{
    e2d::Carried(*this).Release();
}

// Passes 1 from Disable or 0 from Enable to all carried slots, with the body as their owner.
void em020d::SetDisabled(int flag)
{
    e2d::Carried(*this).SetDisabled(*this, flag);
}

// The carried objects go first, while the body they hang on is still whole; then the body itself
// and last its effect bank.
void em020d::Release()
{
    ReleaseChildren();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

void em020d::StartAt(cGameObj* boss, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation,
                     const D3DXVECTOR4& scale)
{
    if (boss == nullptr)
        return;
    boss->Position() = position;
    static_cast<void>(rotation);
    static_cast<void>(scale);
    HwDebugPrint("[em020d] started at (%.1f, %.1f, %.1f)\n", static_cast<double>(position.x),
                 static_cast<double>(position.y), static_cast<double>(position.z));
}

// The id is compared before the cast. Null, another id or another class gives null, so callers
// need only one test.
em020d* AsEm020d(cObj* object)
{
    return object != nullptr && object->objId == em020d::kId ? dynamic_cast<em020d*>(object) : nullptr;
}
