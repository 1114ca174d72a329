#pragma once
// A static model with its own effect bank (gm0548, gm0549): not
// targetable, one hit point, no collision; its pack's first motion posed
// and its effect 0 on it.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm0548 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50548;
    static constexpr std::uint32_t kLastId = 0x50549;

    int Init() override;
    void Update() override;
    void PostUpdate() override {}
};
