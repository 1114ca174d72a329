// The em0000's sequence attack volumes: UpdateSeqAttacks with five active
// windows of its motion (a sphere, a capsule, a box, a directed sphere and
// a capsule on the hand's bone) beside five direct BuildHitShape calls of
// the same windows (goal: at most 1.3x).

#include "SoldierBench.h"

#include "fixtures/motion/SeqWriter.h"
#include "hit/cAtHit.h"
#include "model/cMotion.h"
#include "obj/HitShapeBuild.h"

#include <benchmark/benchmark.h>

namespace {

using enemybench::Bench;

constexpr int kHandBone = 17;

const fixtures::Bytes& FiveWindows()
{
    // Built on the first call and kept until exit, so the pointer given to Bind stays valid after
    // Armed returns and both benchmarks read the same windows.
    static const fixtures::Bytes bytes = [] {
        fixtures::SeqSpec s;
        const int kinds[] = {1, 3, 4, 6, 14};
        const std::uint8_t shapes[] = {0, 1, 2, 0, 1};
        // The arrays pair up by index: i = 3 gives kind 6, shape 0, direction 2 and an offset of
        // 0.6 on the third axis. All five windows share one bone and one size.
        for (int i = 0; i < 5; ++i) {
            fixtures::SeqWindowSpec w;
            w.end = 40.0f;
            w.kind = static_cast<std::int16_t>(kinds[i]);
            w.shape = shapes[i];
            w.direction = static_cast<std::uint8_t>(i == 3 ? 2 : 0);
            w.bone = kHandBone;
            w.offset[2] = 0.2f * float(i);
            w.size[0] = w.size[1] = w.size[2] = 0.4f;
            s.windows.push_back(w);
        }
        return fixtures::WriteSeq(s);
    }();
    return bytes;
}

em0000* Armed()
{
    em0000* e = Bench().soldier;
    if (e == nullptr)
        return nullptr;
    const fixtures::Bytes& seq = FiveWindows();
    // The soldier is shared with other benchmarks, so the sequence, frames and timers are set
    // again here and neither benchmark relies on the other having run.
    e->motion.seq.Bind(seq.data(), seq.size());
    e->motion.seq.SetFrames(4.0f, 5.0f, 40.0f);
    e->timeScale = 1.0f;
    e->counterFreezeTime = 0.0f;
    return e;
}

void BM_UpdateSeqAttacks(benchmark::State& state)
{
    em0000* e = Armed();
    if (e == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    for (auto _ : state) {
        e->UpdateSeqAttacks();
        benchmark::DoNotOptimize(e->SeqAtHit(4).worldA);
    }
    // Index 4 is the last window's volume; if it is inactive, fewer than five were built and the
    // timing is rejected.
    if (e->SeqAtHit(4).active == 0)
        state.SkipWithError("the fifth window built no volume");
}
BENCHMARK(BM_UpdateSeqAttacks);

void BM_FiveDirectBuildHitShape(benchmark::State& state)
{
    em0000* e = Armed();
    if (e == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    SeqWindow windows[em0000::kSeqVolumes];
    // Gathered once outside the timed loop, which therefore measures only Reset and BuildHitShape.
    // The capacity passed keeps n within both the array and the soldier's volumes.
    const int n = e->motion.seq.GetActiveWindows(windows, em0000::kSeqVolumes);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            cAtHit& v = e->SeqAtHit(i);
            v.Reset();
            BuildHitShape(*e, &v, windows[i], 1, 351, 1.0f, 120.0f, static_cast<int>(em0000::kFamilyOwner), 1);
        }
        benchmark::DoNotOptimize(e->SeqAtHit(4).worldA);
    }
    if (n != em0000::kSeqVolumes)
        state.SkipWithError("not five windows");
}
BENCHMARK(BM_FiveDirectBuildHitShape);

} // namespace
