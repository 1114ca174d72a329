#pragma once
// The breakable barricade gm0188: two posts wearing down by the power of
// each hit (the wear shows as the frame of its standing motion), shaking
// 15 frames a hit; at 0 it plays its break and goes once that ends.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;

class gm0188 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50188;
    static constexpr int kPosts = 2;
    static constexpr float kDurability = 600.0f, kEasyDurability = 300.0f;
    static constexpr float kWearFrames = 120.0f, kShakeFrames = 15.0f;
    static constexpr int kRefusedType = 269;
    static constexpr float kShadowRadius = 0.6f;
    static constexpr char kMotion[] = "gm0188.dat\\gm0188_000.mot";

    int Init() override;
    void PreUpdate() override { TakeHits(); }
    void Update() override;
    void PostUpdate() override {}
    void Release() override { cGameObj::Release(); }
    // The shadow radius the fades use as their floor (GetShadowRadius).
    float GetFadeAlpha() override { return kShadowRadius; }

    // The hit of the first post struck; 1 when one was taken.
    int TakeHits();
    // The cue of an attack by its player-action group (-1: none).
    static int PlayHitSound(int type);
    cDmgWk* Post(int n) const { return posts_.Get(*this, n); }
    // A post's capsule at x, refusing type 269 and the types 1-7.
    void SetupVolume(cDmgWk& v, float x);

    std::int32_t broken = 0;
    float durability = kDurability;
    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
    float shake = 0.0f;
    std::int32_t lastCue = -1;

private:
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, kPosts> posts_;
};
