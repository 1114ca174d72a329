// The creature path table of our writer: lookups by key and path, the
// refusals of truncated, oversized and empty tables, and the room store's
// copies that outlive the room.

#include "fixtures/RoomPathWriter.h"
#include "obj/RoomPathTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using fixtures::Bytes;

// Builds path tables in memory and checks that they can be looked up, that malformed ones are
// refused, and that points loaded through the room store are independent copies. The sample table
// has key 0x110, with six points in path 1 and two in path 2. RoomPathTable must be bound before
// Find can return points from the caller's buffer, whereas RoomPaths keeps attached tables in
// static state and fills a vector owned by the caller.
Bytes TwoLoops()
{
    return fixtures::BuildRoomPaths(0x110, {fixtures::RoomPathLoop(0.0f, 0.0f, 10.0f, 6.0f, 6),
                                            {{1.0f, 2.0f, 3.0f, 1.0f}, {4.0f, 5.0f, 6.0f, 1.0f}}});
}

TEST(RoomPathTable, FindGivesEachPathsPointsAndZeroAndNullOtherwise)
{
    const Bytes b = TwoLoops();
    RoomPathTable t;
    ASSERT_EQ(t.Bind(b.data(), b.size()), 1);
    EXPECT_EQ(t.Key(), 0x110u);
    EXPECT_EQ(t.PathCount(), 2);
    struct cCase {
        std::uint32_t key, path;
        int count;
    };
    // Paths are numbered from 1, so with two paths both 0 and 3 miss. A valid path number under
    // another key, such as 0x111, misses as well.
    const cCase cases[] = {{0x110, 1, 6}, {0x110, 2, 2}, {0x110, 0, 0}, {0x110, 3, 0}, {0x111, 1, 0}, {0xFFFF, 0xFF, 0}};
    for (const cCase& k : cases) {
        SCOPED_TRACE(k.path);
        // The pointer starts out non-null and is not dereferenced, so a null afterwards proves
        // that Find wrote it on a miss.
        const D3DXVECTOR4* p = reinterpret_cast<const D3DXVECTOR4*>(&k);
        EXPECT_EQ(t.Find(k.key, k.path, &p), k.count);
        EXPECT_EQ(p == nullptr, k.count == 0);
    }
    const D3DXVECTOR4* p = nullptr;
    ASSERT_EQ(t.Find(0x110, 2, &p), 2);
    EXPECT_FLOAT_EQ(p[1].x, 4.0f);
    EXPECT_FLOAT_EQ(p[1].y, 5.0f);
    EXPECT_FLOAT_EQ(p[1].z, 6.0f);
    EXPECT_FLOAT_EQ(p[1].w, 1.0f);
}

TEST(RoomPathTable, TruncatedOversizedAndEmptyTablesAreRefused)
{
    const Bytes good = TwoLoops();
    std::vector<Bytes> bad;
    for (std::size_t n : {std::size_t{0}, std::size_t{3}, std::size_t{7}, std::size_t{8}, std::size_t{11}, good.size() - 1})
        bad.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    // One extra byte is refused too: the size must match the contents exactly, not merely be large
    // enough.
    Bytes tail = good;
    tail.push_back(0);
    bad.push_back(tail);
    Bytes claims = good;
    fixtures::SetLE(claims, fixtures::kRptFirstPathAt, 0xFFFFFFFFu, 4);
    bad.push_back(claims);
    // The header now claims three paths while the data holds two.
    Bytes paths = good;
    fixtures::SetLE(paths, fixtures::kRptPathCountAt, 3, 2);
    bad.push_back(paths);
    // A table with no paths at all is refused, unlike the table below whose one path has no
    // points.
    bad.push_back(fixtures::BuildRoomPaths(0x110, {}));
    Bytes magic = good;
    magic[3] = '1';
    bad.push_back(magic);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        // An exact copy on the heap, so a read past it shows under ASan.
        const std::vector<std::uint8_t> exact(bad[i]);
        RoomPathTable t;
        // A refused Bind must leave the table empty, so a lookup that would succeed on the good
        // data finds nothing.
        EXPECT_EQ(t.Bind(exact.data(), exact.size()), 0);
        const D3DXVECTOR4* p = nullptr;
        EXPECT_EQ(t.Find(0x110, 1, &p), 0);
        EXPECT_EQ(p, nullptr);
        EXPECT_FALSE(RoomPaths::Attach(0x110, exact.data(), exact.size()));
    }
    {
        const Bytes empty = fixtures::BuildRoomPaths(5, {{}});
        RoomPathTable t;
        EXPECT_EQ(t.Bind(empty.data(), empty.size()), 1) << "a path without points is a path that has ended";
        const D3DXVECTOR4* p = nullptr;
        // Find gives 0 and null here just as for an unknown path, so its result alone does not
        // tell the two apart.
        EXPECT_EQ(t.Find(5, 1, &p), 0);
        EXPECT_EQ(p, nullptr);
    }
}

TEST(RoomPathTable, TheStoreFindsATableByKeyInAnyRoomAndItsCopiesOutliveTheRoom)
{
    // The store is static, so tables left by other tests are dropped first.
    RoomPaths::Reset();
    Bytes a = TwoLoops();
    const Bytes b = fixtures::BuildRoomPaths(0x520, {{{9.0f, 0.0f, 9.0f, 1.0f}}});
    ASSERT_TRUE(RoomPaths::Attach(0x110, a.data(), a.size()));
    ASSERT_TRUE(RoomPaths::Attach(0x520, b.data(), b.size()));
    std::vector<D3DXVECTOR4> points;
    EXPECT_EQ(RoomPaths::Load(0x520, 1, &points), 1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(points[0].x, 9.0f);
    // Load replaces the vector's contents: the single point from 0x520 gives way to six, with none
    // appended.
    EXPECT_EQ(RoomPaths::Load(0x110, 1, &points), 6);
    // The source bytes are wiped before the detach, so points that still referred to them would
    // now read as zero. The first z stays 16, the 10 + 6 of the loop's arguments.
    std::fill(a.begin(), a.end(), std::uint8_t{0});
    RoomPaths::Detach(0x110);
    EXPECT_EQ(points.size(), 6u) << "the creature's copy stays";
    EXPECT_FLOAT_EQ(points[0].z, 16.0f);
    // A failed Load also empties the vector, so no stale points are left to follow.
    EXPECT_EQ(RoomPaths::Load(0x110, 1, &points), 0);
    EXPECT_TRUE(points.empty());
    RoomPaths::Reset();
    EXPECT_EQ(RoomPaths::Load(0x520, 1, &points), 0);
}

} // namespace
