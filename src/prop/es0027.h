#pragma once
// The choice prop es0027: an event's player takes one of four choices by
// the menu trigger bits (back, the second back, decide, mode), shown on its
// meshes 0-3; the choice gives the room script its value.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class es0027 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0xb0027;
    static constexpr int kChoices = 4;

    // The choice from the trigger bits 0x20, 0x40, 0x10, 0x80 (1-4, else
    // 0); mesh i shown for choice i + 1 only.
    static void TakeChoice(cObj* object, std::uint32_t triggerBits);
    // 8, 6, 4, 10 for choices 1-4, else -1.
    static int GetChoiceValue(cObj* object);

    std::int32_t choice = 0;
};

inline es0027* AsChoiceProp(cObj* object)
{
    return object != nullptr && object->objId == es0027::kId ? dynamic_cast<es0027*>(object) : nullptr;
}
