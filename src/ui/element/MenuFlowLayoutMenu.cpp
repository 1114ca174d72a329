// The older menu of MenuMode 2, built directly on layout groups of the
// "subscr" files 16-21: a tab bar of six items, four plain pages and the
// weapon page (driven here as a plain page: its weapon lists belong to the
// player's weapon sets).

#include "ui/element/MenuFlow.h"

#include "hw/debug/HwDebug.h"
#include "render/FadeManager.h"
#include "sound/SoundApi.h"
#include "ui/FrontUi.h"
#include "ui/element/HudMenuInput.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdDataNames.h"
#include "ui/layout/IdWorkManager.h"

namespace MenuFlow {

namespace {

constexpr int kTabs = 6;
constexpr int kOpenTimeout = 600;
constexpr std::uint32_t kBlack = 0xff000000u;
constexpr int kLayer = 72;
constexpr std::uint32_t kRight = 0xa0006u, kLeft = 0x50009u, kPageForward = 0x6000u, kPageBack = 0xc00u;

struct cLayoutPage {
    int file;
    int scenes[2];
    int priorities[2];
    int groups[2] = {-1, -1};
    int requested = 0;
};

cLayoutPage gPages[7] = {
    {0, {-1, -1}, {0, 0}},      {16, {0, 1}, {100, 120}}, {17, {0, 2}, {110, 110}}, {18, {0, -1}, {110, 0}},
    {19, {0, -1}, {110, 0}},    {20, {0, -1}, {110, 0}},  {21, {0, -1}, {110, 0}},
};

cLayoutPage& Page(int page)
{
    return gPages[page >= 1 && page <= 6 ? page : 0];
}

void RequestPage(int page)
{
    cLayoutPage& p = Page(page);
    if (p.file == 0 || p.requested != 0)
        return;
    IdDataManager::Request(kIdKindSubScreen, p.file);
    if (page == 1)
        MessDataManager::Request(4, 0);
    p.requested = 1;
}

int IsPageReady(int page)
{
    const cLayoutPage& p = Page(page);
    if (p.file == 0 || p.requested == 0)
        return 0;
    const int ready = IdDataManager::IsReady(kIdKindSubScreen, p.file);
    return page == 1 ? (ready != 0 && MessDataManager::IsReady(4, 0) != 0 ? 1 : 0) : ready;
}

int BuildPage(int page)
{
    cLayoutPage& p = Page(page);
    for (int i = 0; i < 2; ++i)
        if (p.scenes[i] >= 0 &&
            IdWorkManager::CreateGroup(&p.groups[i], 0, IdWorkManager::kListObjects, kLayer, kIdKindSubScreen, p.file,
                                       p.scenes[i], p.priorities[i], 0xFFFFFFFFu, 0) == 0)
            return 0;
    return 1;
}

void ReleasePage(int page)
{
    cLayoutPage& p = Page(page);
    for (int& group : p.groups)
        if (group != -1)
            IdWorkManager::ReleaseGroup(&group);
    if (p.requested != 0) {
        IdDataManager::Release(kIdKindSubScreen, p.file);
        if (page == 1)
            MessDataManager::Release(4, 0);
    }
    p.requested = 0;
}

void Cue(int cue)
{
    SoundPlaySe("core", cue);
}

int TabPage(int cursor)
{
    return cursor >= 0 && cursor <= 4 ? cursor + 2 : 0;
}

} // namespace

void cMenuFlow::ReleaseLayoutPages()
{
    for (int page : {2, 3, 4, 5, 6, 1})
        ReleasePage(page);
}

int cMenuFlow::IsLayoutPageBuilt(int page) const
{
    const cLayoutPage& p = Page(page);
    return p.groups[0] != -1 ? 1 : 0;
}

void cMenuFlow::TabInput()
{
    const bool onTabs = requestedPage == 1;
    if (onTabs && (HudMenuTrigger & (HudMenuInput::kCancelA | HudMenuInput::kCancelB)) != 0) {
        Cue(32);
        tabCursor = 5;
        return;
    }
    if (onTabs) {
        if ((HudMenuDirection & kRight) != 0) {
            ++tabCursor;
            Cue(31);
        } else if ((HudMenuDirection & kLeft) != 0) {
            --tabCursor;
            Cue(31);
        }
    }
    tabCursor = tabCursor < 0 ? kTabs - 1 : tabCursor > kTabs - 1 ? 0 : tabCursor;
    const int step = (HudMenuDirection & kPageForward) != 0 ? 1 : (HudMenuDirection & kPageBack) != 0 ? -1 : 0;
    if (step != 0) {
        tabCursor += step;
        Cue(31);
        if (!onTabs) {
            tabCursor = tabCursor < 0 ? 4 : tabCursor > 4 ? 0 : tabCursor;
            requestedPage = TabPage(tabCursor);
        }
    }
    if (onTabs && (HudMenuTrigger & HudMenuInput::kDecide) != 0) {
        Cue(30);
        requestedPage = TabPage(tabCursor);
    }
    if ((HudMenuTrigger & kMenuButton) != 0)
        requestedPage = 0;
}

void cMenuFlow::PageInput()
{
    if ((HudMenuTrigger & (HudMenuInput::kCancelA | HudMenuInput::kCancelB)) != 0) {
        Cue(32);
        requestedPage = 1;
    } else if ((HudMenuTrigger & HudMenuInput::kDecide) != 0) {
        Cue(30);
    }
}

// The layout menu's step: the tab bar opened, the current page requested
// and built, then the tab bar's and the page's input; sub-state 2 finishes.
void cMenuFlow::LayoutStep()
{
    if (openStep == 0) {
        RequestPage(1);
        openTimeout = 0;
        openStep = 1;
        return;
    }
    if (openStep == 1) {
        if (IsPageReady(1) == 0) {
            if (++openTimeout > kOpenTimeout) {
                HwDebugPrint("[MenuFlow] tab bar not ready after %d frames", kOpenTimeout);
                cFadeManager::Set(0, kBlack, 0, 20, 0, 0, kFadePass, -1);
                subState = 2;
                openStep = 3;
            }
            return;
        }
        openStep = 2;
    }
    if (openStep == 2) {
        if (BuildPage(1) == 0)
            subState = 2;
        cFadeManager::Set(0, kBlack, 0, 20, 0, 0, kFadePass, -1);
        Cue(33);
        openStep = 3;
        return;
    }
    if (subState == 2) {
        Finish();
        return;
    }
    // The page step of the current page.
    if (currentPage > 1) {
        if (pageStep == 0) {
            RequestPage(currentPage);
            pageStep = 1;
        } else if (pageStep == 1 && IsPageReady(currentPage) != 0) {
            if (BuildPage(currentPage) == 0)
                requestedPage = 0;
            pageStep = 2;
        }
    }
    if (subState == 0) {
        if (requestedPage <= 1 || IsLayoutPageBuilt(requestedPage) != 0)
            subState = 1;
        else if (currentPage != requestedPage) {
            ReleasePage(currentPage);
            currentPage = lastPage = requestedPage;
            pageStep = 0;
        }
        return;
    }
    const int before = requestedPage;
    if (requestedPage > 1)
        PageInput();
    TabInput();
    if (requestedPage == 0) {
        subState = 2;
        return;
    }
    if (requestedPage != before && requestedPage > 1)
        subState = 0;
}

void cMenuFlow::Finish()
{
    if (pageChanged != 0) {
        cFadeManager::Set(0, 0, kBlack, 10, 0, 0, kFadePass, -1);
        fadeTimer = 10;
        pageChanged = 0;
        return;
    }
    if (fadeTimer != 0) {
        --fadeTimer;
        return;
    }
    Close();
    SoundResumeForMenu();
}

} // namespace MenuFlow
