#pragma once
// The one-piece breakable of bm000c and bm0044 to bm0047 (one class), which
// room 0x0a0 lines up a hundred of. Least form until the breakables exist:
// the catalogue's breakable and a line when made.

#include "obj/catalogue/cBreakObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class bm000c : public cCatalogueObj<cSinglePieceBreakObj> {
public:
    using cCatalogueObj<cSinglePieceBreakObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0xc000c;

    int Init() override;
};

// The object as that class (any of its ids), or null.
bm000c* AsBm000c(cObj* object);
