// The em00c0's twenty actions and their tables: the rail phase, the hidden
// wait, the arena phases the room starts, the hover and its finisher, the
// giant's flight, the reactions and the death; the plays each asks for.

#include "enemy/em00c0.h"

#include "effectobj/et0002.h"
#include "enemy/em00a0.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "player/PlayerOffers.h"
#include "player/pl0000.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace em00c0Act {

using namespace em00c0Actions;
using P = em00c0::ePlay;
// This is 60 units squared. ChooseOf compares it with a squared distance, so no square root is
// taken.
constexpr float kFarSq = 3600.0f;
// kTurnStep is half a degree in radians. Both values go together to TurnToTargetAngle, whether the
// body turns to the player, the arena's centre or the finisher's look point.
constexpr float kTurnRate = 0.05f, kTurnStep = 0.008726646f;
constexpr float kOneDegree = 0.017453292f;
// These are flag numbers that the running sequence raises for TestFlagA. kSeqFinger and kSeqSlow
// are both 6: the meaning depends on the action, with the hover reading it as finger fire and the
// two finisher actions as the slowdown or the side's event.
constexpr int kSeqFinger = 6, kSeqOffer = 2, kSeqEnd = 4, kSeqSlow = 6;
constexpr std::uint32_t kEffectKey = 0x80000000u;

// Each list holds the plays its action passes to PlayBody, and PlaysOf hands them out. A play
// added to an action's method has to be added here as well, or the list no longer matches what the
// action asks for.
constexpr P kIdle[] = {P::kPlayIdle};
constexpr P kSweepA[] = {P::kPlaySweepA};
constexpr P kSweepB[] = {P::kPlaySweepB};
constexpr P kStrike[] = {P::kPlayStrikeLift, P::kPlayStrikeReach, P::kPlayStrikeDrop};
constexpr P kSweepAim[] = {P::kPlaySweepAim};
constexpr P kTiltAim[] = {P::kPlayTiltAim};
constexpr P kFinger[] = {P::kPlayFingerOpen, P::kPlayFingerHold, P::kPlayFingerClose};
constexpr P kEntrance[] = {P::kPlayEntrance, P::kPlayReach, P::kPlayIdleSlow};
constexpr P kCircle[] = {P::kPlayReach, P::kPlayCircleEnd};
constexpr P kRise[] = {P::kPlayReach, P::kPlayRiseHold, P::kPlayRiseEnd, P::kPlayIdleSlow};
constexpr P kOpening[] = {P::kPlayOpening};
constexpr P kHover[] = {P::kPlayIdleSlow, P::kPlayHoverA1, P::kPlayHoverA2, P::kPlayHoverA3, P::kPlayHoverB1,
                        P::kPlayHoverB2, P::kPlayHoverB3, P::kPlaySpecial};
constexpr P kStagger[] = {P::kPlayStagger};
constexpr P kFinisher[] = {P::kPlayFinisher0, P::kPlayFinisher1};
constexpr P kFinisherEnd[] = {P::kPlayFinisherEnd0, P::kPlayFinisherEnd1};
constexpr P kGiant[] = {P::kPlayGiantIntro};
constexpr P kFlight[] = {P::kPlayFlightLift, P::kPlayFlightReach, P::kPlayFlightDrop, P::kPlayFlightSweep,
                         P::kPlayFlightTilt};
constexpr P kHeavy[] = {P::kPlayHeavy1, P::kPlayHeavy2, P::kPlayHeavy3};

bool MotionDone(em00c0& e)
{
    return e.MotionEnded() != 0;
}

// The four tests are independent, so two flags raised in one frame make two calls in this order.
// Strength runs from 0.2 on flag 20 to 1.0 on flag 31. The two finisher actions call this after
// their motion update, so it sees that frame's flags.
void Rumble(em00c0& e)
{
    const cSeqPlayer& s = e.motion.seq;
    if (s.TestFlagA(30) != 0)
        SetPadVibration(0, 0.7f, 0.7f, 2, 0);
    if (s.TestFlagA(31) != 0)
        SetPadVibration(0, 1.0f, 1.0f, 2, 0);
    if (s.TestFlagA(20) != 0)
        SetPadVibration(0, 0.2f, 0.2f, 2, 0);
    if (s.TestFlagA(21) != 0)
        SetPadVibration(0, 0.5f, 0.5f, 2, 0);
}

} // namespace em00c0Act

namespace ac = em00c0Act;
using E = em00c0;
using ac::P;

// Motion, sequence set and k, blend, flags, the limbs' commands, layers.
const em00c0::cPlay em00c0::kPlayRows[kPlays] = {
    {0x001, kSeqNone, 0, 20, 0, 0, 0, 0, 0},       {0x034, kSeqOwn, 0, 20, 0, 18, 18, 0, 0},
    {0x034, kSeqOwn, 1, 20, 2, 19, 19, 0, 0},      {0x050, kSeqEm0200, 0, 20, 0, 33, 36, 0, 0},
    {0x052, kSeqEm0200, 0, 20, 0, 35, 38, 0x05b, 0}, {0x053, kSeqEm0200, 0, 20, 0, 36, 39, 0, 0},
    {0x05c, kSeqOwn, 0, 20, 0, 37, 40, 0x05e, 0x05f}, {0x05d, kSeqOwn, 0, 20, 0, 38, 41, 0x061, 0x060},
    {0x035, kSeqOwn, 0, 20, 0, 39, 42, 0, 0},      {0x036, kSeqNone, 0, 20, 0, 40, 43, 0, 0},
    {0x037, kSeqOwn, 0, 20, 0, 41, 44, 0, 0},      {0x02e, kSeqOwn, 0, 0, 0, 10, 10, 0, 0},
    {0x052, kSeqNone, 0, 20, 0, 35, 38, 0x05b, 0}, {0x001, kSeqNone, 0, 40, 0, 0, 0, 0, 0},
    {0x051, kSeqNone, 0, 40, 0, 34, 37, 0, 0},     {0x051, kSeqNone, 0, 20, 0, 34, 37, 0, 0},
    {0x053, kSeqEm0200, 0, 20, 0, 36, 39, 0, 0},   {0x030, kSeqOwn, 0, 20, 0, 11, 11, 0, 0},
    {0x054, kSeqOwn, 0, 20, 0, 42, 45, 0, 0},      {0x055, kSeqOwn, 0, 3, 0, 43, 46, 0, 0},
    {0x056, kSeqOwn, 0, 40, 0, 44, 47, 0, 0},      {0x057, kSeqOwn, 0, 20, 0, 45, 48, 0, 0},
    {0x058, kSeqOwn, 0, 3, 0, 46, 49, 0, 0},       {0x059, kSeqOwn, 0, 40, 0, 47, 50, 0, 0},
    {0x05a, kSeqOwn, 0, 40, 0, 48, 75, 0, 0},      {0x10a, kSeqOwn, 0, 40, 32, 75, 76, 0, 0},
    {0x017, kSeqCapital, 0, 40, 0, 6, 6, 0, 0},    {0x017, kSeqCapital, 0, 40, 2, 7, 7, 0, 0},
    {0x032, kSeqOwn, 0, 40, 0, 8, 8, 0, 0},        {0x032, kSeqOwn, 1, 40, 2, 9, 9, 0, 0},
    {0x062, kSeqNone, 0, 20, 0, 79, 80, 0, 0},     {0x050, kSeqOwn, 0, 20, 0, 33, 36, 0, 0},
    {0x052, kSeqOwn, 0, 20, 0, 35, 38, 0x05b, 0},  {0x053, kSeqOwn, 0, 20, 0, 36, 39, 0, 0},
    {0x05c, kSeqOwn, 1, 20, 0, 37, 40, 0x05e, 0x05f}, {0x05d, kSeqOwn, 1, 20, 0, 38, 41, 0x061, 0x060},
    {0x10b, kSeqOwn, 0, 20, 0, 76, 77, 0, 0},      {0x10c, kSeqNone, 0, 20, 0, 77, 78, 0, 0},
    {0x10d, kSeqOwn, 0, 20, 0, 78, 79, 0, 0},
};

// The span points into constexpr arrays, so it stays valid for the whole run. The death starts no
// play of its own and falls to the default with unknown action numbers, giving an empty span.
std::span<const em00c0::ePlay> em00c0::PlaysOf(std::int32_t action)
{
    switch (action) {
    case ac::kActIdle:
    case ac::kActHiddenWait:
        return ac::kIdle;
    case ac::kActSweepA:
        return ac::kSweepA;
    case ac::kActSweepB:
        return ac::kSweepB;
    case ac::kActStrike:
        return ac::kStrike;
    case ac::kActSweepAim:
        return ac::kSweepAim;
    case ac::kActTiltAim:
        return ac::kTiltAim;
    case ac::kActFingerGuns:
        return ac::kFinger;
    case ac::kActEntrance:
        return ac::kEntrance;
    case ac::kActCircle:
        return ac::kCircle;
    case ac::kActRise:
        return ac::kRise;
    case ac::kActOpening:
        return ac::kOpening;
    case ac::kActHover:
        return ac::kHover;
    case ac::kActStagger:
        return ac::kStagger;
    case ac::kActFinisher:
        return ac::kFinisher;
    case ac::kActFinisherEnd:
        return ac::kFinisherEnd;
    case ac::kActGiantIntro:
        return ac::kGiant;
    case ac::kActFlight:
        return ac::kFlight;
    case ac::kActHeavyReaction:
        return ac::kHeavy;
    default:
        return {};
    }
}

int em00c0::NamesOf(ePlay play, char (*out)[48], int max)
{
    // The motion and sequence names are written without testing n against max, which is why fewer
    // than three slots is refused. A play with both layers, such as one using 0x05e and 0x05f, can
    // need four slots; with three, the last layer is left out.
    if (play < 0 || play >= kPlays || max < 3)
        return 0;
    const cPlay& r = kPlayRows[play];
    int n = 0;
    if (Motions().MotionPath(r.motion, out[n], sizeof out[n]))
        ++n;
    // This choice of sequence set has to match the one in PlayBody, or the names listed would
    // differ from the files played. A row with kSeqNone gives a null set and no sequence name.
    const MotionNames* seq = r.seqSet == kSeqOwn       ? &Motions()
                             : r.seqSet == kSeqEm0200  ? &Em0200Sequences()
                             : r.seqSet == kSeqCapital ? &CapitalSequences()
                                                       : nullptr;
    if (seq != nullptr && seq->SequencePath(r.motion, r.k, out[n], sizeof out[n]))
        ++n;
    for (int layer : {static_cast<int>(r.layerA), static_cast<int>(r.layerB)})
        if (layer != 0 && n < max && Motions().MotionPath(layer, out[n], sizeof out[n]))
            ++n;
    return n;
}

// Indexed by action number, in step with the exec table below. The one real check is entry 12, the
// hover's, which can turn the hover into the finisher; a new action needs an entry at the same
// index in both tables.
constinit const em00c0::Handler em00c0::ActionCheckTable[kActionCount] = {
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,  &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,  &E::CheckNone, &E::CheckHover, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,  &E::CheckNone, &E::CheckNone,
};

constinit const em00c0::Handler em00c0::ActionExecTable[kActionCount] = {
    &E::ActIdle,      &E::ActSweepA,       &E::ActSweepB,     &E::ActStrike,     &E::ActSweepAim,
    &E::ActTiltAim,   &E::ActFingerGuns,   &E::ActHiddenWait, &E::ActEntrance,   &E::ActCircle,
    &E::ActRise,      &E::ActOpening,      &E::ActHover,      &E::ActStagger,    &E::ActFinisher,
    &E::ActFinisherEnd, &E::ActGiantIntro, &E::ActFlight,     &E::ActHeavyReaction, &E::ActDeath,
};

// The shared runner picks handlers from both tables by the current action. The lambda passes
// enteredActions along with the serial and the action, which lets the log tell a first entry from
// a later one.
void em00c0::RunAction()
{
    ObjActionTable<em00c0, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em00c0& e) {
        ObjLogFirstEntry("em00c0", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

// ---- the pure rules

int em00c0::ChooseOf(float r, float distSq, int last)
{
    // k counts the edges that r has passed, giving 0 to 5 with uneven chances. For example, r =
    // 0.5 passes 0.1, 0.25 and 0.4 and gives 3. With r spread evenly over 0 to 1, choice 0 gets a
    // tenth, 1 and 2 get 0.15 each, and 3, 4 and 5 get a fifth each.
    int k = 0;
    for (float edge : {0.1f, 0.25f, 0.4f, 0.6f, 0.8f})
        if (r > edge)
            ++k;
    // Beyond 60 units choices 3 and 4 are replaced by 0, which raises the chance of 0 to a half
    // when the player is far away.
    if (distSq > ac::kFarSq && (k == 3 || k == 4))
        k = 0;
    // A repeat moves on to the next choice, and anything past 4 wraps to 0, so a repeated 4 or 5
    // both become 0. This comes after the distance step and judges its result: a far 4 turned into
    // 0 with last at 0 gives 1.
    if (k == last) {
        ++k;
        if (k > 4)
            k = 0;
    }
    return k;
}

// The result is a step number for ActHover: 6 starts the first group of three plays, 12 the
// second, 18 the special. With the cycle running 0, 1, 2, the order is first group, second group,
// then the special if its wait is over and ride holds, otherwise the second group again.
int em00c0::HoverGroupStep(int cycleNow, float wait, bool ride)
{
    if (cycleNow == 0)
        return 6;
    if (cycleNow == 2 && wait <= 0.0f && ride)
        return 18;
    return 12;
}

// ActHover stores this in damageSinceReaction when the special starts, so the count begins partly
// filled instead of at zero. Difficulty 2 gives 4000, 3 and 4 give 2500, and other values give
// 5000.
int em00c0::SpecialPreload(int difficulty)
{
    if (difficulty == 2)
        return 4000;
    if (difficulty == 3 || difficulty == 4)
        return 2500;
    return 5000;
}

// True within 6 units of the side's test point on the ground plane; height is ignored and exactly
// 6 units is outside. Any nonzero side uses the second z. ActFinisher uses the answer to pick
// which action the player enters.
bool em00c0::NearTestPoint(int side, float x, float z)
{
    const float tz = kArena.testZ[side != 0 ? 1 : 0];
    const float dx = x - kArena.testX, dz = z - tz;
    return dx * dx + dz * dz < 36.0f;
}

// Bounds x and y alone. ActFlight steers z towards its own goal, and calls this last so that
// neither the climb nor the sway can leave the box.
void em00c0::ClampFlight(D3DXVECTOR4& p)
{
    p.x = std::clamp(p.x, -350.0f, 350.0f);
    p.y = std::clamp(p.y, -110.0f, 110.0f);
}

// ---- shared steps

int em00c0::PlayBody(ePlay play)
{
    // Everything a play needs comes from its row. lastPlay is stored because FireByFlags later
    // reads that row's flags to learn whether the motion is mirrored.
    const cPlay& r = kPlayRows[play];
    const MotFile m = Motions().NeedMotion(r.motion);
    lastPlay = play;
    // The limbs get their motions before the body's file is tested. If the file is missing, the
    // limbs still move, the body keeps its earlier motion and layers, and the method returns 0.
    CommandArms(r.armA, r.armB);
    motionEnded = 0;
    if (!m)
        return 0;
    const MotionNames* seqSet = r.seqSet == kSeqOwn       ? &Motions()
                                : r.seqSet == kSeqEm0200  ? &Em0200Sequences()
                                : r.seqSet == kSeqCapital ? &CapitalSequences()
                                                          : nullptr;
    std::uint32_t seqSize = 0;
    // A row may name a set that has no sequence for this motion and k. The search then gives null
    // and the motion plays plainly, without sequence flags, so actions waiting on TestFlagA see
    // nothing from it.
    const void* seq = seqSet != nullptr ? seqSet->FindSequence(r.motion, r.k, &seqSize) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, seqSize, r.blend, 0.0f, timeScale, r.flags, 0);
    else
        motion.Play(m, r.blend, 0.0f, timeScale, r.flags, 0);
    // The old play's layers go before new ones are added, and the pointers are cleared with them.
    // ReachAim and YawPitchAim write through these pointers whenever they are not null, so one
    // left over from the previous play would be written after its layer was dropped.
    motion.ResetLayers();
    aimLayerA = aimLayerB = nullptr;
    if (r.layerA != 0)
        aimLayerA = motion.AddLayer(Motions().FindMotion(r.layerA), 0.0f, 0);
    if (r.layerB != 0)
        aimLayerB = motion.AddLayer(Motions().FindMotion(r.layerB), 0.0f, 0);
    return 1;
}

// Commands are queued for the limbs rather than applied to them here. A limb that is not attached
// is skipped, so a play can start with one arm or none.
void em00c0::CommandArms(int a, int b)
{
    if (cGameObj* arm = PartIn(kPartArmA))
        ObjCommandQueue::Push(arm, em00c1::kCommandMotion, a);
    if (cGameObj* arm = PartIn(kPartArmB))
        ObjCommandQueue::Push(arm, em00c1::kCommandMotion, b);
}

// The words sent are 8 at the entrance and 9, 10 and 11 for the three parts of the heavy reaction.
// Without a gun attached nothing is queued.
void em00c0::CommandTurret(int command)
{
    if (cGameObj* gun = PartIn(kPartFingerGun))
        ObjCommandQueue::Push(gun, em00c4::kCommand, command);
}

// Actions call this every frame, so it has to be cheap to repeat. The body's bit is changed
// atomically and leaves the other flags as they are.
void em00c0::SetTargetable(bool body, bool armA, bool armB)
{
    if (body)
        flags.fetch_or(0x08);
    else
        flags.fetch_and(~0x08u);
    // The limbs keep the word: a command only when it changes.
    const int want[2] = {armA ? 1 : 0, armB ? 1 : 0};
    const ePart slots[2] = {kPartArmA, kPartArmB};
    // The remembered word changes only when a command is really queued. If an arm is absent while
    // its wanted state changes, the difference stays and the command goes out on a later call that
    // finds the arm.
    for (int i = 0; i < 2; ++i)
        if (cGameObj* arm = PartIn(slots[i]); arm != nullptr && armTargetable[i] != want[i]) {
            ObjCommandQueue::Push(arm, em00c1::kCommandTargetable, want[i]);
            armTargetable[i] = want[i];
        }
}

// Run once a frame by the rail actions that should keep sliding. The finger goes to both arms only
// when it differs from the last one sent: the strike asks for 1 and the other callers for 0, so
// entering or leaving the strike queues one command per arm.
void em00c0::RailEnd(int finger)
{
    if (aimFinger != finger) {
        for (ePart arm : {kPartArmA, kPartArmB})
            if (cGameObj* a = PartIn(arm))
                ObjCommandQueue::Push(a, em00c1::kCommandAimFinger, finger);
        aimFinger = finger;
    }
    SlideOnRail();
}

// The player's centre on the rail's X axis (clamped to +-50), a tenth of
// the way a frame, at most 0.5.
void em00c0::SlideOnRail()
{
    if (gPlayer == nullptr)
        return;
    D3DXMATRIX rail;
    // The first row of this matrix is the rail's X axis in world space. The dot product of the
    // player's offset with it gives the distance along the rail, and multiplying back from the
    // origin gives the nearest point on it.
    D3DXMatrixRotationYawPitchRoll(&rail, kArena.railAngles.y, kArena.railAngles.x, kArena.railAngles.z);
    const D3DXVECTOR4& o = kArena.railOrigin;
    const D3DXVECTOR3 d(gPlayer->centre.x - o.x, gPlayer->centre.y - o.y, gPlayer->centre.z - o.z);
    const float localX = std::clamp(d.x * rail._11 + d.y * rail._12 + d.z * rail._13, -50.0f, 50.0f);
    const D3DXVECTOR3 point(o.x + localX * rail._11, o.y + localX * rail._12, o.z + localX * rail._13);
    D3DXVECTOR3 step((point.x - Position().x) * 0.1f, (point.y - Position().y) * 0.1f,
                     (point.z - Position().z) * 0.1f);
    const float sq = D3DXVec3Dot(&step, &step);
    // 0.25 is the 0.5 limit squared, so the root is taken only when the step must be cut. A gap of
    // 3 units moves 0.3; a gap of 20 would move 2 and is cut to 0.5, keeping its direction. The
    // time scale comes after the limit, so at half speed the limit is 0.25.
    if (sq > 0.25f) {
        const float k = 0.5f / std::sqrt(sq);
        step = D3DXVECTOR3(step.x * k, step.y * k, step.z * k);
    }
    Position().x += step.x * timeScale;
    Position().y += step.y * timeScale;
    Position().z += step.z * timeScale;
}

// The position is treated as an angle and a radius around c, each closing on the goal separately,
// so the body follows an arc instead of cutting through the centre. Callers scale heightRate by
// the time scale themselves.
void em00c0::CircleMove(const D3DXVECTOR4& c, const D3DXVECTOR4& goal, float heightRate)
{
    const float px = Position().x - c.x, pz = Position().z - c.z;
    const float gx = goal.x - c.x, gz = goal.z - c.z;
    const float goalAngle = std::atan2(gx, gz);
    const float angle = ApproachAngle(std::atan2(px, pz), goalAngle, 0.1f * timeScale, 0.0034906585f * timeScale);
    float radius = std::sqrt(px * px + pz * pz);
    const float goalRadius = std::sqrt(gx * gx + gz * gz), stepR = 0.1f * timeScale;
    // Within one step of the goal the radius snaps to it. Without this it would hop back and forth
    // over the goal: at 49.95 with a goal of 50 and a step of 0.1 it would land on 50.05.
    if (std::fabs(goalRadius - radius) <= stepR)
        radius = goalRadius;
    else
        radius += radius < goalRadius ? stepR : -stepR;
    Position().y += (goal.y - Position().y) * heightRate;
    Position().x = c.x + std::sin(angle) * radius;
    Position().z = c.z + std::cos(angle) * radius;
    // What is left of the angle is handed back through this timer field. ActEntrance reads it to
    // know when the body is within a degree of its goal, so the field must not be used for
    // anything else while circling.
    actionTimer3 = std::fabs(WrapAngle(goalAngle - angle));
}

void em00c0::ReachAim()
{
    if (gPlayer == nullptr)
        return;
    // The layer's weight follows distance: 0 up to 40 units, 1 from 50, and 0.5 at 45. aimValue
    // closes a tenth of the gap per frame to avoid a jump. The strike and the flight reset it when
    // they start the reach, while StartReachLoop lets it carry on from its last value.
    const float target = std::clamp((std::sqrt(playerDistSq) - 40.0f) * 0.1f, 0.0f, 1.0f);
    aimValue += (target - aimValue) * 0.1f * timeScale;
    if (aimLayerA != nullptr)
        aimLayerA->weight = aimValue;
}

// One signed value drives two opposed layers. aimValue runs from -1 to 1; its negative part
// becomes layer A's weight and its positive part layer B's, so the two never pull at once. With no
// player the last aim is held.
void em00c0::YawPitchAim(bool pitch)
{
    if (gPlayer != nullptr) {
        D3DXVECTOR4 base = Position();
        // The aim is measured from bone 59 when the model has it, otherwise from the body's
        // position, and towards a point 1.5 above the player's position.
        if (const cModelNode* b = GetBone(59))
            base = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
        const D3DXVECTOR3 d(gPlayer->Position().x - base.x, gPlayer->Position().y + 1.5f - base.y,
                            gPlayer->Position().z - base.z);
        // In the root's frame (its facing, its scale taken out) at bone 59.
        const D3DXMATRIX& m = Root().world;
        // Projects the offset on one root axis and divides by the axis length, so the giant's or
        // any other scale does not bend the angles. An axis of no length gives 0 instead of a
        // division by zero.
        const auto along = [&d](float ax, float ay, float az) {
            const float l = std::sqrt(ax * ax + ay * ay + az * az);
            return l > 0.0f ? (d.x * ax + d.y * ay + d.z * az) / l : 0.0f;
        };
        const float x = along(m._11, m._12, m._13), y = along(m._21, m._22, m._23), z = along(m._31, m._32, m._33);
        float target = pitch ? -std::atan2(y, std::sqrt(x * x + z * z)) : std::atan2(x, z);
        // The factor is 4 / pi, so 45 degrees to either side gives full weight and 22.5 degrees
        // gives 0.5. The pitch is negated above, which puts a player higher than the bone on layer
        // A.
        target = std::clamp(target * 1.2732396f, -1.0f, 1.0f);
        // The gap is limited to 0.05 before the tenth is taken, so the aim shifts by at most 0.005
        // a frame at normal speed and trails a fast player.
        aimValue += std::clamp(target - aimValue, -0.05f, 0.05f) * 0.1f * timeScale;
    }
    if (aimLayerA != nullptr)
        aimLayerA->weight = aimValue > 0.0f ? 0.0f : -aimValue;
    if (aimLayerB != nullptr)
        aimLayerB->weight = aimValue > 0.0f ? aimValue : 0.0f;
}

bool em00c0::IsPlayerHitByWindow()
{
    if (gPlayer == nullptr)
        return false;
    // A hit counts when the first victim is the player's own hit owner, compared by address. An
    // attack that struck something else first does not count, even if its hit word is set.
    for (int i = 0; i < kWindowAttacks; ++i) {
        const cAtHit& a = windowAttack(i);
        if (a.hit.load() != 0 && a.firstVictim.load() == &gPlayer->hitOwner)
            return true;
    }
    return false;
}

// Begins five rounds of the reach motion, counted down by ReachLoopDone. The rise starts with this
// too but leaves after the first round, without using the count.
void em00c0::StartReachLoop()
{
    Activate();
    PlaySe(157, static_cast<int>(kOwner), 1, 0);
    PlayBody(kPlayReach);
    actionCount = 5;
}

bool em00c0::ReachLoopDone()
{
    ReachAim();
    // The count drops only on frames where the motion ends, since the right side is not evaluated
    // otherwise; the fifth end brings 5 down to 0 and returns true. The motion is advanced here,
    // so a caller must not update it again in the same frame.
    return motion.Update() != 0 && --actionCount < 1;
}

void em00c0::TurnToPlayer()
{
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->centre);
    TurnToTargetAngle(ac::kTurnRate, ac::kTurnStep);
}

// Turns the sequence's B flags 0 to 7 into shots. Bits 0 to 3 are the fingers of the first arm and
// 4 to 7 those of the other, and a mirrored play swaps the arms. Bit 6 is finger 2 of arm 1, or of
// arm 0 when mirrored. Before any play, a negative lastPlay counts as not mirrored.
void em00c0::FireByFlags()
{
    const bool mirrored = lastPlay >= 0 && (kPlayRows[lastPlay].flags & 2) != 0;
    const int first = mirrored ? 1 : 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (motion.seq.TestFlagB(bit) == 0)
            continue;
        const int arm = bit < 4 ? first : 1 - first;
        if (missileMode != 0)
            LaunchFingerMissile(arm, bit & 3);
        else
            FireFingerShot(arm, bit & 3);
    }
}

namespace {

// The bone that each of the four fingers fires from, in the limb's model and not the body's.
// Callers mask the finger with 3 to stay inside the array.
constexpr int kFingerBones[4] = {13, 25, 37, 49};

// Scales the bone's Y axis by y; a negative value points against the axis. The axis is not
// normalised, so any scale on the bone also changes the length, which callers use as speed.
D3DXVECTOR4 BoneDirection(const cModelNode& b, float y)
{
    return D3DXVECTOR4(b.world._21 * y, b.world._22 * y, b.world._23 * y, 0.0f);
}

} // namespace

// Takes an axis of the bone, turns it towards the target with limit as the bound on the angle, and
// returns it with the given length. The bone's orientation thus still matters: a target far to the
// side is approached, not met.
D3DXVECTOR4 em00c0::AimFromBone(const D3DXMATRIX& bone, const D3DXVECTOR3& local, const D3DXVECTOR4& target,
                                float limit, float length)
{
    D3DXVECTOR3 from;
    D3DXVec3TransformNormal(&from, &local, &bone);
    D3DXVec3Normalize(&from, &from);
    D3DXVECTOR3 to(target.x - bone._41, target.y - bone._42, target.z - bone._43);
    // A target exactly on the bone gives no direction to normalise, so the unturned axis is
    // returned.
    if (D3DXVec3Dot(&to, &to) <= 0.0f)
        return D3DXVECTOR4(from.x * length, from.y * length, from.z * length, 0.0f);
    D3DXVec3Normalize(&to, &to);
    const D3DXVECTOR3 hint(bone._21, bone._22, bone._23);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, from, to, hint, 1.0f, limit);
    D3DXVECTOR3 d;
    D3DXVec3TransformNormal(&d, &from, &turn);
    return D3DXVECTOR4(d.x * length, d.y * length, d.z * length, 0.0f);
}

void em00c0::FireFingerShot(int arm, int finger)
{
    cGameObj* limb = PartIn(arm == 0 ? kPartArmA : kPartArmB);
    const cModelNode* bone = limb != nullptr ? limb->GetBone(kFingerBones[finger & 3]) : nullptr;
    if (bone == nullptr)
        return;
    ObjSpawnInfo info;
    // The cast gives null both when creation failed and when another type came back. Leaving here
    // also skips the muzzle effect, the sound and the vibration, so none of them appears without a
    // shot.
    auto* shot = dynamic_cast<et0002*>(ObjManager::Create(0x60002, &info, -1));
    if (shot == nullptr)
        return;
    const D3DXVECTOR4 start(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // The giant's shot is turned towards the player by up to 10 degrees, has length 4 and is given
    // to the player's view as a redirect target. The normal shot goes straight along the finger,
    // taking no account of where the player is.
    if (giant != 0 && gPlayer != nullptr) {
        shot->Start(start,
                    AimFromBone(bone->world, D3DXVECTOR3(0.0f, -1.0f, 0.0f), gPlayer->Position(), 0.17453292f, 4.0f),
                    31);
        if (cPlayerView* player = MainPlayerView())
            player->RedirectTarget(shot);
    } else {
        shot->Start(start, BoneDirection(*bone, -1.2f), 27);
    }
    EspManager::CallEffectOnObject(kOwner, MuzzleEffect(arm, finger), &timeScaleHandle, limb,
                                   static_cast<int>(ac::kEffectKey), limb, 0);
    PlaySeAtPos(start, giant != 0 ? 166 : 18, static_cast<int>(kOwner), 1, 0);
    SetPadVibration(0, 0.3f, 0.3f, 5, 0);
}

// Four effect numbers per arm, in an order that differs from the fingers': fingers 0 to 3 give 27,
// 25, 26, 24 on arm 0 and 23, 21, 22, 20 on arm 1.
int em00c0::MuzzleEffect(int arm, int finger)
{
    constexpr int kFingerStep[4] = {2, 0, 1, -1};
    return (arm == 0 ? 25 : 21) + kFingerStep[finger & 3];
}

// Both hooks may stay null. Missiles are then made through ObjManager, and room events are
// dropped.
em00c0::MissileMaker em00c0::missileMaker = nullptr;
em00c0::RoomEvent em00c0::roomEvent = nullptr;

void em00c0::RaiseRoomEvent(int event)
{
    if (SceneManager::GetRoomId() != kArenaRoom || roomEvent == nullptr)
        return;
    HwDebugPrint("[em00c0] room event %d\n", event);
    roomEvent(event);
}

// Turns a direction into pitch and yaw, with roll at zero. Pitch is positive when the direction
// points down: (0, -1, 1) gives 45 degrees of pitch and no yaw. The missile is made at twice its
// size.
ObjSpawnInfo em00c0::MissileSpawn(const D3DXVECTOR4& direction)
{
    ObjSpawnInfo info;
    const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    info.angles[0] = std::atan2(-direction.y, flat);
    info.angles[1] = std::atan2(direction.x, direction.z);
    info.angles[2] = 0.0f;
    info.scale[0] = info.scale[1] = info.scale[2] = 2.0f;
    return info;
}

// A point 60 along the root's Y axis and 80 along its Z axis. The axes are used as they are, so
// the point turns with the body and moves out with its scale.
D3DXVECTOR4 em00c0::RideMissileTarget()
{
    const D3DXMATRIX& m = Root().world;
    return D3DXVECTOR4(m._41 + 60.0f * m._21 + 80.0f * m._31, m._42 + 60.0f * m._22 + 80.0f * m._32,
                       m._43 + 60.0f * m._23 + 80.0f * m._33, 1.0f);
}

void em00c0::LaunchFingerMissile(int arm, int finger)
{
    // The difficulty decides first which fingers launch at all, before anything is looked up or
    // made. A skipped finger does not raise missileCount.
    if (!MissileFingerFires(finger, gGameProgress.difficulty))
        return;
    cGameObj* limb = PartIn(arm == 0 ? kPartArmA : kPartArmB);
    const cModelNode* bone = limb != nullptr ? limb->GetBone(kFingerBones[finger & 3]) : nullptr;
    if (bone == nullptr)
        return;
    const D3DXVECTOR4 direction = BoneDirection(*bone, -0.5f);
    const ObjSpawnInfo info = MissileSpawn(direction);
    em00a2* missile =
        AsEm00a2(missileMaker != nullptr ? missileMaker(info) : ObjManager::Create(em00a2::kId, &info, -1));
    if (missile == nullptr)
        return;
    const D3DXVECTOR4 start(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // Just made: nothing else runs it yet, so it is set up in place.
    missile->Launch(start, direction);
    missile->cutSceneRetire = 1;
    PlaySeAtPos(start, 154, static_cast<int>(kOwner), 1, 0);
    if (RideWord())
        missile->SetOverrideTarget(RideMissileTarget(), 60.0f);
    // The count is tested before it goes up, so the first kNoComboFrom missiles keep their combo
    // and later ones do not. Failed launches have already returned and are not counted.
    if (missileCount >= kNoComboFrom)
        missile->noCombo = 1;
    ++missileCount;
}

// k picks barrel and speed: even values fire from bone 11 and odd ones from 12, while 0 and 1 fly
// at 1.0 and 2 and 3 at 0.6. The aim turns the bone's Z axis by up to 30 degrees towards the
// player's bone 2, or the player's centre if that bone is missing.
void em00c0::FireFingerGun(int k)
{
    cGameObj* gun = PartIn(kPartFingerGun);
    if (gPlayer == nullptr || gun == nullptr)
        return;
    const cModelNode* bone = gun->GetBone(k == 0 || k == 2 ? 11 : 12);
    if (bone == nullptr)
        return;
    ObjSpawnInfo info;
    auto* shot = dynamic_cast<et0002*>(ObjManager::Create(0x60002, &info, -1));
    if (shot == nullptr)
        return;
    const float speed = k < 2 ? 1.0f : 0.6f;
    const D3DXVECTOR4 start(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    D3DXVECTOR4 target = gPlayer->centre;
    if (const cModelNode* aim = gPlayer->GetBone(2))
        target = D3DXVECTOR4(aim->world._41, aim->world._42, aim->world._43, 1.0f);
    shot->Start(start, AimFromBone(bone->world, D3DXVECTOR3(0.0f, 0.0f, 1.0f), target, 0.5235988f, speed), 28);
    EspManager::CallEffectOnObject(kOwner, k == 1 || k == 3 ? 114 : 113, &timeScaleHandle, gun,
                                   static_cast<int>(ac::kEffectKey), gun, 0);
    // The gun sounds its shot with the body's table.
    gun->PlaySe(25, static_cast<int>(kOwner), 1, 0);
}

// ---- actions 0-11

void em00c0::ActIdle()
{
    SetTargetable(true, false, false);
    if (step == 0) {
        parameter = 0;
        PlayBody(kPlayIdle);
        step = 1;
    }
    motionEnded = motion.Update() != 0 ? 1 : 0;
    // The player's hurt word (of its last frame) stands for its reaction.
    const cPlayerView* view = MainPlayerView();
    const bool playerReacting = motionEnded != 0 && gPlayer != nullptr && view != nullptr && view->gimmickBusy[0].load() != 0;
    // The next attack is chosen once chooseWait has run out. lastChoice is kept between visits to
    // the idle so that ChooseOf can avoid giving the same attack twice in a row.
    if (chooseWait <= 0.0f && !playerReacting) {
        const int k = ChooseOf(gRandom.RangeFloat(0.0f, 1.0f), playerDistSq, lastChoice);
        lastChoice = k;
        SetAction(kModeNormal, kChoiceActions[k], 0, 0);
    }
    RailEnd(0);
}

// Actions 1 and 2: the swinging arm alone targetable, its effect on the
// body's handle, back to the idle at the motion's end.
void em00c0::Sweep(ePlay play, int effect, bool withArmA)
{
    SetTargetable(false, withArmA, !withArmA);
    // Locked on at the swinging arm's root.
    lockOnBone = subAimBone = withArmA ? 17 : 42;
    if (step == 0) {
        PlayBody(play);
        EspManager::CallEffectOnHandle(&handles[0], kOwner, effect, &timeScaleHandle, this, 0, this, 0);
        actionCount = 0;
        step = 1;
    } else if ((motionEnded = motion.Update() != 0 ? 1 : 0) != 0) {
        SetAction(kModeNormal, ac::kActIdle, 0, 0);
    }
    RailEnd(0);
}

void em00c0::ActSweepA()
{
    Sweep(kPlaySweepA, 102, true);
}

void em00c0::ActSweepB()
{
    Sweep(kPlaySweepB, 103, false);
}

void em00c0::ActStrike()
{
    SetTargetable(true, false, false);
    switch (step) {
    case 0:
        PlayBody(kPlayStrikeLift);
        step = 1;
        break;
    case 1:
        // The aim is cleared when the reach starts, so its layer blends in from zero instead of
        // from the last action's aim. Step 3 then follows the player's distance until the drop
        // begins.
        if (motion.Update() != 0) {
            PlayBody(kPlayStrikeReach);
            aimValue = 0.0f;
            step = 3;
        }
        break;
    case 3:
        ReachAim();
        if (motion.Update() != 0) {
            PlayBody(kPlayStrikeDrop);
            step = 7;
        }
        break;
    default:
        if (motion.Update() != 0)
            SetAction(kModeNormal, ac::kActIdle, 0, 0);
        break;
    }
    RailEnd(1);
}

// Actions 4 and 5: the two layers weighted by the yaw or the pitch aim.
void em00c0::AimedSweep(ePlay play, bool pitch)
{
    // There is no RailEnd call here, so the body stays where it is on the rail during these two
    // attacks. The first frame returns early: the aim starts one frame later, on the layers
    // PlayBody has just added.
    SetTargetable(true, false, false);
    if (step == 0) {
        PlayBody(play);
        EspManager::CallEffectOnHandle(&handles[0], kOwner, 124, &timeScaleHandle, this, 0, this, 0);
        aimValue = 0.0f;
        step = 1;
        return;
    }
    YawPitchAim(pitch);
    if (motion.Update() != 0)
        SetAction(kModeNormal, ac::kActIdle, 0, 0);
}

void em00c0::ActSweepAim()
{
    AimedSweep(kPlaySweepAim, false);
}

void em00c0::ActTiltAim()
{
    AimedSweep(kPlayTiltAim, true);
}

void em00c0::ActFingerGuns()
{
    SetTargetable(true, false, false);
    switch (step) {
    case 0:
        PlayBody(kPlayFingerOpen);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        // Six rounds of two shots each. At normal speed the hold lasts 120 frames, the charge
        // effect comes, 60 more pass, then a pair is fired every 15 frames; the last pair leaves
        // 255 frames after the hold began.
        PlayBody(kPlayFingerHold);
        actionCount = 6;
        windUp = 1;
        actionTimer = 120.0f;
        step = 3;
        break;
    case 3:
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer > 0.0f)
            break;
        if (windUp != 0) {
            windUp = 0;
            if (cGameObj* gun = PartIn(kPartFingerGun)) {
                EspManager::CallEffectOnObject(kOwner, 116, &timeScaleHandle, gun, static_cast<int>(ac::kEffectKey),
                                               gun, 0);
                gun->PlaySe(24, static_cast<int>(kOwner), 1, 0);
            }
            actionTimer = 60.0f;
        } else {
            actionTimer = 15.0f;
            if (actionCount > 0) {
                --actionCount;
                FireFingerGun(0);
                FireFingerGun(1);
            }
            // Tested in the same frame as the last pair, so the closing play follows at once
            // without another wait of 15 frames.
            if (actionCount == 0)
                step = 4;
        }
        break;
    case 4:
        PlayBody(kPlayFingerClose);
        step = 5;
        break;
    default:
        if (motion.Update() != 0)
            SetAction(kModeNormal, ac::kActIdle, 0, 0);
        break;
    }
    RailEnd(0);
}

// Has no way out of its own: it keeps the body inactive and untargetable until another caller sets
// a new action. The rise ends here.
void em00c0::ActHiddenWait()
{
    SetTargetable(false, false, false);
    hitStopTime = 2.0f;
    Deactivate();
    if (step == 0) {
        PlayBody(kPlayIdle);
        for (int key : {1, 2, 0})
            EspManager::KillByKey(key, this, 0);
        step = 1;
    }
    motion.Update();
}

void em00c0::ActEntrance()
{
    SetTargetable(false, false, false);
    hitStopTime = 2.0f;
    switch (step) {
    case 0:
        Activate();
        Position() = kArena.entranceStart;
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        PlayBody(kPlayEntrance);
        CommandTurret(8);
        EspManager::CallEffectOnObject(kOwner, 100, &timeScaleHandle, this, 0, this, 0);
        RaiseRoomEvent(kRoomPiecesFirst);
        actionCount = 0;
        step = 1;
        break;
    case 1: {
        // The frame is read before and after the update, and the event fires when the two lie on
        // either side of the mark. Testing for equality could miss it, since an update may step
        // over the exact frame.
        const float before = motion.GetFrame();
        const int ended = motion.Update();
        if (before < kSecondPiecesFrame && motion.GetFrame() >= kSecondPiecesFrame)
            RaiseRoomEvent(kRoomPiecesSecond);
        if (ended != 0)
            step = 2;
        break;
    }
    case 2:
        StartReachLoop();
        step = 3;
        break;
    case 3:
        if (ReachLoopDone()) {
            PlayBody(kPlayIdleSlow);
            step = 5;
        }
        break;
    default:
        if (motion.Update() != 0)
            step = 2;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // During the entrance motion the body moves by root motion alone; turning and circling begin
    // with the reach loop. That loop repeats, five reaches and one slow idle, until exitAllowed is
    // set and the angle left is under a degree. CircleMove must run first, as it writes
    // actionTimer3.
    if (step >= 2 && gPlayer != nullptr) {
        TurnToPlayer();
        CircleMove(kArena.centre, kArena.entrancePoint, 0.005f * timeScale);
        if (exitAllowed != 0 && actionTimer3 < ac::kOneDegree)
            SetAction(kModeNormal, ac::kActCircle, 0, 0);
    }
}

void em00c0::ActCircle()
{
    SetTargetable(false, false, false);
    hitStopTime = 2.0f;
    switch (step) {
    case 0:
        StartReachLoop();
        step = 1;
        break;
    case 1:
        if (ReachLoopDone()) {
            PlayBody(kPlayCircleEnd);
            step = 3;
        }
        break;
    default:
        motion.Update();
        break;
    }
    // The body faces the arena's centre here, not the player, while moving round to its point. Its
    // height closes in at 0.1 a frame against the entrance's 0.005. The action does not end
    // itself, and holds its last play once the reaches are done.
    if (gPlayer != nullptr) {
        SetTargetAngleToPos(kArena.centre);
        TurnToTargetAngle(ac::kTurnRate, ac::kTurnStep);
        CircleMove(kArena.centre, kArena.circlePoint, 0.1f * timeScale);
    }
}

void em00c0::ActRise()
{
    SetTargetable(false, false, false);
    hitStopTime = 2.0f;
    switch (step) {
    case 0:
        StartReachLoop();
        step = 1;
        break;
    case 1:
        ReachAim();
        if (motion.Update() != 0) {
            PlayBody(kPlayRiseHold);
            actionTimer = 300.0f;
            step = 3;
        }
        break;
    case 3:
        motion.Update();
        actionTimer -= timeScale;
        // Steps 0, 1 and 3 form a loop of one reach and a hold of 300 frames. Nothing in this
        // method sets step 4, so the climb starts only when another caller moves the step there.
        if (actionTimer <= 0.0f)
            step = 0;
        break;
    case 4:
        PlayBody(kPlayRiseEnd);
        step = 5;
        [[fallthrough]];
    case 5:
        Position().y += 0.1f;
        if (motion.Update() != 0) {
            PlayBody(kPlayIdleSlow);
            // At normal speed this last stretch takes 600 frames at 0.1 a frame, which lifts the
            // body 60 units before it goes into hiding.
            actionTimer = 600.0f;
            step = 7;
        }
        break;
    default:
        Position().y += 0.1f;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            SetAction(kModeNormal, ac::kActHiddenWait, 0, 0);
        break;
    }
    TurnToPlayer();
}

void em00c0::ActOpening()
{
    SetTargetable(true, true, false);
    if (step == 0) {
        Activate();
        Position() = kArena.openingPosition;
        Angles() = D3DXVECTOR4(0.0f, kArena.openingHeading, 0.0f, 0.0f);
        PlayBody(kPlayOpening);
        EspManager::CallEffectOnObject(kOwner, 101, &timeScaleHandle, this, 0, this, 0);
        // The fight proper opens here: the gauge comes on at the first frame, and the main phase
        // with a wait of 1200 for the special is set when the motion ends and the hover takes
        // over.
        gaugeEnabled = 1;
        actionCount = 0;
        step = 1;
    } else if (motion.Update() != 0) {
        mainPhase = 1;
        specialWait = 1200.0f;
        SetAction(kModeNormal, ac::kActHover, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- actions 12-19

void em00c0::CheckHover()
{
    // Limited to the pause between attacks, so a running group or special is not cut short.
    // finisherDone is set only in ActFinisherEnd: a finisher that runs out without reaching its
    // end flag can be started again from here.
    if ((step == 0 || step == 1) && finisherDone == 0 && hp <= maxHp / 2 && RideWord()) {
        damageSinceReaction = 0;
        SetAction(kModeNormal, ac::kActFinisher, 0, 0);
    }
}

void em00c0::ActHover()
{
    SetTargetable(true, false, false);
    missileMode = 1;
    staggerEnabled = 1;
    static constexpr ePlay kGroupPlays[] = {kPlayHoverA1, kPlayHoverA2, kPlayHoverA3,
                                            kPlayHoverB1, kPlayHoverB2, kPlayHoverB3};
    if (step == 0) {
        PlayBody(kPlayIdleSlow);
        // A parameter of 0 restarts the drift timer and the finger count at each pass through step
        // 0. The stagger and both finisher actions come back with 1, which keeps those values as
        // they were.
        if (parameter == 0) {
            actionTimer2 = 0.0f;
            fingerTimer = 0.0f;
            fingerIndex = 0;
        }
        actionTimer = 60.0f;
        step = 1;
    } else if (step == 1) {
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            step = HoverGroupStep(cycle, specialWait, RideWord());
            if (step == 18) {
                damageSinceReaction = SpecialPreload(gGameProgress.difficulty);
                specialWait = 1200.0f;
            }
            cycle = cycle >= 2 ? 0 : cycle + 1;
        }
    } else if (step >= 6 && step <= 17) {
        // Steps 6 to 17 are two groups of three plays, with an even step to start a play and the
        // next odd step to run it. Step 14 gives group 1 and play 1, so entry 4, kPlayHoverB2.
        const int group = (step - 6) / 6, at = ((step - 6) % 6) / 2;
        if ((step & 1) == 0) {
            PlayBody(kGroupPlays[group * 3 + at]);
            ++step;
        } else {
            // Holding the drift timer at 2 through a group's first play keeps a new hover target
            // from being picked then. Once the second play starts the timer is free to run out and
            // the body drifts on.
            if (at == 0)
                actionTimer2 = 2.0f;
            if (motion.Update() != 0)
                step = at == 2 ? 0 : step + 1;
        }
    } else if (step == 18) {
        PlayBody(kPlaySpecial);
        EspManager::CallEffectOnHandle(&handles[0], kOwner, 110, &timeScaleHandle, this,
                                       static_cast<int>(ac::kEffectKey), this, 0);
        step = 19;
    } else if (motion.Update() != 0) {
        step = 0;
    }
    TurnToPlayer();
    actionTimer2 -= timeScale;
    if (actionTimer2 <= 0.0f) {
        // A new target comes every 120 to 180 frames at normal speed. It lies within 5 units of
        // the hover point in x and y but up to 45 in z, so the drift is mostly sideways along z.
        actionTimer2 = 120.0f + 60.0f * gRandom.RangeFloat(0.0f, 1.0f);
        hoverTarget = kArena.hoverPoint;
        hoverTarget.x += 5.0f * gRandom.RangeFloat(-1.0f, 1.0f);
        hoverTarget.y += 5.0f * gRandom.RangeFloat(-1.0f, 1.0f);
        hoverTarget.z += 45.0f * gRandom.RangeFloat(-1.0f, 1.0f);
    }
    D3DXVECTOR3 move((hoverTarget.x - Position().x) * 0.1f * timeScale, (hoverTarget.y - Position().y) * 0.1f * timeScale,
                     (hoverTarget.z - Position().z) * 0.1f * timeScale);
    const float sq = D3DXVec3Dot(&move, &move);
    // The move is held to 0.2 a frame: a gap of 1 unit moves 0.1, a gap of 10 would move 1 and is
    // cut to 0.2. The time scale is already inside the move when the limit is applied.
    if (sq > 0.04f) {
        const float k = 0.2f / std::sqrt(sq);
        move = D3DXVECTOR3(move.x * k, move.y * k, move.z * k);
    }
    Position().x += move.x;
    Position().y += move.y;
    Position().z += move.z;
    if (motion.seq.TestFlagA(ac::kSeqFinger) != 0) {
        fingerTimer -= timeScale;
        if (fingerTimer <= 0.0f) {
            fingerTimer = 30.0f;
            // While the sequence holds its finger flag, one B flag is raised every 30 frames for
            // FireByFlags to read. The index walks 0 to 7 and stops at 8, after which flag 0 is
            // raised each time.
            motion.seq.SetFlagB(fingerIndex >= 1 && fingerIndex <= 7 ? fingerIndex : 0);
            if (fingerIndex < 8)
                ++fingerIndex;
        }
    }
    if (IsPlayerHitByWindow())
        noSeqAttackTime = 60.0f;
}

void em00c0::ActStagger()
{
    SetTargetable(true, false, false);
    missileMode = staggerEnabled = 1;
    if (step == 0) {
        PlayBody(kPlayStagger);
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, ac::kActHover, 0, 1);
    }
}

void em00c0::ActFinisher()
{
    SetTargetable(true, false, false);
    missileMode = staggerEnabled = 1;
    // Cleared every frame, not just at the start, so damage taken during the finisher does not
    // build up towards a reaction.
    damageSinceReaction = 0;
    if (step == 0) {
        // The side of the arena the player stands on, by the sign of z, picks the motion and its
        // effect. It is kept in parameter for ActFinisherEnd and the player's own action.
        const int side = gPlayer != nullptr && gPlayer->centre.z > 0.0f ? 1 : 0;
        parameter = side;
        PlayBody(side != 0 ? kPlayFinisher1 : kPlayFinisher0);
        EspManager::CallEffectOnHandle(&handles[0], kOwner, side != 0 ? 46 : 45, &timeScaleHandle, this, 0, this, 0);
        if (gPlayer != nullptr) {
            lookPoint = gPlayer->centre;
            // The goal is 50 units from the player on the body's side and 20 below the player's
            // centre. With the body at x = 100 and the player at 0 on the same z, the goal is x =
            // 50 and the offset -50. If both share x and z there is no side, and the goal lies
            // straight under the player.
            float dx = Position().x - lookPoint.x, dz = Position().z - lookPoint.z;
            const float len = std::sqrt(dx * dx + dz * dz);
            if (len > 0.0f) {
                dx /= len;
                dz /= len;
            }
            moveOffset = D3DXVECTOR4(lookPoint.x + dx * 50.0f - Position().x, lookPoint.y - 20.0f - Position().y,
                                     lookPoint.z + dz * 50.0f - Position().z, 0.0f);
        }
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, ac::kActHover, 0, 1);
        return;
    }
    SetTargetAngleToPos(lookPoint);
    TurnToTargetAngle(ac::kTurnRate, ac::kTurnStep);
    // moveOffset holds what remains of the way. A tenth is taken each frame, at most 1 unit: 50
    // left gives 1, 5 left gives 0.5, so the approach slows towards its end.
    D3DXVECTOR3 s(moveOffset.x * 0.1f, moveOffset.y * 0.1f, moveOffset.z * 0.1f);
    const float sq = D3DXVec3Dot(&s, &s);
    if (sq > 1.0f) {
        const float k = 1.0f / std::sqrt(sq);
        s = D3DXVECTOR3(s.x * k, s.y * k, s.z * k);
    }
    Position().x += s.x * timeScale;
    Position().y += s.y * timeScale;
    Position().z += s.z * timeScale;
    moveOffset.x -= s.x;
    moveOffset.y -= s.y;
    moveOffset.z -= s.z;
    if (motion.seq.TestFlagA(ac::kSeqOffer) != 0 && RideWord())
        OfferAction324(this);
    // The world slows through the player, at the next serial point.
    if (motion.seq.TestFlagA(ac::kSeqSlow) != 0 && gPlayer != nullptr)
        TargetManager::QueuePlayerMarks(TargetManager::kPlayerMarkFinisherSlow);
    if (motion.seq.TestFlagA(ac::kSeqEnd) != 0 && gPlayer != nullptr) {
        // The side is copied before SetAction, which replaces the action's parameter, because the
        // player's action still needs it afterwards. A player near the side's test point enters
        // action 325, otherwise 324.
        const int side = parameter;
        SetAction(kModeNormal, ac::kActFinisherEnd, 0, side);
        if (auto* player = dynamic_cast<pl0000*>(gPlayer)) {
            if (NearTestPoint(side, gPlayer->centre.x, gPlayer->centre.z))
                player->EnterAction325(side);
            else
                player->EnterAction324(side);
        }
    }
    ac::Rumble(*this);
}

void em00c0::ActFinisherEnd()
{
    SetTargetable(true, false, false);
    missileMode = staggerEnabled = 1;
    damageSinceReaction = 0;
    const int side = parameter != 0 ? 1 : 0;
    if (step == 0) {
        Position() = kArena.finisherPosition;
        // The stored position is for side 1; side 0 uses its mirror image across z = 0. The
        // heading is the same for both.
        Position().z = side != 0 ? kArena.finisherPosition.z : -kArena.finisherPosition.z;
        Angles() = D3DXVECTOR4(0.0f, kArena.finisherHeading, 0.0f, 0.0f);
        D3DXMATRIX upright;
        // Any tilt from earlier turning is removed by setting the rotation to identity, and the
        // inverse is rebuilt so that it matches the new rotation.
        D3DXMatrixIdentity(&upright);
        SetRotationMatrix(upright);
        RebuildInverseRotation();
        PlayBody(side != 0 ? kPlayFinisherEnd1 : kPlayFinisherEnd0);
        actionTimer = 90.0f;
        finisherDone = 1;
        sideEventRaised = 0;
        step = 1;
    } else {
        if (actionTimer > 0.0f)
            actionTimer -= timeScale;
        // Its time out, the motion no longer drives the camera.
        if (actionTimer <= 0.0f)
            motion.SetPlayFlags(cMotion::kPlayNoCamera, 1);
        if (motion.Update() != 0) {
            SetAction(kModeNormal, ac::kActHover, 0, 1);
            return;
        }
    }
    // The side's event once per finisher end, as its flag comes on.
    if (motion.seq.TestFlagA(ac::kSeqSlow) != 0 && sideEventRaised == 0) {
        sideEventRaised = 1;
        RaiseRoomEvent(side != 0 ? kRoomSide1 : kRoomSide0);
    }
    ac::Rumble(*this);
}

void em00c0::ActGiantIntro()
{
    SetTargetable(true, false, false);
    if (step == 0) {
        PlayBody(kPlayGiantIntro);
        EspManager::CallEffectOnHandle(&handles[0], kOwner, 129, &timeScaleHandle, this, 0, this, 0);
        PlaySe(20, 7, 1, 0);
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, ac::kActFlight, 0, 0);
    }
}

void em00c0::ActFlight()
{
    SetTargetable(true, false, false);
    switch (step) {
    case 0:
        PlayBody(kPlayFlightLift);
        // parameter marks the first pass. Both sway phases start at 90 degrees, where the sine is
        // 1; later loops back to step 0 leave them alone, so the sway continues without a jump.
        if (parameter == 0) {
            parameter = 1;
            swayPhase[0] = swayPhase[1] = 1.5707964f;
        }
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayBody(kPlayFlightReach);
        aimValue = 0.0f;
        // At least eight rounds of the reach are flown before the attack, plus a random number, so
        // its start cannot be timed exactly.
        actionCount = 8 + static_cast<std::int32_t>(gRandom.RangeUInt(0, 8));
        step = 3;
        break;
    case 3:
        ReachAim();
        if (motion.Update() != 0 && --actionCount < 1)
            step = 4;
        break;
    case 4:
        PlayBody(kPlayFlightDrop);
        step = 5;
        break;
    case 5:
        // An even chance picks the sweep at 6 or the tilt at 8. The start step then adds one, so
        // the default case runs as 7 for the sweep and 9 for the tilt.
        if (motion.Update() != 0)
            step = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? 6 : 8;
        break;
    case 6:
    case 8:
        PlayBody(step == 6 ? kPlayFlightSweep : kPlayFlightTilt);
        EspManager::CallEffectOnHandle(&handles[0], kOwner, 124, &timeScaleHandle, this, 0, this, 0);
        speedFactor = 1.0f;
        ++step;
        break;
    default: {
        const float f = motion.GetFrame();
        // Each attack slows during an 80-frame window of its motion, from 200 for the sweep and
        // 180 for the tilt. The factor moves by 0.01 a frame, so it takes 25 frames to fall from 1
        // to 0.75 and as many to recover.
        const bool slow = step == 7 ? f >= 200.0f && f < 280.0f : f >= 180.0f && f < 260.0f;
        speedFactor = slow ? std::max(speedFactor - 0.01f, 0.75f) : std::min(speedFactor + 0.01f, 1.0f);
        motion.SetSpeed(timeScale * speedFactor);
        YawPitchAim(step == 9);
        if (motion.Update() != 0)
            step = 0;
        break;
    }
    }
    D3DXVECTOR4& p = Position();
    // The giant keeps back at z = -520 while reaching and closes to -400 for the attack. The clamp
    // lets it land exactly on the goal without overshooting.
    const float goal = step <= 5 ? -520.0f : -400.0f, most = (step <= 5 ? 1.5f : 2.2f) * timeScale;
    p.z += std::clamp(goal - p.z, -most, most);
    if (step <= 5) {
        // Two sines of different period, 480 and 720 frames, give the bobbing and the sideways
        // sway, so the path repeats only after 1440 frames. The sway follows the body's own X
        // axis, which is why it can also touch y and z.
        p.y += std::sin(swayPhase[0]) * 1.4f * timeScale;
        const float sway = std::sin(swayPhase[1]) * 0.5f * timeScale;
        const D3DXMATRIX& m = RotationMatrix();
        p.x += m._11 * sway;
        p.y += m._12 * sway;
        p.z += m._13 * sway;
        swayPhase[0] = WrapAngle(swayPhase[0] + 0.01308997f);
        swayPhase[1] = WrapAngle(swayPhase[1] + 0.008726646f);
    }
    ClampFlight(p);
}

void em00c0::ActHeavyReaction()
{
    SetTargetable(true, false, false);
    damageSinceReaction = 0;
    switch (step) {
    case 0:
        PlayBody(kPlayHeavy1);
        CommandTurret(9);
        EspManager::CallEffectOnHandle(&handles[0], kOwner, 104, &timeScaleHandle, this, 0, this, 0);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayBody(kPlayHeavy2);
        CommandTurret(10);
        actionTimer = 300.0f;
        step = 3;
        break;
    case 3:
        motion.Update();
        // Renewed every frame of the 300-frame hold, so the stun lasts as long as the body lies
        // open and runs on a little after it.
        stunTime = 2.0f;
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            step = 4;
        break;
    case 4:
        PlayBody(kPlayHeavy3);
        CommandTurret(11);
        step = 5;
        break;
    default:
        if (motion.Update() != 0)
            SetAction(kModeNormal, ac::kActIdle, 0, 0);
        break;
    }
}

void em00c0::ActDeath()
{
    flags.fetch_and(~0x02u);
    defeated = 1;
    evadeLock = 1;
    applyVelocity = 0;
    // Until the flash is over the body is forced back to normal speed each frame, which keeps a
    // slowdown still in force at the killing blow from stretching the death.
    if (step <= 1) {
        timeScale = 1.0f;
        motion.SetSpeed(1.0f);
        timeScaleHandle.SetOwnScale(1.0f);
    }
    switch (step) {
    case 0:
        // The first two effect handles are cut at once, while the third is ended with a length of
        // 10. Sounds stop and the sequence is reset so that flags left from the interrupted action
        // are not acted on.
        handles[0].KillAll(0);
        handles[1].KillAll(0);
        handles[2].EndAll(10.0f, 0);
        hp = 0;
        motion.sounds.StopAll();
        motion.seq.Reset();
        AddComboBonusOnce();
        if (SlowMotionManager::IsRunning() != 0)
            TargetManager::QueueKillTally(1, 0, 0);
        actionTimer = 30.0f;
        actionTimer2 = 1.0f;
        EspManager::CallEffectOnObject(kOwner, 117, &timeScaleHandle, this, 3, this, 0);
        if (giant != 0) {
            brightness = 20.0f;
            PlaySe(151, static_cast<int>(kOwner), 1, 0);
        } else {
            PlaySe(150, static_cast<int>(kOwner), 1, 0);
        }
        step = 1;
        [[fallthrough]];
    case 1:
        // The flash builds by 0.5 a frame, or 1 when parameter is set, so each 10 of brightness
        // takes 20 or 10 frames. The giant starts at 20 and, through the fall into this case,
        // bursts in the same frame.
        brightness += parameter != 0 ? 1.0f : 0.5f;
        if (brightness >= 20.0f) {
            brightness = 20.0f;
            EspManager::CallEffectOnObject(kOwner, giant != 0 ? 125 : 119, &timeScaleHandle, this,
                                           static_cast<int>(ac::kEffectKey), this, 0);
            step = 2;
        }
        break;
    case 2:
        // The drops happen in a step that runs for one frame, so they are given once.
        DropDefaultCurrency();
        DropItem(0);
        for (int key : {3, 1, 2, 0})
            EspManager::KillByKey(key, this, 0);
        vanishTimer = 121.0f;
        rumbleCount = 30;
        step = 3;
        break;
    default:
        if (rumbleCount > 0) {
            // Thirty frames of vibration: the first fifteen, with the count from 30 to 16, at 0.7,
            // the last fifteen at 0.3.
            const float strength = rumbleCount > 15 ? 0.7f : 0.3f;
            --rumbleCount;
            SetPadVibration(0, strength, strength, 2, 0);
        }
        Deactivate();
        // The world's countdown (the game's time scale), not its own.
        if (RetireAfter::Tick(vanishTimer, GlobalTimeScaleHandles[2].GetScale()) && ReturnTrue() != 0) {
            // The attached limbs and gun are retired before the body that holds them, while PartIn
            // can still find them through it.
            RetireParts();
            RetireAfter::Finish(*this);
        }
        break;
    }
}
