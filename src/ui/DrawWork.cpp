/*
 * Passes the buffer flip on to the layout manager and keeps the pass list on the main view.
 */
#include "ui/DrawWork.h"

#include "ui/layout/IdWorkManager.h"

void IdDrawWorkFlip()
{
    IdWorkManager::SwapVertexBuffers();
}

int AlternateViewSwitch()
{
    return 0;
}
