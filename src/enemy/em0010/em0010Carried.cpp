// The drones the player reaches for: pulled in to a point in front of the
// player in eight steps, carried at the player's hand (hurting what they
// touch), thrown along the player's facing, and hurled at other enemies,
// homing and bouncing until they die. The player's side of each is its
// paired hold: the hand point, the holding word (linkedFrame) and the throw
// word (linkState 1).

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwMatrix.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"

#include <algorithm>
#include <cmath>

using namespace em0010Shared;

namespace {

// Runs four player-driven actions, PulledIn, Carried, Thrown and Hurled, as state machines on
// `step`, whose step 0 sets up the work fields that the later calls use. The steps are mostly
// separate ifs, so one call can run through several of them. Carried hands over to Thrown when the
// paired hold asks for it, while the pull ends in a hover, a bounce, a hit reaction or death.
// WallProbe sweeps from `lastBonePos`, so code that places the body by hand must keep that point
// in step. The attacks go through the one volume from firedVolume, set afresh by FireAttack or
// CarriedAttack.
constexpr std::uint32_t kHitBank = 0x20013;
constexpr int kCarriedType = 331, kCarriedPower = 100;
constexpr std::uint32_t kHandSegmentMask = 0x400000u;
constexpr int kHurlKey = 10;
constexpr float kHurlTopSpeed[3] = {0.8f, 0.8f, 0.8f};
// Indexed by the parameter clamped to 0..2. The contact that ends the first leg counts too, so
// with a limit of 7 the sixth contact after it kills the drone.
constexpr int kHurlBounces[3] = {7, 10, 14};
// The frames of the flights' scripted pauses.
constexpr int kPauseWord = 6;
constexpr std::uint32_t kPauseBit = 0x10000000u;
constexpr int kEventWord = 2;
constexpr std::uint32_t kEventBits = 0xc0000000u;

D3DXVECTOR4 PlayerRootPoint(float up)
{
    // Without a player this gives the world origin, which is no useful point, so the callers test
    // gPlayer first.
    if (gPlayer == nullptr)
        return D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXVECTOR4 p;
    const D3DXVECTOR4 local(0.0f, up, 0.0f, 1.0f);
    D3DXVec4Transform(&p, &local, &gPlayer->Root().world);
    p.w = 1.0f;
    return p;
}

// x, y and z with w 0.
D3DXVECTOR4 Along(const D3DXVECTOR4& v)
{
    return D3DXVECTOR4(v.x, v.y, v.z, 0.0f);
}

D3DXVECTOR4 Turn(const D3DXVECTOR4& v, const D3DXVECTOR4& toward, float rate)
{
    D3DXMATRIX m;
    const D3DXVECTOR3 from(v.x, v.y, v.z), to(toward.x, toward.y, toward.z);
    MatrixTurnToward(&m, from, to, D3DXVECTOR3(0.0f, 1.0f, 0.0f), rate, kPi);
    return Turned(v, m);
}

} // namespace

// `point` is in the body's own space and `size` is multiplied by SizeFactor, so a caller gives one
// radius for drones of different scale. The return value is the volume's hit word, read right
// after the volume is set.
int em0010::FireAttack(const D3DXVECTOR4& point, float size, int type, int power, int side, int forced)
{
    // In slow motion the attack is dropped unless `forced` is set; the hurl passes 1, so it goes
    // on hurting then.
    if (forced == 0 && SlowMotionManager::IsRunning() != 0)
        return 0;
    D3DXVECTOR4 at;
    D3DXVec4Transform(&at, &point, &Root().world);
    at.w = 1.0f;
    const D3DXVECTOR3 d =
        TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, 1.0f), D3DXVECTOR3(Angles().x, Angles().y, Angles().z), 5);
    cAtHit& a = firedVolume();
    a.SetTypePower(type, power, 120.0f);
    a.SetSphereDir(side, &hitOwner, at, size * SizeFactor(), D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
    return a.hit.load(std::memory_order_relaxed);
}

void em0010::CarriedAttack()
{
    // While these flags are up no volume is set for this call, but the carry or throw itself goes
    // on moving.
    if (GameFlags::Test(kEventWord, kEventBits) || GameFlags::Test(kPauseWord, kPauseBit))
        return;
    const D3DXVECTOR4 origin(Root().world._41, Root().world._42, Root().world._43, 1.0f);
    const D3DXVECTOR3 d =
        TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, 1.0f), D3DXVECTOR3(Angles().x, Angles().y, Angles().z), 5);
    cAtHit& a = firedVolume();
    a.SetTypePower(kCarriedType, kCarriedPower, 120.0f);
    // Unlike FireAttack, the radius is fixed by IsLarge, with no SizeFactor and no slow-motion
    // test.
    a.SetSphereDir(1, &hitOwner, origin, IsLarge() ? 1.0f : 0.6f, D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
}

// From lastBonePos past bone 0 by `reach`; on a surface the body stands
// `clearance` off it along its normal. 1 on a hit.
int em0010::WallProbe(float reach, float clearance, D3DXVECTOR4* normal)
{
    const D3DXVECTOR4 bone = BonePosition(0);
    // The segment starts at the last stored point, not at the bone, so a wall crossed since then
    // is still met however fast the body moved.
    const D3DXVECTOR4 u = Unit(bone - lastBonePos);
    D3DXVECTOR4 to = bone + u * reach;
    to.w = 1.0f;
    cColck& c = collider(2);
    if (c.TestSegment(lastBonePos, to, 2, 0) == 0)
        return 0;
    const D3DXVECTOR4 p = c.Result().GetPos();
    const D3DXVECTOR4 n = c.Result().GetNormal();
    // With a floor hit at y 2, normal (0, 1, 0) and clearance 0.9, the body is placed at y 2.9.
    Position() = D3DXVECTOR4(p.x + n.x * clearance, p.y + n.y * clearance, p.z + n.z * clearance, 1.0f);
    // The next sweep must start from the corrected place; starting from the old point would run
    // through the same surface again. On a miss `lastBonePos` is left as it was.
    lastBonePos = Position();
    if (normal != nullptr)
        *normal = D3DXVECTOR4(n.x, n.y, n.z, 0.0f);
    return 1;
}

// A wall met in the pull or the throw: the body stops, the hit sounds, it
// takes the damage and dies or reacts.
void em0010::WallStrike(int damage)
{
    moveDelta = Still(moveDelta);
    PlaySe(6, static_cast<int>(kHitBank), 1, 0);
    ApplyDamage(damage, 0, 0);
    // Death takes the place of the reaction. Both may change the action, so callers must not
    // assume that theirs still runs.
    if (hp < 1) {
        Die();
        return;
    }
    SetBoneYaw(0.0f);
    ChooseHitReaction(nullptr);
}

void em0010::PulledIn()
{
    // Cleared on each call and set again further down only in the last, short part of the pull.
    flags.fetch_and(~kFlagBackground);
    inFormation = 0;
    inReaction = 1;
    if (step == 0) {
        ++restCounter;
        ClearGuard();
        D3DXVECTOR4 offset(0.0f, 1.0f, 0.6f, 1.0f);
        parameter = 0;
        if (gPlayer != nullptr) {
            TakePlayerFrame();
            FacePlayer(1.0f, kPi);
            const bool grounded = MainPlayerGrounded();
            if (grounded)
                offset = D3DXVECTOR4(0.0f, 0.5f, 0.8f, 1.0f);
            D3DXMATRIX inverse;
            D3DXMatrixInverse(&inverse, nullptr, &gPlayer->Root().world);
            D3DXVECTOR4 local;
            // The drone's place in the player's own frame, so that height and flat distance are
            // measured from the player's root.
            D3DXVec4Transform(&local, &Position(), &inverse);
            const float flat = std::sqrt(local.x * local.x + local.z * local.z);
            // A drone more than 2 up and steeper than 60 degrees is drawn to a point below the
            // player's root instead. At height 3 and flat distance 1 the angle is about 72 degrees
            // and this applies; at flat distance 2 it is about 56 and it does not.
            if (grounded && local.y > 2.0f && std::atan2(local.y, flat) > kPi / 3.0f) {
                offset = D3DXVECTOR4(0.0f, -3.0f, 1.2f, 1.0f);
                parameter = 1;
            }
        }
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        PlayMotion(0x008, 3.0f, -1, 0.0f, 0x20);
        workTimer = 10.0f;
        D3DXVECTOR4 goal = Position();
        if (gPlayer != nullptr) {
            D3DXVec4Transform(&goal, &offset, &gPlayer->Root().world);
            goal.w = 1.0f;
        }
        float d = 0.0f;
        const D3DXVECTOR4 u = Unit(goal - Position(), &d);
        // The eight steps shrink evenly as 8, 7, down to 1 parts, and these add up to 36, so one
        // part is the distance over 36. For a distance of 3.6 a part is 0.1 and the steps run 0.8,
        // 0.7 and so on to 0.1, which is 3.6 in all.
        workFactor = d / 36.0f;
        driftTarget = u * (8.0f * workFactor);
        workFlag = 0;
        step = 1;
    }
    if (step == 1) {
        motion.Update();
        if (hp < 1) {
            SetAction(kModeNormal, kActDeath, 0, 0);
            return;
        }
        // Counts calls, not scaled time: the tenth call brings it to 0 and goes straight on into
        // the pull.
        workTimer -= 1.0f;
        if (workTimer > 0.0f)
            return;
        step = 2;
    }
    if (step == 2) {
        PlayMotion(0x008, 3.0f);
        workFlag = 1;
        step = 3;
    }
    if (gPlayer != nullptr && workFlag != 0) {
        flags.fetch_and(~kFlagBodyPush);
        // No time scale here: the sum of the steps reaches the goal only if each step is taken
        // whole.
        Position() = Position() + Along(driftTarget);
        Position().w = 1.0f;
        float left = 0.0f;
        const D3DXVECTOR4 u = Unit(driftTarget, &left);
        driftTarget = driftTarget - u * workFactor;
        // Less than one part is left, so both are zeroed; otherwise the next subtraction would
        // turn the step round and pull the drone back.
        if (left - workFactor < 0.0f) {
            workFactor = 0.0f;
            driftTarget = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        }
        // Tested on the step still to come. Collision is checked only while that is longer than
        // 0.08, so the slow end beside the player cannot be broken off by a nearby surface.
        if (Length3(driftTarget) > 0.08f) {
            if (SweepMove(0.0f) != 0) {
                // SweepMove has its own outcome, a bounce, whereas a wall found by WallProbe goes
                // through WallStrike; both cost 30.
                ApplyDamage(30, 0, 0);
                if (hp < 1) {
                    Die();
                } else {
                    SetBoneYaw(0.0f);
                    SetAction(kModeNormal, kActBounce, 0, 0);
                }
                return;
            }
            if (WallProbe(1.1f, 0.9f) != 0) {
                WallStrike(30);
                return;
            }
        } else {
            flags.fetch_or(kFlagBackground);
        }
    }
    // The motion's end, not the end of the pull, returns the drone to hovering.
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActHover, 0, 0);
}

void em0010::Carried()
{
    inReaction = 1;
    if (step == 0) {
        ++restCounter;
        ClearGuard();
        if (gPlayer != nullptr) {
            TakePlayerFrame();
            FacePlayer(1.0f, kPi);
        }
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        PlayMotion(0x008, 3.0f, -1, 0.0f, 0x20);
        workFactor = 0.1f;
        step = 1;
    }
    // Runs before the health test, so the volume is also set on the call in which the drone dies.
    CarriedAttack();
    if (hp <= 0) {
        Die();
        return;
    }
    cPlayerPairedHold* hold = MainPlayerPairedHold();
    if (gPlayer != nullptr) {
        SnapToPlayerUp();
        FacePlayer(1.0f, kPi);
        const D3DXVECTOR4 ref = BonePosition(0);
        // Without a hold the target is the bone itself, so the blend leaves the drone where it is.
        const D3DXVECTOR4 hand = hold != nullptr ? hold->handPoint : ref;
        const float w = workFactor;
        const D3DXVECTOR4 p(hand.x * w + ref.x * (1.0f - w), hand.y * w + ref.y * (1.0f - w),
                            hand.z * w + ref.z * (1.0f - w), 1.0f);
        // The weight grows from 0.1 to 1, so the drone slides to the hand instead of jumping; at
        // time scale 1 that takes 18 calls.
        workFactor = std::min(workFactor + 0.05f * timeScale, 1.0f);
        D3DXVECTOR4 at = p;
        // Looks from 1.5 above the player's root to the wanted point, so a wall between the two
        // stops the drone on the player's side. With no hit the wanted point is put back.
        if (ColQueryThreadSegmentPos(&at, PlayerRootPoint(1.5f), p, kHandSegmentMask, 2, nullptr) == 0)
            at = p;
        // Moves the root by the bone's error, because it is bone 0, not the root, that has to land
        // on the point.
        Position().x += at.x - ref.x;
        Position().y += at.y - ref.y;
        Position().z += at.z - ref.z;
    }
    motion.SetSpeed(timeScale);
    motion.Update();
    if (gPlayer != nullptr && hold != nullptr) {
        // The hold is looked at after the body has moved, and a lost hold is tested first, so a
        // throw word left in a dead hold starts no throw.
        if (hold->linkedFrame == 0) {
            ChooseHitReaction(nullptr);
            return;
        }
        if (hold->linkState == 1) {
            SetAction(kModeNormal, kActThrown, 0, 0);
            return;
        }
    }
    DriftStep();
}

void em0010::Thrown()
{
    constexpr float kThrowSpeed = 1.4f, kSpinStep = 0.349066f;
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    inReaction = 1;
    if (step == 0) {
        ClearGuard();
        actionTimer = 0.0f;
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workTimer = 90.0f;
        workTimer2 = 0.0f;
        if (gPlayer != nullptr) {
            TakePlayerFrame();
            Angles().y = GetAngleToPos(gPlayer->Position());
            D3DXMATRIX yaw;
            D3DXMatrixRotationY(&yaw, gPlayer->Angles().y);
            moveDelta = Turned(Turned(D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), yaw), RotationMatrix()) * kThrowSpeed;
            // The first wall probe starts inside the player's reach rather than at the drone, so a
            // wall between the two counts as hit at once.
            lastBonePos = PlayerRootPoint(1.5f);
        }
        PlayMotion(0x00d, 2.0f, -1, 0.0f, 0x20);
        step = 1;
    }
    motion.Update();
    SetBonePitch(kHalfPi);
    // About 20 degrees a frame, one full turn in 18 frames at time scale 1.
    workTimer2 += kSpinStep * timeScale;
    SetBoneYaw(workTimer2);
    CarriedAttack();
    if (WallProbe(1.1f, 0.9f) != 0) {
        WallStrike(300);
        // WallStrike normally leaves by death or a reaction; the flight goes on only if the action
        // is still the throw.
        if (action != kActThrown)
            return;
    }
    // The throw lasts 90 scaled frames. The speed starts at 1.4 and loses 2 percent a frame, so at
    // time scale 1 it covers about 58 units before the drone dies.
    workTimer -= timeScale;
    if (workTimer <= 0.0f) {
        Die();
        return;
    }
    Position() = Position() + Along(moveDelta) * timeScale;
    Position().w = 1.0f;
    moveDelta = moveDelta * (1.0f - 0.02f * timeScale);
}

// The first target ahead of the hurled body (its aim point), turned
// toward at the rate; none: the direction as it was.
cGameObj* em0010::HurlSeek(D3DXVECTOR4& direction, float window, float range, const cObj* excluded, float rate)
{
    D3DXVECTOR4 aim;
    // `direction` is both the search axis and the result. The homing calls ignore the returned
    // target, so steering toward an enemy does not by itself change `hurlTarget`.
    cGameObj* t = TargetManager::FindInDirectionSeen(Position(), direction, window, range, excluded, 1, &aim);
    if (t != nullptr)
        direction = Turn(direction, aim - Position(), rate);
    return t;
}

void em0010::Hurled()
{
    // The parameter indexes both tables, so it is clamped before use.
    const int p = std::clamp(static_cast<int>(parameter), 0, 2);
    const float top = kHurlTopSpeed[p];
    const int bounceLimit = kHurlBounces[p];
    collider(2).Filter().AddFixedMask(0x800000u | 0x400000u);
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground | kFlagTargetable));
    inReaction = 1;
    useChannel1 = 1;
    hitStopLength = 2.0f;
    if (step == 0) {
        ClearGuard();
        EspManager::CallEffect(nullptr, kHitBank, 38, &timeScaleHandle, this, nullptr, nullptr, kHurlKey, this, 0);
        EspManager::CallEffect(nullptr, kHitBank, 39, &timeScaleHandle, this, nullptr, nullptr, kHurlKey, this, 0);
        actionTimer = 0.0f;
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workTimer3 = 0.0f;
        hurlBounces = 0;
        PlayMotion(0x50c, 2.0f);
        // Points backward because the yaw below has a half turn added: the two cancel, and the
        // hurl leaves along the player's facing with a slight lift.
        D3DXVECTOR4 dir(0.0f, 0.15f, -1.0f, 0.0f);
        if (gPlayer != nullptr) {
            D3DXMATRIX yaw;
            D3DXMatrixRotationY(&yaw, gPlayer->Angles().y + kPi);
            dir = Turned(dir, yaw);
        }
        dir = Unit(Turned(dir, RotationMatrix()));
        cGameObj* first = HurlSeek(dir, 1.3962634f, 30.0f, hurlTarget.Get(), 0.5f);
        hurlTarget.Set(first);
        // In step 1 this vector holds direction and speed together. From step 2 on it is made a
        // unit vector and the speed moves to `hurlSpeed`.
        driftTarget = Unit(dir) * top;
        PlaySe(3, static_cast<int>(kHitBank), 1, 0);
        PlaySe(2, static_cast<int>(kHitBank), 1, 0);
        step = 1;
    }
    if (step == 1) {
        motion.Update();
        if (actionTimer >= 6.0f)
            FireAttack(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.2f, kCarriedType, GetAttackPower(kFirstId, 100), 1, 1);
        HurlSeek(driftTarget, 2.0943952f, 40.0f, nullptr, 0.0523599f);
        Position() = Position() + Along(driftTarget) * timeScale;
        Position().w = 1.0f;
        if (workTimer3 >= 240.0f) {
            Die();
            return;
        }
        if (WallProbe(0.5f, 0.7f) != 0) {
            moveDelta = Still(moveDelta);
            ++hurlBounces;
            // The first leg turns straight back on a wall and does not use the normal; step 2 then
            // picks the next direction in the same call.
            driftTarget = D3DXVECTOR4(-driftTarget.x, -driftTarget.y, -driftTarget.z, 1.0f);
            PlaySe(6, static_cast<int>(kHitBank), 1, 0);
            step = 2;
        } else if (attackLanded != 0 && actionTimer >= 6.0f) {
            ++hurlBounces;
            D3DXVECTOR4 aim;
            // The enemy in `hurlTarget` is left out, so the hurl passes on to another one. If none
            // is found the direction stays and step 2 searches again.
            if (cGameObj* t = TargetManager::FindInDirectionSeen(Position(), D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), kPi,
                                                                 80.0f, hurlTarget.Get(), 1, &aim)) {
                hurlTarget.Set(t);
                driftTarget = Unit(aim - Position());
            }
            step = 2;
        }
    }
    if (step == 2) {
        // The landed hit is used up here; left set, it would count as a second contact in step 3.
        attackLanded = 0;
        actionTimer = 0.0f;
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        PlayMotion(0x01a, 2.0f);
        motion.SetSpeed(3.0f * timeScale);
        D3DXVECTOR4 dir = Unit(driftTarget);
        D3DXVECTOR4 aim;
        if (cGameObj* t = TargetManager::FindInDirectionSeen(Position(), dir, 1.0471976f, 40.0f, hurlTarget.Get(), 1,
                                                             &aim)) {
            dir = Unit(aim - Position());
            hurlTarget.Set(t);
        }
        driftTarget = Unit(dir);
        // Nobody is left out of this search, so a lone enemy that the search above skipped still
        // keeps the hurl alive. With no target at all the drone dies.
        if (TargetManager::FindInDirectionSeen(Position(), driftTarget, kPi, 50.0f, nullptr, 1, &aim) == nullptr) {
            Die();
            return;
        }
        // Each hurl slows after its first contact: from a top speed of 0.8 it goes on at 0.64.
        hurlSpeed = top * 0.8f;
        step = 3;
    }
    if (step == 3) {
        // Homing grows from nothing to its full rate over 30 frames, so the drone first flies
        // clear of the contact. At 15 frames it turns at half rate.
        const float k = std::clamp(actionTimer, 0.0f, 30.0f) / 30.0f;
        hitStopLength = 2.0f;
        motion.SetSpeed(3.0f * timeScale);
        motion.Update();
        if (actionTimer >= 6.0f)
            FireAttack(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.2f, kCarriedType, 250, 1, 1);
        HurlSeek(driftTarget, 2.0943952f, 40.0f, nullptr, k * 0.1396263f);
        Position() = Position() + Along(driftTarget) * (hurlSpeed * timeScale);
        Position().w = 1.0f;
        // Adds 0.02 a call up to the top speed, so 0.64 is back at 0.8 after about eight calls.
        if (actionTimer > 30.0f)
            hurlSpeed = std::min(hurlSpeed + 0.02f, top);
        // `actionTimer` restarted in step 2, while `workTimer3` has run since the hurl began, so
        // the second limit bounds the whole flight.
        if (actionTimer >= 480.0f || workTimer3 >= 1200.0f) {
            Die();
            return;
        }
        D3DXVECTOR4 normal;
        if (WallProbe(0.5f, 0.7f, &normal) != 0) {
            Position() = Position() + FromBody(D3DXVECTOR4(0.0f, -0.6f, 0.0f, 0.0f));
            Position().w = 1.0f;
            // The body was just shifted by hand, so the next sweep must start from the new place.
            lastBonePos = Position();
            ++hurlBounces;
            // Heads back along its path and leans off the surface: moving (0.6, -0.8, 0) onto a
            // floor gives (-0.6, 1.8, 0).
            driftTarget = Unit(D3DXVECTOR4(-driftTarget.x, -driftTarget.y, -driftTarget.z, 0.0f)) + normal;
            PlaySe(6, static_cast<int>(kHitBank), 1, 0);
            if (hurlBounces >= bounceLimit) {
                Die();
                return;
            }
        }
        // Tested apart from the wall, so a wall and a landed hit in one call count as two bounces.
        if (attackLanded != 0 && actionTimer >= 6.0f) {
            ++hurlBounces;
            D3DXVECTOR4 aim;
            cGameObj* t = TargetManager::FindInDirectionSeen(Position(), D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), kPi,
                                                             80.0f, hurlTarget.Get(), 1, &aim);
            if (t == nullptr || hurlBounces >= bounceLimit) {
                Die();
                return;
            }
            hurlTarget.Set(t);
            driftTarget = Unit(aim - Position());
            // Without this the same hit would count again on the next call.
            attackLanded = 0;
        }
    }
    workTimer3 += timeScale;
    DriftStep();
}
