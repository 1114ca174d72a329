#pragma once
// em1010 (0x21010): a fighter on the player's own base, wearing the costume
// the player wears and playing the player's motions from "em1010.dat" with
// sequences of its own. It walks on walls and ceilings, carries four guns on
// hands and feet, strings melee attacks, dashes, sweeps its gun, throws bar
// grids and, for room 0x210, carries a character along a scripted flight
// (action 30). 32 actions through ObjActionTable (two tables).
//
// Threads: its phases run on the object workers (category 3); it writes
// only itself and its children, reads the player through gPlayer, and asks
// the player and the carried character for their changes through
// ObjCommandQueue.

#include "model/cSeqPlayer.h"
#include "obj/ChildFanOut.h"
#include "obj/GunSlots.h"
#include "obj/ObjActionTable.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/pl0000base.h"
#include "obj/cObjRef.h"
#include "ui/ObjectIdData.h"

#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;
class cMotion;
class cObjHit;
struct HitInfo;

class em1010 : public cCatalogueObj<pl0000base> {
public:
    using Handler = void (em1010::*)();
    using Actions = ObjActionTable<em1010, 32>;

    static constexpr std::uint32_t kId = 0x21010;
    static constexpr int kActionCount = 32;
    static constexpr int kHurtVolumes = 5;
    static constexpr int kSeqVolumes = 4;
    static constexpr int kGuns = 4;
    static constexpr int kMaxHp = 5000;

    enum eAction : std::int32_t {
        kActIdle = 0, kActApproach = 1, kActCeilingDrop = 2, kActFall = 3, kActLand = 4, kActGetUp = 5,
        kActTurnUpright = 6, kActDodge = 7, kActBackJump = 8, kActBarGridThrow = 9, kActTaunt = 10,
        kActDeflect = 11, kActString = 12, kActDash = 13, kActSpin = 14, kActGunSweep = 15, kActRecoil = 16,
        kActStunned = 17, kActLightHit = 18, kActDirectionalHit = 19, kActHeavyHit = 20, kActKnockedBack = 21,
        kActKnockedBackAir = 22, kActLaunched = 23, kActJuggled = 24, kActKnockDown = 25, kActSlam = 26,
        kActCaught = 27, kActFlung = 28, kActDefeated = 29, kActCarry = 30, kActRemoval = 31,
    };

    em1010(const ObjClass& cls, std::byte* storage);
    ~em1010() override = default;

    static int Difficulty();

    // ---- the virtual table (em1010Class.cpp)
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // 0 only when the player's costume does not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void SerialUpdate() override {}
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    void OnEventBegin(int skip) override;
    void OnEventEnd(int skip) override;
    // Itself and its costume part.
    void SetMeshFlag10(int on) override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override
    {
        static_cast<void>(table);
        return index;
    }
    int IsTargetable() override { return hp > 0 && heldObj.Get() == nullptr ? 1 : 0; }
    int CanBeCaught() override;
    int IsCaughtFromAfar() override { return hp > 0 ? 1 : 0; }
    int CanBeFlung() override { return hp > 0 ? 1 : 0; }
    int OnCaught() override;
    int OnCaughtFromAfar() override;
    void OnCatchMissed() override;
    void OnFlung() override;
    void SetFreeze(float frames) override;
    void OnCommand(int value) override;
    int IsFinished() override { return 0; }
    void ForceDeath(int kind) override;
    int IsDefeated() override { return defeatedWord; }
    void EventPhysicsStep() override { LandingHook(); }
    // Gravity on for the frame, the velocity step and the ground snap.
    void LandingHook();

    // ---- entry points of room scripts (names other code uses: Em1010Names.h)
    // Carries the object along the flight (action 30); null does nothing.
    void Hold(cGameObj* object);
    // Lets it go (action 0).
    void EndHold();
    int IsHolding() const { return heldObj.Get() != nullptr ? 1 : 0; }
    void ShowProp();
    void HideProp();
    // A motion file played on the sub layer from the frame (null: nothing).
    void PlaySubMotion(const char* path, float startFrame);
    void SetDisabled(int disable);
    // The carried character's stage of the captive sequence (0-9), queued
    // for it; logged when it changes.
    void SetCaptiveStage(std::int32_t stage);

    // ---- looks (em1010Class.cpp)
    void UpdateMeshGroups();
    // The costume's mesh lists of the event lighting (A loses flag 0x40).
    void EventMeshLists(bool begin);
    // Events 89 and 163 build bone palettes for meshes 0-29 when the
    // costume is the player's own (0x10000).
    static bool EventBuildsPalettes(std::int32_t costume, int event);
    ChildFanOut<11> Children();
    void ReleaseChildren();

    // ---- dispatch and decisions (em1010Decide.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void Dispatch();
    void MeasurePlayer();
    void FrameReset();
    int Decide(int mode);
    void Chosen(int n, int parameter = 0);
    void EndAction();
    void Start(int n, int parameter = 0, int atStep = 0);
    float UpDot() const;
    void CheckNone() {}
    void CheckIdle();
    void CheckApproach();
    void CheckCeilingDrop();
    void CheckFall();
    void CheckBackJump();
    void CheckTaunt();
    void CheckCountered();
    void CheckGetUpRule();
    void CheckKnockDown();
    void CheckSlam();

    // ---- hit intake (em1010Hits.cpp)
    // 1 when PreUpdate looks for a hit this frame: not frozen, carrying,
    // beaten, in hit stop or in an event.
    int TakesHits() const;
    int Counter(const HitInfo& hit);
    int Deflect(const HitInfo& hit);
    int RandomDodge(const HitInfo& hit);
    int TakeHit(const HitInfo& hit);
    void PlayHitSound(int type);
    static int HitSoundCue(int type, bool slowMotion);
    static bool CountsForCounter(int type);
    float FrontDot(const HitInfo& hit) const;
    void UpdateStun();
    void UpdateShake();
    void UpdateTimedState();

    // ---- surfaces, guns, spawned attacks (em1010Surfaces.cpp)
    void ApplyVelocity();
    int SnapToGround();
    void TurnUpright();
    void TurnToPlayerUp();
    int CheckFloorSurface();
    int IntroWallAttach();
    void OpenSeqHits();
    int SeqHitLanded() const;
    void OpenBurstHit();
    void SetUpGunSlots();
    void StartAim(int slot, float firstDelay, float offsetX, float offsetY, float limitA, float limitB);
    void SetAimPoint(int slot, const D3DXVECTOR4& point);
    void StopAims();
    int UpdateAims(float rate);
    void FireFromSlot(int slot, const D3DXMATRIX& aim);
    void SpawnBarGrid(int type, int kind);
    void WatchIntroEffect();
    static int SeqHitType(int kind);
    // The muzzle effect of a slot (by the playable character).
    static int MuzzleEffect(int slot);
    // The playable character (1: the guns wp0020 and muzzles 76-79).
    static int PlayableCharacterSelect();
    // wp0020 when the playable character is 1, else wp0000.
    static std::uint32_t GunId();

    // ---- the action rules and 0-15 (em1010Moves.cpp)
    // The named motion with its sequence of the set (none: the plain motion);
    // a missing motion plays nothing and counts as ended.
    int Play(const char* name, float blend, std::uint32_t playFlags = 0, float startFrame = 0.0f);
    int Advance();
    // Step 0 starts the motion and moves on, later frames step it; 1 in the
    // frame it ends.
    int PlayThenStep(const char* name, float blend, std::uint32_t playFlags = 0);
    void Face(float rate, float limit);
    void TurnIn(float rate, float limit);
    void RootMotion();
    void Effect(int n);
    void Cue(int n);
    void PlayerCue(int n);
    void ActIdle();
    void ActApproach();
    void ActCeilingDrop();
    void ActFall();
    void ActLand();
    void ActGetUp();
    void ActTurnUpright();
    void ActDodge();
    void ActBackJump();
    void ActBarGridThrow();
    void ActTaunt();
    void ActDeflect();
    void ActString();
    void ActDash();
    void ActSpin();
    void ActGunSweep();

    // ---- 16-29 and 31 (em1010Reactions.cpp)
    void OwnClockCounter();
    int Reaction(const char* name, std::uint32_t playFlags, int cue, bool cooldown);
    void ActRecoil();
    void ActStunned();
    void ActLightHit();
    void ActDirectionalHit();
    void ActHeavyHit();
    void ActKnockedBack();
    void ActKnockedBackAir();
    void ActLaunched();
    void ActJuggled();
    void ActKnockDown();
    void ActSlam();
    void ActCaught();
    void ActFlung();
    void ActDefeated();
    void ActRemoval();
    static const char* DirectionalMotion(float relative, float relativeAbs);

    // ---- 30, the flight (em1010Flight.cpp)
    void ActCarry();
    // The course zone of a z: 0-3, -1 for none.
    static int FlightZone(float z);
    void FlightStage1(int zone);
    void FlightMove();
    void StartFlightMotion(const char* name, float blend, int stage);

    // ---- the catalogue class's members
    cDmgWk& hurtVolume(int i) const { return *hurt_[i]; }
    cColck& attackSweep() const { return *sweep_; }
    cColck& groundQuery() const { return *ground_; }
    cObjHit& bodyHit() const { return *body_; }
    cAtHit& burstHit() const { return *attacks_[0]; }
    cAtHit& seqHits(int i) const { return *attacks_[1 + i]; }
    cMotion* subMotion() const { return motions_[0]; }
    cMotion* layerMotion() const { return motions_[1]; }

    // ---- children
    cObjRef em0080Obj, stunMarkObj, et0011Obj, markerObj, wp0202Obj, heldObj, costumePart;
    cObjRef guns[kGuns];
    cSlotAim gunSlots[kGuns];
    SeqWindow seqHitRecords[kSeqVolumes] = {};

    // ---- fields (per object)
    std::int32_t costumeId = 0;
    // The layout data asked for by its id (released with it).
    cObjectIdData idData;
    // The cloth step's last position.
    D3DXVECTOR4 clothPosition{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t clothPositionSet = 0;
    std::int32_t defeatedWord = 0;
    float hitAngle = 0.0f, hitRelAngle = 0.0f, hitRelAngleAbs = 0.0f;
    std::int32_t escapeDamage = 0;
    // The damage since the last dodge a counter needs.
    std::int32_t counterMinDamage = 50;
    float playerDistSq = 25.0f, playerDyAbs = 0.0f;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    float shakeTimer = 0.0f;
    float flinchCooldown = 0.0f;
    std::int32_t reactBlock = 0;
    std::int32_t useOwnClock = 1;
    std::int32_t onWall = 0;
    std::int32_t attackActive = 0;
    std::int32_t deflectToggle = 0;
    std::int32_t sweepMaskHold = 0;
    float decideWait = 30.0f, rangedWait = 60.0f, dashWait = 0.0f;
    std::int32_t counterHits = 0;
    std::int32_t ceilingDropArmed = 0, lowHpLatched = 0;
    std::int32_t introEffectOn = 0;
    std::int32_t flightAttackDone = 0;
    std::int32_t fadeLocked = 0;
    std::int32_t subMotionOn = 0, subMotionDone = 0;
    // The sub motion last asked for (its line said once).
    char subMotionName[64] = {};
    float fade = 1.0f;
    // The body colour value (the slam raises it up to 20).
    float colorValue = 1.0f;
    // The shared per-frame words the Parts name by role.
    std::int32_t busyWord = 0, guardWord = 0, attackingWord = 0, reactionWord = 0, knockWord = 0, physicsOn = 1;
    std::int32_t flinchRequest = 0, countered = 0, thrownWord = 0, noCatchWord = 0;
    // The taken volume's no-bookkeeping word.
    std::int32_t hitSilent = 0;
    // The action bodies' work words.
    float actionTimer = 0.0f, timer2 = 0.0f, timer3 = 0.0f, bobPhase = 0.0f, removalTimer = 0.0f;
    std::int32_t attackLanded = 0, finishedWord = 0;
    D3DXVECTOR4 drift{0.0f, 0.0f, 0.0f, 1.0f};
    float sweepAngle = 0.0f, sweepPitch = 0.0f, sweepOutTime = 0.0f;
    // The slam's damage when it lands (the falling frames).
    std::int32_t slamDamage = 0;
    // The stage last queued for the carried character, its end logged once.
    std::int32_t captiveStage = -1;
    std::int32_t heldLost = 0;
    // The last motion asked for, and whether it did not load.
    const char* lastMotion = nullptr;
    std::int32_t motionMissing = 0;
    std::int32_t lastEffect = -1, lastCue = -1;
    std::int32_t shotsFired = 0, gridsSpawned = 0, gridRequests = 0, lastGridType = -1;
    std::uint32_t enteredActions[1] = {};

private:
    cDmgWk* hurt_[kHurtVolumes] = {};
    cColck* sweep_ = nullptr;
    cColck* ground_ = nullptr;
    cObjHit* body_ = nullptr;
    cAtHit* attacks_[1 + kSeqVolumes] = {};
    cMotion* motions_[2] = {};
};

// The object as an em1010, or null.
em1010* AsEm1010(cObj* object);
