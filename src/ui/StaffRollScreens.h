#pragma once
// The staff roll's screens over the stand-in elements (UiStandIn.h): the
// credits' layouts (none yet: requests do nothing and they are ready) and
// the end screen with its two parts.

#include "ui/UiStandIn.h"

namespace StaffRollCredits {
void RequestLayouts();
int IsReady();
} // namespace StaffRollCredits

namespace StaffRollEndScreen {
constexpr unsigned kScreen = 0xa0900000u;
cUiStandIn* Open();
int IsReady(const cUiStandIn* screen);
// Part 1 or 2 started; IsPartDone steps it (a missing screen is done).
void PlayPart(cUiStandIn* screen, int part);
int IsPartDone(cUiStandIn* screen);
void Close(cUiStandIn*& screen);
} // namespace StaffRollEndScreen
