#pragma once
// The opening's flying body gm01d0 (held above gm01e4, sent to a target
// point). Least form until the gimmick exists: the entries room scripts
// call, each with a line, and the drag gm01e4 queues (its x and z moved as
// its Update starts).

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

class gm01d0 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501d0;

    // The drag of the frame before, then the matrices.
    void Update() override;
    // Stores the point; an attached gm01d0 is detached.
    void SetTargetPoint(const D3DXVECTOR4& point);
    // The object and its parts off (on) or on.
    void SetDisabled(int on);
    // The carrier it stands on.
    void Store(cGameObj* carrier);

    D3DXVECTOR4 targetPoint{0, 0, 0, 1};
    float blend = 0.0f;
    cObjRef carrier;
};

gm01d0* AsGm01d0(cObj* object);
