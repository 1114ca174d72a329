#pragma once
// Tweens of a layout part: value = start + (target - start) x t, t moved
// by a step each frame and held in 0..1. HudTween drives a part's colour
// (r, g, b, its alpha kept) or its position (x, y, z, w kept);
// HudFloatTween drives a part's alpha.

#include "platform/math/D3DXMath.h"

class cHudWork;

struct HudTween {
    enum eKind : int { kColour, kPosition };

    D3DXVECTOR3 target{0, 0, 0};
    D3DXVECTOR3 start{0, 0, 0};
    float t = 1.0f;
    bool pending = false; // set up, not applied yet

    // Start from the part's current value (colour 0..255, or base position).
    void SetFromPart(const cHudWork* work, int part, eKind kind, const D3DXVECTOR3& to, int immediate);
    void Set(const D3DXVECTOR3& from, const D3DXVECTOR3& to, int immediate);
    void Advance(float step);
    D3DXVECTOR3 Value() const;
    // The value into the part (nothing for a missing part).
    void Apply(cHudWork* work, int part, eKind kind) const;
    // The frame's step: advanced and applied while it moves (or once after
    // a set-up), nothing at rest.
    void Run(float step, cHudWork* work, int part, eKind kind);
};

struct HudFloatTween {
    float target = 1.0f;
    float start = 1.0f;
    float t = 1.0f;

    void Set(float from, float to, int immediate);
    void Advance(float step);
    float Value() const { return start + (target - start) * t; }
    void Apply(cHudWork* work, int part) const;
};
