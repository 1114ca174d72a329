#include "event/units/ControlUnit.h"

#include "event/Module.h"
#include "event/units/EventActorServices.h"
#include "event/units/EventGameServices.h"
#include "event/units/LooksUnit.h"
#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"

using namespace ControlLayout;
using EventLayout::LoadF32;
using EventLayout::LoadS32;

void ControlUnit::Start()
{
    NameUnit();
    BindTrack(module_->GetTrack(kTrackControl));
    if (!module_->Env().IsEvent(0, kGunEvent))
        return;
    const ActorTable* actors = module_->GetActorTable();
    const int n = actors != nullptr ? actors->Find(kGunActor, 0) : -1;
    if (cGameObj* o = n >= 0 ? module_->Obj().GetActorObject(n) : nullptr) {
        o->HideMeshesByName(kGunMeshes);
        HwDebugPrint("[Control] pl010f: \"%s\" meshes hidden", kGunMeshes);
    }
}

void ControlUnit::Update()
{
    NameUnit();
    const EventTrack* track = module_->GetTrack(kTrackControl);
    const ObjUnit& obj = module_->Obj();
    const bool moved = module_->Env().IsStill() == 0;
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) != 0)
            continue;
        // The time first: most records are not yet reached.
        const std::int32_t command = LoadS32(r.Data() + kCommand);
        const bool state = command == kMeshVisibility || command == kActorMeshes;
        if (state ? IsRecordReached(r) == 0 : !moved || IsRecordFired(r, 0) == 0)
            continue;
        const int n = r.ActorNumber();
        cGameObj* o = obj.GetReadyActorObject(n);
        if (o == nullptr)
            continue;
        if (command == kMeshVisibility)
            LooksUnit::SetMeshVisibility(o, r.Data());
        else if (command == kActorMeshes)
            SetActorMeshes(n, r.Data());
        else
            Fire(n, o, r.Data(), command);
    }
}

void ControlUnit::Fire(int n, cGameObj* o, const std::uint8_t* r, int command)
{
    HwDebugPrint("[Control] command %d fired on actor %d", command, n);
    ObjUnit& obj = module_->Obj();
    switch (command) {
    case kMeshSwap:
        if (!module_->Env().IsEvent(0, kSwapEvent))
            break;
        o->HideMesh(kSwapHidden);
        o->ShowMesh(kSwapShown);
        if (cGameObj* held = GetEventActorServices().GetActorPart(o, kMemberHeldWeapon, 0))
            held->HideAllMeshes();
        break;
    case kHandOver:
        obj.SetActorHandOver(n, r + kP);
        break;
    case kKeepAction:
        if ((LoadS32(r + kP) & 1) != 0)
            obj.KeepActorAction(n);
        break;
    case kScale: {
        const float s = LoadF32(r + kP);
        o->Scale() = D3DXVECTOR4(s, s, s, o->Scale().w);
        if (o->objId == kScaledEnemy)
            GetEventGameServices().SetEnemyBaseScale(o, s);
        break;
    }
    case kSwitches:
        SetSwitches(n, o, r);
        break;
    default:
        break;
    }
}

void ControlUnit::SetSwitches(int n, cGameObj* o, const std::uint8_t* r)
{
    const auto at = [r](std::size_t offset) { return LoadS32(r + offset); };
    if (at(kActivate) == 1)
        o->Activate();
    else if (at(kActivate) == 2)
        o->Deactivate();
    if (at(kGate) >= 1 && at(kGate) <= 3)
        GetEventGameServices().SetGateState(o, at(kGate) - 1);
    if (at(kMotionFlag) == 1 || at(kMotionFlag) == 2)
        o->motion.SetPlayFlags(kMotionFlagBit, at(kMotionFlag) == 2 ? 1 : 0);
    if (at(kFlag4) == 1 || at(kFlag4) == 2)
        module_->Obj().SetActorFlag4(n, at(kFlag4) == 1 ? 1 : 0);
    if (at(kDrawFlag) == 1)
        o->SetMeshFlag40000On();
    else if (at(kDrawFlag) == 2)
        o->SetMeshFlag40000Off();
    if (o == SceneManager::GetPlayerObject())
        for (int k = 0; k < 4; ++k) {
            const std::int32_t v = at(kWeapons + 4 * std::size_t(k));
            if (v == 1 || v == 2)
                GetEventActorServices().SetWeaponHeld(o, v == 1 ? 0 : 1, k);
        }
    const std::int32_t parts = at(kPl0019Parts);
    if (parts == 1 || parts == 2)
        if (cGameObj* owner = module_->FindActor(kPartsActor, 0))
            for (int k = 0; k < 2; ++k)
                if (cGameObj* part = GetEventActorServices().GetActorPart(owner, kMemberChild, k)) {
                    if (parts == 1)
                        part->Deactivate();
                    else
                        part->Activate();
                }
}

void ControlUnit::SetActorMeshes(int n, const std::uint8_t* r)
{
    ObjUnit& obj = module_->Obj();
    for (int k = 0; k < 8; ++k) {
        const std::int32_t mode = LoadS32(r + kModes + 4 * std::size_t(k));
        const std::int32_t mesh = LoadS32(r + kMeshes + 4 * std::size_t(k));
        if (mode == 1 || mode == 2)
            obj.SetActorMeshVisible(n, mesh, mode == 1 ? 1 : 0);
        else if (mode == 3 || mode == 4)
            obj.SetActorMeshShadow(n, mesh, mode == 3 ? 1 : 0);
    }
}
