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
    return made;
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
