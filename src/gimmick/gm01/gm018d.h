#pragma once
// The usable object gm018d: next to a player on its level and upright it
// offers the use (prompt 87, the player's action 384), whose steps set its
// actions 1-3: it reacts, then is spent, hides and goes. Strikes shake it;
// while it waits it keeps at least 1 hit point.

#include "gimmick/FieldGimmicks.h"
#include "gimmick/gm00/gm00Bank.h"
#include "obj/catalogue/ObjClass.h"

#include <cstdint>

class cDmgWk;
class cHitScr;

class gm018d : public cFieldGimmickObj<cGameObj> {
public:
    using cFieldGimmickObj<cGameObj>::cFieldGimmickObj;
    static constexpr std::uint32_t kId = 0x5018d;
    enum eAction : int { kIdle = 0, kUseA = 1, kUseB = 2, kSpent = 3, kActionCount = 4 };
    static constexpr int kHitPoints = 500, kTimeChannel = 1, kOfferedAction = 384;
    static constexpr float kShakeFrames = 10.0f, kShakeStep = 0.01f;
    static constexpr float kUpDot = 0.9f, kLevelReach = 0.2f, kReachSq = 12.25f;
    static constexpr float kCapsuleHeight = 3.3f, kCapsuleRadius = 0.8f, kLockOnHeight = 3.0f;
    static constexpr float kLifeFrames = 600.0f;
    static constexpr int kUseEffect = 2, kSpentEffect = 0, kSpentSe = 3;
    static constexpr std::uint32_t kUsedFlag = 0x2, kOffChain = 0x2, kVolumeFlag = 0x4, kObjectFlag = 0x800;
    static constexpr int kDrawLayer = 7;
    static constexpr std::uint32_t kSortKey = 2;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;
    void UpdateFade() override;
    // The player's action 384 sets the use steps.
    void EnterPairedAction(int action, int step) override;
    void SetSubCollisionOff() override;

    void StartUse() { Use(kUseA); }
    void StartUseB() { Use(kUseB); }
    void StartSpent() { Use(kSpent); }
    void OnHit(cDmgWk& volume);
    void Shake();
    // 1 when the prompt was asked this frame.
    int OfferUse();

    cDmgWk* Volume() const { return volume_.Get(*this, 0); }

    float hitBearing = 0.0f, relativeBearing = 0.0f, relativeBearingAbs = 0.0f;
    std::int32_t attackType = 0;
    float shakeCounter = 0.0f;
    std::int32_t occlusionFade = 1;
    float alpha = 1.0f;
    cHitScr* collisionMesh = nullptr;
    cOwnEffectBank bank;
    float lifeTimer = 0.0f, hideTimer = 0.0f;
    // Offers made (tests read it).
    std::int32_t offers = 0;

private:
    void Use(int useAction);
    void ActIdle();
    void ActUseA();
    void ActUseB();
    void ActSpent();
    void UseStep(const char* motionFile, bool effect);
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, 1> volume_;
};
