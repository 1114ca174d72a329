#pragma once
// DSP bus settings on the mixer's racks: the decoding of the settings'
// effect blocks, the creation lists and parameters they give, attach and
// detach by name with work sizes, and the bus controls (volume, sends,
// effect parameters, level analyzers, output mode).

#include "platform/audio/MixerTypes.h"

#include <cstdint>

namespace Platform {
class cMixer;
}

constexpr int kAsrRacks = Platform::kMixerRacks;
constexpr int kDspEffectWords = 17;

// An effect block decoded: its words (floats by their bits unless the
// kind reads them as integers), the bands of type 8 and the bypass byte.
struct CriAtomExAsrDecodedEffect {
    std::uint32_t words[kDspEffectWords];
    int bands;
    bool bypass;
};

// Conversions of the settings' values.
float criAtomExAsr_NormalizedToHz(float x);
float criAtomExAsr_CentsToRatio(float cents);
float criAtomExAsr_DecibelsToLinear(float db);

// The internal kind (1-16) of a settings effect type, or -1 with
// "E2013040301" for a type outside 1-16; the mixer effect id of a kind, or
// 0 for a kind outside 1-16.
int criAtomExAsr_EffectKindOfType(int type);
std::uint32_t criAtomExAsr_MixerEffectIdOfKind(int kind);
// Decodes a block of the settings type into out (capacity bytes); the
// decoded size, or -1 with the type's warning when the capacity or the
// block is too small, or -1 for a type outside 1-16.
int criAtomExAsr_DecodeEffect(int type, const std::uint8_t* block, std::uint32_t blockSize, std::uint32_t format,
                              CriAtomExAsrDecodedEffect* out, int capacity);
// The mixer parameters of a kind's words (up to 17); the count.
int criAtomExAsr_EffectParameters(int kind, const CriAtomExAsrDecodedEffect& effect, float out[kDspEffectWords]);
// The creation values of a kind into slot; false when a value indexes
// past its table.
bool criAtomExAsr_CreationValues(int kind, const CriAtomExAsrDecodedEffect& effect,
                                 Platform::MixerEffectList::Slot* slot);

// The bus matrix of a panned bus: the 3D module's ring pan, or the panner
// given here (null puts the ring pan back).
using CriAtomExAsrBusPanner = void (*)(float angle, float interiorDistance, float volume, int outputChannels,
                                       float matrix[Platform::kMixerChannels][Platform::kMixerChannels]);
void criAtomExAsr_SetBusPanner(CriAtomExAsrBusPanner panner);

struct CriAtomExAsrBusAnalyzerConfig {
    std::int32_t interval;
    std::int32_t peak_hold_time;
};
using CriAtomExAsrBusAnalyzerInfo = Platform::MixerAnalyzerInfo;

// Module state (the ASR's start and end).
void AsrRack_Clear();
void AsrRack_DetachAll();

std::int32_t criAtomExAsrRack_CalculateWorkSizeForDspBusSetting(int rack, const char* name);
bool criAtomExAsrRack_AttachDspBusSetting(int rack, const char* name, void* work, std::int32_t workSize);
void criAtomExAsrRack_DetachDspBusSetting(int rack);
// The last setting attached on the rack, or "".
const char* criAtomExAsrRack_GetDspBusSettingName(int rack);
// Effect row `row` of the registered settings, decoded; false (with
// "W2012011801" when no settings are registered) when there is none.
bool criAtomExAcf_GetDspEffect(std::uint32_t row, CriAtomExAsrDecodedEffect* out);
void criAtomEx_AttachDspBusSetting(const char* name, void* work, std::int32_t workSize);
void criAtomEx_DetachDspBusSetting();
const char* criAtomEx_GetAttachedDspBusSettingName();

void criAtomExAsrRack_SetBusVolume(int rack, int bus, float volume);
void criAtomExAsrRack_SetBusSendLevel(int rack, int bus, int destination, float level);
void criAtomExAsrRack_SetEffectParameters(int rack, int bus, int kind, const CriAtomExAsrDecodedEffect* effect);
void criAtomExAsrRack_AttachBusAnalyzer(int rack, int bus, const CriAtomExAsrBusAnalyzerConfig* config);
void criAtomExAsrRack_GetBusAnalyzerInfo(int rack, int bus, CriAtomExAsrBusAnalyzerInfo* info);
void criAtomExAsr_SetBusVolume(int bus, float volume);
void criAtomExAsr_SetBusSendLevel(int bus, int destination, float level);
void criAtomExAsr_SetEffectParameters(int bus, int kind, const CriAtomExAsrDecodedEffect* effect);
void criAtomExAsr_AttachBusAnalyzer(int bus, const CriAtomExAsrBusAnalyzerConfig* config);
void criAtomExAsr_GetBusAnalyzerInfo(int bus, CriAtomExAsrBusAnalyzerInfo* info);
void criAtomExAsr_SetOutputMode(int mode);
