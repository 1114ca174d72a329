#pragma once
// The HUD text players: a pool of players placed in screen coordinates,
// each keeping its message, position, styles, layer and settings. Least
// form until the message text exists: no text is drawn. Installed as the
// elements' text players (HudTextPlayer) by the UI start-up.

#include <cstdint>

class cMessPlayerHud {
public:
    int GetLineCount() const;
    void SetAltMode() { mode = 1; }
    void SetLayer(int value) { layer = value; }
    void SetStyleFlag200000() { styleFlags |= 0x200000u; }

    std::uint32_t messageId = 0;
    int x = 0, y = 0;
    int styleA = 0, styleB = 0;
    int priority = 0;
    int layer = 0;
    int mode = 0;
    std::uint32_t styleFlags = 0;
    std::uint32_t options = 0;
    int firstLimit = 0, secondLimit = 0;
    int value = 0;
    float alpha = 1.0f;
    int pageCount = 1, page = 0;
    bool live = false;
};

namespace MessPlayerManager {

constexpr int kHudPlayers = 32;

cMessPlayerHud* PlayAt(std::uint32_t messageId, int x, int y, int a, int b, int priority, int last);
cMessPlayerHud* RestartAt(cMessPlayerHud** held, std::uint32_t messageId, int x, int y, int a, int b, int priority,
                          int last);
cMessPlayerHud* Start(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha);
cMessPlayerHud* StartShared(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha);
// The player, when it is one of the pool's.
void Kill(cMessPlayerHud* player);
// Every HUD player showing the message.
void KillHudByMessage(std::uint32_t messageId);
// Live HUD players (the shared one included) showing the message.
int CountHud(std::uint32_t messageId);
void ResetHud();
// The players handed to the elements.
void InstallHudPlayers();

} // namespace MessPlayerManager
