// The spawning rules of placement entries: ranges with their margin and
// the states they move through, held and pinned entries and the releases
// with an item action or tag, persistence, substitution, difficulty rules,
// drop contents, the spawn record, children with their parents, and the
// drop of a defeated object through its placements.

#include "obj/objset/ObjSetTestSupport.h"

#include "obj/ObjSetRules.h"
#include "obj/ObjSpawnInfo.h"
#include "state/ProgressBits.h"

#include <cmath>
#include <map>

namespace {

using fixtures::ObiRecordSpec;
using objsettest::At;
using objsettest::cObjSetWorld;
using objsettest::cProbeItem;
using objsettest::kProbe;

// Opens and closes the entry phase in one go. The tests call it after LoadRoom and before the
// first Frames, so the room's entries exist by then.
void Begin()
{
    ObjSetBeginEntry();
    ObjSetEndEntry();
}

// The order matters: SetCollected compares with >=, so kBoth sets the slot bit as well as the run
// bit.
enum eCollected { kNotCollected = 0, kSlotOnly = 1, kBoth = 2 };

// The progress record says serial 0 was collected (slot 3 is current).
void SetCollected(int collected)
{
    // The slot index must match the 3 used for the bits here and in SlotBit. Callers run this
    // before LoadRoom, so the progress is in place when the entries are built.
    gGameProgress.checkpoint.stageAreaIndex = 3;
    if (collected >= kSlotOnly)
        ProgressBits::Set(gGameProgress.placementBits[3], 0);
    if (collected == kBoth)
        ProgressBits::Set(gGameProgress.checkpoint.runPlacementBits, 0);
}

// These two read back the same bit 0 that SetCollected writes. Both assume that the entry under
// test has serial 0, so they suit rooms with a single record.
bool RunBit() { return ProgressBits::Test(gGameProgress.checkpoint.runPlacementBits, 0); }
bool SlotBit() { return ProgressBits::Test(gGameProgress.placementBits[3], 0); }

TEST(ObjSetRules, RangesHaveAMarginAndADestroyedObjectWaitsForTheReturn)
{
    cObjSetWorld world;
    ASSERT_TRUE(world.ready);
    // The record asks for a range of 30, but the placements below test this id at 80: its own rule
    // replaces the record's range. With 30 kept, the "exactly the range" step would find no
    // object.
    ObiRecordSpec gm0140 = At(ObjSetRules::kGm0140, 2, 2000, 0, 0, 30);
    world.LoadRoom(0x120, {At(0x50100, 0, 0, 0, 0, 30), At(kProbe(1), 1, 1000), gm0140});
    Begin();
    // One move of the player along x, with what the entry must look like afterwards. For the
    // placement at 0 with range 30, {1, 5.05} puts the player at 35.05, just past the range plus
    // the margin of 5.
    struct Step {
        float distance; // from the placement, in units of its range (+ offset)
        float offset;
        int frames;
        int state;
        bool object;
        bool destroy; // retire the object before the frames
        const char* why;
    };
    // The order is part of the test, since each step starts from the state the last one left. At
    // range + 1 the entry stays idle when the player comes from outside, while at range + 5 an
    // entry that is already live stays live. The two steps at 5.05 show the delay of one frame
    // before the release.
    const Step steps[] = {
        {1, 6, 5, ObjSetEntry::kIdle, false, false, "far"},
        {1, 1, 5, ObjSetEntry::kIdle, false, false, "inside the margin but not in range"},
        {1, 0, 30, ObjSetEntry::kLive, true, false, "in range at exactly the range"},
        {1, 5, 5, ObjSetEntry::kLive, true, false, "range + 5 is not beyond"},
        {1, 5.05f, 1, ObjSetEntry::kLive, true, false, "the load pass sees it; the frame pass acts next frame"},
        {1, 5.05f, 1, ObjSetEntry::kIdle, false, false, "beyond: released"},
        {0, 0, 30, ObjSetEntry::kLive, true, false, "back in"},
        {0, 0, 10, ObjSetEntry::kLive, false, true, "destroyed: live without an object"},
        {1, 3, 10, ObjSetEntry::kLive, false, false, "inside the margin: still none"},
        {1, 0, 10, ObjSetEntry::kLive, false, false, "in range again: still none"},
        {1, 5.05f, 2, ObjSetEntry::kIdle, false, false, "beyond"},
        {1, 0, 30, ObjSetEntry::kLive, true, false, "it comes back"},
    };
    const struct {
        std::uint32_t id;
        int number;
        float x;
        float range;
    } placements[] = {{0x50100, 0, 0, 30}, {kProbe(1), 1, 1000, 80}, {ObjSetRules::kGm0140, 2, 2000, 80}};
    // The placements lie 1000 apart, much further than their ranges plus the margin, so the player
    // is near just one of them at a time.
    for (const auto& p : placements) {
        // Starts 50 past the range, well beyond the margin, so that the first step finds the entry
        // idle.
        world.MovePlayer(p.x + p.range + 50, 0, 0);
        world.Frames(3);
        for (const Step& s : steps) {
            // Retiring the object is not a release: the entry keeps its live state with a null
            // object. It makes a new object only after the player has gone beyond the margin and
            // come back.
            if (s.destroy)
                world.Entry(p.id, p.number)->object->Retire();
            world.MovePlayer(p.x + s.distance * p.range + s.offset, 0, 0);
            world.Frames(s.frames);
            const ObjSetEntry* e = world.Entry(p.id, p.number);
            EXPECT_EQ(e->state, s.state) << std::hex << p.id << ": " << s.why;
            EXPECT_EQ(e->object != nullptr, s.object) << std::hex << p.id << ": " << s.why;
        }
    }
}

TEST(ObjSetRules, HeldEntriesWaitReadyPinnedOnesStayAndReleasesActOnItems)
{
    cObjSetWorld world;
    ASSERT_TRUE(world.ready);
    ObiRecordSpec held = At(0x50100, 0, 0, 0, 0, 30), pinned = At(kProbe(1), 1, 0, 0, 0, 30);
    held.flags = pinned.flags = ObiFile::kRecordHeld;
    std::vector<ObiRecordSpec> records = {held, pinned};
    const std::uint32_t items[] = {0x90024, 0x90201, 0x90000};
    // Six held items, numbered 10 to 15, go through the three ids twice: 10 to 12 for the release
    // with an action, 13 to 15 for the release with a tag.
    for (int i = 0; i < 6; ++i) {
        ObiRecordSpec item = At(items[i % 3], 10 + i, 0);
        item.flags = ObiFile::kRecordHeld;
        records.push_back(item);
    }
    world.LoadRoom(0x120, records);
    world.MovePlayer(0, 0, 0);
    Begin();
    // The player stands on the placements for 30 frames, yet the held entries stop at ready and
    // make no object.
    world.Frames(30);
    EXPECT_EQ(world.Entry(0x50100, 0)->state, ObjSetEntry::kReady);
    EXPECT_EQ(world.Entry(kProbe(1), 1)->state, ObjSetEntry::kReady);
    // A hold value of 0 lets the entry go. The pin works without that: the pinned entry keeps its
    // hold, which matters again once it is unpinned.
    ObjSetHold(0x50100, 0, 0, 0x120);
    ObjSetPin(kProbe(1), 1, 0x120);
    for (int i = 0; i < 6; ++i) {
        // The action or tag is noted on the entry before the hold ends, because it is handed to
        // the item when that is created. For i = 4, items[i - 3] and items[i % 3] both give
        // 0x90201, so both calls reach number 14.
        if (i < 3)
            ObjSetReleaseWithAction(items[i], 10 + i, 0x120);
        else
            ObjSetReleaseWithTag(items[i - 3], 10 + i, 0x120);
        ObjSetHold(items[i % 3], 10 + i, 0, 0x120);
    }
    world.Frames(2);
    EXPECT_NE(ObjSetFindObj(0x50100, 0, 0x120), nullptr) << "released by the script";
    EXPECT_NE(ObjSetFindObj(kProbe(1), 1, 0x120), nullptr) << "pinned: created though held";
    // The third id gets neither the action nor the tag, so 12 and 15 keep the item's untouched
    // values, -1 and 0.
    const struct {
        int number;
        int action;
        int tags;
    } expected[] = {{10, 6, 0}, {11, 6, 0}, {12, -1, 0}, {13, -1, 1}, {14, -1, 1}, {15, -1, 0}};
    for (const auto& x : expected) {
        const ObjSetEntry* e = world.Entry(items[(x.number - 10) % 3], x.number);
        ASSERT_NE(e->object, nullptr) << x.number;
        const cProbeItem* item = dynamic_cast<const cProbeItem*>(e->object);
        ASSERT_NE(item, nullptr) << x.number;
        EXPECT_EQ(item->lastItemAction, x.action) << x.number << ": it0000 is no numbered item";
        EXPECT_EQ(item->Tags(), x.tags) << x.number;
        // Creation uses up the request, so a later object of the same entry would not get it
        // again.
        EXPECT_EQ(e->flags & (ObjSetEntry::kReleaseWithAction | ObjSetEntry::kReleaseWithTag), 0u) << x.number;
    }

    // Far beyond the range of both: the entry that was let go loses its object, and only the pin
    // keeps the other.
    world.MovePlayer(5000, 0, 0);
    world.Frames(3);
    EXPECT_NE(ObjSetFindObj(kProbe(1), 1, 0x120), nullptr) << "pinned: never out of range";
    EXPECT_EQ(ObjSetFindObj(0x50100, 0, 0x120), nullptr);
    ObjSetUnpin(kProbe(1), 1, 0x120);
    world.Frames(2);
    EXPECT_EQ(ObjSetFindObj(kProbe(1), 1, 0x120), nullptr) << "unpinned and held: gone";
}

// One entry made in a fresh registry: its id, variant and flags.
struct cMade {
    std::int32_t objectId;
    std::int32_t variant;
    std::uint32_t flags;
    // Whether an object exists after the 30 frames; an excluded or consumed entry has none.
    bool created;
};

// Makes a single record in a world of its own and reports what became of it. Progress, difficulty,
// chapter and area room are set before LoadRoom, so rules applied during the load see them too. A
// failure returns id 0, which no row of the table expects, so it shows up as a mismatch.
cMade MakeOne(const ObiRecordSpec& record, int room, int collected, int difficulty, int chapter, int areaRoom)
{
    cObjSetWorld world;
    if (!world.ready)
        return {0, 0, 0, false};
    SetCollected(collected);
    gGameProgress.difficulty = difficulty;
    gGameProgress.chapter = chapter;
    cObjSetWorld::gAreaRoom = areaRoom;
    world.LoadRoom(room, {record});
    // The lookup uses the id and number of the record, even when the entry ends up making another
    // id: objectId holds the replacement. The pointer is read again after the frames, so entries
    // must stay where they are.
    const ObjSetEntry* e = world.Entry(record.id, record.number, room);
    if (e == nullptr)
        return {0, 0, 0, false};
    world.MovePlayer(record.position[0], record.position[1], record.position[2]);
    Begin();
    world.Frames(30);
    return {e->objectId, e->variant, e->flags, e->object != nullptr};
}

TEST(ObjSetRules, PersistenceAndSubstitutionFollowTheTables)
{
    // In the rows below, kSub alone means that a substitution covers the entry but its condition
    // was not met, so the id stays. With kItem the id has been replaced. kDiff joins them only
    // when the difficulty was the reason. For example, 0x90300 uncollected becomes 0x90250 with
    // all three at difficulty 1, but stays 0x90300 with kSub at 2.
    constexpr std::uint32_t kSub = ObjSetEntry::kSubstituted, kItem = ObjSetEntry::kSubstitutedItem,
                            kDiff = ObjSetEntry::kDifficultySubstitution, kGone = ObjSetEntry::kConsumed;
    const struct {
        std::uint32_t id;
        std::uint32_t variant;
        int room;
        int areaRoom;
        int collected;
        int difficulty;
        int chapter;
        // The id after substitution; -1 means that the row has no object to make, so nothing is
        // created though the entry is not consumed.
        std::int32_t newId;
        std::int32_t newVariant;
        std::uint32_t flags; // of kSub | kItem | kDiff | kGone
        bool created;
    } cases[] = {
        // Class 0 items go with the slot bit alone, class 1 ones with both.
        {0x90201, 0, 0x120, 0x120, kSlotOnly, 2, 1, 0x90201, 0, kGone, false},
        {0x90201, 0, 0x120, 0x120, kNotCollected, 2, 1, 0x90201, 0, 0, true},
        {0x90024, 0, 0x120, 0x120, kSlotOnly, 2, 1, 0x90024, 0, 0, true},
        {0x90024, 0, 0x120, 0x120, kBoth, 2, 1, 0x90024, 0, kGone, false},
        {0xC0040, 0, 0x120, 0x120, kBoth, 2, 1, 0xC0040, 0, kGone, false},
        {kProbe(1), 0, 0x120, 0x120, kBoth, 2, 1, static_cast<std::int32_t>(kProbe(1)), 0, 0, true},
        // et0106: replaced once collected, class 0 in the area room 0xB00.
        {0x60106, 0, 0x120, 0x120, kSlotOnly, 2, 1, 0x90250, 0, kSub | kItem, true},
        {0x60106, 0, 0x120, 0x120, kBoth, 2, 1, 0x90250, 0, kSub | kItem | kGone, false},
        {0x60106, 0, 0xB00, 0xB00, kSlotOnly, 2, 1, 0x60106, 0, kGone, false},
        {0x60106, 0, 0xB00, 0xB00, kNotCollected, 2, 1, 0x60106, 0, 0, true},
        // Table A replaces collected items; it0400's row is -1, never made.
        {0x90400, 0, 0x120, 0x120, kNotCollected, 2, 1, 0x90400, 0, kSub, true},
        {0x90400, 0, 0x120, 0x120, kSlotOnly, 2, 1, -1, 0, kSub | kItem, false},
        {0x90021, 3, 0x120, 0x120, kSlotOnly, 2, 1, 0x90000, 1, kSub | kItem, true},
        {0x90204, 2, 0x120, 0x120, kSlotOnly, 2, 1, 0x90250, 0, kSub | kItem, true},
        {0x90204, 1, 0x120, 0x120, kSlotOnly, 2, 1, 0x90204, 1, kGone, false},
        {0x90204, 1, 0x120, 0x120, kNotCollected, 2, 1, 0x90204, 1, 0, true},
        // Table B at the easier difficulties, whatever was collected.
        {0x90300, 0, 0x120, 0x120, kNotCollected, 1, 1, 0x90250, 0, kSub | kItem | kDiff, true},
        {0x90300, 0, 0x120, 0x120, kNotCollected, 2, 1, 0x90300, 0, kSub, true},
        {0x90300, 0, 0x120, 0x120, kSlotOnly, 2, 1, 0x90250, 0, kSub | kItem, true},
        // it0250 in chapter 18.
        {0x90250, 0, 0x120, 0x120, kNotCollected, 2, 18, 0x90026, 0, kSub | kItem, true},
        {0x90250, 0, 0x120, 0x120, kNotCollected, 2, 17, 0x90250, 0, kSub, true},
    };
    // The failure text is the row's index in the table, worked out from its address.
    for (const auto& c : cases) {
        ObiRecordSpec r = At(c.id, 0, 0);
        r.variant = c.variant;
        const cMade m = MakeOne(r, c.room, c.collected, c.difficulty, c.chapter, c.areaRoom);
        const std::string name = std::to_string(&c - cases);
        EXPECT_EQ(m.objectId, c.newId) << name;
        EXPECT_EQ(m.variant, c.newVariant) << name;
        // Only the four flags the table speaks of are compared; others on the entry may vary.
        EXPECT_EQ(m.flags & (kSub | kItem | kDiff | kGone), c.flags) << name;
        EXPECT_EQ(m.created, c.created) << name;
    }
}

TEST(ObjSetRules, DifficultyRulesExcludePlacements)
{
    // Read by column, the table below says where a rule keeps its placement: 0 at difficulties 0
    // and 1, 1 at 2, 2 at 3, 3 at 4, 8 at 3 and 4, 9 at 2 to 4. Value 5 and a record without the
    // flag are kept at all five.
    const int rules[] = {0, 1, 2, 3, 8, 9, 5, -1};
    // excluded[difficulty][rule index]; rule -1: no record flag.
    const bool excluded[5][8] = {{0, 1, 1, 1, 1, 1, 0, 0},
                                 {0, 1, 1, 1, 1, 1, 0, 0},
                                 {1, 0, 1, 1, 1, 0, 0, 0},
                                 {1, 1, 0, 1, 0, 0, 0, 0},
                                 {1, 1, 1, 0, 0, 0, 0, 0}};
    for (int d = 0; d < 5; ++d) {
        cObjSetWorld world;
        ASSERT_TRUE(world.ready);
        // Set before LoadRoom, and with a new world for each difficulty, so no entry keeps a
        // decision made for another one.
        gGameProgress.difficulty = d;
        std::vector<ObiRecordSpec> records;
        for (int i = 0; i < 8; ++i) {
            ObiRecordSpec r = At(kProbe(1), i, 0);
            // The last record gets neither flag nor rule, so it must stay at every difficulty.
            if (rules[i] >= 0) {
                r.flags = ObiFile::kRecordDifficultyRule;
                r.difficultyRule = static_cast<std::int8_t>(rules[i]);
            }
            records.push_back(r);
        }
        records.push_back(At(ObjSetRules::kEt0106, 8, 0)); // rule 1 without the record flag
        world.LoadRoom(0x120, records);
        world.MovePlayer(0, 0, 0);
        Begin();
        world.Frames(30);
        for (int i = 0; i < 9; ++i) {
            // Entry 8 is the et0106 record, whose rule 1 comes from its id: it is left out at
            // every difficulty but 2.
            const bool x = i < 8 ? excluded[d][i] : d != 2;
            const std::uint32_t id = i < 8 ? kProbe(1) : ObjSetRules::kEt0106;
            EXPECT_EQ((world.Entry(id, i)->flags & ObjSetEntry::kExcluded) != 0, x) << d << " " << i;
            EXPECT_EQ(world.Entry(id, i)->object != nullptr, !x) << d << " " << i;
        }
    }
}

TEST(ObjSetRules, DropContentsFollowTheCollectedStateAndTheDifficulty)
{
    using Counts = std::map<std::uint32_t, int>;
    const std::uint32_t kChest = 0x50090;
    // A row gives the setup, then the expected result. In the rows that return an object both bits
    // stay clear and that one item gets action 2. In the rows that return none the run bit is set
    // by the drop itself, except where the drops are tagged.
    const struct {
        std::uint32_t id;
        int drop;
        int collected;
        int difficulty;
        bool tagDrops;
        Counts made;
        bool runBit, slotBit;
        std::uint32_t returned; // id of the object returned, 0 none
        int actions, tags;      // items that got action 2, the item tag
    } cases[] = {
        {kProbe(1), 0, kNotCollected, 2, false, {{0x90300, 1}}, false, false, 0x90300, 1, 0},
        {kProbe(1), 213, kSlotOnly, 2, false, {{0x90006, 2}, {0x90007, 2}}, true, true, 0, 0, 0},
        {kProbe(1), 113, kSlotOnly, 2, false, {{0x90023, 1}}, true, true, 0, 0, 0},
        {kProbe(1), 105, kBoth, 2, false, {}, true, true, 0, 0, 0},
        {kProbe(1), 5, kNotCollected, 2, false, {}, true, true, 0, 0, 0},
        {kProbe(1), 0, kNotCollected, 0, false, {{0x90000, 6}}, true, false, 0, 0, 0},
        {kProbe(1), 2, kNotCollected, 1, false, {{0x90250, 1}}, false, false, 0x90250, 1, 0},
        {kChest, 4, kNotCollected, 2, false, {{0x90020, 1}}, true, true, 0, 0, 1},
        {kProbe(1), 4, kNotCollected, 2, false, {{0x90020, 1}}, true, true, 0, 0, 0},
        {kProbe(1), 18, kNotCollected, 2, true, {{0x90250, 1}}, false, false, 0, 0, 1},
        {kProbe(1), 37, kNotCollected, 2, false, {{0x90204, 1}}, false, false, 0x90204, 1, 0},
        {kProbe(1), 37, kSlotOnly, 2, false, {{0x90204, 1}}, false, false, 0x90204, 1, 0},
        {kProbe(1), 237, kSlotOnly, 2, false, {{0x90000, 4}}, true, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(&c - cases);
        cObjSetWorld world;
        ASSERT_TRUE(world.ready);
        SetCollected(c.collected);
        gGameProgress.difficulty = c.difficulty;
        ObiRecordSpec r = At(c.id, 0, 0);
        r.flags = ObiFile::kRecordHasDrop;
        r.dropNumber = static_cast<std::int16_t>(c.drop);
        world.LoadRoom(0x120, {r});
        world.MovePlayer(0, 0, 0);
        Begin();
        if (c.tagDrops)
            ObjSetTagDrops(c.id, 0, 0x120);
        // The drop needs the owner's object, since SpawnDrop is called through its placement link
        // below.
        ASSERT_GT(world.RunUntilLive(c.id, 0), 0) << name;
        ObjSetEntry* e = world.Entry(c.id, 0);
        // The bits the test set do not count: start from clear ones.
        cGameProgress::Clear();
        // Set again after the clear, so that SlotBit still reads the current slot. With the
        // collected bits gone, whatever the entry needs of the earlier state must already be
        // stored in it.
        gGameProgress.checkpoint.stageAreaIndex = 3;
        gGameProgress.difficulty = c.difficulty;
        // The list is shared by all probe items, so it is emptied to count just what the drop
        // makes.
        cProbeItem::made.clear();
        const D3DXVECTOR4 at(1, 2, 3, 1), turn(0, 0.5f, 0, 0);
        D3DXMATRIX m;
        D3DXMatrixIdentity(&m);
        cObj* returned = e->object->placementLink.SpawnDrop(at, turn, m);
        Counts made;
        int actions = 0, tags = 0;
        std::vector<float> delays;
        for (cProbeItem* item : cProbeItem::made) {
            ++made[item->objId];
            actions += item->lastItemAction == 2 ? 1 : 0;
            tags += item->Tags();
            EXPECT_EQ(item->spawnFlags, 2u) << name;
            EXPECT_EQ(item->Position().x, 1.0f) << name;
            // Currency bundles are checked for size and delay, other items for their link back to
            // the entry that dropped them.
            if (item->objId == cItemObj::kCurrencyId) {
                delays.push_back(item->magnetDelay);
                EXPECT_EQ(item->spawnKey, 2u) << name << ": the bundles of these rows are of size 2";
            } else {
                EXPECT_EQ(item->placementLink.GetEntry(), e) << name;
            }
        }
        EXPECT_EQ(made, c.made) << name;
        EXPECT_EQ(RunBit(), c.runBit) << name;
        EXPECT_EQ(SlotBit(), c.slotBit) << name;
        EXPECT_EQ(returned != nullptr ? returned->objId : 0u, c.returned) << name;
        // The entry remembers the object it returned, or null when the drop returned none.
        EXPECT_EQ(e->dropObject, returned) << name;
        EXPECT_EQ(actions, c.actions) << name;
        EXPECT_EQ(tags, c.tags) << name;
        // Bundles start one after another: delays of 0, 4, 8 and so on, so a sixth would wait 20.
        for (std::size_t i = 0; i < delays.size(); ++i)
            EXPECT_EQ(delays[i], 4.0f * static_cast<float>(i)) << name;
        // The entry drops once: a second call returns null and makes no further item.
        if (returned != nullptr) {
            cProbeItem::made.clear();
            EXPECT_EQ(e->object->placementLink.SpawnDrop(at, turn, m), nullptr) << name << ": once";
            EXPECT_TRUE(cProbeItem::made.empty()) << name;
        }
    }
}

TEST(ObjSetRules, TheSpawnRecordCarriesTheRecordAndTheOverrides)
{
    cObjSetWorld world;
    ASSERT_TRUE(world.ready);
    gGameProgress.difficulty = 2;
    ObiRecordSpec r = fixtures::EveryFieldRecord();
    // The full record gets a plain probe id, and its flags and parent link are cleared, so that no
    // hold, drop, difficulty or parent rule alters the values compared below.
    r.id = kProbe(1);
    r.number = 0;
    r.flags = 0;
    r.parentLinkId = 0;
    ObiRecordSpec emptyChest = At(0x50090, 1, 0), fullChest = At(0x50091, 2, 0), plainChest = At(0x50095, 3, 0),
                  dropper = At(0x20012, 4, 0);
    emptyChest.flags = fullChest.flags = dropper.flags = ObiFile::kRecordHasDrop;
    emptyChest.dropNumber = 5;
    fullChest.dropNumber = 4;
    dropper.dropNumber = 18;
    emptyChest.parameter = fullChest.parameter = plainChest.parameter = 6;
    world.LoadRoom(0x120, {r, emptyChest, fullChest, plainChest, dropper});

    ObjSpawnInfo s;
    // Filling the spawn record needs only the loaded entry: no player, Begin or frame has come
    // into play yet.
    ASSERT_EQ(ObjSetApply(&s, kProbe(1), 0, 0x120), 1);
    EXPECT_EQ(s.variant, 255);
    EXPECT_EQ(s.position, D3DXVECTOR4(1.5f, -2, 3, 1));
    EXPECT_EQ(s.angles[1], 0.2f);
    EXPECT_EQ(s.scale[2], 4.0f);
    EXPECT_EQ(s.spawnKey, static_cast<std::uint32_t>(-3)) << "the label";
    EXPECT_EQ(s.spawnWordA, 0xABCDu) << "the parameter";
    EXPECT_EQ(s.drawLayer, 14);
    EXPECT_EQ(s.lightMode, 1) << "the sort mode";
    EXPECT_EQ(s.placementByte, 50) << "the brightness";
    EXPECT_EQ(s.placementFlags, 3) << "the mesh switches";
    EXPECT_EQ(s.entryWord, -5) << "the link key";
    EXPECT_EQ(s.spawnWordC, 0x1234u);
    EXPECT_EQ(s.placementEntry, world.Entry(kProbe(1), 0));
    // No record has number 1 under this id, so nothing is applied and the result is 0.
    EXPECT_EQ(ObjSetApply(&s, kProbe(1), 1, 0x120), 0);

    // All three chests carry parameter 6, but only 0x50091 keeps it. 0x50090 has a drop number
    // that yields nothing and 0x50095 has no drop at all, so both get 1 instead. The same spawn
    // record is reused for each, so every call must write both fields anew.
    const struct {
        std::uint32_t id;
        int number;
        std::uint32_t wordA;
        std::int32_t dropItem;
    } chests[] = {{0x50090, 1, 1, -1}, {0x50091, 2, 6, -1}, {0x50095, 3, 1, -1}, {0x20012, 4, 0, 0x90250}};
    for (const auto& c : chests) {
        ASSERT_EQ(ObjSetApply(&s, c.id, c.number, 0x120), 1);
        EXPECT_EQ(s.spawnWordA, c.wordA) << std::hex << c.id;
        EXPECT_EQ(s.dropItem, c.dropItem) << std::hex << c.id;
    }
    // The chapter changes after the room was loaded, so the drop item must be worked out at each
    // call, not kept from the load.
    gGameProgress.chapter = 18;
    ObjSetApply(&s, 0x20012, 4, 0x120);
    EXPECT_EQ(s.dropItem, -1) << "not in chapter 18";

    D3DXMATRIX m;
    D3DXMatrixRotationY(&m, 1.0f);
    ObjSetSetPlacement(kProbe(1), 0, D3DXVECTOR4(5, 6, 7, 1), m, 0x99, 0x120);
    // No object exists yet, so the entry has to remember this and pass it on at creation. The
    // later call with 1 reaches the object that exists by then.
    ObjSetSetActive(kProbe(1), 0, 0, 0x120);
    ObjSetApply(&s, kProbe(1), 0, 0x120);
    EXPECT_EQ(s.position, D3DXVECTOR4(5, 6, 7, 1));
    EXPECT_EQ(s.spawnWordA, 0x99u);
    EXPECT_EQ(s.rotation, m);
    world.MovePlayer(5, 6, 7);
    Begin();
    world.Frames(3);
    cObj* o = ObjSetFindObj(kProbe(1), 0, 0x120);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->IsActive(), 0) << "deactivated at creation";
    EXPECT_EQ(o->spawnWordA, 0x99u);
    ObjSetSetActive(kProbe(1), 0, 1, 0x120);
    EXPECT_EQ(o->IsActive(), 1);
}

TEST(ObjSetRules, ChildrenAttachFollowTheUpdateOrderAndDetachWithTheirParent)
{
    cObjSetWorld world;
    ASSERT_TRUE(world.ready);
    // The number given to kProbe is the update category the object starts with: the child at 5
    // would run before its parent at 10, the late one at 12 after it.
    ObiRecordSpec parent = At(kProbe(10), 0, 100), child = At(kProbe(5), 1, 100, 0, 2), late = At(kProbe(12), 2, 100);
    parent.rotation[1] = 1.0f;
    parent.linkId = 1;
    child.parentLinkId = late.parentLinkId = 1;
    ObiRecordSpec pairParent = At(0x50229, 3, 100), pairChild = At(0x50228, 4, 100);
    pairParent.linkId = 2;
    pairParent.scale[0] = pairParent.scale[1] = pairParent.scale[2] = 3;
    pairChild.parentLinkId = 2;
    // Both children come before their parents in the room, so linking must not depend on the order
    // of the records.
    world.LoadRoom(0x120, {child, parent, late, pairChild, pairParent});
    world.MovePlayer(100, 0, 0);
    Begin();
    world.Frames(40);
    cGameObj* p = static_cast<cGameObj*>(ObjSetFindObj(kProbe(10), 0, 0x120));
    cGameObj* c = static_cast<cGameObj*>(ObjSetFindObj(kProbe(5), 1, 0x120));
    cGameObj* l = static_cast<cGameObj*>(ObjSetFindObj(kProbe(12), 2, 0x120));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(c->attachParent, p);
    EXPECT_EQ(c->Root().parent, &p->Root());
    EXPECT_NE(world.Entry(kProbe(5), 1)->flags & ObjSetEntry::kAttached, 0u);
    // The child's placement in the parent's frame: (0, 0, 2) turned by -1 about y.
    EXPECT_NEAR(c->Position().x, -2.0f * std::sin(1.0f), 1e-4f);
    EXPECT_NEAR(c->Position().z, 2.0f * std::cos(1.0f), 1e-4f);
    EXPECT_NEAR(c->Angles().y, -1.0f, 1e-4f);
    EXPECT_EQ(c->category, 11) << "moved to run after its parent (category 10)";
    EXPECT_EQ(l->category, 12) << "already runs later";

    cGameObj* pp = static_cast<cGameObj*>(ObjSetFindObj(0x50229, 3, 0x120));
    cGameObj* pc = static_cast<cGameObj*>(ObjSetFindObj(0x50228, 4, 0x120));
    ASSERT_NE(pp, nullptr);
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->partner, pp);
    EXPECT_EQ(pp->partner, pc);
    // Only the parent was given a scale of 3, so equal scales mean that the child took it over.
    EXPECT_EQ(pc->Scale(), pp->Scale());
    EXPECT_EQ(pc->attachParent, nullptr) << "the pair links, it does not attach";

    p->Retire();
    pp->Retire();
    // A single update pass instead of whole frames: the links to the retired objects must be gone
    // by its end, or the child would still point at a parent that is going away.
    ObjSetUpdate();
    EXPECT_EQ(c->attachParent, nullptr) << "detached in the same frame pass";
    EXPECT_EQ(c->Root().parent, nullptr);
    EXPECT_EQ(world.Entry(kProbe(5), 1)->flags & ObjSetEntry::kAttached, 0u);
    EXPECT_EQ(pc->partner, nullptr);
    EXPECT_EQ(pp->partner, nullptr);
    EXPECT_EQ(world.Entry(kProbe(10), 0)->object, nullptr);
    // The parent's entry stays live without an object, so it is not made again while the player
    // remains near.
    EXPECT_EQ(world.Entry(kProbe(10), 0)->state, ObjSetEntry::kLive);
}

TEST(ObjSetRules, AChildThatFollowsTakesItsPositionFromTheParentObject)
{
    // One rule for the child's id, with any number, in room 0x120; a row starting with -1 ends
    // each list. The tables are static because SetAreaIndex is handed only a pointer to them.
    static const ObjSetRule rules[] = {{0x120, kProbe(5), ObjSetRule::kAnyNumber, nullptr, -1, -1,
                                        ObjSetRule::kFollowsParent},
                                       {-1, 0, 0, nullptr, -1, -1, 0}};
    static ObjSetPreloadPoint points[] = {{D3DXVECTOR4(0, 0, 0, 1), 0, 0, 0, 0, 1, {0, 0, 0}}};
    static const ObjSetArea area[] = {{0x120, rules, points}, {-1, nullptr, nullptr}};
    // Must come before LoadRoom, as the flag checked right after the load is taken from these
    // rules.
    ObjSetTables::SetAreaIndex(area);
    {
        cObjSetWorld world;
        ASSERT_TRUE(world.ready);
        ObiRecordSpec parent = At(kProbe(10), 0, 100), child = At(kProbe(5), 1, 100, 0, 2);
        parent.linkId = 1;
        child.parentLinkId = 1;
        child.range = 1;
        world.LoadRoom(0x120, {parent, child});
        EXPECT_NE(world.Entry(kProbe(5), 1)->flags & ObjSetEntry::kFollowsParent, 0u);
        world.MovePlayer(100, 0, 0);
        Begin();
        world.Frames(5);
        EXPECT_EQ(ObjSetFindObj(kProbe(5), 1, 0x120), nullptr) << "2 away, range 1";
        cObj* p = ObjSetFindObj(kProbe(10), 0, 0x120);
        ASSERT_NE(p, nullptr);
        // The parent moves to z -2 and the child lies 2 further along z, so the child's place
        // becomes (140, 0, 0), exactly where the player is put next.
        p->Position() = D3DXVECTOR4(140, 0, -2, 1);
        // Brings the matrices in line with the new position, since the child's place is derived
        // from the parent object.
        p->UpdateMatrices();
        world.MovePlayer(140, 0, 0);
        world.Frames(3);
        const ObjSetEntry* e = world.Entry(kProbe(5), 1);
        EXPECT_NEAR(e->position.x, 140.0f, 1e-4f);
        EXPECT_NEAR(e->position.z, 0.0f, 1e-4f);
        EXPECT_NE(e->object, nullptr) << "the child came with its parent";
    }
    // Takes the test tables out again, after the world that used them has ended with its block.
    ObjSetTables::SetAreaIndex(nullptr);
}

TEST(ObjSetRules, ADefeatedObjectReleasesItsLinkedPlacementAndDropsThroughItsOwn)
{
    cObjSetWorld world;
    ASSERT_TRUE(world.ready);
    // The linked et0106 placement is left out at any other difficulty, so without this it would
    // have no object to make.
    gGameProgress.difficulty = 2;
    ObiRecordSpec linked = At(ObjSetRules::kEt0106, 3, 0), enemy = At(kProbe(1), 0, 0);
    linked.flags = ObiFile::kRecordHeld;
    enemy.flags = ObiFile::kRecordHasDrop;
    enemy.dropNumber = 4;
    world.LoadRoom(0x120, {linked, enemy});
    world.MovePlayer(0, 0, 0);
    Begin();
    world.Frames(30);
    EXPECT_EQ(world.Entry(ObjSetRules::kEt0106, 3)->state, ObjSetEntry::kReady) << "held";
    cGameObj* o = static_cast<cGameObj*>(ObjSetFindObj(kProbe(1), 0, 0x120));
    ASSERT_NE(o, nullptr);
    o->Position() = D3DXVECTOR4(3, 0, 4, 1);
    // The number refers to the held placement 3, which DropItem then lets go and moves to where
    // the object stands.
    o->SetLinkedPlacement(3);
    cProbeItem::made.clear();
    EXPECT_EQ(o->DropItem(0), nullptr) << "it0020 is no special drop";
    ASSERT_EQ(cProbeItem::made.size(), 1u);
    EXPECT_EQ(cProbeItem::made[0]->objId, 0x90020u);
    EXPECT_EQ(cProbeItem::made[0]->Position(), D3DXVECTOR4(3, 0, 4, 1)) << "at the object";
    // The room has two records, so the bit is looked up by the entry's own serial instead of bit
    // 0.
    EXPECT_TRUE(ProgressBits::Test(gGameProgress.checkpoint.runPlacementBits, world.Entry(kProbe(1), 0)->serial));
    EXPECT_EQ(o->DropItem(0), nullptr);
    EXPECT_EQ(cProbeItem::made.size(), 1u) << "once";
    // DropItem only changes the linked entry; its object is made in the frames that follow.
    world.Frames(2);
    const ObjSetEntry* e = world.Entry(ObjSetRules::kEt0106, 3);
    ASSERT_NE(e->object, nullptr) << "released where the object fell";
    EXPECT_EQ(e->object->Position(), D3DXVECTOR4(3, 0, 4, 1));
}

} // namespace
