// The items (kind 9): the currency pickup, the other pickups, it0128 and
// the cloth items it0360-it036b.

#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjClassNames.h"

namespace ObjClasses {
using namespace ObjMem;

ZV_OBJ_CLASS_CONTENT(it0000, ItemObj);
// One class for 44 ids spread over twelve rows. It is declared just like it0000, but the two stay
// separate classes.
ZV_OBJ_CLASS_CONTENT(cItemPickupClass, ItemObj);
ZV_OBJ_CLASS_CONTENT(it0128, GameObj);
ZV_OBJ_CLASS_CONTENT(it0360, GameObj, {Cloth, 4});

namespace {

// The kind sits above the low 16 bits: 0x90000 + 0x0128 gives 0x90128, kind 9 and number 0x0128.
constexpr std::uint32_t kIt = 0x90000;

// 0x0128 and 0x0129 are neighbours with different classes, so don't merge them. The last run
// covers twelve ids, 0x0360 to 0x036b.
constexpr ObjCatalogueRun kItemRuns[] = {
    One(kIt + 0x0000, it0000, 9),
    Run(kIt + 0x0001, kIt + 0x0007, cItemPickupClass, 9),
    Run(kIt + 0x0010, kIt + 0x0015, cItemPickupClass, 9),
    Run(kIt + 0x0020, kIt + 0x0027, cItemPickupClass, 9),
    One(kIt + 0x0129, cItemPickupClass, 9),
    Run(kIt + 0x0130, kIt + 0x0133, cItemPickupClass, 9),
    Run(kIt + 0x0200, kIt + 0x0207, cItemPickupClass, 9),
    One(kIt + 0x0250, cItemPickupClass, 9),
    Run(kIt + 0x0300, kIt + 0x0303, cItemPickupClass, 9),
    One(kIt + 0x0310, cItemPickupClass, 9),
    Run(kIt + 0x0320, kIt + 0x0321, cItemPickupClass, 9),
    One(kIt + 0x0330, cItemPickupClass, 9),
    One(kIt + 0x0400, cItemPickupClass, 9),
    One(kIt + 0x0128, it0128, 9),
    Run(kIt + 0x0360, kIt + 0x036b, it0360, 3),
};

} // namespace
} // namespace ObjClasses

std::span<const ObjCatalogueRun> ObjCatalogue::ItemRuns()
{
    return ObjClasses::kItemRuns;
}
