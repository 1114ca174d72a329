#pragma once
// A vertical difficulty selector of five items: item i (parts 500 - 100 i,
// highlighted by 510 - 100 i and 520 - 100 i) stands for difficulty 4 - i.
// It holds the game paused while open, starts on the current difficulty,
// moves with up and down (clamped), writes the choice to the progress
// record on decide and reports -1 on cancel. No element id is bound to it.

#include "ui/element/cHudMenuWork.h"

class cHudDifficultySelector : public cHudMenuWork {
public:
    static constexpr int kItems = 5, kFirstItemPart = 500, kPartStep = 100, kHighlightA = 10, kHighlightB = 20;
    static constexpr int kMoveCue = 31, kDecideCue = 30, kCancelCue = 32;
    static constexpr int kRunning = -2, kCancelled = -1;

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;

    int GetItem() const { return item; }
    // kRunning, kCancelled or the chosen difficulty.
    int GetResult() const { return result; }

private:
    void ShowItem();

    std::int32_t item = 0;
    std::int32_t result = kRunning;
    std::int32_t pausedBefore = 0;
};
