/*
 * Ties one actor record of an event to a game object, prepares that object and undoes the
 * preparation on release. Bind fills the slot, and Setup runs Attach, which gets the object
 * through BindSoft for a soft event and through Spawn otherwise. The flags word carries the state
 * between the two halves: binding records what it found and which steps it took, and Release with
 * its helpers reads those bits to decide what to put back. The object is reached through
 * GetObject, which can turn null between frames, so its result has to be tested.
 */
#include "event/units/EventActor.h"

#include "event/Module.h"
#include "event/units/EventActorServices.h"
#include "event/units/EventActorIds.h"
#include "event/units/ObjUnit.h"
#include "file/ObjectId.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/cGameObj.h"
#include "scene/BattleEntries.h"
#include "scene/SceneManager.h"

#include <cstdio>

using namespace EventActorIds;

namespace {

using EventLayout::LoadF32;
using EventLayout::LoadS32;

// Actor record fields.
constexpr std::size_t kRecordLookup = 0x08;
constexpr std::size_t kRecordEntry = 0x0c;
constexpr std::size_t kRecordOwnerId = 0x10;
constexpr std::size_t kRecordOwnerIndex = 0x14;
constexpr std::size_t kRecordScale = 0x18;
// Lookup kinds of a soft event's actor record.
constexpr int kLookupPlaced = 1, kLookupPart = 2, kLookupSpawned = 3;
// A control record that places its actor from an enemy-set entry.
constexpr std::size_t kControlType = 0x20;
constexpr std::size_t kControlSetOption = 0x2c;
constexpr std::size_t kControlFlags = 0x28;
constexpr std::size_t kControlSet = 0x30;
constexpr std::size_t kControlEntry = 0x34;
constexpr std::size_t kControlBytes = 0x38;
// The placement registry's "current area room".
constexpr int kCurrentAreaRoom = -2;

// Builds the value byte by byte, low byte first, so the address needs no alignment.
std::uint16_t ActorLoadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

} // namespace

// ---- the slot and its object ----

void EventActor::Init()
{
    // Forgets an earlier object without restoring it. Undoing the event's changes is the work of
    // Release, which needs the flags and record that are reset below.
    ClearObject();
    actorNumber = -1;
    record = nullptr;
    dataId = objectId = bindType = subIndex = 0;
    spawnWordA = spawnWordB = 0;
    scale = 1.0f;
    flags = 0;
    motion = nullptr;
    lastRootPosition = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    savedPosition = savedAngles = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    handOverCommand = 0;
    baseSpeed = 1.0f;
    for (int i = 0; i < kMeshWords; ++i)
        meshVisible[i] = meshShadow[i] = 0;
    for (std::uint32_t& w : cutSeen)
        w = 0;
    clothRequests = 0;
}

// An object counts as gone once it is retired or its serial differs from the one SetObject noted,
// which catches a different object turning up behind the stored reference. The cast relies on
// SetObject accepting nothing but game objects.
cGameObj* EventActor::GetObject() const
{
    cObj* o = object_.Get();
    if (o == nullptr || o->serial != serial_ || o->IsRetired())
        return nullptr;
    return static_cast<cGameObj*>(o);
}

void EventActor::SetObject(cGameObj* o)
{
    object_.Set(o);
    serial_ = o != nullptr ? o->serial : 0;
    bound_ = o != nullptr;
}

void EventActor::ClearObject()
{
    object_.Set(nullptr);
    serial_ = 0;
    bound_ = false;
    live_ = nullptr;
    cutFlags_ = 0;
    takeCut_ = -1;
    rootNode = nullptr;
    motion = nullptr;
}

// Refreshes live_. The bound_ flag tells a slot that never had an object from one that lost it:
// the loss is noted once, because ClearObject resets bound_ and the next call leaves early.
int EventActor::KeepsLiveObject()
{
    live_ = nullptr;
    if (!bound_)
        return 0;
    live_ = GetObject();
    if (live_ != nullptr)
        return 1;
    Note("retired");
    ClearObject();
    return 0;
}

void EventActor::Note(const char* what) const
{
    char name[16] = "?";
    MakeObjectName(name, sizeof name, objectId);
    HwDebugPrint("[ObjUnit] actor %d (%s index %d): %s", actorNumber, name, subIndex, what);
}

bool EventActor::IsNumbered() const { return module->GetKind() == 0; }
bool EventActor::IsBackground() const { return module->Env().IsBackground() != 0; }
bool EventActor::IsSoft() const { return module->Env().IsSoftEvent() != 0; }
int EventActor::CurrentCut() const { return module->Env().GetCut(); }

// ---- binding ----

void EventActor::Bind(int n, const std::uint8_t* actorRecord, const ActorReplacement& replacements)
{
    Init();
    actorNumber = n;
    record = actorRecord;
    dataId = LoadS32(actorRecord);
    subIndex = LoadS32(actorRecord + 4);
    objectId = replacements.GetId(dataId, subIndex);
    spawnWordA = replacements.GetSpawnWordA(dataId, subIndex);
    spawnWordB = replacements.GetSpawnWordB(dataId, subIndex);
    scale = LoadF32(actorRecord + kRecordScale);
    // A zero scale in the record stands for no scaling.
    if (scale == 0.0f)
        scale = 1.0f;
    // Spawn switches on bindType. For a data-bound id the record's own id picks the case even when
    // a replacement changed objectId; for other ids the replacement picks it.
    bindType = IsDataBound(dataId) ? dataId : objectId;
}

void EventActor::Setup()
{
    // Has to be set before Attach, because Spawn tests it to leave a background event's player out
    // of event mode and its flags unchanged.
    if (IsPlayer() && IsBackground())
        flags |= kLeftAlone;
    Attach();
}

void EventActor::Attach()
{
    // Selects the substitution for this actor before binding, since CreateOrSubstitute asks
    // whether a row is selected.
    module->Substitution().Select(objectId, subIndex);
    if (IsSoft())
        BindSoft();
    else
        Spawn();
    cGameObj* o = GetObject();
    if (o == nullptr)
        return;
    // kToldBegin pairs this call with OnEventEnd in Release, so an object that was not told of the
    // beginning is not told of the end.
    if (!IsBackground()) {
        o->OnEventBegin(module->GetNumber());
        flags |= kToldBegin;
    }
    o->flags.fetch_or(kObjInEvent);
    baseSpeed = o->motion.GetSpeed();
    savedPosition = o->Position();
    savedAngles = o->Angles();
    // Taken before ApplyDefaultMeshes, so that the snapshot shows the meshes as they were before
    // the event's defaults.
    SnapshotMeshes();
    const EventTrack* light = module->GetTrack(kTrackLight);
    // A numbered event gets the default meshes in any case; other kinds need a light track with a
    // header or config flag 0x40.
    if ((light != nullptr && light->GetHeader() != nullptr) || IsNumbered() || module->Config().TestFlag(0x40) != 0)
        ApplyDefaultMeshes();
    // An object without bones, or with a null first bone, uses its own root, so rootNode is set
    // after a successful Attach.
    rootNode = o->GetBoneCount() > 0 ? o->GetBone(0) : nullptr;
    if (rootNode == nullptr)
        rootNode = &o->Root();
    char line[96];
    char name[16] = "?";
    MakeObjectName(name, sizeof name, objectId);
    std::snprintf(line, sizeof line, "[ObjUnit] event %d:%02x: actor %d bound: %s index %d", module->GetKind(),
                  module->GetNumber(), actorNumber, name, subIndex);
    HwDebugNotice(line);
}

// The spawn record of a numbered event's actor: an enemy-set entry's
// placement when a control record asks for it, the spawn words and the
// event bit.
static void FillActorSpawn(const Module& module, const EventActor& actor, ObjSpawnInfo* info)
{
    info->Init();
    const EventTrack* control = module.GetTrack(kTrackControl);
    // The set and entry numbers sit at 0x30 and 0x34, so a track with records shorter than 0x38
    // bytes is not searched.
    if (control != nullptr && control->RecordBytes() >= kControlBytes) {
        for (int i = 0; i < control->Count(); ++i) {
            const std::uint8_t* r = control->GetRecord(i);
            // Matches on the id from the actor record, not on the replaced objectId, so a
            // replacement keeps the placement written for the original actor. A matching record
            // that asks for no placement is passed over and the search goes on.
            if (LoadS32(r) != actor.dataId || LoadS32(r + 4) != actor.subIndex)
                continue;
            if (LoadS32(r + kControlType) == 1 && (EventLayout::LoadU32(r + kControlFlags) & 1) != 0) {
                FillSpawnFromEnemySet(info, ActorLoadU16(r + kControlSet), ActorLoadU16(r + kControlEntry),
                                      LoadS32(r + kControlSetOption));
                break;
            }
        }
    }
    // Written after the enemy-set fill, so the actor's own words replace whatever the entry may
    // have put there.
    info->spawnWordA = static_cast<std::uint32_t>(actor.spawnWordA);
    info->spawnWordB = static_cast<std::uint32_t>(actor.spawnWordB);
    info->spawnFlagByte |= 1;
}

cGameObj* EventActor::CreateOrSubstitute(const ObjSpawnInfo& info)
{
    const EvObjSubstitution& s = module->Substitution();
    // A selected row decides alone and nothing is created. Its object does not get kSpawned, so
    // the release leaves it in existence instead of retiring it.
    if (s.HasRow() != 0)
        return s.FindObject(*module);
    cObj* o = ObjManager::Create(static_cast<std::uint32_t>(objectId), &info, ObjManager::kCategoryAsTable);
    if (o == nullptr || (o->flags.load() & cObj::kFlagGameObj) == 0)
        return nullptr;
    flags |= kSpawned;
    return static_cast<cGameObj*>(o);
}

void EventActor::Spawn()
{
    ObjSpawnInfo info;
    FillActorSpawn(*module, *this, &info);
    EventActorServices& svc = GetEventActorServices();
    cGameObj* player = SceneManager::GetPlayerObject();
    cGameObj* o = nullptr;
    // Player, companion and weapon cases borrow an object that already exists, so kSpawned stays
    // clear for them. An object still null after the switch leaves the slot unbound.
    switch (bindType) {
    case kPlayer:
    case kPlayerAlt:
        o = player;
        break;
    case kVariantA:
    case kVariantB:
        o = CreateOrSubstitute(info);
        if (player != nullptr) {
            svc.SetWeaponForced(player, 2, 0);
            svc.SetWeaponForced(player, 3, 0);
        }
        break;
    case kCompanionA:
        o = unit_->GetPlayerCompanionA();
        break;
    case kCompanionB:
        o = unit_->GetPlayerCompanionB();
        break;
    case kPlayerWeapon:
        o = player != nullptr && subIndex >= 0 && subIndex < 4 ? svc.GetWeaponObject(player, subIndex) : nullptr;
        break;
    case kOwnerWeapon:
        if (subIndex >= 0 && subIndex < 4)
            if (cGameObj* owner = module->FindActor(kWeaponOwner, 0))
                o = svc.GetActorPart(owner, kMemberWeapon, subIndex);
        break;
    case kEvent17Weapon:
        o = module->GetNumber() == kEvent17 ? module->GetActorPart(objectId, kEvent17Owner, subIndex, 0)
                                            : CreateOrSubstitute(info);
        break;
    default:
        o = CreateOrSubstitute(info);
        break;
    }
    if (o == nullptr)
        return;
    SetObject(o);
    // Comes before event mode is entered, so the bits it records describe the object as the event
    // found it.
    if ((flags & kLeftAlone) == 0)
        NeutraliseObject(o);
    if (o->GetMeshFlag40000() != 0)
        flags |= kHadMeshFlag40000;
    switch (bindType) {
    case kPlayer:
    case kPlayerAlt:
        for (int i = 0; i < 4; ++i)
            svc.SetWeaponHeld(o, 1, i);
        svc.ResetForEvent(o);
        if ((flags & kLeftAlone) == 0) {
            EnterEventMode(o);
            svc.EndEventEffect(o);
        }
        break;
    case kCostumePart:
        if ((flags & kLeftAlone) == 0)
            EnterEventMode(o);
        break;
    case kVariantPart:
        break;
    default:
        // An object that follows a partner is held back here. CheckPartnerLink puts it in event
        // mode once the partner is found.
        if ((o->flags.load() & kObjFollowsPartner) == 0)
            EnterEventMode(o);
        break;
    }
}

// Records each state in the actor's flags before clearing it on the object; Restore reads the same
// bits. Swapping the two steps would lose the old values.
void EventActor::NeutraliseObject(cGameObj* o)
{
    const std::uint32_t f = o->flags.load();
    if ((f & cObj::kFlagDisabled) != 0)
        flags |= kWasDisabled | kIdle | kCutDisabled;
    if ((f & kObjFlag2) != 0)
        flags |= kHadFlag2;
    if ((f & kObjFlag4) != 0)
        flags |= kHadFlag4;
    if (o->GetMeshFlag8() != 0)
        flags |= kHadMeshFlag8;
    if (o->IsAttachSuspended() != 0)
        flags |= kAttachWasSuspended;
    o->flags.fetch_and(~(kObjFlag2 | kObjFlag4));
    o->SetMeshFlag8(0);
    o->ClearMeshFlag8000(0);
    o->SetMeshFlag8000(0);
    // Paired with OnMoveObjList::Resume in Restore. Both sides are skipped for an actor with
    // kLeftAlone.
    OnMoveObjList::Suspend(o);
}

void EventActor::EnterEventMode(cGameObj* o)
{
    // Makes repeated calls harmless: the object enters event mode once until LeaveEventMode clears
    // the bit.
    if ((flags & kInEventMode) != 0)
        return;
    o->EnterEventMode();
    flags |= kInEventMode;
}

void EventActor::LeaveEventMode(cGameObj* o)
{
    // Asks the object for its actual mode, because it may have left event mode by other means. The
    // actor's bit is cleared either way.
    if (o->IsMode(cObj::kModeEvent))
        o->LeaveEventMode();
    flags &= ~kInEventMode;
}

void EventActor::BindSoft()
{
    cGameObj* o = nullptr;
    if (IsPlayer()) {
        o = SceneManager::GetPlayerObject();
        if (o != nullptr && !IsBackground()) {
            GetEventActorServices().ResetForEvent(o);
            GetEventActorServices().EndEventEffect(o);
        }
    } else {
        const int entry = LoadS32(record + kRecordEntry);
        switch (LoadS32(record + kRecordLookup)) {
        case kLookupPlaced: {
            cObj* placed = ObjSetFindObj(static_cast<std::uint32_t>(objectId), entry, kCurrentAreaRoom);
            // The registry returns a plain cObj, so the flag is tested before the cast.
            if (placed != nullptr && (placed->flags.load() & cObj::kFlagGameObj) != 0) {
                o = static_cast<cGameObj*>(placed);
                if (ObjSetIsPinned(static_cast<std::uint32_t>(objectId), entry, kCurrentAreaRoom) != 0)
                    Note("placement already used by an event");
                // RestoreSoft unpins with the same id, entry and room, so these three values must
                // stay in step on both sides.
                ObjSetPin(static_cast<std::uint32_t>(objectId), entry, kCurrentAreaRoom);
            }
            break;
        }
        case kLookupPart:
            o = module->GetActorPart(objectId, LoadS32(record + kRecordOwnerId), LoadS32(record + kRecordOwnerIndex),
                                     entry);
            break;
        case kLookupSpawned: {
            ObjSpawnInfo info;
            FillActorSpawn(*module, *this, &info);
            // The record's scale is applied evenly to all three axes. Bind has already turned 0
            // into 1.
            info.scale[0] = info.scale[1] = info.scale[2] = scale;
            o = CreateOrSubstitute(info);
            break;
        }
        default:
            break;
        }
    }
    if (o == nullptr)
        return;
    SetObject(o);
    // Unlike NeutraliseObject, this notes the flags without clearing them on the object. A
    // disabled object is marked kHeld instead of kWasDisabled.
    const std::uint32_t f = o->flags.load();
    if ((f & cObj::kFlagDisabled) != 0)
        flags |= kHeld;
    if ((f & kObjFlag2) != 0)
        flags |= kHadFlag2;
    if ((f & kObjFlag4) != 0)
        flags |= kHadFlag4;
    if (o->GetMeshFlag40000() != 0)
        flags |= kHadMeshFlag40000;
}

void EventActor::CheckPartnerLink()
{
    cGameObj* o = GetObject();
    if (o == nullptr || (o->flags.load() & kObjFollowsPartner) == 0)
        return;
    // Without a partner the actor is released at once, and the return keeps the released object
    // from being put into event mode.
    if (GetEventActorServices().FindPartner(o) == 0) {
        Note("no partner");
        Release();
        return;
    }
    EnterEventMode(o);
}

// ---- release ----

void EventActor::Release()
{
    // The pointer is kept for the whole release because Restore and RestoreSoft may retire the
    // object, after which GetObject returns null. A second Release finds no object and ends here.
    cGameObj* o = GetObject();
    if (o == nullptr) {
        ClearObject();
        return;
    }
    if (IsNumbered())
        Restore();
    else
        RestoreSoft();
    // Follows the restore, so the command reaches an object that has already been through it.
    // kHandOver also keeps a spawned object from being retired there.
    if ((flags & kHandOver) != 0)
        SendCommandAndRegister(o, handOverCommand);
    if ((flags & kToldBegin) != 0) {
        o->OnEventEnd(module->GetNumber());
        flags &= ~kToldBegin;
    }
    RestoreMeshes();
    if (!o->IsRetired())
        o->ClearAllBoneFlags(kBoneEventFlag);
    ApplyClothReset();
    if (IsPlayer())
        GetEventActorServices().SetBoneFlagsB(o);
    else if (objectId == kBoneSetOwnerA || objectId == kBoneSetOwnerB)
        GetEventActorServices().SetBoneSetWord(o, 0);
    o->flags.fetch_and(~kObjInEvent);
    o->OnEventRelease();
    char line[96];
    char name[16] = "?";
    MakeObjectName(name, sizeof name, objectId);
    std::snprintf(line, sizeof line, "[ObjUnit] event %d:%02x: actor %d released: %s index %d", module->GetKind(),
                  module->GetNumber(), actorNumber, name, subIndex);
    HwDebugNotice(line);
    // Comes last, since Restore and RestoreSoft fetch the object again through GetObject and would
    // get null after this.
    ClearObject();
}

// Expects a live object and does not test for null; Release has checked before calling.
void EventActor::Restore()
{
    cGameObj* o = GetObject();
    switch (objectId) {
    case kPlayer:
    case kPlayerAlt:
        if ((flags & kLeftAlone) == 0) {
            LeaveEventMode(o);
            for (int i = 0; i < 4; ++i)
                GetEventActorServices().SetWeaponHeld(o, 1, i);
        }
        break;
    case kCostumePart:
        if ((flags & kLeftAlone) == 0)
            EndControlledPlay(o);
        break;
    case kVariantPart:
        break;
    case kEvent17Owner:
        // In event 17 this owner is retired outright, whether or not the actor spawned it. In
        // other events it just leaves event mode.
        if (module->GetNumber() == kEvent17)
            o->Retire();
        else
            LeaveEventMode(o);
        break;
    default:
        LeaveEventMode(o);
        break;
    }
    if ((flags & kHadFlag2) != 0)
        o->flags.fetch_or(kObjFlag2);
    if ((flags & kHadFlag4) != 0)
        o->flags.fetch_or(kObjFlag4);
    o->SetMeshFlag40000((flags & kHadMeshFlag40000) != 0 ? 1 : 0);
    o->SetMeshFlag8((flags & kHadMeshFlag8) != 0 ? 1 : 0);
    o->SetAttachSuspended((flags & kAttachWasSuspended) != 0 ? 1 : 0);
    // An object left alone was not suspended at binding, so there is nothing to resume.
    if ((flags & kLeftAlone) == 0) {
        o->SetMeshFlag8000(0);
        OnMoveObjList::Resume(o);
    }
    if ((flags & kWasDisabled) != 0)
        o->Disable();
    else
        o->Enable();
    // The earlier colour was not saved, so a written colour goes back to white.
    if ((flags & kColorsWritten) != 0) {
        o->SetColorPacked(kWhite);
        flags &= ~kColorsWritten;
    }
    // Retiring is the final step because the lines above still write to the object. Borrowed
    // objects lack kSpawned and stay.
    if ((flags & kSpawned) != 0 && (flags & kHandOver) == 0)
        o->Retire();
}

void EventActor::RestoreSoft()
{
    cGameObj* o = GetObject();
    // Enables the object even if it was disabled when bound.
    o->Enable();
    if (!IsPlayer())
        ObjSetUnpin(static_cast<std::uint32_t>(objectId), LoadS32(record + kRecordEntry), kCurrentAreaRoom);
    if (o->IsMode(cObj::kModeEvent)) {
        // An object still in event mode is sent to action 0 unless something asks to keep its
        // action. For the player, kLeftAlone or config flag 2 also counts as such a request.
        bool keep = (flags & kKeepAction) != 0;
        if (IsPlayer())
            keep = keep || (flags & kLeftAlone) != 0 || module->Config().TestFlag(2) != 0;
        if (!keep)
            o->SetAction(0, 0, 0, 0);
    }
    if ((flags & kHadFlag2) != 0)
        o->flags.fetch_or(kObjFlag2);
    if ((flags & kHadFlag4) != 0)
        o->flags.fetch_or(kObjFlag4);
    o->SetMeshFlag40000((flags & kHadMeshFlag40000) != 0 ? 1 : 0);
    if ((flags & kSpawned) != 0 && (flags & kHandOver) == 0)
        o->Retire();
}

// The end of a costume part's controlled play.
void EventActor::EndControlledPlay(cGameObj* o)
{
    LeaveEventMode(o);
    // kIdle is set at binding for a part that was disabled. Without it the part just leaves event
    // mode; with it the part is hidden again and the player gets a pending teleport.
    if ((flags & kIdle) == 0)
        return;
    EventActorServices& svc = GetEventActorServices();
    svc.SetFollowMode(o, 5, 0);
    svc.SetHiddenWord(o, 1);
    if (EventActor* player = unit_->FindActor(kPlayer, 0)) {
        player->flags &= ~kNoTeleportCheck;
        player->flags |= kTeleportPending;
    }
    // Cleared last, so a second call stops at the test above.
    flags &= ~kIdle;
}
