/*
 * Tests the shadow shader variants and the fitting of the light's matrices. The first half checks
 * rows against the descriptor tables, then binds a raw byte record and reads the constants back.
 * The second half runs the ShadowFit functions on small setups, from the snapped plain view
 * through the warped projection to FitShadowMatrices, which picks between the two. Several inputs
 * are global, such as FogTable and the option flags, so they are set before the call that depends
 * on them, and the flag bits are cleared afterwards.
 */
#include "FamilyFixture.h"

#include "hw/app/GameFlags.h"
#include "hw/app/RenderOptionFlags.h"
#include "render/shader/ShadowFit.h"
#include "render/shader/cModelShaderShadow.h"

#include <cmath>

namespace {

using family_test::cFamilyTest;
using family_test::cRowSpec;
using V4 = std::array<float, 4>;

constexpr std::uint32_t kB = 0x80000000u;
// Caster rows have no material vectors, so their per-mesh register is c40; the receivers' four
// vectors fill c40 to c43 and move it to c44. The casters leave off the last field, which then
// takes its default.
const cRowSpec kShadowRows[] = {
    {-1, "ModelShaderShadowCas00_BXXXX", 1, 1, kB, 0, 8, "s13 C", 0, 40, 1, "28, 16"},
    {-1, "ModelShaderShadowCas00_XXXXX", 0, 0, 4u, 0, 5, "s13 C", 0, 40, 1, "28"},
    {-1, "ModelShaderShadowRec00_BXXXX", 1, 1, 6u, 0, 8, "s13 C, s14 P, s15 C", 4, 44, 1, "20, 28, 32, 8, 16", 1},
    {-1, "ModelShaderShadowRec00_XXXXX", 0, 0, 7u, 0, 5, "s13 C, s14 P, s15 C", 4, 44, 1, "16, 24, 20, 28, 32", 1},
    {-1, "ModelShaderShadowRec01_BXXXX", 1, 1, 6u, 0, 8, "s13 A, s14 P, s15 C", 4, 44, 1, "0, 28, 32, 8, 16", 1},
    {-1, "ModelShaderShadowRec01_XXXXX", 0, 0, 7u, 0, 5, "s13 A, s14 P, s15 C", 4, 44, 1, "16, 24, 0, 28, 32", 1},
    {-1, "ModelShaderShadowRec02_BXXXX", 1, 1, 6u, 0, 8, "s13 A, s14 P, s15 C", 4, 44, 1, "20, 28, 32, 8, 16", 1},
    {-1, "ModelShaderShadowRec02_XXXXX", 0, 0, 7u, 0, 5, "s13 A, s14 P, s15 C", 4, 44, 1, "24, 20, 28, 32", 1},
    {-1, "ModelShaderShadowRec01_BXXXP", 1, 1, 6u, 0, 8, "s13 A, s14 P, s15 C", 4, 44, 1, "0, 28, 32, 8, 16", 1},
    {-1, "ModelShaderShadowRec01_XXXXP", 0, 0, 7u, 0, 5, "s13 A, s14 P, s15 C", 4, 44, 1, "16, 24, 0, 28, 32", 1},
    {-1, "ModelShaderShadowRec02_BXXXP", 1, 1, 6u, 0, 8, "s13 A, s14 P, s15 C", 4, 44, 1, "20, 28, 32, 8, 16", 1},
    {-1, "ModelShaderShadowRec02_XXXXP", 0, 0, 7u, 0, 5, "s13 A, s14 P, s15 C", 4, 44, 1, "24, 20, 28, 32", 1},
};

TEST(ShadowVariants, RowsMatchTheTablesInCreationOrder)
{
    for (const cRowSpec& r : kShadowRows) {
        family_test::CheckRow(r);
        EXPECT_EQ(family_test::DescNamed(r.name)->textureSwitch, 1) << r.name;
        EXPECT_EQ(family_test::DescNamed(r.name)->effectTextureSlot, -1) << r.name;
    }
    // Differs from the row order above: X comes before B, and the names ending in P come last. The
    // loop indexes this array up to kShadowCount, so it needs an entry for each descriptor, in
    // table order.
    const char* order[] = {"Cas00_XXXXX", "Cas00_BXXXX", "Rec00_XXXXX", "Rec00_BXXXX", "Rec01_XXXXX", "Rec01_BXXXX",
                           "Rec02_XXXXX", "Rec02_BXXXX", "Rec01_XXXXP", "Rec01_BXXXP", "Rec02_XXXXP", "Rec02_BXXXP"};
    for (int i = 0; i < ModelShaderDesc::kShadowCount; ++i)
        EXPECT_EQ(std::string(ModelShaderDesc::kShadowDescs[i].name), std::string("ModelShaderShadow") + order[i]);
}

// A 96-byte material; bytes 16..79 hold c40..c43.
struct cShadowTest : cFamilyTest {
    // Float i holds 500 + i, so a value read back tells its offset: c41.x is at byte 32, which is
    // float 8, and reads 508.
    std::uint8_t record[96] = {};
    void SetUp() override
    {
        cFamilyTest::SetUp();
        for (int i = 0; i < 24; ++i) {
            const float v = static_cast<float>(500 + i);
            std::memcpy(record + 4 * i, &v, 4);
        }
    }
    V4 Bytes(int reg) const
    {
        V4 v;
        std::memcpy(v.data(), record + 16 + 16 * (reg - 40), 16);
        return v;
    }
    // Takes the length apart from the data, so a test can declare the record shorter than its
    // array. Snapshot and length go in first, because BindConstants is handed only the record
    // pointer.
    void BindRecord(cModelShaderVariant& v, std::size_t bytes)
    {
        v.mSnapshot = &snapshot;
        v.mMaterialBytes = bytes;
        v.BindConstants(record);
    }
};

TEST_F(cShadowTest, CasterUploadsWhiteOnly)
{
    for (cModelShaderVariant* v : {&cModelShaderLib::ModelShaderShadowCas00_BXXXX(),
                                   &cModelShaderLib::ModelShaderShadowCas00_XXXXX()}) {
        ScribbleVs(40);
        BindRecord(*v, sizeof record);
        // The record has 504 to 507 at the bytes for c40, so white shows that the caster does not
        // take them.
        EXPECT_EQ(Ps(40), (V4{1, 1, 1, 1}));
    }
}

TEST_F(cShadowTest, ReceiversBindFogBiasStrengthAndTextures)
{
    using L = cModelShaderLib;
    cModelShaderVariant* rec00[] = {&L::ModelShaderShadowRec00_XXXXX(), &L::ModelShaderShadowRec00_BXXXX()};
    cModelShaderVariant* others[] = {&L::ModelShaderShadowRec01_XXXXX(), &L::ModelShaderShadowRec01_BXXXX(),
                                     &L::ModelShaderShadowRec02_XXXXX(), &L::ModelShaderShadowRec02_BXXXX(),
                                     &L::ModelShaderShadowRec01_XXXXP(), &L::ModelShaderShadowRec01_BXXXP(),
                                     &L::ModelShaderShadowRec02_XXXXP(), &L::ModelShaderShadowRec02_BXXXP()};
    L::shadowReceiverValue = 0.375f;
    L::shadowStrength = 0.625f;
    for (const bool bias : {false, true}) {
        if (bias)
            AppFlags().fetch_or(0x40000000u);
        else
            AppFlags().fetch_and(~0x40000000u);
        for (cModelShaderVariant* v : rec00) {
            FogTable.valid = 0;
            BindRecord(*v, sizeof record);
            for (int r = 40; r < 43; ++r)
                EXPECT_EQ(Ps(r), Bytes(r)) << "fog off keeps bytes 16 to 79";
            // For these two variants the flag bit alone decides y, 0.0015 or 0; the 0.375 set
            // above must not appear. The other receivers have it in c43.y.
            EXPECT_EQ(Ps(43), (V4{1.0f, bias ? 0.0015f : 0.0f, 1.0f, Bytes(43)[3]}));
            EXPECT_EQ(Ps(44), (V4{0, 0, 0, 0.625f}));
        }
    }
    AppFlags().fetch_and(~0x40000000u);
    FogTable.valid = 1;
    for (cModelShaderVariant* v : others) {
        BindRecord(*v, sizeof record);
        EXPECT_EQ(Ps(40), (V4{0.25f, 0.5f, 0.75f, Bytes(40)[3]}));
        EXPECT_EQ(Ps(41), (V4{5.0f, Bytes(41)[1], Bytes(41)[2], Bytes(41)[3]}));
        EXPECT_EQ(Ps(42)[0], 50.0f);
        EXPECT_EQ(Ps(43), (V4{0.0f, 0.375f, 0.0f, Bytes(43)[3]}));
        EXPECT_EQ(Ps(44), (V4{0, 0, 0, 0.625f}));
        EXPECT_EQ(v->Program(0).Sampler(1).index, 14);
        EXPECT_EQ(v->Program(0).Sampler(2).index, 15);
    }
    // A record shorter than 80 bytes: what it lacks reads as 0.
    FogTable.valid = 0;
    // After the 16 leading bytes 24 remain, six floats that fill c40 and c41.xy. The array still
    // holds values beyond byte 40, so the zeros show that the declared length counts.
    BindRecord(*others[0], 40);
    EXPECT_EQ(Ps(40), Bytes(40));
    EXPECT_EQ(Ps(41), (V4{Bytes(41)[0], Bytes(41)[1], 0, 0}));
    EXPECT_EQ(Ps(42), (V4{0, 0, 0, 0}));
    // These are static members and would otherwise carry over into later tests.
    L::shadowReceiverValue = 0.0f;
    L::shadowStrength = 0.0f;
}

TEST_F(cShadowTest, ReceiverPassUploadsTheMatricesOfTheInputMask)
{
    cModelShaderLib::cViewSlot& slot = cModelShaderLib::ViewSlot(0);
    for (D3DXMATRIX& mx : slot.matrices)
        D3DXMatrixIdentity(&mx);
    // The 10 adds to the x translation of 1 in the fixture's world matrix, giving 11 in c20; the
    // scale by 2 turns that 1 into 2 in c24. Matrices arrive transposed, so translation lands in
    // w.
    D3DXMatrixTranslation(&slot.matrices[cModelShaderLib::kView], 10.0f, 0.0f, 0.0f);
    D3DXMatrixScaling(&slot.matrices[cModelShaderLib::kViewProjection], 2.0f, 2.0f, 2.0f);
    cModelShaderLib::SelectView(0);
    struct cCase {
        cModelShaderVariant* v;
        bool c16, c20, c24;
    };
    // The fifth number in kShadowRows is 7 for the first variant and 6 for the second: without bit
    // 1, c24 is not written. The caster has none of bits 1, 2 and 4, so it gets no matrix.
    for (const cCase c : {cCase{&cModelShaderLib::ModelShaderShadowRec00_XXXXX(), true, true, true},
                          cCase{&cModelShaderLib::ModelShaderShadowRec01_BXXXX(), true, true, false},
                          cCase{&cModelShaderLib::ModelShaderShadowCas00_BXXXX(), false, false, false}}) {
        // Marks the registers again for each case, so that values uploaded by the previous one
        // cannot pass for new ones.
        for (UINT r : {16u, 20u, 24u, 28u})
            ScribbleVs(r);
        UploadShadowPassMatrices(*c.v, world);
        EXPECT_EQ(Vs(16), c.c16 ? (V4{1, 0, 0, 1}) : (V4{-7, -7, -7, -7}));
        EXPECT_EQ(Vs(20), c.c20 ? (V4{1, 0, 0, 11}) : (V4{-7, -7, -7, -7}));
        EXPECT_EQ(Vs(24), c.c24 ? (V4{2, 0, 0, 2}) : (V4{-7, -7, -7, -7}));
        EXPECT_EQ(Vs(28)[0], -7.0f) << "no mask has bit 8";
    }
}

// The fit ------------------------------------------------------------------

bool Finite(const D3DXMATRIX& m)
{
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) {
            if (!std::isfinite(m.m[r][k]))
                return false;
        }
    }
    return true;
}

const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

TEST(ShadowFit, SnapTruncatesTowardZeroOnTheGrid)
{
    struct cCase {
        float x, snapped;
    };
    for (const cCase c : {cCase{3.0f, 3.0f}, cCase{3.7f, 3.0f}, cCase{-3.7f, -3.0f}}) {
        D3DXVECTOR3 eye(c.x, 0.0f, 10.0f), target(c.x, 0.0f, 0.0f);
        D3DXMATRIX view;
        // Writes the snapped positions back through eye and target, so the expected view is built
        // from them after the call. Truncation takes -3.7 to -3, where rounding down would give
        // -4.
        SnapShadowLightView(&view, &eye, &target, 512.0f);
        EXPECT_NEAR(target.x, c.snapped, 1e-5) << c.x;
        EXPECT_NEAR(eye.x, c.snapped, 1e-5) << c.x;
        EXPECT_NEAR(eye.z, 10.0f, 1e-5);
        D3DXMATRIX expected;
        D3DXMatrixLookAtRH(&expected, &eye, &target, &kUp);
        EXPECT_EQ(view, expected);
    }
}

TEST(ShadowFit, CornersBoundsAndTheNearOffset)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    FrustumCorners c;
    // tan(pi/4) = 1: near half-sizes 1 x aspect 2, far 10 x 2.
    ComputeViewFrustumCorners(&c, identity, 1.5707964f, 2.0f, 1.0f, 10.0f);
    // View space looks along -z, so near is z = -1 and far is z = -10. That makes the near plane
    // the maximum in the bounds below.
    EXPECT_NEAR(c.p[0].x, 2.0f, 1e-5);
    EXPECT_NEAR(c.p[0].y, 1.0f, 1e-5);
    EXPECT_EQ(c.p[0].z, -1.0f);
    EXPECT_NEAR(c.p[2].x, -2.0f, 1e-5);
    EXPECT_NEAR(c.p[6].y, -10.0f, 1e-5);
    EXPECT_EQ(c.p[7].z, -10.0f);
    D3DXVECTOR3 max, min;
    FrustumCornerBounds(c, &max, &min);
    EXPECT_NEAR(max.x, 20.0f, 1e-4);
    EXPECT_NEAR(min.y, -10.0f, 1e-4);
    EXPECT_EQ(max.z, -1.0f);
    EXPECT_EQ(min.z, -10.0f);

    // Looking straight down, the light's y runs along the camera's view
    // direction: y = eye.z - z. The fitted view puts the nearest corner at n,
    // 0.1 x depth + m when the frustum starts ahead of the eye (m > 0), else
    // 0.25 x depth.
    struct cCase {
        float eyeZ, n;
    };
    // With eye z 0 the corners' y runs from 1 to 10, so m is 1, the depth 9 and n 0.9 + 1 = 1.9.
    // With eye z -20 it runs from -19 to -10, m is negative and n is 0.25 x 9 = 2.25.
    for (const cCase k : {cCase{0.0f, 0.1f * 9.0f + 1.0f}, cCase{-20.0f, 0.25f * 9.0f}}) {
        ShadowFitResult r{};
        r.lightDirection = D3DXVECTOR3(0.0f, -1.0f, 0.0f);
        r.viewDirection = D3DXVECTOR3(0.0f, 0.0f, -1.0f);
        r.eye = D3DXVECTOR4(0.0f, 0.0f, k.eyeZ, 1.0f);
        WarpShadowProjection(&r, c);
        ASSERT_TRUE(r.fitted);
        FrustumCorners l = c;
        for (D3DXVECTOR3& p : l.p)
            D3DXVec3TransformCoord(&p, &p, &r.view);
        FrustumCornerBounds(l, &max, &min);
        EXPECT_NEAR(min.y, k.n, 1e-4) << k.eyeZ;
        EXPECT_NEAR(max.y - min.y, 9.0f, 1e-4);
        EXPECT_TRUE(Finite(r.projection));
        // The warped corners fill the crop box: x and y span -1..1, z 0..1.
        D3DXMATRIX all;
        D3DXMatrixMultiply(&all, &r.view, &r.projection);
        FrustumCorners clip = c;
        for (D3DXVECTOR3& p : clip.p)
            D3DXVec3TransformCoord(&p, &p, &all);
        FrustumCornerBounds(clip, &max, &min);
        EXPECT_NEAR(min.x, -1.0f, 1e-4);
        EXPECT_NEAR(max.x, 1.0f, 1e-4);
        EXPECT_NEAR(min.y, -1.0f, 1e-4);
        EXPECT_NEAR(max.y, 1.0f, 1e-4);
        EXPECT_NEAR(min.z, 0.0f, 1e-4);
        EXPECT_NEAR(max.z, 1.0f, 1e-4);
    }
    // A zero depth extent is no fit.
    FrustumCorners flat;
    for (D3DXVECTOR3& p : flat.p)
        p = D3DXVECTOR3(1.0f, 0.0f, -1.0f);
    ShadowFitResult r{};
    r.lightDirection = D3DXVECTOR3(0.0f, -1.0f, 0.0f);
    r.viewDirection = D3DXVECTOR3(0.0f, 0.0f, -1.0f);
    r.eye = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    WarpShadowProjection(&r, flat);
    EXPECT_FALSE(r.fitted);
}

struct cFitCase {
    const char* what;
    D3DXVECTOR3 lightEye, lightTarget, cameraEye, cameraTarget;
    float size;
    bool warped; // with the bit set the warped pair arrives
};

TEST(ShadowFit, TheOptionBitPicksThePairAndDegenerateInputsKeepThePlainOne)
{
    // The camera stays the same. The last three cases each break one thing: a light parallel to
    // kUp, a light parallel to the camera's view direction, and a box without width.
    const cFitCase cases[] = {
        {"ordinary", {30, 100, 20}, {0, 0, 0}, {0, 5, 10}, {0, 5, 0}, 50.0f, true},
        {"light along up", {0, 100, 0}, {0, 0, 0}, {0, 5, 10}, {0, 5, 0}, 50.0f, false},
        {"light along the view", {0, 5, 100}, {0, 5, 0}, {0, 5, 10}, {0, 5, 0}, 50.0f, false},
        {"size 0", {30, 100, 20}, {0, 0, 0}, {0, 5, 10}, {0, 5, 0}, 0.0f, false},
    };
    for (const cFitCase& c : cases) {
        for (const bool bit : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (bit ? " bit" : ""));
            if (bit)
                RenderOptionFlags().fetch_or(RenderOption::kWarpedShadowFit);
            else
                RenderOptionFlags().fetch_and(~RenderOption::kWarpedShadowFit);
            D3DXMATRIX camera, view, projection;
            D3DXMatrixLookAtRH(&camera, &c.cameraEye, &c.cameraTarget, &kUp);
            // view goes in as the camera's view and comes out as the light's, so it is loaded
            // afresh for each call.
            view = camera;
            D3DXVECTOR3 eye = c.lightEye, target = c.lightTarget;
            const float zNear = 1.0f, zFar = 300.0f;
            FitShadowMatrices(&view, &projection, &eye, &target, &zNear, &zFar, c.cameraTarget, c.cameraEye, 1.0f,
                              1.5f, 0.5f, c.size);
            EXPECT_TRUE(Finite(view));
            EXPECT_TRUE(Finite(projection));
            D3DXVECTOR3 e = c.lightEye, t = c.lightTarget;
            D3DXMATRIX snapped, box;
            SnapShadowLightView(&snapped, &e, &t, c.size);
            EXPECT_EQ(eye, e);
            D3DXMatrixOrthoOffCenterRH(&box, -c.size, c.size, -c.size, c.size, zNear, zFar);
            if (bit && c.warped) {
                EXPECT_EQ(view, LastShadowFit().view);
                EXPECT_EQ(projection, LastShadowFit().projection);
                // Makes sure the warped view really differs, so a fall back to the plain one
                // cannot pass here.
                EXPECT_FALSE(view == snapped);
            } else {
                EXPECT_EQ(view, snapped);
                // At size 0 the box has no width, and D3DXMatrixOrthoOffCenterRH divides by it, so
                // there is no usable matrix to compare with. The Finite checks above still cover
                // this case.
                if (c.size > 0.0f) {
                    EXPECT_EQ(projection, box);
                }
            }
        }
    }
    // The flags outlive the test, so the bit is cleared for those that run later.
    RenderOptionFlags().fetch_and(~RenderOption::kWarpedShadowFit);
}

} // namespace
