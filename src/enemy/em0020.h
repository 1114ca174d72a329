#pragma once
// The flying serpent em0020 (and em0021, its second model): a large flyer
// with a long tail of bones 18-32, two wing cloths, the held prop wp0202 on
// bone 4 and a jaw layer that roars and spits shots. Its placement (the
// spawn record's parameter word A) decides where it starts and with which
// of its 50 actions; the spawn variant 2 makes it twelve times larger and a
// negative parameter word B takes its revival away. Its actions run through
// two constinit tables (em0020Tables.cpp); the bodies are in
// src/enemy/em0020/.
//
// Threads: its phases run on the object workers beside other enemies; it
// writes only itself and its children, reads the player, and counts the
// other members of its family on the target manager's snapshot. Its move
// to category 0 is asked for and made at the serial point.

#include "enemy/OneKillReport.h"
#include "model/cMotion.h"
#include "model/cSeqPlayer.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cEnemyObj.h"
#include "scene/cBattleSpecialEnemy.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAddMotion;
class cAtHit;
class cCloth;
class cDmgWk;
class cMeshCtrl;
class MotionNames;
class cObjHit;

class em0020 : public cCatalogueObj<cEnemyObj>, public cBattleSpecialEnemy, public cTargetFamilyMember {
public:
    using Handler = void (em0020::*)();

    static constexpr std::uint32_t kId = cBattleSpecialEnemy::kId;
    static constexpr std::uint32_t kSecondId = 0x20021;
    static constexpr std::uint32_t kEventId = 0xa0514, kSecondEventId = 0xa0515;
    // Its effect bank and cue table.
    static constexpr std::uint32_t kOwner = 0x20020;
    static constexpr std::uint32_t kHolderId = 0x2002f;
    static constexpr int kActionCount = 50;
    static constexpr int kDamageVolumes = 16;
    static constexpr int kBodyVolumes = 18;
    static constexpr int kAttackVolumes = 5;
    static constexpr int kKnockDownThreshold = 500;
    static constexpr float kNearRange = 300.0f;

    enum eAction : std::int32_t {
        kActIdle, kActTurnAround, kActFrontStrike, kActDowned, kActHighHover, kActLowHover, kActHighShot,
        kActTailSweep, kActLowShot, kActLowStrike, kActLowSweep, kActStandUp, kActReturnToPerch, kActDropToHover,
        kActFlybyRise, kActFlybyPass, kActFlybyCross, kActFlybyShot, kActPerchArrive, kActPerchA, kActPerchB,
        kActPerchHang, kActPerchIntro, kActPerchC, kActPerchD, kActSubmerge, kActSubmerged, kActSurfaceUnder,
        kActSurfaceAhead, kActSurfaceAtPoint, kActPoseHold, kActPerchE, kActPerchF, kActPoseLoop, kActPause,
        kActKnockedDown, kActFalling, kActCrashLanding, kActDownedHeavyHit, kActHighHoverHeavyHit,
        kActLowHoverHeavyHit, kActDropA, kActDropB, kActRide, kActFinisher, kActKillScene, kActDeathA, kActDeathB,
        kActDefeat, kActVanish,
    };

    // After a skipped snake event: placed word raised, action 23 (A) or 24
    // (B) with parameter 3, put at its fighting start.
    static constexpr std::int32_t kSkipActionA = kActPerchC, kSkipActionB = kActPerchD;
    // Its side of the player's holds (299, 300), started by the entries:
    // the hold's phase passed on (linkState 2 lets 299 go on from its
    // waiting motion) and the companion hold let go (linkSignal 2 ends 300),
    // both queued for the player.
    static constexpr std::int32_t kHoldAction = kActRide, kCompanionHoldAction = kActFinisher;

    em0020(const ObjClass& cls, std::byte* storage);
    ~em0020() override;

    // ---- the virtual table, in slot order
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 for another id, without its model or motion
    // layers.
    int Init() override;
    // The holder and the weapon, then the placement.
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;
    // Its table's entries 41-46 (the water's) are silent off water; entry
    // 35 adds the splash or the dust.
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    // The player (or its bone 0) within 2 units of bone 0, 2, 4 or 18-31,
    // across and up, in the player's frame.
    int IsNearPlayer() override;
    int IsTargetable() override { return hp > 0 ? 1 : 0; }
    int IsCaughtFromAfar() override { return hp > 0 && (downed != 0 || hoverHigh != 0 || hoverLow != 0) ? 1 : 0; }
    int IsDefeated() override { return defeated; }
    int IsDownedLast() const final;
    std::uint32_t GetFamilyFlag() override { return static_cast<std::uint32_t>(airborne); }

    // ---- the entries from outside
    static void TakeSkipPlaceA(cGameObj* snake);
    static void TakeSkipPlaceB(cGameObj* snake);
    // A one-kill taken: reported with its pose.
    void OnOneKill() { OneKillReport::Report(this); }
    static void PassHoldPhase(cGameObj* player);
    static void LetGoCompanionHold(cGameObj* player);
    // Room scripts: the three fly-bys.
    void StartScene(int action);

    bool IsSecond() const { return objId == kSecondId || objId == kSecondEventId; }

    // ---- the frame (em0020Frame.cpp)
    void SetDisabled(int disable);
    // The family's members within 300 of the player (the snapshot's).
    static int CountNearPlayer();
    void BeginFrame();
    // 1 when it started an action (or played a flinch).
    int OnHit(cDmgWk& volume);
    static int HitCue(int type, bool slowMotion);
    void PlayHitSe(int type);
    void CheckLowHp();
    void UpdateTimedState();
    void AlignUpAxis();
    void SetupMeshGroups();
    void UpdateMeshGroups();
    void UpdateLoopSound();
    void PlayFlinch(int motion);
    void ApplyPlacement();

    // ---- decisions (em0020Decisions.cpp)
    void Dispatch();
    void CheckNone() {}
    void CheckIdle();
    void CheckFall();
    // The six identical Checks of the fall family stay separate entries.
    void CheckFallDowned() { CheckFall(); }
    void CheckFallStandUp() { CheckFall(); }
    void CheckFallReturn() { CheckFall(); }
    void CheckFallDrop() { CheckFall(); }
    void CheckFallKnocked() { CheckFall(); }
    void CheckFallCrash() { CheckFall(); }
    void CheckHighHover();
    void CheckLowHover();
    void CheckSubmerged();
    void CheckFalling();
    void CheckRideMash();
    // The five probes to the body's right are free (a tail sweep has room).
    int RightSideFree();
    // The fixed surfacing point nearest the player (placements 7, 8: theirs).
    D3DXVECTOR4 FixedSurfacingPoint(float* yaw);
    // The player's place in the body's frame (w 0).
    D3DXVECTOR4 PlayerLocal();

    // ---- attacks and the jaw (em0020Attacks.cpp)
    void UpdateSeqAttacks();
    void SetBodyAttacks(int list);
    void FireShot(int mode);
    int CheckRoar();
    void UpdateJaw();
    void UpdateSkimEffect();
    void UpdateSpeedUpEffect();
    // The attack's enhanced choice: difficulty 3 or 4, or the timed state.
    int EnhancedChoice() const;
    void Aim();
    void ActFrontStrike();
    void ActHighShot();
    void ActTailSweep();
    void ActLowShot();
    void ActLowStrike();
    void ActLowSweep();
    // ---- movement (em0020Moves.cpp)
    void ActIdle();
    void ActTurnAround();
    void Hover(bool high);
    void ActHighHover();
    void ActLowHover();
    void ActDropToHover();
    void ActPause();
    // A wall within the radius of the bone (plus the turned offset) pushes
    // the body out; 1 when there was one.
    int PushBoneOutOfWalls(int bone, float radius, const D3DXVECTOR4& offset);
    void StartOwnEffect(int effect);

    // ---- perches (em0020Perches.cpp)
    void ActReturnToPerch();
    void ActPerchArrive();
    void ActPerchIntro();
    // The body of the seven perch loops.
    void Perch();
    void ActPerchA();
    void ActPerchB();
    void ActPerchHang();
    void ActPerchC();
    void ActPerchD();
    void ActPerchE();
    void ActPerchF();

    // ---- set pieces (em0020Scenes.cpp)
    void Flyby();
    void ActFlybyRise();
    void ActFlybyPass();
    void ActFlybyCross();
    void ActFlybyShot();
    void ActPoseHold();
    void ActPoseLoop();

    // ---- the ride and the finisher with the player (em0020Ride.cpp)
    void OfferPlayerMoves();
    // The player's 299 and 300 entries start 43 and 44 through these.
    void EnterPairedAction(int action, int step) override;
    void BeginRide();
    void BeginFinisher();
    void CreatePairedProps();
    void SyncPairedProps(int mode);
    void CreatePlayerProp();
    void SetPairedPropSpeed(float speed);
    // The ride's spot of the table (0 start, 1 release, 2 final) nearest
    // the ride's start place, with the yaw rule; false for a placement
    // without spots (the body stays).
    bool RideSpot(int table, D3DXVECTOR4* at, float* yaw);
    // The body onto the spot, and the player queued to take its frame.
    void MoveToSpot(int table);
    void GivePlayerFrame();
    // The player's sequence answer (ride: the link state; finisher: the
    // link signal), queued.
    void AnswerPlayer(int value, bool finisher);
    // The mash speed after one frame of the struggle, held or not.
    static float StepMashSpeed(float speed, bool held);
    void HoldSequenceFrame();
    void ActRide();
    void ActFinisher();
    void ActKillScene();

    // ---- under water (em0020Dives.cpp)
    void ActSubmerge();
    void ActSubmerged();
    void Surface(bool ahead);
    void ActSurfaceUnder();
    void ActSurfaceAhead();
    void ActSurfaceAtPoint();

    // ---- brought down, deaths (em0020Downs.cpp)
    D3DXVECTOR4 KnockDownTarget();
    void Slide(float fraction);
    void ActKnockedDown();
    void ActFalling();
    void ActCrashLanding();
    void RevivalCheck();
    void ActDowned();
    void ActStandUp();
    void ActDownedHeavyHit();
    void HoverHeavyHit(bool high);
    void ActHighHoverHeavyHit();
    void ActLowHoverHeavyHit();
    void Drop(int number);
    void ActDropA();
    void ActDropB();
    void StartGlow();
    // Bone 0's place, or the body's without it.
    D3DXVECTOR3 HeadOrBody();
    void Death(bool second);
    void ActDeathA();
    void ActDeathB();
    void EndFrame();
    void ActDefeat();
    void ActVanish();
    // A segment from 1 above to 1 below the body meets water.
    int IsOverSurface();
    void RetireChildren();

    // Where its motions are: "em002f.dat\em0020_NNN".
    static const MotionNames& Motions();
    // The motion "em002f.dat\em0020_NNN" on the body (its sequence _k when
    // k >= 0); 0 when the pack lacks it (the motion then reports its end).
    int PlayBody(int number, float blend, int seq = -1, std::uint32_t playFlags = 0, float start = 0.0f);
    int PlayOn(cMotion& player, int number, float blend);
    // The body motion's step; 1 at its end.
    int StepBody();

    // ---- the action tables
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];

    // ---- the catalogue class's members
    // Inline: the hit intake walks all sixteen every frame.
    cDmgWk& damageVolume(int n) const { return *damageVolumes_[n]; }
    cObjHit& bodyVolume(int n) const;
    cCloth& cloth(int n) const;
    cMotion& jawMotion() const;
    cMotion& secondMotion() const;
    cMotion& thirdMotion() const;
    cAddMotion& roarLayer() const;
    cAddMotion& flinchLayer() const;
    cAtHit& bodyAttack(int n) const;
    cAtHit& seqAttack(int n) const;
    cMeshCtrl& meshCtrl() const;

    // ---- own words
    std::int32_t placement = 0;
    std::int32_t defeated = 0;
    struct cLastHit {
        float angle = 0.0f, relative = 0.0f, relativeAbs = 0.0f;
        std::int32_t type = 11;
        D3DXVECTOR4 contact{0.0f, 0.0f, 1.0f, 1.0f};
    } lastHit;
    std::int32_t closerTargets = 0;
    float spacing = 1.44f;
    D3DXVECTOR4 spawnUp{0.0f, 1.0f, 0.0f, 0.0f};
    D3DXVECTOR4 groundUp{0.0f, 1.0f, 0.0f, 0.0f};
    float playerDistSq = 25.0f;
    float playerHeight = 0.0f, playerHeightAbs = 0.0f;
    float roarCooldown = 180.0f;
    std::int32_t channel1Request = 1;
    std::int32_t bodyAttackA = 0, bodyAttackB = 0;
    float bodyAttackValue = 0.0f;
    std::int32_t airborne = 0;
    float airborneTime = 0.0f;
    // Placement 1, 5, 2/3, 7/8, 10/11, 12.
    std::int32_t placementFlags[6] = {};
    std::int32_t knockDownEnabled = 0;
    std::int32_t reviveAllowed = 0;
    std::int32_t reviveCount = 0;
    std::int32_t noHitNotify = 0;
    std::int32_t downed = 0;
    float downTimer = 0.0f;
    std::int32_t hoverHigh = 0, hoverLow = 0;
    std::int32_t heavyFlinchHigh = 0, heavyFlinchLow = 0;
    float phaseTimer = 0.0f;
    std::int32_t perching = 0;
    float speedUpTimer = 0.0f;
    float perchCooldown = 900.0f;
    std::int32_t speedUpEffectOn = 0;
    std::int32_t speedUpNear = 0, speedUpAlways = 0;
    float skimCooldown = 0.0f;
    std::int32_t category0Request = 0;
    std::int32_t nearCount = 0;
    float offerCooldown = 0.0f;
    std::int32_t jawStep = 0;
    float jawTimer = 0.0f;
    std::int32_t roarLatch = 0;
    std::int32_t flinchPlaying = 0;
    std::int32_t jawActive = 0;
    std::int32_t secondMotionActive = 0;
    float mashSpeed = 1.0f;
    float mashAccumulator = 0.0f;
    std::int32_t mashStage = 0;
    float mashInterval = 90.0f;
    std::int32_t mashSlot = 0;
    // The ride's start place (the spots are the nearest to it).
    D3DXVECTOR4 rideStart{0.0f, 0.0f, 0.0f, 1.0f};
    cMotion::Layer* finisherLayer = nullptr;
    // The ride's hits on the body (the struggle's 50s and the last one).
    std::int32_t rideHits = 0;
    std::int32_t loopSound = 0;
    std::int32_t loopEffectOn = 0;
    std::int32_t damageAccumulator = 0;
    std::int32_t knockDownThreshold = kKnockDownThreshold;
    float speedFactor = 1.0f;
    std::int32_t meshGroupFlags[2] = {};
    float lookAtFrames = 0.0f;
    std::uint32_t lowHpState = 0;
    // The idle's two turn layers (left, right) and their weight, -1..1.
    cMotion::Layer* turnLayers[2] = {};
    float turnWeight = 0.0f;
    std::int32_t glowRunning = 0;
    float glow = 1.0f;
    // The stay-in-battle word: a room script clears it to dismiss it.
    std::int32_t presence = 1;
    // The per-frame busy word (knock-down, downed and sequence actions).
    std::int32_t busy = 0;
    std::int32_t shotPending = 0;
    cObjRef holder;
    cObjRef weapon;
    cObjRef pairedProps[3];
    cObjRef playerProp;
    SeqWindow windows[kAttackVolumes] = {};
    // The action scratch: a second timer and the move offset.
    float actionTimer = 0.0f;
    float workTimer = 0.0f;
    std::int32_t workWord = 0;
    D3DXVECTOR4 moveOffset{0.0f, 0.0f, 0.0f, 0.0f};

private:
    cDmgWk* damageVolumes_[kDamageVolumes] = {};
    cObjHit* bodyVolumes_[kBodyVolumes] = {};
    cCloth* cloths_[2] = {};
    cMotion* motions_[3] = {};
    cAddMotion* layers_[2] = {};
    cAtHit* attacks_[2 * kAttackVolumes] = {};
    cMeshCtrl* meshCtrl_ = nullptr;
};

// The object as an em0020 (either model), or null when it is none.
em0020* AsEm0020(cObj* object);
