#pragma once
// The results room's calls on its screens: the result screen `result900`
// (cHudScreenResult900), the record question `result910`, the save menu
// `save100`, the records board `result800`, the panorama `result990` and
// the unlock notices `result010`, opened through the screen manager by id;
// and the save dialog the chapter menu and the ending open (SaveDialog.h).
// A call on a null screen (or one of another class) does nothing and a
// query answers as for a finished one.

#include "scene/BattleResults.h"
#include "ui/menu/SaveDialog.h"

#include <cstdint>

class cHudScreen;

namespace ResultIds {
constexpr unsigned kResult = 0x50900000;       // result900
constexpr unsigned kRecordUpdate = 0x50910000; // result910
constexpr unsigned kSaveMenu = 0xb0100000;     // save100
constexpr unsigned kRecords = 0x50800000;      // result800
constexpr unsigned kEnding = 0x50990000;       // result990
constexpr unsigned kUnlock = 0x50010000;       // result010
constexpr int kPriority = 255;
} // namespace ResultIds

namespace ResultScreen {
// What the room handed the open screen (tests read it).
struct cShown {
    int chapter = -1;
    int award = -1;
    int trophy = -1;
    const std::uint8_t* totals = nullptr;
    const std::int8_t* rankInfo = nullptr;
};
const cShown& Shown();
void SetChapter(cHudScreen* screen, int chapter);
// The chapter's result: the tally the screen counts up (its rank byte is
// the award), with the run's bonus record and the verse medals of the
// chapter's verses (their count for the difficulty and chapter, each
// verse's kind from the run's verse records).
void SetResult(cHudScreen* screen, const ChapterTally& result);
// The difficulty's totals and the stored record's summary: kept for the
// room's checks (the screen reads the records itself).
void SetTotals(cHudScreen* screen, const std::uint8_t* totals);
void SetRankInfo(cHudScreen* screen, const std::int8_t* info);
// The trophy statue's object: the screen's reward object.
void SetTrophy(cHudScreen* screen, int trophy);
int IsFinished(cHudScreen* screen);
void Reset();
} // namespace ResultScreen

namespace RecordUpdateScreen {
int IsFinished(cHudScreen* screen);
// Finished on the first choice (replace the record).
int IsConfirmed(const cHudScreen* screen);
} // namespace RecordUpdateScreen

namespace SaveMenuScreen {
// The menu's step: 1 once an entry other than save was chosen.
int Update(cHudScreen* screen);
// The entry chosen (its row), -1 before.
int GetChoice(const cHudScreen* screen);
} // namespace SaveMenuScreen

namespace Result990Screen {
int IsFinished(cHudScreen* screen);
} // namespace Result990Screen

namespace UnlockScreen {
// The ending's variant: the ending's music comes back between notices.
void SetEnding(cHudScreen* screen);
// The second list's keys (the shop's arrival announces those).
void SetSecondList(cHudScreen* screen);
int Update(cHudScreen* screen);
} // namespace UnlockScreen
