#pragma once
// The key configuration list: the 26 rows over the mapper's bindings
// (slots 0 and 1 of each row's button), assigning and clearing keys, and
// the conflict recheck that marks every slot whose key another row uses.

#include "ui/menu/cKeyBindingRow.h"

#include <cstdint>

class cInputMapper;

class cKeyBindingList {
public:
    static constexpr std::uint32_t kHudId = 0x60300180u;
    static constexpr int kRows = cKeyBindingRow::kRows, kColumns = cKeyBindingRow::kColumns;

    explicit cKeyBindingList(cInputMapper& mapper);
    void Init();
    cKeyBindingRow& Row(int row) { return rows[Clamp(row)]; }
    const cKeyBindingRow& Row(int row) const { return rows[Clamp(row)]; }
    // The row's binding in a column; 205 for row 0 or out of range.
    int Binding(int row, int column) const;
    // The code written (sanitised) into the row's button and column, the
    // slot marked changed, then the conflicts rechecked.
    void Assign(int row, int column, int code);
    // Both bound slots of the row emptied and marked changed; rechecked.
    void Clear(int row);
    // Rows 1-25: a bound slot whose code stands in another row's slot is
    // conflicting, every other slot is not.
    void RecheckConflicts();
    int AnyChanged() const;
    int AnyConflict() const;
    // Every row's button keeps at least one bound slot.
    int AllBound() const;
    void ClearStyles();

private:
    static int Clamp(int row) { return row < 0 ? 0 : (row >= kRows ? kRows - 1 : row); }

    cInputMapper& mapper;
    cKeyBindingRow rows[kRows];
};
