/*
 * Draws one row of the ranking list. SetEntry copies the row's values, so the source table is not
 * needed afterwards, and Update paints them on each call onto the visual through the Show methods.
 * Start leaves the row without a name or number, so SetRowId and SetEntry come after it. Parts 14
 * to 21 belong to the time and 22 to 29 to the score; a row shows only one of the two.
 */
#include "ui/menu/cRankingRow.h"

#include "state/GameProgress.h"
#include "ui/element/RankingRow.h"
#include "ui/element/cHudListItem.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kRankParts = 6, kRankFirstPart = 8;
constexpr int kScoreParts[8] = {29, 28, 27, 26, 25, 24, 23, 22};
constexpr int kTimeParts[4][2] = {{15, 14}, {17, 16}, {19, 18}, {21, 20}};
constexpr int kTimeMarkPart = 102, kCharacterPart = 300, kOwnPart = 301, kCurrentPart = 104;
} // namespace

int cRankingRow::Start()
{
    const int started = cHudListEntry::Start();
    rowId = kNoRow;
    rank = timeOrScore = value = playerModel = 0;
    nameSize = 0;
    return started;
}

void cRankingRow::SetEntry(const char* text, std::size_t size, int shownRank, int mode, std::int32_t shown,
                           int model)
{
    // The name is not given a terminator; nameSize carries its length, cut to kNameBytes.
    nameSize = text != nullptr ? std::min(size, kNameBytes) : 0;
    if (nameSize != 0)
        std::memcpy(name, text, nameSize);
    rank = shownRank;
    timeOrScore = mode;
    value = shown;
    playerModel = model;
}

void cRankingRow::ShowName(cHudWork* layout, const char* text, std::size_t size)
{
    if (layout == nullptr)
        return;
    const std::size_t n = text != nullptr ? std::min(size, kNameBytes) : 0;
    // All name parts are hidden first, as a shorter name would otherwise leave letters of the one
    // before it.
    for (std::size_t i = 0; i < kNameBytes; ++i)
        layout->SetPartVisible(kNameFirstPart + static_cast<int>(i), 0, 1);
    for (std::size_t i = 0; i < n && text[i] != '\0' && text[i] != '\n'; ++i) {
        const int part = kNameFirstPart + static_cast<int>(i);
        layout->SetPartPosition(part, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        layout->SetPartVisible(part, 1, 1);
        layout->SetPartCell(part, RankingRow::NameCell(text[i]), 1, 0);
    }
}

void cRankingRow::ShowRank(cHudWork* layout, int shownRank)
{
    if (layout == nullptr)
        return;
    int r = std::clamp(shownRank, 0, kRankCap);
    for (int i = 0; i < kRankParts; ++i)
        layout->SetPartVisible(kRankFirstPart + i, 0, 1);
    int part = kRankFirstPart;
    // Digits run from the lowest up: rank 120 puts 0, 2 and 1 into parts 8, 9 and 10. The body
    // runs once before the test, so rank 0 still shows a 0.
    do {
        layout->SetPartCell(part, r % 10, 1, 0);
        layout->SetPartVisible(part, 1, 1);
        ++part;
        r /= 10;
    } while (r != 0 && part < kRankFirstPart + kRankParts);
}

void cRankingRow::SplitTime(std::int32_t frames, int out[4])
{
    const std::int32_t t = std::max(frames, 0);
    // At 60 frames a second, 12345 frames give 0 hours, 3 minutes, 25 seconds and 75 hundredths.
    // Only the hours need a cap, at 99, to keep every field to two digits.
    out[0] = std::min(t / 3600 / 60, 99);
    out[1] = (t / 3600) % 60;
    out[2] = t / 60 - 60 * (t / 3600);
    out[3] = (t % 60) * 100 / 60;
}

void cRankingRow::ShowTime(cHudWork* layout, std::int32_t frames)
{
    if (layout == nullptr)
        return;
    int fields[4];
    SplitTime(frames, fields);
    for (int i = 0; i < 4; ++i) {
        layout->SetPartCell(kTimeParts[i][0], fields[i] % 10, 1, 0);
        layout->SetPartCell(kTimeParts[i][1], fields[i] / 10, 1, 0);
    }
    layout->SetPartVisible(kTimeMarkPart, 1, 1);
    for (int part = 14; part <= 21; ++part)
        layout->SetPartVisible(part, 1, 1);
}

void cRankingRow::ShowScore(cHudWork* layout, std::int32_t score)
{
    if (layout != nullptr)
        layout->ShowNumber(static_cast<std::uint32_t>(std::clamp(score, 0, kScoreCap)), 0, kScoreParts, 8);
}

int cRankingRow::CharacterCell(int model, int flag4, int flag5)
{
    if (model >= 15 && model <= 30)
        return flag4 != 0 ? 1 : 3;
    if (model == 31)
        return flag5 != 0 ? 2 : 3;
    return 0;
}

void cRankingRow::ShowCharacter(cHudWork* layout, int model)
{
    if (layout != nullptr)
        layout->SetPartCell(kCharacterPart,
                            CharacterCell(model, cGameProgress::TestFlagSet1(4), cGameProgress::TestFlagSet1(5)), 1,
                            0);
}

void cRankingRow::Update()
{
    cHudListEntry::Update();
    cHudListItem* L = GetVisual();
    if (L == nullptr)
        return;
    L->SetPartVisible(kOwnPart, rowId == kOwnRow ? 1 : 0, 1);
    L->SetPartVisible(kCurrentPart, IsFocused(), 1);
    // The time mark and both number groups are hidden before either is drawn, so that parts of the
    // other kind do not stay on.
    L->SetPartVisible(kTimeMarkPart, 0, 1);
    for (int part = 14; part <= 29; ++part)
        L->SetPartVisible(part, 0, 1);
    ShowName(L, name, nameSize);
    ShowRank(L, rank);
    ShowCharacter(L, playerModel);
    if (timeOrScore == 0)
        ShowTime(L, value);
    else
        ShowScore(L, value);
}
