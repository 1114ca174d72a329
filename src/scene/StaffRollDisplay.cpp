/*
 * Keeps a started flag, a frame timer and a mask of ended sections; Start and Reset both zero the
 * timer and mask and differ only in the flag.
 */
#include "scene/StaffRollDisplay.h"

namespace StaffRollDisplay {

namespace {

bool gStarted = false;
int gTimer = 0;
unsigned gEnded = 0;

} // namespace

void Start()
{
    gStarted = true;
    gTimer = 0;
    gEnded = 0;
}

void Reset()
{
    gStarted = false;
    gTimer = 0;
    gEnded = 0;
}

void SetTimer(int frames)
{
    gTimer = frames;
}

void EndSection(int section)
{
    // Section 3 sets bit 2, so all three ended give 7; other numbers change nothing.
    if (section >= 1 && section <= 3)
        gEnded |= 1u << (section - 1);
}

int IsStarted()
{
    return gStarted ? 1 : 0;
}

int Timer()
{
    return gTimer;
}

unsigned EndedSections()
{
    return gEnded;
}

} // namespace StaffRollDisplay
