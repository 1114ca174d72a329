// An ADX wave through the Atom player (feed, decode, mixer voice) against
// the codec library's decode of the same bytes alone, in samples a second
// (goal: the player at least 80% of the library), and a server pass with
// 100 ADX voices playing, from memory and streamed from a wave bank file
// (its share of a core is the time of a pass x 60; the streamer's reader
// thread reads ahead between the timed passes).

#include "CueBench.h"
#include "cue/AtomPlayer.h"
#include "cue/AwbStreamed.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/VoicePool.h"
#include "fixtures/AdxWriter.h"
#include "fixtures/AwbWriter.h"
#include "file/archive/CriFsIo.h"
#include "fixtures/LibavDecode.h"
#include "platform/audio/AudioOutput.h"
#include "platform/kit/Kit.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Times the Atom player against a bare codec decode of one wave, then the cost of server passes
// with 100 voices busy. A shared runtime starts the cue layer on the pseudo audio output and holds
// the encoded wave. The player benchmarks make their voice pools on first use and drive the slots'
// players directly: set a source, start, unpause, then call criAtomEx_ExecuteMain by hand, as the
// layer is started single threaded. The pools outlive their benchmarks, and the end hook destroys
// them before another file's runtime replaces this one.
constexpr std::uint32_t kFrames = 48000 * 4;

struct cRuntime {
    bool ok = false;
    fixtures::Bytes adx;

    cRuntime()
    {
        ok = cuebench::StartCueLayer(criAtomEx_DefaultPlatformConfig());
        Platform::AudioOutput().Select(Platform::kAudioPseudo);
        adx = fixtures::BuildAdx({2, 48000, kFrames});
        ok = ok && !adx.empty();
    }
};

cRuntime& Runtime()
{
    cRuntime& r = benchsupport::Shared<cRuntime>();
    return r;
}

std::vector<VoicePool*>& Pools()
{
    static std::vector<VoicePool*> pools;
    return pools;
}

// The work memory sits in a static list because a pool needs it for as long as it lives. Growing
// the outer list moves the inner vectors but not their heap buffers, so pools made earlier keep
// valid addresses.
VoicePool* AdxPool(int voices, bool streaming = false)
{
    static std::vector<std::vector<std::uint64_t>> work;
    VoicePoolConfig c;
    c.numVoices = voices;
    c.spec = PackPlayerSpec(2, 48000, streaming, 2);
    c.formatMask = Platform::kMaskAdx;
    // Counted in 8-byte words and rounded up: 1001 bytes give 1001 / 8 + 1 = 126 words, or 1008
    // bytes. An exact multiple of 8 gets one spare word.
    work.emplace_back(static_cast<std::size_t>(VoicePool::CalcWorkSize(&c) / 8 + 1));
    VoicePool* pool = VoicePool::Create(&c, work.back().data(), work.back().size() * 8);
    // Set with the first pool only, since the hook walks the whole list and so covers pools added
    // later. The lambda captures nothing because EndHook holds a plain function pointer.
    if (pool && Pools().empty())
        cuebench::EndHook() = [] {
            for (VoicePool* p : Pools())
                VoicePool::Destroy(p);
            Pools().clear();
        };
    if (pool)
        Pools().push_back(pool);
    return pool;
}

void BM_AdxThroughPlayer(benchmark::State& state)
{
    cRuntime& r = Runtime();
    if (!r.ok) {
        state.SkipWithError("no runtime");
        return;
    }
    // Static because the benchmark library may call this function several times while it settles
    // on an iteration count, and all those calls are to share one pool.
    static VoicePool* pool = AdxPool(1);
    AtomPlayer* p = pool->Slot(0)->player;
    std::int64_t samples = 0;
    for (auto _ : state) {
        p->SetData(r.adx.data(), r.adx.size());
        p->Start();
        p->Pause(false);
        // These calls are what move the player on. Any status other than preparing or playing ends
        // the loop, not just kAtomPlayerPlayEnd.
        while (p->GetStatus() == kAtomPlayerPreparing || p->GetStatus() == kAtomPlayerPlaying)
            criAtomEx_ExecuteMain();
        p->Stop();
        samples += kFrames;
    }
    state.SetItemsProcessed(samples);
}
BENCHMARK(BM_AdxThroughPlayer)->Unit(benchmark::kMillisecond);

void BM_AdxCodecLibraryAlone(benchmark::State& state)
{
    cRuntime& r = Runtime();
    std::int64_t samples = 0;
    for (auto _ : state) {
        fixtures::LibavDecoded out;
        benchmark::DoNotOptimize(fixtures::LibavDecodeAll(r.adx, "adx", &out));
        // Only the first list's length is added, to compare with the kFrames counted for each play
        // above. A decode that yields nothing adds 0.
        samples += static_cast<std::int64_t>(out.samples.empty() ? 0 : out.samples[0].size());
    }
    state.SetItemsProcessed(samples);
}
BENCHMARK(BM_AdxCodecLibraryAlone)->Unit(benchmark::kMillisecond);

void BM_ServerPass100AdxVoices(benchmark::State& state)
{
    cRuntime& r = Runtime();
    if (!r.ok) {
        state.SkipWithError("no runtime");
        return;
    }
    static VoicePool* pool = AdxPool(100);
    for (int i = 0; i < 100; ++i) {
        AtomPlayer* p = pool->Slot(i)->player;
        p->SetLoopLimit(-1);
        p->SetData(r.adx.data(), r.adx.size());
        p->Start();
        p->Pause(false);
    }
    for (auto _ : state) {
        criAtomEx_ExecuteMain();
        state.PauseTiming();
        // Players that have reached their end are started again while the clock is stopped, so the
        // restart is not charged to a pass and the voice count does not dwindle over a long run.
        for (int i = 0; i < 100; ++i) {
            AtomPlayer* p = pool->Slot(i)->player;
            if (p->GetStatus() == kAtomPlayerPlayEnd) {
                p->Stop();
                p->SetData(r.adx.data(), r.adx.size());
                p->Start();
                p->Pause(false);
            }
        }
        state.ResumeTiming();
    }
    for (int i = 0; i < 100; ++i)
        pool->Slot(i)->player->Stop();
}
BENCHMARK(BM_ServerPass100AdxVoices)->Unit(benchmark::kMicrosecond);

// A bank file of one ADX wave in a scratch data folder.
CriAtomAwbHn StreamedBank()
{
    static std::string folder;
    // A non-empty folder marks the bank as written, so later calls only load it again. If mkdtemp
    // fails the folder stays empty and the caller gets null.
    if (folder.empty()) {
        char pattern[] = "/tmp/zv_bench_awb_XXXXXX";
        if (!mkdtemp(pattern))
            return nullptr;
        folder = pattern;
        criFs_SetDataFolder(folder.c_str());
        fixtures::AwbSpec spec;
        spec.entries.push_back({1, Runtime().adx});
        const fixtures::Bytes bank = fixtures::BuildAwb(spec);
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before criAtomAwb_LoadToc opens it.
        std::ofstream(folder + "/bank.awb", std::ios::binary)
            .write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));
    }
    return criAtomAwb_LoadToc(nullptr, "bank.awb", nullptr, 0);
}

void BM_ServerPass100StreamingAdxVoices(benchmark::State& state)
{
    cRuntime& r = Runtime();
    static CriAtomAwbHn awb = r.ok ? StreamedBank() : nullptr;
    if (!awb) {
        state.SkipWithError("no runtime or bank");
        return;
    }
    static VoicePool* pool = AdxPool(100, true);
    // Serves both first starts and restarts, hence the Stop before the new source is set. The wave
    // id 1 is the id given to the entry in StreamedBank.
    auto start = [](AtomPlayer* p) {
        p->Stop();
        p->SetWaveId(awb, 1);
        p->Start();
        p->Pause(false);
    };
    // Blocks until each streamer reports settled. It runs before the first timed pass and after
    // each one, which keeps waiting for reads out of the measurement.
    auto settle = [] {
        for (int i = 0; i < 100; ++i)
            while (!pool->Slot(i)->player->StreamerSettled())
                Kit::Sleep1ms();
    };
    for (int i = 0; i < 100; ++i)
        start(pool->Slot(i)->player);
    settle();
    for (auto _ : state) {
        criAtomEx_ExecuteMain();
        state.PauseTiming();
        for (int i = 0; i < 100; ++i)
            if (pool->Slot(i)->player->GetStatus() == kAtomPlayerPlayEnd)
                start(pool->Slot(i)->player);
        settle();
        state.ResumeTiming();
    }
    for (int i = 0; i < 100; ++i)
        pool->Slot(i)->player->StopAndWait();
}
BENCHMARK(BM_ServerPass100StreamingAdxVoices)->Unit(benchmark::kMicrosecond);

} // namespace
