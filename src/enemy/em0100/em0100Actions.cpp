// em0100's 62 actions on one table: the checks that decide and the bodies
// (in the files of their families); the default body (it says once that
// the action is not built and goes back to the ground idle) serves no row
// now. What the bodies share:
// the body motions, the hard variant, the commands to the heads and parts,
// the effects and the aim layers.

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <bit>
#include <cmath>

using E = em0100;

// Five rows a line.
constinit const em0100::Handler em0100::ActionCheckTable[kActionCount] = {
    &E::CheckGroundIdle, &E::CheckNone, &E::CheckTurnCancel, &E::CheckAttackCancel, &E::CheckSideStrikeCancel,
    &E::CheckSideStrikeCancel, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckAttackCancel, &E::CheckAttackCancel, &E::CheckNone, &E::CheckNone,
    &E::CheckCatchHold, &E::CheckCatchHold, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckRaisedMove, &E::CheckPlatformDive, &E::CheckDrop,
    &E::CheckLanding, &E::CheckSideStrikeCancel, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckHeadGrab, &E::CheckHeadGrab, &E::CheckStaggerGrab,
    &E::CheckStaggerGrab, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckAirStagger, &E::CheckNone,
};

// Row n here and row n of ActionCheckTable belong to the same action number, so an insertion or a
// swap has to be made in both. Counted five to a line, row 14 is ActHeadCatch, and rows 15 and 16
// share ActCatchHold and CheckCatchHold. A body that serves several rows can tell them apart by
// action, as ActCatchHold does for the raised hold.
constinit const em0100::Handler em0100::ActionExecTable[kActionCount] = {
    &E::ActIdle, &E::ActFarRepeat, &E::ActTurn, &E::ActHeadShots, &E::ActSideStrike,
    &E::ActSideStrike, &E::ActBodyStrike, &E::ActBodyStrike, &E::ActMidAttack, &E::ActHeadAttack,
    &E::ActShortAttack, &E::ActSweep, &E::ActSweep, &E::ActRoar, &E::ActHeadCatch,
    &E::ActCatchHold, &E::ActCatchHold, &E::ActStrongAttack, &E::ActFarLunge, &E::ActFarSweep,
    &E::ActRise, &E::ActRaisedIdle, &E::ActGroundMove, &E::ActPlatformDive, &E::ActDrop,
    &E::ActLanding, &E::ActRaisedShots, &E::ActSeizePlatform, &E::ActProbeAttack, &E::ActProbeAttack,
    &E::ActProbeAttack, &E::ActSettle, &E::ActHighAttack, &E::ActLedgeAttack, &E::ActPerchClimb,
    &E::ActPerchPose, &E::ActCeilingStrike, &E::ActPerchWait, &E::ActLeavePerch, &E::ActFinalIdle,
    &E::ActFinalPose, &E::ActFinalBodyAttack, &E::ActFinalPartAttack, &E::ActFinalPartAttack, &E::ActFinalPause,
    &E::ActFinalFollowUp, &E::ActSummon, &E::ActFinalPartAttack, &E::ActFinalBodyAttack, &E::ActDropAttack,
    &E::ActClimbBack, &E::ActFinalBlowOffer, &E::ActLinkedSever, &E::ActLinkedSever, &E::ActLinkedStrike,
    &E::ActLinkedStrike, &E::ActFinalBlow, &E::ActRecoverPose, &E::ActHeldDown, &E::ActStagger,
    &E::ActAirStagger, &E::ActDefeatEnd,
};

namespace em0100Actions {

constexpr int kNoKey = static_cast<int>(0x80000000u);
// In radians, 2 degrees. AimAtPlayer passes this cap unscaled, while kAimRate is multiplied by
// timeScale.
constexpr float kAimStep = 0.034906585f;
constexpr float kAimRate = 0.1f;

} // namespace em0100Actions

namespace ac = em0100Actions;
namespace sh = em0100Shared;

bool em0100::IsDefaultRow(int n)
{
    // The range test comes first so that the table is not read outside its bounds. As the table
    // stands, no row holds ActDefault, so the answer is false for every n.
    return n >= 0 && n < kActionCount && ActionExecTable[n] == &E::ActDefault;
}

void em0100::RunAction()
{
    ObjActionTable<em0100, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0100& e) {
        ObjLogFirstEntry("em0100", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

// Returns 0 when the motion is missing, leaving the current motion and its layers untouched. A
// negative k asks for no sequence, as in the hold's 0x330 with k -1; a k whose sequence is not
// found also falls back to the plain play.
int em0100::PlayBody(int number, int k, float blend, std::uint32_t playFlags, float start)
{
    const MotFile m = Motions().NeedMotion(number);
    if (!m)
        return 0;
    std::uint32_t seqSize = 0;
    const void* seq = k >= 0 ? Motions().FindSequence(number, k, &seqSize) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, seqSize, blend, start, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, start, timeScale, playFlags, 0);
    // The old layer pointers are cleared along with the motion's layers, so the weight code cannot
    // write through them. Aim layers therefore have to be added after PlayBody, as ActCatchHold
    // does with 0x331; added before it, they would be lost.
    layerA = layerB = nullptr;
    motion.ResetLayers();
    return 1;
}

// param reaches the new body as parameter: TakeConfirmedCatch passes the biting head's index and
// ActCatchHold reads it there. Once this has run, the calling body should return, since action
// already names another row.
void em0100::StartAction(int n, int param)
{
    SetAction(kModeNormal, n, 0, param);
}

int em0100::ComputeHardVariant()
{
    const int d = gGameProgress.difficulty;
    // Difficulty 3 or 4 gives 1, and so does an active timed state at any difficulty. The result
    // is stored, so a body that computes it in step 0, before choosing its sequence, keeps the
    // same variant on later frames even if the timed state ends.
    hardVariant = d == 3 || d == 4 || timedStateActive != 0 ? 1 : 0;
    return hardVariant;
}

void em0100::HeadMotion(int which, int n, bool live)
{
    // live chooses between LiveHead and Head. If the lookup gives null, nothing is sent; otherwise
    // the motion number is queued as a command and not set on the head directly.
    if (em0102* h = live ? LiveHead(which) : Head(which))
        ObjCommandQueue::Push(h, em0102::kCommandMotion, n);
}

// a goes to head 0 and b to head 1. In the hold's first play with head 0 holding, that means 125
// and 128.
void em0100::HeadMotions(int a, int b, bool live)
{
    HeadMotion(0, a, live);
    HeadMotion(1, b, live);
}

void em0100::PartMotion(ePart slot, int n)
{
    // The parts are sent the same command number as the heads, so a part object has to take
    // em0102's motion command with the same meaning.
    if (cObj* o = parts[slot].Get(); o != nullptr && !o->IsRetired())
        ObjCommandQueue::Push(o, em0102::kCommandMotion, n);
}

int em0100::BodyEffect(EspHandle* handle, int effect, cObj* parent, int sub)
{
    // Callers rely on this test: EffectOnBodyAndHeads passes LiveHead's result on unchecked, and a
    // null parent just skips that effect.
    if (parent == nullptr)
        return 0;
    if (handle == nullptr)
        return EspManager::CallEffectOnObjectSub(kOwner, effect, sub, &timeScaleHandle, parent, ac::kNoKey, nullptr,
                                                 0);
    return EspManager::CallEffectOnHandleSub(handle, kOwner, effect, sub, &timeScaleHandle, parent, ac::kNoKey,
                                             nullptr, 0);
}

// The three calls share one handle and differ in parent and sub number: 0 on the body, 2 on head 0
// and 3 on head 1.
void em0100::EffectOnBodyAndHeads(EspHandle* handle, int effect)
{
    BodyEffect(handle, effect, this, 0);
    BodyEffect(handle, effect, LiveHead(0), 2);
    BodyEffect(handle, effect, LiveHead(1), 3);
}

void em0100::HeadFadeEffect(int which, int effect)
{
    if (em0102* h = LiveHead(which))
        ObjCommandQueue::Push(h, em0102::kCommandFadeEffect, effect);
}

void em0100::RunOneMotionAttack()
{
    // Runs before the motion step, because RunToGroundIdle may already have switched to the ground
    // idle when it returns.
    HoldArmour();
    RunToGroundIdle();
}

void em0100::RunToGroundIdle()
{
    // The end result is kept until the root motion has been applied, so the final frame's movement
    // still counts before the action changes.
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        StartAction(kActGroundIdle);
}

void em0100::AddAimLayers(int left, int right)
{
    // Both pointers start null, and one whose motion is not found stays null. ApplyAimWeights
    // skips a null layer, so either side may be absent.
    layerA = layerB = nullptr;
    if (const MotFile l = Motions().FindMotion(left))
        layerA = motion.AddLayer(l, 0.0f, 0);
    if (const MotFile r = Motions().FindMotion(right))
        layerB = motion.AddLayer(r, 0.0f, 0);
}

// Rule 7 of the aiming actions: the heading to the player in the base
// frame from the reference point, less the yaw, clamped; the aim angle
// approaches it by a tenth of the difference a frame (time-scaled), at most
// 2 degrees.
void em0100::AimAtPlayer(const cAimSetting& s)
{
    // Without a player the angle, aimValue and the layer weights all keep their last values.
    if (gPlayer == nullptr)
        return;
    D3DXVECTOR4 from = Position();
    if (s.fromBone0)
        if (const cModelNode* bone = GetBone(0))
            from = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    const D3DXMATRIX& inv = InverseRotationMatrix();
    // Both points go through the inverse rotation first, so their difference is measured in the
    // same frame as the yaw taken off below. With atan2(x, z), heading 0 is along +z, and a
    // difference of (1, 1) is 45 degrees.
    const D3DXVECTOR4 a = sh::Through(gPlayer->Position(), inv), b = sh::Through(from, inv);
    float t = WrapAngle(std::atan2(a.x - b.x, a.z - b.z) - Angles().y);
    // s.clamp must not be negative, since std::clamp needs its lower bound to be no greater than
    // the upper.
    t = std::clamp(t, -s.clamp, s.clamp);
    // workTimer[0] carries the smoothed angle from frame to frame, so an aiming body must not use
    // that slot for anything else.
    workTimer[0] = ApproachAngle(workTimer[0], t, timeScale * ac::kAimRate, ac::kAimStep);
    aimValue = workTimer[0] * s.k;
    ApplyAimWeights();
}

void em0100::ApplyAimWeights()
{
    layerWeight = aimValue;
    // The sign picks the layer: an aimValue of -0.3 gives A 0.3 and B 0, while +0.3 gives A 0 and
    // B 0.3. The two are never weighted together, and layerWeight keeps the signed value.
    if (layerA != nullptr)
        layerA->weight = aimValue <= 0.0f ? -aimValue : 0.0f;
    if (layerB != nullptr)
        layerB->weight = aimValue <= 0.0f ? 0.0f : aimValue;
}

void em0100::ShareAimValue(bool withEm0104)
{
    // A command's value is an integer, so the float travels as its bit pattern (0.5 goes out as
    // 0x3F000000) and the receiver has to cast it back, not convert it.
    const std::int32_t bits = std::bit_cast<std::int32_t>(aimValue);
    for (int i = 0; i < 2; ++i)
        if (em0102* h = Head(i))
            ObjCommandQueue::Push(h, em0102::kCommandLayerValue, bits);
    // em0104 keeps its aim word; only changes are sent.
    if (withEm0104 && aimValue != sharedAim) {
        sharedAim = aimValue;
        if (cObj* o = parts[kPartEm0104].Get(); o != nullptr && !o->IsRetired())
            ObjCommandQueue::Push(o, kCommandPartAim, bits);
    }
}

void em0100::ActDefault()
{
    // Has to come before SetAction, which replaces the action number being logged.
    if (ObjMarkFirstEntry(defaultLogged, action))
        HwDebugPrint("[em0100] action %d is not built: ground idle\n", static_cast<int>(action));
    SetAction(kModeNormal, kActGroundIdle, 0, 0);
}
