#pragma once
// A wind source of the cloth: a flow between two points, or a spherical gust
// that travels from point A to point B during each period and then pauses.
// The parameters come from a ".clw" record; the last six fields are the
// state the cloth advances every step.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct ClothWind {
    static constexpr std::uint32_t kFlow = 1;
    static constexpr std::int32_t kNoBone = 4095;

    std::uint32_t kind = 0;
    // kNoBone: inactive; negative: the wind model's root node; else a bone id.
    std::int32_t bone = kNoBone;
    D3DXVECTOR4 pointA{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 pointB{0.0f, 0.0f, 0.0f, 1.0f};
    float radius = 0.0f;
    float baseStrength = 0.0f;
    float period = 0.0f;
    float amplitude = 0.0f;
    float phaseSpeed = 0.0f; // radians per unit of time
    float pauseLength = 0.0f;
    float timer = 0.0f;
    D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 direction{0.0f, 0.0f, 0.0f, 1.0f};
    float phase = 0.0f;
    float strength = 0.0f;
    float pauseTimer = 0.0f;
};
