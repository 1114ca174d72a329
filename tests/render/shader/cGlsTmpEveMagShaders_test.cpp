/*
 * Checks the Gls, Tmp, Eve and Mag variants by descriptor row and by the registers and textures a
 * bind leaves on the device. The look override, the view matrix and the render target are static
 * in the library and are set before the bind that reads them. The override stays on once LookOn
 * has run, so the tests that compare both states bind with it off first.
 */
#include "FamilyBindFixture.h"
#include "FamilyRows.h"
#include "render/shader/cTextureBindShader.h"

namespace {

using namespace family_bind_test;

// Row 168 lists three samplers but counts two: s13 is filled from the screen target, as the last
// test shows, and not from the material.
const cRow kRows[] = {
    {129, "Gls03_BXXXX", 1, 1, kB, -1, 0, 21, kSkin4, "0A 4D 5D", 3, 17, 57, 3},
    {130, "Gls02_XXXXX", 0, 0, kX, -1, 1, 18, kRigid, "0A 5D", 2, 10, 50, 3},
    {131, "Gls02_BXXXX", 1, 0, kB, -1, 1, 11, kSkinRigid, "0A 5D", 2, 10, 50, 3},
    {117, "Gls01_BXXXX", 1, 0, kB, -1, 1, 21, kSkinRigid, "0A 5D", 2, 10, 50, 3},
    {80, "Tmp00_BXXXX", 1, 1, kB, -1, 0, 22, kSkin, "0A 1A 6C 3C 5D", 5, 12, 52, 7},
    {79, "Eve00_BXXXX", 1, 1, kB, -1, 0, 4, kSkin, "0A", 1, 7, 47, 3},
    {69, "Mag00_XXXXX", 0, 0, kX, 1, 0, 13, kRigid, "0A 6C", 2, 18, 58, 4},
    {70, "Mag00_BXXXX", 1, 1, kB, 1, 0, 20, kSkin, "0A 6C", 2, 18, 58, 4},
    {81, "Mag01_XXXXX", 0, 0, kX, 2, 0, 13, kRigid, "0A 2C 6C", 3, 18, 58, 4},
    {82, "Mag01_BXXXX", 1, 1, kB, 2, 0, 20, kSkinRigid, "0A 2C 6C", 3, 18, 58, 4},
    {168, "Mag03_BXXXX", 1, 1, kB, 1, 0, 20, kSkin4, "0A 6C 13C", 2, 18, 58, 5},
};

TEST(GlsTmpEveMagShaders, DescriptorRowsMatchTheFamilyTables)
{
    for (const cRow& r : kRows)
        ExpectRow(r);
}

struct cGlsTest : cFamilyTest {};

TEST_F(cGlsTest, CommonStepsTakeEachVariantsRegisters)
{
    const cCommonSteps steps[] = {
        {129, 50, 53, 2, 1, 0},  {130, 43, 46, 2, 0, -1}, {131, 43, 46, 2, 0, -1}, {117, 43, 46, 2, 0, -1},
        {80, 45, 48, 2, 0, -1},  {79, 44, -1, 0, 1, 0},   {69, 52, 56, 1, 1, -1},  {70, 52, -1, 0, 1, -1},
        {81, 52, 56, 1, 1, -1},  {82, 52, -1, 0, 1, -1},  {168, 52, -1, 0, 1, -1},
    };
    for (const cCommonSteps& s : steps)
        ExpectCommonSteps(*this, s);
}

TEST_F(cGlsTest, Gls02PairAndGls01BindIdentically)
{
    FogOn();
    LookOn();
    // c40 to c52 are the ten material vectors and three per-mesh vectors of these rows. The first
    // id fills the reference, so 131 and 117 are compared with 130.
    std::vector<V4> first;
    for (const int id : {130, 131, 117}) {
        Bind(id);
        std::vector<V4> regs;
        for (UINT r = 40; r < 53; ++r)
            regs.push_back(Ps(r));
        if (first.empty())
            first = regs;
        EXPECT_EQ(regs, first) << id;
    }
    EXPECT_EQ(first[12], (V4{0.5f, 0.6f, 0.7f, 0.8f})) << "c52: the colour, no look override";
}

TEST_F(cGlsTest, TmpLongBlockCarriesTheLookOverride)
{
    // This row has seven per-mesh vectors, c52 to c58. With the override on, c57 still holds its
    // plain colour while c58 is multiplied by words 24 to 27.
    Bind(80);
    EXPECT_EQ(Ps(52), (V4{0.25f, 0.5f, 0, 0}));
    EXPECT_EQ(Ps(53), (V4{0.125f, 0.375f, 0, 0}));
    EXPECT_EQ(Ps(54), (V4{0, 0, 0, 0}));
    EXPECT_EQ(Ps(58), (V4{0.5f, 0.6f, 0.7f, 0.8f}));
    LookOn();
    Bind(80);
    EXPECT_EQ(Ps(53), (V4{W(20), W(21), 0, 0}));
    EXPECT_EQ(Ps(54), (V4{1, 1, W(12), W(13)}));
    EXPECT_EQ(Ps(55), (V4{W(18), W(19), 0, 0}));
    EXPECT_EQ(Ps(56)[0], W(16));
    EXPECT_EQ(Ps(57), (V4{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(Ps(58), (V4{0.5f * W(24), 0.6f * W(25), 0.7f * W(26), 0.8f * W(27)}));
}

TEST_F(cGlsTest, MagTakesTheLookOverrideIntoItsMaterial)
{
    for (const int id : {69, 70, 81, 82, 168}) {
        Bind(id);
        for (UINT r = 42; r <= 48; ++r)
            EXPECT_EQ(Ps(r)[0], M(static_cast<int>(r), 0)) << id << " c" << r;
        EXPECT_EQ(Ps(60), (V4{0.5f, 0.6f, 0.7f, 0.8f})) << id;
        EXPECT_EQ(Ps(61), (V4{0, 0, 0, 0})) << id;
    }
    Bind(168);
    // c62 is checked for 168 alone, whose row has five per-mesh vectors from c58 where the other
    // Mag rows have four.
    EXPECT_EQ(Ps(62), (V4{1, 1, 1, 0}));
    LookOn();
    // Both words are integers converted by value: 0xFFFFFFFF read as unsigned rounds to
    // 4294967296, and 7 becomes 7.0 and not the tiny float with those bits.
    cModelShaderLib::lookOverride.words[23] = 0xFFFFFFFFu;
    cModelShaderLib::lookOverride.words[28] = 7u;
    for (const int id : {69, 70, 81, 82, 168}) {
        Bind(id);
        EXPECT_EQ(Ps(42)[0], W(15)) << id;
        EXPECT_EQ(Ps(43)[0], W(12)) << id;
        EXPECT_EQ(Ps(43)[1], W(13)) << id;
        EXPECT_EQ(Ps(45)[0], W(16)) << id;
        EXPECT_EQ(Ps(46)[0], 4294967296.0f) << id;
        EXPECT_EQ(Ps(47)[0], 7.0f) << id;
        EXPECT_EQ(Ps(48), (V4{W(29), W(29), W(29), M(48, 3)})) << id;
        EXPECT_EQ(Ps(60)[1], 0.6f * W(25)) << id;
        EXPECT_EQ(Ps(61), (V4{W(20), W(21), 0, 0})) << id;
    }
    Bind(168);
    EXPECT_EQ(Ps(62), (V4{W(10), 1, 1, 0}));
}

TEST_F(cGlsTest, MagRigidPointZeroBecomesTheViewTranslation)
{
    D3DXMATRIX& view = cModelShaderLib::ViewSlot(0).matrices[cModelShaderLib::kView];
    // The point bound below is zero, so the rotation part of the matrix drops out and just this
    // translation decides the result.
    view._41 = 7.0f;
    view._42 = 8.0f;
    view._43 = 9.0f;
    cModelShaderLib::SelectView(0);
    for (const int id : {69, 81}) {
        cModelShaderVariant& v = Variant(id);
        const std::uint8_t* m = Material(v);
        // c50.x, c56.y and c56.z of the record to 0.
        const std::size_t at = 4 + 4 * static_cast<std::size_t>(v.mSamplerCount);
        const float zero = 0.0f;
        std::memcpy(&material[at + 16 * 10], &zero, 4);
        std::memcpy(&material[at + 16 * 16 + 4], &zero, 4);
        std::memcpy(&material[at + 16 * 16 + 8], &zero, 4);
        v.mSnapshot = &snapshot;
        v.mMaterialBytes = material.size();
        v.BindConstants(m);
        // y and z are read from c56 before light zero is written there; in the other order they
        // would start from 1005 and 1006 instead of 0.
        EXPECT_EQ(Ps(50), (V4{7, 8, 9, M(50, 3)})) << id;
        EXPECT_EQ(Ps(56), (V4{1004, 1005, 1006, 1012})) << id;
        EXPECT_EQ(Ps(57), (V4{1008, 1009, 1010, M(57, 3)})) << id;
    }
}

TEST_F(cGlsTest, Mag03AndEfs13SampleTheScreenTargetAt13)
{
    const cSamplerState& slot2 = cTextureBindShader::Instance().Slot2();
    EXPECT_EQ(slot2.index, 13);
    // In Direct3D 9 filter value 1 is D3DTEXF_POINT and 2 is D3DTEXF_LINEAR.
    EXPECT_EQ(slot2.minFilter, 1);
    EXPECT_EQ(slot2.magFilter, 1);
    EXPECT_EQ(slot2.mipFilter, 1);
    EXPECT_EQ(cTextureBindShader::Instance().Slot1().index, 14);
    EXPECT_EQ(cTextureBindShader::Instance().Slot1().minFilter, 2);
    Hw::cTextureRecord record;
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(f.device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    record.texture = texture;
    cModelShaderLib::renderTarget.Attach(&record, 1);
    for (const int id : {168, 162}) {
        // Caches and textures are reset for each id, so 162 cannot pass on what 168 left bound.
        Hw::ClearSamplerCaches();
        Hw::UnbindAllTextures();
        Bind(id);
        IDirect3DBaseTexture9* bound = nullptr;
        f.device->GetTexture(13, &bound);
        EXPECT_EQ(bound, texture) << id;
        DWORD filter = 0;
        f.device->GetSamplerState(13, D3DSAMP_MINFILTER, &filter);
        EXPECT_EQ(filter, static_cast<DWORD>(D3DTEXF_POINT)) << "the shader's own states";
        // GetTexture adds a reference, which is given back here.
        if (bound != nullptr)
            bound->Release();
    }
    Hw::UnbindAllTextures();
    // record is a local, so the library's static target is emptied before the test returns.
    cModelShaderLib::renderTarget.Clear();
}

} // namespace
