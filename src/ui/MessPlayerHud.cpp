#include "ui/MessPlayerHud.h"

#include "ui/MessPlayer.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/mess/MessKindTable.h"
#include "ui/mess/cMessPlayer.h"

#include <mutex>

namespace {

// A pool place: the player and the message it was started on. A place
// stays live until it is killed, whether its text could be shown or not.
struct cHudSlot {
    cMessPlayerHud player;
    std::uint32_t messageId = 0;
    bool live = false;
};

struct cHudPlayerPool {
    cHudSlot players[MessPlayerManager::kHudPlayers];
    cHudSlot shared;
};

std::mutex gHudPlayerLock;
cHudPlayerPool gHudPlayers;

struct cHudPoolFilters {
    int layer = -1;
    bool markA = false;
    bool hidden = false;
    std::uint16_t tagOverride = 0;
};
cHudPoolFilters gHudFilters;

bool HudSlotSteps(const cHudSlot& s)
{
    const int layer = s.player.GetLayer();
    if (gHudFilters.layer != -1 && layer != MessPlayerManager::kAnyFilterLayer && layer != gHudFilters.layer)
        return false;
    if (gHudFilters.markA && s.player.IsMarkedA() == 0)
        return false;
    return !gHudFilters.hidden || s.player.IsMarkedB() != 0;
}

template <class F>
void ForEachHudSlot(F f)
{
    for (cHudSlot& s : gHudPlayers.players)
        f(s);
    f(gHudPlayers.shared);
}

cHudSlot* HudSlotOf(const cMessPlayerHud* p)
{
    if (p == &gHudPlayers.shared.player)
        return &gHudPlayers.shared;
    for (cHudSlot& s : gHudPlayers.players)
        if (p == &s.player)
            return &s;
    return nullptr;
}

cMessPlayerHud* InitHudPlayer(cHudSlot* s, std::uint32_t messageId, int x, int y, int a, int b, int priority)
{
    s->player.Release();
    s->player.Init();
    s->player.CreatePageList();
    s->messageId = messageId;
    s->live = true;
    s->player.PlayAt(static_cast<int>(messageId), x, y, a, b, priority, -1);
    return &s->player;
}

cHudSlot* FreeHudSlot()
{
    for (cHudSlot& s : gHudPlayers.players)
        if (!s.live)
            return &s;
    return nullptr;
}

void KillHudSlot(cHudSlot& s)
{
    s.player.Close();
    s.player.Finish();
    s.live = false;
}

} // namespace

namespace MessPlayerManager {

cMessPlayerHud* PlayAt(std::uint32_t messageId, int x, int y, int a, int b, int priority, int)
{
    if (messageId == static_cast<std::uint32_t>(kNoMessage))
        return nullptr;
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    cHudSlot* s = FreeHudSlot();
    return s != nullptr ? InitHudPlayer(s, messageId, x, y, a, b, priority) : nullptr;
}

cMessPlayerHud* RestartAt(cMessPlayerHud** held, std::uint32_t messageId, int x, int y, int a, int b, int priority,
                          int last)
{
    if (held == nullptr)
        return nullptr;
    {
        std::lock_guard<std::mutex> hold(gHudPlayerLock);
        cHudSlot* s = HudSlotOf(*held);
        if (s != nullptr && s->live) {
            const int layer = s->player.GetLayer();
            InitHudPlayer(s, messageId, x, y, a, b, priority);
            s->player.SetLayer(layer);
            return &s->player;
        }
    }
    *held = PlayAt(messageId, x, y, a, b, priority, last);
    return *held;
}

namespace {

void ApplyHudStyle(cMessPlayerHud* p, int style, int alpha)
{
    if ((static_cast<std::uint32_t>(style) & cMessPlayerHud::kLineCentre) != 0)
        p->SetLineCentre();
    p->SetAlpha(static_cast<float>(alpha) / 255.0f);
}

} // namespace

cMessPlayerHud* Start(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha)
{
    if (messageId == static_cast<std::uint32_t>(kNoMessage)) {
        ResetHud();
        return nullptr;
    }
    cMessPlayerHud* p = PlayAt(messageId, x, y, flagA, flagB, 0, -1);
    if (p != nullptr)
        ApplyHudStyle(p, style, alpha);
    return p;
}

cMessPlayerHud* StartShared(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    cMessPlayerHud* p = InitHudPlayer(&gHudPlayers.shared, messageId, x, y, flagA, flagB, 0);
    ApplyHudStyle(p, style, alpha);
    return p;
}

void Kill(cMessPlayerHud* player)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    if (cHudSlot* s = player != nullptr ? HudSlotOf(player) : nullptr)
        KillHudSlot(*s);
}

void KillHudByMessage(std::uint32_t messageId)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    ForEachHudSlot([messageId](cHudSlot& s) {
        if (s.live && s.messageId == messageId)
            KillHudSlot(s);
    });
}

int CountHud(std::uint32_t messageId)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    int n = gHudPlayers.shared.live && gHudPlayers.shared.messageId == messageId ? 1 : 0;
    for (const cHudSlot& s : gHudPlayers.players)
        n += s.live && s.messageId == messageId ? 1 : 0;
    return n;
}

void ResetHud()
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    ForEachHudSlot([](cHudSlot& s) {
        s.player.Release();
        s.messageId = 0;
        s.live = false;
    });
    gHudFilters = cHudPoolFilters{};
}

void KillRoom(int room)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    ForEachHudSlot([room](cHudSlot& s) {
        if (s.live && (s.messageId >> 28) == kMessRoom && static_cast<int>((s.messageId >> 16) & 0xFFFu) == room)
            KillHudSlot(s);
    });
}

void Update()
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    ForEachHudSlot([](cHudSlot& s) {
        if (s.live && HudSlotSteps(s))
            s.player.Step();
    });
}

void SetLayerFilter(int layer)
{
    gHudFilters.layer = layer;
}

void ClearLayerFilter()
{
    gHudFilters.layer = -1;
}

void SetMarkAFilter()
{
    gHudFilters.markA = true;
}

void ClearMarkAFilter()
{
    gHudFilters.markA = false;
}

void HideAll()
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    gHudFilters.hidden = true;
    ForEachHudSlot([](cHudSlot& s) {
        if (s.player.IsMarkedB() == 0)
            s.player.SetVisible(0);
    });
}

void ShowAll()
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    gHudFilters.hidden = false;
    ForEachHudSlot([](cHudSlot& s) { s.player.SetVisible(1); });
}

void SetTagOverride(std::uint16_t tag)
{
    if (tag != 0)
        gHudFilters.tagOverride = tag;
}

std::uint32_t HudMessage(const cMessPlayerHud* player)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    const cHudSlot* s = HudSlotOf(player);
    return s != nullptr && s->live ? s->messageId : 0;
}

void InstallHudPlayers()
{
    MessDataManager::SetUnloadHook([](const MessDataEntry* entry) {
        std::lock_guard<std::mutex> hold(gHudPlayerLock);
        ForEachHudSlot([entry](cHudSlot& s) { s.player.ForgetFile(entry); });
        cMessPlayer::Instance().ForgetFile(entry);
    });
    HudTextPlayer::cHooks h;
    h.playAt = PlayAt;
    h.restartAt = RestartAt;
    h.start = Start;
    h.startShared = StartShared;
    h.kill = Kill;
    h.killByMessage = [](std::uint32_t id) { KillByMessage(static_cast<int>(id)); };
    // A shown text answers its page's lines; one the cache cannot show asks
    // the installed query.
    h.lineCount = [](const cMessPlayerHud* p) {
        return p->GetCodeCount() != 0 ? p->GetLineCount() : LineCount(static_cast<int>(HudMessage(p)));
    };
    h.setLayer = [](cMessPlayerHud* p, int layer) { p->SetLayer(layer); };
    h.setAltMode = [](cMessPlayerHud*) {};
    h.setStyleFlag200000 = [](cMessPlayerHud* p) { p->SetLineCentre(); };
    h.setAlpha = [](cMessPlayerHud* p, float alpha) { p->SetAlpha(alpha); };
    h.setLimits = [](cMessPlayerHud* p, int, int, int value) {
        p->SetStayOpen();
        if (value != 0)
            p->SetObjectValue(value);
    };
    HudTextPlayer::Install(h);
    cMessPlayerHooks text = GetMessPlayerHooks();
    text.tagOverride = [] { return gHudFilters.tagOverride; };
    SetMessPlayerHooks(text);
}

} // namespace MessPlayerManager
