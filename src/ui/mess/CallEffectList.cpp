/*
 * Keeps player and element pairs in a fixed array, so that the elements belonging to one text
 * player can be closed together. One mutex guards the array, its count and the started flag.
 */
#include "ui/mess/CallEffectList.h"

#include "ui/element/cHudWork.h"

#include <mutex>

namespace {

struct cCallEffectPair {
    cMessPlayerHud* player = nullptr;
    cHudWork* element = nullptr;
};

struct cCallEffects {
    bool started = false;
    int count = 0;
    cCallEffectPair pairs[CallEffectList::kPlaces];
    std::mutex lock;
};
cCallEffects gCallEffects;

} // namespace

namespace CallEffectList {

void Startup()
{
    std::lock_guard<std::mutex> hold(gCallEffects.lock);
    gCallEffects.count = 0;
    gCallEffects.started = true;
}

void Shutdown()
{
    std::lock_guard<std::mutex> hold(gCallEffects.lock);
    gCallEffects.count = 0;
    gCallEffects.started = false;
}

int Add(cMessPlayerHud* player, cHudWork* element)
{
    std::lock_guard<std::mutex> hold(gCallEffects.lock);
    if (!gCallEffects.started || player == nullptr || element == nullptr || gCallEffects.count >= kPlaces)
        return 0;
    gCallEffects.pairs[gCallEffects.count++] = {player, element};
    return 1;
}

void RemoveByPlayer(const cMessPlayerHud* player)
{
    std::lock_guard<std::mutex> hold(gCallEffects.lock);
    // Kept pairs move down over closed ones in their old order: for players X, Y, X, removing X
    // leaves Y at place 0 and a count of 1.
    int kept = 0;
    for (int i = 0; i < gCallEffects.count; ++i) {
        cCallEffectPair& p = gCallEffects.pairs[i];
        // Close runs with the lock held and std::mutex is not recursive, so Close must not call
        // back into this list.
        if (p.player == player)
            p.element->Close();
        else
            gCallEffects.pairs[kept++] = p;
    }
    gCallEffects.count = kept;
}

int Count()
{
    std::lock_guard<std::mutex> hold(gCallEffects.lock);
    return gCallEffects.count;
}

} // namespace CallEffectList
