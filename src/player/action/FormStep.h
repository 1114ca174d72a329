#pragma once
// What the form actions share: the pad tests of logical buttons, the
// stance words of a shown form and the turn toward the stick.

#include "player/action/MoveWords.h"
#include "player/pl0000.h"
#include "state/GameProgress.h"

namespace form_step {

// The form shown instead of the player while its stance is raised.
enum eStance : std::int32_t { kBodyStance = 1, kSwarmStance = 2, kFlightStance = 3, kCurseStance = 4 };

constexpr int kHandButton = 0;
constexpr int kFootButton = 1;
constexpr int kSpecialButton = 2;
constexpr int kJumpButton = 3;
constexpr int kEvadeButton = 8;
constexpr int kSlopeButton = 9;
constexpr float kFullTilt = 810000.0f;
// The form bank of the curse's attacker.
constexpr std::uint32_t kCurseBank = 0x20600;

inline bool Pressed(const pl0000& p, int button)
{
    return (p.mPadInput.pressed & cGameProgress::GetActionButtons(button)) != 0;
}
inline bool Held(const pl0000& p, int button)
{
    return (p.mPadInput.down & cGameProgress::GetActionButtons(button)) != 0;
}
inline bool Pushed(const pl0000& p) { return p.stick.mStickMag2 > move_words::kPushed; }

// The form's stance for the frame, with the hand pose held.
inline void ShowForm(pl0000& p, eStance stance)
{
    p.frameStance = stance;
    p.handPoseHold = 1;
}
// The stick's yaw as the target angle, then the turn (rate, step).
inline void TurnToStick(pl0000& p, float rate, float maxStep)
{
    p.SetTargetAngleFromStick();
    p.TurnToTargetAngle(rate, maxStep);
}
// With neither attack button held, a weapon hold or a carried prop weapon
// takes the player over (true when it did).
inline bool HandOverHeld(pl0000& p)
{
    constexpr int kActionPropWeapon = 269;
    if (Held(p, kHandButton) || Held(p, kFootButton))
        return false;
    if (p.mPendingMove != 0 && p.mPendingMoveArg == 1) {
        const int before = p.action;
        p.ContinueWeaponHold();
        return p.action != before;
    }
    if (p.carryState != 0) {
        p.SetPlayerAction(pl0000::kModeNormal, kActionPropWeapon, 2, 3);
        return true;
    }
    return false;
}

} // namespace form_step
