#pragma once
// The test rooms' gimmicks with a script entry: gm0004 started by its room
// (action 2), gm0061 given its hold time (its class is gimmick/gm00/gm0055.h),
// gm0101 reset by its room.
// Least forms until the gimmicks exist: the catalogue's game objects with
// the entries and a line each.

#include "gimmick/gm00/gm0055.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class gm0004 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50004;
    static constexpr std::int32_t kActionStarted = 2;

    void Start();
};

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
