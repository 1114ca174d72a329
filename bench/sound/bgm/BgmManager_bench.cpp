// The music manager's per-frame update with eight playing tracks (level
// chains, blends, routes to the players, band filters, sends and phases),
// in monaural and surround output, against the eight fader steps alone.

#include "cue/CriAtomEx.h"
#include "cue/VoicePool.h"
#include "fixtures/BdxWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/sound/SoundPlayerList.h"
#include "platform/audio/AudioOutput.h"
#include "platform/kit/Kit.h"
#include "sound/SoundRuntime.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/SoundState.h"
#include "sound/environment/EnvSendState.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundMix.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Times the music manager's update with its tracks playing, and a bare run of volume faders as the
// floor. One rig, built on first use and shared by the update's runs, brings up the sound runtime
// and a voice pool, loads a bank made in memory, starts the tracks and steps some frames. The
// runtime's counter reads a variable that only this warm-up advances, so it stands still while
// updates are timed.
constexpr int kTracks = 8;
constexpr std::uint32_t kRate = 48000;
constexpr std::uint64_t kFrameMicro = 16683;

std::uint64_t gClock = 1000000;

struct cRig {
    bool ok = false;
    Hw::cHeapSystem root;
    std::vector<std::uint64_t> poolWork;
    VoicePool* pool = nullptr;
    fixtures::Bytes table;

    // Each early return leaves ok false, which later skips the benchmark; the object still counts
    // as built, so its destructor runs over whatever was set up.
    cRig()
    {
        // The last argument, 0, keeps a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Kit::SuppressWarnings(true);
        if (root.Create(std::size_t(64) << 20) != 1)
            return;
        criAtomEx_SetCounter([] { return gClock; });
        if (!SoundRuntimeSetup({kSoundListHeapSize, CRIATOMEX_THREAD_MODEL_SINGLE}, &root) || !SoundRuntimeIsReady())
            return;
        Platform::AudioOutput().Select(Platform::kAudioPseudo);
        VoicePoolConfig c;
        c.numVoices = 16;
        c.spec = PackPlayerSpec(2, kRate, false, 2);
        c.formatMask = Platform::kMaskPcm;
        // Counted in 8-byte words for alignment, with one added so the division cannot round below
        // the size asked: 100 bytes give 13 words, or 104 bytes.
        poolWork.resize(static_cast<std::size_t>(VoicePool::CalcWorkSize(&c) / 8 + 1));
        pool = VoicePool::Create(&c, poolWork.data(), poolWork.size() * 8);
        if (!pool)
            return;
        VoicePool::Link(pool);
        SoundEnv::InitOutput();
        SoundState::Clear();
        SoundMix::Init();
        EnvSendState::Init();
        BgmManager::Init();
        fixtures::BdxSpec spec;
        // Field, battle and plain tracks, the rear pair 30, one on the
        // positioned route and one with the band filter off.
        const std::uint32_t numbers[kTracks] = {1, 2, 3, 4, 5, 6, 30, 7};
        for (int i = 0; i < kTracks; ++i) {
            fixtures::BdxTrack t;
            t.number = numbers[i];
            t.cueId = static_cast<std::uint16_t>(i % 4);
            t.flags = i == 0 ? 0x4000 : i == 1 ? 0x8000 : 0;
            t.silentHold = 600;
            t.name = "bench";
            spec.tracks.push_back(t);
        }
        spec.pack = fixtures::BdxSheetPack(4, kRate * 30, true);
        table = fixtures::BuildBdx(spec);
        if (!BgmManager::AddBank(table.data(), static_cast<std::uint32_t>(table.size()), "bgm\\BGM000.awb", 0))
            return;
        SoundMix::Fader(SoundMix::bgmBattleOnly).Set(1.0f);
        for (std::uint32_t n : numbers)
            if (BgmManager::Play(0, static_cast<std::int32_t>(n), n == 7 ? 0x100 : 0) == 0)
                return;
        BgmManager::SetBlendTarget(static_cast<std::int32_t>(BgmManager::TrackIdOf(0, 3)), 0.5f);
        const float position[4] = {3.0f, 0.0f, -4.0f, 1.0f};
        const auto placed = static_cast<std::int32_t>(BgmManager::TrackIdOf(0, 4));
        BgmManager::RequestRoute(placed, 2);
        BgmManager::SetPosition(placed, position);
        // Thirty frames of 16683 microseconds take the clock from 1000000 to 1500490. It moves
        // first, so the runtime's frame runs at the new time.
        for (int i = 0; i < 30; ++i) {
            gClock += kFrameMicro;
            SoundRuntimeFrame();
            SoundListUpdate();
            BgmManager::Update();
        }
        // A track that had stopped would make the update cheaper, so all eight must still be
        // playing.
        ok = BgmManager::CountPlaying() == kTracks;
    }

    // Takes the setup down from the tracks back to the heap the runtime was set up on. The pool is
    // null after an early failure; its work memory is a member and outlives this body.
    ~cRig()
    {
        BgmManager::ReleaseAll();
        SoundListFrameEnd();
        if (pool) {
            VoicePool::Unlink(pool);
            VoicePool::Destroy(pool);
        }
        SoundRuntimeShutdown();
        criAtomEx_SetCounter(nullptr);
        root.Destroy();
    }
};

// Null means the run is already marked as skipped, and the caller must return without entering its
// loop.
cRig* Rig(benchmark::State& state)
{
    cRig& rig = benchsupport::Shared<cRig>();
    if (rig.ok)
        return &rig;
    state.SkipWithError("no runtime or no tracks");
    return nullptr;
}

// One frame of the music with eight tracks; the argument is the output
// mode (0 monaural, 2 surround).
void BM_BgmManagerUpdate(benchmark::State& state)
{
    cRig* r = Rig(state);
    if (!r)
        return;
    SoundOutputModeSet(static_cast<int>(state.range(0)));
    for (auto _ : state)
        BgmManager::Update();
    state.counters["tracks"] = BgmManager::CountPlaying();
    // The rig is shared, so the output mode is put back for whatever runs next.
    SoundOutputModeSet(0);
}
BENCHMARK(BM_BgmManagerUpdate)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// The floor: eight volume fader steps.
void BM_EightFaderSteps(benchmark::State& state)
{
    // Needs no rig, so the floor is timed even where the runtime cannot start.
    std::vector<SoundFader> faders(kTracks);
    for (SoundFader& f : faders)
        f.FadeTo(0.0f, 1e9f, 1.0f);
    for (auto _ : state) {
        for (SoundFader& f : faders)
            f.Update();
        // Makes the compiler treat the faders' memory as used, so the steps are not optimised
        // away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EightFaderSteps)->Unit(benchmark::kMicrosecond);

} // namespace
