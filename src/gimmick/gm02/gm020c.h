#pragma once
// The falling rocks. gm020c (also gm020d-gm020f, gm0218, gm0219,
// gm0220-gm0222) hangs until the player comes below it, then drops along
// its motion and with gravity, crushing what it meets; it breaks when shot
// to pieces, when its attack lands or after 600 frames, and is gone below
// height 0. gm021a is the tower shaft's boulder: room 0x200 drops or throws
// it; it falls, rolls, bounces off the shaft wall and breaks at the bottom.
// Both keep "fallen" in the placement's state byte, so a room entered
// again does not show them.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cDmgWk;

class gm020c : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x5020c;
    enum eAction : int { kActionHang = 0, kActionDrop = 1, kActionBroken = 2, kActionGone = 3, kActionCount = 4 };
    static constexpr int kVolumes = 5;
    static constexpr int kHp = 200;
    static constexpr float kCooldown = 28.0f;
    static constexpr float kFallLimit = 600.0f;
    static constexpr int kCueBreak = 0, kCueDrop = 1, kCueCrash = 2;

    int Init() override;
    // The hit intake while it has not fallen: the first hurt sphere hit.
    void PreUpdate() override { TakeHit(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    cAtHit* Attack(int k) const;
    cDmgWk* Hurt(int k) const;
    // The point made an attack of volume k (nothing while cooling down);
    // the volume's hit word.
    int SetAttack(const D3DXVECTOR4& point, float radius, int type, int power, int side, int k);
    // 1 when a sphere took a hit this frame.
    int TakeHit();
    // The damage of an attack: its value for attack types 0-7 (the guns),
    // 10000 for any other.
    static int DamageOf(const cDmgWk& hit);
    // The local points of the five volumes.
    static const D3DXVECTOR4 kPoints[kVolumes];

    std::uint32_t fallen = 0;
    float fallSpeed = 0.0f;
    float cooldown = 0.0f;
    float fallTimer = 0.0f;
    float brokenFrames = 0.0f;
    // What it started (tests read them).
    int effects = 0;
    int hitsTaken = 0;

private:
    void ActHang();
    void ActDrop();
    void ActBroken();
    void ActGone();
    void StartEffect(int effect, int key, const void* keyOwner);
    void Cue(int cue);
};

class gm021a : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x5021a;
    enum eAction : int {
        kActionIdle = 0,
        kActionFalling = 1,
        kActionThrown = 2,
        kActionBroken = 3,
        kActionGone = 4,
        kActionCount = 5
    };
    static constexpr int kHp = 140;
    static constexpr float kCooldown = 16.0f;
    static constexpr float kShaftX = -287.8112f, kShaftZ = -165.9991f;
    static constexpr float kRollRate = 0.10471976f;
    static constexpr std::uint32_t kRoom = 0x200;
    static constexpr float kHighShaft = 170.0f;
    static constexpr int kCueBreak = 0, kCueBounce = 1;

    int Init() override;
    void PreUpdate() override { TakeHit(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // Room 0x200's calls (nothing on a gone boulder or a null one).
    static void Drop(cGameObj* boulder);
    static void Throw(cGameObj* boulder, const D3DXVECTOR4& position);
    static int IsIdle(const cGameObj* boulder) { return InAction(boulder, kActionIdle); }
    static int IsFalling(const cGameObj* boulder) { return InAction(boulder, kActionFalling); }
    static int IsThrown(const cGameObj* boulder) { return InAction(boulder, kActionThrown); }
    static int IsBroken(const cGameObj* boulder) { return InAction(boulder, kActionBroken); }

    cAtHit* Attack() const;
    cDmgWk* Hurt() const;
    int SetAttack(const D3DXVECTOR4& point, float radius, int type, int power, int side);
    int TakeHit();
    // The x speed pushed out to at least m keeping its sign, the z speed to
    // m with the x speed's sign when it is smaller in that direction.
    static void PushOut(D3DXVECTOR4& velocity, float m);
    // The roll rates from the heading off the shaft axis (0 on the axis).
    void SetUpRoll();

    std::uint32_t done = 0;
    std::uint32_t lastAttackHit = 0;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    float rollX = 0.0f, rollZ = 0.0f;
    float rollRateX = 0.0f, rollRateZ = 0.0f;
    float cooldown = 0.0f;
    float fallTimer = 0.0f;
    int effects = 0;
    int bounces = 0;
    int hitsTaken = 0;

private:
    static int InAction(const cGameObj* boulder, int action);
    void ActIdle();
    void ActFalling();
    void ActThrown();
    void ActBroken();
    void ActGone();
    void Roll();
    void Rumble(float d);
    float PlayerDistance() const;
};
