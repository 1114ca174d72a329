#pragma once
// The record comparison after a chapter (result910): the stored record of
// the chapter at the current difficulty beside this run, the new-record
// marks, and a two-way question (choice 0: the room stores this run).

#include "scene/BattleResults.h"
#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudScreenResult910 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x50910000u, kVerseMedalId = 0x50900033u, kTopMedalId = 0x801u;
    static constexpr int kMaxVerses = 16;
    static constexpr std::int32_t kDefaultStoredTime = 216000;

    // Parts 400/401 (score) and 403/404 (time): 1 shown, 0 hidden, -1 left.
    struct cMarks {
        int scoreNew, scoreOld, timeNew, timeOld;
    };

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;
    void Update() override;

    int IsChoiceFirst() const { return choice_ == 0 ? 1 : 0; }
    int IsFinished() const { return finished_; }
    int GetChoice() const { return choice_; }
    int GetMedalCount() const;
    // A pointer region clicked: 0 presses menu left, 2 menu right (as a
    // repeat).
    void OnPointerEvent(int region);

    static cMarks Marks(std::int32_t storedScore, std::int32_t score, std::int32_t storedTime, std::int32_t time);
    // The stored total of (difficulty, chapter), false without a record.
    static bool StoredTotal(int difficulty, int chapter, ChapterTally* out);
    // The verse count, clamped to the records a chapter holds.
    static int VerseCount(int difficulty, int chapter);

private:
    void ShowRecord(int track, const ChapterTally& total, const std::uint8_t* kinds, int count, cHudWork** medals,
                    cHudWork** tops);
    void FollowTrack();

    cHudWork* storedMedals_[kMaxVerses] = {};
    cHudWork* runMedals_[kMaxVerses] = {};
    cHudWork* storedTops_[kMaxVerses] = {};
    cHudWork* runTops_[kMaxVerses] = {};
    std::int32_t storedScore_ = 0;
    std::int32_t storedTime_ = kDefaultStoredTime;
    std::int32_t score_ = 0;
    std::int32_t time_ = 0;
    std::int32_t choice_ = 1;
    std::int32_t finished_ = 0;
    std::int32_t countdown_ = 0;
};
