/*
 * Computes damped sine waves for effect values. Setup turns a track's periods, phases and rates
 * into per-frame radians and marks the wave present; Step then advances the channels by a time
 * scale, and Value reads a channel's current offset. Setup has to come before Step, which relies
 * on present.
 */
#include "esp/EspWave.h"

#include "hw/math/cRandom.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kQuarterTurn = 1.57079632679489661923f;
constexpr float kStillPeriod = 0.01f;
constexpr std::uint32_t kFlagQuarterTurn0 = 0x80000000u;
constexpr std::uint32_t kFlagQuarterTurn1 = 0x40000000u;
// Channel values in their track order.
enum { kPhase, kPhaseRange, kPeriod, kAmplitude, kSpeedChange, kAmplitudeChange, kDamping };

// Whole turns taken off (or added) until the phase lies in 0..2 pi; a value
// that is not finite stays as it is.
float WrapPhase(float phase)
{
    if (!std::isfinite(phase))
        return phase;
    // Floor rounds down, so negative phases wrap too: -1 gives floor(-0.159) = -1 and becomes
    // 5.283.
    return phase - std::floor(phase / kTwoPi) * kTwoPi;
}

} // namespace

float EspWaveChannel::Value() const
{
    return amplitude * std::sin(phase);
}

template <int N>
void EspWave<N>::Setup(const Ef2::WaveTrackN<N>& track, cRandom& rng)
{
    present = 0;
    if (!track)
        return;
    const std::uint32_t flags = track.Flags();
    // A three-channel track may share one random phase draw over its channels.
    bool shared = false;
    float sharedDraw = 0.0f;
    if (N == 3 && (flags & kFlagQuarterTurn0) != 0) {
        shared = true;
        sharedDraw = rng.Signed() * track.Channel(0, kPhaseRange);
    } else if (N == 3 && (flags & kFlagQuarterTurn1) != 0) {
        shared = true;
        sharedDraw = rng.Signed() * track.Channel(1, kPhaseRange);
    }
    for (int k = 0; k < N; ++k) {
        EspWaveChannel& c = channel[k];
        const float period = track.Channel(k, kPeriod);
        // A period within 0.01 of zero means no turning, which also avoids dividing by zero. A
        // period of 60 gives about 0.105 radians per frame.
        c.omega = std::fabs(period) <= kStillPeriod ? 0.0f : kTwoPi / period;
        const float r = shared ? sharedDraw : rng.Signed() * track.Channel(k, kPhaseRange);
        // Phase and draw are in the period's unit: 15 on a period of 60 adds a quarter turn. The
        // sum goes on top of the phase already in the channel, which must hold a defined value
        // beforehand.
        c.phase += (track.Channel(k, kPhase) + r) * c.omega;
        c.omegaChange = track.Channel(k, kSpeedChange) * 0.01f;
        c.amplitude = track.Channel(k, kAmplitude);
        c.amplitudeChange = track.Channel(k, kAmplitudeChange) * 0.01f;
        c.damping = track.Channel(k, kDamping);
    }
    // With the shared draw and equal periods and phases, the shifted channel leads the others by a
    // quarter turn. The first flag wins when both are set.
    if ((flags & kFlagQuarterTurn0) != 0)
        channel[0].phase += kQuarterTurn;
    else if (N == 3 && (flags & kFlagQuarterTurn1) != 0)
        channel[1].phase += kQuarterTurn;
    present = 1;
}

template <int N>
void EspWave<N>::Step(float t)
{
    if (present == 0)
        return;
    for (EspWaveChannel& c : channel) {
        c.phasePrev = c.phase;
        c.phase = WrapPhase(c.phase + c.omega * t);
        c.omega += c.omegaChange * t;
        c.amplitude += c.amplitudeChange * t;
        // Raising the damping to the power t makes two half steps damp like one whole step; at t =
        // 1 the pow is skipped.
        c.amplitude *= t == 1.0f ? c.damping : std::pow(c.damping, t);
    }
}

template struct EspWave<2>;
template struct EspWave<3>;
