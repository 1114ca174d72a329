#pragma once
// The player-side accessory wp0132: a cloth and motions of its own pack
// (named after wp0009), carried on its carrier's bone 12 and kept
// inactive until needed. While active its bone 1 grows to 1.5 times its
// size and mesh 3's texture scrolls.
//
// Threads: category 4 on the MoveJob workers; only its own words and its
// carrier's settled activity.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cCloth;

class wp0132 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x30132;
    static constexpr int kTypes = 45;
    static constexpr float kBoneScaleTop = 1.5f, kBoneScaleStep = 0.1f;
    static constexpr float kUvStep = -0.02f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;

    // Types 0-44 (others play 000); the type is kept.
    void PlayMotion(int type);
    // The motion number of a type and its sequence (null for none).
    static const char* MotionOf(int type, const char** seq);
    // The type that follows an ended one, or -1 to keep the motion.
    static int NextType(int type);

    std::int32_t motionType = 0;
    std::int32_t motionEnded = 0;
    std::int32_t effectOn = 0;
    float boneScale = 1.0f;
    float uvOffset[2] = {0.0f, 0.0f};

private:
    cCloth* Cloth() const;
};

// The object as wp0132, or null.
wp0132* AsWp0132(cObj* object);
