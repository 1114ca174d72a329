#pragma once
// The enemies' escort effect (et0011): an object without a model that an
// enemy creates as its child. Stand-in until the effect objects exist: it
// keeps the mode its creator gave in spawn word A. Built by its catalogue
// class.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class et0011 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60011;

    int Init() override { return 1; }
};
