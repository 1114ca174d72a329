#pragma once
// The holders every menu page shares, one instance each for the whole
// program: the menu context, the busy indicator, the help line, the value
// cursor and the option frame. They hold elements by pointer; the pages
// create and close them through these.

#include <cstdint>

class cHudWork;
class cMessPlayerHud;

constexpr int kMenuLayer = 44;

// The pause menu's context: the open mode (6, 7 and 8: opened to present
// button layout 1, 2 or 3), whether the option list is active, and the
// close-all word a page sets when it was left with the close-all trigger.
struct MenuContext {
    static constexpr int kModeLayout1 = 6, kModeLayout2 = 7, kModeLayout3 = 8;
    std::int32_t openMode = 0;
    std::int32_t active = 0;
    std::int32_t closeAll = 0;

    static MenuContext& Get();
    // The menu was opened for one purpose (modes 6-8).
    int IsSinglePurpose() const { return openMode >= kModeLayout1 && openMode <= kModeLayout3 ? 1 : 0; }
    // Active again clears the close-all word.
    void SetActive(int on)
    {
        active = on;
        if (on != 0)
            closeAll = 0;
    }
    void Reset() { *this = MenuContext{}; }
};

// The loading (0x52) and saving (0xB0200000) indicators, one at a time,
// on layer 44; showing does nothing while one is shown.
struct MenuBusyIndicator {
    static constexpr std::uint32_t kLoadingId = 0x52u, kSavingId = 0xB0200000u;
    enum eKind : int { kNone, kLoading, kSaving };

    static void ShowLoading(int priority);
    static void ShowSaving(int priority);
    static void Close();
    static int Kind();
    static cHudWork* Element();
};

// The help line: its window element (0x300), the text player, the text
// position read from the window, the priority byte and the count of
// requests of the pause message file (kind 5, file 0).
struct MenuHelpLine {
    static constexpr std::uint32_t kWindowId = 0x300u;
    static constexpr int kMessageKind = 5;
    static constexpr std::uint32_t kNoMessage = 0x7FFFFFFFu;

    static int Open(int priority);
    // Nothing without a window or while the message file is not ready;
    // kNoMessage plays no text.
    static void Show(std::uint32_t messageId);
    static void Clear();
    static void Close();
    static int HasWindow();
    // The message the player was last started on (kNoMessage: none).
    static std::uint32_t Shown();
    static std::int32_t& MessageRequests();
};

// The value cursor: element 0x60300103 (parts 903 and 905 hold the
// highlight and dim colours) and the element 0x700, both at priority 255.
struct MenuValueCursor {
    static constexpr std::uint32_t kCursorId = 0x60300103u, kFrameId = 0x700u;
    static constexpr int kActivePart = 903, kDimPart = 905;

    // Creates both once their layouts are ready; 1 when the cursor exists.
    static int Ensure();
    static cHudWork* Cursor();
    static void Release();
};

// The option frame (0x60300000) of the pause menu.
struct MenuFrame {
    static constexpr std::uint32_t kFrameId = 0x60300000u;
    static void Prepare(int priority);
    // Creates it when its layout is ready: part 1 played in, parts 10 and 20.
    static int Show();
    static void Hide();
    static void Release();
    static cHudWork* Element();
};
