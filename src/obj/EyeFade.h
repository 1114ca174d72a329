#pragma once
// The fade of an object the camera comes close to: a step a frame down
// while the eye is near, up otherwise, kept in [min, 1]; opaque while a
// scripted scene holds the application word.

#include "hw/app/GameFlags.h"
#include "obj/ObjFlags.h"

#include <algorithm>
#include <cstdint>

namespace EyeFade {

constexpr float kStep = 0.1f;
constexpr float kMin = 0.3f;
// The application word's bits that keep every faded object opaque.
constexpr std::uint32_t kOpaqueBits = 0xc0400000u;

// One frame of the fade: down by step when `down`, up otherwise, in [min, 1].
inline float Step(float alpha, bool down, float step = kStep, float min = kMin)
{
    return std::clamp(alpha + (down ? -step : step), min, 1.0f);
}

// One frame for an eye distSq (squared) away: down while nearer than
// `distance`; 1 under the opaque bits.
inline float FadeNearCamera(float alpha, float distSq, float distance, float step = kStep, float min = kMin)
{
    if ((GameFlags::Get(ObjFlags::kAppWord) & kOpaqueBits) != 0)
        return 1.0f;
    return Step(alpha, distSq < distance * distance, step, min);
}

} // namespace EyeFade
