#pragma once
// The player's per-frame request words: actions raise them during the
// dispatcher, the same frame's post-update consumes them and the next
// update clears the whole block (one assignment) before the dispatcher.
// Words that must outlive a frame stay outside it.

#include "player/PlayerMoveFlags.h"

#include <cstdint>

struct cPlayerFrameWords {
    std::int32_t actionBusy = 0;
    std::int32_t skipHitCheck = 0;
    std::int32_t hurtFlag = 0;
    // Raised by the checks and actions in which an interaction may start.
    std::int32_t interactWindow = 0;
    std::int32_t formDisplay = 0;
    std::int32_t weaponHide[2] = {};
    std::int32_t noPartnerDisplay = 0;
    std::int32_t provoke = 0;
    std::int32_t intentBackFlick = 0;
    std::int32_t intentRepeatFlick = 0;
    std::int32_t intentSpin = 0;
    std::int32_t intentRise = 0;
    std::int32_t intentAway = 0;
    std::int32_t intentToward = 0;
    std::int32_t intentAirDive = 0;
    std::int32_t lockWord = 0;
    std::int32_t lockPressed = 0;
    std::int32_t comboInWindow = 0;
    std::int32_t actionFlags[4] = {};
    // Raised by actions (tests use it to follow a request through a frame).
    std::int32_t request = 0;
    cPlayerMoveFlags moves;
};

// The buffered-press windows of logical buttons 0, 1 and 8 and the fourth
// one of button 2, with their one-frame lengths.
struct cPlayerInputWindows {
    static constexpr std::int32_t kDefaultLength[3] = {10, 10, 15};
    std::int32_t window[4] = {};
    std::int32_t length[3] = {10, 10, 15};
    void ResetLengths()
    {
        for (int i = 0; i < 3; ++i)
            length[i] = kDefaultLength[i];
    }
};
