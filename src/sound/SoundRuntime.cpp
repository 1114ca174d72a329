/*
 * Brings the cue runtime up, steps it and takes it down around one static state record. Set-up
 * starts the error log, then the player lists, then the runtime, and raises the ready flag only if
 * that last step worked. With the flag down the frame still merges the lists and pushes the
 * effects but skips the server pass, and an output mode is only stored. The order of shut-down
 * matters because the runtime's memory comes through the installed allocator from the parent heap.
 */
#include "sound/SoundRuntime.h"

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomExAsrRack.h"
#include "cue/CriAtomExVoicePool.h"
#include "hw/errorlog/cErrorLog.h"
#include "hw/memory/HwHeap.h"
#include "hw/sound/SoundPlayerList.h"
#include "platform/audio/AudioOutput.h"
#include "platform/kit/Kit.h"
#include "sound/SoundEnvEffect.h"

#include <atomic>

namespace {

// dbasId and the two pools are plain members written before the release store of ready, so another
// thread may use them only after it has seen ready true.
struct cRuntimeState {
    Hw::cHeap* heap = nullptr;
    std::atomic<bool> ready{false};
    bool listStarted = false;
    std::int32_t dbasId = -1;
    CriAtomExVoicePoolHn hcaPool = nullptr;
    CriAtomExVoicePoolHn adxPool = nullptr;
    std::atomic<int> outputMode{2};
};

cRuntimeState gRuntime;
cErrorLog gSoundErrorLog;

constexpr std::size_t kCueAlignment = 4096;

// The error log of the runtime's messages: style 31 at (300, 630), five
// lines shown for 60 frames, echoed to the debug sink.
constexpr int kLogStyle = 31;
constexpr float kLogX = 300.0f, kLogY = 630.0f;
constexpr int kLogLines = 5, kLogFrames = 60;

// Streaming bandwidth for 12 stereo 48 kHz ADX streams, and the two voice
// pools: 20 HCA voices and 100 ADX voices, 6 channels, streaming, mixed by
// the ASR.
constexpr std::int32_t kDbasStreams = 12;
const CriAtomExHcaVoicePoolConfig kHcaPool = {0, 20, {6, 48000, true, CRIATOM_SOUND_RENDERER_ASR, 0}};
const CriAtomExAdxVoicePoolConfig kAdxPool = {0, 100, {6, 128000, true, CRIATOM_SOUND_RENDERER_ASR, 0}};

void* CueAllocate(void* heap, std::uint32_t size)
{
    return static_cast<Hw::cHeap*>(heap)->Alloc(size, kCueAlignment, Hw::kAllocPage);
}

void CueFree(void*, void* memory) { Hw::Free(memory); }

// The text goes in as an argument, so a percent sign in a message isn't taken as a format.
void CueMessage(void*, int, const char* text) { gSoundErrorLog.Info("%s", text); }

// The runtime's speaker mode of an output mode.
int AsrOutputMode(int mode) { return mode == 0 ? 1 : mode == 2 ? 0 : 2; }

bool InitialiseRuntime(Hw::cHeap* heap, int threadModel)
{
    // The allocator must be in place before the runtime starts: the calls below pass no work
    // memory, so the runtime takes it through CueAllocate.
    criAtom_SetUserAllocator(CueAllocate, heap);
    criAtom_SetUserFree(CueFree, nullptr);
    // The device's format decides the mixer's; without one the runtime
    // mixes into the pseudo output.
    Platform::AudioOutput().OpenDevice();
    const CriAtomExPlatformConfig config = SoundRuntimeConfig(threadModel);
    // On failure no streaming manager or pool is made, and their handles keep the empty values.
    if (!criAtomEx_Initialize_PC(&config, nullptr, 0))
        return false;
    const CriAtomDbasConfig dbas = {0, kDbasStreams, kDbasStreams * criAtom_CalculateAdxBitrate(2, 48000)};
    gRuntime.dbasId = criAtomDbas_Create(&dbas, nullptr, 0);
    gRuntime.hcaPool = criAtomExVoicePool_AllocateHcaVoicePool(&kHcaPool, nullptr, 0);
    gRuntime.adxPool = criAtomExVoicePool_AllocateAdxVoicePool(&kAdxPool, nullptr, 0);
    return true;
}

} // namespace

CriAtomExPlatformConfig SoundRuntimeConfig(int threadModel)
{
    CriAtomExPlatformConfig c = criAtomEx_DefaultPlatformConfig();
    c.atom_ex.thread_model = threadModel;
    c.atom_ex.server_frequency = 60.0f;
    c.atom_ex.parameter_update_interval = 1;
    c.atom_ex.max_virtual_voices = 256;
    c.atom_ex.max_voice_limit_groups = 768;
    c.atom_ex.max_categories = 16;
    c.atom_ex.categories_per_playback = 4;
    c.atom_ex.max_sequences = 16;
    c.atom_ex.max_tracks = 32;
    c.atom_ex.max_track_items = 32;
    c.atom_ex.max_aisac_auto_modulations = 8;
    c.atom_ex.max_pitch = 2400.0f;
    c.atom_ex.coordinate_system = CRIATOMEX_COORDINATE_SYSTEM_LEFT_HANDED;
    c.atom_ex.rng_if = nullptr;
    c.atom_ex.fs_config = nullptr;
    c.atom_ex.context = nullptr;
    c.atom_ex.atom_version = kCriAtomVersion;
    c.atom_ex.version = kCriAtomExVersion;
    // HCA-MX hands its mix to the ASR, and the ASR outputs through the native renderer; both run
    // at the 60 Hz set as server frequency above.
    c.asr = {60.0f, 6, 48000, CRIATOM_SOUND_RENDERER_NATIVE};
    c.hca_mx = {60.0f, 1, 16, 2, 48000, 6, 48000, CRIATOM_SOUND_RENDERER_ASR};
    return c;
}

bool SoundRuntimeSetup(const SoundRuntimeSetupRecord& record, Hw::cHeap* parent)
{
    gSoundErrorLog.Clear();
    gSoundErrorLog.SetStyle(kLogStyle);
    gSoundErrorLog.SetPosition(kLogX, kLogY);
    gSoundErrorLog.SetMaxLines(kLogLines);
    gSoundErrorLog.SetDisplayFrames(kLogFrames);
    gSoundErrorLog.SetEcho(1);
    gSoundErrorLog.Enable();
    // Set before the lists and the runtime start, so that messages from their start-up already
    // reach the log.
    Kit::SetErrorCallback(CueMessage, nullptr);
    if (!SoundListStartup(record.playerHeapSize, parent)) {
        Kit::SetErrorCallback(nullptr, nullptr);
        gSoundErrorLog.Disable();
        return false;
    }
    gRuntime.listStarted = true;
    gRuntime.heap = parent;
    // A failed initialisation isn't a failed set-up: ready stays false and the function still
    // returns true, so a caller that needs the runtime asks SoundRuntimeIsReady.
    gRuntime.ready.store(InitialiseRuntime(parent, record.threadModel), std::memory_order_release);
    // This comes after the ready store, or the mode would be kept without reaching the runtime.
    SoundOutputModeSet(kSurroundMode);
    SoundEnvEffect::ResetReverb();
    return true;
}

void SoundRuntimeShutdown()
{
    Kit::SetErrorCallback(nullptr, nullptr);
    if (gRuntime.ready.load(std::memory_order_acquire)) {
        // The pools and the streaming manager are released while the runtime is still initialised;
        // finalising comes after.
        criAtomExVoicePool_Free(gRuntime.hcaPool);
        criAtomExVoicePool_Free(gRuntime.adxPool);
        criAtomDbas_Destroy(gRuntime.dbasId);
        if (IsAcfRegistered(false))
            criAtomEx_UnregisterAcf();
    }
    gRuntime.hcaPool = gRuntime.adxPool = nullptr;
    gRuntime.dbasId = -1;
    // Wrappers left by their owners go with the list, after the runtime
    // destroyed their players.
    const bool wasReady = gRuntime.ready.exchange(false, std::memory_order_acq_rel);
    // wasReady holds the old value, since ready is already false here; a second shut-down
    // therefore doesn't finalise again.
    if (wasReady)
        criAtomEx_Finalize_PC();
    if (gRuntime.listStarted)
        SoundListShutdown();
    gRuntime.listStarted = false;
    Platform::AudioOutput().CloseDevice();
    // The allocator goes only now, because finalising still returns memory through CueFree.
    criAtom_SetUserAllocator(nullptr, nullptr);
    criAtom_SetUserFree(nullptr, nullptr);
    gRuntime.heap = nullptr;
    gSoundErrorLog.Disable();
}

void SoundRuntimeFrame()
{
    if (!gRuntime.listStarted)
        return;
    // The server pass comes last in the frame, so it runs after the lists were merged and the
    // effects pushed.
    SoundListFrameEnd();
    SoundEnvEffect::Push();
    if (gRuntime.ready.load(std::memory_order_acquire))
        criAtomEx_ExecuteMain();
}

bool SoundRuntimeIsReady() { return gRuntime.ready.load(std::memory_order_acquire); }

Hw::cHeap* SoundRuntimeHeap() { return gRuntime.heap; }

int SoundOutputModeSet(int mode)
{
    gRuntime.outputMode.store(mode, std::memory_order_relaxed);
    // Mode 2 (surround) reaches the runtime as 0, mode 0 (monaural) as 1 and any other value as 2.
    // SoundOutputModeGet answers the stored mode, not the runtime's number.
    if (SoundRuntimeIsReady())
        criAtomExAsr_SetOutputMode(AsrOutputMode(mode));
    return 1;
}

int SoundOutputModeGet() { return gRuntime.outputMode.load(std::memory_order_relaxed); }

cErrorLog& SoundErrorLog() { return gSoundErrorLog; }

float SoundCuePlayerPassTime() { return SoundListLastUpdateTime(); }

void SoundStartupHook(float) {}

bool SystemMusicActive() { return false; }
