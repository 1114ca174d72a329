/*
 * Generates the model shaders' vertex and pixel programs from two GLSL templates. Each variant is
 * first reduced to a cBody, a set of switches that Defines prints as #define lines in front of
 * both templates. Table variants derive their switches from their ModelShaderDesc row, while pass
 * programs spell them out in PassProgramSpecs together with named constants. AddPair turns each
 * result into two pack programs under one name.
 */
#include "shaderpack/ModelPrograms.h"

#include "render/shader/desc/ModelShaderDesc.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using ModelShaderDesc::cModelShaderDesc;
using ModelShaderDesc::eProgramKind;

// What a body computes (ZV_MODE).
enum eMode { kColour = 0, kDepth = 1, kDepthTex = 2, kShadowDepth = 3, kShadowDepthTex = 4, kReceiver = 5 };
// Where a rigid body's matrices come from (ZV_RIGID).
enum eRigid {
    kRigidWorld = 0,     // world c16, world x view c20, world x view-projection c24
    kRigidViewProj = 1,  // world x view c20, projection c4
    kRigidCaster = 2,    // world c16, the shadow view-projection c28
    kRigidNamed = 3,     // a named world x view-projection at ZV_CLIP
};

// Registers of the pass programs' named constants: off VS c0..c39 and PS
// c194, which the numbered variants drawn in the same passes read.
constexpr UINT kWorldArrayRegister = 40;
// 48 matrices of 4 registers from c40 fill c40..c231, which is why the next named matrix starts at
// c232. Changing either number moves everything after it.
constexpr UINT kWorldArrayMatrices = 48;
constexpr UINT kPassMatrixRegister = 232;
constexpr UINT kSecondMatrixRegister = 236;
constexpr UINT kMarginRegister = 240;
constexpr UINT kVtxTextureRegister = 241; // W, H, StartH
constexpr UINT kColourRegister = 0;       // PS: colour, fog, near, far
constexpr int kShadowViewProjRegister = 28;
constexpr int kViewProjRegister = 8;

// The switches of one program pair. Register fields start at -1 because 0 is a real register:
// kColourRegister is 0.
struct cBody {
    int skinned = 0;
    int boneStride = 3; // registers a bone: palette rows 3, g_WorldArray 4
    int rigid = kRigidWorld;
    int clip = kViewProjRegister;
    int mode = kColour;
    int baseSampler = 0;
    int uv = -1, colour = -1, secondColour = -1;
    int fog = -1, fogVsNear = -1, fogVsColour = -1;
    int light = -1, lightCount = 0;
    int translucent = 0;
};

// Prints every switch, defaults included, so both templates see a value for each name. A new cBody
// field reaches the GLSL only through a line here.
std::string Defines(const cBody& b)
{
    std::ostringstream out;
    const auto def = [&](const char* name, int v) { out << "#define " << name << ' ' << v << '\n'; };
    def("ZV_SKINNED", b.skinned);
    def("ZV_BONE_STRIDE", b.boneStride);
    def("ZV_RIGID", b.rigid);
    def("ZV_CLIP", b.clip);
    def("ZV_MODE", b.mode);
    def("ZV_BASE_SAMPLER", b.baseSampler);
    def("ZV_UV", b.uv);
    def("ZV_COLOUR", b.colour);
    def("ZV_SECOND_COLOUR", b.secondColour);
    def("ZV_FOG", b.fog);
    def("ZV_FOG_VS_NEAR", b.fogVsNear);
    def("ZV_FOG_VS_COLOUR", b.fogVsColour);
    def("ZV_LIGHT", b.light);
    def("ZV_LIGHTS", b.lightCount);
    def("ZV_TRANSLUCENT", b.translucent);
    return out.str();
}

// The list ends at -1 or at kMaxSamplers. Registers from 16 up are passed over, since pixel
// samplers are s0..s15: {17, 2, -1} gives 2. With no pixel sampler the result is 0.
int FirstPixelSampler(const cModelShaderDesc& d)
{
    for (int i = 0; i < ModelShaderDesc::kMaxSamplers && d.samplerRegisters[i] != -1; ++i) {
        if (d.samplerRegisters[i] < 16)
            return d.samplerRegisters[i];
    }
    return 0;
}

cBody BodyOf(const cModelShaderDesc& d)
{
    cBody b;
    b.skinned = d.skinned;
    b.baseSampler = FirstPixelSampler(d);
    const eProgramKind kind = d.program.kind;
    // Casters and receivers return early, so their texture, colour and light switches keep the
    // cBody defaults. A caster also swaps in the shadow view-projection at c28 for clipping.
    if (kind == eProgramKind::kCaster) {
        b.mode = kShadowDepth;
        b.rigid = kRigidCaster;
        b.clip = kShadowViewProjRegister;
        return b;
    }
    if (kind == eProgramKind::kReceiver) {
        b.mode = kReceiver;
        b.fog = d.program.fog;
        return b;
    }
    // A variant whose first vertex register is c20 supplies world x view and projection apart; the
    // others start from the world matrix at c16.
    b.rigid = d.vsRegisters[0] == 20 ? kRigidViewProj : kRigidWorld;
    b.uv = d.program.uv;
    b.colour = d.program.colour;
    b.secondColour = d.program.secondColour;
    b.fog = d.program.fog;
    b.fogVsNear = d.program.fogVsNear;
    b.fogVsColour = d.program.fogVsColour;
    b.light = d.program.light;
    b.lightCount = d.program.lightCount;
    b.translucent = d.translucent;
    return b;
}

// The depth-texture program a variant draws with while its override is on.
cBody OverrideBodyOf(const cModelShaderDesc& d)
{
    cBody b;
    b.skinned = d.skinned;
    b.rigid = kRigidWorld;
    // overrideProgram must not be null here, as a std::string is built from it; the caller checks
    // first.
    const std::string name = d.overrideProgram;
    // The mode follows from the program's name: one containing "NoAlpha" writes depth without the
    // texture, any other gets the textured depth body. The base sampler stays s0 whatever the
    // variant's own list says.
    b.mode = name.find("NoAlpha") != std::string::npos ? kDepth : kDepthTex;
    return b;
}

// A pass program: its switches plus the constants it declares by name for each stage.
struct cPassProgramSpec {
    const char* name;
    cBody body;
    std::vector<cShaderBlobConstant> vs, ps;
};

// One column wide, yet it still occupies a whole register.
cShaderBlobConstant Scalar(const char* name, UINT reg)
{
    return ShaderBlobVector(name, reg, 1);
}

// Bones take 4 registers here because g_WorldArray holds whole matrices, not 4 x 3 palette rows.
// Any colour register, 0 included, makes the body translucent; -1 leaves it opaque.
cBody Pass(int skinned, int mode, int clip, int colour = -1, int fog = -1)
{
    cBody b;
    b.skinned = skinned;
    b.boneStride = 4;
    b.rigid = kRigidNamed;
    b.clip = clip;
    b.mode = mode;
    b.colour = colour;
    b.fog = fog;
    b.translucent = colour >= 0 ? 1 : 0;
    return b;
}

// Builds the list afresh on each call, so a caller may move the constants out of what it gets.
std::vector<cPassProgramSpec> PassProgramSpecs()
{
    const cShaderBlobConstant worldArray = ShaderBlobMatrix("g_WorldArray", kWorldArrayRegister, true, kWorldArrayMatrices);
    const cShaderBlobConstant wvp = ShaderBlobMatrix("g_WorldViewProj", kPassMatrixRegister);
    const cShaderBlobConstant margin = ShaderBlobVector("margin", kMarginRegister, 3);
    const cShaderBlobConstant colour = ShaderBlobVector("g_MatrialColor", kColourRegister);
    const std::vector<cShaderBlobConstant> fog = {ShaderBlobVector("fog", kColourRegister + 1, 3),
                                                  Scalar("fognear", kColourRegister + 2),
                                                  Scalar("fogfar", kColourRegister + 3)};
    const cShaderBlobConstant s0 = ShaderBlobSampler("g_Sampler0", 0);
    const cShaderBlobConstant t0 = ShaderBlobSampler("g_Texture0", 0);
    // The defines take int while registers are UINT; colour is c0 and fog c1, with fognear and
    // fogfar following at c2 and c3.
    const int c = static_cast<int>(kColourRegister);
    const int f = c + 1;
    const int named = static_cast<int>(kPassMatrixRegister);
    std::vector<cShaderBlobConstant> shadowPs = {colour, s0, ShaderBlobSampler("g_Sampler1", 1),
                                                 ShaderBlobSampler("g_Sampler2", 2)};
    shadowPs.insert(shadowPs.end(), fog.begin(), fog.end());
    // The clip argument must match the table beside it: a body clipping at c232 or c236 declares a
    // matrix there. Those clipping at c8, c24 or c28 read registers set for the numbered variants
    // and so name no such matrix.
    return {
        {"ModelShaderWeight", Pass(1, kColour, kViewProjRegister), {worldArray}, {s0}},
        {"ModelShaderFixed", Pass(0, kColour, named), {wvp}, {s0}},
        {"ModelShaderWeightDepth", Pass(1, kDepth, kViewProjRegister), {worldArray}, {}},
        {"ModelShaderFixedDepth", Pass(0, kDepth, named), {wvp}, {}},
        {"ModelShaderWeightDepthTex", Pass(1, kDepthTex, kViewProjRegister), {worldArray}, {s0}},
        {"ModelShaderFixedDepthTex", Pass(0, kDepthTex, named), {wvp}, {s0}},
        {"ModelShaderWeightShadowDepthTex", Pass(1, kShadowDepthTex, kShadowViewProjRegister), {worldArray}, {t0}},
        {"ModelShaderFixedShadowDepthTex", Pass(0, kShadowDepthTex, named),
         {ShaderBlobMatrix("g_ShadowViewProjection", kPassMatrixRegister)}, {t0}},
        {"ModelShaderShadowFixed", Pass(0, kColour, 24, c, f), {margin}, shadowPs},
        {"ModelShaderShadowWeight", Pass(1, kColour, static_cast<int>(kSecondMatrixRegister), c, f),
         {worldArray, ShaderBlobMatrix("g_ShadowViewProj", kSecondMatrixRegister), margin}, shadowPs},
        {"ModelShaderShadowSrcWeight", Pass(1, kColour, kViewProjRegister, c), {worldArray, margin}, {colour, s0}},
        {"ModelShaderShadowSrcFixed", Pass(0, kColour, 24, c), {}, {colour, s0}},
        {"ModelShaderBlurSrcWeight", Pass(1, kColour, kViewProjRegister, c),
         {worldArray, ShaderBlobMatrix("g_OldViewProjection", kSecondMatrixRegister), Scalar("g_VtxTextureW", kVtxTextureRegister),
          Scalar("g_VtxTextureH", kVtxTextureRegister + 1), Scalar("g_VtxStartH", kVtxTextureRegister + 2),
          ShaderBlobSampler("g_Sampler1", 0)},
         {colour, s0}},
    };
}

bool ReadText(const std::filesystem::path& path, std::string* text, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    if (!in) {
        *error = "cannot read " + path.string();
        return false;
    }
    *text = out.str();
    return true;
}

struct cTemplates {
    std::string vs, ps;
};

// Both halves get the same header, so their switches cannot disagree. The constant tables are
// taken by value to be moved in; the templates are only read, as later pairs reuse them.
void AddPair(const std::string& name, const cBody& body, const cTemplates& t, std::vector<cShaderBlobConstant> vs,
             std::vector<cShaderBlobConstant> ps, std::vector<cPackProgram>* programs)
{
    const std::string header = "// " + name + "\n" + Defines(body);
    cPackProgram v;
    v.name = name;
    v.kind = eGpuShaderKind::Vertex;
    v.constants = std::move(vs);
    v.glsl = header + t.vs;
    cPackProgram p;
    p.name = name;
    p.kind = eGpuShaderKind::Pixel;
    p.constants = std::move(ps);
    p.glsl = header + t.ps;
    programs->push_back(std::move(v));
    programs->push_back(std::move(p));
}

} // namespace

int ModelShaderProgramPairs()
{
    // Mirrors the loops of AddModelShaderPrograms and must change with them. The single 1 is the
    // second program of the kPls06Id row.
    int pairs = ModelShaderDesc::kNumberedCount + 1 + ModelShaderDesc::kShadowCount +
                static_cast<int>(PassProgramSpecs().size());
    // A row with an override program yields one more pair.
    for (const cModelShaderDesc& d : ModelShaderDesc::kNumberedDescs)
        pairs += d.overrideProgram != nullptr ? 1 : 0;
    return pairs;
}

bool AddModelShaderPrograms(const std::string& templateDir, std::vector<cPackProgram>* programs, std::string* error)
{
    const std::filesystem::path dir(templateDir);
    cTemplates t;
    // Reading both templates before adding pairs keeps `programs` unchanged on failure.
    if (!ReadText(dir / "ModelShader.vso.glsl", &t.vs, error) || !ReadText(dir / "ModelShader.pso.glsl", &t.ps, error))
        return false;
    for (const cModelShaderDesc& d : ModelShaderDesc::kNumberedDescs) {
        // Table variants declare no named constants, hence the empty lists; their registers are
        // fixed by the description row.
        AddPair(d.name, BodyOf(d), t, {}, {}, programs);
        // This row is packed under two names with identical bodies.
        if (d.id == ModelShaderDesc::kPls06Id)
            AddPair(ModelShaderDesc::kPls06SecondProgram, BodyOf(d), t, {}, {}, programs);
        if (d.overrideProgram != nullptr)
            AddPair(d.overrideProgram, OverrideBodyOf(d), t, {}, {}, programs);
    }
    for (const cModelShaderDesc& d : ModelShaderDesc::kShadowDescs)
        AddPair(d.name, BodyOf(d), t, {}, {}, programs);
    // The list is a temporary that lives until the loop ends, so its constant tables can be moved
    // out.
    for (cPassProgramSpec& p : PassProgramSpecs())
        AddPair(p.name, p.body, t, std::move(p.vs), std::move(p.ps), programs);
    return true;
}
