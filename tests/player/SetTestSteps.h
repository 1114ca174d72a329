#pragma once
// Steps the weapon-set tests share.

#include "player/pl0000.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace player_test {

// The player's action, parameter and step, for failure messages.
inline std::string ActionWhere(const pl0000& p)
{
    return "action " + std::to_string(p.action) + " p" + std::to_string(p.parameter) + " step " +
           std::to_string(p.step);
}

// From a fresh string, a press of `hand` into `action`; then the frames (at
// most `limit`) the action lasts with the stick at rest (frames[0]) and
// pushed (frames[1]). Each run leaves the action.
template <class Fixture>
void FramesOfHitByStick(Fixture& t, int action, int limit, std::uint32_t hand, int (&frames)[2])
{
    for (int pushed = 0; pushed < 2; ++pushed) {
        // A fresh string (a press after the last delay window would take
        // the delayed column).
        t.p->ResetCombo(0);
        t.p->EndAction(0);
        t.Frame();
        t.Frame(hand);
        ASSERT_EQ(t.p->action, action) << ActionWhere(*t.p);
        int f = 0;
        for (; f < limit && t.p->action == action; ++f)
            t.Frame(0, pushed != 0 ? 1000.0f : 0.0f);
        frames[pushed] = f;
        EXPECT_NE(t.p->action, action);
    }
}

} // namespace player_test
