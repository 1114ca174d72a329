#pragma once
// The currency pickup (0x90000), worth 10, 100 or 500 by its spawn variant
// (0, 1, 2). It falls and lands (dropped and scattered coins), bobs and
// spins, flies to the player once the player is near and adds its amount
// to the currency counter. A dropped or scattered coin not collected
// brightens and fades away after 1620 frames; a placed one fades out while
// the camera is far.

#include "obj/cItemObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class it0000 : public cCatalogueObj<cItemObj> {
public:
    using cCatalogueObj<cItemObj>::cCatalogueObj;

    static constexpr std::uint32_t kBank = 0x90000;
    static constexpr const char* kModelPath = "core.dat\\it0000.wmb";
    static constexpr const char* kTexturePath = "core.dat\\it0000.wtb";
    static constexpr const char* kEffectPath = "core.dat\\it0000.eff";
    static constexpr float kLifetime = 1800.0f;
    static constexpr float kWarnLifetime = 180.0f;
    static constexpr float kMaxBrightness = 20.0f;
    static constexpr float kAttractFrames = 45.0f;
    static constexpr float kAttractSpeed = 0.1f;
    static constexpr float kCollectRadius = 0.6f;
    static constexpr float kFarSquared = 4900.0f;
    static constexpr float kFallingSpeed = -0.15f;
    static constexpr float kFadeDistanceSquared = 625.0f;
    static constexpr int kGlintEffect = 14;
    static constexpr int kNoticeCurrency = 31;
    static constexpr int kVariantNoExpiry = 10;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // The core cue of the size: 13 for 500, 12 for 100, 0 for 10.
    static int CollectCue(int variant);

    float lifetime = kLifetime;
    std::int32_t amount = 10;
    std::int32_t sizeIndex = 0;
    float magnetRadius = 3.0f;
    float attractCountdown = 0.0f;
    float attractSpeed = kAttractSpeed;
    float alpha = 1.0f;

private:
    // 1 when the lifetime retired the pickup.
    int UpdateLifetime();
    void CheckMagnet();
    // The yaw's turn a frame: resting, and flying to the player.
    void Spin();
    void SpinFast();
    void Turn(float degrees);
    void Move();
    void Fall();
    void Hover();
    void Attract();
    void FinishAttract();
    void Collect();
    void StartGlow(int effect);
    void StopEffects();
    // The world point of the player's bone, or the player's position.
    static D3DXVECTOR4 PlayerPoint(int bone);
    D3DXVECTOR4 Local(float x, float y, float z) const;
};
