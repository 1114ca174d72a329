/*
 * Runs the screen and simple shaders against a real device and a shader pack held in memory, and
 * checks what they load, which sampler states they take and which constants reach the device. The
 * fixture installs the generated pack before each test; tests that need a failure swap in an
 * edited pack through Use before they create anything. Shaders, the current pack and the SSAO
 * inputs are global state, so TearDown puts them back for the next test. Uploaded constants are
 * checked by reading the registers back from the device.
 */
#include <gtest/gtest.h>

#include "hw/debug/HwDebug.h"
#include "hw/graphic/GraphicFixture.h"
#include "render/ScreenShaders.h"
#include "render/shader/ShaderPack.h"
#include "render/shader_pack/ShaderPackFixture.h"
#include "shaderblob/ShaderBlobWriter.h"

#include <array>
#include <functional>

using namespace shader_pack_test;

namespace {

// The device fixture is declared first, so it is destroyed last, after the pack and its bytes.
// TearDown runs before any member is destroyed, which means the global shaders are released while
// the device still exists.
class ScreenShadersTest : public ::testing::Test {
protected:
    void SetUp() override { Use(GeneratedPack()); }
    void TearDown() override
    {
        ScreenShaders::ReleaseAll();
        ScreenShaders::ReleaseSimpleShaders();
        // Clears the global pointer before the pack it refers to goes away with the fixture.
        ShaderPack::Set(nullptr);
        // These two calls undo what the SSAO test sets: the camera is switched off and the
        // projection returns to that of a default cSsaoFrameInputs.
        ScreenShaders::SetSsaoCamera(false, 0.0f, 1.0f);
        ScreenShaders::SetSsaoFrameGlobals(cSsaoFrameInputs{}.projection, 0.0f, 1.0f);
    }
    void Use(const fixtures::Bytes& bytes)
    {
        // Callers often pass a temporary from PackWith, so the bytes are first copied into the
        // member and the pack is given the member's address. Calling Use again replaces both the
        // bytes and the contents of the same pack object.
        packBytes = bytes;
        pack.Set(packBytes.data(), static_cast<std::uint32_t>(packBytes.size()));
        ShaderPack::Set(&pack);
    }
    std::array<float, 4> PixelRegister(UINT reg)
    {
        // One register is four floats; the count of 1 passed to the device is in registers, not
        // floats.
        std::array<float, 4> v{};
        f.device->GetPixelShaderConstantF(reg, v.data(), 1);
        return v;
    }
    std::array<float, 4> VertexRegister(UINT reg)
    {
        std::array<float, 4> v{};
        f.device->GetVertexShaderConstantF(reg, v.data(), 1);
        return v;
    }

    graphic_test::cGraphicFixture f;
    fixtures::Bytes packBytes;
    cDatPack pack;
};

// Every static screen shader, in creation order.
std::vector<std::pair<std::string, Hw::cShader*>> AllScreenShaders()
{
    using namespace ScreenShaders;
    // The order matters: the test for a failing CreateAll takes an entry's index as its place in
    // the creation sequence. Filter00 to Filter07 hold indices 0 to 7, Filter08 starts at 8 and
    // the shadow filters at 13, so Filter08_2 is entry 10. A new shader has to be inserted where
    // CreateAll creates it.
    std::vector<std::pair<std::string, Hw::cShader*>> all = {
        {"Filter00", &Filter00()}, {"Filter01", &Filter01()}, {"Filter02", &Filter02()}, {"Filter03", &Filter03()},
        {"Filter04", &Filter04()}, {"Filter05", &Filter05()}, {"Filter06", &Filter06()}, {"Filter07", &Filter07()}};
    for (int v = 0; v < 5; ++v) {
        all.push_back({"Filter08_" + std::to_string(v), &Filter08(v)});
    }
    for (int v = 0; v < 4; ++v) {
        all.push_back({"filtershadow_" + std::to_string(v), &FilterShadow(v)});
    }
    all.push_back({"video", &Video()});
    all.push_back({"CopyTex", &CopyTex()});
    all.push_back({"CopyTexNoAlpha", &CopyTexNoAlpha()});
    all.push_back({"BlendCubeTex", &BlendCubeTex()});
    all.push_back({"ModelShaderBlur", &MotionBlur()});
    for (int v = 0; v < 5; ++v) {
        all.push_back({"ModelShaderBlurCM" + std::to_string(v), &MotionBlurCM(v)});
    }
    all.push_back({"SSAO", &Ssao()});
    return all;
}

TEST_F(ScreenShadersTest, CreateAllOnTheGeneratedPackCreatesEveryShaderAndReleaseAllFreesThem)
{
    ASSERT_EQ(ScreenShaders::CreateAll(), 1);
    EXPECT_TRUE(ScreenShaders::Created());
    // Walks the accessors rather than a count, so a shader that was skipped is reported by its
    // name.
    for (const auto& [name, shader] : AllScreenShaders()) {
        EXPECT_NE(shader->GetVertexShader(), nullptr) << name;
        EXPECT_NE(shader->GetPixelShader(), nullptr) << name;
    }
    // Distinct variants load distinct programs.
    EXPECT_NE(ScreenShaders::Filter08(1).GetPixelShader(), ScreenShaders::Filter08(0).GetPixelShader());
    // The addresses are compared, not the programs: an index outside the range, above or below,
    // returns the very object of variant 0.
    EXPECT_EQ(&ScreenShaders::Filter08(9), &ScreenShaders::Filter08(0));
    EXPECT_EQ(&ScreenShaders::MotionBlurCM(-1), &ScreenShaders::MotionBlurCM(0));

    ScreenShaders::ReleaseAll();
    EXPECT_FALSE(ScreenShaders::Created());
    // The accessors still return their objects after the release; it is the device shaders inside
    // them that are gone.
    for (const auto& [name, shader] : AllScreenShaders()) {
        EXPECT_EQ(shader->GetVertexShader(), nullptr) << name;
    }
}

TEST_F(ScreenShadersTest, SamplersTakeTheirIndicesAndFixedStates)
{
    ASSERT_EQ(ScreenShaders::CreateAll(), 1);
    using namespace ScreenShaders;
    const struct {
        const char* what;
        // A reference to the sampler inside the shader object, so the table reads the states that
        // CreateAll left there and not a copy made earlier.
        const cSamplerState& s;
        int index, mip, min, mag, u, v;
    } cases[] = {
        {"Filter00 Texture", Filter00().TextureSampler(), 0, 0, 1, 1, 1, 1},
        {"Filter00 ColorTable", Filter00().ColorTableSampler(), 1, 0, 1, 1, 3, 3},
        {"Filter01 Texture", Filter01().TextureSampler(), 0, 2, 2, 2, 3, 3},
        {"Filter02 Texture", Filter02().TextureSampler(), 0, 2, 2, 2, 3, 3},
        {"Filter03 Texture", Filter03().TextureSampler(), 0, 0, 1, 1, 1, 1},
        {"Filter04 ColorTable", Filter04().ColorTableSampler(), 1, 0, 1, 1, 3, 3},
        {"Filter05 Texture", Filter05().TextureSampler(), 0, 2, 2, 2, 3, 3},
        {"Filter07 Texture", Filter07().TextureSampler(), 0, 2, 2, 2, 3, 3},
        {"Filter08 Texture0", Filter08(3).TextureSampler(), 0, 2, 2, 2, 3, 3},
        {"Filter08 ZTexture", Filter08(3).DepthSampler(), 1, 2, 1, 1, 3, 3},
        {"shadow ZTexture", FilterShadow(2).DepthSampler(), 1, 2, 1, 1, 3, 3},
        {"shadow ZTexture2", FilterShadow(2).Depth2Sampler(), 2, 1, 1, 1, 1, 1},
        {"video V", Video().SamplerV(), 2, 0, 1, 1, 1, 1},
        {"copy", CopyTex().TextureSampler(), 0, 2, 2, 2, 3, 3},
        {"copy no alpha", CopyTexNoAlpha().TextureSampler(), 0, 2, 2, 2, 3, 3},
        {"cube face 1", BlendCubeTex().Face1Sampler(), 1, 2, 2, 2, 3, 3},
        {"blur 0", MotionBlur().Sampler(0), 0, 1, 1, 1, 3, 3},
        {"blur 1", MotionBlur().Sampler(1), 1, 2, 2, 2, 3, 3},
        {"blur 2", MotionBlur().Sampler(2), 2, 1, 1, 1, 3, 3},
        {"blur CM 3", MotionBlurCM(4).Sampler(3), 3, 1, 1, 1, 3, 3},
        {"SSAO 2", Ssao().Sampler(2), 2, 1, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.s.index, c.index) << c.what;
        EXPECT_EQ(c.s.mipFilter, c.mip) << c.what;
        EXPECT_EQ(c.s.minFilter, c.min) << c.what;
        EXPECT_EQ(c.s.magFilter, c.mag) << c.what;
        EXPECT_EQ(c.s.addressU, c.u) << c.what;
        EXPECT_EQ(c.s.addressV, c.v) << c.what;
        // Records left at their default states keep the key of fresh storage.
        const bool set = c.mip != 1 || c.min != 1 || c.mag != 1 || c.u != 1 || c.v != 1;
        // Two rows, "shadow ZTexture2" and "SSAO 2", have 1 in all five state columns and so
        // expect key 0. For the other rows the key must equal KeyOf over the record's current
        // fields, including addressW and maxAnisotropy, which the table does not list.
        EXPECT_EQ(c.s.key, set ? cSamplerState::KeyOf(c.s.minFilter, c.s.mipFilter, c.s.magFilter, c.s.addressU,
                                                c.s.addressV, c.s.addressW, c.s.maxAnisotropy)
                             : 0u)
            << c.what;
    }
}

TEST_F(ScreenShadersTest, SetFilterSelectsLinearForOneAndPointOtherwise)
{
    ASSERT_EQ(ScreenShaders::CreateAll(), 1);
    cFilterShaderCopyTex& copy = ScreenShaders::CopyTex();
    cFilterShaderBlendCubeTex& cube = ScreenShaders::BlendCubeTex();
    cModelShaderBlurCM& blur = ScreenShaders::MotionBlurCM(2);
    // Each pair is the argument and the filter value expected from it: 1 gives 2, while 0, 2 and
    // -1 give 1. The argument 1 comes again at the end to show that a sampler can go back to
    // linear after point.
    for (const auto& [arg, filter] : {std::pair{1, 2}, {0, 1}, {2, 1}, {-1, 1}, {1, 2}}) {
        copy.SetFilter(arg);
        cube.SetFilter(arg);
        blur.SetFilter(arg);
        for (const cSamplerState* s : {&copy.TextureSampler(), &cube.Face0Sampler(), &cube.Face1Sampler(),
                                       &blur.Sampler(0), &blur.Sampler(1)}) {
            EXPECT_EQ(s->mipFilter, filter) << arg;
            EXPECT_EQ(s->minFilter, filter) << arg;
            EXPECT_EQ(s->magFilter, filter) << arg;
            // Changing the filter must leave the address mode alone.
            EXPECT_EQ(s->addressU, 3) << arg;
        }
        // The case that matters is argument 1, where samplers 0 and 1 move to 2 while samplers 2
        // and 3 have to stay at 1.
        EXPECT_EQ(blur.Sampler(2).minFilter, 1) << "sampler 2 keeps its states";
        EXPECT_EQ(blur.Sampler(3).minFilter, 1);
    }
}

TEST_F(ScreenShadersTest, VariantsOutsideTheRangeLoadTheFirstProgram)
{
    // Only the fall-back programs are in the pack.
    std::set<std::string> drop;
    // What remains of these families is filter08_0, filtershadow_0 and modelshaderblurcm4, the
    // programs of variant 0.
    for (const char* p : {"filter08_1", "filter08_2", "filter08_3", "filter08_4", "filtershadow_1",
                          "filtershadow_2", "filtershadow_3", "modelshaderblurcm8", "modelshaderblurcme",
                          "modelshaderblurcmx", "modelshaderblurcmy"}) {
        drop.insert(std::string(p) + ".vso");
        drop.insert(std::string(p) + ".pso");
    }
    Use(PackWith(drop));
    cFilterShader08 dof;
    cFilterShaderShadow shadow;
    cModelShaderBlurCM blur;
    // With the other programs dropped, a result of 1 proves that variant 0 was loaded. Variants 7,
    // -1 and 5 are out of range and fall back to it; 1 and 4 are valid variants whose own programs
    // are absent, so they fail instead of falling back.
    const struct {
        int variant, result;
    } cases[] = {{7, 1}, {-1, 1}, {0, 1}, {5, 1}, {1, 0}, {4, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(dof.Create(c.variant), c.result) << "Filter08 " << c.variant;
        EXPECT_EQ(blur.Create(c.variant), c.result) << "ModelShaderBlurCM " << c.variant;
        // The shadow filter has only variants 0 to 3, so 4 is out of range here and succeeds
        // through the fallback, although it fails for the two classes with five variants.
        EXPECT_EQ(shadow.Create(c.variant), c.variant == 4 ? 1 : c.result) << "filtershadow " << c.variant;
    }
    dof.Release();
    shadow.Release();
    blur.Release();
}

TEST_F(ScreenShadersTest, AMissingProgramOrNameStopsCreateAllAtThatClass)
{
    using namespace ScreenShaders;
    const std::vector<std::pair<std::string, Hw::cShader*>> all = AllScreenShaders();
    // Turns a name into its place in the creation order. An unknown name gives all.size(), which
    // the assertion in the loop rejects, so a misspelt row cannot pass unnoticed.
    const auto position = [&](const std::string& name) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].first == name) {
                return i;
            }
        }
        return all.size();
    };
    // Each row breaks one shader, either by dropping a member or by replacing it with a blob that
    // has a different constant table, and names the entry of AllScreenShaders at which creation
    // must stop.
    const struct {
        std::set<std::string> drop;
        std::map<std::string, fixtures::Bytes> replace;
        const char* failing;
    } cases[] = {
        {{"filter00.pso"}, {}, "Filter00"},
        {{"filter04.vso"}, {}, "Filter04"},
        {{"filter08_2.pso"}, {}, "Filter08_2"},
        {{"filtershadercopytexnousealpha.vso"}, {}, "CopyTexNoAlpha"},
        {{"modelshaderblurcmy.pso"}, {}, "ModelShaderBlurCM4"},
        {{"filtershaderssao.pso"}, {}, "SSAO"},
        // A program without one of its names.
        {{},
         {{"filter06.pso", BytesOf(WriteShaderBlob(eGpuShaderKind::Pixel, {ShaderBlobVector("g_MatrialColor", 0),
                                                                            ShaderBlobSampler("Texture[0]", 0)}))}},
         "Filter06"},
        // A name both programs declare.
        {{},
         {{"filtershaderblendcubetex.vso",
           BytesOf(WriteShaderBlob(eGpuShaderKind::Vertex,
                                   {ShaderBlobMatrix("g_WorldViewProjMatrix", 0), ShaderBlobVector("g_Rate", 4)}))}},
         "BlendCubeTex"},
    };
    for (const auto& c : cases) {
        Use(PackWith(c.drop, c.replace));
        Hw::cDebugCapture capture;
        EXPECT_EQ(CreateAll(), 0) << c.failing;
        EXPECT_FALSE(Created());
        const std::size_t at = position(c.failing);
        ASSERT_LT(at, all.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i != at) {
                // Entries before the failing one keep their shaders and later ones were never
                // reached. For Filter04, entries 0 to 3 must have a vertex shader and entries from
                // 5 on must not; the failing entry itself is not checked.
                EXPECT_EQ(all[i].second->GetVertexShader() != nullptr, i < at) << c.failing << " / " << all[i].first;
            }
        }
        EXPECT_TRUE(capture.Contains("creation failed")) << capture.Text();
        // A failed CreateAll leaves the earlier shaders in place. Without this release they would
        // still be set in the next case, and the check on entries after its failing one would
        // break.
        ReleaseAll();
    }
}

TEST_F(ScreenShadersTest, ShadowFilterIgnoresAMissingSecondDepth)
{
    // The replacement pixel program declares ZTexture but no ZTexture2. Unlike the missing names
    // in the test above, this one is optional: creation succeeds, the sampler keeps index -1 and
    // binding to it returns 0.
    Use(PackWith({}, {{"filtershadow_0.pso",
                       BytesOf(WriteShaderBlob(eGpuShaderKind::Pixel,
                                               {ShaderBlobVector("g_Param", 0), ShaderBlobVector("g_Param2", 1),
                                                ShaderBlobVector("g_MatrialColor", 2), ShaderBlobSampler("Texture0", 0),
                                                ShaderBlobSampler("ZTexture", 1)}))}}));
    cFilterShaderShadow shadow;
    EXPECT_EQ(shadow.Create(0), 1);
    EXPECT_EQ(shadow.Depth2Sampler().index, -1);
    EXPECT_EQ(shadow.BindDepth2(nullptr, 0), 0);
    shadow.Release();
}

TEST_F(ScreenShadersTest, SsaoStartsWithItsParametersAndUploadsTheFrameInputs)
{
    cFilterShaderSSAO& ssao = ScreenShaders::Ssao();
    ASSERT_EQ(ssao.Create(), 1);
    EXPECT_EQ(std::vector<float>(ssao.Params(), ssao.Params() + 4), (std::vector<float>{2.0f, 5.0f, 0.0f, 0.25f}));
    EXPECT_TRUE(ssao.Dirty()) << "no camera: the parameters are not uploaded";

    float projection[16] = {};
    projection[0] = 2.0f;
    projection[5] = 4.0f;
    // The expected register is the near value, the far value minus the near value, and the
    // reciprocals of projection[0] and projection[5]: 1, 11 - 1 = 10, 1/2 and 1/4.
    ScreenShaders::SetSsaoFrameGlobals(projection, 1.0f, 11.0f);
    // The return value of 0 reports that the parameters were not uploaded because the camera is
    // off. The frame values still reach register 202 of both the vertex and the pixel stage.
    EXPECT_EQ(ssao.UpdateConstants(), 0);
    EXPECT_EQ(VertexRegister(202), (std::array<float, 4>{1.0f, 10.0f, 0.5f, 0.25f}));
    EXPECT_EQ(PixelRegister(202), (std::array<float, 4>{1.0f, 10.0f, 0.5f, 0.25f}));

    // With a camera set, pixel register 202 carries the camera's two values instead of the frame
    // values, while the vertex register keeps the frame values. This upload also writes the four
    // parameters to pixel register 198 and clears the dirty flag.
    ScreenShaders::SetSsaoCamera(true, 0.5f, 300.0f);
    ssao.SetParam1(7.0f);
    EXPECT_EQ(ssao.UpdateConstants(), 1);
    EXPECT_FALSE(ssao.Dirty());
    EXPECT_EQ(VertexRegister(202), (std::array<float, 4>{1.0f, 10.0f, 0.5f, 0.25f}));
    EXPECT_EQ(PixelRegister(202), (std::array<float, 4>{0.5f, 300.0f, 0.0f, 0.0f}));
    EXPECT_EQ(PixelRegister(198), (std::array<float, 4>{2.0f, 7.0f, 0.0f, 0.25f}));
    ssao.SetParam3(1.0f);
    EXPECT_TRUE(ssao.Dirty());
}

TEST_F(ScreenShadersTest, CopyColourGoesToTheColourRegister)
{
    ASSERT_EQ(ScreenShaders::CreateAll(), 1);
    const float rgba[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    EXPECT_EQ(ScreenShaders::CopyTex().SetColor(rgba), 1);
    EXPECT_EQ(PixelRegister(kFilterColorRegister), (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
    // The packed colour is 0xFFFF0000 in ARGB order, opaque red, and it must arrive as red, green,
    // blue, alpha: 1, 0, 0, 1.
    EXPECT_EQ(ScreenShaders::BlendCubeTex().SetColorArgb(0xFF000000u | 0x00FF0000u), 1);
    EXPECT_EQ(PixelRegister(kFilterColorRegister), (std::array<float, 4>{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(ScreenShadersTest, SimpleShadersFallBackToThePrecompiledPairs)
{
    // A source in the pack that cannot be compiled here changes nothing.
    Use(PackWith({}, {{"HwShaderPFV.fx", fixtures::Bytes{'x', 0}}}));
    Hw::cDebugCapture capture;
    ASSERT_EQ(ScreenShaders::CreateSimpleShaders(), 1);
    // The message in the capture is what shows that compilation was attempted; the result of 1
    // alone would also fit a direct load of the precompiled pair.
    EXPECT_TRUE(capture.Contains("D3DXCompileShader")) << "the source was tried first";
    for (Hw::cShader* s : std::initializer_list<Hw::cShader*>{&ScreenShaders::ShaderPF(), &ScreenShaders::ShaderPFV(),
                                                              &ScreenShaders::ShaderPFT(),
                                                              &ScreenShaders::ShaderCharacter()}) {
        EXPECT_NE(s->GetVertexShader(), nullptr);
        EXPECT_NE(s->GetPixelShader(), nullptr);
    }
    for (const cSamplerState* s : {&ScreenShaders::ShaderPFT().Sampler(), &ScreenShaders::ShaderCharacter().Sampler()}) {
        EXPECT_EQ(s->index, 0);
        EXPECT_EQ(s->minFilter, 2);
        EXPECT_EQ(s->mipFilter, 2);
        EXPECT_EQ(s->magFilter, 2);
    }
    const float uv[4] = {1, 2, 3, 4};
    EXPECT_EQ(ScreenShaders::ShaderCharacter().SetUVPos(uv), 1);
    EXPECT_EQ(VertexRegister(8), (std::array<float, 4>{1, 2, 3, 4}));
}

TEST_F(ScreenShadersTest, SimpleShadersFailWhenAProgramOrNameIsMissing)
{
    // Covers a missing pixel program, a missing vertex program, and a pixel program that is
    // present but declares no sampler.
    const struct {
        std::set<std::string> drop;
        std::map<std::string, fixtures::Bytes> replace;
    } cases[] = {
        {{"hwshaderpfv.pso"}, {}},
        {{"hwshadercharacter.vso"}, {}},
        {{}, {{"hwshaderpft.pso", BytesOf(WriteShaderBlob(eGpuShaderKind::Pixel, {ShaderBlobVector("g_MatrialColor", 0)}))}}},
    };
    for (const auto& c : cases) {
        Use(PackWith(c.drop, c.replace));
        EXPECT_EQ(ScreenShaders::CreateSimpleShaders(), 0);
        // Frees whatever was created before the failure, so that the next pack is tried from an
        // empty state.
        ScreenShaders::ReleaseSimpleShaders();
    }
}

} // namespace
