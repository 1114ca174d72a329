#pragma once
// The effect object room 0x014 places four of. Least form until the effect
// objects exist: the catalogue's game object and a line when made.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class et0007 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60007;

    int Init() override;
};

// The object as that class, or null.
et0007* AsEt0007(cObj* object);
