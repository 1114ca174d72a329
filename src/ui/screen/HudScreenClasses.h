#pragma once
// The screen classes of the screen table, each named after the layout of
// its first row. Until a class is built out it plays its timeline as the
// base class does.

#include "ui/screen/cHudScreen.h"
#include "ui/screen/cHudScreenTitle001.h"
#include "ui/screen/cHudScreenTitle210.h"
#include "ui/screen/cHudScreenTitle900.h"
#include "ui/screen/cHudScreenSave100.h"
#include "ui/screen/HudCoreScreens.h"

// The result tally, the weapon set and the shop screens.
#include "ui/screen/cHudScreenResult000.h"
#include "ui/screen/cHudScreenResult300.h"
#include "ui/screen/cHudScreenSubscr039.h"
#include "ui/screen/cHudScreenSubscr085.h"
#include "ui/screen/ShopScreens.h"

// The pause menu's tab bar, pages and sub-screens.
#include "ui/screen/cHudPausePage.h"
#include "ui/screen/cHudScreenSubscr005.h"
#include "ui/screen/cHudScreenSubscr010.h"
#include "ui/screen/cHudScreenSubscr015.h"
#include "ui/screen/cHudScreenSubscr020.h"
#include "ui/screen/cHudScreenSubscr023.h"
#include "ui/screen/cHudScreenSubscr030.h"
#include "ui/screen/cHudScreenSubscr031.h"
#include "ui/screen/cHudScreenSubscr038.h"
#include "ui/screen/cHudScreenSubscr040.h"
#include "ui/screen/cHudScreenSubscr050.h"
#include "ui/screen/cHudScreenSubscr052.h"
#include "ui/screen/cHudScreenSubscr053.h"
#include "ui/screen/cHudScreenSubscr080.h"
#include "ui/screen/cHudScreenSubscr086.h"
#include "ui/screen/cHudScreenSubscr087.h"
#include "ui/screen/cHudScreenSubscr088.h"
#include "ui/screen/cHudScreenSubscr089.h"
#include "ui/screen/cHudScreenSubscr100.h"

// The chapter result, chapter menu, records and notice screens.
#include "ui/screen/cHudScreenResult900.h"
#include "ui/screen/cHudScreenResult910.h"
#include "ui/screen/cHudScreenResult800.h"
#include "ui/screen/cHudScreenResult010.h"
#include "ui/screen/cHudScreenResult990.h"
#include "ui/screen/cHudScreenChapter000.h"
#include "ui/screen/cHudScreenChapter700.h"
#include "ui/screen/cHudScreenSubscr890.h"
#include "ui/screen/cHudScreenTutorial900.h"
#include "ui/screen/cHudScreenTitle100.h"

#include <algorithm>
#include <cstddef>

class cHudScreenSubscr003 : public cHudScreen {};
class cHudScreenSubscr021 : public cHudScreen {};

// The size of the largest class: the screen heap holds 64 of them.
constexpr std::size_t kLargestHudScreen = std::max({sizeof(cHudScreen), sizeof(cHudScreenCore007), sizeof(cHudScreenCore101), sizeof(cHudScreenCore306), sizeof(cHudScreenResult000), sizeof(cHudScreenResult010), sizeof(cHudScreenResult300), sizeof(cHudScreenResult500), sizeof(cHudScreenResult800), sizeof(cHudScreenResult900), sizeof(cHudScreenResult910), sizeof(cHudScreenResult990), sizeof(cHudScreenSubscr003), sizeof(cHudScreenSubscr005), sizeof(cHudScreenSubscr010), sizeof(cHudScreenSubscr015), sizeof(cHudScreenSubscr020), sizeof(cHudScreenSubscr021), sizeof(cHudScreenSubscr023), sizeof(cHudScreenSubscr024), sizeof(cHudScreenSubscr030), sizeof(cHudScreenSubscr031), sizeof(cHudScreenSubscr038), sizeof(cHudScreenSubscr039), sizeof(cHudScreenSubscr040), sizeof(cHudScreenSubscr050), sizeof(cHudScreenSubscr052), sizeof(cHudScreenSubscr053), sizeof(cHudScreenSubscr080), sizeof(cHudScreenSubscr085), sizeof(cHudScreenSubscr086), sizeof(cHudScreenSubscr087), sizeof(cHudScreenSubscr088), sizeof(cHudScreenSubscr089), sizeof(cHudScreenSubscr100), sizeof(cHudScreenSubscr500), sizeof(cHudScreenSubscr501), sizeof(cHudScreenSubscr506), sizeof(cHudScreenSubscr890), sizeof(cHudScreenChapter000), sizeof(cHudScreenChapter700), sizeof(cHudScreenTutorial900), sizeof(cHudScreenTitle001), sizeof(cHudScreenTitle100), sizeof(cHudScreenTitle210), sizeof(cHudScreenTitle900), sizeof(cHudScreenSave100)});
