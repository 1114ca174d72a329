#include "shaderasm/ShaderAsmPrograms.h"

#include "shaderasm/ShaderAsm.h"
#include "shaderpack/ShaderPackBuild.h"

namespace {

const char* const kTransformVertex = R"(vs_3_0
dcl_position v0
dcl_texcoord0 v1
dcl_color0 v2
dcl_position o0
dcl_texcoord0 o1
dcl_color0 o2
dp4 o0.x, v0, c0
dp4 o0.y, v0, c1
dp4 o0.z, v0, c2
dp4 o0.w, v0, c3
mov o1, v1
mov o2, v2
)";

const char* const kModulatePixel = R"(ps_3_0
dcl_texcoord0 v0
dcl_color0 v1
dcl_2d s0
texld r0, v0, s0
mul r0, r0, c5
mul oC0, r0, v1
)";

const char* const kKillPixel = R"(ps_3_0
def c0, -0.5, 0.0, 0.0, 0.0
dcl_texcoord0 v0
dcl_color0 v1
add r0, v0.x, c0.x
texkill r0
mov oC0, v1
)";

const char* const kLoopVertex = R"(vs_3_0
def c10, 0.0, 0.0, 0.0, 0.0
defi i0, 4, 0, 1, 0
dcl_position v0
dcl_texcoord0 v1
dcl_position o0
dcl_texcoord0 o1
dcl_color0 o2
dp4 o0.x, v0, c0
dp4 o0.y, v0, c1
dp4 o0.z, v0, c2
dp4 o0.w, v0, c3
mov r0, c10
rep i0
add r0, r0, c4
endrep
if b0
mov r0.x, c10.x
endif
mov o1, v1
mov o2, r0
)";

const char* const kSkinVertex = R"(vs_3_0
def c200, 3.0, 1.0, 0.0, 0.0
dcl_position v0
dcl_blendindices v1
dcl_texcoord0 v2
dcl_color0 v3
dcl_position o0
dcl_texcoord0 o1
dcl_color0 o2
mul r0.x, v1.x, c200.x
mova a0.x, r0.x
dp4 r1.x, v0, c10[a0.x]
dp4 r1.y, v0, c11[a0.x]
dp4 r1.z, v0, c12[a0.x]
mov r1.w, c200.y
dp4 o0.x, r1, c0
dp4 o0.y, r1, c1
dp4 o0.z, r1, c2
dp4 o0.w, r1, c3
mov o1, v2
mov o2, v3
)";

constexpr UINT kPaletteBones = 8;

} // namespace

const cShaderAsmProgram& AsmProgram(eAsmProgram which)
{
    static const cShaderAsmProgram kPrograms[] = {
        {"TransformVertex", kTransformVertex, {ShaderBlobMatrix("g_WorldViewProj", 0, false)}},
        {"ModulatePixel", kModulatePixel, {ShaderBlobVector("g_Colour", 5), ShaderBlobSampler("g_Sampler0", 0)}},
        {"KillPixel", kKillPixel, {}},
        {"LoopVertex",
         kLoopVertex,
         {ShaderBlobMatrix("g_WorldViewProj", 0, false), ShaderBlobVector("g_Step", 4)}},
        {"SkinVertex",
         kSkinVertex,
         {ShaderBlobMatrix("g_ViewProj", 0, false),
          ShaderBlobMatrix("g_Palette", 10, false, kPaletteBones, 3, 4)}},
    };
    static_assert(sizeof(kPrograms) / sizeof(kPrograms[0]) == static_cast<std::size_t>(eAsmProgram::Count));
    return kPrograms[static_cast<std::size_t>(which)];
}

std::vector<DWORD> AsmProgramBlob(eAsmProgram which, std::string* error)
{
    const cShaderAsmProgram& p = AsmProgram(which);
    return AssembleShaderBlob(p.text, p.constants, error);
}

bool BuildByteCodeShaderPack(const std::vector<cPackProgram>& programs, fixtures::Bytes* pack, std::string* error)
{
    eGpuShaderKind kind;
    std::vector<DWORD> vertex, pixel;
    if (!AssembleShaderInstructions(kTransformVertex, &kind, &vertex, error) ||
        !AssembleShaderInstructions(kModulatePixel, &kind, &pixel, error)) {
        return false;
    }
    std::vector<fixtures::DatMember> members;
    for (const cPackProgram& p : programs) {
        AddShaderPackMember(p, WriteShaderBlob(p.kind, p.constants, p.kind == eGpuShaderKind::Vertex ? vertex : pixel),
                            &members);
    }
    *pack = fixtures::BuildDat(members);
    return true;
}
