/*
 * Plays a voice's queued packets at the mixer's rate and shapes them with filters and an envelope.
 * Setters write an edited state that PreStep copies to the played state, so changes made between
 * two steps are heard together. Render draws source samples from the queue into the caller's stage
 * buffers, interpolates them to output frames and runs the effects on the result. PostStep then
 * decides whether the voice has finished, so a step runs PreStep, Render and PostStep in that
 * order.
 */
#include "platform/audio/MixerVoice.h"

#include "platform/kit/Kit.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {

// Source samples per output frame at most (a rate of 16 x the mixer's).
constexpr double kMaxStep = 16.0;

// Slots of effectOn. Stop, PostStep and ApplyEffects use the numbers 0 to 2 directly, so a new
// order here must be made there too.
int EffectIndex(int effect)
{
    switch (effect) {
    case kVoiceBiquad: return 0;
    case kVoiceBandPass: return 1;
    case kVoiceEnvelope: return 2;
    default: return -1;
    }
}

// Effects 15 and 18 have no sound of their own here: their parameters are
// kept for whoever reads them back, once with a warning.
void WarnUnsounded(int effect)
{
    static std::atomic<bool> warned15{false}, warned18{false};
    std::atomic<bool>& warned = effect == kVoiceEffect15 ? warned15 : warned18;
    if (!warned.exchange(true))
        Kit::Report("W09091430AS:Voice effect %d has no sound; its parameters are kept only.", effect);
}

// Curve through x[1] at f = 0 and x[2] at f = 1, with the outer samples setting the slopes. For 0,
// 0, 1, 0 and f = 0.5 it gives 0.5625.
float Cubic(const float* x, float f)
{
    return x[1] + 0.5f * f * (x[2] - x[0] + f * (2.0f * x[0] - 5.0f * x[1] + 4.0f * x[2] - x[3] +
                                                  f * (3.0f * (x[1] - x[2]) + x[3] - x[0])));
}

} // namespace

void cMixerVoice::Reset(int channels, int rack, float rate)
{
    *this = cMixerVoice{};
    used_ = true;
    channels_ = channels;
    rack_ = rack;
    rate_ = rate;
    edited_.frequency = rate;
    for (int c = 0; c < kMixerChannels; ++c)
        edited_.gains[c][c] = 1.0f;
    // Lets a Render before the first PreStep find a valid frequency and the identity gains.
    played_state_ = edited_;
}

bool cMixerVoice::Start()
{
    // started_ stays set after the voice finishes, so another start needs a Reset.
    if (started_)
        return false;
    started_ = true;
    status_ = kVoicePlaying;
    return true;
}

bool cMixerVoice::Submit(MixerPacket* packet)
{
    // Packets come with 1, 2 or 8 buffers: a voice of 6 channels takes 8 and reads the first 6.
    const int buffers = channels_ == 1 ? 1 : channels_ == 2 ? 2 : 8;
    if (!packet || packet->buffers != buffers || queued_ >= kQueue || endKnown_ || stopping_ ||
        status_ == kVoiceFinished)
        return false;
    // Just the channels the voice reads need data, and an empty packet needs none, so it can serve
    // to carry the last flag.
    for (int c = 0; c < channels_; ++c)
        if (!packet->data[c] && packet->frames)
            return false;
    packet->consumed = false;
    queue_[queued_++] = packet;
    if (packet->last) {
        endKnown_ = true;
        // Counted after queueing, so the last packet is included: 1000 frames read and 700 queued
        // give 1700. Further packets are refused until a Flush, which keeps the total valid.
        total_ = read_ + Available();
    }
    return true;
}

std::uint64_t cMixerVoice::Available() const
{
    std::uint64_t n = 0;
    // Only the head packet can be partly read: two packets of 256 with 100 read leave 412.
    for (int i = 0; i < queued_; ++i)
        n += queue_[i]->frames - (i == 0 ? headRead_ : 0u);
    return n;
}

// Hands the packets back by marking them consumed and forgets the known end. The read count and
// the play position carry on.
void cMixerVoice::Flush()
{
    for (int i = 0; i < queued_; ++i)
        queue_[i]->consumed = true;
    queued_ = 0;
    headRead_ = 0;
    endKnown_ = false;
}

void cMixerVoice::Stop()
{
    // With the envelope audible the voice fades first: the queue stays to feed the fade and
    // PostStep finishes the voice once the stage is kDone. Otherwise it ends at once.
    if (played_state_.effectOn[2] && status_ == kVoicePlaying && envStage_ != kDone) {
        // A second Stop during the fade must not start it again.
        if (envStage_ != kRelease) {
            // The release starts from the level reached, so stopping in the middle of an attack
            // makes no jump.
            releaseFrom_ = envLevel_;
            envStage_ = kRelease;
            envTime_ = 0.0;
        }
        stopping_ = true;
        return;
    }
    Flush();
    status_ = kVoiceFinished;
}

void cMixerVoice::SetLevels(float dataLevel, float volume, const float rowLevels[kMixerChannels],
                            const float gains[kMixerChannels][kMixerChannels])
{
    for (int c = 0; c < kMixerChannels; ++c)
        for (int s = 0; s < kMixerChannels; ++s)
            edited_.gains[c][s] = dataLevel * volume * rowLevels[c] * gains[c][s];
}

// A frequency of 0 makes Render return no frames, which holds the voice in place with its queue
// kept.
void cMixerVoice::SetFrequency(float hz) { edited_.frequency = std::isfinite(hz) && hz > 0.0f ? hz : 0.0f; }

void cMixerVoice::SetSendLevel(int bus, float level)
{
    if (bus >= 0 && bus < kMixerVoiceSends)
        edited_.sends[bus] = level;
}

void cMixerVoice::EnableEffect(int effect, bool on)
{
    const int i = EffectIndex(effect);
    if (i >= 0)
        edited_.effectOn[i] = on;
    else if (effect == kVoiceEffect15 || effect == kVoiceEffect18) {
        (effect == kVoiceEffect15 ? on15_ : on18_) = on;
        if (on)
            WarnUnsounded(effect);
    }
}

void cMixerVoice::SetEffectParameter(int effect, int index, float value)
{
    if (index < 0)
        return;
    switch (effect) {
    case kVoiceBiquad:
        if (index < 4)
            edited_.biquad[index] = value;
        break;
    case kVoiceBandPass:
        if (index < 3)
            edited_.bandPass[index] = value;
        break;
    case kVoiceEnvelope:
        if (index < 5)
            edited_.envelope[index] = value;
        break;
    case kVoiceEffect15:
    case kVoiceEffect18:
        if (index < kEffectParameters) {
            (effect == kVoiceEffect15 ? extra15_ : extra18_)[index] = value;
            WarnUnsounded(effect);
        }
        break;
    default: break;
    }
}

// Reads the edited state, so a value is visible as soon as it is set, before PreStep makes it
// audible. An unknown effect or index gives 0.
float cMixerVoice::EffectParameter(int effect, int index) const
{
    if (index < 0)
        return 0.0f;
    switch (effect) {
    case kVoiceBiquad: return index < 4 ? edited_.biquad[index] : 0.0f;
    case kVoiceBandPass: return index < 3 ? edited_.bandPass[index] : 0.0f;
    case kVoiceEnvelope: return index < 5 ? edited_.envelope[index] : 0.0f;
    case kVoiceEffect15: return index < kEffectParameters ? extra15_[index] : 0.0f;
    case kVoiceEffect18: return index < kEffectParameters ? extra18_[index] : 0.0f;
    default: return 0.0f;
    }
}

void cMixerVoice::PreStep()
{
    // Must come before ApplyFilters, which designs from the played state.
    played_state_ = edited_;
    ApplyFilters();
}

void cMixerVoice::ApplyFilters()
{
    const cState& s = played_state_;
    // Filters are redesigned when a parameter changes. Comparing bytes also treats an unchanged
    // NaN as equal, where a float comparison would redesign at each step.
    if (std::memcmp(biquadKey_, s.biquad, sizeof(biquadKey_)) != 0) {
        std::memcpy(biquadKey_, s.biquad, sizeof(biquadKey_));
        // The fraction is dropped, so 2.9 is type 2. Types 1 to 5 map to the enum's values 0 to 4.
        const int type = static_cast<int>(s.biquad[0]);
        if (type >= 1 && type <= 5)
            biquad_.Set(DesignBiquad(static_cast<eBiquadType>(type - 1), s.biquad[1], s.biquad[2], s.biquad[3], rate_));
        else
            biquad_.Set(BiquadCoefficients{});
    }
    // Parameter 0 takes no part in the design, so the key starts at 1.
    if (std::memcmp(bandKey_, s.bandPass + 1, sizeof(bandKey_)) != 0) {
        std::memcpy(bandKey_, s.bandPass + 1, sizeof(bandKey_));
        // The corners may come in either order: 4000 and 300 give a high-pass at 300 and a
        // low-pass at 4000.
        const float low = std::min(s.bandPass[1], s.bandPass[2]), high = std::max(s.bandPass[1], s.bandPass[2]);
        bandLow_.Set(DesignBiquad(kBiquadHighPass, low, 0.70710677f, 1.0f, rate_));
        bandHigh_.Set(DesignBiquad(kBiquadLowPass, high, 0.70710677f, 1.0f, rate_));
    }
}

void cMixerVoice::PostStep()
{
    if (status_ != kVoicePlaying)
        return;
    const double position = double(base_) + pos_;
    const bool ended = endKnown_ && position >= double(total_);
    const bool released = played_state_.effectOn[2] && envStage_ == kDone;
    // The last case covers an envelope switched off during the fade: its stage no longer advances,
    // so kDone would not come.
    if (ended || released || (stopping_ && !played_state_.effectOn[2])) {
        Flush();
        status_ = kVoiceFinished;
    }
}

void cMixerVoice::Read(float* const* stage, int at, int count)
{
    int done = 0;
    while (done < count && queued_ > 0) {
        MixerPacket* p = queue_[0];
        const int take = static_cast<int>(std::min<std::uint64_t>(p->frames - headRead_, std::uint64_t(count - done)));
        // The samples are copied out before the packet is marked consumed, as the caller may reuse
        // its buffers from then on.
        for (int c = 0; c < channels_; ++c)
            std::memcpy(stage[c] + at + done, p->data[c] + headRead_, sizeof(float) * static_cast<std::size_t>(take));
        done += take;
        headRead_ += static_cast<std::uint32_t>(take);
        read_ += static_cast<std::uint64_t>(take);
        // Also drops an empty packet, where take is 0; otherwise the loop would not move on.
        if (headRead_ >= p->frames) {
            p->consumed = true;
            std::memmove(queue_, queue_ + 1, sizeof(queue_[0]) * static_cast<std::size_t>(queued_ - 1));
            --queued_;
            headRead_ = 0;
        }
    }
    // Silence fills what the queue could not supply. It is not added to read_, which counts real
    // samples.
    for (int c = 0; c < channels_; ++c)
        std::fill(stage[c] + at + done, stage[c] + at + count, 0.0f);
}

int cMixerVoice::Render(float* const* out, int frames, float* const* stage, int stageSize)
{
    if (status_ != kVoicePlaying || frames <= 0)
        return 0;
    // Source samples per output frame: 44100 Hz in a 48000 Hz mixer gives 0.91875. Frequencies
    // beyond the cap play at 16 times the rate.
    const double step = std::min(double(played_state_.frequency) / double(rate_), kMaxStep);
    if (!(step > 0.0))
        return 0;
    int done = 0;
    while (done < frames) {
        int n = std::min(frames - done, kMixerBlock);
        if (!endKnown_) {
            const double avail = double(Available());
            // While more packets may come, only frames the queue covers are made, so a late packet
            // shortens the result instead of adding silence. 100 samples, position 0.5 and step 2
            // give 49 frames. Once the end is known, Read pads instead.
            const double fit = avail > pos_ ? std::floor((avail - pos_) / step) : 0.0;
            n = static_cast<int>(std::min<double>(n, fit));
            if (n <= 0)
                break;
        }
        const double endPos = pos_ + n * step;
        const std::int64_t last = static_cast<std::int64_t>(std::floor(pos_ + (n - 1) * step)) + 1;
        const std::int64_t jump = static_cast<std::int64_t>(std::floor(endPos));
        const int need = static_cast<int>(std::max(last, jump));
        // At the cap a full block takes about 4096 source samples; a smaller stage ends the render
        // with the frames done so far.
        if (need + 3 > stageSize)
            break;
        for (int c = 0; c < channels_; ++c)
            std::memcpy(stage[c], tail_[c], sizeof(tail_[c]));
        Read(stage, 3, need);
        // At step 1 and a whole position the curve would return x[1] for each frame, so a plain
        // copy from one sample further gives the same result.
        const bool whole = step == 1.0 && pos_ == std::floor(pos_);
        // The read positions and fractions, shared by every channel.
        int at[kMixerBlock];
        float frac[kMixerBlock];
        if (!whole)
            for (int k = 0; k < n; ++k) {
                // Multiplied rather than summed up, so rounding errors do not grow along the
                // block.
                const double p = pos_ + k * step;
                at[k] = static_cast<int>(p);
                frac[k] = static_cast<float>(p - at[k]);
            }
        for (int c = 0; c < channels_; ++c) {
            const float* x = stage[c];
            float* y = out[c] + done;
            if (whole) {
                std::memcpy(y, x + static_cast<int>(pos_) + 1, sizeof(float) * static_cast<std::size_t>(n));
                continue;
            }
            for (int k = 0; k < n; ++k)
                y[k] = Cubic(x + at[k], frac[k]);
        }
        for (int c = 0; c < channels_; ++c)
            std::memcpy(tail_[c], stage[c] + jump, sizeof(tail_[c]));
        // Whole samples move to base_ and pos_ keeps the fraction, so precision holds in long
        // sounds: an end position of 4.75 adds 4 and leaves 0.75.
        base_ += jump;
        pos_ = endPos - double(jump);
        done += n;
    }
    const double position = double(base_) + pos_;
    // A position not above zero leaves played_ alone, as it could not be converted to unsigned.
    // The padded end may run past the data, so the count stops at total_.
    if (position > 0.0) {
        const std::uint64_t whole = static_cast<std::uint64_t>(position);
        played_ = endKnown_ ? std::min(whole, total_) : whole;
    }
    if (done > 0)
        ApplyEffects(out, done);
    return done;
}

// Gives one frame's gain and moves the envelope on by one frame, so it must be called once a
// frame. Values 0 to 3 are attack, hold, decay and release in milliseconds, 4 the sustain level. A
// stage of length 0 falls through to the next in the same call, which also avoids dividing by
// zero.
float cMixerVoice::EnvelopeGain()
{
    const float* e = played_state_.envelope;
    const double ms = 1000.0 / double(rate_);
    const float sustain = std::clamp(e[4], 0.0f, 1.0f);
    for (;;) {
        switch (envStage_) {
        case kAttack:
            if (envTime_ < e[0]) {
                envLevel_ = float(envTime_ / e[0]);
                envTime_ += ms;
                return envLevel_;
            }
            envStage_ = kHold, envTime_ = 0.0;
            continue;
        case kHold:
            if (envTime_ < e[1]) {
                envTime_ += ms;
                return envLevel_ = 1.0f;
            }
            envStage_ = kDecay, envTime_ = 0.0;
            continue;
        case kDecay:
            if (envTime_ < e[2]) {
                envLevel_ = 1.0f - (1.0f - sustain) * float(envTime_ / e[2]);
                envTime_ += ms;
                return envLevel_;
            }
            envStage_ = kSustain;
            continue;
        // Holds until Stop moves the stage to release.
        case kSustain: return envLevel_ = sustain;
        case kRelease:
            if (envTime_ < e[3]) {
                // From a level of 0.6, halfway through the release gives 0.3.
                envLevel_ = releaseFrom_ * (1.0f - float(envTime_ / e[3]));
                envTime_ += ms;
                return envLevel_;
            }
            envStage_ = kDone;
            continue;
        case kDone: return envLevel_ = 0.0f;
        }
    }
}

void cMixerVoice::ApplyEffects(float* const* out, int frames)
{
    const cState& s = played_state_;
    if (s.effectOn[0])
        for (int c = 0; c < channels_; ++c)
            biquad_.Process(c, out[c], frames);
    if (s.effectOn[1])
        cBiquad::Cascade(bandLow_, bandHigh_, out, channels_, frames);
    // Comes last, so the filters' output fades as well.
    if (s.effectOn[2])
        for (int k = 0; k < frames; ++k) {
            // Taken once for all channels; a call per channel would run the envelope too fast and
            // give the channels different gains.
            const float g = EnvelopeGain();
            for (int c = 0; c < channels_; ++c)
                out[c][k] *= g;
        }
}

} // namespace Platform
