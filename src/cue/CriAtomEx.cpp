/*
 * Starts, drives and ends the cue layer that lies on top of the Atom layer. A start sizes the
 * modules of kModules, cuts one work area into slices in table order, starts the modules and the
 * two random generators in them, and then registers the tick with the kit's server. FinalizeLayer
 * undoes whatever part of that was reached. Each tick then runs either the Atom pass alone or the
 * full pass, which moves cues and players around it. The PC start wraps the same start with a
 * device query and two mixers and has its own matching end. All of this works on the one record
 * gLib.
 */
#include "cue/CriAtomEx.h"

#include "cue/AtomExLock.h"
#include "cue/AtomExTimer.h"
#include "cue/CriAtom.h"
#include "cue/CueWork.h"
#include "cue/CriAtomExAcb.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomExAsr.h"
#include "cue/CriAtomExCategory.h"
#include "cue/CriAtomExFader.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CriAtomExSoundObject.h"
#include "cue/BeatSync.h"
#include "cue/ExPlaybackInfo.h"
#include "cue/Sequencer.h"
#include "cue/CriAtomMonitor.h"
#include "cue/CriAtomSound.h"
#include "cue/Positioning3d.h"
#include "cue/CueParameterPool.h"
#include "cue/SoundElement.h"
#include "cue/SoundPlayer.h"
#include "platform/kit/Kit.h"
#include "platform/os/Thread.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {

constexpr std::int32_t kMaxVirtualVoices = 32768;

// What the monitor is told about the last initialise.
struct MonitorRecord {
    std::uint64_t time = 0;
    std::uint64_t threadId = 0;
    CriAtomExConfig config{};
    void* work = nullptr;
    std::int32_t workSize = 0;
};

// The modules the cue layer starts in its work area, in order; each ends
// in the reverse order. Parameters, the sequencer, categories, playback
// pools, players, cue sheets and sound objects take their places between
// the sound layer and the generators as they come.
struct cModule {
    // Asked both for the size query and for the start, so it must give the same answer for the
    // same configuration.
    std::size_t (*workSize)(const CriAtomExConfig& config);
    // A module that returns false must have undone its own partial start, because FinalizeLayer
    // ends only modules that returned true.
    bool (*initialize)(void* work, std::size_t size);
    void (*finalize)();
};

struct cLibrary {
    // Stored with release once the settings are in place and read with acquire by
    // criAtomEx_IsInitialized, so a thread that sees true there also sees those settings.
    std::atomic<bool> initialized{false};
    // Stays 0 after a plain criAtomEx_Initialize, which is how criAtomEx_Finalize_PC tells the two
    // starts apart.
    int kind = 0;
    void* ownedWork = nullptr;
    CriAtomExConfig config{};
    CriAtomConfig atomConfig{};
    CriAtomSoundConfig soundConfig{};
    float frequency = 60.0f;
    std::int32_t interval = 1;
    std::uint64_t passCounter = 0;
    int coordinateSystem = CRIATOMEX_COORDINATE_SYSTEM_LEFT_HANDED;
    AtomExLock lock;
    AtomExTimer timer;
    int timerReferences = 0;
    // Only the pointer is kept, so an interface given by the caller has to stay valid until the
    // generators are destroyed.
    const CriAtomExRngInterface* rngIf = nullptr;
    // The first serves calls made inside the manager's pass, the second those from elsewhere, so
    // outside calls do not shift the sequence the pass draws from.
    CriAtomExRngHn rngs[2] = {nullptr, nullptr};
    bool serverRegistered = false;
    bool managerStarted = false;
    // Counts the modules that are up and so is also the index of the next one to start.
    int modulesStarted = 0;
    MonitorRecord monitorRecord;
    std::atomic<std::uint64_t> ticks{0}, fullPasses{0};
    // The platform start's own work area and mixer state.
    void* ownedPlatformWork = nullptr;
    // The counter the clock reads (a test may put its own in).
    std::uint64_t (*counter)() = Kit::ReadMicroCounter;
};
cLibrary gLib;

// Derives the sound configuration in the same way as DeriveConfigs, so the slice fits the
// configuration that SoundInitialize uses later.
std::size_t SoundWorkSize(const CriAtomExConfig& c)
{
    const CriAtomConfig atom = criAtomEx_AtomConfigOf(c);
    const CriAtomSoundConfig sound = criAtomEx_SoundConfigOf(c, &atom);
    const std::int32_t size = criAtomSound_CalculateWorkSize(&sound);
    return size > 0 ? CueWorkRound(static_cast<std::size_t>(size)) : 0;
}

bool SoundInitialize(void* work, std::size_t size)
{
    return criAtomSound_Initialize(&gLib.soundConfig, work, static_cast<std::int32_t>(size));
}

std::size_t NoWork(const CriAtomExConfig&) { return 0; }
bool AcfInitialize(void*, std::size_t) { return AcfModule_Initialize(); }

// Parameters: the 3D registries and the faders. Their modulation work is
// the sound layer's pool, whatever max_aisac_auto_modulations says.
bool ParameterInitialize(void*, std::size_t) { return true; }
void ParameterFinalize()
{
    criAtomExFader_DetachAll();
    Ex3d_DestroyAll();
}

std::size_t CategoryWorkSize(const CriAtomExConfig& c)
{
    return CueWorkRound(criAtomExCategory_CalculateWorkSize(c.max_categories, c.categories_per_playback));
}
bool CategoryInitialize(void* work, std::size_t size)
{
    return criAtomExCategory_Initialize(gLib.config.max_categories, gLib.config.categories_per_playback, work, size);
}

std::size_t SequencerWorkSize(const CriAtomExConfig& c) { return CueWorkRound(Sequencer::WorkSize(c)); }
bool SequencerInitialize(void* work, std::size_t size) { return Sequencer::Initialize(gLib.config, work, size); }

// Playback pools: slot infos, complex infos, sound elements, the cue
// parameter pool, the playback infos and the beat-sync records, all sized
// by the virtual voices.
struct cPlaybackLayout {
    // The slices lie in the work area in this order, which PlaybackInitialize follows when it adds
    // up the offsets.
    std::size_t slots, complexes, elements, parameters, infos, beats;
};
CueParameterPoolConfig ParameterPoolConfig(const CriAtomExConfig& c)
{
    CueParameterPoolConfig p;
    // The pool's own defaults are lower limits: more voices raise the two counts, fewer leave them
    // as they are.
    p.num_parameters = c.max_virtual_voices > p.num_parameters ? c.max_virtual_voices : p.num_parameters;
    p.num_items = c.max_virtual_voices > p.num_items ? c.max_virtual_voices : p.num_items;
    p.categories = c.categories_per_playback;
    return p;
}
cPlaybackLayout PlaybackLayout(const CriAtomExConfig& c)
{
    const std::int32_t voices = c.max_virtual_voices;
    const CueParameterPoolConfig pool = ParameterPoolConfig(c);
    return {CueWorkRound(SlotInfo_PoolWorkSize(voices)),
            CueWorkRound(ComplexInfo::PoolWorkSize(voices + 1, c.categories_per_playback)),
            CueWorkRound(SoundElementPool::WorkSize(voices, c.categories_per_playback)),
            CueWorkRound(CueParameterPool::WorkSize(&pool)),
            CueWorkRound(ExPlaybackInfos::WorkSize(voices, c.categories_per_playback)),
            CueWorkRound(BeatSync::WorkSize(voices))};
}
std::size_t PlaybackWorkSize(const CriAtomExConfig& c)
{
    const cPlaybackLayout l = PlaybackLayout(c);
    return l.slots + l.complexes + l.elements + l.parameters + l.infos + l.beats;
}
// Also runs after a start that broke off half way, so each call here must cope with a pool that
// was never started. The sound players go before the slot, complex and element pools, so none of
// them outlives those.
void PlaybackFinalize()
{
    BeatSync::Finalize();
    ExPlaybackInfos::Finalize();
    SoundPlayer::DestroyAll();
    SlotInfo_FinalizePool();
    ComplexInfo::FinalizePool();
    SoundElementPool::Finalize();
    CueParameterPool::Finalize();
}
bool PlaybackInitialize(void* work, std::size_t)
{
    const CriAtomExConfig& c = gLib.config;
    const cPlaybackLayout l = PlaybackLayout(c);
    const CueParameterPoolConfig pool = ParameterPoolConfig(c);
    auto* at = static_cast<std::uint8_t*>(work);
    if (!SlotInfo_InitializePool(c.max_virtual_voices, at, l.slots))
        return false;
    // The first two pools undo their failures by hand; the later ones share the one undo at the
    // end.
    if (!ComplexInfo::InitializePool(c.max_virtual_voices + 1, c.categories_per_playback, at + l.slots, l.complexes)) {
        SlotInfo_FinalizePool();
        return false;
    }
    // Moves to the sound elements: with 0x100 bytes of slots and 0x200 of complexes, at is now
    // 0x300 into the slice, and the offsets below count from there.
    at += l.slots + l.complexes;
    // The chain stops at the first pool that fails, so the later ones are not started.
    const bool ok = SoundElementPool::Initialize(c.max_virtual_voices, c.categories_per_playback, at, l.elements) &&
                    CueParameterPool::Initialize(&pool, at + l.elements, l.parameters) &&
                    ExPlaybackInfos::Initialize(c.max_virtual_voices, c.categories_per_playback,
                                                at + l.elements + l.parameters, l.infos) &&
                    BeatSync::Initialize(c.max_virtual_voices, at + l.elements + l.parameters + l.infos, l.beats);
    if (!ok)
        PlaybackFinalize();
    return ok;
}

bool PlayersInitialize(void*, std::size_t) { return ExPlayer_Initialize(); }
bool SoundObjectsInitialize(void*, std::size_t) { return ExSoundObject_Initialize(); }

// The order is both the start order and the order of the slices. A module with NoWork is still
// handed a pointer, but to a slice of 0 bytes, so it must not write there.
const cModule kModules[] = {
    {NoWork, AcfInitialize, AcfModule_Finalize},
    {SoundWorkSize, SoundInitialize, criAtomSound_Finalize},
    {NoWork, ParameterInitialize, ParameterFinalize},
    {SequencerWorkSize, SequencerInitialize, Sequencer::Finalize},
    {CategoryWorkSize, CategoryInitialize, criAtomExCategory_Finalize},
    {PlaybackWorkSize, PlaybackInitialize, PlaybackFinalize},
    {NoWork, PlayersInitialize, ExPlayer_Finalize},
    {NoWork, SoundObjectsInitialize, ExSoundObject_Finalize},
};
constexpr int kModuleCount = sizeof(kModules) / sizeof(kModules[0]);

// The built-in generator's interface.
std::int32_t KitRngWorkSize() { return static_cast<std::int32_t>(sizeof(Kit::cRandom) + alignof(Kit::cRandom)); }
void* KitRngCreate(void* work, std::int32_t size)
{
    void* at = work;
    std::size_t space = size > 0 ? static_cast<std::size_t>(size) : 0;
    // Moves the start up to the alignment and gives null if the object no longer fits. The extra
    // alignment bytes in KitRngWorkSize leave room for that move.
    at = std::align(alignof(Kit::cRandom), sizeof(Kit::cRandom), at, space);
    return at ? new (at) Kit::cRandom() : nullptr;
}
// Nothing to free: the generator lies in the library's work area and goes with it.
void KitRngDestroy(void*) {}
std::int32_t KitRngGenerate(void* rng, std::int32_t min, std::int32_t max)
{
    // Both ends belong to the range: min 1 and max 6 give 6 values.
    const std::uint32_t range = static_cast<std::uint32_t>(max - min) + 1u;
    return min + static_cast<std::int32_t>(static_cast<Kit::cRandom*>(rng)->Next(range));
}
void KitRngSeed(void* rng, std::uint32_t seed) { static_cast<Kit::cRandom*>(rng)->Seed(seed); }
const CriAtomExRngInterface kKitRng = {KitRngWorkSize, KitRngCreate, KitRngDestroy, KitRngGenerate, KitRngSeed};

struct cLayout {
    std::size_t modules[kModuleCount];
    std::size_t rng;
    std::size_t total;
};

// The module slices come first and the two generator slices last; criAtomEx_Initialize walks the
// work area in that same order.
cLayout Layout(const CriAtomExConfig& c)
{
    cLayout l{};
    for (int i = 0; i < kModuleCount; ++i) {
        l.modules[i] = kModules[i].workSize(c);
        l.total += l.modules[i];
    }
    const CriAtomExRngInterface* rng = c.rng_if ? c.rng_if : &kKitRng;
    // An interface that names no size gets slices of 0 bytes.
    const std::int32_t rngSize = rng->calculateWorkSize ? rng->calculateWorkSize() : 0;
    l.rng = CueWorkRound(rngSize > 0 ? static_cast<std::size_t>(rngSize) : 0);
    // Doubled because each of the two generators has a slice of its own.
    l.total += 2 * l.rng;
    return l;
}

// Virtual voices may be 0 to 32768, both included. A frequency of 0 is accepted here and raised to
// 1 during the start.
bool ValidConfig(const CriAtomExConfig& c)
{
    return !(c.server_frequency < 0.0f) && c.max_virtual_voices >= 0 && c.max_virtual_voices <= kMaxVirtualVoices;
}

// Has to run before the modules start, because their initialize functions take the settings from
// gLib and not as arguments.
void DeriveConfigs(const CriAtomExConfig& c)
{
    gLib.config = c;
    gLib.atomConfig = criAtomEx_AtomConfigOf(c);
    gLib.soundConfig = criAtomEx_SoundConfigOf(c, &gLib.atomConfig);
}

void DestroyGenerators()
{
    for (void*& rng : gLib.rngs) {
        // The destroy function is optional; the handle is cleared either way, so a second call
        // finds nothing to do.
        if (rng && gLib.rngIf && gLib.rngIf->destroy)
            gLib.rngIf->destroy(rng);
        rng = nullptr;
    }
}

// Ends what a (possibly partial) initialise started.
void FinalizeLayer()
{
    criAtomEx_SelectPseudoOutput(true);
    // The settings leave only once no cue sheet uses them.
    if (criAtomExAcb_GetNumLoaded() > 0)
        criAtomExAcb_ReleaseAll();
    if (IsAcfRegistered(false))
        criAtomEx_UnregisterAcf();
    DestroyGenerators();
    if (gLib.serverRegistered)
        Kit::UnregisterServer(kCriAtomServerSlot);
    gLib.serverRegistered = false;
    if (gLib.managerStarted)
        Kit::StopServerManager();
    gLib.managerStarted = false;
    // Counts down from the last module that started: with 3 started it ends index 2, 1 and 0. By
    // now the pass is no longer registered, and the work they live in is freed only afterwards.
    while (gLib.modulesStarted > 0)
        kModules[--gLib.modulesStarted].finalize();
    // Null when the caller gave the work, which includes the slice handed over by the PC start.
    if (gLib.ownedWork)
        criAtom_Free(gLib.ownedWork);
    gLib.ownedWork = nullptr;
    gLib.initialized.store(false, std::memory_order_release);
}

// Ends the mixers and the cue layer of the platform start, and its work.
void EndPlatform()
{
    // Runs in the reverse of the start order, and also after a start that failed in its first
    // step, so both mixers must accept an end without a start. The shared work is freed once all
    // three are done with it.
    criAtomExHcaMx_Finalize();
    criAtomExAsr_Finalize();
    criAtomEx_Finalize();
    if (gLib.ownedPlatformWork)
        criAtom_Free(gLib.ownedPlatformWork);
    gLib.ownedPlatformWork = nullptr;
    gLib.kind = 0;
}

} // namespace

std::int32_t criAtomEx_CalculateWorkSize(const CriAtomExConfig* config)
{
    const CriAtomExConfig c = config ? *config : criAtomEx_DefaultConfig();
    if (!ValidConfig(c)) {
        Kit::ReportReason("E2010021519", -2);
        return -1;
    }
    return static_cast<std::int32_t>(Layout(c).total);
}

// Inputs: the configuration (null for defaults), a work area and its size
// (none: the user allocator). State: the library record, the modules, the
// server registration. Output: true with the library running, or false
// with one message and nothing left started.
bool criAtomEx_Initialize(const CriAtomExConfig* config, void* work, std::int32_t workSize)
{
    if (gLib.initialized) {
        Kit::Report("E2012042041:The library has been already initialized.");
        return false;
    }
    // Cleared before the checks, so a refused start leaves no data from an earlier one.
    gLib.monitorRecord = MonitorRecord{};
    const CriAtomExConfig c = config ? *config : criAtomEx_DefaultConfig();
    if (c.version != kCriAtomExVersion) {
        Kit::Report("E2013031302:Mismatch between CRI Atom Ex header version and linked library version. (Library "
                    "version is 0x%08X, but the specified version is 0x%08X.)",
                    kCriAtomExVersion, c.version);
        return false;
    }
    if (!ValidConfig(c)) {
        Kit::ReportReason("E2010021519", -2);
        return false;
    }
    DeriveConfigs(c);
    const cLayout l = Layout(c);
    if (!work && workSize == 0) {
        work = criAtom_Allocate(static_cast<std::uint32_t>(l.total));
        // Stored even when the allocation failed; the check below catches null and reports it like
        // an area that is too small.
        gLib.ownedWork = work;
        workSize = static_cast<std::int32_t>(l.total);
    }
    if (!work || workSize < 0 || static_cast<std::size_t>(workSize) < l.total) {
        Kit::ReportReason("E2010021570", -3);
        FinalizeLayer();
        return false;
    }
    gLib.monitorRecord.work = work;
    gLib.monitorRecord.workSize = workSize;

    auto* at = static_cast<std::uint8_t*>(work);
    gLib.rngIf = c.rng_if ? c.rng_if : &kKitRng;
    // The count rises only after a success. If the third module fails it stands at 2, and
    // FinalizeLayer ends the second and then the first.
    for (int i = 0; i < kModuleCount; ++i) {
        if (!kModules[i].initialize(at, l.modules[i])) {
            FinalizeLayer();
            return false;
        }
        ++gLib.modulesStarted;
        at += l.modules[i];
    }

    gLib.frequency = c.server_frequency > 1.0f ? c.server_frequency : 1.0f;
    // At least 1, because AtomExServerTick divides the pass count by it; the frequency above is a
    // divisor as well, in the clamp.
    gLib.interval = c.parameter_update_interval > 1 ? c.parameter_update_interval : 1;
    gLib.passCounter = 0;
    gLib.ticks = 0;
    gLib.fullPasses = 0;

    if (!Kit::StartServerManager(c.thread_model)) {
        FinalizeLayer();
        return false;
    }
    gLib.managerStarted = true;
    // A frequency already set in the kit is left alone.
    if (!Kit::ServerFrequencySet())
        Kit::SetServerFrequency(gLib.frequency);
    if (!Kit::ServerManagerRunning()) {
        Kit::Report("E2012051810:Failed to register server function. (SVM is not initialized or is already "
                    "finalized.)");
        FinalizeLayer();
        return false;
    }
    // Two update intervals in microseconds: an interval of 1 at 60 Hz gives 1000000 / 60 x 2 =
    // 33333 after the cut to an integer, and an interval of 2 gives 66666.
    gLib.timer.SetClamp(static_cast<std::uint64_t>(double(gLib.interval) * 1000000.0 / gLib.frequency * 2.0));
    gLib.monitorRecord.time = Kit::ReadMicroCounter();
    if (c.coordinate_system == CRIATOMEX_COORDINATE_SYSTEM_LEFT_HANDED ||
        c.coordinate_system == CRIATOMEX_COORDINATE_SYSTEM_RIGHT_HANDED) {
        gLib.coordinateSystem = c.coordinate_system;
    } else {
        // An unknown value is reported but does not stop the start; the left-handed system takes
        // its place.
        Kit::ReportReason("E2010111200", -2);
        gLib.coordinateSystem = CRIATOMEX_COORDINATE_SYSTEM_LEFT_HANDED;
    }

    gLib.initialized.store(true, std::memory_order_release);
    const char* const kRngFailures[2] = {"E2011021000:Failed to create CriAtomExRngHn",
                                         "E2011051606:Failed to create CriAtomExRngHn"};
    for (int i = 0; i < 2; ++i) {
        // By now at stands behind the last module slice, where the two generator slices begin. An
        // interface without a create function makes the start fail like a failed creation.
        gLib.rngs[i] = gLib.rngIf->create ? gLib.rngIf->create(at, static_cast<std::int32_t>(l.rng)) : nullptr;
        if (!gLib.rngs[i]) {
            Kit::Report("%s", kRngFailures[i]);
            FinalizeLayer();
            return false;
        }
        at += l.rng;
    }
    // The pass is registered last: it never sees a half-built library.
    Kit::RegisterServer(kCriAtomServerSlot, [](void*) { AtomExServerTick(); }, nullptr, Kit::kDriveManager);
    gLib.serverRegistered = true;

    gLib.monitorRecord.config = c;
    gLib.monitorRecord.threadId = Platform::GetCurrentOsThreadId();
    MonitorLogApi(kMonitorLibrary, kApiExInitialize, "%p, %d", work, workSize);
    MonitorLogConfig(c);
    MonitorPacketConfig(c);
    return true;
}

void criAtomEx_Finalize()
{
    // Returns without a report, which lets EndPlatform call it after a start that never got this
    // far.
    if (!gLib.initialized)
        return;
    MonitorLogApi(kMonitorLibrary, kApiExFinalize, "%s", "");
    FinalizeLayer();
}

std::int32_t criAtomEx_CalculateWorkSize_PC(const CriAtomExPlatformConfig* config)
{
    const CriAtomExPlatformConfig c = config ? *config : criAtomEx_DefaultPlatformConfig();
    const std::int32_t ex = criAtomEx_CalculateWorkSize(&c.atom_ex);
    if (ex < 0)
        return -1;
    // The first two sizes are rounded because another slice follows them; the last needs no
    // rounding. criAtomEx_Initialize_PC adds up its slices by the same rule.
    return static_cast<std::int32_t>(CueWorkRound(static_cast<std::size_t>(ex)) +
                                      CueWorkRound(static_cast<std::size_t>(criAtomExAsr_CalculateWorkSize(&c.asr))) +
                                      static_cast<std::size_t>(criAtomExHcaMx_CalculateWorkSize(&c.hca_mx)));
}

bool criAtomEx_Initialize_PC(const CriAtomExPlatformConfig* config, void* work, std::int32_t workSize)
{
    // The kind is checked first so that a repeated PC start and one that follows a plain
    // criAtomEx_Initialize get different messages.
    if (gLib.kind == kCriAtomExLibraryKindPc) {
        Kit::Report("E2012042041:The library has been already initialized.");
        return false;
    }
    if (gLib.initialized) {
        Kit::Report("E2012042042:The library has been already initialized via other initialization API.");
        return false;
    }
    CriAtomExPlatformConfig c = config ? *config : criAtomEx_DefaultPlatformConfig();
    std::int32_t deviceChannels = 0, deviceRate = 0;
    std::int32_t channels = c.asr.output_channels;
    if (criAtomEx_QueryDeviceFormat(&deviceChannels, &deviceRate) && deviceChannels > 0 && deviceRate > 0) {
        criAtomEx_SelectPseudoOutput(false);
        c.asr.output_sampling_rate = deviceRate;
        // The smaller channel count is kept for the output mode below, while the mixer gets the
        // larger one. Configured 2 on a device with 6 gives channels 2 and a mixer with 6;
        // configured 8 on a device with 2 gives channels 2 and a mixer with 8.
        channels = deviceChannels < c.asr.output_channels ? deviceChannels : c.asr.output_channels;
        if (deviceChannels > c.asr.output_channels)
            c.asr.output_channels = deviceChannels;
    } else {
        // With no usable device format the configured rate and channel count stay in force.
        criAtomEx_SelectPseudoOutput(true);
    }

    // Sizes are taken only now, because the device format may have changed the mixer configuration
    // they depend on.
    const std::int32_t exSize = criAtomEx_CalculateWorkSize(&c.atom_ex);
    if (exSize < 0)
        return false;
    const std::size_t exSlice = CueWorkRound(static_cast<std::size_t>(exSize));
    const std::size_t asrSlice = CueWorkRound(static_cast<std::size_t>(criAtomExAsr_CalculateWorkSize(&c.asr)));
    const std::size_t total = exSlice + asrSlice + static_cast<std::size_t>(criAtomExHcaMx_CalculateWorkSize(&c.hca_mx));
    if (work && (workSize < 0 || static_cast<std::size_t>(workSize) < total)) {
        Kit::ReportReason("E2012051401", -3);
        return false;
    }
    // Here null work asks for the allocator whatever workSize says.
    if (!work) {
        work = criAtom_Allocate(static_cast<std::uint32_t>(total));
        if (!work) {
            Kit::ReportReason("E2012051401", -3);
            return false;
        }
        gLib.ownedPlatformWork = work;
    }
    // Set before the three starts; if one of them fails, EndPlatform puts it back to 0 so that a
    // new try is possible.
    gLib.kind = kCriAtomExLibraryKindPc;
    auto* at = static_cast<std::uint8_t*>(work);
    // Each start runs only if the one before it succeeded. The cue layer receives a slice and not
    // null, so it does not allocate, and the whole area is freed once, by EndPlatform.
    const bool ok = criAtomEx_Initialize(&c.atom_ex, at, static_cast<std::int32_t>(exSlice)) &&
                    criAtomExAsr_Initialize(&c.asr, at + exSlice, static_cast<std::int32_t>(asrSlice)) &&
                    criAtomExHcaMx_Initialize(&c.hca_mx, at + exSlice + asrSlice,
                                              static_cast<std::int32_t>(total - exSlice - asrSlice));
    if (!ok) {
        EndPlatform();
        return false;
    }
    // One channel or fewer selects mode 1 and 2 to 5 channels mode 2; from 6 on the rack keeps the
    // mode it has.
    if (channels <= 1)
        criAtomExAsrRack_SetOutputMode(kAsrDefaultRack, 1);
    else if (channels <= 5)
        criAtomExAsrRack_SetOutputMode(kAsrDefaultRack, 2);
    return true;
}

void criAtomEx_Finalize_PC()
{
    if (!gLib.initialized) {
        Kit::Report("E2012042043:The library has not been initialized.");
        return;
    }
    if (gLib.kind != kCriAtomExLibraryKindPc) {
        Kit::Report("E2012042044:Finalization method does not match with initialization method.");
        return;
    }
    EndPlatform();
}

bool criAtomEx_IsInitialized() { return gLib.initialized.load(std::memory_order_acquire); }
int criAtomEx_GetLibraryKind() { return gLib.kind; }
// Gives a reference, not a copy: the defaults while the library is down, otherwise the live
// record, which a later start overwrites.
const CriAtomExConfig& criAtomEx_GetConfig()
{
    static const CriAtomExConfig kDefaults = criAtomEx_DefaultConfig();
    return gLib.initialized ? gLib.config : kDefaults;
}
float criAtomEx_GetServerFrequency() { return gLib.frequency; }
std::int32_t criAtomEx_GetParameterUpdateInterval() { return gLib.interval; }
int criAtomEx_GetCoordinateSystem() { return gLib.coordinateSystem; }

void criAtomEx_ExecuteMain() { Kit::ExecuteServer(); }
void criAtomEx_Lock() { gLib.lock.Enter(); }
void criAtomEx_Unlock() { gLib.lock.Leave(); }
int criAtomEx_GetLockDepth() { return gLib.lock.Depth(); }
bool criAtomEx_InPassOrLock() { return Kit::InManagerPass() || gLib.lock.HeldByCaller(); }

std::uint64_t criAtomEx_GetTimeMicro() { return gLib.timer.Now(); }
std::uint64_t criAtomEx_GetElapsedMicro() { return gLib.timer.Elapsed(); }
std::uint64_t criAtomEx_GetTimeClamp() { return gLib.timer.Clamp(); }

// Only the first reference starts the timer, with the clamp it already holds; further calls just
// add to the count.
void criAtomEx_StartTimer()
{
    if (gLib.timerReferences++ == 0)
        gLib.timer.Start(gLib.counter(), Kit::kMicroCounterFrequency, gLib.timer.Clamp());
}

// Lowers the count and leaves the timer itself alone. Once it is back at 0, the next
// criAtomEx_StartTimer starts the timer again; surplus calls are ignored.
void criAtomEx_StopTimer()
{
    if (gLib.timerReferences > 0)
        --gLib.timerReferences;
}

// Falls back to min for a reversed range or when no generator exists, so callers get a number even
// while the library is down. The lock is held during the draw because the threads outside the pass
// share one generator.
std::int32_t criAtomEx_Random(std::int32_t min, std::int32_t max)
{
    if (max < min)
        return min;
    AtomExLockScope scope(gLib.lock);
    void* rng = gLib.rngs[Kit::InManagerPass() ? 0 : 1];
    if (!rng || !gLib.rngIf || !gLib.rngIf->generate)
        return min;
    return gLib.rngIf->generate(rng, min, max);
}

const CriAtomExRngInterface* criAtomEx_GetRngInterface() { return gLib.rngIf; }

void criAtomEx_SetCounter(std::uint64_t (*counter)())
{
    AtomExLockScope scope(gLib.lock);
    gLib.counter = counter ? counter : Kit::ReadMicroCounter;
    // Done under the same lock as the exchange, so no full pass can tick the timer with the new
    // counter before it has been rebased.
    gLib.timer.Rebase(gLib.counter());
}

void criAtomEx_SetRandomSeed(std::uint32_t seed)
{
    AtomExLockScope scope(gLib.lock);
    // Both generators receive the same seed.
    for (void* rng : gLib.rngs)
        if (rng && gLib.rngIf && gLib.rngIf->setSeed)
            gLib.rngIf->setSeed(rng, seed);
}

// Inputs: none (the kit's server calls it). State: the pass counter and the
// update interval. Output: a full pass on every n-th call, the Atom-only
// pass on the others; nothing while the library is down.
void AtomExServerTick()
{
    if (!criAtomEx_IsInitialized())
        return;
    gLib.ticks.fetch_add(1, std::memory_order_relaxed);
    std::uint64_t count;
    {
        // Held only for the count. It has to be free again before either pass starts, because the
        // cue layer's lock must not be held around the Atom lock.
        AtomExLockScope scope(gLib.lock);
        count = ++gLib.passCounter;
    }
    // With an interval of 3 the calls 1 and 2 run the Atom pass alone and call 3 the full one;
    // with an interval of 1 each call is full.
    if (count % static_cast<std::uint64_t>(gLib.interval) != 0) {
        AtomServerPass();
        return;
    }
    AtomExServerFull();
}

// The full pass takes the cue layer's lock and the Atom lock one after the
// other, never one inside the other. Categories, faders and the sound
// players run in the first locked step; the sound players run again (with
// no time passing) in the second, once the Atom pass has moved the players.
void AtomExServerFull()
{
    {
        AtomExLockScope scope(gLib.lock);
        // The counter is read once, ahead of the other steps, which take their time from the
        // timer.
        gLib.timer.Tick(gLib.counter());
        criAtomExCategory_Update(gLib.timer.Elapsed());
        Sequencer::Tick(gLib.timer.Now());
        criAtomExFader_Tick(gLib.timer.Now());
        SoundPlayer::ExecuteAll(gLib.timer.Now(), gLib.timer.Elapsed());
    }
    // Called between the two locked blocks, so the user's before callback runs without the cue
    // layer's lock.
    AtomServerBegin();
    {
        AtomExLockScope scope(gLib.lock);
        // The elapsed time is still set from the first step until ResetElapsed below, so 0 is
        // passed here; passing Elapsed() again would count the same time twice.
        SoundPlayer::ExecuteAll(gLib.timer.Now(), 0);
        ExPlayer_UpdateAll();
        // The change marks are cleared only after ExPlayer_UpdateAll has run; cleared earlier,
        // they would be gone before that update.
        criAtomExCategory_ClearChanges();
        Ex3d_ClearChanges();
        gLib.timer.ResetElapsed();
    }
    AtomServerEnd();
    gLib.fullPasses.fetch_add(1, std::memory_order_relaxed);
}

// The first number covers both kinds of pass: with an interval of 2, 100 ticks go with 50 full
// passes.
AtomExServerStats criAtomEx_GetServerStats() { return {gLib.ticks.load(), gLib.fullPasses.load()}; }
