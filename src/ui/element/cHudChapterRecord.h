#pragma once
// The chapter record panel (0x70800016, 0x70800017): best score, time,
// combo and the four medals of a chapter, with a sparkle on each medal of
// grade 7 or more shown once the panel's 60-frame countdown has run.

#include "ui/element/cHudBasicWork.h"

struct cHudChapterRecordValues {
    std::int8_t grades[4] = {};
    std::int32_t time = 0;
    std::int32_t score = 0;
    std::int32_t combo = 0;
};

// The medal look of a grade (the layout's medal pattern and cells).
inline constexpr int HudMedalPattern = 0;
inline int HudMedalCell(int grade)
{
    return grade < 0 ? 0 : grade;
}
inline int HudMedalRankCell(int grade)
{
    return grade < 0 ? 0 : grade;
}

class cHudChapterRecord : public cHudBasicWork {
public:
    static constexpr std::uint32_t kSparkleId = 0x70800041u, kRankSparkleId = 0x70800040u;
    static constexpr int kSparkleGrade = 7, kCountdownFrames = 60;
    // Medal parts of grades 2, 1, 3 and 0.
    static constexpr int kMedalParts[4] = {19, 29, 39, 100};
    static constexpr int kMedalGrades[4] = {2, 1, 3, 0};

    void Update() override;
    void OnClose() override;

    void Fill(const cHudChapterRecordValues& record, const std::int32_t values[2], const D3DXVECTOR4& position);
    cHudWork* GetSparkle(int n) const { return n >= 0 && n < 4 ? sparkles[n] : nullptr; }
    int GetCountdown() const { return countdown; }

private:
    cHudWork* sparkles[4] = {};
    std::int32_t countdown = 0;
};
