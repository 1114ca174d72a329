#pragma once
// Where a motion's sounds go: the sound events of its sequence, played for
// the event owner from the owner's sound tables, and the sounds listed with
// the motion, stopped when the next one starts. The sound code implements
// it and installs it; without one no event sound plays and nothing stops.

#include <cstdint>

class cSeqEventOwner;

class cMotionSoundSink {
public:
    // Non-zero while no sequence sound may start (the silent room).
    virtual int Silent() = 0;
    // Entry `entry` of the owner's sound table `table`.
    virtual void PlayEvent(cSeqEventOwner* owner, int table, std::uint32_t entry) = 0;
    virtual void Stop(int soundId, float fadeFrames) = 0;

    // Null: none.
    static void Set(cMotionSoundSink* sink);
    static cMotionSoundSink* Get();

protected:
    ~cMotionSoundSink() = default;
};
