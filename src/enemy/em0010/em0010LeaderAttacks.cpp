// The formation leader's four attacks: the two volleys (the followers
// glowing while it fires shots or orbs), the ring dive (the ring gathered
// above the player, then every free follower sent down at once) and the
// storm (the anger spent, the followers on a rising spiral, sent down one
// by one). The leader writes into its own followers only here, in its
// category-3 Update, while none of them runs.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"

#include <algorithm>
#include <utility>

using namespace em0010Shared;

namespace {

constexpr int kVolleyBSeq = 6;
constexpr int kVolleyAnger[5] = {15, 25, 35, 40, 45};
constexpr int kRingAnger[5] = {10, 15, 25, 40, 60};
// Taken from angerPoints once, when the storm starts. Nothing in LeaderStorm checks that the anger
// covers it, so the choice to start a storm has to.
constexpr int kStormCost = 1200;
constexpr float kStormRebuild = 70.0f;

// The clamp keeps the read inside the five entries: a difficulty of 6 reads index 4, a negative
// one index 0.
int ByDifficulty(const int (&table)[5])
{
    return table[std::clamp(em0010::Difficulty(), 0, 4)];
}

// The height is measured along the player's own up axis, so the point stays over the head when the
// player stands on a wall or ceiling. Without a player the result is the world origin, and the
// ring would ease there.
D3DXVECTOR4 PlayerPointAbove(float height)
{
    if (gPlayer == nullptr)
        return D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    const D3DXVECTOR4 up = Turned(D3DXVECTOR4(0.0f, height, 0.0f, 0.0f), gPlayer->RotationMatrix());
    const D3DXVECTOR4& p = gPlayer->Position();
    return D3DXVECTOR4(p.x + up.x, p.y + up.y, p.z + up.z, 1.0f);
}

} // namespace

// The ring centre eased toward the goal: 0.8 of the way, at most `cap`; 1
// when it was within 0.1 before the cut.
bool em0010::EaseRingToward(const D3DXVECTOR4& goal, float cap)
{
    // The 0.1 arrival test below sees this shortened step, so arrival means a true distance under
    // 0.125. With a cap of 0.6 and a goal 5 away, the step of 4 is cut to 0.6; from 0.5 away it is
    // 0.4 and passes uncut.
    D3DXVECTOR4 d = (goal - formationCentre) * 0.8f;
    d.w = 0.0f;
    float n = 0.0f;
    const D3DXVECTOR4 u = Unit(d, &n);
    const bool arrived = n < 0.1f;
    if (n > cap)
        d = u * cap;
    formationCentre = formationCentre + d;
    formationCentre.w = 1.0f;
    return arrived;
}

// The leader's hover while the ring works: facing, the band, the ground,
// the distance to the player and the drift target.
void em0010::RingHover(float band)
{
    FacePlayer(0.08f, kPi);
    KeepHeightBand(1.0f, -1.0f, band);
    ProbeGround(-1.4f, 0.0015f);
    KeepDistance(7.0f, 9.5f);
    SteerToDriftTarget(0.0018f);
}

// The frame's end of the leader's hovers: the motion at ts, the up axis
// toward the player's, the drift step.
void em0010::EndHoverFrame()
{
    motion.SetSpeed(timeScale);
    motion.Update();
    AlignToPlayerUp();
    DriftStep();
}

void em0010::LeaderVolley()
{
    RunVolley(false);
}

void em0010::LeaderVolleyB()
{
    RunVolley(true);
}

// Both volleys share this body; `orbs` changes only the motion sequence, the leader's effect and
// the shot fired. Step 0 sets up once and falls through, so the first call also steers, animates
// and may shoot.
void em0010::RunVolley(bool orbs)
{
    attacking = 1;
    if (step == 0) {
        for (int i = 0; i < followerCount; ++i)
            if (em0010* f = Follower(i))
                EspManager::CallEffectOnHandle(&f->followerEffect, bankId, 28, &timeScaleHandle, f, kNoKey, nullptr,
                                               0);
        angerPoints += ByDifficulty(kVolleyAnger);
        if (parameter != 0 && gPlayer != nullptr) {
            // A retreat from the player: the height difference is cut to a tenth to keep it mostly
            // level, each axis is jittered by up to 0.5, and the sum is made unit length again so
            // that the speed is 0.6 whatever the jitter.
            D3DXVECTOR4 away = Position() - gPlayer->Position();
            away.y *= 0.1f;
            away = Unit(away);
            away.x += gRandom.RangeFloat(-0.5f, 0.5f);
            away.y += gRandom.RangeFloat(-0.5f, 0.5f);
            away.z += gRandom.RangeFloat(-0.5f, 0.5f);
            moveDelta = Unit(away) * 0.6f;
        }
        PickCameraPoint(driftTarget, 6.5f, 10.5f);
        CommandFollowers(kActFollowerHover);
        actionTimer = 0.0f;
        formationPattern = 1;
        attackTimeout = gRandom.RangeFloat(180.0f, 200.0f);
        PlayMotion(0x004, 2.0f, orbs ? kVolleyBSeq : kLeaderSeq);
        EspManager::CallEffectOnHandle(&effect2, bankId, orbs ? 37 : 30, &timeScaleHandle, this, kNoKey,
                                       nullptr, 0);
        actionTimer = 0.0f;
        step = 1;
    }
    // The ring centre is placed 2 units from the leader's bone 0 toward the player, which puts the
    // followers between the two. The same branch bleeds off the retreat, a tenth per frame at
    // normal time: 0.6, 0.54, 0.486.
    if ((Difficulty() >= 2 || parameter != 0) && gPlayer != nullptr) {
        const D3DXVECTOR4 from = BonePosition(0);
        const D3DXVECTOR4 toward = Unit(BoneOrPosition(*gPlayer, 0) - from) * 2.0f;
        formationCentre = D3DXVECTOR4(from.x + toward.x, from.y + toward.y, from.z + toward.z, 1.0f);
        moveDelta = moveDelta * (1.0f - 0.1f * timeScale);
    }
    KeepHeightBand(1.0f, -1.0f, 0.0026f);
    ProbeGround(-1.4f, 0.0015f);
    SteerToDriftTarget(0.0018f);
    UpdateBob();
    // The motion's sequence flags decide when the leader turns and when it shoots, so the timing
    // lives in the motion data. They are read before the motion advances below.
    if (motion.seq.TestFlagA(kFaceFlag) != 0)
        FacePlayer(0.08f, kHalfPi);
    if (motion.seq.TestFlagA(kShootFlag) != 0) {
        formationPattern = 1;
        if (orbs)
            ShootBeamAtPlayer();
        else
            ShootAtPlayer(0);
    }
    motion.SetSpeed(timeScale);
    motion.Update();
    // The volley ends on its random 180 to 200 timeout, not on the motion's end. The return skips
    // the drift step, since NextMove has already chosen what follows.
    if (actionTimer >= attackTimeout) {
        NextMove();
        return;
    }
    AlignToPlayerUp();
    DriftStep();
}

// Step 1 gathers the ring and lasts until the centre arrives, with no timeout; step 2 sets up the
// dive and falls through; step 3 tightens the ring, orders the dive at timer 0 and ends at 48.
void em0010::LeaderRingDive()
{
    attacking = 1;
    if (step == 0) {
        angerPoints += ByDifficulty(kRingAnger);
        formationPattern = 4;
        diveOrdered = 0;
        CommandFollowers(kActFollowerChain);
        actionTimer = -70.0f;
        PlayMotion(0x000, 6.0f, kLeaderSeq);
        step = 1;
    }
    if (step == 1) {
        formationRadius = 5.0f;
        const bool arrived = EaseRingToward(PlayerPointAbove(3.0f), 0.6f);
        RingHover(0.0014f);
        UpdateBob();
        if (arrived)
            step = 2;
        EndHoverFrame();
        return;
    }
    if (step == 2) {
        formationPattern = 4;
        diveOrdered = 0;
        CommandFollowers(kActFollowerHover);
        // The negative start is the warning time: the followers hover in the tightened ring until
        // the timer climbs to 0.
        actionTimer = -80.0f;
        PlayMotionSeq(0x001, 6.0f);
        PlaySe(42, static_cast<int>(kLeaderId), 1, 0);
        crossed = 0;
        step = 3;
    }
    formationRadius = 1.4f;
    EaseRingToward(PlayerPointAbove(2.0f), 0.5f);
    em0010* first = Follower(0);
    em0010* across = Follower(followerCount / 2);
    // Detects the followers passing through each other. While the first flies toward its opposite,
    // the dot product is positive; once past, the opposite lies behind it and the sign flips. One
    // follower would be its own opposite, hence the minimum of two. `crossed` limits the effect to
    // one per dive.
    if (followerCount >= 2 && actionTimer > 44.0f && first != nullptr && across != nullptr && crossed == 0) {
        const D3DXVECTOR4 u = Unit(across->Position() - first->Position());
        const D3DXVECTOR4 v = Unit(first->moveDelta);
        if (u.x * v.x + u.y * v.y + u.z * v.z < 0.0f) {
            const D3DXVECTOR3 at(formationCentre.x, formationCentre.y, formationCentre.z);
            EspManager::CallEffectAt(bankId, 16, &timeScaleHandle, &at, nullptr, kNoKey, nullptr, 0);
            crossed = 1;
        }
    }
    RingHover(0.0014f);
    UpdateBob();
    // The order goes out once. A follower still in a reaction at this moment is skipped and gets
    // no later order in this dive.
    if (actionTimer >= 0.0f && diveOrdered == 0) {
        for (int i = 0; i < followerCount; ++i) {
            em0010* f = Follower(i);
            if (f != nullptr && f->inReaction == 0)
                f->SetAction(kModeNormal, kActFollowerDive, 0, 0);
        }
        diveOrdered = 1;
    }
    if (actionTimer >= 48.0f) {
        const D3DXVECTOR3 at(formationCentre.x, formationCentre.y, formationCentre.z);
        EspManager::CallEffect(nullptr, bankId, 16, &timeScaleHandle, nullptr, &at, nullptr, kNoKey, nullptr, 0);
        NextMove();
        return;
    }
    EndHoverFrame();
}

// Heights add up, 0.6 to 0.9 per slot, while radius and angle are random, which gives the rising
// spiral. FromBody fixes the points from the leader's pose at this moment, so they do not follow
// it until the next build.
void em0010::BuildStormSlots(float nearRadius, float farRadius)
{
    float h = 0.0f;
    D3DXMATRIX turn;
    for (D3DXVECTOR4& slot : stormSlots) {
        h += gRandom.RangeFloat(0.6f, 0.9f);
        const float r = gRandom.RangeFloat(nearRadius, farRadius);
        D3DXMatrixRotationY(&turn, gRandom.RangeFloat(-3.14f, 3.14f));
        slot = FromBody(Turned(D3DXVECTOR4(0.0f, h, r, 0.0f), turn));
    }
    // Random swaps break the link between slot index and height; otherwise the lowest index, which
    // dives first, would always hold the lowest slot. Drawing the same index twice just leaves
    // that slot alone.
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t a = gRandom.RangeUInt(0, 8);
        const std::uint32_t b = gRandom.RangeUInt(0, 8);
        std::swap(stormSlots[a], stormSlots[b]);
    }
}

// Every follower from the storm index on that is free takes its slot.
void em0010::IssueStormSlots()
{
    // Followers below the storm index have had their turn to dive and must not be called back into
    // the spiral.
    for (int i = std::max(stormIndex, 0); i < kMaxFollowers; ++i) {
        em0010* f = Follower(i);
        if (f == nullptr || f->inReaction != 0)
            continue;
        f->SetAction(kModeNormal, kActFollowerToSlot, 0, 0);
        f->chainTarget = stormSlots[i];
        // Reset only when a follower took a slot. If all were busy, the counter stays over the
        // limit and the issue is tried again on the next call.
        reissueCounter = 0.0f;
    }
}

void em0010::LeaderStorm()
{
    attacking = 1;
    if (step == 0) {
        angerPoints -= kStormCost;
        formationPattern = 5;
        stormIndex = 0;
        spiralCounter = reissueCounter = 0.0f;
        BuildStormSlots(4.0f, 5.5f);
        IssueStormSlots();
        CommandFollowers(kActFollowerToSlot);
        actionTimer = -180.0f;
        PlayMotion(0x005, 6.0f, kLeaderSeq);
        step = 1;
    }
    // The rebuild must come before the reissue below. Both counters start at 0 together, so when
    // they pass 70 in the same call the followers receive the new, tighter slots instead of the
    // old ones.
    if (spiralCounter > kStormRebuild) {
        BuildStormSlots(2.2f, 3.5f);
        spiralCounter = 0.0f;
    }
    spiralCounter += timeScale;
    if (reissueCounter > kStormRebuild && followerCount > 0) {
        PlaySe(38, static_cast<int>(kLeaderId), 1, 0);
        if (gRandom.RangeUInt(0, 2) == 0)
            PlaySe(43, static_cast<int>(kLeaderId), 1, 0);
        IssueStormSlots();
    }
    reissueCounter += timeScale;
    RingHover(0.0014f);
    // The ring centre rides on the leader here, unlike in the ring dive, where it is sent over the
    // player.
    formationCentre = Position();
    UpdateBob();
    // Each expiry spends one turn. A follower that is reacting or gone loses its turn, because the
    // index moves on regardless, so the storm cannot stall on it. With three followers, three
    // expiries use the turns and the fourth ends the storm.
    if (actionTimer >= 0.0f) {
        actionTimer = gRandom.RangeFloat(-100.0f, -10.0f);
        if (stormIndex < followerCount) {
            em0010* f = Follower(stormIndex);
            if (f != nullptr && f->inReaction == 0)
                f->SetAction(kModeNormal, kActFollowerDive, 0, 0);
            ++stormIndex;
        } else {
            if (gRandom.RangeUInt(0, 16) < 12)
                SetAction(kModeNormal, kActLeaderDart, 0, 0);
            else
                NextMove();
            return;
        }
    }
    EndHoverFrame();
}
