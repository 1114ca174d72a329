#include "sound/Sound.h"

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExVoicePool.h"
#include "file/cDatPack.h"
#include "hw/errorlog/cErrorLog.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/HwOs.h"
#include "hw/sound/SoundPlayerList.h"
#include "platform/audio/AudioOutput.h"
#include "platform/kit/Kit.h"
#include "sound/MovieFront.h"
#include "sound/MoviePool.h"

#include <atomic>

namespace {
std::atomic<double> gPlayersStepTime{0.0};
bool gSoundStarted = false;
bool gMovieStarted = false;
bool gCueRuntimeStarted = false;
std::int32_t gDbasId = -1;
CriAtomExVoicePoolHn gHcaPool = nullptr, gAdxPool = nullptr;

// The cue runtime's messages.
cErrorLog gSoundErrorLog;
constexpr std::size_t kCueAlignment = 4096;

// The game's configuration of the cue runtime: the server thread at 60 Hz,
// 256 playbacks, 768 voice-limit groups, ASR to 6 channels at 48 kHz.
CriAtomExPlatformConfig CueRuntimeConfig()
{
    CriAtomExPlatformConfig c = criAtomEx_DefaultPlatformConfig();
    c.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_MULTI;
    c.atom_ex.max_virtual_voices = 256;
    c.atom_ex.max_voice_limit_groups = 768;
    return c;
}

// Streaming bandwidth for 12 stereo 48 kHz ADX streams, and the game's two
// voice pools: 20 HCA voices and 100 ADX voices, 6 channels, streaming.
constexpr std::int32_t kDbasStreams = 12;
const CriAtomExHcaVoicePoolConfig kHcaPool = {0, 20, {6, 48000, true, CRIATOM_SOUND_RENDERER_ASR, 0}};
const CriAtomExAdxVoicePoolConfig kAdxPool = {0, 100, {6, 128000, true, CRIATOM_SOUND_RENDERER_ASR, 0}};

void* CueAllocate(void* heap, std::uint32_t size)
{
    return static_cast<Hw::cHeap*>(heap)->Alloc(size, kCueAlignment, Hw::kAllocPage);
}

void CueFree(void*, void* memory) { Hw::Free(memory); }

void CueMessage(void*, int level, const char* text)
{
    if (level == Kit::kLevelWarning)
        gSoundErrorLog.Warning("%s", text);
    else
        gSoundErrorLog.Error("%s", text);
}

void CueRuntimeStartup(Hw::cHeap* heap)
{
    gSoundErrorLog.Enable();
    Kit::SetErrorCallback(CueMessage, nullptr);
    criAtom_SetUserAllocator(CueAllocate, heap);
    criAtom_SetUserFree(CueFree, nullptr);
    // The device's format decides the mixer's; without one the runtime
    // mixes into the pseudo output.
    Platform::AudioOutput().OpenDevice();
    const CriAtomExPlatformConfig config = CueRuntimeConfig();
    // A runtime that does not start reports through the log; sound goes on
    // without it.
    gCueRuntimeStarted = criAtomEx_Initialize_PC(&config, nullptr, 0);
    if (!gCueRuntimeStarted)
        return;
    gDbasId = criAtomDbas_Create(kDbasStreams, kDbasStreams * criAtom_CalculateAdxBitrate(2, 48000), nullptr, 0);
    gHcaPool = criAtomExVoicePool_AllocateHcaVoicePool(&kHcaPool, nullptr, 0);
    gAdxPool = criAtomExVoicePool_AllocateAdxVoicePool(&kAdxPool, nullptr, 0);
}

void CueRuntimeShutdown()
{
    Kit::SetErrorCallback(nullptr, nullptr);
    criAtomExVoicePool_Free(gHcaPool);
    criAtomExVoicePool_Free(gAdxPool);
    gHcaPool = gAdxPool = nullptr;
    criAtomDbas_Destroy(gDbasId);
    gDbasId = -1;
    if (gCueRuntimeStarted)
        criAtomEx_Finalize_PC();
    gCueRuntimeStarted = false;
    Platform::AudioOutput().CloseDevice();
    criAtom_SetUserAllocator(nullptr, nullptr);
    criAtom_SetUserFree(nullptr, nullptr);
}
} // namespace

int SoundStartup()
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapSound);
    if (!SoundListStartup(kSoundListHeapSize, heap))
        return 0;
    CueRuntimeStartup(heap);
    gSoundStarted = true;
    return 1;
}

void SoundShutdown()
{
    CueRuntimeShutdown();
    SoundListShutdown();
    gSoundStarted = false;
}

void SoundObjectsUpdate() {}
void SoundFrameStep() {}

void SoundKitFrameStep()
{
    SoundListFrameEnd();
}
// The player list is walked once a frame, by the sound job.
void SoundPlayersStep()
{
    const double before = Hw::GetTimeMs();
    SoundListUpdate();
    gPlayersStepTime.store((before + Hw::GetTimeMs()) * 0.5);
}

double SoundPlayersStepTime()
{
    return gPlayersStepTime.load();
}
void SoundPollStep() {}
void SoundCoreSteps() {}
void SoundReleaseCoreCueTables() {}

double SoundGetPlaybackTime(int)
{
    return -1.0;
}

int SoundRegisterObjectBank(const cDatPack& pack, int group)
{
    static_cast<void>(group);
    return pack.IndexByExt("sdx", 0) < 0 ? 1 : 0;
}

double SoundFrameStartTime()
{
    return 0.0;
}

int MovieStartup()
{
    if (!MovieFrontStartup(kMovieFrontSlots, Hw::GetGameHeap(Hw::kHeapGlobal)))
        return 0;
    gMovieStarted = true;
    return 1;
}

void MovieShutdown()
{
    MovieFrontShutdown();
    gMovieStarted = false;
}

void MovieUpdate()
{
    MovieFrontReap();
}

void MovieServerStep()
{
    MoviePoolUpdate();
}

void MovieCall(std::uint32_t, int) {}

void SoundSceneStart() {}
void SoundScenePlaySetUp() {}
void SoundSceneStep() {}
void SoundSceneReset() {}
