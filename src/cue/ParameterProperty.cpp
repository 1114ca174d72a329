/*
 * Maps a parameter id to its group, type, combine operation and default, and converts and combines
 * the 32-bit patterns in which values are stored. Ids of the fixed range are looked up in a table
 * of runs; higher ids get one answer per range. Conversions from float round and saturate before
 * casting, because C++ leaves an out-of-range cast undefined. The functions keep no state.
 */
#include "cue/ParameterProperty.h"

#include <cmath>
#include <cstring>

namespace {

constexpr std::uint32_t kOne = 0x3F800000u;  // 1.0f
constexpr std::uint8_t U = kParamUnsigned, S = kParamSigned, F = kParamFloat;

// Rows of the fixed table: the first id of a run and its property.
struct cRun {
    std::uint16_t first;
    ParameterProperty property;
};

// A run holds until the next row's first id, so id 2 shares the row of id 1. Rows must stay in
// ascending order and start at 0, or the search below stops too early.
const cRun kRuns[] = {
    {0, {0x1, F, kOpMultiply, kOne}},          {1, {0x2, F, kOpOverride, 0}},
    {3, {0x4, F, kOpAdd, 0}},                  {4, {0x40, F, kOpAdd, 0}},
    {5, {0x40, F, kOpMultiply, kOne}},         {7, {0x40000000, U, kOpKeep, 0}},
    {8, {0x40, F, kOpMultiply, 0}},            {12, {0x8, F, kOpMultiply, 0}},
    {76, {0x10, F, kOpScreen, 0}},             {77, {0x10, F, kOpMultiply, kOne}},
    {78, {0x20, U, kOpOverride, 0}},           {79, {0x20, F, kOpAdd, kOne}},
    {81, {0x20, F, kOpMultiply, kOne}},        {82, {0x80, F, kOpAdd, 0}},
    {84, {0x80, F, kOpMultiply, 0}},           {85, {0x80, F, kOpOverride, 0}},
    {87, {0x80, F, kOpMultiply, 0}},           {88, {0x80, U, kOpOverride, 0xFFFF}},
    {90, {0x80, F, kOpMultiply, 0}},           {91, {0x100, U, kOpOverride, 0}},
    {94, {0x200, F, kOpMultiply, kOne}},       {95, {0x200, F, kOpMultiply, 0}},
    {102, {0x400, F, kOpAdd, 0}},              {110, {0x800, U, kOpLock, 0}},
    {114, {0x1000, F, kOpOverride, 0}},        {120, {0x80000, F, kOpOverride, 0}},
    {128, {0x2000, F, kOpAdd, 0}},             {129, {0x4000, S, kOpAdd, 0}},
    {130, {0x8000, F, kOpMultiply, kOne}},     {131, {0x10000, U, kOpOverride, 0}},
    {132, {0x20000, U, kOpOverride, 0}},       {133, {0x100000, S, kOpOverride, 0}},
    {136, {0x200000, S, kOpOverride, 0xFFFFFFFFu}}, {137, {0x400000, F, kOpMultiply, kOne}},
    {138, {0x400000, F, kOpMultiply, 0}},      {144, {0x800000, F, kOpMultiply, kOne}},
    {145, {0x1000000, F, kOpMultiply, 0}},     {153, {0x1000000, F, kOpAdd, 0}},
    {161, {0x8000, U, kOpOverride, 0}},        {162, {0x8000, F, kOpMultiply, kOne}},
};

std::uint32_t Clamp32(double v, double lo, double hi) { return static_cast<std::uint32_t>(v < lo ? lo : v > hi ? hi : v); }

// Rounds halves up: 2.5 gives 3. Negative input ends at 0, large input at 4294967295, and NaN
// gives 0.
std::uint32_t FloatToUnsigned(float f)
{
    const double v = double(f) + 0.5;
    return v != v ? 0 : Clamp32(std::trunc(v), 0.0, 4294967295.0);
}

std::int32_t FloatToSigned(float f)
{
    // Halves go away from zero: -2.5 gives -3. NaN must be caught before the limits, since it
    // fails both comparisons and would reach the cast.
    const double v = std::round(double(f));
    if (v != v)
        return 0;
    return static_cast<std::int32_t>(v < -2147483648.0 ? -2147483648.0 : v > 2147483647.0 ? 2147483647.0 : v);
}

} // namespace

ParameterProperty ParameterPropertyOf(std::uint16_t id)
{
    // All control values share one group bit, so a mask tells that some control changed but not
    // which one.
    if (id >= kParamFirstControl)
        return {kGroupControls, F, kOpOverride, FloatBits(-1.0f)};
    if (id >= kParamFixedCount)
        return {0x40000000, U, kOpAdd, 0};
    // The runs are in id order: the last one starting at or before id.
    const cRun* run = &kRuns[0];
    // For id 80 the loop passes the run at 79 and stops at 81, so 80 gets the property of 79.
    for (const cRun& r : kRuns) {
        if (r.first > id)
            break;
        run = &r;
    }
    return run->property;
}

// Copies the pattern with memcpy because reading a float through an integer pointer breaks the
// aliasing rules.
std::uint32_t FloatBits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

float BitsFloat(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

std::uint32_t ParamFromFloat(std::uint8_t type, float value)
{
    if (type == kParamFloat)
        return FloatBits(value);
    return type == kParamSigned ? static_cast<std::uint32_t>(FloatToSigned(value)) : FloatToUnsigned(value);
}

// For a signed type, values above its maximum saturate at 0x7FFFFFFF instead of turning negative.
std::uint32_t ParamFromUnsigned(std::uint8_t type, std::uint32_t value)
{
    if (type == kParamFloat)
        return FloatBits(static_cast<float>(value));
    return type == kParamSigned && value > 0x7FFFFFFEu ? 0x7FFFFFFFu : value;
}

// A negative value becomes 0 in an unsigned type. In a signed type it keeps its two's complement
// pattern.
std::uint32_t ParamFromSigned(std::uint8_t type, std::int32_t value)
{
    if (type == kParamFloat)
        return FloatBits(static_cast<float>(value));
    if (type == kParamUnsigned)
        return value <= 0 ? 0 : static_cast<std::uint32_t>(value);
    return static_cast<std::uint32_t>(value);
}

float ParamToFloat(std::uint8_t type, std::uint32_t bits)
{
    if (type == kParamFloat)
        return BitsFloat(bits);
    return type == kParamSigned ? static_cast<float>(static_cast<std::int32_t>(bits)) : static_cast<float>(bits);
}

std::uint32_t ParamToUnsigned(std::uint8_t type, std::uint32_t bits)
{
    if (type == kParamFloat)
        return FloatToUnsigned(BitsFloat(bits));
    return type == kParamSigned && static_cast<std::int32_t>(bits) < 0 ? 0 : bits;
}

std::int32_t ParamToSigned(std::uint8_t type, std::uint32_t bits)
{
    if (type == kParamFloat)
        return FloatToSigned(BitsFloat(bits));
    return static_cast<std::int32_t>(type == kParamUnsigned && bits > 0x7FFFFFFEu ? 0x7FFFFFFFu : bits);
}

// x is the value gathered so far and v the newcomer, so the order matters for override. Both must
// already be patterns of the given type. Float screen of 0.5 and 0.5 is 1 - 0.5 * 0.5 = 0.75.
std::uint32_t ParamCombine(std::uint8_t type, std::uint8_t operation, std::uint32_t x, std::uint32_t v)
{
    if (type == kParamFloat) {
        const float a = BitsFloat(x), b = BitsFloat(v);
        switch (operation) {
        case kOpAdd: return FloatBits(a + b);
        case kOpMultiply: return FloatBits(a * b);
        case kOpScreen: return FloatBits(1.0f - (1.0f - a) * (1.0f - b));
        case kOpOverride: return v;
        default: return x;
        }
    }
    // Integers wrap at 32 bits.
    const std::uint32_t top = type == kParamSigned ? 0x7FFFFFFFu : 0xFFFFFFFFu;
    switch (operation) {
    case kOpAdd: return x + v;
    case kOpMultiply: return x * v;
    case kOpScreen: return top - (top - x) * (top - v);
    case kOpOverride: return v;
    default: return x;
    }
}
