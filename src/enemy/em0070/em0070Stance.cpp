// The em0070's kneeling stance (start mode 3): it takes the stance (52),
// waits with its head on the player (53) and chains attacks by the player's
// place in its own frame (54-58) until it is exhausted (59); a beating to 1
// hit point takes it down and gives 5000 back (60). It never walks and
// never turns; its hit points stay at 1 or more.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm01/gm01c4.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/MotionNames.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"

#include <algorithm>
#include <cmath>

namespace sh = em0070Shared;

namespace em0070Stance {

constexpr int kPackD = 0xd;
// Each attack ends back in kActWait, where CheckStanceWait picks the next one; CheckStanceAttack
// can skip the wait and chain one attack into another. Both go through ChooseLeapAttack, which
// leads to kActExhausted once comboCount reaches its limit.
constexpr std::int32_t kActWait = 53, kActNear = 54, kActAimed = 55, kActLongAimed = 56, kActTimed = 57,
                       kActExhausted = 59;
constexpr std::int32_t kDownHp = 5000;
constexpr float kDownThreshold = 150.0f;
// 6/pi turns 30 degrees (pi/6) into 1. An angle of 15 degrees gives a turnBlend of 0.5, while 45
// degrees gives 1.5 and is clamped to 1.
constexpr float kSixOverPi = 1.9098593f;
constexpr std::uint32_t kGm01c4 = 0x501c4;
constexpr int kPropBone = 23, kThrowBone = 16, kPlayerChestBone = 3;
constexpr int kPropCategory = 10;
constexpr float kThrowCone = 1.0471976f;
constexpr float kPropThrowSpeed = 0.3f;

// The player's place and bone 0's in the body's yaw-free frame.
D3DXVECTOR4 InOwnFrame(em0070& e, const D3DXVECTOR4& p)
{
    // Only the offset from the body is rotated, so the body's position cancels out when two
    // results are subtracted. The callers rely on this to measure the player from bone 0.
    const D3DXVECTOR4 rel = p - e.Position();
    return sh::Through(rel, e.InverseRotationMatrix());
}

} // namespace em0070Stance

namespace es = em0070Stance;

// The length of the countdown after which LeapChoice has to pick 57. It shrinks as the difficulty
// rises; the default serves difficulty 1 and values outside 0-4.
float em0070::ForceAttackFrames(int difficulty)
{
    switch (difficulty) {
    case 0: return 59940.0f;
    case 2: return 1200.0f;
    case 3:
    case 4: return 600.0f;
    default: return 1800.0f;
    }
}

// The comboCount at which the stance gives out. On difficulty 3 the limit is 20: twenty aimed
// attacks, or ten timed ones at 2 each. Near swings add nothing to it.
int em0070::StanceLimit(int difficulty)
{
    return difficulty > 1 ? 20 : 40;
}

// Picks the next action and its first step from plain values. The random draw is passed in, so the
// result depends on nothing but the arguments.
em0070::cLeapChoice em0070::LeapChoice(float d, float side, float forceTime, const std::function<int()>& draw)
{
    // An expired timer overrides the distance, and no number is drawn.
    if (forceTime <= 0.0f)
        return {es::kActTimed, 0};
    if (d > 14.0f) {
        // The draw is made before d is compared with 18, so it is used up even where it cannot
        // matter. At d = 16 the result is 56 whatever r is; at d = 20 an r of 75 still gives 56
        // and 76 gives 57.
        const int r = draw();
        return {d < 18.0f || r <= 75 ? es::kActLongAimed : es::kActTimed, 0};
    }
    // Above 8 and up to 14 inclusive the pick is fixed, with no draw. Exactly 8 falls through to
    // the near band.
    if (d > 8.0f)
        return {es::kActAimed, 0};
    const int r = draw();
    // The step selects the swing in ActNearSwing: 2 starts the one for a positive side, 0 the
    // other. A side of exactly 0 takes step 0.
    if (r > 25)
        return {es::kActNear, side > 0.0f ? 2 : 0};
    return {es::kActTimed, 0};
}

// Returns 1 when it has set an action, the exhausted one included, and 0 without a living player,
// in which case the current action simply goes on.
int em0070::ChooseLeapAttack()
{
    if (gPlayer == nullptr || gPlayer->hp <= 0)
        return 0;
    // The test is >= because 57 adds 2 and can jump over the limit: 19 becomes 21.
    if (comboCount >= StanceLimit(sh::Difficulty())) {
        SetAction(kModeNormal, es::kActExhausted, 0, 0);
        return 1;
    }
    const cModelNode* b = GetBone(0);
    // Without bone 0 the body's own position stands in, so o becomes the origin of the frame and
    // the distances are measured from there.
    const D3DXVECTOR4 bone = b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f) : Position();
    const D3DXVECTOR4 p = es::InOwnFrame(*this, gPlayer->Position());
    const D3DXVECTOR4 o = es::InOwnFrame(*this, bone);
    const float dx = p.x - o.x, dz = p.z - o.z;
    playerDy = p.y - o.y;
    // The height difference is kept apart in playerDy; playerDistSq is flat and squared, so it
    // must be compared with a squared range.
    playerDistSq = dx * dx + dz * dz;
    const float side = WrapAngle(std::atan2(dx, dz) - Angles().y);
    // The distance passed is the depth |dz| alone. A player 20 to the side but 3 ahead counts as 3
    // and falls in the near band, and one 10 behind is treated like one 10 ahead.
    const cLeapChoice pick =
        LeapChoice(std::fabs(dz), side, forceAttackTime, [] { return gRandom.RangeInt(0, 100); });
    SetAction(kModeNormal, pick.action, pick.step, 0);
    return 1;
}

// The Check of 54-58: a choice in the cancel window (flag A2) once the
// first step ran; 55 and 56 count 1, 57 counts 2.
void em0070::CheckStanceAttack()
{
    // At step 0 this attack's motion has not been played yet, so the flag could still be the
    // previous motion's.
    if (step < 1 || motion.seq.TestFlagA(2) == 0)
        return;
    // Saved first because the choice replaces action, and the cost belongs to the attack being
    // left, not to the new one.
    const std::int32_t was = action;
    if (ChooseLeapAttack() == 0)
        return;
    // A chained attack never reaches the motion-end branch that would have counted it, so it is
    // counted here. The sum comes after the choice: leaving 55 at 19 with a limit of 20 still
    // allows one more attack, and the choice after that gives 59.
    if (was == es::kActAimed || was == es::kActLongAimed)
        comboCount += 1;
    else if (was == es::kActTimed)
        comboCount += 2;
}

// There is no cancel window here, so the first check that finds a living player ends the wait. On
// failure the wait just continues.
void em0070::CheckStanceWait()
{
    ChooseLeapAttack();
}

// The part shared by the stance's actions, called first in each of them so the body stays in place
// for that frame. With aim set it asks for the head to look at the player's bone 5; without a
// player or that bone no request is made.
void em0070::StanceFrame(bool aim)
{
    flags.fetch_and(~kFlagBackground);
    applyVelocity = 0;
    moveMode = 1;
    if (aim && gPlayer != nullptr)
        if (const cModelNode* bone = gPlayer->GetBone(5)) {
            lookAtRequest = 1;
            lookAtPoint = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 0.0f);
        }
}

void em0070::ActTakeStance()
{
    StanceFrame(true);
    kneelMode = 1;
    // Reset on every call, not only in step 0, so the meter cannot build up while the stance is
    // being taken.
    stunMeter = 0.0f;
    guardTime = 2.0f;
    keepAlive = 1;
    if (step == 0) {
        PlayMotion(es::kPackD, 0x751, 0.0f, 0, 0);
        EspManager::CallEffectOnObject(kOwner, 28, &timeScaleHandle, this, -1, nullptr, 0);
        // Set before the wait can choose. With a value of 0 or less the first choice would be 57
        // at any distance.
        forceAttackTime = ForceAttackFrames(sh::Difficulty());
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, es::kActWait, 0, 0);
    }
}

void em0070::ActStanceWait()
{
    StanceFrame(true);
    if (step == 0) {
        PlayMotion(es::kPackD, 0x750, 20.0f, 0, 0);
        step = 1;
    } else {
        // The result is ignored: the end of the motion does not end the wait, which
        // CheckStanceWait does.
        motion.Update();
    }
}

void em0070::ActNearSwing()
{
    StanceFrame(true);
    // Steps 0 and 2 each start one swing, and steps 1 and 3 are those swings running. Adding 1
    // moves either start to its running step, and the motion is updated in the starting frame too.
    if (step == 0 || step == 2) {
        const bool right = step == 2;
        PlayMotion(es::kPackD, right ? 0x765 : 0x762, 20.0f, 0, 0);
        EspManager::CallEffectOnHandle(&fxHandle3(), kOwner, right ? 45 : 42, &timeScaleHandle, this, -1, nullptr, 0);
        step += 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, es::kActWait, 0, 0);
}

void em0070::ActAimedAttack()
{
    StanceFrame(true);
    if (step == 0) {
        turnBlend = 0.0f;
        if (gPlayer != nullptr) {
            const cModelNode* b = GetBone(0);
            const D3DXVECTOR4 bone =
                b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f) : Position();
            const D3DXVECTOR4 p = es::InOwnFrame(*this, gPlayer->Position());
            const D3DXVECTOR4 o = es::InOwnFrame(*this, bone);
            // The turn is measured once, as the attack starts; a player who moves afterwards is
            // not followed. Without a player it stays 0.
            turnBlend = std::clamp(WrapAngle(std::atan2(p.x - o.x, p.z - o.z) - Angles().y) * es::kSixOverPi, -1.0f,
                                   1.0f);
        }
        const bool longer = action == es::kActLongAimed;
        const bool first = turnBlend >= 0.0f;
        struct cPair {
            int base, seq, layer, effect;
        };
        // The row is the action (55, then 56), the column the sign of turnBlend. For 55 at -15
        // degrees turnBlend is -0.5: base 0x760, layer 0x761 at weight 0.5, effect 40. In the 56
        // row the sequence goes by the layer motion's number and not by the base's, so it is
        // looked up separately.
        static constexpr cPair kPairs[2][2] = {{{0x763, 0x763, 0x764, 43}, {0x760, 0x760, 0x761, 40}},
                                               {{0x76c, 0x768, 0x768, 47}, {0x76b, 0x767, 0x767, 46}}};
        const cPair& pair = kPairs[longer ? 1 : 0][first ? 0 : 1];
        const MotionNames& names = Motions(es::kPackD);
        std::uint32_t seqSize = 0;
        const void* seq = names.FindSequence(pair.seq, 0, &seqSize);
        // Without a sequence the base motion still plays, so the attack can run to its end.
        if (seq != nullptr)
            motion.PlaySeq(names.FindMotion(pair.base), seq, seqSize, 20.0f, 0.0f, timeScale, 0, 0);
        else
            motion.Play(names.FindMotion(pair.base), 20.0f, 0.0f, timeScale, 0, 0);
        turnLayerA = motion.AddLayer(names.FindMotion(pair.layer), 0.0f, 0);
        turnLayerB = nullptr;
        // The sign has already chosen the pair, so only the size is left for the weight. Straight
        // ahead gives weight 0, the base motion alone.
        if (turnLayerA != nullptr)
            turnLayerA->weight = std::fabs(turnBlend);
        EspManager::CallEffectOnHandle(&fxHandle3(), kOwner, pair.effect, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
    } else if (motion.Update() != 0) {
        comboCount += 1;
        SetAction(kModeNormal, es::kActWait, 0, 0);
    }
}

void em0070::ActTimedAttack()
{
    StanceFrame(true);
    if (step == 0) {
        PlayMotion(es::kPackD, 0x76a, 20.0f, 0, 0);
        EspManager::CallEffectOnHandle(&fxHandle3(), kOwner, 49, &timeScaleHandle, this, -1, nullptr, 0);
        // Rearmed as soon as the attack starts, also when the draw and not the timer picked it.
        // Left at 0 or below, the timer would force 57 again at every choice.
        forceAttackTime = ForceAttackFrames(sh::Difficulty());
        step = 1;
    } else if (motion.Update() != 0) {
        comboCount += 2;
        SetAction(kModeNormal, es::kActWait, 0, 0);
    }
}

void em0070::ActPropThrow()
{
    StanceFrame(false);
    if (step == 0) {
        PlayMotion(es::kPackD, 0x766, 20.0f, 0, 0);
        EspManager::CallEffectOnHandle(&fxHandle3(), kOwner, 48, &timeScaleHandle, this, -1, nullptr, 0);
        // 1 means the grab is still to come. It allows one GrabProp per action, even if that one
        // fails, so a flag that stays up cannot make a second prop after the throw.
        actionWord = 1;
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, es::kActWait, 0, 0);
        return;
    }
    // ThrowHeldProp lets go of the prop, so further frames with this flag find nothing to throw.
    if (motion.seq.TestFlagA(4) != 0)
        ThrowHeldProp();
    if (motion.seq.TestFlagA(6) != 0 && actionWord == 1) {
        actionWord = 0;
        GrabProp();
    }
}

void em0070::ActExhausted()
{
    StanceFrame(false);
    if (step == 0) {
        PlayMotion(es::kPackD, 0x770, 20.0f, 0, 0);
        step = 1;
    } else {
        // The end of the motion is ignored and no action is set, so the exhausted state has no way
        // out of its own.
        motion.Update();
    }
}

// Plays three motions in a row: even steps start one, odd steps wait for its end. The hit points
// come back between the second and the third, and the last one returns to the wait.
void em0070::ActBeatenDown()
{
    StanceFrame(false);
    guardTime = 2.0f;
    switch (step) {
    case 0:
        PlayMotion(es::kPackD, 0x780, 10.0f, 0, 0);
        EspManager::CallEffectOnHandle(&fxHandle3(), kOwner, 50, &timeScaleHandle, this, -1, nullptr, 0);
        actionTimer = 30.0f;
        step = 1;
        break;
    case 1:
        stunTimer = 2.0f;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(es::kPackD, 0x781, 3.0f, 0, 0);
        EspManager::CallEffectOnHandle(&fxHandle3(), kOwner, 51, &timeScaleHandle, this, -1, nullptr, 0);
        step = 3;
        break;
    case 3:
        stunTimer = 2.0f;
        if (motion.Update() != 0) {
            stunTimer = 0.0f;
            // Hit points still above 1 are left alone, and the threshold with them. The refill
            // also stops the countdown at the end of this method.
            if (hp <= 1) {
                hp = es::kDownHp;
                stunThreshold = es::kDownThreshold;
            }
            step = 4;
        }
        break;
    case 4:
        PlayMotion(es::kPackD, 0x782, 3.0f, 0, 0);
        step = 5;
        break;
    default:
        if (motion.Update() != 0) {
            lockOnBone = 4;
            SetAction(kModeNormal, es::kActWait, 0, 0);
            return;
        }
        break;
    }
    // A fallback for hit points at 0 or below before the refill: the 30 set in step 0 runs down by
    // timeScale, 30 frames at 1.0 or 60 at 0.5, and then action 49 takes over.
    if (hp <= 0) {
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            SetAction(kModeNormal, 49, 0, 0);
    }
}

// The gm01c4 prop in the weapon hand (bone 23), kept as heldProp: at
// (0.7, -0.4, -0.7) of the hand, turned a quarter about x, its scale
// undoing the body's.
void em0070::GrabProp()
{
    if (LiveObject(heldProp) != nullptr)
        return;
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.spawnWordA = gm01c4::kOwnParameter;
    cObj* o = ObjManager::Create(es::kGm01c4, &spawn, es::kPropCategory);
    // The flag is tested before the cast to cGameObj below. On failure heldProp stays empty, and
    // ThrowHeldProp then does nothing.
    if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0) {
        if (ObjMarkFirstEntry(strandedReported, 1))
            HwDebugPrint("[em0070] #%d no gm01c4 to grab\n", static_cast<int>(serial));
        return;
    }
    HoldProp(*static_cast<cGameObj*>(o));
    heldProp.Set(o);
}

void em0070::HoldProp(cGameObj& prop)
{
    prop.Position() = D3DXVECTOR4(0.7f, -0.4f, -0.7f, 1.0f);
    prop.Angles() = D3DXVECTOR4(sh::kPi / 2.0f, 0.0f, 0.0f, prop.Angles().w);
    if (Scale().x > 0.0f) {
        // Attached to the bone, the prop takes on the body's scale: start mode 3 has scale 2, so
        // the prop gets 0.5 and shows at size 1. The test above avoids a division by zero.
        const float s = 1.0f / Scale().x;
        prop.Scale() = D3DXVECTOR4(s, s, s, prop.Scale().w);
    }
    prop.AttachToBone(this, es::kPropBone);
}

// The throw's velocity: the body's forward turned toward the player's bone
// 3 as seen from bone 16, at most 60 degrees (the up axis when the two are
// opposite), 0.3 a frame.
D3DXVECTOR4 em0070::PropThrowVelocity(const D3DXVECTOR4& from, const D3DXVECTOR4& target) const
{
    const D3DXMATRIX& world = const_cast<em0070*>(this)->Root().world;
    D3DXVECTOR3 forward(world._31, world._32, world._33);
    D3DXVECTOR3 up(world._21, world._22, world._23);
    // The rows of the world matrix carry the body's scale, so they are brought to length 1;
    // otherwise the throw speed would grow with the body.
    D3DXVec3Normalize(&forward, &forward);
    D3DXVec3Normalize(&up, &up);
    D3DXVECTOR3 to(target.x - from.x, target.y - from.y, target.z - from.z);
    D3DXVec3Normalize(&to, &to);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, forward, to, up, 1.0f, es::kThrowCone);
    const D3DXVECTOR4 v = sh::Through(D3DXVECTOR4(forward.x, forward.y, forward.z, 0.0f), turn);
    return v * es::kPropThrowSpeed;
}

// The held prop is thrown from bone 16 toward the player's bone 3.
void em0070::ThrowHeldProp()
{
    auto* prop = dynamic_cast<cGameObj*>(LiveObject(heldProp));
    const cModelNode* hand = GetBone(es::kThrowBone);
    const cModelNode* chest = gPlayer != nullptr ? gPlayer->GetBone(es::kPlayerChestBone) : nullptr;
    if (prop == nullptr || hand == nullptr || chest == nullptr)
        return;
    const D3DXVECTOR4 from(hand->world._41, hand->world._42, hand->world._43, 1.0f);
    const D3DXVECTOR4 target(chest->world._41, chest->world._42, chest->world._43, 1.0f);
    const D3DXVECTOR4 velocity = PropThrowVelocity(from, target);
    // The velocity is 0.3 long, so dividing by that gives the unit direction back.
    throwDirection = velocity * (1.0f / es::kPropThrowSpeed);
    // In the hand the scale undid the body's; off the bone it would leave the prop at half size.
    prop->Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    gm01c4::Throw(prop, from, velocity);
    HwDebugPrint("[em0070] #%d throws its prop (%.2f, %.2f, %.2f)\n", static_cast<int>(serial), throwDirection.x,
                 throwDirection.y, throwDirection.z);
    heldProp.Clear();
}
