/*
 * Moves single parameter values through time: a ramp or saw between bounds, a fade level, and a
 * slide to a target. Each Create aligns the caller's memory and builds the object there, and
 * Update does nothing unless the state is running. Time arrives in microseconds and is turned into
 * seconds for the ramp and milliseconds for the other two. Reaching the end sets the finished
 * state, which holds the value until the modulator is started again.
 */
#include "cue/Modulator.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

namespace {

template <typename T>
void* Place(void* work, std::size_t size)
{
    if (!work)
        return nullptr;
    void* at = work;
    std::size_t space = size;
    return std::align(alignof(T), sizeof(T), at, space);
}

} // namespace

AutoModulation::AutoModulation(const Settings& s) : Modulator(s.controlId)
{
    Init(*this, s);
    // Init clears the key, so it has to be set afterwards.
    key_ = s.key;
}

AutoModulation* AutoModulation::Create(const Settings& settings, void* work, std::size_t size)
{
    void* at = Place<AutoModulation>(work, size);
    return at ? new (at) AutoModulation(settings) : nullptr;
}

AutoModulation* AutoModulation::Clone(const AutoModulation& source, void* work, std::size_t size)
{
    // Only the start of 0 survives from these settings; the rest is overwritten below. A later
    // Reset therefore takes the clone to 0, not to the source's start.
    AutoModulation* m = Create({kClamp, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, kNoKey, 0}, work, size);
    if (!m)
        return nullptr;
    m->state_ = source.state_;
    m->controlId_ = source.controlId_;
    m->mode_ = source.mode_;
    m->speed_ = source.speed_;
    m->lower_ = source.lower_;
    m->upper_ = source.upper_;
    m->outputLower_ = source.outputLower_;
    m->outputUpper_ = source.outputUpper_;
    m->key_ = source.key_;
    m->value_ = source.value_;
    m->changed_ = 1;
    return m;
}

void AutoModulation::Init(AutoModulation& m, const Settings& s)
{
    m.mode_ = s.mode;
    m.speed_ = s.speed;
    m.start_ = s.start;
    m.lower_ = s.lower;
    m.upper_ = s.upper;
    m.outputLower_ = s.outputLower;
    m.outputUpper_ = s.outputUpper;
    m.controlId_ = s.controlId;
    m.key_ = kNoKey;
    m.value_ = s.start;
    m.state_ = kStopped;
    m.changed_ = 1;
}

void AutoModulation::Reset()
{
    value_ = start_;
    state_ = kStopped;
    changed_ = 1;
}

void AutoModulation::Update(std::uint64_t deltaUs)
{
    if (state_ != kRunning)
        return;
    const float before = value_;
    value_ += static_cast<float>(static_cast<double>(deltaUs) * 1e-6) * speed_;
    if (mode_ == kClamp) {
        // The sign of the speed picks the bound: at speed 2 from 0 with an upper bound of 1,
        // 600000 us gives 1.2, which is held at 1 and finished.
        if (speed_ > 0.0f ? value_ >= upper_ : value_ <= lower_) {
            value_ = speed_ > 0.0f ? upper_ : lower_;
            state_ = kFinished;
        }
    } else {
        const float width = upper_ - lower_;
        if (!(width > 0.0f)) {
            // Empty bounds: nothing to run round.
            value_ = lower_;
        } else if (value_ > upper_ || value_ < lower_) {
            // One step of the saw, however many widths the time crossed.
            value_ -= width * std::floor((value_ - lower_) / width);
            // Rounding can leave the result just outside the bounds.
            if (value_ > upper_ || value_ < lower_)
                value_ = lower_;
        }
    }
    if (value_ != before)
        changed_ = 1;
}

float AutoModulation::Value() const
{
    if (upper_ == lower_)
        return outputLower_;
    return outputLower_ + (value_ - lower_) / (upper_ - lower_) * (outputUpper_ - outputLower_);
}

bool AutoModulation::SetValue(float value)
{
    if (value < lower_ || value > upper_)
        return false;
    if (value != value_)
        changed_ = 1;
    value_ = value;
    return true;
}

FadeEnvelope::FadeEnvelope(float base, std::uint16_t controlId) : Modulator(controlId), base_(base), value_(base)
{
    Reset();
}

FadeEnvelope* FadeEnvelope::Create(float base, std::uint16_t controlId, void* work, std::size_t size)
{
    void* at = Place<FadeEnvelope>(work, size);
    return at ? new (at) FadeEnvelope(base, controlId) : nullptr;
}

void FadeEnvelope::Stop()
{
    phase_ = kIdle;
    state_ = kStopped;
}

void FadeEnvelope::Reset()
{
    phase_ = kIdle;
    value_ = base_;
    // Fade times have to be set after a Reset, as a time of 0 makes a fade jump straight to its
    // end.
    fadeInMs_ = fadeOutMs_ = 0;
    changed_ = 1;
}

void FadeEnvelope::Update(std::uint64_t deltaUs)
{
    if (state_ != kRunning)
        return;
    const float d = static_cast<float>(static_cast<double>(deltaUs) * 0.001);
    if (phase_ == kFadingIn) {
        // The step is a share of a full fade: 10 ms of 200 adds 0.05, so a fade in from 0.5 takes
        // half the set time.
        value_ = fadeInMs_ ? std::fmin(value_ + d / fadeInMs_, 1.0f) : 1.0f;
        changed_ = 1;
        if (value_ >= 1.0f) {
            phase_ = kIn;
            state_ = kFinished;
        }
    } else if (phase_ == kFadingOut) {
        value_ = fadeOutMs_ ? std::fmax(value_ - d / fadeOutMs_, 0.0f) : 0.0f;
        changed_ = 1;
        if (value_ <= 0.0f) {
            phase_ = kOut;
            state_ = kFinished;
        }
    }
}

ValueSlide::ValueSlide(std::uint16_t controlId, ParameterReader reader) : Modulator(controlId), reader_(reader)
{
    Reset();
}

ValueSlide* ValueSlide::Create(std::uint16_t controlId, ParameterReader reader, void* work, std::size_t size)
{
    void* at = Place<ValueSlide>(work, size);
    return at ? new (at) ValueSlide(controlId, reader) : nullptr;
}

void ValueSlide::Reset()
{
    // Reading the present value makes the slide begin where the parameter stands; ids from 1000
    // up, or a null reader, begin at 0.
    value_ = controlId_ < kParameterLimit && reader_ ? reader_(controlId_) : 0.0f;
    target_ = 1.0f;
    speed_ = 0.0f;
    changed_ = 1;
}

void ValueSlide::Update(std::uint64_t deltaUs)
{
    if (state_ != kRunning)
        return;
    // The target decides the direction, so only the size of the speed counts: 0.01 per ms over
    // 16000 us is a step of 0.16.
    const float step = std::fabs(speed_) * static_cast<float>(static_cast<double>(deltaUs) * 0.001);
    if (speed_ == 0.0f) {
        value_ = target_;
    } else if (value_ >= target_) {
        value_ -= step;
        if (value_ < target_)
            value_ = target_;
    } else {
        value_ += step;
        if (value_ > target_)
            value_ = target_;
    }
    // The exact compare works because an overshoot was set to the target itself.
    if (value_ == target_)
        state_ = kFinished;
    changed_ = 1;
}
