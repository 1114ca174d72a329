/*
 * Checks the Bgs descriptors against a table of expected rows, then checks the pixel registers
 * that a bind leaves behind. The first test reads descriptor tables alone; the other two bind
 * named variants with a material whose floats count up from 1000, so a register still holding its
 * counted value was not patched. Vector k of that material lands in c(40 + k), which makes c43.w
 * equal to 1000 + 4 * 3 + 3 = 1015. Fog, view matrices and look override are library-wide state,
 * so they are set before the bind that reads them.
 */
#include "FamilyFixture.h"

namespace {

using family_test::cFamilyTest;
using family_test::cMaterial;
using family_test::cRowSpec;
using V4 = std::array<float, 4>;

// Register lists for the rows: skinned rows name kS or kS200, rigid rows kR. The 0, 8 and 40 that
// the skinned lists add are where the library tests find the view matrix, the view-projection
// matrix and the bone palette.
constexpr const char* kS = "24, 20, 16, 12, 0, 8, 40";
constexpr const char* kS200 = "200, 204, 208, 12, 0, 8, 40";
constexpr const char* kR = "24, 20, 16, 12";
// Mask of the skinned rows, except Bgs05_BXXXX, which carries 7 like the rigid ones.
constexpr std::uint32_t kB = 0x80000000u;

// Rows; point, fog and light registers (-1: the plain form).
struct cBgs {
    cRowSpec row;
    // Compared with the descriptor's effectTextureSlot. It is 2 for the rigid Bgs12 pair and both
    // Bgs07 variants, the same four that react in the look override test, and -1 elsewhere.
    int effectWord; // the word after the input mask
    // Absolute register numbers. Where a light exists it sits at perMesh - 2, so its two vectors
    // close the material block.
    int point, fog, light;
};
// In every row perMesh is 40 + materialVectors, since the per-mesh vectors follow the material
// directly: 9 vectors fill c40 to c48 and the per-mesh block starts at c49. A change to one number
// needs the other changed too.
const cBgs kBgsRows[] = {
    {{146, "ModelShaderBgs14_BXXXX", 1, 0, kB, 0, 17, "s0 A, s2 C", 9, 49, 3, kS}, -1, 43, 44, 47},
    {{147, "ModelShaderBgs14_XXXXX", 0, 0, 7u, 0, 12, "s0 A, s2 C", 9, 49, 3, kR}, -1, 43, 44, 47},
    {{144, "ModelShaderBgs13_XXXXX", 0, 0, 7u, 0, 16, "s0 A, s1 C, s2 C, s3 D", 10, 50, 3, kR}, -1, 44, 45, 48},
    {{145, "ModelShaderBgs12_BXXXX", 1, 1, kB, 0, 22, "s0 A, s2 C, s3 C, s5 D", 12, 52, 3, kS}, -1, 46, 47, 50},
    {{155, "ModelShaderBgs12_XXXXA", 0, 0, 7u, 0, 19, "s0 A, s2 C, s3 C, s5 D", 12, 52, 3, kR}, 2, 46, 47, 50},
    {{142, "ModelShaderBgs12_XXXXX", 0, 0, 7u, 0, 16, "s0 A, s2 C, s3 C, s5 D", 12, 52, 3, kR}, 2, 46, 47, 50},
    {{143, "ModelShaderBgs11_BXXXX", 1, 1, kB, 0, 22, "s0 A, s2 C, s3 C, s5 D", 12, 52, 3, kS}, -1, 46, 47, 50},
    {{141, "ModelShaderBgs11_XXXXX", 0, 0, 7u, 0, 16, "s0 A, s2 C, s3 C, s5 D", 12, 52, 3, kR}, -1, 46, 47, 50},
    {{124, "ModelShaderBgs09_BXXXX", 1, 0, kB, 0, 22, "s0 A, s2 C, s3 C, s5 D", 13, 53, 3, kS}, -1, 47, 48, 51},
    {{116, "ModelShaderBgs09_XXXXX", 0, 0, 7u, 0, 16, "s0 A, s2 C, s3 C, s5 D", 13, 53, 3, kR}, -1, 47, 48, 51},
    {{123, "ModelShaderBgs08_BXXXX", 1, 0, kB, 0, 22, "s0 A, s2 C, s3 C, s5 D", 13, 53, 3, kS}, -1, 47, 48, 51},
    {{111, "ModelShaderBgs08_XXXXX", 0, 0, 7u, 0, 16, "s0 A, s2 C, s3 C, s5 D", 13, 53, 3, kR}, -1, 47, 48, 51},
    {{122, "ModelShaderBgs07_BXXXX", 1, 0, kB, 0, 23, "s0 A, s2 C, s6 C, s5 D", 21, 61, 4, kS}, 2, 53, 55, 59},
    {{54, "ModelShaderBgs07_XXXXX", 0, 0, 7u, 0, 19, "s0 A, s2 C, s6 C, s5 D", 21, 61, 4, kR}, 2, 53, 55, 59},
    {{53, "ModelShaderBgs06_XXXXX", 0, 0, 7u, 0, 13, "s0 A, s1 A, s11 A, s2 C, s3 C", 13, 53, 5, kR}, -1, 47, 48,
     51},
    {{97, "ModelShaderBgs05_BXXXX", 1, 0, 7u, 0, 23, "s0 A, s1 A, s2 C, s3 C, s5 D", 14, 54, 4, kS}, -1, 48, 49, 52},
    {{52, "ModelShaderBgs05_XXXXX", 0, 0, 7u, 0, 19, "s0 A, s1 A, s2 C, s3 C, s5 D", 14, 54, 4, kR}, -1, 48, 49, 52},
    {{74, "ModelShaderBgs04_BXXXX", 1, 0, kB, 0, 20, "s0 A, s1 A, s2 C, s3 C", 12, 52, 4, kS200}, -1, 46, 47, 50},
    {{51, "ModelShaderBgs04_XXXXX", 0, 0, 7u, 0, 13, "s0 A, s1 A, s2 C, s3 C", 12, 52, 4, kR}, -1, 46, 47, 50},
    {{137, "ModelShaderBgs03_BXXXX", 1, 1, kB, 0, 22, "s0 A, s2 C, s5 D", 11, 51, 3, kS}, -1, 45, 46, 49},
    {{136, "ModelShaderBgs03_XXXXX", 0, 0, 7u, 0, 16, "s0 A, s2 C, s5 D", 11, 51, 3, kR}, -1, 45, 46, 49},
    {{73, "ModelShaderBgs02_BXXXX", 1, 0, kB, 0, 22, "s0 A, s2 C, s3 C, s5 D", 13, 53, 3, kS}, -1, 47, 48, 51},
    {{50, "ModelShaderBgs02_XXXXX", 0, 0, 7u, 0, 16, "s0 A, s2 C, s3 C, s5 D", 13, 53, 3, kR}, -1, 47, 48, 51},
    {{72, "ModelShaderBgs01_BXXXX", 1, 0, kB, 0, 17, "s0 A, s2 C, s3 C", 11, 51, 3, kS200}, -1, 45, 46, 49},
    {{49, "ModelShaderBgs01_XXXXX", 0, 0, 7u, 0, 12, "s0 A, s2 C, s3 C", 11, 51, 3, kR}, -1, 45, 46, 49},
    {{83, "ModelShaderBgs00_BXXXX", 1, 0, kB, 0, 9, "s0 A", 6, 46, 2, kS}, -1, -1, 42, -1},
    {{160, "ModelShaderBgs00_XXXXA", 0, 0, 7u, 0, 0, "s0 Z", 6, 46, 2, kR}, -1, -1, 42, -1},
    {{48, "ModelShaderBgs00_XXXXX", 0, 0, 7u, 0, 0, "s0 A", 6, 46, 2, kR}, -1, -1, 42, -1},
};

TEST(BgsFamily, RowsMatchTheFamilyTables)
{
    EXPECT_EQ(std::size(kBgsRows), 28u);
    for (const cBgs& b : kBgsRows) {
        family_test::CheckRow(b.row);
        EXPECT_EQ(family_test::DescNamed(b.row.name)->effectTextureSlot, b.effectWord) << b.row.name;
    }
    // Bgs00_XXXXA differs from Bgs00_XXXXX only in address mode (and its name and id).
    auto a = ModelShaderDesc::kNumberedDescs[160 - 48];
    // Descriptors are stored by id from 48 up, hence the subtraction. This one is a reference,
    // while the row above is a copy that can be edited.
    const auto& x = ModelShaderDesc::kNumberedDescs[48 - 48];
    EXPECT_EQ(a.samplerRows[0].v[3], 3);
    a.name = x.name;
    a.id = x.id;
    a.samplerRows[0] = x.samplerRows[0];
    // With name, id and sampler row 0 made equal, the remaining bytes must match. Pointers are
    // compared by address, so equal text at another address would fail.
    EXPECT_EQ(std::memcmp(&a, &x, sizeof a), 0);
}

// Binds each row with fog off and then on; the later checks read what the second bind left.
TEST_F(cFamilyTest, BgsPointFogAndLightZero)
{
    cModelShaderLib::cViewSlot& slot = cModelShaderLib::ViewSlot(0);
    D3DXMatrixTranslation(&slot.matrices[cModelShaderLib::kView], 10.0f, 20.0f, 30.0f);
    cModelShaderLib::SelectView(0);
    for (const cBgs& b : kBgsRows) {
        SCOPED_TRACE(b.row.name);
        cModelShaderTableVariant& v = Named(b.row.name);
        cMaterial m(v.mSamplerCount, b.row.materialVectors);
        if (b.point >= 0) {
            // An all-zero xyz is what makes the bind put the view's translation there. The counted
            // w stays, so the check below can tell a patch of three components from one of four.
            for (int j = 0; j < 3; ++j)
                m.Set(b.point - 40, j, 0.0f);
        }
        FogTable.valid = 0;
        Bind(v, m);
        EXPECT_EQ(Ps(b.fog), Mat(b.fog)) << "fog off";
        FogTable.valid = 1;
        Bind(v, m);
        EXPECT_EQ(Ps(b.fog), (V4{0.25f, 0.5f, 0.75f, Mat(b.fog)[3]}));
        EXPECT_EQ(Ps(b.fog + 2)[0], 50.0f);
        const int pm = b.row.perMesh;
        // The last per-mesh vector of the Bgs07 pair belongs to the look override, so the colours
        // sit one register earlier. For id 54, 61 + 3 - 1 gives c63, and c64 is left to the
        // override test.
        const int n = b.row.perMeshCount - (b.row.id == 122 || b.row.id == 54 ? 1 : 0);
        EXPECT_EQ(Ps(pm + n - 1), (V4{0.5f, 0.25f, 0.125f, 0.75f}));
        EXPECT_EQ(Ps(pm + n - 2), (V4{2, 1, 1, 3}));
        if (b.point < 0)
            continue;
        EXPECT_EQ(Ps(b.point), (V4{10, 20, 30, Mat(b.point)[3]}));
        EXPECT_EQ(Ps(b.light), (V4{4, 5, 6, 12}));
        EXPECT_EQ(Ps(b.light + 1), (V4{8, 9, 10, Mat(b.light + 1)[3]}));
        // Light 1 never reaches a Bgs program.
        if (b.light + 2 < 40 + b.row.materialVectors) {
            EXPECT_EQ(Ps(b.light + 2), Mat(b.light + 2));
        }
        EXPECT_EQ(Ps(pm), (V4{0.5f, -0.5f, 0, 0}));
        // Runs only when more than three per-mesh vectors are counted. Bgs06 has five from c53, so
        // c54 and c55 are checked here and the colours are c56 and c57.
        for (int r = pm + 1; r < pm + n - 2; ++r)
            EXPECT_EQ(Ps(r), (V4{7, 8, 0, 0})) << "UV pair 2 at c" << r;
    }
}

TEST_F(cFamilyTest, BgsLookOverrideForms)
{
    LookOverride& o = cModelShaderLib::lookOverride;
    // Stores the bits of the float in the 32-bit word; a plain assignment to an integer word would
    // turn 15.5 into 15.
    const auto word = [&](int w, float f) { std::memcpy(&o.words[w], &f, 4); };
    // Each word holds its own index plus a half, so an expected 15.5 names word 15 as the source.
    for (int w = 0; w < LookOverride::kWords; ++w)
        word(w, static_cast<float>(w) + 0.5f);
    // Words 23 and 28 are read as unsigned integers. 0xFFFFFFFF is 4294967295, which a float
    // rounds to 4294967296, the value expected in c49.x and c50.x.
    o.words[23] = 0xFFFFFFFFu;
    o.words[28] = 0xFFFFFFFFu;
    // Words 24 to 27 scale the mesh colour by component: (0.5, 0.25, 0.125, 0.75) times (2, 0.5,
    // 4, 0) gives the (1, 0.125, 0.5, 0) expected in c63.
    word(24, 2.0f);
    word(25, 0.5f);
    word(26, 4.0f);
    word(27, 0.0f);
    for (int on : {0, 1}) {
        o.on = on;
        for (const char* name : {"ModelShaderBgs12_XXXXA", "ModelShaderBgs12_XXXXX"}) {
            Bind(Named(name), cMaterial(4, 12));
            EXPECT_EQ(Ps(41)[0], on ? 15.5f : 1004.0f) << name;
            EXPECT_EQ(Ps(42)[0], on ? 12.5f : 1008.0f) << name;
            EXPECT_EQ(Ps(42)[1], on ? 13.5f : 1009.0f) << name;
            EXPECT_EQ(Ps(42)[2], 1010.0f) << name;
        }
        Bind(Named("ModelShaderBgs12_BXXXX"), cMaterial(4, 12));
        EXPECT_EQ(Ps(41)[0], 1004.0f) << "the skinned Bgs12 takes no override";
        for (const char* name : {"ModelShaderBgs07_BXXXX", "ModelShaderBgs07_XXXXX"}) {
            Bind(Named(name), cMaterial(4, 21));
            EXPECT_EQ(Ps(42)[0], on ? 15.5f : 1008.0f) << name;
            EXPECT_EQ(Ps(43)[1], on ? 13.5f : 1013.0f) << name;
            EXPECT_EQ(Ps(48)[0], on ? 18.5f : 1032.0f) << name;
            EXPECT_EQ(Ps(49)[0], on ? 4294967296.0f : 1036.0f) << name;
            EXPECT_EQ(Ps(50)[0], on ? 4294967296.0f : 1040.0f) << name;
            EXPECT_EQ(Ps(51), on ? (V4{29.5f, 29.5f, 29.5f, 1047}) : (V4{1044, 1045, 1046, 1047})) << name;
            EXPECT_EQ(Ps(63), on ? (V4{1.0f, 0.125f, 0.5f, 0.0f}) : (V4{0.5f, 0.25f, 0.125f, 0.75f})) << name;
            EXPECT_EQ(Ps(64), on ? (V4{20.5f, 21.5f, 0, 0}) : (V4{0, 0, 0, 0})) << name;
        }
    }
}

} // namespace
