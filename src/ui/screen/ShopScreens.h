#pragma once
// The shop room's screens: the frame with the category tabs (subscr500),
// the scrolling entry list of one category (subscr501, five ids) and the
// offer panel of the highlighted entry (subscr506). The room script owns
// the flow and calls these operations; the screens draw and report input.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cMessPlayerHud;
class cShopEntryList;
struct MenuHitTable;

class cHudScreenSubscr500 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60500000u;
    static constexpr int kFadePart = 2;
    static constexpr float kIntroRate = 0.5f;

    // The intro plays at half rate: part 2 of track 1, and once tracks 2
    // and 3 have elements part 2 of track 2, the playhead at key 1.
    void OnTrackStart(int track) override;
    void SelectTab(int n);
    void Open();
    void Close();

private:
    int introJumped = 0;
};

class cHudScreenSubscr501 : public cHudScreen {
public:
    static constexpr std::uint32_t kFirstId = 0x60501000u, kLastId = 0x60505000u;
    static constexpr int kCategoryPart = 501, kPlayPart = 500, kFadePart = 2, kCloseFrames = 10;
    static constexpr float kBarTop = 220.0f, kBarHeight = 280.0f;
    enum eRegion : int { kFirstRow = 0, kScrollBar = 13, kCancelRegion = 12 };
    static constexpr int kCancelButton = 27;

    // The entry the scroll bar at y chooses of count (0 for none).
    static int ScrollBarIndex(float y, int count);
    // The list's pointer table (every language's), registered by
    // UpdateList: rectangle n is region n of PointerEvent.
    static const MenuHitTable& HitTable();

    ~cHudScreenSubscr501() override;

    void Show(int parameter, const int* entries, int count);
    void SetEntries(const int* entries, int count);
    void ShowRows(int on);
    void ShowAll(int on);
    cShopEntryList* GetList() const;
    int GetCount() const { return count; }
    void Close();
    int IsClosed();
    // A pointer event of a region (0 the first visible row, 2, 4, 6, 8 rows
    // 1..4, 12 cancel, 13 the scroll bar at y).
    void PointerEvent(int region, float y);
    // The chosen entry's id after one pending step, or -1; the pointer
    // table registered for this frame.
    int UpdateList();

    int GetIndex() const { return index; }
    int GetTop() const { return top; }
    int GetPending() const { return pending; }
    int IsCancelInjected() const { return cancelInjected; }

private:
    std::int32_t pending = 0;
    std::int32_t closing = -1;
    std::int32_t built = 0;
    std::int32_t count = 0;
    std::int32_t parameter = 0;
    std::int32_t index = 0;
    std::int32_t top = 0;
    std::int32_t cancelInjected = 0;
    const int* entries = nullptr;
    cHudWork* extra = nullptr;
};

class cHudScreenSubscr506 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60506000u;
    static constexpr int kOwnedPart = 302, kTextAnchor = 991, kCloseFrames = 10;
    static constexpr float kFadeStep = 0.05f;

    // The number of choices of a kind: three for techniques, else two.
    static int ChoiceCount(int kind);
    // The description message of an entry.
    static std::uint32_t Description(int kind, int id);

    void Show(int kind, int id, int value);
    void HighlightChoice(int choice, int withCue);
    // Cursor 0 onto the choice's part and its confirm flash started.
    void ConfirmChoice(int choice);
    // 1 while cursor 0's confirm flash plays.
    int IsConfirmBusy() const;
    static constexpr int kConfirmCursorSlot = 0;
    void Update() override;
    void RefreshText();
    void StartText();
    void KillText();
    int GetPageCount() const;
    void Close();

    int GetAvailability() const { return availability; }
    std::uint32_t GetDescription() const { return description; }
    float GetTextAlpha() const { return textAlpha; }
    int GetTextStarts() const { return textStarts; }

private:
    cHudWork* Panel() const;

    std::int32_t kind = 0;
    std::int32_t id = 0;
    std::int32_t value = 0;
    std::int32_t availability = 1;
    std::uint32_t description = 0;
    cMessPlayerHud* text = nullptr;
    float textAlpha = 0.0f;
    std::int32_t inputMode = 0;
    std::int32_t shown = 0;
    std::int32_t textStarts = 0;
};
