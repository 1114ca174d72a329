// The set of hand code 9: the single strikes (199-203, 205, 207, 210,
// 211): the throw of the weapon (199, 200), the catch of the returning
// copy (201, 202), the delayed strikes and the turn strikes.

#include "player/action/wset/Wp00a3Set.h"

#include "esp/EspCallEffect.h"
#include "state/GameProgress.h"
#include "weapon/wp0003.h"

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

namespace wset::wp3 {

namespace {

// Plays the single strikes from one table and one short step machine: step 0 starts the motion,
// weapon and effects, and step 1 waits for the motion to end. What sets a strike apart is either a
// column of its row or a test on the action number. The turn strikes 210 and 211 take a separate
// path for facing, lunge and props. The throw happens after the steps, in the frames where the
// motion's exit point is open.
struct cStrike {
    int action;
    int turnMode;
    int motion;
    int weaponCode;
    int effect;
    bool air;
    int moveIndex;  // 0: none
};
// Searched by action number, because 204, 206, 208 and 209 belong to other handlers and leave
// gaps. The first row is also the fallback of StrikeOf.
constexpr cStrike kStrikes[] = {
    {199, 5, 0x498, 16, 6, false, 5564}, {200, 5, 0x4b8, 16, 6, true, 5590},  {201, 0, 0x499, 17, 7, false, 0},
    {202, 0, 0x4b9, 17, 7, true, 0},     {203, 0, 0x49a, 18, 40, false, 0},   {205, 0, 0x49b, 19, 41, false, 0},
    {207, 0, 0x49f, 24, 43, false, 0},   {210, 0, 0x4a3, 31, 46, false, 0},   {211, 0, 0x4c3, 31, 57, true, 0},
};
constexpr float kBlend = 6.0f;
constexpr std::uint32_t kStringBank = 0x30080;
constexpr int kStringEffect = 13;
constexpr float kDelayedLunge = 0.15f;

// An action without a row plays as 199, so a strike added to the handler rows needs a row here
// too.
const cStrike& StrikeOf(int action)
{
    for (const cStrike& s : kStrikes)
        if (s.action == action)
            return s;
    return kStrikes[0];
}

bool IsTurnStrike(int action) { return action == 210 || action == 211; }

} // namespace

} // namespace wset::wp3

using namespace wset;
using namespace wset::wp3;

// The turn strikes follow the target for their whole length, while the others do so only for as
// long as attackFaceTimer lasts.
void pl0000::ExecWp00a3Strike()
{
    const cStrike& s = StrikeOf(action);
    const bool turn = IsTurnStrike(action);
    RaiseMarks(*this, turn ? kMarkSpeed | kMarkAttacking | kMarkKeepTarget : kMarkAttack);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            StartAttack(*this, s.turnMode);
            // The turn strikes never read the lunge words: they call AttackLunge directly with an
            // amount of 0.
            if (!turn)
                ResetLunge(*this);
            // Of the actions sent here this takes in 199-203 and 205, and leaves out 207, 210 and
            // 211.
            if (action <= 205)
                stringStartTarget = mAttackTarget;
            StartMotion(*this, kPack, s.motion, 0, kBlend);
            // Without a hand weapon the player's motion still plays; just the weapon's motion and
            // the effect pair are left out.
            if (HandWeapon(*this) != nullptr) {
                WeaponMotion(*this, s.weaponCode);
                Pair(*this, 0, s.effect, false);
            }
            DischargeAndFlash(*this);
            if (!turn)
                attackFaceTimer = kTurnFrames;
            actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
            attackHold = 0;
            if (!turn)
                ClearSlotAims();
            // Only the two throws carry a move index, so the catches and the other strikes neither
            // reset the combo nor count as a move.
            if (s.moveIndex != 0) {
                ResetCombo(0);
                mLastMoveIndex = s.moveIndex;
                cGameProgress::CountMoveUse(s.moveIndex);
            }
            if (action == 205 || action == 207)
                CompanionJoin(*this, 0);
            if (action == 207) {
                EspManager::CallEffectOnHandle(&espHandle[0], kStringBank, kStringEffect, &timeScaleHandle, this, -1,
                                               nullptr, 0);
                // This must follow ClearSlotAims above, which would wipe the new aims. Weapons
                // with a hold-fire code stay without an aim.
                if (!own_moves::IsHoldFireCode(HandCode())) {
                    Aim(*this, 0, 4.0f);
                    Aim(*this, 1, 8.0f);
                }
                for (int slot : {0, 1})
                    if (cPlayerWeapon* w = SlotWeapon(slot))
                        w->StopSpin();
            }
            go(1);
            return eFrame::kOn;
        case 1: {
            const bool ended = UpdateActionMotion() != 0;
            Damp(*this, s.air);
            DetectHold(*this);
            // The end is acted on after damping and hold detection, so both still run in the last
            // frame.
            if (ended) {
                EndAttack(*this);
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
    // The throw: once, while the exit window is open and no copy is out.
    if ((action == 199 || action == 200) && A(*this, kExitPoint)) {
        // The window can stay open for several frames, and a nonzero workG stops a second throw.
        // Weapon gives null for another weapon class, and then nothing is thrown.
        if (wp0003* w = Weapon(*this); w != nullptr && w->workG == 0)
            w->Throw();
    }
    if (turn || attackFaceTimer > 0.0f || step > 1) {
        FaceObject(mAttackTarget, 0);
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    if (turn) {
        AttackLunge(mAttackTarget, 0.0f, 0, 0);
    } else {
        // 207 lunges when its motion marks the point, not from the start; the amount then decays
        // in the call below.
        if (action == 207 && B(*this, 0))
            SetLungeAmount(*this, kDelayedLunge);
        LungeAndDecay(*this);
    }
    ApplyLocalVelocity(0.95f);
    HitFeedback(*this);
    if (turn) {
        if (A(*this, kAttackInputWindow))
            frame.hitFilterFlag2 = 1;
        // The turn strikes test PropsOn and spawn kind 9 directly. Of the others, just 203, 205
        // and 207 make the special prop attack.
        if (A(*this, kSpecialPropWindow) && PropsOn(*this))
            SpawnSpecialProp(9);
        VibrationWindows(*this);
    } else if (A(*this, kSpecialPropWindow) && (action == 203 || action == 205 || action == 207)) {
        TrySpecialPropAttack(action == 207 ? 14 : 10);
    }
}
