#include "ui/GalleryScreens.h"

namespace GalleryMenu {

cUiStandIn* Open(int cursorItem)
{
    cUiStandIn* menu = UiStandIn::Open(kScreen, 0);
    if (menu != nullptr) {
        menu->SetValue(cursorItem);
        UiStandIn::Note("gallery menu cursor %d", cursorItem);
    }
    return menu;
}

int Update(cUiStandIn* menu, int take)
{
    if (menu == nullptr)
        return 0;
    // With take 0 the element is not stepped, so this call cannot decide a choice.
    if (take == 0)
        return 0;
    return menu->Step();
}

int GetChoice(const cUiStandIn* menu)
{
    return menu != nullptr ? menu->Result() : -1;
}

void Close(cUiStandIn*& menu)
{
    UiStandIn::Close(menu);
    menu = nullptr;
}

} // namespace GalleryMenu

namespace ArtViewer {

cUiStandIn* Create()
{
    cUiStandIn* viewer = UiStandIn::Open(kElement, 0);
    if (viewer != nullptr)
        viewer->SetValue(kStartValue);
    return viewer;
}

int Update(cUiStandIn* viewer)
{
    // A missing viewer counts as done, so a caller waiting for its end does not wait forever.
    return viewer != nullptr ? viewer->Step() : 1;
}

int IsDone(const cUiStandIn* viewer)
{
    return viewer == nullptr || viewer->IsFinished() != 0 ? 1 : 0;
}

void Close(cUiStandIn*& viewer)
{
    UiStandIn::Close(viewer);
    viewer = nullptr;
}

} // namespace ArtViewer

namespace SoundList {

namespace {
cState gSoundList;
} // namespace

cUiStandIn* Create()
{
    // The list starts at item 0 and stopped, even if the element cannot be opened.
    gSoundList = cState{};
    return UiStandIn::Open(kElement, kPriority);
}

void Close(cUiStandIn*& list)
{
    UiStandIn::Close(list);
    list = nullptr;
}

cUiStandIn* Find()
{
    return UiStandIn::Find(kElement);
}

void Update(cUiStandIn* list)
{
    if (list != nullptr)
        ++gSoundList.updates;
}

int Cursor()
{
    return gSoundList.cursor;
}

int Page()
{
    return gSoundList.page;
}

void SetCursor(int index)
{
    if (index < 0 || index >= kItems)
        return;
    gSoundList.cursor = index;
    // A page holds (127 + 7 - 1) / 7 = 19 items, so index 40 is on page 2. A rejected index
    // changes neither field.
    gSoundList.page = index / kItemsPerPage;
}

int PrevPage()
{
    if (gSoundList.page == 0)
        return 0;
    SetCursor((gSoundList.page - 1) * kItemsPerPage);
    return 1;
}

int NextPage()
{
    // The second test refuses a page that would start past the last item; the last page, 6, starts
    // at 114.
    if (gSoundList.page + 1 >= kPages || (gSoundList.page + 1) * kItemsPerPage >= kItems)
        return 0;
    SetCursor((gSoundList.page + 1) * kItemsPerPage);
    return 1;
}

void Advance()
{
    // Item 126 wraps to 0. SetCursor also turns the page, as from 18 to 19.
    SetCursor(gSoundList.cursor + 1 < kItems ? gSoundList.cursor + 1 : 0);
}

void SetPlaying(int index, int continuous)
{
    gSoundList.playing = index;
    gSoundList.continuous = continuous;
}

void SetStopped(int stopped)
{
    gSoundList.stopped = stopped;
}

const cState& State()
{
    return gSoundList;
}

void Reset()
{
    gSoundList = cState{};
}

} // namespace SoundList
