/*
 * Start saves the mark's layout position before Update can move it, and Update then picks between
 * that place and y 2000 by the fade part's alpha.
 */
#include "ui/menu/cTextPlayerMarker.h"

int cTextPlayerMarker::Start()
{
    cHudBasicWork::Start();
    SetGroupParam(1);
    SetPartTrackFrame(kFadePart, 0.0f, HudTrackBits::kAll, 1);
    CloseAfter(1.0f, 0.0f);
    frameCounter = kLifeFrames;
    saved = GetPartBasePosition(kMarkPart);
    return 1;
}

void cTextPlayerMarker::Update()
{
    cHudBasicWork::Update();
    if (IsDead() != 0)
        return;
    if (GetPartAlpha(kFadePart) > kShownAlpha) {
        SetPartPosition(kMarkPart, saved);
    } else {
        SetPartPosition(kMarkPart, {0.0f, kAwayY, 0.0f, saved.w});
        SetPartTrackFrame(kFadePart, 0.0f, HudTrackBits::kAll, 1);
    }
}
