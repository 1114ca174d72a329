/*
 * Tests the fixed table of 64 markers: adding, copying, ageing and the two searches by position. A
 * marker is a sphere with a key and a lifetime, and key 0 stands for a free place. Table and pause
 * word are global, so the fixture clears both before and after a test. Several results depend on
 * the order of the Add calls, because the searches settle ties by table position.
 */
#include "obj/cMarkerTable.h"

#include "hw/app/GameFlags.h"
#include "obj/ObjFlags.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

D3DXVECTOR4 At(float x, float y = 0.0f, float z = 0.0f)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}

struct MarkerTest : ::testing::Test {
    void SetUp() override
    {
        cMarkerTable::Clear();
        GameFlags::Store(ObjFlags::kPauseWord, 0);
    }
    void TearDown() override
    {
        cMarkerTable::Clear();
        GameFlags::Store(ObjFlags::kPauseWord, 0);
    }
};

TEST_F(MarkerTest, TheTableHoldsSixtyFourAndTheSixtyFifthChangesNothing)
{
    for (int i = 0; i < cMarkerTable::kMarkerCount; ++i)
        ASSERT_NE(cMarkerTable::Add(7, At(float(i)), 1.0f, 10.0f), nullptr);
    // A full table answers null and gives up no older marker to make room.
    EXPECT_EQ(cMarkerTable::Add(9, At(500.0f), 1.0f, 10.0f), nullptr);
    for (int i = 0; i < cMarkerTable::kMarkerCount; ++i)
        EXPECT_EQ(cMarkerTable::Get(i).key, 7u);
}

TEST_F(MarkerTest, GetAllCopiesEveryMarkerAsGetDoes)
{
    ASSERT_NE(cMarkerTable::Add(3, At(1.0f), 2.0f, 4.0f), nullptr);
    ASSERT_NE(cMarkerTable::Add(8, At(-6.0f), 0.5f, 9.0f), nullptr);
    cMarker all[cMarkerTable::kMarkerCount];
    all[5].key = 99; // overwritten by the free marker
    // Free places are copied too, which is why the stale key in all[5] ends up as 0.
    cMarkerTable::GetAll(all);
    for (int i = 0; i < cMarkerTable::kMarkerCount; ++i) {
        SCOPED_TRACE(i);
        const cMarker one = cMarkerTable::Get(i);
        EXPECT_EQ(all[i].key, one.key);
        EXPECT_EQ(all[i].radius, one.radius);
        EXPECT_EQ(all[i].lifetime, one.lifetime);
        EXPECT_EQ(std::memcmp(&all[i].position, &one.position, sizeof one.position), 0);
    }
    EXPECT_EQ(all[0].key, 3u);
    EXPECT_EQ(all[1].key, 8u);
    EXPECT_EQ(all[1].radius, 0.5f);
    EXPECT_EQ(all[5].key, 0u);
}

TEST_F(MarkerTest, AMarkerAgesOutAfterItsLifetimeButNotDuringAFullPause)
{
    ASSERT_NE(cMarkerTable::Add(5, At(0.0f), 1.0f, 3.0f), nullptr);
    cMarkerTable::Update();
    // Only three of the updates count. One runs before the full pause, the ten during it take
    // nothing off, and the last two run under the player pause, which does not stop ageing. The
    // marker is thus alive after two and gone after three.
    GameFlags::SetBits(ObjFlags::kPauseWord, ObjFlags::kPauseAll);
    for (int i = 0; i < 10; ++i)
        cMarkerTable::Update();
    EXPECT_EQ(cMarkerTable::Get(0).key, 5u);
    GameFlags::Store(ObjFlags::kPauseWord, ObjFlags::kPausePlayer);
    cMarkerTable::Update();
    EXPECT_EQ(cMarkerTable::Get(0).key, 5u);
    cMarkerTable::Update();
    EXPECT_EQ(cMarkerTable::Get(0).key, 0u);
    EXPECT_EQ(cMarkerTable::Get(0).lifetime, 0.0f);
}

TEST_F(MarkerTest, SearchesFollowTableOrderAndTheirTieRules)
{
    cMarkerTable::Add(1, At(0.0f), 2.0f, 10.0f);
    cMarkerTable::Add(2, At(1.0f), 2.0f, 10.0f);
    // The two markers of key 3 lie 4 to either side of the origin, which gives the tie below. This
    // one's surface is at x = -5.
    cMarkerTable::Add(3, At(-4.0f), 1.0f, 10.0f);
    cMarkerTable::Add(3, At(4.0f), 1.0f, 10.0f);
    D3DXVECTOR4 out;
    // In two spheres: the first in table order.
    EXPECT_EQ(cMarkerTable::FindContaining(&out, At(0.5f)), 1u);
    EXPECT_EQ(out.x, 0.0f);
    // On the surface counts; outside every sphere gives the point back.
    EXPECT_EQ(cMarkerTable::FindContaining(&out, At(-5.0f)), 3u);
    EXPECT_EQ(cMarkerTable::FindContaining(&out, At(0.0f, 9.0f)), 0u);
    EXPECT_EQ(out.y, 9.0f);
    // Equal distances: the later marker.
    ASSERT_TRUE(cMarkerTable::FindNearest(3, &out, At(0.0f), 10.0f));
    EXPECT_EQ(out.x, 4.0f);
    // Beyond the limit: nothing, out untouched.
    out = At(42.0f);
    // Both markers of key 3 are 4 away, beyond the limit of 3.
    EXPECT_FALSE(cMarkerTable::FindNearest(3, &out, At(0.0f), 3.0f));
    EXPECT_EQ(out.x, 42.0f);
    EXPECT_FALSE(cMarkerTable::FindNearest(0, &out, At(0.0f), 100.0f)) << "key 0 names free markers";
}

} // namespace
