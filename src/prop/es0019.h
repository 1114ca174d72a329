#pragma once
// The gates es0019-es001c and es011c: two state words that events set
// together (modes 0, 1, 2: (1, 1), (0, 0), (1, 0)).

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class es0019 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static bool IsGateId(std::uint32_t id) { return (id >= 0xb0019 && id <= 0xb001c) || id == 0xb011c; }
    // Nothing for another object or mode.
    static void SetGateState(cObj* object, int mode);

    std::int32_t stateA = 0;
    std::int32_t stateB = 0;
};
