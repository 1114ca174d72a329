#pragma once
// The falling gimmick room 0x020 sets up high above the floor. Least form
// until the gimmick exists: the catalogue's game object and a line when
// made.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class gm0125 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50125;

    int Init() override;
};

// The object as that class, or null.
gm0125* AsGm0125(cObj* object);
