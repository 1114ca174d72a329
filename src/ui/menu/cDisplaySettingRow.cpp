#include "ui/menu/cDisplaySettingRow.h"

#include "hw/os/DisplaySettings.h"
#include "ui/menu/MenuPageItem.h"

namespace {

using cRow = cDisplaySettingRow;

struct DisplayRowTable {
    int count;
    int cells[6];
};
// Rows 1, 9 and 10 have no cells: the mode count and the two choices.
constexpr DisplayRowTable kDisplayRowValues[cRow::kRows] = {
    {4, {122, 123, 124, 125}}, {0, {}}, {3, {89, 131, 90}}, {4, {91, 92, 93, 94}},
    {5, {95, 118, 119, 120, 121}}, {3, {91, 92, 93}}, {6, {98, 99, 100, 101, 102, 103}}, {3, {91, 92, 93}},
    {4, {95, 91, 92, 93}}, {2, {}}, {2, {}},
};
constexpr int kDisplayRowLabels[cRow::kRows] = {72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 83};

int ClampAdapterCount()
{
    const int n = GetAdapterCount();
    return n < 1 ? 1 : (n > cRow::kMaxAdapters ? cRow::kMaxAdapters : n);
}

} // namespace

void cDisplaySettingRow::Init(int row)
{
    setting = row < 0 || row >= kRows ? 0 : row;
    ReadValue();
}

void cDisplaySettingRow::ReadValue()
{
    cDisplaySettings live{};
    GetDisplaySettings(live);
    const int word = live.words[setting];
    value = IsSwitchRow(setting) != 0 ? (word == 0 ? 1 : 0) : word;
    changed = 0;
}

int cDisplaySettingRow::GetCount() const
{
    if (setting == kAdapter)
        return ClampAdapterCount();
    if (setting == kResolution) {
        cDisplaySettings live{};
        GetDisplaySettings(live);
        const int n = static_cast<int>(GetModeList(live.words[kDisplayAdapter]).size());
        return n < 1 ? 1 : n;
    }
    return kDisplayRowValues[setting].count;
}

int cDisplaySettingRow::StepValue(int delta)
{
    const int count = GetCount();
    int next = value + delta;
    next = next < 0 ? 0 : (next >= count ? count - 1 : next);
    if (next == value)
        return 0;
    value = next;
    changed = 1;
    return 1;
}

void cDisplaySettingRow::WriteValue() const
{
    switch (setting) {
    case kAdapter: {
        SetDisplayAdapter(value);
        cDisplaySettings live{};
        GetDisplaySettings(live);
        const int last = static_cast<int>(GetModeList(value).size()) - 1;
        if (live.words[kDisplayResolution] > last)
            SetDisplayResolution(last < 0 ? 0 : last);
        break;
    }
    case kResolution: SetDisplayResolution(value); break;
    case kWindowMode: SetDisplayMode(value); break;
    case kPreset: SetDisplayStoredOption(value); break;
    case kQualityA: SetDisplayAntialias(value); break;
    case kQualityB: SetDisplayMipBias(value); break;
    case kQualityC: SetDisplayTextureFilter(value); break;
    case kQualityD: SetDisplayShadowSize(value); break;
    case kQualityE: SetDisplayAoQuality(value); break;
    case kSwitchA: SetDisplayFilterSwitch(value == 0 ? 1 : 0); break;
    case kSwitchB: SetDisplayVSync(value == 0 ? 1 : 0); break;
    default: break;
    }
}

int cDisplaySettingRow::LabelCell(int row) { return row >= 0 && row < kRows ? kDisplayRowLabels[row] : 0; }

std::uint32_t cDisplaySettingRow::HelpMessage(int row)
{
    if (row < 0 || row >= kRows)
        return MenuPageItem::kNoMessage;
    // Row 10's help skips one message, as its label skips one cell.
    return 0x50000047u + static_cast<std::uint32_t>(row == kSwitchB ? 11 : row);
}

int cDisplaySettingRow::ValueCell(int row, int v)
{
    if (row < 0 || row >= kRows || v < 0 || v >= kDisplayRowValues[row].count || row == kResolution ||
        IsSwitchRow(row) != 0)
        return -1;
    return kDisplayRowValues[row].cells[v];
}
