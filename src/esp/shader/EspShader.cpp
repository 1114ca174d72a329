/*
 * Drives one effect shader from its description, which lists the two programs, the constants and
 * the samplers. Create loads the programs and looks up the listed names, and has to succeed before
 * the setters are of use. A setter searches the description for its constant and returns 0 when
 * the shader does not list it. Colour and ambient values go to fixed registers instead, scaled by
 * the exposure unless the caller asks for raw values.
 */
#include "esp/shader/EspShader.h"

#include "render/filter/cFilterManager.h"
#include "render/shader/ShaderPack.h"

namespace {

// The order has to follow eEspConstant, whose value is the index; entry 0 stands for no constant.
// Create passes these names to FindParameter as spelled, and one failed lookup fails the whole
// shader.
constexpr const char* kNames[static_cast<int>(eEspConstant::kCount)] = {
    nullptr,
    "g_WorldViewProjMatrix",
    "g_MatrialColor",
    "g_Rate",
    "g_Color2",
    "g_Blur",
    "g_WorldMatrix_vtx",
    "g_WorldMatrix_pix",
    "g_CamPos",
    "g_FloorData",
    "g_FloorOffset",
    "g_WorldMatrix",
    "g_InvViewProjMatrix",
    "fog",
    "fognear",
    "fogfar",
    "g_LightDirection",
    "g_Ambient",
    "g_Param",
    "g_ColParam",
    "g_ofs_pos",
    "g_r_pos",
    "g_spd",
    "g_r_spd",
    "g_sp_color",
    "g_alpha_param",
    "g_z_rot_param",
    "g_sin_dist_param",
    "g_sin_time_param",
    "g_RotMatrix",
};

float FilterExposure()
{
    const cFilterManager& filters = FilterManager();
    // A scale of 1 leaves colours unchanged until the filter manager has started.
    return filters.Started() ? filters.HdrScale() : 1.0f;
}

float (*gExposureSource)() = FilterExposure;

} // namespace

const char* EspConstantName(eEspConstant c)
{
    const int i = static_cast<int>(c);
    return i > 0 && i < static_cast<int>(eEspConstant::kCount) ? kNames[i] : nullptr;
}

EspShader::EspShader(const EspShaderDesc& desc) : desc_(desc)
{
    // Both lists end at their first empty entry or at the array's limit, so entries after a gap
    // are not seen.
    while (constantCount_ < EspShaderDesc::kMaxConstants && desc.constants[constantCount_] != eEspConstant::kNone)
        ++constantCount_;
    while (samplerCount_ < EspShaderDesc::kMaxSamplers && desc.samplers[samplerCount_].name != nullptr)
        ++samplerCount_;
}

EspShader::~EspShader()
{
    ResetMembers();
}

void EspShader::SetExposureSource(float (*source)())
{
    // Null brings back the default, so the pointer is never null and ExposureScale can call it
    // untested.
    gExposureSource = source != nullptr ? source : FilterExposure;
}

float EspShader::ExposureScale()
{
    return gExposureSource();
}

int EspShader::Create()
{
    std::size_t vsBytes = 0, psBytes = 0;
    const void* vs = FindShaderFile(desc_.vertexProgram, &vsBytes);
    const void* ps = FindShaderFile(desc_.pixelProgram, &psBytes);
    Hw::cShader::Release(); // a second Create replaces the programs
    // The old programs are already released, so a failure does not bring them back. A null pixel
    // program is not tested here but goes on to CreateFromData.
    if (vs == nullptr || CreateFromData(vs, vsBytes, ps, psBytes) != 1)
        return 0;
    for (int i = 0; i < constantCount_; ++i) {
        // New programs hold none of the values set through the old ones.
        constants_[i].ForgetValues();
        if (FindParameter(constants_[i], EspConstantName(desc_.constants[i])) != 1)
            return 0;
    }
    for (int i = 0; i < samplerCount_; ++i) {
        const EspSamplerDesc& s = desc_.samplers[i];
        cSamplerState& r = samplers_[i];
        if (FindSampler(r, s.name) != 1)
            return 0;
        // Starting values only: SetAddressMode and SetFilterQuality overwrite them, and the change
        // lasts until the next call.
        r.SetMinFilter(s.filter);
        r.SetMipFilter(s.filter);
        r.SetMagFilter(s.filter);
        r.SetAddressU(s.address);
        r.SetAddressV(s.address);
    }
    return 1;
}

void EspShader::ResetMembers()
{
    for (cShaderConstant& c : constants_)
        c.Reset();
    for (cSamplerState& s : samplers_)
        s.Reset();
    colour_.Reset();
}

void EspShader::Release()
{
    ResetMembers();
    Hw::cShader::Release();
}

cShaderConstant* EspShader::Find(eEspConstant c)
{
    for (int i = 0; i < constantCount_; ++i)
        if (desc_.constants[i] == c)
            return &constants_[i];
    return nullptr;
}

const cShaderConstant* EspShader::Constant(eEspConstant c) const
{
    return const_cast<EspShader*>(this)->Find(c);
}

int EspShader::SetVectorOf(eEspConstant c, const float* v)
{
    cShaderConstant* record = Find(c);
    return record != nullptr && v != nullptr ? SetVector(*record, v) : 0;
}

int EspShader::SetMatrixOf(eEspConstant c, const D3DXMATRIX& m)
{
    cShaderConstant* record = Find(c);
    return record != nullptr ? SetMatrixUncached(*record, &m._11) : 0;
}

int EspShader::SetCachedOf(eEspConstant c, const float* v, int n)
{
    cShaderConstant* record = Find(c);
    return record != nullptr ? SetFloats(*record, v, n) : 0;
}

int EspShader::SetScalarOf(eEspConstant c, float v)
{
    // Fills all four components with the value: 2.5 goes in as 2.5 four times.
    const float four[4] = {v, v, v, v};
    return SetVectorOf(c, four);
}

int EspShader::SetColourRegister(float* cache, bool vertex, int reg, const float* rgba, int raw)
{
    if (rgba == nullptr)
        return 0;
    float values[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
    // Exposure scales red, green and blue but not alpha: at 2, {0.5, 0.25, 1, 0.8} becomes {1,
    // 0.5, 2, 0.8}. Working on a copy keeps the caller's colour unscaled.
    if (raw == 0) {
        const float e = ExposureScale();
        for (int i = 0; i < 3; ++i)
            values[i] *= e;
    }
    return vertex ? SetVertexConstants(cache, reg, values, 4) : SetPixelConstants(cache, reg, values, 4);
}

int EspShader::SetColor(const float* rgba, int raw)
{
    if (desc_.colour == eEspColour::kNone)
        return 0;
    // The description decides between vertex and pixel constants; the register number is the same
    // for both.
    return SetColourRegister(colour_.cache, desc_.colour == eEspColour::kVertex, kColourRegister, rgba, raw);
}

int EspShader::SetAmbient(const float* rgba, int raw)
{
    cShaderConstant* record = Find(eEspConstant::kAmbient);
    // The search only supplies the cache and tells whether the shader has an ambient value; the
    // register is a fixed vertex one.
    return record != nullptr ? SetColourRegister(record->cache, true, kAmbientRegister, rgba, raw) : 0;
}

int EspShader::BindTexture(int sampler, const cTextureBank* bank, std::uint32_t index, int quality)
{
    if (sampler < 0 || sampler >= samplerCount_)
        return 0;
    // Quality counts for sampler 0 only, and only if the description allows it; other samplers get
    // 0 whatever the caller passes.
    const int useQuality = sampler == 0 && desc_.quality ? quality : 0;
    return BindSampler(samplers_[sampler], bank, index, useQuality);
}

int EspShader::SetAddressMode(int mode)
{
    // Counts as success, because this setup is meant to keep the address mode of its description.
    if (desc_.setup == eEspSamplerSetup::kFixedAddress)
        return 1;
    const int n = desc_.setup == eEspSamplerSetup::kFirstTwo ? 2 : 1;
    for (int i = 0; i < n && i < samplerCount_; ++i) {
        samplers_[i].SetAddressU(mode);
        samplers_[i].SetAddressV(mode);
    }
    return samplerCount_ > 0 ? 1 : 0;
}

int EspShader::SetFilterQuality(int flag)
{
    // kFixedAddress covers the address mode only; such a shader still has the filter of sampler 0
    // changed here.
    const int n = desc_.setup == eEspSamplerSetup::kFirstTwo ? 2 : 1;
    for (int i = 0; i < n && i < samplerCount_; ++i) {
        cSamplerState& s = samplers_[i];
        s.SetMinFilter(flag != 0 ? D3DTEXF_ANISOTROPIC : D3DTEXF_LINEAR);
        s.SetMagFilter(flag != 0 ? D3DTEXF_ANISOTROPIC : D3DTEXF_LINEAR);
        s.SetMipFilter(D3DTEXF_LINEAR);
        s.SetMaxAnisotropy(flag != 0 ? 1 : 4);
    }
    return samplerCount_ > 0 ? 1 : 0;
}
