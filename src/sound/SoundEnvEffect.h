#pragma once
// The environment effects on the mixer's DSP buses: a two-value equaliser
// (bus 2) and a five-value reverb (bus 1). The game writes requests (scene
// update); the main thread pushes what changed once a frame, and the
// global settings' default reverb when the reverb request is cleared.

#include "cue/CriAtomExAsrRack.h"

namespace SoundEnvEffect {

constexpr const char* kDspBusSetting = "DspBusSetting_0";
constexpr int kReverbBus = 1;
constexpr int kEqualizerBus = 2;
constexpr int kReverbKind = 5;
constexpr int kEqualizerKind = 4;
// The reverb request after a reset: {0, 0, 0, 0, 48000}.
constexpr float kResetReverbTail = 48000.0f;

// The requests, and what the last push applied.
struct State {
    float reverb[5];
    bool reverbSet;
    float reverbApplied[5];
    bool reverbAppliedSet;
    float equalizer[2];
    float equalizerApplied[2];
    // The global settings' default reverb (effect record 0).
    CriAtomExAsrDecodedEffect defaultReverb;
};

void SetReverb(const float values[5]);
void GetReverb(float out[5]);
void SetEqualizer(const float values[2]);
void ClearEqualizer();
void GetEqualizer(float out[2]);
// The request {0, 0, 0, 0, 48000}, its flag cleared.
void ResetReverb();

// With the runtime and its settings: clears the state, attaches the DSP bus
// setting, the level analyzers of buses 0-2 and reads the default reverb.
void Startup();
// Once a frame on the main thread: sends what changed.
void Push();
// Takes the DSP bus setting off the mixer.
void Detach();

const State& Get();

} // namespace SoundEnvEffect
