/*
 * Hides part 1 at track start, if the element exists.
 */
#include "ui/screen/cHudScreenTitle210.h"

#include "ui/element/cHudWork.h"

void cHudScreenTitle210::OnTrackStart(int track)
{
    if (cHudWork* work = GetTrackWork(track))
        work->SetPartVisible(1, 0, 1);
}
