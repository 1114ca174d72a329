// The em0070's choice of the next action from the player's place: going
// home, the half-hit-point lock, and the attack or move by reach, side and
// height. The distances are MeasurePlayer's; the counts the snapshot's.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "hit/cColck.h"
#include "obj/ObjCommandQueue.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "player/PlayerOffers.h"
#include "enemy/em0070/em0070Shared.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDeg30 = 0.5235988f, kDeg45 = 0.7853982f, kDeg60 = 1.0471976f, kDeg75 = 1.3089969f,
                kDeg90 = 1.5707964f, kDeg135 = 2.3561945f;

constexpr std::int32_t kActSlide = 41;
// The rage meter that starts the roar, the rage's length and cue, and the
// application word's bit that stops it.
constexpr float kRageFull = 1000.0f;
constexpr std::uint32_t kRageFrames = 600;
constexpr int kRageSound = 150;
constexpr std::uint32_t kTimedStopBit = 0x40000000u;
constexpr float kGiveUpDistSq = 1600.0f;
constexpr std::uint32_t kSteepSurface = 0x1000;

bool Roll()
{
    // Each call draws a new number and passes about half the time. SelectAction puts the call last
    // in its conditions, so nothing is drawn until the distance and angle tests have passed.
    return gRandom.RangeInt(0, 100) >= 50;
}

// The wrapped heading of d less the yaw. An angle already in [-pi, pi] is
// its own wrap: only one outside it (or not finite) goes to WrapAngle.
inline float HeadingLessYaw(const D3DXVECTOR4& d, float yaw)
{
    // Heading 0 lies along +z and grows toward +x, so d = (1, 0, 0) with yaw 0 gives pi/2. A
    // heading of 3.0 with yaw -1.0 gives 4.0, which is past pi and has to be wrapped.
    const float a = std::atan2(d.x, d.z) - yaw;
    return a >= -Hw::kPi && a <= Hw::kPi ? a : WrapAngle(a);
}

} // namespace

// Reads gPlayer without a test, so the caller must have checked it, as SelectAction does on entry.
float em0070::PlayerHeading()
{
    return HeadingLessYaw(gPlayer->Position() - Position(), Angles().y);
}

// Tests run in priority order and the first match wins: forced action, going home, keeping away,
// stun, half-hit-point lock, group, rage, then attacks by body size. Returns 1 once SetAction has
// been called and 0 when no new action is chosen. playerDistSq, playerDy and closerCount must
// already hold this frame's measures.
int em0070::SelectAction()
{
    if (gPlayer == nullptr)
        return 0;
    // A dir of 0 leaves lastAttackDir as it was, so moves and turns do not disturb the record that
    // the close-range test below reads.
    const auto start = [this](std::int32_t next, std::int32_t dir = 0) {
        if (dir != 0)
            lastAttackDir = dir;
        SetAction(kModeNormal, next, 0, 0);
        return 1;
    };
    if (forceAction48 != 0)
        return start(48);
    // The player's squared distance from home, as IsPlayerOutOfArea takes it.
    const D3DXVECTOR4 toPlayer = gPlayer->centre - homePoint;
    const float fromHomeSq = toPlayer.x * toPlayer.x + toPlayer.y * toPlayer.y + toPlayer.z * toPlayer.z;
    // A latch with two separate tests: IsOutOfAreaSq sets it, and only the player coming back
    // inside territoryRadius clears it. It follows the player's distance from home, not the body's
    // own.
    if (returning == 0 && IsOutOfAreaSq(fromHomeSq))
        returning = 1;
    else if (returning != 0 && fromHomeSq < territoryRadius * territoryRadius)
        returning = 0;
    if (returning != 0) {
        const D3DXVECTOR4 d = Position() - homePoint;
        // Within 3 units of home (9 squared) it stays idle. Both results return here, so no attack
        // is chosen while returning is set.
        return d.x * d.x + d.y * d.y + d.z * d.z > 9.0f ? start(3) : 0;
    }
    if (engageAllowed == 0)
        return start(3);
    if (const cPlayerView* view = MainPlayerView(); view != nullptr && view->KeepsEnemiesAway() != 0)
        return playerDistSq < 49.0f ? start(3) : 0;
    if (stunTimer > 0.0f)
        return 0;
    if (halfHpLock != 0 && hp <= maxHp / 2) {
        halfHpLocked = 1;
        // BeginFrame counts guardTime down by timeScale, so each pass through here renews a guard
        // of about two frames at normal speed. halfHpLocked also keeps UpdateFinisherOffer from
        // offering.
        guardTime = 2.0f;
        return start(68);
    }
    // Leading is tried first and joining second. If neither works, or the leader found is not an
    // em0070, the choice goes on as for a lone enemy.
    if (objId == kEm0073 && leaderBusy == 0 && joinDelay <= 0.0f) {
        if (TargetManager::TryBecomeLeader(this) != 0)
            return start(32);
        cGameObj* lead = nullptr;
        if (const int slot = TargetManager::JoinLeader(this, &lead); slot != 0)
            if (em0070* l = AsEm0070(lead)) {
                l->AddPartner(*this, slot);
                return start(33);
            }
    }
    // The same meter test as in UpdateTimedState, which also wants moveMode set before it begins
    // the rage. This line only picks the action.
    if (timedStateActive == 0 && CanEnterTimedState() != 0 && damageTotal >= kRageFull)
        return start(12);
    const float a = PlayerHeading();
    const float absA = std::fabs(a);
    if (motionSet == 3)
        return SelectAlternate(absA);
    if (StartMode() == 9 && absA > kDeg30 && MainPlayerGrounded() && playerDistSq < 100.0f) {
        // The offset is turned into the body's own frame, so p.y is height along its own up axis
        // even on a wall. More than 5 above or below leads to the jump, with the yaw to the player
        // saved first.
        const D3DXVECTOR4 p = em0070Shared::Through(gPlayer->centre - Position(), InverseRotationMatrix());
        if (std::fabs(p.y) > 5.0f) {
            savedYaw = GetAngleToPos(gPlayer->centre);
            return start(em0070Shared::kActJump);
        }
    }
    const float s = Scale().y;
    const bool big = s >= 1.5f;
    const bool level = playerDy > -1.5f && playerDy < 5.0f;
    const auto turn = [&] { return absA > kDeg75 ? start(7) : 0; };
    // For a player within 8 units and more than 135 degrees off the front. The height that splits
    // the two moves grows with the body: at scale 1.5 a player more than 3 units up gets 28, a
    // lower one 20.
    const auto behind = [&] {
        if (playerDistSq < 64.0f && level && absA > kDeg135)
            return playerDy > 2.0f * s ? start(28) : start(20, 5);
        return turn();
    };
    const auto longRange = [&] {
        if (rangedWait <= 0.0f && playerDistSq > 100.0f && absA < kDeg45) {
            // BeginFrame runs this down by timeScale, so action 23 is not picked here again for
            // 1500 frames at normal speed.
            rangedWait = 1500.0f;
            return start(23);
        }
        return behind();
    };

    // Bodies fall into three sizes: up to 0.8, which is settled entirely inside this block, the
    // middle, and 1.5 or more (big).
    if (s <= 0.8f) {
        const int difficulty = em0070Shared::Difficulty();
        if (closerCount > 0 && difficulty != 3 && difficulty != 4)
            return turn();
        // A failed roll falls through to the next test instead of ending the choice. With a = 0.7,
        // playerDistSq 25 and playerDy 0, a passed roll gives 19 and a failed one ends at 15.
        if (playerDistSq < 36.0f && level && absA < kDeg90) {
            if (a > -kDeg60 && a < -kDeg30 && playerDistSq < 9.0f && Roll())
                return start(18, 4);
            if (a > kDeg30 && a < kDeg60 && Roll())
                return start(19, 5);
            if (absA < kDeg45 && playerDy > 2.0f && Roll())
                return start(13, 3);
            return start(15, 2);
        }
        if (playerDistSq > 144.0f && level && absA < kDeg45 && closerCount == 0 && chargeWait <= 0.0f) {
            if (gRandom.RangeFloat(0.0f, 1.0f) > 0.75f)
                return start(16);
            // A failed roll holds the charge back for 30 frames of scaled time; otherwise the
            // one-in-four chance would be drawn again on every call and soon succeed.
            chargeWait = 30.0f;
        }
        if (playerDistSq < 16.0f && level && absA > kDeg135)
            return start(20, 5);
        return turn();
    }

    // The reach grows with the body: scale 1 gives 4 units, scale 1.5 gives 6 (36 squared). Since
    // lastAttackDir must not be 1, a middle-sized body cannot pick 21 twice running without an
    // attack of another direction between.
    if (closeRange != 0 && lastAttackDir != 1 && playerDistSq < 16.0f * s * s) {
        const D3DXVECTOR4 p = em0070Shared::Through(gPlayer->Position() - Position(), InverseRotationMatrix());
        if (p.x > -2.0f * s && p.x < 2.0f * s && p.z > -3.0f * s && p.z < 3.0f * s) {
            lastAttackDir = 1;
            if (!big)
                return start(21);
            // Replaces the 1 just written, so a big body may enter this block again on its next
            // choice. With the player behind and low, no action is picked here and the tests below
            // decide.
            lastAttackDir = -1;
            if (p.z > 0.0f) {
                if (p.y > 2.0f * s)
                    return start(27);
                const float r = gRandom.RangeFloat(0.0f, 1.0f);
                return start(r < 0.33f ? 25 : r < 0.66f ? 26 : 17);
            }
            if (p.y > 2.0f * s)
                return start(28);
        }
    }
    if (playerDistSq < 144.0f && playerDy > -1.5f && playerDy < 10.0f && absA < kDeg90) {
        // The first time the player is in reach, a middle-sized body opens with 15 and sets
        // closeRange, which unlocks the close-range block above for later choices.
        if (!big && closeRange == 0) {
            closeRange = 1;
            return start(15, 2);
        }
        if (a > -kDeg60 && a < -kDeg30 && playerDistSq < 36.0f && Roll())
            return start(18, 4);
        if (a > kDeg30 && a < kDeg60 && playerDistSq < 36.0f && Roll())
            return start(19, 5);
        if (absA < kDeg45 && (playerDy > 3.0f || playerDistSq > 100.0f) && Roll()) {
            if (big && Roll())
                return start(24);
            return start(13, 3);
        }
        // The player is within 90 degrees here, so the rear attacks in behind cannot match. A big
        // body gets its ranged action, a turn past 75 degrees, or nothing.
        return big ? longRange() : start(15, 2);
    }
    return big ? longRange() : behind();
}

int em0070::CheckTurnAround()
{
    if (returning != 0 || gPlayer == nullptr || !MainPlayerGrounded() || engageAllowed == 0)
        return 0;
    const auto warpOut = [this] {
        SetAction(kModeNormal, em0070Shared::kActWarpOut, 0, 0);
        return 1;
    };
    const D3DXVECTOR4 d = gPlayer->Position() - Position();
    if (d.x * d.x + d.y * d.y + d.z * d.z > kGiveUpDistSq)
        return warpOut();
    // TestPlayerView adds to blockedTime while the line to the player is cut and zeroes it once
    // clear. Two seconds' worth at 60 frames counts only if the surface faces down or the player
    // is over 6 units up.
    if (blockedTime > 120.0f && (blockNormal.y < -0.5f || playerDy > 6.0f))
        return warpOut();
    const D3DXMATRIX& mine = RotationMatrix();
    const D3DXMATRIX& theirs = gPlayer->RotationMatrix();
    // The dot product of the two up axes is the cosine of the angle between them: 0.7 is about 45
    // degrees apart, and below -0.7 the two stand nearly opposite.
    const float up = mine._21 * theirs._21 + mine._22 * theirs._22 + mine._23 * theirs._23;
    if (up >= 0.7f) {
        tiltTime = 0.0f;
        return 0;
    }
    if (up < -0.7f)
        return warpOut();
    tiltTime += timeScale;
    if (tiltTime > 120.0f) {
        // A long tilt alone is not enough: the sweep must be touching something or a small random
        // chance must come up. Otherwise the wait starts over.
        if (sweepQuery().GetHitCount() != 0 || gRandom.RangeInt(0, 16) == 0)
            return warpOut();
        tiltTime = 0.0f;
    }
    return 0;
}

int em0070::CheckSteepGround(int slideAllowed)
{
    // groundFlag is tested first because CollideGround sets it only after a successful snap, so
    // the probe's result then belongs to ground being stood on.
    if (groundFlag == 0 || hp <= 0 || groundQuery().Result().HasFlags(kSteepSurface) == 0)
        return 0;
    const bool slide = RotationMatrix()._22 < 0.7f && slideAllowed == 1;
    SetAction(kModeNormal, slide ? kActSlide : em0070Shared::kActWarpOut, 0, 0);
    return 1;
}

// The alternate set: the player's place 40 frames ahead, when within 10,
// in the own frame picks the strike, the jump or the side moves; then the
// turn.
int em0070::SelectAlternate(float absA)
{
    // The last frame's movement is carried on in a straight line: a player moving 0.1 a frame is
    // aimed at 4 units ahead.
    const D3DXVECTOR4 ahead = gPlayer->Position() + (gPlayer->Position() - gPlayer->previousPosition) * 40.0f;
    const D3DXVECTOR4 d = ahead - Position();
    const auto start = [this](std::int32_t next) {
        SetAction(kModeNormal, next, 0, 0);
        return 1;
    };
    if (d.x * d.x + d.y * d.y + d.z * d.z < 100.0f) {
        const D3DXVECTOR4 p = em0070Shared::Through(d, InverseRotationMatrix());
        const bool level = p.z > -3.0f && p.z < 3.0f;
        if (p.y > 2.0f) {
            if (p.x > -3.0f && p.x < 1.0f && p.z > 1.0f && p.z < 4.0f)
                return start(27);
            savedYaw = Angles().y;
            return start(em0070Shared::kActJump);
        }
        // The middle box overlaps both side boxes, so it has to be tested first. Below difficulty
        // 2 a player at p.x = -1 gets 18 instead.
        if (p.x > -2.0f && p.x < 2.0f && level && em0070Shared::Difficulty() >= 2)
            return start(21);
        if (p.x > -6.0f && p.x < 0.0f && level)
            return start(18);
        if (p.x > 0.0f && p.x < 6.0f && level)
            return start(19);
    }
    return absA > kDeg75 ? start(7) : 0;
}

// ---- the em0073 groups

void em0070::SetRole(std::uint32_t role, std::uint32_t second)
{
    partnerReady = role != 0 ? 1 : 0;
    partnerSlot = static_cast<std::int32_t>(second);
}

std::uint32_t em0070::GetFreeSlots()
{
    if (partnerReady == 0)
        return 0;
    // Bit 1 stands for partner[0] and bit 2 for partner[1], so a result of 2 means only the second
    // is free. A slot still reads as free until the leader drains the take command.
    return (partner[0].Get() == nullptr ? 1u : 0u) | (partner[1].Get() == nullptr ? 2u : 0u);
}

// Called by the partner on its worker: it links itself; the leader's slot
// is written by the leader at its next Update (a frame later).
void em0070::AddPartner(em0070& partner, int slot)
{
    partner.leader.Set(this);
    partner.linked = 1;
    partner.partnerSlot = slot;
    partner.linkedObj.Clear();
    // It joined a leader that was ready.
    partner.leaderWords = 1;
    partner.leaderSilence = 0.0f;
    partner.approachDone = 0;
    // The serial travels instead of a pointer, and the leader looks the member up when it drains
    // the queue.
    ObjCommandQueue::PushNextFrame(this, slot == 1 ? kCommandTakePartner1 : kCommandTakePartner2,
                                   static_cast<std::int32_t>(partner.serial));
}

void em0070::ApplyQueuedCommands()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            auto& e = static_cast<em0070&>(target);
            if (c.command == kCommandForceAction48) {
                e.forceAction48 = 1;
                return;
            }
            // ApplyFusionCommand sees the command before the partner commands below; a nonzero
            // result means it was dealt with.
            if (e.ApplyFusionCommand(c.command, c.value) != 0)
                return;
            if (c.command == kCaptorHoldsCompanion) {
                if (cObj* companion = HeldCompanionOf(c.value))
                    e.partnerActor.Set(companion);
                return;
            }
            if (c.command != kCommandTakePartner1 && c.command != kCommandTakePartner2)
                return;
            cObjRef& slot = e.partner[c.command == kCommandTakePartner1 ? 0 : 1];
            // The first partner to arrive keeps the slot; a later command for a filled slot
            // changes nothing.
            if (slot.Get() == nullptr)
                slot.Set(TargetManager::GroupMember(static_cast<std::uint32_t>(c.value)));
        },
        nullptr);
}

void em0070::QueueForceAction48(cObj* enemy)
{
    if (AsEm0070(enemy) != nullptr)
        ObjCommandQueue::Push(enemy, kCommandForceAction48, 1);
}

// ---- the timed state (the rage) and the finisher offer

void em0070::UpdateTimedState()
{
    const auto end = [this] {
        if (timedStateActive != 0)
            EndTimedState();
        if (auto* head = dynamic_cast<cGameObj*>(LiveObject(headPiece)))
            ClearPowerUpLook(*head);
    };
    // Returning here also stops a new rage from starting, not just the running one.
    if (hp <= 0 || GameFlags::Test(em0070Shared::kAppWord, kTimedStopBit) || noRage != 0) {
        if (timedStateActive != 0)
            end();
        return;
    }
    const bool worn = gGameProgress.weaponSets.IsAccessoryEquipped(kTimedAccessory) != 0;
    if (timedStateActive != 0) {
        timedStateLength -= timeScale;
        // The accessory cuts every rage short (at most 2 frames).
        if (worn)
            timedStateLength = std::min(timedStateLength, 2.0f);
        if (timedStateLength <= 0.0f)
            end();
        return;
    }
    // Puts the meter far above kRageFull, so with the accessory on only CanEnterTimedState,
    // moveMode and BeginTimedState can hold the rage back.
    if (worn)
        damageTotal = 99999.0f;
    if (CanEnterTimedState() != 0 && moveMode != 0 && damageTotal >= kRageFull && BeginTimedState(kRageFrames) != 0) {
        if (noGlow == 0)
            if (auto* head = dynamic_cast<cGameObj*>(LiveObject(headPiece)))
                MarkTimedStateMeshes(*head);
        PlaySe(kRageSound, static_cast<int>(kOwner), 1, 0);
    }
}

void em0070::UpdateFinisherOffer()
{
    // Hidden first on every call and shown again only where an offer is made, so each early return
    // leaves the gauge hidden.
    HideHealthGauge();
    if (hp <= 0 || IsActive() == 0 || noOffer != 0 || gPlayer == nullptr || powerMode != 0 || halfHpLocked != 0 ||
        halfHpLock != 0 ||
        thirdHpArmour != 0 || noHitReact != 0 || motionSet == 3 || objId == kEm0076 || objId == kEm0073 ||
        SpawnKind() == 6 || offerAllowed == 0)
        return;
    // Death was ruled out above, so an offer needs a stunned body down to its last hit point.
    if (stunTimer <= 0.0f || hp > 1)
        return;
    // The kneeling and signalling set-ups offer their own prompts instead.
    if (kneelMode != 0 || StartMode() == 5) {
        if (kneelMode != 0)
            OfferPlayerReleasePrompt(this);
        if (StartMode() == 5)
            OfferPlayerSignalPrompt(this);
        offerPosted = 1;
        ShowHealthGauge();
        return;
    }
    if (em0070Shared::FamilyNearPlayer() < 2 && Scale().y > 0.8f) {
        // offerPosted only keeps the debug line from repeating; the offer itself is made again on
        // each call while the conditions hold.
        if (offerPosted == 0)
            HwDebugPrint("[em0070] #%d offers its finisher\n", static_cast<int>(serial));
        offerPosted = 1;
        OfferPlayerAction304(this);
        ShowHealthGauge();
    }
}
