#pragma once
// The combo tree and the move table. A press walks the tree from the
// current node by its column (hand, paused hand, foot, paused foot); the
// cell's move code (4 x node + column) plus the air half (64), the hand
// block and the foot block is the move index, and the move table turns a
// move index into an action, a step and a parameter. The table is built
// at compile time from the per-weapon hand and foot tables.

#include <array>
#include <cstdint>

struct cComboCell {
    std::int32_t next;
    std::int32_t moveCode;
};

struct PlayerComboTree {
    static constexpr int kNodes = 16;
    static constexpr int kColumns = 4;
    // Node n column c: next node (0 ends the string), move code 4n + c.
    static const cComboCell& Cell(unsigned node, int column);
};

struct cPlayerMove {
    std::int16_t action = -1;  // -1: no entry
    std::int8_t step = 0;
    std::int8_t parameter = 0;
    // The cell keeps the player's current action parameter.
    bool keepParameter = false;
    constexpr bool Present() const { return action >= 0; }
};

struct PlayerMoveTable {
    static constexpr int kIndices = 5245;
    static constexpr int kAirHalf = 64;
    static constexpr int kFootBlockSpan = 128;
    static constexpr int kOwnTableBlock = 5120;
    // The cell of a move index; an empty cell outside 0-5244.
    static const cPlayerMove& At(int index)
    {
        return index >= 0 && index < kIndices ? cells[static_cast<std::size_t>(index)] : kEmpty;
    }
    static const std::array<cPlayerMove, kIndices>& Cells() { return cells; }

    static constexpr cPlayerMove kEmpty{};
    static const std::array<cPlayerMove, kIndices> cells;
};
