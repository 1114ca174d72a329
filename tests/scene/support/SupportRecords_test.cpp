// The sound id list stops what it holds over three frames; the ring of ten
// overwrites its oldest entry.

#include "scene/IntRing10.h"
#include "scene/SoundIdList.h"
#include "sound/SoundSe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SoundIdList, StopAllStopsEachHeldIdOverThreeFramesAndClears)
{
    std::vector<SoundSeCall> calls;
    SoundSeObserver previous = SoundSetSeObserver([&](const SoundSeCall& c) { calls.push_back(c); });
    SoundIdList list;
    list.ids[0] = 7;
    list.ids[4] = 9;
    list.ids[9] = 11;
    list.count = 3;
    list.StopAll();
    SoundSetSeObserver(previous);
    ASSERT_EQ(calls.size(), 3u) << "empty entries are skipped";
    const int ids[] = {7, 9, 11};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].kind, SoundSeCall::kStop);
        EXPECT_EQ(calls[i].id, ids[i]);
        EXPECT_FLOAT_EQ(calls[i].frames, 3.0f);
    }
    for (int id : list.ids)
        EXPECT_EQ(id, 0);
    EXPECT_EQ(list.count, 0);
}

TEST(IntRing10, TheEleventhPushOverwritesTheFirst)
{
    IntRing10 ring;
    for (int i = 1; i <= 11; ++i)
        ring.Push(i * 10);
    EXPECT_EQ(ring.values[0], 110);
    EXPECT_EQ(ring.values[1], 20);
    EXPECT_EQ(ring.values[9], 100);
    EXPECT_EQ(ring.next, 1);
    ring.next = 42;
    ring.Push(5);
    EXPECT_EQ(ring.values[0], 5) << "an index outside the ring starts over";
    EXPECT_EQ(ring.next, 1);
}

} // namespace
