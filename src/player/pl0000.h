#pragma once
// The player character: one object on pl0000base with its pose history,
// action machine, per-frame words and costume. The object system makes it
// from a playable costume id, runs Setup and CreateChildren, then the three
// phases every frame (PreUpdate, Update, PostUpdate), and Release at the end.
//
// Threads: the phases run on one object worker with the player alone; other
// objects read gPlayer and the player's words in their own later phases.

#include "esp/EspHandle.h"
#include "hw/input/HwPad.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "obj/catalogue/pl0000base.h"
#include "player/PlayerActionWork.h"
#include "player/PlayerChallenge.h"
#include "player/PlayerDamageState.h"
#include "player/PlayerFrameWords.h"
#include "player/PlayerOrbList.h"
#include "player/PlayerSlotAim.h"
#include "player/PlayerStick.h"
#include "player/PlayerMoveTable.h"
#include "scene/GameProgress.h"

#include <array>
#include <cstdint>

class cObjHeap;
struct ObjSpawnInfo;

// A world slow-down: time scale and length in frames.
struct cPlayerWorldSlow {
    float scale;
    float frames;
};

class pl0000 : public pl0000base, public cPlayerDamageState {
public:
    static constexpr int kActionCount = 466;
    static constexpr int kActionIdle = 0;
    static constexpr int kActionStance = 1;
    static constexpr int kActionFall = 11;
    static constexpr int kActionHitHeavy = 423;
    static constexpr int kActionDeath = 451;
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

    pl0000();
    ~pl0000() override;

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
    void SnapshotWorld();
    // Cloth index 0-5; 10-19 the companion part's attach point - 10; else null.
    void* GetAttachPoint(int index);
    // The pose of framesAgo frames back into the model (nothing for a null
    // model or a negative count).
    void CopyPastPose(cModel* model, int framesAgo) const;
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
                    int instant, int moveCamera, int snapToGround);
    void ResetCameraReference();
    // The idle motion on the main motion (blend in frames), stepped once.
    void PlayIdleMotion(float blend);
    void ResetPlayerState();
    void SetHidden(int hidden);
    void StopCommand(int keepAction);
    // Around a menu: the action state when it opens; when it closes with
    // the same mode (not event mode) and action, the player is stopped.
    void SaveActionState();
    void StopIfActionUnchanged();
    // Root motion held 30 frames; airborne, the fall (action 11, parameter 2).
    void StopForScript();
    // Standing in a neutral action (what scripts wait for).
    int IsSettled() const { return mode == kModeNormal && (action == kActionIdle || action == kActionStance) ? 1 : 0; }
    // Ground contact outside the alternate-contact state.
    int IsGrounded() const { return groundFlag != 0 && alternateContact == 0 ? 1 : 0; }
    int IsHeldByCommand() const { return commandedTimer > 0.0f ? 1 : 0; }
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
    // While set the camera does not take the moving floor's matrix.
    std::int32_t cameraFollowHeld = 0;

    // ---- weapon follow-ups
    // Update step: the gestures of sequence flags B 26 and 17 on the active
    // set's two hand weapons, with their cue, while the gesture timer is out.
    void UpdateWeaponGestures();
    float gestureTimer = 0.0f;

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
    // The up axis turned toward `to` (rate, limit), the inverse rebuilt.
    void TurnUpToward(const D3DXVECTOR3& to, float rate, float limit);
    // The contact record's alignment rates, reset after every use.
    static constexpr float kContactRate = 0.3f;
    static constexpr float kContactLimit = 0.17453292f;
    float contactRate = kContactRate;
    float contactLimit = kContactLimit;
    std::int32_t ledgeGuardOn = 0;
    static constexpr float kUprightNormal = 0.7f;
    static constexpr float kJustGroundedFrames = 10.0f;
    std::int32_t groundSkip[2] = {};
    std::int32_t forceSnap = 0;
    std::int32_t slideLock = 0;
    std::int32_t climbing = 0;
    std::int32_t fastClimb = 0;
    float alignPositionRate = 0.075f;
    float alignRotationLimit = 0.02617994f;
    D3DXVECTOR4 safePosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 safeAngles{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXMATRIX safeMatrix{};

    // ---- motion layers over the main motion: A the accessory pose, B the
    // overlay, C the face, D the secondary one-off motions
    static constexpr int kLayerA = 0, kLayerB = 1, kLayerC = 2, kLayerD = 3, kMotionLayers = 4;
    static constexpr int kAccessoryOutputs = 4;
    // Set-up: each layer bound to the model, with its rest motion.
    void BindMotionLayers();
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
    // The accessory layer's state counts as raised (2-5 and 12-15).
    static bool IsRaisedPose(int state);
    cMotion motionLayer[kMotionLayers];
    std::int32_t layerState[3] = {};
    std::int32_t layerBPending = 0;
    std::int32_t layerDPendingRest = 0;
    std::int32_t layerDActive = 0;
    std::int32_t accessoryRaised = 0;
    std::int32_t costumeRaise = 0;
    float poseTimer[3] = {};
    float accessoryHold = 0.0f;
    std::int32_t lastPropKind = 0;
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
    std::int32_t holdStance[2] = {};
    std::int32_t handState[2] = {};
    std::int32_t hideAllMeshes = 0;
    // Meshes 25, 26 and 2 are shown only while these are set.
    std::int32_t extraMeshShown[3] = {};

    // ---- costumes
    int LoadCostume(int costumeId);
    void SetupCostumeMeshControls();
    void ApplyCostumeMeshRules();
    int LoadCompanionModel(cObj* object, int kind);
    int LoadOrbModel(cObj* object);
    int LoadEchoModel(cObj* object);
    int LoadAfterimageModel(cObj* object, float value);
    static bool IsSecondCostumeGroup(std::uint32_t costumeId);

    // ---- routines filled by later steps (neutral answers here)
    // ---- vitality: the new vitality (half the damage in hit-count mode)
    std::int32_t ApplyDamage(std::int32_t damage, int keepAliveFlag);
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
    static int HitCue(int attackType, bool held);
    // The direction class 0-3 of the last hit.
    static int DamageSector(float relYaw, float relYawAbs);
    int Sector() const { return DamageSector(hitRelYaw, hitRelYawAbs); }
    // A live attack's hit counter lowered; at 0 it stops.
    static void WearAttack(cAtHit* attack);
    // Update: the protection, slow and dodge timers.
    void StepDamageTimers();

    // ---- slow state and special mode
    void StartSlowState(std::uint32_t kind, float length);
    void SlowHitResponse(float x);
    void CountSlowHeavyHit();
    void CountSlowLightHit();
    void DelaySlowDrain() { slowDelay = 120.0f; }
    void SlowWorldTime(float scale, float frames, int force);
    void UpdateSlowState();
    void UpdateSpecialMode();
    void RechargeSpecialGauge();
    void EndSlowState(int keepGuard);
    void AccessoryHitSlow() {}

    // ---- attack requests and volumes
    void RequestAttackSphere(const D3DXVECTOR4& point, float radius, int type, int power);
    void RequestAttackSwing(int type, int power, float angle, float length);
    void RequestAttackDown(const D3DXVECTOR4& point, float radius, int type, int power);
    void RequestAttackBox(float width);
    void RequestAttackKind5(float reach);
    void RequestAttackKind6();
    void RequestAttackKind7();
    void ApplyAttackRequest();
    void BuildSeqAttackVolumes();
    void UpdateGaugeBurst();
    void GaugeReadyFlash();
    int AnyAttackHit() const;
    cObj* FirstSeqVictim() const;
    int FirstFlaggedSeqHit(int* index) const;
    void HitVibration(int kind);
    int AddComboCount(int n);
    int GetComboRank();
    int HasComboCount() const { return comboCount > 0 ? 1 : 0; }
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
    void ResetGaugeWork();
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
    int StartHeldByEm0000(cObj* holder);
    int StartPinnedDeath456(cObj* holder, int bone);
    void StartDeath457();
    void StartDeath459();
    void StartAction461();
    int StartHold443(cObj* holder);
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
    void ReadLockInput();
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
        const int hand = set.code[0];
        const bool deployed = hand == kDeployableHandCode && IsHandWeaponDeployed() != 0;
        const int handBlock = MoveHandBlock(hand, set.variant[0], altHandBlock != 0, deployed);
        int index = moveCode + (IsGrounded() ? 0 : PlayerMoveTable::kAirHalf) + handBlock;
        if (handBlock != PlayerMoveTable::kOwnTableBlock)
            index += MoveFootBlock(set.code[1], set.variant[1]);
        return index;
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
    int CheckTakenWeaponHand(int mode);
    int CheckTakenWeaponFoot(int mode);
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
    void ForceDeath();
    void ForceDeathAlt();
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
    int StartHandFinisher();
    int StartFootFinisher();
    int StartFootSlide();
    int AutoAirAttack();
    // The code-9 hand weapon of the active set is deployed (charged).
    int IsHandWeaponDeployed() const;
    // The lock-on point of an object against the point 1.0 above the root,
    // in the player's base frame: height difference and horizontal d².
    void MeasureToTarget(cObj* target, float* dy, float* d2);
    // Orbs carried; dropping releases every one.
    int HasOrbsOrCharge() const { return orbList.count > 0 ? 1 : 0; }
    void DropOrbs();
    void UpdateAccessoryObjects() {}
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
    void FaceLockTarget(int force) { FaceObject(lockTarget, force); }
    void FindAutoTargetPitched(float yaw, float minPitch, float maxPitch, float range, float maxHeight,
                               const cObj* exclude);
    cGameObj* FindTargetForward(float yaw);
    void FindTargetBehind();
    // Picks the attack target and the target angle of an attack (modes 1-7).
    void TurnForAttack(int mode);
    void DropAttackTargetOutsideAngle(float limit);
    void IntegrateVelocity();
    void UpdateFormChange() {}
    void UpdateLookAt() {}
    void CheckWeaponSwitchButton();
    // D-pad shortcut items: held 30 frames uses one (item 11 asks for
    // action 366); a second use waits for a release.
    void UpdateQuickItem();
    void UpdateTimedPress() {}
    void UpdateLockMarker();
    void UpdateMarkedTargetFlags();
    void UpdateDiveEffect();
    void UpdateGaugeHold() {}
    void StepAccessoryLayer();
    void StepOverlayScript();
    void StepFaceLayer();
    void StepSubMotion();
    void SparkUnderPartner() {}
    // While the loop-sound word is set, cues 3 and 4 of the shot table run
    // (each started once); cleared, both fade out over 60 frames.
    void UpdateLoopSounds();
    void SyncWeaponVariant() {}
    void ApplySlotRecoil() {}
    void UpdateAfterShot() {}
    // One frame: beyond the radius, 10 % of the way back toward it.
    void SetLeash(const D3DXVECTOR4& point, float radius);
    void ApplyLeash();
    void FirePendingShots() {}
    void FireSlotBlasts() {}
    void MarkWorldSpace() {}
    void UpdateGimmickLoopSound() {}
    void UpdateSurfaceGlow() {}
    void UpdateWaterSplash() {}
    void ChooseMeshVariants();
    void EndSpecialMode(int) {}
    void ClearSlowEndMarker() {}
    void AimHeadLook() {}
    void ReleaseAttachedObjects();
    cObj* CreateChild(std::uint32_t id, const ObjSpawnInfo* spawn);
    // Every attached child slot (forms, bodies, effects, echoes, barriers,
    // assistants, helpers, the partner), null ones too.
    void ForEachAttached(void (*visit)(cObj*& o)) { VisitAttached(visit); }
    template <class F>
    void VisitAttached(F&& visit)
    {
        for (cObj*& o : formObj)
            visit(o);
        for (cObj*& o : summoned)
            visit(o);
        for (cObj*& o : effectObj)
            visit(o);
        for (cObj*& o : echo)
            visit(o);
        for (cObj*& o : barrier)
            visit(o);
        for (cObj*& o : assistant)
            visit(o);
        for (cObj*& o : helper)
            visit(o);
        visit(partner);
    }
    // Every object reference the player holds: the attached slots, the
    // weapons, the set objects and the targets and partners.
    template <class F>
    void VisitObjectRefs(F&& visit)
    {
        VisitAttached(visit);
        for (auto& set : weaponObj)
            for (cObj*& o : set)
                visit(o);
        for (cObj*& o : setObj)
            visit(o);
        for (cObj*& o : orbList.slots)
            visit(o);
        for (cPlayerSlotAim& a : slotAim)
            visit(a.target);
        for (cObj** o : {&companionPart, &carriedObj, &riddenObj, &lockTarget, &prevLockTarget, &forcedPartner,
                         &attackTarget, &attached, &secondTarget, &nearTargetA, &nearTargetB, &behindTarget,
                         &hitAttacker, &markedTarget[0], &markedTarget[1], &link404, &altBodyObj,
                         &comboTarget, &airTargetRideObj, &holdObj, &enemyLinkB, &attackTargetSaved, &partnerObject, &lastShotTarget[0], &lastShotTarget[1]})
            visit(*o);
    }
    // A released object: every reference to it becomes null.
    void ForgetObject(const cObj* object);

    // What the camera tracks and the event trigger areas read. Enemy-link
    // slot 0 is the attack search's target, slot 1 the enemy an
    // enemy-linked action holds (null otherwise).
    cObj* EnemyLink(int slot) const { return slot == 0 ? attackTarget : slot == 1 ? enemyLinkB : nullptr; }
    // The two points a trigger area tests: the feet and the centre.
    void GetTriggerPoints(D3DXVECTOR3 out[2]);
    // 1 while the player's state lets a trigger area fire (alive).
    int CanTrigger() const;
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

    std::int32_t costumeId = 0;
    std::int32_t companionMode = 0;
    float costumeTint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::uint32_t baseEffectId[4] = {kNoEffectBank, kNoEffectBank, kNoEffectBank, kNoEffectBank};
    cObj* companionPart = nullptr;
    cObj* weaponObj[3][4] = {};
    cObj* setObj[3] = {};
    cObj* formObj[2] = {};
    cObj* partner = nullptr;
    cObj* summoned[kSummonedBodies] = {};
    cObj* effectObj[kEffectObjs] = {};
    cObj* echo[2] = {};
    cObj* barrier[2] = {};
    cObj* assistant[2] = {};
    cObj* helper[kHelpers] = {};

    std::int32_t poseHistoryIndex = 0;
    cPoseFrame poseHistory[kPoseFrames];
    D3DXMATRIX costumePoseHistory[kPoseFrames][kCostumeBones];
    D3DXMATRIX prevWorld[2];
    float prevWorldWeight[2] = {1.0f, 1.0f};

    std::int32_t vitality = 0;
    std::int32_t damageThisFrame = 0;
    float regenDelay = 0.0f;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 previousPosition{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    std::int32_t jumpCount = 0;
    std::int32_t airDodgeCount = 0;
    std::int32_t wallWalk = 0;
    std::int32_t landed = 0;
    float airTime = 0.0f;
    float commandedTimer = 0.0f;
    float rootMotionSuppress = 0.0f;
    float moveSpeedScale = 1.0f;
    std::int32_t weaponDisplay[2] = {1, 1};
    std::int32_t slotShow[4] = {};
    std::int32_t slotObjEnabled[4] = {};
    std::int32_t activeSet = 0;
    std::int32_t frameCount = 0;
    std::int32_t chapterFlagA = 0;
    std::int32_t spawned = 0;
    std::int32_t scriptHold = 0;
    // The script control words a room script's lock sets: 0-1 allow, 2-5 block.
    std::int32_t scriptControl[6] = {};
    std::int32_t savedAction[4] = {};
    std::int32_t chapterFlagB = 0;

    // Action machine words.
    std::uint32_t comboNode = 0;
    float comboTime = 0.0f;
    // The attack input buffer's companion timer.
    float comboTimeB = 0.0f;
    // Set by an enemy that repelled the player's attack; the post-update
    // clears it.
    std::int32_t repelledFlag = 0;
    std::int32_t lastMoveIndex = kNoMoveIndex;
    std::int32_t altHandBlock = 0;
    std::int32_t keepAltHandBlock = 0;
    std::int32_t comboPause = 0;
    std::int32_t inPauseWindow = 0;
    std::int32_t pauseWindowAlt = 0;
    std::int32_t comboLog[kComboLogSize] = {};
    std::int32_t comboLogCount = 0;
    std::int32_t comboStringWord[2] = {};
    // Raised by the idle after a long hold: the foot code 8 opener charges.
    std::int32_t footChargeFlag = 0;
    std::int32_t autoInputUsed = 0;
    // Check words: bit 0 blocks hand, 1 foot, 2 jumps, 3 evades.
    std::uint32_t controlBlock = 0;
    std::int32_t evadeCount = 0;
    float evadeChainTimer = 0.0f;
    float jumpCooldown = 0.0f;
    float riseTimer = 0.0f;
    float jumpHintTimer = 0.0f;
    float shootTimer = 0.0f;
    float gunHoldTimer = 0.0f;
    float doublePressTimer[2] = {};
    float evadeCooldown = 0.0f;
    float accessoryCooldown = 0.0f;
    float accessoryLockTimer = 0.0f;
    float statusBGrace = 0.0f;
    float shockGrace = 0.0f;
    float statusCTimer = 0.0f;
    float statusBDirection = 0.0f;
    float hitDirection = 0.0f;
    std::int32_t airJumpAllowed = 0;
    float airJumpFloat = 0.0f;
    std::int32_t airJumpWord = 0;
    std::int32_t wallJumpUsed = 0;
    std::int32_t takenWeaponReady = 0;
    std::int32_t weaponSwitchLock = 0;
    std::int32_t noTargeting = 0;
    std::int32_t movementLock = 0;
    std::int32_t doubleDamageFlag = 0;
    std::int32_t vitalityEvent = 0;
    std::int32_t shocked = 0;
    std::int32_t pendingItemAction = 0;
    std::int32_t neutralCheck = 0;
    std::int32_t noTransition = 0;
    std::int32_t noJump = 0;
    std::int32_t noAttackInput = 0;
    std::int32_t holdPose = 0;
    cStatusHit statusHit[kStatusHits];
    cPlayerChallenge challenge;
    cObj* prevLockTarget = nullptr;
    std::int32_t hideTargets = 0;
    std::int32_t targetsValid = 0;
    std::int32_t lockMarkerShown = 0;
    std::int32_t forcedAction = 0;
    std::int32_t autoHoldTimer = 0;
    std::int32_t autoRangeAsked = 0;
    float autoPauseTimer = 0.0f;
    // Targets and move starters.
    cObj* secondTarget = nullptr;
    cObj* nearTargetA = nullptr;
    cObj* nearTargetB = nullptr;
    cObj* behindTarget = nullptr;
    cObj* hitAttacker = nullptr;
    cObj* markedTarget[2] = {};
    std::int32_t markedTargetShown[2] = {};
    float targetDeathTimer = 0.0f;
    float lockMarkerTimer = 0.0f;
    std::int32_t lockMarkerBlock = 0;
    std::int32_t lockMarkerParam = 0;
    std::int32_t keepFacing = 0;
    std::int32_t specialModeActive = 0;
    float moveDirYawA = 0.0f;
    float moveDirYawB = 0.0f;
    // Raised when a special starts: hand dash, foot dash, hand rising, foot
    // rising, foot slide.
    std::int32_t specialUsed[5] = {};
    std::int32_t noFallbackMove = 0;
    std::int32_t autoFireCount = 0;
    std::int32_t lockDashCharges = 0;
    std::int32_t lockDashEnabled = 0;
    float tauntHold = 0.0f;
    float flashTimer = 0.0f;
    std::int32_t bounceRequest = 0;
    float launchWindow = 0.0f;
    float followUpTimer = 0.0f;
    std::int32_t followUpWord = 0;
    float diveCooldown = 0.0f;
    std::int32_t diveWord = 0;
    std::int32_t weaponSwitchBlock = 0;
    std::int32_t wallKick = 0;
    float markedJumpCooldown = 0.0f;
    cPlayerOrbList orbList;
    std::int32_t handWeaponEffectOwner = 0;
    std::int32_t handWeaponEffectOwnerB = 0;
    std::int32_t pendingMove = 0;
    std::int32_t pendingMoveArg = 0;
    std::int32_t riding = 0;
    std::int32_t heavyShotMode = 0;
    std::int32_t lockOnHeld = 0;
    std::int32_t lockSuppressed = 0;
    std::int32_t propWeaponHeld = 0;
    std::int32_t onRideGimmick = 0;
    std::int32_t carrying = 0;
    cObj* carriedObj = nullptr;
    std::int32_t ridingEnemy = 0;
    cObj* riddenObj = nullptr;
    cObj* lockTarget = nullptr;
    cObj* forcedPartner = nullptr;
    cObj* attackTarget = nullptr;
    cObj* enemyLinkB = nullptr;
    // The state flag the camera tracks test (set by the pole-spin action).
    std::int32_t trackStateFlag = 0;
    std::int32_t alternateContact = 0;
    cObj* attached = nullptr;

    // Frame and damage words.
    std::int32_t alternateBody[2] = {};
    std::int32_t pulled = 0;
    std::int32_t held = 0;
    std::int32_t damaged = 0;
    std::int32_t fieldHitMode = 0;
    std::int32_t hitReaction[2] = {};
    std::int32_t dotSource[3] = {};
    float dotTimer[3] = {};
    float lateParryWindow = 0.0f;
    float specialHurtTimer = 0.0f;
    float attackResetTimer = 0.0f;
    float fallResetTimer = 0.0f;
    float attackPowerScale = 1.0f;
    float unscaledSpeed = 1.0f;
    std::int32_t flagRecover = 0;
    std::int32_t slowDownInhibit = 0;
    std::int32_t slowDownKind = 0;
    std::int32_t slowDownParameter = 0;
    std::int32_t formRequest = 0;
    std::int32_t previousFormRequest = 0;
    std::int32_t shownVitality = 0;
    D3DXVECTOR4 previousVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 savedScale{1.0f, 1.0f, 1.0f, 1.0f};
    D3DXVECTOR4 slideDir{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 savedBonePoints[3] = {};
    D3DXVECTOR4 sidePointWorld[2] = {};
    cPlayerActionWork actionWork;
    // Set by the offers of the interaction states: both raise the player's
    // own prompt for the frame.
    std::int32_t promptRequest = 0;
    std::int32_t promptAllowed = 0;
    cPlayerFrameWords frame;
    cPlayerInputWindows windows;
    Hw::cPadState padInput{};
    cPlayerStick stick;

    // ---- movement: actions 0-26, their helpers and the surface probes
    static constexpr int kMotionNone = -1;
    // Motion `number` of a pack ("pl0010.dat\pl0010_012.mot") with its
    // sequence 0-2 ("_0.seq"; kMotionNone for none), at the time scale. A
    // missing motion is reported once and ends at its first update.
    void PlayActionMotion(const char* pack, int number, int seq, float blend, float start, std::uint32_t flags);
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
    bool LockHeld() const { return lockOnHeld != 0 || stanceLinger > 0.0f; }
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
    void SmoothSurfaceFrame();

    // Surface checks: each returns 1 when it started an action.
    int CheckSlopeStart();
    void AlignToSurface();
    void AlignToNormal(const D3DXVECTOR4& normal, float weight);
    int CheckWallSlide();
    int ProbeWallAhead(int flag, int noKick);
    int ProbeWall(int flag, int noKick, float yaw);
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
    bool InNormalGroundContact() const { return IsGrounded() != 0 && wallWalk == 0; }
    // Placed on a surface point, turned onto its normal, velocity cleared.
    void StandOnSurface(const D3DXVECTOR4& point, const D3DXVECTOR4& normal);
    // Sound 16 and effects 83 and 84 at a marked surface point.
    void PlayMarkFeedback(const D3DXVECTOR4& point, const D3DXVECTOR4& normal);

    // A noise marker, then the effect and cue of the landing kind on the
    // ground surface; the cue's sound id.
    int PlayLandingFeedback(int kind);
    void Vibrate(float left, float right, int frames);
    std::int32_t lastLandingFeedback = -1;
    // Footfall cues by the ground surface word (-1 without ground) and the
    // water depth class; wall running while the up axis leans far over in a
    // wall-walk area.
    int MapFootfallCue(int table, int entry) const;
    bool IsWallRunning() const;
    std::int32_t groundSurface = -1;
    // Sequence sounds of the player: footfalls by the ground, calm and
    // variant voice lines, forwarded effect sounds; -1 plays nothing more.
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    int MapSoundEntry(std::uint32_t table, int entry);
    std::int32_t calmVoice = 0;
    std::int32_t footstepRaised = 0;
    std::int32_t itemSlot = 0;
    float itemHudTimer = 0.0f;
    float itemHoldTime = 30.0f;
    std::int32_t itemUsedLatch = 0;
    std::int32_t itemActionSlot = 0;
    std::int32_t itemBlock = 0;
    D3DXVECTOR4 leashPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float leashRadius = 0.0f;
    std::int32_t leashRequest = 0;
    std::int32_t loopSoundOn = 0;
    std::int32_t loopSounds[2] = {0, 0};
    std::int32_t vibrationFrames = 0;
    std::int32_t vibrations = 0;
    float vibrationStrength = 0.0f;

    // Movement words.
    cObj* comboTarget = nullptr;
    cObj* altBodyObj = nullptr;
    cObj* airTargetRideObj = nullptr;
    cObj* holdObj = nullptr;
    cObj* wallMarker = nullptr;
    std::int32_t airTargetRide = 0;
    std::int32_t divePowerUp = 0;
    std::int32_t diveEffectOn = 0;
    float stanceLinger = 0.0f;
    std::int32_t lastWeaponSet = 0;
    std::int32_t motionMissing = 0;
    std::int32_t surfaceWalkOn = 0;
    float wallProbeCooldown = 0.0f;
    float wallContactTime = 0.0f;
    std::int32_t inWater = 0;
    float waterDepth = 0.0f;
    std::int32_t waterDepthClass = 0;
    D3DXVECTOR4 waterSurfacePoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 standPointAhead{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t tiltLimitOn = 0;
    float gravityWeight = 1.0f;
    D3DXVECTOR4 contactVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 localVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 actionWorkVec{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t landFlag = 0;
    std::int32_t customFall = 0;
    float customFallRate = 0.0f;
    std::int32_t flatGravity = 0;
    float velocityFactor = 1.0f;
    std::int32_t pinned = 0;
    std::int32_t flagAirborneHeld = 0;
    float runRate = 1.0f;
    std::int32_t runFrames = 0;
    float runLean = 0.0f;
    std::int32_t afterImageOn = 0;
    float afterImageWeight = 0.0f;
    float skateRunTime = 0.0f;
    std::int32_t skateBoostReady = 0;
    std::int32_t skateLongRun = 0;
    std::int32_t mgStep = 0;
    std::int32_t mgPattern = 0;
    float landingLock = 0.0f;
    std::int32_t vibrationCount = 0;
    D3DXVECTOR4 em0603Offset{0.0f, 0.0f, 0.0f, 1.0f};
    float em0603Dist = 0.0f;
    D3DXVECTOR4 rideVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 bounceTarget{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t bounceQuiet = 0;
    D3DXVECTOR4 storedDir{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t knockOffPending = 0;
    std::int32_t knockOffAlt = 0;
    float splashSoundCooldown = 0.0f;
    float collisionResponse[2] = {};
    float specialSlowTimer = 0.0f;
    // The character kind of the equipment (0-2; 2 runs with 1.5 root motion).
    std::int32_t characterKind = 0;
    // The slot aim that fires this frame (-1: none).
    std::int32_t firingSlot = -1;
    // ---- slot aims of the four weapon slots (the strings' guns)
    static constexpr int kSlotAims = 4;
    cPlayerSlotAim slotAim[kSlotAims];
    // Arms the slot (unless its weapon object is busy); 1 when armed.
    int StartSlotAim(int slot, float delay, float yawOffset, float pitchOffset, float limitA, float limitB);
    // Type 0 and 4 fire each slot whose delay ran out (4: string shot kind
    // 3, once per arming), 1 and 3 fire the given slot at once, 2 only
    // aims; 1 when a shot was fired.
    int UpdateSlotAims(int type, int slot, float rate);
    void ClearSlotAims();
    void SetSlotTargetChecked(int slot, cObj* target);
    void SetSlotTargetPointChecked(int slot, const D3DXVECTOR4& point);
    void SetSlotAimLevel(int slot, int level);
    void MarkSlotAimUsed(int slot);
    int IsSlotAimPending() const;
    // A hand gun of code 1 or 13 with an aim pending: 20 frames in which
    // the common transitions wait.
    void HoldGunTimer();
    // The state word of the slot's weapon object in the active set, or 0.
    int GetSlotWeaponState(int slot) const;
    void CountChallengeA() { challenge.CountHand(); }
    void CountChallengeB() { challenge.CountFoot(); }
    // Shots fired by the slot aims (all slots), for the tests and the HUD.
    std::int32_t slotShotCount = 0;

    // ---- own hand moves (actions 49-69)
    void CheckHandString();
    void ExecHandGround();
    void ExecHandAir();
    void ExecHandSingle();
    void ExecRisingSpin();
    void ExecBarrage();
    void ExecPartnerFinisher();
    void ExecSpinFire();
    void ExecFootSpinFire();
    // Set while on the ground; the hand spinning gunfire clears it (once
    // per stay in the air).
    std::int32_t spinFireReady = 0;
    // Set by the surface check for surface kinds 11 and 12.
    std::int32_t specialSurface = 0;
    static void FillHandRows(HandlerTable& check, HandlerTable& exec);
    // The attack target at the string's first hit.
    cObj* attackTargetSaved = nullptr;
    // The hand button held 10 frames in the hit, or a hold branch runs.
    std::int32_t attackHold = 0;
    // While above 0 a hold-to-fire loop does not run out.
    float attackHoldExtend = 0.0f;
    std::int32_t holdSuppress[2] = {};
    // While above 0 the attack keeps turning toward the attack target.
    float attackFaceTimer = 0.0f;
    float stringStartTimer = 0.0f;
    // Kept at 60 while a charge is held.
    float chargeShotTimer = 0.0f;
    // Speed factor of the current mash move (the victims read it).
    float mashSpeed = 1.0f;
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
    // Raised while a room script pushes the player away.
    std::int32_t roomPushActive = 0;
    // The weapon slot a kick's companion timer last flagged (-1: none).
    std::int32_t companionWeaponSlot = -1;
    // Counted down by the update; the foot commands wait while it runs.
    float airKickLockTimer = 0.0f;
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
    std::int32_t shotSector[2] = {};
    std::int32_t shotPoseParity = 0;
    float shotPoseTimer = 0.0f;
    cObj* lastShotTarget[2] = {};
    std::int32_t firstVolleyDone = 0;

    // The enemy whose finisher offer the player took.
    cObj* partnerObject = nullptr;
    // Set when the partner finisher's finishing motion starts.
    std::int32_t partnerFinisherStarted = 0;
    // An enemy's finisher offer: the partner stored; a hand or foot press
    // starts the finisher of the equipped weapon (1 when one started).
    int EnterAction131(cObj* offeringPartner);
    std::int32_t noTargetingB = 0;
    std::int32_t launchWord = 0;
    D3DXVECTOR4 ridePoint{0.0f, 0.0f, 0.0f, 1.0f};

    EspHandle espHandle[kEffectHandles];
    static constexpr int kHurtVolumes = 12;
    cDmgWk hurtVol[kHurtVolumes];
    cColck bodySweep;
    cColck groundQuery;
};

// The main player (gPlayer) as the player class, or null.
pl0000* MainPlayer();

// The factory's create function of the playable costume ids.
cObj* CreatePl0000(cObjHeap& heap);
