/*
 * Shows play records as rows of icon, score and time, in a 14-row list and a 19-row board that
 * share one row class. The mode has to be set before the records, because icons are picked with it
 * when a record is set. Both containers create their rows hidden and close them in OnClose; a row
 * that could not be created stays null and is skipped. Times are counted in frames at 60 per
 * second, and numbers are clamped to the digits available.
 */
#include "ui/element/cHudRecordList.h"

#include "hw/debug/HwDebug.h"
#include "ui/RecordIconPattern.h"
#include "ui/element/HudWorkManager.h"

#include <algorithm>

namespace {

constexpr int kRecordIconPart = 100, kRecordMarkerOffset = 10;
constexpr int kRecordScoreParts[7] = {118, 119, 120, 121, 122, 123, 124};
constexpr int kRecordHourParts[2] = {141, 140}, kRecordMinuteParts[2] = {143, 142}, kRecordSecondParts[2] = {145, 144},
              kRecordHundredthParts[2] = {147, 146};
constexpr int kTotalScoreParts[9] = {120, 121, 122, 123, 124, 125, 126, 127, 128};
constexpr int kListFirstPart = 10, kBoardFirstPart = 20, kBoardFramePart = 10;
constexpr int kFramesPerMinute = 3600, kFramesPerHour = 216000;

void ShowRecordDigits(cHudWork* w, int value, const int* parts, int count)
{
    // Negative values become 0 first, since the cast to unsigned would turn -1 into a huge number.
    w->ShowNumber(static_cast<std::uint32_t>(std::max(value, 0)), 1, parts, count);
}

void LogBadRow(std::int32_t& logged, const char* owner, int i)
{
    // The flag belongs to the calling element, so each one logs its first bad row and then stays
    // quiet until its Start clears the flag.
    if (logged != 0)
        return;
    logged = 1;
    HwDebugPrint("%s: record row %d outside the table", owner, i);
}

} // namespace

int cHudRecordRow::Start()
{
    marker = nullptr;
    shownScore = lastScore = 0;
    mode = 3;
    return cHudBasicWork::Start();
}

void cHudRecordRow::OnClose()
{
    HudCloseHeld(marker);
}

void cHudRecordRow::ShowScore(int score)
{
    // The row's id decides the width: the total row has seven digits and the others six, so
    // 1234567 shows as 999999 on an ordinary row. lastScore keeps the value from before the clamp.
    const int wide = GetHudId() == kTotalRowId ? 1 : 0;
    shownScore = std::min(std::max(score, 0), wide != 0 ? 9999999 : 999999);
    ShowRecordDigits(this, shownScore, kRecordScoreParts, wide != 0 ? 7 : 6);
}

void cHudRecordRow::SetRecord(const cHudRecord& record)
{
    const int iconSet = GetHudId() == kBoardRowId || GetHudId() == kTotalRowId ? 1 : 0;
    const RecordIconPattern::cIcon icon = RecordIconPattern::Get(record.type, iconSet, mode);
    SetPartPattern(kRecordIconPart, icon.pattern, icon.cell, 1, 0);
    // Types 7 and 8 carry a separate marker element. Its layer and position are copied from the
    // row here, and SetVisible and SetPosition have to pass their changes on to it.
    if (record.type == 7 || record.type == 8) {
        if (marker == nullptr)
            marker = HudWorkManager::Create(kMarkerId, GetPriority() + kRecordMarkerOffset, -1);
        if (marker != nullptr) {
            marker->SetLayer(GetLayer());
            marker->SetPartPosition(1, *GetPartPosition(1));
        }
    } else {
        HudCloseHeld(marker);
    }
    lastScore = record.score;
    ShowScore(record.score);
    const int t = std::max(record.time, 0);
    // Only the total row shows hours. 250000 frames give 1 hour, 9 minutes and 26 seconds; from
    // 100 hours on, the hours hold at 99 while minutes and seconds keep wrapping.
    if (GetHudId() == kTotalRowId) {
        ShowRecordDigits(this, std::min(t / kFramesPerHour, 99), kRecordHourParts, 2);
        ShowRecordDigits(this, (t / kFramesPerMinute) % 60, kRecordMinuteParts, 2);
        ShowRecordDigits(this, (t / 60) % 60, kRecordSecondParts, 2);
        return;
    }
    int minutes = t / kFramesPerMinute, seconds = (t / 60) % 60;
    // Without hours, anything past 99 minutes is pinned at 99:59; 360000 frames, exactly 100
    // minutes, would read 99:00 if only the minutes were clamped.
    if (minutes > 99) {
        minutes = 99;
        seconds = 59;
    }
    ShowRecordDigits(this, minutes, kRecordMinuteParts, 2);
    ShowRecordDigits(this, seconds, kRecordSecondParts, 2);
}

void cHudRecordRow::SetVisible(int visible)
{
    SetPartVisible(1, visible, 1);
    if (marker != nullptr)
        marker->SetPartVisible(1, visible, 1);
    if (visible != 0)
        ShowScore(lastScore);
}

void cHudRecordRow::SetPosition(const D3DXVECTOR4& position)
{
    SetPartPosition(1, position);
    if (marker != nullptr)
        marker->SetPartPosition(1, position);
}

void cHudRecordTotal::SetTotal(int time, int score)
{
    const int t = std::max(time, 0);
    ShowRecordDigits(this, std::min(t / kFramesPerHour, 99), kRecordHourParts, 2);
    ShowRecordDigits(this, (t / kFramesPerMinute) % 60, kRecordMinuteParts, 2);
    ShowRecordDigits(this, (t / 60) % 60, kRecordSecondParts, 2);
    // Multiplying before dividing keeps the fraction: 45 leftover frames give 75 hundredths, and
    // the highest value, from 59 frames, is 98.
    ShowRecordDigits(this, (t % 60) * 100 / 60, kRecordHundredthParts, 2);
    ShowRecordDigits(this, std::min(score, 999999999), kTotalScoreParts, 9);
}

int cHudRecordList::Start()
{
    const int started = cHudBasicWork::Start();
    for (int i = 0; i < kRows; ++i)
        SetPartVisible(kListFirstPart + i, 0, 1);
    PlayAll(kPlay);
    mode = 3;
    header = headerPair = nullptr;
    total = nullptr;
    badRowLogged = 0;
    return started;
}

void cHudRecordList::OnOpen()
{
    for (int i = 0; i < kRows; ++i) {
        rows[i] = dynamic_cast<cHudRecordRow*>(HudWorkManager::Create(cHudRecordRow::kHudId, GetPriority() + 1, -1));
        if (rows[i] == nullptr)
            continue;
        rows[i]->SetPosition(*GetPartPosition(kListFirstPart + i));
        rows[i]->SetVisible(0);
    }
}

void cHudRecordList::OnClose()
{
    for (cHudRecordRow*& row : rows)
        HudCloseHeld(row);
    HudCloseHeld(header);
    HudCloseHeld(headerPair);
    HudCloseHeld(total);
}

void cHudRecordList::SetCount(int n)
{
    // All row elements are hidden here while only the first n list parts are shown, so this comes
    // before SetRow, which makes its own row visible again.
    for (int i = 0; i < kRows; ++i) {
        if (rows[i] != nullptr)
            rows[i]->SetVisible(0);
        SetPartVisible(kListFirstPart + i, i < n ? 1 : 0, 1);
    }
}

void cHudRecordList::SetRow(const cHudRecord& record, int i)
{
    if (i < 0 || i >= kRows) {
        LogBadRow(badRowLogged, "cHudRecordList", i);
        return;
    }
    if (rows[i] == nullptr)
        return;
    rows[i]->SetRecord(record);
    rows[i]->SetVisible(1);
}

void cHudRecordList::SetHeader(int stage, int cell, int kindCell)
{
    // Both header elements are created on the first call and reused. The label is picked with the
    // list's current mode, so a later SetMode shows only after another SetHeader.
    if (header == nullptr)
        header = HudWorkManager::Create(kHeaderId, GetPriority() - 2, -1);
    if (headerPair == nullptr)
        headerPair = HudWorkManager::Create(kHeaderPairId, GetPriority() - 1, -1);
    if (header == nullptr)
        return;
    const RecordIconPattern::cIcon label = RecordIconPattern::Get(stage, 0, mode);
    header->SetPartPattern(10, label.pattern, label.cell, 1, 0);
    header->SetPartCell(30, kindCell, 1, 0);
    header->SetPartVisible(30, cell != 18 ? 1 : 0, 1);
    header->SetPartCell(20, cell, 1, 0);
    header->SetPartCell(40, cell, 1, 0);
}

void cHudRecordList::SetTotal(int time, int score)
{
    if (total == nullptr)
        total = dynamic_cast<cHudRecordTotal*>(HudWorkManager::Create(kTotalId, GetPriority() + 1, -1));
    if (total != nullptr)
        total->SetTotal(time, score);
}

void cHudRecordList::SetMode(int m)
{
    mode = m;
    for (cHudRecordRow* row : rows)
        if (row != nullptr)
            row->SetMode(m);
}

int cHudRecordBoard::Start()
{
    const int started = cHudBasicWork::Start();
    badRowLogged = 0;
    for (int i = 0; i < kRows; ++i) {
        // The last row, index 18, gets the total id and with it the hours and the seven-digit
        // score.
        const std::uint32_t id = i == kRows - 1 ? cHudRecordRow::kTotalRowId : cHudRecordRow::kBoardRowId;
        rows[i] = dynamic_cast<cHudRecordRow*>(HudWorkManager::Create(id, GetPriority() + 1, -1));
        if (rows[i] != nullptr)
            rows[i]->SetVisible(0);
    }
    return started;
}

void cHudRecordBoard::OnClose()
{
    for (cHudRecordRow*& row : rows)
        HudCloseHeld(row);
}

void cHudRecordBoard::SetRow(const cHudRecord& record, int i)
{
    if (i < 0 || i >= kRows) {
        LogBadRow(badRowLogged, "cHudRecordBoard", i);
        return;
    }
    if (rows[i] == nullptr)
        return;
    rows[i]->SetRecord(record);
    rows[i]->SetVisible(1);
    // Placed after SetRecord so that a marker created there moves with the row.
    rows[i]->SetPosition(*GetPartPosition(kBoardFirstPart + i));
}

void cHudRecordBoard::SetMode(int m)
{
    for (cHudRecordRow* row : rows)
        if (row != nullptr)
            row->SetMode(m);
}

void cHudRecordBoard::SetFrame(int kind)
{
    // Kinds 1 to 4 pick the cell of the same number; anything else falls back to cell 0.
    SetPartCell(kBoardFramePart, kind == 1 ? 1 : (kind >= 2 && kind <= 4 ? kind : 0), 1, 0);
}
