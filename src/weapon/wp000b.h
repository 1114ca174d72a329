#pragma once
// The weapon of hand weapon code 3 (wp000b, costume wp0024) and its two
// afterimages (wp000c). The weapon plays its motions from its set pack by
// motion code, switches among three mesh forms, records its bone pose of
// the last ten frames and lets the afterimages show that pose four and
// eight frames late; its worn prop (wp000e) hangs on the player's root.

#include "obj/EspHandle.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "weapon/cPropWeapon.h"

#include <cstdint>

class cCloth;

class wp000b : public cCatalogueObj<cPropWeapon> {
public:
    using cCatalogueObj<cPropWeapon>::cCatalogueObj;

    static constexpr int kHistorySlots = 10;
    static constexpr int kHistoryBones = 70;
    static constexpr int kMotionCodes = 27;
    static constexpr int kHeldFirst = 23, kHeldLast = 33;
    static constexpr std::uint32_t kHeldBone = 8;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    void Release() override;
    void PlaySpecialEffect() override;
    void SetMotion(int code) override;

    cCloth* Cloth(int n) const;
    // Holds (flag 8, local translation 0) or lets go bones 23-33.
    void HoldBones(bool hold);
    // Advances the history index and copies the bones' world matrices into
    // that slot (up to 70, stopping at the first missing bone).
    void RecordPose();
    // The slot `delay` frames before the last written one, or null when
    // the history does not reach back that far.
    const D3DXMATRIX* PoseAgo(std::uint32_t delay) const;

    std::uint32_t glowFlag = 0;
    // On 16 bytes (objects are made on 32): the record's copies split no store.
    alignas(16) D3DXMATRIX poses[kHistorySlots][kHistoryBones];
    std::uint32_t historyIndex = 0;
    std::uint32_t pinned = 0;
    std::uint32_t afterimageFlag = 0;
    float afterimageTimer = 0.0f;
    std::uint32_t meshForm = 0;
    cObjRef afterimages[2];
    float uvOffset[2] = {};
    // Mesh 2's own second pair, scrolled on the time scale.
    float meshUv[2] = {};
    // The motion's effect (codes 13 and 16).
    EspHandle motionEffect;
    // The holder's two weight records (the second float of each is the
    // weight), set with workA and workB.
    float* weightRecords[2] = {};

private:
    void ShowMeshForm();
};

class wp000c : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kMaxDelay = 60;
    static constexpr float kAlphaStep = 0.1f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;

    // Stores the owner and loads the model: 1; without a model it retires
    // itself, forgets the owner and answers 0.
    int SetUp(wp000b* newOwner, const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize);
    // The delay (at most 60 frames) and the alpha it fades in to.
    void SetDelay(std::uint32_t frames, float maxAlpha);

    cObjRef owner;
    std::uint32_t delay = 5;
    float alpha = 0.0f;
    float maxAlpha = 0.5f;
};
