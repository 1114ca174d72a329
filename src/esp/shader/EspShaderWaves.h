#pragma once
// The three passes of the 256 x 256 ripple: speed, height and drawing.

#include "esp/shader/EspShader.h"

// The ripple speed step.
class EspShaderWaveSpd : public EspShader {
public:
    EspShaderWaveSpd();
};

// The ripple height step.
class EspShaderWaveComp : public EspShader {
public:
    EspShaderWaveComp();
};

// The ripple drawn.
class EspShaderWaveDraw : public EspShader {
public:
    EspShaderWaveDraw();
};
