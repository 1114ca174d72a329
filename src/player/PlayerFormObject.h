#pragma once
// What the player asks of its summoned form objects until their own classes
// exist: the body form (pl0001), the flight form (pl0002) and the curse
// creature (pl0035): their commands, their frame and what they report of it.

#include <cstdint>

class cObj;

namespace player_form {

// The form grows to 1.6 times its size and walks (its action 1, step 2).
void StartFormWalk(cObj* form);
// The form's own frame (nothing for a missing form).
void FormUpdate(cObj* form);

// The body form's commands.
enum eBodyCommand : std::uint8_t {
    kBodyAppear,
    kBodyRun,
    kBodyTurnAbout,
    kBodyRevert,
    kBodyJump,
    kBodyLand,
    kBodyCommand6,
    kBodyCommand7,
    kBodyCommand8,
    kBodyCommand9,
};
// Scale 1.6 on all axes and the command's action, step and parameter; the
// revert takes its flag and the jump its kind in arg.
void SetBodyAction(cObj* form, eBodyCommand command, int arg = 0);

// What the body form reports of its frame; cleared at each update.
struct cBodyReport {
    // Its motion ended in this frame.
    std::int32_t bodyMotionDone = 0;
    // Its motion's window A2 is open.
    std::int32_t bodyEndWindow = 0;
};
// The body form's frame and its report (nothing to report without it).
cBodyReport UpdateBody(cObj* form);

// The flight form's commands; the pull takes its pitch.
enum eFlightCommand : std::uint8_t { kFlightTakeOff, kFlightHover, kFlightDiveStart, kFlightDiveEnd, kFlightDrop,
                                     kFlightRise, kFlightPull };
void SetFlightAction(cObj* form, eFlightCommand command, float pitch = 0.0f);

// The curse creature's actions (each at step 0, parameter 0).
enum eCurseAction : std::uint8_t { kCurseStand, kCurseWalk, kCurseRun, kCurseHop, kCurseSpecial };
void SetCurseAction(cObj* form, eCurseAction action);
// The creature's frame; answers its curseMotionDone (its motion ended).
std::int32_t UpdateCurse(cObj* form);

// After the actions, the forms shown by the frame's stance (1 body, 3 flight,
// 4 curse): the body fades in by 0.1 a frame and out by 0.2 (bodyFade, the
// share of the player's alpha it is drawn with), the flight object and the
// curse creature are active only in their stance.
void ShowByStance(int stance, cObj* body, cObj* flight, cObj* curse, float& bodyFade);

} // namespace player_form
