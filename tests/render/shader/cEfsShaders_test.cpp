/*
 * Checks the Efs variants: their descriptors against a row table, then the registers a bind leaves
 * on the device. A test sets inputs such as the snapshot, the game clock, the view matrix or the
 * look override, calls Bind with an id and reads PS and VS constants back. Inputs last from one
 * Bind to the next within a test, so cases with the look override off come before LookOn. Register
 * values are compared exactly, so the expected floats include the rounding of the binder's
 * arithmetic.
 */
#include "FamilyBindFixture.h"
#include "FamilyRows.h"

#include <cmath>

namespace {

using namespace family_bind_test;

// Samplers are listed by slot and not by register: rows 165, 167 and 173 put s16 in slot 0 and s0
// in slot 1. Row 162 lists five samplers but counts four, as s13 is not one of the material's.
const cRow kEfsRows[] = {
    {61, "Efs00_BXXXX", 1, 1, kB, -1, 1, 4, kSkin, "0A", 1, 7, 47, 3},
    {90, "Efs00_XXXXX", 0, 0, kX, -1, 1, 5, {24, 20, 16, 12, 0}, "0A", 1, 7, 47, 3},
    {62, "Efs01_BXXXX", 1, 1, kB, -1, 1, 11, kSkin, "0A 4D 5D", 3, 16, 56, 3},
    {63, "Efs02_BXXXX", 1, 1, kB, -1, 1, 9, kSkin, "0A", 1, 6, 46, 3},
    {112, "Efs02_XXXXX", 0, 0, kX, -1, 1, 0, {24, 20, 16, 12, 0}, "0A", 1, 6, 46, 3},
    {102, "Efs03_BXNXX", 1, 1, kB, 1, 0, 22, kSkin, "0A 7A 3C 5D", 4, 16, 56, 4, 0, 216, 4},
    {106, "Efs04_BXNXX", 1, 1, kB, 1, 0, 22, kSkin, "0A 6A 3C 5D", 4, 12, 52, 6},
    {108, "Efs05_BXXXX", 1, 1, kB, 1, 0, 22, kSkin, "0A 6A 5D", 3, 10, 50, 6},
    {115, "Efs06_BXNXX", 1, 1, kB, 0, 0, 22, kSkin, "0A 3C 10C 5D", 4, 13, 53, 5},
    {119, "Efs07_BXXXX", 1, 1, kB, 1, 0, 22, kSkin, "0A 6C 5D", 3, 10, 50, 6},
    {120, "Efs07_BXNXX", 1, 1, kB, 1, 0, 22, kSkin, "0A 6C 3C 5D", 4, 11, 51, 6},
    {139, "Efs08_BXXMX", 1, 1, kB, -1, 0, 21, kSkin, "0A 5D", 2, 10, 50, 3},
    {140, "Efs09_BXXXX", 1, 1, kB, -1, 1, 11, kSkinRigid, "0A 4D 5D", 3, 16, 56, 3, 1, 217, 1},
    {152, "Efs10_BXXXX", 1, 1, kB, 1, 0, 21, kSkin4, "0A 4D 5D", 3, 17, 57, 3},
    {153, "Efs11_XXXXX", 0, 0, kX, 3, 0, 19, kRigid, "0A 1A 2C 3C 5D", 5, 13, 53, 5},
    {154, "Efs12_BXXXX", 1, 1, kB, -1, 1, 8, kSkin, "0A", 1, 6, 46, 3},
    {162, "Efs13_BXNXX", 1, 1, kB, 2, 0, 22, kSkin4, "0A 6C 3C 5D 13C", 4, 11, 51, 6, 0, 216, 1},
    {165, "Efs14_BXNXX", 1, 1, kB, 0, 0, 22, kSkin4, "16C 0A", 2, 11, 51, 6, 0, 216, 3},
    {166, "Efs15_XXXXX", 0, 0, kX, 2, 0, 16, kRigid, "0A 2C 3C 5D", 4, 12, 52, 4},
    {167, "Efs16_BXXXX", 1, 1, kB, 0, 0, 22, kSkin4, "16C 0A", 2, 11, 51, 6, 0, 216, 3},
    {169, "Efs17_XXXXX", 0, 0, kX, 1, 0, 6, {24, 20, 16, 12, 0, 4}, "0A 4D 5D", 3, 17, 57, 3},
    {173, "Efs18_BXXXX", 1, 1, kB, 0, 0, 22, kSkin4, "16C 0A", 2, 11, 51, 6, 0, 216, 3},
};

TEST(EfsShaders, DescriptorRowsMatchTheFamilyTables)
{
    for (const cRow& r : kEfsRows)
        ExpectRow(r);
}

struct cEfsTest : cFamilyTest {};

TEST_F(cEfsTest, CommonStepsTakeEachVariantsRegisters)
{
    const cCommonSteps steps[] = {
        {61, 44, -1, 0, 1, 0},  {90, 44, -1, 0, 1, 0},  {62, 49, 52, 2, 1, 0},  {63, 42, -1, 0, 1, 0},
        {112, 42, -1, 0, 1, 0}, {102, 49, 52, 2, 0, -1}, {106, 45, 48, 2, 0, -1}, {108, 43, 46, 2, 0, -1},
        {115, 46, 49, 2, 0, -1}, {119, 43, 46, 2, 0, -1}, {120, 44, 47, 2, 0, -1}, {139, 43, 46, 2, 1, 0},
        {140, 49, 52, 2, 1, 0}, {152, 50, 53, 2, 1, 0},  {153, 48, 51, 1, 0, -1}, {154, 43, -1, 0, 1, 0},
        {162, 44, 47, 2, 2, 0}, {165, 44, 47, 2, 2, 1},  {166, 47, 50, 1, 0, -1}, {167, 44, 47, 2, 2, 1},
        {169, 50, 53, 2, 1, 0}, {173, 44, 47, 2, 2, 1},
    };
    for (const cCommonSteps& s : steps)
        ExpectCommonSteps(*this, s);
}

TEST_F(cEfsTest, CommonBlockVariantsUploadUvColourPairs)
{
    // These ids are the rows with three per-mesh vectors, which hold the uv pair and two colours
    // and nothing else.
    for (const int id : {61, 90, 62, 63, 112, 139, 140, 152, 154, 169}) {
        Bind(id);
        // Taken from the variant's program and not from the row table; by the rows it is 47 for id
        // 61 and 46 for id 63.
        const int r3 = Variant(id).Program(0).BlockRegisters()[3];
        EXPECT_EQ(Ps(static_cast<UINT>(r3)), (V4{0.25f, 0.5f, 0, 0})) << id;
        EXPECT_EQ(Ps(static_cast<UINT>(r3 + 1)), (V4{0.1f, 0.2f, 0.3f, 0.4f})) << id;
        EXPECT_EQ(Ps(static_cast<UINT>(r3 + 2)), (V4{0.5f, 0.6f, 0.7f, 0.8f})) << id;
    }
}

TEST_F(cEfsTest, ClockPhasesAndLoops)
{
    struct cCase {
        int id;
        float clock;
        UINT reg;   // PS per-mesh or VS register
        bool vs;
        int component;
        float want;
    };
    // For 106 and 108 clock 22.5 gives the phase 0.5 and clock 30 gives 0. For 167 the clocks 30
    // and 150 both give 30 in c217.w, so the value loops instead of growing. 0.75000006f is the
    // next float above 0.75, so the same formula with its steps in another order may fail here.
    const cCase cases[] = {
        {106, 22.5f, 53, false, 0, 0.5f}, {106, 30.0f, 53, false, 0, 0.0f}, {108, 22.5f, 51, false, 0, 0.5f},
        {108, 30.0f, 51, false, 0, 0.0f}, {108, 30.0f, 51, false, 1, 1.0f},
        {167, 30.0f, 216, true, 3, 0.75000006f}, {167, 30.0f, 217, true, 3, 30.0f},
        {167, 150.0f, 217, true, 3, 30.0f}, {167, 0.0f, 216, true, 3, 1.0f}, {167, 0.0f, 216, true, 1, 20.0f},
        {173, 30.0f, 216, true, 0, 10.0f}, {173, 30.0f, 216, true, 2, 18.5f},
        {102, 7.0f, 216, true, 0, 7.0f}, {102, 7.0f, 217, true, 0, 0.1f}, {102, 7.0f, 219, true, 0, 1.0f},
        {140, 7.0f, 217, true, 0, 7.0f}, {140, 7.0f, 216, true, 1, 2161.0f},
        {162, 7.0f, 216, true, 2, 3.14f}, {162, 7.0f, 216, true, 3, 7.0f},
    };
    for (const cCase& c : cases) {
        cModelShaderLib::gameClock = c.clock;
        Bind(c.id);
        const V4 got = c.vs ? Vs(c.reg) : Ps(c.reg);
        EXPECT_EQ(got[static_cast<std::size_t>(c.component)], c.want)
            << "id " << c.id << " clock " << c.clock << " c" << c.reg << "." << c.component;
    }
}

TEST_F(cEfsTest, MaterialPatchesBeforeTheUpload)
{
    snapshot.float40 = 10.0f;
    Bind(106);
    EXPECT_EQ(Ps(41)[0], M(41, 0)) << "the default float keeps c41.x";
    snapshot.float40 = 5.0f;
    Bind(106);
    EXPECT_EQ(Ps(41)[0], 5.0f);

    // The pair scales c41.x and c42.x separately: 1 leaves a component as it was, and 0.5 in the
    // second place halves c42.x alone.
    snapshot.floatPair[0] = snapshot.floatPair[1] = 1.0f;
    Bind(139);
    EXPECT_EQ(Ps(41)[0], M(41, 0));
    EXPECT_EQ(Ps(42)[0], M(42, 0));
    snapshot.floatPair[1] = 0.5f;
    Bind(139);
    EXPECT_EQ(Ps(41)[0], M(41, 0));
    EXPECT_EQ(Ps(42)[0], M(42, 0) * 0.5f);

    snapshot.uv3[0] = 3.0f;
    snapshot.uv3[1] = 4.0f;
    Bind(154);
    EXPECT_EQ(Ps(41)[0], 3.0f);
    EXPECT_EQ(Ps(42)[0], 4.0f);

    // Switch-on patches; with the switch off the material stays.
    Bind(152);
    EXPECT_EQ(Ps(42)[0], M(42, 0));
    LookOn();
    Bind(152);
    EXPECT_EQ(Ps(42)[0], W(15));
    EXPECT_EQ(Ps(43)[0], W(16));
    // Read as unsigned, the word is 4294967295, which has no exact float and rounds up to
    // 4294967296; read as signed it would give -1.
    cModelShaderLib::lookOverride.words[28] = 0xFFFFFFFFu;
    Bind(166);
    EXPECT_EQ(Ps(44)[0], 4294967296.0f) << "an unsigned count";
    EXPECT_EQ(Ps(41)[0], W(16));
    EXPECT_EQ(Ps(43)[0], W(15));
}

TEST_F(cEfsTest, RigidPointGoesToViewSpaceBeforeLightZeroOverwritesIt)
{
    D3DXMATRIX& view = cModelShaderLib::ViewSlot(0).matrices[cModelShaderLib::kView];
    D3DXMatrixIdentity(&view);
    // A scale on x alone and three different offsets let each component show its own path: x
    // becomes 2x + 1, y becomes y + 2 and z becomes z + 3.
    view._11 = 2.0f;
    view._41 = 1.0f;
    view._42 = 2.0f;
    view._43 = 3.0f;
    cModelShaderLib::SelectView(0);
    // Each array holds the id, the register of the point and the first register of light zero.
    for (const auto [id, p, l] : {std::array<int, 3>{153, 47, 51}, std::array<int, 3>{166, 46, 50}}) {
        Bind(id);
        // The point takes x and w from its own register but y and z from the register that light
        // zero is written to. Were the light written first, y would come out as 1005 + 2 = 1007.
        EXPECT_EQ(Ps(static_cast<UINT>(p)), (V4{M(p, 0) * 2 + 1, M(l, 1) + 2, M(l, 2) + 3, M(p, 3)})) << id;
        EXPECT_EQ(Ps(static_cast<UINT>(l)), (V4{1004, 1005, 1006, 1012})) << id;
        EXPECT_EQ(Ps(static_cast<UINT>(l + 1)), (V4{1008, 1009, 1010, M(l + 1, 3)})) << id;
    }
}

TEST_F(cEfsTest, Efs07ShadeRangeAndSwitch)
{
    struct cCase {
        int id;
        std::int32_t environment;
        float want;
    };
    // The range runs from -9 to -2 with both ends included and gives 0.1 for both ids. Outside it
    // 119 gives 0.06, seen at -10 and -1, and 120 gives 0.3, seen at -1 and 0.
    for (const cCase c : {cCase{119, -1, 0.060000002f}, cCase{119, -9, 0.1f}, cCase{119, -2, 0.1f},
                          cCase{119, -10, 0.060000002f}, cCase{120, -1, 0.3f}, cCase{120, -9, 0.1f},
                          cCase{120, -2, 0.1f}, cCase{120, 0, 0.3f}}) {
        snapshot.environmentIndex = c.environment;
        snapshot.layerColourGate = 0.75f;
        Bind(c.id);
        // 119 has ten material vectors and 120 has eleven, so the same per-mesh layout starts one
        // register later.
        const UINT r3 = c.id == 119 ? 50 : 51;
        EXPECT_EQ(Ps(r3 + 3)[0], c.want) << c.id << " env " << c.environment;
        EXPECT_EQ(Ps(r3), (V4{0, 0, 0, 0}));
        EXPECT_EQ(Ps(r3 + 1), (V4{1, 1, 1, 1}));
        EXPECT_EQ(Ps(r3 + 2), (V4{0, 0.75f, 0, 0}));
        EXPECT_EQ(Ps(r3 + 5), (V4{0.5f, 0.6f, 0.7f, 0.8f}));
    }
    LookOn();
    // environmentIndex is 0 and layerColourGate 0.75 from the cases above; the override replaces
    // what they would give in c53.x and c52.y.
    Bind(119);
    EXPECT_EQ(Ps(50), (V4{W(20), W(21), 0, 0}));
    EXPECT_EQ(Ps(51), (V4{1, 1, W(12), W(13)}));
    EXPECT_EQ(Ps(52), (V4{W(18), W(19), 0, 0}));
    EXPECT_EQ(Ps(53)[0], W(16));
    EXPECT_EQ(Ps(54), (V4{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(Ps(55), (V4{0.5f * W(24), 0.6f * W(25), 0.7f * W(26), 0.8f * W(27)}));
}

TEST_F(cEfsTest, SwitchedBlocksOfEfs13To18)
{
    // Switch off: the same fixed vectors for all four.
    for (const int id : {162, 165, 167, 173}) {
        Bind(id);
        EXPECT_EQ(Ps(51), (V4{0, 0, 0, 0})) << id;
        EXPECT_EQ(Ps(52), (V4{0, 0, 1, 1})) << id;
        EXPECT_EQ(Ps(53), (V4{0, 1, 1, 0})) << id;
        EXPECT_EQ(Ps(54)[0], 0.1f) << id;
        EXPECT_EQ(Ps(55), (V4{0.1f, 0.2f, 0.3f, 0.4f})) << id;
        EXPECT_EQ(Ps(56), (V4{0.5f, 0.6f, 0.7f, 0.8f})) << id;
    }
    LookOn();
    Bind(162);
    EXPECT_EQ(Ps(51), (V4{W(20), W(21), 0, 0}));
    EXPECT_EQ(Ps(52), (V4{0, 0, W(12), W(13)}));
    EXPECT_EQ(Ps(53), (V4{W(18), W(19), W(15), 0}));
    Bind(167);
    EXPECT_EQ(Ps(51), (V4{0.25f, 0.5f, 0, 0}));
    EXPECT_EQ(Ps(52), (V4{W(20), W(21), W(12), W(13)}));
    EXPECT_EQ(Ps(53), (V4{W(15), 0, 0, 0}));
    EXPECT_EQ(Ps(54)[0], W(16));
    // Efs14's quadratic through (a, 0) and (e, 1); equal words give 0, 0.
    struct cCase {
        float a, e, k1, k2;
    };
    // The expected pairs fit x * x + k1 * x + k2. For a = 0.5 and e = 1 that is 0.25 + 0.25 - 0.5
    // = 0 at a and 1 + 0.5 - 0.5 = 1 at e. Solving for k1 divides by e - a, so equal words have no
    // solution and need a case of their own.
    for (const cCase c : {cCase{0.0f, 1.0f, 0.0f, 0.0f}, cCase{0.5f, 1.0f, 0.5f, -0.5f}, cCase{0.7f, 0.7f, 0, 0}}) {
        SetWord(8, c.a);
        SetWord(9, c.e);
        Bind(165);
        EXPECT_EQ(Ps(53)[1], c.k1) << c.a << " " << c.e;
        EXPECT_EQ(Ps(53)[2], c.k2) << c.a << " " << c.e;
        EXPECT_FALSE(std::isnan(Ps(53)[1]));
    }
    // Efs14's VS block: the second effect vector, then the first, then zero.
    cModelShaderLib::SetEffectVectors(D3DXVECTOR4(1, 2, 3, 4), D3DXVECTOR4(5, 6, 7, 8));
    Bind(165);
    EXPECT_EQ(Vs(216), (V4{5, 6, 7, 8}));
    EXPECT_EQ(Vs(217), (V4{1, 2, 3, 4}));
    EXPECT_EQ(Vs(218), (V4{0, 0, 0, 0}));
}

TEST_F(cEfsTest, PerMeshBlocksOfEfs03To06AndEfs11And15)
{
    // The binds with the override off come first, as LookOn holds for the rest of the test.
    Bind(102);
    EXPECT_EQ(Ps(56), (V4{0.25f, 0.5f, 0, 0}));
    EXPECT_EQ(Ps(57), (V4{0.125f, 0.375f, 0, 0}));
    Bind(106);
    EXPECT_EQ(Ps(54)[0], 0.0f) << "not written with the switch off";
    Bind(115);
    EXPECT_EQ(Ps(53), (V4{0.25f, 0.5f, 0, 0}));
    EXPECT_EQ(Ps(54), (V4{0, 0, 0, 0}));
    Bind(153);
    EXPECT_EQ(Ps(55), (V4{0, 0, 0, 0}));
    LookOn();
    Bind(102);
    EXPECT_EQ(Ps(56), (V4{W(20), W(21), 0, 0}));
    // c59 is the last of this row's four per-mesh vectors and carries colour times word; 153 and
    // 166 below keep the plain colour in their last vector.
    EXPECT_EQ(Ps(59)[3], 0.8f * W(27));
    Bind(106);
    EXPECT_EQ(Ps(53), (V4{W(20), W(21), 0, 0}));
    EXPECT_EQ(Ps(54)[0], W(16));
    EXPECT_EQ(Ps(55), (V4{W(12), W(13), 0, 0}));
    // 115 takes the first two words of the groups that start at 0, 4 and 8, where the other ids
    // here read words from 12 upward.
    Bind(115);
    EXPECT_EQ(Ps(53), (V4{W(0), W(1), 0, 0}));
    EXPECT_EQ(Ps(54), (V4{W(4), W(5), 0, 0}));
    EXPECT_EQ(Ps(55), (V4{W(8), W(9), 0, 0}));
    Bind(153);
    EXPECT_EQ(Ps(55), (V4{W(20), W(21), 0, 0}));
    EXPECT_EQ(Ps(57), (V4{0.5f, 0.6f, 0.7f, 0.8f})) << "no multiplication";
    Bind(166);
    EXPECT_EQ(Ps(53), (V4{W(20), W(21), W(12), W(13)}));
    EXPECT_EQ(Ps(55), (V4{0.5f, 0.6f, 0.7f, 0.8f}));
}

} // namespace
