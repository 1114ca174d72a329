#pragma once
// The player as the progress record sees it in the tests: alive, its gauge
// never blocked, its bonus never suppressed, items and counters ignored.

#include "state/ProgressPlayer.h"

class cOpenProgressPlayer final : public cProgressPlayer {
public:
    int Vitality() const override { return vitality; }
    bool GaugeBlocked() const override { return false; }
    bool BonusSuppressed() const override { return false; }
    void NoteCounterChanged() override {}
    void ApplyItem(int, int) override {}

    int vitality = 1000;
};
