/*
 * Produces pseudo-random integers and floats from a 32-bit linear congruential state. Every draw
 * goes through Step, which advances the seed once and returns the new state; the other methods
 * scale its upper bits.
 */
#include "hw/math/cRandom.h"

#include <bit>
#include <utility>

cRandom gRandom;

namespace {

thread_local cRandom* tStream = nullptr;

// One unit in the last place above 2^-24 (bits 0x33800001).
const float kTScale = std::bit_cast<float>(0x33800001u);

// lo + ((hi - lo + 1) x (seed >> 16)) >> 16 in 32-bit unsigned arithmetic,
// with the bounds first narrowed to Bound16 and put in order.
template <class Bound16>
std::uint32_t RangeFromHigh16(std::int64_t lo, std::int64_t hi, std::uint32_t seed)
{
    std::int32_t l = static_cast<Bound16>(lo);
    std::int32_t h = static_cast<Bound16>(hi);
    if (h < l)
        std::swap(l, h);
    // Unsigned wraparound keeps negative bounds right. For 1 to 6 and a high half of 0x8000, 6 x
    // 32768 >> 16 is 3, giving 4.
    const std::uint32_t ul = static_cast<std::uint32_t>(l), uh = static_cast<std::uint32_t>(h);
    return ul + (((uh - ul + 1u) * (seed >> 16)) >> 16);
}

} // namespace

// Returns the previous stream so a caller can restore it; null brings back gRandom's own seed.
cRandom* cRandom::SetThreadStream(cRandom* stream)
{
    cRandom* previous = tStream;
    tStream = stream;
    return previous;
}

std::uint32_t cRandom::Step()
{
    // Only calls on gRandom are redirected; other objects use their own seed.
    cRandom* const from = this == &gRandom && tStream != nullptr ? tStream : this;
    std::atomic<std::uint32_t>& s = from->seed;
    std::uint32_t old = s.load(std::memory_order_relaxed);
    std::uint32_t next;
    // A failed exchange reloads old, so next is recomputed and concurrent callers each take a
    // separate step.
    do
        next = old * 1664525u + 1013904223u;
    while (!s.compare_exchange_weak(old, next, std::memory_order_relaxed));
    return next;
}

std::uint32_t cRandom::Next16() { return Step() >> 16; }

std::uint32_t cRandom::Next32() { return Step(); }

std::uint32_t cRandom::RangeUInt(std::uint32_t lo, std::uint32_t hi)
{
    return RangeFromHigh16<std::uint16_t>(lo, hi, Step());
}

std::int32_t cRandom::RangeInt(std::int32_t lo, std::int32_t hi)
{
    return static_cast<std::int32_t>(RangeFromHigh16<std::int16_t>(lo, hi, Step()));
}

// Uses the top 24 bits; t runs from 0 to a hair above 1.
long double cRandom::NextT()
{
    return static_cast<long double>(Step() >> 8) * static_cast<long double>(kTScale);
}

float cRandom::RangeFloat(float a, float b)
{
    const long double t = NextT();
    return static_cast<float>((1.0L - t) * b + t * a);
}

float cRandom::Unit() { return static_cast<float>(1.0L - NextT()); }

float cRandom::Signed() { return static_cast<float>(1.0L - 2.0L * NextT()); }

int RandomStartup()
{
    gRandom.Reset();
    return 1;
}
