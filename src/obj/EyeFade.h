#pragma once
// The fade of an object the camera comes close to: a step a frame down
// while the eye is near, up otherwise, kept in [min, 1]; opaque while a
// scripted scene holds the application word.

#include "hw/app/GameFlags.h"
#include "obj/ObjFlags.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace EyeFade {

constexpr float kStep = 0.1f;
constexpr float kMin = 0.3f;
// The application word's bits that keep every faded object opaque.
constexpr std::uint32_t kOpaqueBits = 0xc0400000u;

// The blue of a colour value c: c up to 1, half of what lies above 1.
inline float BlueOf(float c)
{
    return c <= 1.0f ? c : (c - 1.0f) * 0.5f + 1.0f;
}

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

// A sphere on a bone: its radius and its centre in the bone's frame.
struct cBoneSphere {
    int bone;
    float radius, x, y, z;
};

// Whether the eye lies inside any of the spheres on the object's bones
// (a bone the model lacks is skipped; the model's bone nodes complete).
template <class Model, class Point>
bool EyeInsideSpheres(Model& model, std::span<const cBoneSphere> spheres, const Point& eye)
{
    for (const cBoneSphere& s : spheres) {
        const auto* b = model.GetBone(s.bone);
        if (b == nullptr)
            continue;
        const auto& m = b->world;
        const float dx = eye.x - (s.x * m._11 + s.y * m._21 + s.z * m._31 + m._41);
        const float dy = eye.y - (s.x * m._12 + s.y * m._22 + s.z * m._32 + m._42);
        const float dz = eye.z - (s.x * m._13 + s.y * m._23 + s.z * m._33 + m._43);
        if (dx * dx + dy * dy + dz * dz < s.radius * s.radius)
            return true;
    }
    return false;
}

} // namespace EyeFade
