#pragma once
// The one action of a development key at a frame of play: frames of play
// are counted from the first; the action is due from its frame on until it
// is fired (an action that cannot act yet stays due).

#include "scene/SceneManager.h"

#include <cstddef>
#include <cstring>

struct cDevPlayFrame {
    // -1: no action.
    int frame = -1;
    int played = 0;
    int done = 0;

    // Counts a frame of play; 1 while the action is due.
    int Due()
    {
        if (frame < 0 || done != 0 || SceneManager::GetState() != SceneManager::kStatePlay)
            return 0;
        return played++ >= frame ? 1 : 0;
    }
    void Fire() { done = 1; }
    // The frame of play the last Due counted.
    int Current() const { return played - 1; }
};

// A key's entries separated by commas, each parsed into the next slot of
// out by parse(text, slot) (false: it does not parse). The count, or -1
// when an entry does not parse or there are more entries than slots; out
// is all defaults then and before any entry.
template <class T, std::size_t N, class Parse>
int ParseDevEntries(const char* value, T (&out)[N], Parse&& parse)
{
    for (T& e : out)
        e = T{};
    int count = 0;
    for (const char* entry = value; entry != nullptr;) {
        const char* comma = std::strchr(entry, ',');
        if (count == static_cast<int>(N) || !parse(entry, &out[count])) {
            for (T& e : out)
                e = T{};
            return -1;
        }
        ++count;
        entry = comma != nullptr ? comma + 1 : nullptr;
    }
    return count;
}
