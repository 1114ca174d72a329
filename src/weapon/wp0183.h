#pragma once
// The flying weapon of enemy em0080 (wp0183): launched by its owner, it
// hovers round the player, winds up and charges along its forward axis
// until a wall or its time stops it, then vanishes; one hit destroys it.
// The owner fills its owner word after creation and is told to forget the
// weapon when it goes.
//
// Threads: category 7 on the MoveJob workers; it reads the player's root
// and its owner's life state, and writes only its own words.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cDmgWk;

// What keeps flying weapons: told when one goes.
class cFlyingWeaponOwner {
public:
    virtual void ForgetWeapon(const cObj* weapon) = 0;

protected:
    ~cFlyingWeaponOwner() = default;
};

class wp0183 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x30183;
    // em0080's bank (effects and sound entries).
    static constexpr std::uint32_t kBank = 0x20080;
    static constexpr int kTimeChannel = 2;
    static constexpr int kDestroyed = 4, kVanish = 5;
    static constexpr float kLifeAfter = 121.0f;
    static constexpr float kHitStopFrames = 10.0f;
    // The plan's steps.
    enum eStep : std::int32_t { kHoverTarget, kApproach, kWindUp, kWait, kChargeStart, kCharge, kSettle, kSettleWait };

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // The owner (the em0080 that launched it).
    void SetOwner(cGameObj* object) { owner.Set(object); }
    // Takes a hit from that world direction with the attack's action code:
    // 1 when taken (hit points left, no hit-stop), then state 4.
    int TakeHit(const D3DXVECTOR4& direction, int actionCode);
    // The frames the charge and the waits count down by (tests shorten them
    // through the timer word itself).
    int State() const { return action; }
    int Counter() const { return parameter; }

    cObjRef owner;
    float hitYaw = 0.0f, hitYawDifference = 0.0f, hitYawAbs = 0.0f;
    std::int32_t hitAction = 0;
    D3DXVECTOR4 hitVector{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t attackOn = 0;
    float hitStop = 0.0f;
    float stepTimer = 0.0f;
    float hoverTimer = 0.0f;
    // The target, in the flying weapon's own frame.
    D3DXVECTOR4 target{0.0f, 0.0f, 0.0f, 0.0f};
    // The last flight direction (kept when a step has none).
    D3DXVECTOR4 direction{0.0f, 0.0f, 1.0f, 0.0f};
    float orbitYaw = 0.0f, orbitHeight = 0.0f;
    // The hover points passed (states 1 and 2).
    std::int32_t points = 0;

private:
    bool OwnerGone();
    void EnterState(int state);
    void PickHoverPoint();
    void Approach();
    void TurnTowardPlayer(float rate, float limit);
    void EndHover();
    void StepPlan();
    void StepEnd();
    void MarkChargeSpot();
    D3DXVECTOR4 Forward() const;
    void Se(int entry);
    cDmgWk* Hurt() const;
    cAtHit* Attack() const;
};

// The object as a wp0183, or null.
wp0183* AsWp0183(cObj* object);
