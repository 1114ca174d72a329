/*
 * Edits the key bindings held by the input mapper and tracks, per slot, which were changed and
 * which clash. The codes live in the mapper alone; the rows supply the button to look up and store
 * the style bits. Assign and Clear write the mapper first and then call RecheckConflicts, because
 * one edit can create or resolve a clash in any other row.
 */
#include "ui/menu/cKeyBindingList.h"

#include "hw/input/cInputMapper.h"
#include "ui/menu/KeyNameTable.h"

// The mapper is held by reference and must outlive the list.
cKeyBindingList::cKeyBindingList(cInputMapper& m) : mapper(m) { Init(); }

void cKeyBindingList::Init()
{
    for (int r = 0; r < kRows; ++r)
        rows[r].Init(r);
}

int cKeyBindingList::Binding(int row, int column) const
{
    // Row 0 is the slider and has no button, so it reads as unbound like an index out of range.
    if (row <= 0 || row >= kRows || column < 0 || column >= kColumns)
        return KeyNameTable::kNoKey;
    return mapper.GetBinding(rows[row].GetButton(), column);
}

void cKeyBindingList::Assign(int row, int column, int code)
{
    if (row <= 0 || row >= kRows || column < 0 || column >= kColumns)
        return;
    mapper.SetBinding(rows[row].GetButton(), column, SanitizeBinding(code));
    rows[row].SetStyleBits(column, cKeyBindingRow::kChanged, 1);
    RecheckConflicts();
}

void cKeyBindingList::Clear(int row)
{
    if (row <= 0 || row >= kRows)
        return;
    for (int c = 0; c < kColumns; ++c) {
        // An empty slot is skipped so that it is not marked as changed.
        if (Binding(row, c) == KeyNameTable::kNoKey)
            continue;
        mapper.SetBinding(rows[row].GetButton(), c, KeyNameTable::kNoKey);
        rows[row].SetStyleBits(c, cKeyBindingRow::kChanged, 1);
    }
    RecheckConflicts();
}

void cKeyBindingList::RecheckConflicts()
{
    // Per code, how many slots of rows 1-25 hold it; a slot conflicts when
    // more slots hold its code than its own row does.
    constexpr int kCodes = 256;
    // Rows 1-25 with two slots give at most 50 uses, which fits a byte.
    std::uint8_t uses[kCodes] = {};
    int codes[kRows][kColumns] = {};
    for (int r = 1; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int code = Binding(r, c);
            // A code outside 0..255 is treated as unbound, which keeps the index into uses in
            // range.
            codes[r][c] = code >= 0 && code < kCodes ? code : KeyNameTable::kNoKey;
            if (codes[r][c] != KeyNameTable::kNoKey)
                ++uses[codes[r][c]];
        }
    for (int r = 1; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int code = codes[r][c];
            int own = 0;
            for (int k = 0; k < kColumns; ++k)
                own += codes[r][k] == code ? 1 : 0;
            // Code 30 in both slots of row 3 gives 2 uses against 2 own, no conflict; once more in
            // row 7 makes 3 against 2 and 1, and all three slots are marked.
            const int conflict = code != KeyNameTable::kNoKey && uses[code] > own ? 1 : 0;
            rows[r].SetStyleBits(c, cKeyBindingRow::kConflict, conflict);
        }
}

int cKeyBindingList::AnyChanged() const
{
    for (const cKeyBindingRow& row : rows)
        for (int c = 0; c < kColumns; ++c)
            if ((row.GetStyle(c) & cKeyBindingRow::kChanged) != 0)
                return 1;
    return 0;
}

int cKeyBindingList::AnyConflict() const
{
    // This reads the stored marks, so it is as current as the last RecheckConflicts.
    for (const cKeyBindingRow& row : rows)
        for (int c = 0; c < kColumns; ++c)
            if ((row.GetStyle(c) & cKeyBindingRow::kConflict) != 0)
                return 1;
    return 0;
}

int cKeyBindingList::AllBound() const
{
    // Row 0 is left out because it always reads as unbound and would fail the test.
    for (int r = 1; r < kRows; ++r)
        if (Binding(r, 0) == KeyNameTable::kNoKey && Binding(r, 1) == KeyNameTable::kNoKey)
            return 0;
    return 1;
}

void cKeyBindingList::ClearStyles()
{
    // Conflict marks go too, so AnyConflict answers 0 until the next recheck.
    for (cKeyBindingRow& row : rows)
        row.ClearStyles();
}
