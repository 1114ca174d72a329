#pragma once
// The display list: the eleven rows, the quality presets, the cursor that
// never rests on a dimmed row, and the video-memory meter (the cost of a
// settings record against the adapter's measured capacity).

#include "ui/menu/cDisplaySettingRow.h"

#include <cstdint>

class cDisplaySettingList {
public:
    static constexpr std::uint32_t kHudId = 0x60300170u;
    static constexpr int kRows = cDisplaySettingRow::kRows;
    static constexpr int kCostBase = 324, kCostPerMode = 5, kCostMax = 1024;
    using CapacityProbe = int (*)(int adapter);

    // Every row from the live settings, the capacity probed.
    void Init();
    void ReadAll();
    void WriteAll() const;
    int AnyChanged() const;
    void ClearChanged();
    cDisplaySettingRow& Row(int row) { return rows[Clamp(row)]; }
    const cDisplaySettingRow& Row(int row) const { return rows[Clamp(row)]; }

    // Rows 4-8 are dimmed unless the preset row shows the custom preset.
    int IsDimmed(int row) const;
    // A preset's values into rows 4-8 and the switch-A row, written live
    // and marked changed; nothing for the custom preset.
    void ApplyPreset(int preset);
    // The row the cursor lands on moving from `from` by `delta` (-1 / +1),
    // dimmed rows skipped; `from` when there is none.
    int MoveCursor(int from, int delta) const;
    // The row a dimmed row gives way to: 3 from above, else 9.
    int Undimmed(int row, int fromAbove) const;

    // The cost of the shown values, `editRow` taking `candidate` when it is
    // a row; at most kCostMax.
    int Cost(int editRow = -1, int candidate = 0) const;
    // The cost of a stored record (the switch word stored, not shown).
    static int CostOf(const std::int32_t (&words)[14]);
    void ProbeCapacity(int adapter);
    int GetCapacity() const { return capacity; }
    // cost / capacity clamped to 0..1; 0 when the probe failed.
    float Fill(int cost) const;
    static void SetCapacityProbe(CapacityProbe probe);

private:
    static int Clamp(int row) { return row < 0 ? 0 : (row >= kRows ? kRows - 1 : row); }

    cDisplaySettingRow rows[kRows];
    std::int32_t capacity = 0;
};
