#pragma once
// The cut-scene markers (et0052, also 0x60053): invisible objects that
// events and room scripts find and move; state command 0 puts them in
// event mode with action 2. They run on time-scale channel 3.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0052 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60052, kSecondId = 0x60053;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    // The state command of the events and room scripts.
    void OnCommand(int value) override;
};
