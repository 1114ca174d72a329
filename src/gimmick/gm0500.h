#pragma once
// The prop room 0x052 makes while the player holds its prop (and retires
// when the hold ends). Least form until the gimmick exists: the
// catalogue's game object and a line when made.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class gm0500 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50500;

    int Init() override;
};

// The object as that class, or null.
gm0500* AsGm0500(cObj* object);
