#pragma once
// The title menu screens title001, title002 and title003: a row of items
// (parts of the element of track 1) that the title room script feeds with
// the menu input every frame and reads the choice of; part 33 shows the
// decide prompt as a pad button or the bound key. While it takes input it
// is the UI's current menu: its items' rectangles (our own, 1280 x 720)
// published with the item element as the pointer's owner, mode 2.

#include "ui/screen/cHudScreen.h"

struct MenuHitTable;

class cHudScreenTitle001 : public cHudScreen {
public:
    static constexpr std::uint32_t kTitle001 = 0xA0001000u, kTitle002 = 0xA0002000u, kTitle003 = 0xA0003000u;
    static constexpr int kItemTrack = 1;
    static constexpr int kPromptPart = 33;
    static constexpr int kPromptAction = 26;
    static constexpr int kMaxItems = 3;

    void OnStart() override;
    void OnTrackStart(int track) override;

    // 1 when decided or cancelled this frame, else 0 after the cursor move.
    int HandleInput();
    // Codes 0, 2 and 4 select items 0, 1 and 2; 0 without the item element.
    int SetCursorByCode(int code);
    int GetChoice() const;
    int IsCancelled() const { return cancelled_; }
    int GetCursor() const { return cursor_; }
    int GetItemCount() const;
    int GetItemPart(int item) const;
    // The items' pointer rectangles of the screen (rectangle n is item n).
    static const MenuHitTable& ItemHitTable(std::uint32_t screenId);
    // The pointer on rectangle `rect` of the open title menu screen whose
    // item element is `owner`: that item selected as SetCursorByCode
    // does; 0 when no such screen is open or the rectangle is no item.
    static int OnPointerItem(cHudWork* owner, int rect);

protected:
    // The element of the item track (tests stand one in).
    virtual cHudWork* ItemWork() const { return GetTrackWork(kItemTrack); }

private:
    void ShowPromptGlyph(cHudWork* work);
    void MoveHighlight(cHudWork* work, int from, int to);

    std::int32_t cursor_ = 0;
    std::int32_t cancelled_ = 0;
    std::int32_t shownInputMode_ = 0;
};
