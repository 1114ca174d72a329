#pragma once
// The item pickups other than currency and it0128: consumables, key items,
// collectibles and the variant-shown it020f family. Each takes its look,
// effects, sound and inventory item from its item definition row; an id
// without a row is a plain pickup that gives nothing. Items fall from a
// drop or scatter and land, rest bobbing and spinning, rise out of other
// objects, can be concealed and revealed, and when touched fly to the
// player or are collected at once; the five orbiting pieces circle the
// player and gather into an object. Dropped items expire: a warning, a
// brightening and a fade.

#include "obj/cItemObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cItemPickup : public cCatalogueObj<cItemObj> {
public:
    using cCatalogueObj<cItemObj>::cCatalogueObj;

    enum eAction : int {
        kActFall = 0,
        kActRest = 1,
        kActPopOut = 2,
        kActFly = 3,
        kActCollect = 4,
        kActOrbit = 5,
        kActReveal = 6,
        kActHidden = 7,
    };
    static constexpr std::uint32_t kRowVariantShown = 0x2;
    static constexpr std::uint32_t kRowOrbitingPiece = 0x4;
    static constexpr std::uint32_t kFlagNoLifetime = 0x10000;
    static constexpr std::uint32_t kFlagNoFadeIn = 0x20000;
    static constexpr std::uint32_t kStateGlow = 0x1;
    static constexpr std::uint32_t kStateFastApproach = 0x2;
    static constexpr std::uint32_t kStateOrbitDone = 0x2000;
    static constexpr std::uint32_t kFirstPiece = 0x90129;
    static constexpr std::uint32_t kGatheredObject = 0x30128;
    static constexpr int kGatherEffect = 29;
    static constexpr int kPieces = 5;
    static constexpr float kLifetime = 1800.0f;
    static constexpr float kWarnFrames = 200.0f;
    static constexpr float kFadeFrames = 20.0f;
    static constexpr float kMaxBrightness = 20.0f;
    static constexpr float kReach = 0.6f;
    static constexpr int kVanishCue = 16;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    // The switch command is the show command.
    void SetSwitch(int value) override { OnShowCommand(value); }
    // Rows with flag 0x2 only: 1 reveals (action 6), 0 conceals (action 7).
    void OnShowCommand(int n);
    void Reveal() { SetAction(kModeNormal, kActReveal, 0, 0); }
    void Conceal() { SetAction(kModeNormal, kActHidden, 0, 0); }
    void PopOut() { SetAction(kModeNormal, kActPopOut, 0, 0); }
    // The placements' pop-out (2) and reveal (6).
    void ItemAction(int action) override;
    // Active and not retired.
    int IsLive() { return IsActive() != 0 && !IsRetired() ? 1 : 0; }
    // The item test of the queries is the same check.
    int IsItemReady() override { return IsLive(); }
    int IsOrbitDone() const { return (stateBits & kStateOrbitDone) != 0 ? 1 : 0; }

    float touchRadius = 3.0f;
    float noCollectTimer = 0.0f;
    float approachSpeed = 0.0f;
    std::int32_t lifetimeStage = 0;
    float lifetime = kLifetime;
    float visibilityFade = 1.0f;
    float lifetimeFade = 1.0f;
    std::int32_t actionTimer = 0;
    float spinFactor = 1.0f;
    std::uint32_t stateBits = 0;
    float alpha = 1.0f;
    // The orbit about the player (action 5).
    float orbitAngle = 0.0f;
    float orbitTimer = 0.0f;
    float orbitSpeed = 0.0f; // degrees a frame, then the radius
    float orbitAmplitude = 0.0f;
    D3DXVECTOR4 gatherPoint{0.0f, 0.0f, 0.0f, 1.0f};
    // The part that spins (rows with flag 0x2), or null for the root.
    cModelNode* shownBone = nullptr;

private:
    void ShowVariantPart();
    // The it020f family's shared sound bank, when its file is there.
    void RegisterSharedSounds();
    void SpawnMotion();
    void ActFall();
    void ActRest();
    void ActPopOut();
    void ActFly();
    void ActCollect();
    void ActOrbit();
    void OrbitToward(const D3DXVECTOR4& centre, float height, float forward);
    void ActReveal();
    void ActHidden();
    void Spin(float speed);
    float RowSpin() const;
    // 1 when the lifetime retired the item.
    int UpdateLifetime();
    int CheckTouch();
    bool IsTouched();
    void Take();
    void UpdateGlow();
    void StopEffects();
    D3DXVECTOR4 Local(float x, float y, float z) const;
};
