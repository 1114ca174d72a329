// The wrappers of 200 playing cues with parameters changed every frame:
// the main thread's merge and snapshot of the player list, and the sound
// worker's pass that sends what changed to the runtime players (goal: each
// under 0.2 ms), against a memcpy of the same 200 request blocks.

#include "SoundBenchRuntime.h"
#include "fixtures/AcbWriter.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/PcmTestWriter.h"
#include "sound/SoundCuePlayer.h"
#include "sound/SoundCueSheet.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using soundbench::kRate;

constexpr int kPlayers = 200;
// Long enough that no cue ends while the benchmarks run (their clock only
// moves in the warm-up frames).
constexpr std::uint32_t kFrames = kRate * 30;

struct cRig {
    bool ok = false;
    fixtures::Bytes pack;
    SoundCueSheet* sheet = nullptr;
    std::vector<SoundCuePlayer*> players;
    int owner = 0;
    int frame = 0;

    cRig()
    {
        if (!soundbench::Runtime().Ok())
            return;
        fixtures::AcbSpec s;
        s.name = "bench";
        fixtures::AwbSpec bank;
        fixtures::PcmTestSpec p;
        p.rate = kRate;
        p.frames = kFrames;
        bank.entries.push_back({0, fixtures::BuildPcmTest(p)});
        s.waveforms.push_back({0, fixtures::kAcbPcmTestEncoding, 1, 0, 0, kRate, kFrames, {}});
        s.memoryAwb = fixtures::BuildAwb(bank);
        s.cues = {fixtures::AcbCueOf(0, 1, 0)};
        s.cueNames = {{"tone", 0}};
        pack = fixtures::BuildDat({{"sheet", "acb", fixtures::BuildAcb(s)}});
        sheet = SoundCueSheet::Create(pack.data(), static_cast<std::uint32_t>(pack.size()), "bench", nullptr);
        if (!sheet)
            return;
        for (int i = 0; i < kPlayers; ++i) {
            SoundCuePlayer* w = SoundCuePlayer::Create(sheet, 0, &owner);
            if (!w)
                return;
            players.push_back(w);
        }
        for (int i = 0; i < 30; ++i)
            soundbench::cRuntime::Frame();
        for (SoundCuePlayer* w : players)
            if (!w->IsPlaying())
                return;
        ok = true;
    }

    ~cRig()
    {
        for (SoundCuePlayer* w : players)
            SoundCuePlayer::Release(w);
        SoundListFrameEnd();
        if (sheet)
            SoundCueSheet::Destroy(sheet);
    }

    // What a game frame's owners write: volume, a parameter, the band, the
    // first send and the send matrix from a pan, every value new.
    void Change()
    {
        ++frame;
        const float f = static_cast<float>(frame % 100) * 0.01f;
        SpatialChannel ch[kSpatialChannels] = {};
        ch[0] = {1.0f, 0.0f, -30.0f + 60.0f * f, 0.8f};
        for (SoundCuePlayer* w : players) {
            w->SetVolume(0.0f, 0.5f + 0.4f * f);
            w->SetPair3(f, 1.0f);
            w->SetBand(100.0f * f, 20000.0f);
            w->SetSend1(0.2f * f, 0.3f);
            w->SetSendFromPan(ch, 0.9f);
        }
    }
};

// The rig, or null (the benchmark skipped) when the runtime did not start.
cRig* Rig(benchmark::State& state)
{
    cRig& rig = benchsupport::Shared<cRig>();
    if (rig.ok)
        return &rig;
    state.SkipWithError("no runtime");
    return nullptr;
}

enum ePhase { kMergeAndSnapshot, kWorkerPass };

// Frames of the 200 wrappers: new requests, the main thread's merge and
// snapshot, then the worker's pass; only the phase asked for is timed.
void BM_SoundListFrame(benchmark::State& state, ePhase timed)
{
    cRig* r = Rig(state);
    if (!r)
        return;
    const auto phase = [&](ePhase p, auto&& run) {
        if (p == timed)
            state.ResumeTiming();
        run();
        if (p == timed)
            state.PauseTiming();
    };
    for (auto _ : state) {
        state.PauseTiming();
        r->Change();
        phase(kMergeAndSnapshot, [] { SoundListFrameEnd(); });
        phase(kWorkerPass, [] { SoundListUpdate(); });
        state.ResumeTiming();
    }
    state.counters["wrapperBytes"] = sizeof(SoundCuePlayer);
}
BENCHMARK_CAPTURE(BM_SoundListFrame, MergeAndSnapshot, kMergeAndSnapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SoundListFrame, WorkerPass, kWorkerPass)->Unit(benchmark::kMicrosecond);

// The floor: only copying the 200 request blocks.
void BM_RequestBlocksMemcpy(benchmark::State& state)
{
    std::vector<SoundCuePlayerParams> from(kPlayers), to(kPlayers);
    for (SoundCuePlayerParams& p : from)
        p.Reset();
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), sizeof(SoundCuePlayerParams) * kPlayers);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RequestBlocksMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace
