// The frame every move of hand weapon code 18 shares: the weapon seam, the
// marks, the start and motion steps, the tail, the check template and the
// rows of the handler tables.

#include "player/action/code18/Code18Set.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/PlayerRecord.h"
#include "player/action/MoveWords.h"
#include "player/action/wset/WsetFrame.h"
#include "weapon/cPlayerWeapon.h"
#include "weapon/wp0034.h"
#include "effectobj/et0044.h"
#include "model/node/cModelNode.h"

#include <algorithm>
#include <cmath>

namespace code18 {

namespace {

// Shared machinery for a family of moves: starting a row, advancing its motion, closing the frame
// and testing what may interrupt it. A move builds a weapon target, starts a row through PlayRow
// or StartStep, calls MotionStep on the following frames and ends with one of the tails. Between
// frames the state sits in the numbered action slots and in player fields such as attackHold. A
// separate check handler reads its rules from a small table per action and reads the same step and
// air time. FillCode18Rows ties actions to both handlers.
constexpr float kDampFloor = -0.1f;
constexpr float kNearSq = 1.0f;
constexpr float kLocalDecay = 0.95f;
constexpr float kAirLimit = 45.0f;
constexpr float kShortAirLimit = 20.0f;
constexpr int kAirTime = 1;  // actFloat[1]

// The hand weapon as the holder of code 18 (null for any other class).
wp0034* AsHolder(cPlayerWeapon* w) { return dynamic_cast<wp0034*>(w); }

} // namespace

// These four add the base of the int or float part, so callers number both kinds from zero.
std::int32_t Int(const pl0000& p, int i) { return p.actionWork.Int(actInt + i); }
void SetInt(pl0000& p, int i, std::int32_t v) { p.actionWork.SetInt(actInt + i, v); }
float Float(const pl0000& p, int i) { return p.actionWork.Float(actFloat + i); }
void SetFloat(pl0000& p, int i, float v) { p.actionWork.SetFloat(actFloat + i, v); }

// holder_ is built from weapon_, so weapon_ has to stay declared before it in the class. With
// another weapon class in the hand, weapon_ is set and holder_ is null.
cHandSlotTarget::cHandSlotTarget(pl0000& p) : weapon_(wset::HandWeapon(p)), holder_(AsHolder(weapon_)) {}

void cHandSlotTarget::SendCode(int code)
{
    // Negative codes mean nothing to send. The code goes to whatever weapon is in the hand, while
    // the display calls below need the holder class.
    if (weapon_ == nullptr || code < 0)
        return;
    HwDebugPrint("[wp%04x] SetActionCode %d\n", static_cast<unsigned>(weapon_->objId & 0xffffu), code);
    weapon_->SetActionCode(code);
}

cGameObj* cHandSlotTarget::DisplayObjectA() { return holder_ != nullptr ? holder_->Primary() : nullptr; }

cGameObj* cHandSlotTarget::DisplayObjectB() { return holder_ != nullptr ? holder_->Secondary() : nullptr; }

void cHandSlotTarget::HoldDisplays()
{
    if (holder_ != nullptr)
        holder_->keepAlive = 1;
}

void cHandSlotTarget::Grow()
{
    if (holder_ != nullptr)
        holder_->weaponGrowFrame = 1;
}

void StartEffect(pl0000& p, cCode18Target& t, const cEffect& e)
{
    // Formed before the call type is looked at, so even an empty entry needs a handle number
    // within the player's handle array.
    EspHandle* handle = &p.espHandle[e.handle];
    switch (e.call) {
    case eCall::kNone:
        return;
    case eCall::kPlain:
        EspManager::CallEffect(handle, e.bank, e.number, &p.timeScaleHandle, &p, nullptr, nullptr, -1, nullptr, 0,
                               EspManager::kAnyVariant, 0, nullptr, 0, 1.0f);
        return;
    case eCall::kSub:
        EspManager::CallEffectOnHandleSub(handle, e.bank, e.number, 0, &p.timeScaleHandle, &p, -1, nullptr, 0);
        return;
    case eCall::kHandle:
        EspManager::CallEffectOnHandle(handle, e.bank, e.number, &p.timeScaleHandle, &p, -1, nullptr, 0);
        return;
    case eCall::kDisplayA:
    case eCall::kDisplayB:
        // Display effects belong to the weapon's display objects; if the one asked for is absent
        // the effect is left out and not moved to the player.
        if (cGameObj* d = e.call == eCall::kDisplayA ? t.DisplayObjectA() : t.DisplayObjectB())
            EspManager::CallEffectOnHandleSub(handle, e.bank, e.number, e.sub, &p.timeScaleHandle, d, -1, nullptr, 0);
        return;
    case eCall::kDisplayAHandle:
        if (cGameObj* d = t.DisplayObjectA())
            EspManager::CallEffectOnHandle(handle, e.bank, e.number, &p.timeScaleHandle, d, -1, nullptr, 0);
        return;
    }
}

void RaiseMarks(pl0000& p, std::uint32_t drop)
{
    gPlayerRecord.code18AttackFrame.store(1);
    // drop takes marks out of the usual pair: passing kMarkBuffers leaves the attack mark raised
    // alone.
    wset::RaiseMarks(p, (wset::kMarkAttack | wset::kMarkBuffers) & ~drop);
}

float AimPitch(pl0000& p, cObj* target, int bone, float limit, bool lockOn)
{
    auto* t = dynamic_cast<cGameObj*>(target);
    const cModelNode* from = p.GetBone(bone);
    // Without a game object, the start bone or a needed lock-on bone the pitch is 0, that is
    // level.
    if (t == nullptr || from == nullptr || (lockOn && t->GetBone(t->lockOnBone) == nullptr))
        return 0.0f;
    D3DXVECTOR4 at = t->Position();
    if (lockOn)
        t->GetTargetPos(&at);
    const float dx = at.x - from->world._41, dy = at.y - from->world._42, dz = at.z - from->world._43;
    // A higher target gives a negative pitch: one unit up and one away is -0.785, cut to -0.5 with
    // a limit of 0.5. atan2 also copes with a target straight above, where the flat distance is
    // zero. The limit must not be negative, or the clamp range would be upside down.
    return std::clamp(-std::atan2(dy, std::sqrt(dx * dx + dz * dz)), -limit, limit);
}

// Null, retired, out of hit points or not a game object at all counts as gone. The hold stages
// rely on this to end, since they would otherwise wait for their motion end.
bool TargetGone(const cObj* target)
{
    if (target == nullptr || target->IsRetired())
        return true;
    const auto* g = dynamic_cast<const cGameObj*>(target);
    return g == nullptr || g->hp < 1;
}

void FaceWhileTimed(pl0000& p)
{
    if (p.attackFaceTimer > 0.0f) {
        p.FaceObject(p.mAttackTarget, 0);
        p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
}

void Play(pl0000& p, int motion, int seq, float blend, std::uint32_t flags)
{
    // kNone leaves the current motion running, so a row can send effects and a code without
    // starting a new one.
    if (motion != kNone)
        p.PlayActionMotion(kPack, motion, seq, blend, 0.0f, flags);
}

// Works in a fixed order: motion, effects on the player, weapon code, then effects on the display
// objects. The last group waits so that it looks up the displays as they stand after the weapon
// has taken the new code.
void PlayRow(pl0000& p, cCode18Target& t, const cCode18Row& row, std::uint32_t flags)
{
    Play(p, row.motion, row.seq, 6.0f, flags);
    bool displays = false;
    for (const cEffect& e : row.effects) {
        if (IsDisplayCall(e.call))
            displays = true;
        else
            StartEffect(p, t, e);
    }
    t.SendCode(row.code);
    if (displays)
        for (const cEffect& e : row.effects)
            if (IsDisplayCall(e.call))
                StartEffect(p, t, e);
}

void StartItems(pl0000& p, bool challengeB)
{
    p.mPauseWindowAlt = 1;
    p.TurnForAttack(0);
    if (challengeB)
        p.CountChallengeB();
    else
        p.CountChallengeA();
    wset::DischargeAndFlash(p);
}

void StartStep(pl0000& p, cCode18Target& t, const cCode18Row& row)
{
    wset::NoteStart(p);
    StartItems(p);
    PlayRow(p, t, row);
    // Begins as held: a button kept down since the press allows the follow-up without waiting for
    // the hold time, and the first frame with the button up takes it away in TrackHold.
    p.attackHold = 1;
    SetFloat(p, 4, 0.0f);
    p.mAutoRangeAsked = 0;  // autoInputBlocked
}

void Damp(pl0000& p, eDamp d)
{
    switch (d) {
    case eDamp::kGround:
        p.AirDampVelocity(p.mAttackTarget, kDampFloor, 0);
        return;
    case eDamp::kAir:
        if (p.mAttackTarget != nullptr)
            p.AirDampVelocity(p.mAttackTarget, 0.0f, 1);
        else
            p.AirDampVelocity(nullptr, kDampFloor, 0);
        return;
    case eDamp::kAirAlways:
        p.AirDampVelocity(p.mAttackTarget, 0.0f, 1);
        return;
    case eDamp::kHangUnlessA4:
        // With a target and A4 closed the player hangs in the air form. Once A4 opens, the target
        // is left out and the damping is that of a move without one.
        if (p.mAttackTarget != nullptr && !own_moves::A(p, kCommonWindow))
            p.AirDampVelocity(p.mAttackTarget, 0.0f, 1);
        else
            p.AirDampVelocity(nullptr, kDampFloor, 0);
        return;
    }
}

// A release clears both the time and the flag, so the button must then stay down for kHoldFrames
// again. The time grows by timeScale, so at 0.5 this takes twice as many calls. While the button
// is down below that time the flag keeps its old value.
void TrackHold(pl0000& p, int button)
{
    if (p.IsButtonDown(button) != 0) {
        SetFloat(p, 4, Float(p, 4) + p.timeScale);
        if (Float(p, 4) >= own_moves::kHoldFrames)
            p.attackHold = 1;
    } else {
        SetFloat(p, 4, 0.0f);
        p.attackHold = 0;
    }
}

void EndMove(pl0000& p) { move_words::EndOrFall(p, 1, 2); }

// Plays one frame of a row and says whether the move was left. The motion end is handled first, so
// its last frame can't start the follow-up.
own_moves::eFrame MotionStep(pl0000& p, const cCode18Row& row, bool* ended)
{
    const bool end = p.UpdateActionMotion() != 0;
    Damp(p, row.damp);
    // ended is written just when the motion ends, so the caller must set it to false beforehand.
    // No end or fall is started in this case; that becomes the caller's task.
    if (end && ended != nullptr) {
        *ended = true;
        return own_moves::eFrame::kOn;
    }
    if (end) {
        EndMove(p);
        return own_moves::eFrame::kLeft;
    }
    TrackHold(p, row.holdButton);
    // Inside the window a held button or an automatic attack in range starts the row's follow-up.
    // The result is still kOn, so the caller's tail runs in this frame too.
    if (own_moves::A(p, kFollowWindow) &&
        (p.attackHold != 0 ||
         p.AutoAttackInRange(row.holdButton, dynamic_cast<cGameObj*>(p.mAttackTarget)) == 1))
        p.SetPlayerAction(pl0000::kModeNormal, row.followUp, 0, 0);
    return own_moves::eFrame::kOn;
}

void HoldWhileA30(pl0000& p, cCode18Target& t)
{
    if (own_moves::A(p, kDisplayWindow))
        t.HoldDisplays();
}

// The plain tail: it applies the root motion at any distance and neither turns to the target nor
// reacts to hits, unlike Tail.
void RootTail(pl0000& p, cCode18Target& t)
{
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    p.ApplyLocalVelocity(kLocalDecay);
    HoldWhileA30(p, t);
}

void Vib(pl0000& p, float strength, int frames) { p.Vibrate(strength, strength, frames); }

void RootMotionUnlessNear(pl0000& p)
{
    bool near = false;
    if (p.mAttackTarget != nullptr) {
        const D3DXVECTOR4& a = p.Position();
        const D3DXVECTOR4& b = p.mAttackTarget->Position();
        const float dx = b.x - a.x, dz = b.z - a.z;
        // Measured on the flat, so a target right overhead is near too. Offsets of 0.6 and 0.6
        // give 0.72 and count as near; a distance of exactly one unit does not.
        near = dx * dx + dz * dz < kNearSq;
    }
    // Closer than a unit the root motion would walk into the target.
    if (near)
        p.attackApproach = 0.0f;
    else
        p.motion.ApplyRootMotion(1.0f, 1.0f);
    // Applied in both cases: holding back the root motion doesn't stop speed the player already
    // has.
    p.ApplyLocalVelocity(kLocalDecay);
}

// Call it once the steps are done and the move is still on. The three vibration bits are tested
// one by one, so a row may pulse in several windows.
void Tail(pl0000& p, cCode18Target& t, const cCode18Row& row)
{
    RootMotionUnlessNear(p);
    p.FaceObject(p.mAttackTarget, 0);
    p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    HoldWhileA30(p, t);
    if (p.AnyAttackHit() != 0) {
        p.mNoAttackTimer = row.hitTimer;
        p.HitVibration(0);
    }
    if ((row.vib & kVibA18) != 0 && own_moves::A(p, kPulseWindowA))
        Vib(p, 0.5f, 10);
    if ((row.vib & kVibA20) != 0 && own_moves::A(p, kPulseWindowB))
        Vib(p, 0.2f, 2);
    if ((row.vib & kVibA21) != 0 && own_moves::A(p, kPulseWindowC))
        Vib(p, 0.5f, 2);
}

void DropStaleLayers(pl0000& p)
{
    // A changed play count means another motion has started and the layer pointers belong to the
    // old one. They are dropped before a weight is written through them.
    if (p.blendLayerPlay != p.motion.PlayCount())
        p.blendLayerA = p.blendLayerB = nullptr;
}

void ApplyLayerWeights(pl0000& p)
{
    DropStaleLayers(p);
    // One signed number drives two layers: -0.3 gives A 0.3 and B 0, 0.4 gives A 0 and B 0.4, and
    // 0 silences both.
    const float w = p.blendLayerWeight;
    if (p.blendLayerA != nullptr)
        p.blendLayerA->weight = w < 0.0f ? -w : 0.0f;
    if (p.blendLayerB != nullptr)
        p.blendLayerB->weight = w > 0.0f ? w : 0.0f;
}

namespace {

// Check variants of the set's actions; null: the default pair.
const cCode18Check kCheckString{true, false, false};
const cCode18Check kCheckGroundString{true, true, false};
const cCode18Check kCheckAirString{true, false, true, 2, 4, false};
const cCode18Check kCheckRingAir{true, false, true, 6, 8, true};
const cCode18Check kCheckPlain{false, false, false};
const cCode18Check kCheckEnds{false, false, false, 2, 4, false, true};
const cCode18Check kCheckEndsClears{true, false, false, 2, 4, false, true};
const cCode18Check kCheckSingle{false, false, false, 2, 4, false, false, false, true};
const cCode18Check kCheckFinisher{true, true, false, 2, 4, false, false, true};
const cCode18Check kCheckBurstB{false, false, true, 2, 4, true};
const cCode18Check kCheckBare{false, false, false, 2, 4, false, false, false, false, true};

} // namespace

// A null result makes CheckCode18 do nothing for that action. The held release and the spin aren't
// listed because they have check handlers of their own; a new action on the shared check needs a
// case here besides its row in FillCode18Rows.
const cCode18Check* CheckOf(int action)
{
    switch (action) {
    case Code18GroundString:
        return &kCheckGroundString;
    case Code18AirString:
    case Code18AirStringB:
        return &kCheckAirString;
    case Code18RingAir:
        return &kCheckRingAir;
    case Code18ChargedShot:
    case Code18AimedShot:
    case Code18GroundTriple:
    case Code18TechniqueBurst:
    case Code18FootBackStrike:
    case Code18HandBackStrike:
        return &kCheckPlain;
    case Code18AirTriple:
    case Code18AirSingle:
        return &kCheckEnds;
    case Code18AirFinisher:
    case Code18LungeStringB:
        return &kCheckEndsClears;
    case Code18GroundSingle:
        return &kCheckSingle;
    case Code18GroundFinisher:
        return &kCheckFinisher;
    case Code18TechniqueBurstB:
        return &kCheckBurstB;
    case Code18GroundProbeStrike:
    case Code18AirTechniqueDive:
        return &kCheckBare;
    case Code18FootLinkGround:
    case Code18FootLinkAir:
    case Code18RapidString:
    case Code18LungeString:
    case Code18GroundStringB:
    case Code18ShotBarrage:
    case Code18RingGround:
    case Code18FootTechniqueGround:
    case Code18FootTechniqueAir:
        return &kCheckString;
    default:
        return nullptr;
    }
}

// Returns 1 just when it has changed the action to the fall. Touching the ground changes the step
// and returns 0, so the caller goes on with its other tests.
int Lands(pl0000& p, const cCode18Check& c)
{
    if (!c.lands)
        return 0;
    // With fallFrom 2 and landStep 4, steps 2 and 3 wait for the ground and step 4 is the landing.
    // The move's step numbers must match these values, as nothing else links the two.
    if (p.step == c.fallFrom || p.step == c.fallFrom + 1) {
        // Tested before the time limit, so a player who lands on the frame the time runs out still
        // gets the landing.
        if (p.IsGrounded() != 0) {
            p.step = c.landStep;
            return 0;
        }
        // Counted in timeScale units by the move itself; the fall starts once the time is above
        // 45, or above 20 in short fall mode.
        const float limit = p.shortFallMode != 0 ? kShortAirLimit : kAirLimit;
        if (Float(p, kAirTime) > limit) {
            p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
            return 1;
        }
    }
    return 0;
}

} // namespace code18

using namespace code18;

// The check template: recoil, nothing before the first exec, the accessory
// pre-checks, A4's transitions, jump and evade, then A2's end.
void pl0000::CheckCode18()
{
    const cCode18Check* c = CheckOf(action);
    if (c == nullptr)
        return;
    // For these variants landing comes before the recoil and step tests, and a change to the fall
    // ends the check at once.
    if (c->landsFirst && Lands(*this, *c) != 0)
        return;
    // A bare variant skips both the recoil and the wait for the first exec, so its transitions can
    // act while the step is still 0.
    if (!c->bare) {
        if (repelledFlag != 0) {
            SetPlayerAction(kModeNormal, own_moves::kRepelAction, 0, 0);
            return;
        }
        if (step < 1)
            return;
    }
    if (c->accessory) {
        // The first call is made in any window, the second just while the follow-up window is
        // open. A nonzero result means the action has changed, so the rest of the check must not
        // run on it.
        if (CheckAccessoryAction(1) != 0)
            return;
        if (own_moves::A(*this, kFollowWindow) && CheckAccessoryAction(0) != 0)
            return;
    }
    if (c->attackInput && own_moves::A(*this, kAttackInputWindow) && CheckAttackInput(4) != 0)
        return;
    if (own_moves::A(*this, kCommonWindow) && CheckCommonTransitions(0) != 0)
        return;
    if (CheckJumpEvadeInput() != 0)
        return;
    if (c->clears && !own_moves::A(*this, kCommonWindow))
        transitionWindowFlag = 0;
    // Reached when nothing above took over. A variant with stick set ignores the window until the
    // stick is pushed, in the air as well.
    if (own_moves::A(*this, kEndWindow) && (!c->stick || stick.mStickMag2 > own_moves::kPushed)) {
        if (IsGrounded() != 0) {
            // On the ground the window ends the move for variants with ends set, or for the others
            // when the stick is pushed; at rest those play on to their motion end. In the air the
            // fall starts without this test.
            if (c->ends || stick.mStickMag2 > own_moves::kPushed) {
                EndAction(1);
                return;
            }
        } else {
            SetPlayerAction(kModeNormal, kActionFall, 0, 2);
            return;
        }
    }
    // The late place for variants without landsFirst: input and transitions have had their turn.
    // The result isn't needed, as nothing follows.
    if (!c->landsFirst)
        Lands(*this, *c);
}

void pl0000::FillCode18Rows(HandlerTable& check, HandlerTable& exec)
{
    // Ground and air forms, and other pairs, share one exec method, which tells them apart by the
    // action number at run time.
    const cActionRow rows[] = {
        {Code18GroundString, &pl0000::ExecCode18String},   {Code18AirString, &pl0000::ExecCode18String},
        {Code18GroundStringB, &pl0000::ExecCode18String},  {Code18AirStringB, &pl0000::ExecCode18String},
        {Code18ShotBarrage, &pl0000::ExecCode18Barrage},   {Code18RingGround, &pl0000::ExecCode18Ring},
        {Code18RingAir, &pl0000::ExecCode18Ring},          {Code18FootTechniqueGround, &pl0000::ExecCode18FootTechnique},
        {Code18FootTechniqueAir, &pl0000::ExecCode18FootTechnique}, {Code18ChargedShot, &pl0000::ExecCode18Shot},
        {Code18AimedShot, &pl0000::ExecCode18Shot},
        {Code18FootLinkGround, &pl0000::ExecCode18FootLink}, {Code18FootLinkAir, &pl0000::ExecCode18FootLink},
        {Code18GroundTriple, &pl0000::ExecCode18Triple},   {Code18AirTriple, &pl0000::ExecCode18Triple},
        {Code18GroundSingle, &pl0000::ExecCode18Single},   {Code18AirSingle, &pl0000::ExecCode18Single},
        {Code18RapidString, &pl0000::ExecCode18Rapid},     {Code18GroundFinisher, &pl0000::ExecCode18Finisher},
        {Code18AirFinisher, &pl0000::ExecCode18Finisher},  {Code18HeldRelease, &pl0000::ExecCode18HeldRelease},
        {Code18LungeString, &pl0000::ExecCode18Lunge},     {Code18LungeStringB, &pl0000::ExecCode18Lunge},
        {Code18TechniqueBurst, &pl0000::ExecCode18Burst},  {Code18TechniqueBurstB, &pl0000::ExecCode18Burst},
        {Code18GroundProbeStrike, &pl0000::ExecCode18Probe}, {Code18AirTechniqueDive, &pl0000::ExecCode18AirDive},
        {Code18FootBackStrike, &pl0000::ExecCode18BackStrike}, {Code18HandBackStrike, &pl0000::ExecCode18BackStrike},
        {Code18SpinMove, &pl0000::ExecCode18Spin},
    };
    // Gives the listed actions the shared check, so the two handlers below must be written after
    // it or they would be replaced.
    FillSetRows(check, exec, &pl0000::CheckCode18, rows);
    // The held release and the spin check for themselves.
    check[static_cast<std::size_t>(Code18HeldRelease)] = &pl0000::CheckCode18HeldRelease;
    check[static_cast<std::size_t>(Code18SpinMove)] = &pl0000::CheckCode18Spin;
}
