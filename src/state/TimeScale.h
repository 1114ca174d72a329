#pragma once
// Time scale channels and handles. Every moving thing advances by the scale
// of its handle: the handle is bound to one of eight channels (plus 8 =
// none and 9 = a mix of groups 1 and 2), and its scale is its channel's
// times an own factor. Code requests lower speeds on channels (slow motion,
// hit stop); a channel runs at the lowest request of the frame, and the
// channels combine into four groups in a fixed cascade. The manager steps
// everything once per object frame, before the object phases.
//
// Threads: handles are bound and released from any thread (nodes are
// claimed and counted atomically); GetScale only reads the shared node, so
// the phases' workers may read scales while nothing steps.

#include <atomic>
#include <cstdint>

// Master multiplier of every scale and timer step ("GAME_SPEED", 1.0).
extern float GameSpeedScale;

// Each node on cache lines of its own: objects that hold neighbouring
// nodes run on different workers and write theirs every frame (the channel
// and scale, the effects' references).
struct alignas(64) TimeScaleNode {
    static constexpr std::int32_t kNoChannel = 8;

    std::int32_t channel;
    std::atomic<std::int32_t> refCount;
    float scale;
    float ownTarget;
    float ownFactor;
    float ownFrames;
    float ownStep;
    float followElapsed;
    float followDelay;
    float followFrames;
    std::int32_t followChannel;
    float followTarget;
    float followStart;
    std::int32_t requestChannel;
    float requestValue;
    float requestFrames;
    std::int32_t fixed;
    std::int32_t requestActive;
    float rampValue;
    float rampEnd;
    float rampStep;
    float rampFrames;
    std::int32_t mode;

    // Every field but the reference count to its default.
    void ResetFields();
    void Reset();
    // The scale its channel and own factor give now (not stored).
    float ComputeScale() const;
    void SetOwnScale(float value);
    void SetOwnScaleFor(float value, float frames);
    void RampOwnScale(float from, float to, float frames);
    void SetRequest(int channel, float value);
    void HoldRequest(int channel, float value, float frames);
    void RampRequest(int channel, float from, float to, std::int16_t frames);
    void SetFixed(int on) { fixed = on; }
    void AddRef() { refCount.fetch_add(1, std::memory_order_acq_rel); }
    // The new count; a free node stays free.
    int DropRef();
};

class TimeScaleNodePool {
public:
    static constexpr int kNodes = 512;
    // Claims the first free node (its count goes 0 -> 1 by compare and swap)
    // and resets it; the spare node, without a reference, when none is free.
    static TimeScaleNode* Acquire();
    static void Reset();
    static TimeScaleNode* Spare();
    static TimeScaleNode* Node(int i);
};

class TimeScaleHandle {
public:
    TimeScaleHandle() = default;
    TimeScaleHandle(const TimeScaleHandle&) = delete;
    TimeScaleHandle& operator=(const TimeScaleHandle&) = delete;
    virtual ~TimeScaleHandle() { Release(); }

    virtual float GetScale();
    // The new reference count of the node let go; 0 without a node.
    virtual int Release();

    // Binds to a channel (acquiring a node when it holds none) and answers
    // the new scale; channel 8 answers GameSpeedScale.
    float SetChannel(int channel);
    void SetOwnScale(float value);
    // Hit stop: (0.01, frames), ended by (1.0, 0).
    void SetOwnScaleFor(float value, float frames);
    // The own factor's target and its frames (the channel update blends).
    void BlendOwnScale(float factor, float frames) { SetOwnScaleFor(factor, frames); }
    void RampOwnScale(float from, float to, float frames);
    float SetChannelFollow(int channel, float delay, int followChannel, float target, float frames);
    void SetRequest(int channel, float value);
    void HoldRequest(int channel, float value, float frames);
    void RampRequest(int channel, float from, float to, std::int16_t frames);
    void Assign(TimeScaleHandle& other);
    TimeScaleNode* GetNode() const { return node_; }

private:
    // The node unless it is the pool's spare, which no handle may change.
    TimeScaleNode* OwnNode() const;

    TimeScaleNode* node_ = nullptr;
};

class TimeScaleManager {
public:
    static constexpr int kChannels = 8;
    static constexpr int kGroups = 4;
    static constexpr int kMixChannel = 9;

    static void Init();
    static void Shutdown();
    // The frame step (once per object frame, before the phases).
    static void Update();

    // Requests on channel 0-7 through its channel handle; each answers that
    // node, or null for another channel or an unbound handle.
    static TimeScaleNode* SetChannelScale(int channel, float value);
    static TimeScaleNode* HoldChannelScale(int channel, float value, std::int16_t frames);
    static TimeScaleNode* RampChannelScale(int channel, float from, float to, std::int16_t frames);
    // The channel held at the scale for the frames and then free again: the
    // hit stops and short slow-downs, which nothing restores afterwards.
    static TimeScaleNode* FadeChannelScale(int channel, float scale, std::int16_t frames);

    static float GetChannelScale(int channel);
    static float GetRawChannelValue(int channel);
    static void SetChannelValue(int channel, float value);
    static void ResetChannelValue(int channel);
    static void ResetAllValues();
    static void RecomputeGroups();
};

// The handle bound to no channel: its scale is the default global scale
// (effects that follow no object's clock run on it). Never bound.
extern TimeScaleHandle gDefaultTimeScale;

// Seven shared clocks for code without an object.
constexpr int kGlobalTimeScaleHandles = 7;
extern TimeScaleHandle GlobalTimeScaleHandles[kGlobalTimeScaleHandles];
