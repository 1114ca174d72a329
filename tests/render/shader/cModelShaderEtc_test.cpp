/*
 * Checks the Etc descriptors, the registers where each variant expects fog and lights, and the
 * special constants of single variants. Materials count up from 1000, so an expected 1015 means
 * vector 3, component w, left as it was. The register test walks a table of positions, while the
 * last test goes variant by variant and changes clock, snapshot and view between binds. Its steps
 * depend on order: each bind sees what earlier steps left in that shared state, so values that
 * would disturb later steps are put back.
 */
#include "FamilyFixture.h"

namespace {

using family_test::cFamilyTest;
using family_test::cMaterial;
using family_test::cRowSpec;
using V4 = std::array<float, 4>;

// Two lists serve the skinned variants, which differ in their first three registers; every rigid
// row uses the shorter one.
constexpr const char* kSkinnedVs = "200, 204, 208, 12, 0, 8, 40";
constexpr const char* kSkinnedVs24 = "24, 20, 16, 12, 0, 8, 40";
constexpr const char* kRigidVs = "24, 20, 16, 12";

// As the per-mesh block follows the pixel material, its start is 40 plus the material count in
// each row: 11 vectors put it at c51.
const cRowSpec kEtcRows[] = {
    {170, "ModelShaderEtc07_BXXXX", 1, 1, 0x80000000u, 0, 22, "s0 A, s2 C, s9 D, s5 D", 11, 51, 3, kSkinnedVs},
    {161, "ModelShaderEtc06_BXXXX", 1, 1, 0x80000000u, 1, 11, "s0 A, s7 A, s5 D", 10, 50, 3, kSkinnedVs},
    {159, "ModelShaderEtc05_BXXXX", 1, 1, 0x80000000u, 0, 9, "s0 A", 5, 45, 2, kSkinnedVs24},
    {157, "ModelShaderEtc05_XXXXX", 0, 0, 7u, 0, 0, "s0 A", 5, 45, 2, kRigidVs},
    {158, "ModelShaderEtc04_BXXXX", 1, 1, 0x80000000u, 0, 17, "s0 A, s2 C", 9, 49, 3, kSkinnedVs24},
    {156, "ModelShaderEtc04_XXXXX", 0, 0, 7u, 0, 12, "s0 A, s2 C", 9, 49, 3, kRigidVs},
    {150, "ModelShaderEtc03_BXXXX", 1, 0, 0x80000000u, 0, 9, "s0 A", 6, 46, 3, kSkinnedVs24},
    {125, "ModelShaderEtc02_BXXMX", 1, 1, 0x80000000u, 1, 11, "s0 A, s5 D", 6, 46, 3, kSkinnedVs},
    {60, "ModelShaderEtc01_BXNXX", 1, 1, 0x80000000u, 1, 22, "s0 A, s7 A, s3 C, s5 D", 12, 52, 3, kSkinnedVs},
    {104, "ModelShaderEtc00_BXXMX", 1, 1, 0x80000000u, 1, 21, "s0 A, s5 D", 10, 50, 3, kSkinnedVs},
    {59, "ModelShaderEtc00_BXXXX", 1, 1, 0x80000000u, 1, 21, "s0 A, s5 D", 10, 50, 3, kSkinnedVs},
    {177, "ModelShaderEtc10_BXXXX", 1, 0, 0x80000000u, 0, 21, "s0 C, s5 D", 11, 51, 3, kSkinnedVs24},
    {176, "ModelShaderEtc10_XXXXX", 0, 0, 7u, 0, 6, "s0 C, s5 D", 11, 51, 3, kRigidVs},
    {175, "ModelShaderEtc09_BXXXX", 1, 1, 0x80000000u, 0, 21, "s0 W", 6, 46, 3, kSkinnedVs24},
    {174, "ModelShaderEtc08_BXXMX", 1, 1, 0x80000000u, 1, 11, "s0 A, s5 D", 10, 50, 3, kSkinnedVs},
    {164, "ModelShaderEtc06_BXXMX", 1, 1, 0x80000000u, 1, 11, "s0 A, s7 A, s5 D", 10, 50, 3, kSkinnedVs},
};

// Fog colour / near / far and the light registers (-1: none; one light when light1 is -1).
struct cRegs {
    const char* name;
    int fog;
    int light0;
    int light1;
};
// Fog takes three registers (colour, near, far), then each light takes two. Etc07 has fog in c44
// to c46, light 0 in c47 and c48 and light 1 from c49, which ends just before its per-mesh block
// at c51.
const cRegs kEtcRegs[] = {
    {"ModelShaderEtc07_BXXXX", 44, 47, 49}, {"ModelShaderEtc06_BXXXX", 43, 46, 48},
    {"ModelShaderEtc05_BXXXX", 42, -1, -1}, {"ModelShaderEtc05_XXXXX", 42, -1, -1},
    {"ModelShaderEtc04_BXXXX", 44, 47, -1}, {"ModelShaderEtc04_XXXXX", 44, 47, -1},
    {"ModelShaderEtc03_BXXXX", 42, -1, -1}, {"ModelShaderEtc02_BXXMX", 43, -1, -1},
    {"ModelShaderEtc01_BXNXX", 45, 48, 50}, {"ModelShaderEtc00_BXXMX", 43, 46, 48},
    {"ModelShaderEtc00_BXXXX", 43, 46, 48}, {"ModelShaderEtc08_BXXMX", 43, 46, 48},
    {"ModelShaderEtc06_BXXMX", 43, 46, 48}, {"ModelShaderEtc10_BXXXX", 46, 49, -1},
    {"ModelShaderEtc10_XXXXX", 46, 49, -1}, {"ModelShaderEtc09_BXXXX", 40, -1, -1},
};

TEST(EtcFamily, RowsMatchTheFamilyTables)
{
    for (const cRowSpec& r : kEtcRows)
        family_test::CheckRow(r);
    // Etc09 has a VS block 0 of five at c216, the Etc10 pair a VS block 2 of five.
    const auto& etc09 = ModelShaderDesc::kNumberedDescs[175 - 48];
    EXPECT_EQ(etc09.blockCounts[0], 5);
    EXPECT_EQ(etc09.blockRegisters[0], 216);
    EXPECT_EQ(etc09.blockCounts[2], 0);
    for (int id : {176, 177}) {
        EXPECT_EQ(ModelShaderDesc::kNumberedDescs[id - 48].blockCounts[2], 5);
        EXPECT_EQ(ModelShaderDesc::kNumberedDescs[id - 48].blockRegisters[2], 216);
    }
}

TEST_F(cFamilyTest, EtcFogAndLightsLandInEachVariantsRegisters)
{
    for (const cRegs& r : kEtcRegs) {
        SCOPED_TRACE(r.name);
        cModelShaderTableVariant& v = Named(r.name);
        // Vertex vectors come first in the material, so pixel registers are shifted by their
        // number. With five of them, as in Etc09, c40 holds material vector 5, which starts at
        // 1020.
        const int vs = v.Desc().blockCounts[0];
        const cMaterial m(v.mSamplerCount, vs + v.Desc().blockCounts[1]);
        // Fog goes off first and on last, so the light checks after this loop read a bind with fog
        // on.
        for (int fog : {0, 1}) {
            FogTable.valid = fog;
            Bind(v, m);
            if (fog != 0) {
                EXPECT_EQ(Ps(r.fog), (V4{0.25f, 0.5f, 0.75f, Mat(r.fog, vs)[3]}));
                EXPECT_EQ(Ps(r.fog + 1)[0], 5.0f);
                EXPECT_EQ(Ps(r.fog + 2)[0], 50.0f);
            } else {
                EXPECT_EQ(Ps(r.fog), Mat(r.fog, vs)) << "fog off keeps the material";
                EXPECT_EQ(Ps(r.fog + 1), Mat(r.fog + 1, vs));
            }
        }
        if (r.light0 >= 0) {
            // The first register takes light elements 4, 5, 6 and 12; the second takes elements 8
            // to 10 and keeps the material's w. Light 1 counts from 100, which tells the two
            // apart.
            EXPECT_EQ(Ps(r.light0), (V4{4, 5, 6, 12}));
            EXPECT_EQ(Ps(r.light0 + 1), (V4{8, 9, 10, Mat(r.light0 + 1)[3]}));
        }
        if (r.light1 >= 0) {
            EXPECT_EQ(Ps(r.light1), (V4{104, 105, 106, 112}));
        }
    }
}

TEST_F(cFamilyTest, EtcParticulars)
{
    cModelShaderLib::cViewSlot& slot = cModelShaderLib::ViewSlot(0);
    for (D3DXMATRIX& mx : slot.matrices)
        D3DXMatrixIdentity(&mx);
    D3DXMatrixTranslation(&slot.matrices[cModelShaderLib::kView], 10.0f, 20.0f, 30.0f);
    // This matrix moves the corner points of the Etc10 rays. Moving them by -1 in z brings their z
    // from 1 to 0, which keeps the expected values simple.
    D3DXMatrixTranslation(&slot.matrices[cModelShaderLib::kFifth], 0.0f, 0.0f, -1.0f);
    cModelShaderLib::SelectView(0);

    // Etc07: s0 scales c41.x; (1, 3) keeps it; c42.x and c43.x are uv3.
    cModelShaderTableVariant& etc07 = Named("ModelShaderEtc07_BXXXX");
    const cMaterial m07(4, 11);
    snapshot.uv3[0] = 0.3f;
    snapshot.uv3[1] = 0.6f;
    struct cPair {
        float s0, s1, c41x;
    };
    // The pair (1, 3) changes the second value alone, proving that it has no part in c41.x.
    for (const cPair p : {cPair{2.0f, 1.0f, 2.0f * 1004.0f}, cPair{1.0f, 3.0f, 1004.0f}, cPair{1.0f, 1.0f, 1004.0f}}) {
        snapshot.floatPair[0] = p.s0;
        snapshot.floatPair[1] = p.s1;
        Bind(etc07, m07);
        EXPECT_EQ(Ps(41)[0], p.c41x) << p.s0 << " " << p.s1;
        EXPECT_EQ(Ps(41)[1], 1005.0f);
        EXPECT_EQ(Ps(42)[0], 0.3f);
        EXPECT_EQ(Ps(43)[0], 0.6f);
        EXPECT_EQ(Ps(43)[1], 1013.0f);
    }
    // Back to a neutral scale, so that the variants bound below are not affected.
    snapshot.floatPair[0] = snapshot.floatPair[1] = 1.0f;

    // Etc04: a point (0, 0, 0) becomes the view's translation row, w kept.
    cMaterial m04(2, 9);
    for (int j = 0; j < 3; ++j)
        m04.Set(3, j, 0.0f);
    for (const char* name : {"ModelShaderEtc04_BXXXX", "ModelShaderEtc04_XXXXX"}) {
        Bind(Named(name), m04);
        EXPECT_EQ(Ps(43), (V4{10, 20, 30, 1015})) << name;
        EXPECT_EQ(Ps(49), (V4{0.5f, -0.5f, 0, 0})) << name;
    }

    // Etc03: scroll from the clock, the colour scaled by uv3.x with its alpha kept.
    cModelShaderTableVariant& etc03 = Named("ModelShaderEtc03_BXXXX");
    const cMaterial m03(1, 6);
    struct cClock {
        float clock, u, v;
    };
    // A clock of 100 gives (0.5, -2), and v is not wrapped into the range 0 to 1. uv3.x is 0 in
    // both passes, which is why the colour is black.
    for (const cClock c : {cClock{0.0f, 0.0f, 0.0f}, cClock{100.0f, 0.5f, -2.0f}}) {
        cModelShaderLib::gameClock = c.clock;
        snapshot.uv3[0] = 0.0f;
        Bind(etc03, m03);
        EXPECT_EQ(Ps(46)[0], c.u);
        EXPECT_EQ(Ps(46)[1], c.v);
        EXPECT_EQ(Ps(47), (V4{2, 1, 1, 3}));
        EXPECT_EQ(Ps(48), (V4{0, 0, 0, 0.75f})) << "black, alpha kept";
    }
    // Doubling (0.5, 0.25, 0.125) gives (1, 0.5, 0.25). The alpha of 0.75 stays, so uv3.x cannot
    // fade the mesh out.
    snapshot.uv3[0] = 2.0f;
    Bind(etc03, m03);
    EXPECT_EQ(Ps(48), (V4{1.0f, 0.5f, 0.25f, 0.75f}));

    // Etc05: two per-mesh vectors, the second colour first.
    Bind(Named("ModelShaderEtc05_XXXXX"), cMaterial(1, 5));
    EXPECT_EQ(Ps(45), (V4{2, 1, 1, 3}));
    EXPECT_EQ(Ps(46), (V4{0.5f, 0.25f, 0.125f, 0.75f}));

    // Etc09: five VS vectors from the material, vector 4's xyz replaced.
    FogTable.valid = 1;
    cModelShaderTableVariant& etc09 = Named("ModelShaderEtc09_BXXXX");
    // Eleven vectors: five for vertex c216 to c220, six for pixel c40 to c45. The per-mesh block
    // therefore starts at c46.
    Bind(etc09, cMaterial(1, 11));
    EXPECT_EQ(Vs(216), Mat(40));
    EXPECT_EQ(Vs(219), Mat(43));
    EXPECT_EQ(Vs(220), (V4{-100, 100, 100, 1019}));
    EXPECT_EQ(Ps(40), (V4{0.25f, 0.5f, 0.75f, 1023}));
    EXPECT_EQ(Ps(41), (V4{5.0f, 1025, 1026, 1027}));
    EXPECT_EQ(Ps(45), Mat(45, 5));
    EXPECT_EQ(Ps(46), (V4{0.5f, -0.5f, 0, 0}));

    // Etc10: point in c45, light 0, VS block 2 of the values, the clock and the rays.
    cModelShaderLib::gameClock = 4.0f;
    cMaterial m10(2, 11);
    // Vector 5 is the point, read from c45. Zero xyz asks for the view's translation, and w stays
    // at 1000 + 4 * 5 + 3 = 1023.
    for (int j = 0; j < 3; ++j)
        m10.Set(5, j, 0.0f);
    Bind(Named("ModelShaderEtc10_XXXXX"), m10);
    EXPECT_EQ(Ps(45), (V4{10, 20, 30, 1023}));
    EXPECT_EQ(Ps(49), (V4{4, 5, 6, 12}));
    EXPECT_EQ(Vs(216), (V4{3.1416f, 0.01f, 2.0f, 4.0f}));
    // (-1, -1, 1) moved by (0, 0, -1) is (-1, -1, 0): normalised, w 1.
    const float h = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(Vs(217)[0], -h, 1e-6);
    EXPECT_NEAR(Vs(217)[1], -h, 1e-6);
    EXPECT_EQ(Vs(217)[2], 0.0f);
    EXPECT_EQ(Vs(217)[3], 1.0f);
    EXPECT_NEAR(Vs(218)[1], h, 1e-6);
    EXPECT_NEAR(Vs(219)[0], h, 1e-6);
    EXPECT_NEAR(Vs(220)[1], h, 1e-6);
    EXPECT_EQ(Ps(51), (V4{0.5f, -0.5f, 0, 0}));

    // The rays follow every change of the matrix, bit for bit the corner
    // points moved and normalised, and again after a return to one seen before.
    D3DXMATRIX turned;
    // A rotation with its own translation gives each corner a different length, so a ray left
    // unnormalised or taken from an earlier matrix would differ.
    D3DXMatrixRotationYawPitchRoll(&turned, 0.7f, -0.3f, 1.1f);
    turned._41 = 0.25f;
    turned._42 = -3.0f;
    // A copy, because the loop below overwrites the slot.
    const D3DXMATRIX first = slot.matrices[cModelShaderLib::kFifth];
    for (const D3DXMATRIX& m : {turned, first, turned}) {
        slot.matrices[cModelShaderLib::kFifth] = m;
        // The view is selected again after every write to its matrices, before the bind that uses
        // them.
        cModelShaderLib::SelectView(0);
        Bind(Named("ModelShaderEtc10_XXXXX"), m10);
        // The order is the register order: x changes slowest, so c217 and c218 share x = -1.
        const float corners[4][3] = {{-1, -1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, 1}};
        for (int i = 0; i < 4; ++i) {
            const D3DXVECTOR3 p(corners[i][0], corners[i][1], corners[i][2]);
            D3DXVECTOR4 r;
            D3DXVec3Transform(&r, &p, &m);
            // The transformed w is dropped without a division; the uploaded w is the constant 1.
            const D3DXVECTOR3 ray(r.x, r.y, r.z);
            D3DXVECTOR3 n;
            D3DXVec3Normalize(&n, &ray);
            // Exact comparison: the bind has to transform and normalise with results identical to
            // these, not merely close ones.
            EXPECT_EQ(Vs(217 + i), (V4{n.x, n.y, n.z, 1.0f})) << i;
        }
    }
    cModelShaderLib::gameClock = 0.0f;
}

} // namespace
