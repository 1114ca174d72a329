#pragma once
// The chapter result (result900): the verse medals one by one, the tally
// of the collected items with its gauge, the combo, time and damage
// figures, the reward with the chapter medal and the three bonus rows.
// The result room hands the figures in right after opening and polls
// IsFinished.

#include "scene/BattleResults.h"
#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cObj;

class cHudScreenResult900 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x50900000u;
    static constexpr std::uint32_t kVerseMedalId = 0x50900011u, kTallyId = 0x50900013u, kRewardId = 0x50900025u;
    static constexpr std::uint32_t kTopMedalId = 0x801u;
    static constexpr int kMaxVerses = 16, kTallyEntries = 10, kItemKinds = 14;
    static constexpr int kBonusItemKind = 12;
    static constexpr std::int32_t kComboCap = 999999999, kDamageCap = 9999999;

    struct cBonus {
        std::int32_t a, b, c, d;
    };
    struct cClock {
        int hours, minutes, seconds, hundredths;
    };
    struct cTallyEntry {
        std::uint16_t count;
        std::uint8_t cell;
    };

    void OnStart() override;
    void OnEnd() override;
    void OnHook(int n) override;
    void OnTrackStart(int track) override;
    void Update() override;

    void SetChapter(int chapter) { chapter_ = chapter; }
    void SetTotals(const ChapterTally& totals) { totals_ = totals; }
    void SetBonus(const cBonus& bonus) { bonus_ = bonus; }
    // n clamped to 0..16; each verse's medal kind from the run's records.
    void SetVerseCount(int n);
    void SetVerseKind(int verse, int kind);
    void SetRewardObject(std::uint32_t id) { rewardId_ = id; }
    int IsFinished() const { return finished_; }

    int GetVerseMedalCount() const;
    int GetVerseCount() const { return verseCount_; }
    // Verse 1..16's medal kind (0 outside).
    int GetVerseKind(int verse) const { return verse >= 1 && verse <= kMaxVerses ? verseKinds_[verse - 1] : 0; }
    const cBonus& GetBonus() const { return bonus_; }
    int GetTallyLength() const { return tallyLength_; }
    float GetGauge() const { return gauge_; }
    cHudWork* GetTally() const { return tally_; }
    cHudWork* GetRewardElement() const { return rewardWork_; }

    // The time of a run: 99:59:59.99 from 100 hours on.
    static cClock Clock(std::int32_t frames);
    static std::int32_t Capped(std::int32_t value, std::int32_t cap);
    static int ItemWeight(int kind);
    // The tally list of a total (kinds 3..11 and 13 with a count); *sum the
    // weighted count. The list length.
    static int BuildTally(const ChapterTally& totals, cTallyEntry* out, int* sum);
    static float GaugeStep(int sum, int length);
    // Part 10's cell of the reward element for the chapter medal kind.
    static int RewardCell(int kind);
    // The "room" cue a reward object plays (-1 none).
    static int RewardCue(std::uint32_t objectId);
    // A verse medal's cell (unlock flags 17 and 18 of the progress record).
    static int VerseCell(int kind);
    // The verse medal pattern of a player model variant.
    static int VersePattern(int variant);
    // 1 for the chapters whose verse 1 shows its separate medals.
    static int HasSeparateMedals(int chapter);

private:
    void StepVerses();
    void StepTally();
    void StepNumbers();
    void StepReward();
    void ShowVerseMedal(int verse, int kind);
    void ShowNumberSection(cHudWork* work, int key);
    void ShowSeparateMedal(cHudWork* work, int part, int grade);
    int FirstFrameOfKey(int key);

    cObj* rewardObject_ = nullptr;
    cHudWork* rewardWork_ = nullptr;
    std::int32_t chapter_ = 0;
    ChapterTally totals_{};
    cBonus bonus_{};
    std::int32_t verseCount_ = 0;
    std::uint8_t verseKinds_[kMaxVerses] = {};
    cHudWork* verseMedals_[kMaxVerses] = {};
    cHudWork* verseTops_[kMaxVerses] = {};
    cTallyEntry tallyList_[kTallyEntries] = {};
    std::int32_t tallyLength_ = 0;
    std::int32_t somethingToShow_ = 0;
    std::int32_t entryIndex_ = 0;
    std::int32_t frameCounter_ = 0;
    float gauge_ = 0.0f;
    float gaugeStep_ = 0.0f;
    cHudWork* tally_ = nullptr;
    std::int32_t shown_[10] = {};
    std::int32_t countdown_ = 8;
    std::int32_t finishCounter_ = 0;
    std::int32_t finished_ = 0;
    std::uint32_t rewardId_ = 0;
    std::int32_t bgmStarted_ = 0;
    std::int32_t bgmDelay_ = 30;
    std::int32_t verseIndex_ = 0;
    std::int32_t rewardTimer_ = 0;
    std::int32_t rewardCuePlayed_ = 0;
    cHudWork* extra_ = nullptr;
};
