/*
 * Holds the gallery's page, picture, detail and caption state, plays or shows the matching parts,
 * and counts down a transition that page and detail changes start. The setters and Update share
 * this state under one std::mutex, which is not recursive, so no setter may call another while
 * holding it.
 */
#include "ui/hud/cHudGalleryPanel.h"

int cHudGalleryPanel::Start()
{
    firstPage = lastPage = page = pageSet = index = oneFrame = 0;
    detail = caption = slideshow = transition = 0;
    return cHudMenuWork::Start();
}

void cHudGalleryPanel::SetFirstPage(int flag)
{
    std::lock_guard<std::mutex> hold(lock);
    firstPage = flag;
    SetPartVisible(kPrevArrowPart, flag != 0 ? 0 : 1, 1);
}

void cHudGalleryPanel::SetLastPage(int flag)
{
    std::lock_guard<std::mutex> hold(lock);
    lastPage = flag;
    SetPartVisible(kNextArrowPart, flag != 0 ? 0 : 1, 1);
}

void cHudGalleryPanel::SetPage(int p)
{
    std::lock_guard<std::mutex> hold(lock);
    // The first page after Start only sets pageSet; a later change starts the transition unless a
    // slideshow runs.
    if (p != page && pageSet != 0 && slideshow == 0)
        transition = kTransitionFrames;
    page = p;
    pageSet = 1;
}

void cHudGalleryPanel::SetIndex(int i)
{
    std::lock_guard<std::mutex> hold(lock);
    if (i < 0 || i > kOneFrameIndex)
        return;
    // For kOneFrameIndex the previous index is kept, and Update clears oneFrame on its next run.
    oneFrame = i == kOneFrameIndex ? 1 : 0;
    if (oneFrame == 0)
        index = i;
    for (int k = 0; k < kPictures; ++k)
        PlayPart(kFirstPicturePart + k, k == i ? kPlay : kStop, 1);
}

void cHudGalleryPanel::SetDetail(int flag)
{
    std::lock_guard<std::mutex> hold(lock);
    if (flag != 0 && detail == 0 && slideshow == 0)
        transition = kTransitionFrames;
    detail = flag;
}

void cHudGalleryPanel::SetCaption(int flag)
{
    std::lock_guard<std::mutex> hold(lock);
    caption = flag;
    SetPartVisible(kCaptionPart, flag, 1);
}

void cHudGalleryPanel::Update()
{
    cHudMenuWork::Update();
    std::lock_guard<std::mutex> hold(lock);
    if (transition > 0)
        --transition;
    // Index 6 stands for one frame only.
    if (oneFrame != 0)
        oneFrame = 0;
}
