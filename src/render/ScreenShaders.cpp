/*
 * Owns one static instance of each screen shader, or one per variant, and hands out references to
 * them through plain accessors. CreateAll builds the screen set in sequence and ReleaseAll undoes
 * it, with g_created recording whether the whole set was built. The four simple shaders form a
 * second group with its own create and release pair, which that flag does not cover. The
 * ambient-occlusion setters touch no instance here; they update the frame inputs kept by
 * cFilterShaderSSAO.
 */
#include "render/ScreenShaders.h"

#include "hw/debug/HwDebug.h"
#include "render/shader/ShaderPack.h"

#include <cstring>
#include <string>

namespace {

cFilterShader00 g_filter00;
cFilterShader01 g_filter01;
cFilterShader02 g_filter02;
cFilterShader03 g_filter03;
cFilterShader04 g_filter04;
cFilterShader05 g_filter05;
cFilterShader06 g_filter06;
cFilterShader07 g_filter07;
cFilterShader08 g_filter08[cFilterShader08::kVariants];
cFilterShaderShadow g_filterShadow[cFilterShaderShadow::kVariants];
cFilterShaderVideo g_video;
cFilterShaderCopyTex g_copyTex;
cFilterShaderCopyTexNoAlpha g_copyTexNoAlpha;
cFilterShaderBlendCubeTex g_blendCubeTex;
cModelShaderBlur g_motionBlur;
cModelShaderBlurCM g_motionBlurCM[cModelShaderBlurCM::kVariants];
cFilterShaderSSAO g_ssao;
// True only between a CreateAll that reached its end and the next ReleaseAll. After a partial
// creation it stays false, even though some shaders already exist.
bool g_created = false;

Hw::cShaderPF g_shaderPF;
Hw::cShaderPFV g_shaderPFV;
Hw::cShaderPFT g_shaderPFT;
Hw::cShaderCharacter g_shaderCharacter;

// N is deduced from the array, so the bound always matches its size. An index of -1 or N gives
// instances[0], never a read outside the array.
template <class T, int N>
T& Variant(T (&instances)[N], int variant)
{
    return instances[variant >= 0 && variant < N ? variant : 0];
}

// Only exactly 1 counts as success: a result of 0, -1 or 2 is logged under the given name and
// comes back as 0.
int Check(int result, const char* what)
{
    if (result != 1) {
        HwDebugPrint("[ScreenShaders] %s: creation failed\n", what);
    }
    return result == 1 ? 1 : 0;
}

// Source "<fxName>" when the pack holds it and it compiles, else the
// precompiled pair of the same base name.
int CreateSimple(Hw::cShaderPFBase& shader, const char* fxName)
{
    std::size_t bytes = 0;
    const void* text = FindShaderFile(fxName, &bytes);
    if (text != nullptr && shader.CreateFromText(static_cast<const char*>(text), bytes) == 1) {
        return 1;
    }
    // Reached when the text is absent or did not compile; releasing first lets the precompiled
    // pair start from a released shader.
    shader.Release();
    // Drops the last three characters without checking them, so fxName must end in ".fx":
    // "HwShaderPF.fx" (13 characters) becomes "HwShaderPF", and the lookups below ask for
    // "HwShaderPF.vso" and "HwShaderPF.pso".
    std::string base(fxName, std::strlen(fxName) - std::strlen(".fx"));
    std::size_t vsBytes = 0, psBytes = 0;
    const void* vs = FindShaderFile((base + ".vso").c_str(), &vsBytes);
    const void* ps = FindShaderFile((base + ".pso").c_str(), &psBytes);
    // One program without the other is useless, so a single missing half fails the shader;
    // Check(0, ...) logs it and yields 0.
    if (vs == nullptr || ps == nullptr) {
        return Check(0, fxName);
    }
    return Check(shader.CreateFromPrograms(vs, vsBytes, ps, psBytes), fxName);
}

} // namespace

namespace ScreenShaders {

int CreateAll()
{
    // Makes a repeated call start afresh, and clears g_created so that each early return below
    // leaves Created() false.
    ReleaseAll();
    // The || chain stops at the first failure, so later shaders are not attempted and only one
    // message is printed.
    if (!Check(g_filter00.Create(), "Filter00") || !Check(g_filter01.Create(), "Filter01") ||
        !Check(g_filter02.Create(), "Filter02") || !Check(g_filter03.Create(), "Filter03") ||
        !Check(g_filter04.Create(), "Filter04") || !Check(g_filter05.Create(), "Filter05") ||
        !Check(g_filter06.Create(), "Filter06") || !Check(g_filter07.Create(), "Filter07")) {
        return 0;
    }
    // Slot v is created as variant v; Filter08(v) relies on that match.
    for (int v = 0; v < cFilterShader08::kVariants; ++v) {
        if (!Check(g_filter08[v].Create(v), "Filter08")) {
            return 0;
        }
    }
    for (int v = 0; v < cFilterShaderShadow::kVariants; ++v) {
        if (!Check(g_filterShadow[v].Create(v), "filtershadow")) {
            return 0;
        }
    }
    if (!Check(g_video.Create(), "smp_video_yuv_rgb_conv_shader_vs") ||
        !Check(g_copyTex.Create(), "FilterShaderCopyTex") ||
        !Check(g_copyTexNoAlpha.Create(), "filtershadercopytexnousealpha") ||
        !Check(g_blendCubeTex.Create(), "FilterShaderBlendCubeTex") ||
        !Check(g_motionBlur.Create(), "ModelShaderBlur")) {
        return 0;
    }
    for (int v = 0; v < cModelShaderBlurCM::kVariants; ++v) {
        if (!Check(g_motionBlurCM[v].Create(v), "ModelShaderBlurCM")) {
            return 0;
        }
    }
    if (!Check(g_ssao.Create(), "FilterShaderSSAO")) {
        return 0;
    }
    g_created = true;
    return 1;
}

// CreateAll calls this before anything has been created and after partial failures, so each
// Release here must accept a shader that holds nothing.
void ReleaseAll()
{
    g_filter00.Release();
    g_filter01.Release();
    g_filter02.Release();
    g_filter03.Release();
    g_filter04.Release();
    g_filter05.Release();
    g_filter06.Release();
    g_filter07.Release();
    for (cFilterShader08& s : g_filter08) {
        s.Release();
    }
    for (cFilterShaderShadow& s : g_filterShadow) {
        s.Release();
    }
    g_video.Release();
    g_copyTex.Release();
    g_copyTexNoAlpha.Release();
    g_blendCubeTex.Release();
    g_motionBlur.Release();
    for (cModelShaderBlurCM& s : g_motionBlurCM) {
        s.Release();
    }
    g_ssao.Release();
    g_created = false;
}

bool Created()
{
    return g_created;
}

// The accessors do not check for creation. The references stay valid across a release and a new
// creation, because the instances are static and only their contents change.
cFilterShader00& Filter00() { return g_filter00; }
cFilterShader01& Filter01() { return g_filter01; }
cFilterShader02& Filter02() { return g_filter02; }
cFilterShader03& Filter03() { return g_filter03; }
cFilterShader04& Filter04() { return g_filter04; }
cFilterShader05& Filter05() { return g_filter05; }
cFilterShader06& Filter06() { return g_filter06; }
cFilterShader07& Filter07() { return g_filter07; }
cFilterShader08& Filter08(int variant) { return Variant(g_filter08, variant); }
cFilterShaderShadow& FilterShadow(int variant) { return Variant(g_filterShadow, variant); }
cFilterShaderVideo& Video() { return g_video; }
cFilterShaderCopyTex& CopyTex() { return g_copyTex; }
cFilterShaderCopyTexNoAlpha& CopyTexNoAlpha() { return g_copyTexNoAlpha; }
cFilterShaderBlendCubeTex& BlendCubeTex() { return g_blendCubeTex; }
cModelShaderBlur& MotionBlur() { return g_motionBlur; }
cModelShaderBlurCM& MotionBlurCM(int variant) { return Variant(g_motionBlurCM, variant); }
cFilterShaderSSAO& Ssao() { return g_ssao; }

void SetSsaoFrameGlobals(const float* projection, float depthNear, float depthFar)
{
    // Starts from the current inputs because SetSsaoCamera fills other fields of the same
    // structure; writing a fresh one would wipe them.
    cSsaoFrameInputs in = cFilterShaderSSAO::FrameInputs();
    // A null projection keeps the previous matrix while the depth range is still replaced.
    if (projection != nullptr) {
        std::memcpy(in.projection, projection, sizeof(in.projection));
    }
    in.depthNear = depthNear;
    in.depthFar = depthFar;
    cFilterShaderSSAO::SetFrameInputs(in);
}

void SetSsaoCamera(bool hasCamera, float cameraNear, float cameraFar)
{
    cSsaoFrameInputs in = cFilterShaderSSAO::FrameInputs();
    // The clip distances are stored even when hasCamera is false, so a reader has to test the flag
    // first.
    in.hasCamera = hasCamera;
    in.cameraNear = cameraNear;
    in.cameraFar = cameraFar;
    cFilterShaderSSAO::SetFrameInputs(in);
}

int CreateSimpleShaders()
{
    ReleaseSimpleShaders();
    // Evaluation stops at the first failure, and the shaders created before it remain until
    // ReleaseSimpleShaders or another call here.
    return CreateSimple(g_shaderPF, "HwShaderPF.fx") == 1 && CreateSimple(g_shaderPFV, "HwShaderPFV.fx") == 1 &&
                   CreateSimple(g_shaderPFT, "HwShaderPFT.fx") == 1 &&
                   CreateSimple(g_shaderCharacter, "HwShaderCharacter.fx") == 1
               ? 1
               : 0;
}

void ReleaseSimpleShaders()
{
    g_shaderPF.Release();
    g_shaderPFV.Release();
    g_shaderPFT.Release();
    g_shaderCharacter.Release();
}

Hw::cShaderPF& ShaderPF() { return g_shaderPF; }
Hw::cShaderPFV& ShaderPFV() { return g_shaderPFV; }
Hw::cShaderPFT& ShaderPFT() { return g_shaderPFT; }
Hw::cShaderCharacter& ShaderCharacter() { return g_shaderCharacter; }

} // namespace ScreenShaders
