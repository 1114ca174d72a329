#pragma once
// What the transfer publishes for the screen filter passes: colour filter,
// glare and add colour, rebuilt every frame.

#include "hw/color/cColor.h"

struct cFilterRenderParams {
    Hw::cColor addSaido;
    Hw::cColor filterColor; // w: glare strength
    Hw::cColor glareColor;
    Hw::cColor extraColor;
    Hw::cColor addColor;
    float glareThreshold;
    float glareScale;

    void SetDefaults();
    // "g_AddColor": the add colour with the reciprocal of its alpha; an
    // alpha of 0 gives 0, never an infinity.
    Hw::cColor AddColorConstant() const;
};

// Depth of field as the depth-of-field quad receives it.
struct cFilterDof {
    float farFocus;
    float far;
    float nearFocus;
    float near;
    float strength;
    int mode;

    // Stores the four distances after making them strictly ordered.
    void SetDistances(float far, float farFocus, float nearFocus, float near);
};
