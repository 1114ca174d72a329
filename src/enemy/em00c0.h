#pragma once
// The giant boss em00c0: em0200's skeleton and motions stored in its own
// pack ("em00c0.dat\em0200_NNN.mot", sequences "em00c0_NNN_k.seq"), with two
// long limbs em00c1 (bone 17) and em00c2 (bone 42), the turret em00c4
// (bone 56), the second skin em00c5 (bone 0) and the weapon wp0203 (bone 1).
// Its arena is fixed in world space (kArena). Four set-ups by startMode: the
// hidden one that bounces shots, the giant at scale 6, the cut-scene actor
// and the usual fight. The class frame is here and in src/enemy/em00c0/.
//
// Threads: its phases run on the object workers; the body runs in category
// 3 and its parts in 4. It writes its parts only through ObjCommandQueue
// (drained as each part's Update starts) and reads them through its slots.

#include "obj/cEnemyPart.h"
#include "enemy/em00c0/em00c0Actions.h"
#include "model/cSeqPlayer.h"
#include "obj/EspHandle.h"
#include "obj/MotionNames.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>
#include <span>

class cAtHit;
class cDmgWk;
class cHitScr;
class cObjHit;
class em00c1;
class em00c4;

// The first N members of a kind of a catalogue object, looked up once (a
// lookup walks the class's whole member list).
template <typename T, std::size_t N>
void FindMembers(const cObjClassed& object, ObjMem::eKind kind, T* (&out)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        out[i] = static_cast<T*>(object.Member(kind, static_cast<int>(i)));
}

class em00c0 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr std::uint32_t kId = 0x200c0;
    static constexpr std::uint32_t kObjectId = kId;
    // The cut-scene actor built as em00c0: always set-up 3.
    static constexpr std::uint32_t kActorId = 0xa0606;
    static constexpr std::uint32_t kOwner = 0x200c0;
    static constexpr int kActionCount = em00c0Actions::kActionCount;
    static constexpr int kDamageVolumes = 8;
    static constexpr int kPushVolumes = 6;
    static constexpr int kWindowAttacks = 4;
    using Handler = void (em00c0::*)();
    // Unless slow motion runs: flag 27 at 0.6, flag 28 at 0.2.
    static constexpr ObjSeqRumble kSeqRumble[] = {{27, 0.6f}, {28, 0.2f}};

    // The part slots, in the order the forwarding operations take them.
    enum ePart : std::size_t { kPartWeapon, kPartArmA, kPartArmB, kPartFingerGun, kPartArmSkin, kPartSpare, kParts };

    // The arena of room 0x520, in world coordinates.
    struct cArena {
        D3DXVECTOR4 railOrigin, railAngles;
        D3DXVECTOR4 centre, entrancePoint, circlePoint, hoverPoint;
        D3DXVECTOR4 entranceStart, openingPosition, finisherPosition;
        float openingHeading, finisherHeading;
        // The finisher's test points (x, z), by side.
        float testX, testZ[2];
    };
    static const cArena kArena;

    // A set-up by startMode.
    struct cStart {
        std::int32_t hp, currency;
        float scale;
        std::int32_t action, motion;
        bool hidden, giant, react, effect118;
    };
    static const cStart& StartOf(std::int32_t startMode);

    // The body's motion sets: em0200's numbers in "em00c0.dat" with the
    // sequences of em00c0, of em0200 and the one spelt "em00C0".
    static const MotionNames& Motions();
    static const MotionNames& Em0200Sequences();
    static const MotionNames& CapitalSequences();

    // What the body plays: a motion (number), its sequence (set, k), blend,
    // flags, the limbs' commands and up to two layers.
    enum eSeqSet : std::uint8_t { kSeqNone, kSeqOwn, kSeqEm0200, kSeqCapital };
    struct cPlay {
        std::uint16_t motion;
        eSeqSet seqSet;
        std::uint8_t k;
        std::uint8_t blend;
        std::uint8_t flags;
        std::uint8_t armA, armB;
        std::uint16_t layerA, layerB;
    };
    enum ePlay : int {
        kPlayIdle, kPlaySweepA, kPlaySweepB, kPlayStrikeLift, kPlayStrikeReach, kPlayStrikeDrop, kPlaySweepAim,
        kPlayTiltAim, kPlayFingerOpen, kPlayFingerHold, kPlayFingerClose, kPlayEntrance, kPlayReach, kPlayIdleSlow,
        kPlayCircleEnd, kPlayRiseHold, kPlayRiseEnd, kPlayOpening, kPlayHoverA1, kPlayHoverA2, kPlayHoverA3,
        kPlayHoverB1, kPlayHoverB2, kPlayHoverB3, kPlaySpecial, kPlayStagger, kPlayFinisher0, kPlayFinisher1,
        kPlayFinisherEnd0, kPlayFinisherEnd1, kPlayGiantIntro, kPlayFlightLift, kPlayFlightReach, kPlayFlightDrop,
        kPlayFlightSweep, kPlayFlightTilt, kPlayHeavy1, kPlayHeavy2, kPlayHeavy3, kPlays,
    };
    static const cPlay kPlayRows[kPlays];
    // The plays each action asks for, in order.
    static std::span<const ePlay> PlaysOf(std::int32_t action);
    // The member names of a play: the motion, then its sequence and layers.
    static int NamesOf(ePlay play, char (*out)[48], int max);

    em00c0(const ObjClass& cls, std::byte* storage);
    ~em00c0() override = default;

    // ---- the virtual table, in slot order
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    void SetFreeze(float frames) override;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { DisableAll(1); }
    void Enable() override { DisableAll(0); }
    void UpdateFade() override;
    int IsFinished() override { return 1; }
    int IsDefeated() override { return defeated; }

    // ---- the arena room's calls
    static void StartEntrance(cGameObj* boss);
    static void AllowExit(cGameObj* boss);
    static void StartRise(cGameObj* boss);
    static void StartRiseEnd(cGameObj* boss);
    static void StartOpening(cGameObj* boss);
    // The tower script's names of the same calls.
    static void BeginPunch(cGameObj* boss) { StartEntrance(boss); }
    static void BeginMissiles(cGameObj* boss) { AllowExit(boss); }
    static void BeginMissileBattle(cGameObj* boss) { StartRise(boss); }
    static void EndMissileBattle(cGameObj* boss) { StartRiseEnd(boss); }
    // The finisher's end (15) with its side, from the player's prompt.
    static void EnterFinisher(cGameObj* boss);
    // The events it raises in its arena room (0x520, nowhere else): the
    // entrance's two piece events (the first pair of pieces, then the
    // single one) and the finisher's side events. The room installs what
    // takes them; it is called from the boss's worker, so it only queues.
    static constexpr int kArenaRoom = 0x520;
    enum eRoomEvent : int { kRoomPiecesFirst = 1, kRoomPiecesSecond, kRoomSide0, kRoomSide1 };
    using RoomEvent = void (*)(int event);
    static RoomEvent roomEvent;
    std::int32_t sideEventRaised = 0;
    static void RaiseRoomEvent(int event);
    // The entrance motion's frame of the second piece event.
    static constexpr float kSecondPiecesFrame = 138.0f;

    void DisableAll(int flag);
    void RetireParts();
    void BeginFrame();
    // The two aux players of the idle layer 500 (the second mirrored), from
    // Init on; stepped at the body's time scale each frame.
    static constexpr int kAuxMotion = 0x500;
    void StartAuxMotions();
    void StepAuxMotions();
    // The step under the name the figure's frame calls it.
    void StepPartMotions() { StepAuxMotions(); }
    void UpdateStun();
    void UpdateTimedState();
    int SetAttackWindows();

    // ---- hits (em00c0Hits.cpp)
    // What a bounced attack type does: 0 nothing (the hit goes on), 1 the
    // spark alone, 2 the spark and a bullet back.
    static int BounceKindOf(int type, int flag);
    int BounceShot(cDmgWk& volume, int flag);
    int GiantHits();
    int OnHit(cDmgWk& volume);
    // The reaction a hit starts: 13 stagger, 18 heavy, -1 none.
    static int ReactionOf(int sum, bool stagger, bool react);
    struct cHitSound {
        int entry;
        std::uint32_t table;
    };
    static cHitSound HitSoundOf(int type, bool slowMotion);
    // The own table's entry at the hit's point; table 7's on the body.
    void PlayHitSound(int type, const D3DXVECTOR4& point);
    // The time scale: the handle's, times 0.05 while slow motion runs.
    static float FrameTimeScale(float handle, bool slowMotion) { return slowMotion ? handle * 0.05f : handle; }

    // ---- actions (em00c0Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void RunAction();
    void CheckNone() {}
    void CheckHover();
    // The idle's choice by the draw r, the player's squared distance and
    // the last choice.
    static int ChooseOf(float r, float playerDistSq, int lastChoice);
    static constexpr std::int32_t kChoiceActions[6] = {3, 4, 5, 6, 1, 2};
    // The hover's next attack step by the cycle (6, 12 or 18).
    static int HoverGroupStep(int cycle, float specialWait, bool ride);
    // The damage the special preloads by difficulty.
    static int SpecialPreload(int difficulty);
    // Whether the player's centre stands near the finisher side's test point.
    static bool NearTestPoint(int side, float x, float z);
    // The flight's box.
    static void ClampFlight(D3DXVECTOR4& p);
    void Sweep(ePlay play, int effect, bool withArmA);
    void AimedSweep(ePlay play, bool pitch);
    void ActIdle();
    void ActSweepA();
    void ActSweepB();
    void ActStrike();
    void ActSweepAim();
    void ActTiltAim();
    void ActFingerGuns();
    void ActHiddenWait();
    void ActEntrance();
    void ActCircle();
    void ActRise();
    void ActOpening();
    void ActHover();
    void ActStagger();
    void ActFinisher();
    void ActFinisherEnd();
    void ActGiantIntro();
    void ActFlight();
    void ActHeavyReaction();
    void ActDeath();

    // ---- shared steps
    // Plays a row: the motion with its sequence and layers, the limbs'
    // commands; 0 when the motion is missing.
    int PlayBody(ePlay play);
    void CommandArms(int a, int b);
    void CommandTurret(int command);
    void SetTargetable(bool body, bool armA, bool armB);
    void RailEnd(int finger);
    void SlideOnRail();
    void CircleMove(const D3DXVECTOR4& centre, const D3DXVECTOR4& goal, float heightRate);
    void ReachAim();
    // The 052 reach with its layer (active, cue 157), five times: true on
    // the frame the fifth ends.
    void StartReachLoop();
    bool ReachLoopDone();
    void YawPitchAim(bool pitch);
    void TurnToPlayer();
    // Whether one of the four window attacks hit the player.
    bool IsPlayerHitByWindow();
    // Meshes 0, 1, 2 and 8 shown every frame.
    void UpdateArmMeshes();
    void FireByFlags();
    void FireFingerShot(int arm, int finger);
    // The muzzle effect of a finger shot: 25 on arm A (0), 21 on arm B, then
    // +2, 0, +1, -1 by finger.
    static int MuzzleEffect(int arm, int finger);
    void LaunchFingerMissile(int arm, int finger);
    // What makes a missile: the object manager unless set (tests make it
    // on their own packs).
    using MissileMaker = cObj* (*)(const ObjSpawnInfo& spawn);
    static MissileMaker missileMaker;
    // The missile's spawn record: pitch and yaw along the direction, scale 2.
    static ObjSpawnInfo MissileSpawn(const D3DXVECTOR4& direction);
    // Where missiles head while the player rides: the root's (0, 60, 80).
    D3DXVECTOR4 RideMissileTarget();
    // From this launch on, shooting a missile down adds nothing to the combo.
    static constexpr std::int32_t kNoComboFrom = 100;
    // Fingers 2 and 3 launch only on difficulties 2 to 4.
    static bool MissileFingerFires(int finger, int difficulty)
    {
        return finger < 2 || (difficulty >= 2 && difficulty <= 4);
    }
    void FireFingerGun(int k);
    bool RideWord() const;
    // The bone's own direction `local` (its rotation applied) turned toward
    // the target point by at most `limit` radians, scaled to `length`.
    static D3DXVECTOR4 AimFromBone(const D3DXMATRIX& bone, const D3DXVECTOR3& local, const D3DXVECTOR4& target,
                                   float limit, float length);
    cGameObj* PartIn(ePart slot);
    cGameObj* fingerGun() { return PartIn(kPartFingerGun); }
    cGameObj* armSkin() { return PartIn(kPartArmSkin); }
    int MotionEnded() const { return motionEnded; }

    // ---- the catalogue class's members
    cDmgWk& damageVolume(int i) const { return *damage_[i]; }
    cObjHit& pushVolume(int i) const { return *push_[i]; }
    cObjHit& pushVol(int i) const { return pushVolume(i); }
    cAtHit& windowAttack(int i) const { return *attacks_[i]; }

    // ---- own words
    std::int32_t defeated = 0;
    std::int32_t damageSinceReaction = 0;
    std::int32_t lastChoice = -1;
    std::int32_t finisherDone = 0;
    float specialWait = 0.0f;
    float chooseWait = 60.0f;
    float fadeA = 1.0f, fadeB = 1.0f;
    float playerDistSq = 25.0f;
    SeqWindow seqWindows[kWindowAttacks] = {};
    cPartSlots<kParts> parts;
    cMotion::Layer* aimLayerA = nullptr;
    cMotion::Layer* aimLayerB = nullptr;
    float aimValue = 0.0f;
    std::int32_t exitAllowed = 0;
    std::int32_t missileMode = 0;
    std::int32_t staggerEnabled = 0;
    std::int32_t reactEnabled = 0;
    std::int32_t mainPhase = 0;
    std::int32_t cycle = 0;
    std::int32_t giant = 0;
    float noSeqAttackTime = 0.0f;
    std::int32_t missileCount = 0;
    // The stun marker (et0012) on bone 56 while stunTime runs.
    cObjRef stunFx;
    // The body's collision from its pack (null without the member).
    cHitScr* bodyHit = nullptr;
    // The base words the actions share.
    float actionTimer = 0.0f, actionTimer2 = 0.0f, actionTimer3 = 0.0f;
    float hitStopTime = 0.0f;
    std::int32_t inReaction = 0;
    float alpha = 1.0f, brightness = 1.0f;
    float stunTime = 0.0f;
    std::int32_t evadeLock = 0;
    std::int32_t applyVelocity = 1;
    std::int32_t actionCount = 0;
    std::int32_t windUp = 0;
    std::int32_t motionEnded = 0;
    std::int32_t lastPlay = -1;
    // What the limbs were last told: targetable (-1 not yet), aim finger.
    std::int32_t armTargetable[2] = {-1, -1};
    std::int32_t aimFinger = -1;
    // The hover's and the flight's words.
    float fingerTimer = 0.0f;
    std::int32_t fingerIndex = 0;
    D3DXVECTOR4 hoverTarget{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 moveOffset{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 lookPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float swayPhase[2] = {0.0f, 0.0f};
    float speedFactor = 1.0f;
    float vanishTimer = 0.0f;
    std::int32_t rumbleCount = 0;
    EspHandle handles[3];
    cMotion auxMotion[2];
    std::uint32_t enteredActions[1] = {};
    // The layered limb commands' weight is left at 0; logged once.
    std::uint32_t reported = 0;

private:
    cDmgWk* damage_[kDamageVolumes] = {};
    cObjHit* push_[kPushVolumes] = {};
    cAtHit* attacks_[kWindowAttacks] = {};
};

// em00c1 and em00c2, the two long limbs (one class, by id): no actions of
// their own, a motion by the body's command number.
class em00c1 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kIdA = 0x200c1, kIdB = 0x200c2;
    static constexpr int kDamageRecords = 4, kBodyVolumes = 50, kAttackVolumes = 10;
    // The body's command, queued to the limb.
    static constexpr std::int32_t kCommandMotion = 0x7e20;
    static constexpr std::int32_t kCommandAimFinger = 0x7e21;
    static constexpr std::int32_t kCommandTargetable = 0x7e22;

    em00c1(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage) {}

    // A command's row: the motion's set (1 em0201 of em00c1.dat, 2 em0202
    // of em00c2.dat), number, blend, flags, the sequence (set 0 none, 1
    // "em00c1.dat\em00c1", 2 "em00c1.dat\em0201", 3 "em00c2.dat\em00c2", 4
    // "em00c2.dat\em0202"), a layer (set, number) and the start frame.
    struct cRow {
        std::uint8_t set;
        std::uint16_t number;
        std::uint8_t blend, flags, seqSet;
        std::uint8_t layerSet;
        std::uint16_t layer;
        std::uint16_t start;
    };
    // The row of a command for limb 0 (em00c1) or 1 (em00c2); a command
    // outside the table (0 included) gives the rest row.
    static const cRow& RowOf(int limb, int command);
    static const MotionNames& MotionSet(int set);
    static const MotionNames* SequenceSet(int set);
    // Whether the command adds a layer.
    static bool Layered(int limb, int command);

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    int PlayMotion(int command);
    void SetupVolumes(float ownerScale);
    void SelectLockOnSegment(int segment);
    // The finger the limb aims with (0, or 1 in the strike).
    void SetAimFinger(int finger) { aimFinger = finger; }
    cDmgWk* FindHitDamageRecord();
    void Break();
    int HasActiveAttack() const;

    int Limb() const { return objId == kIdB ? 1 : 0; }
    std::int32_t stance = 0;
    std::int32_t broken = 0;
    std::int32_t aimFinger = 0;
    float layerWeight = 0.0f;
    cMotion::Layer* addedLayer = nullptr;
    std::int32_t attached = 0;
    SeqWindow seqWindows[kAttackVolumes] = {};

private:
    cDmgWk* records_[kDamageRecords] = {};
    cAtHit* attacks_[kAttackVolumes] = {};
};
using em00c2 = em00c1;

// em00c4, the turret on bone 56: twelve actions, commands 1-11 from the
// body, its own aim-and-decide between its volleys.
class em00c4 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x200c4;
    static constexpr int kActionCount = 12;
    static constexpr int kAttackVolumes = 10;
    static constexpr std::int32_t kCommand = 0x7e30;
    using Handler = void (em00c4::*)();

    em00c4(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage) {}

    static const MotionNames& Motions();
    // The action and step of a command: outside 1-11 action 0.
    struct cTarget {
        std::int32_t action, step;
    };
    static cTarget TargetOf(int command);
    // The decision of action 2 from the player's place in bone 0's frame
    // and the two draws: 2 (stay), 3, 4, 5 or 7.
    static int DecideOf(float x, float z, int draw1, int draw2);
    // DecideOf with the game's draws, taken only where the decision reads
    // them: the first when the player is beyond 7, the second when that
    // one (or the angle) sends it to a volley.
    static int Decide(float x, float z);
    // The next fan angle after a pair at `angle`.
    static float NextFanAngle(float angle);

    int Init() override;
    void CreateChildren() override { ClearHeldChild(); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }

    // The held child: cleared by CreateChildren and never filled, so what
    // addresses it (release, disable, enable) finds nothing.
    void ClearHeldChild() { heldChild.Clear(); }
    void ReleaseHeldChild() { FanOut(heldChild).Release(); }
    // Flag 0x80 set or cleared, passed on to the held child.
    void SetDisabled(int flag) { FanOut(heldChild).SetDisabled(*this, flag); }

    void Command(int command);
    int PlayMotion(int command)
    {
        Command(command);
        return 1;
    }
    // The first of its four damage records that took a hit (none is set
    // up), or null; whether a record is one of them.
    cDmgWk* FindHitDamageRecord();
    int IsOwnDamageRecord(const cDmgWk* record);
    void StartBodyEffect();
    void KillBodyEffects();
    // An action's effect (sub-variant -1: any) on the motion's second
    // effect handle.
    void StartActionEffect(int effect, int subVariant = -1);
    void UseSecondMeshGroup(int on) { meshGroup = on; }
    // Group 0 shows meshes 0, 1, 2, group 1 meshes 0, 1, 3; the hide
    // switch hides them all.
    void ApplyMeshGroup();
    void UpdateAimGlow();
    void TurnTowardPlayer();
    void FireAimedShot(int bone);
    void FireFanShot(float roll);
    void FireHomingShot();
    void StepFanVolley();
    // The beam's segment, bone 10's origin to its (0, 0, 20), while
    // sequence flag 3 is set: the hit effect where it meets the room; 1
    // on a hit.
    static constexpr int kBeamBone = 10, kBeamHitEffect = 28;
    static constexpr float kBeamLength = 20.0f;
    int UpdateBeam();
    void StepHomingVolley();
    // Actions 4 and 5: the volley's motion with sequence k and effect, the
    // step of the volley, the turn; back to the aim at the motion's end.
    void Volley(int k, int effect, void (em00c4::*stepVolley)());
    int PlayTurret(int number, int k, float blend = 0.0f, std::uint32_t flags = 0);

    static const Handler ActionTable[kActionCount];
    void RunActions();
    void ActRest();
    void ActRaise();
    void ActAim();
    void ActAimedShots();
    void ActFanVolley();
    void ActHomingVolley();
    void ActBeamSweep();
    void ActCloseStrike();
    void ActStruggle();
    void ActStruggleEnd();
    void ActSequenceA();
    void ActSequenceB();

    std::int32_t aimFlag = 0;
    std::int32_t meshGroup = 0;
    std::int32_t hideAll = 0;
    std::int32_t glow = 0;
    float glowOff = 0.0f;
    float fanAngle = 0.0f, fanTimer = 0.0f, homingTimer = 0.0f, shotTimer = 0.0f;
    std::int32_t shotCount = 0;
    float turnAngle = 0.0f;
    std::int32_t attached = 0;
    cObjRef heldChild;
    SeqWindow seqWindows[kAttackVolumes] = {};

private:
    cDmgWk* records_[4] = {};
    cAtHit* attacks_[kAttackVolumes] = {};
};

// em00c5, the second skin on bone 0: the body's bones copied, ten spheres
// and effects on bones 84-93 by the player's distance.
class em00c5 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x200c5;
    static constexpr int kBones = 10;
    static constexpr int kFirstBone = 84, kFirstEffect = 97;

    em00c5(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage) {}

    // The near word after a frame at squared distance d2: on below 225,
    // off beyond 625, else held.
    static bool NearAfter(bool near, float d2) { return near ? d2 <= 625.0f : d2 < 225.0f; }

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateProximityEffects();
    void HideMesh0() { HideMesh(0); }
    void HideMesh1() { HideMesh(1); }
    // Flag 2 (skipped by the queries) on, or off, the collision meshes it
    // owns; its pack carries none, so neither changes anything today.
    void SetHitMeshFlag();
    void ClearHitMeshFlag();

    std::int32_t nearWords[kBones] = {};
    std::int32_t attached = 0;

private:
    cAtHit* attacks_[kBones] = {};
};

em00c0* AsEm00c0(cObj* object);
em00c1* AsEm00c1(cObj* object);
em00c4* AsEm00c4(cObj* object);
em00c5* AsEm00c5(cObj* object);
