/*
 * Checks the ModelShaderObs variants twice over: CheckRow gets each row of a table, and the
 * fixture binds variants with a test material and reads the pixel constants back through Ps.
 * Expected values are the material's own, except where a snapshot float, the fog, a light or the
 * per-mesh block takes over. RegsOf links the two tables by name prefix, so they have to be kept
 * in step. The snapshot and FogTable are set before Bind, whose results the checks read.
 */
#include "FamilyFixture.h"

namespace {

using family_test::cFamilyTest;
using family_test::cMaterial;
using family_test::cRowSpec;
using V4 = std::array<float, 4>;

// Shared by each row except ModelShaderObs04_BXXXX, whose list starts 24, 20, 16 in place of 200,
// 204, 208.
constexpr const char* kVs = "200, 204, 208, 12, 0, 8, 40";
constexpr std::uint32_t kB = 0x80000000u;

// The number after the sampler list counts the material vectors, which start at c40, and the next
// is the first per-mesh register. Change them together: 13 vectors fill c40 to c52 and put the
// per-mesh block at c53.
const cRowSpec kObsRows[] = {
    {163, "ModelShaderObs10_BXNXX", 1, 1, kB, 0, 22, "s0 A, s3 C, s9 D, s5 D", 13, 53, 3, kVs},
    {128, "ModelShaderObs09_BXXMX", 1, 1, kB, 0, 22, "s0 A, s2 C, s5 D", 11, 51, 3, kVs},
    {109, "ModelShaderObs07_BXNMX", 1, 1, kB, 0, 22, "s0 A, s3 C, s5 D", 12, 52, 3, kVs},
    {172, "ModelShaderObs07_BXNXA", 1, 1, kB, 0, 22, "s0 A, s3 C, s5 D", 12, 52, 3, kVs},
    {107, "ModelShaderObs07_BXNXX", 1, 1, kB, 0, 22, "s0 A, s3 C, s5 D", 12, 52, 3, kVs},
    {86, "ModelShaderObs06_BXXMX", 1, 1, kB, 0, 21, "s0 A, s3 C, s5 D", 12, 52, 3, kVs},
    {85, "ModelShaderObs06_BXXXX", 1, 1, kB, 0, 21, "s0 A, s3 C, s5 D", 12, 52, 3, kVs},
    {78, "ModelShaderObs05_BXXMX", 1, 1, kB, 0, 21, "s0 A, s7 A, s5 D", 10, 50, 3, kVs},
    {77, "ModelShaderObs05_BXXXX", 1, 1, kB, 0, 21, "s0 A, s7 A, s5 D", 10, 50, 3, kVs},
    {76, "ModelShaderObs04_BXXMX", 1, 1, kB, 0, 21, "s0 A, s5 D", 10, 50, 3, kVs},
    {66, "ModelShaderObs04_BXXXX", 1, 1, kB, 0, 21, "s0 A, s5 D", 10, 50, 3, "24, 20, 16, 12, 0, 8, 40"},
    {93, "ModelShaderObs03_BXXMX", 1, 1, kB, 0, 23, "s0 A, s1 A, s2 C, s5 D", 11, 51, 4, kVs},
    {65, "ModelShaderObs03_BXXXX", 1, 1, kB, 0, 23, "s0 A, s1 A, s2 C, s5 D", 11, 51, 4, kVs},
    {64, "ModelShaderObs02_BXXXX", 1, 1, kB, 0, 22, "s0 A, s2 C, s9 D, s5 D", 11, 51, 3, kVs},
    {92, "ModelShaderObs01_BUNMX", 1, 1, kB, 0, 23, "s0 A, s2 C, s3 C, s5 D", 12, 52, 3, kVs},
    {91, "ModelShaderObs01_BUXMX", 1, 1, kB, 0, 23, "s0 A, s2 C, s3 C, s5 D", 12, 52, 3, kVs},
    {58, "ModelShaderObs01_BUNXX", 1, 1, kB, 0, 23, "s0 A, s2 C, s3 C, s5 D", 12, 52, 3, kVs},
    {89, "ModelShaderObs01_BXXMX", 1, 1, kB, 0, 23, "s0 A, s2 C, s3 C, s5 D", 12, 52, 3, kVs},
    {57, "ModelShaderObs01_BXNXX", 1, 1, kB, 0, 23, "s0 A, s2 C, s3 C, s5 D", 12, 52, 3, kVs},
    {84, "ModelShaderObs01_BXXXX", 1, 1, kB, 0, 23, "s0 A, s2 C, s3 C, s5 D", 12, 52, 3, kVs},
    {75, "ModelShaderObs00_BXNMX", 1, 1, kB, 0, 22, "s0 A, s7 A, s3 C, s5 D", 12, 52, 3, kVs},
    {56, "ModelShaderObs00_BXNXX", 1, 1, kB, 0, 22, "s0 A, s7 A, s3 C, s5 D", 12, 52, 3, kVs},
    {183, "ModelShaderObs07_BXNMA", 1, 1, kB, 0, 22, "s0 A, s3 C, s5 D", 12, 52, 3, kVs},
};

// Scaled by s0 / s1, fog colour, light 0 and light 1.
struct cRegs {
    const char* prefix;
    // Absolute registers, not offsets from c40. Here light0 is fog + 3, light1 is fog + 5, and
    // light1 + 1 is the last material vector: 52 for ModelShaderObs10, just below its per-mesh
    // block.
    int scaled0, scaled1, fog, light0, light1;
};
const cRegs kObsRegs[] = {
    {"ModelShaderObs10", 43, 45, 46, 49, 51}, {"ModelShaderObs09", 42, 43, 44, 47, 49},
    {"ModelShaderObs07", 43, 44, 45, 48, 50}, {"ModelShaderObs06", 43, 44, 45, 48, 50},
    {"ModelShaderObs05", 41, 42, 43, 46, 48}, {"ModelShaderObs04", 41, 42, 43, 46, 48},
    {"ModelShaderObs03", 42, 43, 44, 47, 49}, {"ModelShaderObs02", 41, 43, 44, 47, 49},
    {"ModelShaderObs01", 43, 44, 45, 48, 50}, {"ModelShaderObs00", 43, 44, 45, 48, 50},
};

// Compares only the prefix, so ModelShaderObs07_BXNMX and ModelShaderObs07_BXNXA share one entry.
// A name without a match gets the first entry, so a row with a new number needs its own line in
// kObsRegs.
const cRegs& RegsOf(const char* name)
{
    for (const cRegs& r : kObsRegs) {
        if (std::strncmp(name, r.prefix, std::strlen(r.prefix)) == 0)
            return r;
    }
    return kObsRegs[0];
}

TEST(ObsFamily, RowsMatchTheFamilyTables)
{
    for (const cRowSpec& r : kObsRows)
        family_test::CheckRow(r);
}

TEST_F(cFamilyTest, ObsBindsItsOneFormInEachVariantsRegisters)
{
    FogTable.valid = 1;
    for (const cRowSpec& row : kObsRows) {
        SCOPED_TRACE(row.name);
        const cRegs& r = RegsOf(row.name);
        cModelShaderTableVariant& v = Named(row.name);
        const cMaterial m(v.mSamplerCount, row.materialVectors);
        struct cPair {
            float s0, s1;
        };
        // Changes one factor at a time, so swapped factors would show. Powers of two keep the
        // products exact, which lets EXPECT_EQ compare the floats.
        for (const cPair p : {cPair{1.0f, 1.0f}, cPair{0.5f, 1.0f}, cPair{1.0f, 4.0f}}) {
            snapshot.floatPair[0] = p.s0;
            snapshot.floatPair[1] = p.s1;
            Bind(v, m);
            EXPECT_EQ(Ps(r.scaled0)[0], Mat(r.scaled0)[0] * p.s0);
            EXPECT_EQ(Ps(r.scaled1)[0], Mat(r.scaled1)[0] * p.s1);
            EXPECT_EQ(Ps(r.scaled0)[1], Mat(r.scaled0)[1]);
        }
        EXPECT_EQ(Ps(r.fog), (V4{0.25f, 0.5f, 0.75f, Mat(r.fog)[3]}));
        EXPECT_EQ(Ps(r.fog + 2)[0], 50.0f);
        EXPECT_EQ(Ps(r.light0), (V4{4, 5, 6, 12}));
        EXPECT_EQ(Ps(r.light1 + 1), (V4{108, 109, 110, Mat(r.light1 + 1)[3]}));
        const int pm = row.perMesh;
        EXPECT_EQ(Ps(pm), (V4{0.5f, -0.5f, 0, 0}));
        if (row.perMeshCount == 4) {
            EXPECT_EQ(Ps(pm + 1), (V4{7, 8, 0, 0})) << "UV pair 2";
        }
        // Counting from the end steps over the optional second UV pair: a block of 3 at c52 and a
        // block of 4 at c51 both end in c53 and c54.
        EXPECT_EQ(Ps(pm + row.perMeshCount - 2), (V4{2, 1, 1, 3}));
        EXPECT_EQ(Ps(pm + row.perMeshCount - 1), (V4{0.5f, 0.25f, 0.125f, 0.75f}));
    }
    snapshot.floatPair[0] = snapshot.floatPair[1] = 1.0f;
}

TEST_F(cFamilyTest, Obs07TakesTheFloatBelowItsLimit)
{
    struct cCase {
        float f10, c41x;
    };
    for (const char* name : {"ModelShaderObs07_BXNMX", "ModelShaderObs07_BXNXA", "ModelShaderObs07_BXNXX",
                             "ModelShaderObs07_BXNMA"}) {
        // The cases put the limit above 9.8 and no higher than 9.9: at 9.9 the material's 1004
        // stays, at 9.8 the snapshot float replaces it. Zero is taken like other low values, not
        // treated as unset.
        for (const cCase c : {cCase{10.0f, 1004.0f}, cCase{9.9f, 1004.0f}, cCase{9.8f, 9.8f}, cCase{0.0f, 0.0f}}) {
            snapshot.float40 = c.f10;
            Bind(Named(name), cMaterial(3, 12));
            EXPECT_EQ(Ps(41)[0], c.c41x) << name << " " << c.f10;
        }
    }
    // Other numbers ignore it.
    snapshot.float40 = 0.0f;
    // float40 is 0 here, so a result of 1004 must be the material's own value.
    Bind(Named("ModelShaderObs06_BXXXX"), cMaterial(3, 12));
    EXPECT_EQ(Ps(41)[0], 1004.0f);
}

TEST_F(cFamilyTest, TheSixObs01UploadTheSameConstantsAndSamplers)
{
    FogTable.valid = 1;
    snapshot.floatPair[0] = 0.5f;
    const cMaterial m(4, 12);
    std::vector<std::vector<float>> seen;
    for (const char* name : {"ModelShaderObs01_BUNMX", "ModelShaderObs01_BUXMX", "ModelShaderObs01_BUNXX",
                             "ModelShaderObs01_BXXMX", "ModelShaderObs01_BXNXX", "ModelShaderObs01_BXXXX"}) {
        cModelShaderTableVariant& v = Named(name);
        Bind(v, m);
        std::vector<float> regs;
        // c40 to c54 covers 12 material vectors and 3 per-mesh ones; with four sampler indices
        // that makes 64 floats for each variant.
        for (UINT r = 40; r < 55; ++r) {
            const V4 x = Ps(r);
            regs.insert(regs.end(), x.begin(), x.end());
        }
        for (int s = 0; s < 4; ++s)
            regs.push_back(static_cast<float>(v.Program(0).Sampler(s).index));
        seen.push_back(regs);
    }
    for (const auto& s : seen)
        EXPECT_EQ(s, seen[0]);
}

} // namespace
