/*
 * Drives a cloth piece worn over a carrier's body. Init loads the model and sets up mesh groups
 * and bone links; SetupCloth later loads the cloths against the carrier. In a frame, PostUpdate
 * takes on the carrier's attachment, activity and bones, while UpdateCloth shifts the cloths by
 * the carrier's move and then steps the selected one. SelectGroup ties the two sides together: it
 * shows a mesh group and hands the simulation to the second cloth. While the enemy pause bit is
 * set, the time scale, the following and the cloth all stand still.
 */
#include "weapon/wp0110.h"

#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/ExpFile.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/cPlayerWeapon.h"
#include "weapon/wp0120.h"

#include <cstdio>

namespace {

// Event numbers for which OnEventBegin builds the palettes; an event missing here leaves them
// unbuilt.
constexpr int kWornClothEvents[] = {2, 16, 21, 41, 43, 54, 76, 124, 126, 135, 225, 226, 227, 231};

// Own bone -> carrier bone.
struct cWornLink {
    int own;
    int carrier;
};
// The pair {5, 11} makes own bone 5 follow carrier bone 11. These eight pairs and the two
// expression pairs fill the ten slots of kLinkSlots exactly, so a further pair needs a larger
// kLinkSlots.
constexpr cWornLink kWornLinks[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 11}, {6, 18}, {7, 25}};
constexpr cWornLink kWornExpressionLinks[] = {{48, 12}, {49, 19}};

constexpr std::uint32_t kWornScaleBone = 2, kWornSphereScaleBone = 26;

// Mesh -> group.
constexpr int kWornMeshGroups[] = {0, 1, 1, 2, 3};

bool WornClothPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

void WornTag(std::uint32_t id, char (&tag)[8])
{
    // The low 16 bits name the files: 0x30112 gives "wp0112", six characters and the terminator,
    // which fits the eight bytes.
    std::snprintf(tag, sizeof tag, "wp%04x", static_cast<unsigned>(id & 0xffffu));
}

} // namespace

wp0110* AsWp0110(cObj* object)
{
    return dynamic_cast<wp0110*>(object);
}

cCloth* wp0110::Cloth(int n) const
{
    return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, n));
}

cMeshCtrl* wp0110::MeshCtrl() const
{
    return static_cast<cMeshCtrl*>(ObjClassMember(*this, ObjMem::MeshCtrl, 0));
}

int wp0110::Init()
{
    // An id outside the range ends Init before anything is loaded; a model that fails to load ends
    // it with 0 as well.
    if (objId < kFirstId || objId > kLastId)
        return 0;
    char tag[8];
    WornTag(objId, tag);
    if (cPlayerWeapon::LoadIdModel(*this, tag) == 0)
        return 0;
    if (objId == kExpressionId) {
        std::uint32_t size = 0;
        if (const void* exp = cPlayerWeapon::PackFile("wp0111.dat\\wp0111.exp", &size))
            expression.Bind(this, ExpFile::Make(exp, size));
    }
    if (objId == 0x30114 || objId == 0x30115)
        SetMeshFlag4(1);
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // The group table covers meshes 0 to 4, and a model with fewer meshes skips the absent ones.
    // Meshes 1 and 2 share group 1, so they show and hide together.
    if (cMeshCtrl* c = MeshCtrl())
        for (int m = 0; m < static_cast<int>(std::size(kWornMeshGroups)); ++m)
            if (GetMesh(m) != nullptr)
                c->Add(*this, kWornMeshGroups[m], m);
    SetMeshFlag2(1);
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    // The slots have to exist before the links below are added.
    AllocBoneLinks(kLinkSlots, ObjManager::Heap().GetHeap());
    for (const cWornLink& l : kWornLinks)
        AddBoneLink(l.own, l.carrier, nullptr);
    if (objId == kExpressionId)
        for (const cWornLink& l : kWornExpressionLinks)
            AddBoneLink(l.own, l.carrier, nullptr);
    clothSelect = 0;
    return 1;
}

void wp0110::SetupCloth(cGameObj* carrier)
{
    if (carrier == nullptr)
        return;
    char tag[8];
    WornTag(objId, tag);
    // The one-cloth id loads set 0 alone. For 0x30110, n = 1 names "wp0110.dat\wp0110_0_1.clp" and
    // the .clh beside it.
    const int sets = objId == kOneClothId ? 1 : kClothes;
    for (int n = 0; n < sets; ++n) {
        cCloth* cloth = Cloth(n);
        if (cloth == nullptr)
            continue;
        char clp[cPlayerWeapon::kPathSize], clh[cPlayerWeapon::kPathSize];
        std::snprintf(clp, sizeof clp, "%s.dat\\%s_0_%d.clp", tag, tag, n);
        std::snprintf(clh, sizeof clh, "%s.dat\\%s_0_%d.clh", tag, tag, n);
        std::uint32_t size = 0;
        // A missing file loads an empty cloth.
        const void* file = cPlayerWeapon::PackFile(clp, &size);
        cloth->LoadClp(file, size, this, carrier, cPlayerWeapon::kClothWeight);
        file = cPlayerWeapon::PackFile(clh, &size);
        cloth->LoadClh(file, size, carrier);
    }
    // Both cloths measure their scale on the piece's bone 2 and their
    // spheres' on the carrier's bone 26, as the carrier's own cloth does.
    for (int n = 0; n < kClothes; ++n)
        if (cCloth* cloth = Cloth(n)) {
            cloth->scaleBone = kWornScaleBone;
            cloth->sphereScaleBone = kWornSphereScaleBone;
        }
}

void wp0110::SelectGroup(int group)
{
    if (cMeshCtrl* c = MeshCtrl()) {
        c->Select(group);
        c->Apply();
    }
    // Set by a selection of any group and not cleared by a later one, so after the first break
    // stage the second cloth stays the simulated one until Init runs again.
    clothSelect = 1;
}

void wp0110::Update()
{
    if (!WornClothPaused())
        timeScale = timeScaleHandle.GetScale();
}

void wp0110::PostUpdate()
{
    if (WornClothPaused())
        return;
    // Following comes first, since it refreshes the attachment and matrices that the bone links
    // then build on.
    FollowCarrier(*this);
    if (boneLinkCount > 0)
        ApplyBoneLinks(0);
    if (objId == kExpressionId)
        expression.Update();
    if (cMeshCtrl* c = MeshCtrl())
        c->Apply();
}

void wp0110::UpdateCloth()
{
    if (WornClothPaused() || clothEnabled == 0)
        return;
    // Both cloths are moved, not just the selected one, so the idle one is still in place beside
    // the carrier when it is switched in. The w of 0 marks a displacement, not a point.
    if (const cGameObj* carrier = GetAttachParent()) {
        const D3DXVECTOR4& d = carrier->frameMoveDelta;
        for (int n = 0; n < kClothes; ++n)
            if (cCloth* cloth = Cloth(n))
                cloth->Translate(D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
    }
    const int n = clothSelect != 0 ? 1 : 0;
    // A skip is used up only when its own cloth is the selected one. A mark on cloth 1 made while
    // cloth 0 runs therefore waits, and costs cloth 1 its first step after the switch.
    if (skipStep[n] != 0) {
        skipStep[n] = 0;
        return;
    }
    if (cCloth* cloth = Cloth(n)) {
        cloth->Simulate(timeScale);
        ++clothSteps[n];
    }
}

void wp0110::ApplyWindForce(const D3DXVECTOR4& force)
{
    // The force goes to cloth 0 whichever cloth is selected; cloth 1 gets a skipped step instead.
    if (cCloth* cloth = Cloth(0))
        cloth->AddWindForce(force, 0.0f);
    skipStep[1] = 1;
}

void wp0110::EventHide()
{
    skipStep[0] = skipStep[1] = 1;
}

void wp0110::OnEventBegin(int kind)
{
    static_cast<void>(kind);
    const int number = GetCurrentEventNumber();
    for (int e : kWornClothEvents)
        if (e == number) {
            Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
            // Without a scene heap the palettes come from the default heap.
            BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
            return;
        }
}

void wp0110::OnEventEnd(int kind)
{
    static_cast<void>(kind);
    ReleasePalettes();
}

void wp0110::ShowStage(cGameObj* armour, int group)
{
    // A wp0110 goes through SelectGroup, which also switches its cloth; another class has just its
    // mesh group changed.
    if (wp0110* a = AsWp0110(armour)) {
        a->SelectGroup(group);
        return;
    }
    if (armour == nullptr)
        return;
    if (auto* c = static_cast<cMeshCtrl*>(ObjClassMember(*armour, ObjMem::MeshCtrl, 0))) {
        c->Select(group);
        c->Apply();
    }
}

void wp0110::ShowBreakStage1(cGameObj* armour)
{
    ShowStage(armour, 1);
}

void wp0110::ShowBreakStage3(cGameObj* armour)
{
    ShowStage(armour, 3);
}

void wp0110::ShowBreakStage4(cGameObj* armour)
{
    ShowStage(armour, 4);
}

int wp0110::BreakStage(const cGameObj* armour)
{
    const auto* c =
        armour != nullptr ? static_cast<const cMeshCtrl*>(ObjClassMember(*armour, ObjMem::MeshCtrl, 0)) : nullptr;
    return c != nullptr ? c->GetCurrent() : -1;
}

void wp0110::LoadCloth(cGameObj* weapon, cGameObj* owner)
{
    if (weapon == nullptr)
        return;
    if (wp0110* w = AsWp0110(weapon))
        w->SetupCloth(owner);
    EnemyWeaponCalls::Note(eEnemyWeaponOp::LoadCloth, weapon, 0, owner);
}

void wp0110::SetShown(cGameObj* piece, int on)
{
    if (piece == nullptr)
        return;
    wp0120::SetVisible(piece, on);
    EnemyWeaponCalls::Note(eEnemyWeaponOp::SetShown, piece, on, nullptr);
}
