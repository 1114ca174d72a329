// The built-in dependency entries: each player weapon whose classes play
// motions or start effects of a weapon-set pack brings that pack, so that
// its bank is registered and its motions are found in the running game.

#include "file/ObjFileManager.h"
#include "file/ObjPackTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Brings(int id, int pack)
{
    const cObjDependency* d = FindObjectDependencies(id, 0);
    if (d == nullptr)
        return false;
    for (int dep : d->dependencies) {
        if (dep == 0)
            break;
        if (dep == pack)
            return true;
    }
    return false;
}

} // namespace

TEST(ObjPackTables, EveryPlayerWeaponBringsItsSetPack)
{
    ObjPackTables::Set(nullptr);
    const struct {
        int weapon;
        int pack;
    } cases[] = {
        {0x30009, 0x300a9}, {0x3000b, 0x300ab}, {0x30003, 0x300a3}, {0x30002, 0x300ac}, {0x30041, 0x300ad},
        {0x30004, 0x300ae}, {0x30045, 0x300af}, {0x30005, 0x300a5}, {0x30028, 0x300a5},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Brings(c.weapon, c.pack)) << std::hex << c.weapon << " without " << c.pack;
}

// A lying wp0101 a room places brings its holder's pack (its motions and
// bank); the weapon of any other variant (a soldier's) brings nothing.
TEST(ObjPackTables, ARoomsLyingWp0101BringsItsHolderPack)
{
    ObjPackTables::Set(nullptr);
    const cObjDependency* lying = FindObjectDependencies(0x30101, static_cast<int>(0x80000000u));
    ASSERT_NE(lying, nullptr);
    EXPECT_EQ(lying->dependencies[0], 0x3012e);
    EXPECT_EQ(lying->dependencies[1], 0);
    for (int variant : {0, 1, 0x40000000})
        EXPECT_EQ(FindObjectDependencies(0x30101, variant), nullptr) << std::hex << variant;
}

// The soldiers bring their family's pack, and their finishers' props and
// their shield only as optional packs: a folder without them still has its
// soldiers.
TEST(ObjPackTables, TheSoldiersBringTheirFinishersPropsOptionally)
{
    ObjPackTables::Set(nullptr);
    for (int soldier = 0x20000; soldier <= 0x20007; ++soldier) {
        EXPECT_TRUE(Brings(soldier, 0x2000e)) << std::hex << soldier;
        const cObjDependency* d = FindObjectDependencies(soldier, 0);
        ASSERT_NE(d, nullptr);
        std::vector<int> optional;
        for (int dep : d->optional)
            if (dep != 0)
                optional.push_back(dep);
        EXPECT_EQ(optional, (std::vector<int>{0x60024, 0x60025, 0x60027, 0x60028, 0x3010a})) << std::hex << soldier;
        for (int prop : optional)
            EXPECT_FALSE(Brings(soldier, prop)) << std::hex << soldier << " needs " << prop;
    }
}

// The em0040 family brings its family pack, and its own pair of hand
// weapons and their idle motions' holder when their files exist.
TEST(ObjPackTables, TheArmouredFamilyBringsItsHandWeaponsOptionally)
{
    ObjPackTables::Set(nullptr);
    const struct {
        int id, weaponA, weaponB;
    } rows[] = {{0x20040, 0x30126, 0x30127}, {0x20041, 0x30160, 0x30161}, {0x20042, 0x30163, 0x30164},
                {0x20043, 0x30165, 0x30166}};
    for (const auto& r : rows) {
        EXPECT_TRUE(Brings(r.id, 0x2004f)) << std::hex << r.id;
        const cObjDependency* d = FindObjectDependencies(r.id, 6);
        ASSERT_NE(d, nullptr);
        std::vector<int> optional;
        for (int dep : d->optional)
            if (dep != 0)
                optional.push_back(dep);
        EXPECT_EQ(optional, (std::vector<int>{r.weaponA, r.weaponB, 0x30162})) << std::hex << r.id;
        for (int weapon : optional)
            EXPECT_FALSE(Brings(r.id, weapon)) << std::hex << r.id << " needs " << weapon;
    }
}
