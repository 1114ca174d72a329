#include "hw/os/MessageBoxQueue.h"

#include "platform/window/MessageBox.h"

#include <deque>
#include <mutex>

namespace Hw {
namespace MessageBoxQueue {

namespace {

struct cSlot {
    std::uint32_t id = 0;
    int state = kQueued;
    int result = -1;
    bool okOnly = true;
    std::string caption;
    std::string text;
    CaptionSource captionSource = nullptr;
    const void* captionContext = nullptr;
};

std::mutex gLock;
cSlot gSlots[kSlotCount];
std::deque<int> gOrder; // slot indexes of queued boxes, oldest first
std::uint32_t gNextId = 1;
int gDelay = 0;
bool gWithdraw = false;
ShowFunction gShow = Platform::ShowMessageBox;

std::uint32_t Enqueue(CaptionSource source, const void* context, const std::string& caption, const std::string& text,
                      bool okOnly);

cSlot* FindSlot(std::uint32_t id)
{
    if (id == 0)
        return nullptr;
    for (cSlot& s : gSlots)
        if (s.id == id)
            return &s;
    return nullptr;
}

} // namespace

int Init()
{
    std::lock_guard<std::mutex> hold(gLock);
    for (cSlot& s : gSlots)
        s = cSlot{};
    gOrder.clear();
    gDelay = 0;
    gWithdraw = false;
    return 1;
}

std::uint32_t Request(const std::string& caption, const std::string& text, bool okOnly)
{
    return Enqueue(nullptr, nullptr, caption, text, okOnly);
}

std::uint32_t Request(CaptionSource source, const void* context, const std::string& text, bool okOnly)
{
    return Enqueue(source, context, std::string(), text, okOnly);
}

void SetNextId(std::uint32_t id)
{
    std::lock_guard<std::mutex> hold(gLock);
    gNextId = id == 0 ? 1 : id;
}

void SetShowFunction(ShowFunction show)
{
    std::lock_guard<std::mutex> hold(gLock);
    gShow = show ? show : Platform::ShowMessageBox;
}

namespace {

std::uint32_t Enqueue(CaptionSource source, const void* context, const std::string& caption, const std::string& text,
                      bool okOnly)
{
    std::lock_guard<std::mutex> hold(gLock);
    for (int i = 0; i < kSlotCount; ++i) {
        cSlot& s = gSlots[i];
        if (s.id != 0)
            continue;
        s = cSlot{gNextId, kQueued, -1, okOnly, caption, text, source, context};
        if (++gNextId == 0)
            gNextId = 1;
        gOrder.push_back(i);
        return s.id;
    }
    return 0;
}

} // namespace

void Step()
{
    cSlot shown;
    int index;
    ShowFunction show;
    {
        std::lock_guard<std::mutex> hold(gLock);
        if (gDelay > 0) {
            --gDelay;
            return;
        }
        if (gOrder.empty())
            return;
        index = gOrder.front();
        if (gWithdraw) {
            gWithdraw = false;
            gOrder.pop_front();
            gSlots[index].state = kWithdrawn;
            return;
        }
        shown = gSlots[index];
        show = gShow;
    }
    if (shown.captionSource)
        shown.caption = shown.captionSource(shown.captionContext);
    // Modal: shown without holding the lock so other threads can still queue.
    const Platform::eMessageAnswer answer = show(shown.caption.c_str(), shown.text.c_str(), shown.okOnly);
    std::lock_guard<std::mutex> hold(gLock);
    cSlot& s = gSlots[index];
    if (s.id != shown.id || gOrder.empty() || gOrder.front() != index)
        return;
    gOrder.pop_front();
    s.result = answer == Platform::eMessageAnswer::Ok ? 0 : -1;
    s.state = kAnswered;
}

void Withdraw()
{
    std::lock_guard<std::mutex> hold(gLock);
    gWithdraw = true;
}

void SetDelay(int frames)
{
    std::lock_guard<std::mutex> hold(gLock);
    gDelay = frames;
}

int GetState(std::uint32_t id)
{
    std::lock_guard<std::mutex> hold(gLock);
    const cSlot* s = FindSlot(id);
    return s ? s->state : kUnknownId;
}

int GetResult(std::uint32_t id)
{
    std::lock_guard<std::mutex> hold(gLock);
    const cSlot* s = FindSlot(id);
    return s ? s->result : kUnknownId;
}

int Release(std::uint32_t id)
{
    std::lock_guard<std::mutex> hold(gLock);
    cSlot* s = FindSlot(id);
    if (s == nullptr)
        return kUnknownId;
    if (s->state == kQueued)
        return 2;
    *s = cSlot{};
    return 1;
}

} // namespace MessageBoxQueue
} // namespace Hw
