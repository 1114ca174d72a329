// The room prompt id and its holder element, and the room's flag-bound
// parameter list: installed, evaluated per frame and reset.

#include "ui/PromptMode.h"
#include "obj/RoomFlagParamList.h"
#include "state/GameProgress.h"
#include "state/ProgressBits.h"
#include "scene/RoomFlagParamUpdate.h"
#include "ui/PromptHolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Both modules keep static state, and resetting the prompt mode does not close the holder's
// element, so each needs its own reset on both sides of a test.
struct PromptTest : ::testing::Test {
    void SetUp() override
    {
        PromptMode::Reset();
        PromptHolder::Reset();
    }
    void TearDown() override
    {
        PromptMode::Reset();
        PromptHolder::Reset();
    }
};

TEST_F(PromptTest, SettingAnIdShowsTheElementAndClearingClosesIt)
{
    EXPECT_EQ(PromptMode::IsSet(), 0);
    EXPECT_EQ(PromptMode::Get(), -1);
    // Get reports -1 when no id is set, yet passing -1 to Set still closes the holder and raises
    // the count from 0 to 1. Clear and Cancel check for an id first and leave the count alone.
    PromptMode::Set(-1);
    EXPECT_EQ(PromptHolder::CloseCount(), 1) << "closed although nothing was set";
    PromptMode::Clear();
    PromptMode::Cancel();
    EXPECT_EQ(PromptHolder::CloseCount(), 1) << "no id: the holder is not touched";

    PromptMode::Set(1);
    PromptHolder::Update();
    EXPECT_EQ(PromptHolder::IsShown(), 1);
    PromptMode::Set(2);
    PromptHolder::Update();
    EXPECT_EQ(PromptMode::Get(), 2);
    EXPECT_EQ(PromptHolder::IsShown(), 1);
    EXPECT_EQ(PromptHolder::CloseCount(), 1) << "a new id keeps the element";

    PromptMode::Reset();
    EXPECT_EQ(PromptMode::IsSet(), 0);
    EXPECT_EQ(PromptHolder::IsShown(), 1) << "a reset leaves the element open";
    // The element is still shown from id 2, so this Cancel has an id and an open element to close:
    // the count goes from 1 to 2 without an Update in between.
    PromptMode::Set(3);
    PromptMode::Cancel();
    EXPECT_EQ(PromptMode::Get(), -1);
    EXPECT_EQ(PromptHolder::IsShown(), 0);
    EXPECT_EQ(PromptHolder::CloseCount(), 2);
}

struct Write {
    int type;
    int state;
    std::uint32_t key;
    int room;
};
// The writer lambda captures nothing, so it has to record into an object at namespace scope. SetUp
// empties it because it outlives each test.
std::vector<Write> gWrites;

struct RoomFlagsTest : ::testing::Test {
    void SetUp() override
    {
        cGameProgress::Clear();
        gWrites.clear();
        RoomFlagParamList::Reset();
        RoomFlagParamList::SetParamWriter(
            [](int type, int state, std::uint32_t key, int room) { gWrites.push_back({type, state, key, room}); });
    }
    void TearDown() override
    {
        RoomFlagParamList::SetParamWriter(nullptr);
        RoomFlagParamList::Reset();
        cGameProgress::Clear();
    }
    static void SetFlag(int n, bool on)
    {
        if (on)
            ProgressBits::Set(gGameProgress.checkpoint.progressFlags, n);
        else
            ProgressBits::Clear(gGameProgress.checkpoint.progressFlags, n);
    }
};

TEST_F(RoomFlagsTest, AResetListWritesNothingUntilAnotherIsInstalled)
{
    // Both entries watch flag 100, and the second names 101 as well and is inverted. With the
    // flags clear the states are 0 and 1; setting 100 alone swaps them to 1 and 0, so the second
    // entry does not wait for 101.
    RoomFlagParamEntry list[] = {
        {1, -1, 0x60010, 100, -1, 0, 0},
        {2, 0x300, 0x60011, 100, 101, 1, 0},
        {RoomFlagParamEntry::kEnd, 0, 0, 0, 0, 0, 0},
    };
    RoomFlagParamList::Reset();
    RoomFlagParamList::UpdateRoomFlagList();
    EXPECT_TRUE(gWrites.empty()) << "a reset with no list changes nothing";

    RoomFlagParamList::Install(list);
    ASSERT_EQ(gWrites.size(), 2u) << "every entry at once";
    EXPECT_EQ(gWrites[0].state, 0);
    EXPECT_EQ(gWrites[1].state, 1) << "inverted";
    EXPECT_EQ(gWrites[1].key, 0x60011u);
    EXPECT_EQ(gWrites[1].room, 0x300);

    SetFlag(100, true);
    RoomFlagParamList::UpdateRoomFlagList();
    ASSERT_EQ(gWrites.size(), 4u) << "both changed";
    EXPECT_EQ(gWrites[2].state, 1);
    EXPECT_EQ(gWrites[3].state, 0);
    RoomFlagParamList::UpdateRoomFlagList();
    EXPECT_EQ(gWrites.size(), 4u) << "no change, no write";

    RoomFlagParamList::Reset();
    EXPECT_EQ(RoomFlagParamList::Current(), nullptr);
    // Clearing 100 would take the first entry from 1 back to 0, so a list that was still installed
    // would add a write here and the count would leave 4.
    SetFlag(100, false);
    SetFlag(101, true);
    RoomFlagParamList::UpdateRoomFlagList();
    EXPECT_EQ(gWrites.size(), 4u) << "whatever the flags do";
    // Installing the same list again writes both entries afresh, 4 + 2 = 6, whatever was written
    // before the reset.
    RoomFlagParamList::Install(list);
    EXPECT_EQ(gWrites.size(), 6u);
}

} // namespace
