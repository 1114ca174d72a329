#pragma once
// The projectile of em0500 and em0510 (et000d). By its spawn variant a
// missile that aims at the player while it charges and then shoots straight
// ahead (0: em0500, 2: em0510), or a chaser that crawls toward the player in
// spurts and clings to it while the player's grab reaction lasts (1: em0500,
// 3: em0510). Any hit from the player destroys it (hit points 1); it bursts
// on the ground and walls. Its target is the player of its making.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cDmgWk;

class et000d : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x6000d;
    static constexpr std::uint32_t kBankEm0500 = 0x20500, kBankEm0510 = 0x20510;
    enum eAction : std::int32_t {
        kActMissile = 0,
        kActChaser = 1,
        kActMissileB = 2,
        kActChaserB = 3,
        kActBurst = 4,
        kActQuiet = 5,
    };
    static constexpr float kEndFrames = 121.0f, kFlightFrames = 60.0f;
    static constexpr int kHitStopFrames = 10;
    // The pause switch of word 6 the projectile stands still under.
    static constexpr std::uint32_t kPauseBit = 0x20000000u;

    int Init() override;
    // The player's hits on its damage volume: the hit recorded, hit points
    // 0, the burst.
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;

    // 1 while it has hit points and crawls.
    int IsAttackerAllowed() const { return hp > 0 && crawling != 0 ? 1 : 0; }

    void MissileA() { Missile(false); }
    void ChaserA() { Chaser(false); }
    void MissileB() { Missile(true); }
    void ChaserB() { Chaser(true); }
    void Burst();
    void QuietEnd();

    // The bank of its variant (em0510's for 2 and 3).
    std::uint32_t Bank() const { return variant == 2 || variant == 3 ? kBankEm0510 : kBankEm0500; }
    cAtHit* AttackVolume() const { return attackVolume; }
    cDmgWk* DamageVolume() const { return damageVolume; }

    // The last hit taken.
    float hitAngle = 0.0f, hitRelative = 0.0f, hitRelativeAbs = 0.0f;
    std::int32_t hitType = 0;
    D3DXVECTOR4 hitVector{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t flying = 0;
    std::int32_t crawling = 0;
    std::int32_t hitStopFrames = 0;
    // The missile's charge, hold and flight timer; the end's countdown.
    float timer = 0.0f;
    // The chaser's words.
    float life = 0.0f;
    float spurtTimer = 0.0f;
    float crawlSoundTimer = 0.0f;
    float aimRate = 0.0f, aimLimit = 0.0f;
    std::int32_t moving = 0, firstMove = 0, hasMoved = 0;
    // The player's grab words as this frame read them.
    std::int32_t grabbed = 0;
    std::int32_t playerGrabState = 0;
    // Where the frame's move began.
    D3DXVECTOR4 lastPoint{0.0f, 0.0f, 0.0f, 1.0f};
    cObjRef target;

private:
    void Missile(bool em0510);
    void Chaser(bool em0510);
    // The pending pitch and yaw toward (0, 1.5, 0) in the target's frame.
    void Aim(float rate, float limit);
    // The projectile's forward axis at the length.
    D3DXVECTOR4 Forward(float length) const;
    // The move from lastPoint met the background: placed at the hit, burst.
    bool MetWall();
    void CountDownToRetire();

    cAtHit* attackVolume = nullptr;
    cDmgWk* damageVolume = nullptr;
};

// The object as a projectile of that class, or null.
et000d* AsEt000d(cObj* object);
