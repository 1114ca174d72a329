#pragma once
// The hit target et0051: the 25-volume target, sounding the "room" cue of
// the attacking action on each hit and cue 421 when a hit kills it.

#include "obj/catalogue/cCatalogueObj.h"
#include "scene/MultiVolumeTarget.h"

#include <cstdint>

class et0051 : public cCatalogueObj<MultiVolumeTarget> {
public:
    using cCatalogueObj<MultiVolumeTarget>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60051;
    static constexpr int kDeathCue = 421;

    void PreUpdate() override;
    // The cue of a hit by the player's action: 424 for 0-7; 423 for 47-79,
    // 229, 230 and 232-235; 425 for 113 and 114; 422 for the others.
    static int CueOfAction(int action);
};
