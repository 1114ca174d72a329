#pragma once
// The player character: one object on pl0000base with its pose history,
// action machine, per-frame words and costume. The object system makes it
// from a playable costume id, runs Setup and CreateChildren, then the three
// phases every frame (PreUpdate, Update, PostUpdate), and Release at the end.
//
// Threads: the phases run on one object worker with the player alone; other
// objects read gPlayer and the player's words in their own later phases.

#include "obj/EspHandle.h"
#include "hw/input/HwPad.h"
#include "hw/thread/HwSharedWord.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "obj/catalogue/PlayerSlotAim.h"
#include "obj/catalogue/pl0000base.h"
#include "obj/cLookAtCtrl.h"
#include "obj/cPlayerView.h"
#include "player/PlayerActionWork.h"
#include "player/PlayerChallenge.h"
#include "player/PlayerDamageState.h"
#include "player/PlayerForcedWords.h"
#include "player/PlayerHudWords.h"
#include "player/PlayerFrameWords.h"
#include "player/PlayerFormWords.h"
#include "player/PlayerOrbList.h"
#include "obj/ObjCommandQueue.h"
#include "obj/PairedPropWords.h"
#include "obj/PlayerPairedHold.h"
#include "player/PlayerStick.h"
#include "player/PlayerMoveTable.h"
#include "player/action/kick8/Kick8Words.h"
#include "player/action/linked/LinkedHold.h"
#include "player/action/ride/FlyingMount.h"
#include "state/GameProgress.h"
#include "obj/cObjRef.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

class cObjHeap;
class cPlayerWeapon;
class et0004;
class cFieldGimmick;
class cEnemyWeapon;
struct ObjSpawnInfo;
struct cBossLinkData;

// A world slow-down: time scale and length in frames.
struct cPlayerWorldSlow {
    float scale;
    float frames;
};

class es009d;
using RideVehicle = es009d;
class gm0148;
class gm0033;

class pl0000 : public pl0000base, public cPlayerView, public cPlayerDamageState, public cPlayerForcedWords {
public:
    // The action numbers 0-465 (those named here are the ones others use).
    enum ePlayerAction : std::int32_t {
        kActionIdle = 0,
        kActionStance = 1,
        kActionFall = 11,
        kActionHitHeavy = 423,
        kActionDeath = 451,
        kActionCount = 466,
    };
    static constexpr int kPoseFrames = 70;
    static constexpr int kPoseBones = 110;
    static constexpr int kCostumeBoneFirst = 300;
    static constexpr int kCostumeBones = 15;
    static constexpr int kAttachCloths = 6;
    static constexpr int kAttachCompanionFirst = 10;
    static constexpr int kAttachCompanionLast = 19;
    static constexpr int kSecondaryInstance = 1;
    static constexpr int kEffectHandles = 3;
    static constexpr int kSummonedBodies = 20;
    static constexpr int kEffectObjs = 3;
    static constexpr int kHelpers = 6;
    static constexpr std::uint32_t kNoEffectBank = 0x80000000u;
    static constexpr std::uint32_t kCostumeWithOwnMotion = 0x10023;

    using Handler = void (pl0000::*)();
    using HandlerTable = std::array<Handler, kActionCount>;
    static const HandlerTable& ActionCheckTable();
    static const HandlerTable& ActionExecTable();
    // The rows of the evasion and damage actions.
    static void FillDamageRows(HandlerTable& check, HandlerTable& exec);
    // One action of a set and its handler.
    struct cActionRow {
        int action;
        Handler exec;
    };
    // Gives each row's action the set's check handler and the row's own.
    static void FillSetRows(HandlerTable& check, HandlerTable& exec, Handler checkHandler,
                            std::span<const cActionRow> rows);

    pl0000();
    ~pl0000() override;
    // Some words are reachable under a second name (references into this
    // object): a copy would alias the original's words.
    pl0000(const pl0000&) = delete;
    pl0000& operator=(const pl0000&) = delete;

    // ---- object operations
    int Init() override { return Setup(); }
    int Setup();
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetHidden(1); }
    void Enable() override { SetHidden(0); }

    // The base matrix update, then the previous-world copies.
    void UpdatePlayerMatrices();
    void SnapshotWorld() final;
    void OnCameraCut() final { stick.LockStickFrame(); }
    // Cloth index 0-5; 10-19 the companion part's attach point - 10; else null.
    void* GetAttachPoint(int index);
    // The pose of framesAgo frames back into the model (nothing for a null
    // model or a negative count).
    void CopyPoseHistory(cModel* model, int framesAgo) const override;
    // The lock-on target queued for the lock-on marker each frame.
    void FeedLockOnMarker();
    // The target the marker is given: none in a forced or paired action or
    // under script control.
    cObj* LockMarkerTarget() const;
    // The lock-on target the HUD and the marker show: the lock target, the
    // second target when there is none or while the alternative-lock word
    // asks for it.
    cObj* ShownLockTarget() const;
    void RecordPose();
    void ClearPoseHistory();
    // The spawn's instance word: 1 marks a secondary player.
    int IsSecondary() const { return variant == kSecondaryInstance; }

    // ---- action machine
    void DispatchAction() { DispatchWith(ActionCheckTable(), ActionExecTable()); }
    // The dispatcher over a given pair of tables (the program's are fixed).
    void DispatchWith(const HandlerTable& check, const HandlerTable& exec);
    void EndAction(int preferStance);
    // Refuses negative action numbers; never touches the work words.
    void SetPlayerAction(std::uint32_t mode, std::int32_t action, std::int32_t step, std::int32_t parameter);
    void DefaultCheck() {}
    void DefaultExec();
    void ClearPendingMove();

    // The world slow-down of sequence flag B 22-25 for a slow-down kind
    // (1-3; any other kind takes the last row).
    static const cPlayerWorldSlow& WorldSlowDown(int kind, int flag);

    // ---- placement, hiding and reset
    void PlacePlayer(const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int resetCamera, int resetRotation,
                     int moveCamera, int snapToGround);
    void WarpToIdle(const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int resetCamera, int resetRotation,
                    int instant, int moveCamera, int snapToGround) final;
    void ResetCameraReference();
    static constexpr std::int32_t kActionPropHold = 389;
    void StartPropHold() final;
    void OfferLiftable(cGameObj* object) final;
    // The object last offered for lifting (its offer handle; 0: none).
    std::uint32_t liftOfferHandle = 0;
    // ---- the enemy weapons' words (pl0000WeaponPickup.cpp)
    // A lying enemy weapon within reach: its marker placed over it, the
    // weapon offered (weaponOfferHandle) when the player can take it.
    void OfferWeaponPickup(cGameObj* weapon);
    std::uint32_t weaponOfferHandle = 0;
    // Positive: dropped weapons retire at once / settle into their fade.
    std::int32_t destroyDroppedWeapons = 0;
    std::int32_t settleDroppedWeapons = 0;
    // Nonzero while a used-up weapon stays above the player.
    std::int32_t weaponHold = 0;
    // The motion speed factor of the weapon the player holds.
    float weaponSpeedFactor = 1.0f;
    // Frames of the bonus a burst falling object gave (set to 600).
    std::int32_t bonusTimer = 0;
    // The idle motion on the main motion (blend in frames), stepped once.
    void PlayIdleMotion(float blend);
    void ResetPlayerState() final;
    void SetHidden(int hidden);
    void StopCommand(int keepAction) final;
    // Around a menu: the action state when it opens; when it closes with
    // the same mode (not event mode) and action, the player is stopped.
    void SaveActionState();
    void StopIfActionUnchanged();
    // Root motion held 30 frames; airborne, the fall (action 11, parameter 2).
    void StopForScript() final;
    // Standing in a neutral action (what scripts wait for).
    int IsSettled() const final
    {
        return mode == kModeNormal && (action == kActionIdle || action == kActionStance) ? 1 : 0;
    }
    // Ground contact outside the alternate-contact state.
    int IsGrounded() const final { return groundFlag != 0 && mSliding == 0 ? 1 : 0; }
    float GetVelocityLength() const final
    {
        return mPhysicsOn != 0 ? std::sqrt(mVelocity.x * mVelocity.x + mVelocity.y * mVelocity.y +
                                           mVelocity.z * mVelocity.z)
                               : 0.0f;
    }
    int IsHeldByCommand() const { return mCommandedTimer > 0.0f ? 1 : 0; }
    // PlacePlayer with zero angles and ground snap, facing the point, the
    // idle motion's first frame without blend, cloth reset.
    void PlaceFacing(const D3DXVECTOR4& position, const D3DXVECTOR4& point, int resetCamera, int resetRotation,
                     int moveCamera);

    // ---- hit stop and moving floors
    // The hit stop on the player and on everything it holds.
    void SetFreeze(float frames) override;
    // A moving floor's matrix: the camera takes it too (unless held), the
    // position is rounded to three decimals; nothing while attached.
    void TransformPositions(const D3DXMATRIX& m) override;
    // The rotation, unless attached.
    void ApplyRotationMatrix(const D3DXMATRIX& m) override;
    // While set the camera does not take the moving floor's matrix: set by a
    // queued command for one player frame (cleared as the next one starts).
    std::int32_t cameraFollowHeld = 0;
    // The enemy that offered itself as the player's target (a walker hit
    // with the gauge at 400 or more); null when none or released.
    cObj* offeredTarget = nullptr;

    // ---- what the enemies ask of the player
    // The object a throw at it aims at: the ridden one while it rides,
    // else the object.
    cObj* RedirectTarget(cObj* object) const final;
    // A new random value 5-10 in the weapon-drop word.
    void RollWeaponDropValue() final;
    // The player view's words of the paired and linked actions.
    cPlayerPairedHold* PairedHold() final { return &pairedHold; }
    Hw::cSharedWord<std::int32_t>* LinkSignal() final { return &linkSignal; }
    cObj* LinkedObject() const final { return linkPartner; }
    int InForcedAction() const final { return mForcedAction != 0 ? 1 : 0; }
    // The paired hold's link state as the sequence's answer (1: the enemy
    // may go on, 2: it has ended).
    int SequenceResult() const final { return pairedHold.linkState.Load(); }
    std::uint32_t HeldButtons() const final { return mPadInput.down; }
    std::uint32_t PressedButtons() const final { return mPadInput.pressed; }
    int KeepsEnemiesAway() const final { return keepAway != 0 ? 1 : 0; }
    const cObj* InteractionPartner() const final { return partnerObject; }
    int InteractionPhase() const final { return interactionPhase; }
    int EnemyHoldWord() const final { return enemyHold; }
    int HoldPermission() const final { return holdPermission; }
    int InHitReaction() const final { return hurtShown.Load() != 0 ? 1 : 0; }
    // The frame's hurt word as the last PostUpdate left it (InHitReaction).
    Hw::cSharedWord<std::int32_t> hurtShown;
    int StruggleByte() const final { return holdStateShown.Load(); }
    // The hold state as the last PostUpdate left it (StruggleByte).
    Hw::cSharedWord<std::int32_t> holdStateShown;
    float StruggleGauge() const final { return struggleGaugeShown.load(std::memory_order_relaxed); }
    // The hold struggle's progress as the last PostUpdate left it.
    std::atomic<float> struggleGaugeShown{0.0f};
    void EnemySlides(cObj* enemy, cObj* escort) final
    {
        if (slideEscortWord == 0)
            EnemySlideHook(enemy, escort);
    }
    void EnterEnemyAction(int action, cGameObj* partner, int parameter) final
    {
        EnterForced(ForcedEntry(action), partner, parameter);
    }
    void EnterLinkedPropAction(int action, cGameObj* prop) final;
    void OfferEnemyAction(int action, cGameObj* enemy, cGameObj* marker) final;
    std::int32_t ActionMashSlot() const final { return actionWork.actInt[0]; }
    std::int32_t weaponDropWord = 0;

    // ---- weapon follow-ups
    // Update step: the gestures of sequence flags B 26 and 17 on the active
    // set's two hand weapons, with their cue, while the gesture timer is out.
    void UpdateWeaponGestures();
    float gestureTimer = 0.0f;

    // ---- weapon objects: four entries per weapon set (two hand, two foot
    // objects), the accessory displays and the four slot objects
    // 1 when the slot now holds the code's objects (a failed creation too);
    // 0 for a set above 2 or a code the slot cannot carry.
    int CreateWeaponObjects(unsigned set, int slot, unsigned code);
    // The same objects of the code for any wearer of the costume, into the
    // slot's two entries and on the wearer's bones: the number made, -1
    // for a code the slot cannot carry (the entries untouched).
    static int MakeWeaponObjects(cGameObj& wearer, cObj** entry, int slot, unsigned code, std::int32_t costumeId);
    void ReleaseWeaponObjects(unsigned set, int slot);
    // Not retiring what the entries hold: only while creating the children.
    void CreateAllWeaponObjects();
    void CreateAccessoryObjects();
    int ReleaseAccessoryObject(int slot);
    // Set-up: all weapon objects, both aim sets, the slot objects.
    void InitWeapons();
    // Sets 0 and 1 from the stored codes, then their slot aims.
    void RebuildWeaponObjects();
    void RecreateSlotObjects(int keepRoomCheck);
    void DropWeaponObjects(unsigned set, int slot);
    // The weapon set 0-2 whose first three objects hold the object, else 0.
    int FindWeaponSet(const cObj* object) const;
    // Entry 0-3 of the active set as a weapon object, or null.
    cPlayerWeapon* SlotWeapon(int slot) const;
    cObj* mSlotObj[4] = {};
    std::int32_t weaponsReady[2] = {};

    // ---- weapon-slot aims: two sets of four records, [set][slot]
    static constexpr int kAimSets = 2, kAimSlots = 4;
    void InitSlotAim(int slot, int set);
    void ResetSlotAims();
    void ClearSlotAims();
    // 1 when the slot took the aim (its object is not busy).
    int StartSlotAim(int slot, float fireTimer, float lookY, float lookX, float yawLimit, float pitchLimit);
    void SetSlotTargetChecked(int slot, cObj* target);
    void SetSlotTargetIfIdle(int slot, cObj* target) { SetSlotTargetChecked(slot, target); }
    void SetSlotTarget(int slot, cObj* target);
    void ClearSlotTarget(int slot);
    void SetSlotTargetPointChecked(int slot, const D3DXVECTOR4* point);
    void SetSlotAimPoint(int slot, const D3DXVECTOR4* point) { SetSlotTargetPointChecked(slot, point); }
    void MarkSlotAimUsed(int slot);
    void UnmarkSlotAim(int slot);
    void RequestSlotBlast(int slot, int kind);
    // Modes: 0 timed fire, 1 fire onlySlot now, 2 aim only, 3 onlySlot now
    // at the target without tracking, 4 timed fire out of the barrels. 1
    // when a slot fired.
    int UpdateSlotAims(int mode, int onlySlot, float rate);
    int IsSlotAimPending() const;
    void HoldGunTimer();
    // The shot level (1 or 2) a charge gives the slot's next shots.
    void SetSlotAimLevel(int slot, int level);
    // The state word of the slot's weapon object in the active set, or 0.
    int GetSlotWeaponState(int slot) const;
    // Flags: bit 0 quiet, bit 1 no bullet. The shot is chosen by the slot's
    // gun kind (the weapon's variant word): the weapon sets' name for it is
    // FireSlotWeapon.
    void FireSlotShot(int slot, const D3DXVECTOR4* velocity, float power, int flags);
    void FireSlotWeapon(int slot, const D3DXVECTOR4* direction, float power, int flags)
    {
        FireSlotShot(slot, direction, power, flags);
    }
    void FireSlot(int slot, const D3DXMATRIX& aim);
    void FireForwardShot(int shotType);
    // The slot of the current aim set cannot take aims now.
    bool IsSlotBusy(int slot) const;
    // The object behind a slot of the current aim set (slot objects in set 1).
    cObj* AimSlotObject(int slot) const;
    // The aim set in use: 1 while the running action raises its frame word.
    int AimSet() const { return frame.moves.mSlotAimSet != 0 ? 1 : 0; }
    cSlotAim& CurrentAim(int slot) { return mSlotAim[AimSet()][slot]; }
    cSlotAim mSlotAim[kAimSets][kAimSlots];
    std::int32_t mSlotShotPending[kAimSlots] = {};
    // Shots queued by the slot aims (all slots, both sets), for the tests
    // and the HUD.
    std::int32_t slotShotCount = 0;
    std::int32_t footRecoilBlock = 0;
    std::int32_t mShotUpgrade = 0;
    std::int32_t mShotUpgradeHand = 0;
    std::int32_t mShotUpgradeFoot = 0;
    std::int32_t mShotUpgradeKind6 = 0;
    std::int32_t mShotSoundA = 0;
    std::int32_t mShotSoundB = 0;
    float mUpgradeSoundTimer = 0.0f;
    std::int32_t mPelletCap = 0;
    std::int32_t mPelletLevel = 0;
    D3DXVECTOR4 mShotCarryVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t mNoShotSound = 0;

    // ---- collision response
    // Puts the player back on the background after the action moved it: 1
    // when it stands on ground. Without collision meshes the ground is the
    // plane y = 0.
    int RespondToCollision();
    // Riding the em0603 body: 1 when it handled the frame.
    int RideEm0603();
    // The surface alignment of a snap: toward the normal while attached to
    // a wall-like surface, back toward world up otherwise.
    void AlignSnapToSurface(const D3DXVECTOR4& normal, std::uint32_t surface, int attached);
    // The two barrier objects at a ledge ahead (turned by yawOffset): 1 when placed.
    int PlaceLedgeGuards(float yawOffset);
    // The first et0022's request (run on its worker): the pieces placed at
    // the ledge ahead in the yaw.
    void PlaceCollisionPieces(float yaw) override;
    // The contact record's alignment rates, reset after every use.
    static constexpr float kContactRate = 0.3f;
    static constexpr float kContactLimit = 0.17453292f;
    float contactRate = kContactRate;
    float contactLimit = kContactLimit;
    std::int32_t ledgeGuardOn = 0;
    static constexpr float kUprightNormal = 0.7f;
    static constexpr float kJustGroundedFrames = 10.0f;
    std::int32_t mGroundSkip[2] = {};
    std::int32_t forceSnap = 0;
    std::int32_t mSlideLock = 0;
    std::int32_t climbing = 0;
    std::int32_t fastClimb = 0;
    float alignPositionRate = 0.075f;
    float alignRotationLimit = 0.02617994f;
    D3DXVECTOR4 mSafePos{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 safeAngles{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXMATRIX mSafeMatrix{};

    // ---- motion layers over the main motion: A the accessory pose, B the
    // overlay, C the face, D the secondary one-off motions
    static constexpr int kLayerA = 0, kLayerB = 1, kLayerC = 2, kLayerD = 3, kMotionLayers = 4;
    static constexpr int kAccessoryOutputs = 4;
    // Set-up: each layer bound to the model, with its rest motion.
    void BindMotionLayers();
    // Costume 0x10023's own motion, stepped with the main motion.
    void StepCostumeMotion();
    // Layer D: the motion from startFrame without blend (nothing without
    // motion data); the rest motion follows its end. Answers the companion
    // part or null.
    cObj* PlaySubMotion(const MotFile& motion, std::uint32_t flags, float startFrame, int resetCompanion);
    // Layer B from rooms, events and field actions.
    void PlayOverlayMotion(const MotFile& motion, float startFrame);
    void PlayOverlayKind6(const MotFile& motion);
    // Below state 6 only.
    void StartOverlayA();
    void StartOverlayB();
    void StartBlink() { layerState[kLayerC] = 2; }
    void ResetAccessoryPose();
    void ResetSubMotion() { ResetAccessoryPose(); }
    // The accessory layer's state counts as raised (2-5 and 12-15).
    static bool IsRaisedPose(int state);
    void StepRaisedEffect();
    std::int32_t raisedEffectOn = 0;
    cMotion mMotionLayer[kMotionLayers];
    std::int32_t layerState[3] = {};
    std::int32_t layerBPending = 0;
    std::int32_t layerDPendingRest = 0;
    std::int32_t layerDActive = 0;
    std::int32_t mAccessoryRaised = 0;
    std::int32_t costumeRaise = 0;
    float poseTimer[3] = {};
    float accessoryHold = 0.0f;
    std::int32_t mLastPropKind = 0;
    float accessoryDefaults[kAccessoryOutputs] = {};
    float accessoryOutput[kAccessoryOutputs] = {};
    float faceIdleTime = 0.0f;
    // Raised while layer B steps: bone group B stays off for it.
    std::int32_t boneGroupBSuppress[2] = {};

    // ---- bone flag groups: A bones 37-74, B 197-199, 201-246 and 252-254;
    // "on" sets flag bits 0xa on each bone the target has
    static constexpr std::uint32_t kBoneGroupFlags = 0xa;
    // For the player itself nothing is done when the group is already so.
    void SetBoneGroupA(cModel* target, int on);
    void SetBoneGroupB(cModel* target, int on);
    void SwitchBoneGroup(int group, cModel* target, int on);
    void SetBoneGroupAOn();
    void ResetBoneFlags();
    void SetBoneGroupBOn(cModel* target);
    void ClearBoneGroupB(cModel* target);
    // Pre-update: both groups on unless the game's scripted bit or their
    // suppress words hold them off.
    void UpdateBoneGroups();
    std::int32_t boneGroupState[2] = {-1, -1};
    std::int32_t boneGroupHold[2] = {};
    std::int32_t boneGroupASuppress[2] = {};

    // ---- mesh variants: the hand, hand-state and foot selectors from the
    // hold stances, the hide requests and the weapon codes, then the
    // costume's rules and the shown extra meshes
    // The foot variant shows none of the selector's groups.
    static constexpr int kFootVariant = cMeshCtrl::kNoGroup;
    std::int32_t handHide[2] = {};
    std::int32_t mHoldStance[2] = {};
    std::int32_t handState[2] = {};
    std::int32_t hideAllMeshes = 0;
    // Meshes 25, 26 and 2 are shown only while these are set.
    std::int32_t extraMeshShown[3] = {};

    // ---- costumes
    int LoadCostume(int costumeId);
    // The outfit's model, textures, expressions, cloths, mesh rules, effect
    // banks (their owners into `banks`) and texture bank onto a
    // player-shaped object: the player's part of LoadCostume, which the
    // dressed double shares. 0 without the outfit or its model.
    static int LoadCostumeBody(pl0000base& object, int costumeId, std::uint32_t (&banks)[4]);
    // The costume's look onto another player-shaped object (the player
    // double): model, textures, expressions, cloths, mesh rules and texture
    // bank, no effect banks (they stay the wearer's). 0 without the costume
    // or its model.
    static int LoadCostumeModel(pl0000base& object, int costumeId);
    void ApplyCostumeMeshRules();
    // The outfit's mesh step on a player-shaped wearer (the player or a
    // dressed double): its mesh visibility by outfit, form and accessory 11,
    // the mesh-group controllers applied, the event flag of meshes 12 and 13.
    static void UpdateOutfitMeshes(pl0000base& wearer, std::int32_t costume, int form);
    // The carrier meshes of the costumes with control bones (0x10000,
    // 0x1004b, 0x10052, 0x10064) on a player-shaped wearer: meshes 0 and 3
    // take scroll (1 - x, 1 - y) and alpha fade x z from bones 145-147
    // (each flagged 0x10000), mesh 0 swaps to texA while its alpha is 0 and
    // meshes 4, 5, 7, 12 and 14 follow the swap; with hideForEvent the
    // event's meshes are hidden (146's and 5) or shown (4, 14). Costume
    // 0x10023 scrolls mesh 1 by -0.002 in u. `fade` is the wearer's own
    // fade, 1 when nothing fades it.
    static void UpdateCostumeMeshes(pl0000base& wearer, std::int32_t costume, int hideForEvent, float fade);
    // The player's: its camera fade, then its tint on the listed meshes.
    void UpdateCostumeMeshes(int hideForEvent);
    // After a costume load outside play (a cut-scene actor, a figure): the
    // carrier meshes 3 and 5 of 0x10000, 0x1004b and 0x10064 hidden and
    // control bone 149 back to (0, 0, 0, 1).
    static void ResetCostumeForEvent(pl0000base& wearer, std::int32_t costume);
    static void PrepareCostumeMeshes(pl0000base& wearer, std::int32_t costume)
    {
        ResetCostumeForEvent(wearer, costume);
    }
    // The same step under the side characters' name (nothing fades them).
    static void UpdateCarrierMeshes(pl0000base& wearer, std::int32_t costume, int hideFlagged)
    {
        UpdateCostumeMeshes(wearer, costume, hideFlagged, 1.0f);
    }
    int LoadCompanionModel(cObj* object, int kind);
    int LoadOrbModel(cObj* object) override;
    int LoadEchoModel(cObj* object);
    int SetupEchoDouble(cObj* object);
    int LoadAfterimageModel(cObj* object, float value);
    static bool IsSecondCostumeGroup(std::uint32_t costumeId);
    // The companion part of the costume (by mode 1 or accessory 11) at bone
    // 6; nothing when the mode is 1 already and both arguments are 0.
    void AttachCostumePart(int mode, int force);
    // The costume part made afresh for form 0 (the current one retired).
    void ResetCostumePart();
    // The same for a dressed double (pl0046, pl0052) that keeps its own
    // part: the current one retired, form 0's made on its bone 6.
    static cObj* ResetCostumePart(cGameObj& wearer, cObj* current, std::int32_t costume);
    // The costume's part for the mode made and attached to the wearer's
    // bone 6 (the player's or a dressed double's); null when there is none.
    static cObj* MakeCostumePart(cGameObj& wearer, std::int32_t costume, int mode);
    // Lets each part id's once-only "not made" line show again (tests).
    static void ResetCostumePartReports();
    // The boss ride of room 0x420 under the room's names: BeginGimmickRide
    // and EndGimmickRide (pl0000Action394.cpp).
    static constexpr int kActionBossRide = 394;
    void EnterAction394();
    void LeaveAction394();
    // 1 while an enemy-linked action holds an enemy (enemy-link slot 1).
    int IsInEnemyBoundAction() const { return EnemyLink(1) != nullptr ? 1 : 0; }
    // The costume tint times the form colour on the costume's listed
    // meshes (their alpha stays the fades').
    void TintCostumeMeshes();
    void StepCloths();
    void UpdateCloth() override;
    std::int32_t clothOff = 0;
    // The costume part's cloth mode outside events (0-5), and its words
    // written each PostUpdate: the wind set, shown, cloth off while the
    // secondary motion layer plays.
    std::int32_t clothModeWord = 0;
    std::int32_t costumePartShown = 1;
    void UpdateCostumePart();
    // The words the outfit overlays read and write: the weapon set they
    // force, shown (outfit 0x10000 or 0x10020), hidden, the mesh-group
    // overrides of controllers 0 and 1, the event pose and the sleeve.
    struct cOverlayWords {
        std::int32_t weaponSet = 0;
        std::int32_t shown = 0;
        std::int32_t hidden = 0;
        std::int32_t groupOverride[2] = {};
        std::int32_t eventPose = 0;
        std::int32_t sleeve = 0;
    } overlayWords;
    std::int32_t clothPositionSet = 0;
    D3DXVECTOR4 clothPosition{0.0f, 0.0f, 0.0f, 1.0f};

    // ---- special prop attacks: the pools A-C (et0062, et0063, et0064 or the
    // second group's twins), one prop of each per slot column, and the two
    // paired props; kinds 1-68
    static constexpr int kPropPools = 3;
    static constexpr int kPropPoolSize = 4;
    // A pooled prop by the attack target (nothing while a paired prop is
    // busy or bit 5 of the third progress set is clear): 1 when started.
    int TrySpecialPropAttack(int kind);
    // Props beside the player; kinds 49-54 answer the placed prop.
    cObj* SpawnSpecialProp(int kind);
    // The sets' prop condition: the prop mode (companion mode 1), or
    // accessory 11 while props are not blocked.
    bool PropConditionMet() const;
    void CreatePropPools();
    int HandPropClass() const;
    int FootPropClass() const;
    // A practice weapon on that side (1 hand, 2 foot) refuses the kind.
    bool PracticeWeaponRefuses(int side) const;
    // The first idle prop of the pool started: 1, or 0 when none is idle.
    int StartPooledProp(int pool, int action, const D3DXVECTOR4& point, float yaw);
    void PropFrame(bool atTarget, D3DXVECTOR4* base, float* heading, float* frameYaw, float* radius);
    D3DXVECTOR4 PropPoint(const D3DXVECTOR4& base, const float offset[3], float frameYaw) const;
    // The two paired props are mPairedProp of the forced words.
    cObj* mPropPoolA[kPropPoolSize] = {};  // et0062
    cObj* mPropPoolB[kPropPoolSize] = {};  // et0063
    cObj* mPropPoolC[kPropPoolSize] = {};  // et0064
    using cPropPool = cObj* [kPropPoolSize];
    // Pool 0-2: A-C.
    cPropPool& PropPool(int pool) { return pool == 0 ? mPropPoolA : pool == 1 ? mPropPoolB : mPropPoolC; }


    // ---- actions other objects start: taken under the player's lock, so
    // two takers of one frame run one after the other.
    std::recursive_mutex& Lock() { return mLock; }
    void PrepareForcedAction(int spendGauge);
    // The normalisation without the gauge.
    void NormaliseForForcedAction();
    // The row of entry (action x 4 + variant) with the partner; parameter
    // for the rows that take one from their caller.
    void EnterForced(int entry, cGameObj* partner, int parameter);
    static constexpr int ForcedEntry(int action, int variant = 0) { return action * 4 + variant; }
    void EnterAction282(cGameObj* p) { EnterForced(ForcedEntry(282), p, 0); }
    void EnterAction283(cGameObj* p) { EnterForced(ForcedEntry(283), p, 0); }
    void EnterAction322(cGameObj* p) { EnterForced(ForcedEntry(322), p, 0); }
    // The finisher offer of an enemy (offer 131): the paired finisher entry.
    void EnterAction131(cGameObj* p) { EnterPairedFinisher(p); }
    void EnterPartnerFinisher(cGameObj* p) { EnterPairedFinisher(p); }
    void EnterAction388(cGameObj* p);
    void EnterAction295(cGameObj* p) { EnterForced(ForcedEntry(295), p, 0); }
    void EnterAction296(cGameObj* p) { EnterForced(ForcedEntry(296), p, 0); }
    void EnterAction297(cGameObj* p) { EnterForced(ForcedEntry(297), p, 0); }
    void EnterAction298(cGameObj* p) { EnterForced(ForcedEntry(298), p, 0); }
    void EnterAction294(cGameObj* p) { EnterForced(ForcedEntry(294), p, 0); }
    void EnterAction319(cGameObj* p) { EnterForced(ForcedEntry(319), p, 0); }
    void EnterAction320(cGameObj* p) { EnterForced(ForcedEntry(320), p, 0); }
    void EnterAction293(cGameObj* p) { EnterForced(ForcedEntry(293), p, 0); }
    void EnterAction299(cGameObj* p) { EnterForced(ForcedEntry(299), p, 0); }
    void EnterAction300(cGameObj* p) { EnterForced(ForcedEntry(300), p, 0); }
    void EnterAction284(cGameObj* p) { EnterForced(ForcedEntry(284), p, 0); }
    void EnterAction285(cGameObj* p) { EnterForced(ForcedEntry(285), p, 0); }
    void EnterAction301(cGameObj* p) { EnterForced(ForcedEntry(301), p, 0); }
    void EnterAction302(cGameObj* p) { EnterForced(ForcedEntry(302), p, 0); }
    void EnterAction303(cGameObj* p) { EnterForced(ForcedEntry(303), p, 0); }
    void EnterAction304(cGameObj* p) { EnterForced(ForcedEntry(304), p, 0); }
    void EnterAction305(cGameObj* p) { EnterForced(ForcedEntry(305), p, 0); }
    void EnterAction306(cGameObj* p) { EnterForced(ForcedEntry(306), p, 0); }
    void EnterAction307(cGameObj* p) { EnterForced(ForcedEntry(307), p, 0); }
    void EnterAction324(int flag) { EnterForced(ForcedEntry(324), nullptr, flag != 0 ? 1 : 0); }
    void EnterAction325(int flag) { EnterForced(ForcedEntry(325), nullptr, flag != 0 ? 1 : 0); }
    // 364, then the partner's finisher once the entry took.
    void EnterAction364(cGameObj* p, int kind);
    void EnterAction308(cGameObj* p) { EnterForced(ForcedEntry(308), p, 0); }
    void EnterAction309(cGameObj* p) { EnterForced(ForcedEntry(309), p, 0); }
    void EnterAction310(cGameObj* p) { EnterForced(ForcedEntry(310), p, 0); }
    void EnterAction311(cGameObj* p) { EnterForced(ForcedEntry(311), p, 0); }
    void EnterAction312(cGameObj* p) { EnterForced(ForcedEntry(312), p, 0); }
    void EnterAction313(cGameObj* p) { EnterForced(ForcedEntry(313), p, 0); }
    void EnterAction314(cGameObj* p) { EnterForced(ForcedEntry(314), p, 0); }
    void EnterAction315(cGameObj* p) { EnterForced(ForcedEntry(315), p, 0); }
    void EnterAction316(cGameObj* p) { EnterForced(ForcedEntry(316), p, 0); }
    void EnterAction317(cGameObj* p) { EnterForced(ForcedEntry(317), p, 0); }
    void EnterAction448(cGameObj* p) { EnterForced(ForcedEntry(448), p, 0); }
    void EnterAction448Alt2(cGameObj* p) { EnterForced(ForcedEntry(448, 1), p, 0); }
    // The two-armed boss's holds and throws, taken from its queued commands
    // (least forms: each logs and keeps its action 442-446 and kind).
    void HoldByEnemy(int kind) { TakeEnemyAction(442, kind); }
    void KnockByEnemy(int kind) { TakeEnemyAction(443, kind); }
    void EnterAction443(int kind) { KnockByEnemy(kind); }
    void ThrowByEnemy(int kind) { TakeEnemyAction(444, kind); }
    void FlingByEnemy(int kind) { TakeEnemyAction(445, kind); }
    void ReactWeakPoint(int variant) { TakeEnemyAction(446, variant); }
    void ReactCoreHit(int variant) { TakeEnemyAction(447, variant); }
    void TakeEnemyAction(int action, int kind);
    // The last of them taken (tests read them).
    std::int32_t enemyAction = 0, enemyActionKind = 0, enemyActionCount = 0;
    void EnterAction318(cGameObj* gimmick) { EnterForced(ForcedEntry(318), gimmick, 0); }
    void EnterAction329(cGameObj* p) { EnterForced(ForcedEntry(329), p, 0); }
    void EnterAction330(cGameObj* p) { EnterForced(ForcedEntry(330), p, 0); }
    void EnterAction331(cGameObj* p) { EnterForced(ForcedEntry(331), p, 0); }
    void EnterAction333(cGameObj* p) { EnterForced(ForcedEntry(333), p, 0); }
    void EnterAction327(cGameObj* p, int kind) { EnterForced(ForcedEntry(327), p, kind == 1 || kind == 2 ? kind : 0); }
    void EnterAction335(cGameObj* p) { EnterForced(ForcedEntry(335), p, 0); }
    void EnterAction336(cGameObj* p) { EnterForced(ForcedEntry(336), p, 0); }
    void EnterAction360(cGameObj* p) { EnterForced(ForcedEntry(360), p, 0); }
    void EnterAction361(cGameObj* p) { EnterForced(ForcedEntry(361), p, 0); }
    void EnterAction362(cGameObj* p) { EnterForced(ForcedEntry(362), p, 0); }
    void EnterAction354(cGameObj* gimmick) { EnterForced(ForcedEntry(354), gimmick, 0); }
    void EnterAction358(cGameObj* gimmick) { EnterForced(ForcedEntry(358), gimmick, 0); }
    void EnterAction338(cGameObj* p) { EnterForced(ForcedEntry(338), p, 0); }
    void EnterAction339(cGameObj* p) { EnterForced(ForcedEntry(339), p, 0); }
    void EnterAction340(cGameObj* p) { EnterForced(ForcedEntry(340), p, 0); }
    void EnterAction347(cGameObj* p) { EnterForced(ForcedEntry(347), p, 0); }
    void EnterAction365(cGameObj* p) { EnterForced(ForcedEntry(365), p, 0); }
    void EnterAction348(cGameObj* p) { EnterForced(ForcedEntry(348), p, 0); }
    void EnterAction349(cGameObj* p) { EnterForced(ForcedEntry(349), p, 0); }
    void EnterAction350(cGameObj* gimmick) { EnterForced(ForcedEntry(350), gimmick, 0); }
    void EnterAction245(cGameObj* p) { EnterForced(ForcedEntry(245), p, 0); }
    void EnterAction374(cGameObj* p) { EnterForced(ForcedEntry(374), p, 0); }
    void EnterAction375(cGameObj* p) { EnterForced(ForcedEntry(375), p, 0); }
    void EnterAction376(cGameObj* p) { EnterForced(ForcedEntry(376), p, 0); }
    void EnterAction378(cGameObj* p) { EnterForced(ForcedEntry(378), p, 0); }
    void EnterAction379(cGameObj* p) { EnterForced(ForcedEntry(379), p, 0); }
    void EnterAction380(cGameObj* p) { EnterForced(ForcedEntry(380), p, 0); }
    void EnterAction382(cGameObj* p) { EnterForced(ForcedEntry(382), p, 0); }
    void EnterAction382Alt2(cGameObj* p) { EnterForced(ForcedEntry(382, 1), p, 0); }
    void EnterAction382Alt3(cGameObj* p) { EnterForced(ForcedEntry(382, 2), p, 0); }
    void EnterAction384(cGameObj* p) { EnterForced(ForcedEntry(384), p, 0); }
    void EnterAction385(cGameObj* p) { EnterForced(ForcedEntry(385), p, 0); }
    void EnterAction367(cGameObj* p) { EnterForced(ForcedEntry(367), p, 0); }
    void EnterAction368(cGameObj* p) { EnterForced(ForcedEntry(368), p, 0); }
    void EnterAction369(cGameObj* p) { EnterForced(ForcedEntry(369), p, 0); }
    void EnterAction370(cGameObj* p) { EnterForced(ForcedEntry(370), p, 0); }
    void EnterAction371(cGameObj* p) { EnterForced(ForcedEntry(371), p, 0); }
    void EnterAction372(cGameObj* p) { EnterForced(ForcedEntry(372), p, 0); }
    void EnterAction387(cGameObj* p, int parameter = 0) { EnterForced(ForcedEntry(387), p, parameter); }
    void EnterAction404(cGameObj* p) { EnterForced(ForcedEntry(404), p, 0); }
    void EnterAction397() { EnterForced(ForcedEntry(397), nullptr, 0); }
    void EnterAction398(cGameObj* p) { EnterForced(ForcedEntry(398), p, 0); }
    void EnterAction399() { EnterForced(ForcedEntry(399), nullptr, 0); }
    void EnterAction400() { EnterForced(ForcedEntry(400), nullptr, 0); }
    void EnterAction401() { EnterForced(ForcedEntry(401), nullptr, 0); }
    void EnterAction9() { EnterForced(ForcedEntry(9), nullptr, 0); }
    // Placements of single entry points (poles 374, bars 376, the track
    // 388, the arena 335 and 336); the bar's is 0 without the root bone.
    void PlaceOnPole(cGameObj* pole);
    int PlaceOnBar(cGameObj* bar);
    void PlaceOnTrack();
    void PlaceInArena(cGameObj* partner, bool keepPosition);

    // ---- interaction tests the offers share
    int CanStartInteraction(int kind) final;
    int OfferLineBlocked(cGameObj* object);
    int IsInteractionWindowOpen() const;
    // 1 when the weapons may show their worn props: the base character,
    // active (pl0000WeaponProps.cpp).
    int CanShowWeaponProps();
    // 1 while the companion mode is 1, or accessory 11 is equipped outside a
    // room battle: the power-up that halves the prop attacks' power, lifts
    // their range and grows the code-16 weapon.
    int HasPowerUp() const;
    // 1 while either hand-hide word is set (the worn wp000e prop's second
    // mesh group).
    int HandsHidden() const { return handHide[0] != 0 || handHide[1] != 0 ? 1 : 0; }
    int ArePairedPropsFree() const;
    // 1 while no paired prop runs an action of its own.
    int ArePairedPropsIdle() const final { return AnyPairedPropBusy() == 0 ? 1 : 0; }
    int AnyPairedPropBusy() const;

    // ---- gauges, counters and state queries
    void SetMashMode(int mode);
    float UpdateMashGauge(std::uint32_t mask);
    void ChargeSpecialGauge();
    void RefillSpecialGauge();
    void BuySpecialBoost();
    void ClearSpecialBoosts();
    void ClearTimedPress();
    void StartTimedPress(float length);
    int SpecialModeAllowed() const;
    int SetHitLight(float x);
    static int IsGaugeAtLeast200();
    static int IsGaugeAtLeast400();
    void ApplyItemEffect(int kind, int amount);
    void DropPartners();
    int IsPartnerDropTimerOn() const { return mPartnerDropTimer > 0 ? 1 : 0; }
    void StartShortLock() { mShortLockTimer = 120; }
    int IsShortLockOn() const { return mShortLockTimer > 0 ? 1 : 0; }
    void DecayFadeOutLevel();
    void ClearDecayLevel() { mDecayLevel = 0.0f; }
    int IsDecayLevelHigh() const { return mDecayLevel > 20.0f ? 1 : 0; }
    void PickIdleWait();
    int IncrementCounter() { return counter.fetch_add(1, std::memory_order_relaxed) + 1; }
    // The gauge-attack word: the counter rises a frame at a time while the
    // shared gauge holds 400 (UpdateGaugeHold) and is ready above 20; the
    // enemies' hit intake tests it and clears it when the player's counter
    // move answers a hit, and em0050 offers its gauge prompt (302) on it.
    int CounterReady() const final
    {
        return counter.load(std::memory_order_relaxed) > kCounterReadyValue ? 1 : 0;
    }
    void ClearCounter() { counter.store(0, std::memory_order_relaxed); }
    static constexpr std::int32_t kCounterReadyValue = 20;
    // Set while the player is in a state enemies keep away from (the
    // circling and the posts read it).
    std::int32_t keepAway = 0;
    // Run every frame an enemy slides on the floor (its escort with it).
    void EnemySlideHook(cObj* enemy, cObj* escort);
    // The marks the enemies queued (TargetManager::kPlayerMark...).
    void TakeEnemyMarks(std::uint32_t marks);
    int CanBeScripted() const;
    int CanBeInterrupted() const;
    int CanBeGrabbed() const;
    int IsRoomMarkGrounded() const { return roomMark != 0 && IsGrounded() != 0 ? 1 : 0; }
    int IsMarkAOn() const { return markA != 0 ? 1 : 0; }
    int IsMarkBOn() const { return frame.moves.mFlagMarkB != 0 ? 1 : 0; }
    int IsFormNormal() const { return mFormRequest == 0 ? 1 : 0; }
    int SpecialFormWord() const override { return mFormRequest; }
    int IsForm1() const { return mFormRequest == 1 ? 1 : 0; }
    int IsForm2() const { return mFormRequest == 2 ? 1 : 0; }
    int IsForm3() const { return mFormRequest == 3 ? 1 : 0; }
    // The progress record's play mode 2: the body form never stands in for
    // the player, the throws start no hit effect, the accessory action
    // needs no accessory.
    static constexpr int kSecondPlayMode = 2;
    static bool InSecondPlayMode();
    void UpdateSpecialChargeEffect();

    // ---- routines filled by later steps (neutral answers here)
    // ---- the highway's car (pl0000Car.cpp): least forms that keep the
    // view's words and log; the car seat and fall actions come later.
    void SitInCar() override;
    void ThrowOffCar(const D3DXVECTOR4& direction) override;
    void FallOffCar(const D3DXVECTOR4& direction) override;
    void RideObject(std::uint32_t id, int code) override;
    int PlaySubMotionFile(const char* path, float startFrame) override;
    int PlayOverlayMotionFile(const char* path, float startFrame) override;
    void Dismount() override;
    void DropCarriedObject() override;
    cObj* CarriedObject() const override { return carriedObj; }
    // The carried weapon over the arena (pl0000Car.cpp): the held weapon is
    // let go and the carried-weapon word cleared; the restore also retires
    // what is held then and sets the word to the weapon given back.
    void DropCarriedWeapon() override;
    void RestoreCarriedWeapon(std::int32_t id) override;
    void ReleaseCarriedWeapon() override { ReleaseHeldObject(); }
    // While pickupDelay runs (frames, counted down by StepTimers) no
    // pick-up is offered.
    void SetPickupDelay(float frames) override { pickupDelay = frames; }
    float pickupDelay = 0.0f;
    // The staff roll's prop (es0094 on bone 6, main costume only) is the
    // event prop.
    cObj* AttachStaffRollProp() { return AttachEventProp(); }

    // ---- vitality: the new vitality (half the damage in hit-count mode)
    std::int32_t ApplyDamage(std::int32_t damage, int keepAliveFlag) final;
    int ApplyDamage(int n, int keepAliveFlag, int) override { return ApplyDamage(n, keepAliveFlag); }
    void Heal(int amount);
    int AddHp(int amount) override
    {
        Heal(amount);
        return 1;
    }
    int UpdateHpCatchUp();
    int KillNow();
    static constexpr int kReviveItem = 13;
    static constexpr std::int32_t kReviveVitality = 2000;

    // ---- damage intake: each answers nonzero when it handled a hit
    int TakeHeldHits();
    int CheckLateParry();
    int CheckParry();
    int CheckGuard();
    int CheckGroundShock();
    int TakeHits();
    // The shared preconditions of the two parry checks.
    bool ParryAllowed() const;
    // mHitYaw, mHitRelYaw and its absolute value from a hit's contact point.
    void ComputeHitDirection(const cDmgWk& hit);
    void FaceHit();
    // Knock value and flag of a hit, with the accessory and difficulty rules.
    void StoreKnock(const cDmgWk& hit);
    // The stored reaction behind the pending hit 409.
    void DeferReaction(int reaction, int parameter, float noDamage);
    int ReactToAttackType(cDmgWk& hit);
    // The hold entries of attack types; refused (0) until the holds exist.
    int EnterHold(int action, cObj* holder, int parameter);
    // The attack types that catch the player (a hold of the attacker's):
    // the hit reaction confirms the catch on the attacker through its
    // command queue.
    static bool CatchesPlayer(int attackType);
    // The commands other objects queued for the player (Player.h), applied
    // as its Update starts.
    static void ApplyCommand(cObj& target, const ObjCommandQueue::cCommand& command, void* context);
    // em0100's grab and finisher prompts at the boss's place: 23 and 24 (the
    // head severs, entries 308, 309), 25 and 26 (the stun grabs, 310, 311),
    // 27 (the final blow, 312).
    static void OfferHeadGrabA(cGameObj* boss, const D3DXVECTOR4& at) { OfferAtPlace(308, boss, at); }
    static void OfferHeadGrabB(cGameObj* boss, const D3DXVECTOR4& at) { OfferAtPlace(309, boss, at); }
    static void OfferStunGrabA(cGameObj* boss, const D3DXVECTOR4& at) { OfferAtPlace(310, boss, at); }
    static void OfferStunGrabB(cGameObj* boss, const D3DXVECTOR4& at) { OfferAtPlace(311, boss, at); }
    static void OfferFinalBlow(cGameObj* boss, const D3DXVECTOR4& at) { OfferAtPlace(312, boss, at); }
    // em0200's tear-off prompts at the wrist: 28 and 29 (entries 313, 314),
    // 30 and 31 for the last arm (315, 316); 32, the finisher (317).
    static void OfferTearOffA(cGameObj* boss, const D3DXVECTOR4& at) { OfferAtPlace(313, boss, at); }
    static void OfferTearOffB(cGameObj* boss, const D3DXVECTOR4& at) { OfferAtPlace(314, boss, at); }
    static void OfferTearOffLastA(cGameObj* boss, const D3DXVECTOR4& at) { OfferAtPlace(315, boss, at); }
    static void OfferTearOffLastB(cGameObj* boss, const D3DXVECTOR4& at) { OfferAtPlace(316, boss, at); }
    static void OfferFinisher(cGameObj* boss);
    // em0200's arm-hold grab after a phase break (34: entries 448 and its
    // second form) and its grab counter (33, kind 3: the callback only
    // marks the boss's promptAccepted).
    static void OfferPhaseBreakA(cGameObj* boss);
    static void OfferPhaseBreakB(cGameObj* boss);
    static void OfferGrabCounter(cGameObj* boss);
    static void OfferAtPlace(int entry, cGameObj* object, const D3DXVECTOR4& at);
    static int HitCue(int attackType, bool held);
    // The direction class 0-3 of the last hit.
    static int DamageSector(float relYaw, float relYawAbs);
    int Sector() const { return DamageSector(mHitRelYaw, mHitRelYawAbs); }
    // A live attack's hit counter lowered; at 0 it stops.
    static void WearAttack(cAtHit* attack);
    // Update: the protection, slow and dodge timers.
    void StepDamageTimers();

    // ---- slow state and special mode
    // The slow state's kinds: none, 240 frames, 600 frames (long), the given
    // length, the given length draining the gauge; any other kind 180 frames.
    enum eSlowKind : std::uint32_t {
        kSlowNone = 1,
        kSlowShort = 2,
        kSlowLong = 3,
        kSlowGiven = 5,
        kSlowDraining = 6,
    };
    void StartSlowState(std::uint32_t kind, float length);
    void SlowHitResponse(float x);
    void CountSlowHeavyHit();
    void CountSlowLightHit();
    void DelaySlowDrain() { mSlowDelay = 120.0f; }
    void SlowWorldTime(float scale, float frames, int force);
    void UpdateSlowState();
    void UpdateSpecialMode();
    void RechargeSpecialGauge();
    void EndSlowState(int keepGuard);
    void BattleStartHook(int unused);
    // No ground contact, falling action 11 (parameter 2) with a downward start.
    void DropIntoScene();
    // Least form: the summoned parts' retirement before the shop event
    // (which parts is not given: logged only).
    void RetireSummons(int flag);
    // Least forms (pl0000SandClock.cpp): the sand clock taken into the hands
    // (its held word raised, carried: its hold begins) and a walk toward a
    // point over some frames.
    void TakeSandClock(cGameObj* clock);
    // The room scripts' hand-over of the held artefact (the sand clock's
    // take) and the end of its hold (the carry's drop, gm022a::EndHold).
    void TakeHeldGimmick(cGameObj* clock) { TakeSandClock(clock); }
    void ReleaseHeldGimmick() { DropGm022a(); }
    void SetMoveTarget(const D3DXVECTOR4& target, int frames);
    D3DXVECTOR4 moveTarget{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t moveTargetFrames = 0;
    // With accessory 4: a slow state of 30 frames per 50 gauge (at most 120).
    void AccessoryHitSlow();
    float accessorySlowLength = 0.0f;

    // ---- attack requests and volumes
    void RequestAttackSphere(const D3DXVECTOR4& point, float radius, int type, int power);
    void RequestAttackSwing(int type, int power, float angle, float length);
    void RequestAttackDown(const D3DXVECTOR4& point, float radius, int type, int power);
    void RequestAttackBox(float width);
    void RequestAttackKind5(float reach);
    void RequestAttackKind6();
    void RequestAttackKind7();
    void ApplyAttackRequest() override;
    void BuildSeqAttackVolumes();
    void UpdateGaugeBurst();
    void GaugeReadyFlash();
    int AnyAttackHit() const;
    cObj* FirstSeqVictim() const;
    int FirstFlaggedSeqHit(int* index) const;
    void HitVibration(int kind);
    int AddComboCount(int n);
    int GetComboRank();
    int HasComboCount() const { return mComboCount > 0 ? 1 : 0; }
    void ResetComboCount();
    static constexpr int kMaxComboCount = 9999;

    // ---- damage actions: shared steps
    // Plays "pack\name.mot" (with "name_0.seq" when withSeq) at the time
    // scale; 0 when the motion is missing.
    int PlayDamageMotion(const char* path, bool withSeq, float blend, std::uint32_t flags);
    // A bare name ("pl0010_404") of pl0010.dat.
    int PlayPlMotion(const char* name, bool withSeq = true, float blend = 3.0f, std::uint32_t flags = 0x20);
    // Grounded: EndAction(1); else the fall with parameter 2.
    void ExitDamage();
    // The hurt markers: H, P and G (hold at n; negative: none).
    void HurtMarkers(bool h, bool p, float g);
    void HoldMarkers();
    // (G): the progress record's gauge state and the combo display.
    void ResetGaugeAndCombo();
    static bool IsMashPress(std::uint32_t triggered) { return (triggered & 0xff00f0u) != 0; }
    int CheckKindB();
    // Knock-down timer B: the game over once it is out while dead.
    void KnockdownGameOverTimer();
    int BreakFreeAction() const;
    void CheckPendingHit();
    void CheckKindA();
    void CheckKindA2();
    void CheckKindBTimed();
    void CheckKindBAir();
    void CheckKindC();
    void CheckKnockdown417();
    void CheckLanding418();
    void CheckPinned424();
    void CheckPull438();
    void CheckStagger();
    void CheckDodge();
    void CheckLongDodge();
    void CheckParryAction();
    void CheckGuardPush();
    void ExecDodge();
    void ExecLongDodge();
    void ExecParry();
    void ExecGuardPush();
    void PerfectDodgeStep();
    void Exec408();
    void Exec409();
    void Exec410();
    void Exec411();
    void Exec412();
    void Exec413();
    void Exec414();
    void Exec415();
    void Exec416();
    void Exec417();
    void Exec418();
    void Exec419();
    void Exec420();
    void Exec421();
    void Exec422();
    void Exec423();
    void Exec424();
    void Exec434();
    void Exec438();
    void Exec439();
    void Exec440();
    void Exec441();
    void Exec442();
    void Exec443();
    void Exec451();
    void Exec452();
    void Exec454();
    void Exec455();
    void Exec456();
    void Exec457();
    void Exec459();
    void Exec460();
    void Exec461();
    void ExecMashFree(const char* second);
    void ExecStatusStagger(bool heavy);
    // Action timer n (A = 0) lowered by the time scale: 1 once it ran out.
    bool TimerOut(int n);
    // The motion stepped: at its end the exit rule (true), else root motion.
    bool StepMotionOrExit();
    // The motion stepped: 0 running, 1 ended alive, -1 ended dead (the game
    // over started).
    int MotionEndOrGameOver();
    // The windows of sequence flag A: 4 the common transitions, 5 the jump
    // and evade, 2 with the stick pushed the exit.
    void CheckDamageWindows();
    void ExecLaunch();
    void Exec453();
    void Exec462();
    // The six assistants stopped, then placed on the player.
    void PlaceAssistants();
    // Entries of the enemies and room scripts that hold, launch or kill.
    void StartLaunch449(const D3DXVECTOR4& point);
    void SkipLaunch449();
    void StartFatalLaunch458(const D3DXVECTOR4& point);
    void StartHold442(cObj* holder);
    int StartHeldByEm0000(cObj* holder) final;
    int IsGripped() const final { return mGripped; }
    int ReactionLock() const final { return frame.mSkipHitCheck != 0 ? 1 : 0; }
    int LockOnHeld() const final { return mLockOnHeld != 0 ? 1 : 0; }
    float MashGauge() const final { return mMashGaugeShown.load(std::memory_order_relaxed); }
    // The gauge as the other objects read it (set by the mash commands).
    std::atomic<float> mMashGaugeShown{0.0f};
    float SpecialGaugeValue() const final { return mSpecialGauge; }
    int StartPinnedDeath456(cObj* holder, int bone);
    // The caught death: held lifeless (456) on the catcher's root bone.
    int EnterCaughtDeath(cObj* catcher) { return StartPinnedDeath456(catcher, 0); }
    void StartDeath457();
    void StartDeath459();
    void StartAction461();
    int StartHold443(cObj* holder);

    // ---- holds by enemies: the entries answer 1 when the hold started
    // (the unchecked ones always start it; a null holder does nothing)
    int StartHold425(cObj* holder);
    int StartHold426(cObj* holder);
    int StartHold427(cObj* holder);
    int StartHold428(cObj* holder);
    int StartHold429(cObj* holder);
    int StartHold430(cObj* holder);
    int StartHold431(cObj* holder);
    int StartHold432(cObj* holder);
    int StartHold433(cObj* holder);
    int StartHold437(cObj* holder);
    int StartHold450(cObj* holder);
    void StartLift435(int kind, int damage);
    void StartLift436();
    void StartHold444(cObj* holder, int kind);
    void StartHold445(cObj* holder, int kind);
    void StartHold446(cObj* holder, int kind);
    void StartHold447(cObj* holder, int kind);
    // The holder as a game object (null when there is none or it is not one).
    cGameObj* Holder() const;
    // Holder checked, normalised, stored, both protected: the shared steps.
    bool HolderAccepts(cObj* holder, bool wallTest) const;
    void GripHolder(cObj* holder, float ownProtect, bool keepAliveFirst);
    // The rides on an em0000 (319) and the jump down from one (320).
    static void FillEnemyRideRows(HandlerTable& check, HandlerTable& exec);
    cGameObj* RidePartner();
    void RideFrameWords();
    void EnemyRideLinkWords();
    void StandUpright();
    void em0000Ride();
    void em0000RideCheck();
    void em0000JumpOff();
    void em0000JumpOffCheck();
    // The shooting at a knocked-up em0000 (294).
    static void FillEnemyShootingRows(HandlerTable& check, HandlerTable& exec);
    bool ShotButtonPressed();
    void em0000AirShooting();
    static void FillHoldRows(HandlerTable& check, HandlerTable& exec);
    void CheckHold426();
    void CheckHold429();
    void CheckHold430();
    void CheckHold444();
    void CheckHold448();
    void CheckStruggle();
    void ExecStruggle();
    void ExecCarried();
    void Exec425();
    void Exec426();
    void Exec429();
    void Exec430();
    void Exec432();
    void Exec435();
    void Exec436();
    void ExecPairedThrow();
    void Exec450();
    // Shared steps of the grips: the carried markers; the holder's hurt flag
    // drops it; the drop point (bone 0 less 0.5, turned), pulled out of walls
    // from the holder's bone 0 (answers whether it was).
    void CarriedMarkers();
    void DropHurtHolder();
    D3DXVECTOR4 DropPoint();
    bool PullOutOfWalls(D3DXVECTOR4* at, D3DXVECTOR4* boneOut);
    // The release of 425, 426 and 429 (1 when it started one).
    int ReleaseFromGrip();
    void AttachToHolder(const D3DXVECTOR4& offset);
    void BeginGrip(const char* path, const D3DXVECTOR4& offset, int sound, bool modelSound);
    // The struggle of the mash holds: one frame of progress; the prompt.
    void StepStruggle();
    void CloseStrugglePrompt();
    void SetStruggleLayer(const char* path);
    // Places the player by the negated start pose of a motion relative to
    // a frame (root matrix and position); the pose yaw out.
    void PlaceByStartPose(const char* path, const D3DXMATRIX& frame, const D3DXVECTOR4& origin, float frameYaw,
                          bool negateX);
    void StartPinchSlow();
    // The pad vibration of sequence flag A bits 30, 31, 20 and 21.
    void RumbleByFlags();
    void StowWeaponForPair();
    void AlignToPartner(cObj* partner, float a, float b, float c, float d, int flag);
    void ReleasePairProps();
    std::int32_t secondHoldWord = 0;
    cMotion::Layer* mRunLayerA = nullptr;
    cMotion::Layer* mRunLayerB = nullptr;

    // ---- status effects, floor hazards and part visibility
    // Post-update: the hazards A, B, D and C in that order.
    void UpdateFloorHazards();
    void UpdateFloorHazard(int which);
    void UpdateFloorHazardA() { UpdateFloorHazard(kStatusA); }
    void UpdateFloorHazardB() { UpdateFloorHazard(kStatusB); }
    void UpdateFloorHazardC() { UpdateFloorHazard(kStatusC); }
    void UpdateFloorHazardD() { UpdateFloorHazard(kStatusD); }
    // The looped effects of the post-update and their shown keys.
    void UpdateStatusLoops();
    void UpdateFloorGlow();
    void UpdateCoreGlow();
    void UpdateChargeLoop();
    void UpdateHumLoop();
    // Started once under its key while on; ended by key when off.
    void LoopEffect(bool on, std::uint32_t bank, int effect, int key, int sound);
    void EndChargeLoop();
    void UpdateGlowState();
    void UpdateWeapon8Effects();
    void UpdateWeapon6Loop();
    void FlagCompanionWeaponUse(int slot);
    void SlowHitFlash();
    int AuraLevel() const;
    void UpdateBuffAura();
    // The camera fade, form colour and tint (the common fade operation).
    void UpdateFade() override;
    void SetMeshFlag40000On() override { FreezeParts(); }
    void SetMeshFlag40000Off() override { UnfreezeParts(); }
    void FreezeParts();
    void UnfreezeParts();
    int IsFrozen() const override { return mPartsFrozen != 0 ? 1 : 0; }
    void FreezeWorld(float frames);
    void ShatterEffect(const D3DXVECTOR4& direction);
    void OnPartnerHit(const D3DXVECTOR4& direction, int fall);
    void InitSpringBone();
    void UpdateSpringBone();
    void ResetSpringBone() { spring.reset = 1; }
    void InitHeadLook();
    std::uint32_t MapPropObjectId(std::uint32_t id) const final;
    // kGatherAhead ahead of the player's centre, kGatherWallGap short of a
    // wall in between.
    static constexpr float kGatherAhead = 2.0f, kGatherWallGap = 0.3f;
    void SetGatherPoint() final;
    D3DXVECTOR4 GatherPoint() const final;
    int SpecialModeWord() const final { return mSpecialModeActive; }
    void PlayDownSe();
    void SetLoopAWord(int value);
    void ScatterPieces();
    void CarryPl0045(cObj* partner);
    void DropPl0045();
    void CarryGm022a(cObj* object);
    void DropGm022a();
    void EnterFatalHitMode(cObj* holder);
    void LeaveFatalHitMode();
    struct cHazardState {
        float timer = 0.0f;
        float cooldown = 0.0f;
        std::int32_t on = 0;
    };
    struct cSpringBone {
        static constexpr int kBone = 28;
        std::int32_t on = 0;
        std::int32_t reset = 0;
        float maxStretch = 0.0f;
        float stiffness = 0.0f;
        D3DXVECTOR4 point{0.0f, 0.0f, 0.0f, 1.0f};
        D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
        // The offset given to the bone's translation last frame.
        D3DXVECTOR4 applied{0.0f, 0.0f, 0.0f, 0.0f};
    };
    cHazardState hazard[4];  // one per status hit
    // The surface flags of the ground contact (0 in the air).
    std::uint32_t groundSurfaceFlags = 0;
    // Raised instead of a hazard by the walk-safe foot weapons.
    std::int32_t walkWord[3] = {};
    std::int32_t hazardExtraB = 0;
    std::uint32_t loopShown = 0;
    std::int32_t floorGlowWord = 0;
    std::int32_t loopAWord = 0;
    std::int32_t loopAValue = 0;
    std::int32_t loopBWord = 0;
    std::int32_t coreGlowWord = 0;
    std::int32_t chargeWord = 0;
    std::int32_t chargeEnable = 0;
    std::int32_t humWord = 0;
    std::int32_t auraWord = 0;
    float auraCooldown = 0.0f;
    std::int32_t auraLevel = 0;
    std::int32_t formColourWord[3] = {};
    // The form colour the fade update gave the model this frame.
    float formColour[3] = {1.0f, 1.0f, 1.0f};
    std::int32_t plainTint = 0;
    float defaultTint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float playerAlpha = 1.0f;
    // The two hand weapons fade out while their hide word is set; the
    // partner shows at the player's alpha times its own fade.
    float handFade[2] = {1.0f, 1.0f};
    std::int32_t handFadeHide[2] = {};
    float partnerFade = 1.0f;
    std::int32_t mPartsFrozen = 0;
    cSpringBone spring;
    cLookAtCtrl headLook;
    std::int32_t lookRequest = 0;
    D3DXVECTOR4 lookPoint{0.0f, 0.0f, 0.0f, 1.0f};
    cObj* fatalHolder = nullptr;
    D3DXVECTOR4 boundOffset{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t mCarryGm022aOn = 0;
    cObj* carriedGimmick = nullptr;
    std::int32_t glowState = 0;
    std::int32_t shownGlowState = 0;
    std::int32_t weapon8Glow = 0;
    std::int32_t weapon8Trail = 0;
    std::int32_t weapon6Sound = 0;
    float weapon6Timer = 0.0f;
    std::int32_t companionWeaponUsed = 0;

    // ---- scripted moves and the wire pull
    // A layer of motion `number` of a pack over the main motion, weight 0
    // (null when the motion is missing).
    cMotion::Layer* AddActionLayer(const char* pack, int number);
    void StartMoveTo463(const D3DXVECTOR4& point, float limit);
    void StartLeapTo464(const D3DXVECTOR4& point);
    void StartAction465();
    void Exec463();
    void Exec464();
    void CheckLeap464();
    void Exec465();
    void Exec325();
    D3DXVECTOR4 scriptPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float scriptLimit = 0.0f;
    std::int32_t mScriptArrived = 0;
    std::int32_t leapDone = 0;
    std::int32_t mFormWalk = 0;
    D3DXVECTOR4 leapVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    // Holders that act on the player: gone means the exit rule (dead: the
    // game over), logged.
    bool HolderGone(const char* what);
    void ClearAttackTarget(float resetFrames);
    void StepDamageOverTime();
    void RefillGauge();
    void StartWorldSlowDowns();
    void StepTimers();
    void BuildHurtVolumes();
    // Update step 4: the pad block of this player (cleared under the game's
    // input locks), and step 8: the lock-on words from logical button 5.
    void CopyPadInput();
    // The alternate pad page: held, riding or on the flying mount.
    int UsesAlternatePad() const { return mHeld != 0 || rideActive != 0 || flyerRecord.mounted != 0 ? 1 : 0; }
    void ReadLockInput();
    // The main player's words the game camera reads, once a frame after the
    // actions ran: the pad block and what the actions raised.
    void PublishCameraWords();
    // Update step 36: the fall-reset timer and the landed word on the ground.
    void NoteGrounded();
    // ---- the frame's later steps (pl0000FrameSteps.cpp)
    // Update step 7: the factor of the frame's scale for the motions, 0.75
    // while wading deeper than 1.5 in a neutral move; the wading effect 112
    // every 8-16 frames in such water.
    float WadingFactor();
    float wadeEffectTimer = 0.0f;
    // The motion speed product without the time scale, for the weapons and
    // the held object (published for their workers).
    void PublishMotionSpeed(float unscaled);
    // Update step 13: the dodge's hold time runs while the evade button (or,
    // locked on, the jump) stays down; the frame it runs out raises
    // mAirDodgeReady, a release clears it.
    void StepDodgeHold();
    std::int32_t mAirDodgeReady = 0;
    // Update step 17 beside the windows: the charge release of the attack
    // buttons, the lock button's double press and the evade hold window.
    void UpdatePressWords();
    struct cPressWords {
        // The charge of buttons 0 and 1 (set by a charging move) and its
        // timer; a press once it ran out releases it: the fired word and a
        // 60-frame timer.
        std::int32_t charge[2] = {};
        float chargeTimer = 0.0f;
        std::int32_t chargeFired = 0;
        std::int32_t chargeFiredTimer = 0;
        // Button 5: the 15 frames after a press, and the double-press
        // counter a second press within them sets to 10.
        std::int32_t lockTapWindow = 0;
        std::int32_t lockDoublePress = 0;
        // Button 8: the 30-frame hold window, the time held in it, and the
        // 60-frame cooldown a press (while it runs) or more than 90 frames
        // of held time restart.
        std::int32_t evadeHoldWindow = 0;
        float evadeHoldTime = 0.0f;
        std::int32_t evadeCooldown = 0;
    };
    cPressWords press;
    // Update steps 30, 33 and 41: the weapons hidden by the motion's flag,
    // the taken weapon (the held object) hidden in the field and scripted
    // states, and remembered in the progress record.
    void UpdateWeaponFlags();
    void HideTakenWeaponInStates();
    void RememberTakenWeapon();
    // Update step 6: the target list's per-frame counter starts again each
    // frame without slow motion.
    void ResetTargetCounter();
    // Update step 18: while the pinch slow-down's timer runs (counted down
    // by 1 a frame), the current camera keeps its view angle.
    void StepCameraLock();
    // Update step 18: the hand weapon of codes 2 and 16 goes back to bone 12
    // once a move held it on another bone.
    void KeepHandWeaponOnBone();
    // Update steps 16 and 39: the body sweep passes the faces of the fixed
    // filter bit 0x400000 only in the air and unhurt, from the end of the
    // update to the next one's frame reset.
    void ClearAirSweepMask();
    void SetAirSweepMask();
    // Update step 27: both attack buttons held more than 60 frames drop
    // the carried orbs (a 60-frame timer follows).
    void StepOrbDropHold();
    float orbDropHold = 0.0f;
    float orbDropTimer = 0.0f;
    // Post-update steps 17-19: sequence flag A 7 keeps the player inactive
    // (forced by game flag word 2 bit 0x100 at the end of the update), the
    // attack effect 109 every other frame, and the afterimages of slow
    // motion.
    void PostAttackEffect();
    void StepAfterimages();
    // Raised by the update while game flag word 2 bit 0x100 forces flag A 7.
    std::int32_t keptInactive = 0;
    std::int32_t specialPose = 0;
    std::int32_t attackEffectWord = 0;
    std::int32_t afterimageSuppress = 0;
    float afterimageTimer = 0.0f;
    static constexpr int kLockButton = 5;

    // ---- combo strings and the move table
    static constexpr std::int32_t kNoMoveIndex = 5716;
    static constexpr int kComboLogSize = 10;
    // One press (button 1 foot, else hand; hold forces the pause column);
    // always starts an action and returns 1.
    int ComboStep(int button, int hold);
    // Inline: it runs on every press and in the move starters' tests.
    int GetMoveIndex(int moveCode) const
    {
        const WeaponSetState& sets = gGameProgress.weaponSets;
        const unsigned active = static_cast<unsigned>(sets.activeSet);
        const WeaponSetState::cSet& set = sets.sets[active < WeaponSetState::kSets ? active : 0];
        int index = moveCode + (IsGrounded() ? 0 : PlayerMoveTable::kAirHalf);
        // The hand block, with the deployed test only for the weapon that has it.
        int handBlock;
        switch (set.code[0]) {
        case kDeployableHandCode:
            handBlock = MoveHandBlock(kDeployableHandCode, 0, false, IsHandWeaponDeployed() != 0);
            break;
        default:
            handBlock = MoveHandBlock(set.code[0], set.variant[0], mAltHandBlock != 0, false);
            break;
        }
        if (handBlock == PlayerMoveTable::kOwnTableBlock)
            return index + handBlock;
        return index + handBlock + MoveFootBlock(set.code[1], set.variant[1]);
    }
    static constexpr int kDeployableHandCode = 9;
    // Move-table blocks of the hand and foot weapons.
    static constexpr int MoveHandBlock(int code, int variant, bool alt, bool deployed)
    {
        switch (code) {
        case 2:
        case 16: return 640;
        case 3: return alt ? 1920 : 1280;
        case 6:
        case 14: return variant == 1 ? 3200 : 2560;
        case 7:
        case 15: return 3840;
        case kDeployableHandCode: return deployed ? 0 : 4480;
        case 18: return PlayerMoveTable::kOwnTableBlock;
        default: return 0;
        }
    }
    static constexpr int MoveFootBlock(int code, int variant)
    {
        switch (code) {
        case 6:
        case 14: return variant == 1 ? 256 : 128;
        case 7:
        case 15: return 384;
        case 8: return 512;
        default: return 0;
        }
    }
    int StartMoveByIndex(int moveIndex);
    void ResetCombo(int keepAltHandBlock);
    int ArmAltHandBlock();
    // Update: the pause window of the running move (sequence flag B 11, or
    // 21 with the alternate word) latches the pause; flag B 30 clears it.
    void LatchComboPause();

    // ---- common transition checks: each returns 1 when it set an action
    int CheckCommonTransitions(int mode);
    // Mode 1 neutral (restarts a finished string), 3 no hand combo step, 4 no
    // foot combo step, 5 no combo steps, 6 special moves only.
    int CheckAttackInput(int mode);
    int CheckJumpEvadeInput();
    int CheckStatusHit(int which);
    int CheckStatusHits();
    int CheckAccessoryAction(int needCooldown);
    // A technique of the progress record's technique set.
    static bool OwnsTechnique(int technique);
    int StartTakenWeaponMove(bool foot);
    // The hand and foot special moves of a press (flicks, spins, the lock-on
    // stance pushed hard); each returns 1 when it started one.
    int CheckHandSpecial(int mode);
    int CheckFootSpecial(int mode);
    // The lock-on stance's stick points away from the lock target (or the
    // facing without one).
    bool IsBackTurned() const;
    // The air dive (action 73), counted; and whether one may start now.
    int StartAirDive();
    bool CanAirDive() const;
    // In the air, the jump press against an upright wall: action 13.
    int CheckWallJump();
    // Tilted on a wall, a flingable target within 3 units: the kick (323).
    int CheckWallKickTarget(cObj* target);
    void ApplyWeaponSetSwitch(int force);
    void EnterWeaponSet2();
    void LeaveWeaponSet2();
    void SwitchToWeaponSet(int set);
    // The player's own forced death; the object one (ForceDeath(int)) stays.
    using cGameObj::ForceDeath;
    void ForceDeath();
    void ForceDeathAlt();
    // The death of a fall out of the level: the forced death with parameter 1.
    void StartFallDeath() { ForceDeathAlt(); }
    // Rooms: a live player not attached to anything dies (action 451); 1
    // when it did.
    int ForceDeathIfAlive();
    // Update: the buffered presses of buttons 0, 1 and 8 (and 2's copy).
    void UpdateInputWindows();
    static constexpr int kHandWindow = 0;
    static constexpr int kFootWindow = 1;
    static constexpr int kJumpWindow = 2;  // logical button 8
    static constexpr int kShootWindow = 3;
    enum eStatusHit { kStatusA, kStatusB, kStatusC, kStatusD, kStatusHits };
    struct cStatusHit {
        std::int32_t request = 0;
        std::int32_t fired = 0;
    };

    // ---- arena challenge: both limits met with no string open, no et0040
    // alive and the code-9 hand weapon not in use.
    int AreAttackLimitsReached() const;
    void StepChallengeAirTime();
    // The hand or foot attacks' limit of the challenge met: no shots of that slot.
    int IsHandShotLocked() const { return challenge.IsHandLimitReached(); }
    int IsFootShotLocked() const { return challenge.IsFootLimitReached(); }

    // ---- logical buttons (0-15) through the current control scheme
    int IsAutoInputAccessory() const;
    // Held; with the auto-input accessory also while hand or foot is held.
    int IsButtonDown(int n) const;
    // a held unless b went down this frame; the accessory answers 1.
    int IsButtonDownUnlessPressed(int a, int b);
    // Went down this frame; the accessory presses on its own every 10 frames.
    int IsButtonTriggered(int n);
    // Whether an auto-input attack goes on to its next hit (once per move).
    int AutoAttackInRange(int slot, cGameObj* target);
    // The attack input while the auto-input accessory is active.
    int AutoAttack(int mode);
    int AutoApproachHand() { return AutoApproach(false); }
    int AutoApproachFoot() { return AutoApproach(true); }
    int AutoApproach(bool foot);

    // ---- move starters: each returns 1 when it started an action
    int TryStartShooting();
    // The guns are held back (the control block or a tutorial's lock).
    bool ShootingLocked() const;
    // The air shooting (10) from a hover: its linger word and the action.
    void StartAirShooting();
    int TryStartAction8(int mode);
    int TryStartLockDash();
    // In the air, the jump press on an object touching the player (action 11
    // with parameter 3); 45 frames apart.
    int TryStartMarkedJump();
    int CheckBounceRequest();
    int AutoDashToTarget(int param);
    int StartAction366();
    int StartHandRisingSpecial(float yaw);
    int StartFootRisingSpecial(float yaw);
    int StartHandDashSpecial(float yaw);
    int StartFootDashSpecial(float yaw);
    int StartHandStrongMove();
    int StartFootStrongMove();
    // The starters of the stick-sweep moves under the weapon sets' names.
    int StartHandSweepMove() { return StartHandStrongMove(); }
    int StartFootSweepMove() { return StartFootStrongMove(); }
    // The special input of the hand or foot slot under the volleys' names.
    int StartHandSpecial() { return StartHandStrongMove(); }
    int StartFootSpecial() { return StartFootStrongMove(); }
    int StartHandFinisher();
    int StartFootFinisher();
    int StartFootSlide();
    int AutoAirAttack();
    // The code-9 hand weapon of the active set is deployed (charged) or its
    // thrown copy is out (workG), read from the weapon every call.
    int IsHandWeaponDeployed() const;
    // The lock-on point of an object against the point 1.0 above the root,
    // in the player's base frame: height difference and horizontal d².
    void MeasureToTarget(cObj* target, float* dy, float* d2);
    // Orbs carried; dropping releases every one.
    int HasOrbsOrCharge() const { return mOrbList.count > 0 ? 1 : 0; }
    void DropOrbs();
    // With the gauge or vitality out every orb drops; without accessory 2
    // (unless character kind 2) the orb shots, without accessory 3 the shields.
    void UpdateAccessoryObjects();
    // The stick: camera basis, then the axes of the pad copy (update steps
    // 5 and 6); the target yaw along a pushed stick.
    void UpdateStickBasis();
    void UpdateStick();
    void FaceStickDirection();
    // The per-frame intent words of the stick gestures the HUD reads.
    void RaiseStickIntents();
    // Before the dispatcher: the lock target from the lock-on button and the
    // stick, the attack and forced-partner references checked.
    void UpdateTargets();
    static bool IsLiveTarget(const cObj* o);
    void FindAutoTarget(float yaw, float range, const cObj* exclude, float cone);
    void AcquireLockTarget(int onlyNear);
    void ClearLockTarget();
    void ValidateLockTarget();
    void FaceObject(cObj* object, int force);
    void FaceLockTarget(int force) { FaceObject(mLockTarget, force); }
    void FindAutoTargetPitched(float yaw, float minPitch, float maxPitch, float range, float maxHeight,
                               const cObj* exclude);
    cGameObj* FindTargetForward(float yaw);
    void FindTargetBehind();
    // Picks the attack target and the target angle of an attack (modes 1-7).
    void TurnForAttack(int mode);
    void DropAttackTargetOutsideAngle(float limit);
    void IntegrateVelocity();
    void UpdateFormChange();
    // The head turns toward the first present target in a frame with a
    // look request (reset while the game-state word is negative); the
    // request lasts one update.
    void UpdateLookAt();
    std::int32_t headLookActive = 0;
    void CheckWeaponSwitchButton();
    // D-pad shortcut items: held 30 frames uses one (item 11 asks for
    // action 366); a second use waits for a release.
    void UpdateQuickItem();
    void UpdateTimedPress();
    void UpdateLockMarker();
    void UpdateMarkedTargetFlags();
    void UpdateDiveEffect();
    void UpdateGaugeHold();
    void StepAccessoryLayer();
    void StepOverlayScript();
    void StepFaceLayer();
    void StepSubMotion();
    void SparkUnderPartner() {}
    // While the loop-sound word is set, cues 3 and 4 of the shot table run
    // (each started once); cleared, both fade out over 60 frames.
    void UpdateLoopSounds();
    void SyncWeaponVariant();
    void ApplySlotRecoil();
    void UpdateAfterShot();
    // One frame: beyond the radius, 10 % of the way back toward it.
    void SetLeash(const D3DXVECTOR4& point, float radius);
    void ApplyLeash();
    void FirePendingShots();
    void FireSlotBlasts();
    void MarkWorldSpace() {}
    // Post-update feedback: the ride gimmick's loop cue, the water entry and
    // exit splashes and the wade effect, the step and splash effects of
    // sequence flag A 13 and 16, the glow of surface 17.
    void UpdateGimmickLoopSound();
    void UpdateWaterSplash();
    void WaterStepEffect();
    void WaterSplashEffect();
    void UpdateSurfaceGlow();
    bool OnGimmickRide() const;
    std::int32_t gimmickLoopSound = 0;
    std::int32_t splashLatch = 0;
    std::int32_t wadeEffectOn = 0;
    float waterStepCooldown = 0.0f;
    std::int32_t glowOn = 0;
    std::int32_t glowEffectOn = 0;
    // Shots et0004 fired along the facing; null when none was made.
    et0004* FireShot(int type, int power, int life, float speed, const D3DXVECTOR4& start);
    // Kinds 0-3 take the level from the string's length, the others the
    // argument; both clamped to 0-2.
    int ChargeLevelOf(int kind, int level) const;
    et0004* FireChargeShot(int kind, int level);
    et0004* FireStraightShot(int strong);
    et0004* FireScatterShot();
    D3DXVECTOR4 FacingDirection(float speed) const;
    // An et0004 of attack type `kind` from the right hand, flying at the
    // lock target (along the facing without one); null when none was made.
    et0004* FireShotAtTarget(int kind);
    // Marks et0003 (kind 58 or 59) on the target's lock-on bone, sized by its id.
    cObj* SpawnMark(cObj* target, int kind);
    cObj* SpawnHitMark(cObj* target) { return SpawnMark(target, 58); }
    cObj* SpawnHitMarkB(cObj* target) { return SpawnMark(target, 59); }
    cObj* SpawnBurstMark();
    // Rings et0013 round the player: 8 (full) or 4; the number made.
    int SpawnRing(int full);
    static bool UsesSecondCompanion(std::uint32_t costume);
    cObj* SpawnHitCompanion();
    cObj* AttachEventProp();
    void StartAction406();
    void StartAction407();
    // A kill while in the air: more than two in one jump, mark bit 4.
    void CountAirKill();
    std::int32_t mAirKills = 0;
    // Finishing deaths of enemies (the player's own and the run's count);
    // 600 frames when a wp0129 carrier dies.
    std::int32_t finishTally = 0;
    std::int32_t finishKillCount = 0;
    std::int32_t wp0129Timer = 0;
    std::int32_t finisherWord = 0;
    std::int32_t burstWord = 0;
    cObj* hitCompanion = nullptr;
    void ChooseMeshVariants();
    void EndSpecialMode(int mayRestart);
    void ClearSlowEndMarker() { slowEndMarker = 0; }
    void AimHeadLook();
    void ReleaseAttachedObjects();
    cObj* CreateChild(std::uint32_t id, const ObjSpawnInfo* spawn);
    // Every attached child slot (forms, bodies, effects, echoes, barriers,
    // assistants, helpers, the partner), null ones too.
    void ForEachAttached(void (*visit)(cObj*& o)) { VisitAttached(visit); }
    template <class F>
    void VisitAttached(F&& visit)
    {
        for (cObj*& o : mFormObj)
            visit(o);
        for (cObj*& o : summoned)
            visit(o);
        for (cObj*& o : effectObj)
            visit(o);
        for (cObj*& o : mEchoDouble)
            visit(o);
        for (cObj*& o : mEt0022Pair)
            visit(o);
        for (cObj*& o : assistant)
            visit(o);
        for (cObj*& o : mAssistantObjs)
            visit(o);
        for (int pool = 0; pool < kPropPools; ++pool)
            for (cObj*& o : PropPool(pool))
                visit(o);
        for (cObj*& o : mPairedProp)
            visit(o);
        visit(mPartner);
    }
    // Every object reference the player holds: the attached slots, the
    // weapons, the set objects and the targets and partners.
    template <class F>
    void VisitObjectRefs(F&& visit)
    {
        VisitAttached(visit);
        for (auto& set : mWeaponObj)
            for (cObj*& o : set)
                visit(o);
        for (cObj*& o : mSetObj)
            visit(o);
        for (cObj*& o : mSlotObj)
            visit(o);
        for (cObj*& o : mOrbList.slots)
            visit(o);
        for (cObj** o : {&mCompanionPart, &carriedObj, &mRideEm0603Obj, &mLockTarget, &mPrevLockTarget, &linkPartner,
                         &mAttackTarget, &attached, &mSecondTarget, &mNearTargetA, &mNearTargetB, &mBehindTarget,
                         &mHitAttacker, &mMarkedTargetA, &mMarkedTargetB, &turretObject, &mAltBodyObj,
                         &mComboTarget, &mAirTargetRideObj, &mHoldObj, &hitCompanion, &fatalHolder,
                         &carriedGimmick, &shotTargetASaved, &partnerObject, &lastShotTargetA, &lastShotTargetB,
                         &stringStartTarget, &switchCharacter, &offeredTarget})
            visit(*o);
        VisitForcedRefs(visit);
        VisitReachRefs(visit);
        VisitLinkRefs(visit);
        cObj* shown = heldShown;
        visit(shown);
        heldShown = shown;
    }
    // A released object: every reference to it becomes null.
    void ForgetObject(const cObj* object) final;

    // What the camera tracks and the event trigger areas read. Enemy-link
    // slot 0 is the attack search's target, slot 1 the enemy an
    // enemy-linked action (282-365) holds (null otherwise).
    cObj* EnemyLink(int slot) const final
    {
        if (slot == 0)
            return mAttackTarget;
        return slot == 1 && action >= kFirstLinkedAction && action <= kLastLinkedAction ? linkPartner : nullptr;
    }
    static constexpr std::int32_t kFirstLinkedAction = 282;
    static constexpr std::int32_t kLastLinkedAction = 365;
    // The finisher or hold partner (partnerObject), else the linked
    // action's partner; both clear themselves when the object goes.
    cGameObj* ActionPartner() const final
    {
        if (cGameObj* held = dynamic_cast<cGameObj*>(partnerObject))
            return held;
        return dynamic_cast<cGameObj*>(EnemyLink(1));
    }
    // The two points a trigger area tests: the feet and the centre.
    void GetTriggerPoints(D3DXVECTOR3 out[2]) final;
    // 1 while the player's state lets a trigger area fire (alive).
    int CanTrigger() const final;
    int ActiveEchoes() const final;
    void ResetCloth();

    // Maximum vitality of the progress counts: (A x 5 + B) x 400 in 64 bits,
    // clamped to int32.
    static std::int32_t MaxVitalityOf(std::int64_t countA, std::int64_t countB);
    std::int32_t ComputeMaxVitality() const;

    // ---- record
    struct cPoseFrame {
        D3DXMATRIX bones[kPoseBones];
        D3DXMATRIX root;
    };

    std::int32_t mCostumeId = 0;
    std::int32_t mCompanionMode = 0;
    float mCostumeTint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::uint32_t mBaseEffectId[4] = {kNoEffectBank, kNoEffectBank, kNoEffectBank, kNoEffectBank};
    cObj* mCompanionPart = nullptr;
    cObj* mWeaponObj[3][4] = {};
    cObj* mSetObj[3] = {};
    cObj* mFormObj[2] = {};
    cObj* mPartner = nullptr;
    cObj* summoned[kSummonedBodies] = {};
    cObj* effectObj[kEffectObjs] = {};
    cObj* mEchoDouble[2] = {};
    cObj* mEt0022Pair[2] = {};
    cObj* assistant[2] = {};
    cObj* mAssistantObjs[kHelpers] = {};

    std::int32_t mPoseHistoryIndex = 0;
    cPoseFrame mPoseHistory[kPoseFrames];
    D3DXMATRIX costumePoseHistory[kPoseFrames][kCostumeBones];
    D3DXMATRIX mPrevWorld[2];
    float mSurfaceGravity = 1.0f;
    float mSurfaceGravityCap = 1.0f;
    // The up-turn rate a queued command asked for (0: none): the Update's
    // matrix refresh sets both words back to 1.0, so this frame's surface
    // smoothing takes it again first (a floor or boss that keeps asking
    // keeps the stored frame easing at its rate).
    float upTurnRequest = 0.0f;

    std::int32_t mDamageThisFrame = 0;
    float regenDelay = 0.0f;
    D3DXVECTOR4 mVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    float mGravity = 0.01f;
    std::int32_t mJumpCount = 0;
    std::int32_t mAirDodgeCount = 0;
    std::int32_t mWallWalk = 0;
    std::int32_t landed = 0;
    // Airborne at the last ground note (the landing frame's test).
    std::int32_t wasAirborne = 0;
    float mAirTime = 0.0f;
    float mCommandedTimer = 0.0f;
    float rootMotionSuppress = 0.0f;
    float mMoveSpeedScale = 1.0f;
    std::int32_t weaponDisplay[2] = {1, 1};
    std::int32_t slotShow[4] = {};
    std::int32_t mSlotObjEnabled[4] = {};
    // The switch words A-E that cut-scenes set (1 after an event).
    std::int32_t eventSwitchWords[5] = {1, 1, 1, 1, 1};
    // Cut-scene events: a slot object drawn (1) or not.
    void SetSlotObjectFlag(int value, int index)
    {
        if (index >= 0 && index < 4)
            mSlotObjEnabled[index] = value;
    }
    std::int32_t activeSet = 0;
    std::int32_t frameCount = 0;
    std::int32_t chapterFlagA = 0;
    std::int32_t spawned = 0;
    std::int32_t savedAction[4] = {};
    std::int32_t chapterFlagB = 0;

    // Action machine words.
    std::uint32_t mComboNode = 0;
    float mComboTime = 0.0f;
    // The attack input buffer's companion timer.
    float comboTimeB = 0.0f;
    // Set by an enemy that repelled the player's attack; the post-update
    // clears it.
    std::int32_t repelledFlag = 0;
    // Set beside it by a deflection; the hold word by an enemy that holds
    // the player, read by the enemies' intake (which then turn the enemy to
    // face it).
    std::int32_t deflectWord = 0;
    std::int32_t enemyHold = 0;
    // The room scripts' permission for the stunned-enemy hold prompts (no
    // script sets it yet).
    std::int32_t holdPermission = 0;
    // The escort word the sliding enemies read (0: the slide hook runs).
    std::int32_t slideEscortWord = 0;
    std::int32_t mLastMoveIndex = kNoMoveIndex;
    std::int32_t mAltHandBlock = 0;
    std::int32_t mKeepAltHandBlock = 0;
    std::int32_t mComboPause = 0;
    std::int32_t mInPauseWindow = 0;
    // Set when a weapon-set attack starts: the combo reads window B21
    // instead of B11.
    std::int32_t mPauseWindowAlt = 0;
    std::int32_t mComboLog[kComboLogSize] = {};
    std::int32_t mComboLogCount = 0;
    std::int32_t comboStringWord[2] = {};
    // Raised by the idle after a long hold: the foot code 8 opener charges.
    std::int32_t footChargeFlag = 0;
    std::int32_t mAutoInputUsed = 0;
    // Check words: bit 0 blocks hand, 1 foot, 2 jumps, 3 evades.
    std::uint32_t mControlBlock = 0;
    // The tutorials' lock word (PlayerDrillWords().tutorialLocks): while a
    // bit is set its group of actions does not start. 0x1 the hand strikes
    // (the hand string and the hand specials), 0x2 the foot strikes, 0x4 the
    // guns (the shooting stances), 0x8 the dodge, 0x10 the jump, 0x20 the
    // special moves of both buttons (stick flicks, spins, the lock-on dash
    // specials), 0x40 the weapon-set change, 0x80 the lock-on. The words the
    // player raises for the tutorials' waits: tutorialDoneA at the finishing
    // step of the hand string, tutorialDoneB at the foot string's,
    // tutorialShotDone at a shot of the shooting stances, dodgeReady in each
    // frame the dodge would start on its button (unlocked, on the ground).
    static constexpr std::uint32_t kTutorialLockHand = 0x1, kTutorialLockFoot = 0x2, kTutorialLockGuns = 0x4,
                                   kTutorialLockDodge = 0x8, kTutorialLockJump = 0x10, kTutorialLockSpecial = 0x20,
                                   kTutorialLockWeaponChange = 0x40, kTutorialLockLockOn = 0x80;
    bool IsTutorialLocked(std::uint32_t group) const;
    // 1 when the in-game menu may open now: not while a tutorial holds any
    // lock (its pages close on the menu button).
    int CanOpenMenu() const;
    // After a combo press started its move: a string's last press raises
    // its done word.
    void NoteStringStep(int button, unsigned nextNode);
    // Raised while this frame's checks would start a dodge; PostUpdate
    // hands it to dodgeReady.
    std::int32_t mDodgeOpen = 0;
    std::int32_t mDodgeCount = 0;
    float evadeChainTimer = 0.0f;
    float mJumpCooldown = 0.0f;
    float mRiseTimer = 0.0f;
    float jumpHintTimer = 0.0f;
    float shootTimer = 0.0f;
    float mGunHoldTimer = 0.0f;
    float mDodgeTapAir = 0.0f;
    float mDodgeTapGround = 0.0f;
    float evadeCooldown = 0.0f;
    float accessoryCooldown = 0.0f;
    float accessoryLockTimer = 0.0f;
    float statusBGrace = 0.0f;
    float mShockGrace = 0.0f;
    float statusCTimer = 0.0f;
    float statusBDirection = 0.0f;
    float hitDirection = 0.0f;
    std::int32_t airJumpAllowed = 0;
    float airJumpFloat = 0.0f;
    std::int32_t airJumpWord = 0;
    std::int32_t mWallJumpUsed = 0;
    std::int32_t mTakenWeaponReady = 0;
    std::int32_t mWeaponSwitchLock = 0;
    std::int32_t mNoTargeting = 0;
    std::int32_t movementLock = 0;
    std::int32_t mDoubleDamageFlag = 0;
    std::int32_t mVitalityEvent = 0;
    std::int32_t mShocked = 0;
    std::int32_t mItemActionRequest = 0;
    std::int32_t neutralCheck = 0;
    std::int32_t noTransition = 0;
    std::int32_t noJump = 0;
    std::int32_t mNoAttackInput = 0;
    std::int32_t mHoldPose = 0;
    cStatusHit mStatusHit[kStatusHits];
    cPlayerChallenge challenge;
    cObj* mPrevLockTarget = nullptr;
    std::int32_t mHideTargets = 0;
    std::int32_t mTargetsValid = 0;
    std::int32_t mLockMarkerShown = 0;
    // A forced action runs: raised by the entries (and every frame by the
    // holds); cleared once the player has spent a frame in a neutral or
    // movement action, where a forced action ends.
    std::int32_t mForcedAction = 0;
    std::int32_t mAutoHoldTimer = 0;
    std::int32_t mAutoRangeAsked = 0;  // action + 1 of the last range answer, else 0
    float mAutoPauseTimer = 0.0f;
    // Targets and move starters.
    cObj* mSecondTarget = nullptr;
    cObj* mNearTargetA = nullptr;
    cObj* mNearTargetB = nullptr;
    cObj* mBehindTarget = nullptr;
    cObj*& rearTarget = mBehindTarget;
    cObj* mHitAttacker = nullptr;
    cObj* mMarkedTargetA = nullptr;
    cObj* mMarkedTargetB = nullptr;
    std::int32_t mMarkedTargetAShown = 0;
    std::int32_t mMarkedTargetBShown = 0;
    float mTargetDeathTimer = 0.0f;
    float mLockMarkerTimer = 0.0f;
    std::int32_t mLockMarkerBlock = 0;
    std::int32_t mLockMarkerParam = 0;
    std::int32_t mKeepFacing = 0;
    std::int32_t mSpecialModeActive = 0;
    float mMoveDirYawA = 0.0f;
    float mMoveDirYawB = 0.0f;
    // Raised when a special starts: hand dash, foot dash, hand rising, foot
    // rising, foot slide.
    std::int32_t mSpecialUsed[5] = {};
    std::int32_t mNoFallbackMove = 0;
    std::int32_t mAutoFireCount = 0;
    std::int32_t mLockDashCharges = 0;
    std::int32_t lockDashEnabled = 0;
    float mTauntHold = 0.0f;
    float flashTimer = 0.0f;
    std::int32_t mBounceRequest = 0;
    float launchWindow = 0.0f;
    float followUpTimer = 0.0f;
    std::int32_t followUpWindow = 0;
    float diveCooldown = 0.0f;
    std::int32_t diveWord = 0;
    std::int32_t weaponSwitchBlock = 0;
    std::int32_t wallKick = 0;
    float mMarkedJumpCooldown = 0.0f;
    cPlayerOrbList mOrbList;
    std::int32_t mHandWeaponEffectOwner = 0;
    std::int32_t mHandWeaponEffectOwnerB = 0;
    // The weapon-hold mode (see StartWeaponHold).
    std::int32_t mPendingMove = 0;
    std::int32_t mPendingMoveArg = 0;
    std::int32_t rideActive = 0;
    // The flying mount (390): mounted is its word EndAction returns by.
    cFlyerRecord flyerRecord;
    std::int32_t mLockOnHeld = 0;
    std::int32_t lockSuppressed = 0;
    std::int32_t heavyCarry = 0;
    std::int32_t gimmickRideActive = 0;
    std::int32_t carrying = 0;
    cObj* carriedObj = nullptr;
    std::int32_t ridingEnemy = 0;
    cObj* mRideEm0603Obj = nullptr;
    cObj* mLockTarget = nullptr;
    // What the HUD feed reads of the player.
    cPlayerHudWords hudWords;
    cObj* linkPartner = nullptr;
    // The paired action with linkPartner (the enemy side reads it).
    cPlayerPairedHold pairedHold;
    // What the paired props read of the player (named while it is the
    // player, filled each PostUpdate).
    cPairedPropWords pairedPropWords;
    void FillPairedPropWords();
    // Updates left of the last warp or reset (the paired props end their
    // move while above 0).
    static constexpr std::int32_t kResetCountdown = 10;
    std::int32_t resetCountdown = 0;
    cObj* mAttackTarget = nullptr;
    std::int32_t mSliding = 0;
    cObj* attached = nullptr;

    // Frame and damage words.
    std::int32_t alternateBody[2] = {};
    std::int32_t pulled = 0;
    std::int32_t mHeld = 0;
    std::int32_t damaged = 0;
    std::int32_t mFieldHitMode = 0;
    std::int32_t hitReaction[2] = {};
    std::int32_t dotSource[3] = {};
    // A second source of the first channel, raised for one frame (the
    // post-update clears it).
    std::int32_t dotSourceFrame = 0;
    float dotTimer[3] = {};
    float mLateParryWindow = 0.0f;
    float mSpecialHurtTimer = 0.0f;
    float mAttackResetTimer = 0.0f;
    float fallResetTimer = 0.0f;
    // Frames of the fall action without ground; the long-fall word follows it.
    float longFallFrames = 0.0f;
    static constexpr float kLongFallFrames = 180.0f;
    void UpdateLongFall();
    float mAttackPowerScale = 1.0f;
    float unscaledSpeed = 1.0f;
    float MotionRateFactor() const override { return unscaledSpeed; }
    std::int32_t mFlagRecover = 0;
    std::int32_t seqSlowSuppress = 0;
    std::int32_t seqSlowSet = 0;
    std::int32_t seqSlowForce = 0;
    std::int32_t mFormRequest = 0;
    std::int32_t previousFormRequest = 0;
    std::int32_t shownVitality = 0;
    D3DXVECTOR4 prevVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    // Where the rising kick carries its enemies (bone 22), every frame of it.
    D3DXVECTOR4 kickPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 savedScale{1.0f, 1.0f, 1.0f, 1.0f};
    D3DXVECTOR4 mSlideDir{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 savedBonePoints[3] = {};
    D3DXVECTOR4 sidePointWorld[2] = {};
    cPlayerActionWork actionWork;
    // Set by the offers of the interaction states: both raise the player's
    // own prompt for the frame.
    std::int32_t promptRequest = 0;
    std::int32_t promptAllowed = 0;
    cPlayerFrameWords frame;
    cPlayerInputWindows windows;
    Hw::cPadState mPadInput{};
    cPlayerStick stick;

    // ---- movement: actions 0-26, their helpers and the surface probes
    static constexpr int kMotionNone = -1;
    // Motion `number` of a pack ("pl0010.dat\pl0010_012.mot") with its
    // sequence 0-2 ("_0.seq"; kMotionNone for none), at the time scale. A
    // missing motion is reported once and ends at its first update.
    void PlayActionMotion(const char* pack, int number, int seq, float blend, float start, std::uint32_t flags)
    {
        PlayActionMotion(pack, number, pack, seq, blend, start, flags);
    }
    // The same with the sequence taken from another pack (same stem).
    void PlayActionMotion(const char* pack, int number, const char* seqPack, int seq, float blend, float start,
                          std::uint32_t flags);
    // "pack\pl0010_NNN.mot" (seq kMotionNone) or "pack\pl0010_NNN_S.seq" into
    // out; 0 for a number outside 0-0xfff or a path that does not fit.
    static int MotionPath(char* out, std::size_t size, const char* pack, int number, int seq);
    // The main motion is that motion file already.
    bool IsPlayingMotion(const char* pack, int number);
    // The motion update of an odd step: nonzero at the motion's end.
    int UpdateActionMotion();
    // The weapon group's pack of the hand code, or null (the own motions).
    static const char* HandWeaponPack(int code);
    static bool IsLargeHandWeapon(int code);
    int HandCode() const;
    int FootCode() const;
    int GetSlotWeaponKind(int slot) const;
    // Pose numbers to the weapon objects of the active set (hand 0-1, foot 2-3).
    void SendWeaponPose(int firstSlot, int count, int pose);
    bool IsGimmickPartner() const;
    bool HasPartnerHold() const;
    bool IsCarrying() const;
    // Lock held: the lock button or the stance linger.
    bool LockHeld() const { return mLockOnHeld != 0 || mStanceLinger > 0.0f; }
    bool WeaponSetChanged() const;
    // Idle, stance and stance shooting: the locomotion from the stick (1 when started).
    int ChooseLocomotion(int from);
    // The fall test of every ground check (1 when it started the fall).
    int CheckFallStart();
    // The wall checks of the ground actions.
    int CheckWalls();
    // The exit of the landings (9, 16, 24) once their lock ran out.
    int ChooseLandingExit(int stanceBelowPush);
    void FaceByRule(cObj* target);
    // Handlers of actions 0-26.
    void CheckIdle();
    void ExecIdle();
    void CheckStance();
    void ExecStance();
    void CheckStanceShoot();
    void ExecStanceShoot();
    void CheckWalk();
    void ExecWalk();
    void CheckStrafe();
    void ExecStrafe();
    void CheckStrafeLarge();
    void ExecStrafeLarge();
    void CheckRun();
    void ExecRun();
    void CheckTurnaround();
    void ExecTurnaround();
    void CheckProvoke();
    void ExecProvoke();
    void CheckHeavyLanding();
    void ExecHeavyLanding();
    void CheckAirShoot();
    void ExecAirShoot();
    void CheckJump();
    void ExecJump();
    void AirTail();
    void CheckSlide();
    void ExecSlide();
    void ExecWallJump();
    void CheckLedgeClimb();
    void ExecLedgeClimb();
    void CheckLeap();
    void ExecLeap();
    void CheckLanding();
    void ExecLanding();
    void ExecTargetDash();
    void CheckTeeter();
    void ExecTeeter();
    void CheckPitFallAction();
    void ExecPitFallAction();
    void CheckSurfaceLand();
    void ExecSurfaceLand();
    void ExecSurfaceFall();
    void CheckPlainFall();
    void ExecPlainFall();
    // Writes the movement rows of the two handler tables.
    static void FillMovementRows(HandlerTable& check, HandlerTable& exec);

    // Movement helpers.
    void AirDampVelocity(cObj* target, float floor, int useFloor);
    void AirSteer(float speed, int force);
    void AirDrift(float speed, float stickSpeed);
    void AddStickPush(D3DXVECTOR4* vector, float speed, float maxLength, float scale) const;
    void AirShotHover(int kind);
    void AirShotRecoil(int kind) { AirShotHover(kind); }
    void AttackLunge(cObj* target, float step, int ignoreHeight, int closeStop);
    void ApplyLocalVelocity(float decay);
    void StartFall();
    void StartFastFall();
    void StartLaunchJump(float speed);
    void StartRideAtPoint(const D3DXVECTOR4& point, float distance);
    void RestartRide(cObj* object, float distance);
    void StartRideOn(cObj* object, float distance);
    void StartRide(float distance);
    void RequestBounce(const D3DXVECTOR4& point, int quiet);
    void SetCollisionResponse(float a, float b);
    void SetTimedFloat(float rate);
    int ReturnZeroA() { return 0; }
    int ReturnZeroB() { return 0; }
    // The fall ramp factor of a falling vertical speed (0.75-1.2).
    static float FallRamp(float vy, float g);
    // The leap's frames: 40 at 40 units or more, else 15 + 25 x d / 40.
    static int LeapFrames(float distance);
    // Catch attempt, ride knock-off and surface frame.
    int TryCatch(int kind, float yawOffset, cObj* preferred);
    void KnockOffRide(const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int alt);
    // The same kept for the answer to prompt 125, which is offered.
    void OfferKnockOff(const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int alt);
    void SmoothSurfaceFrame();

    // Surface checks: each returns 1 when it started an action.
    int CheckSlopeStart();
    void AlignToSurface();
    void AlignToNormal(const D3DXVECTOR4& normal, float weight);
    int CheckWallSlide();
    int ProbeWallAhead(int flag, int noKick);
    int ProbeWall(int flag, int noKick, float yaw);
    // The surface marker at the point, up along the normal, this frame.
    void AskWallMarker(const D3DXVECTOR4& point, const D3DXVECTOR4& normal, int kind);
    int StartWallRun(int inAir);
    int CheckSurfaceLanding(int param);
    int CheckLedgeGrab();
    int UpdateWaterState();
    int HasGroundAhead(float yaw);
    int InPitFallZone();
    int CheckPitFall();
    void FindStandPointAhead();
    int NotInRoom140() const;
    int NoContactCheck() const { return 0; }
    // A segment between two points of the player's frame (turned by yaw
    // about its up axis): 1 on a hit, the result in info.
    int ProbeLocal(cColInfo* info, const D3DXVECTOR4& from, const D3DXVECTOR4& to, float yaw, std::uint32_t mask);
    D3DXVECTOR4 LocalToWorld(const D3DXVECTOR4& local, float yaw) const;
    // Grounded in a normal contact (not sliding, not wall-attached).
    bool InNormalGroundContact() const { return IsGrounded() != 0 && mWallWalk == 0; }
    // Placed on a surface point, turned onto its normal, velocity cleared.
    void StandOnSurface(const D3DXVECTOR4& point, const D3DXVECTOR4& normal);
    // Sound 16 and effects 83 and 84 at a marked surface point.
    void PlayMarkFeedback(const D3DXVECTOR4& point, const D3DXVECTOR4& normal);

    // A noise marker, then the effect and cue of the landing kind on the
    // ground surface; the cue's sound id.
    int PlayLandingFeedback(int kind);
    void Vibrate(float left, float right, int frames);
    std::int32_t lastLandingFeedback = -1;
    // Footfall cues by the object's ground material (groundSurface, -1 before
    // the first water state) and the water depth class; wall running while
    // the up axis leans far over in a wall-walk area.
    int MapFootfallCue(int table, int entry) const;
    bool IsWallRunning() const;
    // Sequence sounds of the player: footfalls by the ground, calm and
    // variant voice lines, forwarded effect sounds; -1 plays nothing more.
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    int MapSoundEntry(std::uint32_t table, int entry);
    // A cue of one of the player's tables at once, outside the mapping (its
    // sound number raised by the offset); the sound id or 0.
    int PlayCueNow(std::uint32_t table, int cue, int offset = 0);
    // Entries 0-3 and 4 of the own table: the step's dust or splash at the
    // foot, its noise, and the entry to play (-1: none).
    int MapFootstep(int entry);
    int MapBothFeet(int entry);
    // An effect of the bank at the bone's matrix (nothing without the bone).
    void StepEffect(int bone, std::uint32_t bank, int effect);
    // A practice weapon (wp0031, wp003b) among the active set's objects.
    bool WearsPracticeWeapon() const;
    // The mouth moves with a line (shape 2 for the short lines).
    void StartMouth(int shape);
    // The line from the echo table at the variant's offset; answers -1.
    int PlayEchoLine(int entry);
    // Post-update: cue 239 of the effect table while more than nine et0040
    // objects live, 240 while one to nine do, neither without them.
    void UpdateShotLoopSound();
    void UpdateEt0040LoopCue() { UpdateShotLoopSound(); }
    static constexpr std::uint32_t kPracticeWeaponA = 0x30031;
    static constexpr std::uint32_t kPracticeWeaponB = 0x3003b;
    static bool IsPracticeWeapon(const cObj* o)
    {
        return o != nullptr && (o->objId == kPracticeWeaponA || o->objId == kPracticeWeaponB);
    }
    std::int32_t heavyStep = 0;
    std::int32_t echoVoice = 0;
    std::int32_t mouthShape = 0;
    std::int32_t mouthActive = 0;
    float blendWeightB = 0.0f;
    // The shots' words: any shot alive (raised as one is made), the hand
    // volley and the foot burst running, a fourth; cleared together once no
    // shot lives. The foot burst's word keeps its loop sound going.
    enum eShotFlag : int { kShotAlive, kShotHandVolley, kShotFootBurst, kShotFlagCount = 4 };
    std::int32_t shotFlags[kShotFlagCount] = {};
    // 2 in every frame of the hover's volleys.
    float shotHoverWord = 0.0f;
    // A vertical speed the core has pending for the frame: the hover sinks
    // (or rises) by it instead of its gravity.
    std::int32_t pendingVertical = 0;
    float pendingVerticalSpeed = 0.0f;
    // Above 0 when the swarm evade ends: the timed slow state of kind 5
    // runs this long.
    float slowAfterEvade = 0.0f;
    std::int32_t& et0040CueOn = shotFlags[kShotFootBurst];
    std::int32_t et0040Sounds[2] = {};
    std::int32_t calmVoice = 0;
    std::int32_t footstepRaised = 0;
    std::int32_t mItemSlot = 0;
    float mItemHudTimer = 0.0f;
    float mItemHoldTime = 30.0f;
    std::int32_t mItemUsedLatch = 0;
    std::int32_t mItemActionSlot = 0;
    std::int32_t itemBlock = 0;
    D3DXVECTOR4 mLeashPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float mLeashRadius = 0.0f;
    std::int32_t mLeashRequest = 0;
    std::int32_t loopSoundOn = 0;
    std::int32_t loopSounds[2] = {0, 0};
    std::int32_t vibrationFrames = 0;
    std::int32_t vibrations = 0;
    float vibrationStrength = 0.0f;

    // Movement words.
    cObj* mComboTarget = nullptr;
    cObj* mAltBodyObj = nullptr;
    cObj* mAirTargetRideObj = nullptr;
    cObj* mHoldObj = nullptr;
    // The surface contact marker (et0014), one of the effect children.
    // The surface contact marker (et0014), which the pole spin's aim also
    // places (as its kind 1).
    cObj*& targetMarker = effectObj[1];
    std::int32_t mAirTargetRide = 0;
    std::int32_t mDivePowerUp = 0;
    std::int32_t mDiveEffectOn = 0;
    float mStanceLinger = 0.0f;
    std::int32_t mLastWeaponSet = 0;
    std::int32_t motionMissing = 0;
    std::int32_t mSurfaceWalkOn = 0;
    float mWallProbeCooldown = 0.0f;
    float mWallContactTime = 0.0f;
    std::int32_t mInWater = 0;
    float mWaterDepth = 0.0f;
    std::int32_t mWaterDepthClass = 0;
    D3DXVECTOR4 mWaterSurfacePoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 mStandPointAhead{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t mTiltLimitOn = 0;
    float gravityWeight = 1.0f;
    D3DXVECTOR4 mContactVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 mLocalVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 mActionWorkVec{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t mLandFlag = 0;
    std::int32_t mCustomFall = 0;
    float mCustomFallRate = 0.0f;
    std::int32_t mFlatGravity = 0;
    float mVelocityFactor = 1.0f;
    std::int32_t pinned = 0;
    std::int32_t flagAirborneHeld = 0;
    float mRunRate = 1.0f;
    std::int32_t mRunFrames = 0;
    float mRunLean = 0.0f;
    std::int32_t mAfterImageOn = 0;
    float mAfterImageWeight = 0.0f;
    float mSkateRunTime = 0.0f;
    std::int32_t mSkateBoostReady = 0;
    std::int32_t mSkateLongRun = 0;
    std::int32_t mMgStep = 0;
    std::int32_t mMgPattern = 0;
    float landingLock = 0.0f;
    std::int32_t vibrationCount = 0;
    D3DXVECTOR4 mEm0603Offset{0.0f, 0.0f, 0.0f, 1.0f};
    float mEm0603Dist = 0.0f;
    D3DXVECTOR4 rideVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 mBounceTarget{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t mBounceQuiet = 0;
    D3DXVECTOR4 mStoredDir{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t mKnockOffPending = 0;
    std::int32_t mKnockOffAlt = 0;
    float mSplashSoundCooldown = 0.0f;
    float collisionResponse[2] = {};
    float specialSlowTimer = 0.0f;
    // The character kind of the equipment (0-2; 2 runs with 1.5 root motion).
    std::int32_t characterKind = 0;
    // The slot aim that fires this frame (-1: none).
    std::int32_t firingSlot = -1;
    void CountChallengeA() { challenge.CountHand(); }
    void CountChallengeB() { challenge.CountFoot(); }

    // ---- own hand moves (actions 49-69)
    void CheckHandString();
    void ExecHandGround();
    void ExecHandAir();
    void ExecHandSingle();
    void ExecRisingSpin();
    void ExecBarrage();
    void ExecPartnerFinisher();
    // The partner finisher's guns: straight ahead at flags B3 (slot 0) and
    // B4 (slot 1).
    void PartnerFinisherShots();
    void ExecSpinFire();
    void ExecFootSpinFire();
    // Set while on the ground; the hand spinning gunfire clears it (once
    // per stay in the air).
    std::int32_t spinFireReady = 0;
    // Set by the surface check for surface kinds 11 and 12.
    std::int32_t specialSurface = 0;
    static void FillHandRows(HandlerTable& check, HandlerTable& exec);
    // The attack target at the string's first hit.
    cObj* shotTargetASaved = nullptr;
    // The hand button held 10 frames in the hit, or a hold branch runs.
    std::int32_t attackHold = 0;
    // While above 0 a hold-to-fire loop does not run out.
    float attackHoldExtend = 0.0f;
    std::int32_t holdSuppressA = 0;
    std::int32_t holdSuppressB = 0;
    // While above 0 the attack keeps turning toward the attack target.
    float attackFaceTimer = 0.0f;
    float stringStartTimer = 0.0f;
    // The open sequence windows a hand hit copies out of its motion.
    static constexpr int kSeqWindowBuffer = 6;
    SeqWindow seqWindowBuffer[kSeqWindowBuffer] = {};
    // Kept at 60 while a charge is held.
    float chargeShotTimer = 0.0f;
    // Speed factor of the current mash move (the victims read it).
    float mashSpeed = 1.0f;
    // ---- the set of hand code 9 (actions 195-214, pack "wp00a3.dat")
    void CheckWp00a3();
    void ExecWp00a3String();
    void ExecWp00a3Flurry();
    void ExecWp00a3Charge();
    void ExecWp00a3Strike();
    void ExecWp00a3Dive();
    void ExecWp00a3Technique8();
    void ExecWp00a3Paired();
    static void FillWp00a3Rows(HandlerTable& check, HandlerTable& exec);
    // The catch of the returning thrown copy (201 on the ground, 202 in the
    // air): hand code 9, combo node 0, the weapon's workG and returned word.
    int TryCatchThrownWeapon();
    // After the dispatcher: a raised companionPinned keeps the companion
    // part at its follow offset (2, mode 0).
    void PinCompanionWhileMarked();
    // The words the room scripts and the enemies' hit code set (taken from
    // the target list's queue): while either is set no hold rises.
    std::int32_t& roomHoldBlock = holdSuppressA;
    std::int32_t& enemyHoldBlock = holdSuppressB;
    // The level 0-2 of the last charged shot (the shot code reads it).
    std::int32_t chargeLevel = 0;
    // The first strike's target of a string.
    cObj* stringStartTarget = nullptr;
    // Raised when a string's companion delay ran out with a companion.
    std::uint32_t comboAuraFlag = 0;
    std::uint32_t& companionJoinLater = comboAuraFlag;
    // ---- the set of codes 6 and 14 (actions 132-164, packs "wp00ac.dat",
    // "wp00ad.dat")
    void CheckCode6();
    void ExecCode6HandString();
    void ExecCode6FormSwitch();
    void ExecCode6FootString();
    void ExecCode6MixedKick();
    static void FillCode6Rows(HandlerTable& check, HandlerTable& exec);
    // Clears stickRotated and the stick-direction timers.
    void ClearStickSweep();
    // The words of the set under their own names.
    std::int32_t& stickRotated = stick.mStickSpun;
    std::int32_t& slotShotModeA = frame.frameSlotAimA;
    std::int32_t& slotShotModeB = frame.shortHandShots;
    std::int32_t& slotAimKeep = frame.keepHandSlotAims;
    std::int32_t& attackLanded = frame.frameHandAttackHit;
    std::int32_t& footAttackLanded = frame.frameAttackHit;
    std::int32_t& lastMoveIndex = mLastMoveIndex;
    std::int32_t& moveLogCount = mComboLogCount;
    std::int32_t& weaponSetAttack = mPauseWindowAlt;
    std::int32_t& handPressBufferFrames = windows.length[0];
    std::int32_t& footPressBufferFrames = windows.length[1];
    float& turnFrames = attackFaceTimer;
    float& attackLandedTimer = mNoAttackTimer;
    std::int32_t& weaponEffectOwner = mHandWeaponEffectOwner;
    std::int32_t& weaponEffectOwnerAlt = mHandWeaponEffectOwnerB;
    std::int32_t& weaponHoldActive = mPendingMove;
    std::int32_t& weaponHoldKind = mPendingMoveArg;
    // The special-prop condition's words: the special mode and the room
    // battle that blocks the accessory.
    std::int32_t& specialModeWord = mCompanionMode;
    std::int32_t& specialModeBlocked = challenge.mRoomBattleFlag;
    void BuildSequenceHits() { BuildSeqAttackVolumes(); }
    float& attackScale = mAttackPowerScale;
    float& comboKeepTimer = mComboTime;
    std::int32_t& attackSpeedFlag = mFlagRecover;
    std::int32_t& isAttacking = frame.frameAttacking;
    std::int32_t& autoAttackInputUsed = mAutoRangeAsked;
    std::int32_t& groundSnapOn = mPhysicsOn;
    float& stickMagnitudeSq = stick.mStickMag2;
    int IsButtonPressed(int n) const { return IsButtonDown(n); }
    int IsButtonPressedNotTriggered(int a, int b) { return IsButtonDownUnlessPressed(a, b); }
    int CheckLongFall() { return CheckPitFall(); }
    int CheckHandSpecialInput(int mode) { return CheckHandSpecial(mode); }
    // The set of codes 6 and 14, actions 155-164: the pause-press launcher
    // (155), the technique-8 moves (156, 157), the held-fire finishers and
    // the technique-10 kick (158-162, 164) and the offered hold (163).
    void CheckCode6Late();
    void CheckCode6OfferedHold();
    void ExecCode6Launcher();
    void ExecCode6Technique8();
    void ExecCode6Finisher();
    void ExecCode6OfferedHold();
    static void FillCode6LateRows(HandlerTable& check, HandlerTable& exec);
    // The starters under the names of the weapon sets: the turn move is
    // the hand finisher, the technique-8 and technique-10 moves the dash
    // specials.
    int StartHandTurnMove() { return StartHandFinisher(); }
    int StartHandTechnique8Move(float yaw) { return StartHandDashSpecial(yaw); }
    int StartFootTechnique10Move(float yaw) { return StartFootDashSpecial(yaw); }
    // The technique-6 move is the hand rising special.
    int StartHandTechnique6Move(float yaw) { return StartHandRisingSpecial(yaw); }
    // The code-7/15 set's names: the technique-8, -11 and -12 moves, the
    // back move (the hand finisher), the special checks, the held test.
    int StartTechnique8Move(float yaw) { return StartHandDashSpecial(yaw); }
    int StartTechnique11Move() { return StartHandStrongMove(); }
    int StartTechnique12Move() { return StartFootStrongMove(); }
    int StartHandBackMove() { return StartHandFinisher(); }
    int CheckHandSpecialMoves(int mode) { return CheckHandSpecial(mode); }
    int CheckFootSpecialMoves(int mode) { return CheckFootSpecial(mode); }
    int IsButtonDownNoTrigger(int a, int b) { return IsButtonDownUnlessPressed(a, b); }
    et0004* FireChargedShot(int type, int level) { return FireChargeShot(type, level); }
    // The weapon hold of the set of codes 2 and 16 stops (its pending move).
    void StopWeaponHold() { ClearPendingMove(); }
    // The point of the partner taken by the paired finisher.
    D3DXVECTOR4& catchPoint = mActionWorkVec;
    // The dives (144, 146), the stomp (145), the rush (147, 148), the kick
    // flurry (149, 152) and the held-fire foot finishers (150, 151, 153,
    // 154) with their checks and rows.
    void ExecCode6Dive();
    void ExecCode6Stomp();
    void ExecCode6Rush();
    void CheckCode6Flurry();
    void ExecCode6Flurry();
    void CheckCode6FootFinisher();
    void ExecCode6FootFinisher();
    static void FillCode6DiveRows(HandlerTable& check, HandlerTable& exec);
    // While above 0 the air foot move of technique 17 waits (the update
    // counts it down).
    float& footAirMoveBlock = diveCooldown;
    // The vertical component of the velocity (positive upward).
    float& verticalVelocity = mVelocity.y;
    // ---- own volleys (actions 49-54)
    void CheckVolleyOpen();
    void ExecVolleyOpen();
    void CheckHandVolley();
    void CheckFootVolley();
    void ExecVolley();
    void CheckHandVolleyClose();
    void CheckFootVolleyClose();
    void ExecVolleyClose();
    static void FillVolleyRows(HandlerTable& check, HandlerTable& exec);
    // ---- own kicks (actions 70-94)
    void CheckKick();
    void ExecKick();
    static void FillKickRows(HandlerTable& check, HandlerTable& exec);
    // ---- weapon-set actions (95-115: the set of hand codes 2 and 16)
    void CheckWeaponSet();
    void ExecGunString();
    void ExecGunDelayed();
    void ExecGunHeld();
    void ExecGunAirHeld();
    void ExecGunRapid();
    void ExecGunLauncher();
    void ExecGunShortStrike();
    void ExecGunHandOver();
    void ExecGunDash();
    void ExecGunTechniqueStrike();
    void ExecGunSpin();
    void ExecGunStance();
    void CheckGunStance();
    void ExecGunRev();
    void ExecGunMash();
    static void FillWeaponSetRows(HandlerTable& check, HandlerTable& exec);
    // ---- hand weapon code 18 (actions 215-244)
    static void FillCode18Rows(HandlerTable& check, HandlerTable& exec);
    void CheckCode18();
    void ExecCode18String();
    void ExecCode18Barrage();
    void ExecCode18Shot();
    void ExecCode18Ring();
    void ExecCode18FootTechnique();
    // One shot et0004 from display object A by mode 0-4.
    void FireCode18Shot(int mode);
    // Rings et0013 (variant 4) round the player: 8 in mode 1, else 4.
    void SpawnCode18Ring(int mode);
    // The up and down aim layers of 237 and 238 and their smoothed weight;
    // blendLayerPlay is the motion start they belong to.
    cMotion::Layer* blendLayerA = nullptr;
    cMotion::Layer* blendLayerB = nullptr;
    float blendLayerWeight = 0.0f;
    std::uint32_t blendLayerPlay = 0;
    // ---- hand weapon code 18: links, multi-stage moves, finishers, the
    // held release, techniques, lunges, back strikes and the spin
    void ExecCode18FootLink();
    void ExecCode18Triple();
    void ExecCode18Single();
    void ExecCode18Rapid();
    void ExecCode18Finisher();
    void CheckCode18HeldRelease();
    void ExecCode18HeldRelease();
    void ExecCode18Lunge();
    void ExecCode18Burst();
    void ExecCode18Probe();
    void ExecCode18AirDive();
    void ExecCode18BackStrike();
    void CheckCode18Spin();
    void ExecCode18Spin();
    // The object hit by the first attack volume that registered a hit.
    cObj* GetFirstHitObject() const { return FirstSeqVictim(); }
    // Action prompt 123 (kind 17) while a player exists.
    static void ShowSpinPrompt();
    // After the dispatcher: the heavy carry that the held release raised is
    // dropped once that action was left before its release, or a game over
    // runs.
    void KeepHeldReleaseCarry();
    // With blockHitsFrame raised the hits reaching the player are turned
    // back on their attackers; 1 when one was.
    int RepelBlockedHits();
    // An attack volume or the requested attack of the player hit; raised by
    // NoteAttackHit, cleared by the spin and the air technique.
    std::int32_t attackHitFlag = 0;
    void NoteAttackHit();
    // heavyCarry was raised by the held release.
    std::int32_t heldReleaseCarry = 0;
    // ---- the held object: an enemy weapon or a carried gimmick object
    // (actions 245-281, src/player/action/borrowed). mPartner is the held
    // object, mTakenWeaponReady enables its moves and the drop.
    // The held and the pending object, null at once when they retired;
    // the same as an enemy weapon (the class of the gimmick objects too),
    // or null.
    cObj* HeldObject();
    // The held object as the last PostUpdate left it (heldShown), null once
    // it retired: what other objects' workers read.
    cObj* PeekHeldObject() const final;
    Hw::cSharedWord<cObj*> heldShown;
    cObj* PendingHeldObject();
    cEnemyWeapon* HeldWeapon();
    cEnemyWeapon* PendingHeldWeapon();
    // Lets the held object go (refused while a part of it is away); the
    // gauge hides.
    void ReleaseHeldObject();
    // Releases the held object and takes the pending one: a hand weapon
    // when B31 is on, else carried in both hands.
    void TakePendingObject();
    // Throws the held object from its root toward the attack target's
    // lock-on point, or ahead without one; the object is no longer held.
    void ThrowHeldObject();
    // An attack volume hit an object flagged 0x20.
    int AnyAttackHitTarget() const;
    // The selectors: the held object's move for a hand or foot press (1 when
    // one started). Input context 3 bars the hand, 5 the foot.
    int SelectHeldHandAction(int mode);
    int SelectHeldFootAction(int mode);
    // The drop command and the shield's return in the common transitions.
    int CheckHeldObjectCommands();
    std::int32_t heldObjectInHands = 0;
    // The held-object moves' names of the core's words.
    std::int32_t& heldObjectActionsEnabled = mTakenWeaponReady;
    D3DXVECTOR4& localVelocity = mLocalVelocity;
    std::int32_t& shortAirLimit = shortFallMode;
    std::uint32_t& padDown = mPadInput.down;
    std::uint32_t& padHeld = mPadInput.down;
    std::uint32_t& padPressed = mPadInput.pressed;
    float& cameraYaw = stick.mCameraYaw;
    float& stickAngle = stick.mStickRawYaw;
    float& stick2MagSq = stick.mAltInputMag2;
    float& stick2Angle = stick.mAltInputYaw;
    // The et0013 rings round the player (8 for level 1, else 4).
    void SpawnShockRing(int level) { SpawnCode18Ring(level); }
    std::int32_t thrownObjectOut = 0;
    std::int32_t catchBlocked = 0;
    void CheckAction245();
    void ExecAction245();
    void CheckBorrowed();
    void ExecBorrowedString();
    void ExecBorrowedSpin();
    void ExecBorrowedThrow();
    void ExecBorrowedFinisher();
    void ExecBorrowedShield();
    void ExecBorrowedShieldStrike();
    void ExecBorrowedRapid();
    void ExecBorrowedChain();
    void ExecBorrowedKick();
    void ExecBorrowedSlash();
    void ExecBorrowedGun();
    void ExecBorrowedRing();
    void ExecBorrowedTechnique();
    void ExecBorrowedWp0170String();
    void ExecBorrowedKick107();
    // An et0004 from the held weapon's root at speed 90: kind 0 at the
    // attack target, 2 and 3 into the right and left cones; its type,
    // power, cue and vibration by the weapon.
    void FireHeldWeaponShot(int kind);
    void CheckBorrowedHeavyString();
    void ExecBorrowedHeavyString();
    void CheckBorrowedCarry();
    void ExecBorrowedCarry();
    // The heavy weapon 269 threw, while its flight lives: a hit of the
    // flight cuts the throw short.
    cObjRef heavyThrown;
    static void FillBorrowedRows(HandlerTable& check, HandlerTable& exec);
    // ---- foot weapon code 8 (actions 183-194, src/player/action/kick8)
    void CheckKick8();
    void ExecKick8();
    static void FillKick8Rows(HandlerTable& check, HandlerTable& exec);
    // An et0004 shot from the root (0, 0.3, 0.3) plus up to 0.3 at random on
    // each axis, fired along the root's down axis at speed 20.
    void FireDownShot();
    // The code-8 words the record had no field for (persistent).
    cKick8Words kick8;
    // ---- weapon codes 7 and 15 (actions 165-182, src/player/action/gun)
    void CheckGunSet();
    void ExecGunSet();
    static void FillGunRows(HandlerTable& check, HandlerTable& exec);
    // The yaw of the attack target's lock-on point off the facing; beyond
    // the limit the attack target is dropped.
    void AngleToLockTarget(float limit);
    // A close, always-lockable attack target (within 8 units) sets the
    // camera's near-target note (60, 10) for the camera to read.
    void NoteNearTarget();
    // The note's values without the target and distance tests.
    void SetNearTargetNote();
    struct cNearTargetNote {
        float distance = 0.0f;
        float frames = 0.0f;
    };
    cNearTargetNote nearTargetNote;
    // The weapon-hold mode: while it runs (kind 1) EndAction goes back into
    // the held attacks (99 at step 4, 107 at step 2).
    void StartWeaponHold(int kind);
    void ContinueWeaponHold();
    // The hold's charge levels by weaponHoldTime (60 and 120 frames); air
    // selects the air hold's effects and sound words.
    void ApplyHoldLevel(bool air, int releaseStep);
    // After the dispatcher, in this order: a running word left clear ends
    // its effects and its loop sound.
    void UpdateHoldEffects();
    void UpdateStanceEffects();
    void UpdateAirHoldEffects();
    // Stops the three loop sounds at once (release, scene reset).
    void StopWeaponSetSounds();
    std::int32_t weaponHoldLevel = 0;
    float weaponHoldTime = 0.0f;
    std::int32_t weaponHoldEffectsOn = 0;
    std::uint32_t weaponHoldSound = 0;
    float weaponHoldFlashTimer = 0.0f;
    std::int32_t airHoldEffectsOn = 0;
    std::uint32_t airHoldSound = 0;
    std::int32_t stanceEffectsOn = 0;
    std::uint32_t stanceSound = 0;
    // Launcher rises in the current air time.
    std::int32_t airJumpCount = 0;
    // Frames left of the accessory action's window after the first hit.
    float accessoryActionWindow = 0.0f;
    // Written by room scripts: the air dives give up after 20 frames.
    std::int32_t shortFallMode = 0;
    // An entry-point interaction runs (the offering enemies read both).
    std::int32_t interactionActive = 0;
    std::uint8_t interactionPhase = 0;
    // Raised while a room script pushes the player away.
    std::int32_t roomPushActive = 0;
    // The weapon slot a kick's companion timer last flagged (-1: none).
    std::int32_t companionWeaponSlot = -1;
    // Counted down by the update; the air foot move waits while it runs
    // (the word CanAirDive reads).
    float& airKickLockTimer = diveCooldown;
    // The sector 0-3 of a yaw against the facing (front, back, the two
    // sides); with up, 4 for a target whose direction points up.
    int DirectionSector(float yaw);
    int TargetSector(cObj* target, int up);
    // The shot targets left (yaw + 20 degrees) and right of the aim yaw,
    // their sectors, the pose (work word 2), the parity toggled; answers
    // sector A x 5 + sector B.
    int InitShotTargets(float yaw, int up);
    // 1 when a sector changed and the aiming is to be redone.
    int UpdateShotTargets(float yaw, int up);
    // The best target within 45 degrees and 20 units (plus its radius),
    // else within 90 degrees and 40 units, or null.
    cObj* FindShotTarget(float yaw);
    std::int32_t shotSectorA = 0;
    std::int32_t shotSectorB = 0;
    int ShotSector(int side) const { return side == 0 ? shotSectorA : shotSectorB; }
    std::int32_t shotPoseParity = 0;
    float shotPoseTimer = 0.0f;
    cObj* lastShotTargetA = nullptr;
    cObj* lastShotTargetB = nullptr;
    std::int32_t firstVolleyDone = 0;

    // The enemy whose finisher offer the player took.
    cObj* partnerObject = nullptr;
    // Set when the partner finisher's finishing motion starts.
    std::int32_t partnerFinisherStarted = 0;
    std::int32_t noTargetingB = 0;
    std::int32_t launchWord = 0;
    D3DXVECTOR4 ridePoint{0.0f, 0.0f, 0.0f, 1.0f};

    // The re-entrant lock of the entry points other objects call.
    std::recursive_mutex mLock;
    // The orbiting pieces' gather point (SetGatherPoint), under its lock.
    mutable std::mutex mGatherLock;
    D3DXVECTOR4 mGatherPoint{0.0f, 0.0f, 0.0f, 1.0f};

    EspHandle espHandle[kEffectHandles];
    static constexpr int kHurtVolumes = 12;
    cDmgWk mHurtVol[kHurtVolumes];
    cColck mBodySweep;
    cColck mGroundQuery;

    // ---- weapon-set actions (116-131: the set of hand code 3)
    void CheckWp00ab();
    void ExecWp00abString();
    void ExecWp00abFlurry();
    void ExecWp00abRising();
    void ExecWp00abCarryString();
    void ExecWp00abSingle();
    void ExecWp00abLeap();
    void ExecWp00abPull();
    void ExecWp00abFarCatch();
    void ExecWp00abFling();
    void ExecWp00abPairedFinisher();
    static void FillWp00abRows(HandlerTable& check, HandlerTable& exec);
    // The carry block of the hand combo (mAltHandBlock) switched on.
    int StartComboCarry() { return ArmAltHandBlock(); }
    std::int32_t& comboCarry = mAltHandBlock;
    std::int32_t& stickFlick = stick.mFlickEvent;
    // et0003 of kind 58 (caught) or 59 (repelled) on the object.
    cObj* AttachCatchMark(cObj* object) { return SpawnMark(object, 58); }
    cObj* AttachRepelMark(cObj* object) { return SpawnMark(object, 59); }
    // While the stick is pushed: its yaw as the turn target.
    void AimYawAtStick();
    // A landing surface ahead for the leap: 1 when it started action 24.
    int ProbeLeapTarget(int parameter);
    // The paired finisher by hand code (131 for code 3) on the partner
    // while the hand catch window is raised with a hand press, else the
    // foot finisher while the foot window is raised; nothing otherwise.
    void EnterPairedFinisher(cObj* partner);
    // The first clear spot near the player for a body from front to back
    // along the forward axis (see the .cpp): 1 and the player moved, or 0.
    int FindClearPlacement(cObj* partner, float front, float middle, float back, float radius, int snap);
    int IsPlacementClear(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& c, float radius);
    int FitPairedPlacement(cObj* partner, float front, float middle, float back, float radius, int snap)
    {
        return FindClearPlacement(partner, front, middle, back, radius, snap);
    }
    template <class F>
    void VisitReachRefs(F&& visit)
    {
        for (cObj** o : {&tetherObject, &catchSubstitute})
            visit(*o);
    }
    cMotion::Layer* aimLayerA = nullptr;
    cMotion::Layer* aimLayerB = nullptr;
    float aimValue = 0.0f;
    std::uint32_t flickSeen = 0;
    std::uint32_t autoCatch = 0;
    // The player's et0001 line: the first of its two line objects.
    cObj*& tetherObject = assistant[0];
    cObj*& linkLine = assistant[0];
    // The object an OnCaught answer put in the caught one's place.
    cObj* catchSubstitute = nullptr;
    float specialPropTimer = 0.0f;
    std::int32_t specialPropCount = 0;
    // The candidates and collision queries of the last placement search.
    std::int32_t placementCandidates = 0;
    std::int32_t placementQueries = 0;
    // ---- the summoned forms: body form (27-30, 34-38), flight form and
    // swarm evade (31-33, 39-43), curse form (44-48)
    static void FillFormRows(HandlerTable& check, HandlerTable& exec);
    cPlayerFormWords forms;
    cPlayerFormFrame formFrame;
    // The form actions' names of the player's words: the body and flight
    // forms in their slots, the curse creature, the shown form and its
    // hand pose, the carried-object state, the surface-walk permission and
    // the swarm's pieces.
    cObj*& bodyForm = mFormObj[0];
    cObj*& flightForm = mFormObj[1];
    cObj*& curseForm = hitCompanion;
    std::int32_t& frameStance = mFormRequest;
    std::int32_t& prevFrameStance = previousFormRequest;
    std::int32_t& handPoseHold = mHoldPose;
    std::int32_t& carryState = heavyCarry;
    std::int32_t& surfaceWalkAllowed = mSurfaceWalkOn;
    cObj* (&swarmPieces)[kSummonedBodies] = summoned;
    // The evade button's (logical 8) buffered press the jump and evade
    // check takes.
    std::int32_t& evadeRequest = windows.mJumpPressWindow;
    // The stick's yaw as the target angle, pushed or not.
    void SetTargetAngleFromStick() { targetAngle = stick.mStickYaw; }
    // New horizontal velocity: 0.95 x the old plus 0.05 x (forward along the
    // target angle, plus stick along the stick yaw while it is pushed).
    void SteerAirVelocity(float forward, float stick);
    // The hover's drift (work words 16-19): pushed, 0.0075 more along the
    // target angle up to 0.15; released, 0.95 of it.
    void DriftVelocity();
    // The hover movement of actions 40-43: the turn, the drift and the sink.
    void HoverMovement();
    // An et0040 shot 1 up in the player's axes (kind 0 straight, 1 foot fan,
    // 2 homing at shotTargetA, 3 wide fan; index in the fan); null when none.
    cObj* SpawnFeatherShot(int kind, int index);
    // The summoned blades' words: released once the volley is over, back to
    // 0 once no blade is left to gather.
    void UpdateBladeWords();
    // The pull toward the auto target (33) when asked for and allowed; a
    // refusal clears the request with core sound 32.
    int CheckPullStart();
    // Before the dispatcher: the flight time, the pull's double lock press
    // and the curse time.
    void UpdateFormTimers();
    void CheckBodyRun();
    void ExecBodyRun();
    void CheckBodyRevert();
    void ExecBodyRevert();
    void CheckBodyJump();
    void ExecBodyJump();
    void CheckBodyLand();
    void ExecBodyLand();
    void CheckBodyCommand();
    void ExecBodyCommand();
    void CheckBodyRush();
    void ExecBodyRush();
    void CheckBodyFinish();
    void ExecBodyFinish();
    void CheckFlightRise();
    void ExecFlightRise();
    void CheckFlightDive();
    void ExecFlightDive();
    void ExecFlightPull();
    void ExecSwarmEvade();
    void CheckFlightTakeOff();
    void ExecFlightTakeOff();
    void CheckFlightHover();
    void ExecFlightHover();
    void CheckFlightVolley();
    void ExecFlightHandVolley();
    void ExecFlightFootBurst();
    // The curse form's common check: the curse's end, or its stance words
    // (false when the curse ended).
    bool CurseCommonCheck();
    void CheckCurseStand();
    void CheckCurseWalk();
    void CheckCurseRun();
    void CheckCurseOnly();
    void ExecCurse();

    // ---- the enemy-linked actions (282-365, src/player/action/linked)
    static void FillLinkedRows(HandlerTable& check, HandlerTable& exec);
    static void FillBossHoldRows(HandlerTable& check, HandlerTable& exec);
    // The active set's weapon objects back to their rest motion.
    void ResetWeaponMotions();
    // The two companion models (ids as EventCompanions), attached to bone 0.
    void CreateCompanionModels(int skipA, int skipB);
    void ReleaseCompanionModels();
    void SetCompanionModels(cObj* a, cObj* b);
    void ClearCompanionModels();
    // While companion B is present, the player's meshes that B replaces are
    // hidden; once it is gone they are shown again.
    void ApplyCompanionMeshes();
    // The greatest ground height above the player's ahead of or behind it
    // (0.0 when none).
    float GetStepHeightAhead();
    // 1 when no line from the player's chest to a local point meets
    // collision; 0 at the first hit and for a null array.
    int AreLinesClear(const D3DXVECTOR4* localPoints, int count, int useBlendTarget);
    // The link block's words, by a mask of kLink* bits (every Exec frame).
    enum : std::uint32_t {
        kLinkGameFlag = 1u << 0,
        kLinkObjFlag = 1u << 1,
        kLinkForcedFrame = 1u << 2,
        kLinkLinkedFrame = 1u << 3,
        kLinkGuard = 1u << 4,
        kLinkUpkeep = 1u << 5,
        kLinkAuxMove = 1u << 6,
        kLinkCostume = 1u << 7,
        kLinkHandPose = 1u << 8,
        kLinkAttackFrame = 1u << 9,
        kLinkKeepTarget = 1u << 10,
    };
    void LinkBlock(std::uint32_t words, float guardFrames = 3.0f);
    // A linked motion "em000e.dat\\pl0010_NNN.mot" (its "_0.seq" with seq)
    // paired with linkPartner (placement type, first blend; the pair's
    // offset from bone 1024's start pose).
    void PlayLinkedMotion(int number, bool seq, int placement, float firstBlend);
    // The steering window: while flag A3 is set the stored blend target
    // turns toward the stick.
    void SteerLinkedBlend();
    // The standard cancel check; true when it started or ended an action.
    bool LinkedCancelCheck();
    // The simple check: the end once the partner has gone (or stopped
    // following the link for kUnlinkedFrames frames).
    bool LinkedPartnerCheck();
    // The standard end: grounded EndAction(1), else the fall. The paired
    // action is over: so is the forced word.
    void EndLinked()
    {
        mForcedAction = 0;
        ExitDamage();
    }
    // A paired action left through the common transitions (mode as
    // CheckCommonTransitions) or the jump and evade: true when one started
    // an action. The forced word ends with the paired action unless the
    // action started is a forced one (its entry raises the word again).
    bool LeaveLinkedByTransition(int mode);
    bool LeaveLinkedByJumpEvade();
    // The partner as a live game object, or null.
    cGameObj* LinkedPartner() const;
    // Frames a partner may stop following the link before the action ends
    // (0: wait as long as the partner lives); the default for new players
    // comes from the developer settings ([DEV_LINK_WAIT] 0).
    static constexpr int kUnlinkedFrames = 2;
    static inline int unlinkedWaitDefault = kUnlinkedFrames;
    int unlinkedWait = unlinkedWaitDefault;
    int unlinkedFrames = 0;
    int unlinkedLogged = 0;
    // The automatic target is the lock target (where FindAutoTarget stores
    // it), as the weapon sets read it.
    cObj*& autoTarget = mLockTarget;
    // Written by a linked enemy in its own phases as well (em0020 lets go
    // of the companion hold), while the other enemies of its category read it.
    Hw::cSharedWord<std::int32_t> linkSignal = 0;
    D3DXVECTOR4 linkSavedPos{0.0f, 0.0f, 0.0f, 1.0f};
    cObjRef companionModelA;
    cObjRef companionModelB;
    // 1 when the companions were handed over (never released by the player).
    int companionsLent = 0;
    // The meshes hidden for companion B (each was shown before).
    std::vector<int> replacedMeshes;
    cObj* linkPropSlots[4] = {};
    // The fall-speed factor is the player's gravity word (the dives and the
    // air damping's floor scale it).
    float& fallFactor = mGravity;
    // Bit 0x2: the haul's first finisher may not be chosen.
    std::uint32_t inputBlockBits = 0;
    // 282: the mash, the finisher choice, the tether, the motion step (the
    // plain motion once the partner is down).
    void HaulMash(bool drag = false);
    void HaulChoice();
    void HaulTether();
    int HaulMotionStep();
    void CheckHaulStruggle();
    void em0000HaulStruggle();
    // 283: the player places the soldier itself (from the motion's bone
    // 1024 start pose: the blend target during the first motion, then the
    // body), and carries it round a turn.
    void PlaceDragPartner(const MotFile& m, bool blendTarget);
    int PlayDragMotion(int number, std::uint32_t flags);
    void CarryDragPartner(const D3DXVECTOR4& moved, float turned);
    void em0000DragStruggle();
    // 295-298: the finisher mash (its frames, the two thresholds), the
    // blend-over to the found placement, the shared words and the checks.
    void FinisherMashStart(float& frames);
    int FinisherMashStep(float& frames, int first, int second);
    // The props given are paired through bone 1025 and carried by the move.
    void FinisherBlendOver(int number, float front, float middle, float back, int snap, float weight, float stepSize,
                           cGameObj* propA = nullptr, cGameObj* propB = nullptr);
    void FinisherFrameWords();
    // A finisher's prop at the player's position and yaw (variant given),
    // kept in the slot (-1: not kept); null when it could not be made.
    // Retired props leave their slots.
    cGameObj* CreateLinkProp(std::uint32_t id, int variant, int slot);
    void DropRetiredLinkProps();
    void CheckFinisher();
    void CheckFinisherSimple();
    void CheckGroundFinisher();
    void em0000SlamFinisher();
    void em0000GroundFinisher();
    void em0000RandomFinisher();
    void em0000PropFinisher();
    // ---- linked actions 284-300 and the frame of 301-324 (one file each
    // in src/player/action/linked: SwingStruggleRides, PartnerBound,
    // RideEm0010, HoldsEm0020, LinkedFrame)
    // A linked motion of the pack ("em004f.dat", "pl0010.dat") paired with
    // the object given (placement type, first blend), with its "_0.seq"
    // when seq; 1 when the motion was found (a missing one is logged).
    int PlayLinkedMotionIn(const char* pack, int number, bool seq, int placement, float firstBlend, cGameObj* with,
                           std::uint32_t flags = 0x20, const char* seqSuffix = "_0.seq");
    // A motion of the pack played alone (blend, speed, flags), its
    // sequence ("_0.seq", or the suffix given, from seqPack when given)
    // bound when seq.
    MotFile PlayPackMotion(const char* pack, int number, bool seq, float blend, float speed, std::uint32_t flags,
                           const char* seqSuffix = "_0.seq", const char* seqPack = nullptr);
    // The partner at the motion's bone start pose (1024, or 1025 for a
    // second partner) from the player:
    // its stored blend target, or its body.
    void PlacePartnerByPose(cGameObj* e, const MotFile& m, bool blendTarget, int bone = 1024);
    // The linked end of 286-300: the standard end.
    void CheckLinkedSimple() { LinkedPartnerCheck(); }
    // 284
    void CheckGiantSwing();
    void em0030GiantSwing();
    void SwingTurn(float change);
    // 285
    void CheckWeaponStruggle();
    void em0040WeaponStruggle();
    int StruggleMotionStep(bool paired);
    // 286
    void CheckTimedPresses();
    void em0040TimedPresses();
    // 287 and 288
    void em0050GunRide();
    void em0050ShortGunRide();
    void GunRideShots();
    void GunRideMount(int number);
    // The weapon-set switch request around the gun rides.
    void CheckWeaponSetSwitch();
    void CheckWeaponSetSwitchAlt();
    void EnterAction286(cGameObj* p) { EnterForced(ForcedEntry(286), p, 0); }
    void EnterAction287(cGameObj* p) { EnterForced(ForcedEntry(287), p, 0); }
    void EnterAction288(cGameObj* p) { EnterForced(ForcedEntry(288), p, 0); }
    // 289-292 (no entry: whatever starts them sets linkPartner first, and
    // approachPoint for 289)
    void CheckPartnerApproach() { LinkedPartnerCheck(); }
    void CheckPartnerHandString();
    void CheckPartnerString();
    void PartnerApproachStep();
    void PartnerHandString();
    void PartnerWeaponString();
    void PartnerGunVolley();
    bool PartnerStringCancels();
    void PartnerStringLead();
    void MoveTowardPartner(float share);
    D3DXVECTOR4 approachPoint{0.0f, 0.0f, 0.0f, 1.0f};
    // The recoil word of the own strings (an enemy repelled the attack).
    std::int32_t& attackRecoil = repelledFlag;
    // 293
    void CheckEm0010Ride();
    void em0010Ride();
    // The riding placement after the motion's update (its end answered).
    int RidePlacement();
    bool RideBroken();
    // 299 and 300
    void CheckEm0020Hold();
    void CheckEm0020CompanionHold();
    void em0020Hold();
    void em0020CompanionHold();
    // 301-324: the prologue, the first step, the tail, the struggle.
    void LinkedFramePrologue(bool secondaryPose);
    void LinkedFirstStep(bool struggleFlag);
    void LinkedFrameTail(bool finale);
    // The words after the steps of 285-288 and 299.
    void LinkedHoldTail();
    void BringOutCompanions(int motionType, int effect, int handle);
    void PlaceAtArenaOrigin();
    void StartLinkedStruggle(const char* pack, int base, int layer, std::uint32_t flags);
    // One frame of the struggle: 1 when the phase is over.
    int LinkedStruggleFrame();
    void CheckLinkedNone() {}
    void em0100TripleStruggle();
    void em0100TripleStruggleB();
    void em0100Struggle();
    void em0100StruggleB();
    void em0100Finale();
    void Em0100Triple(bool finish, std::uint32_t flags);
    void Em0100Single(bool finish, std::uint32_t flags);
    // 313-318: the em0200 holds and the gimmick's release.
    void TakePartnerTransform(cGameObj* e);
    void Em0200Hold(int row);
    void CheckEm0200Hold();
    void em0200HoldA();
    void em0200HoldB();
    void em0200HoldC();
    void em0200HoldD();
    void em0200HoldE();
    void em0200Release();
    // 321-323: the accessory release, the line pull and the leap.
    void ReleaseAccessories();
    void AddOrb(int kind) { mOrbList.Add(this, kind, 0); }
    void CheckAccessoryRelease();
    void AccessoryRelease();
    bool LinkedReachable(cObj* target, bool pull);
    // 322 and 323 from the attack input: 1 when the action started.
    int TryPullAction(cObj* target);
    int TryLeapAction(cObj* target) { return CheckWallKickTarget(target); }
    bool PullButtonsTriggered() const;
    void CheckLinePull();
    void LinePull();
    void CheckPartnerLeap();
    void PartnerLeap();
    // The two et0010 objects that accessory 1 activates are the echo
    // doubles (made with the player's children).
    cObj*& accessoryPropA = mEchoDouble[0];
    cObj*& accessoryPropB = mEchoDouble[1];
    float& accessoryHoldTime = accessoryHold;
    // What a linked action must undo however it is left (its end, a
    // check's exit, an action started from outside): the props it made
    // retired, the other enemies switched on again, the special music
    // ended. Run by the dispatcher once the action has changed.
    void SetLinkedExit() { linkExitAction = action; }
    void EndLinkedExtras();
    std::int32_t linkExitAction = -1;
    std::int32_t linkEnemiesOff = 0;
    std::int32_t linkMusicOn = 0;
    static constexpr int kLinkPropCount = 4;
    cObj*& linkPropA = linkPropSlots[0];
    cObj*& linkPropB = linkPropSlots[1];
    cObj*& linkPropC = linkPropSlots[2];
    // 302 and 306: the paired takedowns with spawned props.
    struct cTakedownProp {
        std::uint32_t id;
        int slot;
        bool keepsPartner;
    };
    void TakedownPrologue(int cameraMode);
    void TakedownOpening(const char* pack, int number, const float place[4], float retry,
                         std::initializer_list<cTakedownProp> props, float* stepHeight = nullptr);
    void PlayTakedownMotion(const char* pack, int number, bool seq, float enemyBlend);
    void TakedownTail();
    void SetCameraPath(int path);
    cGameObj* LinkProp(int slot);
    void TrackTakedownLevel();
    std::int32_t TakedownDamage(int extra, std::int32_t most) const;
    void CheckEm0040StickStruggle();
    void StickPromptGauge();
    float StickGaugeFrame(int gauge);
    void StartStickPhase(int base, int layer);
    void em0040StickStruggle();
    void CheckEm0050Takedown();
    void em0050Takedown();
    int Em0080CameraPath();
    void Em0080Effect(int effect);
    void CheckEm0080Takedown();
    void em0080Takedown();
    // 304 and 305: the speed mashes.
    void PlaceFixed(float x, float y, float z, float yaw);
    void PlaceOnArenaCircle(cGameObj* partner);
    void FacePartnerMutually(cGameObj* e);
    void SpeedMashFirstStep();
    void EndSpecialMusic();
    int SpeedMashFrame(bool pressBudget);
    void CheckSpeedMash();
    void EndSpeedMash();
    void FinishSpeedMash();
    void PlayThrowMotion(int number);
    void SetLinkFinishWord(int value);
    void em007eSpeedThrow();
    void em0070PropMash();
    // 285's second partner (paired through bone 1025).
    cObjRef linkSecondPartner;
    template <class F>
    void VisitLinkRefs(F&& visit)
    {
        for (cObj** o : {&pairedHold.linkPartner, &linkPropSlots[0], &linkPropSlots[1],
                         &linkPropSlots[2], &linkPropSlots[3]})
            visit(*o);
    }

    // ---- the boss holds 326-362 (src/player/action/linked: LinkedHold,
    // Em0300Links, Em0600Links)
    // The hold block: its first part (linked_hold::kBoneCtrl for the bone
    // control off), its closing part by linked_hold::kEnd* pieces, and the
    // words while flag A6 is not set.
    void HoldBlockStart(std::uint32_t parts, int handPose = 2);
    void HoldBlockEnd(std::uint32_t parts);
    void HoldBlockA6(bool clearBits = false);
    // The side turn of the action parameter (1: -120 degrees, 2: +120,
    // else none).
    float HoldSideTurn() const;
    // The player at the negated start pose of bone 1024 of the motion
    // against the object (R negated too with negateR, the side turned with
    // sideTurn); framed by the object's position and this rotation in
    // place of its world matrix with byRotation. Nothing without an object.
    void PlaceAtLinkStartPose(const MotFile& m, cGameObj* x, bool negateR, bool sideTurn, bool byRotation = false);
    // The player takes the object's matrices, position and rotation (the
    // yaw side-turned with sideTurn).
    void CopyLinkPlacement(cGameObj* x, bool sideTurn);
    // The camera's reference copy of the player's matrices, the sweep
    // restarted and the ground cleared.
    void SettleLinkPlacement();
    // The player held on a grab node: its up axis, then its forward axis,
    // at the node's translation; the Euler rotation cleared.
    void HoldOnGrabNode(const D3DXMATRIX& node);
    // The release check from the step given: true when it started or
    // ended an action (each exit resets the game camera unless told not
    // to; a partner gone or unlinked ends the hold with partnerCheck).
    bool HoldReleaseCheck(int fromStep, bool resetCamera = true, bool partnerCheck = true);
    // The struggle gauge: its start (prompt slot into actInt[0]) and one
    // frame (1 once its time is up).
    void StartStruggleGauge();
    int StruggleGaugeFrame();
    void HoldRumble(const linked_hold::cRumble* rows, int count);
    // The slow state ended and the slow motion stopped where it runs.
    void EndHoldSlowMotion();
    template <int N>
    void HoldRumble(const linked_hold::cRumble (&rows)[N])
    {
        HoldRumble(rows, N);
    }
    // The entries' partner: stored, linkedFrame 1, linkState 0, and the
    // forced-action word set so that the frame's target pass keeps it.
    void TakeBossPartner(cGameObj* partner);
    // The partner's boss data, or null.
    cBossLinkData* BossLinkOf(cGameObj* partner) const;
    // em0300's platform (gm0370 or gm0371), or null.
    cGameObj* BossPlatform();
    // On em0300's platform by the motion's start pose; without one, at
    // em0300's stand point with its rotation matrices.
    void PlaceOnBossPlatform(const MotFile& m);
    // Entries that em0300 calls (each under Lock()).
    void EnterAction326(cGameObj* partner, int side);
    void EnterAction328(cGameObj* partner, int side);
    void EnterAction331Fatal(cGameObj* partner, int side);
    void EnterAction332(cGameObj* partner);
    // em0300's queued request (kPlayerBossRequest): the fall and catch
    // entries, the crushed death, the slow world, the timed float, the
    // finale stage (bossFinaleStage, 1 then 2).
    void TakeBossRequest(std::int32_t value);
    std::int32_t bossFinaleStage = 0;
    void CheckEm0300Release();
    void CheckEm0300Rescue();
    void CheckBossHold() { LinkedPartnerCheck(); }
    // The same for the holds with the companions: a lost partner takes
    // them with it (they would stay attached to the player otherwise).
    void CheckBossCompanionHold();
    void em0300NodeRide();
    void em0300SetDown();
    void em0300KnockedOnto();
    void em0300PinnedOutcome();
    void em0300Pinned();
    void em0300FallCatch();
    void em0300Thrown();
    void em0300PromptAnswer();
    void Em0300Pin(bool outcome);
    void Em0300Land(bool knock);
    // em0600 (338-347).
    void EnterAction341(cGameObj* partner);
    void EnterAction342() { EnterEm0600Blow(342); }
    void EnterAction343() { EnterEm0600Blow(343); }
    void EnterAction344() { EnterEm0600Blow(344); }
    void EnterAction345() { EnterEm0600Blow(345); }
    void EnterEm0600Blow(int action);
    void EnterAction346();
    // em0600's requests (its commands): on the sphere of the radius round
    // the origin when farther out; the boss's place, turned upright.
    void LeashToSphere(float radius);
    // Moved by a carrying body's frame (the three matrices it answers).
    void CarriedByBody(cObj* body);
    // Moves and turns the player (and what rides on it) by a delta.
    void CarryBy(const D3DXMATRIX& delta);
    void TakeBossFrame(cGameObj& boss);
    // A paired enemy's request (kPlayerPairedRequest, its queue).
    void TakePairedRequest(std::int32_t value);
    // The enemy takes the player (under Lock()): every hit point lost, the
    // forced death started; the killer's serial and the kind are kept for
    // the death's variants (none yet). 0 when already dead.
    int DieByEnemy(cObj* enemy, int kind);
    std::int32_t deathByEnemyKind = 0;
    std::uint32_t deathByEnemySerial = 0;
    // Raised while an em0600 fights (its command).
    std::int32_t em0600Battle = 0;
    // Set by a pot that paid out near the player (frames).
    float rewardTimer = 0.0f;
    // Set when a boss's fight is over (kPlayerBossFinished).
    std::int32_t bossFinished = 0;
    void CheckEm0600Release() { HoldReleaseCheck(1); }
    // The chase's touch on the hand weapon (kPlayerChaseWeaponTouch).
    void ChaseWeaponTouch();
    void CheckEm0600Held();
    void CheckEm0600Blow() { HoldReleaseCheck(1, false, false); }
    void CheckEm0600None() {}
    void em0600Counter();
    void em0600HeldAfterCounter();
    void em0600CounterTurn();
    void em0600Thrown();
    void em0600BlowReaction();
    void em0600KnockBack();
    void em0600CompanionCounter();
    // em0500 and its machine gm0523 (351-362).
    void EnterAction351(cGameObj* partner, int skipSecond);
    void EnterAction352(cGameObj* partner);
    void EnterAction353(cGameObj* gimmick);
    void EnterAction355(cGameObj* gimmick);
    void EnterAction356(cGameObj* partner);
    void EnterAction357(cGameObj* partner);
    void EnterAction359(cGameObj* gimmick);
    // The common entry work (the partner in linkPartner); 0 for the
    // gimmick entries without the gimmick's em0500.
    int EnterEm0500Hold(cGameObj* partner, bool gimmick);
    // em0500 (the partner, or the gimmick's em0500) and its machine.
    cGameObj* HoldEm0500();
    cGameObj* HoldGm0523();
    void Em0500HoldBlock();
    void Em0500Closing();
    void MachinePlacement(int type);
    void MachineCopy(int type, bool replay = false);
    // The partner follow copy: to the partner (and the gimmick's em0500),
    // or to em0500 alone.
    void FollowCopy(bool toEm0500Only = false);
    void CheckEm0500Passes();
    void CheckEm0500Frozen();
    void em0500Carried();
    void em0500Dropped();
    void em0500GimmickFollows();
    void em0500PushBack();
    void em0500Pinned();
    void em0500Crushed();
    void em0500Worked();
    void em0500PromptAnswer();
    void AnswerReleaseFrame();
    void em0500ThrownOnto();
    void em0500Frozen();
    void em0500FinisherPress();
    void em0500FinisherLayer();
    void Em0500Finisher(bool layered);
    // The struggles against the player-double (348-350, em100e set).
    void CheckDoubleStruggle();
    void CheckDoublePasses();
    void DoubleStruggleFinish();
    void DoubleStrugglePower();
    void DoublePasses();
    // The paired entry with the transform blend (placement type).
    void DoublePairedEntry(int number, int placement);
    // The camera choice of two point lists (A-H as 0-7) into actInt[4]: 0
    // when the first is clear, 1 the second, else 2; and the track.
    void DoubleCameraChoice(int first, int second);
    void DoubleCameraTrack();
    // The mash level of the prompt into actInt[2] (348 starts its prompt at
    // flag B7).
    void DoubleMashReading(bool startAtB7);
    // 1 when the struggle of level actInt[2] is won; linkDamage by level.
    int DoubleVerdict();
    void DoubleHoldBlock(int handPose, bool guard);
    float& attackPowerScale = mAttackPowerScale;

    // ---- the field actions (366-387, src/player/action/field)
    static void FillFieldRows(HandlerTable& check, HandlerTable& exec);
    // The guard words of the field actions, by a mask of kField* bits.
    enum : std::uint32_t {
        kFieldForced = 1u << 0,
        kFieldLinked = 1u << 1,
        kFieldCostume = 1u << 2,
        kFieldHandPose = 1u << 3,
        kFieldAuxMove = 1u << 4,
        // The hit stop and the upkeep left alone (the carries keep them in
        // their lift steps only).
        kFieldNoGuard = 1u << 5,
        kFieldCommon = kFieldCostume | kFieldHandPose | kFieldAuxMove,
    };
    // The per-frame guard: hit stop 2.0 and the upkeep held (unless
    // kFieldNoGuard), with the words asked for (hand poses 2 and 2 unless
    // given).
    void FieldGuard(std::uint32_t words, int handPose = 2);
    // The partner upkeep: a retired partner leaves its slot; the live
    // partner as a game object, or null.
    cGameObj* FieldPartner(cObj*& slot);
    // The partner as a field gimmick, or null; a slot holding an object of
    // another kind logs once and takes no command.
    cFieldGimmick* FieldCommandTarget(cGameObj* partner);
    // A partner command "its action n at step s" through the partner's own
    // interface (nothing without one).
    void FieldPartnerAction(cGameObj* partner, int action, int stepOfPartner);
    // Exit checks A and B (B: the jump or evade only while flag A5 is
    // set); true when another action started or the action ended.
    bool FieldExitCheck(bool exitB);
    // The ending rule: EndAction(0) on the ground, else the fall.
    void EndField();
    // The .seq vibration windows (367 and 387; 369 has its own rows).
    void FieldVibration(bool gm017c);
    // A field motion by its path with its "_0.seq" when seq; blend, speed
    // and flags as given. 0 when the motion is missing.
    int PlayFieldMotion(const char* path, bool seq, float blend, float speed, std::uint32_t flags);
    // A paired field motion by its path (its sequence beside it when seq).
    void PlayFieldPaired(const char* path, bool seq, cGameObj* partner, int mode, float weight, float stepSize,
                         std::uint32_t flags);
    void CheckItemUseAction();
    void ItemUseAction();
    void CheckGimmickSwitchUse();
    void GimmickSwitchUse();
    void GimmickOperate();
    void Gm017cPairedMove();
    void DoorOpen();
    void DrawToObject();
    void Em0100PackPairedMove();
    void PartnerMotionWait();
    void CheckFieldNone() {}
    // The camera's view heading in the player's frame.
    float cameraLocalYaw() const;
    // 374-376: the spin sound, the sectors of the steering angle, the spin
    // effect, the jump-off reset and the launch.
    void FieldSpinSound(float value);
    // The spins' steering input: the left stick with the pad, the second
    // input with keyboard and mouse.
    float SpinSteerMag() const;
    float SpinSteerAngle() const;
    int SpinSector() const;
    void StartSpinEffect(int effect);
    void PoleJumpOffReset();
    void LaunchFromPole(bool byButton);
    void UpdatePoleAim(cGameObj* pole, cGameObj* gm0119);
    void CheckPoleSpin();
    void PoleSpin();
    void CheckHandleSpin();
    void HandleSpin();
    void BarSpin();
    void HandleSpinSteps(bool bar);
    // 385-387.
    int SnapToGroundAtBone1();
    void CheckGm0020Operate();
    void CheckGm0020OperateB();
    void Gm0020Operate();
    void Gm0020OperateB();
    void Gm0020Steps(bool withDamage);
    void CheckEm0100Hold();
    void Em0100Hold();
    void EnterAction373(cGameObj* p);
    void EnterAction386(cGameObj* p) { EnterForced(ForcedEntry(386), p, 0); }
    // The player's turn rate and largest turn step under the field actions'
    // names; the pad's presses of this frame; the launch marker.
    float& baseTurnRate = alignPositionRate;
    float& baseTurnStep = alignRotationLimit;
    std::uint32_t& padTriggered = mPadInput.pressed;
    std::int32_t& itemUseRequest = mItemActionRequest;
    float& damageImmuneFrames = mSpecialHurtTimer;
    std::int32_t& handPressBuffer = windows.mHandPressWindow;
    std::int32_t& footPressBuffer = windows.mFootPressWindow;
    std::int32_t& stickCircled = stick.mStickSpun;
    // The item shot of 366 (et0004, shot type 325, power 2000 when strong).
    et0004* FireItemShot(int strong) { return FireStraightShot(strong); }
    // The surface contact marker's request of this frame withdrawn: the
    // marker takes its effect away in its post-update.
    void HideTargetMarker();
    // The up axis is not kept vertical (the pole spin, its launch and the
    // ground snap set it).
    std::int32_t tiltedBodyFlag = 0;
    std::int32_t fieldCommandLogged = 0;

    // ---- 377-384: the hold, the pick-ups, the drop and the carries
    // (src/player/action/field/CarryActions.cpp)
    cObj*& handPropA = mPairedProp[0];
    cObj*& handPropB = mPairedProp[1];
    cObj*& attackTarget = mAttackTarget;
    // attackLandedTimer under the carries' name.
    float& attackHitTimer = mNoAttackTimer;
    float& faceTargetTimer = attackFaceTimer;
    // The linked actions' names of core words.
    std::int32_t& comboFreezeFrame = frame.freezeComboScore;
    std::int32_t& pauseComboWindow = mPauseWindowAlt;
    std::int32_t& attackFrame = frame.frameAttacking;
    EspHandle (&actionEffects)[kEffectHandles] = espHandle;
    // The current camera's adjustOffFrame for this frame.
    void RaiseCameraAdjustOff();
    std::int32_t& airJumpState = airJumpCount;
    // The spin launch's names of the jump timers.
    float& airInputDelay = mJumpCooldown;
    float& airJumpTimer = mRiseTimer;
    // While positive, foot presses on the ground start nothing; counted
    // down by the update (em0600's knock-back holds it at 60).
    float groundCheckBlockFrames = 0.0f;
    bool GroundFootBlocked() const { return groundCheckBlockFrames > 0.0f && IsGrounded() != 0; }
    std::int32_t& dropCarriedRequest = frame.dropCarriedRequest;
    std::int32_t& propHandFrame = frame.propHandFrame;
    std::int32_t& carryFrame = frame.carryFrame;
    std::int32_t& cameraSwingRequest = frame.cameraSwingRequest;
    // The weapon-set moves' names for the words above.
    std::int32_t& quickMotionAllowed = mFlagRecover;
    std::int32_t& attackHeld = attackHold;
    float& postAttackTimer = mComboTime;
    float& nonAttackLingerTimer = comboTimeB;
    cObj*& companionPart = mCompanionPart;
    std::int32_t& companionAttackRequest = frame.companionJoin;
    float& gunHoldTimer = mGunHoldTimer;
    std::int32_t& slotShotPendingFrame = frame.frameAimPending;
    std::int32_t& handAttackLanded = frame.frameHandAttackHit;
    std::int32_t& specialPropMode = mCompanionMode;
    std::int32_t& holdCancelA = holdSuppressA;
    std::int32_t& holdCancelB = holdSuppressB;
    cObj* (&weaponObjects)[3][4] = mWeaponObj;
    float (&stickSectorTimers)[cPlayerStick::kSectors] = stick.mSampleHistory;
    float& footDashTime = mSkateRunTime;
    std::int32_t& footDashReady = mSkateBoostReady;
    // Held at 0 by 380 (the attack Checks' transition window).
    std::int32_t transitionWindowFlag = 0;
    // 0 in a frame in which the attack target stands within a unit.
    float attackApproach = 0.0f;
    void EnterAction377(cGameObj* gimmick);
    void EnterAction383(cGameObj* et0024Object);
    // 381's start from the attack input: the logical-action-2 press while
    // a hand prop carries something; 1 when it started.
    int CheckDropCarriedInput();
    int AnyHandPropCarrying() const;
    // The hand props let go while the drop request stands (the player
    // update, before its frame words are cleared).
    void DropHandPropsOnRequest();
    void CheckGimmickHold();
    void GimmickHold();
    void CheckPickUp();
    void PickUpToPropA();
    void PickUpToPropB();
    void PickUpFromEnemy();
    void CheckDropCarried();
    void DropCarried();
    void PickUpPair();
    void CheckCarryOverhead();
    void CarryOverhead();
    void CheckCarryAndThrow();
    void CarryAndThrow();
    // The pick-up frame of 378-380 and 382: the motion, the hand-over at
    // the first flag-A6 frame (objects and their slots; null objects are
    // skipped), the end.
    void PickUpSteps(cObj** objects, const int* slots, int count, std::uint32_t motionFlags);
    void HandOver(cObj*& slot, cObj* prop, int carrySlot);
    // The walk loop's idle and walk steps: the next step (the release, the
    // walk or idle start) or -1 to stay.
    int CarryLoopStep(bool walking, int releaseStep, int otherStep);
    static constexpr int kHoldLoopEnded = -2;
    int HoldLoopStep();
    bool LetGoPressed() const;
    static void FillCarryRows(HandlerTable& check, HandlerTable& exec);
    void OfferFieldAction(cGameObj* object, int action) final;
    void OfferPickUpPrompt(cGameObj* object) final;
    // A charging pad's frame: the pad charge + 2.5, at most its maximum; the
    // charge flag set.
    void AddPadCharge();
    static constexpr float kPadChargeStep = 2.5f;
    float padCharge = 0.0f;
    float padChargeMax = 100.0f;
    std::int32_t padChargeFlag = 0;
    void OfferOperatePrompt(cGameObj* object, cGameObj* marker) final;
    void OfferSocketPrompt(cGameObj* object, cGameObj* marker) final;
    void OfferMachinePrompt(cGameObj* object) final;
    // The shattering objects' use prompts (action 382's three entries) and
    // the held artefact's prompt (none of its own yet).
    void OfferUsePrompt(cGameObj* object) final;
    void OfferUsePrompt129(cGameObj* object) final;
    void OfferUsePrompt129Alt2(cGameObj* object) final;
    void OfferHeldPrompt(cGameObj* object) final { static_cast<void>(object); }
    void OfferBreakPrompt(cGameObj* wall) final;
    void OfferCatchPrompt(cGameObj* object, cGameObj* marker) final;
    int UsesObject(const cObj* object) const final;
    const cObj* MannedCannon() const final { return turretObject; }
    int RidesObject(const cObj* object) const final;
    // The rocket's mount offer (385) and the car's boarding offer (378):
    // only while the player can start an interaction of kind 3, the car's
    // also with both paired props idle.
    void OfferRocketPrompt(cGameObj* rocket);
    void OfferCarPrompt(cGameObj* car);
    int OperateHold() const final;
    int OfferDoorAction(cGameObj* door, float heightLimit, float radius, float angleLimit) final;
    const cObj* SpinningPole() const final { return poleObject; }
    int OperatesGimmick(const cObj* gimmick) const final
    {
        return gimmick != nullptr && poleObject == gimmick && action == kHandleSpinAction ? 1 : 0;
    }
    // The signed spin speed while the handle turns (step 3), else none.
    float GimmickTurnInput() const final { return action == kHandleSpinAction && step == 3 ? actionWork.actFloat[0] : 2.0f; }
    static constexpr std::int32_t kHandleSpinAction = 375;

    // ---- 334-337: em0080's stand and the em0400 mount fight
    // (src/player/action/linked/Em0400Links.cpp)
    void EnterAction334() { EnterAction334(nullptr); }
    // The mount on em0400: the enemy's paired row 34 (its mount) follows.
    void EnterAction334(cGameObj* enemy);
    // em0400 after it set linkState 3: the landing on the mount.
    void EnterAction337(cGameObj* partner);
    // The ridden gm0148 (the gimmick ride's mount while the ride is on).
    cGameObj* Em0400Mount() const;
    void Em0400MountDrive();
    void Em0400MountMotion(int type);
    void Em0400HoldBlock(bool after);
    void Em0080Stand();
    void Em0400Counter();
    void CheckEm0400Hang();
    void Em0400Hang();
    void Em0400Land();
    static void FillEm0400Rows(HandlerTable& check, HandlerTable& exec);

    // ---- 388, 389: the track ride on a mount and the travel test
    // (src/player/action/field/TrackRide.cpp)
    void StartTrackRide();
    void EndTrackRide();
    int IsMountWeak();
    void EnterTrackTravelTest();
    void LeaveTrackTravelTest();
    // The mount (linkPartner) while it lives.
    cGameObj* TrackMount();
    void StartRideMotion(float blend);
    void PlayRideMotion(float blend, bool seq, float startFrame);
    // The track's heading at the position (the player turned along it);
    // the track point into p0.
    D3DXMATRIX TrackFrame(D3DXVECTOR4* p0);
    void TrackLean(bool steer);
    void TrackRideFx(int effect, cObj* on);
    void TrackRideTail(cGameObj* mount, cObj* fx);
    void TrackFallOff();
    bool TrackShotPress() const;
    void FillMountLife(cGameObj* mount);
    // Into autoTarget when empty: the nearest in 45 degrees within 4,
    // else in 90 degrees within 2.
    void PickNearTarget();
    void CheckTrackRide();
    void TrackRide();
    void TrackTravelTest();
    static void FillTrackRows(HandlerTable& check, HandlerTable& exec);
    struct cRideRootStart {
        D3DXVECTOR3 position{0.0f, 0.0f, 0.0f};
        D3DXVECTOR3 rotation{0.0f, 0.0f, 0.0f};
    };
    std::int32_t trackRideActive = 0;
    // The view's prop-hold word, which the debug room reads.
    std::int32_t& trackTravelMode = propHold;
    cObjRef rideFxObject;
    std::int32_t rideSurfaceFlag = 0;
    cRideRootStart rideRootStart;
    std::uint32_t rideEngineSound = 0;
    std::int32_t& rideFrameA = frame.rideFrameA;
    std::int32_t& mountStartFrame = frame.mountStartFrame;
    D3DXVECTOR4 trackMoveDelta{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 travelVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    // The last heading of the track (kept over a degenerate track).
    float trackHeading = 0.0f;

    // ---- 396-407: the character switches, the carried-gimmick set-down,
    // the free-bones motion, the carried flight, the turret and the partner
    // calls (src/player/action/field: CharacterSwitch, CarriedFlight,
    // Turret, PartnerCall)
    static void FillSwitchRows(HandlerTable& check, HandlerTable& exec);
    // 396: nothing in the game calls it.
    void StartFreeBonesMotion();
    // The room scripts' carry of gm022a (CarryGm022a / DropGm022a).
    void BeginGimmickCarry(cObj* object) { CarryGm022a(object); }
    void EndGimmickCarry() { DropGm022a(); }
    // A pl0046 at the player's position, yaw and rotation (null when none
    // could be made); its release and forgetting, then the parts unfrozen.
    cGameObj* SpawnSwitchCharacter();
    void ReleaseSwitchCharacter();
    // The arena's partner call: prompt 119 while a challenge with rule 4
    // runs and no partner is out; the pl0046 is the switch character.
    void OfferChallengePartner();
    cGameObj* SummonChallengePartner() { return SpawnSwitchCharacter(); }
    void DismissChallengePartner() { ReleaseSwitchCharacter(); }
    // The challenge's end: its words cleared, a partner still out dismissed.
    void EndChallenge()
    {
        challenge.EndChallenge();
        DismissChallengePartner();
    }
    // Bone group A held off or on against the pre-update (the hold word of
    // ResetBoneFlags / SetBoneGroupAOn); group B the same (the
    // "bone flags" of 396).
    void UnlockBoneGroupA();
    void LockBoneGroupA();
    void UnlockBoneGroupB();
    void RestoreBoneFlags();
    // 0 while a switch is under way, else whether a script may take the player.
    int IsAvailable() const { return characterSwitchBusy != 0 ? 0 : CanBeScripted(); }
    // Called by the room scripts and em0600's parts from their own updates
    // (under Lock()): 402 with the carrier (null: none).
    void BeginCarriedFlight(cObj* carrier) final;
    void StartAction402(cObj* carrier) { BeginCarriedFlight(carrier); }
    void EndCarriedFlight() final;
    // The damage intake while a turret is manned (TakeHeldHits).
    int TurretTakeHits() { return TakeHeldHits(); }
    // Called by the partner pl0045 from its update (under Lock()).
    void StartPartnerCallRun();
    void StartPartnerGreet();
    void SetAction406() { StartPartnerCallRun(); }
    void SetAction407() { StartPartnerGreet(); }
    // The companion's other asks (under Lock()). A hit on her seen by the
    // player (where, and whether it felled her); the world slowed for
    // `frames`; her position as the point the call run heads for. Counted
    // and logged until the player's reactions exist.
    void ReactToPartnerHit(const D3DXVECTOR4& at, int fatal);
    void SlowWorldForPartnerHit(float frames);
    // The hit effect toward a hit on her that did not fell her (counted).
    void ShowPartnerHitEffect(const D3DXVECTOR4& at);
    std::int32_t partnerHitEffects = 0;
    void SetPartnerCallPoint(const D3DXVECTOR4& at, float radius);
    // The player takes the companion up (she follows it, held) and puts her
    // down again.
    void TakePartner();
    void ReleasePartner();
    std::int32_t partnerHitsSeen = 0;
    std::int32_t partnerSlowFrames = 0;
    D3DXVECTOR4 partnerCallPoint{0.0f, 0.0f, 0.0f, 0.0f};
    float partnerCallRadius = 0.0f;
    void CheckSwitchNone() {}
    void FreeBonesMotion();
    void PartnerSwitchOut();
    void PartnerSwitchBack();
    void CharacterSwitchOut();
    void CharacterSwitchBack();
    void CarriedGimmickSetDown();
    void CarriedFlight();
    void CarriedFlightDown();
    void CheckTurretUse();
    void TurretUse();
    void TurretDeath();
    void PartnerCallRun();
    void PartnerGreet();
    // Pieces of the handlers: the switch-out and switch-back of 397-400
    // (other: the character handed to or taken from), the ending rule with
    // EndAction(1), the turret's aim and fire, the partner calls' first step.
    void SwitchOutFrame(bool second);
    void SwitchBackFrame(cGameObj* other, bool second);
    void EndSwitch();
    void TurretStand();
    void TurretAim(cGameObj* turret);
    void TurretFire(cGameObj* turret);
    void PartnerCallIdle();
    void PartnerCallFacing();
    // A raw pad axis as the flight's stick value (dead zone 300, 1 at 1000).
    static float FlightAxis(float raw);
    std::int32_t& partnerCarried = mCarryPl0045On;
    std::int32_t& gimmickCarried = mCarryGm022aOn;
    cObj* switchCharacter = nullptr;
    std::int32_t& characterSwitchBusy = frame.characterSwitchBusy;
    std::atomic<std::int32_t>& flightActive = mFatalHitMode;
    cObj*& flightCarrier = fatalHolder;
    std::int32_t flightDown = 0;
    // Per frame (cleared by the update with the frame words): the turret's
    // own words and 406/407's calm stand.
    std::int32_t& turretActive = mHeld;
    std::int32_t& eventReadyFlag = frame.eventReadyFlag;
    std::int32_t& heldObjectRestPose = frame.heldObjectRestPose;
    std::int32_t& lookAtEnabled = frame.lookAtEnabled;
    std::int32_t& shotPatternStep = mMgStep;
    std::int32_t& shotPatternCycles = mMgPattern;

    // ---- 363-365: the em00d0 grabs and the em060c counter
    // (src/player/action/linked/Em00d0Links.cpp)
    void EnterAction363(cGameObj* partner, int side);
    // The release check of the grabs: without the partner check (they
    // play in place without a partner).
    void CheckGrabRelease() { HoldReleaseCheck(1, true, false); }
    void Em00d0Grab();
    // em00d0's queued moves (kPlayerPinToCore, kPlayerArenaPushOut): the
    // boss of the serial's link record.
    void PinToBossCore(std::uint32_t bossSerial);
    void PushIntoBossArena(std::uint32_t bossSerial);
    void Em00d0SetDown();
    void CheckEm060cCounter();
    void Em060cCounter();
    void SteerAroundPartner(cGameObj& partner);
    static void FillEm00d0Rows(HandlerTable& check, HandlerTable& exec);
    // ---- the vehicle ride (391-393) and the gm0148 mount ride (394, 395),
    // src/player/action/ride
    static void FillRideRows(HandlerTable& check, HandlerTable& exec);
    static constexpr float kKmhToUnits = 0.0046296297f;
    // The script operations (speeds in km/h).
    void BeginVehicleRide(cObj* vehicle, int speedKmh);
    void EndVehicleRide();
    void SetVehicleCruise(float speedKmh);
    void SetVehicleSpeed(float speedKmh);
    void SteerVehicleTo(const D3DXVECTOR4& point, float rate);
    float GetVehicleSpeed() const;
    void StartVehicleDismount(const D3DXVECTOR4& point);
    void StartVehicleCrash();
    int IsVehicleDismounting() const { return IsAction(kModeNormal, 392) ? 1 : 0; }
    void SetLinkStateOne() { pairedHold.linkState = 1; }
    // The scripted jumps of the ride (kind 0 the short one): at once, or
    // through prompt 125 (the knock-off words of the ride keep the points).
    void RideJump(const D3DXVECTOR4& target, const D3DXVECTOR4& landing, int kind)
    {
        KnockOffRide(target, landing, kind);
    }
    void OfferRideJump(const D3DXVECTOR4& target, const D3DXVECTOR4& landing, int kind)
    {
        OfferKnockOff(target, landing, kind);
    }
    void BeginGimmickRide();
    void EndGimmickRide();
    // em0400's boss lock (its worker writes it; the ride reads it once a frame).
    void SetRideBossLock(int on) final { rideBossLock.store(on, std::memory_order_relaxed); }
    // The ride flags and the mounted word go (the quiet reset: a running ride sets its flag
    // again in its next frame); with dropObjects the ridden objects are let
    // go too (the scene reset).
    void ClearRideFlags(int dropObjects);
    // The handlers.
    void CheckVehicleRide();
    void VehicleRide();
    void CheckRideNone() {}
    void VehicleDismountJump();
    void VehicleCrash();
    void CheckGimmickRide();
    void GimmickRideIdle();
    void GimmickRideMove();
    // 1 when a front corner met a wall (the bump started).
    int CheckVehicleBump();
    // A least form of the core's shot recoil (the kind of the last one).
    void ShotRecoil(int kind)
    {
        lastShotRecoil = kind;
        ++shotRecoils;
    }
    // The ridden objects as their classes (a retired one is dropped first).
    cObj* LiveRideObject(cObjRef& ref);
    RideVehicle* RiddenVehicle();
    gm0148* RiddenMount();
    // The lean toward the stick's side axis (0-1000, dead inside 300) or
    // back toward 0 (the vehicle ride and the standing mount ride).
    void RideLean(float side);
    // Parts of 391's frame.
    // The lean layers' weights (A the negative lean, B the positive) set
    // on the rider's layers and given out for the ridden object's.
    void RideLeanWeights(float* a, float* b);
    void RideLeanLayers();
    // rideVelocity (z scaled) turned by the yaw, on the tilt of the body
    // when tilted, added to the position.
    void RideAlongYaw(float zScale, bool tilted);
    void RideAim(bool shootingStep);
    void RideFire(bool shootingStep);
    void RideSlide();
    void RideCrash();
    void RideScriptedJump(bool longJump);
    void RideAfterSteps();
    void RideCourseCorrection();
    void RideSteerRequest();
    void RideVehicleMotion(const char* path);
    void RideLeanPose();
    void GimmickRideStep0(bool moving);
    void GimmickRideFrame(bool moving);
    void GimmickRideShoot();

    cObjRef rideVehicle;
    cObjRef rideGimmick;
    std::atomic<std::int32_t> rideBossLock{0};
    std::int32_t rideFacingBack = 0;
    float rideSpeed = 0.0f;
    std::int32_t rideSteerRequest = 0;
    float rideSteerRate = 0.0f;
    D3DXVECTOR4 rideSteerPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4& rideJumpTarget = mBounceTarget;
    D3DXVECTOR4& rideJumpLanding = mStoredDir;
    std::int32_t& rideJumpKind = mKnockOffAlt;
    std::int32_t& rideJumpStarted = mKnockOffPending;
    D3DXVECTOR4 rideEventStart{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 rideDismountPoint{0.0f, 0.0f, 0.0f, 1.0f};
    // The pose set of the lean offsets (0 none, 1 riding, 2 throttle, 3
    // backward) and the frame flags of the step (kRideFrame* bits).
    std::int32_t ridePoseSet = 0;
    std::uint32_t rideFrameFlags = 0;
    std::int32_t rideWallFlags = 0;
    D3DXVECTOR4 rideTargetLast{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t lastShotRecoil = 0;
    std::int32_t shotRecoils = 0;
    std::int32_t& slotAimBank = frame.moves.mSlotAimSet;
    float& hitStopFrames = noDamageTimer;
    std::int32_t& upkeepSuspended = frame.mActionBusy;
    std::int32_t& lockOnDown = mLockOnHeld;
    std::int32_t& lockOnHeld = mLockOnHeld;
    std::int32_t& lockButtonHeld = mLockOnHeld;
    // The attack input buffer under the handlers' names.
    float& attackBufferTimer = mComboTime;
    float& attackBufferTimer2 = comboTimeB;
    // The stick under the ride's names: its squared tilt and its side and
    // back components in the player's frame (forward is negative back).
    float& stickMagSq = stick.mStickMag2;
    float& stickTiltSq = stick.mStickMag2;
    // The strings' names of the companion part and the prop words.
    std::int32_t& propMode = mCompanionMode;
    std::int32_t& propSuppress = kick8.specialPropBlocked;
    // The attack actions' names of the targets, the invincibility, the
    // attack size, the press buffers and the weapon objects.
    cObj*& shotTargetA = mAttackTarget;
    cObj*& shotTargetB = mSecondTarget;
    cObj*& behindTarget = mBehindTarget;
    std::int32_t& shotTargetHold = mTargetsValid;
    float& invincibleFrames = noDamageTimer;
    std::int32_t& handBufferFrames = windows.length[0];
    std::int32_t& footBufferFrames = windows.length[1];
    int IsButtonHeldNotPressed(int held, int pressed) { return IsButtonDownUnlessPressed(held, pressed); }
    int IsButtonPressed(int n) { return IsButtonTriggered(n); }
    int CheckGroundReaction(int param) { return CheckSurfaceLanding(param); }
    int PlayLandingEffects(int kind) { return PlayLandingFeedback(kind); }
    std::int32_t& frameAttackBoost = mFlagRecover;
    std::int32_t& comboDelaySelect = mPauseWindowAlt;
    float& attackPauseFrames = mNoAttackTimer;
    float& stickSide = stick.mStickLocal[0];
    float& stickBack = stick.mStickLocal[1];
    // A hit met the open dodge window this frame; the slow-down it earns.
    int dodgeChance() { return mHurtVol[0].IsHit() != 0 && mHurtVol[1].hit == 0 ? 1 : 0; }
    std::int32_t& dodgeSlowFrames = mHurtVol[0].carriedValue;

    // ---- the flying mount (390, src/player/action/ride/FlyingMount.cpp)
    static void FillFlyingMountRows(HandlerTable& check, HandlerTable& exec);
    // The operations of the mount and the room (each under Lock()).
    void EnterMountedState(cGameObj* mount);
    void LeaveMountedState();
    void MountFlyer(cGameObj* mount) { EnterMountedState(mount); }
    void DismountFlyer() { LeaveMountedState(); }
    void FlyerHit();
    void FlyerFall();
    void FlyerFlyAway();
    void FlyerForceDeath();
    // The object stood on the mount companion's body mesh while mounted.
    void RedirectTarget(cGameObj* object);
    float GetFlyerFacingZ();
    // Raw axis k (0-3: left x, y, right x, y; -1000..1000; 0 for another k)
    // beyond the dead zone, negated and scaled to 1 at full tilt.
    float AxisWithDeadZone(int axis, float deadZone) const;
    float RawAxis(int axis) const;
    D3DXVECTOR4 DecayMountVelocity(const D3DXVECTOR4& velocity) const;
    void ReturnFlyerPitch();
    D3DXVECTOR4 UpdateFlyerVelocity(const D3DXVECTOR4& velocity);
    D3DXVECTOR4 FlyerStickAccel(const D3DXVECTOR4& velocity);
    int UpdateFlyerBank();
    void ResetFlyerSlotAims();
    // The mount while it lives (a retired one is let go first).
    gm0033* FlyerMount();
    void FlyingMount();
    void StartFlyerStep(int flyerStep);
    void FlyerFire();
    void StartFlyerPose(float frames, float left, float right, int pulseFrames);
    void AimFlyer(gm0033& m);
    void MoveFlyerByMouse(gm0033& m);
    void BoundFlyer(gm0033& m);
    void FlyerAfterSteps(gm0033& m, bool movable, bool aiming);
    // The shots the flying step fired.
    std::int32_t flyerShots = 0;

    // ---- the weapon steal (303) and the set pieces (307, 324),
    // src/player/action/linked: WeaponSteal, SetPieces
    static void FillStealAndSetPieceRows(HandlerTable& check, HandlerTable& exec);
    void CheckEm0060WeaponSteal();
    void em0060WeaponSteal();
    cEnemyWeapon* LinkWeapon();
    int StealCameraPath(int tableStep);
    void PlayStealMotion(int number, std::uint32_t flags, float blend, int overlay);
    void StealEffect(int effect);
    void SnapToStealGround();
    void SpawnStolenWeapon();
    void HandOverStolenWeapon();
    void em0090SetPiece();
    void PlaceSetPiece(bool closing);
    void em00c0SetPiece();
    void PlaceEm00c0SetPiece();
    // 303's wp0170 until the player takes it (let go once it retires).
    cObjRef linkWeapon;
    // What tests make the stolen weapon with (null: the object manager).
    static inline cObj* (*stolenWeaponMaker)(std::uint32_t id) = nullptr;
    // The camera's reference copies of the rotation and its inverse, and
    // their blend weight.
    D3DXMATRIX cameraRefMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    D3DXMATRIX cameraRefInverse{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float cameraRefBlend = 0.0f;
    std::int32_t linkModeWordB = 0;

    // Other names of the record's words and operations.
    std::uint32_t& mPadDown = mPadInput.down;
    std::uint32_t& mPadTriggered = mPadInput.pressed;
    std::uint32_t& mPadReleased = mPadInput.released;
    std::int32_t& mVitality = vitality;
    float& mNoDamageTimer = noDamageTimer;
    cObj*& mForcedPartner = linkPartner;
    cObj*& mTakenWeapon = mPartner;
    std::int32_t& mRiding = rideActive;
    std::int32_t& mHeavyShotMode = flyerRecord.mounted;
    std::int32_t& mGaugeEnabled = sharedGaugeEnabled;
    cObj*& mLink245 = pendingHeldObject;
    cObj*& mLink374 = poleObject;
    cObj*& mLink378 = pickUpObjectA;
    cObj*& mLink379 = pickUpObjectB;
    cObj*& mLink380 = pickUpEnemy;
    cObj*& mLink382 = pairPickA;
    cObj*& mLink382Sub = pairPickB;
    cObj*& mLink384 = throwObject;
    cObj*& mLink385 = operatePartner;
    cObj*& mLink367 = gimmickPartnerSwitch;
    cObj*& mLink368 = gimmickPartnerOperate;
    cObj*& mLink370 = doorPartner;
    cObj*& mLink371 = drawPartner;
    cObj*& mLink404 = turretObject;
    cObj*& mCarriedPl0045 = partnerCharacter;
    void CopyPastPose(cModel* model, int framesAgo) const { CopyPoseHistory(model, framesAgo); }
    void TransformBy(const D3DXMATRIX& m) { TransformPositions(m); }
    void MultiplyWorld(const D3DXMATRIX& m) { ApplyRotationMatrix(m); }
    void SetHitStop(float frames) { SetFreeze(frames); }
    void DropTakenWeapon() { ReleaseHeldObject(); }
    void ThrowTakenWeapon() { ThrowHeldObject(); }
    void SwapInTakenWeapon() { TakePendingObject(); }
    int CheckTakenWeaponHand(int mode) { return SelectHeldHandAction(mode); }
    int CheckTakenWeaponFoot(int mode) { return SelectHeldFootAction(mode); }
};

// Raised by the special prop attacks made right after a dodge started.
extern std::int32_t PropBonusCounter;
// The switch that lets enemies grab the player (room scripts and the fatal
// hit mode turn it off).
extern std::atomic<std::int32_t> gPlayerGrabSwitch;

// The main player (gPlayer) as the player class, or null.
pl0000* MainPlayer();

// The factory's create function of the playable costume ids.
cObj* CreatePl0000(cObjHeap& heap);
