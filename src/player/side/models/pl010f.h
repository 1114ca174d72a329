#pragma once
// pl010f: a figure with one cloth and expressions that cut-scenes create
// and pose. It has no actions; hidden by a cut-scene, its cloth starts
// again from its bones at the next step.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cCloth;

class alignas(32) pl010f : public cCatalogueObj<cGameObj> {
public:
    static constexpr std::uint32_t kId = 0x1010f;
    // The cut-scenes that build the palettes of meshes 0 and 1.
    static constexpr int kPaletteEvents[] = {19, 48};
    static constexpr int kPaletteMeshes = 2;

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    int Init() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;
    void EventHide() override;

    // OnEventBegin on the given cut-scene state.
    void BeginEvent(bool playing, int event);

    cCloth* Cloth() const;
};
