#pragma once
// The enemies' marker (et0005): an object without a model that an enemy
// creates as its child and keeps at itself. Stand-in until the effect
// objects exist: it follows its owner when told to. Built by its
// catalogue class.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class et0005 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60005;

    int Init() override { return 1; }

    // Moves the marker (an et0005; anything else is left alone) to its
    // owner's position.
    static void FollowOwner(cObj* marker, cGameObj* owner);

    // How often it was moved to its owner.
    int follows = 0;
};

// The object as an et0005, or null when it is none.
et0005* AsEt0005(cObj* object);
