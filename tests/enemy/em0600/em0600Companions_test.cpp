// em0600's companions in their common shape: the size and order of their
// tables, the guard that sends an action outside a table to its action 0,
// the vanish after 121 frames of channel 1's time, and a class without its
// pack not made.

#include "enemy/em0600/Em0600World.h"

#include "enemy/em0600/Em0600Companions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using em0600test::cEm0600World;
namespace cm = CompanionActionTables;

TEST(Em0600Companions, TablesBySizeInTheirOrder)
{
    // A vanish of -1 marks a row with no such entry. The bank is kept apart from the id because
    // some rows borrow another's: 0x2060f uses 0x20604, 0x20610 uses 0x20605 and 0x20611 uses
    // 0x2060c.
    struct cCase {
        std::uint32_t id;
        int entries, vanishA, vanishB;
        std::uint32_t bank;
    };
    const cCase cases[] = {{0x20603, 2, -1, -1, 0x20603}, {0x20604, 1, -1, -1, 0x20604}, {0x20605, 2, 1, -1, 0x20605},
                           {0x20606, 5, -1, -1, 0x20606}, {0x20607, 2, 1, -1, 0x20607}, {0x20608, 2, 1, -1, 0x20608},
                           {0x20609, 2, 1, -1, 0x20609}, {0x2060a, 2, 1, -1, 0x2060a}, {0x2060b, 3, 2, -1, 0x2060b},
                           {0x2060e, 1, -1, -1, 0x2060e}, {0x2060f, 1, -1, -1, 0x20604}, {0x20610, 2, 1, -1, 0x20605},
                           {0x20611, 8, 6, 7, 0x2060c}};
    // An assertion, not an expectation: the loop below indexes the table by the position of each
    // case.
    ASSERT_EQ(cm::Tables().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const cm::cTableRow& r = cm::Tables()[i];
        EXPECT_EQ(r.id, cases[i].id) << i;
        EXPECT_EQ(r.entries, cases[i].entries) << std::hex << r.id;
        EXPECT_EQ(r.vanishA, cases[i].vanishA) << std::hex << r.id;
        EXPECT_EQ(r.vanishB, cases[i].vanishB) << std::hex << r.id;
        EXPECT_EQ(r.bankId, cases[i].bank) << std::hex << r.id;
        // Compares addresses, so the lookup has to hand out the row inside the table and not a
        // copy.
        EXPECT_EQ(cm::RowOf(r.id), &r);
    }
    EXPECT_EQ(cm::RowOf(0x20602), nullptr);
    // 0x2060c is the bank of the last row but the id of none, so a lookup that matched banks would
    // fail here.
    EXPECT_EQ(cm::RowOf(0x2060c), nullptr);
}

TEST(Em0600Companions, ActionsOutsideATableRunActionZero)
{
    struct cCase {
        std::int32_t action;
        int entries, left;
    };
    // The first number past a table is its own size: 7 of 8 is left alone while 8 of 8 becomes 0.
    // Negative numbers go to 0 as well, down to the smallest 32-bit value.
    for (const cCase c : {cCase{5, 3, 0}, cCase{5, 2, 0}, cCase{-1, 2, 0}, cCase{2, 2, 0}, cCase{1, 2, 1},
                          cCase{7, 8, 7}, cCase{8, 8, 0}, cCase{static_cast<std::int32_t>(0x80000000u), 8, 0}})
        EXPECT_EQ(cm::GuardedAction(c.action, c.entries), c.left) << c.action << " of " << c.entries;
}

TEST(Em0600Companions, ACompanionVanishesAfter121FramesOfChannelOne)
{
    struct cCase {
        std::uint32_t id;
        const char* pack;
        std::int32_t start;
    };
    // Each start is a vanish entry of the row above; 7 for 0x20611 is its second one, vanishB.
    for (const cCase c : {cCase{0x20608, "em0608", 1}, cCase{0x2060b, "em060b", 2}, cCase{0x20607, "em0607", 1},
                          cCase{0x20611, "em060c", 7}}) {
        cEm0600World world;
        ASSERT_TRUE(world.packReady);
        // The world already brings the em060c pack for the faces, so just the other packs are
        // added.
        if (std::string(c.pack) != "em060c") {
            ASSERT_TRUE(world.AddPack(demodata::Em0600CompanionPack(c.pack), (std::string(c.pack) + ".dat").c_str()));
        }
        cObj* o = world.Make(c.id, ObjSpawnInfo{}, false);
        ASSERT_NE(o, nullptr) << c.pack;
        o->action = c.start;
        int frames = 0;
        // The cap of 400 ends the loop for a companion that does not retire, and the checks below
        // then report it.
        while (!o->IsRetired() && frames < 400) {
            o->Update();
            ++frames;
        }
        EXPECT_TRUE(o->IsRetired()) << c.pack;
        EXPECT_EQ(frames, 121) << c.pack;
        EXPECT_EQ(o->IsActive(), 0) << c.pack;
    }
}

TEST(Em0600Companions, ACompanionWithoutItsPackIsNotMade)
{
    cEm0600World world;
    // With the world known to be ready, the null below comes from the absent em0608 pack and not
    // from a failed setup.
    ASSERT_TRUE(world.packReady);
    EXPECT_EQ(world.Make(0x20608, ObjSpawnInfo{}, false), nullptr);
}

} // namespace
