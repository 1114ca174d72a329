// em0600's action tables, its decision from the idle and the body's own
// actions: the idle turn (0), the arm cycle (3), the front blast (4), the
// pod launch (5) and the summon (6) with its event machine that rains set
// pieces and slows the world; the turn toward the player, the leash that
// keeps the player inside the arena, and the queries the camera reads.
// Actions 1, 2 and 7-30 are in em0600Assaults.cpp, em0600Stages.cpp,
// em0600Capture.cpp and em0600Finale.cpp.

#include "enemy/em0600.h"
#include "enemy/em0600/ArenaSphere.h"
#include "enemy/em0600/Em0600Shared.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "esp/EspCallEffect.h"
#include "hit/ColMeshManager.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwMatrix.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/cPlayerView.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

using E = em0600;

// Indexed by action number and parallel to ActionExecTable, so both must change together. Entry 17
// is the exit of the arm offer and 23 that of the high sweep. A missing trailing initialiser would
// compile and leave a null handler.
constinit const em0600::Handler em0600::ActionCheckTable[kActionCount] = {
    &E::CheckIdle,  &E::CheckPartReady, &E::CheckPartReady, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone,      &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone,      &E::CheckNone, &E::CheckNone, &E::CheckGrabLowExit,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone,      &E::CheckNone, &E::CheckNone, &E::CheckHoldExit,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone,      &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone,
};

// The position is the action number: 0 is the idle, 19 the capture's start, 30 the finale.
// Inserting an entry in the middle renumbers all that follow.
constinit const em0600::Handler em0600::ActionExecTable[kActionCount] = {
    &E::ActIdle,         &E::ActPairAssault,  &E::ActTrioAssault,   &E::ActArmCycle,      &E::ActFrontBlast,
    &E::ActPodLaunch,    &E::ActSummon,       &E::ActStageAEnter,   &E::ActStageA,        &E::ActStageBEnter,
    &E::ActStageB,       &E::ActStageCEnter,  &E::ActStageC,        &E::ActStageCReturn,  &E::ActStageLeave,
    &E::ActGroundBurst,  &E::ActSectorStrike, &E::ActArmOffer,      &E::ActArmShake,      &E::ActCaptureStart,
    &E::ActHold,         &E::ActRelease,      &E::ActHoldSweepLow,  &E::ActHoldSweepHigh, &E::ActHoldSlam,
    &E::ActThrow,        &E::ActStagger,      &E::ActStaggerHit,    &E::ActPhaseDrop,     &E::ActThrowRecoil,
    &E::ActFinale,
};

namespace em0600Decide {

constexpr float kPi = 3.1415927f;
constexpr float kHalfDegree = 0.008726646f, kThirtyDegrees = 0.5235988f;
constexpr float kFacing = 0.9f;
// The player is sent back to 60 but just once beyond 61; the gap of 1 keeps a player resting at
// the limit from being moved again and again.
constexpr float kLeashOut = 61.0f, kLeashTo = 60.0f;
// The square of 59, for comparison with a squared distance.
constexpr float kSlowEndSq = 3481.0f;
constexpr std::uint32_t kLeashOff = 0x40000000u;
constexpr int kFrontBlastType = 32;
constexpr std::uint32_t kMinionsA[3] = {0x5055a, 0x5055b, 0x5055c};
constexpr std::uint32_t kMinionsB[3] = {0x5056d, 0x5056e, 0x5056f};
constexpr std::uint32_t kSceneBank = 0xF5A0;

// An offset in the body's frame and three angles in radians that SpawnMinion adds to the body's
// own.
struct cSlot {
    float x, y, z, ax, ay, az;
};
constexpr cSlot kSlots[16] = {
    {-1, 8, 0, 1.0472f, 0, 0},       {0, 19, 7, 2.7925f, 0, 0},         {4, 14, 3, 0.6981f, 0, 2.0944f},
    {-7, 14, 2, 0.6981f, 0, -1.7453f}, {0, -7, 14, 0.8727f, 0, 0},       {0, 24, 22, 2.9671f, 0, 0},
    {-14, -3, 10, 1.0472f, 0, -0.5236f}, {14, -3, 10, 1.0472f, 0, 0.5236f}, {0, -16, 28, 0.1745f, 0, 0},
    {0, 25, 36, -2.9671f, 0, 0},     {18, -12, 21, 0.5236f, 0, 0.5236f}, {-18, -12, 21, 0.5236f, 0, -0.5236f},
    {0, -15, 43, -0.5236f, 0, 0},    {0, 19, 48, -2.2689f, 0, 0},       {13, -17, 36, 0, 0, 0.3491f},
    {-13, -17, 36, 0, 0, -0.3491f},
};
// Ten places from kSlots plus 16, which has no row in that table: SpawnMinion works it out from
// the player's position.
constexpr int kRainSlots[] = {0, 4, 6, 7, 8, 10, 11, 12, 14, 15, 16};

using em0600Shared::Local;
using em0600Shared::Normalised;
using em0600Shared::Rumble;

} // namespace em0600Decide

namespace dc = em0600Decide;

int em0600::Difficulty()
{
    return em0600Shared::Difficulty();
}

int em0600::PlayBody(int number, int seq, float blend, std::uint32_t playFlags)
{
    return Motions().Play(motion, number, seq, blend, timeScale, playFlags);
}

// While the captive slot is filled no new action is chosen, which leaves the course to the
// capture's own actions.
void em0600::CheckIdle()
{
    if (captive.Get() == nullptr)
        ChooseAction();
}

// em0600::ChooseAction. Out: 1 when it set an action (the stage entries
// first, then, facing the player, the arm cycle, pods, front blast or a
// part assault).
int em0600::ChooseAction()
{
    if (gPlayer == nullptr)
        return 0;
    // With no health left the sole choice is a return to the idle, and the return value is 1 just
    // on the call that makes the change.
    if (hp <= 0) {
        if (action != kActIdle) {
            StartAction(kActIdle);
            return 1;
        }
        return 0;
    }
    // frontBlastCooldown, set to 600 when the blast spawns, holds back all choices below, the
    // stage entries included, and not just another blast.
    if (captive.Get() != nullptr || frontBlastCooldown > 0.0f)
        return 0;
    const bool anyStage = stageA != 0 || stageB != 0 || stageC != 0;
    if (!anyStage) {
        // The stage entries skip the facing test and the random rolls. stageProgress moves on
        // before the action starts, so each entry is begun once from here: 1 leads to stage B, 2
        // to stage C, and 3 matches neither.
        if (stageProgress == 1) {
            stageProgress = 2;
            StartAction(kActStageBEnter);
            return 1;
        }
        if (stageProgress == 2) {
            stageProgress = 3;
            StartAction(kActStageCEnter);
            return 1;
        }
    }
    const D3DXMATRIX& m = RotationMatrix();
    const D3DXVECTOR3 forward = dc::Normalised(D3DXVECTOR3(m._31, m._32, m._33));
    const D3DXVECTOR4& c = gPlayer->centre;
    const D3DXVECTOR3 to = dc::Normalised(D3DXVECTOR3(c.x - Position().x, c.y - Position().y, c.z - Position().z));
    const float dot = forward.x * to.x + forward.y * to.y + forward.z * to.z;
    // Written as a negated comparison, so a dot product that is not a number also ends in no
    // action. A running stage stops the choice here as well.
    if (!(dot > dc::kFacing && !anyStage))
        return 0;
    ++decisions;
    float r = random.RangeFloat(0.0f, 1.0f);
    // lastPick is 0 for the arm cycle, 1 for the pods, 2 for the front blast, 3 and 4 for the
    // assaults. The first three cannot be picked twice running. A roll of 0.8 with lastPick 3 and
    // armCooldown at 0 starts the arm cycle; with lastPick 0 it falls through to the pods.
    if (r > 0.75f && lastPick != 0 && armCooldown <= 0.0f) {
        armCooldown = 300.0f;
        StartAction(kActArmCycle);
        lastPick = 0;
        return 1;
    }
    if (phase <= 3 && lastPick != 1) {
        // A fresh roll, drawn just when phase and lastPick allow the pods. Moving the draw outside
        // the test would shift the random numbers that later choices get.
        r = random.RangeFloat(0.0f, 1.0f);
        if (r > 0.5f && podCooldown <= 0.0f) {
            podCooldown = 1800.0f;
            StartAction(kActPodLaunch);
            lastPick = 1;
            return 1;
        }
    }
    const int d = Difficulty();
    // The front blast needs a difficulty from 2 to 4 and at least one step of stageProgress.
    // launchCooldown spaces the picks and is separate from frontBlastCooldown, which is set at the
    // spawn.
    if (d >= 2 && d <= 4 && lastPick != 2) {
        r = random.RangeFloat(0.0f, 1.0f);
        if (r > 0.5f && stageProgress > 0 && launchCooldown <= 0.0f) {
            launchCooldown = 1800.0f;
            StartAction(kActFrontBlast);
            lastPick = 2;
            return 1;
        }
    }
    // The fallback has no cooldown and alternates by the counter's old value: 0 gives the pair
    // assault, 1 the trio, 2 the pair again. So a call that gets this far does set an action.
    const int old = pickCounter++;
    if ((old & 1) != 0) {
        StartAction(kActTrioAssault);
        lastPick = 3;
    } else {
        StartAction(kActPairAssault);
        lastPick = 4;
    }
    return 1;
}

void em0600::ActIdle()
{
    if (step == 0) {
        PlayBody(0x000, -1, 0.0f);
        PlayLimbMotion(0);
        PlayOverlay(0x906);
        ++step;
    }
    motion.Update();
    cameraCueIdle = 1;
    // At most half a degree per update at timeScale 1, so a moving player can get out of the
    // boss's facing.
    TurnTowardPlayer(0.1f, dc::kHalfDegree);
}

// Turns the body towards a target by up to maxStep, scaled by timeScale. The aim is measured from
// ArenaCentre, not from the body's position. With a live captive the target changes and a second
// turn brings the body's up axis round; callers use the same call in both cases.
void em0600::TurnTowardPlayer(float rate, float maxStep)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4& c = gPlayer->centre;
    D3DXVECTOR3 aim(c.x - ArenaCentre.x, c.y - ArenaCentre.y, c.z - ArenaCentre.z);
    cGameObj* held = cLinkedPartnerOps::LiveObject(captive);
    const D3DXMATRIX& m = RotationMatrix();
    if (held != nullptr) {
        // The captive's point 100 below its origin; a player standing on it
        // turns the body by the level offset from the root bone instead.
        const D3DXMATRIX& h = held->RotationMatrix();
        const D3DXVECTOR4& at = held->Position();
        // Row 2 is the captive's up axis, so this is a point 100 down its own vertical. A captive
        // at (0, 60, 0) standing upright gives (0, -40, 0).
        aim = D3DXVECTOR3(at.x - 100.0f * h._21 - ArenaCentre.x, at.y - 100.0f * h._22 - ArenaCentre.y,
                          at.z - 100.0f * h._23 - ArenaCentre.z);
        const cModelNode* root = GetBone(0);
        if (root != nullptr && ColMeshManager::IsStandingOn(&gPlayer->colOwner, &held->colOwner) != 0) {
            const D3DXVECTOR3 d(c.x - root->world._41, c.y - root->world._42, c.z - root->world._43);
            // Only the body's x and z parts of the offset are kept and turned back to world space.
            // Dropping the y part keeps a player standing on the captive from pitching the body up
            // or down.
            const float lx = d.x * m._11 + d.y * m._12 + d.z * m._13;
            const float lz = d.x * m._31 + d.y * m._32 + d.z * m._33;
            aim = D3DXVECTOR3(lx * m._11 + lz * m._31, lx * m._12 + lz * m._32, lx * m._13 + lz * m._33);
        }
    }
    // A target within 1 unit gives no reliable direction, and a zero vector could not be
    // normalised. The roll towards the captive is skipped as well.
    if (std::sqrt(aim.x * aim.x + aim.y * aim.y + aim.z * aim.z) < 1.0f)
        return;
    const D3DXVECTOR3 forward(m._31, m._32, m._33);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, forward, dc::Normalised(aim), D3DXVECTOR3(m._21, m._22, m._23), rate,
                     maxStep * timeScale);
    D3DXMATRIX out;
    // The turn is multiplied after the current rotation, so it acts about world axes. m is a
    // reference to the body's live matrix, so the result is built in a separate matrix and stored
    // at the end.
    D3DXMatrixMultiply(&out, &m, &turn);
    if (held != nullptr) {
        // The body's up follows the captive's forward axis.
        const D3DXMATRIX& h = held->RotationMatrix();
        D3DXMATRIX roll;
        // Starts from the already turned axes in out, so the order matters: the aim comes first
        // and the roll works on its result.
        MatrixTurnToward(&roll, D3DXVECTOR3(out._21, out._22, out._23), dc::Normalised(D3DXVECTOR3(h._31, h._32, h._33)),
                         D3DXVECTOR3(out._31, out._32, out._33), rate, maxStep * timeScale);
        D3DXMATRIX rolled;
        D3DXMatrixMultiply(&rolled, &out, &roll);
        out = rolled;
    }
    SetRotationMatrix(out);
    // The inverse rotation has to be rebuilt after each SetRotationMatrix, or code reading it
    // would still see the former facing.
    RebuildInverseRotation();
}

// Drops the present rotation and turns the body at once from +z to the direction in which the
// player lies as seen from ArenaCentre. A player within 1 unit of the centre gives no direction,
// so the body then keeps the identity rotation.
void em0600::ResetRotationFacingCentre()
{
    if (gPlayer == nullptr)
        return;
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetRotationMatrix(identity);
    RebuildInverseRotation();
    // The player gets the boss's serial and not a pointer, through the queue like the other player
    // commands here.
    ObjCommandQueue::Push(gPlayer, kPlayerTakeBossFrame, static_cast<std::int32_t>(serial));
    const D3DXVECTOR4& p = gPlayer->Position();
    D3DXVECTOR3 off(p.x - ArenaCentre.x, p.y - ArenaCentre.y, p.z - ArenaCentre.z);
    if (std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z) >= 1.0f) {
        D3DXMATRIX turn;
        MatrixTurnToward(&turn, D3DXVECTOR3(0.0f, 0.0f, 1.0f), dc::Normalised(off), D3DXVECTOR3(0.0f, 1.0f, 0.0f),
                         1.0f, dc::kPi);
        SetRotationMatrix(turn);
        RebuildInverseRotation();
        UpdateMatrices();
    }
}

// em0600::KeepPlayerInArena: a player farther than 61 from the centre is
// put back at 60 (through its queue); off while the events run, the player
// is attached, the boss is inactive or in stage C.
void em0600::KeepPlayerInArena()
{
    if (GameFlags::Test(em0600Shared::kAppWord, dc::kLeashOff) || gPlayer == nullptr || gPlayer->IsAttached() != 0 ||
        IsActive() == 0 || stageC != 0)
        return;
    // Compares squares, 61 by 61 being 3721, and so needs no root. A player at 60.5 is left alone;
    // one at 62 is sent the command with 60.
    if (ArenaSphere::DistanceSq(gPlayer->Position()) <= dc::kLeashOut * dc::kLeashOut)
        return;
    ObjCommandQueue::Push(gPlayer, kPlayerArenaLeash, PlayerCommandFloat(dc::kLeashTo));
    ++leashes;
}

// ---- action 3: the arm cycle

void em0600::ActArmCycle()
{
    GameFlags::SetBits(em0600Shared::kFightWord, em0600Shared::kArmCycleBit);
    // Cleared at the top of each update and raised again at the bottom for the exposed steps, so
    // the flag cannot outlast them, even on the early return to the idle.
    flags.fetch_and(~kFlagTargetable);
    const auto playArm = [this](int number, int effect) {
        // The first and last motions use sequence 0; the two between use sequence 1 when
        // playerModeFlag is set. A negative effect number means no effect.
        const int k = number == 0x10e || number == 0x10f ? 0 : playerModeFlag != 0 ? 1 : 0;
        PlayBody(number, k, 0.0f);
        if (effect >= 0)
            EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, effect, &timeScaleHandle, this,
                                           em0600Shared::kNoKey, nullptr, 0x80000000u);
        ++step;
    };
    // Read before this update advances the motion, so it reports the state left by the previous
    // update. A motion started by playArm is therefore judged from the next update on.
    const int ended = motion.GetEnded();
    switch (step) {
    case 0:
        turnFlag = 1;
        // Sampled once at the start, so the sequences and the turning speed stay the same through
        // the cycle even if the player's mode changes midway.
        playerModeFlag = gPlayer != nullptr && gPlayer->mode == 4 ? 1 : 0;
        playArm(0x10e, -1);
        break;
    case 2: playArm(0x110, 10); break;
    case 4: playArm(0x111, 11); break;
    case 6: playArm(0x10f, 12); break;
    case 1:
    case 3:
    case 5:
        if (ended != 0)
            ++step;
        break;
    case 7:
        secondVolumeArmed = 1;
        if (ended != 0) {
            StartAction(kActIdle);
            return;
        }
        break;
    default: break;
    }
    motion.Update();
    // Sequence flag 6 switches the camera cue from turning to the part for the rest of the cycle,
    // as turnFlag is set again just at step 0.
    if (motion.seq.TestFlagA(6) != 0)
        turnFlag = 0;
    if (turnFlag != 0)
        cameraCueTurn = 1;
    else
        cameraCuePart = 1;
    if (motion.seq.TestFlagA(3) != 0 && gPlayer != nullptr) {
        // In player mode 4 the turn is limited to half a degree per update, otherwise to 30
        // degrees, both at timeScale 1.
        if (playerModeFlag != 0)
            TurnTowardPlayer(0.02f, dc::kHalfDegree);
        else
            TurnTowardPlayer(0.3f, dc::kThirtyDegrees);
    }
    // playArm has already moved step on, so the target is up on the same update that starts the
    // motion. Step 5 uses bone 18 with the x offset mirrored; steps 3 and 7 share bone 12.
    if (step == 3 || step == 7 || step == 5) {
        lockOnBone = subAimBone = step == 5 ? 18 : 12;
        lockOnOffset = subAimOffset = D3DXVECTOR4(step == 5 ? 1.2f : -1.2f, -0.2f, 0.0f, 1.0f);
        flags.fetch_or(kFlagTargetable);
        aimFloatA = 1.5f;
    }
}

// ---- action 4: the front blast

void em0600::ActFrontBlast()
{
    flags.fetch_and(~kFlagTargetable);
    PushLimbs(Em0600Commands::kTargetable, 1);
    if (step == 0) {
        PlayBody(0x101, 0, 0.0f);
        PlayLimbMotion(28);
        EspManager::CallEffect(&motionEffects.effectC, kOwner, 37, &timeScaleHandle, this, nullptr, nullptr,
                               em0600Shared::kNoKey, nullptr, 0);
        ++step;
    }
    if (motion.Update() != 0) {
        StartAction(kActIdle);
        return;
    }
    // The cooldown doubles as a latch: spawning sets it to 600, so the flag staying up on later
    // updates does not make a second blast.
    if (motion.seq.TestFlagA(6) != 0 && frontBlastCooldown <= 0.0f) {
        SpawnFrontBlast();
        frontBlastCooldown = 600.0f;
    }
    PushLimbs(Em0600Commands::kLockFlags, 0);
}

void em0600::SpawnFrontBlast()
{
    // Placed 60 ahead along the body's z axis, with its up axis turned to the arena centre so that
    // it fits the curved surface.
    const D3DXVECTOR4 at = dc::Local(*this, 0.0f, 0.0f, 60.0f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SpawnEt0003(dc::kFrontBlastType, at, ArenaSphere::UpTowardCentre(identity, at));
    ++blastsMade;
    HwDebugPrint("[em0600] front blast\n");
}

// ---- action 5: the pod launch

void em0600::ActPodLaunch()
{
    flags.fetch_and(~kFlagTargetable);
    if (step == 0) {
        PlayBody(0x13e, 0, 0.0f, 16);
        PlayLimbMotion(0);
        PlayOverlay(0x906);
        EspManager::CallEffect(&motionEffects.effectC, kOwner, 45, &timeScaleHandle, this, nullptr, nullptr,
                               em0600Shared::kNoKey, nullptr, 0);
        // A zero timer lets the first pod go on the first update with flag 6 up. At timeScale 1
        // the next two follow 15 and 30 updates later, with kinds 0, 1 and 2.
        shotTimer = 0.0f;
        shotCount = 0;
        phaseTimer = 305.0f;
        ++step;
    }
    if (motion.Update() != 0) {
        // The pod launch runs straight into the arm cycle without passing through ChooseAction, so
        // armCooldown is not set and lastPick stays at 1.
        StartAction(kActArmCycle);
        return;
    }
    if (motion.seq.TestFlagA(6) != 0) {
        shotTimer -= timeScale;
        if (shotTimer <= 0.0f) {
            shotTimer = 15.0f;
            // The timer goes on cycling while the flag is up, but shotCount stops the launches at
            // three.
            if (shotCount < 3)
                LaunchPod(shotCount++);
        }
    }
    phaseTimer -= timeScale;
    // The timer starts at 305, so the idle cue lasts about the first 60 frames and the turning cue
    // takes over below 245. Once it reaches zero the launch cue is raised in addition.
    if (phaseTimer >= 245.0f)
        cameraCueIdle = 1;
    else
        cameraCueTurn = 1;
    if (phaseTimer <= 0.0f)
        cameraCueLaunch = 1;
    TurnTowardPlayer(0.1f, dc::kHalfDegree);
}

// Spawns a pod at an offset from bone 2 and aims it at the player. The caller has already counted
// the shot, so a call that returns early for lack of a player or bone is not repeated.
void em0600::LaunchPod(int kind)
{
    if (gPlayer == nullptr)
        return;
    const cModelNode* bone = GetBone(2);
    if (bone == nullptr)
        return;
    static constexpr float kOffsets[3][3] = {{2.0f, 2.0f, 0.0f}, {1.0f, -1.5f, 0.0f}, {2.3f, 4.0f, 0.0f}};
    // The unsigned cast turns a negative kind into a large number, so one comparison sends all
    // values outside 0 to 2 to the first row.
    const float* o = kOffsets[static_cast<unsigned>(kind) < 3u ? kind : 0];
    const D3DXMATRIX& m = bone->world;
    ObjSpawnInfo spawn;
    // Row-vector transform of the offset by the bone's world matrix, its fourth row being the
    // translation, so the pod leaves from wherever the animation has put the bone.
    spawn.position = D3DXVECTOR4(o[0] * m._11 + o[1] * m._21 + o[2] * m._31 + m._41,
                                 o[0] * m._12 + o[1] * m._22 + o[2] * m._32 + m._42,
                                 o[0] * m._13 + o[1] * m._23 + o[2] * m._33 + m._43, 1.0f);
    // The body's turn, its z axis turned onto the player.
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR4& c = gPlayer->centre;
    const D3DXVECTOR3 to = dc::Normalised(
        D3DXVECTOR3(c.x - spawn.position.x, c.y - spawn.position.y, c.z - spawn.position.z));
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, D3DXVECTOR3(r._31, r._32, r._33), to, D3DXVECTOR3(r._21, r._22, r._23), 1.0f, dc::kPi);
    D3DXMatrixMultiply(&spawn.rotation, &r, &turn);
    ObjManager::Create(kEm060a, &spawn, -1);
    ++podsMade;
}

// ---- action 6: the summon

void em0600::ActSummon()
{
    flags.fetch_and(~kFlagTargetable);
    // Raised again on each update, so they are held for as long as the action runs.
    noPhaseCheck = cameraCueIdle = summonActive = 1;
    if (SlowMotionManager::IsRunning() != 0)
        cameraCueSlow = 1;
    switch (step) {
    case 0:
        ResetRotationFacingCentre();
        PlayBody(0x130, 0, 0.0f);
        CameraObjectRequests::AskWords(CameraObjectRequests::kBossView);
        summonEffect = parameter != 0 ? 63 : 5;
        EspManager::CallEffect(&motionEffects.effectB, kOwner, summonEffect, &timeScaleHandle, this, nullptr, nullptr,
                               em0600Shared::kNoKey, nullptr, 0);
        PlayLimbMotion(29);
        // eventHalt and hitLatch may still be up from the previous round; without this reset the
        // body would not turn in step 7 and attackSuppress would be set from the start.
        turnMode = hitLatch = eventHalt = 0;
        step = 1;
        break;
    case 1:
        hitStopLength = 2.0f;
        if (motion.GetEnded() != 0)
            step = 6;
        break;
    case 6:
        PlayBody(0x131, -1, 0.0f);
        PlayLimbMotion(32);
        turnMode = 2;
        // States 0 and 1 mean the event machine is at rest. A machine already at 2 or beyond is
        // left to finish instead of being started over.
        if (eventState < 2)
            eventState = 2;
        step = 7;
        break;
    case 7:
        // UpdateSummonEvent ends in state 0 and moves to 1 on its next call, so both values have
        // to count as finished.
        if (eventState < 2)
            step = 8;
        break;
    case 8:
        PlayBody(0x132, -1, 0.0f);
        PlayLimbMotion(33);
        step = 9;
        break;
    case 9:
        if (motion.GetEnded() != 0) {
            if (gPlayer != nullptr)
                ObjCommandQueue::Push(gPlayer, kPlayerEm0600Summon, static_cast<std::int32_t>(serial));
            // Restarts the same action and hands on its parameter, so the next round uses the same
            // effect.
            SetAction(kModeNormal, kActSummon, 0, parameter);
            return;
        }
        break;
    default: break;
    }
    motion.Update();
    dc::Rumble(*this);
    // The rain sets eventHalt, which stops the body turning, so it no longer follows the player
    // after the set pieces are placed.
    if (eventHalt != 0)
        turnMode = 0;
    if (turnMode == 2)
        TurnTowardPlayer(1.0f, dc::kPi);
    // One active attack volume is enough, and the latch holds until the next step 0. From then on
    // attackSuppress is refreshed on each update, even after the volume has closed.
    for (int i = 0; i < kAttackVolumes && hitLatch == 0; ++i)
        if (attackVolume(i).active != 0)
            hitLatch = 1;
    if (hitLatch != 0)
        attackSuppress = 2.0f;
}

// em0600::UpdateSummonEvent: the event machine action 6 starts (state 2):
// the rain of set pieces, then the slow world (ended early once a grounded
// player stands beyond 59 from the centre).
void em0600::UpdateSummonEvent()
{
    // States 2 to 5 count down by timeScale, while 7 and 9 subtract 1 per update, so the slowed
    // world does not stretch its own duration.
    switch (eventState) {
    case 0: eventState = 1; break;
    case 2:
        // With the timer at zero, state 3 lasts a single update before state 4 starts the effect
        // and the sound.
        eventTimer = 0.0f;
        eventStep = 6;
        eventState = 3;
        break;
    case 3:
        eventTimer -= timeScale;
        if (eventTimer <= 0.0f)
            eventState = 4;
        break;
    case 4:
        eventTimer = 0.0f;
        eventStep = 0;
        EspManager::CallEffectOnObject(dc::kSceneBank, stageB != 0 ? 4 : 1, &timeScaleHandle, nullptr,
                                       em0600Shared::kNoKey, nullptr, 0);
        PlaySe(93, static_cast<int>(kOwner), 0, 0);
        eventState = 5;
        break;
    case 5:
        eventTimer -= timeScale;
        if (eventTimer > 0.0f)
            break;
        // Three beats share state 5: the rain followed by 2 frames, then a pause of 10, then the
        // start of slow motion. eventStep counts the beats and goes up after each one.
        if (eventStep == 0) {
            SetPadVibration(0, 0.7f, 0.7f, 15, 0);
            for (int slot : dc::kRainSlots)
                SpawnMinion(slot);
            // Read by ActSummon, which stops turning the body from then on.
            eventHalt = 1;
            eventTimer = 2.0f;
        } else if (eventStep == 1) {
            eventTimer = 10.0f;
        } else if (eventStep == 2) {
            SlowMotionManager::StartSound();
            SlowMotionManager::Start(0, 0x7fffffff, 0);
            SlowMotionManager::SetWindow(1200, 1200, 60);
            TimeScaleManager::SetChannelScale(7, 0.1f);
            eventState = 6;
        }
        ++eventStep;
        break;
    case 6:
        eventTimer = 60.0f;
        eventState = 7;
        break;
    case 7:
        eventTimer -= 1.0f;
        if (eventTimer <= 0.0f)
            eventState = 8;
        break;
    case 8:
        eventTimer = 1200.0f;
        eventState = 9;
        break;
    case 9: {
        if (gPlayer != nullptr && ArenaSphere::DistanceSq(gPlayer->centre) > dc::kSlowEndSq) {
            cPlayerView* view = MainPlayerView();
            // Cutting the timer to 1 makes the subtraction below reach zero, so the slow world
            // ends on this same update. A player beyond 59 who is still in the air does not end
            // it.
            if (view != nullptr && view->IsGrounded() != 0)
                eventTimer = std::min(eventTimer, 1.0f);
        }
        eventTimer -= 1.0f;
        if (eventTimer <= 0.0f) {
            if (gPlayer != nullptr)
                ObjCommandQueue::Push(gPlayer, kPlayerEndSlowState, 0);
            if (SlowMotionManager::IsRunning() != 0)
                SlowMotionManager::Stop(1, 0x7fffffff, 0);
            eventState = 0;
        } else if (SlowMotionManager::IsRunning() == 0) {
            eventState = 0;
        }
        break;
    }
    default: break;
    }
}

// Slots 0 to 15 are fixed places around the body; 16 is placed by the player and so needs one.
// Other numbers are ignored.
void em0600::SpawnMinion(int slot)
{
    if (slot < 0 || slot > 16 || (slot == 16 && gPlayer == nullptr))
        return;
    const float r = random.RangeFloat(0.0f, 1.0f);
    // Splits the roll into near thirds: 0.2 gives kind 0, 0.5 gives 1 and 0.7 gives 2.
    const int kind = r > 0.66f ? 2 : r > 0.33f ? 1 : 0;
    ObjSpawnInfo spawn;
    if (slot < 16) {
        const dc::cSlot& s = dc::kSlots[slot];
        spawn.position = dc::Local(*this, s.x, s.y, s.z);
        spawn.angles[0] = Angles().x + s.ax;
        spawn.angles[1] = Angles().y + s.ay;
        spawn.angles[2] = Angles().z + s.az;
        spawn.spawnWordA = 2;
    } else {
        const D3DXVECTOR4 top = dc::Local(*this, 0.0f, 10.0f, 0.0f);
        const D3DXVECTOR4& c = gPlayer->centre;
        const D3DXVECTOR3 d = dc::Normalised(D3DXVECTOR3(c.x - top.x, c.y - top.y, c.z - top.z));
        // Follows the line from a point 10 above the body's origin through the player's centre,
        // out to 61 from that point. With the player 40 away, the piece stands 21 behind.
        spawn.position = D3DXVECTOR4(top.x + 61.0f * d.x, top.y + 61.0f * d.y, top.z + 61.0f * d.z, 1.0f);
        // The negated direction gives a yaw that faces back along the line, towards the body.
        spawn.angles[1] = std::atan2(-d.x, -d.z);
        spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = 2.0f;
        spawn.spawnWordA = 1;
        spawn.variant = 2;
    }
    // Set A belongs to stage A; in all other cases, with no stage running as well, set B is used.
    const std::uint32_t id = stageA != 0 ? dc::kMinionsA[kind] : dc::kMinionsB[kind];
    if (ObjManager::Create(id, &spawn, -1) != nullptr)
        ++minionsMade;
}

// ---- the camera's queries

cGameObj* em0600::FindNearestLivePart()
{
    if (gPlayer == nullptr)
        return nullptr;
    const D3DXVECTOR4& c = gPlayer->centre;
    cGameObj* nearest = nullptr;
    // The square of 15, which is also the search limit: with no living part that near, the result
    // is null.
    float best = 225.0f;
    for (int k = 0; k < kLimbs; ++k) {
        em0601* l = Limb(k);
        if (l == nullptr || partHp[k] <= 0)
            continue;
        const cModelNode* b = l->GetBone(em0601::kBone);
        if (b == nullptr)
            continue;
        const float dx = b->world._41 - c.x, dy = b->world._42 - c.y, dz = b->world._43 - c.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        // Since best starts at the limit, a part exactly 15 away still counts. When two parts are
        // equally near, the one with the higher index wins.
        if (d2 <= best) {
            best = d2;
            nearest = l;
        }
    }
    return nearest;
}

// ---- the player's entries

void em0600::OnPlayerEnterAction340()
{
    if (gPlayer == nullptr)
        return;
    StartAction(kActThrow);
    throwWindow = 1;
    // A starting value that ActThrow replaces with 600 for as long as its opening motion plays.
    throwTimer = 300.0f;
}

// Starts the finale directly, whatever action is running, with finaleRequested already set when
// the action changes.
void em0600::OnPlayerEnterAction347()
{
    finaleRequested = 1;
    StartAction(kActFinale);
}
