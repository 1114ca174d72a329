#pragma once
// Buys every offer the shop will sell, over and over, until none can be
// bought (the record's money topped up first): then ShopAvailability
// answers 0 unless an offer that cannot sell out is unlocked.

#include "state/GameProgress.h"
#include "scene/ShopCatalogue.h"

inline void ShopBuyEverything()
{
    gGameProgress.currency = 100000000;
    for (int round = 0; round < 20 && ShopAvailability() != 0; ++round)
        for (int kind = 0; kind < kShopKinds; ++kind)
            for (int n = 0; n < 32; ++n)
                if (ShopFind(static_cast<eShopKind>(kind), n) != nullptr && ShopCanBuy(static_cast<eShopKind>(kind), n))
                    ShopBuy(static_cast<eShopKind>(kind), n);
}
