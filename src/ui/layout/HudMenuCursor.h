#pragma once
// The menus' shared free functions: the trigger tests on the frame's menu
// words, the grid and neighbour-link cursor steps, and the interface sounds
// of the cue table "core". The element base's member versions add its input
// gate and clamp first; these do neither.

#include <cstdint>

// One row of a neighbour table; the row whose id is kHudLinkEnd ends it.
struct HudLinkRow {
    std::int32_t id;
    // 0: a step out of this row goes on one more step the same way.
    std::int32_t stop;
    std::int32_t right;
    std::int32_t left;
    std::int32_t up;
    std::int32_t down;
};
constexpr std::int32_t kHudLinkEnd = 0x7fff;
constexpr std::int32_t kHudLinkNone = -1;

// Cues of "core".
constexpr std::int32_t kHudCueDecide = 30, kHudCueCursor = 31, kHudCueCancel = 32, kHudCueOpen = 36;

int HudIsDecideTriggered();
int HudIsCancelTriggered();
int HudIsAltDecideTriggered();

std::uint32_t HudPlaySe(std::int32_t cue);
std::uint32_t HudPlayDecideSe();
std::uint32_t HudPlayCursorSe();
std::uint32_t HudPlayCancelSe();
std::uint32_t HudPlayOpenSe();

// Items numbered row by row from 0 to `last`; 1 when a direction was held.
// Plays `cue` when the cursor moved. Without columns or items it stays.
int HudMoveGridCursor(std::int32_t* cursor, std::int32_t last, std::int32_t columns, std::int32_t rows,
                      std::int32_t cue);
// 1 when a direction was held; an id the table lacks does not move.
int HudMoveLinkCursor(std::int32_t* cursor, const HudLinkRow* table, std::int32_t cue);
// The first row of that id, null at the end marker (or for no table).
const HudLinkRow* HudFindLinkRow(std::int32_t id, const HudLinkRow* table);

// Debug rectangles; nothing is drawn in this build.
std::uint32_t HudDebugBox(float x0, float y0, float x1, float y1, std::uint32_t colour);
void HudDebugMenuBox(int index, int selected, float x0, float y0, float x1, float y1, std::uint32_t colour);

struct HudByteKey {
    std::uint8_t a = 0, b = 0, c = 0;

    void Set(std::uint8_t ka, std::uint8_t kb, std::uint8_t kc)
    {
        a = ka;
        b = kb;
        c = kc;
    }
    int Match1(std::uint8_t ka) const { return a == ka ? 1 : 0; }
    int Match2(std::uint8_t ka, std::uint8_t kb) const { return a == ka && b == kb ? 1 : 0; }
    int Match3(std::uint8_t ka, std::uint8_t kb, std::uint8_t kc) const
    {
        return a == ka && b == kb && c == kc ? 1 : 0;
    }
};

struct HudCursorMark {
    std::uint16_t index = 0;
    std::uint8_t flag = 0;
    std::uint32_t value = 0;

    void Clear() { *this = HudCursorMark{}; }
};
