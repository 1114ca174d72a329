#pragma once
// The ring em0090: 40 segment bones, each bound to one mesh, that drift
// toward the player and strike through five companion objects (em0091 to
// em0095) it makes, places and drives; only the companion of the running
// attack is active in a frame. Closed, its hits fill a stagger gauge the
// segments light up with; a full gauge stuns it open, and open hits take
// hit points. Its last point is held for the player's finisher (307 with
// its action 12). Its 16 actions run through ObjActionTable (em0090Tables);
// the bodies are in src/enemy/em0090/.
//
// Threads: its phases run on the object workers; it writes only itself and
// its companions (their activation, time scale, place and double-damage
// word), reads the player through cPlayerView and gPlayer, and leaves the
// camera its per-object record in PostUpdate.

#include "obj/cEnemyPart.h"
#include "model/MotFile.h"
#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraRecord.h"
#include "obj/ChildFanOut.h"
#include "obj/cEnemyObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;
class cMeshCtrl;
class cModelNode;
class cObjHit;
class cPlayerView;
class em009xCompanion;

class em0090 : public cCatalogueObj<cEnemyObj>, public cLinkedPartnerOps {
public:
    using Handler = void (em0090::*)();

    static constexpr std::uint32_t kId = 0x20090;
    static constexpr std::uint32_t kOwner = 0x20090;
    static constexpr int kActionCount = 16;
    static constexpr int kStartHp = 10000;
    static constexpr int kCompanions = 5;
    static constexpr int kSegments = 40;
    static constexpr int kMeshes = 41;
    static constexpr int kBodies = 6;
    static constexpr int kAttackVolumes = 4;
    static constexpr int kGaugeFull = 4000;
    static constexpr int kCoreBone = 42;
    // The finisher: the player's 307 drives its action 12.
    static constexpr std::int32_t kSetPieceAction = 12;
    static constexpr int kPlayerSetPiece = 307;
    // Pad rumble on sequence flags 27 and 28.
    static constexpr ObjSeqRumble kSeqRumble[] = {{27, 0.6f}, {28, 0.2f}};

    enum eAction : std::int32_t {
        kActIdle, kActEntry, kActApproach, kActStrike91, kActStrike92A, kActStrike92B, kActStrike93A,
        kActStrike93B, kActStrike94A, kActStrike94B, kActStrike95, kActStun, kActFinisher, kActCollapse,
        kActDeath, kActVanish,
    };

    // A segment: its bone id and the mesh bound to it.
    struct cSegment {
        int bone, mesh;
    };
    static const cSegment kSegmentTable[kSegments];

    struct cDent {
        D3DXVECTOR4 impulse{0.0f, 0.0f, 0.0f, 1.0f};
        D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
        float timer = 0.0f;
    };

    em0090(const ObjClass& cls, std::byte* storage);
    ~em0090() override = default;

    // Starts the player's 307 with the enemy as its partner.
    static void StartSetPiece(cGameObj* enemy, cPlayerView* player);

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
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override
    {
        static_cast<void>(table);
        return index;
    }
    int IsTargetable() override { return hp > 0 ? 1 : 0; }
    int IsCaughtFromAfar() override { return hp > 0 ? 1 : 0; }
    void SetFreeze(float frames) override;
    // Kept as written: it waits on a word nothing of the class raises.
    int IsFinished() override { return hp <= 1 && mode == kModeNormal && finishedWord != 0 ? 1 : 0; }
    void ForceDeath(int kind) override;
    int IsDefeated() override { return defeated; }
    void BeginSetPiece() override { BeginFinisher(); }
    // Its own record for the camera that frames it (written in PostUpdate).
    const cObjCameraRecord* CameraRecord() const override { return &cameraRecord; }

    // ---- the frame (em0090Frame.cpp)
    void SetDisabled(int disable);
    void ReleaseChildren();
    void BeginFrame();
    void UpdateTimeScale();
    void RunAction();
    void UpdateIdleLoop();
    void UpdateStunMarker();
    void UpdateTimedState();
    int AlignToArenaAxis();
    void UpdateShake();
    // The steps under the names the figures' frames call them (the timed
    // state, which tints its five companions or clears them, is the forms'
    // step).
    void UpdatePlayerSpacing() { UpdateTargetInfo(); }
    void ResetFrameState() { BeginFrame(); }
    void UpdateParts() { UpdateStunMarker(); }
    void CheckPlayerContact() { OfferFinisher(); }
    void ShakeRootBone() { UpdateShake(); }
    void SetPushSize(int isExposed) { SetBodyShape(isExposed); }
    void AlignToSurface() { FollowGround(); }
    void UpdateSegments() { UpdateDents(); }
    void UpdateHitTrails() { UpdateAttacks(); }
    void UpdateForms() { UpdateTimedState(); }
    void UpdateCoreMesh() { UpdateMeshVisibility(); }
    void UpdateMeshLinks() { UpdateSegmentVisibility(); }
    void UpdateLoopSound() { UpdateIdleLoop(); }
    void EventHook() {}
    // The companion in slot i while it lives, else null.
    em009xCompanion* Companion(int i) const;
    // The camera's record of this object: its wide-view word.
    void WriteCameraRecord();

    // ---- hits, gauge and finisher (em0090Hits.cpp)
    int OnHit(cDmgWk& volume);
    void PlayHitSound(int type);
    // The sound entry of an attack type (-1: none).
    static int HitSoundEntry(int type, bool slowMotion);
    void UpdateGauge();
    void ClearGlow();
    void OfferFinisher();
    void BeginFinisher();
    // The finisher hints at a stun's end (action 11, step 4).
    void FinisherHints();

    // ---- actions (em0090Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    void CheckIdle();
    void CheckFinisher();
    int SelectAttack();
    void ReturnToIdle();
    void ActIdle();
    void ActEntry();
    void ActApproach();
    void ActCompanionAttack();
    void ActStun();
    void ActFinisher();
    void ActCollapse();
    void ActDeath();
    void ActVanish();
    // Difficulty 3 or 4, or the timed state.
    int IsHardMode() const;
    // "em0090.dat\em0090_NNN.mot" (number in hex digits) with its sequence
    // "_k.seq" when seq; 0 when the motion is missing.
    static int PlayPackMotion(cGameObj& object, const char* pack, const char* prefix, int number, bool seq, int k,
                              float blend, std::uint32_t playFlags, int modeByte);
    int PlayMotion(int number, bool seq, float blend = 0.0f, std::uint32_t playFlags = 0, int modeByte = 0);
    void TurnToPoint(const D3DXVECTOR4& point, float rate, float maxStep);
    void CallOwnEffect(int effect);

    // ---- body, attacks and movement (em0090Body.cpp)
    void UpdateAttacks();
    int HasHit() const;
    void UpdateBodyEffects();
    void ResetDents();
    void AddDent(const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int type);
    static float DentStrength(int type);
    void UpdateDents();
    void UpdateMeshVisibility();
    void UpdateSegmentVisibility();
    void SetBodyShape(int isExposed);
    void FireShot();
    void ApplyVelocity();
    int FollowGround();
    void UpdateTargetInfo();
    // The 40 segment bones (null where the model lacks one), found once the
    // model is loaded.
    void FindSegmentBones();
    // The segment fades from an eye toward a point (one frame).
    void FadeSegments(const D3DXVECTOR4& eye, const D3DXVECTOR4& point);

    // ---- the catalogue class's members
    cDmgWk& bodyDamage() const { return *bodyDamage_; }
    cDmgWk& coreDamage() const { return *coreDamage_; }
    cColck& sweepQuery() const { return *sweepQuery_; }
    cColck& groundQuery() const { return *groundQuery_; }
    cObjHit& upperPush() const { return *upperPush_; }
    cObjHit& lowerPush() const { return *lowerPush_; }
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }

    // ---- own words
    cPartSlots<kCompanions> companions;
    cObjRef et0011Object;
    cObjRef stunMarker;
    std::int32_t idleLoop = -1;
    std::int32_t idleLoopRequest = 0;
    std::int32_t hardMode = 0;
    float waitTimer = 0.0f;
    float topSpeed = 0.05f;
    D3DXVECTOR4 driftVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t stepCounter = 0;
    std::int32_t staggerGauge = 0;
    float gaugeHoldTimer = 0.0f;
    float gaugeDrainTimer = 0.0f;
    std::int32_t exposed = 0;
    std::int32_t inStun = 0;
    std::int32_t finisherEnabled = 1;
    std::int32_t finisherHints = 0;
    std::int32_t finisherOffered = 0;
    std::int32_t defeated = 0;
    std::int32_t usePlayerTime = 1;
    std::int32_t bodyEffectOn[kBodies] = {};
    float glow[kMeshes] = {};
    float segmentAlpha[kSegments] = {};
    cDent dents[kSegments];
    cModelNode* segmentBones[kSegments] = {};
    float hitAngle = 0.0f, hitRelative = 0.0f, hitRelativeAbs = 0.0f;
    std::int32_t lastHitType = 11;
    D3DXVECTOR4 lastHitDirection{0.0f, 0.0f, 1.0f, 1.0f};
    D3DXVECTOR4 fallVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    float gravity = 0.01f;
    std::int32_t tilted = 0;
    cMotion::Layer* layer092 = nullptr;
    cMotion::Layer* layer093 = nullptr;
    float playerDistSq = 0.0f;
    float shakeCount = 0.0f;
    // The finisher's wide view (action 12 from its step 8), and the record
    // the camera reads.
    std::int32_t wideView = 0;
    cObjCameraRecord cameraRecord;
    // The class word IsFinished waits on (nothing raises it).
    std::int32_t finishedWord = 0;
    // The base words the Parts name by role.
    std::int32_t applyVelocity = 1;
    std::int32_t applyVelocityB = 1;
    std::int32_t inReaction = 0;
    std::int32_t attackActive = 0;
    float holdTimer = 0.0f;
    float stunTimer2 = 0.0f;
    float soundTimer = 0.0f;
    float deathTimer = 0.0f;
    // The second and third effect handles (the stun's effect rides the
    // third, which a death lets fade).
    EspHandle secondEffect, thirdEffect;
    std::int32_t previousHpAtHit = kStartHp;
    // The actions entered once each (logged at their first entry).
    std::uint32_t enteredActions[1] = {};
    // One report each of the faults met (bit per fault).
    std::uint32_t reported = 0;
    SeqWindow seqWindows[kAttackVolumes] = {};

private:
    cDmgWk* bodyDamage_ = nullptr;
    cDmgWk* coreDamage_ = nullptr;
    cColck* sweepQuery_ = nullptr;
    cColck* groundQuery_ = nullptr;
    cObjHit* upperPush_ = nullptr;
    cObjHit* lowerPush_ = nullptr;
    cAtHit* attacks_[kAttackVolumes] = {};

    ChildFanOut<7> Children();
};

// The five companions: one class, the differences by kind (0 = em0091 ...
// 4 = em0095).
class em009xCompanion : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr int kAttackVolumes = 10;
    static constexpr int kDamageVolumes = 4;

    em009xCompanion(const ObjClass& cls, std::byte* storage, int kind);

    int Init() override;
    void PreUpdate() override {}
    // Its own phases do nothing while its owner drives it: the owner runs
    // the same steps (OwnerUpdate, OwnerPostUpdate) from its phases, on its
    // worker, so nothing of a companion is written from two workers.
    void Update() override;
    void PostUpdate() override;
    void UpdateFade() override;
    void OwnerUpdate();
    void OwnerPostUpdate();

    int Kind() const { return kind_; }
    int HasHit() const;
    // The bones the motion scales stop inheriting their parents' scale (1
    // under an ancestor scale of 0); a null motion changes nothing.
    void CompensateScale(const MotFile& motion);
    // The first damage volume hit (none while damage is off); unused.
    cDmgWk* FindHitVolume();
    // em0093's emitters by its sequence's second flag word (bits 0, 1).
    void CheckEmitters();
    // em0093's et0003 emitter 2 units to the side (1 right, 0 left).
    void SpawnEmitter(int side);
    void UpdateAttacks();
    // Its attack type and extra value now.
    int AttackType() const;
    float AttackExtra() const;

    cAtHit& attackVolume(int i) const { return *attacks_[i]; }
    cDmgWk& damageVolume(int i) const { return *damage_[i]; }

    // Set by the owner that makes it.
    std::int32_t driven = 0;
    // Written by the ring's body figure that places it: 1 while that figure
    // answers an event part. Nothing of the companion reads it.
    std::int32_t follow = 0;
    std::int32_t attacksOff = 0;
    std::int32_t damageOff = 0;
    std::int32_t doubleDamage = 0;
    float youngTimer = 0.0f;
    float rehitPause = 0.0f;
    cMotion::Layer* layer092 = nullptr;
    cMotion::Layer* layer093 = nullptr;
    float lean = 0.0f;
    SeqWindow seqWindows[kAttackVolumes] = {};

private:
    int kind_;
    cMeshCtrl* meshCtrl_ = nullptr;
    cAtHit* attacks_[kAttackVolumes] = {};
    cDmgWk* damage_[kDamageVolumes] = {};
};

class em0091 : public em009xCompanion {
public:
    static constexpr std::uint32_t kId = 0x20091;
    em0091(const ObjClass& cls, std::byte* storage) : em009xCompanion(cls, storage, 0) {}
};
class em0092 : public em009xCompanion {
public:
    static constexpr std::uint32_t kId = 0x20092;
    em0092(const ObjClass& cls, std::byte* storage) : em009xCompanion(cls, storage, 1) {}
};
class em0093 : public em009xCompanion {
public:
    static constexpr std::uint32_t kId = 0x20093;
    em0093(const ObjClass& cls, std::byte* storage) : em009xCompanion(cls, storage, 2) {}
};
class em0094 : public em009xCompanion {
public:
    static constexpr std::uint32_t kId = 0x20094;
    em0094(const ObjClass& cls, std::byte* storage) : em009xCompanion(cls, storage, 3) {}
};
class em0095 : public em009xCompanion {
public:
    static constexpr std::uint32_t kId = 0x20095;
    em0095(const ObjClass& cls, std::byte* storage) : em009xCompanion(cls, storage, 4) {}
};

// The object as an em0090 (or a companion), or null when it is none.
em0090* AsEm0090(cObj* object);
em009xCompanion* AsEm009xCompanion(cObj* object);
