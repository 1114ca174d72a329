#pragma once
// The eight selection types that synths and sequences share: all, the
// next in order, a shuffled order, weighted random, random without repeat,
// a switch on a game variable, a combo and a selector label.

#include "cue/AcbTables.h"

#include <cstdint>

enum eCueSelection : int {
    kSelectAll = 0, kSelectSequential = 1, kSelectShuffle = 2, kSelectRandom = 3, kSelectNoRepeat = 4,
    kSelectSwitch = 5, kSelectCombo = 6, kSelectSelector = 7,
};

// Where a selection that chooses nothing is logged.
enum eCueCancel : int { kCancelNone = 0, kCancelRandom = 1, kCancelSwitch = 2 };

struct CueSelectionState {
    std::int16_t index = -1;
    std::int16_t last = -1;
};

struct CueSelectionInput {
    int type = kSelectAll;
    std::uint32_t count = 0;
    AcbU16List values;
    bool synth = true;
    // Shuffle synths: the items and the copy behind them (4 bytes each),
    // rebuilt at the start of each cycle.
    const std::uint8_t* items = nullptr;
    std::uint8_t* shuffled = nullptr;
    float selectionValue = 0.0f;
    std::uint32_t comboMs = 0;
    std::int16_t loopBack = -1;
    std::uint64_t previousUs = 0, nowUs = 0;
    // Selector synths: the selector's name, the cue sheet whose string
    // values name the labels, and the label the player holds (-1 none).
    const char* selector = nullptr;
    const CriAtomTblCsb* sheet = nullptr;
    std::int32_t currentLabel = -1;
    // r(low, high), inclusive.
    std::int32_t (*random)(void* object, std::int32_t low, std::int32_t high) = nullptr;
    void* randomObject = nullptr;
};

// Output: the number of positions chosen into out (at most capacity);
// *cancel names the log of a selection that chose nothing.
std::uint32_t SelectItems(const CueSelectionInput& in, CueSelectionState& state, std::uint32_t* out,
                          std::uint32_t capacity, int* cancel);
