#pragma once
// The chapter-end menu (0x70010100): the chapter title, a column of three
// choices (mode 0) or two (mode 1) with the chapter number, the difficulty
// marks and the count box of item 12. Decide sets the done and result
// words its owner reads (mode 0: the cursor; mode 1: 0 or 2); cancel only
// puts the cursor on the last choice.

#include "ui/element/cHudMenuWork.h"

// The chapter number on parts 6, 7, 8 and 10 and the difficulty on part 61.
void HudShowChapterNumber(cHudWork* work, int chapter, int difficulty);

class cHudChapterEndMenu : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0x70010100u;
    static constexpr std::uint32_t kTitleId = 0x70010000u, kChoicesId = 0x70010001u, kCountBoxId = 0x70010003u,
                                   kTwoChoicesId = 0x70010004u, kMarksId = 0x70010005u;
    static constexpr int kCountItem = 12;

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;

    void SetMode(int m) { mode = m; }
    void SetChapter(int n) { chapter = n; }
    int IsDone() const { return done; }
    int GetResult() const { return result; }
    int GetCursor() const { return cursor; }
    int GetChoiceCount() const { return mode == 1 ? 2 : 3; }
    // The choice part of a cursor position (-1 outside).
    int ChoicePart(int index) const;
    cHudWork* GetChoices() const { return choices; }
    cHudWork* GetCountBox() const { return countBox; }

private:
    void Build();
    void MoveTo(int index);

    std::int32_t cursor = 0;
    cHudWork* title = nullptr;
    cHudWork* choices = nullptr;
    cHudWork* countBox = nullptr;
    cHudWork* marks = nullptr;
    std::int32_t mode = 0;
    std::int32_t done = 0;
    std::int32_t result = 0;
    std::int32_t chapter = 0;
    std::int32_t built = 0;
};
