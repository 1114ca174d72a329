#pragma once
// The results room's screens and the save dialog over the stand-in elements
// (UiStandIn.h): the result screen `result900`, the record question
// `result910`, the save menu `save100`, the ending screen `result990`, the
// unlock screen `result010`, and the save dialog the chapter menu and the
// ending open. Stand-in until the screen manager owns them: nothing is
// drawn; each finishes as its element's script says (steps, cancelled,
// result). A query of a null screen answers as a finished one.

#include "ui/UiStandIn.h"

#include <cstdint>

namespace ResultIds {
constexpr unsigned kResult = 0x50900000;       // result900
constexpr unsigned kRecordUpdate = 0x50910000; // result910
constexpr unsigned kSaveMenu = 0xb0100000;     // save100
constexpr unsigned kRecords = 0x50800000;      // result800
constexpr unsigned kEnding = 0x50990000;       // result990
constexpr unsigned kUnlock = 0x50010000;       // result010
constexpr unsigned kSaveDialog = 0xb0000000;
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
void SetChapter(cUiStandIn* screen, int chapter);
void SetResult(cUiStandIn* screen, int award);
void SetTotals(cUiStandIn* screen, const std::uint8_t* totals);
void SetRankInfo(cUiStandIn* screen, const std::int8_t* info);
void SetTrophy(cUiStandIn* screen, int trophy);
int IsFinished(cUiStandIn* screen);
void Reset();
} // namespace ResultScreen

namespace RecordUpdateScreen {
int IsFinished(cUiStandIn* screen);
// Finished and not cancelled.
int IsConfirmed(const cUiStandIn* screen);
} // namespace RecordUpdateScreen

namespace SaveMenuScreen {
int Update(cUiStandIn* screen);
// The script's result (-1 unscripted).
int GetChoice(const cUiStandIn* screen);
} // namespace SaveMenuScreen

namespace Result990Screen {
int IsFinished(cUiStandIn* screen);
} // namespace Result990Screen

namespace UnlockScreen {
void SetEnding(cUiStandIn* screen);
int Update(cUiStandIn* screen);
} // namespace UnlockScreen

// The save dialog: one at a time. Its element's script: cancelled is the
// cancel flag, a result of 0 a dialog left without writing.
namespace SaveDialog {
// The result cleared, the dialog opened unless open; 0 when refused.
int Open();
void Close();
// Once a frame: 1 once finished (also without a dialog).
int Update();
// The dialog exists and its cancel flag is clear.
int IsActive();
// Nonzero once finished with a save written.
int GetResult();
void ClearCancel();
int IsOpen();
} // namespace SaveDialog
