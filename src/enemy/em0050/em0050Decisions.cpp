// The em0050's decisions: the player's range, height and sight each frame,
// the choice of its next action (Think) from them, a few cool-downs and the
// attack category it chose last, and the smaller tests of the Checks: the
// lost player, the side dash, the follow-up, the wall slam, hazard ground
// and the way ahead.

#include "enemy/em0050.h"

#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"

#include <cmath>
#include <cstdint>
#include <limits>


// Sets the range values that Think and the actions read. Without a player they stay at the
// defaults: a squared distance of 25 (5 units) and no height difference.
void em0050::UpdatePlayerRange()
{
    UpdateSight();
    playerDistSq = 25.0f;
    playerHeight = playerHeightAbs = 0.0f;
    if (gPlayer == nullptr)
        return;
    D3DXVECTOR4 p, o;
    // Both points are turned into the body's own frame, so height runs along its own up axis and
    // distance lies in its own ground plane, even when it stands on a slope or wall. An offset of
    // (3, 2, 4) there gives a height of 2 and a squared distance of 25.
    D3DXVec4Transform(&p, &gPlayer->Position(), &InverseRotationMatrix());
    D3DXVec4Transform(&o, &Position(), &InverseRotationMatrix());
    playerHeight = p.y - o.y;
    playerHeightAbs = std::fabs(playerHeight);
    playerDistSq = (p.x - o.x) * (p.x - o.x) + (p.z - o.z) * (p.z - o.z);
}

// Tests the line between a point one unit above the player's centre and one a unit above this
// body, each along its owner's own up. Blocked time adds up in timeScale and falls to 0 on the
// first clear frame, so only an unbroken loss of sight reaches the limit in CheckLostPlayer.
void em0050::UpdateSight()
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 from = OwnPoint(gPlayer->RotationMatrix(), 0.0f, 1.0f, 0.0f) + gPlayer->centre;
    const D3DXVECTOR4 to = OwnPoint(RotationMatrix(), 0.0f, 1.0f, 0.0f) + Position();
    cColInfo info;
    // The points are built anew with w at 1, as the sums above can't be relied on for it.
    const D3DXVECTOR4 a(from.x, from.y, from.z, 1.0f), b(to.x, to.y, to.z, 1.0f);
    if (ColQueryThreadSegment(&info, a, b, 0, 2, nullptr) != 0)
        sightBlockedTime += timeScale;
    else
        sightBlockedTime = 0.0f;
}

// The angle has no sign, so left and right count alike. Without a player it is 0, which callers
// read as facing it.
float em0050::AngleToPlayer()
{
    if (gPlayer == nullptr)
        return 0.0f;
    return std::fabs(WrapAngle(GetAngleToPos(gPlayer->Position()) - Angles().y));
}

// The attack start: the shared attack wait claimed at once (another enemy
// that saw it over on its own worker waits), then the action.
void em0050::AttackStart(int action, int parameter)
{
    ObjManager::ClaimWaitB();
    SetAction(kModeNormal, action, 0, parameter);
}

// em0050::Think(forceRanged): the rules in their order; 1 when it started
// an action.
int em0050::Think(int forceRanged)
{
    if (gPlayer == nullptr)
        return 0;
    // The first rules stand before the shared attack wait on purpose: leaving, stun, a lost player
    // and the timed state don't have to wait for another enemy's attack.
    if (mayReappear == 0) {
        SetAction(kModeNormal, kActLeave, 0, 1);
        return 1;
    }
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, kActStun, 0, 0);
        return 1;
    }
    if (CheckLostPlayer() != 0)
        return 1;
    if (timedStateActive == 0 && CanEnterTimedState() != 0 && damageTotal >= 1000.0f) {
        SetAction(kModeNormal, kActTimed, 0, 0);
        return 1;
    }
    // The timed state ignores the shared wait. Otherwise nothing below may start until it is over.
    if (timedStateActive == 0 && ObjManager::IsWaitBOver() == 0)
        return 0;
    cPlayerView* view = MainPlayerView();
    // While the player's view keeps enemies away no attack starts. The one thing left is a step
    // when the player is within 4 units and this body is on the ground.
    if (view != nullptr && view->KeepsEnemiesAway() != 0) {
        if (groundFlag != 0 && playerDistSq < 16.0f) {
            SetAction(kModeNormal, kActStep, 0, 0);
            return 1;
        }
        return 0;
    }
    const float angle = AngleToPlayer();
    if (angle > k110 || IsInCameraCone() == 0)
        return 0;
    // For a player overhead: within 6 units and between 2.5 and 8 units up. It stands before the
    // close rules, so height wins over them.
    if (playerDistSq < 36.0f && playerHeightAbs < 8.0f && playerHeight > 2.5f) {
        lastChoice = 3;
        AttackStart(kActAntiAir);
        return 1;
    }
    if (angle > k45 && playerDistSq < 16.0f) {
        if (R() >= 75) {
            SetAction(kModeNormal, kActStep, 0, 0);
        } else {
            // lastChoice holds the category of the last attack, which later rules compare to avoid
            // a repeat. The plain step above leaves it as it was.
            lastChoice = 7;
            AttackStart(kActTurnAttack);
        }
        return 1;
    }
    if (angle > k135) {
        SetAction(kModeNormal, kActTurn, 0, 0);
        return 1;
    }
    const bool twin = IsTwin();
    if (playerDistSq < 30.25f && playerHeight < 1.7f && angle < k30) {
        // The category is noted even if neither attack below fits. With another objId, forceRanged
        // 0 and lastChoice 1, a roll of 60 makes it 2 and starts nothing; the next test then
        // passes, as 2 is not 1, and the close attack can come again.
        if (R() >= 50 && lastChoice != 2) {
            lastChoice = 2;
            if (objId == kId && playerHeightAbs < 1.7f) {
                AttackStart(kActCloseSpecial);
                return 1;
            }
            if (objId != kId && forceRanged == 1) {
                AttackStart(kActShot);
                return 1;
            }
        }
        if (lastChoice != 1) {
            lastChoice = 1;
            // Under 3 units it steps instead of attacking, but the choice still counts as category
            // 1.
            if (playerDistSq < 9.0f)
                SetAction(kModeNormal, kActStep, 0, 0);
            else
                AttackStart(kActCloseAttack);
            return 1;
        }
    }
    // A crowd near the player or an angle over k30 stops the choice here. The close rules above
    // have already had their turn, so they aren't held back by it.
    if (TargetManager::CountIdBelowNearPlayer(objId, std::numeric_limits<std::uint32_t>::max(), kCrowdRange) >= 2 ||
        angle > k30)
        return 0;
    // Between 5.5 and 25 units, both ends left out. A player closer than this gets nothing from
    // the ranged rules below.
    const bool midRange = playerDistSq > 30.25f && playerDistSq < 625.0f;
    // Two separate rolls must both reach 50. The cool-down of 900 starts even when lastChoice is
    // already 4 and the action is held back.
    if (twin && forceRanged == 0 && specialCooldown <= 0.0f && midRange && R() >= 50 && R() >= 50) {
        specialCooldown = 900.0f;
        if (lastChoice != 4) {
            lastChoice = 4;
            SetAction(kModeNormal, kActSpecial51, 0, 0);
            return 1;
        }
    }
    // The attacks below set 600, but for a twin that is cut to 15 the next time this line is
    // reached, so it fires far more often.
    if (twin && rangedCooldown > 15.0f)
        rangedCooldown = 15.0f;
    bool far = false;
    if (rangedCooldown <= 0.0f || forceRanged == 1) {
        // A forced choice needs neither the cool-down nor the roll. A failed roll waits another 15
        // before the next try, so the roll isn't made afresh on every call.
        if (forceRanged == 1 || R() >= 50)
            far = true;
        else
            rangedCooldown = 15.0f;
    }
    if (far && midRange) {
        // The leap needs more than 10 units and leaves rangedCooldown as it is.
        if (noLeap == 0 && playerDistSq > 100.0f && R() >= 50 && lastChoice != 5) {
            lastChoice = 5;
            SetAction(kModeNormal, kActLeap, 0, 0);
            return 1;
        }
        if (twin && R() >= 50) {
            rangedCooldown = 600.0f;
            AttackStart(kActShot);
            return 1;
        }
        // The far attack and the sweep share category 6, so after either one both are barred until
        // another category has been chosen. The sweep gets its own roll when the far attack's
        // fails.
        if (R() >= 50 && lastChoice != 6) {
            rangedCooldown = 600.0f;
            lastChoice = 6;
            AttackStart(kActFarAttack);
            return 1;
        }
        if (R() >= 50 && lastChoice != 6) {
            rangedCooldown = 600.0f;
            lastChoice = 6;
            AttackStart(kActSweep);
            return 1;
        }
        // The last resort takes no roll. It is barred only when category 7 came last, and then the
        // call ends with 0.
        if (lastChoice != 7) {
            lastChoice = 7;
            rangedCooldown = 600.0f;
            AttackStart(twin ? kActShot : kActBeam);
            return 1;
        }
    }
    // Beyond 25 units the far attack always follows, with no roll, no test for a repeat and no
    // cool-down.
    if (playerDistSq > 625.0f) {
        lastChoice = 6;
        AttackStart(kActFarAttack);
        return 1;
    }
    return 0;
}

// Besides leaving when mayReappear is 0, it gives up a player who is on the ground and either out
// of sight for more than 180 or over 30 units away. A player in the air isn't counted as lost.
int em0050::CheckLostPlayer()
{
    if (mayReappear == 0) {
        SetAction(kModeNormal, kActLeave, 0, 1);
        return 1;
    }
    cPlayerView* view = MainPlayerView();
    if (gPlayer == nullptr || view == nullptr || view->IsGrounded() == 0)
        return 0;
    if (sightBlockedTime > 180.0f) {
        // The time is cleared so that the same loss of sight doesn't call for another leave at
        // once.
        sightBlockedTime = 0.0f;
        SetAction(kModeNormal, kActLeave, 0, 1);
        return 1;
    }
    // This distance is measured in all three axes from the player's centre, unlike playerDistSq,
    // which leaves out height.
    const D3DXVECTOR4 d = gPlayer->centre - Position();
    if (d.x * d.x + d.y * d.y + d.z * d.z > 900.0f) {
        SetAction(kModeNormal, kActLeave, 0, 1);
        return 1;
    }
    return 0;
}

// Needs a player between 8 and 15 units away, in the camera's cone and nearly straight ahead. Both
// flanks must be clear, because ActSideDash picks its side only when it starts.
int em0050::TrySideDash()
{
    if (noLeap != 0 || gPlayer == nullptr || playerDistSq < 64.0f || playerDistSq > 225.0f || objId != kId)
        return 0;
    if (timedStateActive != 0 || IsInCameraCone() == 0 || AngleToPlayer() > k30)
        return 0;
    const D3DXMATRIX& w = Root().world;
    if (Blocked(w, 3.0f, 1.0f) || Blocked(w, -3.0f, 1.0f))
        return 0;
    SetAction(kModeNormal, kActSideDash, 0, 0);
    return 1;
}

// The common way out of an action. The order is the priority: death before stun, stun before
// turning, and idle only when the player is within a quarter turn of the front.
void em0050::ReturnToIdle()
{
    if (hp <= 0)
        SetAction(kModeNormal, kActDeath, 0, 0);
    else if (stunTimer > 0.0f)
        SetAction(kModeNormal, kActStun, 0, 0);
    else if (gPlayer != nullptr && AngleToPlayer() > kHalfPi)
        SetAction(kModeNormal, kActTurn, 0, 0);
    else
        SetAction(kModeNormal, kActIdle, 0, 0);
}

int em0050::CheckWallSlam()
{
    const D3DXMATRIX& w = Root().world;
    cColck& q = groundQuery();
    // The probe runs one unit above the root from the body to 2 units behind it, so only a wall at
    // its back counts.
    if (q.TestSegment(OwnPoint(w, 0.0f, 1.0f, 0.0f), OwnPoint(w, 0.0f, 1.0f, -2.0f), 0, 2) == 0)
        return 0;
    cColckResult& r = q.Result();
    D3DXVECTOR4 n;
    D3DXVec4Transform(&n, &r.GetNormal(), &InverseRotationMatrix());
    // The wall's normal, brought into the own frame, becomes the facing, so the body ends with its
    // back to the wall. A normal of (1, 0, 0) gives atan2(1, 0), a quarter turn.
    Angles().y = std::atan2(n.x, n.z);
    ApplyDamage(500, 0, 0);
    const D3DXVECTOR4& at = r.GetPos();
    Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    SetAction(kModeNormal, kActWallSlam, 0, 0);
    return 1;
}

int em0050::CheckHazardGround()
{
    // The ground result is read only while groundFlag says there is ground, and a body without hit
    // points is left to its death.
    if (groundFlag != 0 && hp > 0 && (groundResult().GetSurfaceFlags() & kHazardSurface) != 0) {
        SetAction(kModeNormal, kActHazard, 0, 0);
        return 1;
    }
    return 0;
}

// Three probes, through the middle and one unit to each side, cover the body's width; one hit is
// enough to count as blocked.
int em0050::IsBlockedAhead()
{
    const D3DXMATRIX& w = Root().world;
    return Blocked(w, 0.0f, 3.0f) || Blocked(w, 1.0f, 3.0f) || Blocked(w, -1.0f, 3.0f) ? 1 : 0;
}
