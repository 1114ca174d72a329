#pragma once
// A scene prop of room 0x400 whose meshes 0-19 take bone palettes for
// event 115 (SceneEventHooks' row "gm0429").

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/cScenePropObj.h"

#include <cstdint>

class gm0429 : public cCatalogueObj<cScenePropObj> {
public:
    using cCatalogueObj<cScenePropObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50429;
    static constexpr int kPaletteEvent = 115;

    void OnEventBegin(int mode) override { cScenePropObj::OnEventBegin(mode); }
    void OnEventEnd(int mode) override { cScenePropObj::OnEventEnd(mode); }
};
