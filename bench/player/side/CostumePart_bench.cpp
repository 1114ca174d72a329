// A costume part's frame with six cloths (the ribbon's three and three more
// of the same pack) beside the six bare cloth steps (goal: at most 1.3x),
// and the strand and ribbon looks alone (goal: under 5 us each).

#include "player/side/CostumeWorld.h"

#include "model/cCloth.h"
#include "player/side/SidePackFiles.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times a costume part's whole frame against its raw cloth steps, plus the two look updates by
// themselves. The fixture's constructor loads a ribbon part and a strand part, gives the ribbon
// its extra cloths and runs both parts for a while. Each row fetches it through Bench(), asks
// Ready() and skips with an error if setup fell short. The rows advance the parts without
// resetting them, so simulation state carries on from one iteration to the next.
constexpr std::uint32_t kRibbon = 0x10012, kStrands = 0x10011;
constexpr int kCloths = cCostumePart::kCloths;

struct cCostumeBench {
    std::unique_ptr<costume_world::cCostumeWorld> world = std::make_unique<costume_world::cCostumeWorld>();
    cCostumePart* ribbon = nullptr;
    cCostumePart* strands = nullptr;

    cCostumeBench()
    {
        demodata::cCostumePackSpec six = costume_world::PackSpecOf(kRibbon);
        six.cloths = kCloths;
        // Any early return leaves at least one pointer null, which Ready() turns into a skipped
        // row.
        if (!world->ready || !world->AddPack(kRibbon, six) || !world->AddPack(kStrands))
            return;
        world->parent->Activate();
        ribbon = world->Part(kRibbon);
        strands = world->Part(kStrands);
        if (ribbon == nullptr || strands == nullptr)
            return;
        // Cloths 3-5 as the family loads its own.
        for (int c = 3; c < kCloths; ++c) {
            const cSidePackFile clp = SidePackFiles::FindCloth("pl0012", "pl0012", 0, c, "clp");
            ribbon->GetCloth(c)->LoadClp(clp.data, clp.size, ribbon, world->parent, 0.5f);
        }
        ribbon->SetClothMode(1, 1);
        world->Carrier(148, 0.0f, 0.1f, 1.0f);
        world->Carrier(149, 0.2f, 0.3f, 1.0f);
        // Thirty untimed frames move the cloths and strands on from their freshly loaded pose
        // before a row measures them.
        for (int f = 0; f < 30; ++f) {
            costume_world::cCostumeWorld::Frame(*ribbon);
            costume_world::cCostumeWorld::Frame(*strands);
        }
    }
    bool Ready() const
    {
        if (ribbon == nullptr || strands == nullptr)
            return false;
        // The null test must come first, as this loop goes through ribbon. A cloth without points
        // would make its step look too cheap, so one empty cloth out of six fails the whole
        // fixture.
        for (int c = 0; c < kCloths; ++c)
            if (ribbon->GetCloth(c)->GetPointCount() == 0)
                return false;
        return true;
    }
};

cCostumeBench& Bench()
{
    return benchsupport::OneAtATime<cCostumeBench>();
}

void BM_CostumePartFrame(benchmark::State& state)
{
    cCostumeBench& b = Bench();
    if (!b.Ready()) {
        state.SkipWithError("no six-cloth part");
        return;
    }
    for (auto _ : state)
        costume_world::cCostumeWorld::Frame(*b.ribbon);
}
BENCHMARK(BM_CostumePartFrame);

void BM_SixBareClothSteps(benchmark::State& state)
{
    cCostumeBench& b = Bench();
    if (!b.Ready()) {
        state.SkipWithError("no six-cloth part");
        return;
    }
    // One iteration is all six steps, so its time compares directly with one ribbon frame.
    for (auto _ : state)
        for (int c = 0; c < kCloths; ++c)
            b.ribbon->GetCloth(c)->Simulate(1.0f);
}
BENCHMARK(BM_SixBareClothSteps);

void BM_StrandLook(benchmark::State& state)
{
    cCostumeBench& b = Bench();
    // Ready() covers the ribbon's cloths too, so this row is also skipped when only a cloth is
    // missing.
    if (!b.Ready()) {
        state.SkipWithError("no strand part");
        return;
    }
    for (auto _ : state)
        b.strands->UpdateStrands();
}
BENCHMARK(BM_StrandLook);

void BM_RibbonLook(benchmark::State& state)
{
    cCostumeBench& b = Bench();
    if (!b.Ready()) {
        state.SkipWithError("no ribbon part");
        return;
    }
    for (auto _ : state)
        b.ribbon->UpdateRibbon();
}
BENCHMARK(BM_RibbonLook);

} // namespace
