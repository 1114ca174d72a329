// The set of hand code 3: its shared helpers, check rows, the hand strings
// (116 on the ground, 117 in the air), the flurry (118), the rising strike
// (119), the strings after a catch (129, 130) and the rows of the handler
// tables.

#include "player/action/wset/Wp00abSet.h"

#include "effectobj/et0001.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <cmath>

using own_moves::A;
using own_moves::cCheckRule;
using own_moves::eEnd;
using own_moves::eFrame;
using own_moves::eInput;
using own_moves::eJump;
using own_moves::kNoRepel;

namespace wset::reach {

namespace {

// Runs the strings, flurry, rising strike and post-catch strings of one weapon set, and the check
// that decides when each action may be left. Each Exec method sets up its motion in an early step,
// advances through a step callback, then applies a tail of turning, lunging and swing or hit
// handling unless the action has already ended. The strings keep their vertical aim in aimValue,
// which the layer weights, the swing request and the catch test all read. CheckWp00ab picks a rule
// row by action number and gives the catch windows priority over the common check.
constexpr float kHalfPi = 1.5707964f;
constexpr float kTurnStep = 0.5235988f;  // pi/6
constexpr float kAutoCatchDraw = 0.5f;
constexpr float kReachScale = 0.1f;
constexpr float kReachMin = 1.0f;
constexpr float kReachMax = 2.0f;
constexpr int kSwingType = 113;
constexpr int kSwingPower = 100;
constexpr float kSwingLength = 10.0f;
constexpr float kAccessoryWindow = 5.0f;

// Rows are indexed by action minus kFirst, so their order must follow the action numbers: action
// 119 reads row 3. The two air strings, 117 and 130, end in a fall where their ground twins end by
// the stick.
constexpr cCheckRule kRules[kLast - kFirst + 1] = {
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick, true},                            // 116
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kFall},                                   // 117
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},                                  // 118
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},                                  // 119
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},                                  // 120
    {{0, 0, 0, 0}, 0, eInput::kW3, eJump::kAlways, eEnd::kStick},                                    // 121
    {{0, 0, 0, 0}, 0, eInput::kW3, eJump::kAlways, eEnd::kStick},                                    // 122
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},                                  // 123
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick},                            // 124 (own)
    {{kNoRepel, kNoRepel, kNoRepel, kNoRepel}, 0, eInput::kNone, eJump::kAlways, eEnd::kNone},       // 125 (own)
    {{kNoRepel, kNoRepel, kNoRepel, kNoRepel}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},       // 126
    {{kNoRepel, kNoRepel, kNoRepel, kNoRepel}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},       // 127
    {{kNoRepel, kNoRepel, kNoRepel, kNoRepel}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},       // 128
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},                                  // 129
    {{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kFall},                                   // 130
    {{kNoRepel, kNoRepel, kNoRepel, kNoRepel}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick},       // 131
};

cGameObj* Target(pl0000& p) { return dynamic_cast<cGameObj*>(p.mAttackTarget); }

bool BonePos(cObj& o, int bone, D3DXVECTOR3* out)
{
    const cModelNode* node = o.GetBone(bone);
    if (node == nullptr)
        return false;
    *out = D3DXVECTOR3(node->world._41, node->world._42, node->world._43);
    return true;
}

// Every frame of a string's step 1 with a target: the aim and the reach.
void AimStep(pl0000& p)
{
    // Without a target, its aim bone or a finite vector the step returns early, and aimValue, the
    // layer weights and workE keep what the last good frame gave them.
    cGameObj* target = Target(p);
    D3DXVECTOR3 at;
    if (target == nullptr || !BonePos(*target, kAimTargetBone, &at))
        return;
    D3DXVECTOR3 d;
    if (!AimVector(p, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), &d))
        return;
    const float elevation = std::clamp(Elevation(d), -kHalfPi, kHalfPi);
    // Scales the quarter turn to the range -1 to 1. A target 45 degrees above gives an elevation
    // of -0.785 and an aimValue of -0.5, which ApplyAim turns into a weight of 0.5 on layer A.
    p.aimValue = std::clamp(elevation * (2.0f / Hw::kPi), -1.0f, 1.0f);
    ApplyAim(p);
    // The reach grows with distance between two limits: 15 units give 1.5, anything under 10 stays
    // at 1, and anything beyond 20 stays at 2.
    if (cPlayerWeapon* w = HandWeapon(p))
        w->workE = std::clamp(D3DXVec3Length(&d) * kReachScale, kReachMin, kReachMax);
}

// The hold step: the flick seen, the hold counted (129 and 130 only clear
// the hold when the button is up).
void HoldStep(pl0000& p, bool countHold)
{
    // The flick is latched: once seen it stays set through later frames until a start step clears
    // it, so a short flick is not lost.
    if (p.stick.mFlickEvent != 0)
        p.flickSeen = 1;
    if (countHold)
        DetectHold(p);
    else if (p.IsButtonDown(kHandButton) == 0)
        p.attackHold = 0;
}

// Turning stops with the face timer during steps 0 and 1, but from step 2 on it goes on whatever
// the timer says. The flurry's loops and finisher therefore keep tracking the target.
void FaceAndTurn(pl0000& p)
{
    if (p.attackFaceTimer > 0.0f || p.step > 1) {
        p.FaceObject(p.mAttackTarget, 0);
        p.TurnToTargetAngle(own_moves::kTurnRate, kTurnStep);
    }
}

void HitFeedback(pl0000& p)
{
    // Runs on each frame that reports a hit, so mNoAttackTimer is put back to 3 each time instead
    // of adding up.
    if (p.AnyAttackHit() != 0) {
        p.frame.frameHandAttackHit = 1;
        p.mNoAttackTimer = 3.0f;
        p.HitVibration(0);
    }
}

// The start words every strike of the set shares.
void StrikeWords(pl0000& p)
{
    // The hold starts as set because the strike itself came from a press. Once it is cleared,
    // CatchWindow no longer accepts the button alone, as it wants both the button down and
    // attackHold.
    p.attackHold = 1;
    p.attackFaceTimer = kTurnFrames;
    DischargeAndFlash(p);
}

// Wipes the hold count and the latched flick of the previous strike, which would otherwise carry
// over into this one.
void ClearHold(pl0000& p)
{
    p.actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
    p.flickSeen = 0;
}

} // namespace

void Play(pl0000& p, int number, int seq, float blend, std::uint32_t flags)
{
    StartMotion(p, kPack, number, seq, blend, flags);
}

// Keeps both layer pointers on the player so that later frames can change the weights. ApplyAim
// tests them for null before writing.
void AddAimLayers(pl0000& p, int layerA, int layerB)
{
    p.aimLayerA = p.AddActionLayer(kPack, layerA);
    p.aimLayerB = p.AddActionLayer(kPack, layerB);
}

void ApplyAim(pl0000& p)
{
    // The sign picks the layer and the size is its weight: -0.25 puts 0.25 on layer A, and 0.25
    // puts 0.25 on layer B. Zero goes to layer A as a weight of 0.
    if (p.aimValue <= 0.0f) {
        if (p.aimLayerA != nullptr)
            p.aimLayerA->weight = -p.aimValue;
    } else if (p.aimLayerB != nullptr) {
        p.aimLayerB->weight = p.aimValue;
    }
}

// Gives the vector from the player's own aim bone to the point, in the player's space. False means
// either that the bone is missing, with d left untouched, or that d holds a value that is not
// finite, so callers must not use d then.
bool AimVector(pl0000& p, const D3DXVECTOR4& point, D3DXVECTOR3* d)
{
    D3DXVECTOR3 own;
    if (!BonePos(p, kAimOwnBone, &own))
        return false;
    const D3DXVECTOR3 world(point.x - own.x, point.y - own.y, point.z - own.z);
    // The transform for normals applies the rotation without translation, which is right here
    // because world is already a difference of two positions.
    D3DXVec3TransformNormal(d, &world, &p.InverseRotationMatrix());
    return std::isfinite(d->x) && std::isfinite(d->y) && std::isfinite(d->z);
}

// The sign is turned round, so points above are negative: (0, 1, 1) gives -pi/4. The horizontal
// length is never negative, which keeps the result within a quarter turn either way, and a zero
// vector gives zero.
float Elevation(const D3DXVECTOR3& d) { return -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)); }

void StartTether(pl0000& p)
{
    auto* line = dynamic_cast<cGameObj*>(p.tetherObject);
    auto* partner = dynamic_cast<cGameObj*>(p.partnerObject);
    // Both ends are needed. If either is absent the kTether word is not written, so this call
    // starts no countdown for RunTether.
    if (line == nullptr || partner == nullptr)
        return;
    const D3DXVECTOR4 zero(0.0f, 0.0f, 0.0f, 0.0f);
    et0001::AttachStart(line, &p, kTetherBone, zero);
    et0001::AttachEnd(line, partner, partner->lockOnBone, zero);
    et0001::StartEffect(line, HandEffectOwner(p), kTetherEffect);
    et0001::SetLifetime(line, kTetherFrames, 0);
    // Uses the same length as the effect's lifetime, so the countdown in RunTether and the visible
    // line are given equal time.
    p.actionWork.SetFloat(kTether, kTetherFrames);
}

void RunTether(pl0000& p)
{
    if (p.actionWork.Float(kTether) <= 0.0f)
        return;
    // The count runs before the weapon and partner are tested, so the tether time passes even when
    // there is nothing to mark. On the frame that uses up the last of it, workH is still raised.
    own_moves::CountDown(p, kTether);
    if (cPlayerWeapon* w = HandWeapon(p); w != nullptr && p.partnerObject != nullptr)
        w->workH = 1;
}

bool CatchWindow(pl0000& p, bool allowAuto)
{
    // A button pressed again after the hold was cleared does not count. The automatic catch skips
    // both tests, but only for callers that allow it.
    const bool held = p.IsButtonDown(kHandButton) != 0 && p.attackHold != 0;
    if (!held && !(allowAuto && p.autoCatch != 0))
        return false;
    // Turns aimValue back into the elevation AimStep measured: -0.5 becomes about -0.785. In the
    // flurry aimValue stays 0, so its catch goes out level.
    return p.TryCatch(0, p.aimValue * kHalfPi, p.mAttackTarget) != 0;
}

// Returns null for actions outside the set, which also keeps the table index in range. CheckWp00ab
// does nothing in that case.
const cCheckRule* CheckRuleOf(int action)
{
    return action >= kFirst && action <= kLast ? &kRules[action - kFirst] : nullptr;
}

} // namespace wset::reach

using namespace wset;
using namespace wset::reach;

namespace {

// The windows the set's checks add before the common check; true when an
// action started.
bool CheckCatchWindows(pl0000& p)
{
    const bool exit = A(p, kExitPoint);
    switch (p.action) {
    case kGroundString:
    case kAirString:
        return p.step == 1 && exit && CatchWindow(p, true);
    case kFlurry:
        // Only the finisher can catch, and the automatic catch is refused because the flurry never
        // sets autoCatch: the flag could still hold the draw of an earlier string.
        return p.step == 5 && exit && CatchWindow(p, false);
    case kRising:
        if (p.step != 1)
            return false;
        // The hold is dropped on any frame of the strike with the button up, even before the exit
        // point opens.
        if (p.IsButtonDown(kHandButton) == 0)
            p.attackHold = 0;
        // The rising catch asks only for the button to be down at the exit point, so a fresh press
        // works too. It uses catch kind 1 with a fixed angle of 0 instead of aimValue.
        return exit && p.IsButtonDown(kHandButton) != 0 && p.TryCatch(1, 0.0f, p.mAttackTarget) != 0;
    default:
        return false;
    }
}

} // namespace

// Each case decides which steps may be interrupted and in which order the tests run. A case
// returns as soon as a test has started something, so that a later test cannot replace the new
// action.
void pl0000::CheckWp00ab()
{
    const cCheckRule* rule = CheckRuleOf(action);
    if (rule == nullptr)
        return;
    switch (action) {
    case kFling:
        if (own_moves::RepelTest(*this, *rule) != 0 || step < 1)
            return;
        // The jump and evade test stands first in the condition, so it runs in every step from 1
        // on. The step test limits only the two windows below to step 5.
        if (CheckJumpEvadeInput() != 0 || step != 5)
            return;
        if (A(*this, kCancelWindow) && CheckCommonTransitions(0) != 0)
            return;
        if (A(*this, kEndWindow))
            own_moves::EndByRule(*this, eEnd::kStick);
        return;
    case kLeap:
        // At the exit point the leap target has priority, and the jump and evade input is read
        // only when the probe finds none.
        if (step == 1 && A(*this, kExitPoint) && ProbeLeapTarget(parameter) != 0)
            return;
        if (step == 1)
            CheckJumpEvadeInput();
        return;
    case kPull: {
        const int before = action;
        // The common check runs first. If it changed the action, the fling input must not be read,
        // since the timer and partner belong to the pull.
        own_moves::RunCheck(*this, *rule);
        if (action != before || step < 1)
            return;
        if (stick.mFlickEvent != 0)
            flickSeen = 1;
        // Counts in scaled time: at a timeScale of 0.5 each pass adds half a frame and the window
        // lasts twice as many passes.
        actionWork.SetFloat(kFlingTimer, actionWork.Float(kFlingTimer) + timeScale);
        const float t = actionWork.Float(kFlingTimer);
        auto* partner = dynamic_cast<cGameObj*>(partnerObject);
        // The fling is open from 10 to 20 on the timer, both ends included. The flick may come
        // earlier, as it is latched, but the stick must still be pushed while the window is open.
        if (t < 10.0f || t > 20.0f || flickSeen == 0 || stick.mStickMag2 <= kFlickPush || partner == nullptr)
            return;
        D3DXVECTOR4 point;
        partner->GetTargetPos(&point);
        // The stick must point away from the partner, more than 135 degrees off the direction to
        // it. A difference of 170 degrees passes and one of 120 does not. The wrap matters where
        // the two angles lie on either side of the turn-over point.
        const float away = std::fabs(WrapAngle(GetAngleToPos(point) - stick.mStickYaw));
        if (away > 0.75f * Hw::kPi && partner->CanBeFlung() != 0) {
            partner->OnFlung();
            ResetCombo(0);
            SetPlayerAction(kModeNormal, kFling, 0, 1);
        }
        return;
    }
    case kFarCatch:
        // A hit in steps 1 to 3 jumps straight to step 4, skipping what is left of the reach. Step
        // 4 itself has no check at all, and the common check returns from step 5.
        if (step >= 1 && step < 4 && AnyAttackHit() != 0) {
            mNoAttackTimer = 3.0f;
            frame.frameHandAttackHit = 1;
            step = 4;
            Vibrate(0.7f, 0.7f, 10);
            return;
        }
        if (step >= 5)
            own_moves::RunCheck(*this, *rule);
        return;
    case kPairedFinisher:
        // Steps 0 to 2 run no check, so nothing here can break the pair apart before step 3.
        if (step >= 3)
            own_moves::RunCheck(*this, *rule);
        return;
    case kAirString:
        if (own_moves::RepelTest(*this, *rule) != 0)
            return;
        if (CheckCatchWindows(*this))
            return;
        {
            // The action is remembered so that the landing test below applies only when the common
            // check started nothing. Otherwise the fall would overwrite the new action.
            const int before = action;
            own_moves::RunCheck(*this, *rule);
            // The end window also opens at A4 once the string has landed.
            if (action == before && step >= 1 && A(*this, kCancelWindow) && IsGrounded() != 0)
                SetPlayerAction(kModeNormal, kActionFall, 0, 2);
        }
        return;
    default:
        if (own_moves::RepelTest(*this, *rule) != 0)
            return;
        if (CheckCatchWindows(*this))
            return;
        own_moves::RunCheck(*this, *rule);
        return;
    }
}

namespace {

// 116 and 117 by parameter 0-2: motion, layers, weapon code, effect.
struct cStringHit {
    int motion;
    int layerA;
    int layerB;
    // Code passed to WeaponMotion. Both tables use 1 to 3, so a strike moves the weapon by the
    // same code on the ground and in the air.
    int weapon;
    int effect;
};
// The row is the strike's parameter: parameter 1 plays motion 0x197 with layers 0x198 and 0x199,
// weapon code 2 and effect 11.
constexpr cStringHit kGroundHits[3] = {
    {0x190, 0x194, 0x195, 1, 10}, {0x197, 0x198, 0x199, 2, 11}, {0x19a, 0x19b, 0x19c, 3, 12}};
constexpr cStringHit kAirHits[3] = {
    {0x1a0, 0x1a1, 0x1a2, 1, 20}, {0x1a6, 0x1a7, 0x1a8, 2, 21}, {0x1a9, 0x1aa, 0x1ab, 3, 22}};

// Parameters outside 1 to last fall back to 0, which keeps the table index valid: with last at 2,
// a 3 or a -1 reads row 0.
int ParamOf(const pl0000& p, int last) { return p.parameter >= 1 && p.parameter <= last ? p.parameter : 0; }

void StringTail(pl0000& p, bool startProps)
{
    FaceAndTurn(p);
    p.AttackLunge(p.mAttackTarget, 0.0f, 1, 0);
    p.ApplyLocalVelocity(0.95f);
    // The swing is tilted by the same elevation that the aim layers show, so what hits matches
    // what is seen.
    if (A(p, kSwingWindow))
        p.RequestAttackSwing(kSwingType, kSwingPower, p.aimValue * kHalfPi, kSwingLength);
    if (A(p, kSpecialPropWindow)) {
        // The flurry passes false and leaves the attempt to TrySpecialPropAttack. The strings
        // spawn a prop themselves, only while powered up, and switch between 55 and 56 by
        // parameter.
        if (!startProps)
            p.TrySpecialPropAttack(17);
        else if (p.HasPowerUp() != 0)
            p.SpawnSpecialProp(p.parameter == 1 || p.parameter == 3 ? 56 : 55);
    }
}

} // namespace

// Actions 116 (ground) and 117 (air): one strike of the string, aimed at
// the target by two layers, the catch window at A6 (in the check).
void pl0000::ExecWp00abString()
{
    const bool air = action == kAirString;
    // The table follows the action number, not the ground test, so an air string that touches down
    // keeps its air row.
    const cStringHit& hit = (air ? kAirHits : kGroundHits)[ParamOf(*this, 2)];
    RaiseMarks(*this, kMarkAttack);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        if (step == 0) {
            NoteStart(*this);
            StartAttack(*this, 0);
            Play(*this, hit.motion, 0, kStartBlend);
            AddAimLayers(*this, hit.layerA, hit.layerB);
            // AimStep leaves the aim alone when there is no target, so without this reset an
            // untargeted strike would swing at the angle of an earlier one.
            aimValue = 0.0f;
            WeaponMotion(*this, hit.weapon);
            EffectPair(*this, hit.effect);
            // Only the first ground strike opens the string, so later strikes leave the start
            // target and the accessory window as they were.
            if (!air && parameter == 0) {
                stringStartTarget = mAttackTarget;
                accessoryActionWindow = kAccessoryWindow;
            }
            StrikeWords(*this);
            ClearHold(*this);
            // Drawn once per strike, not per frame. The random number is taken last, after the
            // accessory and the target have passed, and succeeds about half the time.
            autoCatch = 0;
            auto* target = Target(*this);
            if (IsAutoInputAccessory() != 0 && target != nullptr && target->CanBeCaught() != 0 &&
                gRandom.RangeFloat(0.0f, 1.0f) > kAutoCatchDraw)
                autoCatch = 1;
            go(1);
            return eFrame::kOn;
        }
        // The air string is damped only until the cancel window opens.
        if (air && !A(*this, kCancelWindow))
            DampByTarget(*this);
        HoldStep(*this, true);
        AimStep(*this);
        return MotionThenEnd(*this);
    });
    // kLeft means the action has ended, so the tail must not turn, lunge or swing on its behalf.
    if (f == eFrame::kLeft)
        return;
    StringTail(*this, true);
}

// Action 118: the opening, up to five loops while the button is pressed
// again in each pass's last 15 frames, then the finisher.
void pl0000::ExecWp00abFlurry()
{
    RaiseMarks(*this, kMarkAttack);
    // Must follow RaiseMarks, which can write the same two lengths when its buffer bit is set.
    windows.length[0] = windows.length[1] = 20;
    const bool ground = IsGrounded() != 0;
    auto& w = actionWork;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            mPauseWindowAlt = 1;
            TurnForAttack(0);
            Play(*this, ground ? 0x19d : 0x460, 0, kStartBlend);
            WeaponMotion(*this, 7);
            EffectPair(*this, 14);
            aimValue = 0.0f;
            StrikeWords(*this);
            ClearHold(*this);
            // Five passes at most: the count falls by one at the end of each, 5 to 4 and so on,
            // and reaching 0 leads to the finisher.
            w.SetInt(kCount, 5);
            // Starting from zero makes the first prop appear on the first powered-up frame of the
            // loop instead of after a full interval.
            specialPropTimer = 0.0f;
            specialPropCount = 0;
            go(1);
            return eFrame::kOn;
        case 1:
            if (UpdateActionMotion() != 0)
                step = 2;
            return eFrame::kOn;
        case 2:
            Play(*this, ground ? 0x19e : 0x461, 0, kStartBlend);
            WeaponMotion(*this, 8);
            EffectPair(*this, 15);
            attackHold = 1;
            // Each pass needs a press of its own, so what remains of the last one is dropped here.
            w.SetFloat(kPressWindow, 0.0f);
            NoteNearTarget();
            go(3);
            return eFrame::kOn;
        case 3: {
            frame.companionPinned = 1;
            // A press opens a window of 15 that then runs down. Pressed 10 frames before the end
            // of the pass, it is still open and the loop repeats; pressed 20 before, it has run
            // out.
            if (IsButtonTriggered(kHandButton) != 0)
                w.SetFloat(kPressWindow, 15.0f);
            else if (w.Float(kPressWindow) > 0.0f)
                own_moves::CountDown(*this, kPressWindow);
            if (UpdateActionMotion() == 0)
                return eFrame::kOn;
            int count = w.Int(kCount) - 1;
            // Without a recent press the remaining passes are thrown away, which sends step 3 to
            // the finisher at once.
            if (w.Float(kPressWindow) <= 0.0f)
                count = 0;
            w.SetInt(kCount, count);
            step = count < 1 ? 4 : 2;
            return eFrame::kOn;
        }
        case 4:
            mPauseWindowAlt = 1;
            TurnForAttack(0);
            Play(*this, ground ? 0x19f : 0x462, 0, kStartBlend);
            WeaponMotion(*this, 9);
            EffectPair(*this, 16);
            // Set again for the finisher, because the opening's turn time may be used up and step
            // 5 is where the catch reads the hold.
            StrikeWords(*this);
            ClearHold(*this);
            go(5);
            return eFrame::kOn;
        case 5:
            frame.companionPinned = 1;
            HoldStep(*this, true);
            return MotionThenEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    StringTail(*this, false);
    // The loop's props come every 15 frames in the special mode only.
    if (step == 3 && HasPowerUp() != 0) {
        specialPropTimer -= timeScale;
        if (specialPropTimer <= 0.0f) {
            specialPropTimer = 15.0f;
            // Odd counts give 55 and even ones 56, so the props alternate beginning with 55. The
            // count and timer run on across passes, as only step 0 resets them.
            ++specialPropCount;
            SpawnSpecialProp(specialPropCount % 2 == 1 ? 55 : 56);
        }
    }
}

// Action 119: one rising strike; the elevated catch in the check.
void pl0000::ExecWp00abRising()
{
    RaiseMarks(*this, kMarkAttack);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        if (step == 0) {
            NoteStart(*this);
            StartAttack(*this, 0);
            const bool ground = IsGrounded() != 0;
            Play(*this, ground ? 0x1b0 : 0x2be, 0, kStartBlend);
            EffectPair(*this, ground ? 17 : 47);
            WeaponMotion(*this, 13);
            StrikeWords(*this);
            // In the air the strike gets a small lift, while on the ground any vertical speed is
            // removed.
            mVelocity.y = ground ? 0.0f : 0.12f;
            flickSeen = 0;
            go(1);
            return eFrame::kOn;
        }
        if (stick.mFlickEvent != 0)
            flickSeen = 1;
        // Damping holds only until the cancel window, after which the vertical speed is left alone
        // here.
        if (!A(*this, kCancelWindow))
            DampPlain(*this);
        return MotionThenEnd(*this);
    });
    if (f == eFrame::kLeft)
        return;
    FaceAndTurn(*this);
    AttackLunge(mAttackTarget, 0.0f, 1, 0);
    ApplyLocalVelocity(0.95f);
    HitFeedback(*this);
}

namespace {

// Each row is a motion and its effect. The air rows below add a third number, the landing motion,
// which step 2 plays from kOwnPack.
constexpr int kCarryGroundHits[4][2] = {{0x1ba, 30}, {0x1bb, 31}, {0x1bc, 32}, {0x1bd, 33}};
constexpr int kCarryAirHits[4][3] = {{0x1ac, 40, 0x121}, {0x1ad, 41, 0x123}, {0x1ae, 42, 0x125}, {0x1af, 43, 0x127}};

} // namespace

// Actions 129 (ground) and 130 (air): the strings after a catch; 130 lands
// with a motion of its own.
void pl0000::ExecWp00abCarryString()
{
    const bool air = action == kCarryAir;
    const int n = ParamOf(*this, 3);
    RaiseMarks(*this, kMarkAttack);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            StartAttack(*this, 0);
            Play(*this, air ? kCarryAirHits[n][0] : kCarryGroundHits[n][0], 0, kStartBlend);
            EffectPair(*this, air ? kCarryAirHits[n][1] : kCarryGroundHits[n][1]);
            if (parameter == 0)
                stringStartTarget = mAttackTarget;
            StrikeWords(*this);
            if (parameter == 3)
                NoteNearTarget();
            // The lift is larger with a target, 0.084 against 0.024.
            if (air)
                mVelocity.y = mAttackTarget != nullptr ? 0.084f : 0.024f;
            go(1);
            return eFrame::kOn;
        case 1: {
            // The result is kept so that damping and hold handling still run on the motion's last
            // frame, before the action ends or moves on.
            const bool finished = UpdateActionMotion() != 0;
            DampPlain(*this);
            HoldStep(*this, false);
            if (!finished)
                return eFrame::kOn;
            if (!air) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            // Only the air version comes here. The attack ends after the landing motion of steps 2
            // and 3, not after the strike.
            step = 2;
            return eFrame::kOn;
        }
        case 2:
            StartMotion(*this, kOwnPack, kCarryAirHits[n][2], 0, 5.0f);
            go(3);
            return eFrame::kOn;
        case 3:
            return MotionThenEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    FaceAndTurn(*this);
    AttackLunge(mAttackTarget, 0.0f, 0, 0);
    ApplyLocalVelocity(0.95f);
    if (A(*this, kSpecialPropWindow))
        TrySpecialPropAttack(17);
    HitFeedback(*this);
}

void pl0000::FillWp00abRows(HandlerTable& check, HandlerTable& exec)
{
    // Several actions share one method, which tells them apart by the action number, while the
    // whole set shares one check. A new action needs a row here and one in kRules.
    const cActionRow rows[] = {
        {116, &pl0000::ExecWp00abString},       {117, &pl0000::ExecWp00abString},
        {118, &pl0000::ExecWp00abFlurry},       {119, &pl0000::ExecWp00abRising},
        {120, &pl0000::ExecWp00abSingle},       {121, &pl0000::ExecWp00abSingle},
        {122, &pl0000::ExecWp00abSingle},       {123, &pl0000::ExecWp00abSingle},
        {124, &pl0000::ExecWp00abFling},        {125, &pl0000::ExecWp00abLeap},
        {126, &pl0000::ExecWp00abPull},         {127, &pl0000::ExecWp00abPull},
        {128, &pl0000::ExecWp00abFarCatch},     {129, &pl0000::ExecWp00abCarryString},
        {130, &pl0000::ExecWp00abCarryString},  {131, &pl0000::ExecWp00abPairedFinisher},
    };
    FillSetRows(check, exec, &pl0000::CheckWp00ab, rows);
}
