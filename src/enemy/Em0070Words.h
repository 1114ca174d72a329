#pragma once
// The em0070's hold of the companion: the counts of its bites and takes
// (the room scripts work on the class's own words and calls).

#include <cstdint>

class cObj;

struct cEm0070Words {
    std::int32_t bites = 0;       // frames it held the companion in its jaws
    std::int32_t takes = 0;       // times it took her
    std::int32_t seizes = 0;      // times it seized her onto its bone 6
};

cEm0070Words& Em0070Words();
void ResetEm0070Words();
// em0070 holding the companion: her bitten word for this frame, and the
// take into its jaws (queued; she applies both as her update starts). The
// enemy's own hold word (mHolding) is the "jaws open" report she reads.
void Em0070Bite(cObj* enemy, cObj* companion);
void Em0070Take(cObj* enemy, cObj* companion, int secondPose);
// em0070 seizing the companion (queued: she takes the enemy's bone 6 at her
// update and tells it back as its held companion).
void Em0070Seize(cObj* enemy, cObj* companion);
// em0070: a one-kill taken, reported with its pose (OneKillReport).
void Em0070OneKill(cObj* enemy);
