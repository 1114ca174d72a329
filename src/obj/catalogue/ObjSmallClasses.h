#pragma once
// Catalogue classes whose construction or set-up differs in a detail: the
// et1100 class (first own word -1) and the base layer of et0051.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et1100 : public cCatalogueObj<cObj> {
public:
    using cCatalogueObj<cObj>::cCatalogueObj;

    std::int32_t firstWord = -1;
    std::uint32_t words[7] = {};
};

// The intermediate class under et0051 (no id of its own).
class et0051base : public cGameObj {};
