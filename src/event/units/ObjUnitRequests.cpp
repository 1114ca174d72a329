// The other units' requests on the actors, by actor number: every one
// checks the number against the actor count first.

#include "event/Module.h"
#include "event/units/EventActorIds.h"
#include "event/units/EventActorServices.h"
#include "event/units/ObjUnit.h"
#include "file/ObjectId.h"
#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

using namespace EventActorIds;

namespace {

// Owner id whose weapon parts are numbered by the kFive table in MemberOfPart instead of by the
// general switch.
constexpr int kPartnerOwnerOf5 = 0x20009;

// The member that answers a part id, or -1; index: the member's index.
int MemberOfPart(int ownerId, int partId, int partIndex, int* index)
{
    *index = 0;
    // This owner never reaches the switch below: its weapon index is the place in kFive, so part
    // 0x30110 gives index 3, and a part outside the five gives -1.
    if (ownerId == kPartnerOwnerOf5) {
        static constexpr int kFive[] = {0x30100, 0x30101, 0x30102, 0x30110, 0x30120};
        for (int i = 0; i < 5; ++i)
            if (kFive[i] == partId) {
                *index = i;
                return kMemberWeapon;
            }
        return -1;
    }
    switch (partId) {
    case 0x10011:
        return kMemberCostumePart;
    case 0x1001a:
        return kMemberCompanion1a;
    case 0x20101:
    case 0x20102:
    case 0x20103:
    case 0x20104:
        *index = partId - 0x20101;
        return kMemberChild;
    // Three part ids share one child array, each from its own first slot: 0x20301 from 0, 0x20302
    // from 11, 0x20303 from 14. Part 0x20302 with partIndex 2 gives slot 13. The other parts
    // ignore partIndex.
    case 0x20301:
        *index = partIndex;
        return kMemberChildArray;
    case 0x20302:
        *index = 11 + partIndex;
        return kMemberChildArray;
    case 0x20303:
        *index = 14 + partIndex;
        return kMemberChildArray;
    case 0x30100:
    case 0x30101:
        *index = partId - 0x30100;
        return kMemberWeapon;
    case 0x30109:
    case 0x30150:
        return kMemberHeldWeapon;
    case 0x30141:
        return kMemberWeapon30141;
    case 0x30182:
        return kMemberWeapon30182;
    case 0x50181:
    case 0x50182:
    case 0x50183:
    case 0x50184:
        *index = partId - 0x50181;
        return kMemberPart;
    case 0xb0002:
    case 0xb000a:
    case 0xb012f:
        return kMemberPartner;
    default:
        return -1;
    }
}

} // namespace

// Every request passes through here or through GetActorObject, which calls it. The limit is
// actorCount, not kActors, so an unbound slot is refused like a negative number. A const method
// can hand out a writable slot because the array is mutable.
EventActor* ObjUnit::Checked(int n, int report) const
{
    if (n >= 0 && n < actorCount)
        return &actors[n];
    if (report != 0)
        HwDebugPrint("[ObjUnit] actor number %d out of range (of %d) in %s", n, actorCount, module_->GetUnitName());
    return nullptr;
}

// The record number that the actor table finds is also the slot number. A missing table, an
// unknown id and a record beyond the bound actors all end in the same message and null.
EventActor* ObjUnit::FindActor(int id, int index)
{
    const ActorTable* table = module_->GetActorTable();
    const int n = table != nullptr ? table->Find(id, index) : -1;
    if (n < 0 || n >= actorCount) {
        // Preset so that the message has something to print even if no name gets written.
        char name[16] = "?";
        MakeObjectName(name, sizeof name, id);
        HwDebugPrint("[ObjUnit] no actor %s index %d in %s", name, index, module_->GetUnitName());
        return nullptr;
    }
    return &actors[n];
}

// Null has two meanings: a bad number, which is reported unless report is 0, or a valid slot that
// holds no object, which stays silent.
cGameObj* ObjUnit::GetActorObject(int n, int report) const
{
    const EventActor* a = Checked(n, report);
    return a != nullptr ? a->GetObject() : nullptr;
}

cGameObj* ObjUnit::GetReadyActorObject(int n) const
{
    cGameObj* o = GetActorObject(n);
    return o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0 ? o : nullptr;
}

cGameObj* ObjUnit::GetActorPart(int partId, int n, int partIndex) const
{
    cGameObj* owner = GetActorObject(n);
    if (owner == nullptr)
        return nullptr;
    int index = 0;
    // The owner's own object id picks the numbering, and the part id is remapped first, so the
    // cases in MemberOfPart have to be written as remapped ids.
    const int member = MemberOfPart(static_cast<int>(owner->objId), RemapObjectId(partId), partIndex, &index);
    if (member < 0)
        return nullptr;
    return GetEventActorServices().GetActorPart(owner, static_cast<eEventActorMember>(member), index);
}

// The frame is the event clock's, the same for every actor; the number only decides between it and
// -1.0f.
float ObjUnit::GetActorFrame(int n) const { return Checked(n) != nullptr ? module_->Env().GetFrame() : -1.0f; }

// The answer is 0 when nothing is missing and -1 when the motion is missing or the number is bad,
// so test it against 0. A soft event answers 0 without looking at the table.
int ObjUnit::IsActorMotionMissing(int n) const
{
    if (Checked(n) == nullptr)
        return -1;
    if (module_->Env().IsSoftEvent() != 0)
        return 0;
    return module_->GetActorTable()->GetCutMotion(n, module_->Env().GetCut(), 0) ? 0 : -1;
}

// A record whose actor number is bad counts as not due, so its caller passes over it.
int ObjUnit::IsRecordDue(const EventRecord& record, int mode) const
{
    return Checked(record.ActorNumber()) != nullptr ? module_->Env().IsRecordDue(record, mode) : 0;
}

int ObjUnit::IsRecordAhead(const EventRecord& record) const
{
    // The base class has to be named: an unqualified call would find this method again and recurse
    // without end.
    return Checked(record.ActorNumber()) != nullptr ? EventUnitBase::IsRecordAhead(record) : 0;
}

int ObjUnit::IsRecordReached(const EventRecord& record) const
{
    return Checked(record.ActorNumber()) != nullptr ? EventUnitBase::IsRecordReached(record) : 0;
}

void ObjUnit::SetActorPosRot(int n, const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int kind)
{
    if (EventActor* a = Checked(n))
        a->SetPosRot(position, angles, kind);
}

// Goes back to the placement stored in the slot, so a later SetSavedPositions changes where this
// puts the actor.
void ObjUnit::RestoreActorPlacement(int n)
{
    if (EventActor* a = Checked(n))
        a->SetPosRot(a->savedPosition, a->savedAngles, 0);
}

// Two flags can keep an actor disabled, kHeld from this request and kCutDisabled from its cut. The
// object is switched off only if neither was set yet, and switched on again only if the cut does
// not want it off.
void ObjUnit::SetActorHeld(int n, int hold)
{
    EventActor* a = Checked(n);
    if (a == nullptr)
        return;
    cGameObj* o = a->GetObject();
    if (hold != 0) {
        if ((a->flags & (EventActor::kCutDisabled | EventActor::kHeld)) == 0 && o != nullptr) {
            if (a->bindType == kCostumePart) {
                o->EventHide();
                GetEventActorServices().SetHiddenWord(o, 1);
            } else {
                o->Disable();
            }
        }
        // Set even when the slot has no object or the cut has disabled it already, so the hold is
        // remembered in both cases.
        a->flags |= EventActor::kHeld;
        return;
    }
    a->flags &= ~EventActor::kHeld;
    if ((a->flags & EventActor::kCutDisabled) == 0 && o != nullptr)
        o->Enable();
}

void ObjUnit::SetActorFlag4(int n, int on)
{
    // The flags word is atomic; setting or clearing one bit in a single step keeps changes made to
    // the other bits at the same time.
    if (cGameObj* o = GetActorObject(n)) {
        if (on != 0)
            o->flags.fetch_or(kObjFlag4);
        else
            o->flags.fetch_and(~kObjFlag4);
    }
}

// The player and the two bone-set owners take this differently: for the player, on clears the B
// bone flags and off sets them, while the owners get the value itself as a word. Any other actor
// is left alone.
void ObjUnit::SetActorBoneSetB(int n, int on)
{
    EventActor* a = Checked(n);
    cGameObj* o = a != nullptr ? a->GetObject() : nullptr;
    if (o == nullptr)
        return;
    // The inner if has its own else, so the else-if further down belongs to the player test.
    // Dropping the inner else would attach it to the wrong if.
    if (a->IsPlayer())
        if (on != 0)
            GetEventActorServices().ClearBoneFlagsB(o);
        else
            GetEventActorServices().SetBoneFlagsB(o);
    else if (a->objectId == kBoneSetOwnerA || a->objectId == kBoneSetOwnerB)
        GetEventActorServices().SetBoneSetWord(o, on);
}

void ObjUnit::KeepActorAction(int n)
{
    if (EventActor* a = Checked(n))
        a->flags |= EventActor::kKeepAction;
}

void ObjUnit::SetActorBaseSpeed(int n, float speed)
{
    if (EventActor* a = Checked(n))
        a->baseSpeed = speed;
}

void ObjUnit::SetActorMeshVisible(int n, int mesh, int on)
{
    if (EventActor* a = Checked(n))
        a->SetMeshVisible(mesh, on);
}

void ObjUnit::SetActorMeshShadow(int n, int mesh, int on)
{
    if (EventActor* a = Checked(n))
        a->SetMeshShadow(mesh, on);
}

void ObjUnit::CallActorEventHide(int n)
{
    if (cGameObj* o = GetActorObject(n))
        o->EventHide();
}

// Requests add up in clothRequests, so several callers can ask for different bits. The follow bit
// also acts at once, on the object's flags.
void ObjUnit::RequestClothReset(int n, std::uint32_t bits)
{
    EventActor* a = Checked(n);
    cGameObj* o = a != nullptr ? a->GetObject() : nullptr;
    if (o == nullptr)
        return;
    // Skipped while the slot still has an earlier follow request, whose flag was raised then. For
    // the player, the costume part is a separate object and needs the flag as well.
    if ((bits & kClothFollow) != 0 && (a->clothRequests & kClothFollow) == 0) {
        o->flags.fetch_or(kObjClothFollow);
        if (a->objectId == kPlayer)
            if (cGameObj* part = GetEventActorServices().GetActorPart(o, kMemberCostumePart, 0))
                part->flags.fetch_or(kObjClothFollow);
    }
    a->clothRequests |= bits;
}

void ObjUnit::ApplyClothReset(int n)
{
    if (EventActor* a = Checked(n))
        a->ApplyClothReset();
}

// Only the first four bytes of the request are read, as a signed command, and the pointer is not
// kept, so the caller may reuse its buffer.
void ObjUnit::SetActorHandOver(int n, const std::uint8_t* request)
{
    EventActor* a = Checked(n);
    if (a == nullptr || a->GetObject() == nullptr || request == nullptr)
        return;
    a->flags |= EventActor::kHandOver;
    a->handOverCommand = EventLayout::LoadS32(request);
}

void ObjUnit::SetDrawFlag40000(int mode)
{
    if (mode < 1 || mode > 3)
        return;
    for (int n = 0; n < actorCount; ++n) {
        cGameObj* o = actors[n].GetObject();
        if (o == nullptr)
            continue;
        const bool had = (actors[n].flags & EventActor::kHadMeshFlag40000) != 0;
        // Mode 3 goes by what the slot recorded at binding: an actor that had the flag gets 1, one
        // that had not gets 0. Mode 2 gives 0 whatever was recorded.
        o->SetMeshFlag40000(mode == 1 || (mode == 3 && had) ? 1 : 0);
    }
}
