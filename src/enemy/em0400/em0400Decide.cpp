// em0400's choice of its next action in its waits: the player's place in
// the body's frame (heading, lateral and forward offset, distances), the
// pods still alive, the stage and the timers, and draws from the object's
// own generator. The rules are one function of a sight and a mind so the
// tests can lay out positions; the wait's check fills them from the frame.

#include "enemy/em0400.h"

#include "hw/math/HwAngle.h"
#include "obj/Player.h"

#include <cmath>

namespace em0400Decide {

// Chooses what the body does next when a wait ends. ChooseAction takes a snapshot of the geometry
// (Look) and of the counters and timers (MindOf), lets Decide judge them, writes the changed
// fields back with SetMind and starts the result. The rules run from top to bottom and the first
// match returns, so their order is their priority. Random numbers are drawn only when a rule asks,
// so moving a rule also changes which draws the later ones get. A result of -1 means keep waiting.
// Distances are squared throughout.
constexpr float kHalfPi = 1.5707964f, kQuarterPi = 0.7853982f;
constexpr float k30 = 0.5235988f, k15 = 0.2617994f;
constexpr float kDiveAfter = 480.0f, kWaitLimit = 600.0f;
constexpr float kSideShotRest = 600.0f, kBackOffRest = 900.0f;
constexpr int kWallBreak = 5000;

// p%: a fresh draw above 1 - p/100.
bool Chance(const std::function<float()>& draw, float percent)
{
    // With 75 percent a draw must exceed 0.25; a draw equal to the limit fails.
    return draw() > 1.0f - percent / 100.0f;
}

int Wall(const cEm0400Sight& s, cEm0400Mind& m, const std::function<float()>& draw)
{
    if (m.rubblePhase != 0) {
        if (s.frontDistSq < 10000.0f)
            return em0400::kActMotion138;
        return Chance(draw, 50.0f) ? em0400::kActMotion139 : em0400::kActSummonDescend;
    }
    // Spending the damage resets it, so the next break needs another 5000.
    if (m.wallDamage >= kWallBreak) {
        m.wallDamage = 0;
        return em0400::kActMotion136;
    }
    if (s.frontDistSq < 2500.0f) {
        ++m.wallAttackCount;
        // The count rises first, so a fresh cycle runs catch, side swing, coin toss between 12c
        // and the catch, side swing.
        const int k = m.wallAttackCount % 4;
        if (k == 1)
            return em0400::kActWallCatch;
        if (k == 3)
            return Chance(draw, 50.0f) ? em0400::kActWallAttack12c : em0400::kActWallCatch;
        return s.circle < -k30 ? em0400::kActWallAttack124 : em0400::kActWallAttack125;
    }
    if (s.offAngle < k30 && Chance(draw, 50.0f))
        return em0400::kActWallAttack12c;
    return -1;
}

// Look stores hit points clamped at zero, so a pod beaten below zero is not counted.
int LivePods(const cEm0400Sight& s)
{
    int n = 0;
    for (std::int32_t h : s.partHp)
        if (h > 0)
            ++n;
    return n;
}

// Rule 2b's part windows; the action and its parameter, or -1 (fallback
// 6 set through *fallback).
int PartWindows(const cEm0400Sight& s, int* parameter, bool* fallback)
{
    // Pods are numbered from 1 here while partHp starts at 0: h(1) reads partHp[0].
    const auto h = [&s](int k) { return s.partHp[k - 1]; };
    const float x = s.x, z = s.z;
    // A narrow strip straight ahead. As no value is negative, a sum above zero means at least one
    // pod of the pair lives; pair 1 and 3 is tried before 2 and 4.
    if (z > 40.0f && z < 80.0f && x > -10.0f && x < 10.0f) {
        if (h(1) + h(3) > 0)
            return em0400::kActTurnRight;
        if (h(2) + h(4) > 0)
            return em0400::kActTurnLeft;
    }
    // Behind the body the same pairs call for the opposite turns.
    if ((z < -50.0f && x > -10.0f && x < 10.0f) || z < -80.0f) {
        if (h(1) + h(3) > 0)
            return em0400::kActTurnLeft;
        if (h(2) + h(4) > 0)
            return em0400::kActTurnRight;
    }
    // x = 0 counts with the positive side.
    const int q = x < 0.0f ? 1 : 2, r = x < 0.0f ? 3 : 4;
    // q and r are the two pods on the player's side. While q lives, r decides how far back the
    // player must be: at z = -50 the body walks back only if r is gone.
    if (h(q) > 0) {
        if (z > 80.0f) {
            *parameter = 1;
            return em0400::kActWalkForward;
        }
        if ((h(r) <= 0 && z < -30.0f) || (h(r) > 0 && z < -90.0f)) {
            *parameter = 1;
            return em0400::kActWalkBack;
        }
    } else if (h(q) + h(r) > 0) {
        if (z < -90.0f) {
            *parameter = 1;
            return em0400::kActWalkBack;
        }
        if (z > 10.0f) {
            *parameter = 1;
            return em0400::kActWalkForward;
        }
    } else {
        *fallback = true;
    }
    return -1;
}

} // namespace em0400Decide

namespace dc = em0400Decide;

int em0400::Decide(const cEm0400Sight& s, cEm0400Mind& m, const std::function<float()>& draw, int* parameter)
{
    *parameter = 0;
    // The wall stage has its own rules, and none of the floor rules below apply to it.
    if (m.wallPhase != 0)
        return dc::Wall(s, m, draw);

    // The burrow actions and the lunge hold this timer at zero while they run, so it counts from
    // the end of the last of them.
    if (m.timeSinceDive > dc::kDiveAfter) {
        m.timeSinceDive = 0.0f;
        return kActDive;
    }
    const bool exposed = m.bodyExposed != 0;
    int chosen = -1;
    if (!exposed) {
        // The flag is carried back by SetMind, so falling to two pods or fewer forces this dive
        // once, not on every decision.
        if (m.partsLostReacted == 0 && dc::LivePods(s) <= 2) {
            m.partsLostReacted = 1;
            return kActDive;
        }
        // A quarter of the decisions skip the pod rules and go on to the general ones.
        if (draw() > 0.25f) {
            bool fallback = false;
            const int n = dc::PartWindows(s, parameter, &fallback);
            if (n >= 0)
                return n;
            // Both near pods gone: 6 unless a later rule starts another.
            if (fallback)
                chosen = kActAttack010;
        }
        if (m.waitTime > dc::kWaitLimit)
            return dc::Chance(draw, 50.0f) ? kActTurnLeft : kActTurnRight;
    } else if (m.diveCooldown <= 0.0f && dc::Chance(draw, 25.0f)) {
        return kActDive;
    }

    const float x = s.x, z = s.z;
    // A strip 30 to 40 units out on the negative x side. The first visit attacks and sets the
    // count to 1; the next one clears it and answers with 131.
    if (x > -40.0f && x < -30.0f) {
        int side = -1;
        if (z > -10.0f && z < 60.0f)
            side = kActAttack126;
        else if (z > -70.0f && z < -10.0f)
            side = kActAttack11e;
        if (side >= 0) {
            if (m.sideAttackCount >= 1) {
                m.sideAttackCount = 0;
                return kActMotion131;
            }
            ++m.sideAttackCount;
            return side;
        }
    }

    // More than 90 degrees off the heading. Every path in this block returns, so the frontal rules
    // below never see a player behind.
    if (s.offAngle > dc::kHalfPi) {
        if (exposed && s.distSq < 900.0f)
            return kActAttack10a;
        if (z < -90.0f)
            return dc::Chance(draw, 50.0f) ? kActAttack11b : kActAttack130;
        const bool wide = x < -40.0f || x > 40.0f;
        if (wide && m.sideShotCooldown <= 0.0f) {
            m.sideShotCooldown = dc::kSideShotRest;
            return kActShoot117;
        }
        if (wide && dc::Chance(draw, 50.0f))
            return kActMotion131;
        // An unexposed body within 120 units does not turn; it takes the fallback attack or keeps
        // waiting.
        if (exposed || s.distSq > 14400.0f)
            return kActTurnToPlayer;
        return chosen;
    }

    const float f = s.frontDistSq;
    if (f < 400.0f && x > -20.0f && x < 20.0f) {
        // With the body exposed and its cooldown over, the back step comes without a draw;
        // otherwise it has a tenth of a chance. Both ways restart the cooldown.
        if ((exposed && m.backOffCooldown <= 0.0f) || draw() > 0.9f) {
            m.backOffCooldown = dc::kBackOffRest;
            return kActWalkBack;
        }
        // One draw is cut into five equal bands, so 0.5 gives attack 111.
        const float r = draw();
        if (r <= 0.2f)
            return s.angle > 0.0f ? kActAttack101 : kActAttack100;
        if (r <= 0.4f)
            return kActCatch;
        if (r <= 0.6f)
            return kActAttack111;
        if (r <= 0.8f)
            return kActAttack112;
        return kActAttack115;
    }
    if (f < 1225.0f && s.offAngle < dc::kQuarterPi) {
        const float r = draw();
        if (r <= 0.33f)
            return x > 0.0f ? kActAttack114 : kActAttack113;
        return r <= 0.66f ? kActAttack108 : kActAttack109;
    }
    if (exposed && f < 10000.0f && s.offAngle < dc::kQuarterPi) {
        const float r = draw();
        if (r <= 0.2f)
            return kActAttack110;
        if (r <= 0.4f)
            return kActMotion131;
        if (r <= 0.6f)
            return kActShoot117;
        if (r <= 0.8f)
            return kActWalkForward;
        // Attack 10f needs the player within 70 units and 15 degrees; otherwise this last band
        // also goes to 110, doubling its share.
        return f < 4900.0f && s.offAngle < dc::k15 ? kActAttack10f : kActAttack110;
    }
    if (f > 6400.0f) {
        // Beyond 80 units a ready dive is taken three times in four. Past 100 units the next test
        // dives whatever the cooldown or draw.
        if (m.diveCooldown <= 0.0f && dc::Chance(draw, 75.0f))
            return kActDive;
        if (f > 10000.0f)
            return kActDive;
        return draw() > 0.66f ? kActShoot117 : kActMotion131;
    }
    // Only 60 to 80 units arrive here, since anything farther has returned above.
    if (f > 3600.0f && (exposed || s.distSq > 14400.0f)) {
        const float r = draw();
        if (r <= 0.5f)
            return kActMotion131;
        return r <= 0.75f ? kActShoot117 : kActWalkForward;
    }
    if (exposed && z < 60.0f)
        return dc::Chance(draw, 50.0f) ? kActTurnToPlayer : kActWalkBack;
    return chosen;
}

// Under 20 units r picks one of three attacks, over 40 the answer is 113, and between them the
// small form waits.
int em0400::DecideSmall(const cEm0400Sight& s, float r)
{
    if (s.frontDistSq < 400.0f) {
        if (r <= 0.33f)
            return kActSmallAttack100;
        return r <= 0.66f ? kActSmallAttack101 : kActSmallCatch;
    }
    return s.frontDistSq > 1600.0f ? kActSmallAttack113 : -1;
}

cEm0400Sight em0400::Look()
{
    cEm0400Sight s;
    s.distSq = playerDistSq;
    s.frontDistSq = playerFrontDistSq;
    for (int k = 0; k < kParts; ++k)
        if (const em0404* p = Part(k))
            s.partHp[k] = p->hp > 0 ? p->hp : 0;
    // Without a player the distances and pod values are already filled, while the angles and
    // offsets keep their defaults.
    if (gPlayer == nullptr)
        return s;
    const D3DXVECTOR4 at = gPlayer->Position();
    s.angle = GetAngleToPos(at);
    s.offAngle = std::fabs(WrapAngle(s.angle - Angles().y));
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const D3DXVECTOR4 c = gPlayer->centre - Position();
    // The offset times the first and third columns of the inverse rotation gives the player's
    // place in the body's own frame; height is not needed by the rules.
    s.x = c.x * inv._11 + c.y * inv._21 + c.z * inv._31;
    s.z = c.x * inv._13 + c.y * inv._23 + c.z * inv._33;
    if (wallPhase != 0) {
        const D3DXMATRIX& pw = gPlayer->RotationMatrix();
        // Measures from a point 100 units against the player's own +y axis, not from the player's
        // position.
        const float px = -100.0f * pw._21 + at.x, pz = -100.0f * pw._23 + at.z;
        const D3DXVECTOR4& e = Position();
        // The player's angle round the arena centre minus the body's: player at 90 degrees and
        // body at 130 gives -40, past the -30 limit at which Wall picks attack 124.
        s.circle = WrapAngle(std::atan2(px - ArenaCentre.x, pz - ArenaCentre.z) -
                             std::atan2(e.x - ArenaCentre.x, e.z - ArenaCentre.z));
    }
    return s;
}

cEm0400Mind em0400::MindOf() const
{
    cEm0400Mind m;
    m.wallPhase = wallPhase;
    m.rubblePhase = rubblePhase;
    m.bodyExposed = bodyExposed;
    m.partsLostReacted = partsLostReacted;
    m.sideAttackCount = sideAttackCount;
    m.wallAttackCount = wallAttackCount;
    m.wallDamage = wallDamage;
    m.timeSinceDive = timeSinceDive;
    m.waitTime = waitTime;
    m.diveCooldown = diveCooldown;
    m.sideShotCooldown = sideShotCooldown;
    m.backOffCooldown = backOffCooldown;
    return m;
}

// Writes back exactly the fields Decide and Wall change. A rule that alters another field must
// have it added here, or the change is lost with the copy.
void em0400::SetMind(const cEm0400Mind& m)
{
    partsLostReacted = m.partsLostReacted;
    sideAttackCount = m.sideAttackCount;
    wallAttackCount = m.wallAttackCount;
    wallDamage = m.wallDamage;
    timeSinceDive = m.timeSinceDive;
    sideShotCooldown = m.sideShotCooldown;
    backOffCooldown = m.backOffCooldown;
}

int em0400::ChooseAction()
{
    if (gPlayer == nullptr || hp <= 0 || decisionDelay > 0.0f)
        return 0;
    const cEm0400Sight s = Look();
    cEm0400Mind m = MindOf();
    int parameter = 0;
    const int n = Decide(s, m, [this] { return random.RangeFloat(0.0f, 1.0f); }, &parameter);
    // Stored before StartAction, so the older copy cannot overwrite a value the new action sets.
    SetMind(m);
    if (n < 0)
        return 0;
    ++decisions;
    StartAction(n, parameter);
    return 1;
}

int em0400::ChooseActionSmall()
{
    if (gPlayer == nullptr || hp <= 0)
        return 0;
    cEm0400Sight s;
    s.frontDistSq = playerFrontDistSq;
    // DecideSmall uses the draw only within 20 units, so farther out the generator is left
    // untouched.
    const int n = DecideSmall(s, s.frontDistSq < 400.0f ? random.RangeFloat(0.0f, 1.0f) : 0.0f);
    if (n < 0)
        return 0;
    ++decisions;
    StartAction(n);
    return 1;
}

void em0400::CheckWait()
{
    if (gPlayer != nullptr && gPlayer->hp > 0 && hp > 0)
        ChooseAction();
}

namespace {

void CatchInto(em0400& e, int hold)
{
    // Needs the attack's set-up step done, motion flag 6 up and the player's confirmation, all in
    // the same frame.
    if (e.step > 0 && e.motion.seq.TestFlagA(6) != 0 && e.caughtPlayer != 0)
        e.StartAction(hold);
}

} // namespace

void em0400::CheckCatch()
{
    CatchInto(*this, kActCatchHold);
}

void em0400::CheckWallCatch()
{
    CatchInto(*this, kActWallCatchHold);
}

void em0400::CheckSmallCatch()
{
    CatchInto(*this, kActSmallCatchHold);
}
