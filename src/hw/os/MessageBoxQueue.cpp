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
    int button = -1;
    bool okOnly = true;
    std::string caption;
    std::string text;
    LabelSource labelSource = nullptr;
    const void* labelContext = nullptr;
};

int ShowPlatformBox(const char* caption, const char* text, const char* const* buttons, int count)
{
    return Platform::ShowMessageBox(caption, text, buttons, count);
}

std::mutex gLock;
cSlot gSlots[kSlotCount];
std::deque<int> gOrder; // slot indexes of queued boxes, oldest first
std::uint32_t gNextId = 1;
int gDelay = 0;
bool gWithdraw = false;
ShowFunction gShow = ShowPlatformBox;

std::uint32_t Enqueue(LabelSource source, const void* context, const std::string& caption, const std::string& text,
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

std::uint32_t Request(LabelSource source, const void* context, const std::string& text, bool okOnly)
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
    gShow = show ? show : ShowPlatformBox;
}

namespace {

std::uint32_t Enqueue(LabelSource source, const void* context, const std::string& caption, const std::string& text,
                      bool okOnly)
{
    std::lock_guard<std::mutex> hold(gLock);
    for (int i = 0; i < kSlotCount; ++i) {
        cSlot& s = gSlots[i];
        if (s.id != 0)
            continue;
        s = cSlot{gNextId, kQueued, -1, -1, okOnly, caption, text, source, context};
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
    cLabels labels{shown.caption, {}};
    if (shown.labelSource)
        labels = shown.labelSource(shown.labelContext);
    const char* buttons[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i)
        if (!labels.buttons[i].empty())
            buttons[i] = labels.buttons[i].c_str();
    // Modal: shown without holding the lock so other threads can still queue.
    const int count = shown.okOnly ? 1 : 2;
    int button = show(labels.caption.c_str(), shown.text.c_str(), buttons, count);
    if (button < 0 || button >= count)
        button = count - 1;
    std::lock_guard<std::mutex> hold(gLock);
    cSlot& s = gSlots[index];
    if (s.id != shown.id || gOrder.empty() || gOrder.front() != index)
        return;
    gOrder.pop_front();
    s.button = button;
    s.result = button == 0 ? 0 : -1;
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

int GetButton(std::uint32_t id)
{
    std::lock_guard<std::mutex> hold(gLock);
    const cSlot* s = FindSlot(id);
    return s ? s->button : kUnknownId;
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
