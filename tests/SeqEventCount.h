#pragma once
// A sound sink of the sequences' frame events that counts them, set while
// it lives.

#include "model/cMotionSoundSink.h"

class cSeqEventCount : public cMotionSoundSink {
public:
    cSeqEventCount() : before_(cMotionSoundSink::Get()) { cMotionSoundSink::Set(this); }
    ~cSeqEventCount() { cMotionSoundSink::Set(before_); }
    cSeqEventCount(const cSeqEventCount&) = delete;
    cSeqEventCount& operator=(const cSeqEventCount&) = delete;

    int Silent() override { return 0; }
    void PlayEvent(cSeqEventOwner*, int, std::uint32_t) override { ++played; }
    void Stop(int, float) override {}
    int played = 0;

private:
    cMotionSoundSink* before_;
};
