#pragma once
// The opening's carried pieces: gm01d0 (held above gm01e4, sent to a target
// point) and gm01d6 (attached to gm01e2 with its motions), and the
// thrown piece gm01ce. Least forms until the
// gimmicks exist: the entries room scripts call, each with a line.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

class gm01d0 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501d0;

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

class gm01d6 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501d6;

    // A motion the room started by name, one frame; then the matrices.
    void Update() override;
    void AttachTo(cGameObj* parent, int bone);
    void Detach();

    cObjRef parent;
    std::int32_t parentBone = -1;
};

class gm01ce : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501ce;
};

gm01d0* AsGm01d0(cObj* object);
gm01d6* AsGm01d6(cObj* object);
