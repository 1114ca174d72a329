#pragma once
// The effect shaders that draw a texture, a mask or lines: plain, masked,
// dissolving, luminance and fading forms.

#include "esp/shader/EspShader.h"

// Texture times the colour.
class EspShaderBase : public EspShader {
public:
    EspShaderBase();
};

// Texture times a mask.
class EspShaderMask : public EspShader {
public:
    EspShaderMask();
};

// The mask shader with vertex colours.
class EspShaderMask2 : public EspShader {
public:
    EspShaderMask2();
};

// A dissolve by the mask against g_Rate.
class EspShaderPsMask : public EspShader {
public:
    EspShaderPsMask();
    using EspShader::SetRate;
};

// The dissolve with an edge of g_Color2.
class EspShaderPsMask_Edge : public EspShader {
public:
    EspShaderPsMask_Edge();
    using EspShader::SetRate;
    using EspShader::SetColor2;
};

// The dissolve with its edge multiplied in.
class EspShaderPsMask_Edge_Mul : public EspShader {
public:
    EspShaderPsMask_Edge_Mul();
    using EspShader::SetRate;
    using EspShader::SetColor2;
};

// Alpha from the mask.
class EspShaderAlMask : public EspShader {
public:
    EspShaderAlMask();
};

// Alpha from the mask, vertex colours.
class EspShaderAlMaskVC : public EspShader {
public:
    EspShaderAlMaskVC();
};

// Texture times vertex colours.
class EspShaderTile : public EspShader {
public:
    EspShaderTile();
};

// Coloured lines.
class EspShaderLine : public EspShader {
public:
    EspShaderLine();
};

// The floor check.
class EspShaderHitCheck : public EspShader {
public:
    EspShaderHitCheck();
    using EspShader::SetFloorData;
    using EspShader::SetFloorOffset;
    using EspShader::SetWorld;
};

// Texture towards its luminance by g_Rate.
class EspShaderMono : public EspShader {
public:
    EspShaderMono();
    using EspShader::SetRate;
};

// The luminance shader through a mask.
class EspShaderMonoMask : public EspShader {
public:
    EspShaderMonoMask();
    using EspShader::SetRate;
};

// Texture faded by g_Rate.
class EspShaderSubFade : public EspShader {
public:
    EspShaderSubFade();
    using EspShader::SetRate;
};
