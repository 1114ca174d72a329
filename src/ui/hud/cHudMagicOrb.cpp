#include "ui/hud/cHudMagicOrb.h"

int cHudMagicOrb::Start()
{
    const int made = cHudWork::Start();
    filledUnits = previousFilled = capacityUnits = previousCapacity = shownUnits = 0;
    previousShown = -1;
    overflow = 0;
    flash = 0.0f;
    started = 0;
    basePriority = kBasePriority;
    scale = 1.0f;
    position = anchorRequest = D3DXVECTOR4(0, 0, 0, 0);
    colourRequest = D3DXVECTOR4(1, 1, 1, 1);
    placeRow = placeExtension = placeDirty = anchorDirty = colourDirty = alternate = 0;
    frameElement = nullptr;
    return made;
}

void cHudMagicOrb::Link(cHudWork* frame)
{
    frameElement = frame;
    if (frame == nullptr)
        return;
    for (int k = 0; k < kRows; ++k) {
        const D3DXVECTOR4 at = frame->GetPartBasePosition(kRowPart + kRowPartStep * k);
        orbX[k] = at.x;
        orbY[k] = at.y;
    }
}

void cHudMagicOrb::RequestPlace(int row, int extension, int alternateDisplay)
{
    placeRow = row >= 0 && row < kRows ? row : 0;
    placeExtension = extension;
    alternate = alternateDisplay;
    placeDirty = 1;
}

void cHudMagicOrb::RequestColour(const D3DXVECTOR4& colour)
{
    colourRequest = colour;
    colourDirty = 1;
}

void cHudMagicOrb::RequestAnchor(const D3DXVECTOR4& point)
{
    anchorRequest = point;
    anchorDirty = 1;
}

void cHudMagicOrb::ApplyRequests()
{
    if (anchorDirty != 0) {
        anchorDirty = 0;
        position = anchorRequest;
        placeDirty = 1;
    }
    if (placeDirty != 0) {
        placeDirty = 0;
        Link(frameElement);
        float x = position.x, y = position.y;
        if (placeExtension != 0) {
            x += 6.0f;
            y += 20.0f;
        }
        if (alternate != 0) {
            x -= 32.0f;
            y -= 32.0f;
        }
        const int own = number >= 0 && number < kRows ? number : 0;
        SetPartPosition(1, D3DXVECTOR4(orbX[own] + x, orbY[placeRow] + y, 0.0f, 0.0f));
    }
    if (colourDirty != 0) {
        colourDirty = 0;
        SetPartColor(1, colourRequest);
    }
}

void cHudMagicOrb::SetNumber(int n)
{
    number = n;
    SetPriority(basePriority - 2 * n);
}

void cHudMagicOrb::SetBasePriority(int p)
{
    basePriority = p;
    SetNumber(number);
}

void cHudMagicOrb::SetOverflow(int on)
{
    const int value = on != 0 ? 1 : 0;
    if (value == overflow)
        return;
    overflow = value;
    if (value != 0) {
        flash = 1.0f;
        if (started != 0) {
            lastCue = kOverflowCue;
            PlaySe(kOverflowCue);
        }
    } else {
        flash = 0.0f;
    }
}

void cHudMagicOrb::Fade(float rate, int out)
{
    if (out != 0)
        FadeOut(rate);
    else
        FadeIn(rate);
}

void cHudMagicOrb::Update()
{
    ApplyRequests();
    if (started != 0 && shownUnits > previousShown)
        for (int i = previousShown < 0 ? 0 : previousShown; i < shownUnits; ++i)
            ReplayPart(1, kStop, 1);
    previousShown = shownUnits;
    previousFilled = filledUnits;
    previousCapacity = capacityUnits;
    if (flash > 0.0f)
        flash -= kFlashDecay;
    const bool steadyOverflow = overflow != 0 && flash <= 0.0f;
    SetAllVisible(shownUnits > 0 && !steadyOverflow ? 1 : 0);
    started = 1;
}
