#pragma once
// The mixers the platform start sets up beside the cue layer: ASR (the
// software mixer and its racks) and HCA-MX. Both mix into the selected voice
// output; with no device the pseudo (silent) output is selected.

#include "cue/CriAtomExConfig.h"

#include <cstdint>

namespace Platform {
class cMixer;
}

// The rack the platform start adjusts to the device's channel count.
constexpr int kAsrDefaultRack = 7;

// The device mix format, or false when there is no usable device; the
// built-in probe asks the open audio device (none when it is closed).
using CriAtomExDeviceFormatProbe = bool (*)(std::int32_t* channels, std::int32_t* samplingRate);
void criAtomEx_SetDeviceFormatProbe(CriAtomExDeviceFormatProbe probe);
bool criAtomEx_QueryDeviceFormat(std::int32_t* channels, std::int32_t* samplingRate);
// True while the pseudo output is selected.
bool criAtomEx_IsPseudoOutput();
void criAtomEx_SelectPseudoOutput(bool on);

std::int32_t criAtomExAsr_CalculateWorkSize(const CriAtomExAsrConfig* config);
bool criAtomExAsr_Initialize(const CriAtomExAsrConfig* config, void* work, std::int32_t workSize);
void criAtomExAsr_Finalize();
bool criAtomExAsr_IsInitialized();
// The mixer while the ASR runs, else null.
Platform::cMixer* criAtomExAsr_GetMixer();
// The server pass's mixer steps: the voices' pre-step with the Atom
// voices, then after their post-step the mix into the selected output.
void AsrServerPreStep();
void AsrServerRender();
void criAtomExAsrRack_SetOutputMode(int rack, int mode);
// -1 for a rack out of range.
int criAtomExAsrRack_GetOutputMode(int rack);

std::int32_t criAtomExHcaMx_CalculateWorkSize(const CriAtomExHcaMxConfig* config);
bool criAtomExHcaMx_Initialize(const CriAtomExHcaMxConfig* config, void* work, std::int32_t workSize);
void criAtomExHcaMx_Finalize();
bool criAtomExHcaMx_IsInitialized();
