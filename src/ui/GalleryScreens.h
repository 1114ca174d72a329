#pragma once
// The gallery's screens over the stand-in elements (UiStandIn.h): the menu
// screen, the concept art viewer and the sound list. Nothing is drawn; the
// menu's choice and the viewer's end come from the element's script, the
// list keeps its cursor, page and shown state for the room and the tests.

#include "ui/UiStandIn.h"

#include <cstdint>

namespace GalleryMenu {
constexpr unsigned kScreen = 0x60900000u;
// The screen opened with its cursor on the item (its value); null when it
// cannot be made.
cUiStandIn* Open(int cursorItem);
// take 0: the opening animation only; 1: nonzero once a code was decided.
int Update(cUiStandIn* menu, int take);
// The decided code (the element's result), -1 without the menu.
int GetChoice(const cUiStandIn* menu);
void Close(cUiStandIn*& menu);
} // namespace GalleryMenu

namespace ArtViewer {
constexpr unsigned kElement = 0x60900015u;
constexpr int kStartValue = 0x120000;
cUiStandIn* Create();
// One step; nonzero once the viewer is done (left by the player).
int Update(cUiStandIn* viewer);
int IsDone(const cUiStandIn* viewer);
void Close(cUiStandIn*& viewer);
} // namespace ArtViewer

namespace SoundList {
constexpr unsigned kElement = 0x60900022u;
constexpr int kPriority = 255;
constexpr int kItems = 127;
constexpr int kPages = 7;
constexpr int kItemsPerPage = (kItems + kPages - 1) / kPages;
struct cState {
    int cursor = 0;
    int page = 0;
    int playing = -1;
    int continuous = 0;
    int stopped = 1;
    int updates = 0;
};
cUiStandIn* Create();
void Close(cUiStandIn*& list);
// Null while the element is gone.
cUiStandIn* Find();
void Update(cUiStandIn* list);
int Cursor();
int Page();
void SetCursor(int index);
// 1 when the page changed.
int PrevPage();
int NextPage();
// The next item, or the next page's first, from the last page to the first.
void Advance();
void SetPlaying(int index, int continuous);
void SetStopped(int stopped);
const cState& State();
void Reset();
} // namespace SoundList
