#pragma once
// The screen pass shaders: each wraps one vertex and pixel program pair of
// the shader pack, resolves its constants and samplers once at creation,
// fixes the sampler states and offers one setter per input.

#include "hw/graphic/HwShader.h"

#include <cstdint>
#include <initializer_list>

class cTextureBank;

// The common creation steps of the family.
class cFilterShader : public Hw::cShader {
protected:
    struct cNamedConstant {
        cShaderConstant* record;
        const char* name;
    };
    struct cNamedSampler {
        cSamplerState* record;
        const char* name;
    };
    // "<program>.vso" and "<program>.pso" from the shader pack, created as
    // this shader's pair; 0 when either is missing or refused.
    int LoadPrograms(const char* program);
    // LoadPrograms, then the constants and the samplers in order; 0 at the
    // first that fails.
    int CreateNamed(const char* program, std::initializer_list<cNamedConstant> constants,
                    std::initializer_list<cNamedSampler> samplers);
    int Resolve(cShaderConstant& record, const char* name);
    int Resolve(cSamplerState& record, const char* name);
    static void ResetAll(std::initializer_list<cShaderConstant*> constants,
                         std::initializer_list<cSamplerState*> samplers);
    // States written (mip, min, mag; address U, V); address 0 keeps the default.
    static void SetStates(cSamplerState& record, int mip, int min, int mag, int addressU = 0, int addressV = 0);
    // Mip, min and mag filter linear for 1, point for anything else.
    static void SetFilterOf(cSamplerState& record, int linear);
};

// The colour filters' common part: screen copy through the tone table.
class cFilterShaderColorTable : public cFilterShader {
public:
    void Release() override;

    int SetViewProj(const float* matrix) { return SetMatrix(viewProj_, matrix); }
    int SetWorld(const float* matrix) { return SetMatrix(world_, matrix); }
    int SetMaterialColor(const float* rgba) { return SetVector(materialColor_, rgba); }
    int SetMaterialColor(std::uint32_t argb) { return SetColor(materialColor_, argb); }
    int SetSaido(const float* xyzw) { return SetFloats(saido_, xyzw, 4); }
    int BindTexture(const cTextureBank* holder, std::uint32_t index) { return BindSampler(texture_, holder, index, 0); }
    int BindColorTable(const cTextureBank* holder, std::uint32_t index)
    {
        return BindSampler(colorTable_, holder, index, 0);
    }

    const cSamplerState& TextureSampler() const { return texture_; }
    const cSamplerState& ColorTableSampler() const { return colorTable_; }

protected:
    // `addColor` (after "g_Saido") when the program has one.
    int CreateAs(const char* program, cShaderConstant* addColor);
    cShaderConstant viewProj_, world_, materialColor_, saido_;
    cSamplerState texture_, colorTable_;
};

// Colour filter.
class cFilterShader00 : public cFilterShaderColorTable {
public:
    int Create() { return CreateAs("Filter00", &addColor_); }
    void Release() override;

    int SetAddColor(const float* rgba) { return SetVector(addColor_, rgba); }
    int SetAddColor(std::uint32_t argb) { return SetColor(addColor_, argb); }

protected:
    cShaderConstant addColor_;
};

// Glare blur, second step of each level.
class cFilterShader01 : public cFilterShader {
public:
    int Create() { return CreateAs("Filter01"); }
    void Release() override;

    int SetViewProj(const float* matrix) { return SetMatrix(viewProj_, matrix); }
    int SetWorld(const float* matrix) { return SetMatrix(world_, matrix); }
    int SetMaterialColor(const float* rgba) { return SetVector(materialColor_, rgba); }
    int SetMaterialColor(std::uint32_t argb) { return SetColor(materialColor_, argb); }
    int BindTexture(const cTextureBank* holder, std::uint32_t index) { return BindSampler(texture_, holder, index, 0); }

    const cSamplerState& TextureSampler() const { return texture_; }

protected:
    virtual int CreateAs(const char* program);
    cShaderConstant viewProj_, world_, materialColor_;
    cSamplerState texture_;
};

// Glare blur, first step of each level.
class cFilterShader02 : public cFilterShader01 {
public:
    int Create() { return CreateAs("Filter02"); }
};

// The 1 x 1 luminance measurement: two constants and one sampler of its own.
class cFilterShader03 : public cFilterShader00 {
public:
    int Create();
    void Release() override;

    int SetViewProj(const float* matrix) { return SetMatrix(ownViewProj_, matrix); }
    int SetWorld(const float* matrix) { return SetMatrix(ownWorld_, matrix); }
    int BindTexture(const cTextureBank* holder, std::uint32_t index) { return BindSampler(ownTexture_, holder, index, 0); }

    const cSamplerState& TextureSampler() const { return ownTexture_; }

private:
    cShaderConstant ownViewProj_, ownWorld_;
    cSamplerState ownTexture_;
};

// Colour filter without the add colour; created with the others, unused.
class cFilterShader04 : public cFilterShaderColorTable {
public:
    int Create() { return CreateAs("Filter04", nullptr); }
};

// Bright pass and glare down-sample.
class cFilterShader05 : public cFilterShader01 {
public:
    int Create() { return CreateAs("Filter05"); }
};

// Blur with a power vector.
class cFilterShader06 : public cFilterShader01 {
public:
    int Create() { return CreateAs("Filter06"); }
    void Release() override;
    int SetPow(const float* xyzw) { return SetFloats(pow_, xyzw, 4); }

protected:
    int CreateAs(const char* program) override;
    cShaderConstant pow_;
};

class cFilterShader07 : public cFilterShader06 {
public:
    int Create() { return CreateAs("Filter07"); }
};

// Depth of field with the scene depth; variants 0..4.
class cFilterShader08 : public cFilterShader {
public:
    static constexpr int kVariants = 5;
    // Variant 1..4 loads "Filter08_<v>", anything else "Filter08_0".
    int Create(int variant);
    void Release() override;

    int SetViewProj(const float* matrix) { return SetMatrix(viewProj_, matrix); }
    int SetWorld(const float* matrix) { return SetMatrix(world_, matrix); }
    int SetParams(const float* param, const float* param2)
    {
        const int a = SetFloats(param_, param, 4);
        const int b = SetFloats(param2_, param2, 4);
        return a & b;
    }
    int SetMaterialColor(const float* rgba) { return SetVector(materialColor_, rgba); }
    int SetMaterialColor(std::uint32_t argb) { return SetColor(materialColor_, argb); }
    int BindTexture(const cTextureBank* holder, std::uint32_t index) { return BindSampler(texture_, holder, index, 0); }
    int BindDepth(const cTextureBank* holder, std::uint32_t index) { return BindSampler(depth_, holder, index, 0); }

    const cSamplerState& TextureSampler() const { return texture_; }
    const cSamplerState& DepthSampler() const { return depth_; }

protected:
    int CreateAs(const char* program);
    cShaderConstant viewProj_, world_, param_, param2_, materialColor_;
    cSamplerState texture_, depth_;
};

// Screen-space shadow mask and apply; variants 0..3.
class cFilterShaderShadow : public cFilterShader08 {
public:
    static constexpr int kVariants = 4;
    // Variant 1..3 loads "filtershadow_<v>", anything else "filtershadow_0".
    int Create(int variant);
    void Release() override;
    int BindDepth2(const cTextureBank* holder, std::uint32_t index) { return BindSampler(depth2_, holder, index, 0); }

    const cSamplerState& Depth2Sampler() const { return depth2_; }

private:
    cSamplerState depth2_;
};

// Movie frames: Y, U and V planes to colour.
class cFilterShaderVideo : public cFilterShader {
public:
    int Create();
    void Release() override;

    int SetWorldViewProj(const float* matrix) { return SetMatrix(worldViewProj_, matrix); }
    int BindY(const cTextureBank* holder, std::uint32_t index) { return BindSampler(y_, holder, index, 0); }
    int BindU(const cTextureBank* holder, std::uint32_t index) { return BindSampler(u_, holder, index, 0); }
    int BindV(const cTextureBank* holder, std::uint32_t index) { return BindSampler(v_, holder, index, 0); }

    const cSamplerState& SamplerY() const { return y_; }
    const cSamplerState& SamplerU() const { return u_; }
    const cSamplerState& SamplerV() const { return v_; }

private:
    cShaderConstant worldViewProj_;
    cSamplerState y_, u_, v_;
};

// The colour register the copy, cube-blend and motion-blur programs read.
constexpr int kFilterColorRegister = 184;

// Copies and composites.
class cFilterShaderCopyTex : public cFilterShader {
public:
    int Create() { return CreateAs("FilterShaderCopyTex"); }
    void Release() override;

    int SetWorldViewProj(const float* matrix) { return SetMatrix(worldViewProj_, matrix); }
    // Four floats into the colour register.
    int SetColor(const float* rgba) { return Hw::SetPixelConstantsF(kFilterColorRegister, rgba, 4); }
    int SetColorArgb(std::uint32_t argb) { return cShader::SetColor(color_, argb); }
    int BindTexture(const cTextureBank* holder, std::uint32_t index) { return BindSampler(texture_, holder, index, 0); }
    void SetFilter(int linear) { SetFilterOf(texture_, linear); }

    const cSamplerState& TextureSampler() const { return texture_; }

protected:
    int CreateAs(const char* program);
    cShaderConstant worldViewProj_, color_;
    cSamplerState texture_;
};

// Copies that ignore the source alpha.
class cFilterShaderCopyTexNoAlpha : public cFilterShaderCopyTex {
public:
    int Create() { return CreateAs("filtershadercopytexnousealpha"); }
};

// Blend of two cube faces by a rate.
class cFilterShaderBlendCubeTex : public cFilterShader {
public:
    int Create();
    void Release() override;

    int SetWorldViewProj(const float* matrix) { return SetMatrix(worldViewProj_, matrix); }
    int SetColor(const float* rgba) { return Hw::SetPixelConstantsF(kFilterColorRegister, rgba, 4); }
    int SetColorArgb(std::uint32_t argb) { return cShader::SetColor(color_, argb); }
    int SetRate(const float* xyzw) { return SetFloats(rate_, xyzw, 4); }
    int BindFace0(cTextureBank* bank, std::uint32_t row, int face) { return BindCubeFaceSampler(face0_, bank, row, face, 0); }
    int BindFace1(cTextureBank* bank, std::uint32_t row, int face) { return BindCubeFaceSampler(face1_, bank, row, face, 0); }
    void SetFilter(int linear)
    {
        SetFilterOf(face0_, linear);
        SetFilterOf(face1_, linear);
    }

    const cSamplerState& Face0Sampler() const { return face0_; }
    const cSamplerState& Face1Sampler() const { return face1_; }

private:
    cShaderConstant worldViewProj_, color_, rate_;
    cSamplerState face0_, face1_;
};

// Motion blur from the previous and the current view-projection.
class cModelShaderBlur : public cFilterShader {
public:
    int Create() { return CreateAs("ModelShaderBlur"); }
    void Release() override;

    int SetWorldViewProj(const float* matrix) { return SetMatrix(worldViewProj_, matrix); }
    int SetInverseMatrices(const float* oldWvp, const float* newWvp)
    {
        const int a = SetMatrix(invOldWvp_, oldWvp);
        const int b = SetMatrix(invNewWvp_, newWvp);
        return a & b;
    }
    int SetColor(const float* rgba) { return Hw::SetPixelConstantsF(kFilterColorRegister, rgba, 4); }
    int SetParam(const float* xyzw) { return SetFloats(param_, xyzw, 4); }
    int Bind0(const cTextureBank* holder, std::uint32_t index) { return BindSampler(samplers_[0], holder, index, 0); }
    int Bind1(const cTextureBank* holder, std::uint32_t index) { return BindSampler(samplers_[1], holder, index, 0); }
    int Bind2(const cTextureBank* holder, std::uint32_t index) { return BindSampler(samplers_[2], holder, index, 0); }
    // Samplers 0 and 1.
    void SetFilter(int linear)
    {
        SetFilterOf(samplers_[0], linear);
        SetFilterOf(samplers_[1], linear);
    }

    const cSamplerState& Sampler(int i) const { return samplers_[i]; }

protected:
    // `samplerCount` of "g_Sampler0".."g_Sampler3".
    int CreateAs(const char* program, int samplerCount = 3);
    cShaderConstant worldViewProj_, invNewWvp_, invOldWvp_, param_;
    cSamplerState samplers_[4];
};

// Motion-blur variants with four inputs; variants 0..4.
class cModelShaderBlurCM : public cModelShaderBlur {
public:
    static constexpr int kVariants = 5;
    // 1 "ModelShaderBlurCM8", 2 "...CME", 3 "...CMX", 4 "...CMY", else "...CM4".
    int Create(int variant);
    int Bind3(const cTextureBank* holder, std::uint32_t index) { return BindSampler(samplers_[3], holder, index, 0); }
};

// Per-frame inputs of the ambient-occlusion shader: the main view's
// projection and depth range, and the current camera's clip distances.
struct cSsaoFrameInputs {
    float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float depthNear = 0.0f;
    float depthFar = 1.0f;
    bool hasCamera = false;
    float cameraNear = 0.0f;
    float cameraFar = 1.0f;
};

constexpr int kSsaoParameterRegister = 198;
constexpr int kSsaoCameraRegister = 202;

// Ambient occlusion.
class cFilterShaderSSAO : public cFilterShaderCopyTex {
public:
    // The common steps, then parameters (2.0, 5.0, 0, 0.25) and the constants.
    virtual int Create();
    void Release() override;

    void SetParam0(float v) { SetParam(0, v); }
    void SetParam1(float v) { SetParam(1, v); }
    void SetParam2(float v) { SetParam(2, v); }
    void SetParam3(float v) { SetParam(3, v); }
    const float* Params() const { return params_; }
    bool Dirty() const { return dirty_; }

    int BindTextures(const cTextureBank* a, std::uint32_t ia, const cTextureBank* b, std::uint32_t ib,
                     const cTextureBank* c, std::uint32_t ic);
    // Uploads the frame inputs and the parameters; 0 without a current camera.
    int UpdateConstants();

    const cSamplerState& Sampler(int i) const { return samplers_[i]; }

    // The frame inputs UpdateConstants reads (set by the frame's set-up).
    static void SetFrameInputs(const cSsaoFrameInputs& inputs);
    static const cSsaoFrameInputs& FrameInputs();

private:
    void SetParam(int i, float v)
    {
        params_[i] = v;
        dirty_ = true;
    }
    cShaderConstant parameters_, cameraParam_;
    cSamplerState samplers_[3];
    float params_[4] = {};
    bool dirty_ = false;
};
