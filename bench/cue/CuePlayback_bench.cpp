// Cues through AtomEx players: a full server pass with 0, 64 and 120 cue
// voices playing memory ADX waves (goal: at most 1 ms at 64), and 64 cue
// starts of a waveform cue and of a sequence cue (expansion, sound player
// start, playback records).

#include "CueBench.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcb.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/VoicePool.h"
#include "fixtures/AcbWriter.h"
#include "fixtures/AdxWriter.h"
#include "fixtures/AwbWriter.h"
#include "platform/audio/AudioOutput.h"
#include "platform/kit/Kit.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Measures cues played through AtomEx players, first as the steady cost of a server pass and then
// as the cost of starting 64 cues. The shared runtime builds a small cue sheet in memory, links
// one ADX voice pool and creates 120 players, which the benchmarks reuse from run to run. StartAll
// and StopAll bracket the timed work, and passes happen only when criAtomEx_ExecuteMain is called.
// The end hook tears everything down through End before another file starts its own runtime.
constexpr int kVoices = 128;
constexpr int kPlayers = 120;
// 480000 frames are ten seconds. At 60 passes a second that would be 600 passes, twice
// kRestartPasses.
constexpr std::uint32_t kFrames = 48000 * 10;
// Passes before the waves are started again (well inside their length).
constexpr int kRestartPasses = 300;
constexpr std::int32_t kWaveCue = 1, kSequenceCue = 2;

struct cRuntime {
    bool ok = false;
    fixtures::Bytes image;
    CriAtomExAcbHn acb = nullptr;
    std::vector<CriAtomExPlayerHn> players;
    std::vector<std::uint64_t> poolWork;
    VoicePool* pool = nullptr;

    cRuntime()
    {
        Kit::SuppressWarnings(true);
        CriAtomExPlatformConfig c = criAtomEx_DefaultPlatformConfig();
        // These limits leave headroom over what the benchmarks ask for: at most 120 voices at
        // once, and 64 sequences of one track each.
        c.atom_ex.max_virtual_voices = 256;
        c.atom_ex.max_sequences = 128;
        c.atom_ex.max_tracks = 256;
        c.atom_ex.max_track_items = 256;
        if (!cuebench::StartCueLayer(c))
            return;
        Platform::AudioOutput().Select(Platform::kAudioPseudo);
        VoicePoolConfig config;
        config.numVoices = kVoices;
        config.spec = PackPlayerSpec(2, 48000, false, 2);
        config.formatMask = Platform::kMaskAdx;
        poolWork.resize(static_cast<std::size_t>(VoicePool::CalcWorkSize(&config) / 8 + 1));
        pool = VoicePool::Create(&config, poolWork.data(), poolWork.size() * 8);
        if (!pool)
            return;
        VoicePool::Link(pool);
        // Set as soon as there is a pool to free, so a sheet that fails to load further down is
        // still followed by a clean-up. The hook cannot capture this, so it reaches the object
        // through the static accessor.
        cuebench::EndHook() = [] { Runtime().End(); };
        fixtures::AcbSpec s;
        fixtures::AwbSpec bank;
        bank.entries.push_back({0, fixtures::BuildAdx({1, 48000, kFrames})});
        s.memoryAwb = fixtures::BuildAwb(bank);
        // Waveforms, commands, tracks and sequences get one row apiece, which is why the
        // references between them are all 0. Both cues lead to the same sheet, so the start
        // benchmark can switch between them by id alone.
        s.waveforms.push_back({0, 0, 1, 0, 0, 48000, kFrames, {}});
        s.commands = {fixtures::AcbCommands({{2000, fixtures::AcbNote(1, 0)}, {2001, fixtures::AcbU32(20000)}})};
        s.tracks = {fixtures::AcbTrackOf(0)};
        s.sequences = {fixtures::AcbSequenceOf({0})};
        s.cues = {fixtures::AcbCueOf(kWaveCue, 1, 0), fixtures::AcbCueOf(kSequenceCue, 3, 0)};
        image = fixtures::BuildAcb(s);
        acb = criAtomExAcb_LoadAcbData(image.data(), static_cast<std::int32_t>(image.size()), nullptr, nullptr,
                                       nullptr, 0);
        for (int i = 0; i < kPlayers && acb; ++i)
            players.push_back(criAtomExPlayer_Create(nullptr, nullptr, 0));
        ok = acb && players.size() == std::size_t(kPlayers) && players.back();
    }

    // A static member because the constructor's lambda needs the accessor before the free function
    // of the same name is declared.
    static cRuntime& Runtime();

    // Frees what it made before a later file's runtime replaces this one.
    void End()
    {
        // Goes from user to used: the players are stopped and destroyed first, then the sheet they
        // were given is released, and the pool goes last. Clearing ok at the end makes a later
        // benchmark skip instead of using freed handles.
        StopAll();
        for (CriAtomExPlayerHn p : players)
            criAtomExPlayer_Destroy(p);
        players.clear();
        if (acb)
            criAtomExAcb_Release(acb);
        acb = nullptr;
        VoicePool::Unlink(pool);
        VoicePool::Destroy(pool);
        pool = nullptr;
        ok = false;
    }

    void StopAll()
    {
        for (CriAtomExPlayerHn p : players)
            criAtomExPlayer_StopWithoutReleaseTime(p);
        // The stops are followed by three passes because nothing else advances the runtime in the
        // single thread model.
        for (int i = 0; i < 3; ++i)
            criAtomEx_ExecuteMain();
    }
    // n must not exceed kPlayers, as the index is not checked; the registered arguments are 0, 64
    // and 120.
    void StartAll(int n, std::int32_t cue)
    {
        for (int i = 0; i < n; ++i) {
            criAtomExPlayer_SetCueId(players[std::size_t(i)], acb, cue);
            criAtomExPlayer_Start(players[std::size_t(i)]);
        }
    }
};

cRuntime& cRuntime::Runtime()
{
    cRuntime& r = benchsupport::Shared<cRuntime>();
    return r;
}

cRuntime& Runtime() { return cRuntime::Runtime(); }

void BM_CueServerPass(benchmark::State& state)
{
    cRuntime& r = Runtime();
    if (!r.ok) {
        state.SkipWithError("no runtime");
        return;
    }
    const int voices = static_cast<int>(state.range(0));
    r.StopAll();
    r.StartAll(voices, kWaveCue);
    // Five untimed passes let the new voices get going, so the timed ones see steady playback.
    // With the argument 0 this measures an idle pass.
    for (int i = 0; i < 5; ++i)
        criAtomEx_ExecuteMain();
    int passes = 0;
    for (auto _ : state) {
        criAtomEx_ExecuteMain();
        // Counts timed passes only. A set of waves therefore lives for 5 + 300 = 305 passes before
        // it is replaced with the clock stopped.
        if (++passes == kRestartPasses) {
            state.PauseTiming();
            r.StopAll();
            r.StartAll(voices, kWaveCue);
            for (int i = 0; i < 5; ++i)
                criAtomEx_ExecuteMain();
            passes = 0;
            state.ResumeTiming();
        }
    }
    state.counters["voices"] = static_cast<double>(voices);
    r.StopAll();
}
BENCHMARK(BM_CueServerPass)->Arg(0)->Arg(64)->Arg(120)->Unit(benchmark::kMicrosecond);

void BM_CueStart64(benchmark::State& state)
{
    cRuntime& r = Runtime();
    if (!r.ok) {
        state.SkipWithError("no runtime");
        return;
    }
    const std::int32_t cue = static_cast<std::int32_t>(state.range(0));
    r.StopAll();
    // The cue is set once, outside the timing, and stays set over the stops, so the loop measures
    // criAtomExPlayer_Start alone.
    for (CriAtomExPlayerHn p : r.players)
        criAtomExPlayer_SetCueId(p, r.acb, cue);
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i)
            benchmark::DoNotOptimize(criAtomExPlayer_Start(r.players[std::size_t(i)]));
        state.PauseTiming();
        // Ends the 64 playbacks, passes included, before the next round, so playbacks do not pile
        // up against the runtime's limits.
        r.StopAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_CueStart64)->Arg(kWaveCue)->Arg(kSequenceCue)->Unit(benchmark::kMicrosecond);

} // namespace
