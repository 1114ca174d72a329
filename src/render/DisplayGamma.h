#pragma once
// The screen's gamma from the brightness option: gamma 5 x brightness + 1
// (brightness -0.1 gives 0.5, 0 gives 1.0, 0.2 gives 2.0) as the device's
// gamma ramp, each entry the input to the power 1 / gamma.

#include "platform/gpu/GpuTypes.h"

// The ramp of a gamma; a gamma that is not a positive finite number gives
// the identity.
void DisplayGammaRamp(float gamma, D3DGAMMARAMP* ramp);
// The ramp of the gamma set on the device (nothing without one).
void SetScreenGamma(float gamma);
void SetDisplayGamma(float brightness);
