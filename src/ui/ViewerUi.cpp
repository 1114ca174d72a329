/*
 * Keeps what the viewer rooms asked to show in one file-local record: two owned elements, two
 * counter descriptions and the list mode. The combo list and area title are opened once and held
 * until closed. Caption holders and list players belong to the caller and are not tracked here.
 */
#include "ui/ViewerUi.h"

namespace {

constexpr std::uint32_t kNoListMessage = 0x7fffffff;
constexpr unsigned kListPlayerId = 0x7f100000;

struct cViewerUi {
    cUiStandIn* comboList = nullptr;
    cCounterShown counter;
    cCounterShown counterEx;
    cUiStandIn* areaTitle = nullptr;
    int listMode = 0;
};

cViewerUi gViewer;

} // namespace

void ComboListOpen(int word)
{
    // A second open keeps the element and its first word; close it first to show another. After a
    // failed open the pointer is still null, so the next call tries again.
    if (gViewer.comboList != nullptr)
        return;
    gViewer.comboList = UiStandIn::Open(kComboListId, 255);
    if (gViewer.comboList != nullptr)
        gViewer.comboList->SetValue(word);
}

void ComboListClose()
{
    UiStandIn::Close(gViewer.comboList);
    gViewer.comboList = nullptr;
}

int ComboListIsOpen()
{
    return gViewer.comboList != nullptr ? 1 : 0;
}

void CounterWidgetShow(int x, int y, int value)
{
    // This form has no size or colour, so those fields read back as 0.
    gViewer.counter = cCounterShown{x, y, 0, 0, 0, value};
}

void CounterWidgetShowEx(int x, int y, int width, int height, std::uint32_t colour, int value)
{
    gViewer.counterEx = cCounterShown{x, y, width, height, colour, value};
}

const cCounterShown& CounterWidgetLast()
{
    return gViewer.counter;
}

const cCounterShown& CounterWidgetLastEx()
{
    return gViewer.counterEx;
}

namespace CaptionWork {

void Show(cUiStandIn* holder, int value)
{
    if (holder == nullptr)
        return;
    // Stored one higher so that 0 can mean no caption: caption 0 is kept as 1 and Shown gives 0
    // back, while a holder with value 0 gives -1.
    holder->SetValue(value + 1);
    UiStandIn::Note("caption %d", value);
}

int Shown(const cUiStandIn* holder)
{
    return holder != nullptr ? holder->Value() - 1 : -1;
}

} // namespace CaptionWork

void ShowAreaTitle(int number)
{
    if (gViewer.areaTitle != nullptr)
        return;
    gViewer.areaTitle = UiStandIn::Open(kAreaTitleId, kAreaTitleLayer);
    if (gViewer.areaTitle != nullptr) {
        gViewer.areaTitle->SetValue(number);
        UiStandIn::Note("area title %d", number);
    }
}

void HideAreaTitle()
{
    UiStandIn::Close(gViewer.areaTitle);
    gViewer.areaTitle = nullptr;
}

int AreaTitleShown()
{
    return gViewer.areaTitle != nullptr ? gViewer.areaTitle->Value() : -1;
}

void HudSetListMode(int value)
{
    gViewer.listMode = value;
}

int HudListMode()
{
    return gViewer.listMode;
}

namespace MessPlayerManager {

cUiStandIn* PlayInList(std::uint32_t messageId, int x, int y, int priority)
{
    if (messageId == kNoListMessage)
        return nullptr;
    cUiStandIn* player = UiStandIn::Open(kListPlayerId, priority);
    if (player != nullptr) {
        // The element keeps only the message id; the position goes no further than the note.
        player->SetValue(static_cast<int>(messageId));
        UiStandIn::Note("message 0x%08x at %d %d", static_cast<unsigned>(messageId), x, y);
    }
    return player;
}

void Kill(cUiStandIn** player)
{
    if (player == nullptr)
        return;
    // Takes the address of the caller's pointer so that it can be nulled, leaving no stale element
    // behind.
    UiStandIn::Close(*player);
    *player = nullptr;
}

} // namespace MessPlayerManager

void ViewerUiReset()
{
    // Both elements are closed before the record is overwritten, since the assignment would lose
    // their pointers.
    ComboListClose();
    HideAreaTitle();
    gViewer = cViewerUi{};
}
