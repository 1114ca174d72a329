// The built-in dependency entries: each player weapon whose classes play
// motions or start effects of a weapon-set pack brings that pack, so that
// its bank is registered and its motions are found in the running game.

#include "file/ObjFileManager.h"
#include "file/ObjPackTables.h"

#include <gtest/gtest.h>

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
