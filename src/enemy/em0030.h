#pragma once
// The crawler em0030: a small enemy with two blades (wp0200 on bone 1) that
// walks on floors, walls and ceilings (its up axis follows the surface under
// it), hides and waits its turn, shoots from hiding, leaps and drops onto the
// player, and can be caught, flung, held and thrown by the player. A cutting
// kill splits it into two halves, each its own em0030 made in the same pose.
// Its 25 actions run through two constinit tables of member pointers
// (em0030Tables.cpp); the action bodies are in src/enemy/em0030/.
//
// Threads: its phases run on the object workers beside other enemies; it
// writes only itself and its children, reads the player and the flag words,
// and makes its claims (the one death per 30 frames) on the object
// manager's wait.

#include "obj/cLinkedPartnerOps.h"
#include "obj/ChildFanOut.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "model/cMotion.h"
#include "model/cSeqPlayer.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;
class cMeshCtrl;
class cObjHit;
struct SoundIdList;

class em0030 : public cCatalogueObj<cEnemyObj>, public cLinkedPartnerOps {
public:
    using Handler = void (em0030::*)();

    static constexpr std::uint32_t kId = 0x20030;
    // Its effect bank and cue table.
    static constexpr std::uint32_t kOwner = 0x20030;
    static constexpr int kActionCount = 25;
    static constexpr int kSeqVolumes = 4;
    static constexpr int kStartHp = 1500;
    // The partner action the player's hold (284) starts.
    static constexpr std::int32_t kSwungAction = 18;
    // The player's actions it offers: the interaction and the stunned hold.
    static constexpr int kInteractAction = 380;
    static constexpr int kStunnedHoldAction = 284;
    // Object flag: its death is not counted as a defeat.
    static constexpr std::uint32_t kFlagNoDefeat = 0x10000;
    // Flag word C bits 31..28: the half body pieces.
    static constexpr std::uint32_t kHalfBits[4] = {0x80000000u, 0x40000000u, 0x20000000u, 0x10000000u};

    enum eAction : std::int32_t {
        kActStartUp, kActAppear, kActStand, kActDisplay, kActIdle, kActTurn, kActAttackA, kActAttackB, kActLeap,
        kActDrop, kActHide, kActEmerge, kActShoot, kActStandStill, kActHit, kActCaught, kActCarried, kActStunned,
        kActHeld, kActStatusHit, kActSpecialReaction, kActLaunched, kActHalf, kActDeath, kActVanish,
    };

    em0030(const ObjClass& cls, std::byte* storage);
    ~em0030() override;

    // ---- the virtual table, in slot order
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 when its model or motion layers do not load.
    int Init() override;
    void CreateChildren() override;
    // Two wp0200 blades held on the holder's bone 1, a unit to either side
    // and turned outward (its figure's too); a blade not made stays absent.
    static void MakeBlades(cGameObj& holder, cObjRef& first, cObjRef& second);
    // The hit intake.
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override
    {
        static_cast<void>(table);
        return index;
    }
    int IsTargetable() override { return hp > 0 ? 1 : 0; }
    int CanBeCaught() override { return hp > 0 && IsStatusActive() == 0 ? 1 : 0; }
    int IsCaughtFromAfar() override { return hp > 0 ? 1 : 0; }
    int CanBeFlung() override { return hp > 0 ? 1 : 0; }
    int OnCaught() override;
    int OnCaughtFromAfar() override;
    void OnFlung() override;
    void EventPhysicsStep() override { StepPhysics(); }
    void OnCommand(int code) override;
    int IsDefeated() override { return defeated; }
    int IsAttacking() override { return attackFlag; }
    // The appended slots of cEnemyObj: the two special reactions.
    void SpecialReactionA() override { OnSpecialReaction(0); }
    int SpecialReactionB() override
    {
        OnSpecialReaction2();
        return 1;
    }

    int IsStatusActive() const { return statusActive != 0 ? 1 : 0; }
    void OnSpecialReaction(int unused);
    void OnSpecialReaction2();
    // The player's hold (284) has taken it: action 18.
    void OnHeldByPlayer();
    // A room script's stop of the body effect (14, key 1).
    static void StopBodyEffect(em0030* e);

    // ---- the frame
    void SetDisabled(int disable);
    // 1 when it handled the hit.
    int OnHit(cDmgWk& volume);
    void PlayHitSound(int type);
    static int HitCue(int type, bool slowMotion);
    void UpdateDamagedLook(int effectsOff);
    void SplitInTwo(int first);
    void UpdateSeqAttacks();
    void UpdateTimedState();
    void UpdateMeshes();
    void UpdateShake();
    void UpdateBonePulse();
    void UpdatePrompt();
    void UpdateStunEffect();
    void StartBodyEffect();
    void SetBurstVolume();
    void SetupMeshes();
    void ReleaseChildren();
    void StepPhysics();
    void FireShot();
    void CueIntoVoices(int cue);

    // ---- decisions and the surface (em0030Decisions.cpp)
    void RunAction();
    int CheckLostPlayer();
    void WarpToPlayer();
    int TryShootFromHiding();
    int TryClimbAhead();
    void UpdateSight();
    void ApplyVelocity();
    int UpdateGround();
    void AlignUpToPlayer();
    // The three attacks by cRandom::RangeInt(0, 2): 1 -> 7, 2 -> 8, 0 -> 6.
    void StartRandomAttack();
    // Falling faster than 1.5 a frame: dies without a defeat. 1 when it did.
    int CheckFallingFast();
    // The player's up axis against its own: below 0.7 they stand on surfaces
    // of different ways (1 without a player: no difference).
    float UpAxisDot() const;
    void TurnToPlayer(float rate, float maxStep);
    void TurnOrStand();
    // The crowd spacing for the targets nearer the player than it: 1.44, 64,
    // 144, then 225 for three or more.
    static float SpacingFor(int closer);
    // The squared world distance to the player (0 without one).
    float PlayerWorldDistSq() const;

    // ---- the action tables
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    void CheckStand();
    void CheckDisplay();
    void CheckIdle();
    void CheckAttack();
    void CheckLeap();
    void CheckDrop();
    void CheckHide();
    void CheckShoot();
    void CheckStandStill();
    void CheckStunned();
    void CheckStatus();
    void CheckLaunched();

    void ActStartUp();
    void ActAppear();
    void ActStand();
    void ActDisplay();
    void ActIdle();
    void ActTurn();
    void ActAttackA();
    void ActAttackB();
    struct cSwingSteps;
    void RunSwing(const cSwingSteps& steps);
    void ActLeap();
    void ActDrop();
    void ActHide();
    void ActEmerge();
    void ActShoot();
    void ActStandStill();
    void ActHit();
    void ActCaught();
    void ActCarried();
    void ActStunned();
    void ActHeld();
    void ActStatusHit();
    void ActSpecialReaction();
    void ActLaunched();
    void ActHalf();
    void ActDeath();
    void ActVanish();

    // The motion "em0030_NNN" (with its sequence _0 when seq), at the time
    // scale; 0 when the pack lacks it (the motion then reports its end).
    int PlayMotion(int number, float blend, std::uint32_t flags = 0, bool seq = false);
    // The idle's step-0 set-up and its per-frame tail, shared with action 13.
    void StartIdlePose();
    void UpdateTurnBlend();
    void IdleFrame(bool full);
    // The throw's flight (18 step 7, 21): segment from `back` to 2 ahead.
    void Flight(float back, bool rumble);
    // The difficulty word of the progress record.
    static int Difficulty();

    // ---- the catalogue class's members
    cDmgWk& damageVolume() const;
    cColck& bodySweep() const;
    cColck& groundQuery() const;
    cObjHit& pushVolume() const;
    cAtHit& seqAttackVolume(int n) const;
    cAtHit& burstVolume() const;
    cMeshCtrl& meshCtrl() const;
    SoundIdList& voices() const;

    // ---- own words (29.201's members)
    std::int32_t defeated = 0;
    float hitHeading = 0.0f, hitRelative = 0.0f, hitRelativeAbs = 0.0f;
    std::int32_t closerTargets = 0;
    float spacingDistSq = 1.44f;
    float playerDistSq = 25.0f;
    float playerRangeSq = 25.0f;
    float playerHeight = 0.0f, playerHeightAbs = 0.0f;
    std::int32_t playerInSight = 0;
    float sightBlockedTime = 0.0f;
    float sweepContactTime = 0.0f, sweepFreeTime = 0.0f;
    cMotion::Layer* turnLayerLeft = nullptr;
    cMotion::Layer* turnLayerRight = nullptr;
    float turnBlend = 0.0f;
    D3DXVECTOR4 lastAngles{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.005f;
    std::int32_t tilted = 0;
    D3DXVECTOR4 flyVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t flying = 0;
    std::int32_t useChannel1 = 0;
    std::int32_t busy = 0;
    std::int32_t noReaction = 0;
    std::int32_t hideEffectOn = 0;
    std::int32_t wakeThreshold = 2;
    std::int32_t waitForPlayer = 0;
    std::int32_t noClimb = 0;
    float viewTime = 0.0f;
    std::int32_t fixedMask = 0;
    float commandTimer = 0.0f;
    float shotCooldown = 60.0f;
    cObjRef stunMarker;
    float shakeCount = 0.0f;
    std::int32_t offerPrompt = 0;
    SeqWindow seqWindows[kSeqVolumes] = {};
    std::uint32_t damagedBits = 0;
    cObjRef weapons[2];
    cObjRef promptMarker;
    float lostTimer = 60.0f;
    std::int32_t noSeqAttacks = 0;
    std::int32_t pulsePhase = 0;
    float pulseScaleA = 1.0f, pulseScaleB = 1.0f, pulseWait = 0.0f;
    // Bones 10 and 11, found again only when the model's bones change.
    cFoundBone pulseBones[2];
    std::int32_t glow = 0;
    float glowLevel = 1.0f;
    std::int32_t bodyEffectOn = 0;
    std::int32_t fadeOut = 0;

    // ---- the base words the Parts name by role, kept here
    // Per frame: in a reaction, held by the player, attacking (read by the
    // target searches), the appearing word (battle code).
    std::int32_t inReaction = 0;
    std::int32_t playerLinked = 0;
    std::int32_t attackFlag = 0;
    std::int32_t strikeFlag = 0;
    std::int32_t downFlag = 0;
    std::int32_t airReaction = 0;
    std::int32_t appearing = 0;
    // The push-down word another object sets; cleared each frame.
    std::int32_t pushDown = 0;
    std::int32_t gravityOn = 1;
    std::int32_t markerWord = 1;
    std::int32_t poseFlag = 0;
    // The colour value (brightness): 1, up to 10 while fadeOut runs.
    float brightness = 1.0f;
    float alpha = 1.0f;
    // The action's scratch words.
    std::int32_t workCount = 0;
    std::int32_t workFlag = 0;
    float workTimer = 0.0f, workTimer2 = 0.0f, workTimer4 = 0.0f, workTimer5 = 0.0f, workTimer6 = 0.0f,
          workTimer7 = 0.0f;
    D3DXVECTOR4 workVec{0.0f, 0.0f, 0.0f, 1.0f};

private:
    // The catalogue members, found once at construction.
    cDmgWk* damageVolume_ = nullptr;
    cColck* bodySweep_ = nullptr;
    cColck* groundQuery_ = nullptr;
    cObjHit* pushVolume_ = nullptr;
    cAtHit* attackVolumes_[kSeqVolumes + 1] = {};
    cMeshCtrl* meshCtrl_ = nullptr;
    SoundIdList* voices_ = nullptr;

    ChildFanOut<4> Children()
    {
        return FanOut(weapons[0], weapons[1], stunMarker, promptMarker);
    }
};

// The object as an em0030, or null when it is none.
em0030* AsEm0030(cObj* object);
