#pragma once
// gm0512, the swooping attacker on the em0060 body: it starts 20 above and
// 30 behind the player, hovers after it for 120 frames banking into its
// turns while the gap it keeps shrinks from 30 to 8, dives forward at 2.5
// a frame from its sequence's flag A bit 6 and, after the strike motion,
// leaves by the quiet death. Its body rams (type 331 at power 999999),
// its sequence windows arm five attack volumes; 600 hp, shot down it
// burns and bursts. A held part rides bone 22.

#include "gimmick/gm05/EnemyShapedFrame.h"
#include "gimmick/gm05/FlyerSteps.h"
#include "model/cMotion.h"
#include "model/cSeqPlayer.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cColck;
class cMeshCtrl;
class cObjHit;

class gm0512 : public cEnemyShapedFrame {
public:
    gm0512(const ObjClass& cls, std::byte* storage) : cEnemyShapedFrame(cls, storage, kShapedGm0512) {}

    static constexpr std::uint32_t kId = 0x50512;
    static constexpr std::uint32_t kHeldPartId = 0x30201;
    static constexpr int kHeldBone = 22;
    enum eAction : std::int32_t { kSwoop, kBurstDeath, kQuietDeath, kActions };
    static constexpr int kWindows = 5;
    static constexpr int kDiveFlag = 6;
    static constexpr float kHoverFrames = 120.0f;
    static constexpr float kDiveSpeed = 2.5f;
    static constexpr float kStartGap = 30.0f, kLeastGap = 8.0f, kGapStep = 0.1f;
    static constexpr int kBodyAttackType = 331, kBodyAttackPower = 999999;
    static constexpr float kHitEffectFrames = 10.0f;

    // The start's sideways offset for the low two bits of the index word.
    static float StartSide(std::uint32_t index);
    // The attack type of a sequence window's kind.
    static int WindowType(int kind);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override { HitGate(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;
    void UpdateCloth() override {}
    void Disable() override;
    void Enable() override;
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;

    // Behind the player, facing it, the first motion shown.
    void EnterPose();
    void PhysicsDrift();

    // ---- the action table
    void CheckNone() {}
    void Swoop();
    void BurstDeath();
    void QuietDeath();

    cAtHit* WindowVolume(int i) const;
    cAtHit* BodyAttack() const;
    cColck* OwnerQuery() const;
    cColck* AttackSweep() const;
    cObjHit* BodyVolume() const;
    cMeshCtrl* Meshes() const;

    cObjRef heldPart;
    cFlyerGround ground;
    std::int32_t chasing = 0, rising = 0;
    float followHeight = 0.0f;
    float approachGap = 0.0f;
    float swoopTimer = 0.0f;
    std::int32_t repeatCount = 0;
    float lean = 0.0f;
    D3DXVECTOR4 physicsVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    float attackCooldown = 0.0f, spareTimers[2] = {0.0f, 0.0f}, hitEffectCooldown = 0.0f;
    // "[gm0512] #serial action n" the first time each action runs.
    std::uint32_t enteredActions[1] = {};
    // The effects the last hit showed (tests): the generic one and the own.
    std::int32_t genericEffects = 0, ownEffects = 0;

private:
    void ShowHitEffects(const HitInfo& hit) override;
    void TickOwnTimers();
    void StepMove(bool facing);
    void BuildAttacks();

    cMotion::Layer* leanLayers_[2] = {nullptr, nullptr};
    SeqWindow windows_[kWindows] = {};
};

gm0512* AsGm0512(cObj* object);
