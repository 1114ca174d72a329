#pragma once
// The pass programs, which address their constants by name, and the pass
// variants that draw a batch with one of them: the depth, shadow and blur
// passes and the fallbacks of shader ids 0 (rigid) and 1..47 (skinned).

#include "hw/graphic/HwShader.h"
#include "render/shader/cModelShaderVariant.h"

#include <cstdint>

class cTextureBank;

class cPassProgram : public Hw::cShader {
public:
    enum eConstant {
        kWorldArray,
        kWorldViewProj,
        kShadowViewProjection,
        kShadowViewProj,
        kOldViewProjection,
        kMaterialColour,
        kVtxTextureW,
        kVtxTextureH,
        kVtxStartH,
        kMargin,
        kFog,
        kFogNear,
        kFogFar,
        kConstants
    };
    static constexpr int kSamplers = 3;
    struct cSamplerSpec {
        const char* name; // null: unused
        bool optional;
        bool setFilters;  // else the states stay as the device layer sets them
        std::int32_t minFilter, magFilter, mipFilter;
    };
    struct cSpec {
        std::uint32_t required; // bits of eConstant
        std::uint32_t optional;
        cSamplerSpec samplers[kSamplers];
    };

    explicit cPassProgram(const cSpec& spec) : spec_(spec) {}
    // The programs from their byte code, then every name; 0 when a required one is missing.
    int Create(const void* vs, std::size_t vsBytes, const void* ps, std::size_t psBytes);
    // Create from the pack members "<name>.vso" and "<name>.pso".
    int CreateFromPack(const char* name);
    void Release() override;

    int SetWorldArray(const D3DXMATRIX* matrices, int count);
    int SetWorldViewProj(const D3DXMATRIX& m) { return SetNamedMatrix(kWorldViewProj, m); }
    int SetShadowViewProjection(const D3DXMATRIX& m) { return SetNamedMatrix(kShadowViewProjection, m); }
    int SetShadowViewProj(const D3DXMATRIX& m) { return SetNamedMatrix(kShadowViewProj, m); }
    int SetOldViewProjection(const D3DXMATRIX& m) { return SetNamedMatrix(kOldViewProjection, m); }
    int SetMaterialColour(std::uint32_t argb);
    // Red, green and blue bytes halved, alpha kept.
    int SetMaterialColourHalved(std::uint32_t argb);
    int SetVtxTextureW(float v) { return SetNamedFloat(kVtxTextureW, v); }
    int SetVtxTextureH(float v) { return SetNamedFloat(kVtxTextureH, v); }
    int SetVtxStartH(float v) { return SetNamedFloat(kVtxStartH, v); }
    int SetMargin(float x, float y, float z);
    // Fog colour, near and far of the layer's fog set; 1 at once while the fog table is off.
    int SetFog(std::int32_t layer);
    int BindTexture(int sampler, const cTextureBank* texture, std::uint32_t index);

    bool Has(eConstant c) const { return constants_[c].IsResolved(); }
    const cSamplerState& Sampler(int i) const { return samplers_[i]; }

private:
    int SetNamedMatrix(eConstant c, const D3DXMATRIX& m);
    int SetNamedFloat(eConstant c, float v);

    const cSpec& spec_;
    cShaderConstant constants_[kConstants];
    cSamplerState samplers_[kSamplers];
};

// The program classes, by the constants and samplers they look up.
#define ZV_PASS_PROGRAM(Class)                        \
    class Class : public cPassProgram {               \
    public:                                           \
        static const cSpec kSpec;                     \
        Class() : cPassProgram(kSpec) {}              \
    };
ZV_PASS_PROGRAM(cWeightProgram)
ZV_PASS_PROGRAM(cFixedProgram)
ZV_PASS_PROGRAM(cWeightDepthProgram)
ZV_PASS_PROGRAM(cFixedDepthProgram)
ZV_PASS_PROGRAM(cWeightShadowDepthTexProgram)
ZV_PASS_PROGRAM(cFixedShadowDepthTexProgram)
ZV_PASS_PROGRAM(cBlurSrcWeightProgram)
ZV_PASS_PROGRAM(cShadowSrcFixedProgram)
ZV_PASS_PROGRAM(cShadowSrcWeightProgram)
ZV_PASS_PROGRAM(cShadowWeightProgram)
ZV_PASS_PROGRAM(cShadowFixedProgram)
#undef ZV_PASS_PROGRAM

namespace PassPrograms {

constexpr int kCount = 13;
// The programs in the order the graphics start-up creates them.
extern const char* const kNames[kCount];
cPassProgram& ByIndex(int i);

cWeightProgram& Weight();
cFixedProgram& Fixed();
cWeightDepthProgram& WeightDepth();
cFixedDepthProgram& FixedDepth();
cWeightProgram& WeightDepthTex();
cFixedProgram& FixedDepthTex();
cWeightShadowDepthTexProgram& WeightShadowDepthTex();
cFixedShadowDepthTexProgram& FixedShadowDepthTex();
cShadowFixedProgram& ShadowFixed();
cShadowWeightProgram& ShadowWeight();
cShadowSrcWeightProgram& ShadowSrcWeight();
cShadowSrcFixedProgram& ShadowSrcFixed();
cBlurSrcWeightProgram& BlurSrcWeight();

// Program i of the start-up order from the pack; 0 when it fails.
int Create(int i);
void ReleaseAll();

} // namespace PassPrograms

// The sampler through which an override program's variant binds its one texture.
const cSamplerState& PassTextureSampler();

// A pass variant: draws a batch with one pass program and the values its pass set.
class cModelShaderPassVariant : public cModelShaderVariant {
public:
    enum eDraw {
        kFixedDepth,
        kFixedDepthTex,
        kFixedShadowDepthTex,
        kWeightDepth,
        kWeightDepthTex,
        kWeightShadowDepthTex,
        kFixed,
        kWeight,
        kBlurSrcWeight
    };
    // `layoutKind` is what Create sets (-1: Create leaves it).
    cModelShaderPassVariant(eDraw draw, std::int32_t layoutKind) : draw_(draw), createLayout_(layoutKind) {}
    int Create() override;
    int Release() override { return 1; }
    int CreateFromFiles() override { return 1; }
    int LoadProgram(std::uint32_t, const char*, const char*) override { return 1; }
    void SelectProgram(std::uint32_t) override {}
    int DrawBatch(int batch) override;
    // The weight programs' g_WorldArray.
    int UploadModelArray(const D3DXMATRIX* matrices, int count) override;

private:
    eDraw draw_;
    std::int32_t createLayout_;
};

namespace PassVariants {
extern cModelShaderPassVariant FixedDepth;
extern cModelShaderPassVariant FixedDepthTex;
extern cModelShaderPassVariant FixedShadowDepthTex;
extern cModelShaderPassVariant WeightDepth;
extern cModelShaderPassVariant WeightDepthTex;
extern cModelShaderPassVariant WeightShadowDepthTex;
extern cModelShaderPassVariant Fixed;
extern cModelShaderPassVariant Weight;
extern cModelShaderPassVariant BlurSrcWeight;
} // namespace PassVariants
