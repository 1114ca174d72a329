// The shield's throw (266) and catch (267) with a held wp0109 or wp0150
// (motions in "wp012f.dat"): the throw launches the shield's thrown part in
// A6 and the selectors refuse while it is away; the catch plays when the
// common transitions see it back.

#include "player/action/borrowed/Borrowed.h"

#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/wset/WsetFrame.h"
#include "weapon/wp0109.h"

namespace borrowed {

namespace {

constexpr char kShieldPack[] = "wp012f.dat";
constexpr std::uint32_t kShieldBank = kWp0109;
constexpr int kThrowTurnMode = 5;

struct cShieldMove {
    std::int16_t motions[2];  // ground, air
    float blend;
    int turnMode;
    bool discharge;
    int command;
    int effect;
    bool launches;
};

const cShieldMove kShieldThrow{{0x815, 0x817}, 6.0f, kThrowTurnMode, true, 5, 4, true};
const cShieldMove kShieldCatch{{0x816, 0x818}, 1.0f, 0, false, 6, 5, false};

} // namespace

void ExecShield(pl0000& p)
{
    Prologue(p, false);
    const cShieldMove& m = p.action == ShieldCatch ? kShieldCatch : kShieldThrow;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            wset::NoteStart(p);
            p.mPauseWindowAlt = 1;
            p.TurnForAttack(m.turnMode);
            if (m.discharge)
                wset::DischargeAndFlash(p);
            p.PlayActionMotion(kShieldPack, m.motions[p.IsGrounded() != 0 ? 0 : 1], 0, m.blend, 0.0f, 0);
            if (p.HeldObject() != nullptr) {
                Command(p, m.command);
                StartEffect(p, kShieldBank, Full(m.effect, 2));
                StartEffect(p, kShieldBank, Obj(m.effect, 2));
            }
            SetInt(p, kUseLatch, 1);
            go(1);
            return eFrame::kOn;
        case 1: {
            Command(p, m.command);
            p.motion.SetSpeed(p.weaponSpeedFactor * p.timeScale);
            const bool end = p.UpdateActionMotion() != 0;
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            p.mVelocity.y = 0.0f;
            if (end) {
                EndMove(p);
                return eFrame::kLeft;
            }
            return eFrame::kOn;
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    MovementTail(p);
    if (!m.launches) {
        BreakRule(p);
        return;
    }
    cObj* held = p.HeldObject();
    if (!own_moves::A(p, kChainWindow) || held == nullptr || (held->objId != kWp0109 && held->objId != kWp0150))
        return;
    if (wp0109* shield = AsWp0109(held))
        shield->LoadShot();
    p.thrownObjectOut = 1;
}

} // namespace borrowed

void pl0000::ExecBorrowedShield() { borrowed::ExecShield(*this); }
