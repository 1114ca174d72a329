#pragma once
// Stage area 1's scripted set pieces: the fading wall gm01df (fades while
// it stands between the camera and the player; room scripts play its cues
// 1 and 2), the event crusher gm01e7 (acts only while an event plays its
// motion "r120.dat\gm01e7_001.mot": a damaging box on bone 0 and the
// blocker et000e it drags) and the jump monument gm01e8 (its "jump_monu"
// meshes, effect and collision switched by the room intro, room hooks and
// signals, in three variants).

#include "gimmick/base/cGimmickObj.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cHitScr;

class gm01df : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501df;
    // The box's depth counts at 0.4 in the fade's test.
    static constexpr float kDepthScale = 0.4f;

    int Init() override;
    void Update() override { timeScale = timeScaleHandle.GetScale(); }
    void PostUpdate() override { UpdateMatrices(); }
    void UpdateFade() override;

    // Cues 1 and 2 of its sound bank (room scripts, entry 52).
    void PlayCue1() { PlayCue(1); }
    void PlayCue2() { PlayCue(2); }
    static gm01df* Of(cObj* object);

private:
    void PlayCue(int cue);
};

class gm01e7 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501e7;
    static constexpr std::uint32_t kBlockerId = 0x6000e;
    static constexpr float kBlockerRadius = 50.0f, kBlockerWeight = 9999990.0f;
    static constexpr std::uint32_t kBlockerFlags = 0x10006;
    static constexpr float kDragFrom = 160.0f;
    static constexpr std::int32_t kDragFrames = 520;
    static constexpr float kDragStep = 0.0019230769f;
    static constexpr int kAttackType = 331;
    static constexpr int kHardDamage = 1000, kEasyDamage = 500, kPlainDamage = 200;
    static constexpr int kAttackFilter = 4;
    static constexpr std::uint32_t kCollisionFlag = 16;

    int Init() override;
    // The blocker, made as a child of the crusher.
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override { UpdateMatrices(); }
    void PostUpdate() override;
    void EventUpdate() override;
    void Release() override;
    void SetSwitch(int value) override { OnSignal(value); }
    // Every code is ignored.
    void OnSignal(int value) { static_cast<void>(value); }

    cAtHit* Attack() const;
    cGameObj* Blocker() const;
    // The blocker made and placed at its start point; null when refused.
    cGameObj* MakeBlocker();

    cObjRef blocker;
    // Where the blocker was put: this object its only writer, through the
    // blocker's queue.
    D3DXVECTOR4 blockerAt{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t sound = 0;
    std::int32_t countdown = 0;
};

class gm01e8 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501e8;
    static constexpr const char* kMonumentMesh = "jump_monu";
    static constexpr int kOwnKey = 0;
    static constexpr int kLastingKey = static_cast<int>(0x80000000u);
    static constexpr std::uint32_t kCollisionOff = 0x2;
    static constexpr std::uint32_t kVariant2Attr = 1024;
    static constexpr float kAlphaStep = 0.008333334f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;
    void SetSwitch(int value) override { OnSignal(value); }
    // Variant 2 only: 0 off, 1 on and faded in again, 2 the monument at once.
    void OnSignal(int value);

    // 1: enabled, active, collision on; 0 the other way round.
    void SetEnabled(int flag);
    // A room's hook: the effect on, action 1 at step 1.
    void StartFromHook();
    // Every mesh hidden, then the "jump_monu" ones shown.
    void ShowMonument();

    cHitScr* collisionMesh = nullptr;
    std::int32_t effectOn = 0;
    std::int32_t enabled = 1;
    float alpha = 1.0f;
    std::int32_t bankRegistered = 0;

private:
    void UpdateVariant0();
    void UpdateVariant1();
    void UpdateVariant2();
    void StartEffect();
    void EndEffect();
    void PlayCue0();
};
