#pragma once
// The base of the enemy weapons (wp0101-wp0170): carried on a bone of its
// enemy, taken by the player in one of two grips, worn out by strikes,
// dropped, thrown, stuck into a target, broken apart, brought back when it
// falls out of the level, and faded away. Nine actions run by the update;
// the family classes play the motions. What the weapon asks of the player,
// the state flags, the rooms and the effect objects goes through
// cEnemyWeaponHooks, which the content installs.
//
// Threads: category 7 on the MoveJob workers. The manager's weapon
// searches read other weapons' action and parameter words from their
// published copies (relaxed atomics written at the end of each update).

#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/ColQueryThread.h"
#include "obj/ObjQueryTarget.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <atomic>
#include <cstdint>

class cEnemyWeapon;

// What the weapons need of content; a null entry answers 0 / does nothing.
struct cEnemyWeaponHooks {
    int (*stateFlag)(int n) = nullptr;
    // The player's words (the player object is passed).
    int (*destroyDropped)(cGameObj* player) = nullptr;
    int (*settleDropped)(cGameObj* player) = nullptr;
    int (*weaponHold)(cGameObj* player) = nullptr;
    float (*weaponSpeedFactor)(cGameObj* player) = nullptr;
    void (*offerPickup)(cGameObj* player, cEnemyWeapon* weapon) = nullptr;
    // Room 0x310's lost-weapon note.
    void (*noteWeaponLost)() = nullptr;
    // The layout of the object id: request (stores the id), release (-1).
    void (*requestIdData)(std::int32_t* layoutId, std::uint32_t objectId) = nullptr;
    void (*releaseIdData)(std::int32_t* layoutId) = nullptr;
    // The link object's effect stopped / started between its two ends.
    void (*stopLink)(cGameObj* link) = nullptr;
    void (*startLink)(cGameObj* link, cGameObj* from, int fromBone, cGameObj* weapon, int weaponBone,
                      std::uint32_t bank) = nullptr;
    // Cue n of the weapon's own table; the sound id.
    int (*playSe)(cGameObj* weapon, int cue) = nullptr;
    // The player's bonus timer word (wp0129's burst).
    void (*setBonusTimer)(cGameObj* player, int frames) = nullptr;
    // The player's layer-weight word (wp0170's blend layer follows it).
    float (*layerWeight)(cGameObj* player) = nullptr;
};

void SetEnemyWeaponHooks(const cEnemyWeaponHooks& hooks);
const cEnemyWeaponHooks& EnemyWeaponHooks();

class cEnemyWeapon : public cGameObj, public cObjQueryTarget {
public:
    static constexpr int kTimeChannel = 1;
    static constexpr int kHeldChannel = 2;
    static constexpr std::uint32_t kGroundMask = 0x400001;
    static constexpr std::uint32_t kNoBank = 0x80000000u;
    static constexpr std::uint32_t kBankOff = 0x7fffffffu;
    static constexpr std::uint32_t kMarkerId = 0x60011, kLinkId = 0x60001;
    static constexpr int kActions = 9;
    enum : int {
        kHeldByEnemy,
        kHeldByPlayer,
        kDropped,
        kBreaking,
        kThrown,
        kStuck,
        kHeldAbove,
        kFlyToPoint,
        kRecover
    };
    // The dropped weapon's clock and fade.
    static constexpr float kLyingFrames = 180.0f, kKeepFrames = 300.0f, kVanishFrames = 600.0f;
    static constexpr float kNearPlayer2 = 2500.0f;
    static constexpr float kGravity = 0.01f;
    static constexpr float kFallOutFrames = 10.0f;
    static const D3DXVECTOR4 kRecoveryPoint;

    cEnemyWeapon();

    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    void CreateChildren() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    int AllowsPlayerDamageMove() override { return playerUse[1]; }

    // The seven added operations.
    virtual void WeaponHookA() {}
    virtual void WeaponHookB() {}
    virtual void Drop();
    virtual void PlayIdleMotion() {}
    virtual void Throw(const D3DXVECTOR4& direction);
    virtual int IsFree() { return action == kHeldByPlayer || action == kDropped ? 1 : 0; }
    virtual int IsWornOut() { return wornOut; }

    // What ObjManager::CountReadyById counts.
    int IsReady() { return IsFree(); }
    int IsWeaponReady() override { return IsReady(); }
    int IsWeaponThrown() override { return IsLyingForCleanup(); }

    // The holder's hide request for this frame's post-update (queued from
    // the holder's worker, taken as the weapon's Update starts).
    static constexpr std::int32_t kCommandHide = 0x3f001;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    // The player's and the rooms' calls.
    void TakeInGripA(cGameObj* player);
    // The holder's grip on its bone gripABone (the holder bone).
    void AttachToHolder(cGameObj* holder) { TakeInGripA(holder); }
    void TakeInGripB(cGameObj* player, int alternate);
    void SetHeldByPlayer();
    // The player's struggle over the weapon (285): both link flags raised
    // and the step of its action set: phase 0 held (step
    // 0), 1 thrown from a distance (step 4, parameter 0), 2 the close throw
    // (step 4, parameter 1).
    void SetLinkPhase(int phase);
    std::int32_t linkFlags = 0;
    void HoldAbove(cGameObj* player);
    void FlyToPoint(const D3DXVECTOR4& point);
    void AddWear();
    void WearOut();
    // The held object's operations under the player's names: a use, the
    // break, the break test, the release from the holder, and the thrown
    // part's return (the attacker predicate).
    void CountUse() { AddWear(); }
    void BreakNow() { WearOut(); }
    int IsBroken() { return IsWornOut(); }
    void ReleaseFromHolder() { Drop(); }
    void DropFromHolder() { Drop(); }
    int IsReturned() { return AllowsPlayerDamageMove(); }
    // The player's heavy throw along the direction (the heavy weapons fly
    // their own way); a plain throw here.
    virtual void ThrowHeavy(const D3DXVECTOR4& direction) { Throw(direction); }
    // After ThrowHeavy: 1 while the flight's attack reports a hit (its hit
    // flag or first victim).
    virtual int ThrownHit()
    {
        return thrownAttack.hit.load(std::memory_order_relaxed) != 0 ||
                       thrownAttack.firstVictim.load(std::memory_order_relaxed) != nullptr
                   ? 1
                   : 0;
    }
    void ClearPlayerMotionState() { playerMotionState = 0; }
    void ReleaseHandover();
    void StartLinkEffect(cGameObj* object, int bone);
    void StopLinkEffect();
    void ShowIntactMeshes();
    void ShowBrokenMeshes();
    int PlaySe(int cue);
    int StickIntoTarget();
    void SetDisabled(int disabled);
    // Action 2 with a parameter other than 1 and 2, outside the ids that
    // are never cleaned up; from the published words (any thread).
    int IsLyingForCleanup() const;

    // The action bodies and the physics.
    void ActHeldByEnemy();
    void ActHeldByPlayer();
    void ActDropped();
    void ActBreaking();
    void ActThrown();
    void ActStuck();
    void ActHeldAbove();
    void ActFlyToPoint();
    void ActRecover();
    void FallStep(float gravity);
    // The segment tests: 1 and the hit in *info on a hit.
    static int WallTest(cColInfo* info, const D3DXVECTOR4& a, const D3DXVECTOR4& b);
    static int GroundTest(cColInfo* info, const D3DXVECTOR4& a, const D3DXVECTOR4& b);
    // 1 when the flight met a wall.
    int FlightStep();

    // The family Inits: the first action of the spawn variant word.
    // Returns 1 for a held start (the idle motion), 0 for a lying one.
    int StartFromVariant();
    // The colour (b, b, b, a) on the weapon and its attached piece.
    void ApplyColour(float brightness, float alpha);

    std::int32_t started = 0;
    std::uint32_t effectBankId = kNoBank;
    float playerSpeedFactor = 1.0f;
    D3DXVECTOR4 spare[2] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    D3DXVECTOR4 targetPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 flightVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 launchVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 fallVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    // Position, Euler rotation and scale on the player's bones.
    D3DXVECTOR4 gripA[3] = {{0.08f, 0.08f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    D3DXVECTOR4 gripB[3] = {
        {0.0f, 0.3f, 0.0f, 1.0f}, {1.7453293f, 0.0f, 0.34906584f, 0.0f}, {0.8f, 0.8f, 0.8f, 1.0f}};
    std::int32_t gripBBone = 4;
    std::int32_t taken = 0;
    std::int32_t gripAActive = 0;
    std::int32_t gripBNormal = 0, gripBAlternate = 0;
    std::int32_t gripChanged = 0;
    std::int32_t gripABone = 12, gripAAltBone = 12;
    std::int32_t useAltGripABone = 0;
    std::int32_t gripAVariant = 0;
    std::int32_t scripted = 0;
    std::int32_t followPlayer = 0;
    std::int32_t& followHolder = followPlayer;
    std::int32_t twoPiece = 0;
    std::int32_t breakBones[2] = {1, 2};
    std::int32_t layoutId = -1;
    std::int32_t landed = 0;
    std::int32_t holdFlag = 0, keepFlag = 0;
    std::int32_t deactivateRequest[2] = {0, 0};
    std::uint32_t wearCount = 0;
    std::uint32_t durability = 5;
    std::int32_t wornOut = 0;
    // The same words under the player's names.
    std::uint32_t& useCount = wearCount;
    std::uint32_t& useLimit = durability;
    std::int32_t& broken = wornOut;
    cObjRef attachedPiece;
    std::int32_t motionEnded = 0;
    std::int32_t motionStepped = 0;
    std::int32_t noSpin = 0;
    std::int32_t playerUse[3] = {0, 0, 0};
    std::int32_t fallCheck = 0;
    std::int32_t offerPickup = 0;
    float visibleAlpha = 1.0f;
    std::int32_t droppedOutsideState6 = 0;
    std::int32_t playerMotionState = 0;
    // The player's borrowed moves: the running move's number (written every
    // frame of its motion; the held switch's grip A variant, which each
    // post-update clears), the pick-up in progress, a part away (the
    // thrown shield: no release, no move), the shield pick-up's grip pose
    // (translation, Euler rotation), the drop refused, and the pick-up
    // motion's variants. followPlayer is the holder-follow word; the
    // attacker predicate (AllowsPlayerDamageMove) answers whether the
    // thrown part is back.
    std::int32_t& playerCommand = gripAVariant;
    std::int32_t pickupPending = 0;
    std::int32_t busy = 0;
    D3DXVECTOR4 gripPose[2] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
    std::int32_t dropBlocked = 0;
    std::int32_t altPickup = 0;
    std::int32_t gimmickPickupVariant = 0;
    // The wall (masks 0, 0) and ground (kGroundMask) segment tests of the
    // fall and flight run as one-off queries (ColQueryThreadSegment): no
    // query record is kept per weapon.
    cAtHit thrownAttack;
    cObjRef marker;
    cObjRef link;
    cObjRef handedOver;
    std::int32_t linkEffectRunning = 0;
    std::int32_t loadedMarker = -1;

    // The work values of the actions.
    float timer = 0.0f;
    float brightness = 1.0f;
    float alpha = 1.0f;
    float height = 0.0f;
    float spinAngle = 0.0f;
    float fallTime = 0.0f;
    float life = 0.0f;
    D3DXVECTOR4 flightStart{0.0f, 0.0f, 0.0f, 1.0f};

    // The action and parameter as the weapon searches read them.
    std::atomic<std::int32_t> publishedAction{-1};
    std::atomic<std::int32_t> publishedParameter{0};

protected:
    // Publishes the action words (every update that changes them).
    void Publish();

private:
    void StepHeld(std::uint32_t pauseBit);
    // The slope alignment on, and on the ground against a collider the up
    // axis turned onto the contact's normal.
    void AlignToSlope();
    // The last steps of a fade: the shown value counts down (inactive at
    // 0), then the timer; true once the weapon retired.
    bool StepVanish(float& shown);
    cGameObj* LivePiece();
    cGameObj* LiveLink();
    void Retire2();
};

// The object as an enemy weapon, or null.
cEnemyWeapon* AsEnemyWeapon(cObj* object);
