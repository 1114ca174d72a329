#pragma once
// The falling rock gm000b: it falls straight at 0.6 a frame, or (four in
// ten) rolls off on a heading and bounces from walls. It breaks when its
// attack volume touches something, in room 0x140 at the floor's height, or
// when the player strikes it (which drops a coin, unless by attack 272);
// a rock whose life runs out is retired silently.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;

class gm000b : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5000b;
    static constexpr std::uint32_t kCoinId = 0x90002, kCoinExtraByte = 1;
    static constexpr float kLife = 249.99998f, kRollLife = 300.0f;
    static constexpr float kSpinRange = 0.523599f, kFallSpeed = 0.6f, kRollFallSpeed = 0.5f;
    static constexpr float kRollSpeed = 0.2f, kRollChance = 0.6f;
    static constexpr float kProbe = 0.85f, kBounceSpeed = 0.04f, kHop = 0.1f, kBounceLife = 30.0f;
    static constexpr float kPush = 0.006f, kGravity = 0.025f;
    static constexpr std::uint32_t kRoomFloor = 0x140;
    static constexpr float kFloorHeight = -187.6f;
    static constexpr int kNoDropAttack = 272, kDeathFrames = 30;
    static constexpr int kCueBreak = 0, kCueNear = 2, kCueBounce = 3, kCueRoll = 10;

    int Init() override;
    void PreUpdate() override { TakeHit(); }
    void Update() override { Fall(); }
    void PostUpdate() override;
    void Release() override;

    int TakeHit();
    void Fall();
    cDmgWk* HurtVolume() const;
    cColck* Query() const;
    cAtHit* AttackVolume() const;

    std::uint32_t rolling = 0;
    float life = 0.0f;
    float spin = 0.0f;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t nearCue = 0;
    std::int32_t deathCountdown = 0;
    std::uint32_t rollCue = 0;
    cOwnEffectBank bank;

private:
    void SetUp();
    void Break();
    void Roll();
    void StartEffectAt(int effect, const D3DXVECTOR4& at);
    bool PlayerWithin(float range);
};
