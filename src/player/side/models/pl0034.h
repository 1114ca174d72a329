#pragma once
// pl0034: a cut-scene character with expressions and five cloths. It has
// no actions: it keeps its matrices, expressions and cloths running, and
// switches mesh looks for the cut-scenes 29 and 226.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cCloth;

class alignas(32) pl0034 : public cCatalogueObj<cGameObj> {
public:
    static constexpr std::uint32_t kId = 0x10034;
    static constexpr int kCloths = 5;
    // The cut-scenes that build the palettes of meshes 0-16; the first also
    // switches the mesh words at its cuts 32 and 34.
    static constexpr int kPaletteEvents[] = {29, 226};
    static constexpr int kWordEvent = 29;
    static constexpr int kPaletteMeshes = 17;
    static constexpr int kAccentMesh = 2;
    static constexpr int kBatchFirst = 12, kBatchLast = 16;
    static constexpr int kEventWord = 19;

    using cCatalogueObj<cGameObj>::cCatalogueObj;

    int Init() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;

    // The event steps on the given cut-scene state (PostUpdate and
    // OnEventBegin pass the event system's): playing, its number, its cut.
    void ApplyEventWords(bool playing, int event, int cut);
    void BeginEvent(int kind, bool playing, int event);

    cCloth* Cloth(int i) const;
};
