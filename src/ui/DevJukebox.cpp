/*
 * Lets pad 0 drive the jukebox list on the developer screen and logs what it shows. Each Step
 * resets on a changed screen, looks the list up, requests the room's texts, applies the pad's move
 * and then logs whatever differs from the last values logged. End releases the texts and clears
 * the shared record.
 */
#include "ui/DevJukebox.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "ui/menu/JukeboxTrackTable.h"
#include "ui/menu/cJukeboxList.h"
#include "ui/menu/cJukeboxRow.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessKindTable.h"
#include "ui/screen/cHudScreen.h"

namespace DevJukebox {

namespace {

constexpr int kJukeboxTracksOn = 8;

struct cDevJukebox {
    cHudScreen* screen = nullptr;
    cJukeboxList* list = nullptr;
    int requested = 0;
    int page = -1;
    int row = -1;
    int named = 0;
};

cDevJukebox gDevJukebox;

// Searches tracks 0 to 7 by class and returns the first match. The screen must not be null; Step
// returns before this call when it is.
cJukeboxList* FindJukeboxList(cHudScreen* screen)
{
    for (int t = 0; t < kJukeboxTracksOn; ++t)
        if (auto* list = dynamic_cast<cJukeboxList*>(screen->GetTrackWork(t)))
            return list;
    return nullptr;
}

void LogJukebox(cDevJukebox& d)
{
    const int page = d.list->GetPage();
    if (page != d.page) {
        d.page = page;
        // Forgetting the row makes it logged again on the new page even when its index is
        // unchanged.
        d.row = -1;
        d.named = 0;
        // A page without a first entry counts from 0. With a first index of 24 and 10 tracks the
        // line reads 24-33.
        const int first = JukeboxTrackTable::Entry(page, 0) != nullptr ? JukeboxTrackTable::Entry(page, 0)->index : 0;
        const int count = JukeboxTrackTable::PageSize(page);
        HwDebugPrint("[DevJukebox] page %d: %d tracks, %d-%d", page, count, first, first + count - 1);
    }
    const int row = d.list->GetCursorIndex();
    if (row != d.row) {
        d.row = row;
        HwDebugPrint("[DevJukebox] row %d: track %d", row, static_cast<int>(d.list->GetSelectedTrack()));
    }
    // The current row's name and subtitle once their texts play.
    const auto* current = dynamic_cast<const cJukeboxRow*>(d.list->GetRow(row));
    if (d.named == 0 && current != nullptr && current->GetNamePlayer() != nullptr &&
        current->GetSubtitlePlayer() != nullptr) {
        d.named = 1;
        HwDebugPrint("[DevJukebox] page %d: names shown", page);
    }
}

} // namespace

void Step(cHudScreen* screen)
{
    cDevJukebox& d = gDevJukebox;
    if (screen != d.screen) {
        End();
        // Stored after End, because End clears the very record that d refers to.
        d.screen = screen;
    }
    if (screen == nullptr)
        return;
    // Found again each frame: the track holds it only while its key runs.
    d.list = FindJukeboxList(screen);
    if (d.list == nullptr || d.list->IsDead() != 0) {
        d.list = nullptr;
        return;
    }
    // Tried again each frame until accepted. The flag is set only on success, so End releases only
    // what was obtained.
    if (d.requested == 0 && MessDataManager::Request(kMessRoom, kJukeboxRoom) != 0)
        d.requested = 1;
    const std::uint32_t pressed = gPadState[0].pressed;
    // One move a frame: R1 wins over L1, and L1 over down.
    if ((pressed & Hw::kPadR1) != 0)
        d.list->PageUp();
    else if ((pressed & Hw::kPadL1) != 0)
        d.list->PageDown();
    else if ((pressed & (Hw::kPadDown | Hw::kPadDpadAnyDown | Hw::kPadLeftStickDown)) != 0)
        d.list->Next();
    LogJukebox(d);
    // Handled after the move, so A pressed together with down plays the row just reached. The
    // index used here is separate from the track number in the row's log line.
    if ((pressed & Hw::kPadA) != 0) {
        const int index = static_cast<int>(d.list->GetSelectedIndex());
        d.list->SetPlaying(index, 0);
        HwDebugPrint("[DevJukebox] playing %d", index);
    }
}

void End()
{
    if (gDevJukebox.requested != 0)
        MessDataManager::Release(kMessRoom, kJukeboxRoom);
    gDevJukebox = cDevJukebox{};
}

cJukeboxList* GetList()
{
    return gDevJukebox.list;
}

} // namespace DevJukebox
