#pragma once
// The player's tutorial and intro words that room scripts set around their
// guided openings (32-bit, the two intro words float). Kept beside the
// player until its actions read them.

#include <cstdint>

struct cPlayerTutorialWords {
    float introWordA = 1.0f;
    float introWordB = 1.0f;
    std::int32_t introWordC = 0;
    std::int32_t tutorialGaugeWordB = 1;
    std::int32_t tutorialGaugeWordC = 1;
    std::int32_t guideWordA = 0;
    std::int32_t guideWordB = 0;
    std::int32_t drillWord = 0;
    std::int32_t tutorialMoveWordA = 0;
    std::int32_t tutorialMoveWordC = 0;
    // Flag 4 of the player, set by the opening's tower task.
    std::int32_t playerFlag4 = 0;
};

cPlayerTutorialWords& PlayerTutorialWords();

// The player's danger check (the guided opening turns it off).
inline std::int32_t PlayerDangerCheckOn = 1;
