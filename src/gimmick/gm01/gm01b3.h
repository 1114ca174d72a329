#pragma once
// The weighing balance gm01b3: two pans (bones 0 and 1, each with its own
// collision mesh) that sink by up to 3 units by their share of what stands
// on them (gm0123 weighs 30, anything else 10), smoothed over frames. The
// weighing reads other objects' ground records, so it runs in the serial
// step; the pans move in the next update.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm01b3 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501b3, kHeavyId = 0x50123;
    static constexpr int kHeavyWeight = 30, kWeight = 10;
    static constexpr float kDepth = 3.0f, kKeep = 0.9f;
    static constexpr int kTimeChannel = 3;

    // One pan. Constructed with the smoothed share 1 and the changed flag 1.
    struct cSide {
        cHitScr* mesh = nullptr;
        // The rest height and its copy.
        float values[2] = {0.0f, 0.0f};
        float share = 0.0f;
        float smoothedShare = 1.0f;
        float value = 0.0f;
        std::uint32_t changed = 1;
        float weightTotal = 0.0f;
        std::int32_t count = 0;
    };

    int Init() override;
    void PreUpdate() override {}
    // The pans follow the shares last weighed.
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    // Weighs both pans (serial: the other objects stand still).
    void SerialUpdate() override { Weigh(); }
    void Weigh();

    cSide sides[2];
};
