#pragma once
// Debug value steppers: debug pages and the object inspector change a
// number in place by a step, wrapping to the other end of the range or
// clamping at its ends. The pad-driven forms take the step from the debug
// pad: kept while an increase button is triggered (pressed or repeating),
// negated for a decrease button, 0 otherwise (the value still passes the
// range test); times the multiplier while a fast button is held, times its
// square for a faster one, its cube for both.
//
// Sums are taken wide enough never to overflow. In the 8- and 16-bit
// members, except the two unsigned wrapping ones, the multiplied step is
// taken in the value's width as a signed number, so a large product wraps.

#include <cstdint>

namespace Hw {
struct cPadState;
}

void DebugStepWrapU8(std::uint8_t* value, std::uint8_t min, std::uint8_t max, std::int32_t step);
void DebugStepWrapU16(std::uint16_t* value, std::uint16_t min, std::uint16_t max, std::int32_t step);
void DebugStepWrapU32(std::uint32_t* value, std::uint32_t min, std::uint32_t max, std::int32_t step);
void DebugStepWrapS8(std::int8_t* value, std::int8_t min, std::int8_t max, std::int32_t step);
void DebugStepWrapS16(std::int16_t* value, std::int16_t min, std::int16_t max, std::int32_t step);
void DebugStepWrapS32(std::int32_t* value, std::int32_t min, std::int32_t max, std::int32_t step);
void DebugStepWrapF32(float* value, float min, float max, float step);
void DebugStepClampU8(std::uint8_t* value, std::uint8_t min, std::uint8_t max, std::int32_t step);
void DebugStepClampU16(std::uint16_t* value, std::uint16_t min, std::uint16_t max, std::int32_t step);
void DebugStepClampU32(std::uint32_t* value, std::uint32_t min, std::uint32_t max, std::int32_t step);
void DebugStepClampS8(std::int8_t* value, std::int8_t min, std::int8_t max, std::int32_t step);
void DebugStepClampS16(std::int16_t* value, std::int16_t min, std::int16_t max, std::int32_t step);
void DebugStepClampS32(std::int32_t* value, std::int32_t min, std::int32_t max, std::int32_t step);
void DebugStepClampF32(float* value, float min, float max, float step);

// The buttons a pad-driven stepper reads.
struct cDebugStepMasks {
    std::uint32_t decrease;
    std::uint32_t increase;
    std::uint32_t fast;
    std::uint32_t faster;
};

void DebugPadStepWrapU8(std::uint8_t* value, const Hw::cPadState& pad, std::uint8_t min, std::uint8_t max,
                        std::int32_t step, std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepWrapU16(std::uint16_t* value, const Hw::cPadState& pad, std::uint16_t min, std::uint16_t max,
                         std::int32_t step, std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepWrapU32(std::uint32_t* value, const Hw::cPadState& pad, std::uint32_t min, std::uint32_t max,
                         std::int32_t step, std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepWrapS8(std::int8_t* value, const Hw::cPadState& pad, std::int8_t min, std::int8_t max,
                        std::int32_t step, std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepWrapS16(std::int16_t* value, const Hw::cPadState& pad, std::int16_t min, std::int16_t max,
                         std::int32_t step, std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepWrapS32(std::int32_t* value, const Hw::cPadState& pad, std::int32_t min, std::int32_t max,
                         std::int32_t step, std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepWrapF32(float* value, const Hw::cPadState& pad, float min, float max, float step,
                         std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepClampU8(std::uint8_t* value, const Hw::cPadState& pad, std::uint8_t min, std::uint8_t max,
                         std::int32_t step, std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepClampU16(std::uint16_t* value, const Hw::cPadState& pad, std::uint16_t min, std::uint16_t max,
                          std::int32_t step, std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepClampU32(std::uint32_t* value, const Hw::cPadState& pad, std::uint32_t min, std::uint32_t max,
                          std::int32_t step, std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepClampS8(std::int8_t* value, const Hw::cPadState& pad, std::int8_t min, std::int8_t max,
                         std::int32_t step, std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepClampS16(std::int16_t* value, const Hw::cPadState& pad, std::int16_t min, std::int16_t max,
                          std::int32_t step, std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepClampS32(std::int32_t* value, const Hw::cPadState& pad, std::int32_t min, std::int32_t max,
                          std::int32_t step, std::uint32_t multiplier, const cDebugStepMasks& masks);
void DebugPadStepClampF32(float* value, const Hw::cPadState& pad, float min, float max, float step,
                          std::uint32_t multiplier, const cDebugStepMasks& masks);
