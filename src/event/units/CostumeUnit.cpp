#include "event/units/CostumeUnit.h"

#include "event/Module.h"
#include "event/units/EventActorServices.h"
#include "event/units/EventGameServices.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"

using namespace CostumeLayout;
using EventLayout::LoadS32;

namespace {

// 1 sets the words to `one`, 2 to the other value; others nothing.
void SetWords(cGameObj* player, std::int32_t value, int first, int last, int one)
{
    if (player == nullptr || (value != 1 && value != 2))
        return;
    for (int w = first; w <= last; ++w)
        GetEventGameServices().SetPlayerSwitch(player, w, value == 1 ? one : 1 - one);
}

} // namespace

void CostumeUnit::Start()
{
    NameUnit();
    BindTrack(module_->GetTrack(kTrackCostume));
}

void CostumeUnit::Update()
{
    NameUnit();
    if (module_->Env().IsStill() != 0)
        return;
    const EventTrack* track = module_->GetTrack(kTrackCostume);
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) == 0 && IsRecordFired(r, 0) != 0)
            Fire(r.Data());
    }
}

void CostumeUnit::Fire(const std::uint8_t* r)
{
    cGameObj* player = SceneManager::GetPlayerObject();
    SetWords(player, LoadS32(r + kWordsAB), kWordA, kWordB, 1);
    SetWords(player, LoadS32(r + kWordCField), kWordC, kWordC, 1);
    const int costume = GetEventActorServices().GetCostumeNumber();
    if (costume != 0 && costume != 9 && costume != 14) {
        SetCompanion(LoadS32(r + kCompanionA), kCompanionAId, player);
        SetCompanion(LoadS32(r + kCompanionB), kCompanionBId, player);
    }
    const std::int32_t mesh = LoadS32(r + kMesh30);
    cModelMesh* m = (costume == 9 || costume == 25) && player != nullptr ? player->GetMesh(kCostumeMesh) : nullptr;
    if (m != nullptr && mesh == 1)
        m->SetDrawFlag4000000();
    else if (m != nullptr && mesh == 2)
        m->ClearDrawFlag4000000();
    HwDebugPrint("[Costume] record fired (costume %d)", costume);
}

void CostumeUnit::SetCompanion(std::int32_t value, std::int32_t id, cGameObj* player)
{
    if (value != 1 && value != 2)
        return;
    const int held = value == 2 ? 1 : 0;
    if (player != nullptr) {
        GetEventGameServices().SetPlayerSwitch(player, kWordA, held);
        GetEventGameServices().SetPlayerSwitch(player, kWordB, held);
    }
    const ActorTable* actors = module_->GetActorTable();
    const int n = actors != nullptr ? actors->Find(id, 0) : -1;
    if (n >= 0)
        module_->Obj().SetActorHeld(n, held);
}

void CostumeUnit::End()
{
    NameUnit();
    cGameObj* player = SceneManager::GetPlayerObject();
    if (player == nullptr)
        return;
    if (GetEventActorServices().GetCostumeNumber() == 9)
        if (cModelMesh* m = player->GetMesh(kCostumeMesh))
            m->SetDrawFlag4000000();
    for (const int w : {int(kWordA), int(kWordB), int(kWordC)})
        GetEventGameServices().SetPlayerSwitch(player, w, 1);
}
