/*
 * Computes time scales for game objects from shared channels. Handles bind to reference-counted
 * nodes in a fixed pool; requests set on those nodes are gathered by Update, which keeps the
 * lowest value per channel, rebuilds four groups from them and writes the bound nodes' scales.
 * Channels 0-3 feed the groups' a values, 4-7 their b values, and c is the combined result that
 * channels read. Init must run before the manager's channel requests, which go through handles
 * bound there and do nothing without a node.
 */
#include "state/TimeScale.h"

#include <algorithm>
#include <mutex>

// Multiplies the channel scales on top of the groups and, through Update's step, also paces the
// timers.
float GameSpeedScale = 1.0f;

namespace {

// The channel requests come from the object workers; the frame's update
// takes them under the same lock.
std::recursive_mutex gRequestLock;

constexpr int kModes = 6;
// Entry i is the channel Init gives to global handle i, so the order must match the handle
// numbers.
constexpr int kFirstGlobalChannels[kGlobalTimeScaleHandles] = {0, 1, 2, 3, 3, TimeScaleManager::kMixChannel, 0};

// a slows only its own group; b also slows every later group, because c is a times the product of
// the b values up to and including this one.
struct cGroup {
    float a, b, c;
};

// The extra last node is the spare, handed out when the pool is full. The pool loops stop at
// kNodes and so never step it.
TimeScaleNode gNodes[TimeScaleNodePool::kNodes + 1];
TimeScaleNode& gSpare = gNodes[TimeScaleNodePool::kNodes];
cGroup gGroups[TimeScaleManager::kGroups] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
TimeScaleHandle gChannelHandles[TimeScaleManager::kChannels];

bool IsRequestChannel(std::int32_t channel)
{
    // The unsigned cast turns a negative channel into a huge number, so one comparison covers both
    // ends.
    return static_cast<std::uint32_t>(channel) < static_cast<std::uint32_t>(TimeScaleManager::kChannels);
}

// Scale of a channel from the group values, without GameSpeedScale.
float GroupScale(int channel)
{
    // A weighted blend: with group 2 at 0.5 and group 1 at 1, the result is 0.4 + 0.2 = 0.6.
    if (channel == TimeScaleManager::kMixChannel)
        return 0.8f * gGroups[2].c + 0.2f * gGroups[1].c;
    if (!IsRequestChannel(channel))
        return 1.0f;
    // Channels n and n + 4 share a group, so both read the same c.
    return gGroups[channel & 3].c;
}

// The frame's working state: the channel requests and the timer step.
struct cFrame {
    float v[TimeScaleManager::kChannels];
    float step;
    // The lowest request wins whatever the node order. The values start at 1, so a request of 1 or
    // more changes nothing.
    void Lower(std::int32_t channel, float value)
    {
        if (IsRequestChannel(channel) && value < v[channel])
            v[channel] = value;
    }
};

// Copies the followed channel's value until it has been slowed for longer than the delay, then
// moves to the target on its own. From 0.2 to 1 in 4 frames adds 0.2 per update. Once the channel
// is back at full speed the elapsed time returns to 0, and copying resumes.
void FollowStep(TimeScaleNode& n, const cFrame& f)
{
    // The groups are rebuilt only after all nodes have stepped, so this is the previous frame's
    // value.
    const float raw = TimeScaleManager::GetRawChannelValue(n.followChannel);
    if (raw >= GameSpeedScale)
        n.followElapsed = 0.0f;
    else
        n.followElapsed += f.step;
    if (n.followElapsed > n.followDelay) {
        // A follow without frames reaches its target at once.
        const float step = n.followFrames > 0.0f ? (n.followTarget - n.followStart) / n.followFrames
                                                 : n.followTarget - n.ownTarget;
        n.ownTarget += step;
        // Clamps in the direction of travel, so the factor stops exactly at the target.
        if (step > 0.0f)
            n.ownTarget = std::min(n.ownTarget, n.followTarget);
        else
            n.ownTarget = std::max(n.ownTarget, n.followTarget);
    } else {
        // Remembers the last copied value as the start of the coming move.
        n.followStart = raw;
        n.ownTarget = raw;
    }
    n.ownFactor = n.ownTarget;
}

void StepRequest(TimeScaleNode& n, cFrame& f)
{
    if (n.requestActive)
        f.Lower(n.requestChannel, n.requestValue);
}

void StepHold(TimeScaleNode& n, cFrame& f)
{
    if (n.requestFrames > 0.0f) {
        n.requestFrames -= f.step;
        // Lowered after the countdown, so the last frame still counts: 2 frames at a step of 1
        // give two updates.
        f.Lower(n.requestChannel, n.requestValue);
    }
}

void StepRamp(TimeScaleNode& n, cFrame& f)
{
    if (!(n.rampFrames > 0.0f))
        return;
    n.rampFrames -= f.step;
    n.rampValue += n.rampStep;
    f.Lower(n.requestChannel, n.rampValue);
    // A finished ramp becomes a standing request at its end value, which stays until the node gets
    // another setting.
    if (n.rampFrames <= 0.0f) {
        n.mode = 0;
        n.requestValue = n.rampEnd;
        n.requestActive = 1;
    }
}

void StepOwn(TimeScaleNode& n, cFrame& f)
{
    if (n.ownFrames > 0.0f) {
        n.ownFrames -= f.step;
        // A step of 1, the reset value, means no ramp: the factor is simply held.
        if (n.ownStep < 1.0f)
            n.ownTarget += n.ownStep;
        if (n.ownFrames <= 0.0f) {
            // The factor returns to 1 when time runs out, even after a ramp that ended elsewhere.
            n.ownTarget = 1.0f;
            n.ownStep = 1.0f;
        }
    }
    n.ownFactor = n.ownTarget;
}

void StepFollow(TimeScaleNode& n, cFrame& f)
{
    FollowStep(n, f);
}

// The node of a channel handle (channels 0-7), null when unbound.
TimeScaleNode* ChannelNode(int channel)
{
    return IsRequestChannel(channel) ? gChannelHandles[channel].GetNode() : nullptr;
}

using StepFn = void (*)(TimeScaleNode&, cFrame&);
// Indexed by a node's mode: 0 standing request, 1 held request, 2 request ramp, 3 held own factor,
// 4 own factor ramp, 5 follow. The order must match the numbers the node's setters store.
constexpr StepFn kSteps[kModes] = {StepRequest, StepHold, StepRamp, StepOwn, StepOwn, StepFollow};

} // namespace

TimeScaleHandle gDefaultTimeScale;
TimeScaleHandle GlobalTimeScaleHandles[kGlobalTimeScaleHandles];

// ---- node ----

void TimeScaleNode::ResetFields()
{
    channel = 3;
    scale = 0.0f;
    ownTarget = 1.0f;
    ownFactor = 1.0f;
    ownFrames = 0.0f;
    ownStep = 1.0f;
    followElapsed = 0.0f;
    followDelay = 0.0f;
    followFrames = 0.0f;
    followChannel = 3;
    followTarget = 0.0f;
    followStart = 0.0f;
    requestChannel = 3;
    requestValue = 0.0f;
    requestFrames = 0.0f;
    fixed = 0;
    requestActive = 0;
    rampValue = rampEnd = rampStep = rampFrames = 0.0f;
    mode = 0;
}

void TimeScaleNode::Reset()
{
    ResetFields();
    // Released last, so a thread that claims the node afterwards sees the cleared fields.
    refCount.store(0, std::memory_order_release);
}

float TimeScaleNode::ComputeScale() const
{
    // A fixed node ignores its channel and GameSpeedScale.
    if (fixed)
        return ownFactor;
    return TimeScaleManager::GetChannelScale(channel) * ownFactor;
}

void TimeScaleNode::SetOwnScale(float value)
{
    ownTarget = value;
    if (channel != kNoChannel)
        scale = ComputeScale();
}

// Only one mode steps per update, so this also ends any request the node was making. StepOwn moves
// the value into ownFactor at the next Update.
void TimeScaleNode::SetOwnScaleFor(float value, float frames)
{
    ownTarget = value;
    ownFrames = frames;
    mode = 3;
    if (channel != kNoChannel)
        scale = ComputeScale();
}

void TimeScaleNode::RampOwnScale(float from, float to, float frames)
{
    ownTarget = from;
    ownFrames = frames;
    // From 0.5 to 1 in 10 frames gives 0.05 per update; the lower bound of 1 prevents division by
    // zero.
    ownStep = (to - from) / std::max(frames, 1.0f);
    mode = 4;
    if (channel != kNoChannel)
        scale = ComputeScale();
}

void TimeScaleNode::SetRequest(int ch, float value)
{
    requestChannel = ch;
    requestValue = value;
    mode = 0;
    requestActive = 1;
}

void TimeScaleNode::HoldRequest(int ch, float value, float frames)
{
    requestValue = value;
    requestChannel = ch;
    requestFrames = frames;
    // Cleared so that only the timed hold counts, not an earlier standing request.
    requestActive = 0;
    mode = 1;
}

void TimeScaleNode::RampRequest(int ch, float from, float to, std::int16_t frames)
{
    float f = static_cast<float>(frames);
    // Zero or negative frames become a one-frame ramp, which avoids dividing by zero and, at a
    // step of 1, reaches the end value in the first update.
    if (!(f > 0.0f))
        f = 1.0f;
    rampEnd = to;
    rampValue = from;
    rampStep = (to - from) / f;
    rampFrames = f;
    requestChannel = ch;
    requestActive = 0;
    mode = 2;
}

int TimeScaleNode::DropRef()
{
    std::int32_t count = refCount.load(std::memory_order_acquire);
    // The loop never takes the count below 0, which matters when a handle releases a node that a
    // pool reset has already freed. A failed exchange reloads count.
    while (count > 0 && !refCount.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel))
    {
    }
    return count > 0 ? count - 1 : 0;
}

// ---- pool ----

TimeScaleNode* TimeScaleNodePool::Acquire()
{
    for (int i = 0; i < kNodes; ++i) {
        std::int32_t expected = 0;
        // The plain load skips nodes in use cheaply; the exchange decides which thread gets a free
        // one.
        if (gNodes[i].refCount.load(std::memory_order_relaxed) == 0 &&
            gNodes[i].refCount.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
            gNodes[i].ResetFields();
            return &gNodes[i];
        }
    }
    return &gSpare;
}

// Frees every node even while handles still point at it; those handles notice the zero count in
// GetScale or SetChannel.
void TimeScaleNodePool::Reset()
{
    for (TimeScaleNode& n : gNodes)
        n.Reset();
}

TimeScaleNode* TimeScaleNodePool::Spare()
{
    return &gSpare;
}

TimeScaleNode* TimeScaleNodePool::Node(int i)
{
    return static_cast<unsigned>(i) < static_cast<unsigned>(kNodes) ? &gNodes[i] : nullptr;
}

// ---- handle ----

TimeScaleNode* TimeScaleHandle::OwnNode() const
{
    // Hides the spare, so the setters below do nothing on a handle that got no node of its own,
    // instead of writing to one that several handles may point at.
    return node_ != &gSpare ? node_ : nullptr;
}

float TimeScaleHandle::GetScale()
{
    if (node_ == nullptr)
        return GameSpeedScale;
    if (node_->refCount.load(std::memory_order_acquire) == 0) {
        node_ = nullptr;
        return GameSpeedScale;
    }
    // A node with a channel is computed afresh from the current groups; one without keeps its
    // stored scale, which Update skips.
    return node_->channel == TimeScaleNode::kNoChannel ? node_->scale : node_->ComputeScale();
}

int TimeScaleHandle::Release()
{
    if (node_ == nullptr)
        return 0;
    const int count = node_->DropRef();
    node_ = nullptr;
    return count;
}

float TimeScaleHandle::SetChannel(int channel)
{
    // A node that holds no reference (the spare, or one freed by a pool
    // reset) is not this handle's: bind anew.
    if (node_ == nullptr || node_->refCount.load(std::memory_order_acquire) == 0)
        node_ = TimeScaleNodePool::Acquire();
    // The spare is left unwritten and the answer comes straight from the channel. Its count stays
    // 0, so the next call tries the pool again.
    if (node_ == &gSpare)
        return channel == TimeScaleNode::kNoChannel ? GameSpeedScale : TimeScaleManager::GetChannelScale(channel);
    node_->channel = channel;
    if (channel == TimeScaleNode::kNoChannel)
        return GameSpeedScale;
    node_->scale = node_->ComputeScale();
    return node_->scale;
}

void TimeScaleHandle::SetOwnScale(float value)
{
    if (TimeScaleNode* n = OwnNode())
        n->SetOwnScale(value);
}

void TimeScaleHandle::SetOwnScaleFor(float value, float frames)
{
    if (TimeScaleNode* n = OwnNode())
        n->SetOwnScaleFor(value, frames);
}

void TimeScaleHandle::RampOwnScale(float from, float to, float frames)
{
    if (TimeScaleNode* n = OwnNode())
        n->RampOwnScale(from, to, frames);
}

float TimeScaleHandle::SetChannelFollow(int channel, float delay, int followChannel, float target, float frames)
{
    // Comes first because it binds a node if there is none; the follow fields need one to be
    // stored in. Update runs the follow when delay is above 0.
    SetChannel(channel);
    if (TimeScaleNode* n = OwnNode()) {
        n->followDelay = delay;
        n->followChannel = followChannel;
        n->followTarget = target;
        n->followFrames = frames;
    }
    return GameSpeedScale;
}

void TimeScaleHandle::SetRequest(int channel, float value)
{
    if (TimeScaleNode* n = OwnNode())
        n->SetRequest(channel, value);
}

void TimeScaleHandle::HoldRequest(int channel, float value, float frames)
{
    if (TimeScaleNode* n = OwnNode())
        n->HoldRequest(channel, value, frames);
}

void TimeScaleHandle::RampRequest(int channel, float from, float to, std::int16_t frames)
{
    if (TimeScaleNode* n = OwnNode())
        n->RampRequest(channel, from, to, frames);
}

void TimeScaleHandle::Assign(TimeScaleHandle& other)
{
    // Also covers assigning a handle to itself, where Release would clear the very pointer about
    // to be copied.
    if (node_ == other.node_)
        return;
    Release();
    // The spare node is never shared: it carries no reference.
    if (other.node_ == nullptr || other.node_ == &gSpare)
        return;
    node_ = other.node_;
    // Both handles now share one node, so a setting made through either affects both.
    node_->AddRef();
}

// ---- manager ----

void TimeScaleManager::Init()
{
    TimeScaleNodePool::Reset();
    // Must precede the binding below, since SetChannel computes its first scale from the group
    // values.
    ResetAllValues();
    for (int i = 0; i < kGlobalTimeScaleHandles; ++i) {
        GlobalTimeScaleHandles[i].Release();
        GlobalTimeScaleHandles[i].SetChannel(kFirstGlobalChannels[i]);
    }
    for (int n = 0; n < kChannels; ++n) {
        gChannelHandles[n].Release();
        gChannelHandles[n].SetChannel(n);
    }
}

void TimeScaleManager::Shutdown()
{
    for (TimeScaleHandle& h : GlobalTimeScaleHandles)
        h.Release();
    for (TimeScaleHandle& h : gChannelHandles)
        h.Release();
}

// Inputs: the requests and own-factor settings on the bound nodes, the group
// values of the previous frame (c0 paces every timer), GameSpeedScale.
// State: each node's timers and ramps. Outputs: the four groups' a, b and c
// and every bound node's scale.
void TimeScaleManager::Update()
{
    std::lock_guard<std::recursive_mutex> hold(gRequestLock);
    cFrame f;
    std::fill(std::begin(f.v), std::end(f.v), 1.0f);
    // Fixed before any node steps, so all timers share one pace. While this is 0.5, a 10-frame
    // hold lasts 20 updates.
    f.step = gGroups[0].c * GameSpeedScale;
    for (int i = 0; i < TimeScaleNodePool::kNodes; ++i) {
        TimeScaleNode& n = gNodes[i];
        if (n.refCount.load(std::memory_order_relaxed) == 0)
            continue;
        if (static_cast<std::uint32_t>(n.mode) < static_cast<std::uint32_t>(kModes))
            kSteps[n.mode](n, f);
        // Runs beside the mode's own step, but a timed own factor has priority until its frames
        // run out.
        if (n.ownFrames <= 0.0f && n.followDelay > 0.0f)
            FollowStep(n, f);
    }
    float p = 1.0f;
    for (int g = 0; g < kGroups; ++g) {
        gGroups[g].a = f.v[g];
        gGroups[g].b = f.v[g + 4];
        // With every a at 1 and b values 1, 0.5, 1, 0.5, the c values become 1, 0.5, 0.5, 0.25.
        p *= gGroups[g].b;
        gGroups[g].c = gGroups[g].a * p;
    }
    float channelScale[kMixChannel + 1];
    for (int ch = 0; ch <= kMixChannel; ++ch)
        channelScale[ch] = GroupScale(ch) * GameSpeedScale;
    for (int i = 0; i < TimeScaleNodePool::kNodes; ++i) {
        TimeScaleNode& n = gNodes[i];
        if (n.refCount.load(std::memory_order_relaxed) == 0 || n.channel == TimeScaleNode::kNoChannel)
            continue;
        // A channel outside the table gets GameSpeedScale alone, as GetChannelScale would answer.
        const float chScale =
            static_cast<std::uint32_t>(n.channel) <= static_cast<std::uint32_t>(kMixChannel) ? channelScale[n.channel] : GameSpeedScale;
        n.scale = n.fixed ? n.ownFactor : chScale * n.ownFactor;
    }
}

TimeScaleNode* TimeScaleManager::SetChannelScale(int channel, float value)
{
    std::lock_guard<std::recursive_mutex> hold(gRequestLock);
    // The manager's request goes on the channel's own node, so a new one replaces the previous
    // manager request for that channel, while requests from other nodes still compete by lowest
    // value.
    TimeScaleNode* n = ChannelNode(channel);
    if (n != nullptr)
        n->SetRequest(channel, value);
    return n;
}

TimeScaleNode* TimeScaleManager::HoldChannelScale(int channel, float value, std::int16_t frames)
{
    std::lock_guard<std::recursive_mutex> hold(gRequestLock);
    TimeScaleNode* n = ChannelNode(channel);
    if (n != nullptr)
        n->HoldRequest(channel, value, static_cast<float>(frames));
    return n;
}

TimeScaleNode* TimeScaleManager::FadeChannelScale(int channel, float scale, std::int16_t frames)
{
    // Applies the scale at once with no gradual change; the lock is taken inside the call.
    return HoldChannelScale(channel, scale, frames);
}

TimeScaleNode* TimeScaleManager::RampChannelScale(int channel, float from, float to, std::int16_t frames)
{
    std::lock_guard<std::recursive_mutex> hold(gRequestLock);
    TimeScaleNode* n = ChannelNode(channel);
    if (n != nullptr)
        n->RampRequest(channel, from, to, frames);
    return n;
}

float TimeScaleManager::GetChannelScale(int channel)
{
    return GroupScale(channel) * GameSpeedScale;
}

float TimeScaleManager::GetRawChannelValue(int channel)
{
    if (!IsRequestChannel(channel))
        return GameSpeedScale;
    const cGroup& g = gGroups[channel & 3];
    // The channel's own a or b, without the product that goes into c.
    return (channel < 4 ? g.a : g.b) * GameSpeedScale;
}

// Changes a or b but not c, so readers of the scale see it only after RecomputeGroups. The next
// Update overwrites the value from the requests.
void TimeScaleManager::SetChannelValue(int channel, float value)
{
    if (!IsRequestChannel(channel))
        return;
    (channel < 4 ? gGroups[channel].a : gGroups[channel - 4].b) = value;
}

void TimeScaleManager::ResetChannelValue(int channel)
{
    SetChannelValue(channel, 1.0f);
}

void TimeScaleManager::ResetAllValues()
{
    for (cGroup& g : gGroups)
        g = {1.0f, 1.0f, 1.0f};
}

// Applies the same product rule as Update to the present a and b values, without stepping any
// node.
void TimeScaleManager::RecomputeGroups()
{
    float p = 1.0f;
    for (cGroup& g : gGroups) {
        p *= g.b;
        g.c = g.a * p;
    }
}
