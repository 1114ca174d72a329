// em0100's decisions: the ground and raised attack choices and the check
// entries of the table (the ground idle's, the cancel windows, the catch
// hold's link, the raised moves' ground tests, the platform dive's test,
// the linked sequences' steps and the air stagger's end). Squared
// distances compare as written; draws come from gRandom (the object's own
// stream in its phases).

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"

#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"

#include <cmath>

namespace em0100Decide {

constexpr float kDeg30 = 0.5235988f, kDeg45 = 0.7853982f, kDeg60 = 1.0471976f, kHalfPi = 1.5707964f;
constexpr float kStrongArmedFrames = 7200.0f;
constexpr float kHighPlayer = 15.0f;
constexpr float kNearBodyPoint = 64.0f;
constexpr int kBodyPointA = 3, kBodyPointB = 16;
constexpr float kArenaRadiusSq = 3025.0f;
constexpr float kRaisedProbeHeight = 5.0f;
constexpr std::uint32_t kGm0110 = 0x50110, kGm0111 = 0x50111, kGm0112 = 0x50112;

bool HardDifficulty()
{
    return gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4;
}

float Unit()
{
    return gRandom.RangeFloat(0.0f, 1.0f);
}

int Percent()
{
    return gRandom.RangeInt(0, 100);
}

// The player's position within 8 units of the boss's bone.
bool NearBone(em0100& boss, int id, const D3DXVECTOR4& player)
{
    const cModelNode* bone = boss.GetBone(id);
    if (bone == nullptr)
        return false;
    const float dx = player.x - bone->world._41, dy = player.y - bone->world._42, dz = player.z - bone->world._43;
    return dx * dx + dy * dy + dz * dz < kNearBodyPoint;
}

float FlatDistSq(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

} // namespace em0100Decide

namespace dc = em0100Decide;
namespace sh = em0100Shared;

float em0100::PlayerBearing()
{
    return gPlayer != nullptr ? WrapAngle(GetAngleToPos(gPlayer->Position()) - Angles().y) : 0.0f;
}

// em0100::ChooseGroundAttack: 1 with an action started, else 0.
int em0100::ChooseGroundAttack()
{
    if (gPlayer == nullptr || groundFlag == 0)
        return 0;
    if (raiseRequest != 0.0f) {
        StartAction(kActRaise);
        return 1;
    }
    if (strongArmedTime > dc::kStrongArmedFrames && strongArmed != 0) {
        staggerDamage = 0;
        StartAction(kActStrongAttack);
        return 1;
    }
    if (strongArmed == 0 && MainPlayerGrounded() && gPlayer->Position().y > dc::kHighPlayer) {
        StartAction(kActRaise);
        return 1;
    }
    const D3DXVECTOR4 player = gPlayer->Position();
    const float b = PlayerBearing(), ab = std::fabs(b);
    const float d2 = playerDistSq, h = playerRiseAbs;
    if (dc::NearBone(*this, dc::kBodyPointA, player)) {
        StartAction(ab < dc::kHalfPi && LiveHead(0) != nullptr && dc::Unit() > 0.5f ? kActSideStrikeA
                                                                                    : kActBodyStrikeA);
        return 1;
    }
    if (dc::NearBone(*this, dc::kBodyPointB, player)) {
        StartAction(ab < dc::kHalfPi && LiveHead(1) != nullptr && dc::Unit() > 0.5f ? kActSideStrikeB
                                                                                    : kActBodyStrikeB);
        return 1;
    }
    if (ab < dc::kDeg60) {
        if (d2 > 100.0f && d2 < 400.0f && dc::Percent() >= 50) {
            StartAction(kActMidAttack);
            return 1;
        }
        if (d2 > 324.0f && d2 < 400.0f && ab < dc::kDeg45 && dc::Percent() >= 50) {
            StartAction(kActLongSweep);
            return 1;
        }
    }
    if (d2 < 36.0f && ab < dc::kDeg45 && Head(0) != nullptr && Head(1) != nullptr) {
        int choice = b > 0.0f ? 1 : 0;
        if (BrokenHeads() > 0)
            choice = 2;
        if (dc::Unit() > 0.5f)
            choice = 2;
        StartAction(choice == 0 ? kActSideStrikeA : choice == 1 ? kActSideStrikeB : kActCloseSweep);
        return 1;
    }
    if (d2 > 144.0f) {
        const float t = strongArmed != 0 ? 0.25f : 0.8f;
        if (ab < dc::kDeg45 && dc::Unit() > t) {
            if (d2 > 324.0f && d2 < 400.0f && dc::Percent() >= 50) {
                StartAction(kActLongSweep);
                return 1;
            }
            const float r = dc::Unit();
            StartAction(r <= 0.33f ? kActFarLunge : r <= 0.66f ? kActFarSweep : kActFarRepeat);
            return 1;
        }
        if (ab < dc::kDeg30) {
            StartAction(kActHeadShots);
            return 1;
        }
    }
    if (d2 < 64.0f && h < 2.0f) {
        StartAction(dc::Unit() <= 0.75f ? kActHeadCatch : kActRoar);
        return 1;
    }
    if (ab > dc::kDeg60) {
        StartAction(kActTurn);
        return 1;
    }
    return 0;
}

// em0100::ChooseRaisedAttack: a probe attack (28-30) when the points
// before and behind the boss lie inside the arena; 0 otherwise.
int em0100::ChooseRaisedAttack(int force)
{
    if (gPlayer == nullptr)
        return 0;
    if (force == 0 && (gPlayer->Position().y > dc::kRaisedProbeHeight || Position().y > dc::kRaisedProbeHeight))
        return 0;
    if (strongCooldown > 0.0f && dc::Unit() > 0.25f)
        return 0;
    const D3DXMATRIX root = sh::RootOf(*this);
    const D3DXVECTOR4 behind = sh::PointThrough(D3DXVECTOR4(0.0f, 0.0f, -20.0f, 1.0f), root);
    const D3DXVECTOR4 ahead = sh::PointThrough(D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f), root);
    const float rBehind = behind.x * behind.x + behind.z * behind.z;
    const float rAhead = ahead.x * ahead.x + ahead.z * ahead.z;
    // The third probe is the point behind again.
    if (rBehind > dc::kArenaRadiusSq || rAhead > dc::kArenaRadiusSq)
        return 0;
    if (rBehind < dc::kArenaRadiusSq && dc::Unit() > 0.25f) {
        StartAction(kActProbeB);
        return 1;
    }
    const bool inside = rBehind < dc::kArenaRadiusSq && rAhead < dc::kArenaRadiusSq;
    if (inside && dc::Unit() > 0.25f) {
        StartAction(kActProbeA);
        return 1;
    }
    if (force == 0 && inside && dc::Unit() > 0.25f) {
        StartAction(kActProbeC);
        return 1;
    }
    return 0;
}

void em0100::CheckGroundIdle()
{
    if (gPlayer == nullptr || gPlayer->hp <= 0)
        return;
    if (raiseRequest != 0.0f) {
        StartAction(kActRaise);
        return;
    }
    if (ChooseGroundAttack() == 0 && playerDistSq > 100.0f && std::fabs(PlayerBearing()) > dc::kDeg30)
        StartAction(kActTurn);
}

void em0100::CheckTurnCancel()
{
    if (step >= 1 && SeqFlag(4) != 0)
        ChooseGroundAttack();
}

void em0100::CheckAttackCancel()
{
    if (dc::HardDifficulty() && SeqFlag(4) != 0)
        ChooseGroundAttack();
}

void em0100::CheckSideStrikeCancel()
{
    if (dc::HardDifficulty() && SeqFlag(4) != 0)
        StartAction(kActRaisedIdle);
}

// The hold's step 1 follows the player's link: signal 3 or the link word
// 0 to the release (2), signal 4 to the last step (4). With no player
// there is nothing to hold: the release.
void em0100::CheckCatchHold()
{
    if (step != 1)
        return;
    if (gPlayer == nullptr) {
        step = 2;
        return;
    }
    cPlayerView* view = MainPlayerView();
    const cPlayerPairedHold* link = view != nullptr ? view->PairedHold() : nullptr;
    const std::int32_t signal = link != nullptr ? link->linkState.Load() : 0;
    const std::int32_t word = link != nullptr ? link->linkedFrame : 0;
    if (signal == 4)
        step = 4;
    else if (signal == 3 || word == 0)
        step = 2;
}

void em0100::CheckRaisedMove()
{
    if (groundFlag == 0)
        StartAction(kActRaise);
}

// The dive's platform test, from step 2 with a platform link: gm0110 within
// a unit below the boss -> the drop; one far behind -> the link dropped,
// the drop; an active gm0111 or gm0112 near the point ahead -> seize it.
void em0100::CheckPlatformDive()
{
    if (step < 2)
        return;
    cObj* o = platformLink.Get();
    if (o == nullptr || o->IsRetired() || (o->flags.load() & kFlagGameObj) == 0)
        return;
    auto* platform = static_cast<cGameObj*>(o);
    const D3DXVECTOR4 at = platform->Position();
    const float d2 = dc::FlatDistSq(at, Position());
    if (platform->objId == dc::kGm0110 && d2 < 1.0f) {
        StartAction(kActDrop);
        return;
    }
    if (std::fabs(WrapAngle(GetAngleToPos(at) - Angles().y)) > dc::kHalfPi && d2 > 100.0f) {
        platformLink.Clear();
        StartAction(kActDrop);
        return;
    }
    if ((platform->objId == dc::kGm0111 || platform->objId == dc::kGm0112) && platform->IsActive() != 0) {
        D3DXVECTOR4 ahead = Position();
        if (const cModelNode* bone = GetBone(0))
            ahead = sh::PointThrough(D3DXVECTOR4(0.0f, 0.0f, 15.0f, 1.0f), bone->world);
        const float dx = at.x - ahead.x, dy = at.y - ahead.y, dz = at.z - ahead.z;
        if (dx * dx + dy * dy + dz * dz < 225.0f)
            StartAction(kActSeizePlatform);
    }
}

void em0100::CheckDrop()
{
    if (groundFlag != 0 || Position().y <= 0.0f)
        StartAction(kActLanding);
}

void em0100::CheckLanding()
{
    if (groundFlag == 0)
        StartAction(kActRaise);
}

namespace {

std::int32_t PlayerLinkSignal()
{
    cPlayerView* view = MainPlayerView();
    const cPlayerPairedHold* link = view != nullptr ? view->PairedHold() : nullptr;
    return link != nullptr ? link->linkState.Load() : 0;
}

} // namespace

// The head grabs (52, 53): link signal 1, 2, 3 raises the step to at
// least 4, 8, 12.
void em0100::CheckHeadGrab()
{
    step = LinkedStepFor(action, step, PlayerLinkSignal());
}

// The stagger sequences (54, 55): link signal 1 raises the step to 2.
void em0100::CheckStaggerGrab()
{
    step = LinkedStepFor(action, step, PlayerLinkSignal());
}

// The air stagger's step 1 ends on its timer run out on the ground.
void em0100::CheckAirStagger()
{
    if (step == 1 && actionTimers[0] <= 0.0f && (groundFlag != 0 || Position().y <= 0.0f))
        step = 2;
}
