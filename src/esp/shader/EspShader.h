#pragma once
// The effect shaders' common part: one vertex and pixel program pair of
// the shader pack, its named constants in member order and its samplers
// with their default states, all named by a class's table (EspShaderDesc)
// and resolved once by Create. The typed setters of every constant any
// class has live here; a class makes public the ones its table names.
//
// The colour does not go through "g_MatrialColor": SetColor writes four
// floats straight into register 184 of the pixel program (the vertex
// program for the false-volume class), scaled by the exposure unless raw,
// and uploads only what differs from the last colour while this shader's
// programs are the current ones.
//
// Threads: the shaders are used on the draw thread only.

#include "hw/graphic/HwShader.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cTextureBank;

// The constants the effect shaders name, and their names.
enum class eEspConstant : std::uint8_t {
    kNone,
    kWorldViewProj,
    kColour,
    kRate,
    kColor2,
    kBlur,
    kWorldVtx,
    kWorldPix,
    kCamPos,
    kFloorData,
    kFloorOffset,
    kWorld,
    kInvViewProj,
    kFog,
    kFogNear,
    kFogFar,
    kLightDirection,
    kAmbient,
    kParam,
    kColParam,
    kOfsPos,
    kRPos,
    kSpd,
    kRSpd,
    kSpColor,
    kAlphaParam,
    kZRotParam,
    kSinDistParam,
    kSinTimeParam,
    kRotMatrix,
    kCount
};
const char* EspConstantName(eEspConstant c);

struct EspSamplerDesc {
    const char* name; // null: no further samplers
    std::int32_t filter;
    std::int32_t address; // U and V; W stays wrap
};

enum class eEspColour : std::uint8_t { kNone, kPixel, kVertex };
// Which samplers SetAddressMode and SetFilterQuality change.
enum class eEspSamplerSetup : std::uint8_t { kFirst, kFirstTwo, kFixedAddress };

struct EspShaderDesc {
    static constexpr int kMaxConstants = 11;
    static constexpr int kMaxSamplers = 4;

    const char* vertexProgram;
    const char* pixelProgram;
    eEspConstant constants[kMaxConstants]; // in member order, kNone ends
    EspSamplerDesc samplers[kMaxSamplers];
    eEspColour colour;
    // Sampler 0's binder takes the quality flag.
    bool quality;
    eEspSamplerSetup setup;
};

class EspShader : public Hw::cShader {
public:
    static constexpr int kColourRegister = 184;
    static constexpr int kAmbientRegister = 186;

    explicit EspShader(const EspShaderDesc& desc);
    ~EspShader() override;

    // 1 when the programs, every constant and every sampler were found;
    // 0 at the first failure.
    int Create();
    // Every constant and sampler reset, then the programs released.
    void Release() override;

    const EspShaderDesc& Desc() const { return desc_; }
    const cShaderConstant* Constant(eEspConstant c) const;
    const cSamplerState& Sampler(int i) const { return samplers_[i]; }
    int SamplerCount() const { return samplerCount_; }

    // (r, g, b, a); r, g and b times the exposure scale unless raw.
    int SetColor(const float* rgba, int raw);
    int SetWorldViewProj(const D3DXMATRIX& m) { return SetMatrixOf(eEspConstant::kWorldViewProj, m); }
    // Device texture `index` of the bank on sampler i with the sampler's
    // states; the quality flag counts on sampler 0 of the classes that take
    // it.
    int BindTexture(int sampler, const cTextureBank* bank, std::uint32_t index, int quality = 0);
    // Address U and V of sampler 0 (both samplers for the mask shader);
    // nothing, and 1, for the classes whose address is fixed.
    int SetAddressMode(int mode);
    // With the flag anisotropic minification and magnification, linear mip,
    // anisotropy 1; without, linear throughout, anisotropy 4.
    int SetFilterQuality(int flag);

    // The exposure scale that colours are multiplied by (the screen
    // filter's HDR scale unless a test installs another source).
    static void SetExposureSource(float (*source)());
    static float ExposureScale();

protected:
    // Uncached uploads of 4 floats and of matrices; cached ones of n floats.
    int SetVectorOf(eEspConstant c, const float* v);
    int SetMatrixOf(eEspConstant c, const D3DXMATRIX& m);
    int SetCachedOf(eEspConstant c, const float* v, int n);
    // A value replicated into the four components of a vector upload.
    int SetScalarOf(eEspConstant c, float v);
    // SetColor's rule on a register with its cache.
    int SetColourRegister(float* cache, bool vertex, int reg, const float* rgba, int raw);

    // The typed setters; each class makes public those it has.
    int SetRate(const float* v) { return SetVectorOf(eEspConstant::kRate, v); }
    int SetColor2(const float* v) { return SetVectorOf(eEspConstant::kColor2, v); }
    int SetBlur(const float* v) { return SetVectorOf(eEspConstant::kBlur, v); }
    int SetParam(const float* v) { return SetVectorOf(eEspConstant::kParam, v); }
    int SetColParam(const float* v) { return SetVectorOf(eEspConstant::kColParam, v); }
    int SetOfsPos(const float* v) { return SetVectorOf(eEspConstant::kOfsPos, v); }
    int SetRPos(const float* v) { return SetVectorOf(eEspConstant::kRPos, v); }
    int SetSpd(const float* v) { return SetVectorOf(eEspConstant::kSpd, v); }
    int SetRSpd(const float* v) { return SetVectorOf(eEspConstant::kRSpd, v); }
    int SetSpColor(const float* v) { return SetVectorOf(eEspConstant::kSpColor, v); }
    int SetAlphaParam(const float* v) { return SetVectorOf(eEspConstant::kAlphaParam, v); }
    int SetZRotParam(const float* v) { return SetVectorOf(eEspConstant::kZRotParam, v); }
    int SetSinDistParam(const float* v) { return SetVectorOf(eEspConstant::kSinDistParam, v); }
    int SetSinTimeParam(const float* v) { return SetVectorOf(eEspConstant::kSinTimeParam, v); }
    int SetFog(const float* v) { return SetVectorOf(eEspConstant::kFog, v); }
    int SetFogNear(float v) { return SetScalarOf(eEspConstant::kFogNear, v); }
    int SetFogFar(float v) { return SetScalarOf(eEspConstant::kFogFar, v); }
    int SetWorld(const D3DXMATRIX& m) { return SetMatrixOf(eEspConstant::kWorld, m); }
    int SetWorldVtx(const D3DXMATRIX& m) { return SetMatrixOf(eEspConstant::kWorldVtx, m); }
    int SetWorldPix(const D3DXMATRIX& m) { return SetMatrixOf(eEspConstant::kWorldPix, m); }
    int SetInvViewProj(const D3DXMATRIX& m) { return SetMatrixOf(eEspConstant::kInvViewProj, m); }
    int SetRotMatrix(const D3DXMATRIX& m) { return SetMatrixOf(eEspConstant::kRotMatrix, m); }
    int SetCamPos(const float* xyz) { return SetCachedOf(eEspConstant::kCamPos, xyz, 3); }
    int SetLightDirection(const float* v) { return SetCachedOf(eEspConstant::kLightDirection, v, 4); }
    int SetFloorData(const float* v, int n) { return SetCachedOf(eEspConstant::kFloorData, v, n); }
    int SetFloorOffset(const float* v, int n) { return SetCachedOf(eEspConstant::kFloorOffset, v, n); }
    // "g_Ambient" at vertex register 186, with the colour's rule.
    int SetAmbient(const float* rgba, int raw);

private:
    cShaderConstant* Find(eEspConstant c);
    void ResetMembers();

    const EspShaderDesc& desc_;
    int constantCount_ = 0;
    int samplerCount_ = 0;
    cShaderConstant constants_[EspShaderDesc::kMaxConstants];
    cSamplerState samplers_[EspShaderDesc::kMaxSamplers];
    // The colour's value cache (the colour member of the classes that
    // resolve it, a cache alone for those that do not).
    cShaderConstant colour_;
};
