#pragma once
// What room 0x120's scripts give and ask of em0070. Least form until the
// class exists: the words of the one agora em0070, set and read here (tests
// raise the reports); each operation logs.

#include <cstdint>

class cObj;

struct cEm0070Words {
    std::int32_t reinforce[2] = {0, 0};
    std::int32_t drop[2] = {0, 0};
    std::int32_t callForHelp = 0; // its report: it calls for help
    std::int32_t arrived = 0;     // its report: the reinforcement run ended
    std::int32_t dropped = 0;     // drop operations run
};

cEm0070Words& Em0070Words();
void Em0070Drop(cObj* enemy);
void Em0070Reinforce(cObj* enemy);
void Em0070Return(cObj* enemy);
// em0074: its drop word.
void Em0074SetDrop(cObj* enemy, int value);
void ResetEm0070Words();
// em0070: a one-kill taken, reported with its pose (OneKillReport).
void Em0070OneKill(cObj* enemy);
