#pragma once
// The shooting gallery's HUD: the bonus game display and shop of the HUD
// managers under the names the gallery uses. Shots, points, crosshair,
// bonus and special markers, score popups (hit markers), the result, the
// tutorial (the display's message panel) and the tally reach the display;
// the prize list is the shop (its panel's selection, its confirm state and
// its answers). The state keeps what it was told (tests read it); the
// intro plays and the result and tutorial are held only while a test says
// so; the aim marker and the counter's close are kept only.

#include "platform/math/D3DXMath.h"

namespace GalleryHud {

struct cState {
    int shots = 0;
    int points = 0;
    float crosshair[2] = {0.0f, 0.0f};
    int bonusMarkers = 0;
    D3DXVECTOR4 bonusAt{0.0f, 0.0f, 0.0f, 1.0f};
    int specialMarkers = 0;
    D3DXVECTOR4 specialAt{0.0f, 0.0f, 0.0f, 1.0f};
    int popups = 0;
    int aimMarker = 0;
    // The intro element: playing, and its frame.
    bool introPlaying = false;
    float introFrame = 0.0f;
    bool resultOpen = false;
    bool resultPlaying = false;
    int resultPoints = 0;
    bool tutorialOpen = false;
    bool tutorialHeld = false;
    int tutorialOpens = 0;
    bool tallyShown = false;
    int tallyPoints = 0;
    int tallyShots = 0;
    float tallyProgress = 0.0f;
    float mainFadeRate = 0.0f;
    bool counterOpen = true;
};
cState& State();
void Reset();

void SetShots(int shots);
void SetPoints(int points);
void SetCrosshair(float x, float y);
void ShowBonusMarker(const D3DXVECTOR4& at);
void ShowSpecialMarker(const D3DXVECTOR4& at);
// A hit marker of a target at a point; the counter is its age in frames.
void AddScorePopup(int points, const D3DXVECTOR4& at, float alpha, int counter);
void SetAimMarker(int on);
int IsIntroPlaying();
float IntroFrame();
void OpenResult(int points);
int IsResultPlaying();
void OpenTutorial();
int IsTutorialDone();
void CloseTutorial();
void ShowTally(int points, int shots, int total, float progress);
void CloseTally();
// The main element fades out at the rate.
void FadeOutMain(float rate);
// The shots and points counter closed.
void CloseCounter();

// ---- the prize list (after the result): a row per prize, a cursor, the
// confirm dialog and the convert question.
struct cPrizeRow {
    int item;          // 80 and 81 raise the bonus counts; others are items
    const char* name;
    int cost;
};
constexpr int kDefaultPrizeItem = 3;
constexpr int kUnanswered = 0;
constexpr int kYes = 1;
constexpr int kNo = 2;
// The rows the list shows (null or 0 rows: the built-in ones).
void SetPrizeTable(const cPrizeRow* rows, int count);
int PrizeCount();
// Row i, or null.
const cPrizeRow* PrizeRow(int i);
// Whether a prize's item may not be taken now (null: none is blocked).
using PrizeBlockQuery = int (*)(int item);
void SetPrizeBlockQuery(PrizeBlockQuery query);

// Opening puts the cursor on the first row, enabled.
void OpenPrizeList();
void ClosePrizeList();
int IsPrizeListOpen();
// The cursor moves only while enabled and open, wrapping round the rows.
void MovePrizeCursor(int rows);
int PrizeCursor();
void SetPrizeCursorEnabled(int on);
int IsPrizeCursorEnabled();
// The prize under the cursor: cost 0, item kDefaultPrizeItem and not
// blocked while the list is closed.
int SelectedPrizeCost();
int SelectedPrizeItem();
int SelectedPrizeBlocked();

// The prize's confirm dialog and the convert question open unanswered;
// the HUD's input (or a test) answers an open one.
enum eDialog : int { kConfirmDialog, kConvertDialog, kDialogs };
void OpenDialog(int dialog);
void CloseDialog(int dialog);
int IsDialogOpen(int dialog);
// kUnanswered also for a dialog that is not open or not one of them.
int DialogAnswer(int dialog);
void AnswerDialog(int dialog, int answer);

// The word that suspends the gallery HUD (the HUD holds its steps).
void SetSuspended(int on);
int IsSuspended();

} // namespace GalleryHud
