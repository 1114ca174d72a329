/*
 * Holds small shader programs as assembly text, each paired with a GLSL body that does the same
 * job, and a table that joins both with the constants they read. One path assembles a table entry
 * into a blob; the other gives any pack program a stock vertex or pixel body under its own kind
 * and constants, and gathers such blobs into a pack. A change to one text of a pair has to be made
 * in its twin as well.
 */
#include "shaderasm/ShaderAsmPrograms.h"

#include "shaderasm/ShaderAsm.h"
#include "shaderpack/ShaderPackBuild.h"

namespace {

// Pieces the vertex programs share: outputs, and position times c0..c3.
const char* const kVertexOutputs = R"(dcl_position o0
dcl_texcoord0 o1
dcl_color0 o2
)";
// Each dp4 yields one component of the clip position, so c0 to c3 hold the matrix by rows.
// Programs that use this piece must declare the position as v0.
const char* const kToScreen = R"(dp4 o0.x, v0, c0
dp4 o0.y, v0, c1
dp4 o0.z, v0, c2
dp4 o0.w, v0, c3
)";
// The GLSL form of kToScreen: vc[n] stands where the assembly has cn, and the body must name its
// position inPosition.
const char* const kGlslToScreen = R"(    gl_Position = vec4(dot(inPosition, vc[0]), dot(inPosition, vc[1]), dot(inPosition, vc[2]), dot(inPosition, vc[3]));
)";

// Each shared piece ends in a line break, so the text joined after it starts on a line of its own.
const std::string kTransformVertex = std::string(R"(vs_3_0
dcl_position v0
dcl_texcoord0 v1
dcl_color0 v2
)") + kVertexOutputs + kToScreen + R"(mov o1, v1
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

// rep takes its count from i0.x, so c4 is added four times: a c4.x of 0.25 ends as 1.0. When b0 is
// set, x is then put back to 0 while y, z and w keep their sums.
const std::string kLoopVertex = std::string(R"(vs_3_0
def c10, 0.0, 0.0, 0.0, 0.0
defi i0, 4, 0, 1, 0
dcl_position v0
dcl_texcoord0 v1
)") + kVertexOutputs + kToScreen + R"(mov r0, c10
rep i0
add r0, r0, c4
endrep
if b0
mov r0.x, c10.x
endif
mov o1, v1
mov o2, r0
)";

// Each bone takes three registers from c10 on, so the index is multiplied by c200.x. Bone 2 gives
// a0.x = 6 and reads c16, c17 and c18. Three rows yield only x, y and z, so w is filled with the
// 1.0 of c200.y before the view projection.
const std::string kSkinVertex = std::string(R"(vs_3_0
def c200, 3.0, 1.0, 0.0, 0.0
dcl_position v0
dcl_blendindices v1
dcl_texcoord0 v2
dcl_color0 v3
)") + kVertexOutputs + R"(mul r0.x, v1.x, c200.x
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

// texldl takes the mip level from the coordinate's w; clearing z and w from c8 makes it read level
// 0.
const std::string kFetchVertex = std::string(R"(vs_3_0
def c8, 0.0, 0.0, 0.0, 0.0
dcl_position v0
dcl_texcoord0 v1
dcl_2d s0
)") + kVertexOutputs + kToScreen + R"(mov r0.xy, v1
mov r0.zw, c8
texldl r1, r0, s0
mov o1, v1
mov o2, r1
)";

// Address 0 picks c20 and 1 picks c21. Only these two registers are defined here, so the blend
// index has to be 0 or 1.
const std::string kTableVertex = std::string(R"(vs_3_0
def c20, 1.0, 0.0, 0.0, 1.0
def c21, 0.0, 0.5, 1.0, 0.5
dcl_position v0
dcl_blendindices v1
dcl_texcoord0 v2
)") + kVertexOutputs + kToScreen + R"(mova a0.x, v1.x
mov o2, c20[a0.x]
mov o1, v2
)";

// Writes an eighth of the pixel position to x and y, so pixel 4 gives 0.5. z is 1 when vFace is
// not negative and 0 otherwise; the mov to zw must come before the cmp, which replaces z and
// leaves w at 1.
const char* const kPositionPixel = R"(ps_3_0
def c0, 0.125, 0.125, 0.0, 1.0
dcl vPos.xy
dcl vFace
mul r0.xy, vPos, c0
mov r0.zw, c0
cmp r0.z, vFace, c0.w, c0.z
mov oC0, r0
)";

// The GLSL twins: the same jobs written by hand as bodies (their varyings
// are vTexcoord and vColour).
const std::string kTransformGlsl = std::string(R"(
layout(location = 0) in vec4 inPosition;
layout(location = 8) in vec4 inTexcoord;
layout(location = 4) in vec4 inColour;
out vec4 vTexcoord;
out vec4 vColour;
void main()
{
)") + kGlslToScreen + R"(    vTexcoord = inTexcoord;
    vColour = inColour;
}
)";

// The loop count of 4 is written out here, where the assembly takes it from i0; vb[0].x plays the
// part of b0.
const std::string kLoopGlsl = std::string(R"(
layout(location = 0) in vec4 inPosition;
layout(location = 8) in vec4 inTexcoord;
out vec4 vTexcoord;
out vec4 vColour;
void main()
{
)") + kGlslToScreen + R"(    vec4 r = vec4(0.0);
    for (int k = 0; k < 4; ++k) {
        r = r + vc[4];
    }
    if (vb[0].x != 0) {
        r.x = 0.0;
    }
    vTexcoord = inTexcoord;
    vColour = r;
}
)";

// Adding 0.5 before floor rounds to the nearest whole number, as mova does: bone 2 gives
// floor(6.5) = 6 and so rows 16 to 18.
const char* const kSkinGlsl = R"(
layout(location = 0) in vec4 inPosition;
layout(location = 2) in vec4 inBones;
layout(location = 8) in vec4 inTexcoord;
layout(location = 4) in vec4 inColour;
out vec4 vTexcoord;
out vec4 vColour;
void main()
{
    int b = int(floor(inBones.x * 3.0 + 0.5));
    vec4 p = vec4(dot(inPosition, vc[10 + b]), dot(inPosition, vc[11 + b]), dot(inPosition, vc[12 + b]), 1.0);
    gl_Position = vec4(dot(p, vc[0]), dot(p, vc[1]), dot(p, vc[2]), dot(p, vc[3]));
    vTexcoord = inTexcoord;
    vColour = inColour;
}
)";

// The explicit level 0.0 matches the cleared w of the assembly's texldl.
const std::string kFetchGlsl = std::string(R"(
layout(binding = 17) uniform sampler2D vs0;
layout(location = 0) in vec4 inPosition;
layout(location = 8) in vec4 inTexcoord;
out vec4 vTexcoord;
out vec4 vColour;
void main()
{
)") + kGlslToScreen + R"(    vTexcoord = inTexcoord;
    vColour = textureLod(vs0, inTexcoord.xy, 0.0);
}
)";

// kTable repeats the values of c20 and c21, so the two have to be changed together.
const std::string kTableGlsl = std::string(R"(
layout(location = 0) in vec4 inPosition;
layout(location = 2) in vec4 inBones;
layout(location = 8) in vec4 inTexcoord;
out vec4 vTexcoord;
out vec4 vColour;
const vec4 kTable[2] = vec4[2](vec4(1.0, 0.0, 0.0, 1.0), vec4(0.0, 0.5, 1.0, 0.5));
void main()
{
)") + kGlslToScreen + R"(    vTexcoord = inTexcoord;
    vColour = kTable[int(inBones.x)];
}
)";

// Direct3D's pixel position is the pixel's whole coordinates; front faces are clockwise.
const char* const kPositionGlsl = R"(
void main()
{
    oC0 = vec4((gl_FragCoord.xy - 0.5) * 0.125, gl_FrontFacing ? 1.0 : 0.0, 1.0);
}
)";

const char* const kModulateGlsl = R"(
layout(binding = 0) uniform sampler2D s0;
in vec4 vTexcoord;
in vec4 vColour;
void main()
{
    vec4 r = texture(s0, vTexcoord.xy) * pc[5];
    oC0 = r * vColour;
}
)";

// The comparison is strict, like texkill's, so a texcoord x of exactly 0.5 is kept in both forms.
const char* const kKillGlsl = R"(
in vec4 vTexcoord;
in vec4 vColour;
void main()
{
    if (vTexcoord.x - 0.5 < 0.0) {
        discard;
    }
    oC0 = vColour;
}
)";

// At three registers a bone the palette covers c10 to c33, clear of c0 to c3 and of c200 in the
// skin program.
constexpr UINT kPaletteBones = 8;

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const cShaderAsmProgram& AsmProgram(eAsmProgram which)
{
    static const cShaderAsmProgram kPrograms[] = {
        {"TransformVertex", kTransformVertex, kTransformGlsl, {ShaderBlobMatrix("g_WorldViewProj", 0, false)}},
        {"ModulatePixel", kModulatePixel, kModulateGlsl, {ShaderBlobVector("g_Colour", 5), ShaderBlobSampler("g_Sampler0", 0)}},
        {"KillPixel", kKillPixel, kKillGlsl, {}},
        {"LoopVertex",
         kLoopVertex,
         kLoopGlsl,
         {ShaderBlobMatrix("g_WorldViewProj", 0, false), ShaderBlobVector("g_Step", 4)}},
        {"SkinVertex",
         kSkinVertex,
         kSkinGlsl,
         {ShaderBlobMatrix("g_ViewProj", 0, false),
          ShaderBlobMatrix("g_Palette", 10, false, kPaletteBones, 3, 4)}},
        {"FetchVertex",
         kFetchVertex,
         kFetchGlsl,
         {ShaderBlobMatrix("g_WorldViewProj", 0, false), ShaderBlobSampler("g_VertexSampler", 0)}},
        {"TableVertex",
         kTableVertex,
         kTableGlsl,
         {ShaderBlobMatrix("g_WorldViewProj", 0, false), ShaderBlobVector("g_Table", 20, 4, 2)}},
        {"PositionPixel", kPositionPixel, kPositionGlsl, {}},
    };
    // Checks only the number of rows. Their order must follow eAsmProgram too, since the
    // enumerator is the index; Count itself is no valid argument.
    static_assert(sizeof(kPrograms) / sizeof(kPrograms[0]) == static_cast<std::size_t>(eAsmProgram::Count));
    return kPrograms[static_cast<std::size_t>(which)];
}

std::vector<DWORD> AsmProgramBlob(eAsmProgram which, std::string* error)
{
    const cShaderAsmProgram& p = AsmProgram(which);
    return AssembleShaderBlob(p.text, p.constants, error);
}

// The instructions come from one of two fixed programs, chosen by kind; only the kind and the
// constant table are the program's own. The result is empty, with `error` set, when assembly
// fails.
std::vector<DWORD> ByteCodeProgramBlob(const cPackProgram& program, std::string* error)
{
    eGpuShaderKind kind;
    std::vector<DWORD> instructions;
    const bool vertex = program.kind == eGpuShaderKind::Vertex;
    if (!AssembleShaderInstructions(vertex ? kTransformVertex : kModulatePixel, &kind, &instructions, error)) {
        return {};
    }
    return WriteShaderBlob(program.kind, program.constants, instructions);
}

// All or nothing: the first program without a blob ends the build, and *pack is written only once
// every member is made.
bool BuildByteCodeShaderPack(const std::vector<cPackProgram>& programs, fixtures::Bytes* pack, std::string* error)
{
    std::vector<fixtures::DatMember> members;
    for (const cPackProgram& p : programs) {
        const std::vector<DWORD> blob = ByteCodeProgramBlob(p, error);
        if (blob.empty()) {
            return false;
        }
        AddShaderPackMember(p, blob, &members);
    }
    *pack = fixtures::BuildDat(members);
    return true;
}
