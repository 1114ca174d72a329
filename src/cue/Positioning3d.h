#pragma once
// Turning a voice's parameter set into its 8 x 8 output level matrix
// (input channel x output speaker): the manual pan or 3D positioning from a
// source and a listener found along the set's outer links, then centre and
// LFE levels, the authored send matrix and per-speaker levels. Beside it
// the registries of 3D sources and listeners. Runs in the server pass or
// under the cue layer's lock.

#include <cstdint>

class ParameterSet;

struct Ex3dVector {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct Ex3dSource {
    Ex3dVector position, velocity, coneOrientation;
    // 2 selects the exponential distance curve.
    std::uint8_t distanceCurve = 0;
    // Asks for the signed distance level output.
    bool signedLevel = false;
    ParameterSet* set = nullptr;
    bool changed = false;
    Ex3dSource* next = nullptr;
};

struct Ex3dListener {
    Ex3dVector position, previous, velocity;
    Ex3dVector front{0.0f, 0.0f, 1.0f}, top{0.0f, 1.0f, 0.0f};
    // Between the previous and the current position: for distance and
    // direction, and for Doppler.
    float distanceFactor = 1.0f, dopplerFactor = 1.0f;
    float soundSpeedScale = 1.0f;
    // Largest change per update of the angle control (1: none).
    float angleSmoothing = 1.0f;
    bool changed = false;
    Ex3dListener* next = nullptr;
};

// Both registries, made from the user allocator; null when it fails.
Ex3dSource* criAtomEx3dSource_Create();
void criAtomEx3dSource_Destroy(Ex3dSource* source);
Ex3dListener* criAtomEx3dListener_Create();
void criAtomEx3dListener_Destroy(Ex3dListener* listener);
int Ex3d_SourceCount();
int Ex3d_ListenerCount();
// Finalisation destroys every listener and source.
void Ex3d_DestroyAll();
// Per tick: clears the changed flags of all sources (and their sets'
// change masks) and listeners.
void Ex3d_ClearChanges();
// The global Doppler distance limits and the handedness (1 mirrors).
void Ex3d_SetDopplerLimits(float nearLimit, float farLimit);
void Ex3d_SetHandedness(int mirrored);

struct PanRecord {
    float angle = 0.0f;     // degrees
    float interior = 1.0f;  // 0 centre .. 1 edge; negative mirrors
    float volume = 1.0f;
    float levels[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // parameters 8-11
    float value92 = 0.0f, value93 = 0.0f;
};

struct Ex3dOutputs {
    bool positioned = false;
    float pitchRatio = 1.0f;
    float signedLevel = 0.0f;
    float normalisedDistance = 0.0f;
};

struct Ex3dAggregate {
    float volume = 1.0f;
    float coneInside = 3.14159265f, coneOutside = 3.14159265f, coneOutsideVolume = 0.0f;
    float minDistance = 0.0f, maxDistance = 0.0f;
    float doppler = 0.0f;
    std::uint8_t curve = 0;
};

// The 3D step on its own: pan record and outputs from a source, a listener
// and the aggregate.
void Ex3d_Position(const Ex3dSource& source, const Ex3dListener& listener, const Ex3dAggregate& aggregate,
                   PanRecord* pan, Ex3dOutputs* outputs);

// Decides the pan mode from parameter 91 and fills the pan record; true
// when anything was set. The set may gain the distance and angle controls.
bool ComputePan(ParameterSet& set, PanRecord* pan, Ex3dOutputs* outputs);

// Speaker layouts by output channel count (6 has two orders).
enum eSpeakerLayout : int {
    kLayoutMono, kLayoutStereo, kLayoutQuad, kLayout5, kLayout51, kLayout51Side, kLayout71, kLayoutCount,
};
constexpr int kMatrixSize = 8;
using LevelMatrix = float[kMatrixSize][kMatrixSize];  // [input][output]
// The usual layout of an output channel count.
eSpeakerLayout LayoutForChannels(int channels);

void BuildMatrix(const ParameterSet& set, const PanRecord* pan, eSpeakerLayout layout, int inputChannels,
                 int outputChannels, LevelMatrix matrix);

// The ring pan alone, on the usual layout of the output channel count: the
// matrix of a panned mixer bus.
void RingPanMatrix(float angle, float interior, float volume, int inputChannels, int outputChannels,
                   LevelMatrix matrix);

// A normalised cutoff (0..1) in Hz.
float CutoffToHz(float normalised);
