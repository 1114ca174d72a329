/*
 * Turns a gamma into a 256-entry ramp and sets it on the device.
 */
#include "render/DisplayGamma.h"

#include "hw/graphic/HwRenderState.h"

#include <cmath>

void DisplayGammaRamp(float gamma, D3DGAMMARAMP* ramp)
{
    if (ramp == nullptr)
        return;
    const bool usable = std::isfinite(gamma) && gamma > 0.0f;
    // Gamma 2 gives power 0.5, so entry 64 is sqrt(64 / 255) x 65535, rounded to 32832; power 1
    // gives i x 257.
    const double power = usable ? 1.0 / static_cast<double>(gamma) : 1.0;
    for (int i = 0; i < 256; ++i) {
        const double v = std::pow(static_cast<double>(i) / 255.0, power);
        const auto entry = static_cast<WORD>(std::lround(v * 65535.0));
        ramp->red[i] = ramp->green[i] = ramp->blue[i] = entry;
    }
}

void SetScreenGamma(float gamma)
{
    D3DGAMMARAMP ramp{};
    DisplayGammaRamp(gamma, &ramp);
    Hw::SetGammaRamp(&ramp);
}

void SetDisplayGamma(float brightness) { SetScreenGamma(5.0f * brightness + 1.0f); }
