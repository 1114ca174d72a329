/*
 * Forwards the HUD elements' text calls to one shared table of function pointers. Install fills
 * the table, and each wrapper checks its own entry at the moment of the call, so a partly filled
 * table works too. Wrappers that take a player also drop a null one, so a caller can pass on the
 * null that a failed start gave it.
 */
#include "ui/element/HudTextPlayer.h"

namespace HudTextPlayer {

namespace {
cHooks gTextHooks;
}

void Install(const cHooks& hooks)
{
    // The whole table is copied: entries left null in it replace those installed before, and a
    // default cHooks turns all forwarding off.
    gTextHooks = hooks;
}

const cHooks& Hooks()
{
    return gTextHooks;
}

cMessPlayerHud* PlayAt(std::uint32_t messageId, int x, int y, int a, int b, int priority, int last)
{
    return gTextHooks.playAt != nullptr ? gTextHooks.playAt(messageId, x, y, a, b, priority, last) : nullptr;
}

// When the entry is missing the result is null but *held keeps its old value, so null here does
// not mean that the held player is gone.
cMessPlayerHud* RestartAt(cMessPlayerHud** held, std::uint32_t messageId, int x, int y, int a, int b, int priority,
                          int last)
{
    return gTextHooks.restartAt != nullptr ? gTextHooks.restartAt(held, messageId, x, y, a, b, priority, last)
                                           : nullptr;
}

cMessPlayerHud* Start(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha)
{
    return gTextHooks.start != nullptr ? gTextHooks.start(messageId, x, y, flagA, flagB, style, alpha) : nullptr;
}

cMessPlayerHud* StartShared(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha)
{
    return gTextHooks.startShared != nullptr ? gTextHooks.startShared(messageId, x, y, flagA, flagB, style, alpha)
                                             : nullptr;
}

// The pointer comes by value, so the caller's own copy is not cleared.
void Kill(cMessPlayerHud* player)
{
    if (player != nullptr && gTextHooks.kill != nullptr)
        gTextHooks.kill(player);
}

void KillByMessage(std::uint32_t messageId)
{
    if (gTextHooks.killByMessage != nullptr)
        gTextHooks.killByMessage(messageId);
}

int LineCount(const cMessPlayerHud* player)
{
    return player != nullptr && gTextHooks.lineCount != nullptr ? gTextHooks.lineCount(player) : 0;
}

int PageCount(const cMessPlayerHud* player)
{
    return player != nullptr && gTextHooks.pageCount != nullptr ? gTextHooks.pageCount(player) : 0;
}

// A 0 can mean the first page, a null player or a missing entry alike.
int PageNumber(const cMessPlayerHud* player)
{
    return player != nullptr && gTextHooks.pageNumber != nullptr ? gTextHooks.pageNumber(player) : 0;
}

void SetLayer(cMessPlayerHud* player, int layer)
{
    if (player != nullptr && gTextHooks.setLayer != nullptr)
        gTextHooks.setLayer(player, layer);
}

void SetAltMode(cMessPlayerHud* player)
{
    if (player != nullptr && gTextHooks.setAltMode != nullptr)
        gTextHooks.setAltMode(player);
}

void SetStyleFlag200000(cMessPlayerHud* player)
{
    if (player != nullptr && gTextHooks.setStyleFlag200000 != nullptr)
        gTextHooks.setStyleFlag200000(player);
}

void SetAlpha(cMessPlayerHud* player, float alpha)
{
    if (player != nullptr && gTextHooks.setAlpha != nullptr)
        gTextHooks.setAlpha(player, alpha);
}

void SetColour(cMessPlayerHud* player, float r, float g, float b)
{
    // The components pass through unscaled and unclamped, such as the 200, 200, 190 of
    // SetRowColour.
    if (player != nullptr && gTextHooks.setColour != nullptr)
        gTextHooks.setColour(player, r, g, b);
}

void SetLimits(cMessPlayerHud* player, int first, int second, int value)
{
    if (player != nullptr && gTextHooks.setLimits != nullptr)
        gTextHooks.setLimits(player, first, second, value);
}

} // namespace HudTextPlayer
