#pragma once
// The objects of kind 0xd: one of each id at a time, placed at (0, 0, 10).
// Every one but ic00f0 creates an ic00f0 companion with its children and
// retires it on release.

#include "obj/catalogue/cCatalogueObj.h"
#include "sound/cObjRef.h"

#include <cstdint>

class ic0001 : public cCatalogueObj<cGameObj> {
public:
    static constexpr std::uint32_t kCompanionId = 0xD00F0;

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    // 0 when a second object of the id exists already or the model fails.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    cObjRef companion;
};
