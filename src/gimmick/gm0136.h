#pragma once
// The colosseum platform gm0136: least form. It is the boss's anchor in
// its final phase: it takes the hold and its action step through its
// command queue, at its own Update, and logs them.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0136 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50136;
    // The boss anchors on it (value 1); its action step becomes the value.
    static constexpr std::int32_t kCommandHold = 0x7ebd, kCommandStep = 0x7e2f;

    void Update() override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    // Set once the boss holds on it; its action step.
    std::int32_t holding = 0;
};

// The platform of the id, or null.
gm0136* AsGm0136(cObj* object);
