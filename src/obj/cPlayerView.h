#pragma once
// The player as the systems and the other content (the enemies, gimmicks
// and rooms) see it: the calls they make on the main player object and the
// words they read and set of it. The player class implements it and keeps
// the words; MainPlayerView() (obj/Player.h) gives it while the main player
// object is the player class. Apart from the rooms and src/app, nothing
// outside src/player includes the player's own headers.

#include "hw/thread/HwSharedWord.h"
#include "obj/PlayerPairedHold.h"
#include "platform/math/D3DXMath.h"

#include <atomic>
#include <cstdint>

class cGameObj;
class cModel;
class cObj;

class cPlayerView {
public:
    // The player's motion-rate factor: its motion speed over its time
    // scale (1 while nothing speeds or slows its motions).
    virtual float MotionRateFactor() const { return 1.0f; }

    // ---- the collision pieces
    // The first et0022's request: the player places its two pieces from
    // its ground and contacts (the second turned 90 degrees to a side).
    virtual void PlaceCollisionPieces(float yaw) { static_cast<void>(yaw); }

    // ---- the pose record
    // The player's pose of framesAgo frames back into the model (the
    // afterimages); nothing for a null model or a negative count.
    virtual void CopyPoseHistory(cModel* model, int framesAgo) const
    {
        static_cast<void>(model);
        static_cast<void>(framesAgo);
    }

    // The costume's strike-orb model into the object; 0 when none loads.
    virtual int LoadOrbModel(cObj* object)
    {
        static_cast<void>(object);
        return 0;
    }

    // ---- placement and commands
    virtual void WarpToIdle(const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int resetCamera,
                            int resetRotation, int instant, int moveCamera, int snapToGround) = 0;
    virtual void StopCommand(int keepAction) = 0;
    // A script takes control: the quiet-state reset (pending effects,
    // summons, attachments and input dropped) and the action reset.
    virtual void ResetPlayerState() {}
    virtual void StopForScript() {}
    // The position-to-position warp; the default moves nothing.
    virtual void WarpBetween(const D3DXVECTOR4& from, const D3DXVECTOR4& to, int a, int b, int c)
    {
        static_cast<void>(from);
        static_cast<void>(to);
        static_cast<void>(a);
        static_cast<void>(b);
        static_cast<void>(c);
    }
    virtual std::int32_t ApplyDamage(std::int32_t damage, int keepAliveFlag) = 0;
    // The camera's reference copies of the matrices (the previous-world
    // copies).
    virtual void SnapshotWorld() = 0;
    // A camera cut: with the stick pushed the player keeps walking the way
    // it walks (the stick's frame held at its yaw).
    virtual void OnCameraCut() {}
    // A released object: every reference to it becomes null.
    virtual void ForgetObject(const cObj* object) = 0;
    // The prop-hold action: the word set, the pending rotation cleared,
    // action 389.
    virtual void StartPropHold() = 0;
    // OfferLiftableObject for a room that cannot call the player.
    virtual void OfferLiftable(cGameObj* object) = 0;
    // A gimmick's field offer: the pole spin (374), the bar spin (376), the
    // pick-up or carry (378, 379 or 384) of a carriable object, the cannon's
    // prompt (404); the default offers nothing.
    virtual void OfferFieldAction(cGameObj* object, int action)
    {
        static_cast<void>(object);
        static_cast<void>(action);
    }
    // The pick-up prompt (87) of a throwable breakable: accepted, the
    // player's action 379 with the object. Offered only while the player
    // can start an interaction of kind 3 with both paired props free; the
    // default offers nothing.
    virtual void OfferPickUpPrompt(cGameObj* object) { static_cast<void>(object); }
    // The operate prompt (115) of a gimmick worked in place, its marker the
    // gimmick's et0011: accepted, the player's action 368 with the object.
    // The player stands level with the object's root (within 1) and within
    // 3 of it; the default offers nothing.
    virtual void OfferOperatePrompt(cGameObj* object, cGameObj* marker)
    {
        static_cast<void>(object);
        static_cast<void>(marker);
    }
    // The insertion prompt (114) of a socket, its marker the socket's
    // et0011: offered while the player carries the handle, near the socket;
    // accepted, the player's action 367 with the socket. The default offers
    // nothing.
    virtual void OfferSocketPrompt(cGameObj* object, cGameObj* marker)
    {
        static_cast<void>(object);
        static_cast<void>(marker);
    }
    // The use prompt (87) of a usable object: accepted, the player's action
    // 384 with the object; the default offers nothing.
    virtual void OfferMachinePrompt(cGameObj* object) { static_cast<void>(object); }
    // The use prompts of the shattering objects, each accepted as the
    // player's action 382 with the object: gm0205's (its third entry) and
    // prompt 129 of the pair gm0228 (the first entry) and gm0229 (the
    // second). Offered while the player can start an interaction of kind 3;
    // the default offers nothing.
    virtual void OfferUsePrompt(cGameObj* object) { static_cast<void>(object); }
    virtual void OfferUsePrompt129(cGameObj* object) { static_cast<void>(object); }
    virtual void OfferUsePrompt129Alt2(cGameObj* object) { static_cast<void>(object); }
    // The prompt of the held artefact gm022a, every frame it is held; the
    // default offers nothing.
    virtual void OfferHeldPrompt(cGameObj* object) { static_cast<void>(object); }
    // The break prompt (121) of a broken wall: accepted, the wall's paired
    // action 3 and the player's action 387 with it; the default offers
    // nothing.
    virtual void OfferBreakPrompt(cGameObj* wall) { static_cast<void>(wall); }
    // The catch prompt (89) of a thrown object, its marker placed above it:
    // accepted, the player's action 372 and the object batted away; the
    // default offers nothing.
    virtual void OfferCatchPrompt(cGameObj* object, cGameObj* marker)
    {
        static_cast<void>(object);
        static_cast<void>(marker);
    }
    // 1 when the player may start an interaction of the kind now; the
    // default never may.
    virtual int CanStartInteraction(int kind)
    {
        static_cast<void>(kind);
        return 0;
    }
    // 1 while no paired prop runs an action of its own.
    virtual int ArePairedPropsIdle() const { return 1; }
    // 1 while the player rides or drives the object: the rocket it works
    // (385, 386), the car it holds (377) or a hand prop carries (378).
    virtual int RidesObject(const cObj* object) const
    {
        static_cast<void>(object);
        return 0;
    }
    // The cannon the player mans (null when it mans none).
    virtual const cObj* MannedCannon() const { return nullptr; }
    // 1 while the player's use (its action 384) runs with the object.
    virtual int UsesObject(const cObj* object) const
    {
        static_cast<void>(object);
        return 0;
    }
    // Non-zero while the player keeps hold of the gimmick it operates (its
    // action 368 before the release); a read only.
    virtual int OperateHold() const { return 0; }
    // A swinging door's offer (action 370) within the height, radius and
    // angle limits: 1 when it was offered this frame; the default offers
    // nothing.
    virtual int OfferDoorAction(cGameObj* door, float heightLimit, float radius, float angleLimit)
    {
        static_cast<void>(door);
        static_cast<void>(heightLimit);
        static_cast<void>(radius);
        static_cast<void>(angleLimit);
        return 0;
    }
    int OfferDoorPrompt(cGameObj* door, float heightLimit, float radius, float angleLimit)
    {
        return OfferDoorAction(door, heightLimit, radius, angleLimit);
    }
    // The pole the player spins on (null when none).
    virtual const cObj* SpinningPole() const { return nullptr; }
    // 1 while the player's handle spin (375) turns this gimmick.
    virtual int OperatesGimmick(const cObj* gimmick) const
    {
        static_cast<void>(gimmick);
        return 0;
    }
    // The handle spin's signed speed, the turn input of the gimmick it
    // turns; above 1 when there is no input this frame.
    virtual float GimmickTurnInput() const { return 2.0f; }
    // The partner a forced action bound the player to (the held or
    // finished enemy; null when none): what the camera's partner views read.
    virtual cGameObj* ActionPartner() const { return nullptr; }
    // Whether enemy-shaped bodies near the player fade out of its way.
    virtual int NearFadeOn() const { return 0; }
    // The length of the player's velocity (0 while its moves are off).
    virtual float GetVelocityLength() const { return 0.0f; }

    // ---- state
    // The visual form asked for (0 none, 1-4 one of the forms).
    virtual int SpecialFormWord() const { return 0; }
    // Standing in a neutral action (what scripts wait for).
    virtual int IsSettled() const = 0;
    // Ground contact outside the alternate-contact state.
    virtual int IsGrounded() const = 0;
    // What the camera tracks and the event trigger areas read. Enemy-link
    // slot 0 is the attack search's target, slot 1 the enemy an
    // enemy-linked action holds (null otherwise).
    virtual cObj* EnemyLink(int slot) const = 0;
    // The two points a trigger area tests: the feet and the centre.
    virtual void GetTriggerPoints(D3DXVECTOR3 out[2]) = 0;
    // 1 while the player's state lets a trigger area fire (alive).
    virtual int CanTrigger() const = 0;
    // The echo companions that are active (the sound manager's echo count).
    virtual int ActiveEchoes() const = 0;

    // ---- the highway's car and ride objects (room scripts); the defaults
    // keep the words only.
    virtual void SitInCar() { carSeat = 1; }
    // Thrown off the car along the direction: carLanded is raised on landing.
    virtual void ThrowOffCar(const D3DXVECTOR4& direction)
    {
        static_cast<void>(direction);
        carSeat = 0;
        carLanded = 0;
    }
    // Off the car for good: vitality 0, the fall action.
    virtual void FallOffCar(const D3DXVECTOR4& direction)
    {
        static_cast<void>(direction);
        carSeat = 0;
        vitality = 0;
    }
    virtual void RideObject(std::uint32_t id, int code)
    {
        static_cast<void>(code);
        rideId = id;
    }
    virtual void Dismount() { rideId = 0; }
    // ---- motions the scripts name by file: on the secondary (sub-motion)
    // layer, from the start frame; 0 when the file is not loaded.
    virtual int PlaySubMotionFile(const char* path, float startFrame)
    {
        static_cast<void>(path);
        static_cast<void>(startFrame);
        return 0;
    }
    // The same on the overlay layer the rooms and events play on.
    virtual int PlayOverlayMotionFile(const char* path, float startFrame)
    {
        static_cast<void>(path);
        static_cast<void>(startFrame);
        return 0;
    }
    virtual void DropCarriedObject() {}
    // The object the player carries, or null.
    virtual cObj* CarriedObject() const { return nullptr; }
    // The object the player holds (an enemy weapon or a gimmick object
    // taken into the hands), null for none or one that retired; a read only
    // (no slot cleared), for other objects' workers.
    virtual cObj* PeekHeldObject() const { return nullptr; }
    // ---- the carried weapon over the arena's challenges (room 0xb00): the
    // held weapon is dropped on entry; on leaving, what is held then goes
    // and the weapon carried before (its object id, -1 none) is given back.
    virtual void DropCarriedWeapon() {}
    virtual void RestoreCarriedWeapon(std::int32_t id) { static_cast<void>(id); }
    // After a challenge's battle: the held weapon is let go, and no weapon
    // is picked up for the frames of the delay.
    virtual void ReleaseCarriedWeapon() {}
    virtual void SetPickupDelay(float frames) { static_cast<void>(frames); }
    // The boss lock of the mount ride (em0400's final form sets it from its
    // worker).
    virtual void SetRideBossLock(int on) { static_cast<void>(on); }

    // ---- what the enemies read, ask and offer; the defaults are a player
    // that holds, answers and takes nothing.
    // The record of the paired action with a held or finished enemy, and
    // the signal word the partners pass the player's holds (null: none).
    virtual cPlayerPairedHold* PairedHold() { return nullptr; }
    virtual Hw::cSharedWord<std::int32_t>* LinkSignal() { return nullptr; }
    // The object the player's linked action runs with (null: none).
    virtual cObj* LinkedObject() const { return nullptr; }
    // 1 while a forced action (a paired move) runs.
    virtual int InForcedAction() const { return 0; }
    // The answer of the player's scripted sequence (1: the partner goes on).
    virtual int SequenceResult() const { return 0; }
    // The pad buttons held this frame (a paired enemy's mash reads them).
    virtual std::uint32_t HeldButtons() const { return 0; }
    // The pad buttons pressed this frame (a holding double counts them).
    virtual std::uint32_t PressedButtons() const { return 0; }
    // 1 while the player is in a state enemies keep away from.
    virtual int KeepsEnemiesAway() const { return 0; }
    // The partner of the player's interaction (a weapon-set hold) and the
    // interaction's phase.
    virtual const cObj* InteractionPartner() const { return nullptr; }
    virtual int InteractionPhase() const { return 0; }
    // 1 while the player is frozen (its parts frozen with it).
    virtual int IsFrozen() const { return 0; }
    // A drone's latch on the player's head (the player's action 424): 1 when
    // the player took it (grounded, alive, not protected, not already
    // gripped), else 0. Called from the enemy's update; the player takes its
    // own lock.
    virtual int StartHeldByEm0000(cObj* holder)
    {
        static_cast<void>(holder);
        return 0;
    }
    int TryGrabbedBy(cObj* holder) { return StartHeldByEm0000(holder); }
    // 1 while an enemy's hold grips the player.
    virtual int IsGripped() const { return 0; }
    // The strong-attack word (room r500's missiles hit twice as hard while it is above 0).
    virtual int StrongAttackWord() const { return 0; }
    // The player's reaction lock: 1 while this frame's action (a hit
    // reaction, knock-down, hold or death) keeps the player's hit intake
    // shut; a read only.
    virtual int ReactionLock() const { return 0; }
    // 1 while the lock-on button is held.
    virtual int LockOnHeld() const { return 0; }
    // The mash gauge (0 to 1) as the last kPlayerMashStep left it.
    virtual float MashGauge() const { return 0.0f; }
    // The struggle byte of the player's hold (its hold state: 1 held, 2
    // won, 3 lost) as its last PostUpdate left it.
    virtual int StruggleByte() const { return 0; }
    // The struggle gauge of the player's hold (its struggle progress, 0 to
    // 1; 0 outside a hold) as its last PostUpdate left it.
    virtual float StruggleGauge() const { return 0.0f; }
    // The special gauge's value (0 to its maximum).
    virtual float SpecialGaugeValue() const { return 0.0f; }
    // The player's hold word: nonzero while it holds the enemies around it.
    virtual int EnemyHoldWord() const { return 0; }
    // The hold-permission word the room scripts set: while 0 no stunned
    // enemy offers its hold.
    virtual int HoldPermission() const { return 0; }
    // 1 while the player was in a hit reaction as its last PostUpdate left
    // it; a read only, for other objects' workers.
    virtual int InHitReaction() const { return 0; }
    // 1 while the player may not be hurt (its protected state); 0 until the
    // player's protected state is built.
    virtual int IsProtected() const { return 0; }
    // 1 while the player runs a special action that hazards leave alone; 0
    // until the player's special-action word is built.
    virtual int InSpecialAction() const { return 0; }
    // 1 while a counter of the player's is ready.
    virtual int CounterReady() const { return 0; }
    // The object a throw at the player aims at.
    virtual cObj* RedirectTarget(cObj* object) const { return object; }
    // A new value in the weapon-drop word (an enemy drops its weapon).
    virtual void RollWeaponDropValue() {}
    // A sliding enemy and its escort, unless the player's escort word
    // keeps them off.
    virtual void EnemySlides(cObj* enemy, cObj* escort)
    {
        static_cast<void>(enemy);
        static_cast<void>(escort);
    }
    // The carried flight (402) with the carrier.
    virtual void BeginCarriedFlight(cObj* carrier) { static_cast<void>(carrier); }
    // Its end: the player let go by its carrier.
    virtual void EndCarriedFlight() {}
    // The forced action an enemy starts on the player, with the enemy as
    // its partner (or null) and the action's parameter.
    virtual void EnterEnemyAction(int action, cGameObj* partner, int parameter)
    {
        static_cast<void>(action);
        static_cast<void>(partner);
        static_cast<void>(parameter);
    }
    // The hand-over a prop of em0500's fight starts on the player, the prop
    // as its partner (the prop's em0500 is its own partner): the push-back
    // 353, the pin 355 and the throw 359; others start nothing.
    virtual void EnterLinkedPropAction(int action, cGameObj* prop)
    {
        static_cast<void>(action);
        static_cast<void>(prop);
    }
    // An enemy's prompt offer, by the action it starts: the downed finisher
    // 131, the air catch 282, the stunned hold 284 (with its marker), the
    // weapon strike 285 (on the piece given as the marker), the paired
    // finishers 295-298, the finisher 301, the gauge takedown 302, the
    // weapon steal 303, em0090's finisher 307, the counter 350 of the
    // double's missile, the counters 354 and 358 of em0500's props (the
    // prop or missile given as the enemy), the interact prompt 380,
    // the take-over 388 (with its marker); others offer nothing.
    virtual void OfferEnemyAction(int action, cGameObj* enemy, cGameObj* marker)
    {
        static_cast<void>(action);
        static_cast<void>(enemy);
        static_cast<void>(marker);
    }
    // The button-mash slot of the running action (its first work word).
    virtual std::int32_t ActionMashSlot() const { return 0; }
    // The id of the prop the player's costume uses for a prop id (the id
    // itself without a costume's own).
    virtual std::uint32_t MapPropObjectId(std::uint32_t id) const { return id; }

    // ---- the pickups
    // Stores the point ahead of the player where the orbiting pieces gather
    // (pulled back from a wall); safe from the item workers.
    virtual void SetGatherPoint() {}
    // The stored gather point (the player's own frame's origin before any).
    virtual D3DXVECTOR4 GatherPoint() const { return D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f); }
    // Nonzero while the player's special mode runs (the shooting course's
    // items are then collected without touch).
    virtual int SpecialModeWord() const { return 0; }
    // Nonzero while the player boosts (the shot fly-by hurries with it).
    virtual int BoostFlag() const { return 0; }

    // ---- words the player keeps
    // The surface marker the player's update asked for this frame (kind
    // -1: none): the marker takes it in its post-update, after every
    // update of the frame.
    struct cMarkerRequest {
        D3DXVECTOR4 point{0.0f, 0.0f, 0.0f, 1.0f};
        D3DXVECTOR3 direction{0.0f, 1.0f, 0.0f};
        std::int32_t kind = -1;
    };
    cMarkerRequest wallMarkerRequest;
    // A carry the objects the player rides ask for from their workers: the
    // deltas multiply in as they come; the player takes their product as
    // its next update starts and moves by it.
    void RequestCarry(const D3DXMATRIX& delta)
    {
        while (carryLock.test_and_set(std::memory_order_acquire)) {
        }
        if (carryPending != 0) {
            D3DXMATRIX product;
            D3DXMatrixMultiply(&product, &carryDelta, &delta);
            carryDelta = product;
        } else
            carryDelta = delta;
        carryPending = 1;
        carryLock.clear(std::memory_order_release);
    }
    // 1 and the product when a carry waits (and forgets it), else 0.
    int TakeCarry(D3DXMATRIX* out)
    {
        while (carryLock.test_and_set(std::memory_order_acquire)) {
        }
        const int pending = carryPending;
        if (pending != 0)
            *out = carryDelta;
        carryPending = 0;
        carryLock.clear(std::memory_order_release);
        return pending;
    }
    std::atomic_flag carryLock = ATOMIC_FLAG_INIT;
    std::int32_t carryPending = 0;
    D3DXMATRIX carryDelta;
    // The glint cooldown (frames): a collected coin plays its glint on the
    // player only once it has run out, and restarts it; the player counts
    // it down by its time scale. Coins collect on the object workers, so
    // both are one atomic step.
    static constexpr float kGlintFrames = 5.0f;
    std::atomic<float> glintCooldown{0.0f};
    // 1 (and the cooldown restarted) when it has run out, else 0.
    int TakeGlint()
    {
        float c = glintCooldown.load();
        while (c <= 0.0f)
            if (glintCooldown.compare_exchange_weak(c, kGlintFrames))
                return 1;
        return 0;
    }
    void CountGlintDown(float frames)
    {
        float c = glintCooldown.load();
        while (c > 0.0f && !glintCooldown.compare_exchange_weak(c, c - frames)) {
        }
    }
    // The crank word a turning crank sets (100) each frame, and its release
    // request, which the handle spin takes as a let-go: set from the
    // crank's worker.
    std::atomic<std::int32_t> crankWord{0};
    std::atomic<std::int32_t> gimmickReleaseRequest{0};
    void RequestGimmickRelease() { gimmickReleaseRequest.store(1); }
    std::int32_t carSeat = 0;
    std::int32_t carLanded = 0;
    // The prompt word: 1 while a ridden machine's timed prompt runs
    // (PlayerMachineRequest).
    std::int32_t promptWord = 0;
    // The run-end word: set when a run sequence ends (run obstacles go
    // sooner); no run sets it yet.
    std::int32_t runEndWord = 0;
    std::uint32_t rideId = 0;
    std::int32_t vitality = 0;
    std::int32_t scriptHold = 0;
    // The two busy words: non-zero while gimmicks may not attack the player
    // (the player's hurt and action-busy words of its last frame, set as
    // its post-update runs; read from the workers).
    std::atomic<std::int32_t> gimmickBusy[2]{};
    // The player's speed value that gimmicks pacing themselves by the
    // player read (gm0362); no player move sets it yet.
    float speedValue = 0.0f;
    // The script control words a room script's lock sets: 0-1 allow, 2-5 block.
    std::int32_t scriptControl[6] = {};
    // The state flag the camera tracks test (set by the pole-spin action).
    std::int32_t trackStateFlag = 0;
    // Set by the fall action once the player has fallen 180 frames; cleared
    // when the fall ends.
    std::int32_t longFall = 0;
    // The drop word: while set, hovering enemies that heed it fall to the
    // ground (no player action sets it yet).
    std::int32_t dropTrigger = 0;
    // The camera cut-off word: while set, homing parts behind the camera
    // keep at most 30 frames of life (no player action sets it yet).
    std::int32_t cameraCutOff = 0;
    // The stand-on word: while set, the player takes stand-on requests (no
    // player action sets it yet).
    std::int32_t standOnEnabled = 0;
    // The serial of the last object found under the player (0: none), set
    // from any worker by PlayerStandOnCheck and taken by the player.
    Hw::cSharedWord<std::uint32_t> standOnRequest;
    // The serial the player took as its update started (0: it stands on no
    // such object).
    std::uint32_t standingOn = 0;
    // The player's grab reaction as the player last published it: the
    // serial of the object whose grab it reacts to (0: none) and the
    // reaction's state word (0: over). The grab reactions write them; the
    // grabbing objects read them once a frame.
    Hw::cSharedWord<std::uint32_t> grabbedBy;
    Hw::cSharedWord<std::int32_t> grabState;
    // Nonzero while the player holds a prop of the prop test.
    std::int32_t propHold = 0;
    // The tower room's words: the two run words, the message-ready word,
    // the wall-walk request, guard and bias words, the bridge word, the
    // landing word and the jump state word.
    std::int32_t runWords[2] = {};
    std::int32_t messageReady = 0;
    std::int32_t wallWalkRequest = 0;
    std::int32_t wallWalkGuard = 0;
    std::int32_t wallWalkBias = 0;
    std::int32_t bridgeWord = 0;
    std::int32_t landingWord = 0;
    // 1 in the update the player comes down onto the ground; cleared at the
    // start of each of its updates.
    Hw::cSharedWord<std::int32_t> landedThisFrame;
    std::int32_t jumpState = 0;
    // The highway room's near-camera word: the camera's near plane at 0.1.
    std::int32_t nearCamera = 0;
    // The rising columns' two words: the first bars their attacks and their
    // collision mesh, the second lets the mesh on (on until the player
    // says otherwise).
    std::int32_t columnBar = 0;
    std::int32_t columnFloor = 1;

protected:
    ~cPlayerView() = default;
};
