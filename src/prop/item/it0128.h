#pragma once
// The model-only item it0128: its own pack's model with the meshes' first
// texture scroll at rest. It is never collected.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class it0128 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    // 0 without a model.
    int Init() override;
    void PostUpdate() override { UpdateMatrices(); }
};
