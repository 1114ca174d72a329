/*
 * Handles the display setting rows as one list: it loads and stores them, applies presets, steers
 * the cursor around dimmed rows and estimates the settings' cost against the probed video memory.
 * Init sets up the rows and then the capacity. Switch rows show the inverse of their stored word,
 * which both ApplyPreset and Cost have to allow for.
 */
#include "ui/menu/cDisplaySettingList.h"

#include "hw/graphic/HwGraphicDevice.h"
#include "hw/os/DisplaySettings.h"

namespace {

using cRow = cDisplaySettingRow;

constexpr int kCostW[] = {100, 75, 50};
constexpr int kCostA[] = {30, 60, 90, 110, 170};
constexpr int kCostB[] = {20, 30, 50};
constexpr int kCostC[] = {35, 40, 45, 50, 55, 60};
constexpr int kCostD[] = {20, 40, 140};
constexpr int kCostE[] = {0, 25, 35, 50};
constexpr int kCostS[] = {30, 50};

// Rows 4-8 and the stored word of row 9 for presets 0-2.
constexpr int kDisplayPresets[3][6] = {{0, 0, 0, 0, 0, 0}, {3, 1, 1, 1, 0, 1}, {4, 2, 5, 2, 0, 1}};

template <int N> int CostAt(const int (&table)[N], int index)
{
    // An index outside the table adds nothing to the cost.
    return index >= 0 && index < N ? table[index] : 0;
}

int DefaultCapacityProbe(int adapter)
{
    Hw::ProbeVideoMemory(static_cast<UINT>(adapter < 0 ? 0 : adapter));
    return Hw::GetVideoMemoryMiB();
}

cDisplaySettingList::CapacityProbe gDisplayCapacityProbe = DefaultCapacityProbe;

} // namespace

void cDisplaySettingList::SetCapacityProbe(CapacityProbe probe)
{
    gDisplayCapacityProbe = probe != nullptr ? probe : DefaultCapacityProbe;
}

void cDisplaySettingList::Init()
{
    for (int r = 0; r < kRows; ++r)
        rows[r].Init(r);
    // Has to follow the loop, since the adapter to probe is read from a row.
    ProbeCapacity(rows[cRow::kAdapter].GetValue());
}

void cDisplaySettingList::ReadAll()
{
    for (cRow& row : rows)
        row.ReadValue();
}

void cDisplaySettingList::WriteAll() const
{
    for (const cRow& row : rows)
        row.WriteValue();
}

int cDisplaySettingList::AnyChanged() const
{
    for (const cRow& row : rows)
        if (row.IsChanged() != 0)
            return 1;
    return 0;
}

void cDisplaySettingList::ClearChanged()
{
    for (cRow& row : rows)
        row.ClearChanged();
}

int cDisplaySettingList::IsDimmed(int row) const
{
    // The quality rows can be chosen only under the custom preset; under the others the preset
    // decides them.
    return row >= cRow::kQualityA && row <= cRow::kQualityE &&
                   rows[cRow::kPreset].GetValue() != cRow::kCustomPreset
               ? 1
               : 0;
}

void cDisplaySettingList::ApplyPreset(int preset)
{
    if (preset < 0 || preset >= 3)
        return;
    for (int i = 0; i < 5; ++i) {
        cRow& row = rows[cRow::kQualityA + i];
        // Compared before SetValue, while the row still holds the old value, so only rows that
        // really differ are marked. Each value is also written straight away, without waiting for
        // WriteAll.
        if (row.GetValue() != kDisplayPresets[preset][i])
            row.MarkChanged();
        row.SetValue(kDisplayPresets[preset][i]);
        row.WriteValue();
    }
    cRow& sw = rows[cRow::kSwitchA];
    // The table holds the stored word and the row shows its inverse: preset 1 stores 1, so the row
    // is set to 0.
    const int shown = kDisplayPresets[preset][5] == 0 ? 1 : 0;
    if (sw.GetValue() != shown)
        sw.MarkChanged();
    sw.SetValue(shown);
    sw.WriteValue();
}

int cDisplaySettingList::Undimmed(int row, int fromAbove) const
{
    if (IsDimmed(row) == 0)
        return row;
    return fromAbove != 0 ? cRow::kPreset : cRow::kSwitchA;
}

int cDisplaySettingList::MoveCursor(int from, int delta) const
{
    // Only the sign of delta counts, and 0 moves down. Under a fixed preset, moving up from row 9
    // passes 8 to 4 and lands on 3. Running off either end returns the starting row, so the cursor
    // does not wrap.
    int row = Clamp(from) + (delta < 0 ? -1 : 1);
    while (row >= 0 && row < kRows && IsDimmed(row) != 0)
        row += delta < 0 ? -1 : 1;
    return row >= 0 && row < kRows ? row : Clamp(from);
}

int cDisplaySettingList::CostOf(const std::int32_t (&w)[14])
{
    // Preset 2 gives the words 4, 2, 5, 2, 0 and 1 for rows 4 to 9, which add 170 + 50 + 60 + 140
    // + 0 + 50 = 470 to the base, mode and w[2] costs.
    const int cost = kCostBase + kCostPerMode * (w[1] < 0 ? 0 : w[1]) + CostAt(kCostW, w[2]) + CostAt(kCostA, w[4]) +
                     CostAt(kCostB, w[5]) + CostAt(kCostC, w[6]) + CostAt(kCostD, w[7]) + CostAt(kCostE, w[8]) +
                     CostAt(kCostS, w[9]);
    return cost > kCostMax ? kCostMax : cost;
}

int cDisplaySettingList::Cost(int editRow, int candidate) const
{
    std::int32_t words[14] = {};
    for (int r = 0; r < kRows; ++r) {
        // The candidate stands in for the edited row's value, so a choice can be priced without
        // changing the row.
        const int v = r == editRow ? candidate : rows[r].GetValue();
        words[r] = cRow::IsSwitchRow(r) != 0 ? (v == 0 ? 1 : 0) : v;
    }
    return CostOf(words);
}

void cDisplaySettingList::ProbeCapacity(int adapter)
{
    const int mib = gDisplayCapacityProbe(adapter);
    // A failed or negative probe becomes 0, for which Fill returns an empty bar instead of
    // dividing by it.
    capacity = mib > 0 ? mib : 0;
}

float cDisplaySettingList::Fill(int cost) const
{
    if (capacity <= 0)
        return 0.0f;
    const float f = static_cast<float>(cost) / static_cast<float>(capacity);
    // A cost of 512 against 2048 gives 0.25; anything above the capacity stays at 1.
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}
