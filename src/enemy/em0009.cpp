/*
 * Sets up and poses a soldier that has no action, motion or hit code of its own here, with armour,
 * helmet, weapon and prop as child objects. Init loads the model and selects the intact mesh
 * groups, then CreateChildren fills the four slots that the mesh setters, Disable, Enable and
 * Release pass their calls on to. PostUpdate refreshes the matrices before the parts that depend
 * on them. The two look methods switch helmet, prop and body groups together, and the event
 * methods build and release mesh palettes around certain events.
 */
#include "enemy/em0009.h"

#include "enemy/em0000.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/ExpFile.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "weapon/EnemyWeaponCalls.h"


namespace {

constexpr const char* kModel = "em0009.dat\\em0000.wmb";
constexpr const char* kTextures = "em0009.dat\\em0000.wtb";
constexpr const char* kExpressions = "em0009.dat\\em0000.exp";
constexpr float kScale = 0.7f;
constexpr int kTimeChannel = 2;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr std::uint32_t kWp0100 = 0x30100, kWp0110 = 0x30110, kWp0120 = 0x30120, kWp0200 = 0x30200;
constexpr int kArmorBone = 0, kHelmetBone = 7, kWeaponBone = 3, kHeldPropBone = 8;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000;
constexpr int kPaletteEvents[] = {16, 32, 43, 124, 126};
// Both ends are inclusive, and the loops also stop at the mesh count: a model with 5 meshes has
// only 1 to 4 handled.
constexpr int kFirstPaletteMesh = 1, kLastPaletteMesh = 7;
// The intact soldier: the armour and the plain belt.
constexpr int kArmourController = 2, kArmourGroup = 2, kBeltPlainController = 3, kBeltPlainGroup = 1;
// The looks: mesh controllers 1 and 7 and the groups they show.
constexpr int kLookController = 1, kBeltController = 7;
constexpr int kGrabbedGroup = 2, kNormalGroup = 0;

// The flag is tested before the cast, and null passes through as null, so an empty slot or a
// failed creation can be handed in directly.
cGameObj* GameObjOf(cObj* o)
{
    return o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(o) : nullptr;
}

} // namespace

// The cast is unchecked; n must be below kMeshControllers.
cMeshCtrl& em0009::MeshController(int n) const
{
    return *static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, n));
}

void em0009::SetMeshFlag10(int on)
{
    cModel::SetMeshFlag10(on);
    FanOut(weaponMain, heldProp, armor, helmet).Each([on](cObj& o) { o.SetMeshFlag10(on); });
}

void em0009::SetMeshFlag20(int on)
{
    cModel::SetMeshFlag20(on);
    FanOut(weaponMain, heldProp, armor, helmet).Each([on](cObj& o) { o.SetMeshFlag20(on); });
}

void em0009::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(armor, helmet, weaponMain, heldProp).SetMeshFloatPair(a, b);
}

void em0009::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(armor, helmet, weaponMain, heldProp).SetSortKeyForced(v);
}

int em0009::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(kModel, &wmbSize);
    const void* wtb = FindFile(kTextures, &wtbSize);
    // Failure leaves before anything else is set up. The expressions are optional, and without
    // their file the setup goes on.
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    std::uint32_t expSize = 0;
    if (void* exp = FindFile(kExpressions, &expSize))
        expression.Bind(this, ExpFile::Make(exp, expSize));
    SetAllBoneFlags(1);
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    boneCtrls.Setup(this, heap != nullptr ? heap : Hw::GetDefaultHeap(), &colOwner);
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 1.0f);
    SetUpMeshes();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    return 1;
}

void em0009::SetUpMeshes()
{
    cMeshCtrl* c[kMeshControllers];
    for (int i = 0; i < kMeshControllers; ++i)
        c[i] = &MeshController(i);
    // The groups must be added before any can be selected. Every controller is then applied,
    // including those left on their starting group.
    em0000::AddPartMeshGroups(*this, c);
    MeshController(kArmourController).Select(kArmourGroup);
    MeshController(kBeltPlainController).Select(kBeltPlainGroup);
    for (cMeshCtrl* m : c)
        m->Apply();
}

void em0009::CreateChildren()
{
    // A bone below 0 means the caller attaches the object itself, as is done for the prop. On
    // failure the slot stays empty and null comes back.
    auto make = [this](cObjRef& slot, std::uint32_t id, const ObjSpawnInfo* spawn, int bone) -> cGameObj* {
        cGameObj* o = GameObjOf(ObjManager::Create(id, spawn, -1));
        if (o == nullptr)
            return nullptr;
        slot.Set(o);
        if (bone >= 0)
            o->AttachToBone(this, bone);
        return o;
    };
    if (cGameObj* a = make(armor, kWp0110, nullptr, kArmorBone))
        wp0110::LoadCloth(a, this);
    make(helmet, kWp0120, nullptr, kHelmetBone);
    make(weaponMain, kWp0100, nullptr, kWeaponBone);
    ObjSpawnInfo prop;
    // The offset travels in the spawn data, so the prop already has it when it is created and
    // attached.
    prop.position = D3DXVECTOR4(0.0f, 0.0f, -0.2f, 1.0f);
    if (cGameObj* p = make(heldProp, kWp0200, &prop, -1)) {
        cHeldWeapon::AttachTo(p, this, kHeldPropBone);
        cHeldWeapon::SetHeld(p, 1);
    }
    // This comes after the children are made because the call is passed on to them; made later,
    // they would miss it.
    SetMeshFlag10(1);
}

void em0009::PostUpdate()
{
    if (GameFlags::Test(kSceneWord, kObjectsFrozen))
        return;
    UpdateMatrices();
    boneCtrls.Update();
    expression.Update();
}

void em0009::Release()
{
    // The children are released before the base class lets go of the object they hang on.
    FanOut(armor, helmet, weaponMain, heldProp).Release();
    cEnemyObj::Release();
}

void em0009::Disable()
{
    FanOut(armor, helmet, weaponMain, heldProp).SetDisabled(*this, 1);
}

void em0009::Enable()
{
    FanOut(armor, helmet, weaponMain, heldProp).SetDisabled(*this, 0);
}

void em0009::SetMeshMark(int on)
{
    SetMeshFlag40000(on);
    // The held prop is left out, unlike in the other mesh setters.
    FanOut(armor, helmet, weaponMain).Each([on](cObj& o) { o.SetMeshFlag40000(on); });
}

void em0009::OnEventBegin(int kind)
{
    if (kind == 1)
        return;
    const int event = GetCurrentEventNumber();
    bool listed = false;
    // Palettes are built only for the listed event numbers: 43 builds them, 44 leaves the meshes
    // alone.
    for (int e : kPaletteEvents)
        listed = listed || e == event;
    if (!listed)
        return;
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    for (int i = kFirstPaletteMesh; i <= kLastPaletteMesh && i < GetMeshCount(); ++i)
        if (cModelMesh* mesh = GetMesh(i))
            mesh->BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
    eventPalettes = 1;
}

void em0009::OnEventEnd(int kind)
{
    static_cast<void>(kind);
    // This runs for every event, listed or not, so ReleasePalettes must cope with a mesh that has
    // none built.
    for (int i = kFirstPaletteMesh; i <= kLastPaletteMesh && i < GetMeshCount(); ++i)
        if (cModelMesh* mesh = GetMesh(i))
            mesh->ReleasePalettes();
    eventPalettes = 0;
}

// One value drives helmet and prop alike, so they appear and vanish together. The selections are
// made first and then all controllers are applied, which brings both changes in at once.
void em0009::ShowLook(int shown, int bodyGroup)
{
    wp0110::SetShown(GameObjOf(helmet.Get()), shown);
    cHeldWeapon::SetHeld(GameObjOf(heldProp.Get()), shown);
    MeshController(kLookController).Select(bodyGroup);
    MeshController(kBeltController).Select(kNormalGroup);
    for (int i = 0; i < kMeshControllers; ++i)
        MeshController(i).Apply();
}

// Hides the helmet and prop and puts controller 1 on group 2; ShowNormalLook undoes exactly this
// with 1 and group 0.
void em0009::ShowGrabbedLook()
{
    ShowLook(0, kGrabbedGroup);
}

void em0009::ShowNormalLook()
{
    ShowLook(1, kNormalGroup);
}
