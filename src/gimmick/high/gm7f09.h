#pragma once
// The breakable room 0x026 lines up five of (gm7f09), on the one-piece
// breakable base: 10 hit points. Least form until the gimmick exists: the catalogue's
// breakable with its hit points and a line when made.

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

class gm7f09 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x57f09;
    static constexpr int kHitPoints = 10;

    int Init() override;
};

// The object as that class, or null.
gm7f09* AsGm7f09(cObj* object);
