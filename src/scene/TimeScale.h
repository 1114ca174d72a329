#pragma once
// The time-scale handle every game object holds: its owner's speed factor.
// Stand-in until the channels exist: every handle runs at full speed.

struct TimeScaleNode;

class TimeScaleHandle {
public:
    TimeScaleHandle() = default;
    virtual ~TimeScaleHandle() { Release(); }
    TimeScaleHandle(const TimeScaleHandle&) = delete;
    TimeScaleHandle& operator=(const TimeScaleHandle&) = delete;

    // The current factor.
    virtual float GetScale() { return 1.0f; }
    // Drops the reference to the channel; the references left.
    virtual int Release()
    {
        node_ = nullptr;
        return 0;
    }
    // Binds the handle to channel n and answers that channel's scale.
    float SetChannel(int channel)
    {
        static_cast<void>(channel);
        return 1.0f;
    }
    // The owner runs at `value` of its speed for `frames` frames (hit stop:
    // 0.01 for n frames; 1.0 with 0 frames ends it).
    void SetOwnScaleFor(float value, float frames)
    {
        static_cast<void>(value);
        static_cast<void>(frames);
    }
    TimeScaleNode* GetNode() const { return node_; }

private:
    TimeScaleNode* node_ = nullptr;
};
