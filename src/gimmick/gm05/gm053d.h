#pragma once
// A static model of three ids (gm053d-gm053f) with one effect bank for
// the three.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm053d : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5053d;

    int Init() override;
    void PreUpdate() override {}
    void Update() override { timeScale = timeScaleHandle.GetScale(); }
    void PostUpdate() override {}
};
