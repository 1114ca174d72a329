#pragma once
// The hanging swing: with placement parameter 0 its bone 1 swings on three
// slow waves (periods 185, 807 and 323 frames; in room 0x120 "r12c" cue 514
// plays at two points of the first; still while an event runs); with
// parameter 1 it hangs still with its cloth, and a hit pushes the cloth
// along the hit's direction.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cCloth;
class cDmgWk;

class gm7f0c : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x57f0c;
    static constexpr int kPeriodA = 185, kPeriodB = 807, kPeriodC = 323;
    static constexpr float kDegreesA = 3.0f, kDegreesB = 4.0f, kDegreesC = 1.0f;
    static constexpr int kCueRoom = 0x120, kCue = 514, kCueAtA = 44, kCueAtB = 136;
    static constexpr float kRadius = 2.0f;
    enum eAction : std::int32_t { kSwing, kStill };

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    // The swing's angles for the counters (zero while an event runs).
    static D3DXVECTOR3 SwingAngles(int a, int b, int c);
    void ExecSwing();

    cCloth* Cloth() const;
    cDmgWk* Volume() const;
    std::int32_t clothLoaded = 0;
    std::int32_t counters[3] = {0, 0, 0};
};
