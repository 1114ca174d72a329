#pragma once
// The small breakable gm000d: a one-piece breakable of 10 hit points that
// shows only the mesh its variant names; the breaking is the base's.

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

#include <cstdint>

class cDmgWk;

class gm000d : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5000d;
    static constexpr int kMaxHp = 10;

    int Init() override;
    void PostUpdate() override { UpdateMatrices(); }
    cDmgWk* HurtVolume() const;
};
