#pragma once
// One row of the display list: its setting word, the value it shows, the
// number of values (the adapter's mode count for the resolution row) and
// whether it changed in this visit. The switch rows show the stored word
// inverted.

#include <cstdint>

class cDisplaySettingRow {
public:
    static constexpr std::uint32_t kHudId = 0x60300171u;
    static constexpr int kRows = 11;
    enum eRow : int {
        kAdapter, kResolution, kWindowMode, kPreset, kQualityA, kQualityB, kQualityC, kQualityD, kQualityE,
        kSwitchA, kSwitchB
    };
    static constexpr int kCustomPreset = 3;
    static constexpr int kMaxAdapters = 4;

    void Init(int setting);
    // The value from the live display settings; not changed.
    void ReadValue();
    // The shown value into the live settings (switch rows inverted; the
    // adapter clamps the resolution to its last mode).
    void WriteValue() const;
    // Within 0 .. count - 1; marks the row changed when it moved. 1 moved.
    int StepValue(int delta);
    void SetValue(int v) { value = v; }

    int GetSetting() const { return setting; }
    int GetValue() const { return value; }
    int GetCount() const;
    int IsChanged() const { return changed; }
    void MarkChanged() { changed = 1; }
    void ClearChanged() { changed = 0; }
    int HasLower() const { return value > 0 ? 1 : 0; }
    int HasHigher() const { return value + 1 < GetCount() ? 1 : 0; }
    // The label and help message of a row (0 / kNoMessage outside 0..10).
    static int LabelCell(int row);
    static std::uint32_t HelpMessage(int row);
    // The value cell on part 801 (-1 for the resolution and switch rows or
    // a value off the table).
    static int ValueCell(int row, int value);
    static int IsSwitchRow(int row) { return row == kSwitchA || row == kSwitchB ? 1 : 0; }

private:
    std::int32_t setting = 0;
    std::int32_t value = 0;
    std::int32_t changed = 0;
};
