/*
 * Builds a worn prop from the table row of its id and makes it follow the player's skeleton. Init
 * loads the model and any cloth, then pairs bones of equal number; PostUpdate follows the attach
 * parent and applies those links on unpaused frames, and UpdateCloth steps the cloth. Subclasses
 * hang their work on three hooks: InitOwn at the end of Init, and one step on either side of the
 * follow, both of which also run for a hidden prop.
 */
#include "weapon/cWeaponProp.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "weapon/WeaponBank.h"
#include "weapon/WeaponPlayerHooks.h"
#include "weapon/cPlayerWeapon.h"

#include <iterator>

namespace {

constexpr std::uint8_t kLinks0d[] = {0, 1, 2, 3, 4, 5, 6, 19};
constexpr std::uint8_t kLinks0e[] = {9,  10, 11, 12, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27,
                                     29, 30, 31, 32, 34, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46,
                                     47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62,
                                     63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 78};
// Three links, but the row reserves five slots, so here the slot count is given by hand instead of
// by Count.
constexpr std::uint8_t kLinks0f[] = {0, 6, 19};
constexpr std::uint8_t kLinks10[] = {0, 3, 4, 5, 6, 78};
constexpr std::uint8_t kLinks11[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 13, 14, 15,
                                     16, 19, 20, 21, 24, 25, 28, 29, 31, 33, 34, 35, 36};

// Takes the length from the array type, so a bone added to a list changes its row's link count
// with it.
template <std::size_t N>
constexpr int Count(const std::uint8_t (&)[N])
{
    return static_cast<int>(N);
}

// clang-format off
constexpr cWeaponProp::cPropRow kPropRows[] = {
    {0x3000d, "wp00a5.dat\\wp000d.wmb", "wp00a5.dat\\wp000d.wtb", "wp00a5.dat\\wp000d_0_0.clp",
     "wp00a5.dat\\wp000d_0_0.clh", kLinks0d, Count(kLinks0d), Count(kLinks0d)},
    {0x3000e, "wp00ab.dat\\wp000e.wmb", "wp00ab.dat\\wp000e.wtb", nullptr, nullptr, kLinks0e, Count(kLinks0e),
     Count(kLinks0e)},
    {0x3000f, "wp00a2.dat\\wp000f.wmb", "wp00a2.dat\\wp000f.wtb", "wp00a2.dat\\wp000f_0_0.clp", nullptr, kLinks0f,
     Count(kLinks0f), 5},
    {0x30010, "wp00a4.dat\\wp0010.wmb", "wp00a4.dat\\wp0010.wtb", nullptr, nullptr, kLinks10, Count(kLinks10),
     Count(kLinks10)},
    {0x30011, "wp00a3.dat\\wp0011.wmb", "wp00a3.dat\\wp0011.wtb", "wp00a3.dat\\wp0011_0_0.clp",
     "wp00a3.dat\\wp0011_0_0.clh", kLinks11, Count(kLinks11), Count(kLinks11)},
};
// clang-format on

constexpr std::uint32_t kMeshFlag8 = 8;
// GameFlags word 2 bit 30: a cut-scene runs.
constexpr std::uint32_t kCutSceneBit = 0x40000000u;
constexpr int kLookMeshes = 4;
// Effect number by look: looks 1 and 2 are crossed, so look 1 starts effect 2 and look 2 starts
// effect 1.
constexpr int kLookEffects[kLookMeshes] = {0, 2, 1, 3};
// Shared by two props: wp000d changes the draw state of these meshes in events, wp000f scrolls
// their texture.
constexpr int kEventMeshes[2] = {2, 3};
constexpr float kPropUvStep = 0.02f;

} // namespace

const cWeaponProp::cPropRow* cWeaponProp::Row(std::uint32_t id)
{
    for (const cPropRow& row : kPropRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

cCloth* cWeaponProp::Cloth() const
{
    return static_cast<cCloth*>(Member(ObjMem::Cloth, 0));
}

// Returns 0 for an id without a row or a model that does not load; otherwise the result is that of
// InitOwn.
int cWeaponProp::Init()
{
    row_ = Row(objId);
    if (row_ == nullptr)
        return 0;
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = cPlayerWeapon::PackFile(row_->model, &wmbSize);
    const void* wtb = cPlayerWeapon::PackFile(row_->textures, &wtbSize);
    if (wmb == nullptr || cObjMot::LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[cWeaponProp] %s does not load\n", row_->model);
        return 0;
    }
    // The cloth hangs on the player's body: none without a player.
    if (cCloth* cloth = Cloth(); cloth != nullptr && gPlayer != nullptr && row_->cloth != nullptr) {
        std::uint32_t size = 0;
        const void* clp = cPlayerWeapon::PackFile(row_->cloth, &size);
        cloth->LoadClp(clp, size, this, gPlayer, cPlayerWeapon::kClothWeight);
        if (row_->collision != nullptr) {
            const void* clh = cPlayerWeapon::PackFile(row_->collision, &size);
            cloth->LoadClh(clh, size, gPlayer);
        }
    }
    // The slots are reserved before the links are added, so a row's linkSlots must not be below
    // its linkCount.
    AllocBoneLinks(row_->linkSlots, ObjManager::Heap().GetHeap());
    UpdateMatrices();
    // A listed number for which the model has no bone is skipped, so the prop may end up with
    // fewer links than its row lists.
    for (int i = 0; i < row_->linkCount; ++i)
        if (GetBone(row_->links[i]) != nullptr)
            AddBoneLink(row_->links[i], row_->links[i], nullptr);
    SetDrawLayer(cPlayerWeapon::kOwnLayer);
    SetLightMask(cPlayerWeapon::kOwnSortKey);
    SetMeshFlag(kMeshFlag8, 0);
    // Runs last so that the hook finds the model, its meshes and the bone links in place.
    return InitOwn();
}

void cWeaponProp::PostUpdate()
{
    if (cPlayerWeapon::IsPlayerPaused() != 0)
        return;
    // A prop without a parent keeps its activity; this check hides it but does not show it again.
    if (cGameObj* player = GetAttachParent(); player != nullptr && player->IsActive() == 0)
        Deactivate();
    StepBeforeFollow();
    // Activity is read here, after the check above and the first hook, so a prop hidden in this
    // frame no longer follows. The attach and the matrices come before the links, which overwrite
    // single bones.
    if (IsActive() != 0) {
        UpdateAttach();
        UpdateMatrices();
        if (boneLinkCount > 0)
            ApplyBoneLinks(0);
    }
    // Outside the activity test on purpose of its users: wp000f ends its effect here once it is
    // hidden.
    StepAfterFollow();
}

void cWeaponProp::UpdateCloth()
{
    if (cPlayerWeapon::IsPlayerPaused() != 0 || clothEnabled == 0 || IsActive() == 0)
        return;
    // A fixed step of 1.0 a call: the cloth does not follow a time scale.
    if (cCloth* cloth = Cloth())
        cloth->Simulate(1.0f);
}

void wp000d::OnEventBegin(int value)
{
    static_cast<void>(value);
    for (int m : kEventMeshes)
        if (cModelMesh* mesh = GetMesh(m)) {
            mesh->SetFlags(kEventMeshFlag, 1);
            mesh->SetSortBias(kEventMeshOrder);
        }
}

void wp000d::OnEventEnd(int value)
{
    static_cast<void>(value);
    for (int m : kEventMeshes)
        if (cModelMesh* mesh = GetMesh(m)) {
            mesh->SetFlags(kEventMeshFlag, 0);
            mesh->SetSortBias(0);
        }
    ReleasePalettes();
}

int wp000e::InitOwn()
{
    auto* groups = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    if (groups == nullptr)
        return 1;
    // The arguments are the group, then the mesh. Without the mesh control member the prop still
    // loads, and StepAfterFollow then leaves its meshes alone.
    groups->Add(*this, 0, 3);
    groups->Add(*this, 0, 4);
    groups->Add(*this, 1, 1);
    groups->Add(*this, 1, 2);
    groups->Select(0);
    return 1;
}

void wp000e::StepAfterFollow()
{
    if (IsActive() == 0)
        return;
    auto* groups = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    if (groups == nullptr)
        return;
    const bool alt = GameFlags::Test(cPlayerWeapon::kAppWord, kCutSceneBit) || WeaponPlayer::AltPropGroup() != 0;
    groups->Select(alt ? 1 : 0);
    groups->Apply();
}

int wp000f::InitOwn()
{
    bankHeld_ = static_cast<std::uint32_t>(RegisterFileBank(kBankOwner, "wp000f", "wp00a2.dat\\wp000f.eff"));
    timeScale = timeScaleHandle.SetChannel(1);
    // No mesh has this look, so the first active frame sees look 0 as a change and starts its
    // effect.
    previousLook = kNoLook;
    cPlayerWeapon::PlayPackMotionOn(*this, "wp00a2.dat\\wp000f_000.mot", nullptr, 0.0f, 1.0f);
    return 1;
}

void wp000f::SetLook(std::uint32_t newLook)
{
    HideAllMeshes();
    // A look of 4 or more leaves all meshes hidden. It is still stored, so StepAfterFollow notices
    // the change and ends the old effect.
    if (newLook < kLookMeshes)
        ShowMesh(static_cast<int>(newLook));
    look = newLook;
}

void wp000f::StepBeforeFollow()
{
    // The scale is read first, so the motion runs at this frame's speed.
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (motion.GetMotion().IsValid())
        motion.Update();
}

void wp000f::StepAfterFollow()
{
    if (IsActive() != 0) {
        // Going from look 1 to 2 kills the running effect and clears the flag, and the next test
        // then starts effect kLookEffects[2], which is 1.
        if (look != previousLook) {
            EspManager::KillByKey(0, this, 0);
            effectFlag = 0;
        }
        if (effectFlag == 0) {
            // Set even for a look without an effect, so the start is tried once per look and not
            // each frame.
            effectFlag = 1;
            if (look < kLookMeshes)
                EspManager::CallEffectOnObject(kBankOwner, kLookEffects[look], &timeScaleHandle, this, 0, this, 0);
        }
        previousLook = look;
    } else if (effectFlag != 0) {
        // With the flag cleared, the effect starts again when the prop is next shown, even if the
        // look is the same.
        effectFlag = 0;
        EspManager::KillByKey(0, this, 0);
    }
    // Runs while hidden too. At 0.02 a frame the offset goes round in about 50 frames; subtracting
    // 1 instead of setting 0 keeps the remainder, so the scroll does not jump.
    uvOffset[1] += kPropUvStep;
    if (uvOffset[1] > 1.0f)
        uvOffset[1] -= 1.0f;
    for (int m : kEventMeshes)
        if (cModelMesh* mesh = GetMesh(m))
            mesh->SetUvScroll(uvOffset[0], uvOffset[1]);
}

void wp000f::Release()
{
    // The mark is cleared before the bank is given back, so a second Release does not give up the
    // same use twice.
    if (bankHeld_ != 0) {
        bankHeld_ = 0;
        EspManager::ReleaseBank(kBankOwner, 0);
    }
    cWeaponProp::Release();
}

int wp0010::InitOwn()
{
    SetCenterBone(5);
    return 1;
}

void wp0010::OnEventEnd(int value)
{
    static_cast<void>(value);
    ReleasePalettes();
}
