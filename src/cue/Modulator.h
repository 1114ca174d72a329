#pragma once
// Parameter modulators: small drivers of one parameter or curve control
// that a parameter set advances by each step's time and reads back. Each is
// built in a caller's work area; destroying one releases nothing.

#include <cstddef>
#include <cstdint>

class Modulator {
public:
    enum eState : std::uint8_t { kStopped = 0, kRunning = 1, kFinished = 2 };

    virtual ~Modulator() = default;
    virtual void Start() { state_ = kRunning; }
    virtual void Stop() { state_ = kStopped; }
    virtual void Reset() = 0;
    // Advances by the time delta while running.
    virtual void Update(std::uint64_t deltaUs) = 0;
    virtual float Value() const = 0;
    // The unmapped value of an auto-modulation; the value for the others.
    virtual float RawValue() const { return Value(); }

    bool Changed() const { return changed_ != 0; }
    // Returns the changed flag and clears it.
    bool TakeChanged()
    {
        const bool was = changed_ != 0;
        changed_ = 0;
        return was;
    }
    std::uint16_t ControlId() const { return controlId_; }
    int State() const { return state_; }

protected:
    explicit Modulator(std::uint16_t controlId) : controlId_(controlId) {}

    std::uint8_t state_ = kStopped;
    std::uint8_t changed_ = 1;
    std::uint16_t controlId_;
};

// A value running between bounds at a speed: mode 0 stops at the bound it
// runs to, mode 1 wraps round (a saw).
class AutoModulation final : public Modulator {
public:
    enum eMode : std::uint8_t { kClamp = 0, kWrap = 1 };
    static constexpr std::int32_t kNoKey = -1;

    struct Settings {
        std::uint8_t mode;
        float speed;  // units per second; the sign gives the direction
        float start, lower, upper;
        float outputLower, outputUpper;
        std::int32_t key;
        std::uint16_t controlId;
    };

    // Null when the work area is missing or too small (it is 8-aligned first).
    static AutoModulation* Create(const Settings& settings, void* work, std::size_t size);
    // Takes over the source's state, bounds and value; its start value is 0.
    static AutoModulation* Clone(const AutoModulation& source, void* work, std::size_t size);
    // Sets the fields in place (key none, value = start, stopped, changed).
    static void Init(AutoModulation& modulation, const Settings& settings);
    static std::size_t WorkSize() { return sizeof(AutoModulation) + alignof(AutoModulation); }

    void Reset() override;
    void Update(std::uint64_t deltaUs) override;
    float Value() const override;
    float RawValue() const override { return value_; }
    // Taken only within the bounds.
    bool SetValue(float value);
    std::int32_t Key() const { return key_; }
    std::uint8_t Mode() const { return mode_; }

private:
    explicit AutoModulation(const Settings& s);

    std::uint8_t mode_;
    float speed_, start_, lower_, upper_, outputLower_, outputUpper_;
    std::int32_t key_;
    float value_;
};

// A fade level: in to 1 and out to 0 over times in milliseconds.
class FadeEnvelope final : public Modulator {
public:
    enum ePhase : std::uint8_t { kIdle = 0, kFadingIn = 1, kIn = 2, kFadingOut = 3, kOut = 4 };

    static FadeEnvelope* Create(float base, std::uint16_t controlId, void* work, std::size_t size);
    static std::size_t WorkSize() { return sizeof(FadeEnvelope) + alignof(FadeEnvelope); }

    void Stop() override;
    void Reset() override;
    void Update(std::uint64_t deltaUs) override;
    float Value() const override { return value_; }

    void SetFadeInTime(std::uint16_t ms) { fadeInMs_ = ms; }
    void SetFadeOutTime(std::uint16_t ms) { fadeOutMs_ = ms; }
    void SetPhase(ePhase phase) { phase_ = phase; }
    ePhase GetPhase() const { return phase_; }

private:
    FadeEnvelope(float base, std::uint16_t controlId);

    float base_, value_;
    std::uint16_t fadeInMs_ = 0, fadeOutMs_ = 0;
    ePhase phase_ = kIdle;
};

// A value sliding to a target at a speed per millisecond.
class ValueSlide final : public Modulator {
public:
    // The present value of a parameter, for reset.
    using ParameterReader = float (*)(std::uint16_t controlId);
    // Controls at or above this id start from 0.
    static constexpr std::uint16_t kParameterLimit = 1000;

    static ValueSlide* Create(std::uint16_t controlId, ParameterReader reader, void* work, std::size_t size);
    static std::size_t WorkSize() { return sizeof(ValueSlide) + alignof(ValueSlide); }

    void Reset() override;
    void Update(std::uint64_t deltaUs) override;
    float Value() const override { return value_; }

    void SetTarget(float target) { target_ = target; }
    void SetSpeed(float perMs) { speed_ = perMs; }

private:
    ValueSlide(std::uint16_t controlId, ParameterReader reader);

    ParameterReader reader_;
    float value_ = 0.0f, target_ = 1.0f, speed_ = 0.0f;
};
