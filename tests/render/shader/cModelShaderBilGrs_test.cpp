/*
 * Checks the Bil and Grs descriptors and the constants and matrices their binds upload to both
 * shader stages. A material here is split: its first three or five vectors go to vertex registers
 * from c216, the rest to pixel registers from c40. Clock and player vectors follow the vertex
 * part, and the mesh colours follow the pixel part. The bind tests share a fixture that sets view,
 * clock and player position first and clears the last two afterwards. A final test covers the
 * creation order when a program cannot be found.
 */
#include "FamilyFixture.h"

namespace {

using family_test::cFamilyTest;
using family_test::cMaterial;
using family_test::cRowSpec;
using V4 = std::array<float, 4>;

// The material count here covers the pixel part alone: 4 marks the large form, 2 the small one.
// The vertex part is checked through blockCounts[0].
const cRowSpec kBilRows[] = {
    {138, "ModelShaderBil05_XXXXX", 0, 0, 2u, 1, 14, "s0 C", 4, 44, 2, "20, 4"},
    {126, "ModelShaderBil04_BXXXX", 1, 0, 0x80000000u, 0, 15, "s0 C", 4, 44, 2, "24, 20, 4, 16, 0, 8, 40"},
    {105, "ModelShaderBil04_XXXXX", 0, 0, 2u, 0, 14, "s0 C", 4, 44, 2, "20, 4"},
    {103, "ModelShaderBil03_XXXXX", 0, 0, 2u, 0, 1, "s0 C", 2, 42, 2, "20, 4"},
    {101, "ModelShaderBil02_XXXXX", 0, 0, 0xbu, 0, 7, "s0 C", 4, 44, 2, "24, 20, 16"},
    {100, "ModelShaderBil01_XXXXX", 0, 0, 0xbu, 0, 0, "s0 C", 2, 42, 2, "24, 20, 16"},
    {99, "ModelShaderBil00_XXXXX", 0, 0, 0xbu, 0, 0, "s0 C", 2, 42, 2, "24, 20, 16"},
    {180, "ModelShaderBil04_XXXXA", 0, 0, 2u, 0, 14, "s0 C", 4, 44, 2, "20, 4"},
};

const cRowSpec kGrsRows[] = {
    {134, "ModelShaderGrs00_BXXXA", 1, 0, 0x80000000u, 0, 10, "s0 C", 2, 42, 2, "24, 20, 16, 12, 0, 8, 40"},
    {98, "ModelShaderGrs00_BXXXX", 1, 0, 0x80000000u, 0, 10, "s0 C", 2, 42, 2, "24, 20, 16, 12, 0, 8, 40"},
    {133, "ModelShaderGrs00_XXXXA", 0, 0, 7u, 0, 7, "s0 C", 2, 42, 2, "24, 20, 16, 12"},
    {87, "ModelShaderGrs00_XXXXX", 0, 0, 7u, 0, 7, "s0 C", 2, 42, 2, "24, 20, 16, 12"},
};

TEST(BilGrsFamilies, RowsMatchTheFamilyTables)
{
    for (const cRowSpec& r : kBilRows) {
        family_test::CheckRow(r);
        const auto* d = family_test::DescNamed(r.name);
        // VS block 2 starts where block 0 ends: 216 + 5 = 221 in the large form and 216 + 3 = 219
        // in the small one.
        const bool large = r.materialVectors == 4;
        EXPECT_EQ(d->blockRegisters[2], large ? 221 : 219) << r.name;
        EXPECT_EQ(d->blockCounts[0], large ? 5 : 3) << r.name;
        EXPECT_EQ(d->blockCounts[2], 2) << r.name;
    }
    for (const cRowSpec& r : kGrsRows) {
        family_test::CheckRow(r);
        const auto* d = family_test::DescNamed(r.name);
        EXPECT_EQ(d->blockRegisters[2], 219) << r.name;
        EXPECT_EQ(d->blockCounts[0], 3) << r.name;
        EXPECT_EQ(d->blockCounts[2], 3) << r.name;
        EXPECT_NE(d->overrideProgram, nullptr) << r.name;
    }
}

// Adds known view, clock and player values to the family fixture, so that each uploaded constant
// can be traced to its source.
struct cBilTest : cFamilyTest {
    void SetUp() override
    {
        cFamilyTest::SetUp();
        cModelShaderLib::cViewSlot& slot = cModelShaderLib::ViewSlot(0);
        // Start from identity so that the matrices not set below add nothing to a product.
        for (D3DXMATRIX& mx : slot.matrices)
            D3DXMatrixIdentity(&mx);
        D3DXMatrixTranslation(&slot.matrices[cModelShaderLib::kView], 10.0f, 20.0f, 30.0f);
        D3DXMatrixScaling(&slot.matrices[cModelShaderLib::kViewProjection], 2.0f, 2.0f, 2.0f);
        cModelShaderLib::SelectView(0);
        cModelShaderLib::gameClock = 6.0f;
        // The w of 9 is a marker: the tests expect 2 there from Bil and 0 from Grs, so a bind that
        // copied the whole vector would show.
        cModelShaderLib::playerPosition = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 9.0f);
    }
    void TearDown() override
    {
        // Clock and position are library statics and would carry over into later tests.
        cModelShaderLib::gameClock = 0.0f;
        cModelShaderLib::playerPosition = D3DXVECTOR4(0, 0, 0, 0);
        cFamilyTest::TearDown();
    }
};

TEST_F(cBilTest, BilLargeAndSmallForms)
{
    // vs is the number of vertex material vectors, from which the other registers in the loop are
    // derived.
    struct cCase {
        const char* name;
        int vs;
    };
    for (const cCase c : {cCase{"ModelShaderBil05_XXXXX", 5}, cCase{"ModelShaderBil04_BXXXX", 5},
                          cCase{"ModelShaderBil02_XXXXX", 5}, cCase{"ModelShaderBil03_XXXXX", 3},
                          cCase{"ModelShaderBil00_XXXXX", 3}}) {
        SCOPED_TRACE(c.name);
        cModelShaderTableVariant& v = Named(c.name);
        // The vertex part plus the pixel part: 5 + 4 = 9 or 3 + 2 = 5 vectors.
        cMaterial m(1, c.vs == 5 ? 9 : 5);
        // Vector 3 is the point of the large form, uploaded to c219. Zero xyz lets the view's
        // translation replace it.
        for (int j = 0; j < 3 && c.vs == 5; ++j)
            m.Set(3, j, 0.0f);
        FogTable.valid = 0;
        Bind(v, m);
        EXPECT_EQ(Vs(216), Mat(40)) << "fog off";
        // Pixel c41 holds the second vector after the vertex part: vector 6 of the large form,
        // vector 4 of the small one.
        EXPECT_EQ(Ps(41), Mat(40 + c.vs + 1));
        FogTable.valid = 1;
        Bind(v, m);
        EXPECT_EQ(Vs(216), (V4{5.0f, 1001, 1002, 1003}));
        EXPECT_EQ(Vs(217), (V4{50.0f, 1005, 1006, 1007}));
        EXPECT_EQ(Ps(41), (V4{0.25f, 0.5f, 0.75f, Mat(40 + c.vs + 1)[3]}));
        // The clock opens block 2, right behind the material: c221 or c219.
        const int clock = 216 + c.vs;
        EXPECT_EQ(Vs(clock), (V4{6.0f, 0, 0, 0}));
        EXPECT_EQ(Vs(clock + 1), (V4{1, 2, 3, 2.0f}));
        const int pm = 40 + (c.vs == 5 ? 4 : 2);
        EXPECT_EQ(Ps(pm), (V4{2, 1, 1, 3}));
        EXPECT_EQ(Ps(pm + 1), (V4{0.5f, 0.25f, 0.125f, 0.75f}));
        if (c.vs == 5) {
            EXPECT_EQ(Vs(219), (V4{10, 20, 30, 1015})) << "the point in view space";
            // The light is split between the stages: its first vector goes to vertex c220, its
            // second to pixel c43, which is material vector 8 with w 1000 + 32 + 3 = 1035.
            EXPECT_EQ(Vs(220), (V4{4, 5, 6, 12}));
            EXPECT_EQ(Ps(43), (V4{8, 9, 10, 1035}));
            EXPECT_EQ(Ps(40), Mat(45));
        } else {
            EXPECT_EQ(Vs(218), Mat(42)) << "no point in the small form";
            EXPECT_EQ(Ps(40), Mat(43));
        }
    }
    // Bil03 and Bil01 get the same constants.
    std::vector<float> seen[2];
    int i = 0;
    for (const char* name : {"ModelShaderBil03_XXXXX", "ModelShaderBil01_XXXXX"}) {
        Bind(Named(name), cMaterial(1, 5));
        // The whole small form: c216 to c218 from the material, then the clock and player vectors.
        // Fog is still on from the loop above, so both variants are compared with fog patched in.
        for (UINT r : {216u, 217u, 218u, 219u, 220u}) {
            const V4 x = Vs(r);
            seen[i].insert(seen[i].end(), x.begin(), x.end());
        }
        for (UINT r : {40u, 41u, 42u, 43u}) {
            const V4 x = Ps(r);
            seen[i].insert(seen[i].end(), x.begin(), x.end());
        }
        ++i;
    }
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(cBilTest, BilMatrices)
{
    // Scribbled registers read -7, which no matrix below produces, so a register that was not
    // uploaded can be told from one that was.
    for (UINT r : {16u, 20u, 24u})
        ScribbleVs(r);
    Named("ModelShaderBil03_XXXXX").mSnapshot = &snapshot;
    Named("ModelShaderBil03_XXXXX").BindMatrices();
    // W x view: translation (11, 22, 33), transposed into the w column.
    EXPECT_EQ(Vs(20), (V4{1, 0, 0, 11}));
    EXPECT_EQ(Vs(24)[0], -7.0f) << "one matrix only";
    Named("ModelShaderBil01_XXXXX").mSnapshot = &snapshot;
    // The world translation is (1, 2, 3). Doubled by the view-projection scale, its x gives the 2
    // in c24.w; added to the view's 10 it gives the 11 in c20.w.
    Named("ModelShaderBil01_XXXXX").BindMatrices();
    EXPECT_EQ(Vs(24), (V4{2, 0, 0, 2})) << "W x view-projection";
    EXPECT_EQ(Vs(20), (V4{1, 0, 0, 11}));
    EXPECT_EQ(Vs(16), (V4{1, 0, 0, -11})) << "the inverse of W x view";
    // The rigid bind above left a valid matrix here, which would hide the fact that the skinned
    // bind uploads nothing.
    ScribbleVs(20);
    Named("ModelShaderBil04_BXXXX").mSnapshot = &snapshot;
    Named("ModelShaderBil04_BXXXX").BindMatrices();
    EXPECT_EQ(Vs(20)[0], -7.0f) << "skinned: none";
}

TEST_F(cBilTest, GrsBlocks)
{
    struct cCase {
        const char* name;
        float c0x;
        bool reset;
    };
    FogTable.valid = 1;
    // The reset needs both the rigid A variant and a first component of at least 50: 50.0 triggers
    // it, 49.99 does not, and neither the plain rigid nor the skinned variants react at 50 or 80.
    for (const cCase c : {cCase{"ModelShaderGrs00_XXXXA", 50.0f, true}, cCase{"ModelShaderGrs00_XXXXA", 49.99f, false},
                          cCase{"ModelShaderGrs00_XXXXX", 50.0f, false}, cCase{"ModelShaderGrs00_BXXXA", 80.0f, false},
                          cCase{"ModelShaderGrs00_BXXXX", 50.0f, false}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.c0x));
        cMaterial m(1, 5);
        m.Set(0, 0, c.c0x);
        Bind(Named(c.name), m);
        // The reset clears xyz and keeps w. Fog leaves this vector alone, because Grs holds near
        // and far in c217 and c218.
        EXPECT_EQ(Vs(216), c.reset ? (V4{0, 0, 0, 1003}) : (V4{c.c0x, 1001, 1002, 1003}));
        EXPECT_EQ(Vs(217), (V4{5.0f, 1005, 1006, 1007}));
        EXPECT_EQ(Vs(218), (V4{50.0f, 1009, 1010, 1011}));
        EXPECT_EQ(Ps(40), Mat(43)) << "PS block 1 keeps const 3";
        EXPECT_EQ(Ps(41), (V4{0.25f, 0.5f, 0.75f, 1019})) << "and const 4 with the fog colour";
        EXPECT_EQ(Vs(219), (V4{6.0f, 1009, 1010, 1011})) << "const 2.x the clock";
        EXPECT_EQ(Vs(220), (V4{1.0f, 0.1f, 1.0f, 0.0f}));
        EXPECT_EQ(Vs(221), (V4{1, 2, 3, 0}));
        EXPECT_EQ(Ps(42), (V4{2, 1, 1, 3}));
        EXPECT_EQ(Ps(43), (V4{0.5f, 0.25f, 0.125f, 0.75f}));
    }
}

// A missing depth-texture program fails Create before program 0 loads.
TEST_F(cFamilyTest, GrsAndBgsCreateFailsWithoutTheOverrideProgram)
{
    for (const char* name : {"ModelShaderGrs00_XXXXX", "ModelShaderBgs04_XXXXX"}) {
        cModelShaderTableVariant& v = Named(name);
        // Init has already loaded the variant; without the release program 0 would still count as
        // loaded below.
        v.Release();
        const std::string overrideName = std::string(v.Desc().overrideProgram) + ".vso";
        std::string lower;
        // The pack stores these names in lower case. The cast to unsigned char is needed because
        // tolower is undefined for negative values.
        for (char ch : overrideName)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        UsePack(shader_pack_test::PackWith({lower}));
        EXPECT_EQ(v.Create(), 0) << name;
        EXPECT_FALSE(v.Program(0).IsLoaded()) << name;
        // Creating again from the full pack shows that the failure leaves nothing behind that
        // blocks a retry, and gives later tests a loaded variant.
        UsePack(shader_pack_test::GeneratedPack());
        EXPECT_EQ(v.Create(), 1) << name;
    }
}

} // namespace
