#include "render/FadeManager.h"

#include "hw/debug/HwDebug.h"

#include <algorithm>
#include <vector>

namespace cFadeManager {

namespace {

constexpr int kScreenFadeTable = 119;
constexpr int kScreenFadeBucket = 15;

struct cFade {
    int id;
    int order;
    std::uint32_t startColour, endColour;
    int frames, remaining, delay;
    std::uint32_t flags;
    int orderingTable, bucket;
};

std::vector<cFade> gFades;
int gCounter = 0;
bool gStarted = false;

cFade* Find(int id)
{
    for (cFade& f : gFades)
        if (f.id == id)
            return &f;
    return nullptr;
}

} // namespace

int Init()
{
    gFades.clear();
    gCounter = 0;
    gStarted = true;
    return 1;
}

void Shutdown()
{
    gFades.clear();
    gFades.shrink_to_fit();
    gStarted = false;
}

int Set(int id, std::uint32_t startColour, std::uint32_t endColour, int frames, std::uint32_t flags, int order,
        int orderingTable, int bucket)
{
    if (!gStarted) {
        HwDebugPrint("[cFadeManager] Set before Init\n");
        return 0;
    }
    if (id == 0) {
        id = ++gCounter;
        if (id < 0)
            gCounter = id = 1;
    }
    cFade* fade = Find(id);
    if (!fade) {
        // After records of equal order, before the first greater one.
        auto at = std::find_if(gFades.begin(), gFades.end(), [order](const cFade& f) { return f.order > order; });
        fade = &*gFades.insert(at, cFade{id, order, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    fade->startColour = startColour;
    fade->endColour = endColour;
    fade->frames = frames;
    fade->remaining = frames;
    fade->delay = 0;
    fade->flags = flags;
    fade->orderingTable = orderingTable;
    fade->bucket = bucket;
    return id;
}

int StartScreenFade(std::uint32_t startColour, std::uint32_t endColour, int frames, std::uint32_t flags)
{
    RemoveAll();
    return Set(kScreenFadeId, startColour, endColour, frames, flags, 0, kScreenFadeTable, kScreenFadeBucket) ? kScreenFadeId
                                                                                                           : 0;
}

void Remove(int id)
{
    auto it = std::find_if(gFades.begin(), gFades.end(), [id](const cFade& f) { return f.id == id; });
    if (it != gFades.end())
        gFades.erase(it);
}

void RemoveAll()
{
    gFades.clear();
}

int IsDone(int id)
{
    const cFade* fade = Find(id);
    return !fade || fade->remaining == 0;
}

void Update()
{
    for (auto it = gFades.begin(); it != gFades.end();) {
        if (it->remaining > 0 || (it->flags & kHold)) {
            if (it->delay > 0)
                --it->delay;
            else if (it->remaining > 0)
                --it->remaining;
            ++it;
        } else {
            it = gFades.erase(it);
        }
    }
}

// Nothing to draw into until the renderer exists.
void Draw() {}

int Count()
{
    return static_cast<int>(gFades.size());
}

} // namespace cFadeManager
