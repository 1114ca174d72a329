// em0600's packs: the first byte picks which of "em0600.dat" (the body),
// "em0601.dat" (a limb) or "em060c.dat" (a face) the rest of the input is,
// the demo's packs stand for the others, and which run of the action
// sweep runs; over the battle room's floor, with a stand-in player, one
// em0600 is made with its seven limbs on their bones and two faces on
// each, and stepped with them, each action of the run (of 0-30) started
// in turn for three frames, a limb hit and a body hit taken as it starts;
// then retired and deleted, and the packs let go as the file manager lets
// them go.

#include "Em0600Input.h"
#include "EnemyPackWorld.h"
#include "demodata/DemoEm0600.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0600.h"
#include "enemy/em060c.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"

#include <array>
#include <cstdint>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFramesAnAction = 3;
// The hits come as a run starts: the staggers they begin play out over the
// rest of the run (taken halfway, a run was too short for them).
constexpr int kHitFrame = 0;
constexpr std::array<const char*, 3> kNames = {"em0600.dat", "em0601.dat", "em060c.dat"};

const std::array<std::vector<std::uint8_t>, 3>& DemoPacks()
{
    static const std::array<std::vector<std::uint8_t>, 3> packs = {demodata::Em0600Pack(), demodata::Em0601Pack(),
                                                                   demodata::Em060cPack()};
    return packs;
}

void StepLimbs(em0600& e, bool post)
{
    for (int k = 0; k < em0600::kLimbs; ++k)
        if (em0601* l = e.Limb(k)) {
            post ? l->PostUpdate() : l->Update();
            for (int i = 0; i < em0601::kFaces; ++i)
                if (em060c* f = l->Face(i))
                    post ? f->PostUpdate() : f->Update();
            if (post)
                l->UpdateFade();
        }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enemyfuzz::MakeWorld<cFuzzEnvironment>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || !enemyfuzz::Takes<cFuzzEnvironment>(size))
        return 0;
    const std::size_t which = em0600fuzz::kFirst.Which(data[0]);
    std::array<std::vector<std::uint8_t>, 3> packs = DemoPacks();
    packs[which].assign(data + 1, data + size);
    bool added = true;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        added = enemytest::cSoldierServices::Add(packs[i], kNames[i]) && added;
    if (added) {
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f));
        em0600* e = AsEm0600(maker.Make(em0600::kId, ObjSpawnInfo{}, false));
        if (e != nullptr)
            for (int k = 0; k < em0600::kLimbs; ++k) {
                ObjSpawnInfo spawn;
                spawn.variant = k;
                em0601* l = AsEm0601(maker.Make(em0601::kId, spawn, false));
                if (l == nullptr)
                    continue;
                l->link.Attach(e, em0600::kLimbBones[k]);
                e->parts[k].Set(l);
                e->SetPartHp(k, 3000);
                for (int i = 0; i < em0601::kFaces; ++i)
                    if (em060c* f = AsEm060c(maker.Make(em060c::kId, ObjSpawnInfo{}, false))) {
                        f->link.Attach(l, em0601::kBone);
                        l->faces[i].Set(f);
                    }
            }
        const fuzzruns::cRun run = fuzzruns::RunOf(em0600::kActionCount, kFramesAnAction, em0600fuzz::kRuns,
                                                   em0600fuzz::kFirst.RunOf(data[0]));
        for (int f = 0; e != nullptr && f < run.frames && !e->IsRetired(); ++f) {
            if (const int action = run.ActionAt(f); action >= 0)
                e->StartAction(action);
            // The frame of the whole sweep.
            const int sweep = run.first * kFramesAnAction + f;
            HitInfo hit;
            hit.type = 11 + sweep % 300;
            hit.damage = 4000;
            hit.contact = e->Position();
            if (f == kHitFrame)
                e->TakeHit(hit, sweep % em0600::kLimbs);
            if (f == kHitFrame + 1)
                e->TakeHit(hit, -1);
            if (f == kHitFrame + 2)
                e->RestoreCheckpoint();
            e->PreUpdate();
            e->Update();
            StepLimbs(*e, false);
            e->PostUpdate();
            StepLimbs(*e, true);
            e->UpdateFade();
            e->UpdateCloth();
        }
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
    }
    // Everything the boss spawned goes with the input, and the commands
    // queued to pieces that failed.
    ObjManager::RetireAll();
    ObjCommandQueue::Clear();
    enemyfuzz::ReleaseInput({&packs[0], &packs[1], &packs[2]});
    return 0;
}
