#pragma once
// em0510, the large variant of em0500 on the same body: drawn at scale 2,
// 50000 hit points, the weapon wp0205 on bone 153 and the scene prop
// es0024 on bone 12, strands em0511-em0517. It reads em0500's motions as
// the copies "em0510.dat\em0500_NNN" beside its own "em0510_NNN" and runs
// its own 36 actions (src/enemy/em0500/em0510*.cpp): no phases, events or
// struggles; a charge the player can answer with a clash; a lethal hit
// only raises defeatedFlag and leaves the end to the room's script.
//
// Threads: as em0500; its prop and weapon are written through the command
// queue (the prop) or only by their holder's calls on its own worker.

#include "enemy/em0500.h"

#include <cstdint>

class em0510 : public cEm0500Body {
public:
    using Handler = void (em0510::*)();

    static constexpr std::uint32_t kId = 0x20510, kObjectId = kId, kOwner = 0x20510;
    static constexpr std::uint32_t kPropId = 0xb0024, kWeaponId = 0x30205;
    static constexpr int kActionCount = 36;
    static constexpr int kPropBone = 12, kWeaponBone = 153;
    static constexpr std::int32_t kMaxHp = 50000;

    enum eAction : std::int32_t {
        kActIdle = 0, kActApproach = 1, kActCloseIn = 2, kActRetreat = 3, kActStrafe = 4, kActLunge = 5,
        kActSwipeA = 6, kActSwipeB = 7, kActSwipeC = 8, kActHitConfirm = 9, kActCounter = 10, kActGuard = 11,
        kActShot045 = 12, kActShot046 = 13, kActBaseAttack040 = 14, kActBaseAttack041 = 15, kActAttack042 = 16,
        kActAttack048 = 17, kActAttack040 = 18, kActAttack041 = 19, kActTurnAttack = 20, kActAttack044 = 21,
        kActCombo050 = 22, kActCombo053 = 23, kActAttack056 = 24, kActAttack04b = 25, kActAttack046 = 26,
        kActRush = 27, kActClash = 28, kActHitReactA = 29, kActHitReactB = 30, kActHitReactC = 31,
        kActHitReactD = 32, kActKnockUp = 33, kActCaught = 34, kActDeath = 35,
    };

    em0510(const ObjClass& cls, std::byte* storage);
    ~em0510() override = default;

    // ---- the virtual table (em0510Frame.cpp)
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    // The player's hold took its grab (queued by the player, taken as the
    // update starts): counted; em0510 has no grab of its own to run.
    void OnGrabPlayer() { ++playerGrabs; }
    std::int32_t playerGrabs = 0;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;
    int IsTargetable() override { return hp > 0 ? 1 : 0; }
    int OnCaught() override;
    void OnCatchMissed() override;
    // Itself, its parts and the prop (not the weapon).
    void SetFreeze(float frames) override;
    int IsFinished() override { return hp <= 1 && mode == kModeNormal && finishedFlag != 0 ? 1 : 0; }
    void ForceDeath(int value) override;
    void EnterPairedAction(int action, int step) override { cEnemyObj::EnterPairedAction(action, step); }

    // Object flag 0x80 and Disable/Enable on every part, the prop and the
    // weapon.
    void SetDisabled(int on);
    // 1 while alive with the clash window open.
    int IsClashable() const { return hp > 0 && clashWindow != 0 ? 1 : 0; }
    // The player's clash move took the body: action 28. The clash blends
    // toward the transform the move stores (BeginTransformBlend) after this
    // call; until it stores one, toward where the body stands.
    void EnterClash();
    // The prop's display word (a room script's).
    void ShowPropFlag() { es0024Show(1); }
    void HidePropFlag() { es0024Show(0); }
    // The strands, the prop and the weapon.
    void ReleaseParts() override;
    void ResetToStart();
    void BeginFrame();
    void UpdateSubMotions();
    // The frame's steps under the names the figure's frame calls them.
    void ResetFrameState() { BeginFrame(); }
    void StepPartMotions() { UpdateSubMotions(); }
    void UpdateGuardEffect();
    void UpdateAttackWindows();
    cObj* Prop() const;
    cObj* Weapon() const;
    // forceInactive of all 21 strands set or cleared.
    void SetPartsInactive() { SetPartsForceInactive(1); }
    void ClearPartsInactive() { SetPartsForceInactive(0); }
    void SetPartsForceInactive(int on);
    // The three extra motion players (the first is em0500's).
    cMotion* secondSubMotion() const;
    cMotion* overlayMotion() const { return OverlayMotion(); }
    // The shots' spawners (all need the player; null when nothing was
    // made).
    cObj* FireAimedShot();
    cObj* SpawnGroundPillar();
    void es0024Show(int on);
    void es0024State(int state);

    // Every em0510 in the area: disabled (1) or enabled (0); the shop
    // room's calls.
    static void SetAllDisabled(int on);
    // The prop's display word of the area's em0510 (ShowPropFlag on 1,
    // HidePropFlag on 0; nothing without one).
    static void ShowPropFlagOf(int on);
    static void SetCompanionMark() { ShowPropFlagOf(1); }
    static void ClearCompanionMark() { ShowPropFlagOf(0); }

    // ---- hits (em0510Frame.cpp)
    int HandleHit(const HitInfo& hit);
    int TryCounter(const HitInfo& hit);
    int TryDeflect(const HitInfo& hit);
    int TryFlinchAttack(const HitInfo& hit);
    int TakeHit(const HitInfo& hit);

    // ---- decisions and actions (em0510Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    static const MotionNames& Motions510();
    static const MotionNames& Copies510();
    void RunAction();
    int Play510(int number, int k, float blend, std::uint32_t flags);
    int ChooseAction(int mode);
    bool Enraged() const { return hp * 2 <= maxHp || timedStateActive != 0; }
    // The lunge's root-motion scale at squared distance d: (sqrt(d) - 2)
    // over 6.2 x scale z (unscaled for a zero scale), in [0.2, 2].
    float LungeScale(float distSq) const;
    void Face(float rate, float maxStep) { FacePlayer(rate, maxStep); }
    void Hover(float rate, float maxStep) { KeepHoverHeight(hoverHeight, rate, maxStep); }
    // Effect n of its bank on the motion's first handle (the third: ended
    // when a motion without play flag 0x40 starts).
    void CallEffect510(int n, bool onHandle, bool third = false);

    void CheckIdle();
    void CheckApproach();
    void CheckCloseIn();
    void CheckRetreat();
    void CheckStrafe();
    void CheckSwipe510();
    void CheckReaction510();
    void CheckGuard();
    void CheckShot510();
    void CheckBlow510();
    void CheckLeave510();
    void CheckClash();
    void CheckKnockUp();
    void CheckNone510() {}

    void ActIdle();
    void ActApproach();
    void ActCloseIn();
    void ActRetreat();
    void ActStrafe();
    void ActLunge();
    void ActSwipe510();
    void ActSwipeA() { ActSwipe510(); }
    void ActSwipeB() { ActSwipe510(); }
    void ActSwipeC() { ActSwipe510(); }
    void ActHitConfirm();
    void ActCounter();
    void ActGuard();
    void ActShot510();
    void ActShot045() { ActShot510(); }
    void ActShot046() { ActShot510(); }
    void ActBaseAttack510();
    void ActBaseAttack040() { ActBaseAttack510(); }
    void ActBaseAttack041() { ActBaseAttack510(); }
    // Actions 16-20 on one table of differences.
    void ActBlow510();
    void ActAttack042() { ActBlow510(); }
    void ActAttack048() { ActBlow510(); }
    void ActAttack040() { ActBlow510(); }
    void ActAttack041() { ActBlow510(); }
    void ActTurnAttack() { ActBlow510(); }
    void ActAttack044();
    void ActRush();
    // The long attacks 22 and 23 (no code of em0510 starts them): three
    // ground bursts 45 frames apart, and the aimed beam on its two aim
    // layers.
    void ActCombo050();
    void ActCombo053();
    // The orb shots, the rising shots and the sky emitters (24-26).
    void ActAttack056();
    void ActAttack04b();
    void ActAttack046();
    cObj* SpawnSkyEmitterA() { return SpawnSkyEmitter(25); }
    cObj* SpawnSkyEmitterB() { return SpawnSkyEmitter(27); }
    void ActClash();
    void ActHitReact510();
    void ActHitReactA() { ActHitReact510(); }
    void ActHitReactB() { ActHitReact510(); }
    void ActHitReactC() { ActHitReact510(); }
    void ActHitReactD() { ActHitReact510(); }
    void ActKnockUp();

    std::int32_t finishedFlag = 0;
    float staggerCooldown = 0.0f;
    std::int32_t noEvadeThisFrame = 0;
    float attack046Cooldown = 900.0f, attack044Cooldown = 0.0f, attack044ChainCooldown = 0.0f;
    float rushCooldown = 0.0f;
    std::int32_t clashWindow = 0;
    // The per-action words of the attacks: work words A and B, the root
    // motion's scale and the rush's own words.
    std::int32_t workA = 0, workB = 0, shotTotal = 9;
    float rootScale = 1.0f;
    float rushSpeed = 0.2f, rushTurn = 0.2f, rushTimer = 45.0f, rushClose = 16.0f;
    std::int32_t rushTracking = 1, rushFirst = 1;
    cObjRef prop, weapon;
    std::uint32_t enteredActions510[2] = {};
    // At 0 hit points before its death, or the clash's step 5.
    bool WaitsForOutsideCode510() const;
    // The beam's words under em0510's names: its two layers (null when the
    // motion is missing), its aim (-1 full up, 1 full down) and the timer
    // of its fast tracking are the shared beam's.
    cMotion::Layer*& aimLayerUp = blendLayerA;
    cMotion::Layer*& aimLayerDown = blendLayerB;
    float& aimValue = blendLayerWeight;
    float& secondTimer = fastTrackTimer;
};

em0510* AsEm0510(cObj* object);
