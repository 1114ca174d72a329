/*
 * Prepares the values the filter passes read: neutral defaults for the colour and glare
 * parameters, the shader form of the add colour, and depth-of-field distances pushed apart where
 * they meet or cross.
 */
#include "render/filter/cFilterRenderParams.h"

namespace {

constexpr float kGlareThresholdDefault = 0.8f;
constexpr float kGlareScaleDefault = 0.5f;
constexpr float kDofFarOpen = 1.0e9f;
constexpr float kDofFarFocusOpen = 1.0e8f;
constexpr float kDofGap = 0.001f;
constexpr float kDofSpread = 0.01f;

} // namespace

void cFilterRenderParams::SetDefaults()
{
    addSaido = {0.0f, 0.0f, 0.0f, 0.0f};
    filterColor = {1.0f, 1.0f, 1.0f, 1.0f};
    glareColor = {1.0f, 1.0f, 1.0f, 1.0f};
    extraColor = {0.0f, 0.0f, 0.0f, 0.0f};
    addColor = {0.0f, 0.0f, 0.0f, 0.0f};
    glareThreshold = kGlareThresholdDefault;
    glareScale = kGlareScaleDefault;
}

Hw::cColor cFilterRenderParams::AddColorConstant() const
{
    // An alpha of 4 is passed on as 0.25; r, g and b go through unchanged.
    return {addColor.r, addColor.g, addColor.b, addColor.a != 0.0f ? 1.0f / addColor.a : 0.0f};
}

void cFilterDof::SetDistances(float a, float b, float c, float d)
{
    if (a == 0.0f && b == 0.0f) {
        a = kDofFarOpen;
        b = kDofFarFocusOpen;
    }
    // With c = d = 2, c becomes 2.001, and the far pair moves by the same step to keep its
    // distance from c.
    if (c == d) {
        c = d + kDofGap;
        b += kDofGap;
        a += kDofGap;
    }
    if (a == b) {
        a = b + kDofGap;
    }
    // A far distance below its focus is raised past it: a = 10 with b = 20 gives 20.01.
    const float a2 = b > a ? b + kDofSpread : a;
    const float b2 = c > b ? c + kDofSpread : b;
    const float c2 = d > c ? d + kDofSpread : c;
    farFocus = b2;
    far = a2;
    nearFocus = c2;
    near = d;
}
