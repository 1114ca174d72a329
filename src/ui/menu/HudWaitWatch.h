#pragma once
// A controller's wait without a time-out (a screen that does not open or
// get ready, a message file that does not load): the owner's frame marks
// what it waits on, and a wait that lasts kFrames frames in a row is
// logged once; the owner keeps waiting.

#include <cstdint>

class cHudWaitWatch {
public:
    static constexpr int kFrames = 600;

    // The start of the owner's frame: nothing waited on yet.
    void BeginFrame() { waitingOn = nullptr; }
    // This frame waits on that.
    void Wait(const char* what) { waitingOn = what; }
    // The end of the owner's frame: counts a frame that waited, forgets the
    // count after one that did not.
    void EndFrame(const char* owner, int state)
    {
        if (waitingOn == nullptr)
            frames = logged = 0;
        else
            CountWait(owner, state);
    }
    // A state change: any count so far is forgotten.
    void Reset();

    int GetFrames() const { return frames; }
    int IsLogged() const { return logged; }

private:
    void CountWait(const char* owner, int state);

    const char* waitingOn = nullptr;
    std::int32_t frames = 0, logged = 0;
};
