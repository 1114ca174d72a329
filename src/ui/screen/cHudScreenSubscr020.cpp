/*
 * Highlights one of three choices by giving each choice part either the chosen or the plain look
 * from a second track's element.
 */
#include "ui/screen/cHudScreenSubscr020.h"

#include "ui/element/cHudWork.h"

void cHudScreenSubscr020::OnTrackStart(int track)
{
    // Drawing needs both elements, so whichever track starts last draws the choices, with none
    // highlighted.
    if (track == kChoiceTrack || track == kLookTrack)
        Highlight(-1);
}

void cHudScreenSubscr020::Highlight(int index)
{
    highlight_ = index >= 0 && index < kChoices ? index : -1;
    cHudWork* choices = GetTrackWork(kChoiceTrack);
    const cHudWork* looks = GetTrackWork(kLookTrack);
    if (choices == nullptr || looks == nullptr)
        return;
    for (int i = 0; i < kChoices; ++i)
        choices->ShowPartFromAll(kFirstChoicePart + i, looks, i == highlight_ ? kChosenLook : kPlainLook,
                                 cHudWork::kPlay, 1, 1);
}
