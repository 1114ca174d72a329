/*
 * Checks ids 171, 121, 118 and 55, first against the descriptor table without a device, then by
 * binding them and reading registers and textures back. Snapshot and look override values last
 * from one Bind to the next within a test, so the order of the binds matters. The texture test
 * also fills a static bank of the library and has to empty it again.
 */
#include "FamilyBindFixture.h"
#include "FamilyRows.h"

#include <cmath>

namespace {

using namespace family_bind_test;

// Rows 121 and 118 differ just in id and name, so the tests below hold them to the same
// expectations.
const cRow kRows[] = {
    {171, "Bos03_BXXXX", 1, 1, kB, -1, 0, 21, kSkin, "0A 5D", 2, 7, 47, 7},
    {121, "Bos02_BXNMX", 1, 1, kB, 0, 0, 22, kSkin, "0A 1A 3C 5D", 4, 12, 52, 7},
    {118, "Bos02_BXNXX", 1, 1, kB, 0, 0, 22, kSkin, "0A 1A 3C 5D", 4, 12, 52, 7},
    {55, "Bos00_BXNXX", 1, 1, kB, -1, 0, 23, kSkin, "0A 1A 2C 3C 5D", 5, 12, 52, 4},
};

TEST(BosShaders, DescriptorRowsMatchTheFamilyTables)
{
    for (const cRow& r : kRows)
        ExpectRow(r);
    // Bos03's third sampler slot: s0, linear, wrap.
    const auto& d = DescOf(171);
    // The sampler text of 171 ends after two slots; the third sits in fields of its own and shares
    // s0 with the first, so the order of binding decides which texture stays there.
    EXPECT_EQ(d.configureSlot2Register, 0);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(d.configureSlot2Row.v[k], ModelShaderDesc::kC.v[k]);
}

struct cBosTest : cFamilyTest {};

TEST_F(cBosTest, CommonStepsTakeEachVariantsRegisters)
{
    // Bos03's override texture on slot 0 gives way to the filter texture at s0 (below).
    const cCommonSteps steps[] = {
        {171, 44, -1, 0, 1, -1}, {121, 45, 48, 2, 0, -1}, {118, 45, 48, 2, 0, -1}, {55, 45, 48, 2, 0, -1}};
    for (const cCommonSteps& s : steps)
        ExpectCommonSteps(*this, s);
}

TEST_F(cBosTest, Bos03CornerRaysAndTheFilterTextureLastOnS0)
{
    Hw::cTextureRecord records[2];
    IDirect3DTexture9* filter = nullptr;
    IDirect3DTexture9* over = nullptr;
    ASSERT_EQ(f.device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &filter, nullptr), D3D_OK);
    ASSERT_EQ(f.device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &over, nullptr), D3D_OK);
    records[0].texture = filter;
    records[1].texture = over;
    cModelShaderLib::FilterTargetBank.Attach(&records[0], 1);
    cTextureBank overBank;
    overBank.Attach(&records[1], 1);
    snapshot.overrideTexture = &overBank;
    Hw::ClearSamplerCaches();
    Bind(171);
    // Each ray has unit length, as 3 * k * k = 1. The sign of y changes fastest, and the rays fill
    // c50 to c53, the last four of the seven per-mesh vectors that start at c47.
    const float k = 1.0f / std::sqrt(3.0f);
    const V4 rays[4] = {{-k, -k, k, 1}, {-k, k, k, 1}, {k, -k, k, 1}, {k, k, k, 1}};
    for (UINT i = 0; i < 4; ++i) {
        const V4 got = Ps(50 + i);
        for (std::size_t j = 0; j < 4; ++j)
            EXPECT_FLOAT_EQ(got[j], rays[i][j]) << "ray " << i;
    }
    EXPECT_EQ(Ps(47), (V4{0.25f, 0.5f, 0, 0}));
    IDirect3DBaseTexture9* bound = nullptr;
    f.device->GetTexture(0, &bound);
    EXPECT_EQ(bound, filter) << "the filter texture over the override texture";
    if (bound != nullptr)
        bound->Release();
    // overBank is a local, so the snapshot's pointer to it is dropped before the test returns.
    snapshot.overrideTexture = nullptr;
    Hw::UnbindAllTextures();
    cModelShaderLib::FilterTargetBank.Clear();
}

TEST_F(cBosTest, Bos02SwitchesFiveVectors)
{
    for (const int id : {121, 118}) {
        // A batch with look-override values, then one without.
        LookOn();
        Bind(id);
        EXPECT_EQ(Ps(53), (V4{W(20), W(21), 0, 0})) << id;
        EXPECT_EQ(Ps(54), (V4{1, 1, W(12), 0})) << id;
        EXPECT_EQ(Ps(55), (V4{W(18), W(19), 0, 0})) << id;
        EXPECT_EQ(Ps(56), (V4{W(16), 0, 0, 0})) << id;
        EXPECT_EQ(Ps(58), (V4{0.5f * W(24), 0.6f * W(25), 0.7f * W(26), 0.8f * W(27)})) << id;
        // Just the switch is cleared while the words stay, so the second bind shows that the
        // binder goes by the switch.
        cModelShaderLib::lookOverride.on = 0;
        Bind(id);
        EXPECT_EQ(Ps(52), (V4{0.25f, 0.5f, 0, 0})) << id;
        EXPECT_EQ(Ps(53), (V4{0.125f, 0.375f, 0, 0})) << id;
        EXPECT_EQ(Ps(54), (V4{0, 0, 1, 1})) << id;
        EXPECT_EQ(Ps(55), (V4{0, 0, 0, 0})) << id;
        EXPECT_EQ(Ps(56), (V4{0, 0, 0, 0})) << id;
        EXPECT_EQ(Ps(57), (V4{0.1f, 0.2f, 0.3f, 0.4f})) << id;
        EXPECT_EQ(Ps(58), (V4{0.5f, 0.6f, 0.7f, 0.8f})) << id;
        EXPECT_EQ(Ps(43)[0], M(43, 0)) << "s0 = s1 = 1 keeps c43.x";
    }
    // The switch is still off here. This row has four per-mesh vectors, c52 to c55, so the two
    // colours land in c54 and c55 instead of c57 and c58.
    Bind(55);
    EXPECT_EQ(Ps(53), (V4{0, 0, 0, 0}));
    EXPECT_EQ(Ps(54), (V4{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(Ps(55), (V4{0.5f, 0.6f, 0.7f, 0.8f}));
}

} // namespace
