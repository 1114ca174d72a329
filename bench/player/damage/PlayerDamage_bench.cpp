// The attack windows turned into volumes (six open windows) beside six bare
// cGameObj::BuildHitShape calls on the same windows, in one run; and the
// damage intake when nothing touches the player.

#include "PlayerFixture.h"
#include "fixtures/motion/SeqWriter.h"
#include "hit/HitPhases.h"
#include "hit/HitVolumeLists.h"
#include "obj/HitShapeBuild.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

namespace {

// Packs two motions, the second with a sequence of six attack windows, which the constructor below
// plays by the name pl0010_011.
fixtures::Bytes Motions()
{
    fixtures::SeqSpec seq;
    for (int i = 0; i < 6; ++i) {
        fixtures::SeqWindowSpec w;
        // The end lies far beyond the single motion update made at set-up, so the windows do not
        // run out while the rows are timed.
        w.end = 1000.0f;
        w.kind = static_cast<std::int16_t>(i * 100);
        w.bone = static_cast<std::int16_t>(i);
        // Shapes cycle 0, 1, 2, 0, 1, 2, so each of the three is built twice per pass.
        w.shape = static_cast<std::uint8_t>(i % 3);
        w.size[0] = w.size[1] = w.size[2] = 0.5f;
        seq.windows.push_back(w);
    }
    return fixtures::BuildDat({{"pl0010_000.mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(60, 0))},
                               {"pl0010_011.mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(2000, 0))},
                               {"pl0010_011_0.seq", "seq", fixtures::WriteSeq(seq)}});
}

// The hit lists are started before the world and its player are made. The player stays null when
// the world is not ready, and each row then skips with an error.
struct cBench {
    std::unique_ptr<player_test::cPlayerWorld> world;
    pl0000* player = nullptr;
    cBench()
    {
        AtHitList::Startup();
        DmgWkList::Startup();
        world = std::make_unique<player_test::cPlayerWorld>(player_test::cPlayerPacks().costume, Motions());
        player = world->ready ? world->MakePlayer() : nullptr;
        if (player == nullptr)
            return;
        player->PlayPlMotion("pl0010_011");
        // One step only: the rows never advance the motion, so every iteration works on the same
        // moment of it.
        player->motion.Update();
        player->timeScale = 1.0f;
    }
};

cBench& Bench()
{
    cBench& bench = benchsupport::Shared<cBench>();
    return bench;
}

void BM_BuildSeqAttackVolumes(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state) {
        b.player->BuildSeqAttackVolumes();
        // Cleared inside the timed loop here and in the bare row, so its cost falls on both sides
        // of the comparison.
        AtHitList::Clear();
        benchmark::DoNotOptimize(b.player->mSeqVolume[5].power);
    }
    // Should read 6; a smaller figure means the row timed less work than its name suggests.
    state.counters["windows"] = b.player->seqWindowCount;
}
BENCHMARK(BM_BuildSeqAttackVolumes);

void BM_SixBareBuildHitShapes(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    // One untimed build comes before the count and the windows are read, and the loop then reuses
    // them.
    b.player->BuildSeqAttackVolumes();
    const int n = b.player->seqWindowCount;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            // Each volume is reset first, so a build does not start from what the last iteration
            // left.
            b.player->mSeqVolume[i].Reset();
            BuildHitShape(*b.player, &b.player->mSeqVolume[i], b.player->mSeqAttackWindow[i], 1, 11, 1.0f, 0.0f, -1, 0);
        }
        AtHitList::Clear();
        benchmark::DoNotOptimize(b.player->mSeqVolume[5].power);
    }
}
BENCHMARK(BM_SixBareBuildHitShapes);

void BM_TakeHitsWithNothingHit(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    AtHitList::Clear();
    // Run once after the clear and outside the timing, so the loop measures the intake call alone.
    UpdateHitVolumes();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.player->TakeHits());
}
BENCHMARK(BM_TakeHitsWithNothingHit);

} // namespace
