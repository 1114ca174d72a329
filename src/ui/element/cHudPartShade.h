#pragma once
// A part that darkens with its own alpha: its colour taken from the layout
// as the element is made, then set each frame to that colour times the
// part's alpha now, its alpha byte left as the layout gives it. The menus'
// backdrops (part 999 of the pause screens and of the option menu) use it.

#include "platform/math/D3DXMath.h"

class cHudWork;

class cHudPartShade {
public:
    // The part's layout colour (factors 0..1), or `missing` when the
    // element lacks the part.
    void Take(const cHudWork* element, int part, const D3DXVECTOR4& missing);
    // The colour times the part's alpha. The first call after Take is
    // skipped: it comes in the frame the element was made, whose part has
    // not been stepped yet (its alpha reads 0).
    void Apply(cHudWork* element, int part);
    const D3DXVECTOR4& Colour() const { return colour; }

private:
    D3DXVECTOR4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    bool taken = false;
    bool skipped = false;
};
