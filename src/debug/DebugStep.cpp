/*
 * Turns a value, a range and a step into a new value through one template core, with thin exported
 * functions for each number type. A pad call goes through PadStep, which settles the size of the
 * step in Multiplied and its sign from the buttons, then ends in the same Step that the plain
 * functions call. The end behaviour is a template argument, so wrapping and clamping share the
 * arithmetic. Nothing is kept between calls.
 */
#include "debug/DebugStep.h"

#include "hw/input/HwPad.h"

#include <type_traits>

namespace {

enum class eStepEnd { kWrap, kClamp };

// Integers step in 64 bits (no sum of a 32-bit value and a 32-bit step
// overflows it), floats in their own precision.
template <typename T>
using Wide = std::conditional_t<std::is_floating_point_v<T>, T, std::int64_t>;

template <typename T, eStepEnd kEnd>
void Step(T* value, T min, T max, Wide<T> step)
{
    if (value == nullptr)
        return;
    // The far end is taken as it is, without carrying the excess over: 250 + 10 in a range of 0 to
    // 255 gives 0 when wrapping and 255 when clamping.
    const Wide<T> x = static_cast<Wide<T>>(*value) + step;
    if (x > static_cast<Wide<T>>(max))
        *value = kEnd == eStepEnd::kWrap ? min : max;
    else if (x < static_cast<Wide<T>>(min))
        *value = kEnd == eStepEnd::kWrap ? max : min;
    else
        *value = static_cast<T>(x);
}

// Whether the multiplied step wraps in the value's width: the 8- and 16-bit
// members but the unsigned wrapping ones.
template <typename T, eStepEnd kEnd>
constexpr bool kNarrowStep =
    std::is_integral_v<T> && sizeof(T) <= 2 && !(std::is_unsigned_v<T> && kEnd == eStepEnd::kWrap);

template <typename T, eStepEnd kEnd>
Wide<T> Narrowed(Wide<T> step)
{
    // For a signed byte a step of 200 becomes -56, so the value moves down.
    if constexpr (kNarrowStep<T, kEnd>)
        return static_cast<std::make_signed_t<T>>(step);
    else
        return step;
}

// step x multiplier^power: modular in the narrow members; in the others a
// product past any 32-bit range is held at 2^62 (it steps past either end
// all the same).
template <typename T, eStepEnd kEnd>
Wide<T> Multiplied(Wide<T> step, std::uint32_t multiplier, int power)
{
    if constexpr (std::is_floating_point_v<T>) {
        for (int i = 0; i < power; ++i)
            step *= static_cast<T>(multiplier);
        return step;
    } else if constexpr (kNarrowStep<T, kEnd>) {
        // Unsigned products wrap without undefined behaviour and keep the low bits right: 1 x 10^3
        // is 0x3E8, whose low byte 0xE8 is a step of -24 in an 8-bit member.
        std::uint64_t p = static_cast<std::uint64_t>(step);
        for (int i = 0; i < power; ++i)
            p *= multiplier;
        return Narrowed<T, kEnd>(static_cast<std::int64_t>(p));
    } else {
        // The product is held before the cast because a double outside the 64-bit range has no
        // defined conversion. The hold also leaves Step room to add a 32-bit value without
        // overflow.
        constexpr double kHeld = 4611686018427387904.0; // 2^62
        double p = static_cast<double>(step);
        for (int i = 0; i < power; ++i)
            p *= multiplier;
        return static_cast<std::int64_t>(p > kHeld ? kHeld : p < -kHeld ? -kHeld : p);
    }
}

template <typename T, eStepEnd kEnd>
void PadStep(T* value, const Hw::cPadState& pad, T min, T max, Wide<T> step, std::uint32_t multiplier,
             const cDebugStepMasks& masks)
{
    // The buttons add up as powers: with a multiplier of 10 and a step of 1, fast gives 10, faster
    // 100 and both 1000.
    const int power = ((pad.down & masks.fast) != 0 ? 1 : 0) + ((pad.down & masks.faster) != 0 ? 2 : 0);
    step = Multiplied<T, kEnd>(step, multiplier, power);
    // Increase is tested first and wins when both directions are triggered. The negated step is
    // narrowed again, since -(-128) does not fit a signed byte and comes back as -128.
    if ((pad.repeat & masks.increase) == 0)
        step = (pad.repeat & masks.decrease) != 0 ? Narrowed<T, kEnd>(-step) : Wide<T>(0);
    Step<T, kEnd>(value, min, max, step);
}

} // namespace

// Expands to the four public functions of one type; their names and parameters must match the
// header's declarations.
#define ZV_DEBUG_STEPPERS(Suffix, Type, StepType)                                                                  \
    void DebugStepWrap##Suffix(Type* value, Type min, Type max, StepType step)                                     \
    {                                                                                                              \
        Step<Type, eStepEnd::kWrap>(value, min, max, step);                                                        \
    }                                                                                                              \
    void DebugStepClamp##Suffix(Type* value, Type min, Type max, StepType step)                                    \
    {                                                                                                              \
        Step<Type, eStepEnd::kClamp>(value, min, max, step);                                                       \
    }                                                                                                              \
    void DebugPadStepWrap##Suffix(Type* value, const Hw::cPadState& pad, Type min, Type max, StepType step,        \
                                  std::uint32_t multiplier, const cDebugStepMasks& masks)                          \
    {                                                                                                              \
        PadStep<Type, eStepEnd::kWrap>(value, pad, min, max, step, multiplier, masks);                             \
    }                                                                                                              \
    void DebugPadStepClamp##Suffix(Type* value, const Hw::cPadState& pad, Type min, Type max, StepType step,       \
                                   std::uint32_t multiplier, const cDebugStepMasks& masks)                         \
    {                                                                                                              \
        PadStep<Type, eStepEnd::kClamp>(value, pad, min, max, step, multiplier, masks);                            \
    }

ZV_DEBUG_STEPPERS(U8, std::uint8_t, std::int32_t)
ZV_DEBUG_STEPPERS(U16, std::uint16_t, std::int32_t)
ZV_DEBUG_STEPPERS(U32, std::uint32_t, std::int32_t)
ZV_DEBUG_STEPPERS(S8, std::int8_t, std::int32_t)
ZV_DEBUG_STEPPERS(S16, std::int16_t, std::int32_t)
ZV_DEBUG_STEPPERS(S32, std::int32_t, std::int32_t)
ZV_DEBUG_STEPPERS(F32, float, float)

#undef ZV_DEBUG_STEPPERS
