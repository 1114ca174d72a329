#pragma once
// The liftable field objects gm0110 to gm0114: a large crate, medium and
// small pieces that the player lifts. Least form until the liftable gimmicks
// exist: the catalogue's game object with its liftable word.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class gm0110 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kFirstId = 0x50110;
    static constexpr std::uint32_t kLastId = 0x50114;

    // Nonzero while the object can be lifted.
    std::int32_t liftable = 1;
};

// An object of the five ids, or null.
gm0110* AsLiftable(cObj* object);
// Its liftable word; 0 for any other object.
int IsLiftable(cObj* object);
