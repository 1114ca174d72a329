/*
 * Gives each many-particle shader its own type, whose only differences are the table its
 * constructor passes on and the inherited setters it makes public. The setters are protected in
 * EspShader, so calling one that a class does not expose fails at compile time and not at draw
 * time. Callers construct the object, call Create once, then set constants and bind textures on
 * the draw thread.
 */
#pragma once
// The shaders of the particle fields drawn in one call (their programs draw
// still points for now).

#include "esp/shader/EspShader.h"

// Many particles from one draw.
class EspShaderMultiParticle : public EspShader {
public:
    // The setters below each read four floats from the pointer they are given.
    EspShaderMultiParticle();
    using EspShader::SetParam;
    using EspShader::SetOfsPos;
    using EspShader::SetSpd;
    using EspShader::SetRSpd;
};

// Many water particles.
class EspShaderMultiParticleWater : public EspShader {
public:
    EspShaderMultiParticleWater();
    using EspShader::SetParam;
    using EspShader::SetOfsPos;
    using EspShader::SetSpd;
    using EspShader::SetRSpd;
    using EspShader::SetSpColor;
};

// Many particles in 3D.
class EspShaderMultiParticle3d : public EspShader {
public:
    EspShaderMultiParticle3d();
    using EspShader::SetParam;
    using EspShader::SetOfsPos;
    using EspShader::SetSpd;
    using EspShader::SetRSpd;
};

// Many moving particles.
class EspShaderMultiMoveParticle : public EspShader {
public:
    // Positions go in through SetRPos here; SetOfsPos stays protected because the table has no
    // kOfsPos.
    EspShaderMultiMoveParticle();
    using EspShader::SetParam;
    using EspShader::SetColParam;
    using EspShader::SetRPos;
    using EspShader::SetSpd;
    using EspShader::SetRSpd;
};

// Many moving water particles.
class EspShaderMultiMoveParticleWater : public EspShader {
public:
    EspShaderMultiMoveParticleWater();
    using EspShader::SetParam;
    using EspShader::SetColParam;
    using EspShader::SetOfsPos;
    using EspShader::SetSpd;
    using EspShader::SetRSpd;
    using EspShader::SetSpColor;
};

// Many particles on a cylinder.
class EspShaderMultiMoveParticleCylinder : public EspShader {
public:
    EspShaderMultiMoveParticleCylinder();
    using EspShader::SetParam;
    using EspShader::SetOfsPos;
    using EspShader::SetSpd;
    using EspShader::SetRSpd;
};

// Many turned particles.
class EspShaderMultiMoveParticleCb : public EspShader {
public:
    // SetRotMatrix takes a D3DXMATRIX by reference, where the other setters take a pointer to
    // floats.
    EspShaderMultiMoveParticleCb();
    using EspShader::SetParam;
    using EspShader::SetOfsPos;
    using EspShader::SetSpd;
    using EspShader::SetRSpd;
    using EspShader::SetRotMatrix;
};

// Many moving billboards.
class EspShaderMultiMoveParticleBillbord : public EspShader {
public:
    EspShaderMultiMoveParticleBillbord();
    using EspShader::SetParam;
    using EspShader::SetOfsPos;
    using EspShader::SetSpd;
    using EspShader::SetRSpd;
    using EspShader::SetRotMatrix;
};

// Many billboards.
class EspShaderMultiParticleBillbord : public EspShader {
public:
    // Each using below needs its constant in this class's table, which is already full at eleven
    // entries.
    EspShaderMultiParticleBillbord();
    using EspShader::SetParam;
    using EspShader::SetOfsPos;
    using EspShader::SetSpd;
    using EspShader::SetRSpd;
    using EspShader::SetAlphaParam;
    using EspShader::SetZRotParam;
    using EspShader::SetSinDistParam;
    using EspShader::SetSinTimeParam;
    using EspShader::SetRotMatrix;
};
