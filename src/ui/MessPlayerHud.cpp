#include "ui/MessPlayerHud.h"

#include "ui/MessPlayer.h"
#include "ui/element/HudTextPlayer.h"

#include <mutex>

namespace {

struct cHudPlayerPool {
    cMessPlayerHud players[MessPlayerManager::kHudPlayers];
    cMessPlayerHud shared;
};

std::mutex gHudPlayerLock;
cHudPlayerPool gHudPlayers;

bool InHudPool(const cMessPlayerHud* p)
{
    return p == &gHudPlayers.shared ||
           (p >= gHudPlayers.players && p < gHudPlayers.players + MessPlayerManager::kHudPlayers);
}

void InitHudPlayer(cMessPlayerHud* p, std::uint32_t messageId, int x, int y, int a, int b, int priority)
{
    *p = cMessPlayerHud{};
    p->messageId = messageId;
    p->x = x;
    p->y = y;
    p->styleA = a;
    p->styleB = b;
    p->priority = priority;
    p->live = true;
}

cMessPlayerHud* FreeHudPlayer()
{
    for (cMessPlayerHud& p : gHudPlayers.players)
        if (!p.live)
            return &p;
    return nullptr;
}

} // namespace

int cMessPlayerHud::GetLineCount() const
{
    return MessPlayerManager::LineCount(static_cast<int>(messageId));
}

namespace MessPlayerManager {

cMessPlayerHud* PlayAt(std::uint32_t messageId, int x, int y, int a, int b, int priority, int)
{
    if (messageId == static_cast<std::uint32_t>(kNoMessage))
        return nullptr;
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    cMessPlayerHud* p = FreeHudPlayer();
    if (p != nullptr)
        InitHudPlayer(p, messageId, x, y, a, b, priority);
    return p;
}

cMessPlayerHud* RestartAt(cMessPlayerHud** held, std::uint32_t messageId, int x, int y, int a, int b, int priority,
                          int last)
{
    if (held == nullptr)
        return nullptr;
    {
        std::lock_guard<std::mutex> hold(gHudPlayerLock);
        cMessPlayerHud* p = *held;
        if (p != nullptr && InHudPool(p) && p->live) {
            const int layer = p->layer;
            InitHudPlayer(p, messageId, x, y, a, b, priority);
            p->layer = layer;
            return p;
        }
    }
    *held = PlayAt(messageId, x, y, a, b, priority, last);
    return *held;
}

cMessPlayerHud* Start(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha)
{
    if (messageId == static_cast<std::uint32_t>(kNoMessage)) {
        ResetHud();
        return nullptr;
    }
    cMessPlayerHud* p = PlayAt(messageId, x, y, flagA, flagB, 0, -1);
    if (p != nullptr) {
        p->styleFlags = static_cast<std::uint32_t>(style);
        p->alpha = static_cast<float>(alpha) / 255.0f;
    }
    return p;
}

cMessPlayerHud* StartShared(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    cMessPlayerHud* p = &gHudPlayers.shared;
    InitHudPlayer(p, messageId, x, y, flagA, flagB, 0);
    p->styleFlags = static_cast<std::uint32_t>(style);
    p->alpha = static_cast<float>(alpha) / 255.0f;
    return p;
}

void Kill(cMessPlayerHud* player)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    if (player != nullptr && InHudPool(player))
        player->live = false;
}

void KillHudByMessage(std::uint32_t messageId)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    for (cMessPlayerHud& p : gHudPlayers.players)
        if (p.live && p.messageId == messageId)
            p.live = false;
    if (gHudPlayers.shared.live && gHudPlayers.shared.messageId == messageId)
        gHudPlayers.shared.live = false;
}

int CountHud(std::uint32_t messageId)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    int n = gHudPlayers.shared.live && gHudPlayers.shared.messageId == messageId ? 1 : 0;
    for (const cMessPlayerHud& p : gHudPlayers.players)
        n += p.live && p.messageId == messageId ? 1 : 0;
    return n;
}

void ResetHud()
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    gHudPlayers = cHudPlayerPool{};
}

void InstallHudPlayers()
{
    HudTextPlayer::cHooks h;
    h.playAt = PlayAt;
    h.restartAt = RestartAt;
    h.start = Start;
    h.startShared = StartShared;
    h.kill = Kill;
    h.killByMessage = [](std::uint32_t id) { KillByMessage(static_cast<int>(id)); };
    h.lineCount = [](const cMessPlayerHud* p) { return p->GetLineCount(); };
    h.setLayer = [](cMessPlayerHud* p, int layer) { p->SetLayer(layer); };
    h.setAltMode = [](cMessPlayerHud* p) { p->SetAltMode(); };
    h.setStyleFlag200000 = [](cMessPlayerHud* p) { p->SetStyleFlag200000(); };
    h.setAlpha = [](cMessPlayerHud* p, float alpha) { p->alpha = alpha; };
    h.setLimits = [](cMessPlayerHud* p, int first, int second, int value) {
        p->firstLimit = first;
        p->secondLimit = second;
        p->options |= 0x400000u;
        if (value != 0)
            p->value = value;
    };
    HudTextPlayer::Install(h);
}

} // namespace MessPlayerManager
