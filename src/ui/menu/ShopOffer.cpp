/*
 * Decides whether a shop entry is locked, on offer or already owned, and picks an item's
 * description. Both answers come from small tables here and from the progress record, which is
 * only read.
 */
#include "ui/menu/ShopOffer.h"

#include "state/GameProgress.h"

namespace {
// Alternative weapon forms and the base weapon each needs.
struct cShopFormRow {
    int weapon, base;
};
// The same weapon pairs stand in ShopItemTable as item and visibility, so change both together.
constexpr cShopFormRow kShopForms[] = {{13, 1}, {14, 6}, {15, 7}};
// Accessories 9..12 and their unlock bits.
constexpr int kShopAccessoryUnlocks[4] = {10, 9, 11, 8};
constexpr int kShopFirstUnlockedAccessory = 9, kShopLastUnlockedAccessory = 12;

struct cShopItemText {
    int item;
    std::uint32_t message;
};
constexpr cShopItemText kShopItemTexts[] = {
    {4, 0x4f000094u},  {5, 0x4f000091u},  {6, 0x4f000095u},  {7, 0x4f00008eu},  {8, 0x4f000092u},  {9, 0x4f00008fu},
    {10, 0x4f000093u}, {11, 0x4f00009cu}, {12, 0x4f000096u}, {13, 0x4f00009bu}, {14, 0x4f000097u}, {16, 0x4f000098u},
    {69, 0x4f00009du}, {70, 0x4f0000a1u}, {71, 0x4f00009eu}, {72, 0x4f00009fu}, {73, 0x4f0000a0u},
};
constexpr std::uint32_t kShopItemTextDefault = 0x4f000090u;
} // namespace

int ShopOffer::Availability(int kind, int id)
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    switch (kind) {
    case kWeapon:
        for (const cShopFormRow& f : kShopForms)
            if (f.weapon == id) {
                // The base is tested before the form itself, so a form without its base reads as
                // locked even if owned.
                if (sets.IsWeaponOwned(f.base) == 0)
                    return kLocked;
                return sets.IsWeaponOwned(id) != 0 ? kOwned : kOffered;
            }
        // Weapons without a row in kShopForms are owned or locked, never on offer.
        return sets.IsWeaponOwned(id) != 0 ? kOwned : kLocked;
    case kAccessory:
        // The range test guards the array index: accessory 9 reads entry 0 and needs bit 10,
        // accessory 12 reads entry 3 and needs bit 8. Other accessories need no unlock.
        if (id >= kShopFirstUnlockedAccessory && id <= kShopLastUnlockedAccessory &&
            cGameProgress::TestFlagSet3(kShopAccessoryUnlocks[id - kShopFirstUnlockedAccessory]) == 0)
            return kLocked;
        return sets.IsAccessoryOwned(id) != 0 ? kOwned : kOffered;
    case kTechnique:
        return cGameProgress::TestFlagSet3(id) != 0 ? kOwned : kOffered;
    default:
        return kOffered;
    }
}

std::uint32_t ShopOffer::ItemDescription(int item)
{
    for (const cShopItemText& t : kShopItemTexts)
        if (t.item == item)
            return t.message;
    // Items without a row share this text; of the shop's own items that is only item 3.
    return kShopItemTextDefault;
}
