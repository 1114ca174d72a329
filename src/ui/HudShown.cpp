/*
 * Keeps the shown flag, which changes only while unlocked; locking leaves it as it stands.
 */
#include "ui/HudShown.h"

namespace {
int gShown = 1;
int gLocked = 0;
} // namespace

int HudSetShown(int shown)
{
    if (gLocked == 0)
        gShown = shown != 0 ? 1 : 0;
    return gShown;
}

int HudIsShown() { return gShown; }

void HudSetLocked(int locked) { gLocked = locked != 0 ? 1 : 0; }
