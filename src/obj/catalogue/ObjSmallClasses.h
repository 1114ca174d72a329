#pragma once
// Catalogue classes whose construction or set-up differs in a detail: the
// et1100 class (first own word -1), the third background class (a staggered
// motion) and the base layer of et0051.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et1100 : public cCatalogueObj<cObj> {
public:
    using cCatalogueObj<cObj>::cCatalogueObj;

    std::int32_t firstWord = -1;
    std::uint32_t words[7] = {};
};

// bg2000-bg2fff: the stage loader, then the "mot" file its first parameter
// word picks, from 30 frames times its serial modulo 4.
class bg2000 : public cCatalogueObj<cRoomObj> {
public:
    static constexpr float kFramesPerStep = 30.0f;
    static constexpr int kPhases = 4;

    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    int Init() override;
};

// The intermediate class under et0051 (no id of its own).
class et0051base : public cGameObj {};
