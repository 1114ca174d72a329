/*
 * Loads one vertex and pixel program pair by name and hands the world matrix, constants and
 * textures to it. The program row chosen in the constructor decides which handles Load looks up,
 * and a setter works only on a handle that was found, returning 0 otherwise. Load therefore comes
 * before the setters, and Release empties the handles again.
 */
#include "ui/layout/cIdShader.h"

#include "render/shader/ShaderPack.h"

#include <string>

namespace {

namespace IdRows = IdShaderDesc;

// A program's compiled code from the shader pack, or null.
constexpr auto& GetShaderCode = FindShaderFile;

// Sampler registers by class: mask classes keep the mask at s1, effect
// classes the screen copy at s1 and the mask at s2.
constexpr int kTextureRegister = 0;
constexpr int kBackgroundRegister = 1;

} // namespace

// A number outside 0 to kPrograms - 1 becomes 0, so that Desc never indexes outside the table.
cIdShader::cIdShader(int number) : number_(number >= 0 && number < IdRows::kPrograms ? number : 0)
{
    ReleaseParams();
}

cIdShader::~cIdShader()
{
    ReleaseParams();
}

void cIdShader::ReleaseParams()
{
    worldMatrix_.Reset();
    rate_.Reset();
    color2_.Reset();
    outline_.Reset();
    texture_.Reset();
    background_.Reset();
    mask_.Reset();
}

void cIdShader::Release()
{
    // Handles go first, so that none outlives the program it was looked up in.
    ReleaseParams();
    Hw::cShader::Release();
}

int cIdShader::FindLinearClamp(cSamplerState& s, int reg)
{
    if (FindSampler(s, IdRows::kSamplerNames[reg]) != 1)
        return 0;
    s.SetMipFilter(D3DTEXF_LINEAR);
    s.SetMinFilter(D3DTEXF_LINEAR);
    s.SetMagFilter(D3DTEXF_LINEAR);
    s.SetAddressU(D3DTADDRESS_CLAMP);
    s.SetAddressV(D3DTADDRESS_CLAMP);
    return 1;
}

int cIdShader::Load()
{
    const IdRows::cProgram& d = Desc();
    const std::string base = d.name;
    std::size_t psBytes = 0, vsBytes = 0;
    const void* ps = GetShaderCode((base + ".pso").c_str(), &psBytes);
    const void* vs = GetShaderCode((base + ".vso").c_str(), &vsBytes);
    // This runs even when the code was not found, so a failed Load does not keep the former
    // programs.
    Release(); // a second Load replaces the programs
    if (ps == nullptr || vs == nullptr || CreateFromData(vs, vsBytes, ps, psBytes) != 1)
        return 0;
    // From here on a return of 0 leaves the new programs and the handles found so far in place
    // until the next Release.
    if (FindParameter(worldMatrix_, IdRows::kWorldMatrixName) != 1 || FindLinearClamp(texture_, kTextureRegister) != 1)
        return 0;
    if (d.samplers == IdRows::kEffect && FindLinearClamp(background_, kBackgroundRegister) != 1)
        return 0;
    if (d.samplers >= IdRows::kWithMask && FindLinearClamp(mask_, d.samplers == IdRows::kEffect ? 2 : 1) != 1)
        return 0;
    // A constant the row does not name is skipped without failing, and its handle stays empty,
    // which makes its setter return 0.
    if (d.rate != 0 && FindParameter(rate_, IdRows::kRateName) != 1)
        return 0;
    if (d.color2 != 0 && FindParameter(color2_, IdRows::kColor2Name) != 1)
        return 0;
    if (d.outline != 0 && FindParameter(outline_, IdRows::kOutLineColorName) != 1)
        return 0;
    return 1;
}

int cIdShader::SetRate(const float* v)
{
    return rate_.IsResolved() && v != nullptr ? SetVector4(rate_, v) : 0;
}

int cIdShader::SetColor2(const float* v)
{
    return color2_.IsResolved() && v != nullptr ? SetVector4(color2_, v) : 0;
}

int cIdShader::SetWorldMatrix(const D3DXMATRIX& m)
{
    return worldMatrix_.IsResolved() ? SetMatrix(worldMatrix_, &m._11) : 0;
}

int cIdShader::SetOutlineColor(const float* rgba)
{
    return outline_.IsResolved() && rgba != nullptr ? SetVector4(outline_, rgba) : 0;
}

int cIdShader::SetTexture(const cTextureBank* bank, std::uint32_t index)
{
    // Samplers are tested by their index, where a negative one means not found; bank and texture
    // index are passed on as given.
    return texture_.index >= 0 ? BindSampler(texture_, bank, index, 0) : 0;
}

int cIdShader::SetBackground(const cTextureBank* bank, std::uint32_t index)
{
    return background_.index >= 0 ? BindSampler(background_, bank, index, 0) : 0;
}

int cIdShader::SetMaskTexture(const cTextureBank* bank, std::uint32_t index)
{
    return mask_.index >= 0 ? BindSampler(mask_, bank, index, 0) : 0;
}
