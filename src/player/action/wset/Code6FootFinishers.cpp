// The held-fire foot finishers of the set of codes 6 and 14 that end a
// hand string: 150 (P P P K and its longer foot strings) and 151 (P P K)
// on the ground, 153 and 154 in the air. A kick that, held, turns into a
// burst of the foot guns and a charged shot.

#include "player/action/wset/HeldFire.h"
#include "player/action/wset/Wp00a3Set.h"

#include "esp/EspCallEffect.h"

#include <algorithm>

using own_moves::A;
using own_moves::eFrame;

namespace wset::c6 {

namespace foot_finishers {

using cRow = HeldFire::cRow;
using eDamp = HeldFire::eDamp;

// Slots 2 and 3 are the foot guns; the entries of kHandAims use 0 and 1.
constexpr int kFootA = 2, kFootB = 3;
constexpr float kTurn = 30.0f;
constexpr float kCompanionDelay = 40.0f;
constexpr float kRefireFrames = 12.0f;
constexpr float kRefireBlend = 5.0f;
constexpr float kLift154 = 0.06f;
constexpr float kHitLift154 = 0.12f;
constexpr float kHoldDamp154 = -5.0f;
constexpr int kHitEffect = 63;
constexpr int kPairProps = 8;
constexpr int kShortProps = 17;

// A slot aim: the slot, its time (with a hand gun: gunTime when above 0),
// the aim angles and the mark right after it.
struct cAim {
    // The default of -1 marks the end of a list. StartAims stops at the first such entry, so the
    // used aims must stand at the front without a gap.
    std::int8_t slot = -1;
    float time = 0.0f, gunTime = 0.0f;
    float yaw = 0.0f, pitch = 0.0f;
    bool mark = false;
};
// One row per move and parameter, holding what differs between them. The two-entry arrays are read
// through Column, with foot form 1 in entry 0, and fireSlot is passed on with the firing effect.
struct cFinisher {
    int open, fire, finish;
    float openBlend, fireBlend, finishBlend;
    int openEffect[2];  // second, first foot form
    int fireEffect[2];
    int fireSlot;
    int shotType[2], shotLevel[2];
    cAim openAims[3];
    cAim fireAims[3];
    std::int8_t markAfterFire;  // MarkSlotAimUsed after the firing aims (-1: none)
};
// With hand code 1 or 13 the second times apply, so 15 and 19 take the place of 4 and 8.
constexpr cAim kHandAims[2] = {{0, 4.0f, 15.0f}, {1, 8.0f, 19.0f}};
// 150/0, 150/1, 150/2, 151, 153/0, 153/1, 153/2, 154.
constexpr cFinisher kFinishers[8] = {
    {0x1c4, 0x21b, 0x21c, 6.0f, 5.0f, 5.0f, {84, 124}, {57, 53}, kFootB, {7, 3}, {0, 0},
     {{3, 1.0f, 0.0f, 0.0f, 0.0f, true}}, {{3, 4.0f}, kHandAims[0], kHandAims[1]}, -1},
    {0x1c5, 0x21d, 0x21e, 3.0f, 5.0f, 5.0f, {85, 125}, {56, 52}, kFootA, {6, 2}, {0, 1},
     {{2, 1.0f, 0.0f, 0.0f, 0.0f, true}},
     {{2, 4.0f}, {0, 4.0f, 15.0f, -2.7576201f, -0.20943952f}, kHandAims[1]}, -1},
    {0x1f0, 0x250, 0x1f1, 3.0f, 5.0f, 5.0f, {86, 126}, {57, 53}, kFootB, {7, 3}, {0, 2},
     {{3, 1.0f, 0.0f, 0.0f, 0.0f, true}}, {{3, 4.0f}, kHandAims[0], kHandAims[1]}, -1},
    {0x11e, 0x219, 0x21a, 3.0f, 5.0f, 5.0f, {89, 133}, {57, 53}, kFootB, {7, 3}, {0, 2},
     {{3, 4.0f, 0.0f, 0.0f, 0.0f, true}, {0, 8.0f, 49.0f, 0.0f, 0.0f, true}, {1, 12.0f, 53.0f, 0.0f, 0.0f, true}},
     {}, -1},
    {0x1d5, 0x24a, 0x1d6, 6.0f, 0.0f, 0.0f, {110, 154}, {56, 52}, kFootA, {6, 2}, {0, 2},
     {{2, 1.0f, 0.0f, 0.0f, 0.0f, true}}, {{2, 4.0f}, kHandAims[0], kHandAims[1]}, -1},
    {0x1d7, 0x24b, 0x1d8, 3.0f, 0.0f, 0.0f, {111, 155}, {57, 53}, kFootB, {7, 3}, {0, 2},
     {{3, 1.0f, 0.0f, 0.0f, 0.0f, true}}, {{3, 4.0f}, kHandAims[0], kHandAims[1]}, 0},
    {0x1d9, 0x24c, 0x1da, 3.0f, 0.0f, 0.0f, {112, 156}, {57, 53}, kFootB, {7, 3}, {0, 2},
     {{3, 1.0f, 0.0f, 0.0f, 0.0f, true}}, {{3, 4.0f}, kHandAims[0], kHandAims[1]}, -1},
    {0x13c, 0x249, 0x13d, 3.0f, 5.0f, 5.0f, {113, 157}, {57, 53}, kFootB, {7, 3}, {0, 0},
     {{3, 4.0f, 0.0f, 0.0f, 0.0f, true}}, {}, -1},
};

// Must match the order of kFinishers: 150 uses 0 to 2, 151 uses 3, 153 uses 4 to 6 and 154 uses 7.
// The clamp keeps an odd parameter inside its own group, so 153 with parameter 5 reads entry 6 and
// not past the table.
int Index(const pl0000& p)
{
    const int n = std::clamp(p.parameter, 0, 2);
    switch (p.action) {
    case 150: return n;
    case 151: return 3;
    case 153: return 4 + n;
    default: return 7;
    }
}
const cFinisher& FinisherOf(const pl0000& p) { return kFinishers[Index(p)]; }
bool Air(const pl0000& p) { return p.action == 153 || p.action == 154; }
int Column() { return FormOf(1) == 1 ? 0 : 1; }

// After ClearSlotAims, when the list has any.
void StartAims(pl0000& p, const cAim (&aims)[3])
{
    // An empty list leaves the running aims alone. 151 and 154 depend on this: they have no firing
    // aims, so those from the opening carry on.
    if (aims[0].slot < 0)
        return;
    p.ClearSlotAims();
    const bool handGun = p.HandCode() == 1 || p.HandCode() == 13;
    for (const cAim& a : aims) {
        if (a.slot < 0)
            break;
        // For slot 0 of 151 this gives 49 with a hand gun and 8 without. Foot aims leave gunTime
        // at 0 and so keep their own time.
        const float time = handGun && a.gunTime > 0.0f ? a.gunTime : a.time;
        p.StartSlotAim(a.slot, time, a.yaw, a.pitch, wp3::kAimYaw, wp3::kAimPitch);
        if (a.mark)
            p.MarkSlotAimUsed(a.slot);
    }
}

void Open(pl0000& p)
{
    StartAims(p, FinisherOf(p).openAims);
    p.turnFrames = kTurn;
    wp3::ResetLunge(p);
    // 150 with parameter 0 or 1 and 151 start with 40 frames; the others store 0, which keeps the
    // countdown in Hold from ever starting.
    const bool delayed = (p.action == 150 && p.parameter < 2) || p.action == 151;
    p.actionWork.SetFloat(companionUseDelay, delayed ? kCompanionDelay : 0.0f);
    if (p.action == 150 && p.parameter == 2)
        CompanionEffect184(p, false);
    if (p.action == 154)
        p.verticalVelocity = kLift154;
}

void Hold(pl0000& p)
{
    if (p.action == 150 && p.parameter == 2)
        p.frame.companionPinned = 1;
    // The countdown stands before the test of the companion part, so the timer runs down even with
    // no part present. Swapping the two would freeze it until a part appeared.
    if (p.actionWork.Float(companionUseDelay) > 0.0f && own_moves::CountDown(p, companionUseDelay) &&
        p.mCompanionPart != nullptr)
        p.comboAuraFlag = 1;
    if (Air(p))
        p.verticalVelocity = 0.0f;
    // Comes after the reset of the vertical speed above, so 154 builds its fall from 0 each time.
    // A fallFactor of 0.02 would give -0.1.
    if (p.action == 154)
        p.AirDampVelocity(p.mAttackTarget, kHoldDamp154 * p.fallFactor, 0);
}

void Fire(pl0000& p)
{
    const cFinisher& f = FinisherOf(p);
    StartAims(p, f.fireAims);
    // Only 153 with parameter 1 uses this, for slot 0. It has to follow StartAims, which clears
    // the slots before setting them.
    if (f.markAfterFire >= 0)
        p.MarkSlotAimUsed(f.markAfterFire);
}

void AimWhileHeld(pl0000& p)
{
    p.UpdateSlotAims(4, 0, 1.0f);
    p.HoldGunTimer();
}

// Turns the table entry into a HeldFire row, rebuilt in every frame from the action, parameter and
// foot form. It only reads the player; changes are made by the hooks.
cRow RowOf(const pl0000& p)
{
    const cFinisher& f = FinisherOf(p);
    const int form = FormOf(1);
    const int column = Column();
    const bool air = Air(p);
    cRow r;
    r.side = eSide::kFoot;
    r.open = {kSharedPack, f.open, form == 1 ? 4 : 3, f.openBlend};
    r.loop = {kSharedPack, f.fire, pl0000::kMotionNone, f.fireBlend};
    // The air moves get no refire motion and keep the row's default there.
    if (!air) {
        r.refire = {kSharedPack, f.fire, pl0000::kMotionNone, kRefireBlend};
        r.refireFrames = kRefireFrames;
    }
    r.finisher = {kSharedPack, f.finish, 0, f.finishBlend};
    // A foot weapon outside the set still gets the motions, shots and damping, but none of these
    // codes, effects or the sound.
    if (IsSetCode(p.FootCode())) {
        r.openCode = form == 1 ? 52 : 58;
        r.loopCode = form == 1 ? 53 : 59;
        r.openEffect = {kFootBank, f.openEffect[column], 0, -1};
        r.loopEffect = {kFootBank, f.fireEffect[column], 1, f.fireSlot};
        r.loopSound = form == 1 ? kSoundLong : kSoundShort;
    }
    r.holdBlockable = true;
    r.unheld = HeldFire::eUnheld::kFinisher;
    r.shotType = f.shotType[column];
    r.shotLevel = f.shotLevel[column];
    // 154 takes none because Hold already damps it with its own factor; a second damping would add
    // to that.
    r.holdDamp = p.action == 154 ? eDamp::kNone : eDamp::kPlain;
    r.loopDamp = p.action == 154 ? eDamp::kByTarget : eDamp::kPlain;
    r.finishDamp = eDamp::kNone;
    r.holdPhases = HeldFire::kPhaseHold | HeldFire::kPhaseLoop | HeldFire::kPhaseRefire;
    r.finishFalls = air;
    r.onOpen = Open;
    r.onHold = Hold;
    if (p.action == 151)
        r.whileHeld = AimWhileHeld;
    r.onFire = Fire;
    // Drops the lunge left from the kick, so the finisher starts with none.
    r.onFinish = wp3::ResetLunge;
    return r;
}

} // namespace foot_finishers

} // namespace wset::c6

using namespace wset;

void pl0000::CheckCode6FootFinisher()
{
    using own_moves::cCheckRule;
    using own_moves::eEnd;
    using own_moves::eInput;
    using own_moves::eJump;
    // The four rules differ in the second and third recoil entries and in the ending: the ground
    // moves use kGroundStick, the air moves kFall.
    constexpr cCheckRule k150{{3, 2, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick};
    constexpr cCheckRule k151{{3, 3, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kGroundStick};
    constexpr cCheckRule k153{{3, 2, 2, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kFall};
    constexpr cCheckRule k154{{3, 3, 3, 3}, 0, eInput::kNone, eJump::kAlways, eEnd::kFall};
    switch (action) {
    case 150: own_moves::RunCheck(*this, k150); break;
    case 151: own_moves::RunCheck(*this, k151); break;
    case 153: own_moves::RunCheck(*this, k153); break;
    case 154: own_moves::RunCheck(*this, k154); break;
    default: break;
    }
}

// Actions 150, 151, 153 and 154: the held-fire pattern with the foot
// button; the tail runs also in the frame the action ended.
void pl0000::ExecCode6FootFinisher()
{
    using namespace wset::c6;
    using namespace wset::c6::foot_finishers;
    RaiseMarks(*this, kMarkAttack);
    slotShotModeA = slotShotModeB = 1;
    handPressBufferFrames = footPressBufferFrames = 20;
    if (action == 150) {
        frame.companionAltPose = 1;
        if (parameter == 1)
            frame.catchWindow = 1;
    }
    if (action == 151 || action == 154)
        slotAimKeep = 1;
    // Run may end the action and change both members, yet the hit lift and the props below must
    // follow the move that was running.
    const int ownAction = action, ownParameter = parameter;
    (void)HeldFire::Run(*this, RowOf(*this));
    FaceTargetWhileTimed(*this);
    wp3::LungeAndDecay(*this);
    ApplyLocalVelocity(0.95f);
    if (AnyAttackHit() != 0) {
        EspManager::CallEffectOnObject(kOwnBank, kHitEffect, &timeScaleHandle, this, -1, nullptr, 0);
        // Written after Run, because Hold sets the vertical speed to 0 and would wipe out a lift
        // given earlier in the frame.
        if (ownAction == 154)
            verticalVelocity = kHitLift154;
    }
    own_moves::HitFeedback(*this, 3.0f, false);
    if (!A(*this, kSpecialPropWindow))
        return;
    // 150 and 153 try their prop with parameter 2 alone; the shorter strings get none. 151 and 154
    // spawn theirs directly, so PropsOn has to be asked here first.
    if ((ownAction == 150 || ownAction == 153) && ownParameter == 2)
        TrySpecialPropAttack(kPairProps);
    else if ((ownAction == 151 || ownAction == 154) && wp3::PropsOn(*this))
        SpawnSpecialProp(kShortProps);
}
