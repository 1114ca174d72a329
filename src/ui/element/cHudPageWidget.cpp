/*
 * Counts the widget's counter down to 0 and replays the cursor child forward or backward; without
 * a child RestartCursor leaves even the priority unchanged.
 */
#include "ui/element/cHudPageWidget.h"

int cHudPageWidget::CountDown()
{
    if (--counter < 0)
        counter = 0;
    return counter > 0 ? 1 : 0;
}

void cHudPageWidget::RestartCursor(int priority)
{
    if (cursorChild == nullptr)
        return;
    cursorChild->PlayAll(kStop);
    cursorChild->PlayAll(kPlay);
    SetPriority(priority);
}

void cHudPageWidget::CloseCursor()
{
    if (cursorChild == nullptr)
        return;
    cursorChild->PlayAll(kStop);
    cursorChild->PlayAll(kPlayReverse);
}
