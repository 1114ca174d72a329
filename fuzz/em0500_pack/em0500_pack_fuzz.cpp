// em0500's packs: the first byte picks which of "em0500.dat" (the body) or
// "em0501.dat" (a strand) the rest of the input is, the demo's pack stands
// for the other, and which run of the action sweep runs; over the battle
// room's floor, with a stand-in player, one em0500 is made with its strands
// on their bones and stepped with them, each action of the run (of 0-44)
// started in turn for three frames, a light and a heavy hit taken halfway;
// then retired and deleted with what it spawned, and the packs let go as
// the file manager lets them go.

#include "Em0500Input.h"
#include "EnemyPackWorld.h"
#include "demodata/DemoEm0500.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0500.h"
#include "obj/HitInfo.h"

#include <array>
#include <cstdint>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFramesAnAction = 3;
constexpr std::array<const char*, 2> kNames = {"em0500.dat", "em0501.dat"};

const std::array<std::vector<std::uint8_t>, 2>& DemoPacks()
{
    static const std::array<std::vector<std::uint8_t>, 2> packs = {demodata::Em0500Pack(), demodata::Em0501Pack(0)};
    return packs;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enemyfuzz::MakeWorld<cFuzzEnvironment>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return enemyfuzz::StepSplitInput<cFuzzEnvironment>(
        data, size, kNames, DemoPacks(), D3DXVECTOR4(0.0f, 0.0f, 8.0f, 1.0f),
        [](enemytest::cSoldierMaker& maker, cGameObj*, std::uint8_t first) {
            em0500* e = AsEm0500(maker.Make(em0500::kId, ObjSpawnInfo{}, false));
            if (e != nullptr) {
                for (int i = 0; i < em0500::kParts; i += 3)
                    if (auto* s = AsEm0501(maker.Make(0x20501, ObjSpawnInfo{}, false, em0501::kId))) {
                        s->link.Attach(e, em0500::kFirstPartBone + i);
                        e->parts[static_cast<std::size_t>(i)].Set(s);
                    }
                e->ResetToStart();
            }
            const fuzzruns::cRun run = fuzzruns::RunOf(em0500::kActionCount, kFramesAnAction, em0500fuzz::kRuns,
                                                       em0500fuzz::kFirst.RunOf(first));
            for (int f = 0; e != nullptr && f < run.frames && !e->IsRetired(); ++f) {
                if (const int action = run.ActionAt(f); action >= 0)
                    e->StartAction(action);
                HitInfo hit;
                hit.type = f == run.frames / 2 ? 3 : 284;
                hit.damage = 40000;
                hit.contact = e->Position();
                if (f == run.frames / 2 || f == run.frames / 2 + 1)
                    e->HandleHit(hit);
                enemytest::cSoldierMaker::Step(*e);
                for (int i = 0; i < em0500::kParts; ++i)
                    if (cObj* p = e->Part(i))
                        enemytest::cSoldierMaker::Step(*p);
            }
        });
}
