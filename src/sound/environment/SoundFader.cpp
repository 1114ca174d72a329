/*
 * Steps one level along a quarter sine from start to target; FadeTo sets up the move, Update
 * advances it once the delay has run out, and only the current value is atomic, so the other
 * fields belong to the stepping thread.
 */
#include "sound/environment/SoundFader.h"

#include <cmath>

namespace {

constexpr float kHalfPi = 3.14159265f * 0.5f;

} // namespace

void SoundFader::Init(float value, std::int32_t tag)
{
    Set(value);
    delay_ = 0;
    tag_ = tag;
}

void SoundFader::Set(float value)
{
    current_.store(value, std::memory_order_relaxed);
    start_ = target_ = value;
    length_ = elapsed_ = 0.0f;
}

void SoundFader::FadeTo(float target, float frames, float from)
{
    // NaN frames (from a bad file) set the target at once.
    if (!(frames > 0.0f)) {
        current_.store(target, std::memory_order_relaxed);
        start_ = target;
        length_ = 0.0f;
    } else {
        start_ = from > kFromCurrent ? from : Get();
        length_ = frames;
    }
    elapsed_ = 0.0f;
    target_ = target;
}

void SoundFader::SetDelay(std::int32_t frames)
{
    if (frames != -1)
        delay_ = frames;
}

void SoundFader::Update()
{
    if (delay_ > 0) {
        --delay_;
        return;
    }
    // A snapped or finished fader has elapsed equal to length and rests here.
    if (elapsed_ >= length_)
        return;
    elapsed_ += 1.0f;
    if (elapsed_ >= length_) {
        elapsed_ = length_;
        current_.store(target_, std::memory_order_relaxed);
        return;
    }
    // A fade from 0 to 1 over 10 frames is at sin(45 degrees), about 0.71, after 5.
    const float s = std::sin(elapsed_ / length_ * kHalfPi);
    current_.store((1.0f - s) * start_ + s * target_, std::memory_order_relaxed);
}
