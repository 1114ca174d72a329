#pragma once
// The accessory display objects it0360-it036b: each keeps the accessory
// slot 0-2 it was made for. Built by its catalogue class.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class it0360 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kFirstId = 0x90360;
    static constexpr std::uint32_t kLastId = 0x9036b;

    // Its own pack's model when the pack has one.
    int Init() override
    {
        LoadOwnModel();
        return 1;
    }

    std::int32_t accessorySlot = 0;
};

// The object as an accessory display, or null.
inline it0360* AsAccessoryDisplay(cObj* object)
{
    return object != nullptr && object->objId >= it0360::kFirstId && object->objId <= it0360::kLastId
               ? dynamic_cast<it0360*>(object)
               : nullptr;
}
