// em0600's arena stages: the entries (7, 9, 11 and 13, the second entry of
// stage C) in which the body resets its turn and the player plays a paired
// motion, the loops of stages A and B (8, 10) with their drops, stage C's
// loop (12) and its attack cycle (14-18) with the fall check, the rim
// bounce of stages A and B, and the stage hazards' spawners on the arena's
// point tables.

#include "enemy/em0600.h"
#include "enemy/em0600/ArenaSphere.h"
#include "enemy/em0600/Em0600ArenaPoints.h"
#include "enemy/em0600/Em0600Shared.h"

#include "camera/CameraObjectRequests.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColliderSet.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "player/pl0000.h"
#include "scene/BossCheckpoint.h"

#include <cmath>

namespace em0600Stages {

namespace pts = Em0600ArenaPoints;

constexpr float kPi = 3.1415927f;
// The fall test compares the player's y with -50. The 240 of cooldown is reduced by timeScale, so
// a slowed body also waits longer between two falls.
constexpr float kFallHeight = -50.0f, kFallCooldown = 240.0f;
constexpr int kFallDamage = 100;
constexpr float kSixtyDegrees = 1.0471976f;
// This is compared with the stick's squared magnitude, so the stick counts once its magnitude
// reaches 300 (300 * 300 = 90000).
constexpr float kStickValid = 90000.0f;
// A bit of the fight word. While it is set the stage loops hold their drop timer at full, and the
// rim bounce is off as well.
constexpr std::uint32_t kNoDrops = 0x400u;
constexpr std::int32_t kPartHpRaised = 2000;
constexpr int kRimRingType = 34, kCentreBurstType = 39, kDropAType = 33, kDropBType = 37, kRimFlareType = 38,
              kGroundBurstType = 43;
constexpr int kPostVariant = 999;
// A parking value for cameraReset. The countdown skips it and it is not 0, so once the reset has
// been asked it is not asked again until the next entry writes 10.
constexpr int kCameraResetDone = 999;

// The entries: action, motion, limb motion, effect (-1 none), the player's
// paired action.
struct cEntry {
    int action, number, limbMotion, effect, playerAction;
};
// StageEntry takes a row index, not an action number, so the order here must match the indexes
// passed by the four entry actions below. A negative effect is skipped.
constexpr cEntry kEntries[] = {
    {7, 0x010, 1, 29, 342},
    {9, 0x014, 5, 40, 343},
    {11, 0x012, 9, 30, 344},
    {13, 0x20e, 13, -1, 345},
};

D3DXVECTOR4 V4(const pts::cPoint& p)
{
    return D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
}

// The frame starts from identity, so it depends on the position alone. Callers read the second row
// (_21, _22, _23) as the up axis, which points toward the arena's centre.
D3DXMATRIX Upright(const D3DXVECTOR4& at)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    return ArenaSphere::UpTowardCentre(identity, at);
}

float Distance(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The view's answer wins when there is a main player view; the raw ground flag is read only
// without one. With no player at all the answer is false, so drops and bounces stay off.
bool PlayerGrounded()
{
    if (cPlayerView* view = MainPlayerView())
        return view->IsGrounded() != 0;
    return gPlayer != nullptr && gPlayer->groundFlag != 0;
}

bool PlayerBusy()
{
    cPlayerView* view = MainPlayerView();
    return view != nullptr && view->InForcedAction() != 0;
}

bool PlayerHolding()
{
    cPlayerView* view = MainPlayerView();
    return view != nullptr && view->EnemyHoldWord() != 0;
}

// The player's heading: its stick's while pushed far enough, else its yaw.
float PlayerHeading()
{
    // A stick pushed by 250 gives 62500, which is under the limit, and the body's yaw is used; 300
    // or more gives the stick's yaw. Without a player the heading is 0.
    if (pl0000* p = MainPlayer())
        if (p->stick.mStickMag2 >= kStickValid)
            return p->stick.mStickYaw;
    return gPlayer != nullptr ? gPlayer->Angles().y : 0.0f;
}

// A point moved by up to 10 on each axis at random (three quarters of the
// time) unless exact.
D3DXVECTOR4 Scattered(cRandom& random, const D3DXVECTOR4& p, int exact)
{
    D3DXVECTOR4 out(p.x, p.y, p.z, 1.0f);
    // The exact test comes first, so an exact point draws no random number. Otherwise a draw of
    // 0.25 or less leaves the point where it is, and a larger one moves the three axes
    // independently.
    if (exact == 0 && random.RangeFloat(0.0f, 1.0f) > 0.25f) {
        out.x += random.RangeFloat(-10.0f, 10.0f);
        out.y += random.RangeFloat(-10.0f, 10.0f);
        out.z += random.RangeFloat(-10.0f, 10.0f);
    }
    return out;
}

} // namespace em0600Stages

namespace st = em0600Stages;

// ---- the entries

void em0600::StageEntry(int row)
{
    // Shared by the four entries. The first call sets everything up, later calls advance the
    // motion, and the call in which the motion ends starts the following action. Both entries of
    // stage C raise the same flag, stageC.
    const st::cEntry& e = st::kEntries[row];
    std::int32_t* stageFlag = e.action == kActStageAEnter ? &stageA : e.action == kActStageBEnter ? &stageB : &stageC;
    if (step == 0) {
        PlayBody(e.number, 0, 0.0f);
        PlayLimbMotion(e.limbMotion);
        if (e.action == kActStageBEnter)
            PlayOverlay(0x909);
        if (e.effect >= 0)
            EspManager::CallEffectOnObject(kOwner, e.effect, &timeScaleHandle, this, em0600Shared::kNoKey, nullptr, 0);
        // The angles, the rotation matrix and its inverse describe the same turn, so all three are
        // reset together. Leaving one out would have later code read the old turn through it.
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        SetRotationMatrix(identity);
        RebuildInverseRotation();
        if (gPlayer != nullptr) {
            // The frame command is queued ahead of the paired action, so a queue read in order has
            // the body's serial before the motion that is played against it.
            ObjCommandQueue::Push(gPlayer, kPlayerTakeBossFrame, static_cast<std::int32_t>(serial));
            ObjCommandQueue::Push(gPlayer, kPlayerEm0600Blow, e.playerAction);
        }
        // The setup call falls through to the countdown below, so it already leaves 9 here. The
        // tenth call reaches 0, and the reset is asked then or in the first later call in which
        // the player is out of its forced action.
        cameraReset = 10;
        // The first entry to stage C places layout 0. The return places layout 1, which also
        // retires the pieces of the earlier layout.
        if (e.action == kActStageCEnter) {
            BossCheckpoint::SetArenaWord(1);
            SpawnSetPieces(0);
        } else if (e.action == kActStageCReturn) {
            SpawnSetPieces(1);
        }
        step = 1;
    }
    const int ended = motion.Update();
    // The stage flag goes up when the motion's sequence reaches its flag 6, not when the entry
    // starts. It is not lowered here, and the colliders and the rim bounce both go by it.
    if (motion.seq.TestFlagA(6) != 0)
        *stageFlag = 1;
    em0600Shared::Rumble(*this);
    // Counted in calls, not by timeScale, so slow motion does not lengthen this wait.
    if (cameraReset > 0 && cameraReset != st::kCameraResetDone)
        --cameraReset;
    if (cameraReset == 0 && gPlayer != nullptr && !st::PlayerBusy()) {
        motion.SetPlayFlags(0x10, 1);
        // The game camera's blends reset over 90 frames, taken at its next update.
        CameraObjectRequests::AskReset(90.0f, 1);
        ++cameraResets;
        cameraReset = st::kCameraResetDone;
    }
    if (ended == 0)
        return;
    // The hazards of stages A and B are spawned here, once, because StartAction has already left
    // the entry. Stage C's return goes straight to the attack cycle instead of a stage loop.
    switch (e.action) {
    case kActStageAEnter:
        StartAction(kActStageA);
        SpawnRimRing();
        SpawnRimPosts();
        break;
    case kActStageBEnter:
        StartAction(kActStageB);
        SpawnRimSentries();
        SpawnCentreBursts();
        break;
    case kActStageCEnter:
        StartAction(kActStageC);
        EspManager::CallEffectOnObject(kOwner, 8, &timeScaleHandle, this, em0600Shared::kNoKey, nullptr, 0);
        break;
    default: StartAction(kActStageLeave); break;
    }
}

void em0600::ActStageAEnter() { StageEntry(0); }
void em0600::ActStageBEnter() { StageEntry(1); }
void em0600::ActStageCEnter() { StageEntry(2); }
void em0600::ActStageCReturn() { StageEntry(3); }

// ---- the loops

void em0600::StageLoop(int inB)
{
    // In the loops the limbs are the targets and the body is not. StageCycleFrame sets the body's
    // flag again for the attack cycle.
    flags.fetch_and(~kFlagTargetable);
    partDeathCheck = 1;
    PushLimbs(Em0600Commands::kTargetable, 1);
    if (step == 0) {
        PlayBody(0x011, -1, 0.0f);
        PlayLimbMotion(inB != 0 ? 6 : 2);
        // SetPartHp writes both the current and the maximum value and queues the same number to
        // the limb, so entering the loop refills the limbs to 2000.
        for (int k = 0; k < kLimbs; ++k)
            SetPartHp(k, st::kPartHpRaised);
        dropTimer = 300.0f;
        step = 1;
    }
    motion.Update();
    PushLimbs(Em0600Commands::kLockFlags, 0);
    // The timer is refilled rather than paused, so after the fight word's bit clears or the forced
    // action ends a full 300 must pass before the next drop.
    if (GameFlags::Test(em0600Shared::kFightWord, st::kNoDrops) || st::PlayerBusy()) {
        dropTimer = 300.0f;
        return;
    }
    dropTimer -= timeScale;
    if (dropTimer > 0.0f)
        return;
    // Refilled before the ground test, so a player who is in the air at this moment skips this
    // drop altogether and the next chance comes 300 later.
    dropTimer = 300.0f;
    if (gPlayer == nullptr || !st::PlayerGrounded())
        return;
    if (inB != 0)
        SpawnDropB(1);
    else
        SpawnDropA(1);
}

void em0600::ActStageA() { StageLoop(0); }
void em0600::ActStageB() { StageLoop(1); }

// Called once a frame by stage C's loop (kind 0) and by the attack cycle (kind 1). While the
// cooldown runs no height is tested, and the call that brings it to 0 or below still returns, so
// the test resumes one call later.
void em0600::CheckPlayerFall(int kind)
{
    if (fallCooldown > 0.0f) {
        fallCooldown -= timeScale;
        return;
    }
    if (gPlayer == nullptr || !(gPlayer->Position().y < st::kFallHeight))
        return;
    // The kind and the 100 damage travel packed in one command value. A height of exactly -50 is
    // not a fall.
    ObjCommandQueue::Push(gPlayer, kPlayerEm0600Fall, PlayerFallValue(kind, st::kFallDamage));
    fallCooldown = st::kFallCooldown;
    ++falls;
    // In stage C's loop a fall also puts the ground burst off by 300. The attack cycle starts its
    // bursts from an action and does not use this timer.
    if (kind == 0)
        burstTimer = 300.0f;
}

void em0600::ActStageC()
{
    flags.fetch_and(~kFlagTargetable);
    partDeathCheck = 1;
    PushLimbs(Em0600Commands::kTargetable, 1);
    if (step == 0) {
        PlayBody(0x013, -1, 0.0f);
        PlayLimbMotion(10);
        for (int k = 0; k < kLimbs; ++k)
            SetPartHp(k, st::kPartHpRaised);
        // The first waits differ from the repeats: the strike comes after 600 and then every 900,
        // the burst after 300 and then every 150. The pods keep 600 for both.
        strikeTimer = podTimer = 600.0f;
        burstTimer = 300.0f;
        fallCooldown = 0.0f;
        step = 1;
    }
    motion.Update();
    PushLimbs(Em0600Commands::kLockFlags, 0);
    // The strike timer sits outside the hold test, so strikes keep coming while an enemy holds the
    // player. Bursts and pods are refilled during a hold and start from a full wait after it.
    strikeTimer -= timeScale;
    if (strikeTimer <= 0.0f) {
        strikeTimer = 900.0f;
        SpawnSectorStrike(0);
    }
    if (st::PlayerHolding()) {
        burstTimer = 300.0f;
        podTimer = 600.0f;
    } else {
        burstTimer -= timeScale;
        if (burstTimer <= 0.0f) {
            burstTimer = 150.0f;
            SpawnGroundBurst();
        }
        podTimer -= timeScale;
        if (podTimer <= 0.0f) {
            podTimer = 600.0f;
            SpawnPods();
        }
    }
    // Last in the frame, so the 300 that a fall writes to burstTimer is not overwritten by the
    // burst step above.
    CheckPlayerFall(0);
}

// ---- stage C's attack cycle

void em0600::StageCycleFrame()
{
    // Run first by the five actions of the cycle. It makes the body itself targetable again, which
    // the stage loops had turned off, and raises noPhaseCheck anew in every call.
    flags.fetch_or(kFlagTargetable);
    noPhaseCheck = 1;
    CheckPlayerFall(1);
}

// The hub of the cycle: the attacks return here when their motions end. With a player present it
// picks the next action in its very first call; without one it stays and plays its own motion.
void em0600::ActStageLeave()
{
    StageCycleFrame();
    if (step == 0) {
        PlayBody(0x20f, -1, 0.0f);
        PlayLimbMotion(14);
        // StageCycleFrame has already run in this call, so the cleared cooldown takes effect from
        // the next fall check.
        fallCooldown = 0.0f;
        step = 1;
    }
    motion.Update();
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4& c = gPlayer->centre;
    const float dx = c.x - Position().x, dz = c.z - Position().z;
    // Height is ignored: the player's centre must be within 10 of the body on the ground plane.
    // With dx 6 and dz 7 the sum is 85 and the arm is offered; with 8 and 7 it is 113 and one of
    // two attacks is drawn at even odds.
    if (dx * dx + dz * dz < 100.0f)
        StartAction(kActArmOffer);
    else if (random.RangeFloat(0.0f, 1.0f) > 0.5f)
        StartAction(kActGroundBurst);
    else
        StartAction(kActSectorStrike);
}

// One burst for each rise of the sequence's flag 6. flagLatch holds the flag of the previous call,
// so readings of 0, 1, 1, 0, 1 spawn at the second and the fifth call, not the third.
void em0600::ActGroundBurst()
{
    StageCycleFrame();
    if (step == 0) {
        PlayBody(0x13a, 0, 0.0f);
        PlayLimbMotion(15);
        flagLatch = 0;
        step = 1;
    }
    const int ended = motion.Update();
    const int flag6 = motion.seq.TestFlagA(6);
    if (flag6 != 0 && flagLatch == 0)
        SpawnGroundBurst();
    flagLatch = flag6;
    if (ended != 0)
        StartAction(kActStageLeave);
}

void em0600::ActSectorStrike()
{
    StageCycleFrame();
    if (step == 0) {
        PlayBody(0x13b, 0, 0.0f);
        PlayLimbMotion(16);
        // The latch is shared with the ground burst action, so it is cleared on entry; a 1 left
        // over from there would swallow the first strike.
        flagLatch = 0;
        step = 1;
    }
    const int ended = motion.Update();
    const int flag6 = motion.seq.TestFlagA(6);
    if (flag6 != 0 && flagLatch == 0)
        SpawnSectorStrike(1);
    flagLatch = flag6;
    if (ended != 0)
        StartAction(kActStageLeave);
}

// Both conditions must hold in the same call. The flag is the one left by the latest motion
// update, so a grab requested outside that part of the motion does not start the shake.
void em0600::CheckGrabLowExit()
{
    if (motion.seq.TestFlagA(6) != 0 && grabRequest != 0)
        StartAction(kActArmShake);
}

void em0600::ActArmOffer()
{
    StageCycleFrame();
    // Raised again in every call of this action, so the window stays open for the whole offer.
    grabWindow = 1;
    if (step == 0) {
        PlayBody(0x13c, 0, 0.0f);
        PlayLimbMotion(17);
        step = 1;
    }
    if (motion.Update() != 0)
        StartAction(kActStageLeave);
}

// The grab window is open from the start until the sequence first shows flag 6. grabFlag then
// stays 0, so the window is not raised again even if the flag drops before the motion ends.
void em0600::ActArmShake()
{
    StageCycleFrame();
    if (step == 0) {
        PlayBody(0x13d, 0, 0.0f);
        PlayLimbMotion(18);
        grabFlag = 1;
        step = 1;
    }
    const int ended = motion.Update();
    if (motion.seq.TestFlagA(6) != 0)
        grabFlag = 0;
    if (grabFlag != 0)
        grabWindow = 1;
    if (ended != 0)
        StartAction(kActStageLeave);
}

// ---- the colliders

void em0600::CreateColliders()
{
    // Slot 0 serves stages A and B, slot 1 stage C, and the latter pushes straight up. Both start
    // disabled and SwitchColliders turns them on; a slot that could not be created stays null and
    // is skipped there.
    for (int i = 0; i < 2; ++i) {
        colliders[i] = cColliderSet::CreateBoneSphere(&hitOwner, -1, 300.0f, 1, 0);
        if (colliders[i] == nullptr)
            continue;
        if (i == 1)
            colliders[i]->SetPushDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f));
        colliders[i]->DisableChain();
    }
}

// Returns a bit mask over the two slots: 1 is slot 0, 2 is slot 1. Stages A and B win over C
// unless slowCue is set: with A and C both up the result is 1, and with slowCue also set it is 2.
int em0600::CollidersOn(int inA, int inB, int inC, int slowCue)
{
    if ((inA != 0 || inB != 0) && slowCue == 0)
        return 1;
    return inC != 0 ? 2 : 0;
}

void em0600::SwitchColliders()
{
    const int on = CollidersOn(stageA, stageB, stageC, cameraCueSlow);
    for (int i = 0; i < 2; ++i) {
        if (colliders[i] == nullptr)
            continue;
        if ((on & (1 << i)) != 0)
            colliders[i]->EnableChain();
        else
            colliders[i]->DisableChain();
    }
}

// ---- the rim bounce

int em0600::BounceRecordFor(cGameObj& player, float heading)
{
    // Tests run from cheap to costly, and the first record to pass them all is taken in table
    // order, not the nearest one.
    const D3DXVECTOR4& c = player.centre;
    const float dP = std::sqrt(ArenaSphere::DistanceSq(c));
    for (int i = 0; i < static_cast<int>(std::size(st::pts::kBounces)); ++i) {
        const D3DXVECTOR4 a = st::V4(st::pts::kBounces[i].a), b = st::V4(st::pts::kBounces[i].b);
        if (std::fabs(std::sqrt(ArenaSphere::DistanceSq(a)) - dP) > 3.0f)
            continue;
        const float toA = st::Distance(c, a);
        if (toA > 16.0f)
            continue;
        if (toA > 4.0f) {
            const D3DXVECTOR3 u = em0600Shared::Normalised(D3DXVECTOR3(c.x - a.x, c.y - a.y, c.z - a.z));
            const D3DXVECTOR3 v = em0600Shared::Normalised(D3DXVECTOR3(b.x - a.x, b.y - a.y, b.z - a.z));
            // The player must not lie behind point a as seen from b. Within 4 of a the direction
            // from a is too short to judge by, so this test is left out there.
            if (u.x * v.x + u.y * v.y + u.z * v.z < 0.0f)
                continue;
        }
        const float toward = player.GetAngleToPos(b);
        // The heading may differ from the bearing to b by up to 60 degrees either way. The
        // difference is wrapped, so headings on both sides of the half turn compare correctly.
        if (std::fabs(WrapAngle(toward - heading)) <= st::kSixtyDegrees)
            return i;
    }
    return -1;
}

// Active in stages A and B alone. The landing point b is packed into the command's value, so the
// player needs no access to the table.
void em0600::BouncePlayerOffRim()
{
    if ((stageA == 0 && stageB == 0) || summonActive != 0 || gPlayer == nullptr || !st::PlayerGrounded() ||
        GameFlags::Test(em0600Shared::kFightWord, st::kNoDrops))
        return;
    const int i = BounceRecordFor(*gPlayer, st::PlayerHeading());
    if (i < 0)
        return;
    const st::pts::cPoint& b = st::pts::kBounces[i].b;
    ObjCommandQueue::Push(gPlayer, kPlayerEm0600Bounce, PlayerPackPoint(b.x, b.y, b.z));
    ++bounces;
}

// ---- the spawners

void em0600::SpawnRimRing()
{
    // The table's points are first moved onto the sphere, and the frame is taken at the moved
    // point so that it fits the place where the object stands.
    for (const st::pts::cPoint& p : st::pts::kRimRing) {
        const D3DXVECTOR4 at = ArenaSphere::Project(st::V4(p), ArenaSphere::kRadius);
        SpawnEt0003(st::kRimRingType, at, st::Upright(at));
    }
}

void em0600::SpawnRimPosts()
{
    for (const st::pts::cPair& post : st::pts::kPosts) {
        const D3DXVECTOR4 at = st::V4(post.a);
        const D3DXMATRIX r = st::Upright(at);
        // The yaw of (position - second point) in the post's frame.
        const D3DXVECTOR3 d(post.a.x - post.b.x, post.a.y - post.b.y, post.a.z - post.b.z);
        // Dot products with the frame's x and z axes. An offset along its z axis gives lx 0 and a
        // yaw of 0; one along its x axis gives a quarter turn.
        const float lx = d.x * r._11 + d.y * r._12 + d.z * r._13;
        const float lz = d.x * r._31 + d.y * r._32 + d.z * r._33;
        ObjSpawnInfo spawn;
        spawn.variant = st::kPostVariant;
        spawn.position = at;
        spawn.rotation = r;
        spawn.angles[1] = std::atan2(lx, lz);
        if (cObj* o = ObjManager::Create(kGm00d0, &spawn, -1))
            o->Deactivate();
    }
}

void em0600::SpawnRimSentries()
{
    for (const st::pts::cPoint& p : st::pts::kSentries) {
        ObjSpawnInfo spawn;
        spawn.position = st::V4(p);
        spawn.rotation = st::Upright(spawn.position);
        // Turns the sentry toward the vertical axis through the origin. At x 30, z 0 this is
        // atan2(-30, 0), a quarter turn to the negative side.
        spawn.angles[1] = std::atan2(-p.x, -p.z);
        spawn.spawnWordA = 1;
        ObjManager::Create(kEm060b, &spawn, -1);
    }
}

void em0600::SpawnCentreBursts()
{
    const D3DXVECTOR4& c = ArenaSphere::ArenaCentre();
    for (const st::pts::cPoint& p : st::pts::kRimRing) {
        // All the bursts start at the centre. Each direction runs from its ring point to the
        // centre, so the burst faces away from the point it was made for.
        const D3DXVECTOR3 to = em0600Shared::Normalised(D3DXVECTOR3(c.x - p.x, c.y - p.y, c.z - p.z));
        D3DXMATRIX turn;
        MatrixTurnToward(&turn, D3DXVECTOR3(0.0f, 1.0f, 0.0f), to, D3DXVECTOR3(0.0f, 0.0f, 1.0f), 1.0f, st::kPi);
        SpawnEt0003(st::kCentreBurstType, c, turn);
    }
}

void em0600::RetireSetPieces()
{
    for (cObjRef& s : setPieces)
        RetireChild(s);
}

void em0600::SpawnSetPieces(int layout)
{
    // The old pieces go first because the layouts fill different slots: layout 0 uses 1 to 4 and
    // layout 1 uses 0, 1, 2 and 4. Overwriting alone would leave the piece in slot 3 standing.
    RetireSetPieces();
    struct cPiece {
        std::uint32_t id;
        int variant, slot;
    };
    static constexpr cPiece kLayouts[2][4] = {
        {{kGm055f, 0, 4}, {kGm055e, 1, 1}, {kGm055e, 2, 2}, {kGm055e, 3, 3}},
        {{kGm055f, 1, 4}, {kGm055e, 4, 0}, {kGm055e, 5, 1}, {kGm055e, 6, 2}},
    };
    for (const cPiece& p : kLayouts[layout != 0 ? 1 : 0]) {
        ObjSpawnInfo spawn;
        spawn.variant = p.variant;
        spawn.position = Position();
        cObj* o = ObjManager::Create(p.id, &spawn, -1);
        if (o == nullptr)
            continue;
        // The flag tells whether the created object is a cGameObj, so it must be tested before the
        // static_cast, which checks nothing itself.
        if ((o->flags.load() & kFlagGameObj) != 0)
            static_cast<cGameObj*>(o)->AttachToBone(this, -1);
        setPieces[p.slot].Set(o);
    }
}

namespace {

// The drop's point on the floor under p (a query from 1 toward the centre
// to 1 away from it); false without a hit.
bool DropPoint(const D3DXVECTOR4& p, const D3DXMATRIX& r, D3DXVECTOR4* out)
{
    const D3DXVECTOR4 a(p.x + r._21, p.y + r._22, p.z + r._23, 1.0f);
    const D3DXVECTOR4 b(p.x - r._21, p.y - r._22, p.z - r._23, 1.0f);
    return ColQueryThreadSegmentPos(out, a, b, 0, 0, nullptr) != 0;
}

} // namespace

// dropsAsked counts the attempts made with a player present and drops the ones that found a floor,
// so their difference is the number of misses.
void em0600::SpawnDrop(int kind, int exact)
{
    if (gPlayer == nullptr)
        return;
    ++dropsAsked;
    const D3DXVECTOR4 p = st::Scattered(random, gPlayer->Position(), exact);
    const D3DXMATRIX r = st::Upright(p);
    D3DXVECTOR4 at;
    if (!DropPoint(p, r, &at)) {
        HwDebugPrint("[em0600] drop %c: no floor under the point\n", kind == 0 ? 'A' : 'B');
        return;
    }
    SpawnEt0003(kind == 0 ? st::kDropAType : st::kDropBType, at, r);
    ++drops;
}

void em0600::SpawnRimFlare(int exact)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 p = st::Scattered(random, gPlayer->Position(), exact);
    const D3DXVECTOR4 rim = ArenaSphere::Project(p, ArenaSphere::kRadius);
    const D3DXMATRIX r = st::Upright(rim);
    // The flare is raised by 30 along the up axis, from the sphere's surface toward the arena's
    // centre.
    SpawnEt0003(st::kRimFlareType, D3DXVECTOR4(rim.x + r._21 * 30.0f, rim.y + r._22 * 30.0f, rim.z + r._23 * 30.0f, 1.0f),
                r);
}

void em0600::SpawnGroundBurst()
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& r = gPlayer->RotationMatrix();
    const D3DXVECTOR4& c = gPlayer->centre;
    const D3DXVECTOR4 a(c.x + r._21, c.y + r._22, c.z + r._23, 1.0f);
    const D3DXVECTOR4 b(c.x - r._21 * 5.0f, c.y - r._22 * 5.0f, c.z - r._23 * 5.0f, 1.0f);
    // The point starts at the lower end, 5 below the player's centre, because the query's result
    // is not tested here and the burst is spawned either way. The line follows the player's own up
    // axis, not the world's.
    D3DXVECTOR4 at = b;
    ColQueryThreadSegmentPos(&at, a, b, 0, 0, nullptr);
    SpawnEt0003(st::kGroundBurstType, at, r);
}

// Snaps a bearing to the middle of one of eight sectors of 45 degrees. For 10 degrees, (10 + 180)
// / 45 is 4.2, so sector 4, and -180 + 4.5 * 45 gives 22.5. The clamp covers a bearing of exactly
// +180, which would otherwise give sector 8.
float em0600::SectorStrikeAngle(float bearing)
{
    constexpr float kEighth = st::kPi / 4.0f;
    int i = static_cast<int>(std::floor((WrapAngle(bearing) + st::kPi) / kEighth));
    i = i < 0 ? 0 : i > 7 ? 7 : i;
    return -st::kPi + (static_cast<float>(i) + 0.5f) * kEighth;
}

void em0600::SpawnSectorStrike(int variant)
{
    if (gPlayer == nullptr)
        return;
    const float yaw = WrapAngle(Angles().y + SectorStrikeAngle(GetAngleToPos(gPlayer->centre)));
    const D3DXVECTOR4& p = Position();
    // The stage C loop passes variant 0 and gets type 6; the attack cycle passes 1 and gets type
    // 7. Both start 50 below the body.
    SpawnEt0003(variant != 0 ? 7 : 6, D3DXVECTOR4(p.x, p.y - 50.0f, p.z, 1.0f), RotationMatrix(), yaw);
}
