/*
 * Runs the two mixers beside the cue layer, each with a small state block placed in memory the
 * caller lends. The pointer to that block doubles as the running flag, so null means stopped and a
 * second start is refused. Starting ASR needs the cue layer up first; it then readies the shared
 * mixer and selects the voice output under the Atom lock. While it runs, each server pass calls
 * AsrServerPreStep and later AsrServerRender, and both do nothing when it is stopped.
 */
#include "cue/CriAtomExAsr.h"

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAsrRack.h"
#include "cue/CriAtomMonitor.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/kit/Kit.h"

#include <cstring>

namespace {

// Voices the mixer holds.
constexpr int kAsrVoices = 256;

struct cAsrWork {
    CriAtomExAsrConfig config;
};

struct cHcaMxWork {
    CriAtomExHcaMxConfig config;
};

// Both outputs are written only on success, so a caller's defaults survive a false answer.
bool OpenDeviceFormat(std::int32_t* channels, std::int32_t* samplingRate)
{
    int c = 0, r = 0;
    if (!Platform::AudioOutput().DeviceFormat(&c, &r))
        return false;
    *channels = c;
    *samplingRate = r;
    return true;
}

CriAtomExDeviceFormatProbe gProbe = OpenDeviceFormat;
Platform::cMixer gMixer;
bool gPseudo = true;
cAsrWork* gAsr = nullptr;
cHcaMxWork* gHcaMx = nullptr;

// Turns a caller's area into a zeroed T, or answers null when the area is missing, too small or
// misaligned for T. The memory stays the caller's and has to live until the matching finalize,
// since the global pointer refers into it.
template <typename T>
T* Take(void* work, std::int32_t size)
{
    if (!work || size < 0 || static_cast<std::size_t>(size) < sizeof(T) ||
        reinterpret_cast<std::uintptr_t>(work) % alignof(T) != 0)
        return nullptr;
    return static_cast<T*>(std::memset(work, 0, sizeof(T)));
}

} // namespace

void criAtomEx_SetDeviceFormatProbe(CriAtomExDeviceFormatProbe probe) { gProbe = probe ? probe : OpenDeviceFormat; }

bool criAtomEx_QueryDeviceFormat(std::int32_t* channels, std::int32_t* samplingRate)
{
    return gProbe && gProbe(channels, samplingRate);
}

bool criAtomEx_IsPseudoOutput() { return gPseudo; }
void criAtomEx_SelectPseudoOutput(bool on) { gPseudo = on; }

std::int32_t criAtomExAsr_CalculateWorkSize(const CriAtomExAsrConfig*) { return sizeof(cAsrWork); }

bool criAtomExAsr_Initialize(const CriAtomExAsrConfig* config, void* work, std::int32_t workSize)
{
    if (gAsr)
        return false;
    if (!criAtomEx_IsInitialized()) {
        Kit::ReportReason("E2010061023", -6);
        return false;
    }
    const CriAtomExAsrConfig c = config ? *config : criAtomExAsr_DefaultConfig();
    // The casts drop the fraction before comparing: 60.5 matches 60.0, but 59.94 becomes 59 and is
    // refused.
    if (static_cast<int>(c.server_frequency) != static_cast<int>(criAtomEx_GetServerFrequency())) {
        Kit::Report("E2010061030:Invalid ASR server frequency. Set same frequency as AtomEx library's.");
        return false;
    }
    cAsrWork* asr = Take<cAsrWork>(work, workSize);
    if (!asr) {
        Kit::ReportReason("E2010070201", -3);
        return false;
    }
    asr->config = c;
    // Only forgets the rack records; memory they own is released earlier, by the detach in
    // criAtomExAsr_Finalize.
    AsrRack_Clear();
    criAtom_Lock();
    const bool mixer = gMixer.Initialize(c.output_sampling_rate, c.output_channels, kAsrVoices);
    if (mixer) {
        // The pseudo flag takes effect here. criAtomEx_SelectPseudoOutput only stores it, so a
        // change made while ASR runs waits for the next start. If the mixer refuses the format,
        // neither the output nor the running flag is touched.
        Platform::AudioOutput().Select(gPseudo ? Platform::kAudioPseudo : Platform::kAudioDevice);
        // The server thread's passes read it under the Atom lock.
        gAsr = asr;
    }
    criAtom_Unlock();
    if (!mixer) {
        Kit::Report("E2014021954:Unsupported mixer format.");
        return false;
    }
    MonitorLogApi(kMonitorLibrary, kApiExAsrInitialize, "%p, %d", work, workSize);
    MonitorLogConfig(asr->config);
    MonitorPacketConfig(asr->config);
    return true;
}

void criAtomExAsr_Finalize()
{
    if (!gAsr)
        return;
    MonitorLogApi(kMonitorLibrary, kApiExAsrFinalize, "%s", "");
    // Has to come before gAsr is cleared: the racks reach the mixer through criAtomExAsr_GetMixer,
    // which answers null afterwards, and their buses would then not be reset.
    AsrRack_DetachAll();
    criAtom_Lock();
    gAsr = nullptr;
    gMixer.Finalize();
    Platform::AudioOutput().Select(Platform::kAudioPseudo);
    criAtom_Unlock();
}

Platform::cMixer* criAtomExAsr_GetMixer() { return gAsr ? &gMixer : nullptr; }

void AsrServerPreStep()
{
    if (gAsr)
        gMixer.PreStep();
}

void AsrServerRender()
{
    if (!gAsr)
        return;
    // The voices' post-step comes first because the pass that follows mixes what it leaves behind.
    gMixer.PostStep();
    Platform::AudioOutput().Pass(gMixer, gAsr->config.server_frequency);
}

bool criAtomExAsr_IsInitialized() { return gAsr != nullptr; }

void criAtomExAsrRack_SetOutputMode(int rack, int mode)
{
    if (gAsr)
        gMixer.SetOutputMode(rack, mode);
}

int criAtomExAsrRack_GetOutputMode(int rack) { return gAsr ? gMixer.OutputMode(rack) : -1; }

std::int32_t criAtomExHcaMx_CalculateWorkSize(const CriAtomExHcaMxConfig*) { return sizeof(cHcaMxWork); }

bool criAtomExHcaMx_Initialize(const CriAtomExHcaMxConfig* config, void* work, std::int32_t workSize)
{
    // As with ASR, a second start fails without a message and leaves the running configuration
    // alone.
    if (gHcaMx)
        return false;
    const CriAtomExHcaMxConfig c = config ? *config : criAtomExHcaMx_DefaultConfig();
    // Without the ASR only the native renderer can take the mixer's output.
    if (!gAsr && c.sound_renderer_type != CRIATOM_SOUND_RENDERER_NATIVE) {
        Kit::Report("E2010070210:ASR is not initialized, but HCA-MX's output is specified as ASR.");
        return false;
    }
    cHcaMxWork* mixer = Take<cHcaMxWork>(work, workSize);
    if (!mixer) {
        Kit::ReportReason("E2010070202", -3);
        return false;
    }
    mixer->config = c;
    gHcaMx = mixer;
    MonitorLogApi(kMonitorLibrary, kApiExHcaMxInitialize, "%p, %d", work, workSize);
    MonitorLogConfig(mixer->config);
    MonitorPacketConfig(mixer->config);
    return true;
}

void criAtomExHcaMx_Finalize()
{
    // Logged only when running, so a repeated finalize is silent. Nothing is freed, because the
    // work area belongs to the caller.
    if (gHcaMx)
        MonitorLogApi(kMonitorLibrary, kApiExHcaMxFinalize, "%s", "");
    gHcaMx = nullptr;
}

bool criAtomExHcaMx_IsInitialized() { return gHcaMx != nullptr; }
