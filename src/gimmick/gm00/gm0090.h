#pragma once
// gm0090 (also gm0091 and gm0095): the chest the player strikes until it
// breaks open. Each accepted strike shakes bone 1 for 10 frames and plays
// a cue of the chest's own bank; the breaking strike hides the "_BREAK"
// meshes, swings the lid (bone 2, not on gm0095) open over 7 frames and
// spawns the placement's drop once ("[gm0090] opened drop 0x..."). A chest
// placed with variant 1 starts opened. Room scripts ask whether it is open,
// make it break away or spawn its drop.
//
// Actions: 0 shut, 1 opening, 2 open, 3 coming back, 4 and 6 gone, 5
// breaking away.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;

class gm0090 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;

    static constexpr std::uint32_t kIdGm0090 = 0x50090, kIdGm0091 = 0x50091, kIdGm0095 = 0x50095;
    enum eAction : int {
        kActionShut = 0,
        kActionOpening = 1,
        kActionOpen = 2,
        kActionRespawn = 3,
        kActionVanish = 4,
        kActionBreakAway = 5,
        kActionGone = 6,
        kActionCount = 7,
    };
    enum eChestFlag : std::uint32_t {
        kChestIdleEffect = 0x8000,
        // Placement parameter 20-24: the opening spawns nothing.
        kChestNoDrop = 0x20000000,
        // A key option (room scripts): the opening leaves the drop to them.
        kChestKeyOption = 0x40000000,
    };
    static constexpr int kHitPoints = 1200;
    static constexpr int kShakeFrames = 10;
    static constexpr float kOpenFrames = 7.0f;
    static constexpr float kRespawnWait = 90.0f, kRespawnShow = 120.0f;
    // Beyond this distance (squared) a strike cannot break the chest.
    static constexpr float kBreakRangeSq = 36.0f;
    static constexpr int kEffectBreak = 0, kEffectIdle = 1, kEffectRare = 2, kEffectRespawn = 5, kEffectAway = 10;
    static constexpr int kCueBreak = 0, kCueDefault = 2, kCueGroup1 = 3, kCueGroup4 = 4, kCueGroup5 = 5;

    int Init() override;
    void PreUpdate() override { CheckHits(); }
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void ExecIdle() override;

    // The strike intake (shut, with hit points left); 1 when a strike was
    // taken.
    int CheckHits();
    // Effect n of the own bank on the chest with key n; 0 without it.
    int StartEffect(int n);
    // Room scripts: 1 while open (mode 0, action 2).
    int IsOpened() const;
    void BreakAway() { SetAction(kModeNormal, kActionBreakAway, 0, 0); }
    // The placement's drop above the chest; null without one.
    cObj* SpawnDrop();

    cDmgWk* HitVolume() const;
    bool HasLid() const { return objId != kIdGm0095; }
    // The lid's turn about x (radians; 0 without a lid bone).
    float LidAngle();

    D3DXVECTOR4 boneRest{0.0f, 0.0f, 0.0f, 1.0f};
    float timer = 0.0f;
    std::uint32_t ChestFlags = 0;
    std::int32_t shakeFrames = 0;
    // The openings that asked for the drop (tests and the room's reads).
    std::uint32_t dropRequests = 0;
    std::int32_t lastCue = -1;

private:
    void SetupHitVolume();
    void UpdateShake();
    void SetLid(float angle);
    void PlayCue(int cue);
    bool DropIsRare() const;

    void ActShut() { ExecIdle(); }
    void ExecOpen();
    void ExecOpened();
    void ExecRespawn();
    void ExecVanish();
    void ExecBreakAway();
};
