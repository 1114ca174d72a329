#pragma once
// The event player: the single object that runs events. It owns a pool of
// four Module blocks (taken from the scene heap when the event system
// starts), starts an event by building a Module in a free block, steps every
// live Module once a frame and frees those that have finished, and knows
// which Module is the current (foreground) event. Its channel record holds
// the four channels Modules take while they play, the result of the last
// foreground event (skipped or not) and the skip chain of a series.

#include "hw/memory/HwHeapFixed.h"

class Module;

class EventPlayer {
public:
    static constexpr int kChannels = 4;
    static constexpr int kPoolBlocks = 4;
    static constexpr int kPoolAlign = 16;
    // The loading indicator's request bit of the Modules waiting for data.
    static constexpr unsigned kLoadingBit = 4;

    virtual ~EventPlayer() = default;

    // The pool made (null heap: the scene heap); current none, the channel
    // record cleared. A pool already made is shut down first.
    void Startup(Hw::cHeap* heap = nullptr);
    // Every Module destroyed, then the pool.
    void Shutdown();
    // Every Module stopped and destroyed; the channel record cleared.
    void StopAll();
    // Starts an event as the current one (refused while a current one does
    // not yield), or as a background one; noStep: without its first step at
    // once. 1 when started.
    virtual int Play(int kind, int number, int noStep);
    virtual int PlaySecond(int kind, int number, int noStep);
    int StartParallel(int kind, int number, int noStep) { return PlaySecond(kind, number, noStep); }
    // Refused while there is a current Module.
    int PlayIfIdle(int kind, int number, int noStep);
    void Update();
    void PostObjectsAll();
    void LateUpdateAll();
    void SkipAll();
    Module* GetCurrent() const { return current_; }
    // The first alive Module playing (kind, number), or null.
    Module* Find(int kind, int number) const;
    int IsAnyWaiting() const { return anyWaiting_; }
    // The live Modules in pool order (at most four); their count.
    int Snapshot(Module* out[kPoolBlocks]) const;

    // ---- channel record ----
    // The first free channel, taken; -1 when all four are.
    int TakeChannel();
    // Ignored unless 0 to 3.
    void FreeChannel(int channel);
    void ClearChannels();
    int IsChannelUsed(int channel) const;
    void SetLastSkipped(int value) { lastSkipped_ = value; }
    int GetLastSkipped() const { return lastSkipped_; }
    int IsSkipChainOn() const { return skipChain_; }
    // The chain is on and the last event was skipped.
    int IsChainSkipped() const { return skipChain_ != 0 && lastSkipped_ != 0; }
    // Off: last result 0 and the chain on; already on: nothing.
    void StartCounter();
    void EndSkipChain() { skipChain_ = 0; }

    // The one player.
    static EventPlayer& Instance();

private:
    Module* Start(int kind, int number, int noStep, bool background);
    void Destroy(Module* module);
    // A Module no longer alive is stopped, forgotten and freed.
    void ReleaseTest(Module* module);

    int channelUsed_[kChannels] = {};
    int lastSkipped_ = 0;
    int skipChain_ = 0;
    Hw::cHeapFixed pool_;
    Module* current_ = nullptr;
    int anyWaiting_ = 0;
};

// The skip chain: started before a series of events (its counter cleared
// only when no chain runs); its counter is 1 when the last foreground event
// was skipped; stopped after the series.
void StartEventPlayerCounter();
int GetEventPlayerCounter();
void StopEventPlayerCounter();
