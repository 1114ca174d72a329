// The em0040's perception and decisions: the sight line to the player, the
// range, height and crowd spacing, the main choice of attack or approach,
// the level test of the throws and the warp point.

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Names.h"
#include "enemy/em0040/em0040Shared.h"

#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"

#include <cmath>

namespace sh = em0040Shared;

namespace {

constexpr int kNoRangedRoom = 0x1b0;
// Passed as the range when Think counts family ids near the player. Two or more found keep the
// lighter variants from ranged attacks.
constexpr float kFamilyRange = 150.0f;

D3DXVECTOR4 UpAxisOf(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._21, m._22, m._23, 0.0f);
}

// Returns a point: w is forced to 1 whatever a and b carry, so k scales x, y and z alone. A
// negative k steps backward along b.
D3DXVECTOR4 AddScaled(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float k = 1.0f)
{
    return D3DXVECTOR4(a.x + k * b.x, a.y + k * b.y, a.z + k * b.z, 1.0f);
}

} // namespace

int em0040::Difficulty()
{
    return gGameProgress.difficulty;
}

void em0040::UpdateSight()
{
    // Cleared first, so a missing player or a blocked line both leave it 0. Without a player the
    // blocked time keeps its last value.
    playerInSight = 0;
    if (gPlayer == nullptr)
        return;
    // Both ends are lifted one unit along their own up axes, so the line follows an owner or a
    // player standing on a wall.
    const D3DXVECTOR4 from = AddScaled(Position(), UpAxisOf(RotationMatrix()));
    const D3DXVECTOR4 to = AddScaled(gPlayer->centre, UpAxisOf(gPlayer->RotationMatrix()));
    D3DXVECTOR4 at, normal;
    if (ColQueryThreadSegmentPosNormal(&at, &normal, from, to, 0, 0, nullptr) != 0) {
        // Grows on the enemy's own time scale and restarts at 0 once the line is clear.
        // sightNormal keeps the last blocking surface.
        sightBlockedTime += timeScale;
        sightNormal = normal;
    } else {
        playerInSight = 1;
        sightBlockedTime = 0.0f;
    }
}

// em0040::UpdatePlayerRange: the sight, then the player's distance and
// height in the base frame and the spacing (64 with any nearer target).
void em0040::UpdatePlayerRange()
{
    UpdateSight();
    // Defaults for a missing player: 1.2 units of spacing and 5 of distance, both squared. A
    // player found below overwrites the distance.
    spacingDistSq = 1.44f;
    playerDistSq = 25.0f;
    closerTargets = 0;
    playerHeight = playerHeightAbs = 0.0f;
    if (gPlayer == nullptr)
        return;
    closerTargets = ObjManager::CountCloserTargets(this, gPlayer);
    if (closerTargets >= 1)
        spacingDistSq = 64.0f;
    const D3DXVECTOR4 d = sh::Through(gPlayer->Position() - Position(), InverseRotationMatrix());
    playerHeight = d.y;
    playerHeightAbs = std::fabs(d.y);
    // Height is left out, so the distance runs along the enemy's own ground plane. With d = (3, 2,
    // 4) this is 25 and playerHeight is 2.
    playerDistSq = d.x * d.x + d.z * d.z;
}

int em0040::IsLevelWithPlayer()
{
    cPlayerView* player = MainPlayerView();
    if (gPlayer == nullptr || player == nullptr || playerHeightAbs > 0.3f || player->IsGrounded() != 0 ||
        groundFlag == 0)
        return 0;
    const D3DXVECTOR4& n = groundQuery().Result().GetNormal();
    const D3DXVECTOR4 up = UpAxisOf(RotationMatrix());
    // With unit vectors 0.9 allows about 26 degrees between the ground normal and the up axis. The
    // player's ground gets the same test below.
    if (n.x * up.x + n.y * up.y + n.z * up.z < 0.9f)
        return 0;
    const D3DXVECTOR4& pn = gPlayer->groundNormal;
    const D3DXVECTOR4 pu = UpAxisOf(gPlayer->RotationMatrix());
    return pn.x * pu.x + pn.y * pu.y + pn.z * pu.z >= 0.9f ? 1 : 0;
}

// em0040::Think. In: the player, the flags, the range words, the waits.
// Out: 1 when it started an action (or chose to wait), else 0.
int em0040::Think(int aerial)
{
    cPlayerView* player = MainPlayerView();
    if (gPlayer == nullptr)
        return 0;
    const auto start = [this](int a, int step = 0, int parameter = 0) {
        SetAction(kModeNormal, a, step, parameter);
        return 1;
    };
    // The tests run by priority: each one that matches returns, so an attack is weighed only after
    // calm, leaving, dizziness and the timed state have passed.
    if (GameFlags::Test(sh::kAppWord, sh::kCalm))
        return action == kActIdle ? 0 : start(kActIdle);
    if (stayInBattle == 0)
        return start(kActVanish);
    // Enters the stun at step 2, passing over its first steps.
    if (dizzyAfterStrike != 0)
        return start(kActStunned, 2);
    if (!(GetTimedStateWord() != 0) && CanEnterTimedState() != 0 && timedStateGauge >= 1000.0f)
        return start(11);
    // While the player is in a forced action no attack starts: a grounded enemy within 4 units
    // evades, otherwise nothing is chosen.
    if (player != nullptr && player->InForcedAction() != 0)
        return groundFlag != 0 && playerDistSq < 16.0f ? start(kActEvade, 0, 1) : 0;
    if (playerInSight == 0 || stunTimer > 0.0f)
        return 0;
    if (groundFlag == 0) {
        if (aerial == 0)
            return 0;
        if (player != nullptr && player->IsGrounded() != 0 && velocity.y <= -0.1f)
            return 0;
        // In the air, action 15 needs the player's point within 2 units of a spot two ahead and
        // one up in the root's frame.
        const D3DXVECTOR4 ahead = sh::PointOf(Root().world, 0.0f, 1.0f, 2.0f);
        const D3DXVECTOR4 target = sh::PointOf(gPlayer->Root().world, 0.0f, 1.0f, 0.0f);
        return Hw::DistanceSq(ahead, target) <= 4.0f ? start(15) : 0;
    }
    // The timed state skips this wait, yet a close attack made in it still starts the wait again
    // below.
    if (!(GetTimedStateWord() != 0) && ObjManager::IsWaitBOver() == 0)
        return 0;
    const bool heavy = objId == kEm0042 || objId == kEm0043;
    // Close range is under 5.5 units along the ground and under 3 in height.
    if (playerDistSq < 30.25f && playerHeightAbs < 3.0f) {
        if (heavy)
            RaiseWaitB(150.0f);
        else
            ObjManager::StartWaitB();
        const int r = gRandom.RangeInt(0, 2);
        return start(r == 0 ? 12 : r == 1 ? 14 : 16);
    }
    int n = TargetManager::CountIdsNearPlayer(kFirstId, kLastId, kFamilyRange);
    // On these difficulties the crowd no longer holds back ranged attacks.
    if (Difficulty() == 3 || Difficulty() == 4)
        n = 0;
    // Ranged actions need a distance strictly between 8 and 16 units. From 5.5 to 8 neither branch
    // applies and the caller gets 0.
    if ((!heavy && n >= 2) || IsInCameraCone() == 0 || SceneManager::GetRoomId() == kNoRangedRoom ||
        rangedCooldown > 0.0f || playerDistSq <= 64.0f || playerDistSq >= 256.0f)
        return 0;
    // One time in four it holds back: 1 is returned with no action set, and the short cooldown of
    // 30 delays the next roll.
    if (gRandom.RangeFloat(0.0f, 1.0f) < 0.25f) {
        rangedCooldown = 30.0f;
        return 1;
    }
    const float r2 = gRandom.RangeFloat(0.0f, 1.0f);
    // Five equal bands. A roll of 0.7 gives 3, which picks 19 when level with the player and 20
    // otherwise.
    const int u = r2 > 0.8f ? 4 : r2 > 0.6f ? 3 : r2 > 0.4f ? 2 : r2 > 0.2f ? 1 : 0;
    int chosen = 20;
    // These two variants take 22 whatever was rolled.
    if (objId == kEm0041 || objId == kEm0043) {
        chosen = 22;
    } else if (u == 1) {
        chosen = 20;
    } else if (u == 2) {
        chosen = 21;
    } else if (u == 3) {
        // 18 and 19 both require the level test; 20 is the fallback when it fails.
        chosen = IsLevelWithPlayer() != 0 ? 19 : 20;
    } else if (u == 4 && RotationMatrix()._22 > 0.9f) {
        // Needs the up axis close to the world's. On a steep surface a roll of 4 drops to the last
        // branch, as 0 does.
        chosen = 17;
    } else {
        chosen = IsLevelWithPlayer() != 0 ? 18 : 20;
    }
    rangedCooldown = 300.0f;
    return start(chosen);
}

// em0040::PickWarpPoint. In: the centre (the home point with aroundHome,
// else the player or the home point), its frame. Out: a point up to 6
// units off, 0.3 before a wall in the way, dropped onto ground within one
// unit below; its probe's lower end without ground.
D3DXVECTOR4 em0040::PickWarpPoint(D3DXVECTOR4* out, int aroundHome)
{
    D3DXVECTOR4 c = homePoint;
    D3DXMATRIX frame = setWords.homeMatrix;
    if (aroundHome != 0) {
        // Around home, the offset is laid in the enemy's current frame, not the stored home frame.
        frame = RotationMatrix();
    } else if (gPlayer != nullptr && returningHome == 0) {
        c = gPlayer->Position();
        frame = gPlayer->RotationMatrix();
    }
    c.w = 1.0f;
    // Each axis is drawn separately, so a corner of the square lies up to about 8.5 units from the
    // centre.
    const float ox = 6.0f * gRandom.RangeFloat(-1.0f, 1.0f);
    const float oz = 6.0f * gRandom.RangeFloat(-1.0f, 1.0f);
    const D3DXVECTOR4 q = AddScaled(c, sh::Through(D3DXVECTOR4(ox, 0.0f, oz, 0.0f), frame));
    const D3DXVECTOR4 u = UpAxisOf(RotationMatrix());
    // The probe runs one unit above the plane, along the enemy's own up axis even when the
    // centre's frame is the player's.
    const D3DXVECTOR4 from = AddScaled(c, u);
    D3DXVECTOR4 e = AddScaled(q, u);
    D3DXVECTOR4 hit;
    if (ColQueryThreadSegmentPos(&hit, from, e, 0, 0, nullptr) != 0) {
        D3DXVECTOR4 back(from.x - hit.x, from.y - hit.y, from.z - hit.z, 0.0f);
        const float len = std::sqrt(back.x * back.x + back.y * back.y + back.z * back.z);
        // Pulls back from the wall toward the centre: with len 2 the factor is 0.15, a step of
        // 0.3. A wall nearer than that would put the point behind the start, so the start is used,
        // which also avoids dividing by zero.
        e = len > 0.3f ? AddScaled(hit, back, 0.3f / len) : from;
    }
    // One unit down from the lifted point returns to the centre's plane, so ground lower than that
    // is not found.
    const D3DXVECTOR4 below = AddScaled(e, u, -1.0f);
    D3DXVECTOR4 ground;
    *out = ColQueryThreadSegmentPos(&ground, e, below, 0, 0, nullptr) != 0 ? ground : below;
    // Both outcomes leave as a point with w 1. out is written unconditionally, so it must not be
    // null.
    out->w = 1.0f;
    return *out;
}
