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
#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>
#include <span>

class cAddMotion;
class cAtHit;
class cCloth;
class cDmgWk;
class cGameObj;
class cMeshCtrl;
class cMotion;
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
};
} // namespace Em0600Commands

class em0600 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0600::*)();

    static constexpr std::uint32_t kId = 0x20600, kOwner = 0x20600;
    static constexpr std::uint32_t kEm0612 = 0x20612, kEm060f = 0x2060f, kLimbId = 0x20601, kWeaponId = 0x30204;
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
        kActPodLaunch = 5, kActSummon = 6, kActStageBEnter = 9, kActStageCEnter = 11, kActStagger = 26,
        kActStaggerHit = 27, kActPhaseDrop = 28, kActThrowRecoil = 29, kActFinale = 30,
        kActCaptureStart = 19, kActThrow = 25,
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
    static bool IsStandInRow(int n);
    void CheckNone() {}
    void CheckIdle();
    void CheckPartReady() {}
    void CheckGrabLowExit() {}
    void CheckHoldExit() {}
    int ChooseAction();
    void ActStandIn();
    // The rows still to be built: each runs ActStandIn.
    void ActPairAssault() { ActStandIn(); }
    void ActTrioAssault() { ActStandIn(); }
    void ActStageAEnter() { ActStandIn(); }
    void ActStageA() { ActStandIn(); }
    void ActStageBEnter() { ActStandIn(); }
    void ActStageB() { ActStandIn(); }
    void ActStageCEnter() { ActStandIn(); }
    void ActStageC() { ActStandIn(); }
    void ActStageCReturn() { ActStandIn(); }
    void ActStageLeave() { ActStandIn(); }
    void ActGroundBurst() { ActStandIn(); }
    void ActSectorStrike() { ActStandIn(); }
    void ActArmOffer() { ActStandIn(); }
    void ActArmShake() { ActStandIn(); }
    void ActCaptureStart() { ActStandIn(); }
    void ActHold() { ActStandIn(); }
    void ActRelease() { ActStandIn(); }
    void ActHoldSweepLow() { ActStandIn(); }
    void ActHoldSweepHigh() { ActStandIn(); }
    void ActHoldSlam() { ActStandIn(); }
    void ActThrow() { ActStandIn(); }
    void ActStagger() { ActStandIn(); }
    void ActStaggerHit() { ActStandIn(); }
    void ActPhaseDrop() { ActStandIn(); }
    void ActThrowRecoil() { ActStandIn(); }
    void ActFinale() { ActStandIn(); }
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
    // What the limbs ask after their motions 4, 8 and 12 (their bodies come
    // with the arena stages: counted and logged until then).
    void SpawnDropA(int n);
    void SpawnDropB(int n);
    void SpawnGroundBurst();
    void SpawnRimFlare();
    int IsFrontBlastCooling() const { return frontBlastCooldown > 0.0f ? 1 : 0; }
    cGameObj* FindNearestLivePart();
    int PlayBody(int number, int seq, float blend, std::uint32_t flags = 0);
    static int Difficulty();

    // ---- the player's and the room's entries
    void OnPlayerEnterAction338() { StartAction(kActCaptureStart); }
    void OnPlayerEnterAction340();
    void OnPlayerEnterAction347();
    // The captive (em0604; em060f in game mode 1) made 60 out toward the
    // player, kept as `captive`; the partner's own operation where it has
    // one. Null when none was made.
    static cGameObj* SpawnEm0612(cGameObj* boss, int gameMode);
    // The one made last (null once it is gone).
    static cGameObj* Spawned();

    cDmgWk& damageVolume(int i) const { return *damage_[i]; }
    cObjHit& bodyVolume(int i) const { return *bodyVolumes[i]; }
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }

    // ---- members
    cObjRef parts[kLimbs];
    cObjRef captive, throwPair[2], weapon, setPieces[kSetPieces];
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
    em060c* subObjectA() const { return Face(0); }
    em060c* subObjectB() const { return Face(1); }
    cGameObj* Body() { return link.Parent(); }

    std::int32_t partHp = 0, partHpMax = 0, keepVisible = 1;
    std::int32_t patternState = 0, pattern = 0;
    float patternCooldown = 0.0f;
    std::int32_t sealed = 0, flashState = 0;
    float flashScale = 1.0f, shownScale = 1.0f, shownAlpha = 1.0f;
    std::int32_t lockFlags = 0;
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
