/*
 * Holds the open screens for callers that keep no pointers: one menu screen with its music, and
 * three shop screens sharing a cursor and an answer. A null pointer means closed. Shop input is
 * read by Decision, which keeps the first answer until ClearDecision, Close or a new Open.
 */
#include "scene/MenuScreens.h"

#include "scene/ShopCatalogue.h"
#include "sound/bgm/BgmManager.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreen.h"

#include <algorithm>

#include <cstdint>

namespace WeaponSetMenuMode {

namespace {
int gOn = 0;
} // namespace

void Enter()
{
    gOn = 1;
}

int IsOn()
{
    return gOn;
}

void Reset()
{
    gOn = 0;
}

} // namespace WeaponSetMenuMode

namespace MusicScreen {

namespace {
cHudScreen* gScreen = nullptr;
} // namespace

// The menu mode and the music start only once the screen exists, so a failed open changes neither
// and can be tried again.
void Open()
{
    if (gScreen != nullptr)
        return;
    gScreen = HudSystem::OpenScreen(kScreen);
    if (gScreen == nullptr)
        return;
    WeaponSetMenuMode::Enter();
    BgmManager::Play(kMusicGroup, kMusicTrack, 0);
}

void Close()
{
    if (gScreen == nullptr)
        return;
    HudSystem::CloseScreen(gScreen);
    gScreen = nullptr;
    BgmManager::Stop(static_cast<std::int32_t>(BgmManager::TrackIdOf(kMusicGroup, kMusicTrack)), kFadeFrames);
}

int IsOpen()
{
    return gScreen != nullptr ? 1 : 0;
}

} // namespace MusicScreen

namespace ShopScreens {

namespace {

// The list screen's rows and cursor, and the answer its input gave.
struct cShopList {
    cHudScreen* screens[kScreens] = {};
    int rows = 1;
    int pageRows = 1;
    int cursor = 0;
    int answer = kNoAnswer;
};

cShopList gShop;

// The % result takes the sign of value, hence the correction: -1 in 5 rows gives 4. n must not be
// 0; Open keeps rows at 1 or more.
int Wrap(int value, int n)
{
    const int r = value % n;
    return r < 0 ? r + n : r;
}

} // namespace

int Open(const unsigned ids[kScreens], int rows, int pageRows)
{
    if (IsOpen())
        return 0;
    for (int i = 0; i < kScreens; ++i) {
        gShop.screens[i] = HudSystem::OpenScreen(ids[i]);
        if (gShop.screens[i] == nullptr) {
            Close();
            return 0;
        }
    }
    // At least one row, even for an empty list, keeps Wrap from dividing by 0 and gives the clamp
    // below a valid range.
    gShop.rows = std::max(1, rows);
    gShop.pageRows = std::clamp(pageRows, 1, gShop.rows);
    gShop.cursor = 0;
    gShop.answer = kNoAnswer;
    return 1;
}

void Close()
{
    for (cHudScreen*& s : gShop.screens)
        HudSystem::CloseScreen(s);
    gShop = cShopList{};
}

// The list screen stands for all three, as it is opened first and a failed Open closes everything.
int IsOpen()
{
    return gShop.screens[kList] != nullptr ? 1 : 0;
}

cHudScreen* Screen(int which)
{
    return which >= 0 && which < kScreens ? gShop.screens[which] : nullptr;
}

int Cursor()
{
    return IsOpen() ? gShop.cursor : 0;
}

void MoveCursor(int rows)
{
    if (IsOpen())
        gShop.cursor = Wrap(gShop.cursor + rows, gShop.rows);
}

// Wraps by rows, not by whole pages: with 10 rows and 4 per page, cursor 8 moves to 12 and lands
// on 2.
void MovePage(int pages)
{
    if (IsOpen())
        gShop.cursor = Wrap(gShop.cursor + pages * gShop.pageRows, gShop.rows);
}

// Input is read only while no answer is held, so repeated calls agree after the press ends. Decide
// wins when both are pressed.
int Decision()
{
    if (!IsOpen())
        return kNoAnswer;
    const cHudScreen& list = *gShop.screens[kList];
    if (gShop.answer == kNoAnswer)
        gShop.answer = list.IsDecidePressed() != 0 ? kConfirm : list.IsCancelPressed(1) != 0 ? kCancel : kNoAnswer;
    return gShop.answer;
}

int IsSelected()
{
    return Decision() == kConfirm ? 1 : 0;
}

int IsCancelled()
{
    return Decision() == kCancel ? 1 : 0;
}

void ClearDecision()
{
    gShop.answer = kNoAnswer;
}

void RefreshStock()
{
    ShopRefreshStockFlags();
}

} // namespace ShopScreens
