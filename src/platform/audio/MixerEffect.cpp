/*
 * Sizes, builds and runs the effects of a bus chain in memory the caller provides. A caller asks
 * for the work size, then creates the effect there; the reverb's delay lines sit directly behind
 * the object in the same slice. Setting parameters stores the raw values and then derives the
 * filter coefficients, delay lengths and gains that processing reads. The sizing and the layout
 * walk the same tunings, so a change to one must be made in the other.
 */
#include "platform/audio/MixerEffect.h"

#include "platform/audio/SampleLoops.h"
#include "platform/kit/Kit.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

namespace Platform {

namespace {

struct cKnownEffect {
    std::uint32_t id;
    // At most kMixerEffectMaxParameters (17, reached by id 23), since SetParameters writes up to
    // this many values into params_.
    int parameters;
};
// The ids the cue runtime's effect kinds map to, with their parameter counts.
constexpr cKnownEffect kKnown[] = {
    {1, 4}, {2, 3}, {3, 1}, {4, 3}, {6, 2}, {7, 8}, {8, 6}, {9, 5},
    {10, 4}, {11, 6}, {12, 6}, {13, 5}, {19, 0}, {20, 3}, {23, 17}, {26, 16},
};

constexpr std::uint32_t kMinRate = 8000, kMaxRate = 192000;
// Reverb tunings in samples at 44.1 kHz (per side), stretched by the room
// size up to 1.5 times, and the longest pre-delay.
constexpr std::uint32_t kCombTunings[2][4] = {{1116, 1188, 1277, 1356}, {1422, 1491, 1557, 1617}};
constexpr std::uint32_t kPassTunings[2][2] = {{556, 441}, {341, 225}};
constexpr double kMaxRoom = 1.5, kMaxPreDelayMs = 500.0;
// Equaliser corners.
constexpr float kLowShelfHz = 250.0f, kHighShelfHz = 4000.0f;

// Scales a tuning to the rate and room: 1116 at 48000 Hz and room 1.5 gives 1822 samples. The
// floor of 1 keeps the result usable as a divisor in Apply.
std::uint32_t Stretch(std::uint32_t tuning, std::uint32_t rate, double room)
{
    return std::max<std::uint32_t>(1u, static_cast<std::uint32_t>(double(tuning) * double(rate) / 44100.0 * room));
}

// Reserves each comb at the largest room, so a later room change needs no new memory. The
// pre-delay line takes one cell more than its longest delay: 24001 at 48000 Hz.
std::size_t ReverbFloats(std::uint32_t rate)
{
    std::size_t n = static_cast<std::size_t>(double(rate) * kMaxPreDelayMs / 1000.0) + 1;
    for (int s = 0; s < 2; ++s) {
        for (std::uint32_t t : kCombTunings[s])
            n += Stretch(t, rate, kMaxRoom);
        for (std::uint32_t t : kPassTunings[s])
            n += Stretch(t, rate, 1.0);
    }
    return n;
}

void WarnBypassed(std::uint32_t id)
{
    static std::atomic<std::uint32_t> warned{0};
    // One bit per id; the known ids stay below 32, so no two share a bit. fetch_or returns the
    // earlier mask, so one caller reports even when several arrive together.
    const std::uint32_t bit = 1u << (id & 31u);
    if (!(warned.fetch_or(bit) & bit))
        Kit::Report("W09091420AS:Bus effect %u has no sound; it passes the sound through.", id);
}

} // namespace

int MixerEffectParameterCount(std::uint32_t id)
{
    for (const cKnownEffect& k : kKnown)
        if (k.id == id)
            return k.parameters;
    // Not 0, which is a valid answer for id 19.
    return -1;
}

std::size_t MixerEffectWorkSize(std::uint32_t id, std::uint32_t rate, std::uint32_t channels)
{
    if (MixerEffectParameterCount(id) < 0 || rate < kMinRate || rate > kMaxRate || channels < 1 ||
        channels > kMixerChannels)
        return 0;
    // Both parts round up to 16, so slices laid end to end stay aligned. The lines start at the
    // unrounded end of the object and therefore fit.
    std::size_t size = (sizeof(cMixerEffect) + 15) / 16 * 16;
    if (id == kMixerEffectReverb)
        size += (ReverbFloats(rate) * sizeof(float) + 15) / 16 * 16;
    return size;
}

cMixerEffect* cMixerEffect::Create(std::uint32_t id, std::uint32_t rate, std::uint32_t channels, bool bypass,
                                   void* work)
{
    // The size of work is not known here; the caller must have asked MixerEffectWorkSize with the
    // same id, rate and channels.
    if (!work || MixerEffectWorkSize(id, rate, channels) == 0)
        return nullptr;
    auto* e = new (work) cMixerEffect();
    e->id_ = id;
    e->rate_ = rate;
    e->channels_ = channels;
    e->bypass_ = bypass;
    if (id == kMixerEffectReverb) {
        // The constructor does not reach the lines behind the object. Leftover bytes there would
        // be heard, and AtRest relies on the lines starting at zero.
        std::memset(e->Floats(), 0, ReverbFloats(rate) * sizeof(float));
        // Neutral start: 20 ms, 1.5 s, a mid room, light damping, level 1.
        const float defaults[5] = {20.0f, 1500.0f, 0.5f, 0.3f, 1.0f};
        // Also lays out the lines through Apply; before that their lengths are zero and Process
        // could not run.
        e->SetParameters(defaults, 5);
    } else if (id == kMixerEffectEqualizer) {
        const float flat[2] = {1.0f, 1.0f};
        e->SetParameters(flat, 2);
    } else {
        WarnBypassed(id);
    }
    return e;
}

// Surplus values are ignored and missing ones keep what they had; null values just recompute the
// derived state.
void cMixerEffect::SetParameters(const float* values, int count)
{
    const int declared = MixerEffectParameterCount(id_);
    for (int i = 0; values && i < count && i < declared; ++i)
        params_[i] = values[i];
    Apply();
}

// The readings (clamped):
//  reverb: p0 pre-delay in ms [0, 500], p1 reverb time in ms [100, 20000]
//  (time to fall by 60 dB), p2 room size [0, 1] (delay lengths 0.5 to 1.5
//  times the tunings), p3 damping [0, 1] (one-pole low-pass inside the
//  combs), p4 level, a linear gain [0, 4] of the wet sound; the dry sound
//  is not passed on (a send bus).
//  equaliser: p0 low-shelf gain at 250 Hz, p1 high-shelf gain at 4 kHz,
//  linear amplitudes [1/16, 4].
void cMixerEffect::Apply()
{
    if (id_ == kMixerEffectEqualizer) {
        // clamp lets a NaN through, which the finite test below turns into gain 1; an infinity has
        // already become a limit here.
        const float lo = std::clamp(params_[0], 0.0625f, 4.0f), hi = std::clamp(params_[1], 0.0625f, 4.0f);
        low_.Set(DesignBiquad(kBiquadLowShelf, kLowShelfHz, 0.70710677f, std::isfinite(lo) ? lo : 1.0f, float(rate_)));
        high_.Set(DesignBiquad(kBiquadHighShelf, kHighShelfHz, 0.70710677f, std::isfinite(hi) ? hi : 1.0f,
                               float(rate_)));
        return;
    }
    if (id_ != kMixerEffectReverb)
        return;
    auto clampOr = [](float v, float lo, float hi, float fallback) {
        // Tested before clamping, so unlike in the equaliser an infinity takes the fallback too.
        return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
    };
    const double preMs = clampOr(params_[0], 0.0f, float(kMaxPreDelayMs), 0.0f);
    const double timeMs = clampOr(params_[1], 100.0f, 20000.0f, 1500.0f);
    const double room = 0.5 + clampOr(params_[2], 0.0f, 1.0f, 0.5f);
    damping_ = clampOr(params_[3], 0.0f, 1.0f, 0.0f);
    level_ = clampOr(params_[4], 0.0f, 4.0f, 1.0f);
    preLength_ = static_cast<std::uint32_t>(double(rate_) * kMaxPreDelayMs / 1000.0) + 1;
    // 20 ms at 48000 Hz is 960 samples. The cap stays one below the line length, the oldest sample
    // the line still holds.
    preDelay_ = std::min(preLength_ - 1, static_cast<std::uint32_t>(double(rate_) * preMs / 1000.0));
    std::uint32_t at = preLength_;
    for (int s = 0; s < kSides; ++s) {
        for (int i = 0; i < kCombs; ++i) {
            cComb& c = combs_[s][i];
            const std::uint32_t longest = Stretch(kCombTunings[s][i], rate_, kMaxRoom);
            // Offsets advance by the longest length, not the current one, so a room change leaves
            // each line where it was.
            c.offset = at;
            c.length = std::min(longest, Stretch(kCombTunings[s][i], rate_, room));
            // A smaller room may leave the position past the new end. The sample loop wraps on
            // equality alone, so it would run on into the next line.
            c.at %= c.length;
            // Each trip round the comb takes length / rate seconds and must lose its share of 60
            // dB. 1116 samples at 44100 Hz with 1.5 s give about 0.89.
            c.feedback = float(std::pow(10.0, -3.0 * double(c.length) / (timeMs / 1000.0 * double(rate_))));
            at += longest;
        }
        for (int i = 0; i < kAllPasses; ++i) {
            cAllPass& p = passes_[s][i];
            p.offset = at;
            // Independent of the room, so the position needs no wrapping here.
            p.length = Stretch(kPassTunings[s][i], rate_, 1.0);
            at += p.length;
        }
    }
}

void cMixerEffect::Process(float* const* channels, int frames)
{
    if (bypass_)
        return;
    // Once a sample other than zero is seen, quiet_ stays false and the scan stops. It must
    // precede the processing, which overwrites the input.
    for (std::uint32_t c = 0; quiet_ && c < channels_; ++c)
        quiet_ = !SampleLoop::AnyNonZero(channels[c], frames);
    if (id_ == kMixerEffectEqualizer) {
        for (std::uint32_t c = 0; c < channels_; ++c) {
            low_.Process(static_cast<int>(c), channels[c], frames);
            high_.Process(static_cast<int>(c), channels[c], frames);
        }
    } else if (id_ == kMixerEffectReverb) {
        Reverb(channels, frames);
    }
}

void cMixerEffect::Reverb(float* const* channels, int frames)
{
    cReverbRun run;
    for (std::uint32_t c = 0; c < channels_; ++c)
        run.channels[c] = channels[c];
    run.count = channels_;
    run.preLength = preLength_;
    run.preAt = preAt_;
    run.preDelay = preDelay_;
    std::memcpy(run.combs, combs_, sizeof(combs_));
    std::memcpy(run.passes, passes_, sizeof(passes_));
    run.damping = damping_;
    run.level = level_;
    ReverbSamples(Floats(), run, frames);
    // The positions and comb stores moved during the block; without copying them back the next
    // block would resume from old ones.
    preAt_ = run.preAt;
    std::memcpy(combs_, run.combs, sizeof(combs_));
    std::memcpy(passes_, run.passes, sizeof(passes_));
}

ZV_SAMPLE_LOOP void cMixerEffect::ReverbSamples(float* f, cReverbRun& run, int frames)
{
    float* const* channels = run.channels;
    const std::uint32_t count = run.count, preLength = run.preLength, preDelay = run.preDelay;
    const float scale = 1.0f / float(count);
    const float damp = run.damping, keep = 1.0f - run.damping, level = run.level;
    for (int k = 0; k < frames; ++k) {
        float in = 0.0f;
        for (std::uint32_t c = 0; c < count; ++c)
            in += channels[c][k];
        // Written before the read, so a pre-delay of 0 returns the current sample.
        f[run.preAt] = in * scale;
        // Adding the length first keeps the unsigned difference from wrapping: 5 + 24001 - 960
        // reads cell 23046.
        const std::uint32_t read = (run.preAt + preLength - preDelay) % preLength;
        // Each side sums four combs, so each gets a quarter of the input.
        const float x = f[read] * 0.25f;
        run.preAt = run.preAt + 1 == preLength ? 0 : run.preAt + 1;
        float side[kSides];
        for (int s = 0; s < kSides; ++s) {
            float sum = 0.0f;
            for (cComb& c : run.combs[s]) {
                float& cell = f[c.offset + c.at];
                const float y = cell;
                // Low-passes what goes round again: damping 0 feeds back y as it is, damping 1
                // lets none of it in. The output sum takes y undamped.
                c.store = y * keep + c.store * damp;
                cell = x + c.store * c.feedback;
                c.at = c.at + 1 == c.length ? 0 : c.at + 1;
                sum += y;
            }
            for (cAllPass& p : run.passes[s]) {
                float& cell = f[p.offset + p.at];
                const float b = cell;
                // The cell must take sum before the next line replaces it. An impulse of 1 leaves
                // as -1, then 1, 0.5, 0.25 at each further line length.
                cell = sum + b * 0.5f;
                sum = b - sum;
                p.at = p.at + 1 == p.length ? 0 : p.at + 1;
            }
            side[s] = sum * level;
        }
        for (std::uint32_t c = 0; c < count; ++c) {
            const bool left = c == kSpeakerFrontLeft || c == kSpeakerSurroundLeft || c == kSpeakerBackLeft;
            const bool right = c == kSpeakerFrontRight || c == kSpeakerSurroundRight || c == kSpeakerBackRight;
            // A single channel gets the mean of both sides; centre and low frequency are silenced,
            // as the wet sound replaces the input.
            channels[c][k] = count == 1 ? 0.5f * (side[0] + side[1]) : left ? side[0] : right ? side[1] : 0.0f;
        }
    }
}

} // namespace Platform
