#pragma once
// The item pickups other than currency. A switch command acts while the
// pickup is live: 0 sets action 7, 1 action 6 (mode 0); others do nothing.

#include "obj/cItemObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class cItemPickup : public cCatalogueObj<cItemObj> {
public:
    static constexpr int kActionOnSwitch0 = 7;
    static constexpr int kActionOnSwitch1 = 6;

    using cCatalogueObj<cItemObj>::cCatalogueObj;

    void SetSwitch(int value) override;
    // Active and not retired.
    int IsLive() { return IsActive() != 0 && !IsRetired() ? 1 : 0; }
    // The item test of the queries is the same check.
    int IsItemReady() override { return IsLive(); }
};
