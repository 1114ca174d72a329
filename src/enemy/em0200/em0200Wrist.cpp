// em0200's wrist phase (21-27 on the A side, 28-34 on the B side, one body
// per pair): the arm laid down with the player on its hand, the hold loop
// with its wisps, pull, rocks, exit and surface guard, the track, bend and
// fire moves, the grab and the shake that throws the player off.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "hit/ColQueryThread.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/place/PlaceAreaManager.h"
#include "player/pl0000.h"
#include "state/GameProgress.h"

#include <bit>
#include <cmath>

namespace em0200Wrist {

// An offset in one bone's own space; the bone's world matrix carries it to world space, so the
// point moves with the arm.
struct cPoint {
    int bone;
    float x, y, z;
};

// What differs between the two arms, so that one set of methods can serve both by index. first is
// the action the moves are counted from, hold the action that the down, bend and grab moves go
// back to.
struct cSide {
    int first, tag, laterTag, collisionSet, handBone, hold, wispType, wrist;
    cPoint surface[7];
};

// Index 0 is the A side and 1 the B side. The surface points mirror each other in x, and their
// order matters: WristSurfaceGuard handles the first point that passes and stops there.
constexpr cSide kSides[2] = {
    {em0200::Act::WristDownA, 28, 29, 1, 10, em0200::Act::WristHoldA, 5, 2,
     {{10, -5.0f, 12.0f, 0.0f}, {10, -5.0f, 0.0f, 0.0f}, {11, -2.0f, 0.0f, 0.0f}, {12, 0.0f, 0.0f, 0.0f},
      {13, -2.0f, 0.0f, 0.0f}, {14, -2.0f, 0.0f, 0.0f}, {15, -6.0f, -22.0f, 0.0f}}},
    {em0200::Act::WristDownB, 30, 31, 2, 35, em0200::Act::WristHoldB, 6, 3,
     {{35, 5.0f, 12.0f, 0.0f}, {35, 5.0f, 0.0f, 0.0f}, {36, 2.0f, 0.0f, 0.0f}, {37, 0.0f, 0.0f, 0.0f},
      {38, 2.0f, 0.0f, 0.0f}, {39, 2.0f, 0.0f, 0.0f}, {40, 6.0f, -22.0f, 0.0f}}},
};

// The moves of a side, by their place after the side's first action.
enum eMove : int { kDown, kHold, kTrack, kBend, kFire, kGrab, kShake };

constexpr std::uint32_t kTimedRateThousandths = 15;
// The first two are squares, compared with squared distances to spare a root: 15 units for near,
// 50 units off the hand's axis.
constexpr float kNearSq = 225.0f, kOffAxisSq = 2500.0f, kAbove = 30.0f, kBelow = -100.0f;
constexpr float kPullHard = 0.05f, kPullEasy = 0.025f;
constexpr float kWispHard = 180.0f, kWispEasy = 360.0f;
// Two buttons that have to be held together: WristGrab compares the masked value with the whole
// mask, so one of them alone counts as letting go.
constexpr std::uint32_t kKeepHeld = 0x4000u | 0x800u;
constexpr int kCameraMode = 48;
constexpr float kBendRate = 0.1f;
constexpr float kGuardReach = 20.0f;

bool Hard()
{
    return gGameProgress.difficulty >= 2;
}

using em0200Shared::DistSq;
using em0200Shared::Through;

} // namespace em0200Wrist

namespace wr = em0200Wrist;

em0200::PadHeldSource em0200::padHeldSource = nullptr;

// An installed source takes the place of the main player's view. With neither, the result is 0,
// which the grab reads as both buttons released.
std::uint32_t em0200::PadHeld()
{
    if (padHeldSource != nullptr)
        return padHeldSource();
    const cPlayerView* view = MainPlayerView();
    return view != nullptr ? view->HeldButtons() : 0u;
}

// Splits the plane around the hand into four quarters, with x flipped on the A side so that both
// hands number them alike. On side 0, x = -1, z = 0 gives angle 0 and sector 0; x = 0, z = 5 gives
// 90 degrees and sector 3. The comparisons are strict, so an exact diagonal falls through to 0.
int em0200::WispSector(float x, float z, int side)
{
    const float a = std::atan2(z, side == 0 ? -x : x);
    const float q = em0200Shared::kPi * 0.25f;
    if (a > -3.0f * q && a < -q)
        return 1;
    // This quarter straddles the jump of atan2 from 180 to -180 degrees, so it takes two tests
    // joined by an or.
    if (a < -3.0f * q || a > 3.0f * q)
        return 2;
    if (a > q && a < 3.0f * q)
        return 3;
    return 0;
}

// Gives the player's centre in the hand bone's space. On a 0 result *local is left unwritten, so
// callers must test the result before they read it.
bool em0200::PlayerInHand(int side, D3DXVECTOR4* local)
{
    const cModelNode* hand = GetBone(wr::kSides[side].handBone);
    if (gPlayer == nullptr || hand == nullptr)
        return false;
    D3DXMATRIX inverse;
    // D3DXMatrixInverse returns null for a matrix that has no inverse, and the hand then counts as
    // not found.
    if (D3DXMatrixInverse(&inverse, nullptr, &hand->world) == nullptr)
        return false;
    const D3DXVECTOR4& c = gPlayer->centre;
    *local = wr::Through(inverse, c.x, c.y, c.z);
    return true;
}

void em0200::WristTimedFloat()
{
    PlayerCommand(kPlayerBossRequest, PlayerBossRequest::Make(PlayerBossRequest::kTimedFloat, wr::kTimedRateThousandths));
}

// Keeps the player on the arm's surface, with at most one placement a call. gPlayer must not be
// null here; WristHold has returned before this call if it is.
void em0200::WristSurfaceGuard(int side)
{
    const D3DXMATRIX& root = gPlayer->Root().world;
    const D3DXVECTOR4 p = wr::Through(root, 0.0f, 1.0f, 0.0f);
    for (const wr::cPoint& s : wr::kSides[side].surface) {
        const cModelNode* bone = GetBone(s.bone);
        if (bone == nullptr)
            continue;
        const D3DXVECTOR4 b = wr::Through(bone->world, s.x, s.y, s.z);
        // A point is passed over when it is more than 15 units from the player's point or when the
        // segment between the two meets something.
        if (wr::DistSq(p, b) > wr::kNearSq || ColQueryThreadTestSegment(p, b, 0, 0, nullptr) != 0)
            continue;
        // The direction from the surface toward the player. At zero length it stays zero rather
        // than being divided by its length, and the second query then starts at the player's
        // centre.
        D3DXVECTOR3 d(p.x - b.x, p.y - b.y, p.z - b.z);
        if (D3DXVec3Length(&d) > 0.0f)
            D3DXVec3Normalize(&d, &d);
        // The second query starts 20 units beyond the centre and runs back to the surface point,
        // so it can still meet the surface when the centre itself has sunk below it.
        const D3DXVECTOR4& c = gPlayer->centre;
        const D3DXVECTOR4 from(c.x + d.x * wr::kGuardReach, c.y + d.y * wr::kGuardReach, c.z + d.z * wr::kGuardReach,
                               1.0f);
        D3DXVECTOR4 hit;
        if (ColQueryThreadSegmentPos(&hit, from, b, 0, 0, nullptr) != 0) {
            // The player stands on the surface: placed through its queue.
            PlayerCommand(kPlayerPlaceX, PlayerCommandFloat(hit.x));
            PlayerCommand(kPlayerPlaceY, PlayerCommandFloat(hit.y));
            PlayerCommand(kPlayerPlaceZ, PlayerCommandFloat(hit.z));
            ++surfacePlacements;
        }
        return;
    }
}

void em0200::WristHold(int side)
{
    const wr::cSide& s = wr::kSides[side];
    if (step == 0) {
        PlayBody(0x005, -1, 20.0f, side == 1 ? 2u : 0u);
        motion.SetLoop();
        step = 1;
        // Zeroed timers run out at the first positive time step, so the first wisps come at once,
        // and the first rocks as soon as the player is out of the near range.
        ActionScratch.timer0 = 0.0f;
        ActionScratch.timer2 = 0.0f;
    }
    motion.Update();
    const cModelNode* hand = GetBone(s.handBone);
    ActionScratch.timer0 -= timeScale;
    if (ActionScratch.timer0 <= 0.0f) {
        // The timer is set again before the player is looked up, so a spawn missed for want of a
        // player waits a whole period, 180 or 360.
        ActionScratch.timer0 = wr::Hard() ? wr::kWispHard : wr::kWispEasy;
        D3DXVECTOR4 local;
        if (PlayerInHand(side, &local))
            SpawnEm0209Pair(s.wispType, WispSector(local.x, local.z, side));
    }
    if (gPlayer == nullptr || hand == nullptr)
        return;
    const D3DXVECTOR4 origin(hand->world._41, hand->world._42, hand->world._43, 1.0f);
    // Pull and rocks work while the player is more than 15 units from the hand's origin. Nearer
    // than that the rock timer stands still and keeps its value.
    if (wr::DistSq(origin, gPlayer->centre) > wr::kNearSq) {
        AreaForceSetCenter(wr::Through(hand->world, 0.0f, 100.0f, 0.0f), wr::Hard() ? wr::kPullHard : wr::kPullEasy);
        ActionScratch.timer2 -= timeScale;
        if (ActionScratch.timer2 <= 0.0f) {
            const float r = gRandom.RangeFloat(0.0f, 1.0f);
            // The wait is 60 to 120 on the hard setting and 120 to 180 otherwise; r = 0.5 gives 90
            // or 150.
            ActionScratch.timer2 = (wr::Hard() ? 60.0f : 120.0f) + 60.0f * r;
            ThrowRocks(side);
        }
    }
    D3DXVECTOR4 local;
    // The player has left the hand when more than 50 units off its y axis, above 30 or below -100.
    // Local (30, 0, 40) gives exactly 2500 and stays, (30, 0, 41) gives 2581 and leaves. If the
    // local place can't be found, the hold goes on.
    if (PlayerInHand(side, &local) &&
        (local.x * local.x + local.z * local.z > wr::kOffAxisSq || local.y > wr::kAbove || local.y < wr::kBelow)) {
        PlayerCommand(kPlayerThrowByEnemy, 0);
        StartAction(Act::Recover, 0);
        // Returning here keeps the surface guard from placing a player who has just been thrown.
        return;
    }
    WristSurfaceGuard(side);
    WristTimedFloat();
}

// The track, bend and fire moves: a body motion with its bend layer led by
// the player's place along the forearm.
void em0200::WristBendMove(int side, int move)
{
    struct cBendRow {
        int body, layer, pose[2];
    };
    // Rows stand in the order track, bend, fire, because the index is move - kTrack. A pose of -1
    // leaves the arm's pose alone.
    static constexpr cBendRow kBendRows[3] = {{0x012, 0x013, {34, 36}}, {0x014, 0x015, {35, 37}},
                                              {0x027, 0x028, {-1, -1}}};
    const cBendRow& r = kBendRows[move - wr::kTrack];
    const wr::cSide& s = wr::kSides[side];
    if (step == 0) {
        PlayBody(r.body, 0, 20.0f, side == 1 ? 2u : 0u);
        const MotFile layer = Motions().FindMotion(r.layer);
        bendLayer = layer ? motion.AddLayer(layer, 0.0f, 0) : nullptr;
        // The weight starts at the player's present place, so the easing of the track move has no
        // jump to make up.
        bendWeight = ForearmParam(side);
        if (r.pose[side] >= 0)
            ArmPose(r.pose[side], r.pose[side]);
        step = 1;
        // The track move follows the player for 60 units of time and then keeps its last weight,
        // while bend and fire follow to the end.
        ActionScratch.timer0 = move == wr::kTrack ? 60.0f : 0.0f;
    } else if (move == wr::kTrack) {
        if (ActionScratch.timer0 > 0.0f) {
            ActionScratch.timer0 -= timeScale;
            // Moves a tenth of the gap per unit of time: weight 0.2 with the player at 0.8 becomes
            // 0.18 + 0.08 = 0.26.
            const float k = wr::kBendRate * timeScale;
            bendWeight = (1.0f - k) * bendWeight + k * ForearmParam(side);
        }
    } else {
        bendWeight = ForearmParam(side);
    }
    if (bendLayer != nullptr)
        bendLayer->weight = bendWeight;
    // The end is kept in a variable because the last frame still has to send the weight and read
    // the sequence flags before the action changes.
    const bool ended = motion.Update() != 0;
    // The B arm's layer follows the bend in 23, 30 and 24 (not 31 or the
    // fire moves).
    if (move == wr::kTrack || (move == wr::kBend && side == 0))
        if (em0200Arm* arm = Arm(1))
            ObjCommandQueue::Push(arm, em0200Arm::kCommandLayerWeight, std::bit_cast<std::int32_t>(bendWeight));
    // Overrides the tag ActWrist set earlier in the same frame, so it lasts as long as the flag is
    // up.
    if (move == wr::kTrack && SeqFlagA(6) != 0)
        stateTag = s.laterTag;
    if (move == wr::kFire && SeqFlagA(4) != 0)
        if (em0204* core = Core()) {
            StartEffect(1, core);
            StartEffect(2, core);
        }
    if (ended)
        StartAction(s.hold);
}

// Sequence flags open the windows of the grab: 4 offers the counter, 6 holds the player, 2 throws
// a player who lets go. They are tested in that order, and a hold ends the frame before the other
// exits are looked at.
void em0200::WristGrab(int side)
{
    const wr::cSide& s = wr::kSides[side];
    if (step == 0) {
        PlayBody(0x01c, 0, 20.0f, side == 1 ? 2u : 0u);
        StartMotionEffect(side == 0 ? 65 : 66, this);
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    cameraMode = wr::kCameraMode;
    if (SeqFlagA(4) != 0) {
        pl0000::OfferGrabCounter(this);
        actionPrompt = kPromptGrabCounter;
        ++actionOffers;
    }
    if (SeqFlagA(6) != 0 && gPlayer != nullptr) {
        PlayerCommand(kPlayerHoldByEnemy, 0);
        return;
    }
    // With 0x4000 held alone the masked value differs from 0x4800, so the player is thrown.
    if (SeqFlagA(2) != 0 && (PadHeld() & wr::kKeepHeld) != wr::kKeepHeld && gPlayer != nullptr) {
        PlayerCommand(kPlayerThrowByEnemy, 0);
        StartAction(Act::Recover, 0);
        return;
    }
    if (ended)
        StartAction(s.hold);
}

void em0200::WristShake(int side)
{
    // Both sides show the A side's tag.
    stateTag = wr::kSides[0].tag;
    if (step == 0) {
        PlayBody(0x01b, 0, 20.0f, side == 1 ? 2u : 0u);
        if (side == 0)
            StartMotionEffect(63, this);
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    cameraMode = wr::kCameraMode;
    // The throw costs the arm: its hit points are set to a quarter of the maximum, so 1000 would
    // become 250. The value goes through the arm's own queue.
    if (SeqFlagA(6) != 0 && gPlayer != nullptr) {
        PlayerCommand(kPlayerThrowByEnemy, 1);
        StartAction(Act::Recover, 3);
        if (em0200Arm* arm = Arm(side))
            ObjCommandQueue::Push(arm, em0200Arm::kCommandSetHp, arm->maxHp / 4);
        return;
    }
    // Reached when the motion ends without a throw; the shake then leaves the wrist phase for Idle
    // rather than going back to the hold.
    if (ended)
        StartAction(Act::Idle);
}

void em0200::ActWrist()
{
    // Action 30 is at or past 28, so it is side 1 and move 30 - 28 = 2, the track. This holds
    // while the two runs of seven follow each other in the order of eMove.
    const int side = action >= Act::WristDownB ? 1 : 0;
    const wr::cSide& s = wr::kSides[side];
    const int move = action - s.first;
    // Set ahead of the move, since the track and shake moves replace the tag with their own.
    stateTag = s.tag;
    if (move != wr::kShake)
        (side == 0 ? wristOpenA : wristOpenB) = 1;
    SetCollisionSet(s.collisionSet);
    EnableCollider(side == 0 ? kColliderArmA : kColliderArmB);
    switch (move) {
    case wr::kDown: {
        playerClock = 1;
        if (step == 0) {
            PlayBody(0x20d, 0, 0.0f, side == 1 ? 2u : 0u);
            ArmPose(side == 0 ? 32 : 33, side == 0 ? 32 : 33);
            PlatformCommand(Platform(), kPlatformPlayMotion, side == 0 ? 25 : 26);
            if (em020c* wrist = WeakPoint(s.wrist))
                wrist->flags.fetch_or(kFlagTargetable);
            step = 1;
        }
        WristTimedFloat();
        if (motion.Update() != 0)
            StartAction(s.hold);
        break;
    }
    case wr::kHold: WristHold(side); break;
    case wr::kTrack:
    case wr::kBend:
    case wr::kFire: WristBendMove(side, move); break;
    case wr::kGrab: WristGrab(side); break;
    default: WristShake(side); break;
    }
}
