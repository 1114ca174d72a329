#pragma once
// The small breakables gm01b1 and gm01b2 of stage area 1, on the one-piece
// breakable base with one damage volume each; gm01b2 shows the mesh its
// first placement parameter picks, and its pieces take 250 hit points.

#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

#include <cstdint>

class cDmgWk;

class gm01b1 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501b1, kIdGm01b2 = 0x501b2;
    static constexpr int kHitPoints = 10;

    int Init() override { return InitSmallBreak(kId, "gm01b1", true, 1); }
    void PostUpdate() override { UpdateMatrices(); }

    cDmgWk* Volume() const { return volume_.Get(*this, 0); }

protected:
    // The base's Init, the bank, the capsule (0, 0.5, 0) of radius 1.4 and
    // half length 1 on the side handed to the base, 10 hit points; 0 when
    // the base's Init fails.
    int InitSmallBreak(std::uint32_t bankOwner, const char* bankName, bool showIntact, int side);

private:
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, 1> volume_;
};

class gm01b2 : public gm01b1 {
public:
    using gm01b1::gm01b1;
    int Init() override;
};
