// Cue sheet playback: load the image into a running cue runtime with a
// voice pool for the PCM test waves (on the offline output, emptied after
// each input), start every cue on a player for a few passes of a clock the
// target moves (synths, sequences, blocks, links, events and cue limits
// expand and run, and the waves play through the pool's voices), stop,
// release, and check that every pool of the playback is whole again.

#include "CueRuntime.h"
#include "cue/BeatSync.h"
#include "cue/CriAtomExAcb.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CueParameterPool.h"
#include "cue/ExPlaybackInfo.h"
#include "cue/Sequencer.h"
#include "cue/VoicePool.h"
#include "platform/media/AudioDecoder.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t kMaxCues = 24;
constexpr int kPasses = 6;

std::uint64_t gNow = 1000000;

struct cPools {
    std::int32_t infos, sounds, beats, sequences, blocks[3], tracks, items, actions, parameters, hierarchy, playing;
    bool operator==(const cPools&) const = default;
};

cPools Pools()
{
    return {ExPlaybackInfos::FreeInfos(),
            ExPlaybackInfos::FreeSounds(),
            BeatSync::FreeRecords(),
            Sequencer::FreeInfos(),
            {Sequencer::FreeBlocks(0), Sequencer::FreeBlocks(1), Sequencer::FreeBlocks(2)},
            Sequencer::FreeTracks(),
            Sequencer::FreeItems(),
            Sequencer::FreeActions(),
            CueParameterPool::FreeParameters(),
            CueParameterPool::FreeHierarchyItems(),
            CueParameterPool::FreePlayingItems()};
}

CriAtomExPlayerHn gPlayer = nullptr;
VoicePool* gPool = nullptr;

bool Start()
{
    if (!fuzzcue::StartCueLayerWithVoices())
        return false;
    criAtomEx_SetCounter([] { return gNow; });
    static std::vector<std::uint64_t> work;
    VoicePoolConfig c;
    c.numVoices = 8;
    c.spec = PackPlayerSpec(2, 48000, false, 0);
    c.formatMask = Platform::kMaskPcm;
    work.resize(static_cast<std::size_t>(VoicePool::CalcWorkSize(&c) / 8 + 1));
    gPool = VoicePool::Create(&c, work.data(), work.size() * 8);
    if (gPool == nullptr)
        return false;
    VoicePool::Link(gPool);
    // The pool's players (and their decoders) go before their work does.
    std::atexit([] {
        VoicePool::Unlink(gPool);
        VoicePool::Destroy(gPool);
    });
    gPlayer = criAtomExPlayer_Create(nullptr, nullptr, 0);
    return gPlayer != nullptr;
}

void Passes(int n)
{
    for (int i = 0; i < n; ++i) {
        gNow += 10000;
        criAtomEx_ExecuteMain();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A target without its voices would play no wave: it stops at once.
    static const bool started = Start();
    if (!started)
        std::abort();
    if (size > 1u << 20 || size == 0)
        return 0;
    static const cPools whole = Pools();
    // The sheet works in place on a copy it may write to.
    std::vector<std::uint8_t> image(data, data + size);
    CriAtomExAcbHn acb = criAtomExAcb_LoadAcbData(image.data(), static_cast<std::int32_t>(size), nullptr, nullptr,
                                                  nullptr, 0);
    if (!acb)
        return 0;
    const CriAtomTblCsb* t = criAtomExAcb_GetTables(acb);
    const std::uint32_t cues = t->CueCount() < kMaxCues ? t->CueCount() : kMaxCues;
    for (std::uint32_t i = 0; i < cues; ++i) {
        AcbCueRow row;
        if (!t->CueRow(i, &row))
            continue;
        criAtomExPlayer_SetCueId(gPlayer, acb, static_cast<std::int32_t>(row.id & 0x7FFFFFFF));
        criAtomExPlayer_Start(gPlayer);
        criAtomExPlayer_Start(gPlayer);
        Passes(kPasses);
        criAtomExPlayer_Pause(gPlayer, true);
        Passes(1);
        criAtomExPlayer_Pause(gPlayer, false);
        criAtomExPlayer_Stop(gPlayer);
        Passes(2);
    }
    criAtomExPlayer_StopWithoutReleaseTime(gPlayer);
    Passes(2);
    criAtomExAcb_Release(acb);
    Passes(2);
    if (!(Pools() == whole) || criAtomExAcb_GetNumLoaded() != 0)
        std::abort();
    Platform::AudioOutput().TakeOffline();
    return 0;
}
