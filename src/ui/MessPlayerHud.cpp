/*
 * Runs a fixed pool of HUD text players, plus one shared player outside the free search, and hands
 * them out as raw pointers. A play operation finds a free place, starts its player over and gives
 * the place back if the text cannot be played; the frame update then sweeps finished players and
 * steps the rest that pass the filters. Two held places, main and overlay, are reused by the
 * single-message operations. The pool and the held places are worked on under one non-recursive
 * mutex, so helpers expect it held while the public operations take it. The install step wires all
 * this into the element, player and scene hook tables.
 */
#include "ui/MessPlayerHud.h"

#include "hw/app/GameFlags.h"
#include "scene/SceneHudCalls.h"
#include "hw/input/KeyConditions.h"
#include "hw/input/cInputMapper.h"
#include "hw/math/cRandom.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudKeyGlyphTable.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudTextFrame.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/mess/CallEffectList.h"
#include "ui/mess/MessKindTable.h"
#include "ui/mess/MessTagAnimations.h"
#include "ui/mess/cMessPlayer.h"

#include <algorithm>
#include <mutex>

namespace {

// A pool place: the player and the message it was started on. A place is
// live from a play that resolved its text until it is killed or its player
// has finished (the next Update gives it back).
struct cHudSlot {
    cMessPlayerHud player;
    // Stays set after a kill, so it means something only together with `live`.
    std::uint32_t messageId = 0;
    bool live = false;
};

// The places never move, so a player's address identifies its slot for as long as the program
// runs.
struct cHudPlayerPool {
    cHudSlot players[MessPlayerManager::kHudPlayers];
    // Never offered by FreeHudSlot; StartShared takes it over each time, whatever it was showing.
    cHudSlot shared;
};

// A plain std::mutex must not be locked twice by one thread, so an operation that holds it may
// call the slot helpers but not another operation that locks.
std::mutex gHudPlayerLock;
cHudPlayerPool gHudPlayers;

// The default values mean no filtering: layer -1 is off, and tag 0 is no override. ResetHud relies
// on this by assigning a fresh value.
struct cHudPoolFilters {
    int layer = -1;
    bool markA = false;
    bool hidden = false;
    std::uint16_t tagOverride = 0;
};
cHudPoolFilters gHudFilters;
int gMessStyle = 0;

// Each filter that is on can only hold a player back, so a player has to pass them all. With the
// layer filter at 10, players on layers 10 and 72 pass this first test and one on layer 5 does
// not.
bool HudSlotSteps(const cHudSlot& s)
{
    const int layer = s.player.GetLayer();
    if (gHudFilters.layer != -1 && layer != MessPlayerManager::kAnyFilterLayer && layer != gHudFilters.layer)
        return false;
    if (gHudFilters.markA && s.player.IsMarkedA() == 0)
        return false;
    return !gHudFilters.hidden || s.player.IsMarkedB() != 0;
}

// Visits the shared place last, and visits places that are not live too, so a callback that cares
// must test `live` itself.
template <class F>
void ForEachHudSlot(F f)
{
    for (cHudSlot& s : gHudPlayers.players)
        f(s);
    f(gHudPlayers.shared);
}

// Compares addresses and never reads through `p`, so null or a pointer from elsewhere simply
// answers null.
cHudSlot* HudSlotOf(const cMessPlayerHud* p)
{
    if (p == &gHudPlayers.shared.player)
        return &gHudPlayers.shared;
    for (cHudSlot& s : gHudPlayers.players)
        if (p == &s.player)
            return &s;
    return nullptr;
}

// Starts the player over without looking at what PlayAt answers, so unlike StartInSlot it keeps
// the place live and never returns null.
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

// The first place not live, from the front; null when all 128 are taken. The place is not reserved
// here, so the lock must stay held until the caller sets `live`.
cHudSlot* FreeHudSlot()
{
    for (cHudSlot& s : gHudPlayers.players)
        if (!s.live)
            return &s;
    return nullptr;
}

// The players the single-message operations reuse (null: none).
cHudSlot* gMainSlot = nullptr;
// Like the main slot, either null or a live place of the array: kill, drop and reset clear it, and
// PlayOnHeld sets it only after a play succeeded.
cHudSlot* gOverlaySlot = nullptr;

// Closes the text but does not release the player; that happens when the place is next started or
// the pool is reset. The place is free for reuse at once.
void KillHudSlot(cHudSlot& s)
{
    s.player.Close();
    s.player.Finish();
    s.live = false;
    if (&s == gMainSlot)
        gMainSlot = nullptr;
    if (&s == gOverlaySlot)
        gOverlaySlot = nullptr;
}

// The slot given back: its player released, no longer main or overlay.
void DropHudSlot(cHudSlot& s)
{
    // Unlike KillHudSlot this releases the player right away, as it serves players that have
    // already ended or never got going.
    s.player.Release();
    s.messageId = 0;
    s.live = false;
    if (&s == gMainSlot)
        gMainSlot = nullptr;
    if (&s == gOverlaySlot)
        gOverlaySlot = nullptr;
}

// The slot's player started over and played by `play` (1 on success); a
// failed play gives the slot back.
template <class F>
cMessPlayerHud* StartInSlot(cHudSlot* s, std::uint32_t messageId, F play)
{
    // Release and Init come first because the place may still hold what a killed player left
    // behind.
    s->player.Release();
    s->player.Init();
    s->player.CreatePageList();
    s->messageId = messageId;
    s->live = true;
    // Only an answer of exactly 1 counts as success. On anything else the place is dropped, so a
    // failed play does not use up the pool.
    if (play(s->player) == 1)
        return &s->player;
    DropHudSlot(*s);
    return nullptr;
}

// The main or overlay player: kNoMessage closes it; with force new 0 a live
// one is reused, else a free slot becomes it. Null when the play fails.
template <class F>
cMessPlayerHud* PlayOnHeld(cHudSlot*& held, std::uint32_t messageId, int forceNew, F play)
{
    // `held` is a reference to the global pointer itself, so KillHudSlot already clears it while
    // killing the place it points to.
    if (messageId == static_cast<std::uint32_t>(MessPlayerManager::kNoMessage)) {
        if (held != nullptr)
            KillHudSlot(*held);
        held = nullptr;
        return nullptr;
    }
    // With force new set, the former main or overlay player is not closed: it plays on in its own
    // place and is merely no longer the held one.
    cHudSlot* s = forceNew == 0 && held != nullptr && held->live ? held : FreeHudSlot();
    // Cleared before the search result is tested, so a full pool also leaves no held player.
    held = nullptr;
    if (s == nullptr)
        return nullptr;
    cMessPlayerHud* p = StartInSlot(s, messageId, play);
    held = p != nullptr ? s : nullptr;
    return p;
}

// A new player of the pool played by `play`.
template <class F>
cMessPlayerHud* PlayOnNew(std::uint32_t messageId, F play)
{
    if (messageId == static_cast<std::uint32_t>(MessPlayerManager::kNoMessage))
        return nullptr;
    cHudSlot* s = FreeHudSlot();
    return s != nullptr ? StartInSlot(s, messageId, play) : nullptr;
}

// The held player replayed in place while it is live (one that fails keeps
// the player and its place), else a new one.
template <class F>
cMessPlayerHud* ReplayHeld(cMessPlayerHud** held, std::uint32_t messageId, F play)
{
    // Here `held` is the caller's own pointer variable, not one of the two global slots. Null
    // means there is nowhere to write the new player back to.
    if (held == nullptr)
        return nullptr;
    cHudSlot* s = HudSlotOf(*held);
    // A pointer that is null, foreign or whose place has since been killed leads to a new player,
    // and the caller's pointer is overwritten even when that play fails and gives null.
    if (s == nullptr || !s->live) {
        *held = PlayOnNew(messageId, play);
        return *held;
    }
    // Played without Release and Init, so the player goes on from its present state. The recorded
    // id changes only on success; after a failure the place still counts as showing the former
    // message.
    if (play(s->player) == 1)
        s->messageId = messageId;
    return *held;
}

} // namespace

namespace MessPlayerManager {

// The unnamed last parameter is ignored: the player is given -1, the no-anchor value, instead.
cMessPlayerHud* PlayAt(std::uint32_t messageId, int x, int y, int a, int b, int priority, int)
{
    if (messageId == static_cast<std::uint32_t>(kNoMessage))
        return nullptr;
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    cHudSlot* s = FreeHudSlot();
    // A text the cache cannot show gives its place back.
    return s != nullptr ? StartInSlot(s, messageId,
                                      [&](cMessPlayerHud& p) {
                                          return p.PlayAt(static_cast<int>(messageId), x, y, a, b, priority, -1);
                                      })
                        : nullptr;
}

cMessPlayerHud* RestartAt(cMessPlayerHud** held, std::uint32_t messageId, int x, int y, int a, int b, int priority,
                          int last)
{
    if (held == nullptr)
        return nullptr;
    {
        // The inner block ends the lock before PlayAt is called below, because PlayAt locks the
        // same mutex.
        std::lock_guard<std::mutex> hold(gHudPlayerLock);
        cHudSlot* s = HudSlotOf(*held);
        if (s != nullptr && s->live) {
            // Read before the player is started over and put back afterwards, so a restarted text
            // stays on the layer its owner chose.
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

// Only the line-centre bit of `style` has an effect. Alpha comes as 0 to 255 and is scaled to 0 to
// 1, so 51 becomes 0.2.
void ApplyHudStyle(cMessPlayerHud* p, int style, int alpha)
{
    if ((static_cast<std::uint32_t>(style) & cMessPlayerHud::kLineCentre) != 0)
        p->SetLineCentre();
    p->SetAlpha(static_cast<float>(alpha) / 255.0f);
}

} // namespace

cMessPlayerHud* Start(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha)
{
    // The id of no message does more than close one text: it empties the whole pool and also
    // resets the filters and the message style.
    if (messageId == static_cast<std::uint32_t>(kNoMessage)) {
        ResetHud();
        return nullptr;
    }
    cMessPlayerHud* p = PlayAt(messageId, x, y, flagA, flagB, 0, -1);
    if (p != nullptr)
        ApplyHudStyle(p, style, alpha);
    return p;
}

// Replaces whatever the shared player was showing. There is no search for a place and no null
// answer, so the style can be applied without a test.
cMessPlayerHud* StartShared(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    cMessPlayerHud* p = InitHudPlayer(&gHudPlayers.shared, messageId, x, y, flagA, flagB, 0);
    ApplyHudStyle(p, style, alpha);
    return p;
}

// Null and pointers that do not belong to the pool are ignored.
void Kill(cMessPlayerHud* player)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    if (cHudSlot* s = player != nullptr ? HudSlotOf(player) : nullptr)
        KillHudSlot(*s);
}

void KillByMessage(std::uint32_t messageId)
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
    // The live test is needed because a killed place keeps its message id and would otherwise
    // still be counted.
    int n = gHudPlayers.shared.live && gHudPlayers.shared.messageId == messageId ? 1 : 0;
    for (const cHudSlot& s : gHudPlayers.players)
        n += s.live && s.messageId == messageId ? 1 : 0;
    return n;
}

int IsShowing(std::uint32_t messageId)
{
    return CountHud(messageId) != 0 ? 1 : 0;
}

// Releases all players whether live or not, since killed ones may still hold their page lists.
// Pointers handed out earlier still point into the pool, but their places are now free for other
// messages.
void ResetHud()
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    gMainSlot = gOverlaySlot = nullptr;
    ForEachHudSlot([](cHudSlot& s) {
        s.player.Release();
        s.messageId = 0;
        s.live = false;
    });
    gHudFilters = cHudPoolFilters{};
    gMessStyle = 0;
}

void Startup()
{
    CallEffectList::Startup();
    ResetHud();
}

void Shutdown()
{
    // The players are released before the tag animations and the call-effect list go, the reverse
    // of the start-up order.
    ResetHud();
    MessTagAnimations::Free();
    CallEffectList::Shutdown();
}

int LoadTagAnimations()
{
    return MessTagAnimations::Load();
}

int GetTagAnimation(IdNodeRecord* destination, std::uint16_t tag)
{
    const IdNodeRecord* record = MessTagAnimations::Find(tag);
    if (destination == nullptr || record == nullptr)
        return 0;
    *destination = *record;
    return 1;
}

void KillRoom(int room)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    ForEachHudSlot([room](cHudSlot& s) {
        // The top four bits of an id are its kind and the next twelve the room. Id 0x20150003 has
        // kind 2 and room 0x015, so KillRoom(21) closes it. The kind is tested first because the
        // same bits in another kind of text need not be a room.
        if (s.live && (s.messageId >> 28) == kMessRoom && static_cast<int>((s.messageId >> 16) & 0xFFFu) == room)
            KillHudSlot(s);
    });
}

// Sweeps first and steps afterwards, so a finished player is not stepped again. The shared place
// is not part of the sweep and stays live until it is killed or the pool is reset.
void Update()
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    // Players that finished (closed, or their file went) leave the pool.
    for (cHudSlot& s : gHudPlayers.players)
        if (s.live && s.player.IsActive() == 0)
            DropHudSlot(s);
    ForEachHudSlot([](cHudSlot& s) {
        if (s.live && HudSlotSteps(s))
            s.player.Step();
    });
}

// Passing -1 is the same as clearing the filter.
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

// Sets the flag that stops stepping and also makes the players invisible, as one that is merely
// not stepped would keep its visible state.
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
    // Zero is ignored, so an override can be replaced by another tag but is taken off only by
    // ResetHud.
    if (tag != 0)
        gHudFilters.tagOverride = tag;
}

std::uint32_t HudMessage(const cMessPlayerHud* player)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    const cHudSlot* s = HudSlotOf(player);
    // Answers 0 for a null or foreign pointer and also for a killed place, whose id is still
    // stored.
    return s != nullptr && s->live ? s->messageId : 0;
}

namespace {

constexpr int kAdvanceButton = 2;
constexpr int kAppFlagWord = 2;

// The key of a binding slot of the advance button pressed this frame.
int AdvanceKeyPressed()
{
    return IsBindingPressed(gInputMapper.GetBinding(kAdvanceButton, 1)) != 0 ||
                   IsBindingPressed(gInputMapper.GetBinding(kAdvanceButton, 0)) != 0
               ? 1
               : 0;
}

// The glyph of the key bound to the action: the pad's lookup, or the
// keyboard's, which falls back to the second slot.
int BoundKeyGlyph(int action, int* set, int* index, float* widthFactor)
{
    const KeyGlyphEntry* e =
        HudInputDevice == 1 ? HudSystem::GetKeyGlyph(action, 0) : HudSystem::GetKeyboardGlyph(action, 0);
    if (e == nullptr)
        return 0;
    *set = e->pattern;
    *index = e->cell;
    *widthFactor = static_cast<float>(e->widthClass);
    return 1;
}

// An anchor without a position slot leaves both offsets untouched, so the caller has to set them
// beforehand.
void AnchorOffset(int anchor, float* dx, float* dy)
{
    if (const float* o = HudPositionSlot(anchor)) {
        *dx = o[0];
        *dy = o[1];
    }
}

cHudWork* CallEffectElement(cMessPlayerHud* player, int effect)
{
    cHudWork* w = HudCreateIconHolder(player->GetPriority());
    // The cast relies on HudCreateIconHolder making an icon holder; the kind is set only when one
    // was made.
    if (w != nullptr)
        static_cast<cHudIconHolder*>(w)->SetKind(effect);
    return w;
}

cHudWork* CallElement(cMessPlayerHud* player, std::uint32_t element)
{
    cHudWork* w = HudWorkManager::Create(element, player->GetPriority(), -1);
    if (w != nullptr) {
        w->PlayAll(cHudWork::kPlay);
        w->SetLayer(player->GetLayer());
    }
    return w;
}

// The window element 0x300 while the element manager lists it alive (it
// may have been swept under its player).
cHudTextFrame* LiveWindow(const cHudWork* window)
{
    for (int i = 0, n = HudWorkManager::GetCount(); i < n; ++i)
        if (HudWorkManager::GetAt(i) == window)
            return window->IsDead() == 0 ? static_cast<cHudTextFrame*>(HudWorkManager::GetAt(i)) : nullptr;
    return nullptr;
}

// Creating by cHudTextFrame::kId is what makes the cast below valid. A null answer means no
// element could be made, and the later window hooks accept that null.
cHudWork* OpenWindow(int windowArg, int layer, int priority)
{
    cHudWork* w = HudWorkManager::Create(cHudTextFrame::kId, priority, -1);
    if (w == nullptr)
        return nullptr;
    w->SetLayer(layer);
    static_cast<cHudTextFrame*>(w)->OpenEx(windowArg, 0);
    return w;
}

void CloseWindow(cHudWork* window)
{
    if (cHudTextFrame* w = LiveWindow(window))
        w->PlayClose();
}

// The window's body alpha; 1 for a window without a body part, 0 for one
// no longer alive.
float WindowAlpha(const cHudWork* window)
{
    constexpr int kBody = 30;
    const cHudTextFrame* w = LiveWindow(window);
    if (w == nullptr)
        return 0.0f;
    return w->HasPart(kBody) != 0 ? w->GetAlpha() : 1.0f;
}

// The text area between the window's corner parts; a window without them
// leaves the anchor where it is.
void WindowAnchor(const cHudWork* window, bool centreH, bool centreV, float* x, float* y)
{
    constexpr int kTextCorner = 990;
    const cHudTextFrame* w = LiveWindow(window);
    if (w == nullptr || w->HasPart(kTextCorner) == 0)
        return;
    // With corners at (100, 50) and (500, 150), centring both ways gives (300, 100); without
    // centring the text starts at corner A, (100, 50).
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    w->GetCornerA(&ax, &ay);
    w->GetCornerB(&bx, &by);
    *x = centreH ? (ax + bx) / 2.0f : ax;
    *y = centreV ? (ay + by) / 2.0f : ay;
}

void SetWindowAlpha(cHudWork* window, float alpha)
{
    if (cHudTextFrame* w = LiveWindow(window))
        w->SetAlpha(alpha);
}

void RestartWindow(cHudWork* window)
{
    if (cHudTextFrame* w = LiveWindow(window))
        w->PlayAll(cHudWork::kPlay);
}

// What the players read of the running game: the menu input words, the
// advance button's keys, the bound key glyphs, the pause bit, the random
// generator, the HUD position slots, the elements their calls make and the
// message window.
void InstallPlayerInput()
{
    // Starts from the hooks now installed, so any member not assigned below keeps its present
    // value.
    cMessPlayerHooks h = GetMessPlayerHooks();
    h.inputMode = [] { return static_cast<int>(HudInputDevice); };
    h.menuTriggers = [] { return HudMenuTrigger; };
    h.menuRepeats = [] { return HudMenuDirection; };
    h.advanceKey = AdvanceKeyPressed;
    h.clearPressed = ClearKeyboardPressed;
    h.keyGlyph = BoundKeyGlyph;
    // The test and the clear below must use the same flag word and bit, or a player would wait on
    // a pause it cannot lift.
    h.appPaused = [] { return GameFlags::Test(kAppFlagWord, HudPauseBit) ? 1 : 0; };
    h.clearAppPause = [] { GameFlags::ClearBits(kAppFlagWord, HudPauseBit); };
    // Negative results of the generator are raised to 0, so players never see a value below it.
    h.random = [] { return std::max(0.0f, gRandom.Unit()); };
    h.anchorOffset = AnchorOffset;
    // Read at each call, so a change of override reaches players that are already showing.
    h.tagOverride = [] { return gHudFilters.tagOverride; };
    h.callEffect = CallEffectElement;
    h.createElement = CallElement;
    h.openWindow = OpenWindow;
    h.closeWindow = CloseWindow;
    h.windowAlpha = WindowAlpha;
    h.setWindowAlpha = SetWindowAlpha;
    h.windowAnchor = WindowAnchor;
    h.restartWindow = RestartWindow;
    SetMessPlayerHooks(h);
}

} // namespace

void InstallHudPlayers()
{
    // The hook takes the pool lock, so a message file must not be unloaded by code already holding
    // it. All places are told, not just live ones, because a killed player is not yet released and
    // may still refer to the file.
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
    h.killByMessage = KillByMessage;
    // The lines of the shown page (0 for a text the cache cannot show).
    h.lineCount = [](const cMessPlayerHud* p) { return p->GetLineCount(); };
    h.pageCount = [](const cMessPlayerHud* p) { return p->GetPageCount(); };
    h.pageNumber = [](const cMessPlayerHud* p) { return p->GetPageNumber(); };
    h.setLayer = [](cMessPlayerHud* p, int layer) { p->SetLayer(layer); };
    // Accepted and ignored: these players do nothing for this call.
    h.setAltMode = [](cMessPlayerHud*) {};
    h.setStyleFlag200000 = [](cMessPlayerHud* p) { p->SetLineCentre(); };
    h.setAlpha = [](cMessPlayerHud* p, float alpha) { p->SetAlpha(alpha); };
    h.setColour = [](cMessPlayerHud* p, float r, float g, float b) { p->SetColours(r, g, b); };
    // The two middle numbers are unused. The text is made to stay open in any case, while a value
    // of 0 leaves the object value as it was.
    h.setLimits = [](cMessPlayerHud* p, int, int, int value) {
        p->SetStayOpen();
        if (value != 0)
            p->SetObjectValue(value);
    };
    HudTextPlayer::Install(h);
    InstallPlayerInput();
}

// ---- the main and overlay players and the new-player operations

namespace {

using PoolPlayer = cMessPlayerHud;
constexpr int kPoolMainPriority = 100;
constexpr int kPoolFromFilePriority = 255;
constexpr int kPoolInstantWindow = 2;
constexpr int kPoolNoAnchor = -1;

int PoolMessageId(std::uint32_t messageId)
{
    return static_cast<int>(messageId);
}

} // namespace

cMessPlayerHud* Play(std::uint32_t messageId, int forceNew, int centreH, int centreV)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    return PlayOnHeld(gMainSlot, messageId, forceNew,
                      [&](PoolPlayer& p) { return p.Play(PoolMessageId(messageId), centreH, centreV, 1, kPoolMainPriority); });
}

// Takes no lock itself because Play does. A null player, from a failed play or the id of no
// message, is passed on without setting the auto close.
cMessPlayerHud* PlayAutoClose(std::uint32_t messageId, int autoClose, int forceNew, int centreH, int centreV)
{
    cMessPlayerHud* p = Play(messageId, forceNew, centreH, centreV);
    if (p != nullptr)
        p->SetAutoClose(autoClose);
    return p;
}

cMessPlayerHud* PlayNoInput(std::uint32_t messageId, int forceNew, int centreH, int centreV)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    return PlayOnHeld(gMainSlot, messageId, forceNew,
                      [&](PoolPlayer& p) { return p.PlayNoInput(PoolMessageId(messageId), centreH, centreV, 0, kPoolMainPriority); });
}

cMessPlayerHud* PlayNoInputAutoClose(std::uint32_t messageId, int autoClose, int forceNew, int centreH, int centreV)
{
    cMessPlayerHud* p = PlayNoInput(messageId, forceNew, centreH, centreV);
    if (p != nullptr)
        p->SetAutoClose(autoClose);
    return p;
}

cMessPlayerHud* PlayExAnchored(std::uint32_t messageId, int x, int y, int forceNew, int centreH, int centreV,
                               int priority, int anchor)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    return PlayOnHeld(gMainSlot, messageId, forceNew,
                      [&](PoolPlayer& p) { return p.PlayAt(PoolMessageId(messageId), x, y, centreH, centreV, priority, anchor); });
}

cMessPlayerHud* PlayEx(std::uint32_t messageId, int x, int y, int forceNew, int centreH, int centreV, int priority)
{
    return PlayExAnchored(messageId, x, y, forceNew, centreH, centreV, priority, kPoolNoAnchor);
}

cMessPlayerHud* PlayExAutoClose(std::uint32_t messageId, int x, int y, int autoClose, int forceNew, int centreH,
                                int centreV, int priority)
{
    cMessPlayerHud* p = PlayEx(messageId, x, y, forceNew, centreH, centreV, priority);
    if (p != nullptr)
        p->SetAutoClose(autoClose);
    return p;
}

cMessPlayerHud* PlayOverlay(std::uint32_t messageId, int x, int y, int forceNew, int centreH, int centreV,
                            int priority)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    cMessPlayerHud* p = PlayOnHeld(gOverlaySlot, messageId, forceNew, [&](PoolPlayer& h) {
        return h.PlayAt(PoolMessageId(messageId), x, y, centreH, centreV, priority, kPoolNoAnchor);
    });
    // Marked after each successful play, as the place may be a newly taken one that does not carry
    // the mark yet.
    if (p != nullptr)
        p->MarkB();
    return p;
}

cMessPlayerHud* PlayAtFull(std::uint32_t messageId, int x, int y, int centreH, int centreV, int priority, int anchor)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    return PlayOnNew(messageId,
                     [&](PoolPlayer& p) { return p.PlayAt(PoolMessageId(messageId), x, y, centreH, centreV, priority, anchor); });
}

cMessPlayerHud* PlayAtAutoClose(std::uint32_t messageId, int x, int y, int autoClose, int priority)
{
    cMessPlayerHud* p = PlayAtFull(messageId, x, y, 0, 0, priority, kPoolNoAnchor);
    if (p != nullptr)
        p->SetAutoClose(autoClose);
    return p;
}

namespace {

// The returned callable runs after this function has ended, so it captures by value; references to
// the parameters would dangle. The option is set only once the play has succeeded.
auto AtOption(std::uint32_t messageId, int x, int y, int centreH, int centreV, int option, int priority)
{
    return [=](PoolPlayer& p) {
        const int played = p.PlayAt(PoolMessageId(messageId), x, y, centreH, centreV, priority, kPoolNoAnchor);
        if (played == 1)
            p.SetGlyphOption(option);
        return played;
    };
}

auto WindowInstant(std::uint32_t messageId, int priority)
{
    return [=](PoolPlayer& p) {
        const int played = p.PlayNoInput(PoolMessageId(messageId), 0, 0, kPoolInstantWindow, priority);
        // Speed 0 is set after the play succeeded, which makes the text appear at once instead of
        // being typed out.
        if (played == 1)
            p.SetSpeed(0);
        return played;
    };
}

} // namespace

cMessPlayerHud* PlayAtOption(std::uint32_t messageId, int x, int y, int centreH, int centreV, int option,
                             int priority)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    return PlayOnNew(messageId, AtOption(messageId, x, y, centreH, centreV, option, priority));
}

cMessPlayerHud* ReplayAtOption(cMessPlayerHud** held, std::uint32_t messageId, int x, int y, int centreH, int centreV,
                               int option, int priority)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    return ReplayHeld(held, messageId, AtOption(messageId, x, y, centreH, centreV, option, priority));
}

cMessPlayerHud* PlayWindow(std::uint32_t messageId, int centreH, int centreV, int windowArg, int input, int priority)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    return PlayOnNew(messageId, [&](PoolPlayer& p) {
        return input != 0 ? p.Play(PoolMessageId(messageId), centreH, centreV, windowArg, priority)
                          : p.PlayNoInput(PoolMessageId(messageId), centreH, centreV, windowArg, priority);
    });
}

cMessPlayerHud* PlayWindowInstant(std::uint32_t messageId, int priority)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    return PlayOnNew(messageId, WindowInstant(messageId, priority));
}

cMessPlayerHud* ReplayWindowInstant(cMessPlayerHud** held, std::uint32_t messageId, int priority)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    return ReplayHeld(held, messageId, WindowInstant(messageId, priority));
}

cMessPlayerHud* PlayScrollMain(std::uint32_t messageId, int x, int y, int centreH, int centreV, int visibleLines,
                               int priority)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    // Force new is fixed at 0, so a live main player is started over in its own place.
    return PlayOnHeld(gMainSlot, messageId, 0, [&](PoolPlayer& p) {
        return p.PlayScroll(PoolMessageId(messageId), x, y, centreH, centreV, visibleLines, priority);
    });
}

cMessPlayerHud* PlayFromFileMain(std::uint32_t messageId, int centreH, int centreV, int framesPerCode)
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    return PlayOnHeld(gMainSlot, messageId, 0, [&](PoolPlayer& p) {
        return p.PlayFromFile(PoolMessageId(messageId), centreH, centreV, framesPerCode, kPoolFromFilePriority);
    });
}

cMessPlayerHud* MainPlayer()
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    return gMainSlot != nullptr ? &gMainSlot->player : nullptr;
}

cMessPlayerHud* OverlayPlayer()
{
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    return gOverlaySlot != nullptr ? &gOverlaySlot->player : nullptr;
}

namespace {

// Answers 1 for the id of no message even when nothing was held. The pointer is read only under
// the lock, and KillHudSlot clears it.
int KillHeld(cHudSlot*& held, std::uint32_t messageId)
{
    if (messageId != static_cast<std::uint32_t>(kNoMessage))
        return 0;
    std::lock_guard<std::mutex> hold(gHudPlayerLock);
    if (held != nullptr)
        KillHudSlot(*held);
    return 1;
}

} // namespace

int KillMain(std::uint32_t messageId)
{
    return KillHeld(gMainSlot, messageId);
}

int KillOverlay(std::uint32_t messageId)
{
    return KillHeld(gOverlaySlot, messageId);
}

// Usable where the lock is already held, since it takes none; the filters and the style keep their
// values, unlike with ResetHud.
void KillAllUnlocked()
{
    ForEachHudSlot([](cHudSlot& s) {
        if (s.live)
            KillHudSlot(s);
    });
}

// Only stored for Style to read back; the play operations here do not apply it.
void SetStyle(int style)
{
    gMessStyle = style;
}

int Style()
{
    return gMessStyle;
}

} // namespace MessPlayerManager

namespace {

static_assert(SceneHud::kNoMessage == MessPlayerManager::kNoMessage, "one id of no message");

// The room scripts' message player (scene/SceneHudCalls.h).
[[maybe_unused]] const bool gSceneMessagePlayer = [] {
    cSceneHudCalls& calls = SceneHudCalls();
    calls.playMessage = [](std::uint32_t messageId, int x, int y, int forceNew, int centreH, int centreV,
                           int priority) { MessPlayerManager::PlayEx(messageId, x, y, forceNew, centreH, centreV, priority); };
    calls.messageStyle = MessPlayerManager::Style;
    calls.setMessageStyle = MessPlayerManager::SetStyle;
    return true;
}();

} // namespace
