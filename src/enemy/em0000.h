#pragma once
// The most common enemy (em0000): one class for the ids em0000-em0002 and
// em0004-em0007 and their view doubles. Its spawn variant makes it one of
// 23 types (model, cloth, weapons, hit points, size); it owns its effect
// bank holder, weapons, marker and escort; its spawn parameter chooses how
// it enters; each frame it runs one of its 127 actions through two tables
// of member pointers (a check entry, then a body entry).
//
// Its volumes, queries, cloth, attack volumes, mesh controllers, look-at
// and face motion are the members of its catalogue class (in that order).
// Children, the carrier and the target are held through cObjRef.
//
// Threads: runs on the object workers, one worker at a time. Children are
// created and released only from its own Init, CreateChildren, handlers
// and Release.

#include "enemy/em0000/em0000Actions.h"
#include "model/MotFile.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "sound/cObjRef.h"
#include "ui/ObjectIdData.h"

#include <cstdint>

class cAtHit;
class cCloth;
class cColck;
class cDmgWk;
struct cHeldSounds;
class cLookAtCtrl;
class cMeshCtrl;
class cMotion;
class cObjHit;
struct ObjSpawnInfo;

class em0000 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0000::*)();

    static constexpr std::uint32_t kId = 0x20000;
    static constexpr std::uint32_t kHolderId = 0x2000e;
    // The family's effect bank and cue table.
    static constexpr std::uint32_t kFamilyOwner = 0x20000;
    static constexpr int kActionCount = eActCount;
    static constexpr int kStuckSlots = 4;
    static constexpr int kExtraSlots = 4;
    static constexpr int kBodyVolumes = 4;
    static constexpr int kAttackVolumes = 7;
    static constexpr int kMeshControllers = 12;
    // The action a placement's return starts (at step 2, parameter 1).
    static constexpr std::int32_t kReturnAction = eActReappear;

    em0000(const ObjClass& cls, std::byte* storage);

    // ---- the common virtual table
    void SetMeshFlag10(int on) override;
    void SetMeshFlag20(int on) override;
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets the enemy up; 0 on failure.
    int Init() override;
    // The children, then SetupEntry.
    void CreateChildren() override;
    // The hit intake.
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    // ReleaseChildren(0), then the enemy base's release.
    void Release() override;
    void UpdateCloth() override;
    void Disable() override { SetDisabledAll(1); }
    void Enable() override { SetDisabledAll(0); }
    void OnEventBegin(int value) override;
    void OnEventEnd(int value) override;
    void TransformPositions(const D3DXMATRIX& m) override;
    int IsDefeated() override { return hp <= 0 ? 1 : 0; }
    void ForceDeath(int value) override;

    // ---- set-up and children
    // Type, model, expressions, cloth, id data and weapon class; 0 when the
    // model does not load.
    int LoadModel();
    // How the enemy enters: as a corpse or by its entry kind.
    void SetupEntry();
    void ReleaseChildren(int keepHolder);
    void ReleaseArmWeapons();
    void SetDisabledAll(int disable);
    // Clears the first stuck-object slot holding the object; its index, or
    // 4 when none holds it.
    int RemoveStuckObject(const cObj* object);
    void SetHome(const D3DXVECTOR4& position, float radius, const D3DXMATRIX& rotation);

    // ---- the action machine
    // The dispatcher over the class's tables.
    void RunAction();
    // The same over any pair of 127-entry tables (tests, benchmarks):
    // actions outside 0-126 run action 0; the check, then the body of the
    // action the check left, then the sequence's frame events.
    void RunActionWith(const Handler* check, const Handler* exec);
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];

    // Handlers shared by the rows whose own come later.
    // The check that does nothing.
    void CheckNone() {}
    // Reports the action once (for all enemies), then back to the combat wait.
    void ExecLater();
    // Deaths and removal: retires the enemy at once.
    void ExecRetire();
    // The combat wait: stands looping motion 000.
    void ExecCombatWait();

    // ---- motions of the family pack ("em000e.dat\em0000_NNN.mot")
    // Plays motion NNN (and its sequence "_K.seq" when seq is 0 or more) at
    // the time scale; 0 when the motion is not there (each number reported
    // once).
    int PlayMotion(int number, float blend, std::uint32_t flags, int seq = -1);
    // The motion NNN, or an empty file when the pack has none.
    static MotFile FindMotion(int number);
    // The sequence "_K.seq" of motion NNN, or null.
    static const void* FindSequence(int number, int k, std::uint32_t* size);
    // Mesh flag 0x40000 on the enemy and its children, and the word the
    // hit intake reads.
    void SetMeshMark();

    // ---- the catalogue class's members
    cDmgWk& bodyDmg(int n) const;
    cColck& bodySweep() const;
    cColck& ownerQuery() const;
    cObjHit& bodyHit() const;
    cHeldSounds& HeldSounds() const;
    cCloth& Cloth() const;
    cAtHit& AttackVolume(int n) const;
    cMeshCtrl& MeshController(int n) const;
    cLookAtCtrl& LookAt() const;
    cMotion& FaceMotion() const;

    // The child held in a slot, or null.
    static cGameObj* Child(const cObjRef& slot) { return static_cast<cGameObj*>(slot.Get()); }

    // ---- type and numbers
    std::int32_t type = 1;
    std::int32_t weaponClass = 0;
    std::uint32_t crowdCount = 0;
    float engageRangeSq = 0.0f;
    D3DXVECTOR4 baseScale{1.0f, 1.0f, 1.0f, 1.0f};
    float targetDistSqXZ = 0.0f;
    float targetDistSq = 0.0f;
    float targetHeight = 0.0f;
    float targetHeightAbs = 0.0f;
    float stuckTimers[2] = {0.0f, 0.0f};
    std::int32_t decisionPending = 0;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    std::int32_t damageSum = 0;
    std::int32_t staggerValue = 0;
    // The last hit: its heading seen from the enemy, that minus the facing
    // (and its size), its attack type and direction.
    float hitAngle = 0.0f;
    float hitRelativeAngle = 0.0f;
    float hitRelativeAngleAbs = 0.0f;
    std::int32_t hitAttackType = 11;
    D3DXVECTOR4 hitDirection{0.0f, 0.0f, 1.0f, 1.0f};
    float moveSpeedFactor = 0.0f;
    float statusFactor = 1.0f;

    // ---- children (owned, through self-clearing references)
    cObjRef childHolder;
    cObjRef childWp0100; // armour: wp0100 or wp010e
    cObjRef childWp0101; // wp0101, wp0104 or wp010f
    cObjRef childWp0200;
    cObjRef childWp0103;
    cObjRef childSpare;
    cObjRef childWp0105;
    cObjRef childWp0106;
    cObjRef childWp0107;
    cObjRef childWp0109;
    cObjRef childWp010a; // the shield
    cObjRef childWp010d;
    cObjRef childWp0128;
    cObjRef childWp0129;
    cObjRef childMarker; // et0005
    cObjRef carrier;     // set by the object that carries the enemy
    cObjRef carrierGimmick;
    cObjRef childEscort; // et0011
    cObjRef childEscortSpare;
    cObjRef childExtra[kExtraSlots];
    cObjRef childWp0110; // the primary weapon
    cObjRef childWp0120; // the secondary weapon
    // Weapons lodged in the enemy.
    cObjRef stuckObjects[kStuckSlots];
    cObjRef target;

    // ---- state words
    float auraTimer = 0.0f;
    std::int32_t meshMarkWord = 0;
    std::int32_t noWarp = 0;
    std::int32_t entry23 = 0;
    std::int32_t entry29 = 0;
    std::int32_t armourImmune = 0;
    std::int32_t entry25Word = 0;
    std::int32_t airborne = 0;
    std::int32_t lifted = 0;
    std::int32_t downed = 0;
    std::int32_t armourBroken = 0;
    std::int32_t keepAlive = 0;
    std::int32_t strong = 0;
    std::int32_t guardCounter = 2;
    std::int32_t timeScaleSwitch = 0;
    // Forces time-scale channel 1 (a word of the reaction bodies).
    std::int32_t forceChannel1 = 0;
    std::int32_t hitThisFrame = 0;
    float shudderFrames = 0.0f;
    float armourTimer = 0.0f;
    float lightHitCooldown = 0.0f;
    // Damage over time: the word raised by the hit intake every frame it
    // runs, and its timer.
    std::int32_t damageOverTime = 0;
    float damageOverTimeTimer = 5.0f;
    std::int32_t damageOverTimeEffect = 0;
    float idleSoundTimer = 0.0f;
    float slowMotionBlend = 0.0f;
    std::int32_t randomWord = 0;
    std::int32_t noReaction = 0;
    // Bits read from the most significant end.
    std::uint32_t enemyStateBits = 0;
    // A knock other objects request: the knock timer, the shudder or a
    // reaction.
    std::int32_t knockRequest = 0;
    float knockTimer = 0.0f;
    float aimHeight = 1.7f;
    std::int32_t largeBody = 0;
    std::int32_t tilted = 0;
    std::int32_t readyWeaponWord = 0;
    std::int32_t readyShotWord = 0;
    std::int32_t updateSwitch = 0;
    std::int32_t holdPosition = 0;
    std::int32_t entryDone = 0;
    std::int32_t idDataRequested = 0;
    cObjectIdData idData;
    // Where a placement asks the enemy to come back (action 1), once.
    D3DXVECTOR4 spawnPoint{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t hasSpawnPoint = 0;
    // The two own points that move with TransformPositions.
    D3DXVECTOR4 homeCopy{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 lookPoint{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t eventPalettes = 0;

private:
    void ApplyClassNumbers();
    void SetUpBodyVolumes();
    void CreateWeaponChildren();
    void CreateArmWeapon();
    cGameObj* CreateChildAt(cObjRef& slot, std::uint32_t id, const ObjSpawnInfo* spawn, int bone);
    void EnterByKind(std::uint32_t kind);
    void EnterAsCorpse(int pose);
    void StepTimeScale();
    void StepKnockRequest();
    void StepShudder();
    void MeasureTarget();
    void StepDamageOverTime();
    void StepCarried();
    void FollowMarker();
    bool AnyEventPaletteEvent() const;
    void SetEventPalettes(bool build);
    template <typename F>
    void ForEachWeaponChild(bool withHeldProp, F&& f);
};

// Stores the placement in an em0000 as its spawn point and marks it given;
// others ignore it.
void EnemySpawnPlacement(cObj* enemy, const D3DXVECTOR4& placement);
// The object as an em0000 (any of its ids and doubles), or null.
em0000* AsEm0000(cObj* object);
