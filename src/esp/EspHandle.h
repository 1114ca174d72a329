#pragma once
// An effect handle embedded in an object or a motion player; effects started
// through it are chained on it. Stand-in: no effect is ever chained, so the
// operations only keep the handle's state, and an observer (tests) sees the
// kill and end requests.

#include <functional>

struct EspHandleCall {
    enum eKind { kKillAll, kEndAll, kDestroy };
    eKind kind = kKillAll;
    const void* handle = nullptr;
    float frames = 0.0f;
    int includePersistent = 0;
};
using EspHandleObserver = std::function<void(const EspHandleCall&)>;
// Replaces the observer (empty: none) and returns the previous one.
EspHandleObserver EspSetHandleObserver(EspHandleObserver observer);

class EspHandle {
public:
    EspHandle() { Init(); }
    // A valid handle with nothing chained.
    void Init();
    // Kills every chained effect at once; with 0 persistent ones are spared.
    void KillAll(int includePersistent);
    // Ends every chained effect over the frames; with 0 persistent ones are spared.
    void EndAll(float frames, int includePersistent);
    // Kills everything and marks the handle destroyed; 0 when it was not valid.
    int Destroy();
    int IsValid() const { return valid_; }

private:
    int valid_ = 0;
};
