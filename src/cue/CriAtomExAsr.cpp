#include "cue/CriAtomExAsr.h"

#include "cue/CriAtomMonitor.h"
#include "platform/kit/Kit.h"

#include <cstring>

namespace {

constexpr int kRacks = 8;

struct cAsrWork {
    CriAtomExAsrConfig config;
    std::int32_t rackModes[kRacks];
};

struct cHcaMxWork {
    CriAtomExHcaMxConfig config;
};

CriAtomExDeviceFormatProbe gProbe = nullptr;
bool gPseudo = true;
cAsrWork* gAsr = nullptr;
cHcaMxWork* gHcaMx = nullptr;

template <typename T>
T* Take(void* work, std::int32_t size)
{
    if (!work || size < 0 || static_cast<std::size_t>(size) < sizeof(T) ||
        reinterpret_cast<std::uintptr_t>(work) % alignof(T) != 0)
        return nullptr;
    return static_cast<T*>(std::memset(work, 0, sizeof(T)));
}

} // namespace

void criAtomEx_SetDeviceFormatProbe(CriAtomExDeviceFormatProbe probe) { gProbe = probe; }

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
    cAsrWork* asr = Take<cAsrWork>(work, workSize);
    if (!asr) {
        Kit::ReportReason("E2010070201", -3);
        return false;
    }
    asr->config = config ? *config : criAtomExAsr_DefaultConfig();
    gAsr = asr;
    MonitorLogApi(kMonitorLibrary, kApiExAsrInitialize, "%p, %d", work, workSize);
    MonitorReportAsrConfig(asr->config);
    return true;
}

void criAtomExAsr_Finalize()
{
    if (gAsr)
        MonitorLogApi(kMonitorLibrary, kApiExAsrFinalize, "%s", "");
    gAsr = nullptr;
}

bool criAtomExAsr_IsInitialized() { return gAsr != nullptr; }

void criAtomExAsrRack_SetOutputMode(int rack, int mode)
{
    if (gAsr && rack >= 0 && rack < kRacks)
        gAsr->rackModes[rack] = mode;
}

int criAtomExAsrRack_GetOutputMode(int rack) { return gAsr && rack >= 0 && rack < kRacks ? gAsr->rackModes[rack] : -1; }

std::int32_t criAtomExHcaMx_CalculateWorkSize(const CriAtomExHcaMxConfig*) { return sizeof(cHcaMxWork); }

bool criAtomExHcaMx_Initialize(const CriAtomExHcaMxConfig* config, void* work, std::int32_t workSize)
{
    if (gHcaMx)
        return false;
    cHcaMxWork* mixer = Take<cHcaMxWork>(work, workSize);
    if (!mixer) {
        Kit::ReportReason("E2010070202", -3);
        return false;
    }
    mixer->config = config ? *config : criAtomExHcaMx_DefaultConfig();
    gHcaMx = mixer;
    MonitorLogApi(kMonitorLibrary, kApiExHcaMxInitialize, "%p, %d", work, workSize);
    MonitorReportHcaMxConfig(mixer->config);
    return true;
}

void criAtomExHcaMx_Finalize()
{
    if (gHcaMx)
        MonitorLogApi(kMonitorLibrary, kApiExHcaMxFinalize, "%s", "");
    gHcaMx = nullptr;
}

bool criAtomExHcaMx_IsInitialized() { return gHcaMx != nullptr; }
