#pragma once
// gm00d1: a huge animated body that sweeps through a stage on long
// motions, striking along 24 bones, with a flattened translucent copy of
// itself as its companion (first parameter 1). The second parameter picks
// the set piece: 0 stays at home, 1, 2 and 10 a fixed point and a motion;
// set piece 10 fades away for good once scene flag 29 is raised.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"

#include <atomic>
#include <cstdint>

class cAtHit;

class gm00d1 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x500d1;
    static constexpr int kBones = 24;
    static constexpr float kCompanionAlpha = 0.3f;
    static constexpr float kFadeFrames = 240.0f;
    static constexpr int kGoneFlag = 29;
    static constexpr float kApproach = 20.0f;
    enum eRole : int { kRoleMain = 0, kRoleCompanion = 1 };
    static constexpr int kActionCount = 4;

    // The companions' alpha, one value of the class: back to 0.3 as a main
    // body starts its set piece (and for tests).
    static float CompanionAlpha() { return companionAlpha.load(std::memory_order_relaxed); }
    static void SetCompanionAlpha(float a) { companionAlpha.store(a, std::memory_order_relaxed); }
    static void ResetSceneValues() { SetCompanionAlpha(kCompanionAlpha); }

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    cAtHit* Volume(int n) const;
    int Role() const { return variant; }
    int SetPiece() const { return static_cast<int>(spawnWordA); }
    void BodyAttacks();

    D3DXVECTOR4 homePosition{0.0f, 0.0f, 0.0f, 1.0f};
    cObjRef companion;
    D3DXVECTOR4 previousBones[kBones] = {};
    float scroll[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t playerNear = 0;
    std::int32_t gone = 0;
    float fadeTimer = 0.0f;
    // The alpha as the fade began, and the wait of set pieces 1 and 2.
    float fadeBase = 1.0f;
    float timer = 0.0f;
    std::uint32_t voices[2] = {0, 0};
    // What it did (tests read them).
    int attacksArmed = 0, approachCues = 0;
    const char* motionName = nullptr;

private:
    void StartSetPiece();
    void ActHome();
    void ActSweep();
    void ActFade();
    void ApproachCues();
    void ScrollTexture();
    void PlaySetPieceMotion(float speed);

    static inline std::atomic<float> companionAlpha{kCompanionAlpha};
};
