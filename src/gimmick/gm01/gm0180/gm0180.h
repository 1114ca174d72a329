#pragma once
// The flying boss body gm0180 of the station rooms: an enemy that plays the
// em0100 motion set of its own pack, hovers before the player (room r110)
// or rides beside the platform gm015c (room r120, second placement
// parameter 1), and never dies: its hit points stay at 2 or more and its
// retreat shows in its state words, which the rooms poll and the camera
// reads through its camera record. It carries six objects: the head
// gm0181, the arms gm0182/gm0183, the tail gm0184, an em0105 and a wp0203
// prop; hits on the arms are taken by the body.
//
// Threads: its own worker. The partner, the held character and the parts
// are held as references; what it asks of them goes through their command
// queues. The parts' bones are copied onto the body in its PostUpdate
// (category 3), after the parts (category 10) finished them in Update.

#include "obj/cEnemyPart.h"
#include "model/cSeqPlayer.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraRecord.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cAtHit;
class cCloth;
class cDmgWk;
class gm015c;
class gm0182;
struct HitInfo;

class gm0180 : public cCatalogueObj<cEnemyObj> {
public:
    using cCatalogueObj<cEnemyObj>::cCatalogueObj;
    using Handler = void (gm0180::*)();

    static constexpr std::uint32_t kId = 0x50180, kBank = 0x50180;
    static constexpr std::uint32_t kHeadId = 0x50181, kLeftArmId = 0x50182, kRightArmId = 0x50183,
                                   kTailId = 0x50184, kEm0105Id = 0x20105, kWeaponId = 0x30203,
                                   kHeldCharacterId = 0x10044, kPartnerId = 0x5015c;
    static constexpr int kActionCount = 25, kDamageVolumes = 14, kAttackVolumes = 10, kCloths = 3;
    static constexpr std::int32_t kMaxHp = 30000, kStartHp = 29000, kRideFloor = 15000, kStaggerThreshold = 1000;
    static constexpr std::int32_t kReactHp = 20001, kRideFinishHp = 10000;
    static constexpr int kTimeChannel = 2;
    static constexpr float kRideAttackFrames = 1200.0f;

    enum ePart : std::size_t { kPartHead, kPartLeftArm, kPartRightArm, kPartTail, kPartEm0105, kPartWeapon, kParts };
    enum eAction : std::int32_t {
        kActHover = 0, kActVolley = 1, kActLunge = 2, kActLeftStrike = 3, kActRightStrike = 4, kActBothStrike = 5,
        kActGrab = 6, kActRoomGrab = 7, kActLeftStagger = 8, kActRightStagger = 9, kActBothStagger = 10,
        kActRetreat = 11, kActRideRest = 12, kActRideShot = 13, kActRideSweep = 14, kActRideSwipe = 15,
        kActRideSlam = 16, kActRideFlinch = 17, kActRidePhase = 18, kActRideCircle = 19, kActRideLeft = 20,
        kActRideRight = 21, kActRideStrike = 22, kActRideArmSweep = 23, kActRideFinish = 24,
    };
    static constexpr ObjSeqRumble kSeqRumble[] = {{25, 0.6f}, {26, 0.2f}};

    static const MotionNames& Motions();

    // ---- the virtual table
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void Disable() override { SetDisabledAll(1); }
    void Enable() override { SetDisabledAll(0); }
    void OnEventBegin(int mode) override;
    void OnEventEnd(int mode) override;
    void SetFreeze(float frames) override;
    const cObjCameraRecord* CameraRecord() const override { return &cameraRecord; }

    // ---- the rooms' and the camera's operations
    void SetDisabledAll(int flag);
    // The partner (its top plate hidden); the partner.
    cGameObj* SetRidePartner(cGameObj* partner);
    void StartGrab(cGameObj* character);
    // The held character while the grab-shown word is set, else null.
    cGameObj* GetShownCharacter() const;
    cGameObj* RidePartner() const;
    cGameObj* HeldCharacter() const;

    // ---- the body's own operations
    void Dispatch();
    int OnHit(const HitInfo& hit, int volume, bool leftArm);
    // The sound entry of an attack type (-1: none).
    static int HitVoiceEntry(int type, bool slowMotion);
    void PlayHitVoice(int type, const D3DXVECTOR4& position);
    // The twenty window volumes; the number of windows taken.
    int UpdateAttackHits();
    void UpdateTimedState();
    void KeepDistance(float distance);
    int FindHeldCharacter();
    void AttachHeldCharacter(int side);
    void ReleaseParts();
    // The body motion em0100_NNN with its "_8.seq" when loaded; 0 when the
    // motion is missing (reported once).
    int PlayBody(int number, float blend, std::uint32_t playFlags = 0, float start = 0.0f);
    void StartAction(int n, int param = 0) { SetAction(kModeNormal, n, 0, param); }
    int SeqFlag(int n) const { return motion.seq.TestFlagA(n) != 0 ? 1 : 0; }

    // A part while it stands, else null.
    cGameObj* PartAt(ePart slot) const;
    gm0182* Arm(int side) const;

    cDmgWk* DamageVolume(int n) const { return damage_.Get(*this, n); }
    cAtHit* AttackA(int n) const { return attack_.Get(*this, n); }
    cAtHit* AttackB(int n) const { return attack_.Get(*this, kAttackVolumes + n); }
    cCloth* Cloth(int n) const { return cloth_.Get(*this, n); }

    cPartSlots<kParts> parts;
    cObjRef partner;
    cObjRef heldCharacter;
    std::int32_t clothPauseRequest = 0, clothPaused = 0;
    std::int32_t clothLoaded = 0;
    // The last accepted hit.
    float hitBearing = 0.0f, hitRelative = 0.0f, hitRelativeAbs = 0.0f;
    std::int32_t hitType = 0;
    std::int32_t damageFloor = 0, staggerThreshold = kStaggerThreshold, accumulatedDamage = 0;
    // The state words (never cleared once set).
    std::int32_t retreat = 0, rideStarted = 0, rideFinished = 0, rideTimerElapsed = 0;
    // The per-frame words, cleared as Update starts.
    std::int32_t leftArmHold = 0, rightArmHold = 0, bothArmHold = 0, cameraCueA = 0, cameraCueB = 0;
    std::int32_t grabShown = 0, grabReleased = 0, armAttackRunning = 0;
    std::int32_t rideMode = 0, bothArmsUsed = 0, lastHoverChoice = 0;
    float rideAttackTimer = 0.0f;
    float hoverPhaseA = 0.0f, hoverPhaseB = 0.0f, heightGoal = 0.0f, distanceGoal = 0.0f;
    std::int32_t shotSide = 0;
    D3DXVECTOR4 anchor{0.0f, 0.0f, 0.0f, 1.0f}, anchorDelta{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t repeatCounter = 0, oneShot = 0;
    float stepTimer = 0.0f, timerA = 0.0f, timerB = 0.0f;
    std::uint32_t enteredActions[1] = {};
    cObjCameraRecord cameraRecord;
    SeqWindow seqWindows[kAttackVolumes] = {};

    static const Handler kActions[kActionCount];
    static const Handler kChecks[kActionCount];

    // ---- the actions' kit (gm0180Actions.cpp)
    // The ride choice of 13-17 (allowRest 1) and 12 (0); the action set.
    int ChooseRideAttack(int allowRest);
    // Action 0's choice of the next attack; the action set.
    int ChooseHoverAttack();
    // An et0002 from the arm's bone 8 toward the player (sides 0/2 left,
    // 1/3 right; 0 and 1 scattered); 0 without both arms, the bone or a
    // player.
    int FireArmShot(int side);
    // The motion step: 1 at its end (and without a motion).
    int StepMotion();
    void ArmOrder(int side, int command);
    void PartOrder(ePart slot, int motionNumber);
    void PartnerOrder(std::int32_t command, int value);
    // An effect of the body's bank on the parent (sub-variant -1: none).
    void EffectOn(cGameObj* parent, int effect, int subVariant);
    void RoomEffect();
    void HoverMove(float height, float depth, float offset, float turnStep);
    void AnchorApproach(bool bothArms);
    void RideTurn();
    // The player's x in the partner's bone-0 frame (0 without them).
    float PlayerLocalX() const;
    float LeftArmBearing(bool* found) const;
    void AimArm(int side, float angle);
    void ZeroAim(int side);
    void AimSide(bool rightArm);

    std::int32_t volleyPhase = 0;
    // The body motion last played (tests read it).
    std::int32_t playedBody = -1;
    float riseHeight = 0.0f, flightDistance = 0.0f;
    float aimValues[2] = {0.0f, 0.0f};

private:
    void CheckNone() {}
    void ActHover();
    void ActVolley();
    void ActLunge();
    void ActArmStrike();
    void ActBothStrike();
    void ActGrab();
    void ActRoomGrab();
    void ActStagger();
    void ActRetreat();
    void ActRideRest();
    void ActRideShot();
    void ActRideSweep();
    void ActRideSwipe();
    void ActRideSlam();
    void ActRideFlinch();
    void ActRidePhase();
    void ActRideCircle();
    void ActRideSides();
    void ActRideStrike();
    void ActRideArmSweep();
    void ActRideFinish();
    void WriteCameraRecord();
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, kDamageVolumes> damage_;
    cObjMemberCache<cAtHit, ObjMem::AtHit, 2 * kAttackVolumes> attack_;
    cObjMemberCache<cCloth, ObjMem::Cloth, kCloths> cloth_;
};
