#pragma once
// What the gears a crank (gm0323) carries share: the model and its own
// effect bank, the turn motion (_001) at speed 0, bones 0 and 1 flagged;
// their Update (the classes') runs their motions at the crank's frames.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0323;
class MotFile;

class cCrankGear : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;

    void PreUpdate() override { ClearLastHit(); }
    void PostUpdate() override { cGimmickObj::PostUpdate(); }

protected:
    // tag: "gm0324"; deactivated: gm0324 starts inactive; batch: the batch
    // value 1 of the others.
    int InitGear(std::uint32_t id, const char* tag, bool deactivated, bool batch);
    // The crank the gear rides (its attach parent), or null.
    const gm0323* Crank() const;
    // The pack's motion "<tag>_<nnn>.mot" at the frame, speed 0, one update.
    void ShowFrame(int number, float frame, std::uint32_t flags = 0);

    char tag_[8] = {};
};
