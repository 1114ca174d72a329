// The sound manager's frame with 140 live sounds (70 requests of a cue that
// starts a chained second cue; positioned, with Doppler, distance controls,
// time controls and sends): SoundManager::Update steps every sound's chains
// and pushes its parameters (goal: under 0.5 ms a frame), against a memcpy
// of the 140 request blocks in the same run. A program of its own: the
// sound list heap holds the players of one rig.

#include "../SoundBenchRuntime.h"
#include "fixtures/BdxWriter.h"
#include "fixtures/SdxWriter.h"
#include "sound/SoundCuePlayer.h"
#include "sound/SoundManager.h"
#include "sound/bgm/SoundState.h"
#include "sound/cSoundBank.h"
#include "sound/cSoundObj.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundMix.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using soundbench::kRate;

constexpr int kRequests = 70;
constexpr int kSounds = 2 * kRequests;

struct cRig {
    bool ok = false;
    fixtures::Bytes table;
    cSoundBank* bank = nullptr;
    std::vector<D3DXVECTOR4> positions;
    int frame = 0;

    cRig()
    {
        if (!soundbench::Runtime().Ok())
            return;
        SoundEnv::InitOutput();
        SoundMix::Init();
        SoundState::Clear();
        SoundManager::Hooks hooks;
        hooks.refuseEventCues = [] { return false; };
        hooks.echoCount = [] { return 0; };
        hooks.inBackground = [] { return false; };
        SoundManager::SetHooks(hooks);

        fixtures::SdxSpec s;
        s.owner = "em0030";
        for (std::uint32_t i = 0; i < 2; ++i) {
            fixtures::SdxCue cue;
            cue.number = i;
            cue.cueId = static_cast<std::uint16_t>(i);
            cue.flags = 0x10 | 0x20 | (i == 0 ? 0x1 : 0x40);
            cue.doppler = 1.0f;
            cue.maxDistance = 50.0f;
            cue.sendA = 0.5f;
            cue.sendB = 0.25f;
            cue.timeLength = 600;
            cue.chainedCue = i == 0 ? 1 : -1;
            cue.slowPitch = 100.0f;
            cue.battleDuck = 0.5f;
            cue.name = "cue" + std::to_string(i);
            s.cues.push_back(cue);
        }
        s.pack = fixtures::BdxSheetPack(2, kRate * 30, true);
        table = fixtures::BuildSdx(s);
        if (SoundManager::Register(table.data(), static_cast<std::uint32_t>(table.size()), 2) != 1)
            return;
        bank = SoundManager::BankAt(0);
        positions.resize(kRequests);
        for (int i = 0; i < kRequests; ++i) {
            positions[static_cast<std::size_t>(i)] = D3DXVECTOR4(static_cast<float>(i % 10) * 3.0f, 0.0f,
                                                                  static_cast<float>(i / 10) * 3.0f, 1.0f);
            SoundPlayParam p;
            p.position = &positions[static_cast<std::size_t>(i)];
            if (SoundManager::Play("em0030", 0, p) == 0)
                return;
        }
        for (int i = 0; i < 30; ++i)
            Frame();
        ok = SoundManager::CountSounds() == kSounds;
    }

    ~cRig()
    {
        SoundManager::Shutdown();
        SoundManager::SetHooks({});
    }

    // The runtime's frame and the worker's pass around a manager update.
    static void Frame()
    {
        soundbench::cRuntime::Frame();
        SoundManager::Update();
    }

    // The sounds move and the mix changes, so every pushed value is new.
    void Change()
    {
        ++frame;
        const float f = static_cast<float>(frame % 100) * 0.01f;
        int i = 0;
        for (cSoundObj* s = bank->FirstSound(); s != nullptr; s = s->Next(), ++i) {
            D3DXVECTOR4 at = positions[static_cast<std::size_t>(i / 2)];
            at.x += f;
            s->SetPosition(&at, -1.0f);
        }
        SoundMix::Fader(SoundMix::sePitchSlow).Set(f);
        SoundMix::Fader(SoundMix::seDuckBattle).Set(f);
    }
};

cRig* Rig(benchmark::State& state)
{
    cRig& rig = benchsupport::Shared<cRig>();
    if (rig.ok)
        return &rig;
    state.SkipWithError("no runtime or the sounds did not start");
    return nullptr;
}

void BM_SoundManagerUpdate(benchmark::State& state)
{
    cRig* r = Rig(state);
    if (!r)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        r->Change();
        state.ResumeTiming();
        SoundManager::Update();
        state.PauseTiming();
        // The snapshot takes the pushed values (and the controls' list).
        soundbench::cRuntime::Frame();
        state.ResumeTiming();
    }
    state.counters["sounds"] = SoundManager::CountSounds();
    state.counters["soundBytes"] = sizeof(cSoundObj);
}
BENCHMARK(BM_SoundManagerUpdate)->Unit(benchmark::kMicrosecond);

// The floor: only copying the 140 request blocks.
void BM_SoundRequestBlocksMemcpy(benchmark::State& state)
{
    std::vector<SoundCuePlayerParams> from(kSounds), to(kSounds);
    for (SoundCuePlayerParams& p : from)
        p.Reset();
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), sizeof(SoundCuePlayerParams) * kSounds);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SoundRequestBlocksMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace
