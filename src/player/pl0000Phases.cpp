// The player's three per-frame phases. Their step order is what every
// action relies on: damage is read first (PreUpdate), input and timers are
// fresh when the dispatcher runs (Update), and the requests actions raise
// are consumed in the same frame (PostUpdate) and cleared before the next
// dispatcher.

#include "player/pl0000.h"
#include "effectobj/et0010.h"

#include "hw/app/GameFlags.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "player/PlayerDrillWords.h"
#include "player/PlayerForms.h"
#include "weapon/cPlayerWeapon.h"
#include "scene/CarriedVitality.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "sound/SoundApi.h"
#include "ui/DamageDisplay.h"
#include "ui/hud/HudFacade.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr int kFlagsStop = 6;
constexpr std::uint32_t kStopAll = 0x40000000u;
constexpr int kFlagsApp = 2;
constexpr std::uint32_t kAppTopBit = 0x80000000u;
constexpr std::uint32_t kAppNoCollision = 0x40000000u;
constexpr std::uint32_t kAppScripted = 0xc0000000u;
constexpr std::uint32_t kAppCut = 0x400000u;
constexpr std::uint32_t kAppPadCut = 0x100u;
constexpr std::uint32_t kStopPad = 0x4000000u;
constexpr std::uint32_t kAppClearedBit = 1u << 25;
constexpr int kMaxGrowthCue = 229;
constexpr float kDotVibration = 0.2f;
constexpr int kDotVibrationFrames = 2;
constexpr float kGaugePerCount = 50.0f;
constexpr float kGaugeAccessoryBonus = 100.0f;
constexpr int kGaugeAccessory = 9;
constexpr float kGaugeRefillStep = 0.5f;
constexpr float kRecoverScale = 1.25f;
constexpr float kFallResetFrames = 420.0f;
// The play mode in which no dodge series builds up.
constexpr int kNoDodgeSeriesPlayMode = 1;
constexpr std::uint32_t kFrameFlags = 0x2 | 0x4;
// Sequence flag A 7: the player is not shown this frame.
constexpr int kInactiveFlag = 7;
constexpr int kSavedBones[3] = {23, 27, 11};
constexpr int kOwnPromptKind = 14;
constexpr int kOwnPrompt = 132;
constexpr int kOwnPromptPriority = 17;

// World slow-downs of sequence flags B 22-25: scale and frames by kind.
constexpr int kSlowFlagFirst = 22;
constexpr cPlayerWorldSlow kSlowDowns[4][4] = {
    {{0.1f, 10}, {0.25f, 45}, {0.05f, 10}, {0.25f, 15}},
    {{0.1f, 40}, {0.25f, 120}, {0.05f, 40}, {0.25f, 60}},
    {{0.1f, 100}, {0.25f, 120}, {0.05f, 100}, {0.25f, 60}},
    {{0.125f, 16}, {0.25f, 60}, {0.05f, 20}, {0.25f, 30}},
};

// The two side points of the player's frame whose world positions are kept.
const D3DXVECTOR4 kSidePoints[2] = {{0.3f, 1.2f, 0.5f, 1.0f}, {-0.3f, 1.2f, 0.5f, 1.0f}};

bool Stopped()
{
    return GameFlags::Test(kFlagsStop, kStopAll);
}

void CountDown(float& timer, float step)
{
    if (timer > 0.0f)
        timer = std::max(0.0f, timer - step);
}

void CountDown(std::int32_t& counter)
{
    if (counter >= 1)
        --counter;
}

} // namespace

const cPlayerWorldSlow& pl0000::WorldSlowDown(int kind, int flag)
{
    const int row = kind >= 1 && kind <= 3 ? kind - 1 : 3;
    const int column = std::clamp(flag - kSlowFlagFirst, 0, 3);
    return kSlowDowns[row][column];
}

void pl0000::PreUpdate()
{
    mDamageThisFrame = 0;
    alternateBody[0] = alternateBody[1] = 0;
    pulled = 0;
    const std::int32_t max = ComputeMaxVitality();
    if (max > maxHp) {
        const std::int32_t growth = max - maxHp;
        maxHp = max;
        Heal(growth);
        SoundPlaySe("core", kMaxGrowthCue);
    } else if (max < maxHp) {
        // A lower maximum cuts both vitality words at step 9.
        maxHp = max;
    }
    RecordPose();
    UpdateBoneGroups();
    if (Stopped() || hp <= 0 || mode == kModeEvent || GameFlags::Test(kFlagsApp, kAppTopBit))
        return;
    if (mLateParryWindow <= 0.0f)
        UpdateHpCatchUp();
    if (frame.mSkipHitCheck != 0)
        return;
    if (regenDelay > 0.0f)
        regenDelay -= timeScale;
    else if (gGameProgress.difficulty == 0)
        Heal(1);
    if (hp > maxHp || vitality > maxHp) {
        hp = std::min(hp, maxHp);
        vitality = std::min(vitality, maxHp);
    }
    if (mHeld != 0) {
        TakeHeldHits();
        return;
    }
    if (RepelBlockedHits() != 0)
        return;
    if (CheckLateParry() || CheckParry() || CheckGuard() || CheckGroundShock()) {
        ClearAttackTarget(3.0f);
        return;
    }
    if (TakeHits() != 0) {
        ClearAttackTarget(10.0f);
        return;
    }
    StepDamageOverTime();
}

void pl0000::ClearAttackTarget(float resetFrames)
{
    mAttackTarget = nullptr;
    mAttackResetTimer = resetFrames;
    ClearPendingMove();
    hitReaction[0] = hitReaction[1] = 0;
}

void pl0000::StepDamageOverTime()
{
    static constexpr float kRestart[3] = {1.0f, 1.0f, 60.0f};
    static constexpr int kDamage[3] = {1, 1, 100};
    for (int c = 0; c < 3; ++c) {
        const bool source = dotSource[c] != 0 || (c == 0 && dotSourceFrame != 0);
        if (!source || hp <= 0 || frame.mHurtFlag != 0 || mFieldHitMode != 0)
            continue;
        dotTimer[c] -= timeScale;
        Vibrate(kDotVibration, kDotVibration, kDotVibrationFrames);
        if (dotTimer[c] > 0.0f)
            continue;
        dotTimer[c] = kRestart[c];
        ApplyDamage(kDamage[c], 0);
        damaged = 1;
        if (vitality <= 0) {
            hp = 0;
            SetPlayerAction(kModeNormal, kActionDeath, 0, 0);
            return;
        }
        if (c == 2) {
            // The reaction of a tick faces no hit.
            mHitRelYaw = mHitRelYawAbs = 0.0f;
            SetPlayerAction(kModeNormal, kActionHitHeavy, 0, 0);
        }
    }
}

void pl0000::RefillGauge()
{
    const float floor = static_cast<float>(cGameProgress::GetGaugeUnits()) * kGaugePerCount +
                        (gGameProgress.weaponSets.IsAccessoryEquipped(kGaugeAccessory) ? kGaugeAccessoryBonus : 0.0f);
    const float gauge = gGameProgress.gauge;
    if (gauge < floor)
        cGameProgress::AddGauge(std::min(floor - gauge, kGaugeRefillStep));
}

void pl0000::StartWorldSlowDowns()
{
    if (seqSlowSuppress == 0)
        for (int flag = kSlowFlagFirst; flag < kSlowFlagFirst + 4; ++flag)
            if (motion.seq.TestFlagB(flag) != 0) {
                const cPlayerWorldSlow& s = WorldSlowDown(seqSlowSet, flag);
                SlowWorldTime(s.scale, s.frames, seqSlowForce);
            }
    seqSlowSuppress = seqSlowSet = seqSlowForce = 0;
}

void pl0000::CopyPadInput()
{
    static_assert(sizeof(Hw::cPadState) == 144);
    // The mapper's first page (the merged pad with the bound keys), its
    // alternate page while held, riding or on the flying mount; the merged
    // pad as it is while nothing feeds the mapper.
    if (IsSecondary())
        mPadInput = gPadState[1];
    else if (gInputMapper.sourcePad == nullptr)
        mPadInput = gPadCombined;
    else
        mPadInput = UsesAlternatePad() ? gInputMapper.recordC : gInputMapper.recordA;
    if (GameFlags::Test(kFlagsApp, kAppPadCut)) {
        const Hw::cPadState& raw = gPadState[0];
        mPadInput = Hw::cPadState{};
        mPadInput.leftX = raw.leftX;
        mPadInput.leftY = raw.leftY;
        mPadInput.rightX = raw.rightX;
        mPadInput.rightY = raw.rightY;
    }
    if (GameFlags::Test(kFlagsStop, kStopPad))
        mPadInput = Hw::cPadState{};
}

void pl0000::ReadLockInput()
{
    const std::uint32_t mask = cGameProgress::GetActionButtons(kLockButton);
    const bool suppressed = lockSuppressed != 0 || IsTutorialLocked(kTutorialLockLockOn);
    mLockOnHeld = !suppressed && (mPadInput.down & mask) != 0 ? 1 : 0;
    frame.lockWord = mLockOnHeld;
    frame.mLockOnPressed = !suppressed && (mPadInput.pressed & mask) != 0 ? 1 : 0;
}

void pl0000::StepTimers()
{
    const float t = timeScale;
    CountDown(hitStopLength, t);
    CountDown(mSpecialHurtTimer, t);
    CountDown(mCommandedTimer, t);
    CountDown(rootMotionSuppress, t);
    CountDown(mAttackResetTimer, t);
    CountDown(mComboTime, t);
    CountDown(comboTimeB, t);
    CountDown(attackFaceTimer, t);
    CountDown(stringStartTimer, t);
    CountDown(chargeShotTimer, t);
    CountDown(followUpTimer, t);
    CountDown(weaponHoldFlashTimer, t);
    CountDown(accessoryActionWindow, t);
    CountDown(diveCooldown, t);
    CountDown(pickupDelay, t);
    CountDown(mLateParryWindow, 1.0f);
    StepDamageTimers();
    for (int i = 0; i < cPlayerInputWindows::kWindows; ++i)
        CountDown(windows.Window(i));
    CountDown(mAutoHoldTimer);
    CountDown(mJumpCooldown, t);
    CountGlintDown(t);
    CountDown(mStanceLinger, t);
    CountDown(mSplashSoundCooldown, t);
    CountDown(waterStepCooldown, t);
    CountDown(mRiseTimer, t);
    CountDown(groundCheckBlockFrames, t);
    CountDown(shootTimer, t);
    CountDown(mGunHoldTimer, t);
    CountDown(mUpgradeSoundTimer, t);
    CountDown(jumpHintTimer, 1.0f);
    CountDown(mDodgeTapAir, 1.0f);
    CountDown(mDodgeTapGround, 1.0f);
    CountDown(evadeChainTimer, t);
    if (evadeChainTimer <= 0.0f || cGameProgress::GetPlayMode() == kNoDodgeSeriesPlayMode)
        mDodgeCount = 0;
}

bool pl0000::InSecondPlayMode()
{
    return cGameProgress::GetPlayMode() == kSecondPlayMode;
}

// The debug room's prop hold is the track-travel test, begun level.
void pl0000::StartPropHold()
{
    Angles().x = 0.0f;
    Angles().z = 0.0f;
    EnterTrackTravelTest();
}

void pl0000::UpdateLongFall()
{
    if (IsAction(kModeNormal, kActionFall) && IsGrounded() == 0) {
        longFallFrames += 1.0f;
        if (longFallFrames >= kLongFallFrames)
            longFall = 1;
    } else {
        longFallFrames = 0.0f;
        longFall = 0;
    }
}

void pl0000::NoteGrounded()
{
    const bool fromAir = wasAirborne != 0;
    wasAirborne = groundFlag == 0 ? 1 : 0;
    if (groundFlag == 0)
        return;
    if (fromAir)
        landedThisFrame = 1;
    // The flight form keeps its own fall timing.
    if (IsForm3() == 0)
        fallResetTimer = kFallResetFrames;
    landed = 1;
}

void pl0000::Update()
{
    landedThisFrame = 0;
    if (HasOrbsOrCharge())
        UpdateAccessoryObjects();
    else
        RefillGauge();
    for (int i = 0; i < 3; ++i)
        if (cModelNode* bone = GetBone(kSavedBones[i]))
            savedBonePoints[i] = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // One player frame: a walker's queued hold sets it again below.
    cameraFollowHeld = 0;
    if (Stopped())
        return;
    ObjCommandQueue::Drain(*this, &pl0000::ApplyCommand, nullptr);
    CopyPadInput();
    if (!IsSecondary()) {
        // Written only when it changes: objects of the player's category
        // read it from the other workers in this phase.
        if (gPlayer != this)
            gPlayer = this;
        gPlayerRecord.autoInput.store(static_cast<std::uint32_t>(IsAutoInputAccessory()), std::memory_order_relaxed);
    }
    standingOn = standOnRequest.Exchange(0);
    // A carry asked for last frame by an object the player rides.
    D3DXMATRIX carry;
    if (TakeCarry(&carry) != 0)
        CarryBy(carry);
    UpdateStickBasis();
    UpdateStick();
    StartWorldSlowDowns();
    UpdateSlowState();
    // The slow sound's kind lasts the frame its action raised it.
    seqSlowMod = 0;
    ResetTargetCounter();

    timeScale = timeScaleHandle.GetScale();
    float factor = WadingFactor() * mMoveSpeedScale;
    if (SlowMotionManager::IsRunning() != 0 && mFlagRecover != 0)
        factor *= kRecoverScale;
    mFlagRecover = 0;
    motion.SetSpeed(timeScale * factor);
    PublishMotionSpeed(factor);
    mMoveSpeedScale = 1.0f;
    ReadLockInput();
    UpdateTargets();

    if (mPartner != nullptr && mPartner->IsRetired())
        mPartner = nullptr;
    mGravity = 0.01f;
    StepTimers();
    StepDodgeHold();
    UpdateFormTimers();
    StepChallengeAirTime();
    UpdateInputWindows();
    UpdatePressWords();
    if (groundFlag != 0) {
        mSlideDir = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        spinFireReady = 1;
        airJumpCount = 0;
    }
    // Riding the gm0148 mount no evade taps chain.
    if (mAirTargetRide != 0)
        mDodgeTapAir = mDodgeTapGround = 0.0f;
    move.ClearPending();
    ++frameCount;

    DropHandPropsOnRequest();
    frame = cPlayerFrameWords{};
    // The velocity step runs unless this frame's action turns it off.
    mPhysicsOn = 1;
    // The turret's word is raised by 404 and 405 in every frame they run.
    turretActive = 0;
    // The holds raise the grip every frame, as they raise the forced word.
    mGripped = 0;
    // The run (or the glide after it) raises the dash-ready flag again in
    // each frame it holds; a kick in any later frame is the plain one.
    mSkateBoostReady = 0;
    gPlayerRecord.code18AttackFrame.store(0);
    formFrame = cPlayerFormFrame{};
    ClearAirSweepMask();
    GameFlags::ClearBits(kFlagsApp, kAppClearedBit);
    if (motion.seq.TestFlagB(30) != 0)
        ResetCombo(0);
    KeepHandWeaponOnBone();
    StepCameraLock();
    windows.ResetLengths();
    mAttackPowerScale = 1.0f;
    previousPosition = Position();
    previousFormRequest = mFormRequest;
    mFormRequest = 0;
    activeSet = gGameProgress.weaponSets.GetActiveSet();
    flags.fetch_or(kFrameFlags);

    const int dispatched = action;
    DispatchAction();
    // A whole frame of a neutral or movement action: no forced action runs
    // any more (an entry made during this dispatch changed the action).
    if (frame.moves.mNeutralMove != 0 && action == dispatched)
        mForcedAction = 0;
    // The interaction entry points read mark B as their window: the
    // actions that raise it (idle, stance, walk, run) are those an
    // interaction may start in.
    if (frame.moves.mFlagMarkB != 0)
        frame.mInteractWindow = 1;
    KeepHeldReleaseCarry();
    UpdateHoldEffects();
    UpdateStanceEffects();
    UpdateAirHoldEffects();
    UpdateLongFall();
    StepOrbDropHold();
    // A busy paired prop: this frame's move is not a neutral one.
    if (AnyPairedPropBusy() != 0)
        frame.moves.mNeutralMove = 0;
    PinCompanionWhileMarked();
    if (frame.frameAttacking != 0)
        mHoldPose = 0;
    if (frame.frameComboFreeze != 0)
        ComboManager::Freeze();

    if (promptRequest != 0 && promptAllowed != 0)
        gActionPromptManager.Request(kOwnPromptKind, kOwnPrompt, kOwnPromptPriority, nullptr, 0);
    prevVelocity = mVelocity;
    IntegrateVelocity();
    UpdateFormChange();
    UpdateLookAt();
    CheckWeaponSwitchButton();
    UpdateQuickItem();
    UpdateTimedPress();
    UpdateLockMarker();
    FeedLockOnMarker();
    UpdateMarkedTargetFlags();
    UpdateDiveEffect();
    UpdateGaugeHold();
    UpdateSpecialChargeEffect();
    DecayFadeOutLevel();
    StepAccessoryLayer();
    StepOverlayScript();
    StepFaceLayer();
    StepSubMotion();
    SparkUnderPartner();
    UpdateLoopSounds();
    SyncWeaponVariant();
    LatchComboPause();
    RaiseStickIntents();
    ApplySlotRecoil();
    UpdateWeaponGestures();
    UpdateWeaponFlags();
    HideTakenWeaponInStates();
    UpdateAfterShot();
    ApplyLeash();
    if (!GameFlags::Test(kFlagsApp, kAppNoCollision))
        RespondToCollision();
    NoteGrounded();
    UpdateSpringBone();
    if (attached == nullptr) {
        StepCostumeMotion();
        UpdatePlayerMatrices();
    }
    SetAirSweepMask();
    mLastWeaponSet = gGameProgress.weaponSets.GetActiveSet();
    RememberTakenWeapon();
    // A player kept out of sight at its spawn stays so while the bit holds.
    keptInactive = GameFlags::Test(kFlagsApp, kAppPadCut) ? 1 : 0;
    if (keptInactive != 0)
        motion.seq.SetFlagA(kInactiveFlag);
    PublishCameraWords();
}

void pl0000::FillPairedPropWords()
{
    cPairedPropWords& w = pairedPropWords;
    w.PairedActionActive = pairedHold.linkedFrame != 0 ? 1 : 0;
    w.MotionSpeedFactor = pairedHold.motionSpeedFactor;
    w.mashLayerWeight = pairedHold.blendLayerWeight;
    w.pairedMoveDamage = pairedHold.linkDamage;
    w.resetCountdown = resetCountdown;
    w.carryHold = overheadObject != nullptr ? 1 : 0;
    w.heldFlag = mFatalHitMode.load(std::memory_order_relaxed) != 0 ? 1 : 0;
    if (resetCountdown > 0)
        --resetCountdown;
    w.timeScale = timeScale;
    SetPairedPropWords(&w);
}

void pl0000::PostUpdate()
{
    if (Stopped())
        return;
    if (gPlayer == this) {
        PlayerDrillWords().dodgeReady = mDodgeOpen;
        FillPairedPropWords();
    }
    heldShown = HeldObject();
    hurtShown = frame.mHurtFlag;
    gimmickBusy[0].store(frame.mHurtFlag, std::memory_order_relaxed);
    gimmickBusy[1].store(frame.mActionBusy, std::memory_order_relaxed);
    holdStateShown = mHoldState;
    // The holds that struggle (426, 429, 430) keep their progress in the lean.
    const bool struggling = action == 426 || action == 429 || action == 430;
    struggleGaugeShown.store(struggling ? mRunLean : 0.0f, std::memory_order_relaxed);
    mDodgeOpen = 0;
    SetCarriedVitality(hp);
    FirePendingShots();
    FireSlotBlasts();
    MarkWorldSpace();
    const int active = gGameProgress.weaponSets.GetActiveSet();
    for (int set = 0; set < 3; ++set)
        for (int slot = 0; slot < 4; ++slot)
            if (cObj* w = mWeaponObj[set][slot]) {
                const bool shown = set == active && weaponDisplay[slot < 2 ? 0 : 1] != 0 &&
                                   frame.weaponHide[slot < 2 ? 0 : 1] == 0;
                if (shown)
                    w->Activate();
                else
                    w->Deactivate();
                if (auto* weapon = dynamic_cast<cPlayerWeapon*>(w))
                    weapon->shownSet = set == active ? 1 : 0;
            }
    for (cObj* o : mSetObj)
        if (o != nullptr) {
            if (mode == kModeEvent)
                o->Deactivate();
            else
                o->Activate();
        }
    UpdateGimmickLoopSound();
    UpdateSurfaceGlow();
    UpdateEt0040LoopCue();
    // In the second play mode the body form fades out again: the player stays.
    const int bodyStance = frameStance == 1 && InSecondPlayMode() ? 0 : frameStance;
    player_form::ShowByStance(bodyStance, bodyForm, flightForm, curseForm, forms.bodyFade);
    UpdateStatusLoops();
    InitAreaForce();
    UpdateWaterState();
    UpdateWaterSplash();
    UpdateFloorHazards();
    WaterStepEffect();
    WaterSplashEffect();
    if (IsGrounded() != 0)
        mAirKills = 0;
    if (GameFlags::Test(kFlagsApp, kAppScripted | kAppCut) || mode == kModeEvent)
        ResetPlayerState();
    UpdateCostumePart();
    // Companion B retired or gone by itself: its meshes back.
    if (const cObj* b = companionModelB.Get(); !replacedMeshes.empty() && (b == nullptr || b->IsRetired()))
        ApplyCompanionMeshes();
    if (mode == kModeEvent) {
        upTurnRequest = 0.0f;
        UpdatePlayerMatrices();
        ChooseMeshVariants();
        return;
    }
    Activate();
    if (const float rate = std::exchange(upTurnRequest, 0.0f); rate > 0.0f)
        mSurfaceGravity = mSurfaceGravityCap = rate;
    SmoothSurfaceFrame();
    player_form::FollowPlayer(*this, mFormObj[0], mFormObj[1]);
    // The body form's creature, once fully shown, stands in for the player
    // (never without a creature to show).
    if (mFormRequest == 1 && forms.bodyFade >= 1.0f && player_form::Body(mFormObj[0]) != nullptr)
        Deactivate();
    dotSourceFrame = 0;
    // The holds raise flag A 7 for their own readers with the player shown:
    // only the spawn bit's forcing keeps it out of sight.
    if (keptInactive != 0 && motion.seq.TestFlagA(kInactiveFlag) != 0)
        Deactivate();
    ChooseMeshVariants();
    BuildSeqAttackVolumes();
    ApplyAttackRequest();
    // The clones: what carried the player this frame, and (their least
    // form) every frame of a started clone is shown.
    for (cObj* o : mEchoDouble)
        if (et0010* clone = AsEt0010(o)) {
            clone->StoreOffset(move.GetDelta());
            if (et0010::IsActive(clone) != 0)
                clone->MarkB();
        }
    repelledFlag = 0;
    UpdateGaugeBurst();
    PostAttackEffect();
    StepAfterimages();
    for (int i = 0; i < 2; ++i)
        D3DXVec4Transform(&sidePointWorld[i], &kSidePoints[i], &Root().world);
    // The damage display: in an arena challenge counting hits, the drop of
    // the lowest hit count since its last report; else the shown vitality's.
    std::int32_t* shown = &shownVitality;
    std::int32_t now = hp;
    if (challenge.mChallengeActive != 0 && challenge.mHitCountMode != 0) {
        shown = &challenge.mHitCounter[2];
        now = challenge.mHitCounter[0];
    }
    if (const std::int64_t drop = std::int64_t(*shown) - now; drop > 0)
        ReportDamageDisplay(static_cast<std::int32_t>(std::min<std::int64_t>(drop, INT32_MAX)));
    *shown = now;
    shownVitality = hp;
    HudPlayerGaugePost(0, hp, hp, 0, gGameProgress.gauge);
}
