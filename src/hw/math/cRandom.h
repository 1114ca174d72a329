#pragma once
// The game's random generator: a 32-bit linear congruential generator. Every
// draw steps the seed once and uses the new seed.

#include <atomic>
#include <cstdint>

class cRandom {
public:
    // Draws may come from several threads at once (effects, enemies and
    // shakes draw on the job workers): each step claims its successor by
    // compare-and-swap, so the draws stay one sequence and no seed is torn.
    cRandom() = default;
    cRandom(const cRandom& other) : seed(other.GetSeed()) {}
    cRandom& operator=(const cRandom& other)
    {
        SetSeed(other.GetSeed());
        return *this;
    }

    // While a thread has a stream set, its draws from gRandom come from that
    // stream instead (other instances draw from themselves): an object's
    // phases draw from the object's own stream, so what each object draws
    // does not hang on the order in which the workers reach the shared one.
    // Answers the stream set before (null: none).
    static cRandom* SetThreadStream(cRandom* stream);

    void Reset() { SetSeed(0); }
    void SetSeed(std::uint32_t value) { seed.store(value, std::memory_order_relaxed); }
    std::uint32_t GetSeed() const { return seed.load(std::memory_order_relaxed); }

    std::uint32_t Next16();
    std::uint32_t Next32();
    // lo + ((hi - lo + 1) x (seed >> 16)) >> 16 with lo and hi taken as
    // unsigned 16-bit values; lies in [lo, hi]. Swapped bounds are put in order.
    std::uint32_t RangeUInt(std::uint32_t lo, std::uint32_t hi);
    // The same with lo and hi taken as signed 16-bit values.
    std::int32_t RangeInt(std::int32_t lo, std::int32_t hi);
    // (1 - t) x b + t x a with t in [0, 1.0000000596]: t = 0 gives b.
    float RangeFloat(float a, float b);
    // 1 - t, in [-5.96e-8, 1].
    float Unit();
    // 1 - 2t, in [-1.00000012, 1].
    float Signed();

private:
    // Advances the seed by one step and answers the new seed.
    std::uint32_t Step();

    std::atomic<std::uint32_t> seed{0};

    long double NextT();
};

// The instance most of the game draws from.
extern cRandom gRandom;

// Sets the thread's stream for its life and puts the one before back.
class cRandomStreamScope {
public:
    explicit cRandomStreamScope(cRandom& stream) : previous_(cRandom::SetThreadStream(&stream)) {}
    ~cRandomStreamScope() { cRandom::SetThreadStream(previous_); }
    cRandomStreamScope(const cRandomStreamScope&) = delete;
    cRandomStreamScope& operator=(const cRandomStreamScope&) = delete;

private:
    cRandom* previous_;
};

// Resets the global instance; returns 1.
int RandomStartup();
