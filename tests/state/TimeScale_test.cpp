/*
 * Drives the time-scale system through its manager and through handles bound to channels 0 to 9,
 * and checks the scale each handle reads back. Requests, holds, ramps and timers are set first,
 * and TimeScaleManager::Update then works them into the channel scales, so nearly every check
 * follows an Update. GameSpeedScale is the exception: it is multiplied in when a handle is read.
 * Manager, node pool and GameSpeedScale are shared by the whole process, which is why the fixture
 * starts and shuts them down around each test.
 */
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

class TimeScaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameSpeedScale = 1.0f;
        TimeScaleManager::Init();
    }
    // The handles array is a member of the fixture, so its destructors run after this Shutdown,
    // while handles local to a test are gone before it. GameSpeedScale goes back to 1 because one
    // test leaves it at 2, and a later reader of the global would see that.
    void TearDown() override
    {
        TimeScaleManager::Shutdown();
        GameSpeedScale = 1.0f;
    }
    // A handle per channel 0-9.
    void BindAll()
    {
        for (int ch = 0; ch < 10; ++ch)
            handles[ch].SetChannel(ch);
    }
    TimeScaleHandle handles[10];
};

// One request and the scales it must lead to. The entry for channel 8 only fills its place: the
// loop skips that channel, whose reading has a test of its own.
struct cRequestCase {
    const char* name;
    int channel;
    float value;
    float expected[10]; // scales of channels 0-9 after one update
};

TEST_F(TimeScaleTest, ChannelRequestsSlowTheirGroups)
{
    // The rows show how requests spread: 4 reaches every compared channel, 6 reaches 2, 3, 6 and
    // 7, and 7 reaches 3 and 7. Channel 9 fits a blend of 0.2 times channel 1 plus 0.8 times
    // channel 2: with channel 2 at 0.2 that is 0.2 + 0.16 = 0.36, and with channel 1 at 0.5 it is
    // 0.1 + 0.8 = 0.9.
    const cRequestCase cases[] = {
        {"channel 7 slows group 3 only", 7, 0.2f, {1, 1, 1, 0.2f, 1, 1, 1, 0.2f, 1, 1}},
        {"channel 4 halves every group", 4, 0.5f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1, 0.5f}},
        {"channel 6 at 0.2 gives channel 9 0.36", 6, 0.2f, {1, 1, 0.2f, 0.2f, 1, 1, 0.2f, 0.2f, 1, 0.36f}},
        {"channel 1 slows group 1 alone", 1, 0.5f, {1, 0.5f, 1, 1, 1, 0.5f, 1, 1, 1, 0.9f}},
        {"a request above 1 has no effect", 5, 3.0f, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const cRequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting again drops the request of the case before, which would otherwise still slow
        // its channels. The handles must then be bound anew, before the request is made and worked
        // in.
        TimeScaleManager::Init();
        BindAll();
        ASSERT_NE(TimeScaleManager::SetChannelScale(c.channel, c.value), nullptr);
        TimeScaleManager::Update();
        for (int ch = 0; ch < 10; ++ch) {
            if (ch != 8) {
                EXPECT_NEAR(handles[ch].GetScale(), c.expected[ch], 1e-6f) << "channel " << ch;
            }
        }
    }
}

TEST_F(TimeScaleTest, LowerOfTwoRequestsWinsAndGameSpeedScalesEverything)
{
    BindAll();
    TimeScaleHandle other;
    other.SetChannel(0);
    // A handle may request a scale for a channel other than its own: this one is bound to channel
    // 0 and slows channel 2.
    other.SetRequest(2, 0.5f);
    TimeScaleManager::SetChannelScale(2, 0.25f);
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(handles[2].GetScale(), 0.25f);
    // A new manager request replaces its earlier one instead of adding to it. With 0.25 gone, the
    // two left are 0.75 and the handle's 0.5, so 0.5 is now the lower.
    TimeScaleManager::SetChannelScale(2, 0.75f);
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(handles[2].GetScale(), 0.5f);
    // No Update follows, so the new speed must count at the read itself: 0.5 * 2 = 1.0 on channel
    // 2, and 1.0 * 2 = 2.0 on the unslowed channel 1.
    GameSpeedScale = 2.0f;
    EXPECT_FLOAT_EQ(handles[2].GetScale(), 1.0f);
    EXPECT_FLOAT_EQ(handles[1].GetScale(), 2.0f);
}

TEST_F(TimeScaleTest, HitStopRunsItsFramesThenEnds)
{
    BindAll();
    TimeScaleHandle& h = handles[0];
    h.SetOwnScaleFor(0.01f, 10.0f);
    std::vector<float> scales;
    for (int frame = 0; frame < 11; ++frame) {
        TimeScaleManager::Update();
        scales.push_back(h.GetScale());
    }
    // A count of 10 gives nine slowed readings, since the tenth update ends the timer and already
    // reads 1.0.
    for (int frame = 0; frame < 9; ++frame)
        EXPECT_FLOAT_EQ(scales[frame], 0.01f) << frame;
    EXPECT_FLOAT_EQ(scales[9], 1.0f);
    EXPECT_FLOAT_EQ(scales[10], 1.0f);

    // Its end: 1.0 for 0 frames takes over at the next frame.
    h.SetOwnScaleFor(0.01f, 10.0f);
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(h.GetScale(), 0.01f);
    // A second call replaces the timer still running, so the stop ends here with most of its 10
    // frames unused.
    h.SetOwnScaleFor(1.0f, 0.0f);
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(h.GetScale(), 1.0f);
}

TEST_F(TimeScaleTest, TimersCountInGroupZeroFrames)
{
    BindAll();
    TimeScaleManager::SetChannelScale(4, 0.5f);
    // The half speed has to be in force before the timer starts, or its first frame would count in
    // full.
    TimeScaleManager::Update();
    handles[3].SetOwnScaleFor(0.01f, 2.0f);
    // Two group-0 frames take four updates at half speed.
    int slowed = 0;
    for (int frame = 0; frame < 6; ++frame) {
        TimeScaleManager::Update();
        // The limit of 0.1 separates the stop's 0.01 from the 0.5 the channel reads without it.
        // Counting down from 2 by 0.5 per update leaves 1.5, 1.0, 0.5 and 0, so three updates read
        // slowed and the fourth ends the stop.
        slowed += handles[3].GetScale() < 0.1f ? 1 : 0;
    }
    EXPECT_EQ(slowed, 3);
}

TEST_F(TimeScaleTest, HoldAndRampWithZeroFrames)
{
    BindAll();
    // A hold of 0 frames never takes effect. A hold of 2 slows two whole updates, unlike
    // SetOwnScaleFor, whose last counted update already reads the normal scale.
    TimeScaleManager::HoldChannelScale(1, 0.5f, 0);
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(handles[1].GetScale(), 1.0f);

    TimeScaleManager::HoldChannelScale(1, 0.5f, 2);
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(handles[1].GetScale(), 0.5f);
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(handles[1].GetScale(), 0.5f); // the frame the count reaches 0
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(handles[1].GetScale(), 1.0f);

    // A ramp of 0 frames goes straight to its end value, with no reading at the start value 1.0.
    TimeScaleManager::RampChannelScale(2, 1.0f, 0.3f, 0);
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(handles[2].GetScale(), 0.3f);
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(handles[2].GetScale(), 0.3f); // the ramp's end holds as a request
}

// A hit stop lowers the world's channels for its frames and ends by itself:
// nothing else restores them (a ramp would hold its end for good).
TEST_F(TimeScaleTest, AFadedChannelComesBackAfterItsFrames)
{
    BindAll();
    for (int c = 1; c <= 3; ++c)
        TimeScaleManager::FadeChannelScale(c, 0.01f, 5);
    for (int frame = 0; frame < 5; ++frame) {
        TimeScaleManager::Update();
        for (int c = 1; c <= 3; ++c)
            EXPECT_FLOAT_EQ(handles[c].GetScale(), 0.01f) << "frame " << frame << " channel " << c;
    }
    // Three spare updates let the channels recover, so the test demands that they return but not
    // on which exact frame.
    for (int frame = 0; frame < 3; ++frame)
        TimeScaleManager::Update();
    for (int c = 1; c <= 3; ++c)
        EXPECT_FLOAT_EQ(handles[c].GetScale(), 1.0f) << c;
}

TEST_F(TimeScaleTest, UnboundReleasedAndOverflowHandlesAnswerGameSpeed)
{
    TimeScaleHandle unbound;
    EXPECT_FLOAT_EQ(unbound.GetScale(), 1.0f);
    EXPECT_EQ(unbound.Release(), 0);

    // Init holds 15 nodes (7 global, 8 channel handles); take the rest.
    std::vector<std::unique_ptr<TimeScaleHandle>> held;
    // Filling the pool to its last node makes the next bind the one that fails. The handles live
    // on the heap so that each keeps its node until it is destroyed.
    for (int i = 15; i < TimeScaleNodePool::kNodes; ++i) {
        held.push_back(std::make_unique<TimeScaleHandle>());
        held.back()->SetChannel(0);
        ASSERT_NE(held.back()->GetNode(), TimeScaleNodePool::Spare()) << i;
    }
    TimeScaleHandle extra; // the 513th
    TimeScaleManager::SetChannelScale(0, 0.5f);
    TimeScaleManager::Update();
    // With the pool full, SetChannel still answers the channel's scale but hands out the spare
    // node. The first GetScale then lets go of the spare, answers plain game speed and leaves the
    // handle unbound, so the handle has to be bound again once a node is free.
    EXPECT_FLOAT_EQ(extra.SetChannel(0), 0.5f);
    EXPECT_EQ(extra.GetNode(), TimeScaleNodePool::Spare());
    EXPECT_FLOAT_EQ(extra.GetScale(), 1.0f);
    EXPECT_EQ(extra.GetNode(), nullptr);
    // Destroying one handle gives its node back. The bind that follows reads 0.5 without another
    // Update, because a channel's scale is known as soon as a handle joins it.
    held.pop_back();
    extra.SetChannel(0);
    EXPECT_NE(extra.GetNode(), TimeScaleNodePool::Spare());
    EXPECT_FLOAT_EQ(extra.GetScale(), 0.5f);

    // Assign shares the node; the last release frees it.
    TimeScaleHandle copy;
    copy.Assign(extra);
    EXPECT_EQ(copy.GetNode(), extra.GetNode());
    // Release answers how many handles still hold the node: 1 while the copy remains, then 0.
    EXPECT_EQ(extra.Release(), 1);
    EXPECT_EQ(copy.Release(), 0);
}

TEST_F(TimeScaleTest, ChannelEightKeepsTheNodeScale)
{
    TimeScaleHandle h;
    // Binding to channel 8 answers 1.0, yet the later read gives 0.0, neither that value nor the
    // 0.5 that channel 4 spreads to the others.
    EXPECT_FLOAT_EQ(h.SetChannel(8), 1.0f);
    TimeScaleManager::SetChannelScale(4, 0.5f);
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(h.GetScale(), 0.0f);
}

TEST_F(TimeScaleTest, RequestOnAnInvalidChannelFindsNoNode)
{
    // Channel 8 can be bound to but takes no request, so it is refused just like -1. A handle's
    // SetRequest returns nothing to check here, so its refusal shows only in the scale staying at
    // 1.0.
    EXPECT_EQ(TimeScaleManager::SetChannelScale(8, 0.5f), nullptr);
    EXPECT_EQ(TimeScaleManager::SetChannelScale(-1, 0.5f), nullptr);
    TimeScaleHandle h;
    h.SetChannel(0);
    h.SetRequest(-3, 0.1f);
    h.SetRequest(12, 0.1f);
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(h.GetScale(), 1.0f);
}

// Handles bound one after another (neighbouring objects, stepped on
// different workers) get nodes that share no cache line.
TEST_F(TimeScaleTest, NeighbouringNodesShareNoCacheLine)
{
    TimeScaleHandle a, b, c;
    for (TimeScaleHandle* h : {&a, &b, &c})
        h->SetChannel(2);
    const auto line = [](const TimeScaleNode* n, std::size_t end) {
        return (reinterpret_cast<std::uintptr_t>(n) + end) / 64;
    };
    const TimeScaleNode* nodes[] = {a.GetNode(), b.GetNode(), c.GetNode()};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == j)
                continue;
            // The last line of one node must come strictly before the first line of the other.
            // Either order will do, as the pool may hand nodes out in any address order.
            EXPECT_TRUE(line(nodes[i], sizeof(TimeScaleNode) - 1) < line(nodes[j], 0) ||
                        line(nodes[j], sizeof(TimeScaleNode) - 1) < line(nodes[i], 0))
                << i << " " << j;
        }
}

} // namespace
