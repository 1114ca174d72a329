/*
 * Bounds-checked access to two file-local tables that start zeroed: reading outside the range
 * gives 0 and writing there is dropped.
 */
#include "scene/MenuShareState.h"

namespace {

struct cMenuShare {
    int values[MenuShareState::kCount] = {};
    int flags[MenuShareState::kCount] = {};
};

cMenuShare gMenuShare;
int gMenuSelection[MenuRoomSelection::kWords] = {};

bool ShareIndexOk(int n)
{
    return n >= 0 && n < MenuShareState::kCount;
}

} // namespace

namespace MenuShareState {

int GetValue(int n)
{
    return ShareIndexOk(n) ? gMenuShare.values[n] : 0;
}

void SetValue(int n, int value)
{
    if (ShareIndexOk(n))
        gMenuShare.values[n] = value;
}

void SetFlag(int n, int value)
{
    // Flags are held as 0 or 1: 5 becomes 1, while 0 and -3 become 0.
    if (ShareIndexOk(n))
        gMenuShare.flags[n] = value > 0 ? 1 : 0;
}

int GetFlag(int n)
{
    return ShareIndexOk(n) ? gMenuShare.flags[n] : 0;
}

// The values stay as they are.
void ClearFlags()
{
    for (int& f : gMenuShare.flags)
        f = 0;
}

// gMenuSelection is not touched and keeps its words until Set overwrites them.
void Reset()
{
    gMenuShare = cMenuShare{};
}

} // namespace MenuShareState

namespace MenuRoomSelection {

int Get(int word)
{
    return word >= 0 && word < kWords ? gMenuSelection[word] : 0;
}

void Set(int word, int value)
{
    if (word >= 0 && word < kWords)
        gMenuSelection[word] = value;
}

} // namespace MenuRoomSelection
