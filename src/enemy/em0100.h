#pragma once
// The colosseum boss em0100 and its heads em0102 (head A, 0x20102 and the
// scene prop es0701) and em0103 (head B, 0x20103 and es0702): one head
// class by id. The boss can be hurt only through its heads until its final
// phase; its hit points stop at floors that depend on how many heads are
// broken. Its 62 actions run through ObjActionTable; the frame, the hits,
// the movement and the heads are in src/enemy/em0100/.
//
// Room 0x150's operations (StartColosseumMode ... BossState) are the
// boss's own under the names the room calls: they forward to its members
// and read its room signal, room message and rise-done words. The camera
// reads the boss's own record.
//
// Threads: its phases run on the object workers; the boss writes only
// itself, its parts through their command queue and its own bones (the
// heads' bones are copied in its PostUpdate, after the parts' Update);
// writes into the player and the anchor go through ObjCommandQueue.

#include "obj/cEnemyPart.h"
#include "gimmick/gm0110.h"
#include "model/cSeqPlayer.h"
#include "obj/MotionNames.h"
#include "obj/ObjCameraRecord.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class EspHandle;
class cAtHit;
class cCloth;
class cColck;
class cDmgWk;
class cMeshCtrl;
class cGameObj;
class cObjHit;
class em0102;
struct ObjSpawnInfo;
struct HitInfo;

class em0100 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0100::*)();

    static constexpr std::uint32_t kId = 0x20100;
    static constexpr std::uint32_t kOwner = 0x20100;
    static constexpr int kActionCount = 62;
    static constexpr std::int32_t kStartHp = 150000;
    static constexpr std::int32_t kFloorTwoHeads = 110000, kFloorOneHead = 50000, kFloorNoHead = 15000;
    static constexpr std::int32_t kRaiseTwoHeads = 120000, kRaiseOneHead = 60000;
    static constexpr std::int32_t kStaggerDamage = 10000, kPartReactDamage = 250;
    static constexpr int kDamageVolumes = 15, kPushVolumes = 15, kCloths = 3, kAttackVolumes = 10;
    static constexpr int kDebrisSlots = 13;
    static constexpr int kHeadBoneA = 38, kHeadBoneB = 40;
    // em0101's damage state (1 at hp 15000 or less, 2 at 1 or less).
    static constexpr std::int32_t kCommandDamageState = 0x7e21;
    // em0104's aim word (float bits) and the player's link signal (1 head
    // A holds it, 2 head B), through their command queues.
    static constexpr std::int32_t kCommandPartAim = 0x7e25, kCommandLinkSignal = kPlayerLinkSignal;
    // The hold's last step gives up after this many frames without a linked
    // player.
    static constexpr std::int32_t kUnlinkedFrames = 15;

    // The room's names.
    static constexpr std::int32_t kColosseumAction = 39;
    static constexpr std::int32_t kRestartHp = 50000, kRetryHp = 90000;
    static constexpr std::int32_t kColosseumState = 4;
    static constexpr std::int32_t kTripleStruggle = 52, kTripleStruggleB = 53, kStruggle = 54;

    // The parts, in the order the forwarding operations take them.
    enum ePart : std::size_t {
        kPartEm0101, kPartHeadA, kPartHeadB, kPartEm0104, kPartEm0105, kPartWeapon, kPartStunA, kPartStunB,
        kPartEt0011, kPartAnchorSide, kParts
    };
    enum eAction : std::int32_t {
        kActGroundIdle = 0, kActFarRepeat = 1, kActTurn = 2, kActHeadShots = 3, kActSideStrikeA = 4,
        kActSideStrikeB = 5, kActBodyStrikeA = 6, kActBodyStrikeB = 7, kActMidAttack = 8, kActHeadAttack = 9,
        kActShortAttack = 10, kActLongSweep = 11, kActCloseSweep = 12, kActRoar = 13, kActHeadCatch = 14,
        kActCatchHold = 15, kActCatchHoldRaised = 16, kActStrongAttack = 17, kActFarLunge = 18, kActFarSweep = 19,
        kActRaise = 20, kActRaisedIdle = 21, kActRaisedMove = 22, kActPlatformDive = 23, kActDrop = 24,
        kActLanding = 25, kActRaisedShots = 26, kActSeizePlatform = 27, kActProbeA = 28, kActProbeB = 29,
        kActProbeC = 30, kActSettle = 31, kActHighAttack = 32, kActLedgeAttack = 33, kActPerchClimb = 34,
        kActPerchPose = 35, kActCeilingStrike = 36, kActPerchWait = 37, kActLeavePerch = 38, kActFinalIdle = 39,
        kActFinalPose = 40, kActFinalBodyA = 41, kActFinalPartA = 42, kActFinalBodyB = 43, kActFinalPause = 44,
        kActFinalFollowUp = 45, kActSummon = 46, kActFinalPartB = 47, kActFinalBodyC = 48, kActDropAttack = 49,
        kActClimbBack = 50, kActFinalBlowOffer = 51, kActHeadGrabA = 52, kActHeadGrabB = 53,
        kActStaggerGrabA = 54, kActStaggerGrabB = 55, kActFinalBlow = 56, kActRecoverPose = 57, kActHeld = 58,
        kActStagger = 59, kActAirStagger = 60, kActEnd = 61,
    };
    static constexpr ObjSeqRumble kSeqRumble[] = {{25, 0.6f}, {26, 0.2f}};
    // The linked sequences' rumble (52-55), in slow motion too.
    static constexpr ObjSeqRumble kLinkedRumble[] = {{30, 1.0f}, {31, 0.2f}};

    em0100(const ObjClass& cls, std::byte* storage);
    // The held artefact's show hold (kEnemyShowHold): the word takes the
    // value and the own time factor blends to 0.01 over 1000 frames.
    void TakeShowHold(std::int32_t value);
    std::int32_t showHoldWord = 0;
    ~em0100() override = default;

    static const MotionNames& Motions();

    // ---- the virtual table, in slot order
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 when its model or motion layers do not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    // The second and third cloths (the first steps in Update).
    void UpdateCloth() override;
    void Disable() override { SetDisabledAll(1); }
    void Enable() override { SetDisabledAll(0); }
    void UpdateFade() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override
    {
        static_cast<void>(table);
        return index;
    }
    void SetFreeze(float frames) override;
    int IsFinished() override { return hp < 2 ? 1 : 0; }
    const cObjCameraRecord* CameraRecord() const override { return &cameraRecord; }
    int IsDefeated() override { return defeated; }
    // Damage through the boss's own operation leaves it one hit point: the
    // fight ends through the final blow.
    int ApplyDamage(int n, int keepAlive, int noDouble) override;
    // The player's linked entries (52-56): the first-frame word, the strong
    // attack armed; other actions as any paired enemy.
    void EnterPairedAction(int action, int step) override;

    // ---- entry points (em0100Frame.cpp)
    void SetDisabledAll(int flag);
    void ReleaseParts();
    // The per-frame reset (also the cut-scene copy's frame).
    void BeginFrame();
    // The steps under the names the figure's frame calls them.
    void ResetFrameState() { BeginFrame(); }
    void AlignToSurface() { FollowGround(); }
    // hp 0, the defeated mesh group.
    void ForceDefeat();
    // Head B's effect killed and the head broken; hp 90000.
    void LoseHeadB();
    // Once, with an anchor: the final stance on it (keepHp 1: hp 50000).
    void EnterFinalPhase(cGameObj* anchor, int keepHp);
    // What both final-phase entries share: the phase word, action 39, the
    // timer, the heads' effects ended, the parts told.
    void BeginFinalStance();
    // The final stance where the boss stands (no anchor: it keeps no place
    // and never drops); the heads break through their queues.
    void EnterFinalStanceHere();
    // "[DEV_EM0100_FINAL] n": the final stance after n of the boss's frames
    // (-1 never); "[DEV_EM0100_DROP_FALL] f": the drop's fall limit.
    std::int32_t devFinalFrames = -1, framesRun = 0;
    // The player's re-entry: the stand-by word cleared; outside a perch
    // action and the final phase the raised idle from its last frame.
    void ResetToRaisedIdle();
    // The raise request of the hit points and the heads now.
    int RaiseRequestNow() const;
    // The head in slot A (0) or B (1) while it stands, else null; a live
    // head is one that is not broken.
    em0102* Head(int which) const;
    em0102* LiveHead(int which) const;
    int BrokenHeads() const;
    // The floors of the heads and the final phase on hp (not the finished
    // word).
    void ApplyHpFloors();
    void UpdateTimedState();
    // Meshes 1 and 2 in group 0, 1 in group 1, 5 in group 2 of the first
    // mesh-control block; group 2 (and em0105 hidden) once hp is 0.
    void SetupMeshGroups();
    void UpdateMeshState();
    void ReportHpThresholds();
    void UpdateStunMarks();
    void OfferHeadGrab();
    void UpdateHitShake();
    // The ten window volumes of the body's sequence (none at a time scale of
    // 0.01 or less); the number built.
    int BuildSeqAttacks();
    void UpdateDebrisAttack();
    // The attack type and extra value of a body window kind.
    static int WindowType(int kind);
    static float WindowExtra(int kind);

    // ---- hits (em0100Hits.cpp)
    int OnHit(const HitInfo& hit);
    int OnArmourHit(const HitInfo& hit);
    // The sound entry of table 0x20100 for an attack kind (-1: none).
    static int HitSoundEntry(int kind, bool slowMotion);
    void PlayHitSound(int kind, const D3DXVECTOR4& position);
    // The kinds whose armour hit makes no hit stop.
    static bool ArmourKeepsPace(int kind);

    // ---- movement and effects (em0100Move.cpp)
    void UpdatePushMove();
    int FollowGround();
    void UpdatePlayerSpacing();
    // The spacing² for a count of closer targets.
    static float SpacingFor(int closer);
    int FireHeadShot(int kind);
    struct cSway {
        float timer = 0.0f, phase = 0.0f, amplitude = 0.2617994f;
    };
    void UpdateNeckSway(cSway& sway, int flag, int firstBone);
    void UpdateNeckSwayA() { UpdateNeckSway(swayA, 20, 46); }
    void UpdateNeckSwayB() { UpdateNeckSway(swayB, 21, 68); }
    void OrbitPlayer(float radius);
    void MoveToward(const D3DXVECTOR4& point, float gain, float maximum);
    void MoveTowardFlat(const D3DXVECTOR4& point, float gain, float maximum);
    static int ArenaZoneOf(float x, float z);
    int GetArenaZone() const;
    static int TowerSideOf(const D3DXVECTOR4& player);
    void FollowRaisedPath();
    int KeepFinalPosition(float depth, float height);
    int IsPlayerOnSideLedge() const;

    // ---- actions (em0100Actions.cpp: the tables and what the bodies share)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    // Whether row n still has the shared default body.
    static bool IsDefaultRow(int n);
    void RunAction();
    void CheckNone() {}
    // Logs once that the action is not built and starts the ground idle.
    void ActDefault();
    // The body motion em0100_NNN (sequence k, -1 none); 0 when missing.
    int PlayBody(int number, int k, float blend = 20.0f, std::uint32_t playFlags = 0, float start = 0.0f);
    // Action n from step 0 with the parameter.
    void StartAction(int n, int param = 0);
    // The hard variant now (difficulty 3 or 4, or the timed state), kept in
    // hardVariant; the sequence it picks.
    int ComputeHardVariant();
    int VariantSeq() const { return hardVariant != 0 ? 1 : 0; }
    int SeqFlag(int n) const { return motion.seq.TestFlagA(n) != 0 ? 1 : 0; }
    // A head motion (0 head A, 1 head B) when the head stands (live: and
    // is not broken); through the head's command queue.
    void HeadMotion(int which, int n, bool live);
    void HeadMotions(int a, int b, bool live);
    // A motion of em0101 or em0104 (their queue).
    void PartMotion(ePart slot, int n);
    // An effect of the boss's bank on the parent: held by the handle (null:
    // free), sub-variant `sub` (255 any).
    int BodyEffect(EspHandle* handle, int effect, cObj* parent, int sub);
    // The effect on the body (0) and the live heads (2, 3).
    void EffectOnBodyAndHeads(EspHandle* handle, int effect);
    // A head's effect held by its own fade handle (its queue).
    void HeadFadeEffect(int which, int effect);
    void HoldArmour() { armourHold = 2.0f; }
    // One frame of a one-motion attack: the armour hold, the motion, the
    // root motion; the ground idle at the motion's end.
    void RunOneMotionAttack();
    // The motion, the root motion; the ground idle at the motion's end.
    void RunToGroundIdle();
    // A step of a final-stance move given in the anchor's space (the
    // boss's own point there `self`): the position moved, the body's up
    // axis turned toward the anchor's axis.
    void StepInAnchorSpace(const D3DXMATRIX& root, const D3DXVECTOR4& self, const D3DXVECTOR4& step);
    // The aim layers L and R (0 none) over the body motion, weight 0.
    void AddAimLayers(int left, int right);
    struct cAimSetting {
        float clamp, k;
        bool fromBone0;
    };
    // One aiming frame toward the player: the aim angle (timer 1) at most 2
    // degrees nearer, the aim value, the layers' weights.
    void AimAtPlayer(const cAimSetting& s);
    void ApplyAimWeights();
    // The aim value into both heads' layer value and (withEm0104) em0104's
    // aim word.
    void ShareAimValue(bool withEm0104 = true);
    // The ground stance's decisions (em0100Decide.cpp).
    int ChooseGroundAttack();
    int ChooseRaisedAttack(int force);
    // The player's bearing from the boss's facing, wrapped into [-pi, pi].
    float PlayerBearing();
    void CheckGroundIdle();
    void CheckTurnCancel();
    void CheckAttackCancel();
    void CheckSideStrikeCancel();
    void CheckCatchHold();
    void CheckRaisedMove();
    void CheckPlatformDive();
    void CheckDrop();
    void CheckLanding();
    void CheckHeadGrab();
    void CheckStaggerGrab();
    void CheckAirStagger();
    // Idle, turn and roar (em0100Idle.cpp).
    void ActIdle();
    void ActTurn();
    void ActRoar();
    // The head catch (em0100Catch.cpp).
    void ActHeadCatch();
    void ActCatchHold();
    // The heads' attacks and the sweeps (em0100HeadAttacks.cpp).
    void ActHeadShots();
    void ActSideStrike();
    void ActMidAttack();
    void ActHeadAttack();
    void ActSweep();
    // The sweep's end: part 0 plays 181 (the fade-handle effects kept),
    // part 1 182 with effect 27; the long sweep's form (aimed, its layers),
    // the close one's (its heads) or the far sweep's (no layers).
    enum class eSweepEnd { kAimed, kClose, kPlain };
    void PlaySweepEnd(int part, eSweepEnd form);
    // The head (A first) whose catch the player confirmed starts the hold
    // action with it, and the player learns which (1 A, 2 B); 1 then.
    int TakeConfirmedCatch(int holdAction);
    // The raised-stance attacks (em0100RaisedAttacks.cpp): the probes 28-30,
    // the settle 31, the high attack 32.
    void RaisedAttackFrameWords();
    void ActProbeAttack();
    void ActSettle();
    void ActHighAttack();
    // The high attack's side for a percent draw (0 head A's, 1 head B's).
    int HighAttackSide(int percent) const;
    void ActLedgeAttack();
    // The platform gimmick's orders: its holder (the boss's serial), hang on
    // the holder's bone (the value) following it, and leave it thrown along
    // a heading (float bits).
    static constexpr std::int32_t kCommandPlatformSeize = gm0110::kCommandSeize,
                                  kCommandPlatformThrow = gm0110::kCommandThrow,
                                  kCommandPlatformHolder = gm0110::kCommandHolder;
    void ActSeizePlatform();
    // The point beside the tower side's ledge (towerSide 2: the far one) at
    // the player's lateral place (clamped to 20), this depth and height; the
    // target angle faces the ledge. The boss's place without a player.
    D3DXVECTOR4 GetSideTarget(float depth, float height);
    // The raised stance's alternating head shots (em0100RaisedShots.cpp).
    void ActRaisedShots();
    // The first (or next) firing step for a side: 2 head A, 4 head B, the
    // other when that head is missing or broken.
    int ShotStepFor(int side) const;
    // The hover height over the player (never below 0).
    static float RaisedShotHeight(float playerHeight, float bobPhase);
    // The raised stance's moves (em0100Raised.cpp).
    void ActRise();
    void ActRaisedIdle();
    void ActGroundMove();
    void ActPlatformDive();
    // The object system's platform strike query the dive asks every frame
    // (ObjManager::NotifyNearbyGm0111; a test gives its own).
    static void (*strikePlatforms)(const D3DXVECTOR4& point, float reach, cObj* excluded, int mode);
    void ActDrop();
    void ActLanding();
    // Both heads stand and both are broken.
    bool BothHeadsBroken() const;
    // The area push away from the boss on a player within 30 units and 5
    // in height.
    void PushPlayerAway(float strength);
    void StartNeckSways();
    int DecideRaisedWithRequest();
    void DecideRaised();
    int RaisedDropTest();
    // The ceiling-debris sequence (em0100Debris.cpp): its 13 points (slot
    // 12 the player's place), the states 0-9 run in the boss's Update.
    struct cDebrisPoint {
        float x, z;
        int variant;
        bool fixed;
    };
    static const cDebrisPoint kDebrisPoints[kDebrisSlots];
    // State 2 unless it is 2 or more already.
    void ArmDebrisSequence();
    void ClearDebrisSequence() { debrisState = 0; }
    int IsDebrisSequenceRunning() const { return debrisState > 1 ? 1 : 0; }
    void UpdateDebrisSequence();
    // One debris gimmick at the slot's point (nothing near the player but
    // in slots 0 and 12); 1 when one was made.
    int SpawnDebris(int slot);
    // Where slot's debris falls and its scale (the jitter and scale drawn);
    // 0 for a point within 15 units of the player (not slots 0 and 12), slot
    // 12 without a player, or a slot out of range.
    int DebrisPlace(int slot, D3DXVECTOR4* at, float* scale) const;
    // The debris gimmick of a draw in [0, 1]: gm0135, gm013c or gm013d.
    static std::uint32_t DebrisKind(float r);
    void PruneDebris();
    // The debris-perch actions (em0100Perch.cpp).
    static constexpr float kPerchPoint[3] = {-75.0f, 36.0f, -31.0f};
    static constexpr float kPerchHeading = 1.1641345f;
    // Frames a climb step waits to come within a unit of its point before
    // the boss is put there (0: it waits as long as it takes).
    static constexpr float kClimbStepFrames = 360.0f;
    static float climbStepLimit;
    void ActPerchClimb();
    void ActPerchPose();
    void ActCeilingStrike();
    void ActPerchWait();
    void ActLeavePerch();
    // The frame words of the perch actions (raised: 34 and 38).
    void PerchFrameWords(bool raised);
    // The final stance (em0100Final.cpp): 39-51.
    void FinalFrameWords(bool pushOff);
    void ActFinalIdle();
    void ActFinalPose();
    void ActFinalBodyAttack();
    void ActFinalPartAttack();
    void ActFinalPause();
    void ActFinalFollowUp();
    void ActSummon();
    void ActDropAttack();
    void ActClimbBack();
    void ActFinalBlowOffer();
    // The final idle's choice once it faces the player (39, step 1): the
    // action it starts.
    int ChooseFinalAction();
    // Whether the player's anchor-space x lies strictly inside the drop band.
    static bool InDropBand(float x) { return x > -30.0f && x < 20.0f; }
    // Frames the drop (49) falls without meeting the drop floor before the
    // climb back starts; 0 falls until it meets it.
    static constexpr float kDropFallFrames = 180.0f;
    static float dropFallLimit;
    int AlignOverPlayer();
    cObj* DropGroundMarker();
    cObj* SpawnEm0106();
    // Eight et0020 shards (A: variants 37-44, B: 45-52).
    void SpawnShards(int firstVariant);
    void SpawnShardsA() { SpawnShards(37); }
    void SpawnShardsB() { SpawnShards(45); }
    // The player-linked sequences (em0100Linked.cpp): 52-56.
    void LinkedFrameWords(bool armour);
    void PlaceAtOrigin();
    void ActLinkedSever();
    void ActLinkedStrike();
    void ActFinalBlow();
    // A struggle step's frame: the aim value from the player's struggle
    // weight into the layer.
    void StruggleFrame();
    // A strike window's frame: 1 at its end (or on seq flag 2 when endOnFlag2).
    int StrikeWindow(bool endOnFlag2);
    // The held, stagger and defeat actions (em0100Stagger.cpp): 57-61.
    void ActRecoverPose();
    void ActHeldDown();
    void ActStagger();
    void ActAirStagger();
    void ActDefeatEnd();
    // The stun-grab prompt of the held-down stagger: 26 head B, 25 head A,
    // 0 none.
    int OfferStunGrab();
    // Far attacks, body strikes and the strong attack (em0100Strikes.cpp).
    void ActFarRepeat();
    void ActBodyStrike();
    void ActShortAttack();
    void ActStrongAttack();
    void ActFarLunge();
    void ActFarSweep();
    void UpdateLungeScale();
    // An et0003 falling shot: index 1-4 fixed points, else at the player at
    // height 0.1 (em0100Move.cpp); 0 without a player.
    int DropShotAt(int index);

    // ---- the catalogue class's members
    cDmgWk& damageVolume(int i) const { return *damage_[i]; }
    cColck& sweepQuery() const { return *sweepQuery_; }
    cColck& groundQuery() const { return *groundQuery_; }
    cObjHit& pushVolume(int i) const { return *push_[i]; }
    cCloth* cloth(int i) const { return cloths_[i]; }
    cAtHit& windowAttack(int i) const { return *attacks_[i]; }
    cAtHit& debrisAttack() const { return *attacks_[kAttackVolumes]; }

    // ---- own words
    cPartSlots<kParts> parts;
    std::int32_t defeated = 0;
    float hitHeading = 0.0f, hitRelative = 0.0f, hitRelativeAbs = 0.0f;
    std::int32_t lastHitKind = 0;
    std::int32_t partReactDamage = 0, staggerDamage = 0;
    std::int32_t clothReset = 0;
    // em0105 was told to hide.
    std::int32_t clothHidden = 0;
    std::int32_t spacingCount = 0;
    float spacingSq = 1.44f;
    float playerDistSq = 0.0f, playerRise = 0.0f, playerRiseAbs = 0.0f;
    D3DXVECTOR4 pushVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    float gravity = 0.01f;
    std::int32_t firstFrame = 1;
    std::int32_t tipped = 0;
    float shakeTimer = 0.0f;
    float hitTilt[3] = {0.0f, 0.0f, 0.0f};
    float armourHold = 0.0f;
    float recoilTimer = 0.0f;
    // The per-frame words (BeginFrame clears them; the actions set them).
    std::int32_t raisedStance = 0, grabOffer = 0, sequenceBusy = 0, roomSignal = 0, fadeOverride = 0;
    std::int32_t noReset = 0, noStaggerA = 0, noStaggerB = 0, grabWord = 0;
    std::int32_t pushEnable = 1, groundProbe = 1;
    std::int32_t strongArmed = 1;
    float strongCooldown = 0.0f, strongArmedTime = 0.0f;
    float raisedTime = 600.0f, groundTime = 0.0f;
    float raiseRequest = 0.0f;
    std::int32_t finalPhase = 0;
    std::int32_t arenaZone = 0, towerSide = 0;
    std::int32_t waypointReached[2] = {0, 0};
    std::int32_t firstUpdateDone = 0;
    float sparkInterval = 0.0f;
    float finalTimer = 0.0f;
    std::int32_t finished = 0;
    float bobPhase = 0.0f, orbitPhase = 0.0f;
    std::int32_t debrisState = 0;
    float debrisTimer = 0.0f;
    std::int32_t debrisCounter = 0;
    float actionTimers[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float debrisAttackTimer = 0.0f;
    std::uint32_t reportBits = 0;
    cMotion::Layer* layerA = nullptr;
    cMotion::Layer* layerB = nullptr;
    float layerWeight = 0.0f;
    cSway swayA, swayB;
    // Set from outside by an arena gimmick: the boss stands by (inactive).
    std::int32_t standBy = 0;
    std::int32_t deflectWord = 0;
    float alpha = 1.0f, colourLevel = 1.0f;
    cObjRef platformLink, heldPlatform;
    cObjRef debris[kDebrisSlots];
    cObjRef anchor;
    // The room message word the boss room's script reads (4 in the final
    // phase), written by the boss's own frame.
    std::int32_t roomMessage = 0;
    std::int32_t onAnchor = 0;
    SeqWindow seqWindows[kAttackVolumes] = {};
    // The action work words: timer 1 (the aim angle of the aiming actions),
    // timer 2 (the lunge scale), counter 1 and flag 1; the bodies set what
    // they read at their start.
    float workTimer[2] = {0.0f, 0.0f};
    std::int32_t workCounter[2] = {0, 0};
    std::int32_t hardVariant = 0;
    float aimValue = 0.0f, sharedAim = 0.0f;
    // Per-frame words of the actions: the catch hold (no stagger), the
    // strike view the camera reads, the body's sequence attacks held.
    std::int32_t catchHold = 0, strikeCamera = 0, seqAttackBlock = 0;
    // Frames the hold's last step has run without a linked player.
    std::int32_t unlinkedFrames = 0;
    // Set by the rise away with both heads broken; the room script waits
    // for it.
    std::int32_t riseDone = 0;
    // The travel point of the perch climb and the frames of its step.
    D3DXVECTOR4 moveVector{0.0f, 0.0f, 0.0f, 1.0f};
    // The side-ledge attack's goal.
    D3DXVECTOR4 goalPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float climbStepTime = 0.0f;
    // The camera preset the boss asks for this frame (6, 7, 12, 13, 15-17;
    // 0 none).
    std::int32_t cameraRequest = 0;
    // What the camera reads: the stage word of this frame's preset, and the
    // wide view while the strike-camera word is set (the end of Update).
    cObjCameraRecord cameraRecord;
    void WriteCameraRecord();
    // The final stance's words: its choices since the last 41, the pause's
    // chained attacks, the alternation of 46 and 47, the drop's fall frames.
    std::int32_t finalCounter = 0, extraAttacks = 0, alternation = 0;
    float dropFall = 0.0f;
    // Per-frame: the stagger's grabbable word (BeginFrame clears it).
    std::int32_t grabbable = 0;
    // The defeat end's shading value.
    float defeatShade = 0.0f;
    // The type-15 prompts shown (after the final-blow window, after a slow
    // motion in the perch wait); the defeat end's start logged once.
    std::int32_t prompts15Shown = 0, endLogged = 0, dropLimitLogged = 0, offerLogged = 0;
    // The prompt the boss offered this frame (23-27, 0 none; BeginFrame
    // clears it), the em0106 summoned and a refused summons logged.
    std::int32_t offeredPrompt = 0, summons = 0, summonLogged = 0;
    // How the sever makes its falling head copy and the final blow its
    // prop (the object manager's Create; a test world without load areas
    // gives its own).
    static cObj* (*makeObject)(std::uint32_t id, const ObjSpawnInfo* spawn, int category);
    // The sever's falling head copy; the final blow's prop refusal logged.
    cObjRef fallingHead;
    std::int32_t propLogged = 0;
    std::uint32_t enteredActions[2] = {};
    std::uint32_t defaultLogged[2] = {};

    // ---- room 0x150's operations (em0100.cpp), on an em0100 (anything
    // else is passed over). The room reads, at its own Update: the zone on
    // while the boss raises its room signal, off once its room message
    // word is the final phase's; the colosseum asked for by the rise-done
    // word; the boss state is the room message word (1 once a head was
    // severed, 4 in the final phase).
    static void StartColosseumMode(cGameObj* boss, cGameObj* platform, int restart);
    static void ResetForRetry(cGameObj* boss);
    static void OnEventEnd(cGameObj* boss);
    static int ZoneOn(cGameObj* boss);
    static int ZoneOff(cGameObj* boss);
    static int ColosseumRequested(cGameObj* boss);
    static int BossState(cGameObj* boss);
    // The room's resets for a retry (ResetForRetry).
    std::int32_t retries = 0;
    // Its side of the player's struggles 308-312: actions 52-56. The step
    // follows the player's linkState (52 and 53: 4, 8 and 12 for 1, 2 and
    // 3; 54 and 55: 2 for 1), and is only ever raised; the Checks of 52-55
    // take the same rule.
    static void FollowLinkState(cGameObj* boss, int linkState);
    // The step of a linked action (52-55) for the player's link signal:
    // never lower than the step given.
    static int LinkedStepFor(int action, int step, int linkState);
    // The player set down after its arena hold (387).
    static void ReleaseAfterHold(cGameObj* boss, const D3DXVECTOR4& player);
    static int releases;

private:
    cDmgWk* damage_[kDamageVolumes] = {};
    cColck* sweepQuery_ = nullptr;
    cColck* groundQuery_ = nullptr;
    cObjHit* push_[kPushVolumes] = {};
    cCloth* cloths_[kCloths] = {};
    cAtHit* attacks_[kAttackVolumes + 1] = {};
    cMeshCtrl* meshCtrl_ = nullptr;
};

// A head of em0100: head A (0x20102, es0701 0xb0701) or head B (0x20103,
// es0702 0xb0702). The boss commands its motions by number; the head keeps
// its hit records for the boss to read and its broken word.
class em0102 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kIdA = 0x20102, kIdB = 0x20103, kPropA = 0xb0701, kPropB = 0xb0702;
    static constexpr int kDamageVolumes = 5, kAttackVolumes = 10, kPushVolumes = 7, kMotions = 161;
    static constexpr std::int32_t kHp = 1000;
    // The boss's command of a head motion.
    static constexpr std::int32_t kCommandMotion = 0x7e20;

    em0102(const ObjClass& cls, std::byte* storage);
    ~em0102() override = default;

    // 0 for none of the four ids, 1 head A, 2 head B.
    static int SideOf(std::uint32_t id);
    bool IsHeadB() const { return SideOf(objId) == 2; }
    // Head A's and head B's motion sets, both in "em0102.dat".
    static const MotionNames& MotionsA();
    static const MotionNames& MotionsB();

    int Init() override;
    void CreateChildren() override { SetMeshFlag10(1); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Disable() override { flags.fetch_or(kFlagDisabled); }
    void Enable() override { flags.fetch_and(~kFlagDisabled); }
    // Both cloths step here (not while objects are frozen).
    void UpdateCloth() override;
    cCloth* cloth(int i) const { return cloths_[i]; }
    // Events 25, 26 and 87 (not for argument 1) need the palettes of meshes
    // 0-2: the number of meshes asked to build them.
    void OnEventBegin(int argument) override;
    int BuildEventPalettes(int argument, int event);
    void OnEventEnd(int argument) override;
    // 1 while the head has hit points and its reference bone (8).
    int AcceptsCounter() const;

    // A motion row of the table (for the tests): the file's set (2 em0102,
    // 3 em0103, 0 none) and number, the sequence's set and k (-1 none), the
    // blend, the flags (kOwnFlags: the head's, kOwnHeld: the head's without
    // 0x20 and with 0x40), the layers' set and numbers (0 none).
    static constexpr std::uint32_t kOwnFlags = 0x1000, kOwnHeld = 0x2000;
    struct cMotionRow {
        int set = 0, number = 0, seqSet = 0, k = -1;
        float blend = 20.0f;
        std::uint32_t flags = kOwnFlags;
        int layerSet = 0, layerA = 0, layerB = 0;
        bool singleLayer = false;
    };
    static cMotionRow RowOf(int n);
    // The flags a row plays with for a head side (1 A, 2 B).
    static std::uint32_t FlagsOf(const cMotionRow& row, int side);
    // Starts head motion n (0-160); 0 when it played nothing.
    int PlayMotion(int n);
    // The motion after an ended one: -1 holds, -2 the vanish timer (a
    // severed copy), else the number.
    static int NextAfterEnd(int side, int n, bool severed);
    // The two layer weights of motion n for the boss's layer value; 0 when
    // motion n leaves its layers' weights alone.
    static int LayerWeights(int n, float value, float* a, float* b);
    void Break();
    void SetWoundA() { woundA = 1; }
    void SetWoundB() { woundB = 1; }
    int MeshGroup() const { return broken != 0 ? 4 : woundB != 0 ? 3 : woundA != 0 ? 1 : 0; }
    // The five mesh groups; the wound and broken words cleared.
    void SetupMeshGroups();
    void ApplyMeshState();
    // The first of the weak volumes (0, 1) / armour volumes (2-4) that is
    // hit, else null.
    cDmgWk* GetWeakHit();
    cDmgWk* GetArmourHit();
    int BuildSeqAttacks();
    static int WindowType(int kind);
    static float WindowExtra(int kind);
    static int WindowFilter(int kind) { return kind == 3 ? 4 : 0; }
    // The boss's commands besides a motion: the layer value (float bits),
    // an effect held by the head's own fade handle, the catch confirmed by
    // the player's hit reaction.
    static constexpr std::int32_t kCommandLayerValue = 0x7e22, kCommandFadeEffect = 0x7e23,
                                  kCommandCatchConfirmed = kCatchConfirmedCommand;
    // The linked sequences' wounds (value 1 wound A, 2 wound B) and the
    // sever's break.
    static constexpr std::int32_t kCommandWound = 0x7e2d, kCommandBreak = 0x7e2e;
    // The player's hit reaction marks the head whose attack caught it; the
    // word changes at the head's next Update.
    static void ConfirmCatch(cObj* head);
    void ApplyCommand(std::int32_t command, std::int32_t value);

    cDmgWk& damageVolume(int i) const { return *damage_[i]; }
    cAtHit& windowAttack(int i) const { return *attacks_[i]; }

    // The last motion played: its number, file set and number, flags and
    // blend.
    struct cPlayed {
        int n = -1, set = 0, number = 0;
        std::uint32_t flags = 0;
        float blend = 0.0f;
    };
    cPlayed played;
    std::int32_t motionEnded = 0;
    std::int32_t woundA = 0, woundB = 0, broken = 0;
    float vanishTimer = 0.0f;
    cMotion::Layer* layerA = nullptr;
    cMotion::Layer* layerB = nullptr;
    float layerValue = 0.0f;
    std::int32_t catchConfirmed = 0;
    // A severed copy (spawn word 1): drives no bone of the boss, vanishes
    // after its last motion.
    std::int32_t severed = 0;
    SeqWindow seqWindows[kAttackVolumes] = {};
    cPartBonePair headBone[1] = {{1, em0100::kHeadBoneA}};

private:
    cMeshCtrl* meshCtrl_ = nullptr;
    cDmgWk* damage_[kDamageVolumes] = {};
    cAtHit* attacks_[kAttackVolumes] = {};
    cObjHit* push_[kPushVolumes] = {};
    cCloth* cloths_[2] = {};
};

// The room's name of head A's idle: em0102::PlayMotion (0) on a head.
class em0102Part {
public:
    static constexpr const char* kIdleMotion = "em0102.dat\\em0102_000.mot";
    static constexpr float kIdleBlend = 20.0f;

    static void PlayIdle(cGameObj* part);
    static int idles;
};

em0100* AsEm0100(cObj* object);
em0102* AsEm0102(cObj* object);
