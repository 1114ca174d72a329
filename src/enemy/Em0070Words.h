#pragma once
// What room 0x120's scripts give and ask of em0070 and em0030. Least form
// until the classes exist: the words of the one agora em0070 and the
// effect words of the train's em0030 actors, set and read here (tests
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
// em0030: its effect word (kept for three actors).
int Em0030EffectWord(cObj* enemy);
void Em0030SetEffectWord(cObj* enemy, int value);
void ResetEm0070Words();
// em0070: a one-kill taken, reported with its pose (OneKillReport).
void Em0070OneKill(cObj* enemy);
