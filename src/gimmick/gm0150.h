#pragma once
// The gimmick room 0x020 sets up twice (variants 0 and 1). Least form until
// the gimmick exists: the catalogue's game object and a line when made.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class gm0150 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50150;

    int Init() override;
};

// The object as that class, or null.
gm0150* AsGm0150(cObj* object);
