/*
 * Keeps one shared pair of sampler slots and binds single textures through them. SetupSamplers
 * gives each slot its register and states, and the bind calls only hand the slot on, so it has to
 * run before them. BindScreenTargetAt13 uses the same slot as BindTexture2, so the two compete for
 * one register.
 */
#include "render/shader/cTextureBindShader.h"

#include "render/shader/cModelShaderLib.h"

namespace {

constexpr std::int32_t kPoint = 1;
constexpr std::int32_t kLinear = 2;
constexpr std::int32_t kWrap = 1;

void SetStates(cSamplerState& s, std::int32_t reg, std::int32_t filter, std::int32_t mip)
{
    // The register is stored in the slot itself, which is why the bind calls need no register
    // argument.
    s.index = reg;
    s.SetMinFilter(filter);
    s.SetMagFilter(filter);
    s.SetMipFilter(mip);
    s.SetAddressU(kWrap);
    s.SetAddressV(kWrap);
    s.SetMaxAnisotropy(1);
}

} // namespace

cTextureBindShader& cTextureBindShader::Instance()
{
    static cTextureBindShader shader;
    return shader;
}

void cTextureBindShader::SetupSamplers()
{
    SetStates(slot1_, kSlot1Register, kLinear, kLinear);
    SetStates(slot2_, kSlot2Register, kPoint, kPoint);
}

int cTextureBindShader::BindTexture1(const cTextureBank* bank, std::uint32_t index)
{
    return BindSampler(slot1_, bank, index, 0);
}

int cTextureBindShader::BindTexture2(const cTextureBank* bank, std::uint32_t index)
{
    return BindSampler(slot2_, bank, index, 0);
}

int BindScreenTargetAt13()
{
    const cTextureBank target = cModelShaderLib::renderTarget;
    return cTextureBindShader::Instance().BindTexture2(&target, 0);
}
