/*
 * Builds the screen pass shaders along one path: load a program pair by name, resolve the listed
 * constants and samplers into member records, then write the sampler states. The setters in the
 * header work through those records, so creation has to come first. Creation returns 1, or 0 at
 * the first required step that fails. Each Release resets the records its own class added and
 * hands on to its base, down to the program pair. Ambient occlusion also reads a frame-wide input
 * block, which has to be filled before its constants are updated.
 */
#include "render/cFilterShader.h"

#include "hw/debug/HwDebug.h"
#include "render/shader/ShaderPack.h"

#include <string>

namespace
{

constexpr int kPoint = D3DTEXF_POINT;
constexpr int kLinear = D3DTEXF_LINEAR;
constexpr int kNone = D3DTEXF_NONE;
constexpr int kClamp = D3DTADDRESS_CLAMP;

// One block shared by all ambient-occlusion shaders. It starts without a camera, so
// UpdateConstants returns 0 until SetFrameInputs supplies one.
cSsaoFrameInputs g_ssaoFrame;

} // namespace

// Both files are looked up before anything is released, so a missing program leaves the current
// pair in place. For "Filter01" the lookups are "Filter01.pso" and "Filter01.vso".
int cFilterShader::LoadPrograms(const char* program)
{
    const std::string name = program;
    std::size_t psBytes = 0, vsBytes = 0;
    const void* ps = FindShaderFile((name + ".pso").c_str(), &psBytes);
    const void* vs = FindShaderFile((name + ".vso").c_str(), &vsBytes);
    if (ps == nullptr || vs == nullptr) {
        HwDebugPrint("[cFilterShader] %s: program pair not in the shader pack\n", program);
        return 0;
    }
    // The qualified call bypasses the derived Release overrides: only the base part is released,
    // and the records of the derived class are left for Resolve to fill again.
    Hw::cShader::Release(); // a second Create replaces the programs
    return CreateFromData(vs, vsBytes, ps, psBytes);
}

// The lists hold pointers to member records, so resolving writes straight into the shader object.
// After a failure the records resolved so far keep their contents until Release resets them.
int cFilterShader::CreateNamed(const char* program, std::initializer_list<cNamedConstant> constants,
                               std::initializer_list<cNamedSampler> samplers)
{
    if (LoadPrograms(program) != 1) {
        return 0;
    }
    for (const cNamedConstant& c : constants) {
        if (Resolve(*c.record, c.name) != 1) {
            return 0;
        }
    }
    for (const cNamedSampler& c : samplers) {
        if (Resolve(*c.record, c.name) != 1) {
            return 0;
        }
    }
    return 1;
}

void cFilterShader::ResetAll(std::initializer_list<cShaderConstant*> constants,
                             std::initializer_list<cSamplerState*> samplers)
{
    for (cShaderConstant* c : constants) {
        c->Reset();
    }
    for (cSamplerState* s : samplers) {
        s->Reset();
    }
}

// Logs the missing name, so a mismatch between a program and its name list shows up at creation.
// Callers that can do without a parameter use the Find call directly instead.
int cFilterShader::Resolve(cShaderConstant& record, const char* name)
{
    if (FindParameter(record, name) == 1) {
        return 1;
    }
    HwDebugPrint("[cFilterShader] constant %s not resolved\n", name);
    return 0;
}

int cFilterShader::Resolve(cSamplerState& record, const char* name)
{
    if (FindSampler(record, name) == 1) {
        return 1;
    }
    HwDebugPrint("[cFilterShader] sampler %s not resolved\n", name);
    return 0;
}

// Zero can mean "keep" for an address because no Direct3D address mode has that value. The filters
// have no such escape: kNone is itself zero and is written.
void cFilterShader::SetStates(cSamplerState& record, int mip, int min, int mag, int addressU, int addressV)
{
    record.SetMipFilter(mip);
    record.SetMinFilter(min);
    record.SetMagFilter(mag);
    if (addressU != 0) {
        record.SetAddressU(addressU);
    }
    if (addressV != 0) {
        record.SetAddressV(addressV);
    }
}

// Only 1 selects linear; 2 or -1 gives point. The mip filter is replaced as well, while the
// address modes set at creation stay.
void cFilterShader::SetFilterOf(cSamplerState& record, int linear)
{
    const int filter = linear == 1 ? kLinear : kPoint;
    SetStates(record, filter, filter, filter);
}

// Filter00, 04 -------------------------------------------------------------

int cFilterShaderColorTable::CreateAs(const char* program, cShaderConstant* addColor)
{
    const cNamedConstant color = {&materialColor_, "g_MatrialColor"};
    const cNamedConstant saido = {&saido_, "g_Saido"};
    const cNamedSampler samplers[2] = {{&texture_, "Texture[0]"}, {&colorTable_, "ColorTableTexture[0]"}};
    const int created =
        addColor != nullptr
            ? CreateNamed(program,
                          {{&viewProj_, "g_ViewProjMatrix"},
                           {&world_, "g_WorldMatrix"},
                           color,
                           saido,
                           {addColor, "g_AddColor"}},
                          {samplers[0], samplers[1]})
            : CreateNamed(program, {{&viewProj_, "g_ViewProjMatrix"}, {&world_, "g_WorldMatrix"}, color, saido},
                          {samplers[0], samplers[1]});
    if (created != 1) {
        return 0;
    }
    SetStates(texture_, kNone, kPoint, kPoint);
    // The table is read with point filtering so that neighbouring entries are not blended, and
    // clamped so that a coordinate past either end takes the edge entry instead of wrapping round.
    SetStates(colorTable_, kNone, kPoint, kPoint, kClamp, kClamp);
    return 1;
}

void cFilterShaderColorTable::Release()
{
    ResetAll({&viewProj_, &world_, &materialColor_, &saido_}, {&texture_, &colorTable_});
    cFilterShader::Release();
}

// The add colour belongs to this class alone, so it is reset here before the shared records.
void cFilterShader00::Release()
{
    addColor_.Reset();
    cFilterShaderColorTable::Release();
}

// Filter01, 02, 05 ------------------------------------------------------

int cFilterShader01::CreateAs(const char* program)
{
    if (CreateNamed(program,
                    {{&viewProj_, "g_ViewProjMatrix"}, {&world_, "g_WorldMatrix"}, {&materialColor_, "g_MatrialColor"}},
                    {{&texture_, "Texture[0]"}}) != 1) {
        return 0;
    }
    SetStates(texture_, kLinear, kLinear, kLinear, kClamp, kClamp);
    return 1;
}

void cFilterShader01::Release()
{
    ResetAll({&viewProj_, &world_, &materialColor_}, {&texture_});
    cFilterShader::Release();
}

// Filter03 ---------------------------------------------------------------

int cFilterShader03::Create()
{
    if (CreateNamed("Filter03", {{&ownViewProj_, "g_ViewProjMatrix"}, {&ownWorld_, "g_WorldMatrix"}},
                    {{&ownTexture_, "Texture[0]"}}) != 1) {
        return 0;
    }
    SetStates(ownTexture_, kNone, kPoint, kPoint);
    return 1;
}

void cFilterShader03::Release()
{
    ResetAll({&ownViewProj_, &ownWorld_}, {&ownTexture_});
    cFilterShader00::Release();
}

// Filter06, 07 ------------------------------------------------------------

int cFilterShader06::CreateAs(const char* program)
{
    // The power vector follows the colour; the sampler comes last.
    if (CreateNamed(program,
                    {{&viewProj_, "g_ViewProjMatrix"},
                     {&world_, "g_WorldMatrix"},
                     {&materialColor_, "g_MatrialColor"},
                     {&pow_, "g_pow"}},
                    {{&texture_, "Texture[0]"}}) != 1) {
        return 0;
    }
    SetStates(texture_, kLinear, kLinear, kLinear, kClamp, kClamp);
    return 1;
}

// Only the power vector is reset here; the records filled by CreateAs but declared in Filter01 are
// left to the base call.
void cFilterShader06::Release()
{
    pow_.Reset();
    cFilterShader01::Release();
}

// Filter08 and filtershadow ----------------------------------------------

int cFilterShader08::Create(int variant)
{
    static const char* const kNames[kVariants] = {"Filter08_0", "Filter08_1", "Filter08_2", "Filter08_3", "Filter08_4"};
    return CreateAs(kNames[variant >= 1 && variant < kVariants ? variant : 0]);
}

int cFilterShader08::CreateAs(const char* program)
{
    if (CreateNamed(program,
                    {{&viewProj_, "g_ViewProjMatrix"},
                     {&world_, "g_WorldMatrix"},
                     {&param_, "g_Param"},
                     {&param2_, "g_Param2"},
                     {&materialColor_, "g_MatrialColor"}},
                    {{&texture_, "Texture0"}, {&depth_, "ZTexture"}}) != 1) {
        return 0;
    }
    SetStates(texture_, kLinear, kLinear, kLinear, kClamp, kClamp);
    // Point min and mag filters keep depths of neighbouring texels from being averaged into a
    // depth that lies on neither surface.
    SetStates(depth_, kLinear, kPoint, kPoint, kClamp, kClamp);
    return 1;
}

void cFilterShader08::Release()
{
    ResetAll({&viewProj_, &world_, &param_, &param2_, &materialColor_}, {&texture_, &depth_});
    cFilterShader::Release();
}

// Here kVariants is this class's own 4, not the inherited 5, so variant 4 falls back to
// "filtershadow_0". The second depth is looked up without Resolve: its absence neither fails
// creation nor logs a message from here, and no states are written for it.
int cFilterShaderShadow::Create(int variant)
{
    static const char* const kNames[kVariants] = {"filtershadow_0", "filtershadow_1", "filtershadow_2",
                                                  "filtershadow_3"};
    if (CreateAs(kNames[variant >= 1 && variant < kVariants ? variant : 0]) != 1) {
        return 0;
    }
    // Only some variants read a second depth.
    FindSampler(depth2_, "ZTexture2");
    return 1;
}

void cFilterShaderShadow::Release()
{
    depth2_.Reset();
    cFilterShader08::Release();
}

// Movie conversion ---------------------------------------------------------

int cFilterShaderVideo::Create()
{
    if (CreateNamed("smp_video_yuv_rgb_conv_shader_vs", {{&worldViewProj_, "g_WorldViewProjMatrix"}},
                    {{&y_, "s_texture_y"}, {&u_, "s_texture_u"}, {&v_, "s_texture_v"}}) != 1) {
        return 0;
    }
    // The three planes get the same states; with no address given, each sampler keeps its default
    // modes.
    for (cSamplerState* s : {&y_, &u_, &v_}) {
        SetStates(*s, kNone, kPoint, kPoint);
    }
    return 1;
}

void cFilterShaderVideo::Release()
{
    ResetAll({&worldViewProj_}, {&y_, &u_, &v_});
    cFilterShader::Release();
}

// Copies -------------------------------------------------------------------

int cFilterShaderCopyTex::CreateAs(const char* program)
{
    if (CreateNamed(program, {{&worldViewProj_, "g_WorldViewProjMatrix"}, {&color_, "g_MatrialColor"}},
                    {{&texture_, "g_Sampler[0]"}}) != 1) {
        return 0;
    }
    SetStates(texture_, kLinear, kLinear, kLinear, kClamp, kClamp);
    return 1;
}

void cFilterShaderCopyTex::Release()
{
    ResetAll({&worldViewProj_, &color_}, {&texture_});
    cFilterShader::Release();
}

// Cube blend ---------------------------------------------------------------

int cFilterShaderBlendCubeTex::Create()
{
    if (CreateNamed("FilterShaderBlendCubeTex",
                    {{&worldViewProj_, "g_WorldViewProjMatrix"}, {&color_, "g_MatrialColor"}, {&rate_, "g_Rate"}},
                    {{&face0_, "g_Sampler[0]"}, {&face1_, "g_Sampler[1]"}}) != 1) {
        return 0;
    }
    SetStates(face0_, kLinear, kLinear, kLinear, kClamp, kClamp);
    SetStates(face1_, kLinear, kLinear, kLinear, kClamp, kClamp);
    return 1;
}

void cFilterShaderBlendCubeTex::Release()
{
    ResetAll({&worldViewProj_, &color_, &rate_}, {&face0_, &face1_});
    cFilterShader::Release();
}

// Motion blur --------------------------------------------------------------

int cModelShaderBlur::CreateAs(const char* program, int samplerCount)
{
    static const char* const kSamplers[4] = {"g_Sampler0", "g_Sampler1", "g_Sampler2", "g_Sampler3"};
    if (CreateNamed(program,
                    {{&worldViewProj_, "g_WorldViewProjMatrix"},
                     {&invNewWvp_, "g_InvNewWVP"},
                     {&invOldWvp_, "g_InvOldWVP"},
                     {&param_, "g_Param"}},
                    {}) != 1) {
        return 0;
    }
    for (int i = 0; i < samplerCount; ++i) {
        if (Resolve(samplers_[i], kSamplers[i]) != 1) {
            return 0;
        }
        // Sampler 1 alone starts linear. A later SetFilter overrides this choice for samplers 0
        // and 1 and leaves the others at point.
        const int filter = i == 1 ? kLinear : kPoint;
        SetStates(samplers_[i], filter, filter, filter, kClamp, kClamp);
    }
    return 1;
}

// All four samplers are reset whatever count was used at creation.
void cModelShaderBlur::Release()
{
    ResetAll({&worldViewProj_, &invNewWvp_, &invOldWvp_, &param_},
             {&samplers_[0], &samplers_[1], &samplers_[2], &samplers_[3]});
    cFilterShader::Release();
}

int cModelShaderBlurCM::Create(int variant)
{
    static const char* const kNames[kVariants] = {"ModelShaderBlurCM4", "ModelShaderBlurCM8", "ModelShaderBlurCME",
                                                  "ModelShaderBlurCMX", "ModelShaderBlurCMY"};
    return CreateAs(kNames[variant >= 1 && variant < kVariants ? variant : 0], 4);
}

// Ambient occlusion --------------------------------------------------------

int cFilterShaderSSAO::Create()
{
    if (CreateNamed(
            "FilterShaderSSAO",
            {{&worldViewProj_, "g_WorldViewProjMatrix"},
             {&parameters_, "g_Parameters"},
             {&cameraParam_, "g_CameraParam"}},
            {{&samplers_[0], "g_Sampler[0]"}, {&samplers_[1], "g_Sampler[1]"}, {&samplers_[2], "g_Sampler[2]"}}) != 1) {
        return 0;
    }
    params_[0] = 2.0f;
    params_[1] = 5.0f;
    params_[2] = 0.0f;
    params_[3] = 0.25f;
    dirty_ = true;
    // The result is ignored on purpose of order: without a camera creation still succeeds, and
    // dirty_ stays true to show that the parameters have not been sent.
    UpdateConstants();
    return 1;
}

// The matrix record is missing from this list because the base Release resets it.
void cFilterShaderSSAO::Release()
{
    ResetAll({&parameters_, &cameraParam_}, {&samplers_[0], &samplers_[1], &samplers_[2]});
    cFilterShaderCopyTex::Release();
}

// All three binds are attempted even if an early one fails; a 0 from one of them makes the result
// 0.
int cFilterShaderSSAO::BindTextures(const cTextureBank* a, std::uint32_t ia, const cTextureBank* b, std::uint32_t ib,
                                    const cTextureBank* c, std::uint32_t ic)
{
    const int r0 = BindSampler(samplers_[0], a, ia, 0);
    const int r1 = BindSampler(samplers_[1], b, ib, 0);
    const int r2 = BindSampler(samplers_[2], c, ic, 0);
    return r0 & r1 & r2;
}

// Inputs: the frame inputs (projection, depth range, camera) and the four
// parameters. Writes vertex and pixel register 202 from the frame globals,
// then (with a camera) "g_CameraParam", which overwrites pixel register 202,
// and "g_Parameters"; clears dirty. 0 without a current camera.
int cFilterShaderSSAO::UpdateConstants()
{
    const cSsaoFrameInputs& in = g_ssaoFrame;
    // Holds the near distance, the depth span and the inverse projection scales. With near 0.5,
    // far 100 and scales of 2 and 4 it is (0.5, 99.5, 0.5, 0.25). Elements 0 and 5 of the
    // projection must not be zero, as both are divisors.
    const float depth[4] = {in.depthNear, in.depthFar - in.depthNear, 1.0f / in.projection[0], 1.0f / in.projection[5]};
    Hw::SetVertexConstantsF(kSsaoCameraRegister, depth, 4);
    Hw::SetPixelConstantsF(kSsaoCameraRegister, depth, 4);
    if (!in.hasCamera) {
        // Leaves before dirty_ is cleared, so the parameters still count as unsent although the
        // depth registers have been written.
        return 0;
    }
    const float camera[4] = {in.cameraNear, in.cameraFar, 0.0f, 0.0f};
    SetVector(cameraParam_, camera);
    SetVector(parameters_, params_);
    dirty_ = false;
    return 1;
}

// Copies the whole block, so the caller's struct need not outlive the call. It marks no shader
// dirty: new inputs reach the registers at the next UpdateConstants.
void cFilterShaderSSAO::SetFrameInputs(const cSsaoFrameInputs& inputs)
{
    g_ssaoFrame = inputs;
}

const cSsaoFrameInputs& cFilterShaderSSAO::FrameInputs()
{
    return g_ssaoFrame;
}
