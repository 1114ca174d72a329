#pragma once
// The effect shaders that read the scene or light the particle: normal
// maps, shimmer over the scene copy, point lights, caustics and soft
// particles over the scene depth, the false volume.

#include "esp/shader/EspShader.h"

// A normal map lit towards the camera.
class EspShaderBump : public EspShader {
public:
    EspShaderBump();
    using EspShader::SetWorldVtx;
    using EspShader::SetWorldPix;
    using EspShader::SetCamPos;
    using EspShader::SetRate;
};

// Two moving normal maps lit towards the camera.
class EspShaderWaterWave : public EspShader {
public:
    EspShaderWaterWave();
    using EspShader::SetWorldVtx;
    using EspShader::SetWorldPix;
    using EspShader::SetCamPos;
    using EspShader::SetRate;
};

// The scene copy offset by the texture.
class EspShaderShimmer : public EspShader {
public:
    EspShaderShimmer();
    using EspShader::SetRate;
};

// The offset scene copy, blurred.
class EspShaderShimmerBlur : public EspShader {
public:
    EspShaderShimmerBlur();
    using EspShader::SetRate;
    using EspShader::SetBlur;
};

// The shimmer with vertex colours.
class EspShaderShimmer2 : public EspShader {
public:
    EspShaderShimmer2();
    using EspShader::SetRate;
};

// A light falling off with the scene depth.
class EspShaderPointLight : public EspShader {
public:
    EspShaderPointLight();
    using EspShader::SetRate;
};

// The point light, samplers by number.
class EspShaderPointLight2 : public EspShader {
public:
    EspShaderPointLight2();
    using EspShader::SetRate;
};

// Caustics on the scene depth.
class EspShaderCaustics : public EspShader {
public:
    EspShaderCaustics();
    using EspShader::SetRate;
    using EspShader::SetInvViewProj;
};

// A soft particle.
class EspShaderSoftPT : public EspShader {
public:
    EspShaderSoftPT();
    using EspShader::SetRate;
};

// A soft particle in the scene.
class EspShaderSoftPT3D : public EspShader {
public:
    EspShaderSoftPT3D();
    using EspShader::SetRate;
};

// The soft particle through a mask.
class EspShaderSoftPT3DMask : public EspShader {
public:
    EspShaderSoftPT3DMask();
    using EspShader::SetRate;
};

// The masked soft particle, vertex colours.
class EspShaderSoftPT3DMaskVC : public EspShader {
public:
    EspShaderSoftPT3DMaskVC();
    using EspShader::SetRate;
};

// The soft particle in fog.
class EspShaderSoftPT3D_Fog : public EspShader {
public:
    EspShaderSoftPT3D_Fog();
    using EspShader::SetRate;
    using EspShader::SetFog;
    using EspShader::SetFogNear;
    using EspShader::SetFogFar;
};

// Weights lit as a false volume.
class EspShaderFalseVolumeParticle : public EspShader {
public:
    EspShaderFalseVolumeParticle();
    using EspShader::SetWorld;
    using EspShader::SetLightDirection;
    using EspShader::SetAmbient;
};
