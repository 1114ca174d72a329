/*
 * Drives the summoned form objects through the general cObj interface. A command indexes a row of
 * action, step and parameter, which goes to SetAction; the update calls then run the form's frame
 * and report from its motion. A missing or retired form is skipped, except that StartFormWalk
 * tests for null alone. ShowByStance keeps its fade in the caller's variable.
 */
#include "player/PlayerFormObject.h"

#include "obj/cObj.h"
#include "obj/cObjMot.h"

#include <algorithm>

namespace player_form {

namespace {

constexpr float kWalkGrowth = 1.6f;
constexpr float kBodyScale = 1.6f;
constexpr int kEndWindow = 2;

struct cCommandRow {
    std::int8_t action, step, parameter;
};
// Action, step and parameter per body command (revert and jump take
// theirs from the argument).
constexpr cCommandRow kBodyRows[] = {{1, 0, 0}, {1, 2, 0}, {1, 4, 0}, {2, 0, 0}, {3, 0, 0},
                                     {4, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}};
constexpr cCommandRow kFlightRows[] = {{1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};

bool Live(const cObj* form) { return form != nullptr && !form->IsRetired(); }

} // namespace

void StartFormWalk(cObj* form)
{
    if (form == nullptr)
        return;
    D3DXVECTOR4& s = form->Scale();
    // Multiplies the current scale, so calls add up: from 1.0 a second call gives 2.56.
    // SetBodyAction assigns its scale instead and can be repeated.
    s.x *= kWalkGrowth;
    s.y *= kWalkGrowth;
    s.z *= kWalkGrowth;
    form->SetAction(cObj::kModeNormal, 1, 2, 0);
}

void FormUpdate(cObj* form)
{
    if (Live(form))
        form->Update();
}

void SetBodyAction(cObj* form, eBodyCommand command, int arg)
{
    // The enum is unsigned, so this one upper bound keeps the index inside the ten rows.
    if (!Live(form) || command > kBodyCommand9)
        return;
    D3DXVECTOR4& s = form->Scale();
    s.x = s.y = s.z = kBodyScale;
    cCommandRow r = kBodyRows[command];
    if (command == kBodyRevert) {
        r.parameter = static_cast<std::int8_t>(arg != 0 ? 1 : 0);
    } else if (command == kBodyJump) {
        // The jump's row is 3, 0, 0. An arg of 1 makes it 3, 0, 1, an arg of 2 makes it 3, 2, 0
        // and an arg of 3 makes it 3, 0, 2; other values leave the row as it is.
        if (arg == 1)
            r.parameter = 1;
        else if (arg == 2)
            r.step = 2;
        else if (arg == 3)
            r.parameter = 2;
    }
    form->SetAction(cObj::kModeNormal, r.action, r.step, r.parameter);
}

cBodyReport UpdateBody(cObj* form)
{
    cBodyReport report;
    if (!Live(form))
        return report;
    // Runs before the motion is read, so the report tells of this frame and not the last. A form
    // that is no cObjMot is still updated but reports zeros.
    form->Update();
    if (auto* m = dynamic_cast<cObjMot*>(form)) {
        report.bodyMotionDone = m->motion.GetEnded() != 0 ? 1 : 0;
        report.bodyEndWindow = m->motion.seq.TestFlagA(kEndWindow) != 0 ? 1 : 0;
    }
    return report;
}

void SetFlightAction(cObj* form, eFlightCommand command, float pitch)
{
    if (!Live(form) || command > kFlightPull)
        return;
    // Only the pull writes the pitch; the other commands ignore the argument and keep the angle.
    if (command == kFlightPull)
        form->Angles().x = pitch;
    const cCommandRow& r = kFlightRows[command];
    form->SetAction(cObj::kModeNormal, r.action, r.step, r.parameter);
    if (command == kFlightHover)
        form->Activate();
}

void SetCurseAction(cObj* form, eCurseAction action)
{
    if (Live(form) && action <= kCurseSpecial)
        form->SetAction(cObj::kModeNormal, action, 0, 0);
}

std::int32_t UpdateCurse(cObj* form)
{
    if (!Live(form))
        return 0;
    form->Update();
    auto* m = dynamic_cast<cObjMot*>(form);
    return m != nullptr && m->motion.GetEnded() != 0 ? 1 : 0;
}

void ShowByStance(int stance, cObj* body, cObj* flight, cObj* curse, float& bodyFade)
{
    constexpr float kFadeIn = 0.1f, kFadeOut = 0.2f;
    // The clamps hold the fade in 0-1: leaving stance 1 at 0.5 gives 0.3, 0.1, then 0.
    bodyFade = stance == 1 ? std::min(1.0f, bodyFade + kFadeIn) : std::max(0.0f, bodyFade - kFadeOut);
    auto show = [](cObj* o, bool on) {
        if (!Live(o))
            return;
        if (on)
            o->Activate();
        else
            o->Deactivate();
    };
    show(body, bodyFade > 0.0f);
    show(flight, stance == 3);
    show(curse, stance == 4);
}

} // namespace player_form
