#pragma once
// A hit box of a special room: a box turned 60 degrees about x on the
// shared stand-in model; it only notes its hits on the debug sink.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cDmgWk;

class gm7f00 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x57f00;
    static constexpr float kTurn = 1.0471976f;

    int Init() override;
    void Update() override;
    cDmgWk* Volume() const;
};
