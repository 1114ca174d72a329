#pragma once
// The arena boss em0600 and its pieces. It stands at the centre of a
// spherical arena (ArenaSphere.h) and fights through seven limbs em0601 on
// its bones 100-106 (each with two faces em060c), a held weapon and the
// companions it makes. Its 31 actions run through ObjActionTable (a check
// table and a body table); the body actions 0 and 3-6 are here
// (em0600Decide.cpp), the others run the idle until they are built. Its
// hits (em0600Hits.cpp) share the damage between a limb and the body and
// hold the body above the floor of its phase; `phase` is also the number of
// unsealed limbs.
//
// Threads: its phases run on the object workers. The body writes its limbs
// and faces only through their command queues and reads the limb hit
// points it keeps itself; the player through its commands (Player.h).

#include "enemy/common/MotionTablePart.h"
#include "model/cMotion.h"
#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraRecord.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>
#include <span>

class cAddMotion;
class cAtHit;
class cCloth;
class cCollider;
class cDmgWk;
class cGameObj;
class cHitScr;
class cMeshCtrl;
class cObjHit;
class em0601;
class em060c;
struct HitInfo;

// The commands the body queues to its limbs and a limb to its faces.
namespace Em0600Commands {
enum : std::int32_t {
    // Limb: its part hit points (both words), damage taken, break, seal
    // state (1 seal, 0 unseal; 3 request a seal flash, 2 an unseal flash),
    // a motion, lock flags, a hit reaction (0 plain, 1 special), targetable.
    kSetPartHp = 0x7e50,
    kPartDamage,
    kBreak,
    kSeal,
    kPlayMotion,
    kLockFlags,
    kPartHit,
    kTargetable,
    // Face: a look (value: FaceLook), a motion by type, the pattern look.
    kFaceLook,
    kFaceMotion,
    kFacePatternLook,
    kFaceBlink,
    kFaceAlpha,
    kFaceColour,
    // Limb: its pattern word (the value).
    kLimbPattern = 0x7e85,
};
} // namespace Em0600Commands

class em0600 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0600::*)();

    static constexpr std::uint32_t kId = 0x20600, kOwner = 0x20600;
    static constexpr std::uint32_t kLimbId = 0x20601, kWeaponId = 0x30204;
    // What it makes: the captive (em0604; em060f for variant class 1), the
    // thrown pair (em0605 or em0610, and em0607), the finale's em0606, the
    // rim guardian em0608, pods em060a and em0611, the sentries em060b, the
    // rim posts gm00d0, the set pieces gm055e/gm055f, the shots et0003, the
    // finale's et0068 and the scene prop es0141.
    static constexpr std::uint32_t kEm0604 = 0x20604, kEm060f = 0x2060f, kEm0605 = 0x20605, kEm0610 = 0x20610,
                                   kEm0607 = 0x20607, kEm0606 = 0x20606, kEm0608 = 0x20608, kEm060a = 0x2060a,
                                   kEm060b = 0x2060b, kEm0611 = 0x20611, kGm00d0 = 0x500d0, kGm055e = 0x5055e,
                                   kGm055f = 0x5055f, kEt0003 = 0x60003, kEt0068 = 0x60068, kEs0141 = 0xb0141;
    static constexpr int kActionCount = 31;
    static constexpr int kLimbs = 7, kDamageVolumes = 4, kBodyVolumes = 82, kAttackVolumes = 10, kArmour = 6,
                         kCloths = 5, kSetPieces = 5, kFadeSpheres = 64;
    static constexpr std::int32_t kStartHp = 92000, kStaggerThreshold = 2000;
    static constexpr int kGrabBone = 18, kWeaponBone = 75, kLockBone = 6;
    static constexpr float kSpawnReach = 60.0f;
    // The limb of each bone: limb k on kLimbBones[k].
    static constexpr int kLimbBones[kLimbs] = {100, 101, 102, 103, 105, 106, 104};
    static constexpr ObjSeqRumble kSeqRumble[] = {{25, 0.6f}, {26, 0.2f}};
    // What a limb asks of the body after its motions 4, 8 and 12 (the
    // value), queued to the body.
    static constexpr std::int32_t kLimbAsks = 0x7e5e;
    enum : std::int32_t { kAskDropA = 1, kAskDropB, kAskGroundBurst, kAskRimFlare };

    enum eAction : std::int32_t {
        kActIdle = 0, kActPairAssault = 1, kActTrioAssault = 2, kActArmCycle = 3, kActFrontBlast = 4,
        kActPodLaunch = 5, kActSummon = 6, kActStageAEnter = 7, kActStageA = 8, kActStageBEnter = 9,
        kActStageB = 10, kActStageCEnter = 11, kActStageC = 12, kActStageCReturn = 13, kActStageLeave = 14,
        kActGroundBurst = 15, kActSectorStrike = 16, kActArmOffer = 17, kActArmShake = 18, kActCaptureStart = 19,
        kActHold = 20, kActRelease = 21, kActHoldSweepLow = 22, kActHoldSweepHigh = 23, kActHoldSlam = 24,
        kActThrow = 25, kActStagger = 26, kActStaggerHit = 27, kActPhaseDrop = 28, kActThrowRecoil = 29,
        kActFinale = 30,
    };

    static const D3DXVECTOR4 ArenaCentre;
    // The floor of each phase 0-7.
    static constexpr std::int32_t kPhaseFloor[8] = {1, 10000, 18000, 26000, 38000, 56000, 68000, 76000};

    em0600(const ObjClass& cls, std::byte* storage);
    ~em0600() override = default;

    static const MotionNames& Motions();

    // ---- the virtual table, in slot order (em0600Frame.cpp)
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    const cObjCameraRecord* CameraRecord() const override { return &cameraRecord; }
    void Release() override;
    void UpdateCloth() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    // The sound range word 150 for the listed cues of its own table, 0 for
    // any other; the cue unchanged.
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    static bool IsRangedCue(int index);
    int IsPlayerGrabbable();
    // The limbs and set pieces take the freeze; the weapon, the captive and
    // the throw pair do not.
    void SetFreeze(float frames) override;
    int IsDefeated() override { return finale; }

    // ---- life (em0600Frame.cpp)
    void SetDisabled(int on);
    void ReleaseCompanions();
    void ResetFrameState();
    void UpdateActions();
    void ScrollMeshUv();
    void UpdateAttackVolumes();
    void StartAction(int n, int parameter = 0);
    // The fade's next value: -0.1 inside, +0.1 outside, in [0.3, 1]; 1
    // under the script bits.
    static float NextFade(float fade, bool inside, std::uint32_t word2);
    em0601* Limb(int k) const;
    void PushLimb(int k, std::int32_t command, std::int32_t value);
    void PushLimbs(std::int32_t command, std::int32_t value);
    // Part motion n on every present limb.
    void PlayLimbMotion(int n) { PushLimbs(Em0600Commands::kPlayMotion, n); }
    // Limb k's hit points (the body's copy and the limb's).
    void SetPartHp(int k, int n);
    // The body's commands: what its limbs ask.
    void ApplyCommand(std::int32_t command, std::int32_t value);

    // ---- hits, phases, seals, armour (em0600Hits.cpp)
    int TakeHit(const HitInfo& hit, int limb);
    static int HitSoundFor(int kind, bool slowMotion);
    void PlayHitSound(int kind, const D3DXVECTOR4& position);
    void PlayFlinch();
    // The armour bits the ratio hp / maximum sets over `bits` (a maximum
    // of 0 sets none), in the table's order; `started` gets the effect of
    // each bit newly set (-1 ends).
    static std::uint32_t ArmourBitsFor(std::int32_t hpNow, std::int32_t max, std::uint32_t bits, int* started);
    void CheckArmourBreaks(const D3DXVECTOR4* position);
    void SetupArmourMeshes();
    void ApplyArmourMeshes();
    void ApplyPartSeals();
    void SealOnePart(int index);
    void SwapSeals(int a, int b, int c);
    void SwapSealsNow(int a, int b, int c);
    void UpdateTimedState();
    void RestoreCheckpoint();
    void EndPhase();
    void StartStagger();
    // 1 when the limb rule of the phase ends it (phases 4-6).
    int LimbsEndPhase() const;

    // ---- decision and body actions (em0600Decide.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    void CheckIdle();
    void CheckPartReady();
    void CheckGrabLowExit();
    void CheckHoldExit();
    int ChooseAction();
    // Part assaults (em0600Assaults.cpp).
    void ActPairAssault();
    void ActTrioAssault();
    void PickCameraSideParts(int centred);
    // The sector's three limbs (lead, second, third); sector 0-6.
    static void CameraSideLimbs(int sector, int out[3]);
    // The sector of a bearing (centred: not shifted).
    static int SectorOf(float bearing, int centred);
    void PickPairPattern(int a, int b);
    void PickTrioPattern(int a, int b, int c);
    // The trio's pattern and volley of two draws (phase 7 and up: pattern 1).
    static int TrioPatternFor(float first, float second, int phaseNow, int* volley);
    void OpenPartNearPlayer();
    void FireHomingShot(int count, int origin);
    void FireArcShot(int count, int origin);
    void FireFanShot(int kind);
    void SpawnRimGuardian();
    void SpawnPods();
    // How many em0611 a pod call makes with `live` alive (3 wanted when
    // strong, else 2).
    static int PodsToMake(int live, int strong);
    void SpawnBomb();
    void SetLimbPattern(int k, int n);
    void PushLimbSet(const int* limbs, int n, std::int32_t command, std::int32_t value);
    // The stages (em0600Stages.cpp).
    void ActStageAEnter();
    void ActStageA();
    void ActStageBEnter();
    void ActStageB();
    void ActStageCEnter();
    void ActStageC();
    void ActStageCReturn();
    void ActStageLeave();
    void ActGroundBurst();
    void ActSectorStrike();
    void ActArmOffer();
    void ActArmShake();
    void StageEntry(int row);
    void StageLoop(int stageB);
    void StageCycleFrame();
    void CheckPlayerFall(int kind);
    void BouncePlayerOffRim();
    // Two spheres of 300 round the body (the second pushes along +y), both
    // off until the stages switch them.
    void CreateColliders();
    // Which colliders are on (bit 0: the first, bit 1: the second): the
    // first in stages A and B unless the slow camera cue is raised, else
    // the second in stage C.
    static int CollidersOn(int inA, int inB, int inC, int slowCue);
    void SwitchColliders();
    // The bounce record the player (its centre) heading `heading` takes,
    // -1 none.
    static int BounceRecordFor(cGameObj& player, float heading);
    void SpawnRimRing();
    void SpawnRimPosts();
    void SpawnRimSentries();
    void SpawnCentreBursts();
    void SpawnSetPieces(int layout);
    void RetireSetPieces();
    void SpawnSectorStrike(int variant);
    // The sector centre of a bearing from the body (8 sectors of 45 degrees).
    static float SectorStrikeAngle(float bearing);
    cGameObj* SpawnEt0003(int type, const D3DXVECTOR4& at, const D3DXMATRIX& rotation, float yaw = 0.0f);
    // Capture, hold and throw (em0600Capture.cpp).
    void ActCaptureStart();
    void ActHold();
    void ActRelease();
    void ActHoldSweepLow();
    void ActHoldSweepHigh();
    void HoldSweep(int high);
    void ActHoldSlam();
    void ActThrow();
    void ActThrowRecoil();
    // The sweep action 20 takes for the player's centre in the body's frame
    // (22, 23 or 0).
    static int HoldSweepFor(const D3DXVECTOR4& local);
    cGameObj* SpawnCaptive();
    void SpawnThrowPair();
    void RetireSetPiecePair();
    void ReleaseThrownPair();
    int CaptiveExpired();
    int IsPlayerInCaptiveReach();
    void UpdateCaptive();
    void RequestPrompts();
    D3DXVECTOR4 PlayerInBodyFrame() const;
    // The stagger, the phase drop and the finale (em0600Finale.cpp).
    void ActStagger();
    void ActStaggerHit();
    void ActPhaseDrop();
    void ActFinale();
    void OfferFinisher();
    struct cDropRow {
        int parameter, breakLimb, sealLimb, modeWord;
    };
    static cDropRow PhaseDropRow(int phaseNow);
    int PlayOverlay(int number);
    const cMotion* Overlay() const { return overlay_; }
    const cAddMotion* Flinch() const { return flinch_; }
    void PlayLimbMotionOn(int k, int n) { PushLimb(k, Em0600Commands::kPlayMotion, n); }
    void ActIdle();
    void ActArmCycle();
    void ActFrontBlast();
    void ActPodLaunch();
    void ActSummon();
    void TurnTowardPlayer(float rate, float maxStep);
    void ResetRotationFacingCentre();
    void KeepPlayerInArena();
    void SpawnFrontBlast();
    void LaunchPod(int kind);
    void SpawnMinion(int slot);
    void UpdateSummonEvent();
    // The hazards under the player (also what the limbs ask after their
    // motions 4, 8 and 12): exact, or moved at random unless so.
    void SpawnDropA(int exact) { SpawnDrop(0, exact); }
    void SpawnDropB(int exact) { SpawnDrop(1, exact); }
    // A drop of kind A or B (0, 1) at a scattered point near the player,
    // on the floor under it.
    void SpawnDrop(int kind, int exact);
    void SpawnGroundBurst();
    void SpawnRimFlare(int exact);
    int IsFrontBlastCooling() const { return frontBlastCooldown > 0.0f ? 1 : 0; }
    cGameObj* FindNearestLivePart();
    // The camera's record of this frame: the answers of its two queries.
    void PublishCameraWords();
    cObjCameraRecord cameraRecord;
    int PlayBody(int number, int seq, float blend, std::uint32_t flags = 0);
    static int Difficulty();

    // ---- the player's and the room's entries
    void OnPlayerEnterAction338() { StartAction(kActCaptureStart); }
    // The player's 338 asks for the captive (SpawnCaptive; the partner's own
    // operation where it has one; the mode word is the progress's variant
    // class, which SpawnCaptive reads itself).
    void OnPlayerEnterAction340();
    void OnPlayerEnterAction347();
    static cGameObj* SpawnEm0612(cGameObj* boss, int gameMode);

    cDmgWk& damageVolume(int i) const { return *damage_[i]; }
    cObjHit& bodyVolume(int i) const { return *bodyVolumes[i]; }
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }

    // ---- members
    cObjRef parts[kLimbs];
    cObjRef captive, throwPair[2], weapon, setPieces[kSetPieces];
    cCollider* colliders[2] = {};
    // The limbs' hit points as the body keeps them (the limbs get theirs
    // through commands).
    std::int32_t partHp[kLimbs] = {}, partHpMax[kLimbs] = {};
    std::int32_t partSealed[kLimbs] = {};
    std::int32_t secondVolumeArmed = 0;
    std::int32_t stageA = 0, stageB = 0, stageC = 0, stageProgress = 0;
    float stageTimer = 0.0f;
    std::int32_t phase = 7;
    // Per-frame request words.
    std::int32_t noPhaseCheck = 0, partDeathCheck = 0, grabWindow = 0, throwWindow = 0, summonActive = 0,
                 cameraCueIdle = 0, cameraCuePart = 0, cameraCueTurn = 0, cameraCueSlow = 0, cameraCueLaunch = 0,
                 cameraCueVolley = 0, cameraCueTrio = 0, finaleCue = 0, phaseDropCue = 0, staggerWord = 0;
    std::int32_t lastPick = -1;
    float armCooldown = 0.0f, launchCooldown = 0.0f, podCooldown = 0.0f, frontBlastCooldown = 0.0f;
    float slowWindow = 0.0f;
    std::int32_t pickCounter = 0;
    std::int32_t finale = 0;
    std::int32_t damageSinceStagger = 0, staggerThreshold = kStaggerThreshold;
    float attackSuppress = 0.0f, throwTimer = 0.0f;
    std::int32_t eventState = 0, eventStep = 0, eventHalt = 0;
    float eventTimer = 0.0f;
    std::uint32_t armourBits = 0;
    std::int32_t flinchPlaying = 0;
    float flinchCooldown = 0.0f;
    std::int32_t finaleRequested = 0, finaleStarted = 0, finaleStruck = 0;
    std::int32_t finisherPrompt = 0, musicSwitched = 0;
    std::int32_t leadPart = 0, secondPart = 1, thirdPart = 2, volleyKind = 0;
    float layerWeight = 0.0f;
    std::int32_t grabRequest = 0;
    std::int32_t lastHpWord = kStartHp;
    // The hit record's words.
    float hitBearing = 0.0f, hitBearingRel = 0.0f, hitBearingAbs = 0.0f;
    std::int32_t hitKind = 0;
    // Action work words: the turn flag, the player-mode flag, the shot
    // timer and count, the phase timer, the turn mode, the hit latch.
    std::int32_t turnFlag = 0, playerModeFlag = 0, shotCount = 0, turnMode = 0, hitLatch = 0;
    float shotTimer = 0.0f, phaseTimer = 0.0f;
    float fade = 1.0f;
    std::int32_t soundRange = 0;
    std::uint32_t enteredActions[1] = {};
    SeqWindow seqWindows[kAttackVolumes] = {};
    // What the frame did (tests and the demo read them).
    std::int32_t decisions = 0, limbHits = 0, bodyHits = 0, lastHitSound = -1, minionsMade = 0, podsMade = 0,
                 blastsMade = 0, leashes = 0;
    std::int32_t limbAsks[5] = {};
    // The action work words of actions 1, 2 and 7-30.
    float turnTimer = 0.0f, stepTimer = 0.0f, soundTimerA = 0.0f, soundTimerB = 0.0f, cameraTimer = 0.0f;
    float dropTimer = 0.0f, strikeTimer = 0.0f, podTimer = 0.0f, burstTimer = 0.0f, fallCooldown = 0.0f;
    float holdTimer = 0.0f, recoverTimer = 0.0f;
    std::int32_t holdFlag = 0, grabFlag = 0, cameraReset = 0, promptMode = 0, promptShown = 0;
    std::int32_t dropModeWord = 0, dropRowPhase = 7, stallFrames = 0, stallStep = -1, flagLatch = 0, dropDone = 0;
    // The developer arena's first action ("[DEV_BOSS_ACTION] n", one of
    // the built actions 1-6; 0 none), started at the first update.
    static constexpr char kFirstActionSetting[] = "DEV_BOSS_ACTION";
    std::int32_t devFirstAction = 0;
    // The first action a setting's value names (0 for any other).
    static int FirstActionOf(int value) { return value >= 1 && value <= 6 ? value : 0; }
    cMotion::Layer* layerHandle = nullptr;
    // What the actions made and asked (tests, the log and the demo read them).
    std::int32_t dropsAsked = 0, et0003Made = 0, lastEt0003Type = -1, homingAimed = 0, homingScattered = 0, fanShots = 0,
                 guardiansMade = 0, podsMade11 = 0, drops = 0, bounces = 0, falls = 0, prompts[3] = {},
                 lastVolley = 0, lastOpened = -1, captivesMade = 0, pairsMade = 0, finaleMade = 0,
                 staggerSlow = 0, cameraResets = 0, bossFinished = 0, phaseDropBranch = -1, summonEffect = -1;
    std::int32_t lastArmourEffect = -1;

private:
    cDmgWk* damage_[kDamageVolumes] = {};
    cObjHit* bodyVolumes[kBodyVolumes] = {};
    cAtHit* attacks_[kAttackVolumes] = {};
    cMeshCtrl* armourMeshes[kArmour] = {};
    cCloth* cloths_[kCloths] = {};
    cMotion* overlay_ = nullptr;
    cAddMotion* flinch_ = nullptr;
};

em0600* AsEm0600(cObj* object);

// A limb of em0600 (Em0600Limb.cpp): its motions numbered by the table of
// its variant, its own hit points (set and lowered by the body's commands),
// its seal and the flash that switches it, two faces em060c on its bone 10
// and the attack patterns of its own (its pattern machine).
class em0601 : public cCatalogueObj<MotionTablePart> {
public:
    static constexpr std::uint32_t kId = 0x20601;
    static constexpr int kBone = 10, kCrawlerBone = 400, kAttackVolumes = 10, kDamageVolumes = 4, kFaces = 2;
    // The variant digit of the motion files of variants 0-6.
    static constexpr int kDigit[7] = {0, 4, 5, 6, 1, 2, 3};
    static const MotionNames& Motions();

    em0601(const ObjClass& cls, std::byte* storage);
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    // The highlight pair seals and unseals the limb.
    void SetMeshFlag40000On() override { Seal(); }
    void SetMeshFlag40000Off() override { Unseal(); }
    void UpdateFade() override;

    // The motion code CC of motion n for the variant (a motion above 70
    // plays the idle), its sequence k (-1 none), strong k, and extras.
    struct cLimbRow {
        std::int16_t code;
        std::int8_t seq, strongSeq;
        std::int8_t restore;
        std::int8_t pattern;      // pattern n (0 none)
        std::int8_t startPatterns;
        std::int8_t damaged2;
        char effectKind;          // 'L', 'M', 'O' or 0
        std::int16_t effect, strongEffect;
        std::int8_t cue81;
        std::uint32_t playFlags;
    };
    static cLimbRow RowFor(int motion, int variant);
    // The file number (digit, code) of motion n for a variant.
    static int FileNumber(int motion, int variant);

    void PlayMotion(int motion);
    void SetPartHp(int n) { partHp = partHpMax = n; }
    void TakeDamage(int n);
    // The face look a part of hit points shows: 3 sealed, else 0 above two
    // thirds, 1 above one third, 2 below (integer thirds).
    static int LookFor(int hpNow, int max, int sealedNow);
    void Break();
    void RequestSeal();
    void RequestUnseal();
    void Seal();
    void Unseal();
    cDmgWk* HitBodyVolumes();
    // The collision mesh of the pack's first collision file (no bone); its
    // chain's disabled bit is the lock flag.
    void CreateHitChain();
    void SetLockFlags();
    void ClearLockFlags();
    void OnHit();
    void OnSpecialHit();
    D3DXVECTOR4 GetFacingAxis();
    void SetDisabled(int on);
    void UpdateFlash();
    void UpdateLockOnSide();
    void UpdateStrikes();
    void UpdateSubObjectLooks();
    // The pattern machine (Em0600Patterns.cpp).
    void ChoosePattern();
    void UpdatePattern();
    // 1 when the player's centre lies on bone 10's +z side (the first face's).
    int IsPlayerInFront();
    // Pattern n's launch from the face on the player's side.
    void LaunchPattern(int n);
    // The launches by pattern (side 1: the first face, else the second).
    void FireShotA(int side);
    void FireShotB(int side);
    void FireEt0003Shot(int side);
    void FireScatterShot(int side);
    void SpawnBlastObject(int side);
    void LaunchSeeker(int side);
    void SpawnCrawlers(int side);
    // A shot's velocity: the muzzle's direction d (made unit) turned toward
    // the target from `from` (at most maxAngle, `up` the reference), times
    // scale, halved when asked (the shots of patterns 1, 4 and 5 below
    // difficulty 3).
    static D3DXVECTOR4 ShotVelocity(const D3DXVECTOR3& d, const D3DXVECTOR3& from, const D3DXVECTOR3& target,
                                    const D3DXVECTOR3& up, float maxAngle, float scale, bool halve);
    void ApplyCommand(std::int32_t command, std::int32_t value);
    // Whether the draw after motion 8 takes the rim flare in place of the
    // drop: only a draw of exactly 0, which the draw never gives.
    static bool RimFlareInstead(float draw);
    void PushFaces(std::int32_t command, std::int32_t value);
    em060c* Face(int i) const;
    cDmgWk* damageVolume(int i) const { return static_cast<unsigned>(i) < kDamageVolumes ? damage_[i] : nullptr; }
    cAtHit* strikeVolume(int i) const { return static_cast<unsigned>(i) < kAttackVolumes ? strikes_[i] : nullptr; }
    em060c* subObjectA() const { return Face(0); }
    em060c* subObjectB() const { return Face(1); }
    cGameObj* Body() { return link.Parent(); }

    std::int32_t partHp = 0, partHpMax = 0, keepVisible = 1;
    std::int32_t patternState = 0, pattern = 0;
    float patternCooldown = 0.0f;
    std::int32_t sealed = 0, flashState = 0;
    float flashScale = 1.0f, shownScale = 1.0f, shownAlpha = 1.0f;
    std::int32_t lockFlags = 0;
    cHitScr* hitChain = nullptr;
    cObjRef faces[kFaces];
    SeqWindow strikeWindows[kAttackVolumes] = {};
    // What the limb did (tests read them).
    std::int32_t hits = 0, specialHits = 0, breaks = 0, launches = 0, lastLaunchCue = -1, lastPattern = 0;
    std::int32_t hideFrames = 0;

private:
    cMeshCtrl* mesh_ = nullptr;
    cAtHit* strikes_[kAttackVolumes] = {};
    cDmgWk* damage_[kDamageVolumes] = {};
    cObjHit* body_ = nullptr;
};

em0601* AsEm0601(cObj* object);
