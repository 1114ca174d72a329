#pragma once
// The gate pair gm0228 and gm0229: each half keeps the other. Least form
// until the gates exist: the catalogue's room motion object with the link.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

class gm0228 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50228;
    static constexpr std::uint32_t kPairId = 0x50229;

    // Keeps the other half (null clears).
    void LinkTo(cObj* other);
    cObj* Linked() const { return linked.Get(); }

    cObjRef linked;
};

class gm0229 : public gm0228 {
public:
    using gm0228::gm0228;
};

// Either half, or null.
gm0228* AsGateHalf(cObj* object);
// Links each half to the other; nothing unless both are halves.
void LinkGatePair(cObj* a, cObj* b);
