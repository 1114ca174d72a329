#pragma once
// The cut-scene prop et0033: a model-only scene prop whose only own code is
// its pair of event hooks. While cut-scene event 76 plays, its first mesh
// holds the bone-matrix palettes its skinned drawing needs; the end of any
// event gives them back.

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/cScenePropObj.h"

#include <cstdint>

class et0033 : public cCatalogueObj<cScenePropObj> {
public:
    using cCatalogueObj<cScenePropObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60033;
    static constexpr int kEvent = 76;
    static constexpr int kMesh = 0;

    void OnEventBegin(int argument) override;
    void OnEventEnd(int argument) override;

    // The begin hook for the event of that number: mesh 0's palettes built
    // unless the argument is 1 or the event is another; 1 when built.
    int BeginForEvent(int argument, int event);
};

// The object as that prop, or null.
et0033* AsEt0033(cObj* object);
