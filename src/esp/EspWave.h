#pragma once
// The waves of an effect instance: two channels for the scale, three for the
// position and the rotation wobble. A channel turns by its angular speed each
// frame, with the speed and the amplitude changing and the amplitude damped.

#include "esp/Ef2Block.h"

class cRandom;

struct EspWaveChannel {
    float phase;     // radians, kept in 0..2 pi
    float phasePrev;
    float omega;     // radians per frame
    float omegaChange;
    float amplitude;
    float amplitudeChange;
    float damping;

    // amplitude x sin(phase)
    float Value() const;
};

template <int N>
struct EspWave {
    static constexpr int kChannels = N;
    EspWaveChannel channel[N];
    int present;

    // Set up from a track (a null view leaves the wave absent), drawing the
    // random phases from rng.
    void Setup(const Ef2::WaveTrackN<N>& track, cRandom& rng);
    // One update at time scale t; nothing for an absent wave.
    void Step(float t);
};

using EspWave2 = EspWave<2>;
using EspWave3 = EspWave<3>;
