/*
 * Checks which constant and sampler writes reach the device and which are skipped as already set.
 * The fixture builds two shaders from blobs made in memory and invalidates the shader cache before
 * each test. The tests set a value through a shader, overwrite the same register or state directly
 * on the device, set the value again and read it back: if the overwritten value survives, the
 * second set was skipped. Submit makes a shader the current one, so its place in each sequence
 * decides the result.
 */
#include <gtest/gtest.h>

#include <array>

#include "hw/graphic/GraphicFixture.h"
#include "hw/graphic/HwShader.h"
#include "hw/graphic/TextureBankTable.h"
#include "fixtures/WtbWriter.h"
#include "hw/graphic/cTextureBank.h"
#include "platform/gpu/GpuFixtures.h"
#include "shaderblob/ShaderBlobWriter.h"

namespace {

class cTestShader : public Hw::cShader {
public:
    // CreateFromCode takes sizes in bytes while the writer returns DWORDs, hence the factor of 4.
    // Only a return of exactly 1 counts as success.
    bool Make(const std::vector<cShaderBlobConstant>& vs, const std::vector<cShaderBlobConstant>& ps)
    {
        const std::vector<DWORD> v = WriteShaderBlob(eGpuShaderKind::Vertex, vs);
        const std::vector<DWORD> p = WriteShaderBlob(eGpuShaderKind::Pixel, ps);
        return CreateFromCode(v.data(), v.size() * 4, p.data(), p.size() * 4) == 1;
    }
    ~cTestShader() override { Release(); }
};

class ShaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The numbers are the registers the tests read back: g_Color is vertex register 5 and
        // g_World starts at 8. g_Both stands in both lists on purpose, so that a lookup by name
        // alone is ambiguous.
        ASSERT_TRUE(a.Make({ShaderBlobVector("g_Color", 5), ShaderBlobVector("g_Both", 6),
                            ShaderBlobMatrix("g_World", 8), ShaderBlobSampler("g_VertexTex", 1)},
                           {ShaderBlobVector("g_Both", 2), ShaderBlobVector("g_Tint", 3),
                            ShaderBlobSampler("g_Sampler0", 3)}));
        ASSERT_TRUE(b.Make({ShaderBlobVector("g_Other", 0)}, {}));
        Hw::InvalidateShaderCache();
    }
    // Reads the register from the device and not from a record's cache, so it shows what was
    // really uploaded.
    std::array<float, 4> VertexRegister(UINT reg)
    {
        std::array<float, 4> v{};
        f.device->GetVertexShaderConstantF(reg, v.data(), 1);
        return v;
    }
    // Writes directly to the device, past the Hw layer, so no cache learns of it. No test sets -1
    // through a shader, so a -1 read back can only come from here.
    void Scribble(UINT reg)
    {
        const float junk[4] = {-1, -1, -1, -1};
        f.device->SetVertexShaderConstantF(reg, junk, 1);
    }

    // Declared before the shaders because members are destroyed in reverse order: both shaders
    // release while the graphic fixture still exists.
    graphic_test::cGraphicFixture f;
    cTestShader a, b;
};

TEST_F(ShaderTest, CachedConstantUploadsOnceWhileTheShaderStaysCurrent)
{
    cShaderConstant color;
    ASSERT_EQ(a.FindParameter(color, "g_Color"), 1);
    const float v[4] = {1, 2, 3, 4};
    const std::array<float, 4> expected{1, 2, 3, 4};

    // A fresh record uploads whatever the values; not current uploads too.
    ASSERT_EQ(a.SetVector4(color, v), 1);
    EXPECT_EQ(VertexRegister(5), expected);
    a.Submit();

    // Current and unchanged: nothing reaches the device.
    Scribble(5);
    ASSERT_EQ(a.SetVector4(color, v), 1);
    // The register still holds the -1 values, which proves that the set returned 1 without
    // uploading.
    EXPECT_NE(VertexRegister(5), expected);

    // Another shader was bound: the registers may hold its values.
    b.Submit();
    // The scribbled -1 values are still in register 5 at this point, so reading 1, 2, 3, 4
    // afterwards proves a new upload.
    ASSERT_EQ(a.SetVector4(color, v), 1);
    EXPECT_EQ(VertexRegister(5), expected);

    // Invalidating the program cache has the same effect.
    a.Submit();
    Scribble(5);
    Hw::InvalidateShaderCache();
    ASSERT_EQ(a.SetVector4(color, v), 1);
    EXPECT_EQ(VertexRegister(5), expected);
}

TEST_F(ShaderTest, ARawRegisterWriteMakesTheCachedValuesUploadAgain)
{
    cShaderConstant color, world;
    ASSERT_EQ(a.FindParameter(color, "g_Color"), 1);
    ASSERT_EQ(a.FindParameter(world, "g_World"), 1);
    const float v[4] = {1, 2, 3, 4};
    float m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i + 1);
    a.Submit();
    ASSERT_EQ(a.SetVector4(color, v), 1);
    ASSERT_EQ(a.SetMatrix(world, m), 1);
    a.Submit();
    // Another user's constants over the same registers (a view upload).
    const float junk[12 * 4] = {};
    // The count is in floats: 48 floats fill registers 0 to 11, which covers g_Color at 5 and the
    // sixteen floats of g_World at 8 to 11. Both cached values are now stale although a is still
    // current.
    ASSERT_EQ(Hw::SetVertexConstantsF(0, junk, 12 * 4), 1);
    ASSERT_EQ(a.SetVector4(color, v), 1);
    ASSERT_EQ(a.SetMatrix(world, m), 1);
    EXPECT_EQ(VertexRegister(5), (std::array<float, 4>{1, 2, 3, 4}));
    // Comparing with zero is enough and leaves the matrix layout open: m holds 1 to 16, so no
    // register filled from it can be all zero.
    EXPECT_NE(VertexRegister(8), (std::array<float, 4>{0, 0, 0, 0}));
    // A shader's own cached writes keep the cache.
    a.Submit();
    float w[4] = {5, 6, 7, 8}, cache[4] = {};
    // This write goes through the shader with a cache supplied by the caller. Unlike the raw write
    // above, it must not make g_Color upload again, which the scribbled register 5 shows below.
    ASSERT_EQ(a.SetVertexConstants(cache, 20, w, 4), 1);
    Scribble(5);
    ASSERT_EQ(a.SetVector4(color, v), 1);
    EXPECT_NE(VertexRegister(5), (std::array<float, 4>{1, 2, 3, 4}));
}

TEST_F(ShaderTest, SixteenFloatsOrMoreAlwaysUpload)
{
    cShaderConstant world;
    ASSERT_EQ(a.FindParameter(world, "g_World"), 1);
    float m[16];
    for (int i = 0; i < 16; ++i) {
        // m[0] is 0 and the scribble writes -1, so the first component of register 8 alone tells
        // an upload from a skip.
        m[i] = static_cast<float>(i);
    }
    a.Submit();
    ASSERT_EQ(a.SetFloats(world, m, 16), 1);
    // A set of 16 floats leaves the record's cache unset, so there is nothing a later call could
    // compare with and skip on.
    EXPECT_EQ(world.cache[0], cShaderConstant::kUnset);
    Scribble(8);
    ASSERT_EQ(a.SetFloats(world, m, 16), 1);
    EXPECT_EQ(VertexRegister(8)[0], 0.0f);

    // The cached matrix setter skips an unchanged matrix...
    ASSERT_EQ(a.SetMatrix(world, m), 1);
    Scribble(8);
    ASSERT_EQ(a.SetMatrix(world, m), 1);
    EXPECT_EQ(VertexRegister(8)[0], -1.0f);
    // ...unless an uncached set came in between.
    ASSERT_EQ(a.SetMatrixUncached(world, m), 1);
    Scribble(8);
    ASSERT_EQ(a.SetMatrix(world, m), 1);
    EXPECT_EQ(VertexRegister(8)[0], 0.0f);
}

TEST_F(ShaderTest, NamesResolveToOneTable)
{
    struct Case {
        const char* name;
        int found;
        bool vertexTable;
    };
    const Case cases[] = {
        {"g_Color", 1, true},
        {"g_Tint", 1, false},
        {"g_Both", 0, true}, // declared by both programs: refused
        {"g_Missing", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cShaderConstant record;
        EXPECT_EQ(a.FindParameter(record, c.name), c.found);
        // The table is checked for failed lookups too: g_Both ends on the vertex table and
        // g_Missing on the pixel table. A table in the record is therefore no sign of success;
        // only the return value is.
        EXPECT_EQ(record.table, c.vertexTable ? a.GetVertexConstants() : a.GetPixelConstants());
    }
    cShaderConstant record;
    // The lookups for one program do not fall back to the other: g_Tint exists only in the pixel
    // list.
    EXPECT_EQ(a.FindVertexParameter(record, "g_Tint"), 0);
    EXPECT_EQ(a.FindPixelParameter(record, "g_Tint"), 1);
    EXPECT_EQ(b.FindPixelParameter(record, "g_Other"), 0); // no pixel program
}

TEST_F(ShaderTest, SamplersFindTheirIndexAndAMissingNameBindsNothing)
{
    cSamplerState pixel, vertex, missing;
    EXPECT_EQ(a.FindSampler(pixel, "g_Sampler0"), 1);
    EXPECT_EQ(pixel.index, 3);
    EXPECT_EQ(a.FindSampler(vertex, "g_VertexTex"), 1);
    // Vertex samplers start at 257 in Direct3D 9, so register 1 becomes 257 + 1 = 258. Pixel
    // samplers keep their register number, as the 3 above shows.
    EXPECT_EQ(vertex.index, 258);
    EXPECT_EQ(a.FindSampler(missing, "g_Nothing"), 0);
    EXPECT_EQ(missing.index, -1);

    fixtures::WtbWriter bank({{gpu_test::WriteDds({}), 0}});
    cTextureBank holder;
    ASSERT_EQ(holder.Bind(bank.bytes.data(), bank.bytes.size()), 1);
    EXPECT_EQ(a.BindSampler(missing, &holder, 0, 0), 0);
    // Looks at pixel slots 0, 3 and 15, the displacement map slot 256 and the first vertex slot
    // 257. The failed bind must have left each of them empty.
    for (DWORD s : {0u, 3u, 15u, 256u, 257u}) {
        IDirect3DBaseTexture9* t = nullptr;
        f.device->GetTexture(s, &t);
        EXPECT_EQ(t, nullptr) << s;
        // The device's GetTexture adds a reference to the texture it returns, which has to be
        // given back.
        if (t != nullptr) {
            t->Release();
        }
    }
    ASSERT_EQ(a.BindSampler(vertex, &holder, 0, 0), 1);
    EXPECT_EQ(Hw::GetCachedTexture(258), holder.GetTexture(0));
}

TEST_F(ShaderTest, SamplerSixteenGoesToTheFirstVertexSampler)
{
    fixtures::WtbWriter bank({{gpu_test::WriteDds({}), 0}});
    cTextureBank holder;
    ASSERT_EQ(holder.Bind(bank.bytes.data(), bank.bytes.size()), 1);
    cSamplerState s;
    // Pixel slots run from 0 to 15, so 16 is the first index past them, and BindSampler sends it
    // to device slot 257.
    s.index = 16;
    // A filter is set so that the test can see the sampler states, and not just the texture,
    // arrive at slot 257.
    s.SetMagFilter(D3DTEXF_LINEAR);
    ASSERT_EQ(a.BindSampler(s, &holder, 0, 0), 1);
    IDirect3DBaseTexture9* t = nullptr;
    f.device->GetTexture(257, &t);
    EXPECT_EQ(t, holder.GetTexture(0));
    t->Release();
    DWORD mag = 0;
    f.device->GetSamplerState(257, D3DSAMP_MAGFILTER, &mag);
    EXPECT_EQ(mag, static_cast<DWORD>(D3DTEXF_LINEAR));
    // A texture index past the holder binds no texture and fails.
    EXPECT_EQ(a.BindSampler(s, &holder, 5, 0), 0);
}

TEST_F(ShaderTest, SamplerStatesAreSetOnceAndTheQualityOverrideIsNotCachedAsTheRecord)
{
    fixtures::WtbWriter bank({{gpu_test::WriteDds({}), 0}});
    cTextureBank holder;
    ASSERT_EQ(holder.Bind(bank.bytes.data(), bank.bytes.size()), 1);
    cSamplerState s;
    s.index = 2;
    // Running a setter gives the record a real key; an untouched record has key 0.
    s.SetMinFilter(D3DTEXF_LINEAR);
    const auto anisotropy = [&] {
        DWORD v = 0;
        f.device->GetSamplerState(2, D3DSAMP_MAXANISOTROPY, &v);
        return v;
    };

    ASSERT_EQ(a.BindSampler(s, &holder, 0, 0), 1);
    // The 7 is a marker written behind the cache. The record's own value is 1, so setting the
    // states again would replace it.
    f.device->SetSamplerState(2, D3DSAMP_MAXANISOTROPY, 7);
    ASSERT_EQ(a.BindSampler(s, &holder, 0, 0), 1);
    EXPECT_EQ(anisotropy(), 7u); // same key: states not set again

    // Equal keys stand for equal states, even for values the key ignores.
    cSamplerState outside = s, alsoOutside = s;
    // Address values 0 and 6 lie outside the known 1 to 5 and add no bit, so two records with
    // different addresses end up with the same key.
    outside.SetAddressU(0);
    alsoOutside.SetAddressU(6);
    ASSERT_EQ(outside.key, alsoOutside.key);
    // The missing address bit makes this key differ from that of s, so this bind does set the
    // states. Only the next one, with an equal key, is skipped.
    ASSERT_EQ(a.BindSampler(outside, &holder, 0, 0), 1);
    f.device->SetSamplerState(2, D3DSAMP_MAXANISOTROPY, 7);
    ASSERT_EQ(a.BindSampler(alsoOutside, &holder, 0, 0), 1);
    EXPECT_EQ(anisotropy(), 7u);

    Hw::SetTextureFilterQuality(3);
    // The last argument turns the quality override on, and quality 3 then gives an anisotropy of 4
    // in place of the record's 1.
    ASSERT_EQ(a.BindSampler(s, &holder, 0, 1), 1);
    EXPECT_EQ(anisotropy(), 4u);
    // Without the override the record's own states come back.
    ASSERT_EQ(a.BindSampler(s, &holder, 0, 0), 1);
    EXPECT_EQ(anisotropy(), 1u);
}

} // namespace
