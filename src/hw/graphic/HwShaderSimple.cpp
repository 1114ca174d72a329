/*
 * Loads shader programs and looks up by name the handles through which the inline setters write
 * constants. Both create functions end in the virtual ResolveNames, where each override first runs
 * its parent's lookups and then adds its own, so one missing name makes the whole creation return
 * 0. Release runs the other way, from the derived handles down to cShader.
 */
#include "hw/graphic/HwShaderSimple.h"

namespace Hw {

void cShaderPFBase::Release()
{
    viewProj_.Reset();
    world_.Reset();
    color_.Reset();
    cShader::Release();
}

int cShaderPFBase::CreateFromText(const char* text, std::size_t length)
{
    cShader::Release();
    return CompileFromSource(text, length) == 1 ? ResolveNames() : 0;
}

int cShaderPFBase::CreateFromPrograms(const void* vs, std::size_t vsBytes, const void* ps, std::size_t psBytes)
{
    cShader::Release();
    return CreateFromData(vs, vsBytes, ps, psBytes) == 1 ? ResolveNames() : 0;
}

int cShaderPFBase::ResolveNames()
{
    // The strings are lookup keys and must match the shader's spelling exactly, g_MatrialColor
    // included.
    return FindParameter(viewProj_, "g_ViewProjMatrix") == 1 && FindParameter(world_, "g_WorldMatrix") == 1 &&
                   FindParameter(color_, "g_MatrialColor") == 1
               ? 1
               : 0;
}

void cShaderPFV::Release()
{
    outlineColor_.Reset();
    cShaderPFBase::Release();
}

int cShaderPFV::ResolveNames()
{
    return cShaderPFBase::ResolveNames() == 1 && FindParameter(outlineColor_, "g_OutLineColor") == 1 ? 1 : 0;
}

void cShaderPFT::Release()
{
    sampler_.Reset();
    cShaderPFBase::Release();
}

int cShaderPFT::ResolveNames()
{
    if (cShaderPFBase::ResolveNames() != 1 || FindSampler(sampler_, "g_Sampler0") != 1) {
        return 0;
    }
    sampler_.SetMinFilter(D3DTEXF_LINEAR);
    sampler_.SetMipFilter(D3DTEXF_LINEAR);
    sampler_.SetMagFilter(D3DTEXF_LINEAR);
    return 1;
}

void cShaderCharacter::Release()
{
    uvPos_.Reset();
    cShaderPFT::Release();
}

int cShaderCharacter::ResolveNames()
{
    return cShaderPFT::ResolveNames() == 1 && FindParameter(uvPos_, "g_UVPos") == 1 ? 1 : 0;
}

} // namespace Hw
