// The Checks of the moves with a held object by shape, the gimmick throw
// (274) and the rows of the handler tables.

#include "player/action/borrowed/Borrowed.h"

#include "obj/TargetManager.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/wset/WsetFrame.h"

namespace borrowed {

namespace {

// Picks the shape with which an action's common check runs, plays the throw 274 and the shot 275,
// and fills the handler tables for all these moves. A frame's check goes from CheckBorrowed
// through ShapeOf to RunCheck. The exec side goes through the table to a pl0000 wrapper and on to
// a free function such as ExecThrow, which tells its two actions apart by p.action.
// FillBorrowedRows gives the rows the common check first and then puts checks of their own on four
// of them, so that order has to stay.
constexpr float kGimmickThrowSearch = 100.0f;
constexpr char kThrowPack[] = "pl0010.dat";
constexpr int kThrowMotion = 0x160;
constexpr int kThrowSeq = 6;

// Shapes with four values leave the fifth to cShape's own default, while those with five state it.
// kShapePlain and kShapePlainKeep are alike in the first four, and kShapeAirFirst and
// kShapeAirFirstClears differ in the fifth alone, so a changed default reaches just the shapes
// that leave it out.
const cShape kShapeString{true, true, false, false};
const cShape kShapeAirString{true, true, true, false};
const cShape kShapePlain{true, false, false, false};
const cShape kShapePlainKeep{true, false, false, false, false};
const cShape kShapeAirFirst{true, false, true, true, false};
const cShape kShapeAirFirstClears{true, false, true, true, true};
const cShape kShapeNoRecoil{false, false, false, false, false};

// Maps an action to one of the constants above; the reference stays valid because they live as
// long as the program. The air and ground forms of a move may differ: HeavyRingAir gives
// kShapeAirFirstClears, while HeavyRingGround has no case and falls to kShapePlain.
const cShape& ShapeOf(int action)
{
    switch (action) {
    case BorrowedGroundString:
    case DefaultGroundString:
    case DefaultAirString:
    case GimmickString:
    case Wp0170GroundString:
    case Wp0170AirString:
        return kShapeString;
    case BorrowedGroundStringB:
        return kShapeString;
    case BorrowedAirString:
    case BorrowedAirStringB:
        return kShapeAirString;
    case ShieldAirStrike:
        return kShapeAirFirst;
    case HeavyRingAir:
        return kShapeAirFirstClears;
    case BorrowedSlash:
    case BorrowedKick:
        return kShapeNoRecoil;
    case BorrowedGroundChain:
    case BorrowedAirChain:
    case BorrowedGroundKick:
    case BorrowedAirKick:
    case ShieldGroundStrike:
    case ShieldThrow:
    case ShieldCatch:
    case GimmickThrow:
    case HeldWeaponShot:
    case BorrowedGunHand:
    case BorrowedGunFoot:
        return kShapePlainKeep;
    // An action added to the rows without a case here gets kShapePlain with no warning.
    default:
        return kShapePlain;
    }
}

} // namespace

// 274: the gm018a thrown at the nearest enemy within 100 (straight ahead
// without one) at every frame of B14 while it is held. 275, the held
// weapon's shot, fires at the attack target in every frame of B14 instead,
// a use each.
void ExecThrow(pl0000& p)
{
    // Step 0 picks the target and starts the motion, step 1 plays it out, and the launch is tested
    // after the steps, outside the switch.
    Prologue(p, false);
    const bool shot = p.action == HeldWeaponShot;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            wset::NoteStart(p);
            p.mPauseWindowAlt = 1;
            if (shot) {
                p.TurnForAttack(0);
                wset::DischargeAndFlash(p);
            } else {
                // The search result replaces the old target even when it is null. The turn is
                // asked for only in that case, and the damping in step 1 uses the same target for
                // the whole motion.
                p.mAttackTarget = TargetManager::FindNearestEnemy(kGimmickThrowSearch, 0);
                if (p.mAttackTarget == nullptr)
                    p.TurnForAttack(0);
            }
            p.PlayActionMotion(kThrowPack, kThrowMotion, kThrowSeq, 6.0f, 0.0f, 0);
            go(1);
            return eFrame::kOn;
        case 1: {
            // The motion's end is noted before the damping and reported after it, so the last
            // frame is damped too.
            const bool end = p.UpdateActionMotion() != 0;
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            return EndIf(p, end);
        }
        default:
            return eFrame::kOn;
        }
    });
    // Once the action has been left, neither the movement tail nor a launch may run for it.
    if (f == eFrame::kLeft)
        return;
    MovementTail(p);
    // No latch guards the window: if the flag is on for four frames, 275 fires four times and
    // counts four uses.
    if (!own_moves::B(p, kBreakFlag))
        return;
    if (!shot) {
        p.ThrowHeldObject();
    } else if (cEnemyWeapon* w = p.HeldWeapon()) {
        p.FireHeldWeaponShot(0);
        w->CountUse();
    }
}

} // namespace borrowed

// While GimmickPaused answers true the whole check is skipped, so no transition is looked for in
// that frame.
void pl0000::CheckBorrowed()
{
    if (borrowed::GimmickPaused(*this))
        return;
    borrowed::RunCheck(*this, borrowed::ShapeOf(action));
}

void pl0000::ExecBorrowedThrow() { borrowed::ExecThrow(*this); }

void pl0000::FillBorrowedRows(HandlerTable& check, HandlerTable& exec)
{
    // Several actions share one exec function, which then has to branch on p.action. BorrowedKick
    // goes to ExecBorrowedKick107, whereas the ground and air kicks go to ExecBorrowedKick; the
    // names are easy to mix up.
    const cActionRow rows[] = {
        {borrowed::Pickup, &pl0000::ExecAction245},
        {borrowed::BorrowedGroundString, &pl0000::ExecBorrowedString},
        {borrowed::BorrowedAirString, &pl0000::ExecBorrowedString},
        {borrowed::BorrowedSpin, &pl0000::ExecBorrowedSpin},
        {borrowed::DefaultGroundString, &pl0000::ExecBorrowedString},
        {borrowed::DefaultAirString, &pl0000::ExecBorrowedString},
        {borrowed::DefaultGroundFinisher, &pl0000::ExecBorrowedFinisher},
        {borrowed::DefaultAirFinisher, &pl0000::ExecBorrowedFinisher},
        {borrowed::Wp0170GroundFinisher, &pl0000::ExecBorrowedFinisher},
        {borrowed::Wp0170AirFinisher, &pl0000::ExecBorrowedFinisher},
        {borrowed::BorrowedGroundStringB, &pl0000::ExecBorrowedString},
        {borrowed::BorrowedAirStringB, &pl0000::ExecBorrowedString},
        {borrowed::RapidFire, &pl0000::ExecBorrowedRapid},
        {borrowed::BorrowedGroundChain, &pl0000::ExecBorrowedChain},
        {borrowed::BorrowedAirChain, &pl0000::ExecBorrowedChain},
        {borrowed::BorrowedGroundKick, &pl0000::ExecBorrowedKick},
        {borrowed::BorrowedAirKick, &pl0000::ExecBorrowedKick},
        {borrowed::ShieldGroundStrike, &pl0000::ExecBorrowedShieldStrike},
        {borrowed::ShieldAirStrike, &pl0000::ExecBorrowedShieldStrike},
        {borrowed::ShieldThrow, &pl0000::ExecBorrowedShield},
        {borrowed::ShieldCatch, &pl0000::ExecBorrowedShield},
        {borrowed::HeavyString, &pl0000::ExecBorrowedHeavyString},
        {borrowed::HeavyCarry, &pl0000::ExecBorrowedCarry},
        {borrowed::HeavyRingGround, &pl0000::ExecBorrowedRing},
        {borrowed::HeavyRingAir, &pl0000::ExecBorrowedRing},
        {borrowed::HeavyTechniqueGround, &pl0000::ExecBorrowedTechnique},
        {borrowed::HeavyTechniqueAir, &pl0000::ExecBorrowedTechnique},
        {borrowed::Wp0170GroundString, &pl0000::ExecBorrowedWp0170String},
        {borrowed::Wp0170AirString, &pl0000::ExecBorrowedWp0170String},
        {borrowed::GimmickThrow, &pl0000::ExecBorrowedThrow},
        {borrowed::HeldWeaponShot, &pl0000::ExecBorrowedThrow},
        {borrowed::BorrowedGunHand, &pl0000::ExecBorrowedGun},
        {borrowed::BorrowedGunFoot, &pl0000::ExecBorrowedGun},
        {borrowed::BorrowedSlash, &pl0000::ExecBorrowedSlash},
        {borrowed::BorrowedKick, &pl0000::ExecBorrowedKick107},
        {borrowed::GimmickString, &pl0000::ExecBorrowedString},
        {borrowed::GimmickSwing, &pl0000::ExecBorrowedString},
    };
    FillSetRows(check, exec, &pl0000::CheckBorrowed, rows);
    // The spin checks as 217's: jump and evade only.
    check[static_cast<std::size_t>(borrowed::BorrowedSpin)] = &pl0000::CheckCode18Spin;
    // These rows replace the common check just as the spin's does, so CheckBorrowed and its shapes
    // don't serve them. Each assignment has to follow FillSetRows, which is handed the same table.
    check[static_cast<std::size_t>(borrowed::Pickup)] = &pl0000::CheckAction245;
    check[static_cast<std::size_t>(borrowed::HeavyString)] = &pl0000::CheckBorrowedHeavyString;
    check[static_cast<std::size_t>(borrowed::HeavyCarry)] = &pl0000::CheckBorrowedCarry;
}
