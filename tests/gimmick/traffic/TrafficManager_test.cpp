// The traffic manager behind room 0x300's operations: the streams' start,
// the oncoming limit, special traffic, the permissions under both names and
// the convoy mode's way back.

#include "gimmick/HighwayManager.h"
#include "gimmick/traffic/cTrafficManager.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

namespace {

// The manager is static and keeps its streams between tests, so it is reset on both sides of each
// test. The difficulty goes back to 0 as well, since Start reads it and a later test would inherit
// the last value.
struct TrafficManagerTest : testing::Test {
    void SetUp() override { cTrafficManager::Reset(); }
    void TearDown() override
    {
        cTrafficManager::Reset();
        gGameProgress.difficulty = 0;
    }
};

TEST_F(TrafficManagerTest, StartGivesBothStreamsTheirCapacityAndInterval)
{
    const float intervals[] = {168.0f, 150.0f, 120.0f};
    // Start runs three times with no Reset in between, so the interval has to be taken afresh from
    // the difficulty on each call.
    for (int d = 0; d < 3; ++d) {
        gGameProgress.difficulty = d;
        cTrafficManager::Start();
        EXPECT_EQ(cTrafficManager::StreamA().limit, 8);
        EXPECT_EQ(cTrafficManager::StreamB().limit, 9);
        EXPECT_EQ(cTrafficManager::StreamA().kind, 0);
        EXPECT_EQ(cTrafficManager::StreamB().kind, 1);
        EXPECT_EQ(cTrafficManager::StreamA().convoyInterval, intervals[d]) << d;
        EXPECT_EQ(cTrafficManager::StreamA().mode & (cTrafficStream::kConvoy | cTrafficStream::kEscort), 0u);
    }
}

TEST_F(TrafficManagerTest, RoomOperationsUnderTheirRoomNames)
{
    HighwayManager::Init();
    HighwayManager::SetPathParam(16);
    EXPECT_EQ(cTrafficManager::StreamB().limit, 16);
    // The permission for 5 is granted by StartRoad itself: no SetRouteBit has run yet.
    HighwayManager::StartRoad(1);
    EXPECT_NE(cTrafficManager::StreamA().mode & cTrafficStream::kSpecialAllowed, 0u);
    EXPECT_TRUE(cTrafficManager::StreamA().Allowed(5));
    HighwayManager::ClearRouteBits();
    // Only 3 lies in 0..31. The stream numbers its bits from the top (0x80000000 >> 3 =
    // 0x10000000), the manager's own word from the bottom (1 << 3), so one call sets a different
    // mask in each.
    for (int n : {-1, 32, 33, 3})
        HighwayManager::SetRouteBit(n);
    EXPECT_EQ(cTrafficManager::StreamA().permissions, 0x10000000u);
    EXPECT_EQ(HighwayManager::RouteBits(), 1u << 3);
    HighwayManager::SetPathModeB(1);
    EXPECT_EQ(cTrafficManager::StreamA().spawnBehind, -110.0f);
    HighwayManager::SetPathModeB(0);
    EXPECT_EQ(cTrafficManager::StreamA().spawnBehind, -30.0f);
    HighwayManager::SetPathMode(1);
    EXPECT_NE(cTrafficManager::StreamA().mode & cTrafficStream::kEscort, 0u);
    HighwayManager::SetSideCourse(1);
    EXPECT_EQ(cTrafficManager::UsePlayerHeading(), 1);
    // The second request must leave the mask as the first made it.
    HighwayManager::RequestChasePacks();
    HighwayManager::RequestChasePacks();
    EXPECT_EQ(cTrafficManager::Packs(), static_cast<std::uint32_t>(cTrafficManager::kPackGm0360));
    HighwayManager::Release();
    EXPECT_EQ(cTrafficManager::Packs(), 0u);
    EXPECT_EQ(cTrafficManager::PlayerVehicle(), nullptr);
}

// The predicate is inverted: 1 means not traffic. Both ends of the range, 0x50550 and 0x50558,
// count as traffic and their outer neighbours do not.
TEST(TrafficManagerIds, TrafficIdsAreGm0550ToGm0558)
{
    const struct {
        std::uint32_t id;
        int non;
    } rows[] = {{0x5054f, 1}, {0x50550, 0}, {0x50554, 0}, {0x50558, 0}, {0x50559, 1}, {0x20000, 1}};
    for (const auto& r : rows)
        EXPECT_EQ(cTrafficManager::IsNonTrafficId(r.id), r.non) << r.id;
}

} // namespace
