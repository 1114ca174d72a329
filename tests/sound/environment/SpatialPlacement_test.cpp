// Spatial placement around a listener at the origin looking along -z: the
// angle step limit and the ratio step, points and wide sources, the tiled
// source as the listener walks, and the direct and wide matrices by output
// class.

#include "EnvRig.h"
#include "hw/sound/SoundPlayerList.h"
#include "sound/environment/SpatialPlacement.h"

#include <cstring>

using namespace envtest;

namespace {

class SpatialTest : public cEnvTest {
protected:
    // The layout after enough frames for every angle to arrive.
    template <typename Place>
    SpatialLayout Settled(Place place)
    {
        SpatialLayout layout{}, prev{};
        for (int i = 0; i < 40; ++i) {
            place(layout, prev);
            prev = layout;
        }
        return layout;
    }
    static void Quad(float out[6], const SpatialChannel& c)
    {
        std::memset(out, 0, 6 * sizeof(float));
        QuadPan(out, c.angle, c.spread);
    }
};

TEST(SpatialSteps, LimitAngleStep)
{
    struct cCase {
        float to, from, result;
    };
    const cCase cases[] = {
        {179, 0, 10},     {5, 0, 5},         {-9.5f, 0, -9.5f}, {-175, 175, -175}, {175, -175, 175},
        {-170, 175, -175}, {0, 180, 170},    {10, 0, 10},       {-100, 100, 110},   {180, 170, 180},
    };
    for (const cCase& c : cases)
        EXPECT_FLOAT_EQ(LimitAngleStep(c.to, c.from), c.result) << c.to << " from " << c.from;

    // 179 degrees away takes 18 frames.
    float a = 0.0f;
    int frames = 0;
    while (a != 179.0f && frames < 100) {
        a = LimitAngleStep(179.0f, a);
        ++frames;
    }
    EXPECT_EQ(frames, 18);
}

TEST(SpatialSteps, ApproachByRatio)
{
    struct cCase {
        float target, current, result;
    };
    for (const cCase c : {cCase{2, 1, 1.125f}, cCase{1.1f, 1, 1.1f}, cCase{0.5f, 1, 0.875f}, cCase{0.9f, 1, 0.9f},
                          cCase{3, 3, 3}, cCase{5, 0, 0}})
        EXPECT_FLOAT_EQ(ApproachByRatio(c.target, c.current), c.result) << c.target << " " << c.current;
    float v = 1000.0f;
    int frames = 0;
    for (; v != 48000.0f && frames < 100; ++frames)
        v = ApproachByRatio(48000.0f, v);
    EXPECT_EQ(frames, 33);
}

TEST_F(SpatialTest, PointsAndWideSources)
{
    ListenerAt(0, 2, 0);
    const float ahead[3] = {0, 0, -20};
    SpatialLayout layout{}, prev{};
    prev.channel[0].angle = 50.0f;
    PlaceChannel(layout.channel[0], prev.channel[0], 0.5f, ahead);
    EXPECT_FLOAT_EQ(layout.channel[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(layout.channel[0].angle, 40.0f) << "one step from the previous angle";
    EXPECT_FLOAT_EQ(layout.channel[0].spread, 0.9f) << "past the surround class's range";
    PlaceChannelNear(layout.channel[0], prev.channel[0], 0.5f, ahead, 0.0f);
    EXPECT_EQ(layout.channel[0].gain, 0.0f);

    // A two-point source of size 0 puts both channels on one point.
    const float centre[3] = {3, 9, -4};
    const SpatialLayout two = Settled([&](SpatialLayout& l, const SpatialLayout& p) {
        EXPECT_EQ(PlaceWide(l, p, 1.0f, centre, 0.0f, 2), 1);
    });
    EXPECT_FLOAT_EQ(two.channel[0].angle, two.channel[1].angle);
    EXPECT_FLOAT_EQ(two.channel[0].spread, two.channel[1].spread);
    EXPECT_EQ(two.channel[4].gain, 0.0f);

    // Four points around a centre at the listener, placed in the world
    // (entries 0 and 1 on the +z side, behind a listener looking along -z),
    // with the surround class's front compression 0.5.
    const float here[3] = {0, 0, 0};
    const SpatialLayout four = Settled([&](SpatialLayout& l, const SpatialLayout& p) {
        EXPECT_EQ(PlaceWide(l, p, 1.0f, here, 4.0f, 4), 1);
    });
    auto compressed = [](float degrees) {
        return degrees * (0.5f + 0.5f * std::fabs(std::sin(degrees * 3.14159265f / 180.0f)));
    };
    EXPECT_NEAR(four.channel[kEntryLeft].angle, compressed(-135.0f), 1e-3f);
    EXPECT_NEAR(four.channel[kEntryRight].angle, compressed(135.0f), 1e-3f);
    EXPECT_NEAR(four.channel[kEntryRearLeft].angle, compressed(-45.0f), 1e-3f);
    EXPECT_NEAR(four.channel[kEntryRearRight].angle, compressed(45.0f), 1e-3f);
    for (int e : {kEntryLeft, kEntryRight, kEntryRearLeft, kEntryRearRight})
        EXPECT_FLOAT_EQ(four.channel[e].spread, four.channel[kEntryLeft].spread);

    // Kinds outside the source's own leave the layout untouched.
    SpatialLayout untouched{};
    untouched.channel[0].gain = 7.0f;
    EXPECT_EQ(PlaceWide(untouched, prev, 1.0f, centre, 2.0f, 3), 0);
    EXPECT_EQ(PlaceTiled(untouched, prev, 1.0f, centre, 2.0f, 2), 0);
    EXPECT_EQ(untouched.channel[0].gain, 7.0f);
}

TEST_F(SpatialTest, TiledSourceSurroundsTheListener)
{
    const float origin[3] = {0, 0, 0};
    constexpr float kCell = 4.0f;
    struct cCase {
        float x, z;
    };
    for (const cCase c : {cCase{0, 0}, cCase{3, 0}, cCase{-3, 1}, cCase{7.5f, -9}, cCase{-12, 12}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.z);
        ListenerAt(c.x, 0, c.z);
        SpatialLayout l{}, prev{};
        ASSERT_EQ(PlaceTiled(l, prev, 1.0f, origin, kCell, 4), 1);
        for (int e : {kEntryLeft, kEntryRight, kEntryRearLeft, kEntryRearRight}) {
            EXPECT_GE(l.channel[e].gain, 0.0f);
            EXPECT_LE(l.channel[e].gain, 1.0f);
        }
        // The two points of each axis lie on either side of the listener:
        // one of entries 0 and 1 to the left, the other to the right; one
        // of entries 0 and 4 ahead, the other behind.
        const SpatialLayout s = Settled(
            [&](SpatialLayout& out, const SpatialLayout& p) { PlaceTiled(out, p, 1.0f, origin, kCell, 4); });
        EXPECT_LT(s.channel[kEntryLeft].angle * s.channel[kEntryRight].angle, 0.0f);
        EXPECT_NE(std::fabs(s.channel[kEntryLeft].angle) < 90.0f, std::fabs(s.channel[kEntryRearLeft].angle) < 90.0f);
    }
    // At a pattern centre every point is half a cell away on both axes.
    ListenerAt(8, 0, -8);
    SpatialLayout l{}, prev{};
    PlaceTiledFourPoint(l, prev, 1.0f, origin, kCell);
    for (int e : {kEntryLeft, kEntryRight, kEntryRearLeft, kEntryRearRight})
        EXPECT_NEAR(l.channel[e].gain, std::sqrt(0.5f), 1e-6f);
    // Three quarters of a cell along x: the near pair at a quarter, the far
    // pair at three quarters.
    ListenerAt(3, 0, 0);
    PlaceTiledFourPoint(l, prev, 1.0f, origin, kCell);
    EXPECT_NEAR(l.channel[kEntryRight].gain, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(l.channel[kEntryLeft].gain, 0.5f, 1e-6f);
}

TEST_F(SpatialTest, DirectMatricesByOutputClass)
{
    const fixtures::SndEnvSpread s = fixtures::SndEnvSampleBgm().spreads[1];
    LevelMatrix m{};
    SoundOutputModeSet(1);
    EXPECT_EQ(StereoDirect(m, 0.5f, 1, 4), 0);
    ASSERT_EQ(StereoDirect(m, 0.5f, 1, 2), 1);
    for (int j = 0; j < 12; ++j) {
        EXPECT_EQ(m.m[0][j], j == 0 ? 0.5f : 0.0f) << j;
        EXPECT_EQ(m.m[1][j], j == 1 ? 0.5f : 0.0f) << j;
    }
    SoundOutputModeSet(2);
    ASSERT_EQ(StereoDirect(m, 0.5f, 1, 2), 1);
    const float left[6] = {s.sameFront * 0.5f, s.oppositeFront * 0.5f, 0, s.lfe * 0.25f, s.sameRear * 0.5f,
                           s.oppositeRear * 0.5f};
    const float right[6] = {s.oppositeFront * 0.5f, s.sameFront * 0.5f, 0, s.lfe * 0.25f, s.oppositeRear * 0.5f,
                            s.sameRear * 0.5f};
    for (int j = 0; j < 6; ++j) {
        EXPECT_FLOAT_EQ(m.m[0][j], left[j]) << j;
        EXPECT_FLOAT_EQ(m.m[1][j], right[j]) << j;
    }
    // An all-zero record (and a missing one) is silence in surround.
    for (int record : {2, 3, -1}) {
        StereoDirectMatrix(m, 1.0f, record);
        for (const auto& row : m.m)
            for (float v : row)
                ASSERT_EQ(v, 0.0f) << record;
    }
}

TEST_F(SpatialTest, WideMatricesByOutputClass)
{
    ListenerAt(0, 0, 0);
    const float centre[3] = {2, 0, -6};
    SpatialLayout layout{}, prev{};
    LevelMatrix m{};
    float q[4][6];

    // Stereo: two points, each input on its own point.
    SoundOutputModeSet(1);
    EXPECT_EQ(WideMatrixStereo(m, layout, prev, 0.5f, 0, centre, 4.0f, 4), 0);
    ASSERT_EQ(WideMatrixStereo(m, layout, prev, 0.5f, 0, centre, 4.0f, 2), 1);
    Quad(q[0], layout.channel[kEntryLeft]);
    Quad(q[1], layout.channel[kEntryRight]);
    for (int j = 0; j < 6; ++j) {
        EXPECT_FLOAT_EQ(m.m[0][j], q[0][j] * 0.5f) << j;
        EXPECT_FLOAT_EQ(m.m[1][j], q[1][j] * 0.5f) << j;
    }

    // Surround: four points weighted by spread record 0 (same front 1, same
    // rear 0.5, nothing opposite, no low frequency).
    SoundOutputModeSet(2);
    WideMatrix(m, layout, prev, 0.5f, 0, centre, 4.0f);
    Quad(q[0], layout.channel[kEntryLeft]);
    Quad(q[1], layout.channel[kEntryRight]);
    Quad(q[2], layout.channel[kEntryRearLeft]);
    Quad(q[3], layout.channel[kEntryRearRight]);
    for (int j : {0, 1, 4, 5}) {
        EXPECT_FLOAT_EQ(m.m[0][j], (q[0][j] + 0.5f * q[2][j]) * 0.5f) << j;
        EXPECT_FLOAT_EQ(m.m[1][j], (q[1][j] + 0.5f * q[3][j]) * 0.5f) << j;
    }
    EXPECT_EQ(m.m[0][2], 0.0f);
    EXPECT_EQ(m.m[0][3], 0.0f);
    SurroundFourPointMatrix(m, layout, prev, 2.0f, 1, centre, 4.0f);
    const float lfe = fixtures::SndEnvSampleBgm().spreads[1].lfe;
    EXPECT_FLOAT_EQ(m.m[0][3], lfe);
    EXPECT_FLOAT_EQ(m.m[1][3], lfe);
}

} // namespace
