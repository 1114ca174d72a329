#pragma once
// What room 0x120's scripts give and ask of em0070: the words of the one
// agora em0070, set and read here (tests raise the reports); each operation
// logs, and on an em0070 body runs the class's own (Em0070Drop and
// Em0074SetDrop BreakAllArmour, Em0070Reinforce BeginAction31, Em0070Return
// ReturnToIdle).

#include <cstdint>

class cObj;

struct cEm0070Words {
    std::int32_t reinforce[2] = {0, 0};
    std::int32_t drop[2] = {0, 0};
    std::int32_t callForHelp = 0; // its report: it calls for help
    std::int32_t arrived = 0;     // its report: the reinforcement run ended
    std::int32_t dropped = 0;     // drop operations run
    std::int32_t bites = 0;       // frames it held the companion in its jaws
    std::int32_t takes = 0;       // times it took her
};

cEm0070Words& Em0070Words();
void Em0070Drop(cObj* enemy);
void Em0070Reinforce(cObj* enemy);
void Em0070Return(cObj* enemy);
// em0074: its drop word.
void Em0074SetDrop(cObj* enemy, int value);
void ResetEm0070Words();
// em0070 holding the companion: her bitten word for this frame, and the
// take into its jaws (queued; she applies both as her update starts). The
// enemy's own hold word (mHolding) is the "jaws open" report she reads.
void Em0070Bite(cObj* enemy, cObj* companion);
void Em0070Take(cObj* enemy, cObj* companion, int secondPose);
// em0070: a one-kill taken, reported with its pose (OneKillReport).
void Em0070OneKill(cObj* enemy);
