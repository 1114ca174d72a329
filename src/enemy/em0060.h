#pragma once
// The hovering em0060: it floats near the player, vanishes and comes back
// elsewhere, and holds three wp0201 on bones 67, 65 and 66. It can start
// dormant (variants 1, 2 and 4), as a dying half or as the body a kill left
// (its flag word). Its 65 actions run through two constinit tables of
// member pointers (em0060Tables.cpp); the bodies are in src/enemy/em0060/.
//
// Threads: its phases run on the object workers beside other enemies; it
// writes only itself and its children and reads the player through
// cPlayerView.

#include "obj/ChildFanOut.h"
#include "obj/cEnemyObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "model/cSeqPlayer.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;
class cLookAtCtrl;
class cMeshCtrl;
class cObjHit;
class cPlayerView;
struct SoundIdList;

class em0060 : public cCatalogueObj<cEnemyObj>, public cLinkedPartnerOps {
public:
    using Handler = void (em0060::*)();

    static constexpr std::uint32_t kId = 0x20060;
    // Its effect bank and cue table.
    static constexpr std::uint32_t kOwner = 0x20060;
    static constexpr std::uint32_t kWeaponId = 0x30170;
    static constexpr int kActionCount = 65;
    static constexpr int kSeqVolumes = 5;
    static constexpr int kStartHp = 2000, kDormantHp = 3000;
    // The partner action of the player's weapon steal (303).
    static constexpr std::int32_t kStealAction = 56;
    static constexpr int kPlayerStealAction = 303;
    // The interaction the status-stunned enemy offers.
    static constexpr int kInteractAction = 380;
    static constexpr int kWeaponBones[3] = {67, 65, 66};
    // The three wp0201 guns held on those bones (the first turned a quarter
    // about x, the others a twelfth either way about y at 2.5 times the
    // size; its figure's too); a gun not made stays absent.
    static void MakeGuns(cGameObj& holder, cObjRef& first, cObjRef& second, cObjRef& third);
    // Flag word (spawnWordA): the halves, the body a kill left, its damage
    // stages, and the down pose.
    static constexpr std::uint32_t kHalfBits[4] = {0x80000000u, 0x40000000u, 0x20000000u, 0x10000000u};
    static constexpr std::uint32_t kCorpseBit = 0x08000000u;
    static constexpr std::uint32_t kCorpseStageBits[3] = {0x04000000u, 0x02000000u, 0x01000000u};
    static constexpr std::uint32_t kDownBit = 0x2u;
    // damageStage: at 75, 50 and 25 % of the hit points.
    static constexpr std::uint32_t kStageBits[3] = {0x80000000u, 0x40000000u, 0x20000000u};

    enum eAction : std::int32_t {
        kActAppear = 0,
        kActGlide = 1,
        kActVanish = 2,
        kActHide = 3,
        kActHoverPause = 4,
        kActApproach = 5,
        kActIdle = 6,
        kActStrafe = 7,
        kActLunge = 8,
        kActLaunch = 9,
        kActGroundWait = 10,
        kActGroundRest = 11,
        kActTurnAround = 12,
        kActDownWait = 13,
        kActRiseFromDown = 14,
        kActRecover = 15,
        kActPowerUp = 16,
        kActDropIn = 17,
        kActSettle = 18,
        kActRepelled = 19,
        kActCloseStrike = 20,
        kActStrikeA = 21,
        kActStrikeB = 22,
        kActComboStrikeA = 23,
        kActComboStrikeB = 24,
        kActHomingVolley = 25,
        kActAimedBurst = 26,
        kActChargeBarrage = 27,
        kActEscapeRise = 28,
        kActStunned = 29,
        kActFlinchLight = 30,
        kActFlinchSide = 31,
        kActFlinchDirectional = 32,
        kActLaunched = 33,
        kActHeavyHit = 34,
        kActGetUp = 35,
        kActThrown = 36,
        kActTumble = 37,
        kActPulled = 38,
        kActWallStick = 39,
        kActDownHit = 40,
        kActDownHitB = 41,
        kActFlinchTurn = 42,
        kActFlinchHeavy = 43,
        kActJuggled = 44,
        kActLandingImpact = 45,
        kActStagger = 46,
        kActHeldFlinch = 51,
        kActHeldFlinchShort = 52,
        kActHeldHanging = 47,
        kActCaught = 48,
        kActFlung = 49,
        kActDangled = 50,
        kActHeld = 53,
        kActSpecialA = 54,
        kActSpecialB = 55,
        kActCorpse = 56,
        kActHalf = 57,
        kActHalfDown = 58,
        kActForcedDeath = 59,
        kActShatterDeath = 60,
        kActFallDeath = 61,
        kActDisappear = 62,
        kActTurret = 63,
        kActCarried = 64,
    };

    em0060(const ObjClass& cls, std::byte* storage);
    ~em0060() override;

    // ---- the virtual table, in slot order
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 when its model or motion layers do not load.
    int Init() override;
    void CreateChildren() override;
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
    int CanBeCaught() override;
    int IsCaughtFromAfar() override { return hp > 0 ? 1 : 0; }
    int CanBeFlung() override { return hp > 0 ? 1 : 0; }
    int OnCaught() override;
    int OnCaughtFromAfar() override;
    void OnFlung() override;
    void SetFreeze(float frames) override;
    // Cut-scene event 163 (em0060, argument not 1): the bone palettes of
    // meshes 0 to 5; the end gives them back.
    void OnEventBegin(int argument) override;
    void OnEventEnd(int argument) override;
    // The begin for the event: the number of meshes asked to build.
    int BuildEventPalettes(int argument, int event);
    void OnCommand(int code) override;
    void ForceDeath(int kind) override;
    int IsDefeated() override { return defeated; }
    void SpecialReactionA() override { OnSpecialReaction(0); }
    int SpecialReactionB() override
    {
        OnSpecialReaction2();
        return 1;
    }
    cGameObj* HeldWeapon() override;

    int IsStatusActive() const { return statusActive != 0 ? 1 : 0; }
    int IsFinished() override { return hp <= 1 && mode == kModeNormal && canFinish != 0 ? 1 : 0; }
    void OnSpecialReaction(int unused);
    void OnSpecialReaction2();
    // The player's weapon steal (303) has taken it: action 56.
    void BeginPlayerLink();
    void SetMeshFlag40000(int on);
    void SetMeshFlag40000On() override { SetMeshFlag40000(1); }
    void SetMeshFlag40000Off() override { SetMeshFlag40000(0); }
    // The search for an object just below a point considers it.
    int IsValidTarget() override { return 1; }

    // ---- the frame (em0060Frame.cpp)
    void SetDisabled(int disable);
    // 1 when it handled the hit.
    int OnHit(cDmgWk& volume);
    // The cue of an attack type and the table it is in (7 or the enemy's);
    // -1 for none.
    struct cHitCue {
        int cue, table;
    };
    static cHitCue HitCue(int type, bool slowMotion);
    void PlayHitSound(int type);
    // The damage stages crossed: their bits and (unless silent) cues 10, 9, 9.
    void PlayHpCues(int silent);
    void BeginFrame();
    void Dispatch();
    // Started only from outside (no routine of its own starts it).
    static bool StartedFromOutsideOnly(int action);
    void UpdateShake();
    void UpdateStunEffect();
    void UpdateTimedState();
    void UpdateLoopSounds();
    void OfferInteraction();
    void SelectMeshGroup();
    void SetupMeshGroups();
    void ApplySpawnMode();
    void ReleaseChildren();
    void SetHome();
    // Aliases of the names other pieces use.
    void SetEnemyHome() { SetHome(); }
    int IsPlayerInTerritory() const { return IsPlayerInArea(); }
    int IsPlayerOutsideHome() const { return IsPlayerOutOfArea(); }
    void FlagPlayerInFront() { CheckPlayerInFront(); }
    D3DXVECTOR4 LaunchVelocity();
    void StepPhysics();
    void ApplyVelocity();
    // 1 while it stands on a surface (its up axis turned toward it).
    int FollowSurface();
    void UpdatePlayerRelation();
    // The split death (kind 1: the lower half of the pair) and the body a
    // kill leaves, each made through the object manager in its pose.
    void SpawnDeathDouble(int kind);
    void SpawnCorpseDouble();
    void MakeDouble(std::uint32_t flagWord);
    // The drift conventions: damp k, then the position gains the drift.
    void Damp(float k);
    void Drift();
    // The drift gains v turned by the root frame; the cap holds it to 0.1.
    void Push(const D3DXVECTOR4& v);
    void CapDrift();
    void HoverToPlayerHeight(float offset);
    // More than 135 degrees off the player (0 without one).
    int FacingAway();
    // The player beyond the wanted spacing plus k.
    int BeyondSpacing(float k) const;
    // The turn toward the player (r, m); nothing without one.
    void TurnToPlayer(float rate, float maxStep);

    // The motion "em0060_NNN" (NNN the number in hex; with its sequence
    // _k when seq), at the time scale; 0 when the pack lacks it (the motion
    // then reports its end).
    int PlayMotion(int number, float blend, std::uint32_t flags = 0, bool seq = false, int k = 0);
    // The two aim layers (104 up, 105 down) at weight 0, aimBlend 0.
    void AddAimLayers(int up, int down);
    // The layer weights from aimBlend: above 0 the down layer, else the up.
    void SetAimWeights();
    // Action 26's aim: toward the player's pitch, a tenth a frame.
    void AimAtPlayer();
    static int Difficulty();
    // The player is in a grab, gimmick or interaction with another object.
    int PlayerEngaged() const;
    // The shared tests of the Check routines.
    int WallAhead();
    int FallingFast() const { return velocity.y < -60.0f * gravity ? 1 : 0; }
    int OffGround() const { return groundFlag == 0 && gravity != 0.0f ? 1 : 0; }
    // One time in four the standing wait (10), else the idle (6).
    void ChanceGroundWait();
    // The side probe of the standing wait: 1 when it meets the background.
    int SideBlocked();
    void AlignUpToTarget();
    // The player's base frame taken over, bone 0 kept in place.
    void TakePlayerFrame();
    // The common frame of the attacks 20-27 (attacking in 21-27).
    void AttackFrame(bool counts);

    // ---- the attack volumes (em0060Attacks.cpp)
    void BuildSeqAttacks();
    int AnyAttackHit() const;
    // The body sphere this frame; after it hit, none for 10 frames.
    void SetBodyAttack(float radius, int power, int type);
    void LookAtPlayer();
    // One et0002 each from bone 0 (nothing without a player or the bone).
    void FireHomingShot(int index);
    void FireSpreadShot();
    void FireStraightShot();
    void FireCarrierShot();
    // The aimed direction of types 18 and 40: the spread drawn, then the
    // facing turned toward it by at most 30 degrees.
    D3DXVECTOR4 AimedDirection(float length, bool unscaled);
    void SpawnShards(int kind);
    ObjSpawnInfo ShardRecord();

    // ---- the action tables (em0060Tables.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    void CheckIdle();
    void CheckStrafe();
    void CheckDash();
    void CheckGroundWait();
    void CheckGroundRest();
    void CheckRiseFromDown();
    void CheckRecover();
    void CheckAttack();
    void CheckComboStrike();
    int CheckRelocate();
    int CheckScriptHide();
    int CheckLandingSurface(int flag);
    // 1 when it started an action (or wants the one running).
    int Decide();
    int DecideRanged();
    void UpdateLineOfSight();
    void PickRelocationPoint(D3DXVECTOR4* out, int aroundHome);
    void GlideArrived();
    void HiddenSeqBits();
    void RefreshWeaponHistory();
    void ActAppear();
    void ActGlideToPoint();
    void ActVanish();
    void ActHide();
    void ActIdle();
    void ActHoverPause();
    void ActStrafe();
    void ActLunge();
    void ActDash();
    void ActGroundWait();
    void ActGroundRest();
    void ActTurnAround();
    void ActDownWait();
    void ActRiseFromDown();
    void ActRecover();
    void ActPowerUp();
    void ActRepelled();
    // 20-25: one body on the attacks' table.
    void ActStrike();
    void ActCloseStrike() { ActStrike(); }
    void ActStrikeA() { ActStrike(); }
    void ActStrikeB() { ActStrike(); }
    void ActComboStrikeA() { ActStrike(); }
    void ActComboStrikeB() { ActStrike(); }
    void ActHomingVolley() { ActStrike(); }
    void ActAimedBurst();
    void ActChargeBarrage();
    void ActEscapeRise();
    // ---- launches, knock-downs and walls (em0060Launches.cpp)
    void SnapUpright();
    void SnapUpToPlayer();
    // 1 when a wall behind it started a reaction (500 damage).
    int CheckWallImpact();
    D3DXVECTOR4 AwayFromHit(float speed);
    void PoseFromSeq();
    void FlyAtPlayer();
    void CheckLaunched();
    void ActLaunched();
    void ActHeavyHit();
    void ActGetUp();
    void CheckThrown();
    void ActThrown();
    void CheckTumble();
    void ActTumble();
    void CheckPulled();
    void ActPulled();
    void CheckWallLanding();
    void ActWallStick();
    void ActLandingImpact();
    // 40 and 41: one body.
    void ActDownHit();
    void ActDownHitB() { ActDownHit(); }
    void CheckJuggled();
    void ActJuggled();

    // ---- held, swung and finished by the player (em0060Held.cpp)
    void CheckHeldRelease();
    void ActHeldHanging();
    // Where the caught body is pulled: before the player, higher up or
    // lower down by the player's stance.
    D3DXVECTOR4 CatchPoint();
    void ActCaught();
    void ActSwung();
    void ActDangled();
    void CheckStatusHold();
    // 53 and 54 (in the air): one body.
    void ActStatusHold();
    void ActStatusHoldAir() { ActStatusHold(); }
    void CheckKnockedBack();
    void ActKnockedBack();
    void CheckLinkedFinish();
    void ActLinkedFinish();
    void TakeBaseRotation(const D3DXMATRIX& m);
    void BeginDangle(const D3DXVECTOR4& anchor, const D3DXVECTOR4& joint, float length1, float length2)
    {
        StartSwing(anchor, joint, length1, length2);
    }
    void UpdateDangle(const D3DXVECTOR4& anchor) { UpdateSwing(anchor); }

    void CheckDropIn();
    void ActDropIn();
    void ActSettle();
    // The deaths' frame: no push, defeated, its own time channel, no
    // gravity; at full speed when asked.
    void DeathFrame(bool fullSpeed);
    void ActSplitDeath();
    void ActFallingDeath();
    void ActForcedDeath();
    void ActShatterDeath();
    void ActDeath();
    void ActDisappear();
    void FixedAimFrame();
    void FixedFireFrame();
    void ActTurret();
    void ActCarried();
    // 30-32, 42 and 43: one body.
    void ActFlinch();
    void ActFlinchTurn() { ActFlinch(); }
    void ActFlinchHeavy() { ActFlinch(); }
    void ActStagger();
    // 51 and 52: one body.
    void ActHeldFlinch();
    void ActHeldFlinchShort() { ActHeldFlinch(); }
    void CheckStunned();
    void ActStunned();
    int FlinchSideMotion() const;
    void StartFlinch(int number, float blend, bool seq, bool cue, int escape);
    void EscapeCount(bool blend);
    // True when it started the death.
    bool FatalRule();
    int FlinchDirectionalMotion(bool* seq);
    void FlinchEnd();
    void ResetBoneScales();
    void StartDeathBurst();

    // ---- the catalogue class's members
    cDmgWk& bodyDamage() const;
    cColck& groundQuery() const;
    cColck& surfaceQuery() const;
    cObjHit& bodyVolume() const;
    cMeshCtrl& meshGroups() const;
    SoundIdList& voices() const;
    cLookAtCtrl& lookAt() const;
    cAtHit& seqAttacks(int n) const;
    cAtHit& attackB() const;

    // ---- own words
    std::int32_t canFinish = 1;
    std::int32_t defeated = 0;
    float hitFromHeading = 0.0f, hitFromAngle = 0.0f, hitFromAngleAbs = 0.0f;
    D3DXVECTOR4 hitDirection{0.0f, 0.0f, 1.0f, 1.0f};
    std::int32_t closerCount = 0;
    float spacingSq = 6.25f;
    D3DXVECTOR4 baseScale{0.7f, 0.7f, 0.7f, 1.0f};
    float playerDistSq = 16.0f;
    float playerHeight = 0.0f, playerHeightAbs = 0.0f;
    std::int32_t playerVisible = 1;
    float blockedTime = 0.0f;
    std::int32_t dormant = 0;
    D3DXVECTOR4 glowColour{0.5f, 0.5f, 2.0f, 1.0f};
    D3DXVECTOR4 driftVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    float hoverSpeed = 0.0f;
    std::int32_t lookAtActive = 0;
    D3DXVECTOR4 lookAtTarget{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t ownTimeChannel = 0;
    std::int32_t appearing = 0;
    std::int32_t airborne = 0;
    std::int32_t noInteract = 0;
    std::int32_t keepAlive = 0;
    std::int32_t tilted = 0;
    float moveHoldTimer = 0.0f;
    std::int32_t counterCharge = 0;
    std::int32_t dormantVariant = 0;
    float counterCooldown = 0.0f, counterRecover = 0.0f;
    float shakeTimer = 0.0f;
    float flinchLock = 0.0f, armourTimer = 0.0f;
    std::int32_t hardMode = 0;
    float lightHitEffectTimer = 0.0f;
    float meleeCooldown = 60.0f, rangedCooldown = 60.0f;
    float slowBlend = 0.0f;
    std::int32_t meshFlag40000 = 0;
    std::int32_t attackGlow = 0, attacking = 0;
    std::int32_t loopCueA = -1, loopCueAOn = 0, loopCueB = -1, loopCueBOn = 0;
    float launchTimer = 0.0f;
    std::int32_t offerPrompt = 0;
    std::int32_t glowRising = 0;
    std::uint32_t damageStage = 0;
    float attackBPause = 0.0f;
    SeqWindow seqWindows[kSeqVolumes] = {};
    cObjRef weapons[3];
    cObjRef carrier, marker, effectObject, stunEffect;
    cObjRef summons[4];
    // The weapon the player's steal takes (its own wp0170, made by the steal).
    cObjRef heldWeapon;

    // ---- the base words the Parts name by role, kept here
    std::int32_t inReaction = 0;
    // The pull request toward the player (cleared each frame).
    std::int32_t pulled = 0;
    std::int32_t downFlag = 0;
    std::int32_t poseFlag = 0;
    std::int32_t gravityOn = 1;
    std::int32_t keepFacing = 0;
    float brightness = 1.0f;
    float alpha = 1.0f;
    std::int32_t workCount = 0;
    float workTimer = 0.0f, workTimer2 = 0.0f, workTimer3 = 0.0f, workTimer4 = 0.0f;
    // Cleared by a room script to dismiss it; 1 while it heads home.
    std::int32_t stayInBattle = 1;
    std::int32_t returningHome = 0;
    float offSurfaceTime = 0.0f;
    std::int32_t coneTime = 0;
    std::int32_t hardVariant = 0;
    float aimBlend = 0.0f;
    cMotion::Layer* aimLayerUp = nullptr;
    cMotion::Layer* aimLayerDown = nullptr;
    std::int32_t carrierDone = 0;
    std::int32_t workFlag = 0;
    // Per frame: in an airborne reaction; held in a player link action.
    std::int32_t airReaction = 0;
    std::int32_t playerLinked = 0;
    // Counts in the object list's proximity test; a death or removal clears it.
    std::int32_t markerWord = 1;
    D3DXVECTOR4 workVec{0.0f, 0.0f, 0.0f, 1.0f};
    // The actions no routine of its own starts, one bit an action: each
    // start from outside is logged once.
    std::uint32_t outsideLogged[3] = {};

private:
    cDmgWk* bodyDamage_ = nullptr;
    cColck* groundQuery_ = nullptr;
    cColck* surfaceQuery_ = nullptr;
    cObjHit* bodyVolume_ = nullptr;
    cMeshCtrl* meshGroups_ = nullptr;
    SoundIdList* voices_ = nullptr;
    cLookAtCtrl* lookAt_ = nullptr;
    cAtHit* attacks_[kSeqVolumes + 1] = {};

    ChildFanOut<3> Weapons() { return FanOut(weapons[0], weapons[1], weapons[2]); }
    // Every child but the carrier (Disable and Enable pass it by).
    ChildFanOut<10> Children()
    {
        return FanOut(weapons[0], weapons[1], weapons[2], effectObject, stunEffect, marker, summons[0], summons[1],
                      summons[2], summons[3]);
    }
};

// The object as an em0060, or null when it is none.
em0060* AsEm0060(cObj* object);
