#pragma once
// The list widget of a list page: the current and previous index, two
// option flags and a counter that the widget's own classes interpret, and
// a cursor child.

#include "ui/element/cHudWork.h"

class cHudPageWidget : public cHudWork {
public:
    void SetIndex(int value) { index = value < 0 ? 0 : value; }
    int GetIndex() const { return index; }
    int GetPrevIndex() const { return prevIndex; }
    void KeepIndex() { prevIndex = index; }
    void SetOptionA() { optionA = 1; }
    void ClearOptionA() { optionA = 0; }
    void SetOptionB() { optionB = 1; }
    void ClearOptionB() { optionB = 0; }
    int GetOptionA() const { return optionA; }
    int GetOptionB() const { return optionB; }
    void SetCounter(int value) { counter = value; }
    int GetCounter() const { return counter; }
    // Counter - 1, floored at 0; 1 while it is still above 0.
    int CountDown();
    // The cursor child rewound and played, the widget given the priority.
    void RestartCursor(int priority);
    // The cursor child rewound and played backward.
    void CloseCursor();
    void SetCursorChild(cHudWork* child) { cursorChild = child; }
    cHudWork* GetCursorChild() const { return cursorChild; }
    int GetCursorWord() const { return cursorWord; }
    void SetCursorWord(int value) { cursorWord = value; }

protected:
    std::int32_t index = 0;
    std::int32_t prevIndex = 0;
    std::int32_t optionA = 0;
    std::int32_t optionB = 0;
    std::int32_t counter = 0;
    std::int32_t cursorWord = 0;
    cHudWork* cursorChild = nullptr;
};
