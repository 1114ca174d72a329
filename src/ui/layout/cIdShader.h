#pragma once
// The layout shaders: one vertex and pixel program pair of the shader pack
// per shader number, with the world matrix, the class's constants and its
// samplers (texture, mask; the effect classes also the screen copy), each
// named by its row of the layout program table (IdShaderDesc) and resolved
// by Load. A class resolves only the constants its row names, so SetRate
// and SetColor2 do nothing on a class without them.
//
// Threads: loaded and released on the main thread at graphics start-up and
// shut-down, used by the draw job only.

#include "hw/graphic/HwShader.h"
#include "platform/math/D3DXMath.h"
#include "ui/layout/IdShaderDesc.h"

#include <cstdint>

class cTextureBank;

class cIdShader : public Hw::cShader {
public:
    explicit cIdShader(int number);
    ~cIdShader() override;
    cIdShader(const cIdShader&) = delete;
    cIdShader& operator=(const cIdShader&) = delete;

    // The handles cleared, then the programs released.
    void Release() override;
    // The pixel and then the vertex program of the row's name from the
    // shader pack, the world matrix, the samplers and constants of the
    // class in order (each sampler linear with clamped U and V); 0 at the
    // first that is missing.
    virtual int Load();
    // "g_Rate" and "g_Color2", where the class has them.
    virtual int SetRate(const float* v);
    virtual int SetColor2(const float* v);
    // Clears the handles of the class's constants and samplers.
    virtual void ReleaseParams();

    int SetWorldMatrix(const D3DXMATRIX& m);
    int SetOutlineColor(const float* rgba);
    int SetTexture(const cTextureBank* bank, std::uint32_t index);
    int SetBackground(const cTextureBank* bank, std::uint32_t index);
    int SetMaskTexture(const cTextureBank* bank, std::uint32_t index);

    int Number() const { return number_; }
    const IdShaderDesc::cProgram& Desc() const { return IdShaderDesc::kProgramTable[number_]; }
    const cShaderConstant& WorldMatrixConstant() const { return worldMatrix_; }
    const cShaderConstant& RateConstant() const { return rate_; }
    const cShaderConstant& Color2Constant() const { return color2_; }
    const cShaderConstant& OutlineConstant() const { return outline_; }
    const cSamplerState& TextureSampler() const { return texture_; }
    const cSamplerState& BackgroundSampler() const { return background_; }
    const cSamplerState& MaskSampler() const { return mask_; }

private:
    int FindLinearClamp(cSamplerState& s, int reg);

    int number_;
    cShaderConstant worldMatrix_;
    cShaderConstant rate_;
    cShaderConstant color2_;
    cShaderConstant outline_;
    cSamplerState texture_;
    cSamplerState background_;
    cSamplerState mask_;
};

// The classes by their programs; each is its row of the program table.
#define ZV_ID_SHADER_CLASS(NAME, BASE)                                                                                 \
    class NAME : public BASE {                                                                                         \
    public:                                                                                                            \
        using BASE::BASE;                                                                                              \
    }
ZV_ID_SHADER_CLASS(cIdShaderMask, cIdShader);
ZV_ID_SHADER_CLASS(cIdShaderMask2, cIdShaderMask);
ZV_ID_SHADER_CLASS(cIdShaderMaskReverse, cIdShader);
ZV_ID_SHADER_CLASS(cIdShaderMaskReverse2, cIdShaderMaskReverse);
ZV_ID_SHADER_CLASS(cIdShaderMaskPS, cIdShaderMask);
ZV_ID_SHADER_CLASS(cIdShaderMaskAndPS, cIdShaderMask);
ZV_ID_SHADER_CLASS(cIdShaderMaskReversePS, cIdShaderMask);
ZV_ID_SHADER_CLASS(cIdShaderMaskAndReversePS, cIdShaderMask);
ZV_ID_SHADER_CLASS(cIdShaderMaskPSEdge, cIdShaderMaskPS);
ZV_ID_SHADER_CLASS(cIdShaderMaskAndPSEdge, cIdShaderMaskPS);
ZV_ID_SHADER_CLASS(cIdShaderMaskReversePSEdge, cIdShaderMaskPS);
ZV_ID_SHADER_CLASS(cIdShaderMaskAndReversePSEdge, cIdShaderMaskPS);
ZV_ID_SHADER_CLASS(cIdShaderShimmer, cIdShader);
ZV_ID_SHADER_CLASS(cIdShaderShimmerReverse, cIdShader);
ZV_ID_SHADER_CLASS(cIdShaderBlurP1, cIdShader);
ZV_ID_SHADER_CLASS(cIdShaderBlurP2, cIdShader);
ZV_ID_SHADER_CLASS(cIdShaderOverlay, cIdShader);
ZV_ID_SHADER_CLASS(cIdShaderMono, cIdShader);
ZV_ID_SHADER_CLASS(cIdShaderMess, cIdShader);
#undef ZV_ID_SHADER_CLASS
