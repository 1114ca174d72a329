// The obtained-item notices driven from the item inventory: the pickups'
// guide notices and the first discoveries queued, counted down by the
// inventory's frame step and held under its conditions.

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "state/ProgressPlayer.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudNoticeObserver.h"
#include "ui/hud/NoticeQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One notice as the show hook saw it: the test frame it appeared in and its key.
struct cStepShown {
    int frame, key;
};
// The show hook is a lambda without captures, so what it records has to live at file level. The
// fixture empties the list and zeroes the frame count before each test.
std::vector<cStepShown> gStepShown;
int gStepFrame = 0;

// A player that never blocks anything by itself. Only vitality is varied: at 0 the player counts
// as not in control, which holds the notices.
class cStepPlayer final : public cProgressPlayer {
public:
    int vitality = 1000;
    int Vitality() const override { return vitality; }
    bool GaugeBlocked() const override { return false; }
    bool BonusSuppressed() const override { return false; }
    void NoteCounterChanged() override {}
    void ApplyItem(int, int) override {}
};

class cItemNoticeStep : public ::testing::Test {
protected:
    // The hooks make DiscoveryMark queue into NoticeQueue instead of the inventory's own list, so
    // they must be installed before a test marks anything.
    void SetUp() override
    {
        cGameProgress::Clear();
        gStepShown.clear();
        gStepFrame = 0;
        NoticeQueue::InstallInventoryHooks();
        DiscoveryNoticesReset();
        NoticeQueue::SetSuppress(0);
        NoticeQueue::SetShowHook([](int key, int) { gStepShown.push_back({gStepFrame, key}); });
        HudSystem::SetNoticeHoldFlags(0, 0, 0);
        SetProgressPlayer(&player);
    }
    // Undoes all the holds a test may have left on: 0x82000000 is the two flag bits 0x80000000 and
    // 0x2000000 together. The player is a member of the fixture, so its pointer is withdrawn
    // before the object goes.
    void TearDown() override
    {
        SetProgressPlayer(nullptr);
        HudSystem::SetNoticeHoldFlags(0, 0, 0);
        GameFlags::ClearBits(2, 0x82000000u);
        NoticeQueue::SetShowHook(nullptr);
        NoticeQueue::Reset();
        NoticeQueue::RemoveInventoryHooks();
    }
    // The frame number goes up before the step, so the first step is frame 1 and a notice's
    // recorded frame equals the number of steps run.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            ++gStepFrame;
            ItemNoticesStep();
        }
    }
    cStepPlayer player;
};

TEST_F(cItemNoticeStep, ThreeDiscoveriesInAFrameShowTenAndTwentyFramesApart)
{
    for (int n : {3, 40, 60})
        DiscoveryMark(n);
    // A repeated discovery neither queues a notice nor raises the count, which stays at 3.
    DiscoveryMark(3);
    EXPECT_EQ(DiscoveryNotice(0).number, 0xFF) << "queued in the notice queue, not the inventory's list";
    EXPECT_EQ(NoticeQueue::Record(0).flag, 0) << "the first discovery";
    EXPECT_EQ(NoticeQueue::Record(1).flag, 1) << "others queued before, key up to 50";
    EXPECT_EQ(NoticeQueue::Record(2).flag, 0) << "beyond 50";
    // One notice shows per 10 frames, at 10, 20 and 30, so 40 frames are enough for all three.
    Run(40);
    ASSERT_EQ(gStepShown.size(), 3u) << "a second find of 3 queues nothing";
    EXPECT_EQ(gStepShown[0].key, 3);
    EXPECT_EQ(gStepShown[1].frame - gStepShown[0].frame, 10);
    EXPECT_EQ(gStepShown[2].frame - gStepShown[0].frame, 20);
    EXPECT_EQ(DiscoveryCount(), 3);
}

// Two pickups in one frame: the guide panel of the first (key 3) opens
// after its 10-frame delay, the item panel of the second (key 32, item 40)
// ten frames later; each once, its slot freed, and none while the step
// holds.
TEST_F(cItemNoticeStep, APickupsGuideNoticeOpensItsPanelWhenItsDelayRunsOut)
{
    struct cCall {
        int frame;
        HudNoticeCall call;
    };
    std::vector<cCall> calls;
    // The observer writes to the local list by reference, so it must not stay installed once the
    // test has returned.
    const HudNoticeObserver was = HudSetNoticeObserver([&calls](const HudNoticeCall& c) {
        calls.push_back({gStepFrame, c});
    });
    GuideNoticesReset();
    QueueItemNotice(3);
    QueueItemNotice(40);
    EXPECT_EQ(GuideNoticeSlot(0).key, 3);
    // A slot holds the notice's key, not the item number: item 40 has key 32, while for item 3 the
    // two happen to agree.
    EXPECT_EQ(GuideNoticeSlot(1).key, 32);
    // The held 30 frames take nothing off the delay. After the release the first panel opens on
    // the 11th step, at frame 41, and the second ten later, at frame 51.
    GameFlags::SetBits(2, 0x2000000u);
    Run(30);
    EXPECT_TRUE(calls.empty()) << "held";
    GameFlags::ClearBits(2, 0x2000000u);
    Hw::cDebugCapture log;
    Run(40);
    EXPECT_TRUE(log.Contains("[ItemInventory] guide notice 3 shown (item 3)")) << log.Text();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].call.kind, HudNoticeCall::kGuidePanel);
    EXPECT_EQ(calls[0].call.messageKey, 3);
    EXPECT_EQ(calls[0].frame, 30 + 11) << "after its 10 frames";
    EXPECT_EQ(calls[1].call.kind, HudNoticeCall::kItemPanel);
    EXPECT_EQ(calls[1].call.item, 40);
    EXPECT_EQ(calls[1].frame - calls[0].frame, 10);
    EXPECT_EQ(GuideNoticeSlot(0).key, -1) << "its slot freed";
    EXPECT_EQ(GuideNoticeSlot(1).key, -1);
    // The item is queued again and given 20 frames, longer than the delay, so a second panel would
    // have had time to open.
    QueueItemNotice(3);
    Run(20);
    EXPECT_EQ(calls.size(), 2u) << "a notice shows once a game";
    HudSetNoticeObserver(was);
    GuideNoticesReset();
}

// The queue takes eight notices, so the ninth discovery loses its notice but still sets its bit.
// The eight need 80 frames at ten each, within the 100 run here.
TEST_F(cItemNoticeStep, ANinthDiscoveryWhileEightWaitIsDropped)
{
    for (int n = 1; n <= 9; ++n)
        DiscoveryMark(n);
    EXPECT_EQ(ItemTestExtraBit(9), 1) << "still discovered";
    Run(100);
    ASSERT_EQ(gStepShown.size(), 8u);
    EXPECT_EQ(gStepShown.back().key, 8);
}

// Each holding condition stops the countdown; released, the notice shows
// as many frames later as were left.
TEST_F(cItemNoticeStep, TheStepHoldsUnderEachCondition)
{
    // Each entry turns one condition on or off and leaves the others alone, so a failure names the
    // condition that did not hold.
    const struct {
        const char* name;
        std::function<void(bool)> hold;
    } conditions[] = {
        {"GameFlags 2 bit 0x80000000", [](bool on) { on ? GameFlags::SetBits(2, 0x80000000u) : GameFlags::ClearBits(2, 0x80000000u); }},
        {"GameFlags 2 bit 0x2000000", [](bool on) { on ? GameFlags::SetBits(2, 0x2000000u) : GameFlags::ClearBits(2, 0x2000000u); }},
        {"the suppress word", [](bool on) { NoticeQueue::SetSuppress(on ? 1u : 0u); }},
        {"the facade holding", [](bool on) { HudSystem::SetNoticeHoldFlags(on ? 1 : 0, 0, 0); }},
        {"a notice element busy", [](bool on) { HudSystem::SetNoticeHoldFlags(0, 0, on ? 1 : 0); }},
        {"the player not in control", [this](bool on) { player.vitality = on ? 0 : 1000; }},
    };
    for (const auto& c : conditions) {
        gStepShown.clear();
        gStepFrame = 0;
        NoticeQueue::Reset();
        DiscoveryNoticesReset();
        // The progress has to be cleared for every condition, because item 5 would otherwise
        // already be discovered and marking it would queue nothing.
        cGameProgress::Clear();
        DiscoveryMark(5);
        // The delay is 10 frames: 4 pass here, 30 are held and the remaining 6 run after the
        // release, so the notice shows at frame 4 + 30 + 6 = 40. A hold that restarted the delay
        // would show nothing yet.
        Run(4);
        c.hold(true);
        Run(30);
        EXPECT_TRUE(gStepShown.empty()) << c.name;
        c.hold(false);
        Run(6);
        ASSERT_EQ(gStepShown.size(), 1u) << c.name;
        EXPECT_EQ(gStepShown[0].frame, 40) << c.name;
    }
}

} // namespace
