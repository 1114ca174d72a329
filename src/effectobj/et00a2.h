#pragma once
// A room object that shows effect 0 of its own bank (et00a2) while it
// exists; its release gives the bank back.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et00a2 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x600a2;

    int Init() override;
};
