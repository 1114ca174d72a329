/*
 * Writes one chapter's results into a panel's number and medal parts and puts sparkle elements
 * over high medals. Fill does the drawing, creates the sparkles hidden and starts a countdown;
 * Update keeps them on their medals and reveals them when it runs out. The panel owns the sparkles
 * and closes them in OnClose.
 */
#include "ui/element/cHudChapterRecord.h"

#include "ui/element/HudWorkManager.h"

namespace {

constexpr int kChapterScoreParts[7] = {16, 15, 14, 13, 12, 11, 10};
constexpr int kChapterMinuteParts[2] = {21, 20}, kChapterSecondParts[2] = {23, 22}, kChapterHundredthParts[2] = {25, 24};
constexpr int kChapterComboParts[5] = {34, 33, 32, 31, 30};
constexpr int kChapterFirstParts[5] = {44, 43, 42, 41, 40};
constexpr int kSecondValueParts[6] = {65, 64, 63, 62, 61, 60};
constexpr int kComboMark = 38, kNoCombo = 310, kSecondMark = 304, kRankPart = 101;
constexpr int kChapterFramesPerSecond = 60;

} // namespace

void cHudChapterRecord::Fill(const cHudChapterRecordValues& record, const std::int32_t values[2],
                             const D3DXVECTOR4& position)
{
    PlayAll(kPlay);
    // Comes before the rest because it shows every part; the combo and second-value branches below
    // then hide what they don't need.
    SetAllVisible(1);
    SetPartPosition(1, position);
    ShowNumber(static_cast<std::uint32_t>(record.score < 0 ? 0 : record.score), 0, kChapterScoreParts, 7);
    // Time is a count of frames at 60 per second, with negatives taken as 0. For 5437 frames: 5437
    // / 3600 is 1 minute, 90 % 60 is 30 seconds, and the remaining 37 frames give 3700 / 60 = 61
    // hundredths.
    const std::uint32_t time = static_cast<std::uint32_t>(record.time < 0 ? 0 : record.time);
    ShowNumber(time / 3600, 1, kChapterMinuteParts, 2);
    ShowNumber((time / kChapterFramesPerSecond) % 60, 1, kChapterSecondParts, 2);
    ShowNumber((time % kChapterFramesPerSecond) * 100 / kChapterFramesPerSecond, 1, kChapterHundredthParts, 2);
    if (record.combo <= 0) {
        for (int part : kChapterComboParts)
            SetPartVisible(part, 0, 1);
        SetPartVisible(kComboMark, 0, 1);
        SetPartVisible(kNoCombo, 1, 1);
    } else {
        ShowNumber(static_cast<std::uint32_t>(record.combo), 0, kChapterComboParts, 5);
        SetPartVisible(kComboMark, 1, 1);
        SetPartVisible(kNoCombo, 0, 1);
    }
    ShowNumber(static_cast<std::uint32_t>(values[0] < 0 ? 0 : values[0]), 0, kChapterFirstParts, 5);
    // Tested first, so a layout without this part skips the second value altogether.
    if (HasPart(kSecondMark) != 0) {
        const int shown = values[1] != 0 ? 1 : 0;
        SetPartVisible(kSecondMark, shown, 1);
        if (shown != 0)
            ShowNumber(static_cast<std::uint32_t>(values[1] < 0 ? 0 : values[1]), 0, kSecondValueParts, 6);
        else
            for (int part : kSecondValueParts)
                SetPartVisible(part, 0, 1);
    }
    // Medal parts and grades are paired by index, and the grades are not in array order: part 19
    // shows grades[2], and part 100 shows grades[0].
    for (int i = 0; i < 4; ++i) {
        const int grade = record.grades[kMedalGrades[i]];
        SetPartPattern(kMedalParts[i], HudMedalPattern, HudMedalCell(grade), 1, 0);
    }
    SetPartCell(kRankPart, HudMedalRankCell(record.grades[0]), 1, 0);
    for (int i = 0; i < 4; ++i) {
        // An entry that already holds a sparkle is skipped, so filling the panel again doesn't
        // create a second one over the same medal.
        if (record.grades[kMedalGrades[i]] < kSparkleGrade || sparkles[i] != nullptr)
            continue;
        cHudWork* s = HudWorkManager::Create(kMedalGrades[i] == 0 ? kRankSparkleId : kSparkleId, GetPriority() + 1, -1);
        if (s == nullptr)
            continue;
        s->KillParticles();
        s->SetPartPosition(1, *GetPartPosition(kMedalParts[i]));
        s->SetLayer(GetLayer());
        s->SetAllVisible(0);
        sparkles[i] = s;
    }
    countdown = kCountdownFrames;
}

void cHudChapterRecord::Update()
{
    cHudBasicWork::Update();
    // Copied on each Update so that the sparkles follow the medals if the panel's parts move.
    for (int i = 0; i < 4; ++i)
        if (sparkles[i] != nullptr)
            sparkles[i]->SetPartPosition(1, *GetPartPosition(kMedalParts[i]));
    // Tested before the decrement: after Fill sets 60, the sixtieth Update sees 1 and shows the
    // sparkles, and the counter then rests at 0.
    if (countdown == 1)
        for (cHudWork* s : sparkles)
            if (s != nullptr)
                s->SetAllVisible(1);
    if (countdown > 0)
        --countdown;
}

void cHudChapterRecord::OnClose()
{
    for (cHudWork*& s : sparkles) {
        if (s != nullptr)
            s->Close();
        s = nullptr;
    }
}
