#pragma once
// Whole screens opened by id through the HUD system (list, detail and
// message screens, menu screens). Stand-in until the HUD exists: a screen
// draws nothing; it keeps its id and priority, a cursor over its rows and
// the answer its input gave (1 confirm, 2 cancel), which the HUD's input,
// or a test, sets. A fixed number of screens may be open at once.

namespace HudScreens {
constexpr int kSlots = 8;
constexpr int kNoAnswer = 0;
constexpr int kConfirm = 1;
constexpr int kCancel = 2;
} // namespace HudScreens

class cHudScreen {
public:
    unsigned Id() const { return id_; }
    int Priority() const { return priority_; }
    int IsReady() const { return 1; }

    // Rows (at least 1) and rows per page (1 to rows); the cursor stays on
    // a row.
    void SetRows(int rows, int pageRows);
    int Rows() const { return rows_; }
    int PageRows() const { return pageRows_; }
    int Cursor() const { return cursor_; }
    // Kept within the rows.
    void SetCursor(int row);

    int Answer() const { return answer_; }
    // kNoAnswer, kConfirm or kCancel; anything else is no answer.
    void SetAnswer(int answer);

private:
    friend class cHudScreenPool;
    unsigned id_ = 0;
    int priority_ = 0;
    int rows_ = 1;
    int pageRows_ = 1;
    int cursor_ = 0;
    int answer_ = HudScreens::kNoAnswer;
    bool open_ = false;
};

namespace HudSystem {
// A new screen, or null when every slot is open.
cHudScreen* OpenScreen(unsigned id, int priority = 0);
// Nothing for null or a screen that is not open.
void CloseScreen(cHudScreen* screen);
// The first open screen of the id, or null.
cHudScreen* FindScreen(unsigned id);
int OpenScreenCount();
// Every screen closed. Tests only: a holder still naming one would point
// at a free slot.
void CloseAllScreens();
} // namespace HudSystem
