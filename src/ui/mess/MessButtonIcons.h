#pragma once
// The button icons of codes 0x8050-0x805E: one table for the game pad, one
// for the keyboard (whose rows may name the action whose bound key is shown).

#include <cstdint>

struct cMessIconRow {
    std::uint16_t set;
    std::uint8_t index;
    float widthAdjust;
    float heightAdjust;
    int action; // -1 none
};

constexpr int kMessIconRows = 15;
extern const cMessIconRow MessPadIcons[kMessIconRows];
extern const cMessIconRow MessKeyboardIcons[kMessIconRows];
