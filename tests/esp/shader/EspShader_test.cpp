#include "esp/shader/EspShaders.h"
#include "render/shader/ModelShaderFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using model_shader_test::cModelShaderFixture;

struct cEspShaderTest : cModelShaderFixture {
    ~cEspShaderTest() override
    {
        EspShaders::ReleaseAll();
        EspShader::SetExposureSource(nullptr);
    }
    void CreateAll()
    {
        ASSERT_EQ(EspShaders::CreateFirst(), 1);
        ASSERT_EQ(EspShaders::CreateSecond(), 1);
    }
    cEspShaderSet& S() { return EspShaders::Set(); }
    void ScribblePs(UINT reg)
    {
        const float junk[4] = {-7, -7, -7, -7};
        f.device->SetPixelShaderConstantF(reg, junk, 1);
    }
};

using V4 = std::array<float, 4>;
constexpr V4 kJunk = {-7, -7, -7, -7};

constexpr int kLin = D3DTEXF_LINEAR, kPt = D3DTEXF_POINT;
constexpr int kWrap = D3DTADDRESS_WRAP, kClamp = D3DTADDRESS_CLAMP, kBorder = D3DTADDRESS_BORDER;

struct cSamplerSpec {
    int index, filter, address;
};

} // namespace

// On the generated pack both runs create every shader: both programs, each
// constant of its table, its samplers at their registers with their
// defaults (W stays wrap). Release resets the records and the programs.
TEST_F(cEspShaderTest, BothRunsResolveEveryTableAndReleaseResetsIt)
{
    CreateAll();
    EXPECT_EQ(EspShaders::GetCreatedCount(), EspShaders::kCount);
    for (int i = 0; i < EspShaders::kCount; ++i) {
        const EspShader& s = EspShaders::ByIndex(i);
        SCOPED_TRACE(s.Desc().vertexProgram);
        EXPECT_NE(s.GetVertexShader(), nullptr);
        EXPECT_NE(s.GetPixelShader(), nullptr);
        for (eEspConstant c : s.Desc().constants) {
            if (c != eEspConstant::kNone) {
                EXPECT_TRUE(s.Constant(c)->IsResolved()) << EspConstantName(c);
            }
        }
    }
    const struct {
        const EspShader* shader;
        std::vector<cSamplerSpec> samplers;
    } cases[] = {
        {&S().base, {{0, kLin, kWrap}}},
        {&S().mask, {{0, kLin, kWrap}, {1, kLin, kWrap}}},
        {&S().bump, {{0, kLin, kWrap}, {1, kLin, kWrap}, {2, kLin, kClamp}}},
        {&S().shimmer, {{0, kLin, kWrap}, {1, kLin, kClamp}, {2, kLin, kWrap}}},
        {&S().pointLight2, {{0, kLin, kWrap}, {1, kPt, kClamp}, {2, kLin, kWrap}}},
        {&S().softPT3DMask, {{0, kLin, kWrap}, {2, kPt, kClamp}, {1, kLin, kWrap}}},
        {&S().waterWave, {{0, kLin, kWrap}, {1, kLin, kWrap}, {2, kLin, kClamp}, {3, kLin, kWrap}}},
        {&S().waveSpd, {{0, kPt, kBorder}, {1, kPt, kBorder}, {2, kPt, kBorder}}},
        {&S().waveDraw, {{0, kPt, kClamp}}},
        {&S().multiParticleWater, {{0, kLin, kWrap}, {1, kLin, kClamp}}},
        {&S().line, {}},
        {&S().falseVolumeParticle, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shader->Desc().vertexProgram);
        ASSERT_EQ(c.shader->SamplerCount(), static_cast<int>(c.samplers.size()));
        for (int i = 0; i < c.shader->SamplerCount(); ++i) {
            const cSamplerState& r = c.shader->Sampler(i);
            const cSamplerSpec& e = c.samplers[static_cast<std::size_t>(i)];
            EXPECT_EQ(r.index, e.index) << i;
            EXPECT_EQ(r.minFilter, e.filter) << i;
            EXPECT_EQ(r.mipFilter, e.filter) << i;
            EXPECT_EQ(r.magFilter, e.filter) << i;
            EXPECT_EQ(r.addressU, e.address) << i;
            EXPECT_EQ(r.addressV, e.address) << i;
            EXPECT_EQ(r.addressW, kWrap) << i;
        }
    }

    EspShaders::ReleaseAll();
    EXPECT_EQ(EspShaders::GetCreatedCount(), 0);
    for (int i = 0; i < EspShaders::kCount; ++i) {
        const EspShader& s = EspShaders::ByIndex(i);
        SCOPED_TRACE(s.Desc().vertexProgram);
        EXPECT_EQ(s.GetVertexShader(), nullptr);
        EXPECT_EQ(s.GetPixelConstants(), nullptr);
        for (eEspConstant c : s.Desc().constants) {
            if (c != eEspConstant::kNone) {
                EXPECT_FALSE(s.Constant(c)->IsResolved());
            }
        }
        for (int k = 0; k < s.SamplerCount(); ++k) {
            EXPECT_EQ(s.Sampler(k).index, -1);
            EXPECT_EQ(s.Sampler(k).addressU, 1);
            EXPECT_EQ(s.Sampler(k).minFilter, 1);
        }
    }
}

// Programs are looked up by lower-case name, so one stored under its
// upper-case name is missing; a missing program or constant fails its run
// at that shader, and the shaders before it stay created.
TEST_F(cEspShaderTest, AMissingProgramOrConstantFailsItsRunAtThatShader)
{
    const auto members = shader_pack_test::GeneratedMembers();
    const struct {
        const char* what;
        std::set<std::string> drop;
        std::map<std::string, fixtures::Bytes> add;
        int first, second, created;
    } cases[] = {
        {"complete", {}, {}, 1, 1, 40},
        {"upper-case member", {"espshaderbase.vso"}, {{"EspShaderBase.vso", members.at("espshaderbase.vso")}}, 0, 1, 22},
        {"no pixel program of the 18th", {"espshaderalmaskvc.pso"}, {}, 0, 1, 17 + 22},
        {"pixel program without g_Rate", {}, {{"espshaderpsmask.pso", members.at("espshaderbase.pso")}}, 0, 1, 13 + 22},
        {"no sampler g_Sampler2", {}, {{"espshaderwaterwave.pso", members.at("espshaderbump.pso")}}, 1, 0, 18 + 10},
        {"last of the second run", {"espshadermultiparticlebillbord.vso"}, {}, 1, 0, 18 + 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UsePack(shader_pack_test::PackWith(c.drop, c.add));
        EXPECT_EQ(EspShaders::CreateFirst(), c.first);
        EXPECT_EQ(EspShaders::CreateSecond(), c.second);
        EXPECT_EQ(EspShaders::GetCreatedCount(), c.created);
        EspShaders::ReleaseAll();
    }
}

// Constants are found in the vertex table first, then the pixel table.
TEST_F(cEspShaderTest, ConstantsAreFoundInEitherProgram)
{
    CreateAll();
    const struct {
        const EspShader* shader;
        eEspConstant constant;
        bool pixel;
    } cases[] = {
        {&S().psMask, eEspConstant::kWorldViewProj, false}, {&S().psMask, eEspConstant::kRate, true},
        {&S().psMask, eEspConstant::kColour, true},         {&S().falseVolumeParticle, eEspConstant::kColour, false},
        {&S().falseVolumeParticle, eEspConstant::kAmbient, false}, {&S().bump, eEspConstant::kWorldPix, true},
        {&S().bump, eEspConstant::kCamPos, false},          {&S().softPT3DFog, eEspConstant::kFogFar, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EspConstantName(c.constant));
        EXPECT_EQ(c.shader->Constant(c.constant)->table,
                  c.pixel ? c.shader->GetPixelConstants() : c.shader->GetVertexConstants());
    }
    EXPECT_EQ(S().bump.Constant(eEspConstant::kColour), nullptr);
    EXPECT_EQ(S().line.Constant(eEspConstant::kColour), nullptr);
}

// The colour goes to pixel register 184 (vertex 184 for the false-volume
// particle): always the first time, not again while the same programs are
// current with the same value, again once another shader is current. With
// raw 0 red, green and blue are times the exposure, alpha is not.
TEST_F(cEspShaderTest, TheColourUploadsUnlessTheSameValueIsCurrent)
{
    CreateAll();
    EspShader::SetExposureSource([] { return 2.0f; });
    const float a[4] = {0.25f, 0.5f, 0.75f, 0.5f};
    const float b[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    enum eStep { kSet, kSetRaw, kSubmitBase, kSubmitMask };
    const struct {
        eStep step;
        const float* colour;
        V4 expected; // kJunk: nothing uploaded
    } steps[] = {
        {kSet, a, {0.5f, 1.0f, 1.5f, 0.5f}}, // the sentinel: uploads although nothing is current
        {kSubmitBase, nullptr, {}},
        {kSet, a, kJunk},                    // same value, same programs
        {kSetRaw, a, {0.25f, 0.5f, 0.75f, 0.5f}},
        {kSetRaw, a, kJunk},
        {kSet, b, {2.0f, 0.0f, 0.0f, 1.0f}},
        {kSubmitMask, nullptr, {}},
        {kSet, b, {2.0f, 0.0f, 0.0f, 1.0f}}, // another shader is current
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(n++);
        if (s.step == kSubmitBase || s.step == kSubmitMask) {
            (s.step == kSubmitBase ? static_cast<EspShader&>(S().base) : S().mask).Submit();
            continue;
        }
        ScribblePs(EspShader::kColourRegister);
        EXPECT_EQ(S().base.SetColor(s.colour, s.step == kSetRaw ? 1 : 0), 1);
        EXPECT_EQ(Ps(EspShader::kColourRegister), s.expected);
    }

    ScribbleVs(EspShader::kColourRegister);
    ScribbleVs(EspShader::kAmbientRegister);
    ScribblePs(EspShader::kColourRegister);
    EXPECT_EQ(S().falseVolumeParticle.SetColor(a, 0), 1);
    EXPECT_EQ(S().falseVolumeParticle.SetAmbient(b, 1), 1);
    EXPECT_EQ(Vs(EspShader::kColourRegister), (V4{0.5f, 1.0f, 1.5f, 0.5f}));
    EXPECT_EQ(Vs(EspShader::kAmbientRegister), (V4{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Ps(EspShader::kColourRegister), kJunk);
    // Classes without a colour take none.
    EXPECT_EQ(S().line.SetColor(a, 0), 0);
    EXPECT_EQ(S().waveComp.SetColor(a, 0), 0);
}

// Programs made again (released and created, as after a device reset)
// hold none of the values set through the old ones: the first set of a
// cached constant uploads, a second of the same value does not.
TEST_F(cEspShaderTest, ACachedConstantUploadsAgainOnProgramsMadeAgain)
{
    const float eye[3] = {1.0f, 2.0f, 3.0f};
    for (int made = 0; made < 2; ++made) {
        SCOPED_TRACE(made);
        CreateAll();
        S().bump.Submit();
        for (int round = 0; round < 2; ++round) {
            ScribbleVs(8);
            EXPECT_EQ(S().bump.SetCamPos(eye), 1);
            EXPECT_EQ(Vs(8), round == 0 ? (V4{1.0f, 2.0f, 3.0f, -7.0f}) : kJunk) << round;
        }
        EspShaders::ReleaseAll();
    }
}

// Vector and matrix setters upload every time; the camera position, light
// direction and floor arrays compare with their cache; the fog distances
// fill a whole register.
TEST_F(cEspShaderTest, VectorAndMatrixSettersUploadEveryTimeCachedOnesOnlyOnChange)
{
    CreateAll();
    const float rate[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    D3DXMATRIX wvp;
    D3DXMatrixIdentity(&wvp);
    S().bump.Submit();
    const struct {
        const char* what;
        bool vertex;
        UINT reg;
        int (*set)(cEspShaderSet&, const float*, const D3DXMATRIX&);
        V4 first, again;
    } cases[] = {
        {"g_Rate", false, 0, [](cEspShaderSet& s, const float* v, const D3DXMATRIX&) { return s.bump.SetRate(v); },
         {0.1f, 0.2f, 0.3f, 0.4f}, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"g_WorldViewProjMatrix", true, 0,
         [](cEspShaderSet& s, const float*, const D3DXMATRIX& m) { return s.bump.SetWorldViewProj(m); },
         {1, 0, 0, 0}, {1, 0, 0, 0}},
        {"g_CamPos", true, 8, [](cEspShaderSet& s, const float*, const D3DXMATRIX&) {
             const float c[3] = {1.0f, 2.0f, 3.0f};
             return s.bump.SetCamPos(c);
         },
         {1.0f, 2.0f, 3.0f, -7.0f}, kJunk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int round = 0; round < 2; ++round) {
            if (c.vertex)
                ScribbleVs(c.reg);
            else
                ScribblePs(c.reg);
            EXPECT_EQ(c.set(S(), rate, wvp), 1);
            EXPECT_EQ(c.vertex ? Vs(c.reg) : Ps(c.reg), round == 0 ? c.first : c.again) << round;
        }
    }
    S().softPT3DFog.Submit();
    ScribblePs(2);
    EXPECT_EQ(S().softPT3DFog.SetFogNear(12.5f), 1);
    EXPECT_EQ(Ps(2), (V4{12.5f, 12.5f, 12.5f, 12.5f}));
}

// Address mode 3 clamps sampler 0 (both of the mask shader's samplers) and
// leaves the masked soft particles and the fog form at wrap; the quality
// flag chooses anisotropic or linear filtering.
TEST_F(cEspShaderTest, AddressModeAndFilterQualityFollowTheClassRules)
{
    CreateAll();
    const struct {
        EspShader* shader;
        int address0, address1;
    } cases[] = {
        {&S().base, kClamp, -1},          {&S().mask, kClamp, kClamp},       {&S().psMask, kClamp, kWrap},
        {&S().softPT3DMask, kWrap, kClamp}, {&S().softPT3DMaskVC, kWrap, kClamp},
        {&S().softPT3DFog, kWrap, kClamp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shader->Desc().vertexProgram);
        EXPECT_EQ(c.shader->SetAddressMode(kClamp), 1);
        EXPECT_EQ(c.shader->Sampler(0).addressU, c.address0);
        EXPECT_EQ(c.shader->Sampler(0).addressV, c.address0);
        if (c.address1 != -1) {
            EXPECT_EQ(c.shader->Sampler(1).addressU, c.address1);
        }
    }
    const struct {
        int flag, minMag, mip, anisotropy;
    } quality[] = {{1, D3DTEXF_ANISOTROPIC, kLin, 1}, {0, kLin, kLin, 4}};
    for (const auto& q : quality) {
        SCOPED_TRACE(q.flag);
        EXPECT_EQ(S().mask.SetFilterQuality(q.flag), 1);
        for (int i = 0; i < 2; ++i) {
            const cSamplerState& r = S().mask.Sampler(i);
            EXPECT_EQ(r.minFilter, q.minMag);
            EXPECT_EQ(r.magFilter, q.minMag);
            EXPECT_EQ(r.mipFilter, q.mip);
            EXPECT_EQ(r.maxAnisotropy, q.anisotropy);
        }
        EXPECT_EQ(S().base.SetFilterQuality(q.flag), 1);
        EXPECT_EQ(S().base.Sampler(0).minFilter, q.minMag);
    }
}
