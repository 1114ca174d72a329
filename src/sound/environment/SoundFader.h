#pragma once
// One smoothly moving level: after a delay it moves from its start to its
// target over a number of frames by a sine ease-out (fast at first, slowing
// towards the target). Stepped once a frame; its value may be read from
// another thread (this or the previous frame's).

#include <atomic>
#include <cstdint>

class SoundFader {
public:
    // The "from" value that starts a fade at the current value.
    static constexpr float kFromCurrent = -655350.0f;

    SoundFader() = default;
    SoundFader(const SoundFader&) = delete;
    SoundFader& operator=(const SoundFader&) = delete;

    void Init(float value, std::int32_t tag);
    // Snaps to the value; the delay stays.
    void Set(float value);
    // Frames <= 0 snap to the target at once, whatever the delay.
    void FadeTo(float target, float frames, float from);
    // -1 keeps the delay.
    void SetDelay(std::int32_t frames);
    float Remaining() const { return length_ - elapsed_ + static_cast<float>(delay_); }
    float Get() const { return current_.load(std::memory_order_relaxed); }
    float GetTarget() const { return target_; }
    std::int32_t GetDelay() const { return delay_; }
    std::int32_t GetTag() const { return tag_; }
    void Update();

private:
    std::atomic<float> current_{0.0f};
    float start_ = 0.0f;
    float target_ = 0.0f;
    float length_ = 0.0f;
    float elapsed_ = 0.0f;
    std::int32_t delay_ = 0;
    std::int32_t tag_ = 0;
};
