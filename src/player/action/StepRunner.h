#pragma once
// The step loop of the staged moves. A step either stays (the frame goes
// on after the steps), goes on to another step in the same frame, or
// leaves the action (the rest of the frame is skipped).

#include "player/action/MoveWords.h"
#include "player/pl0000.h"

#include <cstdint>

namespace own_moves {

enum class eFrame : std::uint8_t { kOn, kLeft };

// Go on with step n in the same frame (the code after the call in the
// current step still runs first).
class cStepGo {
public:
    cStepGo(pl0000& p, bool& again) : p_(p), again_(again) {}
    void operator()(int step) const
    {
        p_.step = step;
        again_ = true;
    }

private:
    pl0000& p_;
    bool& again_;
};

// Runs step(go) while a step asks to go on; kLeft as soon as one has left
// the action (the caller returns at once).
template <class Step>
[[nodiscard]] eFrame RunSteps(pl0000& p, Step&& step)
{
    bool again = true;
    const cStepGo go(p, again);
    while (again) {
        again = false;
        if (step(go) == eFrame::kLeft)
            return eFrame::kLeft;
    }
    return eFrame::kOn;
}

// The motion steps; at its end the action ends (EndAction 1) or, in the
// air, falls (parameter 2), and the frame is left.
inline eFrame EndAtMotionEnd(pl0000& p)
{
    if (p.UpdateActionMotion() == 0)
        return eFrame::kOn;
    move_words::EndOrFall(p, 1, 2);
    return eFrame::kLeft;
}

} // namespace own_moves
