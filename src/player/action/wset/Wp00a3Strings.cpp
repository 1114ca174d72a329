// The set of hand code 9: what its actions share, its check rows, the hand
// strings (195 on the ground, 196 in the air), the catch of the thrown
// copy and the rows of the handler tables.

#include "player/action/wset/Wp00a3Set.h"

#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "state/GameProgress.h"
#include "weapon/wp0003.h"

#include <algorithm>

using own_moves::A;
using own_moves::cCheckRule;
using own_moves::eEnd;
using own_moves::eFrame;
using own_moves::eInput;
using own_moves::eJump;
using own_moves::kNoRepel;

namespace wset::wp3 {

// Holds the helpers the other actions of the set call, the per-frame check, the catch of the
// thrown copy, the hand strings and the table that ties actions 195-214 to their handlers. The
// helpers pass state through the player's work words, so an action has to reset the ones it uses
// in its first step. The check handles the dives' fall first and then applies the rule row of the
// current action. A string hit plays its motion and either ends or, if held, turns into the
// charge.
wp0003* Weapon(pl0000& p) { return dynamic_cast<wp0003*>(HandWeapon(p)); }

// The amount is the third word, so this also cancels a lunge still under way.
void ResetLunge(pl0000& p)
{
    for (int i = 0; i < 3; ++i)
        p.actionWork.SetFloat(kLunge + i, 0.0f);
    p.actionWork.SetFloat(kLunge + 3, 1.0f);
}

void SetLungeAmount(pl0000& p, float amount) { p.actionWork.SetFloat(kLungeAmount, amount); }

// The lunge comes before the decay, so an amount set in the same frame acts in full. At time scale
// 1 the words keep 0.7 of their value, at 0.5 they keep 0.85.
void LungeAndDecay(pl0000& p)
{
    p.AttackLunge(p.mAttackTarget, p.actionWork.Float(kLungeAmount), 0, 0);
    const float keep = 1.0f - kLungeDecay * p.timeScale;
    for (int i = 0; i < 4; ++i)
        p.actionWork.SetFloat(kLunge + i, p.actionWork.Float(kLunge + i) * keep);
}

// Without a hand weapon neither half plays, not even the one on the player.
void Pair(pl0000& p, int handle, int effect, bool sub)
{
    cPlayerWeapon* w = HandWeapon(p);
    if (w == nullptr)
        return;
    // Both halves go on this one handle. A number out of range is moved to the nearest valid
    // handle instead of reading past the array.
    EspHandle* h = &p.espHandle[std::clamp(handle, 0, pl0000::kEffectHandles - 1)];
    const int key = static_cast<int>(kPairKey);
    if (sub) {
        EspManager::CallEffectOnHandleSub(h, kBank, effect, kPlayerSub, &p.timeScaleHandle, &p, key, nullptr, 0);
        EspManager::CallEffectOnHandleSub(h, kBank, effect, kWeaponSub, &p.timeScaleHandle, w, key, nullptr, 0);
        return;
    }
    // The pairs are typed as cObj* so that the player and the weapon can go through the same loop.
    for (auto [parent, subVariant] : {std::pair<cObj*, int>{&p, kPlayerSub}, std::pair<cObj*, int>{w, kWeaponSub}})
        EspManager::CallEffect(h, kBank, effect, &p.timeScaleHandle, parent, nullptr, nullptr, key, nullptr, 0,
                               EspManager::kAnyVariant, 0, nullptr, subVariant);
}

void OwnEffect(pl0000& p, int effect)
{
    EspManager::CallEffectOnHandle(&p.espHandle[0], kOwnBank, effect, &p.timeScaleHandle, &p, -1, nullptr, 0);
}

// Just the follow offset depends on a companion; the effect and the target note happen without one
// too.
void CompanionJoin(pl0000& p, int mode)
{
    if (p.mCompanionPart != nullptr)
        SetFollowOffset(p.mCompanionPart, kCompanionFollowTime, mode);
    OwnEffect(p, kCompanionEffect);
    p.NoteNearTarget();
}

// The looping actions call this each frame while their loop plays; with no weapon it does nothing.
void HoldWeaponMotion(pl0000& p)
{
    if (cPlayerWeapon* w = HandWeapon(p))
        w->autoReturn = 0;
}

void Aim(pl0000& p, int slot, float time) { p.StartSlotAim(slot, time, 0.0f, 0.0f, kAimYaw, kAimPitch); }

void Damp(pl0000& p, bool air)
{
    if (air)
        DampByTarget(p);
    else
        DampPlain(p);
}

bool PropsOn(const pl0000& p) { return p.HasPowerUp() != 0; }

// A new hit sets the timer back to 3 instead of adding to it.
void HitFeedback(pl0000& p)
{
    if (p.AnyAttackHit() == 0)
        return;
    p.frame.frameHandAttackHit = 1;
    p.mNoAttackTimer = 3.0f;
    p.HitVibration(1);
}

namespace {

constexpr float kDiveLimit = 45.0f;
constexpr float kShortDiveLimit = 20.0f;
// These two must match the fall and landing steps in ExecWp00a3Dive; renumbering one side alone
// would break the landing.
constexpr int kFallStep = 3;
constexpr int kLandStep = 4;

constexpr cCheckRule kPlain{{0, 0, 0, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick};
constexpr cCheckRule kString{{0, 1, 1, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick};
constexpr cCheckRule kSpecial{{0, 0, 0, 0}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick};
constexpr cCheckRule kTurn{{1, 1, 1, 1}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick};
// Indexed by action - 195, so the order matters and each of the 20 actions needs its entry, even
// where neighbours are the same.
constexpr cCheckRule kRules[kLast - kFirst + 1] = {
    {{0, 1, 1, 0}, 0, eInput::kW, eJump::kAlways, eEnd::kStick, true},                          // 195
    kString,                                                                                    // 196
    {{3, 3, 3, 3}, 0, eInput::kW3, eJump::kAlways, eEnd::kGroundStick, false, 3, 6},            // 197
    {{3, 3, 3, 3}, 0, eInput::kW3, eJump::kAlways, eEnd::kGroundStick, false, 3, 6},            // 198
    kPlain, kPlain, kPlain, kPlain, kPlain,                                                     // 199-203
    kPlain, kPlain, kPlain, kPlain,                                                             // 204-207
    kSpecial, kSpecial, kTurn, kTurn,                                                           // 208-211
    {{kNoRepel, kNoRepel, kNoRepel, kNoRepel}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick, false, 0, 0,
     true},                                                                                     // 212
    {{kNoRepel, kNoRepel, kNoRepel, kNoRepel}, 0, eInput::kNone, eJump::kAlways, eEnd::kStick, false, 0, 0,
     true},                                                                                     // 213
    {{kNoRepel, kNoRepel, kNoRepel, kNoRepel}, 2, eInput::kNone, eJump::kAlways, eEnd::kStick},  // 214
};

// The dives: fallen too long, the plain fall without the strike (also in
// the frame it lands); else landed in the fall the landing runs.
bool DiveCheck(pl0000& p)
{
    if ((p.action != 204 && p.action != 206) || p.step != kFallStep)
        return false;
    const float limit = p.shortFallMode != 0 ? kShortDiveLimit : kDiveLimit;
    // Exactly 45 still falls on. Returning true makes the caller stop, because the action has just
    // been changed and may no longer have a row in kRules.
    if (p.actionWork.Float(kFallFrames) > limit) {
        p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
        return true;
    }
    // The landing starts by moving the step, not by a new action, so the rule check still runs for
    // this dive in the same frame.
    if (p.IsGrounded() != 0)
        p.step = kLandStep;
    return false;
}

} // namespace

} // namespace wset::wp3

using namespace wset;
using namespace wset::wp3;

// The range test comes first because it guards the index into kRules.
void pl0000::CheckWp00a3()
{
    if (action < kFirst || action > kLast || DiveCheck(*this))
        return;
    own_moves::RunCheck(*this, kRules[action - kFirst]);
}

// Returns 1 when the catch starts, and 0 with nothing changed otherwise. It needs weapon code 9,
// no combo node under way, and a copy that is both out and back.
int pl0000::TryCatchThrownWeapon()
{
    if (HandCode() != kCode || mComboNode != 0)
        return 0;
    const wp0003* w = Weapon(*this);
    if (w == nullptr || w->workG == 0 || w->returned == 0)
        return 0;
    Vibrate(0.5f, 0.5f, 10);
    SetAction(kModeNormal, IsGrounded() ? 201 : 202, 0, 0);
    return 1;
}

// Gives a follow time of 2 where CompanionJoin gives 60, so the pin has to be renewed by the steps
// that set companionPinned each frame.
void pl0000::PinCompanionWhileMarked()
{
    if (frame.companionPinned != 0 && mCompanionPart != nullptr)
        SetFollowOffset(mCompanionPart, 2.0f, 0);
}

namespace {

// This table and the four below are all indexed by the string position, so their entries must stay
// in step.
constexpr int kGroundStrings[4] = {0x490, 0x491, 0x492, 0x493};
constexpr int kAirStrings[4] = {0x4b0, 0x4b1, 0x4b2, 0x4b3};
constexpr int kWeaponCodes[4] = {8, 9, 10, 11};
constexpr int kGroundEffects[4] = {10, 11, 12, 13};
constexpr int kAirEffects[4] = {20, 21, 22, 23};
constexpr float kStringBlend = 6.0f;
constexpr float kStringFade = 5.0f;
constexpr float kAccessoryWindow = 5.0f;
constexpr float kCompanionDelayLast = 15.0f;
constexpr int kGroundCharge = 212;
constexpr int kAirCharge = 213;

} // namespace

// Actions 195 (ground) and 196 (air) by the string position 0-3: the hit;
// held through the cancel or exit point it turns into the charged shot.
void pl0000::ExecWp00a3String()
{
    const bool air = action != 195;
    // Keeps the index inside the four-entry tables: -1 plays the first hit, 7 the last.
    const int n = std::clamp(parameter, 0, 3);
    RaiseMarks(*this, kMarkAttack | kMarkBuffers);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            StartAttack(*this, 0);
            ResetLunge(*this);
            StartMotion(*this, kPack, air ? kAirStrings[n] : kGroundStrings[n], 0, kStringBlend);
            // The later hits leave stringStartTarget as the first one set it.
            if (n == 0) {
                stringStartTarget = mAttackTarget;
                if (!air)
                    accessoryActionWindow = kAccessoryWindow;
            }
            if (HandWeapon(*this) != nullptr) {
                WeaponMotion(*this, kWeaponCodes[n]);
                Pair(*this, 1, air ? kAirEffects[n] : kGroundEffects[n], true);
                motion.SetEffectFadeFrames(kStringFade);
            }
            DischargeAndFlash(*this);
            attackFaceTimer = kTurnFrames;
            actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
            attackHold = 0;
            ClearSlotAims();
            if (!air)
                Aim(*this, 0, 4.0f);
            // Only the fourth hit gets a delay; 0 keeps the aura test in step 1 from passing on
            // the others.
            actionWork.SetFloat(kCompanionDelay, n == 3 ? kCompanionDelayLast : 0.0f);
            // The kinds alternate along the string: 1, 2, 1, 2.
            if (PropsOn(*this))
                SpawnSpecialProp(n == 1 || n == 3 ? 2 : 1);
            go(1);
            mAutoRangeAsked = 0;
            return eFrame::kOn;
        case 1: {
            // The test for a value above 0 comes first, so a delay that has run out is not counted
            // again and the aura is set once.
            if (actionWork.Float(kCompanionDelay) > 0.0f && own_moves::CountDown(*this, kCompanionDelay) &&
                mCompanionPart != nullptr)
                comboAuraFlag = 1;
            const bool finished = UpdateActionMotion() != 0;
            Damp(*this, air);
            DetectHold(*this);
            // Tested before the end of the motion, so a hold in the last frame becomes the charge
            // instead of ending the attack. It returns kOn, so the shared work below still runs in
            // this frame.
            if ((A(*this, kCancelWindow) || A(*this, kExitPoint)) && HeldOrInRange(*this)) {
                SetPlayerAction(kModeNormal, air ? kAirCharge : kGroundCharge, 0, 0);
                return eFrame::kOn;
            }
            if (finished) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            // The slot aims move on until the cancel window opens, then stay where they are.
            if (!A(*this, kCancelWindow))
                UpdateSlotAims(4, 0, 1.0f);
            return eFrame::kOn;
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    if (attackFaceTimer > 0.0f || step > 1) {
        FaceObject(mAttackTarget, 0);
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    LungeAndDecay(*this);
    ApplyLocalVelocity(0.95f);
    HitFeedback(*this);
}

void pl0000::FillWp00a3Rows(HandlerTable& check, HandlerTable& exec)
{
    // Actions that share a handler are told apart inside it by their number. A new action needs a
    // row here and an entry in kRules.
    const cActionRow rows[] = {
        {195, &pl0000::ExecWp00a3String},     {196, &pl0000::ExecWp00a3String},
        {197, &pl0000::ExecWp00a3Flurry},     {198, &pl0000::ExecWp00a3Flurry},
        {199, &pl0000::ExecWp00a3Strike},     {200, &pl0000::ExecWp00a3Strike},
        {201, &pl0000::ExecWp00a3Strike},     {202, &pl0000::ExecWp00a3Strike},
        {203, &pl0000::ExecWp00a3Strike},     {204, &pl0000::ExecWp00a3Dive},
        {205, &pl0000::ExecWp00a3Strike},     {206, &pl0000::ExecWp00a3Dive},
        {207, &pl0000::ExecWp00a3Strike},     {208, &pl0000::ExecWp00a3Technique8},
        {209, &pl0000::ExecWp00a3Technique8}, {210, &pl0000::ExecWp00a3Strike},
        {211, &pl0000::ExecWp00a3Strike},     {212, &pl0000::ExecWp00a3Charge},
        {213, &pl0000::ExecWp00a3Charge},     {214, &pl0000::ExecWp00a3Paired},
    };
    FillSetRows(check, exec, &pl0000::CheckWp00a3, rows);
}
