#pragma once
// The anchor object of an enemy set (et000c): stands where the set's record
// places it, shows an effect while its set waits for enemies, and finishes
// when the set does. Its actions: 2 while its set is enabled, 5 while it is
// disabled, 3 once finished. Stand-in until the effect objects exist: its
// effect word is all of its effect. Built by its catalogue class.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "scene/cEnemySetAnchor.h"

class et000c : public cCatalogueObj<cRoomObj>, public cEnemySetAnchor {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x6000c;
    static constexpr std::int32_t kActionFinished = 3;

    int Init() override { return 1; }

    // Action 3, then as StopEffect.
    void Finish() final;
    // Its position and rotation matrix.
    void GetPlacement(D3DXVECTOR4* position, D3DXMATRIX* matrix) const final;
    // When its effect word is set: cleared, its effects killed.
    void StopEffect() final;

    std::uint32_t effectWord = 1;
};

// The object as an anchor, or null when it is none.
et000c* AsEt000c(cObj* object);
