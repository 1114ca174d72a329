#pragma once
// The event player's channel record in its least form: the four channels
// Modules take while they play, the result of the last foreground event
// (skipped or not) and the skip chain of a series. Starting an event
// through the player (a Module's chained event) is not built yet: Play and
// PlaySecond refuse.

class EventPlayer {
public:
    static constexpr int kChannels = 4;

    virtual ~EventPlayer() = default;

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

    // Starts an event as the current one or as a second, background one;
    // noStep: without its first step at once. 1 when started.
    virtual int Play(int kind, int number, int noStep);
    virtual int PlaySecond(int kind, int number, int noStep);

    // The one player.
    static EventPlayer& Instance();

private:
    int channelUsed_[kChannels] = {};
    int lastSkipped_ = 0;
    int skipChain_ = 0;
};

// The player's skip chain: started before a series of events; its counter
// is 1 when an event of the series was skipped.
void StartEventPlayerCounter();
