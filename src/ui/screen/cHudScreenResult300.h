#pragma once
// The battle result tally (result300, result301, result302): four scored
// categories revealed by the timeline's hooks, counted into digit parts of
// track 2's element, with medal shines on top grades and the grade voice.
// The facade opens it (UiOpenResultScreen) and hands it the figures; the
// second form (0x50302000) ignores skips and makes no shines.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudScreenResult300 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x50301000u, kSecondFormId = 0x50302000u, kLayoutId = 0x50301000u;
    static constexpr std::uint32_t kMedalId = 0x801u, kOverallMedalId = 0x800u;
    static constexpr std::uint32_t kSkipButtons = 0x20u | 0x40u | 0x80u | 0x400u | 0x1000u | 0x2000u | 0x4000u | 0x8000u;
    static constexpr int kCategories = 4, kRevealFlags = 6, kSkippedFlag = 5, kScoreFlag = 3;
    static constexpr int kStartCountdown = 40;
    static constexpr int kComboCap = 9999999;
    static constexpr int kExtraShownAsZero = 99;
    static constexpr int kTallyTrack = 2, kControlTrack = 0;

    // The first record the facade hands over.
    struct cFigures {
        std::int8_t grades[kCategories];  // overall, time, combo, damage
        std::int32_t time;                // frames, 60 a second
        std::int32_t combo;
        std::int32_t damage;
        std::int32_t fifth;
    };
    struct cScore {
        std::int32_t count;
        std::int32_t bonus;
        std::int32_t third;
    };
    struct cClock {
        int hours, minutes, hundredths;
    };

    void OnStart() override;
    void OnEnd() override;
    void OnHook(int n) override;
    void OnTrackStart(int track) override;
    void Update() override;

    void SetFirstRecord(const cFigures& figures) { figures_ = figures; }
    void SetScoreRecord(const cScore& score) { score_ = score; }
    void SetExtraCount(int n) { extra_ = n; }
    void SetSecondForm(int on) { secondForm_ = on != 0 ? 1 : 0; }

    int IsRevealed(int n) const { return n >= 0 && n < kRevealFlags ? reveal_[n] : 0; }
    int IsSkipped() const { return reveal_[kSkippedFlag]; }
    int IsSecondForm() const { return secondForm_; }
    int GetMedalCount() const;

    // The clock of a battle time: 99:59.99 from 100 hours on.
    static cClock Clock(int frames);
    static int ComboShown(int points);
    // The "core" cue of the grade voice; 0 for grades without their own
    // (those play "pl0000" 182 and then "core" 272).
    static int GradeVoiceCue(int grade);
    // Track 2's patterns and cells by grade (flag17, flag18: unlock flags 17
    // and 18 of the progress record).
    static int CategoryCell(int grade, int flag17, int flag18);
    static int OverallPattern(int grade, int variant, int flag17, int flag18);
    static int OverallCell(int grade);

private:
    void Skip();
    void Reveal(int n);
    void CloseMedals();
    void ShowTally(cHudWork* work);
    void Shine(cHudWork* work, int category, int grade, std::uint32_t id, int part);

    cFigures figures_{};
    cScore score_{};
    std::int32_t extra_ = 0;
    std::int32_t secondForm_ = 0;
    std::int32_t reveal_[kRevealFlags] = {};
    std::int32_t voicePlayed_ = 0;
    std::int32_t countdown_ = 0;
    std::int32_t ducked_ = 0;
    cHudWork* medals_[kCategories] = {};
    std::int32_t shineDelay_[kCategories] = {};
};
