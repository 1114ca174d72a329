#pragma once
// The breakable barricade gm0188: two posts wearing down by the power of
// each hit (the wear shows as the frame of its standing motion), shaking
// 15 frames a hit; at 0 it plays its break and goes once that ends.

#include "gimmick/gm01/cBarricade.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0188 : public cCatalogueObj<cBarricade> {
public:
    using cCatalogueObj<cBarricade>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50188;
    static constexpr float kDurability = 600.0f, kEasyDurability = 300.0f;
    static constexpr float kWearFrames = 120.0f;
    static constexpr float kShadowRadius = 0.6f, kFadeStep188 = 0.005f;
    static constexpr float kPostRadius = 2.0f, kPostHeight = 7.0f, kPostX = 2.0f;
    static constexpr char kMotion[] = "gm0188.dat\\gm0188_000.mot";

    int Init() override;
    void PreUpdate() override { TakeHits(); }
    void Update() override;
    void PostUpdate() override {}
    void Release() override { cGameObj::Release(); }
    // The shadow radius the fades use as their floor (GetShadowRadius).
    float GetFadeAlpha() override { return kShadowRadius; }
    float GetFadeStep() override { return kFadeStep188; }

    // The hit of the first post struck; 1 when one was taken.
    int TakeHits();
    void SetupVolume(cDmgWk& v, float x) { cBarricade::SetupVolume(v, x, kPostRadius, kPostHeight); }
};
