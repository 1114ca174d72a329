/*
 * Applies the looks track to the actors' models. UV offsets and mesh visibility are states: once
 * reached, they are set again on every update, in track order, so a later record overrides an
 * earlier one. Bone flags are one-time changes, made when the record fires.
 */
#include "event/units/LooksUnit.h"

#include "event/Module.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/cGameObj.h"
#include "model/node/cModelNode.h"

using namespace LooksLayout;
using EventLayout::LoadF32;
using EventLayout::LoadS32;

void LooksUnit::Start()
{
    NameUnit();
    BindTrack(module_->GetTrack(kTrackLooks));
}

void LooksUnit::Update()
{
    NameUnit();
    const EventTrack* track = module_->GetTrack(kTrackLooks);
    const ObjUnit& obj = module_->Obj();
    const bool moved = module_->Env().IsStill() == 0;
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) != 0)
            continue;
        // The time first: most records are not yet reached.
        const std::int32_t command = LoadS32(r.Data() + kCommand);
        const bool bones = command == kBoneFlags;
        // Bone records need the event to be moving and the record to fire now; the other commands
        // need only to have been reached, and so hold while the event is still.
        if (bones ? !moved || IsRecordFired(r, 0) == 0 : IsRecordReached(r) == 0)
            continue;
        // An actor that is not ready is passed over; UV and mesh records get another try on the
        // next update.
        cGameObj* o = obj.GetReadyActorObject(r.ActorNumber());
        if (o == nullptr)
            continue;
        if (bones) {
            SetBoneFlags(o, r.Data());
            HwDebugPrint("[Looks] record %d: bone flags of actor %d", i, r.ActorNumber());
            continue;
        }
        // Limits the log to the record's own time, as the command itself is repeated on each
        // update.
        if (moved && IsRecordTime(r, 0) != 0)
            HwDebugPrint("[Looks] record %d (command %d) of actor %d reached at cut %d frame %d", i, command,
                         r.ActorNumber(), r.Cut(), r.Frame());
        if (command == kUvOffsets)
            SetUvOffsets(o, r.Data());
        else if (command == kMeshVisibility)
            SetMeshVisibility(o, r.Data());
    }
}

void LooksUnit::SetUvOffsets(cGameObj* o, const std::uint8_t* r)
{
    for (const std::size_t g : {kUvGroupA, kUvGroupB}) {
        const std::uint8_t* group = r + g;
        for (int k = 0; k < 4; ++k) {
            // A negative number marks an unused slot. The group's first two floats go to scroll 2
            // and the next two to scroll 1.
            const std::int32_t n = LoadS32(group + kUvMeshes + 4 * k);
            cModelMesh* mesh = n >= 0 ? o->GetMesh(n) : nullptr;
            if (mesh == nullptr)
                continue;
            mesh->SetUvScroll2(LoadF32(group), LoadF32(group + 4));
            mesh->SetUvScroll1(LoadF32(group + 8), LoadF32(group + 12));
        }
    }
}

void LooksUnit::SetMeshVisibility(cGameObj* o, const std::uint8_t* r)
{
    for (int k = 0; k < kEntries; ++k) {
        const std::int32_t mode = LoadS32(r + kModes + 4 * k);
        if (mode == 0)
            continue;
        const std::int32_t n = LoadS32(r + kMeshes + 4 * k);
        // Mesh -1 stands for all meshes. Entries are applied in order, so it acts on top of those
        // before it and beneath those after it.
        if (n == -1) {
            if (mode == 1)
                o->ShowAllMeshes();
            else
                o->HideAllMeshes();
        } else if (cModelMesh* mesh = o->GetMesh(n)) {
            mesh->SetFlags(0x1, mode == 1 ? 1 : 0);
        }
    }
}

void LooksUnit::SetBoneFlags(cGameObj* o, const std::uint8_t* r)
{
    for (int k = 0; k < kEntries; ++k) {
        const std::int32_t mode = LoadS32(r + kBonePairs + 8 * k);
        const std::int32_t bone = LoadS32(r + kBonePairs + 8 * k + 4);
        // Stricter than the mesh modes, where any nonzero value but 1 hides: here only 1 and 2
        // act.
        if (mode != 1 && mode != 2)
            continue;
        if (bone == -1) {
            if (mode == 1)
                o->SetAllBoneFlags(kBoneFlag);
            else
                o->ClearAllBoneFlags(kBoneFlag);
        } else if (cModelNode* node = o->GetBone(bone)) {
            // Changes kBoneFlag alone and keeps the node's other flags.
            node->flags = mode == 1 ? node->flags | kBoneFlag : node->flags & ~kBoneFlag;
        }
    }
    // Comes after the bone entries and applies to the whole object, whatever the entries held.
    if ((LoadS32(r + kBoneOptions) & 1) != 0)
        o->EventHide();
}
