/*
 * Serves elements from a fixed pool of slots, with scripts deciding their answers by id. Open
 * copies the id's script into a free slot, Step counts towards the finish, and Close frees the
 * slot for reuse. Opens, refusals and closes are noted in a log shared by all elements.
 */
#include "ui/UiStandIn.h"

#include "hw/debug/HwDebug.h"

#include <cstdarg>
#include <cstdio>
#include <map>

struct cUiStandInPool {
    cUiStandIn slots[UiStandIn::kSlots];
    std::map<unsigned, cUiStandInScript> scripts;
    std::vector<std::string> log;

    static void Begin(cUiStandIn& e, unsigned id, int priority, const cUiStandInScript& script)
    {
        // Wipes what the slot's last user left, such as its step count and alpha, before the new
        // values go in.
        e = cUiStandIn{};
        e.id_ = id;
        e.priority_ = priority;
        e.script_ = script;
        e.open_ = true;
    }
    static bool IsOpen(const cUiStandIn& e) { return e.open_; }
    static void End(cUiStandIn& e) { e.open_ = false; }
};

namespace {
cUiStandInPool gPool;
}

int cUiStandIn::Step()
{
    ++stepCount_;
    // With steps 2, the first two calls return 0 and the third returns 1; with steps 0 the first
    // call finishes. Once set, finished stays set.
    if (!finished_ && stepCount_ > script_.steps)
        finished_ = 1;
    return finished_;
}

namespace UiStandIn {

void Script(unsigned id, const cUiStandInScript& script)
{
    gPool.scripts[id] = script;
}

void ClearScripts()
{
    gPool.scripts.clear();
}

cUiStandIn* Open(unsigned id, int priority)
{
    // Stays at its defaults when the id has no script, so the element can be made and finishes at
    // once.
    cUiStandInScript script;
    if (auto it = gPool.scripts.find(id); it != gPool.scripts.end())
        script = it->second;
    if (script.missing != 0) {
        Note("missing 0x%x", id);
        return nullptr;
    }
    for (cUiStandIn& e : gPool.slots) {
        // The lowest closed slot is taken again, so a pointer kept after Close may come to show a
        // different element.
        if (cUiStandInPool::IsOpen(e))
            continue;
        cUiStandInPool::Begin(e, id, priority, script);
        Note("open 0x%x", id);
        return &e;
    }
    Note("full 0x%x", id);
    return nullptr;
}

void Close(cUiStandIn* element)
{
    if (element == nullptr || !cUiStandInPool::IsOpen(*element))
        return;
    Note("close 0x%x", element->Id());
    cUiStandInPool::End(*element);
}

cUiStandIn* Find(unsigned id)
{
    // With an id open twice the lower slot answers, which need not be the older element, since
    // closed slots are refilled.
    for (cUiStandIn& e : gPool.slots)
        if (cUiStandInPool::IsOpen(e) && e.Id() == id)
            return &e;
    return nullptr;
}

int OpenCount()
{
    int n = 0;
    for (const cUiStandIn& e : gPool.slots)
        n += cUiStandInPool::IsOpen(e) ? 1 : 0;
    return n;
}

void Reset()
{
    // Only the open marks are dropped here; the other fields stay until the slot is opened again.
    for (cUiStandIn& e : gPool.slots)
        cUiStandInPool::End(e);
    gPool.scripts.clear();
    gPool.log.clear();
}

const std::vector<std::string>& Log()
{
    return gPool.log;
}

void Note(const char* format, ...)
{
    char line[160];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 159 characters and the ending null.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    HwDebugPrint("[UiStandIn] %s", line);
    // The log stops growing at 4096 lines, while the debug print above goes on.
    if (gPool.log.size() < 4096)
        gPool.log.emplace_back(line);
}

} // namespace UiStandIn
