#pragma once
// The four simple shaders: flat colour, flat colour with an outline colour,
// textured, and the textured character shader with a UV position.

#include "hw/graphic/HwShader.h"

#include <cstddef>
#include <cstdint>

class cTextureBank;

namespace Hw {

class cShaderPFBase : public cShader {
public:
    void Release() override;

    // HLSL text holding both programs; then the names are resolved.
    int CreateFromText(const char* text, std::size_t length);
    // Precompiled programs; then the names are resolved.
    int CreateFromPrograms(const void* vs, std::size_t vsBytes, const void* ps, std::size_t psBytes);

    int SetViewProj(const float* matrix) { return SetMatrix(viewProj_, matrix); }
    int SetWorld(const float* matrix) { return SetMatrix(world_, matrix); }
    int SetColorArgb(std::uint32_t argb) { return SetColor(color_, argb); }
    int SetColorVector(const float* rgba) { return SetVector(color_, rgba); }

protected:
    // Resolves the names of the class; 0 when one is missing.
    virtual int ResolveNames();

    cShaderConstant viewProj_;
    cShaderConstant world_;
    cShaderConstant color_;
};

class cShaderPF : public cShaderPFBase {};

class cShaderPFV : public cShaderPFBase {
public:
    void Release() override;
    int SetOutlineColorArgb(std::uint32_t argb) { return SetColor(outlineColor_, argb); }
    int SetOutlineColorVector(const float* rgba) { return SetVector(outlineColor_, rgba); }

protected:
    int ResolveNames() override;
    cShaderConstant outlineColor_;
};

class cShaderPFT : public cShaderPFBase {
public:
    void Release() override;
    int BindTexture(const cTextureBank* holder, std::uint32_t index) { return BindSampler(sampler_, holder, index, 0); }
    const cSamplerState& Sampler() const { return sampler_; }

protected:
    int ResolveNames() override;
    cSamplerState sampler_;
};

class cShaderCharacter : public cShaderPFT {
public:
    void Release() override;
    int SetUVPos(const float* xyzw) { return SetFloats(uvPos_, xyzw, 4); }

protected:
    int ResolveNames() override;
    cShaderConstant uvPos_;
};

} // namespace Hw
