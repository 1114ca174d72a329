/*
 * Runs the Pls variants through a descriptor check and then through binds that read the pixel
 * constants back. Two tables drive it: one holds the descriptor rows, the other the registers that
 * a variant scales or fills with the camera light. The table-driven tests loop over the second and
 * pass over entries marked -1. Pls05, Pls06 and Pls09 have further tests for shared layouts, a
 * second program slot and uv-driven scaling.
 */
#include "FamilyBindFixture.h"
#include "FamilyRows.h"

namespace {

using namespace family_bind_test;

// In each row the number after the sampler string is the count of its entries, and the second-last
// number is the one before it plus 40: "0W 9D 1D 2E" has 4, and 16 goes with 56.
const cRow kRows[] = {
    {151, "Pls09_BXXMX", 1, 1, kB, -1, 0, 21, kSkin, "0W 9D 1D 2E", 4, 16, 56, 3},
    {149, "Pls08_BXXXX", 1, 1, kB, -1, 1, 9, kSkin, "0A", 1, 7, 47, 3},
    {148, "Pls07_BXXXA", 1, 1, kB, -1, 1, 11, kSkin, "0A 7A 5D 8E", 4, 13, 53, 3},
    {135, "Pls06_BXNXX", 1, 1, kB, -1, 0, 22, kSkin, "0A 3C 9D 5D", 4, 12, 52, 7},
    {179, "Pls05_BXNXA", 1, 1, kB, -1, 0, 22, kSkin, "0A 1C 2D 3E", 4, 17, 57, 3},
    {127, "Pls05_BXNXX", 1, 1, kB, -1, 0, 22, kSkin, "0A 1C 2D 3E", 4, 17, 57, 3},
    {114, "Pls04_BXNXX", 1, 1, kB, -1, 0, 22, kSkin, "0A 3C 9D 5D", 4, 12, 52, 3},
    {178, "Pls03_BXNXA", 1, 1, kB, -1, 0, 22, kSkin, "0A 3C 9D 5D", 4, 12, 52, 3},
    {110, "Pls03_BXNXX", 1, 1, kB, -1, 0, 22, kSkin, "0A 3C 9D 5D", 4, 12, 52, 3},
    {88, "Pls02_BXXXX", 1, 1, kB, -1, 1, 4, kSkin, "0A", 1, 7, 47, 3},
    {113, "Pls01_BXXMX", 1, 1, kB, -1, 0, 21, kSkin, "0W 7W 5D 8E", 4, 13, 53, 3},
    {132, "Pls01_BXXXA", 1, 1, kB, -1, 1, 21, kSkin, "0A 7A 5D 8E", 4, 13, 53, 3},
    {68, "Pls01_BXXXX", 1, 1, kB, -1, 1, 21, kSkin, "0W 7W 5D 8E", 4, 13, 53, 3},
    {67, "Pls00_BXNXX", 1, 1, kB, -1, 0, 22, kSkin, "0A 7A 3C 5D 8E", 5, 18, 58, 3},
    {188, "Pls01_BXXXZ", 1, 1, kB, -1, 0, 21, kSkin, "0W 7W 5D 8E", 4, 13, 53, 3},
    {187, "Pls05_BXNXB", 1, 1, kB, -1, 0, 22, kSkin, "0A 1C 2D 3E", 4, 17, 57, 3},
    {186, "Pls01_BXXMY", 1, 1, kB, -1, 1, 21, kSkin, "0W 7W 5D 8E", 4, 13, 53, 3},
    {185, "Pls01_BXXMB", 1, 1, kB, -1, 1, 21, kSkin, "0A 7A 5D 8E", 4, 13, 53, 3},
    {184, "Pls06_BXNXB", 1, 1, kB, -1, 1, 22, kSkin, "0A 3C 9D 5D", 4, 12, 52, 7},
    {182, "Pls01_BXXMA", 1, 1, kB, -1, 0, 21, kSkin, "0A 7A 5D 8E", 4, 13, 53, 3},
    {181, "Pls06_BXNXA", 1, 1, kB, -1, 0, 22, kSkin, "0A 3C 9D 5D", 4, 12, 52, 7},
};

TEST(PlsShaders, DescriptorRowsMatchTheFamilyTables)
{
    for (const cRow& r : kRows)
        ExpectRow(r);
}

struct cPlsTest : cFamilyTest {};

// id, scaled registers (-1 none), camera light register (-1 none), and the common steps.
struct cPlsCase {
    cCommonSteps steps;
    int scaleA, scaleB, camera;
};

// Lists the same ids in the same order as kRows. The id is the first number of the inner braces,
// so {151, 49, ...} followed by 40, 47, -1 means scaled registers c40 and c47 and no camera light.
const cPlsCase kCases[] = {
    {{151, 49, 52, 2, 0, -1}, 40, 47, -1}, {{149, 44, -1, 0, 1, 0}, -1, -1, -1},
    {{148, 46, 51, 1, 0, -1}, 40, 44, 49}, {{135, 45, 48, 2, 0, -1}, 43, 44, -1},
    {{179, 50, 53, 2, 0, -1}, 43, 48, 45}, {{127, 50, 53, 2, 0, -1}, 43, 48, 45},
    {{114, 45, 48, 2, 0, -1}, 43, 44, -1}, {{178, 45, 48, 2, 0, -1}, 43, 44, -1},
    {{110, 45, 48, 2, 0, -1}, 43, 44, -1}, {{88, 44, -1, 0, 1, 0}, -1, -1, -1},
    {{113, 46, 51, 1, 0, -1}, -1, -1, 49}, {{132, 46, 51, 1, 0, -1}, 40, 44, 49},
    {{68, 46, 51, 1, 0, -1}, 40, 44, 49},  {{67, 51, 56, 1, 0, -1}, 43, 47, 54},
    {{188, 46, 51, 1, 0, -1}, 40, 44, 49}, {{187, 50, 53, 2, 0, -1}, 43, 48, 45},
    {{186, 46, 51, 1, 0, -1}, -1, -1, 49}, {{185, 46, 51, 1, 0, -1}, -1, -1, 49},
    {{184, 45, 48, 2, 0, -1}, 43, 44, -1}, {{182, 46, 51, 1, 0, -1}, -1, -1, 49},
    {{181, 45, 48, 2, 0, -1}, 43, 44, -1},
};

TEST_F(cPlsTest, CommonStepsTakeEachVariantsRegisters)
{
    for (const cPlsCase& c : kCases)
        ExpectCommonSteps(*this, c.steps);
}

TEST_F(cPlsTest, FloatPairScalesBothListedComponents)
{
    for (const cPlsCase& c : kCases) {
        // Variants without a scaled pair would turn -1 into a huge register number in the cast
        // below. 151 is passed over although the table names c40 and c47 for it; Pls09 has its own
        // scaling test.
        if (c.scaleA < 0 || c.steps.id == 151)
            continue;
        snapshot.floatPair[0] = 1.0f;
        snapshot.floatPair[1] = 1.0f;
        Bind(c.steps.id);
        EXPECT_EQ(Ps(static_cast<UINT>(c.scaleA))[0], M(c.scaleA, 0)) << c.steps.id;
        EXPECT_EQ(Ps(static_cast<UINT>(c.scaleB))[0], M(c.scaleB, 0)) << c.steps.id;
        // Raising just the second factor separates the two registers: scaleB must double while
        // scaleA stays at the material's value.
        snapshot.floatPair[1] = 2.0f;
        Bind(c.steps.id);
        EXPECT_EQ(Ps(static_cast<UINT>(c.scaleA))[0], M(c.scaleA, 0)) << c.steps.id;
        EXPECT_EQ(Ps(static_cast<UINT>(c.scaleB))[0], M(c.scaleB, 0) * 2.0f) << c.steps.id;
    }
    // The unscaled Pls01 variants keep c40.x and c44.x.
    for (const int id : {113, 186, 185, 182}) {
        // floatPair[1] is still 2 from the loop above, so a variant that did scale c44.x would
        // return twice the material's value.
        Bind(id);
        EXPECT_EQ(Ps(44)[0], M(44, 0)) << id;
    }
}

TEST_F(cPlsTest, CameraLightSitsBehindTheEyeInViewSpace)
{
    cModelShaderLib::cViewSlot& slot = cModelShaderLib::ViewSlot(0);
    slot.vectors[cModelShaderLib::kEye] = D3DXVECTOR4(0, 0, 0, 1);
    // The target lies 4 units along +z. That distance must be normalised away, or the offset of 10
    // along d would come out as 40.
    slot.vectors[cModelShaderLib::kTarget] = D3DXVECTOR4(0, 0, 4, 1);
    slot.vectors[cModelShaderLib::kUp] = D3DXVECTOR4(0, 1, 0, 0);
    // _42 is the y of the view matrix's translation row. It lifts the expected y from 0 to 100,
    // which shows that the point really passes through the view matrix.
    slot.matrices[cModelShaderLib::kView]._42 = 100.0f;
    cModelShaderLib::SelectView(0);
    // d = +z, R = up x d = +x: P = -10 d - 5 R = (-5, 0, -10), plus the translation row.
    for (const cPlsCase& c : kCases) {
        if (c.camera < 0)
            continue;
        Bind(c.steps.id);
        EXPECT_EQ(Ps(static_cast<UINT>(c.camera)), (V4{-5, 100, -10, 10000})) << c.steps.id;
    }
}

TEST_F(cPlsTest, Pls09ScalesItsGlowEvenWithoutUvPairTwo)
{
    // With uv2[0] at zero, c43 is still multiplied by 5 and -5, but the offset from uv3 is not
    // added and c46 stays unscaled, even though uv3[0] is 1.
    snapshot.uv2[0] = 0.0f;
    snapshot.uv3[0] = 1.0f;
    Bind(151);
    EXPECT_EQ(Ps(43), (V4{M(43, 0) * 5.0f, M(43, 1) * -5.0f, M(43, 2), 10000.0f}));
    EXPECT_EQ(Ps(46)[0], M(46, 0));
    // A non-zero uv2[0] scales c46.x and lets uv3 in: 500 times uv3 is added before the factor.
    // uv3[0] = 1 adds 500 ahead of the 5, and uv3[1] = 0.5 adds 250 ahead of the -5. uv2[1] scales
    // xyz of c42 and not its w.
    snapshot.uv2[0] = 2.0f;
    snapshot.uv2[1] = 3.0f;
    snapshot.uv3[1] = 0.5f;
    Bind(151);
    EXPECT_EQ(Ps(46)[0], M(46, 0) * 2.0f);
    EXPECT_EQ(Ps(42), (V4{M(42, 0) * 3, M(42, 1) * 3, M(42, 2) * 3, M(42, 3)}));
    EXPECT_EQ(Ps(43)[0], (M(43, 0) + 500.0f) * 5.0f);
    EXPECT_EQ(Ps(43)[1], (M(43, 1) + 250.0f) * -5.0f);
}

TEST_F(cPlsTest, Pls05TwinsBindIdentically)
{
    FogOn();
    snapshot.floatPair[0] = 0.5f;
    std::vector<V4> first;
    for (const int id : {179, 127, 187}) {
        Bind(id);
        std::vector<V4> regs;
        for (UINT r = 40; r < 60; ++r)
            regs.push_back(Ps(r));
        // The first id, 179, supplies the reference, so its own comparison holds trivially and the
        // real checks are those of 127 and 187.
        if (first.empty())
            first = regs;
        EXPECT_EQ(regs, first) << id;
    }
}

TEST_F(cPlsTest, Pls06LongBlockAndItsSecondProgram)
{
    cModelShaderVariant& v = Variant(135);
    std::vector<V4> slot0;
    for (const std::uint32_t slot : {0u, 1u}) {
        // The slot is chosen before the bind, and the assertion makes sure it was taken. Otherwise
        // both passes could run on slot 0 and agree without testing anything.
        v.SelectProgram(slot);
        ASSERT_EQ(v.mCurProgram, slot);
        Bind(v);
        std::vector<V4> regs;
        for (UINT r = 40; r < 59; ++r)
            regs.push_back(Ps(r));
        if (slot == 0)
            slot0 = regs;
        EXPECT_EQ(regs, slot0) << "program slot " << slot;
    }
    // Slot 0 is put back on the variant. The saved registers start at c40, so index 15 is c55 and
    // index 18 is c58.
    v.SelectProgram(0);
    EXPECT_EQ(slot0[15], (V4{1, 1, 1, 0}));
    EXPECT_EQ(slot0[16], (V4{1, 0, 0, 0}));
    EXPECT_EQ(slot0[17], (V4{1, 0, 0, 0}));
    EXPECT_EQ(slot0[18], (V4{0, 1, 0, 0}));
}

} // namespace
