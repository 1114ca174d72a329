/*
 * Holds one plain flag, storing any nonzero value as 1.
 */
#include "scene/SavedThisVisit.h"

namespace {
int gSavedThisVisit = 0;
} // namespace

void SetSavedThisVisit(int on)
{
    gSavedThisVisit = on != 0 ? 1 : 0;
}

int IsSavedThisVisit()
{
    return gSavedThisVisit;
}
