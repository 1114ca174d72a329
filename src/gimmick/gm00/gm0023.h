#pragma once
// The event prop gm0023: a model-only prop whose meshes 0-9 get their bone
// palettes for cut-scenes 46 and 47 and give them back as the event ends.

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/cScenePropObj.h"

#include <cstdint>

class gm0023 : public cCatalogueObj<cScenePropObj> {
public:
    using cCatalogueObj<cScenePropObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50023;
    static constexpr int kPaletteMeshes = 10;
    static constexpr int kEventA = 46, kEventB = 47;

    void OnEventBegin(int code) override;
    void OnEventEnd(int code) override;
};
