#pragma once
// The game object: hit points, time scale, the ground record, attachment,
// bone links, movement records and the game side of the common virtual
// table. Every object of the game world is one.

#include "hit/cColliderContact.h"
#include "obj/cGameObjHitOwner.h"
#include "obj/cObjMot.h"
#include "obj/cObjMove.h"
#include "scene/TimeScale.h"

class cGameObj : public cObjMot {
public:
    static constexpr std::int32_t kDefaultCurrency = 30;
    static constexpr float kContactRadius = 2.0f;

    cGameObj();
    ~cGameObj() override = default;

    void PreUpdate() override { ClearLastHit(); }
    // By the action number: 0 time scale from the handle, motion and
    // Activate; 1 motion and Activate; 2 with root motion; 3 as 2 then
    // ApplyAttackRequest. The first run stops the motion's effects and
    // resets its sequence and sounds; then the matrices.
    void EventUpdate() override;
    // Frees the bone links, clears the alive link, releases the motion part
    // and tells the player the object is gone.
    void Release() override;
    void EnterEventMode() override { SetAction(kModeEvent, 0, 0, 0); }
    void LeaveEventMode() override { SetAction(kModeNormal, 0, 0, 0); }
    void SetFadeAlpha(float alpha) override { occludedAlpha = alpha; }
    float GetFadeAlpha() override { return occludedAlpha; }
    // The position, or bone 0's while attached (the position without one).
    void UpdateCenter() override;

    // The common virtual table: the game object's part.
    virtual int IsNearPlayer() { return 0; }
    virtual int IsTargetable() { return 0; }
    virtual int CanBeCaught() { return 0; }
    virtual int IsCaughtFromAfar() { return 0; }
    virtual int CanBeFlung() { return 0; }
    virtual int OnCaught() { return 0; }
    virtual int OnCaughtFromAfar() { return 0; }
    virtual void OnCatchMissed() {}
    virtual void OnFlungDown() {}
    virtual int AllowsBoundMoveA() { return 0; }
    virtual int AllowsBoundMoveB() { return 0; }
    virtual void OnFlung() {}
    virtual int AllowsPlayerDamageMove() { return 0; }
    virtual int AddHp(int n);
    virtual int ApplyDamage(int n, int keepAlive, int noDouble);
    virtual int IsValidTarget() { return 0; }
    virtual void SetPosRot(const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int refresh);
    virtual void SetFreeze(float frames);
    virtual void ApplyAttackRequest() {}
    virtual void AddClothForce(int value) { static_cast<void>(value); }
    virtual void OnCommand(int value) { static_cast<void>(value); }
    virtual int IsFinished() { return 1; }
    virtual void ForceDeath(int value) { static_cast<void>(value); }
    virtual int IsDefeated() { return 0; }
    virtual void BeforeClearState() {}
    virtual void BeforeSetState() {}
    virtual void OnPlayerBound() {}
    virtual std::uint32_t GetFilterWordA() { return 0; }
    virtual std::uint32_t GetFilterWordB() { return 0; }
    virtual std::uint32_t GetFilterWordC() { return 0; }
    virtual std::uint32_t GetFilterWordD() { return 0; }
    virtual void EventHide() {}
    virtual int GetEventPart(int value)
    {
        static_cast<void>(value);
        return 0;
    }
    virtual std::uint32_t GetLinkedObject() { return 0; }
    virtual void SetSwitch(int value) { static_cast<void>(value); }
    virtual void TransformPositions(const D3DXMATRIX& m);
    virtual void ApplyRotationMatrix(const D3DXMATRIX& m);
    virtual int CanReceiveHit() { return 0; }

    // The same operations under their other names.
    int PlayerQueryA() { return AllowsBoundMoveA(); }
    int PlayerQueryB() { return AllowsBoundMoveB(); }
    int IsAttackerQuery() { return AllowsPlayerDamageMove(); }
    int IsTargetCandidate() { return IsValidTarget(); }
    void ExtraHookA(int value) { AddClothForce(value); }
    void ExtraHookB() { BeforeClearState(); }
    void ExtraHookC() { BeforeSetState(); }
    void ExtraHookD() { OnPlayerBound(); }
    void ExtraHookE(int value) { SetSwitch(value); }
    std::uint32_t GetTargetFilterA() { return GetFilterWordA(); }
    std::uint32_t GetTargetFilterB() { return GetFilterWordB(); }
    std::uint32_t GetTargetFilterC() { return GetFilterWordC(); }
    std::uint32_t GetTargetFilterD() { return GetFilterWordD(); }
    std::uint32_t GetTimedStateWord() { return GetLinkedObject(); }
    int IsSpecialCase() { return CanReceiveHit(); }

    // Hit points: current and previous = hp; maximum and initial maximum =
    // max, or hp for -1.
    int SetHp(int hp, int max);
    // Both last-hit words cleared.
    void ClearLastHit()
    {
        lastHitValue = 0;
        lastHitAttacker = 0;
    }

    // One link of the bone-link table.
    struct BoneLink {
        std::int32_t ownBone;
        std::int32_t parentBone;
        cGameObj* source;
    };

    std::int32_t hp = 0;
    std::int32_t previousHp = 0;
    std::int32_t maxHp = 0;
    std::int32_t initialMaxHp = 0;
    TimeScaleHandle timeScaleHandle;
    float timeScale = 0.0f;
    float hitStopLength = 0.0f;
    float targetAngle = 0.0f;
    float occludedAlpha = kOccludedAlpha;
    std::int32_t groundMaterial = -1;
    std::uint8_t positionSet = 0;
    std::uint32_t groundFlag = 0;
    cObj* groundObject = nullptr;
    D3DXVECTOR4 groundNormal{0.0f, 0.0f, 0.0f, 0.0f};
    const void* groundMesh = nullptr;
    std::uint32_t groundFace = 0;
    D3DXVECTOR3 groundTriangle[3] = {};
    D3DXVECTOR4 savedPosition{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 savedPoint{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 savedRotation{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 unitPoints[2] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    cObjMove move;
    // The second keeps hit points at 1 or more, the third makes damage zero.
    std::uint32_t damageFree[3] = {0, 0, 0};
    // Aim record.
    std::uint32_t aimWords[3] = {0, 0, 0};
    std::uint32_t aimWord = 1;
    std::int32_t lockOnBone = 0;
    float aimFloatA = 2.0f;
    float aimFloatB = 0.0f;
    std::int32_t subAimBone = 0;
    float aimFloatC = 1.5f;
    D3DXVECTOR4 lockOnOffset{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 subAimOffset{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t words0[3] = {0, 0, 0};
    // Set when the position changed this frame.
    std::uint32_t movePending = 0;
    D3DXMATRIX baseMatrix{};
    D3DXVECTOR4 anchorPosition{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 anchorAngles{0.0f, 0.0f, 0.0f, 0.0f};
    cGameObj* partner = nullptr;
    float blendWeight = 0.0f;
    float blendStep = 0.0f;
    D3DXVECTOR4 previousPosition{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 frameMoveDelta{0.0f, 0.0f, 0.0f, 1.0f};
    cGameObj* attachParent = nullptr;
    std::int32_t attachBone = 0;
    // Bit 0: keep the last transform, do not follow.
    std::uint32_t attachFlags = 0;
    BoneLink* boneLinks = nullptr;
    std::int32_t boneLinkCount = 0;
    std::uint32_t words1[3] = {0, 0, 0};
    // Enables IsNearPlayer.
    std::uint32_t contactTest = 0;
    std::uint32_t word2 = 0;
    std::int32_t contactBones[2] = {0, 0};
    float contactRadii[2] = {kContactRadius, kContactRadius};
    float pullTimer = 0.0f;
    std::uint32_t hitTaken = 0;
    std::uint32_t lastHitValue = 0;
    std::uint32_t lastHitAttacker = 0;
    std::int32_t lastAttackerId = -1;
    std::uint32_t word3 = 0;
    std::uint32_t itemDropped = 0;
    std::uint32_t currencyDropped = 0;
    std::int32_t currencyAmount = kDefaultCurrency;
    std::int32_t dropBoneCursor = 0;
    const std::int32_t* dropBones = nullptr;
    std::int32_t dropBoneCount = 0;
    std::uint32_t word4 = 50;
    std::uint32_t words5[2] = {0, 0};
    std::uint32_t noDrop = 0;
    std::uint32_t linkedPlacement = 0;
    std::int32_t linkedPlacementNumber = 0;
    std::uint32_t word6 = 1;
    std::uint32_t words7[3] = {0, 0, 0};
    D3DXVECTOR4 areaForceVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 areaForceOrientation{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t areaForce = 0;
    float waterHeight = 0.0f;
    float phases[3] = {0.0f, 0.0f, 0.0f};
    // 0 none, 1 water surface, 2 current.
    std::uint32_t areaKind = 0;
    // Cleared by Release.
    std::uint32_t aliveLink = 1;
    std::uint32_t stateBits = 0;
    std::uint32_t word8 = 0;
    std::uint32_t surfaceClass = 0;
    std::uint32_t word9 = 0;
    // The owner this object's hit volumes hold.
    cGameObjHitOwner hitOwner{this};
    cColliderContact contact;
};
