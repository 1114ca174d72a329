#pragma once
// The shop displays id1000-id103f and id1100-id110f: the model of the own
// pack, following what they are attached to; id101d runs the first motion
// of its pack.

#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class id1000 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kAnimatedId = 0xa101d;

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    int IsAnimated() const { return objId == kAnimatedId ? 1 : 0; }
};
