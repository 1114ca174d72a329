#pragma once
// The HUD text players of the message text manager as the elements reach
// them: the manager (src/ui) installs its operations; without them no
// player starts and every call does nothing.

#include <cstdint>

class cMessPlayerHud;

namespace HudTextPlayer {

struct cHooks {
    // (message id, x, y, style a, style b, priority byte, -1): a player at
    // the screen position, or null.
    cMessPlayerHud* (*playAt)(std::uint32_t messageId, int x, int y, int a, int b, int priority, int last) = nullptr;
    // The held player re-initialised in place when live, else a new one
    // stored through the pointer.
    cMessPlayerHud* (*restartAt)(cMessPlayerHud** held, std::uint32_t messageId, int x, int y, int a, int b,
                                 int priority, int last) = nullptr;
    // (message id, x, y, flag A, flag B, style, alpha): a player of the
    // list, or the manager's shared one.
    cMessPlayerHud* (*start)(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style,
                             int alpha) = nullptr;
    cMessPlayerHud* (*startShared)(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style,
                                   int alpha) = nullptr;
    void (*kill)(cMessPlayerHud* player) = nullptr;
    void (*killByMessage)(std::uint32_t messageId) = nullptr;
    int (*lineCount)(const cMessPlayerHud* player) = nullptr;
    // The text's page count and the shown page (from 0).
    int (*pageCount)(const cMessPlayerHud* player) = nullptr;
    int (*pageNumber)(const cMessPlayerHud* player) = nullptr;
    void (*setLayer)(cMessPlayerHud* player, int layer) = nullptr;
    void (*setAltMode)(cMessPlayerHud* player) = nullptr;
    void (*setStyleFlag200000)(cMessPlayerHud* player) = nullptr;
    void (*setAlpha)(cMessPlayerHud* player, float alpha) = nullptr;
    // The text's colour (0..255 each).
    void (*setColour)(cMessPlayerHud* player, float r, float g, float b) = nullptr;
    // The help placements' extra settings: the two limit words, option bit
    // 0x400000 and a further value (0: none).
    void (*setLimits)(cMessPlayerHud* player, int first, int second, int value) = nullptr;
};

void Install(const cHooks& hooks);
const cHooks& Hooks();

cMessPlayerHud* PlayAt(std::uint32_t messageId, int x, int y, int a, int b, int priority, int last);
cMessPlayerHud* RestartAt(cMessPlayerHud** held, std::uint32_t messageId, int x, int y, int a, int b, int priority,
                          int last);
cMessPlayerHud* Start(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha);
cMessPlayerHud* StartShared(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha);
void Kill(cMessPlayerHud* player);
void KillByMessage(std::uint32_t messageId);
int LineCount(const cMessPlayerHud* player);
int PageCount(const cMessPlayerHud* player);
int PageNumber(const cMessPlayerHud* player);
void SetLayer(cMessPlayerHud* player, int layer);
void SetAltMode(cMessPlayerHud* player);
void SetStyleFlag200000(cMessPlayerHud* player);
void SetAlpha(cMessPlayerHud* player, float alpha);
void SetColour(cMessPlayerHud* player, float r, float g, float b);
// A list row's text: light on the current row, grey on the others.
inline void SetRowColour(cMessPlayerHud* player, int current)
{
    if (current != 0)
        SetColour(player, 200.0f, 200.0f, 190.0f);
    else
        SetColour(player, 105.0f, 105.0f, 105.0f);
}
void SetLimits(cMessPlayerHud* player, int first, int second, int value);

} // namespace HudTextPlayer
