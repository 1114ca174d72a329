#pragma once
// The camera state every event camera sampler gives, the ease curves of the
// cut-in blends and the three ways to mix two camera states: a plain mix of
// points, and the pivot mixes that swing the view direction about an axis
// while they move the eye (or the target) straight.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct EventCameraState {
    // Flags: which time-scale values the keys carried.
    static constexpr std::uint32_t kScale1 = 0x1, kScale2 = 0x2, kScale3 = 0x4;

    D3DXVECTOR4 eye{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 target{0.0f, 0.0f, 0.0f, 0.0f};
    float roll = 0.0f;
    float fov = 0.0f;
    std::uint32_t flags = 0;
    float scale[3] = {0.0f, 0.0f, 0.0f};
};

// t in [0, 1] (not clamped: values beyond go through the same formulas);
// p the ease parameter (0 linear, 10 the pure sine curves, above 10 powers).
float EaseIn(float t, float p);
float EaseOut(float t, float p);
float EaseInOut(float t, float p);
// Type 1 in, 2 out, 3 in-out, any other t.
float Ease(float t, int type, float p);

// Points and field of view straight; roll the short way round. Flags and
// time-scale values are b's. out may be a or b.
void MixCameraState(EventCameraState* out, const EventCameraState& a, const EventCameraState& b, float t);
// The view direction's part across the axis swings from a's to b's; the eye
// (PivotMixEye) or the target (PivotMixTarget) moves straight. Directions
// within about 5.7 degrees of each other, or with no part across the axis,
// fall back to MixCameraState.
void PivotMixEye(EventCameraState* out, const EventCameraState& a, const EventCameraState& b,
                 const D3DXVECTOR3& axis, float t);
void PivotMixTarget(EventCameraState* out, const EventCameraState& a, const EventCameraState& b,
                    const D3DXVECTOR3& axis, float t);
// ra turned toward rb by t of the angle between them (about the pivot axis
// when it is not zero, else about their cross product), its length blended;
// false when their directions are within cos 0.995 or either is zero.
bool SwingVector(D3DXVECTOR3* out, const D3DXVECTOR3& ra, const D3DXVECTOR3& rb, const D3DXVECTOR3& axis, float t);
