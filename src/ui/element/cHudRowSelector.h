#pragma once
// Two small element classes of the menu rooms: the two-item vertical
// selector (0x421: choice 1 the upper item, 0 the lower, moved by the held
// menu bits) and the placeholder (0x90000100: no layout, no frame work).

#include "ui/element/cHudWork.h"

class cHudRowSelector : public cHudWork {
public:
    static constexpr int kUpperPart = 100, kLowerPart = 101, kMarkerPart = 900, kCellPart = 910;

    int Start() override;
    void Update() override;
    int GetChoice() const { return choice; }

private:
    std::int32_t choice = 0;
};

class cHudPlaceholderWork : public cHudWork {
public:
    void Update() override {}
};
