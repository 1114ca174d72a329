/*
 * Checks item counts, guide notices, discoveries and currency factors through their public
 * functions, all acting on the global progress record. The fixture records each HUD notice in a
 * list, and FramesUntilShown steps GuideNoticesUpdate until that list grows, so timing is measured
 * in update calls. Picking up an item can queue a notice, and the item stays unusable until that
 * notice opens, which ties the inventory tests to the notice tests. Most tests begin from the
 * cleared record; those that reuse it between rows clear or reset it themselves.
 */
#include "ProgressTestSupport.h"

#include "hw/app/GameFlags.h"
#include "state/ProgressBits.h"
#include "ui/HudNotices.h"

#include <vector>

namespace {

class ItemTest : public ProgressTest {
protected:
    void SetUp() override
    {
        // The base reset comes first, so that no notice is left in the queue when the observer
        // goes in.
        ProgressTest::SetUp();
        HudSetNoticeObserver([this](const HudNoticeCall& c) { shown.push_back(c); });
        HudSystem::SetNoticeHoldFlags(0, 0, 0);
    }
    void TearDown() override
    {
        // The observer's lambda captures this fixture, so it has to go before the fixture does; a
        // later notice would otherwise write to a destroyed vector.
        HudSetNoticeObserver({});
        HudSystem::SetNoticeHoldFlags(0, 0, 0);
        // The mask includes 0x80000000, the flag that NoticesWaitAndFilter uses to hold notices,
        // so a test that stops midway cannot hold them for the next one.
        GameFlags::ClearBits(2, 0x82000000u);
        ProgressTest::TearDown();
    }
    // Returns the number, from 1, of the update on which a notice arrived, or -1 when limit
    // updates pass without one. The count starts afresh in each call, so consecutive calls measure
    // the gap between notices.
    int FramesUntilShown(int limit)
    {
        const std::size_t before = shown.size();
        for (int frame = 1; frame <= limit; ++frame) {
            GuideNoticesUpdate();
            if (shown.size() != before)
                return frame;
        }
        return -1;
    }
    std::vector<HudNoticeCall> shown;
};

TEST_F(ItemTest, CountsStayWithinZeroAndTheMaximum)
{
    struct cCase {
        const char* name;
        int item, start;
        // One plain function pointer serves the three operations, since lambdas without captures
        // convert to it. Remove and set return 0 only to fit the type; the loop ignores the
        // result.
        int (*op)(int, int);
        int arg, count, obtained;
    };
    const auto add = [](int n, int k) { return ItemAdd(n, k); };
    const auto remove = [](int n, int k) { ItemRemove(n, k); return 0; };
    const auto set = [](int n, int k) { ItemSetCount(n, k); return 0; };
    const cCase cases[] = {
        {"add caps at 999", 12, 3, add, 5000, 999, 1},
        {"add caps at 99", 3, 0, add, 100, 99, 1},
        {"key item is obtained without a count", 40, 0, add, 1, 0, 1},
        {"remove below zero leaves zero", 3, 2, remove, 5, 0, 0},
        {"negative add leaves zero", 5, 4, add, -9, 0, 1},
        {"set caps", 13, 0, set, 1000, 99, 0},
        {"set negative leaves zero", 13, 5, set, -1, 0, 0},
        {"add to the largest count does not overflow", 14, 999, add, 2147483647, 999, 1},
    };
    for (const cCase& c : cases) {
        // Items recur between rows, so each needs a clean record: row two leaves item 3 obtained,
        // while row four expects it not to be.
        cGameProgress::Clear();
        // The start count is written directly to the record because going through ItemAdd would
        // also mark the item obtained.
        gGameProgress.itemCounts[c.item] = c.start;
        c.op(c.item, c.arg);
        EXPECT_EQ(ItemGetCount(c.item), c.count) << c.name;
        EXPECT_EQ(ItemIsObtained(c.item), c.obtained) << c.name;
    }
    // The result is the item's limit, not its new count: the last row cleared the record, so item
    // 12 only goes from 0 to 1 here.
    EXPECT_EQ(ItemAdd(12, 1), 999);
    // Numbers outside the table change nothing and read 0.
    ItemAdd(-1, 5);
    ItemAdd(83, 5);
    ItemSetCount(74, 5);
    EXPECT_EQ(ItemGetCount(-1), 0);
    EXPECT_EQ(ItemGetCount(74), 0);
    EXPECT_EQ(ItemIsObtained(83), 0);
    // Word 2 holds items 64 to 95 with the lowest number in the top bit. Item 82 is 18 places
    // down, at bit 13, so the mask 0x1FFF covers 83 to 95.
    EXPECT_EQ(gGameProgress.itemObtained[2] & 0x1FFFu, 0u); // the bits past item 82
}

TEST_F(ItemTest, TheCarryLimitIsTheCountAnAddStopsAt)
{
    for (int n = 0; n < cGameProgress::kItemCounts; ++n) {
        cGameProgress::Clear();
        // A million is above both caps, so the add ends at the limit itself; for key items both
        // sides are 0.
        ItemAdd(n, 1000000);
        EXPECT_EQ(ItemGetLimit(n), ItemGetCount(n)) << "item " << n;
    }
    EXPECT_EQ(ItemGetLimit(3), 99);
    EXPECT_EQ(ItemGetLimit(12), 999);
    EXPECT_EQ(ItemGetLimit(40), 0) << "a key item carries no count";
    for (int n : {-1, 80, 81, 83, 1000})
        EXPECT_EQ(ItemGetLimit(n), 0) << "no row: " << n;
}

TEST_F(ItemTest, UseAppliesTheEffectOnlyWithACount)
{
    WithPlayer();
    // The count is still 0, so the player must receive nothing.
    ItemUse(3);
    EXPECT_TRUE(player.items.empty());
    // Two are needed: the direct use takes the count from 2 to 1, and the shortcut below takes the
    // last one.
    ItemAdd(3, 2);
    ItemUse(3);
    ASSERT_EQ(player.items.size(), 1u);
    EXPECT_EQ(player.items[0], std::make_pair(3, 1000));
    EXPECT_EQ(ItemGetCount(3), 1);
    // A one-shot pick-up acts at once and queues its notice.
    ItemPickUp(74);
    EXPECT_EQ(player.items.back(), std::make_pair(74, 200));
    EXPECT_EQ(GuideNoticeSlot(0).key, 29);
    // Shortcuts out of range are refused.
    ItemSetShortcut(0, 3);
    ItemSetShortcut(-1, 4);
    ItemSetShortcut(3, 4);
    EXPECT_EQ(ItemGetShortcut(0), 3);
    EXPECT_EQ(ItemGetShortcutCount(0), 1);
    EXPECT_EQ(ItemGetShortcut(-1), -1);
    EXPECT_EQ(ItemGetShortcutCount(3), 0);
    ItemUseShortcut(0);
    EXPECT_EQ(ItemGetCount(3), 0);
}

TEST_F(ItemTest, NoticesOpenTenFramesApartAndHoldTheItem)
{
    ItemPickUp(7);
    ItemPickUp(8);
    EXPECT_EQ(ItemIsUsable(7), 0);
    // The first notice opens on update 11 and the second ten updates later, on update 21. Opening
    // a notice releases only its own item, so 8 is still held when 7 becomes usable.
    EXPECT_EQ(FramesUntilShown(40), 11);
    EXPECT_EQ(ItemIsUsable(7), 1);
    EXPECT_EQ(ItemIsUsable(8), 0);
    EXPECT_EQ(FramesUntilShown(40), 10);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, HudNoticeCall::kGuidePanel);
    EXPECT_EQ(shown[0].messageKey, 7);
    // Shown once per save: a second pick-up queues nothing.
    ItemPickUp(7);
    EXPECT_EQ(GuideNoticeSlot(0).key, -1);
    // Keys of 32 and above open the item panel; 18-27 use the second files.
    QueueGuideNoticeKey(40);
    QueueGuideNoticeKey(20);
    FramesUntilShown(40);
    FramesUntilShown(40);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[2].kind, HudNoticeCall::kItemPanel);
    // The panel's item is not the key: key 40 shows item 48.
    EXPECT_EQ(shown[2].item, 48);
    EXPECT_TRUE(shown[3].secondFiles);
}

TEST_F(ItemTest, NoticesWaitAndFilter)
{
    // Difficulty and variant are written to the record before queueing, and slot 0 tells whether
    // the key got in. Each row has its own key, so the once-per-save rule cannot carry over from
    // an earlier row.
    struct cCase {
        const char* name;
        int difficulty, variant, key;
        bool queued;
    };
    const cCase cases[] = {
        {"difficulty 3 drops once-only keys", 3, 0, 5, false},
        {"difficulty 3 keeps always keys", 3, 0, 14, true},
        {"a variant player drops once-only keys", 2, 4, 30, false},
        {"key 28 is always shown", 4, 4, 28, true},
        {"negative keys are refused", 2, 0, -1, false},
        {"keys past the shown set are refused", 2, 0, 64, false},
    };
    for (const cCase& c : cases) {
        GuideNoticesReset();
        gGameProgress.difficulty = c.difficulty;
        gGameProgress.variant = c.variant;
        QueueGuideNoticeKey(c.key);
        EXPECT_EQ(GuideNoticeSlot(0).key != -1, c.queued) << c.name;
    }
    // Drops the last row's settings and the marks of notices already shown, so that key 3 is
    // accepted.
    cGameProgress::Clear();
    GuideNoticesReset();
    QueueGuideNoticeKey(3);
    HudSystem::SetNoticeHoldFlags(0, 1, 0);
    EXPECT_EQ(FramesUntilShown(30), -1);
    HudSystem::SetNoticeHoldFlags(0, 0, 0);
    GameFlags::SetBits(2, 0x80000000u);
    EXPECT_EQ(FramesUntilShown(30), -1);
    GameFlags::ClearBits(2, 0x80000000u);
    // Vitality can hold notices only once a player is registered; without one, as in the test
    // above, they open normally.
    WithPlayer();
    player.vitality = 0;
    EXPECT_EQ(FramesUntilShown(30), -1);
    player.vitality = 1;
    // The full 11 updates are needed although 90 have already passed: held updates do not run the
    // delay down.
    EXPECT_EQ(FramesUntilShown(30), 11);
    // Four slots at most.
    for (int key = 0; key < 6; ++key)
        QueueGuideNoticeKey(14 + key);
    // Keys 14 to 17 fill slots 0 to 3. Keys 18 and 19 are dropped and do not replace the last
    // entry.
    EXPECT_EQ(GuideNoticeSlot(3).key, 17);
}

TEST_F(ItemTest, DiscoveriesCountOnce)
{
    DiscoveryMark(5);
    DiscoveryMark(5);
    DiscoveryMark(60);
    DiscoveryMark(128);
    DiscoveryMark(-1);
    // Only 5 and 60 count: the repeat of 5 adds nothing, and 128 and -1 are out of range.
    EXPECT_EQ(DiscoveryCount(), 2);
    EXPECT_EQ(ItemTestExtraBit(5), 1);
    EXPECT_EQ(DiscoveryNotice(0).number, 5);
    EXPECT_EQ(DiscoveryNotice(0).flag, 0);   // the first discovery
    EXPECT_EQ(DiscoveryNotice(1).number, 60);
    EXPECT_EQ(DiscoveryNotice(1).flag, 0);   // beyond 50
    DiscoveryMark(7);
    // Number 7 is neither the first discovery nor beyond 50, so its flag is set. The order counts
    // from 0, which makes the third discovery 2.
    EXPECT_EQ(DiscoveryNotice(2).flag, 1);
    EXPECT_EQ(DiscoveryNotice(2).order, 2);
}

TEST_F(ItemTest, CurrencyPickupFactors)
{
    SetCurrencyPickupFactors(2.0f, 0.0f);
    // A second factor of 0 takes the value of the first, here 2.
    EXPECT_FLOAT_EQ(CurrencyPickupFactorB(), 2.0f);
    SetCurrencyPickupFactors(2.0f, 3.0f);
    EXPECT_FLOAT_EQ(CurrencyPickupFactorB(), 3.0f);
    CurrencyPickupFactorsForRoom(); // no room is being played
    EXPECT_FLOAT_EQ(CurrencyPickupFactorA(), 1.0f);
}

} // namespace

TEST_F(ItemTest, UsableBitsAnswerAsItemIsUsableForEveryItem)
{
    for (std::uint32_t& w : gGameProgress.itemObtained)
        w = 0xFFFFFFFFu; // bits past the last obtainable item too
    // Gives the comparison an item that was never obtained, beside 7 and 70, which are obtained
    // but held by queued notices.
    ProgressBits::Clear(gGameProgress.itemObtained, 30);
    ItemPickUp(7);
    QueueGuideNotice(1, 70);
    ASSERT_EQ(ItemIsUsable(7), 0);
    ASSERT_EQ(ItemIsUsable(70), 0);
    // Left without initial values, so ItemUsableBits has to write every word; the loop below
    // compares all their bits.
    std::uint32_t bits[kItemUsableWords];
    ItemUsableBits(bits);
    for (int n = 0; n < 32 * kItemUsableWords; ++n)
        EXPECT_EQ(ProgressBits::Test(bits, n), ItemIsUsable(n) == 1) << n;
    // Item 82 is the last one that can be usable. The obtained bit of 83 is set too, yet must not
    // make it usable.
    EXPECT_EQ(ItemIsUsable(82), 1);
    EXPECT_EQ(ItemIsUsable(83), 0);
}
