// The actor's mesh flags (kept at binding, switched for the event, given
// back at release) and its cloth resets.

#include "event/Module.h"
#include "event/units/EventActor.h"
#include "event/units/EventActorIds.h"
#include "event/units/EventActorServices.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"

#include <algorithm>

using namespace EventActorIds;

namespace {

// ForEachRoom1d0Variant and SwitchMeshes reach this bit through SetMeshFlag10 when a whole object
// is switched, and through SetFlags when it is one mesh.
constexpr std::uint32_t kMeshVisibleFlag = 0x10;
constexpr std::uint32_t kMeshShadowFlag = 0x20;
// Keeps single-mesh shadow writes away: SwitchMeshes and RestoreMeshes test it before touching
// kMeshShadowFlag on a mesh. Visibility ignores it.
constexpr std::uint32_t kMeshShadowLocked = 0x80;
constexpr float kCompanionFollow = 0.002f;

// Counts from the top bit within a word, so the word itself must be picked with i / 32. Mesh 40 is
// word 1, bit 0x80000000 >> 8 = 0x00800000. Snapshot and restore both depend on this order.
std::uint32_t ActorMeshBit(int i) { return 0x80000000u >> (i % 32); }

struct cActorHiddenMesh {
    std::int32_t id;
    std::int32_t mesh;
};
// A row holds either a mesh index of the object itself or kPartnerMesh, which is no index and has
// to be resolved to another object first.
constexpr cActorHiddenMesh kHiddenMeshes[] = {
    {0x10000, 29},     {0x10010, 29}, {0x1004b, 29}, {0x10034, 11},      {0xb1002, 11},
    {0x10040, 6},      {0x20510, 6},  {0x10045, 18}, {0x10049, kPartnerMesh}, {0x10050, kPartnerMesh},
    {0x20500, 8},      {0x21000, 24}, {0xb0001, 4},  {0xb0009, 5},       {0xb1003, 17},
};

// Objects of room 0x1d0 that follow the player actor's meshes.
constexpr int kRoom1d0Variants[] = {kVariantA, kVariantPart, kVariantB};

} // namespace

// The closing -1 ends the scan in IsDefaultMeshActor, so new ids go before it.
const std::int32_t EventActorIds::DefaultMeshActorList[] = {
    0x10000, 0x10010, 0x10019, 0x1001a, 0x1001b, 0x10030, 0x10031, 0x10034, 0x10041, 0x10040, 0x10042,
    0x10045, 0x10049, 0x10050, 0x20000, 0x20009, 0x21000, 0xb0003, 0xb0001, 0xb0007, 0xb0009, 0xb0017,
    0xb0059, 0xb0075, 0xb007e, 0xb007f, 0xb008a, 0xb0101, 0xb0102, 0xb0103, 0xb0104, 0xb0129, 0xb013d,
    0xb0148, 0xb070f, 0xb1002, 0xb1003, 0x30000, 0x30020, 0x30030, 0x30031, 0x30130, -1,
};

bool EventActorIds::IsDefaultMeshActor(int id)
{
    for (const std::int32_t* p = DefaultMeshActorList; *p != -1; ++p)
        if (*p == id)
            return true;
    return false;
}

// Hands back the table value unresolved: 0x10045 gives 18, 0x10049 gives kPartnerMesh, an id
// without a row gives -1. Callers must handle both negative values before indexing.
int EventActorIds::HiddenMeshOf(int id)
{
    for (const cActorHiddenMesh& h : kHiddenMeshes)
        if (h.id == id)
            return h.mesh;
    return -1;
}

// Has to run before the first mesh switch, because RestoreMeshes treats these words as the state
// before the event. They are cleared first, so an actor without an object holds an all-off record.
void EventActor::SnapshotMeshes()
{
    for (int i = 0; i < kMeshWords; ++i)
        meshVisible[i] = meshShadow[i] = 0;
    cGameObj* o = GetObject();
    if (o == nullptr)
        return;
    if (o->GetMeshCount() > kMaxMeshes)
        Note("more than 192 meshes: only the first 192 are kept");
    // The same clamp stands in RestoreMeshes, which keeps i / 32 inside the kMeshWords arrays on
    // both sides.
    const int n = std::min(o->GetMeshCount(), kMaxMeshes);
    for (int i = 0; i < n; ++i) {
        const cModelMesh* m = o->GetMesh(i);
        // A missing mesh is recorded as off in both sets.
        const std::uint32_t f = m != nullptr ? m->GetFlags() : 0;
        if ((f & kMeshVisibleFlag) != 0)
            meshVisible[i / 32] |= ActorMeshBit(i);
        if ((f & kMeshShadowFlag) != 0)
            meshShadow[i / 32] |= ActorMeshBit(i);
    }
}

void EventActor::ApplyDefaultMeshes()
{
    if ((flags & kDefaultMeshes) != 0 || !IsDefaultMeshActor(objectId))
        return;
    // Set before the switches so that a repeated call does nothing; RestoreMeshes reads it to know
    // that everything was turned on.
    flags |= kDefaultMeshes;
    SetMeshVisible(-1, 1);
    SetMeshShadow(-1, 1);
}

// Switches the variants as whole objects, whichever mesh of the player was changed. Variants not
// present in the room are skipped.
void EventActor::ForEachRoom1d0Variant(int visible, int on) const
{
    if (!IsPlayer() || SceneManager::GetRoomId() != kRoom1d0)
        return;
    for (int id : kRoom1d0Variants) {
        cObj* v = ObjManager::FindByIdIndex(static_cast<std::uint32_t>(id), 0);
        if (v == nullptr)
            continue;
        if (visible != 0)
            v->SetMeshFlag10(on);
        else
            v->SetMeshFlag20(on);
    }
}

// One flag of one mesh, or of all (then the id's hidden mesh off again).
static void SwitchMeshes(cGameObj* o, int objectId, int mesh, int on, std::uint32_t flag)
{
    const bool visible = flag == kMeshVisibleFlag;
    // A named mesh is switched alone, and the hidden-mesh rule below does not apply to it.
    if (mesh >= 0) {
        cModelMesh* m = o->GetMesh(mesh);
        if (m != nullptr && (visible || (m->GetFlags() & kMeshShadowLocked) == 0))
            m->SetFlags(flag, on);
        return;
    }
    if (visible)
        o->SetMeshFlag10(on);
    else
        o->SetMeshFlag20(on);
    // Turning everything off already covers the hidden mesh, so only the on case goes further.
    if (on == 0)
        return;
    const int hidden = HiddenMeshOf(objectId);
    cGameObj* owner = o;
    int index = hidden;
    // For 0x10049 and 0x10050 the mesh to hide is mesh 1 of the partner object, not one of the
    // actor's own.
    if (hidden == kPartnerMesh) {
        owner = GetEventActorServices().GetActorPart(o, kMemberPartner, 0);
        index = 1;
    }
    // Leaves when the id has no hidden mesh (-1) or the partner is absent.
    if (owner == nullptr || index < 0)
        return;
    if (cModelMesh* m = owner->GetMesh(index))
        if (visible || (m->GetFlags() & kMeshShadowLocked) == 0)
            m->SetFlags(flag, 0);
}

void EventActor::SetMeshVisible(int mesh, int on)
{
    cGameObj* o = GetObject();
    if (o == nullptr)
        return;
    SwitchMeshes(o, objectId, mesh, on, kMeshVisibleFlag);
    ForEachRoom1d0Variant(1, on);
    // Without this mark RestoreMeshes returns early and the snapshot is not put back.
    flags |= kMeshesChanged;
}

void EventActor::SetMeshShadow(int mesh, int on)
{
    cGameObj* o = GetObject();
    if (o == nullptr)
        return;
    SwitchMeshes(o, objectId, mesh, on, kMeshShadowFlag);
    ForEachRoom1d0Variant(0, on);
    flags |= kMeshesChanged;
}

void EventActor::RestoreMeshes()
{
    cGameObj* o = GetObject();
    if ((flags & kMeshesChanged) == 0 || o == nullptr)
        return;
    // Takes back the all-on state first; the loop below then turns on again the meshes the
    // snapshot holds as on.
    if ((flags & kDefaultMeshes) != 0) {
        SetMeshVisible(-1, 0);
        SetMeshShadow(-1, 0);
        flags &= ~kDefaultMeshes;
    }
    const int n = std::min(o->GetMeshCount(), kMaxMeshes);
    for (int i = 0; i < n; ++i) {
        cModelMesh* m = o->GetMesh(i);
        if (m == nullptr)
            continue;
        m->SetFlags(kMeshVisibleFlag, (meshVisible[i / 32] & ActorMeshBit(i)) != 0 ? 1 : 0);
        if ((m->GetFlags() & kMeshShadowLocked) == 0)
            m->SetFlags(kMeshShadowFlag, (meshShadow[i / 32] & ActorMeshBit(i)) != 0 ? 1 : 0);
    }
    // The snapshot covers the actor's own object only, so the partner has no saved state and its
    // meshes are simply turned off.
    if (objectId == kPartnerOwnerA || objectId == kPartnerOwnerB)
        if (cGameObj* partner = GetEventActorServices().GetActorPart(o, kMemberPartner, 0)) {
            partner->SetMeshFlag10(0);
            partner->SetMeshFlag20(0);
        }
    ForEachRoom1d0Variant(1, 0);
    ForEachRoom1d0Variant(0, 0);
    // Cleared last because SetMeshVisible and SetMeshShadow above set it again.
    flags &= ~kMeshesChanged;
}

// Carries out the pending request bits on each cloth part found, then clears them all. With no
// object it returns before the clear, so the requests stay pending.
void EventActor::ApplyClothReset()
{
    cGameObj* o = GetObject();
    if (o == nullptr || clothRequests == 0)
        return;
    EventActorServices& svc = GetEventActorServices();
    for (int i = 0; i < kClothParts; ++i) {
        cCloth* c = svc.GetClothPart(o, i);
        if (c == nullptr)
            continue;
        if ((clothRequests & 0x1) != 0)
            c->ResetPointParameters();
        if ((clothRequests & 0x2) != 0) {
            // Player parts 10 to 13 and costume parts 0 to 3 get 0.002; the others get 0, for
            // example player part 9.
            const bool follows = (objectId == kPlayer && i >= 10 && i <= 13) || (objectId == kCostumePart && i <= 3);
            c->SetFollowFactor(follows ? kCompanionFollow : 0.0f);
        }
        if ((clothRequests & 0x4) != 0)
            c->ResetWindRecords();
        if ((clothRequests & 0x8) != 0)
            c->ClearLink();
    }
    // The player's follow request also drops the cloth-follow bit of the separate costume part
    // object; its other flags stay.
    if ((clothRequests & 0x2) != 0 && objectId == kPlayer)
        if (cGameObj* part = svc.GetActorPart(o, kMemberCostumePart, 0))
            part->flags.fetch_and(~kObjClothFollow);
    clothRequests = 0;
}
