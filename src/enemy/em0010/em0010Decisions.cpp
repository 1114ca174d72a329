// The drones' dispatcher and decisions: the frame (Update), the check rows
// of the action table, the attack choosers, the idle choice and the timed
// state.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "state/StateFlags.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "model/cMeshCtrl.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "state/WeaponSetState.h"

#include <algorithm>
#include <cmath>

using namespace em0010Shared;

namespace {

// Runs one drone's frame: Update sets the shared words to their defaults, lets the action table
// check and run the current action, then reads what the action raised. Check rows and body code
// leave an action through SetAction, and step and actionTimer carry its progress from frame to
// frame. NextMove asks TryAttack first and falls back to ChooseIdleAction when no attack starts.
// Attacks begun through StartAttack also start two waits held by ObjManager, which TryAttack tests
// for the drones outside the timed state.
constexpr std::uint32_t kSpecialRoom = 0x200;
constexpr float kHumFrames = 79.773f;
// Six degrees in radians, handed to DampTilt once a frame.
constexpr float kTiltDamp = kPi / 30.0f;
// The motions' touch windows strike with type 330.
constexpr AttackKindRow kTouchRows[] = {{330, false}};
constexpr AttackTypeTable kKinds{kTouchRows};

bool PlayerAlive()
{
    return gPlayer != nullptr && gPlayer->hp > 0;
}

} // namespace

// Both points are turned into the body's own axes first, so XZ is the plane across the body's up,
// whatever way that points in the world. A missing player gives 0, which reads as very near;
// callers that care test gPlayer themselves.
float em0010::PlayerDistanceXZ()
{
    if (gPlayer == nullptr)
        return 0.0f;
    const D3DXVECTOR4 a = ToBody(Position()), b = ToBody(gPlayer->Position());
    return Hw::DistanceXZ(a, b);
}

void em0010::RunAction()
{
    ObjActionTable<em0010, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable,
                                              [](em0010& e) { e.LogEntry(); });
}

void em0010::LogEntry()
{
    ObjLogFirstEntry("em0010", enteredActions, static_cast<int>(serial), action);
}

// em0010::Update. In: the time-scale channel, the player, the formation of
// a leader, the action tables. State: the per-frame words, the action
// timer, the hit streak. Out: one check and one body run, the leader's
// followers steered, the barrier and the hum, the matrices.
void em0010::Update()
{
    // A suspended frame stops here, so timers, cooldowns and motions hold their values.
    if (GameFlags::Test(kSuspendWord, kSuspendBit))
        return;
    cPlayerView* player = MainPlayerView();
    if (cGameProgress::GetCurrentRoom() == kSpecialRoom && gPlayer != nullptr && player != nullptr &&
        player->scriptHold != 0)
        keepWorldUp = 1;
    // Drops by a whole 1 per call and ignores timeScale, unlike actionTimer, restTimer and
    // humTimer, which slow down with the drone.
    voiceCooldown -= 1.0f;
    // useChannel1 was raised by last frame's body (Pinned, CountChannelOne) and is cleared once
    // read, so a body that wants channel 1 must raise it every frame and gets it one frame later.
    timeScale = timeScaleHandle.SetChannel(useChannel1 != 0 ? 1 : 2);
    motion.SetSpeed(timeScale);
    useChannel1 = 0;
    CountHitStopDown();
    Activate();
    // Raised afresh before the action runs, so a body that needs one off has to clear it every
    // frame, as Pinned does with kFlagTargetable and BlownBack with kFlagBackground.
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    if (variant == kFollower) {
        flags.fetch_and(~kFlagBodyPush);
        bodyVolume(0).flags |= 0x10000;
    } else {
        flags.fetch_or(kFlagTargetable);
    }
    // These words must fall before RunAction: the running body raises them again, and the first
    // frame in which it does not counts as the end of the reaction or attack.
    inReaction = 0;
    attacking = 0;
    grappling = 0;
    seqAttackOff = 0;
    defeated = 0;
    if (hp > 0 && IsActive() != 0 && downed != 0 && player != nullptr && player->standOnEnabled != 0)
        PlayerStandOnCheck(*this);

    if (variant == kLeader) {
        formationRadius = 4.0f;
        PruneFollowers();
        RunFormation();
    }
    // Comes before RunAction so that this frame's checks and choosers see the current
    // timedStateActive.
    UpdateTimedState();
    RunAction();
    // A fixed step per frame: from 0 the brightness reaches its cap of 10 in 16 frames.
    if (flashOn != 0)
        brightness = std::min(10.0f, brightness + 0.625f);
    SaveBonePos();
    if (holdStill != 0 && freezeWhileHeld != 0)
        hitStopLength = 2.0f;
    if (variant == kLeader)
        UpdateBarrier();
    UpdateFollowerFx();
    if (barrierOn != 0) {
        // Subtracting the period instead of zeroing the timer keeps the remainder, so the sound
        // does not drift: at 80.0 the timer goes on from 0.227.
        if (humTimer >= kHumFrames) {
            humTimer -= kHumFrames;
            PlaySe(33, static_cast<int>(kLeaderId), 1, 0);
        }
        humTimer += timeScale;
    }
    // Tests the action as RunAction left it, so the trail goes in the same frame in which the
    // drone leaves the ram.
    if (action != kActRam && action != 63 && action != 64)
        EspManager::KillByKey(kKeyTrail, this, 0);
    // Any frame outside a reaction ends the streak that CheckStreak reads and draws a new
    // threshold; during a reaction the threshold stays fixed. Difficulty lowers it: a draw of 7
    // gives 2 at difficulty 2 and -3 at 4. The cast to signed comes before the subtraction, so the
    // result can go below zero.
    if (inReaction == 0) {
        restCounter = 0;
        restTimer = 0.0f;
        if (variant == kLeader) {
            constexpr int kLess[5] = {0, 3, 5, 7, 10};
            summonThreshold =
                static_cast<std::int32_t>(gRandom.RangeUInt(7, 24)) - kLess[std::clamp(Difficulty(), 0, 4)];
        }
    } else {
        restTimer += timeScale;
    }
    TickStatus();
    if (altDeath == 0 && action != kActLatch)
        DampTilt(kTiltDamp);
    // Advances after the body ran, so a body that zeroes the timer at its first step sees 0 for
    // the rest of that frame.
    actionTimer += timeScale;
    // Cleared only after the check rows, so a bump recorded between two Updates is still there for
    // the next frame's BumpedWatch.
    bumped = 0;
    UpdateFade();
    UpdateMatrices();
    ReportDefeat(0);
}

void em0010::PostUpdate()
{
    if (GameFlags::Test(kSuspendWord, kSuspendBit))
        return;
    // With this bit set the matrices are rebuilt before the attack volumes, so both rest on the
    // position the drone has now.
    if (GameFlags::Test(kScriptWord, kMatricesFirst))
        UpdateMatrices();
    // A dead drone posts no touch volumes, but its meshes are still applied.
    if (hp > 0)
        PostSeqAttacks();
    meshCtrl().Apply();
}

// The four touch volumes from the sequence's windows, none while
// seqAttackOff is raised.
void em0010::PostSeqAttacks()
{
    if (SlowMotionManager::IsRunning() != 0)
        return;
    // seqAttackOff is passed along instead of ending the method, so the builder still runs while
    // it is raised. Update clears it, so a body has to raise it each frame.
    cSeqAttackFrame frame{1, 120.0f, -1, false, seqAttackOff != 0};
    frame.sizeFactor = SizeFactor();
    BuildSeqAttackVolumes(*this, seqWindows, kSeqVolumes, kKinds, frame,
                          [this](int i) -> cAtHit& { return seqAttackVolume(i); });
}

void em0010::UpdateTimedState()
{
    bool accessory = false;
    if (StepTimedState(hp <= 0 || GameFlags::Test(kScriptWord, kScriptBits), accessory) == 0)
        return;
    // Lifts the total far over the 1000 tested below, so the state can begin at once, provided
    // CanEnterTimedState agrees and the drone is no giant.
    if (accessory)
        damageTotal = 99999.0f;
    if (CanEnterTimedState() != 0 && isGiant == 0 && damageTotal > 1000.0f) {
        // 8 to 16 seconds at 60 frames each: 480 to 960 frames.
        BeginTimedState(static_cast<std::uint32_t>(gRandom.RangeFloat(8.0f, 16.0f) * 60.0f));
        tintR = tintG = tintB = 1.0f;
        tintPhase = kTwoPi;
        PlaySe(7, static_cast<int>(em0013::kId), 1, 0);
    }
}

// ---- the attack choosers

bool em0010::CanAttack() const
{
    const cPlayerView* player = MainPlayerView();
    // PlayerAlive also proves gPlayer is not null, which TryAttack relies on when it reads the
    // player's position. A missing player view blocks nothing.
    return scriptHold == 0 && PlayerAlive() && (player == nullptr || player->InForcedAction() == 0) &&
           holdStill == 0 && noAttack == 0 && IsStateFlag(0) == 0;
}

// Returns 1 only when a chooser has already set the attack action; on 0 the action is unchanged
// and the caller must pick another.
int em0010::TryAttack()
{
    if (!CanAttack())
        return 0;
    // Outside the timed state both waits must be over. Inside it they are not consulted, and a
    // coin toss lets about half of the tries through.
    if (timedStateActive == 0) {
        if (ObjManager::IsWaitAOver() == 0 || ObjManager::IsWaitBOver() == 0)
            return 0;
    } else if (gRandom.RangeUInt(0, 1) == 0) {
        return 0;
    }
    if (const cPlayerView* player = MainPlayerView(); player != nullptr && player->EnemyHoldWord() != 0)
        return 0;
    const D3DXVECTOR4 a = ToBody(Position()), b = ToBody(gPlayer->Position());
    // The height allowed grows with the distance: a drone 6 above is refused at 4 along the ground
    // but passes at 6.
    const float band = Hw::DistanceXZ(a, b) < 5.0f ? 5.0f : 8.0f;
    if (std::fabs(b.y - a.y) > band)
        return 0;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera()) {
        const D3DXVECTOR4& eye = camera->View().GetEye();
        const D3DXVECTOR4& target = camera->View().GetTarget();
        const D3DXVECTOR3 view(target.x - eye.x, target.y - eye.y, target.z - eye.z);
        // The angle is measured from a point nine tenths of the way from the eye to its target,
        // not from the eye. With the eye at 0 and the target 10 ahead, that point is at 9: a drone
        // 4 ahead gives a cosine of -1 and is refused, one 13 ahead and 3 to the side gives 0.8
        // and passes. Without a camera the test is skipped.
        const D3DXVECTOR3 q(eye.x + 0.9f * view.x, eye.y + 0.9f * view.y, eye.z + 0.9f * view.z);
        const D3DXVECTOR3 to(Position().x - q.x, Position().y - q.y, Position().z - q.z);
        const float lv = std::sqrt(view.x * view.x + view.y * view.y + view.z * view.z);
        const float lt = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        // A zero length would divide by zero, so it counts as straight ahead and passes.
        const float cosine = lv > 0.0f && lt > 0.0f ? (view.x * to.x + view.y * to.y + view.z * to.z) / (lv * lt) : 1.0f;
        // A higher value means a narrower cone: 0.5 is 60 degrees to either side, and with the 0.2
        // of the timed state 0.7 is about 46.
        float least = variant == kSmall ? 0.3f : IsLarge() ? 0.4f : 0.5f;
        if (timedStateActive != 0)
            least += 0.2f;
        if (cosine < least) {
            // Records the camera test, not a distance. The earlier returns leave the last value
            // standing, and 1 is set even if the chooser then declines.
            inAttackRange = 0;
            return 0;
        }
    }
    inAttackRange = 1;
    switch (variant) {
    case kSmall: return ChooseAttack0();
    case kLarge: return ChooseAttack1();
    case kArmed: return TryCloseAttack();
    case kLeader: return ChooseLeaderAttack();
    default: return 0;
    }
}

// The two waits belong to ObjManager, not to this drone, so one attack also holds back the others;
// wait is how much this attack asks of the first.
void em0010::StartAttack(std::int32_t next, float wait)
{
    SetAction(kModeNormal, next, 0, 0);
    ObjManager::ExtendWaitA(wait);
    ObjManager::StartWaitB();
}

void em0010::StartDash11()
{
    StartAttack(kActHoverShoot, 140.0f);
}

void em0010::StartDash12()
{
    StartAttack(kActLatch, 200.0f);
}

void em0010::StartDash13()
{
    StartAttack(kActRam, 160.0f);
}

int em0010::ChooseAttack0()
{
    const float d = PlayerDistanceXZ();
    const std::uint32_t r = gRandom.RangeUInt(0, 100);
    if (gPlayer == nullptr || d < 5.0f) {
        // Near the player a roll of 59 latches and 60 rams; once kHalfHpDone is set the latch is
        // out and every roll rams.
        if (r < 60 && (meshFlags & kHalfHpDone) == 0)
            StartDash12();
        else
            StartDash13();
        return 1;
    }
    // From 5 up to 10 only rolls under 40 ram; all else returns 0, and NextMove takes an idle
    // action.
    if (d < 10.0f && r < 40) {
        StartDash13();
        return 1;
    }
    return 0;
}

int em0010::ChooseAttack1()
{
    const float d = PlayerDistanceXZ();
    const std::uint32_t r = gRandom.RangeUInt(0, 100);
    if (gPlayer == nullptr || d < 5.0f) {
        StartDash13();
        return 1;
    }
    if (d < 10.0f) {
        if (r < 50)
            StartDash13();
        else
            StartDash11();
        return 1;
    }
    if (d < 25.0f) {
        StartDash11();
        return 1;
    }
    return 0;
}

int em0010::TryCloseAttack()
{
    if (gPlayer == nullptr || PlayerDistanceXZ() < 9.5f) {
        StartAttack(kActWeaponRun, 60.0f);
        return 1;
    }
    return 0;
}

int em0010::ChooseLeaderAttack()
{
    if (gPlayer == nullptr)
        return 0;
    const float d = PlayerDistanceXZ();
    const std::uint32_t r = gRandom.RangeUInt(0, 100);
    // The leader attacks neither closer than 5 nor from 25 on. From 10 it always fires a volley;
    // the follower count, anger and roll below matter only between 5 and 10.
    if (d < 5.0f || d >= 25.0f)
        return 0;
    const auto pair = [this] {
        StartAttack(gRandom.RangeUInt(0, 1) != 0 ? kActVolleyB : kActVolley, 180.0f);
        return 1;
    };
    if (d >= 10.0f)
        return pair();
    if (followerCount < 4) {
        if (r < 30) {
            StartAttack(kActVolley, 180.0f);
            return 1;
        }
        return 0;
    }
    // Tested before the roll, so enough anger always brings the storm. Below it, rolls under 20
    // dive, 20 to 79 fire a volley and 80 or more decline.
    if (angerPoints >= 1200) {
        StartAttack(kActStorm, 420.0f);
        return 1;
    }
    if (r < 20) {
        StartAttack(kActRingDive, 270.0f);
        return 1;
    }
    if (r >= 80)
        return 0;
    return pair();
}

// Always ends in one SetAction. The order is the priority: script hold, standing still, no living
// player, then the choice by variant and distance.
void em0010::ChooseIdleAction()
{
    if (scriptHold != 0) {
        SetAction(kModeNormal, kActScriptHover, 0, 0);
        return;
    }
    if (holdStill != 0) {
        SetAction(kModeNormal, kActHover, 0, 0);
        return;
    }
    if (!PlayerAlive() || GameFlags::Test(kScriptWord, 0x80000000u)) {
        SetAction(kModeNormal, variant == kLeader ? kActLeaderDrift : kActHover, 0, 0);
        return;
    }
    // One draw from 0 to 4 serves every branch below and indexes the five-entry tables, so its
    // range and their length must change together.
    const int m = gRandom.RangeInt(0, 4);
    const float d = PlayerDistanceXZ();
    std::int32_t next = kActHover;
    // Tested before the timed state, so a leader keeps to its own moves even while that state is
    // active. With three followers or fewer, draws 0 to 2 summon and 3 to 4 dart.
    if (variant == kLeader) {
        if (followerCount <= 3)
            next = m > 2 ? kActLeaderDart : kActLeaderSummon;
        else if (d < 8.0f)
            next = m == 0 ? kActLeaderDrift : m <= 3 ? kActLeaderCircle : kActLeaderDart;
        else if (d < 14.0f)
            next = m == 0 ? kActLeaderDrift : m <= 2 ? kActLeaderDart : kActLeaderCircle;
        else
            next = m == 0 ? kActLeaderDart : kActLeaderCircle;
    } else if (timedStateActive != 0) {
        next = kActSurgeDash;
    } else if (d < 8.0f) {
        // Repeated entries are the weights: orbit holds two of five places, the others one each.
        constexpr std::int32_t kNear[5] = {kActHover, kActApproach, kActReposition, kActOrbit, kActOrbit};
        next = kNear[m];
    } else if (d < 14.0f) {
        constexpr std::int32_t kMid[5] = {kActHover, kActApproach, kActOrbit, kActOrbit, kActReposition};
        next = kMid[m];
    } else {
        next = m == 0 ? kActHover : kActOrbit;
    }
    SetAction(kModeNormal, next, 0, 0);
}

void em0010::NextMove()
{
    if (TryAttack() == 0)
        ChooseIdleAction();
}

// ---- the check rows

void em0010::CheckOrbit()
{
    if (!PlayerAlive() || actionTimer < 90.0f)
        return;
    const D3DXVECTOR4 a = ToBody(Position()), b = ToBody(gPlayer->Position());
    const D3DXVECTOR4 d = b - a;
    // Squared length against 5 squared, with height included, unlike PlayerDistanceXZ: 4 along and
    // 3 up is exactly 5 and ends the orbit.
    if (d.x * d.x + d.y * d.y + d.z * d.z <= 25.0f)
        SetAction(kModeNormal, kActHover, 0, 0);
}

void em0010::CheckLatch()
{
    if (gPlayer == nullptr)
        return;
    const cPlayerView* player = MainPlayerView();
    if (gPlayer->hp <= 0) {
        SetAction(kModeNormal, kActOrbit, 0, 0);
        return;
    }
    // At step 5 the latch lasts only while the player is gripped; a missing player view counts as
    // a lost grip. Earlier steps are left to run.
    if (step == 5 && (player == nullptr || player->IsGripped() == 0))
        SetAction(kModeNormal, kActOrbit, 0, 0);
}

void em0010::BumpedWatch(std::int32_t next)
{
    if (bumped == 0)
        return;
    // Without the player's bone 0 there is no recoil, but the flinch comes
    // all the same.
    if (const cModelNode* bone = gPlayer != nullptr ? gPlayer->GetBone(0) : nullptr) {
        const D3DXVECTOR4 to(bone->world._41 - Position().x, bone->world._42 - Position().y,
                             bone->world._43 - Position().z, 0.0f);
        const float n = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        // Pushes 0.2 straight away from the bone: an offset of (3, 0, 4) has length 5 and gives
        // (-0.12, 0, -0.16). At zero length there is no direction, so moveDelta stays as it was.
        if (n > 0.0f)
            moveDelta = D3DXVECTOR4(-0.2f * to.x / n, -0.2f * to.y / n, -0.2f * to.z / n, 0.0f);
    }
    SetAction(kModeNormal, next, 0, 0);
}

void em0010::CheckRam()
{
    BumpedWatch(kActFlinch);
}

void em0010::CheckSwoop()
{
    BumpedWatch(kActFollowerFlinch);
}

void em0010::CheckDive()
{
    BumpedWatch(kActFollowerFlinch);
}

// Shared by the reactions' check rows. A drone without hp moves on to its death action, unless the
// player is present and dead; then the reaction carries on.
void em0010::DeathWatch(std::int32_t next)
{
    if (hp <= 0 && (gPlayer == nullptr || gPlayer->hp > 0))
        SetAction(kModeNormal, next, 0, 0);
}

void em0010::CheckFlinch()
{
    DeathWatch(kActDeath);
}
void em0010::CheckBumped()
{
    DeathWatch(kActDeath);
}
void em0010::CheckSpin()
{
    DeathWatch(kActDeath);
}
void em0010::CheckBlownBack()
{
    DeathWatch(kActDeath);
}
void em0010::CheckLaunched()
{
    DeathWatch(kActDeath);
}
void em0010::CheckSlammed()
{
    DeathWatch(kActDeath);
}
void em0010::CheckPoppedUp()
{
    DeathWatch(kActDeath);
}
void em0010::CheckBounce()
{
    DeathWatch(kActDeath);
}
void em0010::CheckDropped()
{
    DeathWatch(kActDeath);
}
void em0010::CheckDowned()
{
    DeathWatch(kActDeath);
}
void em0010::CheckPinned()
{
    DeathWatch(kActDeath);
}
void em0010::CheckRolled()
{
    DeathWatch(kActDeath);
}
void em0010::CheckLanded()
{
    DeathWatch(kActDeath);
}
// The follower rows differ only in the death they lead to.
void em0010::CheckFollowerFlinch()
{
    DeathWatch(kActFollowerDeath);
}
void em0010::CheckFollowerFall()
{
    DeathWatch(kActFollowerDeath);
}

void em0010::CheckHurled()
{
    // Changes no action. It is rewritten on every check, so attackLanded follows the volume's
    // current hit word and does not latch.
    attackLanded = firedVolume().hit.load() != 0 ? 1 : 0;
}

void em0010::CheckSummonCap()
{
    // The cap counts only at step 0; a summon that has got past it runs on even if the followers
    // reach the cap meanwhile.
    if (step == 0 && followerCount >= FollowerCap(Difficulty()))
        SetAction(kModeNormal, kActLeaderDart, 0, 0);
}

void em0010::CheckStreak()
{
    if (hp <= 0 || (gPlayer != nullptr && gPlayer->hp <= 0))
        return;
    // Both must hold within one unbroken run of reactions, since Update zeroes them otherwise.
    // With a threshold of 10, ten reactions started back to back over more than 8 frames are
    // enough.
    if (restCounter < summonThreshold || restTimer <= 8.0f)
        return;
    if (followerCount > 0) {
        // Goes through SetAction directly, so this counter neither asks for the shared waits nor
        // starts them. Draws 1 and 2 of 0 to 2 pick kActVolleyB.
        SetAction(kModeNormal, gRandom.RangeUInt(0, 2) != 0 ? kActVolleyB : kActVolley, 0, 1);
        hitStopLength = 4.0f;
    } else {
        SetAction(kModeNormal, kActLeaderSummon, 0, 0);
    }
}
