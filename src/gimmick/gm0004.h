#pragma once
// The test rooms' gimmicks with a script entry: gm0004 armed by its room
// (its class is gimmick/gm00/gm0004.h), gm0061 given its hold time (its
// class is gimmick/gm00/gm0055.h), gm0101 reset by its room (a least form:
// the catalogue's game object with the entry and a line).

#include "gimmick/gm00/gm0004.h"
#include "gimmick/gm00/gm0055.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class gm0101 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50101;

    // Own word 0, deactivated, its effects killed.
    void ResetState();

    std::int32_t ownWord = 0;
};

// The object as that class, or null.
gm0004* AsGm0004(cObj* object);
gm0061* AsGm0061(cObj* object);
gm0101* AsGm0101(cObj* object);
