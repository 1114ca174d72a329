#pragma once
// The falling object wp0129: it hangs in place (usually on a parent),
// draws the player's attention nearby, and once dropped falls; a fall
// that strikes something bursts and gives the player a bonus timer, one
// that strikes nothing for 240 frames fades out. Two cloth parts. It runs
// a five-action table of its own over the enemy weapon's words.
//
// Threads: category 7 on the MoveJob workers; only its own words.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/cEnemyWeapon.h"

#include <cstdint>

class cCloth;

class wp0129 : public cCatalogueObj<cEnemyWeapon> {
public:
    using cCatalogueObj<cEnemyWeapon>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x30129;
    static constexpr std::uint32_t kAttentionId = 0x60018;
    enum : int { kIdle, kAttention, kFalling, kBurst, kFade, kOwnActions };
    static constexpr float kAttentionFrames = 10.0f;
    static constexpr float kAttentionRange2 = 400.0f;
    static constexpr float kFallGravity = 0.0056f;
    static constexpr float kSegmentReach = 0.65f;
    static constexpr float kFallFrames = 240.0f;
    static constexpr float kGoneFrames = 210.0f;
    static constexpr int kBonusFrames = 600;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    void Drop() override { dropRequest = 1; }
    // The fall struck something this frame.
    int IsWornOut() override { return hitFlag; }

    std::int32_t hitFlag = 0;
    std::int32_t dropRequest = 0;
    // Set from outside every frame while the attention goes on.
    std::int32_t attentionRequest = 0;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};

private:
    void ActIdle();
    void ActAttention();
    void ActFalling();
    void ActBurst();
    void ActFade();
    // The segment from bone 0 to bone 1, reaching past both ends, in both
    // directions; 1 on a hit.
    int StrikeTest();
    cCloth* Cloth(int n) const;

    using Body = void (wp0129::*)();
    static const Body kActionTable[kOwnActions];
};

// The object as wp0129, or null.
wp0129* AsWp0129(cObj* object);
