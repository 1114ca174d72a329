// em0400's packs: the first byte picks which of "em0400.dat" (the body) or
// "em0404.dat" (a pod) the rest of the input is, the demo's pack stands
// for the other, and which run of the action sweep runs; over the battle
// room's floor, with a stand-in player, one em0400 (the small form when the
// byte is 128 or more) is made with its four pods on their bones and
// stepped with its pods, each action of the run (of 0-68) started in
// turn for two frames, a pod hit and a body hit taken halfway; then retired
// and deleted, and the packs let go as the file manager lets them go.

#include "ActionRuns.h"
#include "Em0400Input.h"
#include "EnemyPackWorld.h"
#include "demodata/DemoEm0400.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0400.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "scene/ComboManager.h"

#include <array>
#include <cstdint>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFramesAnAction = 2;
constexpr std::array<const char*, 2> kNames = {"em0400.dat", "em0404.dat"};

const std::array<std::vector<std::uint8_t>, 2>& DemoPacks()
{
    static const std::array<std::vector<std::uint8_t>, 2> packs = {demodata::Em0400Pack(), demodata::Em0404Pack()};
    return packs;
}

void StepPods(em0400& e, bool post)
{
    for (int k = 0; k < em0400::kParts; ++k)
        if (em0404* p = e.Part(k))
            post ? p->PostUpdate() : p->Update();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enemyfuzz::MakeWorld<cFuzzEnvironment>();
    // The burrowing freezes the combo record: the scene's lock made.
    ComboManager::Restore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || !enemyfuzz::Takes<cFuzzEnvironment>(size))
        return 0;
    const std::size_t which = data[0] % kNames.size();
    std::array<std::vector<std::uint8_t>, 2> packs = DemoPacks();
    packs[which].assign(data + 1, data + size);
    bool added = true;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        added = enemytest::cSoldierServices::Add(packs[i], kNames[i]) && added;
    if (added) {
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f));
        ObjSpawnInfo spawn;
        spawn.variant = data[0] >= 128 ? 1 : 0;
        em0400* e = AsEm0400(maker.Make(em0400::kId, spawn, false));
        if (e != nullptr) {
            constexpr int kBones[em0400::kParts] = {140, 141, 142, 143};
            for (int k = 0; k < em0400::kParts; ++k)
                if (auto* p = dynamic_cast<em0404*>(maker.Make(em0404::kId, ObjSpawnInfo{}, false))) {
                    p->link.Attach(e, kBones[k]);
                    e->parts[static_cast<std::size_t>(k)].Set(p);
                }
            e->decisionDelay = 0.0f;
        }
        const fuzzruns::cRun run =
            fuzzruns::RunOf(em0400::kActionCount, kFramesAnAction, em0400fuzz::kRuns, em0400fuzz::RunOf(data[0]));
        for (int f = 0; e != nullptr && f < run.frames && !e->IsRetired(); ++f) {
            if (const int action = run.ActionAt(f); action >= 0)
                e->StartAction(action);
            HitInfo hit;
            hit.type = 11;
            hit.damage = 3000;
            hit.contact = e->Position();
            if (f == run.frames / 2)
                if (em0404* pod = e->Part(0))
                    e->TakeHit(hit, *pod);
            if (f == run.frames / 2 + 1) {
                e->bodyExposed = 1;
                e->TakeHit(hit, *e);
            }
            e->PreUpdate();
            e->Update();
            StepPods(*e, false);
            e->PostUpdate();
            StepPods(*e, true);
            e->UpdateFade();
            e->UpdateCloth();
        }
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
    }
    // What the input spawned (thrown parts, bombs, shots, props) and the
    // commands queued to pods that failed go with it.
    ObjManager::RetireAll();
    ObjCommandQueue::Clear();
    enemyfuzz::ReleaseInput({&packs[0], &packs[1]});
    return 0;
}
