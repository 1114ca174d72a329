// The stage rooms' shared services: progress flag windows, the word-18
// bits, the area switches behind room parameters 5 and 6, one passage
// switch, the camera's aim override and the two camera steering helpers.

#include "scene/roomdata/RoomDataRig.h"

#include "camera/cCamera.h"
#include "render/filter/cFilterManager.h"
#include "room/StageRoomServices.h"
#include "scene/RoomObjectParams.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Radians in one degree, pi / 180. The steering helpers take their speed in degrees and store
// radians, so the expected values below are multiplied by it.
constexpr float kDegrees = 0.017453292f;

// The filter tables and the main camera are shared between tests. The tables are emptied before
// and after each one, and Fresh puts the camera into a known state.
struct StageRoomServices : RoomDataTest {
    void SetUp() override
    {
        RoomDataTest::SetUp();
        FilterManager().RegionTable().Clear();
        FilterManager().AreaTable().Clear();
        Fresh();
    }
    void TearDown() override
    {
        FilterManager().RegionTable().Clear();
        FilterManager().AreaTable().Clear();
        RoomDataTest::TearDown();
    }
    cCamera& Camera() { return CameraManager::MainCamera(); }
    // The camera with no override asked for, looking from eye at target.
    void Fresh(const D3DXVECTOR4& eye = {0, 0, 0, 1}, const D3DXVECTOR4& target = {0, 0, 1, 1})
    {
        // All three request fields are reset, not just the view, because a helper that decides not
        // to steer leaves them alone. A request from an earlier call would then look like its
        // result. Tests call Fresh again before each new case for that reason.
        Camera().overrides = cCamera::cOverrides{};
        Camera().aimOverride = cCamera::cAimOverride{};
        Camera().steerRequest = 0;
        Camera().View().Set(eye, target, D3DXVECTOR4(0, 1, 0, 0));
    }
};

TEST_F(StageRoomServices, ProgressFlagWindowsAndClearsStayInsideTheFlagSet)
{
    // A window is open when the first flag is set and the second is still clear. Only flag 10 is
    // set, so (10, 11) is open and (11, 10) is not; (10, 10) would need one flag to be both.
    SetProgressFlag(10);
    EXPECT_EQ(IsProgressFlagWindow(10, 11), 1);
    EXPECT_EQ(IsProgressFlagWindow(10, 10), 0) << "the same flag twice";
    EXPECT_EQ(IsProgressFlagWindow(11, 10), 0);
    EXPECT_EQ(IsProgressFlagWindow(-1, 11), 0) << "-1 is no flag, never set";
    // The set is 128 words of 32 bits, flags 0 to 4095, so 4096 is the first index past the end.
    // Comparing the whole array shows that neither this index nor -1 reaches a neighbouring flag.
    std::uint32_t before[128];
    std::memcpy(before, gGameProgress.checkpoint.progressFlags, sizeof before);
    ClearProgressFlag(11);
    ClearProgressFlag(-1);
    ClearProgressFlag(4096);
    EXPECT_EQ(std::memcmp(before, gGameProgress.checkpoint.progressFlags, sizeof before), 0);
    ClearProgressFlag(10);
    EXPECT_EQ(IsProgressFlagSet(10), 0);
}

TEST_F(StageRoomServices, TheWordEighteenBitsCountFromItsMostSignificantBit)
{
    // Bit n is 0x80000000 >> n, running on into the next word. Bit 4 is 0x08000000 and bit 21 is
    // 0x00000400, the two set here; bit 32 is the top bit of word 19. The last check uses the
    // first index after the final word.
    GameFlags::Store(18, 0x08000400);
    GameFlags::Store(19, 0x80000000);
    EXPECT_TRUE(GameFlags::TestBitFromWord18(4));
    EXPECT_TRUE(GameFlags::TestBitFromWord18(21));
    EXPECT_FALSE(GameFlags::TestBitFromWord18(5));
    EXPECT_TRUE(GameFlags::TestBitFromWord18(32));
    EXPECT_FALSE(GameFlags::TestBitFromWord18(-1));
    EXPECT_FALSE(GameFlags::TestBitFromWord18(32 * (GameFlags::kWordCount - 18)));
}

TEST_F(StageRoomServices, FilterSwitchesAndZonesAreTheBitsOfTheRoomsAreaInTheirOwnTable)
{
    static const std::uint8_t bank[16] = {};
    cFilterRoomTable& switches = FilterManager().RegionTable();
    cFilterRoomTable& zones = FilterManager().AreaTable();
    ASSERT_EQ(switches.Register(0x131, bank, sizeof bank), 1);
    ASSERT_EQ(zones.Register(0x131, bank, sizeof bank), 1);
    ASSERT_EQ(switches.Register(0x110, bank, sizeof bank), 1);
    ASSERT_TRUE(switches.IsEnabled(0x131, 3)) << "a new area has every switch on";

    // The arguments are the new state, the bit and the room. Room 0x13a was never registered
    // itself: it reaches the entry of 0x131 because both give 0x13 once the last hex digit is
    // dropped.
    SetRoomFilterParam(0, 3, 0x13a);
    EXPECT_FALSE(switches.IsEnabled(0x131, 3)) << "rooms 0x130-0x13f share one area";
    EXPECT_TRUE(zones.IsEnabled(0x131, 3)) << "zones are the other table";
    EXPECT_TRUE(switches.IsEnabled(0x110, 3));
    SetRoomFilterParam2(0, 4, 0x131);
    EXPECT_FALSE(zones.IsEnabled(0x131, 4));
    EXPECT_TRUE(switches.IsEnabled(0x131, 4));

    // An area without a slot, and bits past 127, change nothing.
    auto bits = [&switches] {
        std::vector<bool> on;
        for (std::uint32_t room : {0x131u, 0x110u})
            for (std::uint32_t bit = 0; bit < cFilterRoomTable::kGroupBits; ++bit)
                on.push_back(switches.IsEnabled(room, bit));
        return on;
    };
    const std::vector<bool> before = bits();
    SetRoomFilterParam(0, 5, 0x150);
    SetRoomFilterParam(0, 128, 0x131);
    SetRoomFilterParam(0, 0x7fff, 0x131);
    EXPECT_EQ(bits(), before);

    // Every key: the room's own entry off and on again.
    SetRoomFilterAll(0, 0x131);
    EXPECT_FALSE(switches.IsEnabled(0x131, 6));
    EXPECT_TRUE(switches.IsEnabled(0x110, 6));
    SetRoomFilterAll(1, 0x131);
    EXPECT_TRUE(switches.IsEnabled(0x131, 6));
}

TEST_F(StageRoomServices, TheArea130PassageSwitchesItsCollisionAndDisplayGroupsOn)
{
    // The slots are read by position, so the collision entry has to be queued before the display
    // entry. Note that the rooms differ: the collision group belongs to 0x130, the display group
    // to 0x133.
    EnableArea130Passage();
    ASSERT_EQ(RoomObjectParams::CountUsed(), 2);
    const RoomObjectParams::Slot collision = RoomObjectParams::GetSlot(0), display = RoomObjectParams::GetSlot(1);
    EXPECT_EQ(collision.type, RoomObjectParams::kCollision);
    EXPECT_EQ(collision.key, 5);
    EXPECT_EQ(collision.room, 0x130);
    EXPECT_EQ(collision.value, 1);
    EXPECT_EQ(display.type, RoomObjectParams::kObjectDisplay);
    EXPECT_EQ(display.key, 2);
    EXPECT_EQ(display.room, 0x133);
}

TEST_F(StageRoomServices, TheAimOverrideKeepsTheLastPointAsGiven)
{
    Camera().SetAimOverride(D3DXVECTOR4(1, 2, 3, 1), 0.5f, 0.25f);
    // The second call replaces point, blend and speed together; nothing of the first remains. The
    // w of 7 is kept, unlike in SteerCameraToEye, whose aim point has w = 1.
    Camera().SetAimOverride(D3DXVECTOR4(4, 5, 6, 7), kDegrees, kDegrees);
    EXPECT_EQ(Camera().aimOverride.point, D3DXVECTOR4(4, 5, 6, 7)) << "w as given";
    EXPECT_FLOAT_EQ(Camera().aimOverride.blend, kDegrees);
    EXPECT_FLOAT_EQ(Camera().aimOverride.speed, kDegrees);
    EXPECT_EQ(Camera().aimOverride.on, 1);
}

TEST_F(StageRoomServices, SteeringTheEyeSetsDistancePitchAimAndRequestUnlessTold)
{
    // The numbers make a 3-4-5 triangle: from eye to target is (0, -3, 4), length 5, direction (0,
    // -0.6, 0.8). Two units past the target gives the aim point (0, -0.2, 1.6), and the elevation
    // is atan2(3, 4).
    const D3DXVECTOR4 target(0, 1, 0, 1);
    const D3DXVECTOR4 eye(0, 4, -4, 1);
    Fresh(D3DXVECTOR4(0, 2, -6, 1), target);
    SteerCameraToEye(eye, 0, 3.0f);
    // A reference to the live camera, not a copy, so the checks after the later Fresh and
    // SteerCameraToEye calls read the new state through it.
    const cCamera& c = Camera();
    EXPECT_EQ(c.overrides.distanceOn, 1);
    EXPECT_FLOAT_EQ(c.overrides.distance, 5.0f);
    EXPECT_FLOAT_EQ(c.overrides.rateShrink, 60.0f) << "twice the speed";
    EXPECT_EQ(c.overrides.pitchOn, 1);
    EXPECT_NEAR(c.overrides.pitch, -std::atan2(3.0f, 4.0f), 1e-6f) << "minus the eye's elevation from the target";
    EXPECT_FLOAT_EQ(c.pitchLimitGoal, 0.7853982f);
    EXPECT_EQ(c.aimOverride.on, 1);
    EXPECT_NEAR(c.aimOverride.point.y, 1.0f - 2.0f * 0.6f, 1e-6f) << "two units past the target";
    EXPECT_NEAR(c.aimOverride.point.z, 2.0f * 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(c.aimOverride.point.w, 1.0f);
    EXPECT_FLOAT_EQ(c.aimOverride.blend, 0.00017453292f);
    EXPECT_FLOAT_EQ(c.aimOverride.speed, 3.0f * kDegrees);
    EXPECT_EQ(c.steerRequest, 1);

    Fresh(D3DXVECTOR4(0, 2, -6, 1), target);
    // With every keep flag given, the call must leave no trace. The five switches are summed so
    // that one comparison covers them.
    SteerCameraToEye(eye, kSteerKeepDistance | kSteerKeepPitch | kSteerKeepAim | kSteerNoRequest, 3.0f);
    EXPECT_EQ(c.overrides.distanceOn + c.overrides.ratesOn + c.overrides.pitchOn + c.aimOverride.on + c.steerRequest,
              0);

    // The eye on the target: no direction to aim along.
    Fresh(D3DXVECTOR4(0, 2, -6, 1), target);
    // Here the distance is zero and there is no direction to normalise. The aim is left off, while
    // distance 0 and the request still go through, and the pitch must remain a number.
    SteerCameraToEye(target, 0, 3.0f);
    EXPECT_EQ(c.aimOverride.on, 0);
    EXPECT_EQ(c.overrides.distanceOn, 1);
    EXPECT_FLOAT_EQ(c.overrides.distance, 0.0f);
    EXPECT_FALSE(std::isnan(c.overrides.pitch));
    EXPECT_EQ(c.steerRequest, 1);
}

TEST_F(StageRoomServices, TheBoxReplacesEachAxisOutsideItAndTestsTheTargetsHeight)
{
    // The outer pair, min and max, decides whether to steer; the inner pair, low and high,
    // supplies the replacement. An eye at x = -12 is below -10 and goes to -8, not to -10, so it
    // lands well inside. For height the target is tested instead of the eye, which is why an eye
    // at y = 9 steers nothing.
    const D3DXVECTOR4 min(-10, 0, -10, 1), max(10, 5, 10, 1), low(-8, 1, -8, 1), high(8, 4, 8, 1);
    struct Case {
        const char* name;
        D3DXVECTOR4 eye, target;
        int steers;
        D3DXVECTOR4 steeredTo; // the eye the aim was computed from
    };
    const Case cases[] = {
        {"inside", {0, 2, 0, 1}, {0, 1, 5, 1}, 0, {}},
        {"x below", {-12, 2, 0, 1}, {0, 1, 5, 1}, 1, {-8, 2, 0, 1}},
        {"z above", {0, 2, 12, 1}, {0, 1, 5, 1}, 1, {0, 2, 8, 1}},
        {"the eye high, the target inside", {0, 9, 0, 1}, {0, 1, 5, 1}, 0, {}},
        {"the target low, the eye inside", {0, 2, 0, 1}, {0, -1, 5, 1}, 1, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        Fresh(c.eye, c.target);
        EXPECT_EQ(KeepCameraInsideBox(min, max, low, high, 2.0f), c.steers) << c.name;
        EXPECT_EQ(Camera().overrides.distanceOn, 0) << c.name << ": the distance is kept";
        EXPECT_EQ(Camera().aimOverride.on, c.steers) << c.name;
        if (c.steers == 0)
            continue;
        // Rebuilds the aim from the corrected eye. For "x below" the difference is (8, -1, 5),
        // length about 9.49, so the aim's x is 16 / 9.49, about 1.69. Using the uncorrected eye
        // would give another value.
        const D3DXVECTOR4 d = c.target - c.steeredTo;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        EXPECT_NEAR(Camera().aimOverride.point.x, c.target.x + 2 * d.x / length, 1e-5f) << c.name;
        EXPECT_NEAR(Camera().aimOverride.point.y, c.target.y + 2 * d.y / length, 1e-5f) << c.name;
    }
    // A box turned inside out: both tests apply, the second wins.
    Fresh({0, 2, 0, 1}, {0, 1, 5, 1});
    // The simple form has one box for both limit and replacement. With min.x = 3 and max.x = -3,
    // an eye at x = 0 fails both tests. The upper one is applied last, so the eye ends at -3, and
    // the order of the two tests is part of the behaviour.
    EXPECT_EQ(KeepCameraInsideBoxSimple(D3DXVECTOR4(3, 0, -10, 1), D3DXVECTOR4(-3, 5, 10, 1), 2.0f), 1);
    const D3DXVECTOR4 d = D3DXVECTOR4(0, 1, 5, 1) - D3DXVECTOR4(-3, 2, 0, 1);
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    EXPECT_NEAR(Camera().aimOverride.point.x, 2 * d.x / length, 1e-5f) << "the eye clamped onto x = -3";
}

} // namespace
