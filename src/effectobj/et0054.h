#pragma once
// The rising room effect (et0054): effect 9 of room 0x130's bank on a
// room object that rises 10 units into place at 0.05 an update and, once
// progress flag 533 is set, sinks back at 0.1 an update and retires.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0054 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60054;
    static constexpr std::uint32_t kRoomBank = 0xF130;
    static constexpr int kSinkFlag = 533;
    static constexpr float kLow = -58.0f, kHigh = -48.0f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    void Rise();
    void Sink();
};
