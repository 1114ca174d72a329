#include "ui/screen/HudScreenManager.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapVariable.h"
#include "ui/screen/cHeapHolder.h"
#include "hw/thread/HwCriticalSection.h"
#include "ui/element/HudWorkManager.h"
#include "render/cFixedList.h"
#include "ui/element/HudLayerFilter.h"
#include "ui/screen/HudScreenClasses.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/HudScreenTable.h"

#include <atomic>

namespace HudScreenManager {

namespace {

constexpr std::size_t kScreenHeapReserve = 0x1000;

// The screen heap: 64 of the largest class with their block headers.
constexpr std::size_t ScreenHeapSize()
{
    const std::size_t perScreen = (kLargestHudScreen + Hw::kObjectAlignment - 1) / Hw::kObjectAlignment *
                                      Hw::kObjectAlignment +
                                  Hw::cHeapVariable::kHeaderSize + Hw::kObjectAlignment;
    return (static_cast<std::size_t>(kMaxScreens) * perScreen + kScreenHeapReserve + Hw::kPageAlignment - 1) /
           Hw::kPageAlignment * Hw::kPageAlignment;
}

// Screens make elements and elements open screens: the element manager's
// lock guards the screen list too, so the two can never be taken in turn.
HwCriticalSection& ScreenLock()
{
    return HudWorkManager::GetLock();
}

struct cScreenManager {
    std::atomic<int> layer{-1};
    std::atomic<int> started{0};
    cFixedList list;
    cHeapHolder heap;
};

cScreenManager gScreenManager;

cHudScreen* ScreenOf(const cFixedList::cNode* node)
{
    return static_cast<cHudScreen*>(node->value);
}

std::atomic<std::uint32_t> gScreensFreed{0};

void FreeScreen(cHudScreen* screen)
{
    gScreensFreed.fetch_add(1, std::memory_order_relaxed);
    Hw::Delete(screen);
}

} // namespace

void Startup()
{
    cScreenManager& m = gScreenManager;
    Hw::cHeap* parent = Hw::GetGameHeap(Hw::kHeapScreens);
    m.heap.Create(ScreenHeapSize(), parent);
    if (!m.list.IsCreated())
        m.list.Create(kMaxScreens, parent);
    m.list.Reset();
    m.layer.store(-1);
    m.started.store(1);
}

void Shutdown()
{
    cScreenManager& m = gScreenManager;
    m.started.store(0);
    // Screens still open are freed without a teardown.
    for (cFixedList::cNode* n = m.list.Begin(); n != nullptr && n != m.list.End(); n = n->next)
        FreeScreen(ScreenOf(n));
    m.list.Destroy();
    m.heap.Release();
}

int IsStarted()
{
    return gScreenManager.started.load();
}

// OpenScreen: the table's class made and its timeline loaded; the screen
// joins the list only when Load took it.
cHudScreen* OpenScreen(std::uint32_t screenId)
{
    cScreenManager& m = gScreenManager;
    if (m.started.load() == 0)
        return nullptr;
    HwLockGuard guard(ScreenLock());
    if (m.list.GetCount() >= static_cast<std::size_t>(kMaxScreens) || m.list.IsFull())
        return nullptr;
    cHudScreen* screen = HudScreenTable::Create(screenId, m.heap.Heap());
    if (screen == nullptr)
        return nullptr;
    screen->SetScreenId(screenId);
    std::uint32_t size = 0;
    const void* data = HudScreenTable::OpenTimeline(screenId, &size);
    if (screen->Load(Hw::GetGameHeap(Hw::kHeapLayout), data, size) == 0 || m.list.Insert(m.list.End(), screen) == nullptr) {
        FreeScreen(screen);
        return nullptr;
    }
    return screen;
}

// Update: the open screens in opening order. In: the display mode's hidden
// layers and the update layer. Out: each screen's play step; then the
// screens whose end was requested are deleted.
void Update()
{
    cScreenManager& m = gScreenManager;
    if (m.started.load() == 0)
        return;
    {
        HwLockGuard guard(ScreenLock());
        const int filter = m.layer.load();
        for (cFixedList::cNode* n = m.list.Begin(); n != m.list.End(); n = n->next) {
            cHudScreen* s = ScreenOf(n);
            if (s->IsEndRequested() != 0)
                continue;
            const int layer = s->GetLayer();
            if (layer == kAlwaysLayer || (HudLayerFilter::IsHidden(layer) == 0 && (filter == -1 || filter == layer)))
                s->Update();
        }
    }
    DeleteEnded();
}

void DeleteEnded()
{
    cScreenManager& m = gScreenManager;
    if (m.started.load() == 0)
        return;
    HwLockGuard guard(ScreenLock());
    for (cFixedList::cNode* n = m.list.Begin(); n != m.list.End();) {
        cHudScreen* s = ScreenOf(n);
        if (s->IsEndRequested() == 0) {
            n = n->next;
            continue;
        }
        s->Teardown();
        FreeScreen(s);
        n = m.list.Erase(n);
    }
}

void SetUpdateLayer(int layer)
{
    gScreenManager.layer.store(layer);
}

void ClearUpdateLayer()
{
    gScreenManager.layer.store(-1);
}

int GetUpdateLayer()
{
    return gScreenManager.layer.load();
}

cHudScreen* FindScreen(std::uint32_t screenId)
{
    cScreenManager& m = gScreenManager;
    if (m.started.load() == 0)
        return nullptr;
    HwLockGuard guard(ScreenLock());
    for (cFixedList::cNode* n = m.list.Begin(); n != m.list.End(); n = n->next)
        if (ScreenOf(n)->GetScreenId() == screenId && ScreenOf(n)->IsEndRequested() == 0)
            return ScreenOf(n);
    return nullptr;
}

int GetOpenCount()
{
    cScreenManager& m = gScreenManager;
    if (m.started.load() == 0)
        return 0;
    HwLockGuard guard(ScreenLock());
    return static_cast<int>(m.list.GetCount());
}

void EndAll()
{
    cScreenManager& m = gScreenManager;
    if (m.started.load() == 0)
        return;
    {
        HwLockGuard guard(ScreenLock());
        for (cFixedList::cNode* n = m.list.Begin(); n != m.list.End(); n = n->next)
            ScreenOf(n)->RequestEnd();
    }
    DeleteEnded();
}

int IsOpen(const cHudScreen* screen)
{
    cScreenManager& m = gScreenManager;
    if (screen == nullptr || m.started.load() == 0)
        return 0;
    HwLockGuard guard(ScreenLock());
    for (cFixedList::cNode* n = m.list.Begin(); n != m.list.End(); n = n->next)
        if (ScreenOf(n) == screen)
            return screen->IsEndRequested() == 0 ? 1 : 0;
    return 0;
}

std::uint32_t GetFreedCount()
{
    return gScreensFreed.load(std::memory_order_relaxed);
}

int DropEnded(cHudScreen** slots, int count, std::uint32_t* seenFrees)
{
    // A screen whose end is requested is freed by the same update of the
    // manager: with no free since the last check, every held one is open.
    const std::uint32_t freed = GetFreedCount();
    if (freed == *seenFrees)
        return 0;
    *seenFrees = freed;
    int dropped = 0;
    for (int i = 0; i < count; ++i) {
        if (slots[i] != nullptr && IsOpen(slots[i]) == 0) {
            slots[i] = nullptr;
            ++dropped;
        }
    }
    return dropped;
}

cHudScreen* OpenChapterHudScreen()
{
    cHudScreen* s = HudSystem::OpenTutorialScreen();
    HwDebugPrint("[HudScreenManager] chapter screen %s\n", s != nullptr ? "open" : "not open");
    return s;
}

cHudScreen* ChapterHudScreen()
{
    return FindScreen(kChapterScreen);
}

} // namespace HudScreenManager
