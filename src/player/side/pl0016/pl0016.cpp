// The outfit overlays: load, children, the frame that follows the player's
// outfit and weapons, and release.

#include "player/side/pl0016/pl0016.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "player/pl0000.h"
#include "player/side/SidePackFiles.h"
#include "player/side/costume/cCostumePart.h"
#include "scene/GameProgress.h"
#include "scene/WeaponSetState.h"
#include "weapon/cPlayerWeapon.h"

#include <atomic>
#include <cstdio>

namespace {

constexpr int kAppWord = 2;
constexpr std::uint32_t kEventPlays = 0x40000000u;
constexpr int kPauseWord = 6;
constexpr std::uint32_t kPlayerSidePaused = 0x40000000u;

struct cOverlayRow {
    std::uint32_t id;
    const char* pack;
    const char* model;
};
constexpr cOverlayRow kRows[] = {
    {pl0016::kPl0016, "pl0016", "pl0016"}, {pl0016::kPl0017, "pl0017", "pl0017"},
    {pl0016::kPl003f, "pl003f", "pl003f"}, {pl0016::kPl0019, "pl0019", "pl0030"},
    {pl0016::kPl001b, "pl001b", "pl0066"}, {pl0016::kPl0032, "pl0032", "pl0032"},
};

const cOverlayRow* RowOf(std::uint32_t id)
{
    for (const cOverlayRow& r : kRows)
        if (r.id == id)
            return &r;
    return nullptr;
}

constexpr float kClothWeight = 0.5f;
constexpr int kPl0019Cloths[] = {0, 2, 3, 4};
constexpr char kPl0019ClothStem[] = "pl0030";
constexpr char kPl001bClothStem[] = "pl0041";
constexpr std::uint32_t kPl001a = 0x1001a, kPl0033 = 0x10033, kWp0030 = 0x30030;
constexpr int kPartBone = 6;
constexpr int kWeaponBones[pl0016::kWeapons] = {12, 18, 21, 25};
constexpr int kPl0032Hidden[] = {10, 11, 16, 18, 22, 17, 19, 23};
constexpr char kPl0032Bank[] = "pl0032";
constexpr char kPl0032BankMember[] = "pl0032.eff";
constexpr int kPl0032Effect = 0;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kSortKey = 2;
constexpr std::uint32_t kMeshFlag40 = 0x40u, kEventTag = 0x800000u;

// Mesh groups of pl0019 and pl001b: controller, group, mesh.
struct cGroupMesh {
    int ctrl, group, mesh;
};
constexpr cGroupMesh kGroupMeshes[] = {
    {0, 0, 16}, {0, 1, 18}, {0, 2, 20}, {0, 3, 22}, {1, 0, 17}, {1, 1, 19}, {1, 2, 21},
    {1, 3, 23}, {2, 0, 8},  {2, 0, 9},  {2, 1, 10}, {2, 1, 11}, {3, 0, 24},
};
constexpr int kStartGroups[pl0016::kMeshGroups] = {2, 2, 0, 0};
constexpr int kNoFootMesh = 9;
constexpr int kFootCode = 8;

// Bones that belong to the overlay's own cloth (not linked).
bool OwnClothBone(std::uint32_t id, int bone)
{
    if (id == pl0016::kPl0019)
        return bone >= 83 && bone <= 106;
    if (id == pl0016::kPl001b)
        return (bone >= 81 && bone <= 106) || (bone >= 111 && bone <= 142);
    return false;
}

// Group of controllers 0 and 1 by the hand weapon code.
int HandGroup(int code)
{
    if (code == 2 || code == 3 || code == 16)
        return 3;
    if (code == 10 || code == 11)
        return 1;
    return 2;
}

bool Paused()
{
    return GameFlags::Test(kPauseWord, kPlayerSidePaused);
}

std::atomic<int> gBankRefusalLogged{0};

} // namespace

pl0016* AsPl0016(cObj* object)
{
    return dynamic_cast<pl0016*>(object);
}

pl0000* pl0016::Player()
{
    return dynamic_cast<pl0000*>(gPlayer);
}

cCloth* pl0016::Cloth(int i) const
{
    return i >= 0 && i < kCloths ? static_cast<cCloth*>(Member(ObjMem::Cloth, i)) : nullptr;
}

cMeshCtrl* pl0016::MeshGroup(int i) const
{
    return i >= 0 && i < kMeshGroups ? static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i)) : nullptr;
}

cCostumePart* pl0016::CostumePart() const
{
    return AsCostumePart(costumePart.Get());
}

cPlayerWeapon* pl0016::Weapon(int i) const
{
    return i >= 0 && i < kWeapons ? dynamic_cast<cPlayerWeapon*>(weapons[i].Get()) : nullptr;
}

// pl0016::Init. In: the id's pack. Out: the model, the id's cloths, bank
// and meshes, the mesh groups, the bone links to the player's bones; 0 for
// an id of no overlay or a model that cannot be set up.
int pl0016::Init()
{
    const cOverlayRow* row = RowOf(objId);
    if (row == nullptr)
        return 0;
    cSidePackFile wmb, wtb;
    if (!SidePackFiles::FindModel(row->pack, row->model, &wmb, &wtb) ||
        LoadModel(wmb.data, wmb.size, wtb.data, wtb.size) == 0)
        return 0;
    if (objId == kPl0019) {
        for (int c : kPl0019Cloths) {
            const cSidePackFile clp = SidePackFiles::FindCloth(row->pack, kPl0019ClothStem, 0, c, "clp");
            if (clp.Found())
                Cloth(c)->LoadClp(clp.data, clp.size, this, this, kClothWeight);
        }
        HideMesh(27);
        HideMesh(25);
        cGameObj::SetMeshFlag10(1);
    } else if (objId == kPl001b) {
        for (int c = 0; c < 4; ++c) {
            const cSidePackFile clp = SidePackFiles::FindCloth(row->pack, kPl001bClothStem, 0, c, "clp");
            if (clp.Found())
                Cloth(c)->LoadClp(clp.data, clp.size, this, this, kClothWeight);
            if (c < 2)
                if (const cSidePackFile clh = SidePackFiles::FindCloth(row->pack, kPl001bClothStem, 0, c, "clh");
                    clh.Found())
                    Cloth(c)->LoadClh(clh.data, clh.size, this);
            const cSidePackFile clw = SidePackFiles::FindCloth(row->pack, kPl001bClothStem, 0, c, "clw");
            if (clw.Found())
                Cloth(c)->LoadClw(clw.data, clw.size, this);
        }
        cGameObj::SetMeshFlag10(1);
    } else if (objId == kPl0032) {
        const cSidePackFile eff = SidePackFiles::Find(row->pack, kPl0032BankMember);
        EspManager::RegisterBank(kPl0032, kPl0032Bank, eff.data, eff.size);
        // The overlay goes on without its bank; the refusal is told once.
        if (EspManager::HasBank(kPl0032) == 0 && gBankRefusalLogged.exchange(1) == 0)
            HwDebugPrint("[pl0016] pl0032: effect bank %s refused, the overlay shows no effect\n", kPl0032BankMember);
        EspManager::CallEffectOnObject(kPl0032, kPl0032Effect, &timeScaleHandle, this, -1, nullptr, 0);
        for (int n : kPl0032Hidden)
            HideMesh(n);
        SetMeshFlag2(1);
        SetMeshFlag4(1);
    }
    if (Dressed()) {
        for (const cGroupMesh& g : kGroupMeshes)
            MeshGroup(g.ctrl)->Add(*this, g.group, g.mesh);
        for (int i = 0; i < kMeshGroups; ++i)
            MeshGroup(i)->Select(kStartGroups[i]);
        SelectMeshGroups(Player());
    }
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    UpdateMatrices();
    const int bones = GetBoneCount();
    if (bones > 0 && AllocBoneLinks(bones, ObjManager::Heap().GetHeap()) != 0)
        for (int i = 0; i < bones; ++i) {
            const int id = GetBoneIdAt(i);
            if (id < 0 || OwnClothBone(objId, id))
                continue;
            AddBoneLink(id, id, nullptr);
        }
    weaponSetForced = 0;
    costumePart.Set(nullptr);
    for (cObjRef& w : weapons)
        w.Set(nullptr);
    showEnabled = 1;
    return 1;
}

void pl0016::CreateChildren()
{
    pl0000* player = Player();
    if (player == nullptr)
        return;
    if (objId != kPl0019 && objId != kPl001b && objId != kPl0032)
        return;
    AttachToBone(player, 0);
    if (objId == kPl0019 || objId == kPl0032) {
        cObj* made = ObjManager::Create(objId == kPl0019 ? kPl001a : kPl0033, nullptr, ObjManager::kCategoryAsTable);
        if (cCostumePart* part = AsCostumePart(made)) {
            part->AttachToBone(player, kPartBone);
            part->SetupCloth();
            costumePart.Set(part);
        }
    }
    if (!Dressed())
        return;
    for (int i = 0; i < kWeapons; ++i) {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = i;
        cObj* made = ObjManager::Create(kWp0030, &spawn, ObjManager::kCategoryAsTable);
        if (auto* w = dynamic_cast<cGameObj*>(made)) {
            w->AttachToBone(player, kWeaponBones[i]);
            weapons[i].Set(w);
        }
    }
}

void pl0016::HidePart()
{
    if (cCostumePart* part = CostumePart())
        part->visibleFlag = 0;
}

void pl0016::ShowPart()
{
    if (cCostumePart* part = CostumePart())
        part->visibleFlag = 1;
}

void pl0016::GiveBackWeaponSet(pl0000* player)
{
    if (weaponSetForced == 0)
        return;
    weaponSetForced = 0;
    if (player != nullptr)
        player->LeaveWeaponSet2();
}

// pl0016::PreUpdate. In: the player (through gPlayer) and its outfit,
// showEnabled. Out: active and the part shown only with a player in outfit
// 0x10000 or 0x10020; the third weapon set forced for pl0019 and pl001b,
// given back once the player is gone.
void pl0016::PreUpdate()
{
    if (Paused())
        return;
    pl0000* player = Player();
    if (player == nullptr || showEnabled == 0) {
        GiveBackWeaponSet(player);
        Deactivate();
        HidePart();
        return;
    }
    Activate();
    if (Dressed()) {
        player->overlayWords.weaponSet = 1;
        player->EnterWeaponSet2();
        weaponSetForced = 1;
    }
    ShowPart();
    if (player->objId == kOutfitA || player->objId == kOutfitB) {
        player->overlayWords.shown = 1;
    } else {
        Deactivate();
        HidePart();
    }
}

void pl0016::PostUpdate()
{
    if (Paused())
        return;
    pl0000* player = Player();
    bool hidden = false;
    if (player != nullptr) {
        if ((objId == kPl0019 || objId == kPl0032 || objId == kPl001b) && player->overlayWords.hidden != 0) {
            Deactivate();
            HidePart();
            hidden = true;
        }
        if (cCostumePart* part = CostumePart())
            part->SetClothMode(player->clothModeWord, 0);
    }
    for (int i = 0; i < kWeapons; ++i)
        if (cPlayerWeapon* w = Weapon(i))
            (hidden ? w->deactivateRequest : w->activateRequest) = 1;
    if (IsActive() != 0) {
        UpdateAttach();
        UpdateMatrices();
        if (objId != kPl0032)
            ApplyBoneLinks(0);
    }
    if (Dressed() && player != nullptr)
        SelectMeshGroups(player);
}

// The mesh groups by the player's weapons: controllers 0 and 1 by the hand
// weapon (group 0 in events and the event pose), 3 hides mesh 24 with foot
// code 8 outside events, 2 the sleeve.
void pl0016::SelectMeshGroups(pl0000* player)
{
    if (player == nullptr)
        return;
    const bool event = GameFlags::Test(kAppWord, kEventPlays);
    const WeaponSetState& sets = gGameProgress.weaponSets;
    if (event || player->overlayWords.eventPose != 0) {
        MeshGroup(0)->Select(0);
        MeshGroup(1)->Select(0);
    } else {
        const int hand = HandGroup(sets.GetActiveWeapon(0));
        for (int c = 0; c < 2; ++c)
            MeshGroup(c)->Select(player->overlayWords.groupOverride[c] != 0 ? 1 : hand);
    }
    MeshGroup(3)->Select(!event && sets.GetActiveWeapon(1) == kFootCode ? kNoFootMesh : 0);
    MeshGroup(2)->Select(event || player->overlayWords.sleeve != 0 ? 1 : 0);
    for (int i = 0; i < kMeshGroups; ++i)
        MeshGroup(i)->Apply();
}

void pl0016::SerialUpdate()
{
    if (Paused() || IsActive() == 0)
        return;
    if (objId == kPl0032) {
        ApplyBoneLinks(0);
        return;
    }
    if (Dressed())
        for (int i = 0; i < kCloths; ++i)
            Cloth(i)->Simulate(1.0f);
}

void pl0016::SetDisabled(int on)
{
    if (on != 0)
        flags.fetch_or(kFlagDisabled);
    else
        flags.fetch_and(~kFlagDisabled);
    if (cCostumePart* part = CostumePart())
        on != 0 ? part->Disable() : part->Enable();
    for (cObjRef& w : weapons)
        if (cObj* o = w.Get())
            on != 0 ? o->Disable() : o->Enable();
}

void pl0016::SetMeshFlag10(int on)
{
    cGameObj::SetMeshFlag10(on);
    if (Dressed())
        for (cObjRef& w : weapons)
            if (cObj* o = w.Get())
                o->SetMeshFlag10(on);
}

void pl0016::SetMeshFlag20(int on)
{
    cGameObj::SetMeshFlag20(on);
    if (Dressed())
        for (cObjRef& w : weapons)
            if (cObj* o = w.Get())
                o->SetMeshFlag20(on);
}

void pl0016::OnEventBegin(int kind)
{
    if (!Dressed() || kind == 1)
        return;
    for (int n : {9, 11})
        if (cModelMesh* m = GetMesh(n)) {
            m->SetFlags(kMeshFlag40, 0);
            m->SetFlags(kEventTag, 1);
        }
    for (int n : {6, 13})
        if (cModelMesh* m = GetMesh(n))
            m->SetFlags(kEventTag, 1);
}

void pl0016::OnEventEnd(int kind)
{
    if (!Dressed() || kind == 1)
        return;
    for (int n : {9, 11})
        if (cModelMesh* m = GetMesh(n)) {
            m->SetFlags(kMeshFlag40, 1);
            m->SetFlags(kEventTag, 0);
        }
    for (int n : {6, 13})
        if (cModelMesh* m = GetMesh(n))
            m->SetFlags(kEventTag, 0);
}

// pl0016::Release: the children retired, the weapon set given back (once,
// and only to a player that is still there), pl0032's bank released.
void pl0016::Release()
{
    for (cObjRef* ref : {&costumePart, &weapons[0], &weapons[1], &weapons[2], &weapons[3]}) {
        if (cObj* o = ref->Get()) {
            o->Deactivate();
            o->Retire();
        }
        ref->Set(nullptr);
    }
    if (Dressed())
        GiveBackWeaponSet(Player());
    else if (objId == kPl0032)
        EspManager::ReleaseBank(kPl0032, 0);
    cGameObj::Release();
}
