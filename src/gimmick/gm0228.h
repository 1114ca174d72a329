#pragma once
// The gate pair gm0228 and gm0229: each half keeps the other. Least form
// until the gates exist: the catalogue's room motion object with the link,
// and the calls of the player's link prop (et0062's modes 4 and 5), which
// come through its command queue with the prop's pose.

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

    void Update() override;
    // The link prop's calls: the turn starts (action 2), its second and
    // third stage, its end (action 3), and the cancel back to idle.
    void BeginPropTurn();
    void PropStage2() { propStage = 2; }
    void PropStage3() { propStage = 3; }
    void EndPropLink();
    void CancelPropLink();
    // One queued command of the prop: a call or its pose.
    void ApplyCommand(std::int32_t command, std::int32_t value);

    cObjRef linked;
    // The last stage call of the link prop (0: none).
    std::int32_t propStage = 0;
};

class gm0229 : public gm0228 {
public:
    using gm0228::gm0228;
};

// Either half, or null.
gm0228* AsGateHalf(cObj* object);
// Links each half to the other; nothing unless both are halves.
void LinkGatePair(cObj* a, cObj* b);
