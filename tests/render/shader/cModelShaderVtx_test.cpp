/*
 * Checks four ModelShaderVtx variants, first their descriptor rows against a table, then the
 * constants a bind leaves on the device. Each variant is bound twice, with the fog table invalid
 * and then valid, so the fog register is seen both as plain material data and as an overridden
 * value.
 */
#include "FamilyFixture.h"

namespace {

using family_test::cFamilyTest;
using family_test::cMaterial;
using family_test::cRowSpec;
using V4 = std::array<float, 4>;

const cRowSpec kVtxRows[] = {
    {95, "ModelShaderVtx02_BXXMX", 1, 1, 0x80000000u, 0, 11, "s0 A, s3 C, s5 D", 12, 52, 3,
     "200, 204, 208, 12, 0, 8, 40"},
    {94, "ModelShaderVtx01_BXXMX", 1, 1, 0x80000000u, 0, 11, "s0 A, s5 D", 10, 50, 3, "24, 20, 16, 12, 0, 8, 40"},
    {96, "ModelShaderVtx00_BXXXX", 1, 0, 7u, 0, 9, "s0 A", 6, 46, 2, "24, 20, 16, 12, 0, 8, 40"},
    {71, "ModelShaderVtx00_XXXXX", 0, 0, 7u, 0, 0, "s0 A", 6, 46, 2, "24, 20, 16, 12"},
};

struct cCase {
    const char* name;
    int fog;
    int lights; // K, or -1
};

TEST(VtxFamily, RowsMatchTheFamilyTables)
{
    for (const cRowSpec& r : kVtxRows)
        family_test::CheckRow(r);
}

TEST_F(cFamilyTest, VtxTwoLightAndPlainForms)
{
    for (const cCase c : {cCase{"ModelShaderVtx02_BXXMX", 45, 48}, cCase{"ModelShaderVtx01_BXXMX", 43, 46},
                          cCase{"ModelShaderVtx00_BXXXX", 42, -1}, cCase{"ModelShaderVtx00_XXXXX", 42, -1}}) {
        SCOPED_TRACE(c.name);
        cModelShaderTableVariant& v = Named(c.name);
        const cMaterial m(v.mSamplerCount, v.Desc().blockCounts[1]);
        FogTable.valid = 0;
        Bind(v, m);
        EXPECT_EQ(Ps(c.fog), Mat(c.fog));
        FogTable.valid = 1;
        Bind(v, m);
        // Valid fog replaces xyz and leaves w to the material, so a bind that wrote all four
        // components would fail here.
        EXPECT_EQ(Ps(c.fog), (V4{0.25f, 0.5f, 0.75f, Mat(c.fog)[3]}));
        EXPECT_EQ(Ps(c.fog + 1)[0], 5.0f);
        if (c.lights >= 0) {
            const int k = c.lights;
            EXPECT_EQ(Ps(k), (V4{4, 5, 6, 12}));
            EXPECT_EQ(Ps(k + 1), (V4{8, 9, 10, Mat(k + 1)[3]})) << "the material's w of K+1";
            EXPECT_EQ(Ps(k + 2), (V4{104, 105, 106, 112}));
            EXPECT_EQ(Ps(k + 3), (V4{108, 109, 110, Mat(k + 3)[3]})) << "the material's w of K+3";
            EXPECT_EQ(Ps(k + 4), (V4{0.5f, -0.5f, 0, 0}));
        } else {
            // Without light registers c45 keeps the material's value, while c46 and c47 are
            // expected as fixed numbers.
            EXPECT_EQ(Ps(45), Mat(45));
            EXPECT_EQ(Ps(46), (V4{2, 1, 1, 3}));
            EXPECT_EQ(Ps(47), (V4{0.5f, 0.25f, 0.125f, 0.75f}));
        }
    }
}

TEST_F(cFamilyTest, SkinnedVtx00BindsTheRigidMatrices)
{
    cModelShaderLib::SelectView(0);
    cModelShaderTableVariant& v = Named("ModelShaderVtx00_BXXXX");
    v.mSnapshot = &snapshot;
    ScribbleVs(16);
    v.BindMatrices();
    // A Direct3D row-vector matrix keeps its translation in the fourth row. Transposed, the x
    // translation of 1 becomes w of the first register.
    EXPECT_EQ(Vs(16), (V4{1, 0, 0, 1})) << "world, transposed";
}

} // namespace
