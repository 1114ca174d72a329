#pragma once
// gm0514, a lattice of ninety tall hurt boxes, box i on bone i of its
// model: attacks of other objects register on them; the lattice itself
// never reads its hits and moves only with its model.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;

class gm0514 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50514;
    static constexpr int kBoxes = 90;
    static constexpr int kSide = 2;

    // The model (0 without one), inactive, the boxes registered.
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

    // Action 0: the countdown cleared on its first run.
    void ExecIdle();
    cDmgWk* Box(int i) const;

    float timer = 0.0f;
};
