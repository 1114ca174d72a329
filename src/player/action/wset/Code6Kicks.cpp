// The foot strings of the set of codes 6 and 14 (137 in the first foot
// form from "wp00ad.dat", 136 in the second from "pl0010.dat") and the
// foot moves inside mixed strings (140-143, with any hand weapon; 141 has
// a version of hand code 9 in "wp00a3.dat").

#include "player/action/wset/HeldFire.h"
#include "player/action/wset/Wp00a3Set.h"

#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

namespace wset::c6 {

namespace kicks {

using cRow = HeldFire::cRow;
using eDamp = HeldFire::eDamp;
using cEffect = HeldFire::cEffect;

// Weapon slots of the two foot guns, used for aims as well as for effects; slots 0 and 1 belong to
// the hands.
constexpr int kFootA = 2, kFootB = 3;
constexpr float kKickBlend = 6.0f, kFinishBlend = 5.0f, kFireBlend = 0.0f;
constexpr float kAccessoryWindow = 5.0f;
constexpr float kKickLunge = 0.5f;
constexpr float kCharge136 = 12.0f;
constexpr float kAimTime = 30.0f;
constexpr float kMixedTurnFrames = 30.0f;
constexpr float kCompanionDelay = 30.0f;
constexpr float kCompanionFollowTime = 60.0f;
constexpr int kHandCode9 = 9;

// ---- 137
constexpr int kOpen137[3] = {0x2d0, 0x2d1, 0x2d2}, kFireStart137[3] = {0x2d3, 0x2d6, 0x2d9};
// The tables of 137 and 136 are indexed by string position 0 to 2. The row builders do not check
// the range, so the position has to be clamped before they are called.
constexpr int kLoop137[3] = {0x2d4, 0x2d7, 0x2da}, kFinish137[3] = {0x2d5, 0x2d8, 0x2db};
constexpr int kFireStartCodes137[3] = {28, 31, 34}, kLoopCodes137[3] = {29, 32, 35};
constexpr int kFinishCodes137[3] = {30, 33, 36};
// ---- 136
constexpr int kOpen136[3] = {0x1e6, 0x1e8, 0x1ea}, kFire136[3] = {0x24d, 0x24e, 0x24f};
constexpr int kFinish136[3] = {0x1e7, 0x1e9, 0x1eb};
// One value per aim slot for the third kick of 136, giving the four guns staggered times where the
// first two kicks use kAimTime for a single foot.
constexpr float kAims136[4] = {4.0f, 12.0f, 20.0f, 24.0f};

// The foot codes by the foot form (second, first): opening and finisher,
// firing.
int FootOpenCode(int form) { return form == 1 ? 52 : 58; }
int FootFireCode(int form) { return form == 1 ? 53 : 59; }
int Clamp(int n, int last) { return std::clamp(n, 0, last); }

// The hold time and level restart with each kick so that no charge carries over from the one
// before. The rest is for the first foot form only, and the accessory window opens on the first
// kick alone.
void Open137(pl0000& p)
{
    p.weaponHoldTime = 0.0f;
    p.weaponHoldLevel = 0;
    if (FormOf(1) != 0)
        return;
    p.stringStartTarget = p.mAttackTarget;
    if (p.parameter == 0)
        p.accessoryActionWindow = kAccessoryWindow;
}

// Unlike Open137, this stores the start target only on the first kick, so the later kicks of the
// string keep it.
void Open136(pl0000& p)
{
    const int n = Clamp(p.parameter, 2);
    if (n == 0) {
        p.stringStartTarget = p.mAttackTarget;
        p.accessoryActionWindow = kAccessoryWindow;
    }
    wp3::ResetLunge(p);
    // Old aims go before new ones are set; clearing afterwards would drop the aims made below.
    p.ClearSlotAims();
    // Kick 0 aims foot A and kick 1 foot B, the same feet that Row136 gives the firing effect.
    if (n < 2) {
        wp3::Aim(p, n == 0 ? kFootA : kFootB, kAimTime);
        return;
    }
    // Reads one kAims136 entry per aim slot, so kAimSlots must not grow past the four values
    // there.
    for (int s = 0; s < pl0000::kAimSlots; ++s)
        wp3::Aim(p, s, kAims136[s]);
    for (int s = 0; s < pl0000::kAimSlots; ++s)
        p.MarkSlotAimUsed(s);
}

// The gun aims follow the targets while the kick is held.
void AimWhileHeld(pl0000& p)
{
    p.UpdateSlotAims(4, 0, 1.0f);
    p.HoldGunTimer();
}

// Rebuilt from the current foot form on each call and holding no state of its own: the handler
// passes the row to HeldFire::Run, which works through the steps.
cRow Row137(const pl0000& /*p*/, int n)
{
    const int form = FormOf(1);
    cRow r;
    r.side = eSide::kFoot;
    r.open = {kFootPack, kOpen137[n], form};
    r.fireStart = {kFootPack, kFireStart137[n], 0};
    r.loop = {kFootPack, kLoop137[n], pl0000::kMotionNone};
    r.finisher = {kFootPack, kFinish137[n], 0};
    r.openCode = 25 + n;
    r.fireStartCode = kFireStartCodes137[n];
    r.loopCode = kLoopCodes137[n];
    r.finisherCode = kFinishCodes137[n];
    // Only the first form has an opening effect, 20 to 22 by position; in the second form the
    // field keeps its default.
    if (form == 0)
        r.openEffect = {kFootBank, 20 + n, 0, -1};
    // The middle kick fires from foot B with effect 53, the outer two from foot A with 52.
    r.loopEffect = {kFootBank, n == 1 ? 53 : 52, 1, n == 1 ? kFootB : kFootA};
    r.loopSound = kSoundLong;
    r.startHeld = true;
    // The second form adds 4 to the type: the middle kick is type 3 in the first form and 7 in the
    // second. The level rises 0, 1, 2 along the string in the first form and stays 0 in the
    // second.
    r.shotType = (n == 1 ? 3 : 2) + (form == 1 ? 4 : 0);
    r.shotLevel = form == 0 ? n : 0;
    r.fireStartDamp = eDamp::kNone;
    r.loopDropsAttack = true;
    r.onOpen = Open137;
    return r;
}

// The kick's motions and opening effect do not depend on the foot weapon. Weapon codes, firing
// sound and firing effect are filled in only for a foot code of the set and otherwise keep their
// defaults.
cRow Row136(const pl0000& p, int n)
{
    const int form = FormOf(1);
    const bool setCode = IsSetCode(p.FootCode());
    cRow r;
    r.side = eSide::kFoot;
    r.open = {kSharedPack, kOpen136[n], 1, kKickBlend};
    r.finisher = {kSharedPack, kFinish136[n], n == 2 ? 1 : 0, kFinishBlend};
    // The third kick fires through heldKick and leaves loop and refire at their defaults; the
    // first two use those instead.
    if (n == 2) {
        r.heldKick = {kSharedPack, kFire136[2], 1, kFireBlend};
        r.heldKickEffect = {kFootBank, 83, 1, -1};
    } else {
        r.loop = {kSharedPack, kFire136[n], pl0000::kMotionNone, kFireBlend};
        // A copy, so the repeat plays the same motion as the first burst. It has to follow the
        // assignment of loop.
        r.refire = r.loop;
    }
    if (setCode) {
        r.openCode = r.finisherCode = FootOpenCode(form);
        r.loopCode = FootFireCode(form);
        r.loopSound = form == 1 ? kSoundLong : kSoundShort;
        // The second form's middle kick gives 56 + 1 = 57; the first form's third kick gives 52 +
        // 0 = 52.
        const int effect = (form == 1 ? 56 : 52) + (n == 1 ? 1 : 0);
        r.loopEffect = {kFootBank, effect, 1, n == 1 ? kFootB : kFootA};
    }
    r.openEffect = {kFootBank, 80 + n, 0, -1};
    r.holdBlockable = true;
    r.unheld = HeldFire::eUnheld::kFinisher;
    r.fireFrames = kCharge136;
    r.refireFrames = kFireFrames;
    r.pressCutsRefire = true;
    r.shotType = (n == 1 ? 3 : 2) + (form == 1 ? 4 : 0);
    r.shotLevel = form == 0 ? n : 0;
    r.refireDamp = r.finishDamp = eDamp::kNone;
    r.holdPhases = HeldFire::kPhaseHold | HeldFire::kPhaseLoop | HeldFire::kPhaseRefire | HeldFire::kPhaseFinish;
    r.onOpen = Open136;
    r.whileHeld = AimWhileHeld;
    // Resets the lunge as the finisher starts, so the kick's forward push is not carried into it.
    r.onFinish = wp3::ResetLunge;
    return r;
}

// ---- 140-143 by action (141 by its version)
struct cMixed {
    const char* openPack;
    int open;
    int openSeq[2];  // first, second foot form
    float openBlend;
    const char* firePack;
    int fire;
    const char* finishPack;
    int finish;
    std::uint32_t openBank;
    int openEffect[2];  // first, second foot form
    int shotType[2];    // first, second foot form
    // Shot level in the first foot form; RowMixed passes 0 for the second.
    int firstLevel;
    // Counts only while the action's parameter is 0; with any other parameter the effect moves to
    // foot B.
    bool footAEffect;   // the firing effect on foot A (56 / 52)
    bool longSound;     // the second form fires with entry 10
    int special;
};
// The first four rows are found by action - 140 and must keep that order. The fifth is reached
// only through the test for the hand code 9 version.
constexpr cMixed kMixed[5] = {
    {kSharedPack, 0x1c8, {2, 3}, 3.0f, kSharedPack, 0x21f, kSharedPack, 0x1c9, kFootBank, {134, 90}, {3, 7}, 1,
     false, false, 11},                                                                               // 140
    {kSharedPack, 0x1c0, {0, 0}, 6.0f, kSharedPack, 0x218, kSharedPack, 0x1c1, kFootBank, {127, 87}, {2, 6}, 1,
     true, true, 7},                                                                                  // 141
    {kSharedPack, 0x1c0, {0, 0}, 6.0f, kSharedPack, 0x218, kSharedPack, 0x1c1, kFootBank, {127, 87}, {2, 6}, 2,
     true, true, 7},                                                                                  // 142
    {kSharedPack, 0x11b, {2, 3}, 6.0f, kSharedPack, 0x217, kSharedPack, 0x11c, kFootBank, {135, 91}, {3, 7}, 2,
     false, true, 6},                                                                                 // 143
    {kCode9Pack, 0x49c, {2, 3}, 6.0f, kFootPack, 0x4aa, kCode9Pack, 0x49d, kCode9Bank, {47, 48}, {2, 6}, 1,
     false, true, 7},                                                                                 // 141, hand code 9
};

// Relies on ExecCode6MixedKick having settled the parameter of 141 at step 0. For the other
// actions the parameter does not affect the row: 142 takes row 2 whatever it holds.
const cMixed& MixedOf(const pl0000& p)
{
    if (p.action == 141 && p.parameter == 1)
        return kMixed[4];
    return kMixed[std::clamp(p.action - 140, 0, 3)];
}

bool Code9Version(const pl0000& p) { return p.action == 141 && p.parameter == 1; }

void OpenMixed(pl0000& p)
{
    // 140 moves through AttackLunge in the handler's tail and gets turning time here; the other
    // three use the wp3 lunge, which must start from a reset state.
    if (p.action != 140)
        wp3::ResetLunge(p);
    else
        p.turnFrames = kMixedTurnFrames;
    if (Code9Version(p))
        wset::WeaponMotion(p, 25);
    switch (p.action) {
    case 140:
        if (p.mCompanionPart != nullptr)
            SetFollowOffset(p.mCompanionPart, kCompanionFollowTime, 2);
        EspManager::CallEffectOnHandle(&p.espHandle[0], kOwnBank, 183, &p.timeScaleHandle, &p, -1, nullptr, 0);
        p.NoteNearTarget();
        break;
    case 141:
        // Starts the delay that HoldMixed counts down before the companion is used; 142 does the
        // same below.
        p.actionWork.SetFloat(companionUseDelay, kCompanionDelay);
        break;
    case 142:
    case 143: {
        if (p.action == 142)
            p.actionWork.SetFloat(companionUseDelay, kCompanionDelay);
        p.ClearSlotAims();
        const int key = static_cast<int>(kPairKey);
        // The player's half plays even with no companion. The second half uses the same handle and
        // key on the companion part and needs that part to exist.
        EspManager::CallEffectOnHandleSub(&p.espHandle[0], kOwnBank, 184, kPlayerSub, &p.timeScaleHandle, &p, key,
                                          nullptr, 0);
        if (p.mCompanionPart != nullptr) {
            SetFollowOffset(p.mCompanionPart, kCompanionFollowTime, 0);
            EspManager::CallEffectOnHandleSub(&p.espHandle[0], kOwnBank, 184, 1, &p.timeScaleHandle,
                                              p.mCompanionPart, key, nullptr, 0);
        }
        p.NoteNearTarget();
        if (p.action == 143) {
            // Hand codes 1 and 13 get longer aim times for the hand slots, 38 and 30 instead of 16
            // and 12; the foot aim stays at 65.
            const bool slowGun = p.HandCode() == 1 || p.HandCode() == 13;
            wp3::Aim(p, kFootB, 65.0f);
            p.StartSlotAim(0, slowGun ? 38.0f : 16.0f, 3.1415927f, 0.0f, wp3::kAimYaw, wp3::kAimPitch);
            wp3::Aim(p, 1, slowGun ? 30.0f : 12.0f);
        }
        break;
    }
    default:
        break;
    }
}

void HoldMixed(pl0000& p)
{
    if (p.action != 141)
        p.frame.companionPinned = 1;
    // Testing the timer before CountDown stops a finished delay from firing again, so the
    // companion is used once per kick. Without the test, each later held frame could trigger it.
    if ((p.action == 141 || p.action == 142) && p.actionWork.Float(companionUseDelay) > 0.0f &&
        own_moves::CountDown(p, companionUseDelay)) {
        if (p.action == 142)
            p.FlagCompanionWeaponUse(0);
        else if (p.mCompanionPart != nullptr)
            p.comboAuraFlag = 1;
    }
}

// Only 141 and 142 drop their lunge and hold the attack when the burst starts; 140 and 143 go into
// it unchanged.
void FireMixed(pl0000& p)
{
    if (p.action == 141 || p.action == 142) {
        wp3::ResetLunge(p);
        p.attackHold = 1;
    }
}

void FinishMixed(pl0000& p)
{
    wp3::ResetLunge(p);
    if (Code9Version(p))
        wset::WeaponMotion(p, 26);
}

// Joins the fixed data of kMixed with what can vary at run time: foot form, foot code and
// parameter. The hand weapon matters only through the version chosen for 141.
cRow RowMixed(const pl0000& p)
{
    const cMixed& m = MixedOf(p);
    const int form = FormOf(1);
    const bool setCode = IsSetCode(p.FootCode());
    cRow r;
    r.side = eSide::kFoot;
    r.open = {m.openPack, m.open, m.openSeq[form], m.openBlend};
    r.loop = {m.firePack, m.fire, pl0000::kMotionNone, kFinishBlend};
    r.finisher = {m.finishPack, m.finish, 0, kFinishBlend};
    r.openCode = FootOpenCode(form);
    // The hand code 9 version ties its effect to slot 0. Otherwise 140 and 143 always show the
    // opening effect, while 141 and 142 show it only with a foot code of the set.
    if (Code9Version(p))
        r.openEffect = {m.openBank, m.openEffect[form], 0, 0};
    else if (setCode || (p.action != 141 && p.action != 142))
        r.openEffect = {m.openBank, m.openEffect[form], 0, -1};
    if (setCode) {
        r.loopCode = FootFireCode(form);
        r.loopSound = form == 1 && m.longSound ? kSoundLong : kSoundShort;
        // 142 in the second form with parameter 0 plays 56 on foot A; with parameter 1 it plays 57
        // on foot B.
        const bool footA = m.footAEffect && p.parameter == 0;
        r.loopEffect = {kFootBank, (form == 1 ? 56 : 52) + (footA ? 0 : 1), 1, footA ? kFootA : kFootB};
    }
    r.holdBlockable = p.action == 140 || p.action == 143;
    r.unheld = HeldFire::eUnheld::kFinisher;
    r.shotType = m.shotType[form];
    r.shotLevel = form == 0 ? m.firstLevel : 0;
    r.finishDamp = eDamp::kNone;
    r.holdPhases = HeldFire::kPhaseHold | HeldFire::kPhaseLoop;
    r.onOpen = OpenMixed;
    r.onHold = HoldMixed;
    // The same two actions that are holdBlockable also keep their gun aims following during the
    // hold.
    if (p.action == 140 || p.action == 143)
        r.whileHeld = AimWhileHeld;
    r.onFire = FireMixed;
    r.onFinish = FinishMixed;
    return r;
}

} // namespace kicks

} // namespace wset::c6

using namespace wset;

// Actions 137 (first foot form) and 136 (second) by the string position.
void pl0000::ExecCode6FootString()
{
    using namespace wset::c6;
    using namespace wset::c6::kicks;
    // Runs before HeldFire::Run because the words are looked up by action, and the run may leave
    // this action.
    RaiseSetWords(*this);
    const int n = Clamp(parameter, 2);
    const bool plain = action == 137;
    const HeldFire::cRow row = plain ? Row137(*this, n) : Row136(*this, n);
    // Kept because Run can advance step; the test for the finisher's wait needs the step the frame
    // began in.
    const int begun = step;
    if (HeldFire::Run(*this, row) == eFrame::kLeft)
        return;
    if (plain) {
        // As the first-form hand string: the finisher's wait runs no tail.
        if (begun == HeldFire::kFinishWait)
            return;
        CommonTail(*this, {.weaponMarker = false, .deflect = false, .hitFeedback = false});
        own_moves::HitFeedback(*this, 3.0f, false);
        if (A(*this, kSpecialPropWindow) && wp3::PropsOn(*this))
            SpawnSpecialProp(17);
        return;
    }
    if (turnFrames > 0.0f || step > 1)
        own_moves::FaceAttackTarget(*this);
    // The amount is set before LungeAndDecay so that it already counts on this frame.
    if (B(*this, 0))
        wp3::SetLungeAmount(*this, kKickLunge);
    wp3::LungeAndDecay(*this);
    ApplyLocalVelocity(0.95f);
    own_moves::HitFeedback(*this, 3.0f, false);
    if (A(*this, kSpecialPropWindow) && wp3::PropsOn(*this))
        SpawnSpecialProp(n == 2 ? 34 : 33);
}

// Actions 140-143: the kick, a burst of the foot guns while it is held,
// the finisher.
void pl0000::ExecCode6MixedKick()
{
    using namespace wset::c6;
    using namespace wset::c6::kicks;
    // Picks the version of 141 once, before RowMixed reads it, and overwrites whatever parameter
    // came in. Later steps keep the choice even if the weapon's state changes, so opening and
    // finisher come from the same row. An empty hand slot passes the weapon test.
    if (step == 0 && action == 141) {
        const cPlayerWeapon* hand = SlotWeapon(0);
        parameter = HandCode() == kHandCode9 && (hand == nullptr || hand->workG == 0) ? 1 : 0;
    }
    RaiseSetWords(*this);
    const HeldFire::cRow row = RowMixed(*this);
    const int begun = step;
    // The finisher's wait runs no tail.
    if (HeldFire::Run(*this, row) == eFrame::kLeft || begun == HeldFire::kFinishWait)
        return;
    // 140 turns only while turnFrames lasts; the others also keep facing the target from step 2
    // on.
    if (turnFrames > 0.0f || (action != 140 && step > 1))
        own_moves::FaceAttackTarget(*this);
    if (action != 140 && B(*this, 0))
        wp3::SetLungeAmount(*this, kKickLunge);
    if (action == 140)
        AttackLunge(mAttackTarget, 0.0f, 0, 0);
    else
        wp3::LungeAndDecay(*this);
    ApplyLocalVelocity(0.95f);
    if (action == 140 && AnyAttackHit() != 0)
        EspManager::CallEffectOnObject(kOwnBank, 63, &timeScaleHandle, this, -1, nullptr, 0);
    own_moves::HitFeedback(*this, 3.0f, false);
    // 141 also needs PropsOn, while the other three need only the window. The number comes from
    // the row in use, for example 11 for 140.
    if (A(*this, kSpecialPropWindow) && (action != 141 || wp3::PropsOn(*this)))
        TrySpecialPropAttack(MixedOf(*this).special);
}
