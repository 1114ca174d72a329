/*
 * Pins down the timing, blending, ordering and pool limit of the fades without looking at draws:
 * the tests step Update by hand, then read colours through Drawn and the list through Order. The
 * manager's state is static, so the fixture starts the ordering tables and then the fades, and
 * undoes this in reverse before the heap goes. A counted fade of n frames blends by p = left / (n
 * - 1), with p = 1 the start colour and p = 0 the end colour. The last two tests manage their own
 * heap, for the manager outside Init and for the fixed list.
 */
#include "render/FadeManager.h"

#include "hw/memory/HwHeapOs.h"
#include "render/OTGManager.h"
#include "render/cFixedList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kClear = 0x00000000;
constexpr int kFadesTable = 119;

struct FadeTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_EQ(heap.Create(16 << 20), 1);
        ASSERT_EQ(OTGManager::Startup(nullptr, &heap), 1);
        ASSERT_EQ(cFadeManager::Init(&heap), 1);
    }
    void TearDown() override
    {
        cFadeManager::Shutdown();
        OTGManager::Cleanup();
        heap.Destroy();
    }
    // The colour drawn now, or -1 when nothing is drawn.
    static std::int64_t Drawn(int id)
    {
        // The result is 64 bits wide so that -1 cannot equal a colour; in 32 bits opaque white,
        // 0xFFFFFFFF, would look like "nothing drawn".
        std::uint32_t argb = 0;
        return cFadeManager::GetColour(id, &argb) ? static_cast<std::int64_t>(argb) : -1;
    }
    static std::vector<int> Order()
    {
        std::vector<int> ids;
        // Id 0 can mark the end because no live fade has it: Set takes 0 as a request for a new id
        // and returns 0 on failure.
        for (int i = 0; cFadeManager::GetIdAt(i) != 0; ++i)
            ids.push_back(cFadeManager::GetIdAt(i));
        return ids;
    }
    Hw::cHeapSystem heap;
};

TEST_F(FadeTest, ThirtyFrameFadeInFromBlackRunsItsBlendAndIsRemovedAfterward)
{
    const int id = cFadeManager::Set(0, kBlack, kClear, 30, 0, 0, kFadesTable, 15);
    ASSERT_NE(id, 0);
    std::vector<std::int64_t> seen;
    for (int frame = 0; frame < 30; ++frame) {
        cFadeManager::Update();
        seen.push_back(Drawn(id));
    }
    // 30 updates give 30 values: 29 left is full black, 28 to 1 left give a truncated alpha (255 *
    // 28 / 29 = 246 first), and 0 left is transparent, so nothing is drawn.
    std::vector<std::int64_t> expected = {static_cast<std::int64_t>(kBlack)};
    for (int k = 28; k >= 1; --k)
        expected.push_back(static_cast<std::int64_t>(static_cast<std::uint32_t>(255 * k / 29) << 24));
    expected.push_back(-1);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(cFadeManager::IsDone(id), 1);
    EXPECT_EQ(cFadeManager::Count(), 1);
    // A finished fade survives the update that finishes it and goes in the next one, which gives
    // its end colour a frame on screen.
    cFadeManager::Update();
    EXPECT_EQ(cFadeManager::Count(), 0);
}

TEST_F(FadeTest, FadeSetAfterTheUpdateStartsClampedAtItsStartColour)
{
    const int in = cFadeManager::Set(0, kBlack, kClear, 30, 0, 0, kFadesTable, 15);
    const int out = cFadeManager::Set(0, kClear, kBlack, 30, 0, 1, kFadesTable, 15);
    // p = 30 / 29: alpha above 255 is 255, below 0 draws nothing.
    EXPECT_EQ(Drawn(in), kBlack);
    // 255 - 255 * 30 / 29 is about -8.8, so the alpha clamps to 0.
    EXPECT_EQ(Drawn(out), -1);
}

TEST_F(FadeTest, HeldFadeStaysWithItsEndColour)
{
    const int in = cFadeManager::Set(0, kBlack, kClear, 30, cFadeManager::kHold, 0, kFadesTable, 15);
    const int out = cFadeManager::Set(0, kClear, kBlack, 30, cFadeManager::kHold, 0, kFadesTable, 15);
    for (int frame = 0; frame < 40; ++frame)
        cFadeManager::Update();
    EXPECT_EQ(cFadeManager::Count(), 2);
    EXPECT_EQ(cFadeManager::IsDone(in), 1);
    // A held fade that ends transparent draws nothing but still takes up a place in the pool until
    // it is removed.
    EXPECT_EQ(Drawn(in), -1);
    EXPECT_EQ(Drawn(out), kBlack);
    cFadeManager::Remove(in);
    EXPECT_EQ(Order(), std::vector<int>{out});
}

TEST_F(FadeTest, DelayHoldsTheStartColourFirst)
{
    const int id = cFadeManager::Set(0, 0xFFFFFFFF, 0xFF000000, 30, 0, 0, kFadesTable, 15);
    cFadeManager::SetDelay(id, 10);
    // Ten updates use up the delay; the eleventh takes the count from 30 to 29, where p is exactly
    // 1, hence 11 frames of the start colour.
    for (int frame = 0; frame < 11; ++frame) {
        cFadeManager::Update();
        EXPECT_EQ(Drawn(id), 0xFFFFFFFF) << frame;
    }
    cFadeManager::Update();
    EXPECT_LT(Drawn(id), 0xFFFFFFFF);
    for (int frame = 0; frame < 28; ++frame)
        cFadeManager::Update();
    EXPECT_EQ(Drawn(id), 0xFF000000);
}

TEST_F(FadeTest, FramesLeftCountsTheDelayThenTheRemainingFramesDown)
{
    const int id = cFadeManager::Set(0, kBlack, kClear, 30, cFadeManager::kHold, 0, kFadesTable, 15);
    cFadeManager::SetDelay(id, 5);
    // The delay of 5 plus the 30 frames; an update takes one off, whichever part is running.
    EXPECT_EQ(cFadeManager::FramesLeft(id), 35);
    for (int left = 34; left >= 0; --left) {
        cFadeManager::Update();
        EXPECT_EQ(cFadeManager::FramesLeft(id), left);
    }
    EXPECT_EQ(cFadeManager::IsDone(id), 1);
    cFadeManager::Update();
    EXPECT_EQ(cFadeManager::FramesLeft(id), 0);
    EXPECT_EQ(cFadeManager::FramesLeft(id + 1), 0);
}

TEST_F(FadeTest, ExplicitProgressAndChannelMixing)
{
    const int id = cFadeManager::Set(0, 0x80204060, 0xFFFF0000, 10, cFadeManager::kExplicitProgress, 0, kFadesTable, 15);
    // Explicit progress runs opposite to the countdown's p: 0 is the start colour and 1 the end
    // colour.
    cFadeManager::SetProgress(id, 0.0f);
    EXPECT_EQ(Drawn(id), 0x80204060);
    cFadeManager::SetProgress(id, 1.0f);
    EXPECT_EQ(Drawn(id), 0xFFFF0000);
    // Alpha is 191.5, cut to 0xBF, and red is 255 * 0.5 + 32 * 0.5 = 143.5, cut to 0x8F.
    cFadeManager::SetProgress(id, 0.5f);
    // trunc(255 * 0.5 + 128 * 0.5) and so on, channel by channel.
    EXPECT_EQ(Drawn(id), 0xBF8F2030);
    // Far outside 0..1 the channels clamp instead of overflowing.
    cFadeManager::SetProgress(id, 1e30f);
    // Green falls from 64 to 0 over the fade, so here it runs far below 0 and clamps there, while
    // alpha and red clamp at 255.
    EXPECT_EQ(Drawn(id), 0xFFFF0000);
    cFadeManager::SetProgress(id, -1e30f);
    EXPECT_EQ(Drawn(id), -1);
}

TEST_F(FadeTest, OneFrameFadeShowsItsEndColour)
{
    // With one frame n - 1 is 0 and there is no span to blend over, so the end colour shows at
    // once, even before an Update. A length of 0, further down, shows the start colour instead.
    const int before = cFadeManager::Set(0, kBlack, 0x80FFFFFF, 1, cFadeManager::kHold, 0, kFadesTable, 15);
    EXPECT_EQ(Drawn(before), 0x80FFFFFF);
    cFadeManager::Update();
    EXPECT_EQ(Drawn(before), 0x80FFFFFF);
    const int zero = cFadeManager::Set(0, kBlack, kClear, 0, cFadeManager::kHold, 0, kFadesTable, 15);
    EXPECT_EQ(Drawn(zero), kBlack);
}

TEST_F(FadeTest, IdsCountUpAndAnExistingIdIsRestartedInPlace)
{
    EXPECT_EQ(cFadeManager::Set(0, kBlack, kClear, 30, 0, 5, kFadesTable, 15), 1);
    EXPECT_EQ(cFadeManager::Set(0, kBlack, kClear, 30, 0, 3, kFadesTable, 15), 2);
    EXPECT_EQ(cFadeManager::Set(0, kBlack, kClear, 30, 0, 5, kFadesTable, 15), 3);
    EXPECT_EQ(Order(), (std::vector<int>{2, 1, 3}));
    // Reused with its order kept, and restarted.
    cFadeManager::Update();
    // The new order -10 is ignored for a live id: fade 1 keeps order 5, which is why -7 with order
    // 4 lands in front of it below. Colours and countdown do restart.
    EXPECT_EQ(cFadeManager::Set(1, kClear, kBlack, 30, 0, -10, kFadesTable, 15), 1);
    EXPECT_EQ(Order(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(Drawn(1), -1);
    EXPECT_EQ(cFadeManager::Set(-7, kBlack, kClear, 30, 0, 4, kFadesTable, 15), -7);
    EXPECT_EQ(Order(), (std::vector<int>{2, -7, 1, 3}));
}

TEST_F(FadeTest, AFifthFadeIsRefusedAndChangesNothing)
{
    for (int i = 1; i <= cFadeManager::kMaxFades; ++i)
        ASSERT_EQ(cFadeManager::Set(0, kBlack, kClear, 30, 0, 0, kFadesTable, 15), i);
    EXPECT_EQ(cFadeManager::Set(0, kBlack, kClear, 30, 0, 0, kFadesTable, 15), 0);
    EXPECT_EQ(cFadeManager::Set(99, kBlack, kClear, 30, 0, 0, kFadesTable, 15), 0);
    EXPECT_EQ(cFadeManager::Count(), cFadeManager::kMaxFades);
    // Restarting a live fade still works, and the refused id was not used.
    EXPECT_EQ(cFadeManager::Set(2, kClear, kBlack, 30, 0, 0, kFadesTable, 15), 2);
    cFadeManager::Remove(3);
    // Fade 3 left a free place but its id is not handed out again, and the two refusals above did
    // not advance the counter, so the next id is 5.
    EXPECT_EQ(cFadeManager::Set(0, kBlack, kClear, 30, 0, 0, kFadesTable, 15), 5);
    // The screen fade replaces every fade, so it always finds room.
    EXPECT_EQ(cFadeManager::StartScreenFade(kBlack, kBlack, 0, cFadeManager::kHold), cFadeManager::kScreenFadeId);
    EXPECT_EQ(Order(), std::vector<int>{cFadeManager::kScreenFadeId});
    EXPECT_EQ(Drawn(cFadeManager::kScreenFadeId), kBlack);
}

TEST_F(FadeTest, SoloFadeAloneCountsDownWhileOthersStillGetRemoved)
{
    const int still = cFadeManager::Set(0, kBlack, kClear, 30, 0, 0, kFadesTable, 15);
    const int menu = cFadeManager::Set(-4, kBlack, kClear, 30, 0, 0, kFadesTable, 15);
    cFadeManager::Set(0, kBlack, kClear, 0, 0, 0, kFadesTable, 15); // finished at once
    cFadeManager::SetDelay(still, 2);
    // The other fades now keep both their delay and their count. After 5 updates menu has 25
    // frames left, alpha 219, while still remains at 255.
    cFadeManager::SetSoloFade(menu);
    for (int frame = 0; frame < 5; ++frame)
        cFadeManager::Update();
    EXPECT_EQ(Order(), (std::vector<int>{still, menu}));
    EXPECT_GT(Drawn(still), Drawn(menu));
    const std::int64_t held = Drawn(still);
    // Menu finishes and is removed during these updates, yet still does not move: the solo setting
    // outlasts its fade until ClearSoloFade.
    for (int frame = 0; frame < 40; ++frame)
        cFadeManager::Update();
    EXPECT_EQ(Order(), std::vector<int>{still});
    EXPECT_EQ(Drawn(still), held);
    // Cleared: the delay of 2 runs first, then the countdown (whose first
    // step still shows the start colour).
    cFadeManager::ClearSoloFade();
    for (int frame = 0; frame < 3; ++frame) {
        cFadeManager::Update();
        EXPECT_EQ(Drawn(still), held) << frame;
    }
    cFadeManager::Update();
    EXPECT_LT(Drawn(still), held);
}

TEST_F(FadeTest, SettersAndQueriesOfMissingFadesDoNothing)
{
    cFadeManager::Remove(5);
    cFadeManager::SetDelay(5, 1);
    cFadeManager::SetProgress(5, 0.5f);
    cFadeManager::SetOrderingTable(5, 3);
    cFadeManager::SetBucket(5, 3);
    // A missing fade counts as done, so a caller waiting on an id that has already been removed
    // does not wait forever.
    EXPECT_EQ(cFadeManager::IsDone(5), 1);
    EXPECT_EQ(Drawn(5), -1);
    EXPECT_EQ(cFadeManager::Count(), 0);
}

TEST(FadeManagerLife, NothingWorksBeforeInitOrAfterShutdown)
{
    // Shutdown without an Init before it has to be harmless.
    cFadeManager::Shutdown();
    EXPECT_EQ(cFadeManager::Set(0, kBlack, kClear, 30, 0, 0, kFadesTable, 15), 0);
    EXPECT_EQ(cFadeManager::StartScreenFade(kBlack, kBlack, 0, cFadeManager::kHold), 0);
    cFadeManager::Update();
    cFadeManager::Draw();
    EXPECT_EQ(cFadeManager::Count(), 0);
    EXPECT_EQ(cFadeManager::Init(nullptr), 0);
    // Shut down with fades still live: their blocks go back with the heap.
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    ASSERT_EQ(cFadeManager::Init(&heap), 1);
    EXPECT_EQ(cFadeManager::Set(0, kBlack, kClear, 30, 0, 0, kFadesTable, 15), 1);
    cFadeManager::Shutdown();
    EXPECT_EQ(cFadeManager::Count(), 0);
    heap.Destroy();
}

TEST(FixedList, InsertsBeforeAPositionErasesAndRefusesWhenFull)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    {
        // The inner scope ends the list's life before the heap that holds its pool is destroyed.
        cFixedList list;
        ASSERT_EQ(list.Create(3, &heap), 1);
        EXPECT_EQ(list.Create(3, &heap), 0);
        int values[4] = {0, 1, 2, 3};
        cFixedList::cNode* b = list.Insert(list.End(), &values[1]);
        list.Insert(b, &values[0]);
        list.Insert(list.End(), &values[2]);
        EXPECT_EQ(list.Insert(list.End(), &values[3]), nullptr);
        std::vector<int> seen;
        for (cFixedList::cNode* n = list.Begin(); n != list.End(); n = n->next)
            seen.push_back(*static_cast<int*>(n->value));
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(*static_cast<int*>(list.Erase(b)->value), 2);
        EXPECT_EQ(list.GetCount(), 2u);
        // The node freed by Erase makes room for one more value: 0, 2 becomes 3, 0, 2.
        EXPECT_NE(list.Insert(list.Begin(), &values[3]), nullptr);
        EXPECT_EQ(*static_cast<int*>(list.Begin()->value), 3);
    }
    heap.Destroy();
}

} // namespace
