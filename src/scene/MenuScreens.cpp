#include "scene/MenuScreens.h"

#include "scene/ShopCatalogue.h"
#include "sound/bgm/BgmManager.h"
#include "ui/HudScreens.h"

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

cHudScreen* gScreens[kScreens] = {};

int Wrap(int value, int n)
{
    const int r = value % n;
    return r < 0 ? r + n : r;
}

} // namespace

int Open(const unsigned ids[kScreens], int priority, int rows, int pageRows)
{
    if (IsOpen())
        return 0;
    for (int i = 0; i < kScreens; ++i) {
        gScreens[i] = HudSystem::OpenScreen(ids[i], priority);
        if (gScreens[i] == nullptr) {
            Close();
            return 0;
        }
    }
    gScreens[kList]->SetRows(rows, pageRows);
    return 1;
}

void Close()
{
    for (cHudScreen*& s : gScreens) {
        HudSystem::CloseScreen(s);
        s = nullptr;
    }
}

int IsOpen()
{
    return gScreens[kList] != nullptr ? 1 : 0;
}

cHudScreen* Screen(int which)
{
    return which >= 0 && which < kScreens ? gScreens[which] : nullptr;
}

int Cursor()
{
    return IsOpen() ? gScreens[kList]->Cursor() : 0;
}

void MoveCursor(int rows)
{
    if (!IsOpen())
        return;
    cHudScreen& list = *gScreens[kList];
    list.SetCursor(Wrap(list.Cursor() + rows, list.Rows()));
}

void MovePage(int pages)
{
    if (!IsOpen())
        return;
    cHudScreen& list = *gScreens[kList];
    list.SetCursor(Wrap(list.Cursor() + pages * list.PageRows(), list.Rows()));
}

int Decision()
{
    return IsOpen() ? gScreens[kList]->Answer() : HudScreens::kNoAnswer;
}

int IsSelected()
{
    return Decision() == HudScreens::kConfirm ? 1 : 0;
}

int IsCancelled()
{
    return Decision() == HudScreens::kCancel ? 1 : 0;
}

void ClearDecision()
{
    if (IsOpen())
        gScreens[kList]->SetAnswer(HudScreens::kNoAnswer);
}

void RefreshStock()
{
    ShopRefreshStockFlags();
}

} // namespace ShopScreens
