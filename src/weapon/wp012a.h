#pragma once
// The hanging cloth pieces wp012a and wp012c a character carries: attached
// by their carrier, active while it is, their cloth simulated each frame.
// wp012c keeps a cloth word its carriers set.
//
// Threads: category 7 on the MoveJob workers; only their own words and the
// carrier's settled activity.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cCloth;

class wp012a : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x3012A, kIdC = 0x3012C;
    static constexpr float kClothWeight = 0.5f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;

    std::int32_t clothWord = 0;
    // The frames the cloth stepped (tests read it).
    std::int32_t clothSteps = 0;

private:
    cCloth* Cloth() const;
};

class wp012c : public wp012a {
public:
    using wp012a::wp012a;
    // The carriers' call (1 / 0) on a piece that may be another class.
    static void SetClothWord(cGameObj* piece, int on);
    // The carriers' state word: 0 and 1.
    static void SetStateOff(cGameObj* piece) { SetClothWord(piece, 0); }
    static void SetStateOn(cGameObj* piece) { SetClothWord(piece, 1); }
};

// The object as wp012a / wp012c, or null.
wp012a* AsWp012a(cObj* object);
