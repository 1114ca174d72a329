#pragma once
// The objects of kind 0xd (cIcObj), one of each id at a time.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cIcObj.h"

#include <cstdint>

class ic0001 : public cCatalogueObj<cIcObj> {
public:
    static constexpr std::uint32_t kCompanionId = cIcObj::kCompanionId;

    using cCatalogueObj<cIcObj>::cCatalogueObj;

    // 0 when a second object of the id exists already or the model fails.
    int Init() override;
};
