// The small notice, counter, text frame and icon elements: their
// self-closing counts and the factory rows that make them.

#include "ElementTestSupport.h"

#include "ui/element/cHudNoticeElements.h"
#include "ui/element/cHudTextFrame.h"

#include "sound/SoundApi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Creates the small elements by id through the manager and checks their classes, their closing
// times, the sounds they ask for and the values they hold. The closing tests dismiss an element
// and then run update and sweep passes until a lookup by id no longer finds it. The other tests
// read the element directly after a call, so they depend on a closed element staying in memory
// until a sweep. The sound test listens through an observer that it must hand back.
class cNoticeElements : public element_test::cElements {
protected:
    // Frames until the element is swept, at most n.
    static int FramesUntilGone(std::uint32_t id, int n)
    {
        // Counts update and sweep pairs. A result below n proves that the element went, while a
        // result of n alone does not, as the loop also stops there.
        int frames = 0;
        while (HudWorkManager::Find(id) != nullptr && frames < n) {
            HudWorkManager::Update();
            HudWorkManager::KillDead();
            ++frames;
        }
        return frames;
    }
};

TEST_F(cNoticeElements, FactoryRowsMakeTheirClasses)
{
    // A dynamic_cast of a null pointer gives null, so a creation that fails and a row that makes
    // another class both fail the same check.
    EXPECT_NE(dynamic_cast<cHudSprite*>(HudWorkManager::Create(0x1, 10, -1)), nullptr);
    EXPECT_NE(dynamic_cast<cHudStatusIcon*>(HudWorkManager::Create(0x5, 10, -1)), nullptr);
    EXPECT_NE(dynamic_cast<cHudCountPopup*>(HudWorkManager::Create(0x30, 10, -1)), nullptr);
    EXPECT_NE(dynamic_cast<cHudTimedNotice*>(HudWorkManager::Create(0x9, 10, -1)), nullptr);
    EXPECT_NE(dynamic_cast<cHudPairNotice*>(HudWorkManager::Create(0x53, 10, -1)), nullptr);
    EXPECT_NE(dynamic_cast<cHudCaption*>(HudWorkManager::Create(0x250, 10, -1)), nullptr);
    EXPECT_NE(dynamic_cast<cHudTextFrame*>(HudWorkManager::Create(0x300, 10, -1)), nullptr);
    EXPECT_NE(dynamic_cast<cHudIconHolder*>(HudWorkManager::Create(0x1100, 10, -1)), nullptr);
    EXPECT_NE(dynamic_cast<cHudPlainIcon*>(HudWorkManager::Create(0x90500107, 10, -1)), nullptr);
}

TEST_F(cNoticeElements, StatusIconClosesSixtyOneFramesAfterDismiss)
{
    auto* icon = dynamic_cast<cHudStatusIcon*>(HudWorkManager::Create(0x5, 254, -1));
    ASSERT_NE(icon, nullptr);
    // One frame runs before the dismissal, so the 61 frames are counted from Dismiss and not from
    // creation.
    HudWorkManager::Update();
    icon->Dismiss();
    EXPECT_EQ(FramesUntilGone(0x5, 100), 61);
}

TEST_F(cNoticeElements, TimedNoticeClosesThreeHundredFramesAfterDismiss)
{
    auto* notice = dynamic_cast<cHudTimedNotice*>(HudWorkManager::Create(0x9, 255, -1));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(FramesUntilGone(0x9, 400), 400) << "without Dismiss it stays";
    notice->Dismiss();
    // The count is of whole update and sweep passes, 302 here, and it lies under the cap of 400,
    // so the element did close.
    EXPECT_EQ(FramesUntilGone(0x9, 400), 302);
}

// The caption's first cue ignores the master level, the second plays
// plainly once 90 frames have run out.
TEST_F(cNoticeElements, CaptionCuesAndTheirFlags)
{
    std::vector<SoundSeCall> calls;
    // Installed before Create so that a cue played during creation is recorded too.
    const SoundSeObserver previous = SoundSetSeObserver([&calls](const SoundSeCall& c) { calls.push_back(c); });
    auto* caption = dynamic_cast<cHudCaption*>(HudWorkManager::Create(0x250, 240, -1));
    ASSERT_NE(caption, nullptr);
    // 95 frames take the caption past the 90-frame wait with five to spare, and the size check
    // below shows that no third cue follows in them.
    for (int frame = 0; frame < 95; ++frame)
        HudWorkManager::Update();
    // The observer writes into a local vector, so it is replaced before the checks on the calls: a
    // failing ASSERT_EQ returns from the test and ends the vector's life.
    SoundSetSeObserver(previous);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].cue, cHudCaption::kOpenCue);
    EXPECT_EQ(calls[0].bank, "core");
    // Only this bit is compared, so the first cue may carry further flags. The second cue is
    // compared whole and must have none.
    EXPECT_EQ(calls[0].flags & SoundPlayParam::kIgnoreMaster, SoundPlayParam::kIgnoreMaster);
    EXPECT_EQ(calls[1].cue, cHudCaption::kSecondCue);
    EXPECT_EQ(calls[1].flags, 0u);
    caption->Close();
}

TEST_F(cNoticeElements, PairNoticeAndCountPopup)
{
    auto* pair = dynamic_cast<cHudPairNotice*>(HudWorkManager::Create(0x53, 0, -1));
    ASSERT_NE(pair, nullptr);
    // A notice that was never set up counts as finished. Setup(5) makes it unfinished, even though
    // row 5 has -1 as its first pattern.
    EXPECT_EQ(pair->IsFinished(), 1);
    pair->Setup(-1);
    EXPECT_EQ(pair->index, -1);
    pair->Setup(5);
    EXPECT_EQ(pair->index, 5);
    EXPECT_EQ(pair->IsFinished(), 0);
    ASSERT_NE(HudPairIconTable::Get(5), nullptr);
    EXPECT_EQ(HudPairIconTable::Get(5)->patternA, -1);
    EXPECT_EQ(HudPairIconTable::Get(19), nullptr);
    auto* count = dynamic_cast<cHudCountPopup*>(HudWorkManager::Create(0x6, 0, -1));
    ASSERT_NE(count, nullptr);
    count->SetValue(7);
    // The second value replaces the first, 12 for 7, while placed stays at 1.
    count->SetValue(12);
    EXPECT_EQ(count->placed, 1);
    EXPECT_EQ(count->value, 12);
}

TEST_F(cNoticeElements, TextFrameWithHoldClosesAtOnceAndHolderWithoutChild)
{
    auto* frame = dynamic_cast<cHudTextFrame*>(HudWorkManager::Create(0x300, 10, -1));
    ASSERT_NE(frame, nullptr);
    // With the second argument at 1, PlayClose kills the frame within the call, with no Update
    // needed. The frame opened by Open below only moves to state 2 and stays alive.
    frame->OpenEx(0, 1);
    frame->PlayClose();
    EXPECT_EQ(frame->IsDead(), 1);
    // The dead frame has not been swept and still holds the same id, so the new one is taken from
    // Create's result and not from a lookup.
    auto* open = dynamic_cast<cHudTextFrame*>(HudWorkManager::Create(0x300, 10, -1));
    open->Open();
    open->PlayClose();
    EXPECT_EQ(open->IsDead(), 0);
    EXPECT_EQ(open->GetState(), 2);
    EXPECT_EQ(HudButtonIconTable::Find(20), nullptr);
    EXPECT_EQ(HudButtonIconTable::Find(25)->pattern, 942);
    EXPECT_EQ(HudButtonIconTable::ElementOfKind(6), 0x90500109u);
    auto* holder = dynamic_cast<cHudIconHolder*>(HudCreateIconHolder(10));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->kind, -1);
    EXPECT_EQ(holder->IsShown(), 0);
    holder->SetKind(2);
    EXPECT_EQ(holder->kind, 2);
    ASSERT_NE(holder->child, nullptr);
    // Kept from before the Close so that the check reads the icon itself, whatever the holder does
    // with its child field.
    cHudWork* child = holder->child;
    holder->Close();
    EXPECT_EQ(child->IsDead(), 1) << "the holder closes its icon";
}

} // namespace
