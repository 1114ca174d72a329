#pragma once
// What the shop room offers: the availability of an entry by its kind (0
// weapon, 1 accessory, 2 item, 3 technique, 4 other) and id: -2 owned, -1
// not on offer, 1 on offer; and the description message of an item.

#include <cstdint>

namespace ShopOffer {
constexpr int kOwned = -2, kLocked = -1, kOffered = 1;
enum eKind : int { kWeapon, kAccessory, kItem, kTechnique, kOther };

int Availability(int kind, int id);
std::uint32_t ItemDescription(int item);
} // namespace ShopOffer
