/*
 * Builds small expression files in memory, plays them through a cExpressionCtrl and checks which
 * bone channels change and to what. A test describes records in an ExpSpec, WriteExp turns them
 * into bytes, Bind hands these to the controller, and Update evaluates them against the bones of
 * the fixture's model. Run, Program and Curve shorten this path to one record that writes bone 1's
 * translation x. One test pins the writer's own byte layout, since the others build on it. The
 * last feeds damaged counts, offsets and images.
 */
#include "model/MotionPlayerFixture.h"

#include "fixtures/Corruption.h"
#include "fixtures/motion/ExpWriter.h"
#include "hw/math/HwAngle.h"
#include "model/cExpressionCtrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using fixtures::ExpBone;
using fixtures::ExpConst;
using fixtures::ExpRecordSpec;
using fixtures::ExpSpec;
namespace op = ExpOperand;

namespace {

struct cExpressionTest : motion_test::cMotionPlayerTest {
    fixtures::Bytes bytes;
    cExpressionCtrl ctrl;
    void SetUp() override
    {
        motion_test::cMotionPlayerTest::SetUp();
        // A function-local static initialises once, so the table is filled by the first SetUp
        // only.
        static const bool ready = [] {
            ExpInitHalfTable();
            return true;
        }();
        (void)ready;
        Build(16);
    }
    void Bind(fixtures::Bytes image)
    {
        // The image moves into the fixture before its address is taken, so the pointer given to
        // Make stays valid after Bind returns.
        bytes = std::move(image);
        ctrl.Bind(&model, ExpFile::Make(bytes.data(), bytes.size()));
    }
    // Bone 1's translation x after one record of `program` (and its curve).
    float Run(ExpRecordSpec r)
    {
        // Bone and channel are forced here, so the caller's values for them are lost. The -99
        // below marks a record that wrote nothing, which a result of 0 could not be told from.
        r.bone = 1;
        r.channel = 0;
        Bone(1).translation.x = -99.0f;
        ExpSpec spec;
        spec.records = {r};
        Bind(fixtures::WriteExp(spec));
        ctrl.Update();
        return Bone(1).translation.x;
    }
    float Program(std::vector<fixtures::ExpOperandSpec> program)
    {
        ExpRecordSpec r;
        r.program1 = std::move(program);
        return Run(r);
    }
    // The constant x becomes program 1's value and the curve then maps it. Only the first base and
    // scale are set, the pair that decodes key values: a raw 200 with base -1 and scale 0.01 reads
    // as 1.
    float Curve(int kind, std::vector<fixtures::ExpKeySpec> keys, float x, float base = 0.0f, float scale = 1.0f)
    {
        ExpRecordSpec r;
        r.flags = ExpLayout::kMapCurve;
        r.program1 = {ExpConst(op::kAdd, x)};
        r.kind = kind;
        r.keys = std::move(keys);
        r.base[0] = base;
        r.scale[0] = scale;
        return Run(r);
    }
};

TEST(ExpWriter, WritesTheHandComputedImage)
{
    ExpSpec spec;
    ExpRecordSpec r;
    r.flags = 1;
    r.bone = 3;
    r.channel = 4;
    r.program1 = {ExpConst(op::kAdd, 2.0f), ExpBone(op::kMultiply, 5, 3)};
    r.kind = 2;
    r.keys = {{0.0f, 1.0f, 0.0f, 0.0f}};
    spec.records = {r};
    // The offsets follow from the sizes: a 16-byte header and two 20-byte records put the operands
    // at 56 (0x38), and two 8-byte operands put the curve at 72 (0x48). The header counts 2 for
    // one spec record because the writer adds an empty last one.
    const fixtures::Bytes want = {
        0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 2, 0, 0, 0,                           // header
        1, 0, 3, 0, 4, 2, 0, 2, 1, 0, 0, 0, 0x38, 0, 0, 0, 0x48, 0, 0, 0,           // record
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                 // last record
        1, 0, 0, 0, 0, 0, 0, 0x40, 4, 0, 0, 0x80, 5, 0, 3, 0,                       // operands
        0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0};                      // curve
    EXPECT_EQ(fixtures::WriteExp(spec), want);
}

TEST_F(cExpressionTest, ProgramsCombineLevelsAndFunctions)
{
    Bone(5).rotation.y = 0.5f;
    Bone(6).scale.z = 4.0f;
    struct Case {
        const char* what;
        std::vector<fixtures::ExpOperandSpec> program;
        float want;
    };
    // An operand that opens a level holds its operator back until the level closes: 10 - (2 x 3)
    // is 4, where left-to-right order would give 24. An operand without an operator changes
    // nothing, so a bare kClose only ends a level. The round cases fit trunc(v + 0.5): -1.75 gives
    // trunc(-1.25) = -1. Bone 99 adds 0. A fourth open level or a surplus close drops the whole
    // write, which leaves -99.
    const Case cases[] = {
        {"10 + bone 5's rotation y in degrees, times", {ExpConst(op::kAdd, 10.0f), ExpBone(op::kMultiply, 5, 4)},
         286.4789f},
        {"division by 0 keeps the value", {ExpConst(op::kAdd, 7.0f), ExpConst(op::kDivide, 0.0f)}, 7.0f},
        {"no operator ignores the operand", {ExpConst(op::kAdd, 7.0f), ExpConst(0, 3.0f)}, 7.0f},
        {"scale and absent channels", {ExpBone(op::kAdd, 6, 9), ExpBone(op::kAdd, 6, 6), ExpBone(op::kAdd, 99, 0)},
         4.0f},
        {"a - b x c",
         {ExpConst(op::kAdd, 10.0f), ExpConst(op::kSubtract | op::kParenthesis, 2.0f),
          ExpConst(op::kMultiply | op::kClose, 3.0f)},
         4.0f},
        {"abs", {ExpConst(op::kAdd, 1.0f), ExpConst(op::kAdd | op::kAbsolute, -2.5f), ExpConst(op::kClose, 0.0f)},
         3.5f},
        {"ceil", {ExpConst(op::kAdd | op::kCeiling | op::kClose, 2.25f)}, 3.0f},
        {"floor", {ExpConst(op::kAdd | op::kFloor | op::kClose, -2.25f)}, -3.0f},
        {"round up", {ExpConst(op::kAdd | op::kRound | op::kClose, 2.5f)}, 3.0f},
        {"round below -0.5 truncates toward zero", {ExpConst(op::kAdd | op::kRound | op::kClose, -1.75f)}, -1.0f},
        // The outer level has no function, the inner one the floor: 1 + floor(2.5 x 2).
        {"two levels",
         {ExpConst(op::kAdd, 1.0f), ExpConst(op::kAdd | op::kOpenTwo | op::kPlainLevel | op::kFloor, 2.5f),
          ExpConst(op::kMultiply | op::kClose | op::kCloseTwo, 2.0f)},
         6.0f},
        {"three levels open at once",
         {ExpConst(op::kAdd | op::kParenthesis, 1.0f), ExpConst(op::kAdd | op::kParenthesis, 2.0f),
          ExpConst(op::kAdd | op::kParenthesis, 3.0f), ExpConst(op::kAdd | op::kClose, 4.0f),
          ExpConst(op::kClose, 0.0f), ExpConst(op::kClose, 0.0f)},
         10.0f},
        {"a fourth level writes nothing",
         {ExpConst(op::kAdd | op::kParenthesis, 1.0f), ExpConst(op::kAdd | op::kParenthesis, 2.0f),
          ExpConst(op::kAdd | op::kParenthesis, 3.0f), ExpConst(op::kAdd | op::kParenthesis, 4.0f)},
         -99.0f},
        {"closing more than opened writes nothing", {ExpConst(op::kAdd | op::kClose, 1.0f)}, -99.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Program(c.program), c.want, 1e-3f) << c.what;
}

TEST_F(cExpressionTest, CurvesOfEachKind)
{
    const std::vector<fixtures::ExpKeySpec> f32 = {{0, 0, 0, 0}, {10, 1, 0, 0}};
    // Kind 4: -1 + 0.01 x n; kind 6: positions by steps, -1 + 0.5 x n.
    const std::vector<fixtures::ExpKeySpec> u16 = {{0, 100, 0, 0}, {10, 300, 0, 0}};
    // The second position is a step from the first, so the keys lie at 2 and 10. At x = 6 the
    // curve is halfway, raw 4, and -1 + 0.5 x 4 = 1.
    const std::vector<fixtures::ExpKeySpec> u8 = {{2, 2, 0, 0}, {8, 6, 0, 0}};
    struct Case {
        int kind;
        const std::vector<fixtures::ExpKeySpec>* keys;
        float base, scale, x, want;
    };
    // With flat tangents the weight is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    // Outside the keys the end value holds, and kind 3 hands x through unchanged.
    const Case cases[] = {{2, &f32, 0, 1, 5.0f, 0.5f},      {2, &f32, 0, 1, 2.5f, 0.15625f},
                          {2, &f32, 0, 1, -3.0f, 0.0f},     {2, &f32, 0, 1, 10.0f, 1.0f},
                          {2, &f32, 0, 1, 11.0f, 1.0f},     {4, &u16, -1, 0.01f, 5.0f, 1.0f},
                          {4, &u16, -1, 0.01f, -3.0f, 0.0f}, {4, &u16, -1, 0.01f, 30.0f, 2.0f},
                          {6, &u8, -1, 0.5f, 6.0f, 1.0f},    {6, &u8, -1, 0.5f, 1.0f, 0.0f},
                          {6, &u8, -1, 0.5f, 10.0f, 2.0f},   {3, &f32, 0, 1, 5.0f, 5.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Curve(c.kind, *c.keys, c.x, c.base, c.scale), c.want, 1e-5f) << c.kind << " at " << c.x;
    // Tangents are not scaled by the key interval.
    EXPECT_NEAR(Curve(2, {{0, 0, 0, 1}, {10, 1, 0, 0}}, 5.0f), 0.5f + 0.125f, 1e-6f);
    // Program 2 runs after the curve.
    ExpRecordSpec r;
    // The curve maps 5 to 0.5, and times 4 gives 2. If program 2 ran first, 20 would lie past the
    // last key and give 1.
    r.flags = ExpLayout::kMapCurve | ExpLayout::kSecondProgram;
    r.program1 = {ExpConst(op::kAdd, 5.0f)};
    r.program2 = {ExpConst(op::kMultiply, 4.0f)};
    r.keys = f32;
    EXPECT_FLOAT_EQ(Run(r), 2.0f);
}

TEST_F(cExpressionTest, RecordsWriteTheirTargetsInFileOrder)
{
    ExpSpec spec;
    ExpRecordSpec a;
    a.bone = 2;
    a.channel = 4;
    a.program1 = {ExpConst(op::kAdd, 10.0f), ExpBone(op::kMultiply, 5, 4)};
    ExpRecordSpec b = a; // bone 2's translation y from its own rotation y, just written
    b.channel = 1;
    b.program1 = {ExpBone(op::kAdd, 2, 4)};
    ExpRecordSpec animated = a;
    // Same channel and program as the first record, but this bone is marked animated, so its
    // rotation must stay as it is.
    animated.bone = 3;
    spec.records = {a, b, animated};
    Bone(5).rotation.y = 0.5f;
    Bone(3).flags |= cMotion::kNodeAnimated;
    Bone(3).rotation.y = 0.25f;
    Bind(fixtures::WriteExp(spec));
    ctrl.Update();
    // 286.4789 degrees is 5 radians, stored after wrapping. The second record reads the stored
    // angle back, so it is compared with the wrapped value in degrees.
    const float written = WrapAngle(286.4789f * cExpressionCtrl::kRadians);
    EXPECT_NEAR(Bone(2).rotation.y, written, 1e-5f);
    EXPECT_NEAR(Bone(2).translation.y, written * cExpressionCtrl::kDegrees, 1e-3f);
    EXPECT_EQ(Bone(2).flags & 0x2800u, 0x2800u);
    EXPECT_EQ(Bone(3).rotation.y, 0.25f);
    EXPECT_EQ(Bone(3).flags & cMotion::kNodeWantsAnimated, 0u);
    // The new local matrix reached the world matrix.
    EXPECT_NE(Bone(2).world._11, 1.0f);

    // Stopped, nothing is written.
    Bone(2).rotation.y = 0.0f;
    ctrl.expFlags = cExpressionCtrl::kStopped;
    ctrl.Update();
    EXPECT_EQ(Bone(2).rotation.y, 0.0f);
}

TEST_F(cExpressionTest, CountsAndOffsetsOutsideTheFileWriteNothing)
{
    ExpRecordSpec good;
    good.bone = 1;
    good.program1 = {ExpConst(op::kAdd, 3.0f)};
    // Each copy breaks one offset only. The curve record still has a good program, yet its value
    // must not be written without the curve.
    ExpRecordSpec badOperands = good, badCurve = good;
    badOperands.bone = 2;
    badOperands.operandsOverride = true;
    badOperands.operands = 0xFFFFFFF0u;
    badCurve.bone = 3;
    badCurve.flags = ExpLayout::kMapCurve;
    badCurve.keys = {{0, 0, 0, 0}};
    badCurve.curveOverride = true;
    badCurve.curve = 0x7FFFFFFFu;
    struct Case {
        std::int64_t count;
        float bone1, bone2, bone3;
    };
    // The last counted record is not run: a count of 1 runs none, and 2 runs just the first. With
    // the writer's own count (-1) all three are reached, and the bad offsets alone keep bones 2
    // and 3 at -9.
    const Case cases[] = {{-1, 3, -9, -9}, {0, -9, -9, -9}, {1, -9, -9, -9}, {2, 3, -9, -9}, {0xFFFFFFFF, 3, -9, -9}};
    for (const Case& c : cases) {
        for (int bone : {1, 2, 3})
            Bone(bone).translation.x = -9.0f;
        ExpSpec spec;
        spec.records = {good, badOperands, badCurve};
        spec.countOverride = c.count;
        Bind(fixtures::WriteExp(spec));
        ctrl.Update();
        EXPECT_EQ(Bone(1).translation.x, c.bone1) << c.count;
        EXPECT_EQ(Bone(2).translation.x, c.bone2) << c.count;
        EXPECT_EQ(Bone(3).translation.x, c.bone3) << c.count;
    }
    // Cut or flipped copies of the sample never read outside.
    const fixtures::Bytes image = fixtures::WriteExp(fixtures::SampleExpressions());
    // No values are compared here: a copy passes when Bind and Update get through it, whatever
    // they write.
    auto play = [&](fixtures::Bytes copy) {
        Bind(std::move(copy));
        ctrl.Update();
    };
    play(image);
    fixtures::ForEachTruncation(image, 7, play);
    fixtures::ForEachBitFlip(image, 33, 200, play);
    EXPECT_FALSE(ExpFile::Make(image.data(), 15));
}

} // namespace
