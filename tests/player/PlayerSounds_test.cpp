// The player's sequence sounds: footfalls by ground and water, the silenced
// game state, calm voice lines, variant lines and forwarded effect sounds.

#include "PlayerFixture.h"
#include "esp/EspCallEffect.h"
#include "file/ObjPackTables.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "hw/app/GameFlags.h"
#include "obj/cMarkerTable.h"
#include "obj/ObjectSoundTable.h"
#include "state/WeaponSetState.h"
#include "sound/SoundApi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Cue i plays sound i.
ObjectSoundCue kCues[300] = {};

// The fixture puts known cue tables in place and records each sound call through an observer. A
// test sets the player's state, calls MapSoundIndex or an update method, and then compares the
// returned index with the sounds that were really sent.
struct PlayerSoundsTest : ::testing::Test {
    player_test::cPlayerWorld world;
    pl0000* p = nullptr;
    // The tables share one cue array, so a recorded sound tells its source only by the bank name,
    // while its cue number equals the index that was asked for.
    ObjectSoundTable tables[6] = {{0, "pl0010", kCues, 300},
                                  {0x30005, "wp0005", kCues, 300},
                                  {0x10010, "pl0010se", kCues, 300},
                                  {0x30009, "wp0009", kCues, 300},
                                  {0x10023, "pl0023", kCues, 300},
                                  {0x10046, "pl0046", kCues, 300}};
    std::vector<SoundSeCall> sounds;
    SoundSeObserver previous;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        p->groundFlag = 1;
        p->groundSurface = 3;
        for (int i = 0; i < 300; ++i)
            kCues[i].cue = i;
        InstallObjectSoundTables(tables, 6);
        // The observer captures this fixture, so TearDown has to put the previous one back before
        // the fixture is destroyed.
        previous = SoundSetSeObserver([this](const SoundSeCall& c) { sounds.push_back(c); });
    }
    void TearDown() override
    {
        SoundSetSeObserver(previous);
        InstallObjectSoundTables(nullptr, 0);
        // Undone here and not at the end of the tests that set them, because a failed ASSERT
        // leaves a test body early and the words are shared by the program.
        GameFlags::ClearBits(2, 0x100);
        PlayerCharacterKind = 0;
        ObjFactorySetExtraRows(nullptr, 0);
        ObjPackTables::Set(nullptr);
    }
    // Gives the address of one static table that the next call overwrites, so use the result
    // before calling again. Owner 0 stands for no table and gives null.
    const ObjectSoundTable* Table(std::uint32_t owner)
    {
        static ObjectSoundTable other;
        other = {owner, "other", kCues, 300};
        return owner == 0 ? nullptr : &other;
    }
};

TEST_F(PlayerSoundsTest, FootfallsByGroundAndWater)
{
    struct Case {
        int entry, surface, depth, grounded;
        int result;
        const char* what;
    };
    // On a surface the cue is the row's start plus the entry: surface 3 gives 137, 138 and 141 for
    // entries 0, 1 and 4, and surface 12 gives 64 and 67 for entries 0 and 3. A result of -1
    // leaves the caller nothing to play.
    const Case cases[] = {
        {0, 3, 0, 1, 137, "a left step on surface 3"},
        {1, 3, 0, 1, 138, "a right step"},
        {0, 3, 0, 0, -1, "in the air"},
        {4, 3, 0, 0, -1, "both feet in the air"},
        {4, 3, 0, 1, 141, "both feet"},
        {0, 12, 3, 1, 122, "depth 3 takes row 14"},
        {0, 12, 2, 1, 107, "depth 2 takes row 13"},
        {1, 12, 3, 1, -1, "a right step in deep water"},
        {0, 12, 1, 1, 64, "shallow water: the dry left step"},
        {3, 12, 0, 1, 67, ""},
        {18, 3, 3, 1, -1, "entry 18 in deep water"},
        {18, 3, 2, 1, 18, ""},
        {0, 18, 0, 1, 0, "a surface past the table"},
        {0, -1, 0, 1, 0, "no ground"},
    };
    for (const Case& c : cases) {
        p->groundSurface = c.surface;
        p->mWaterDepthClass = c.depth;
        p->groundFlag = static_cast<std::uint32_t>(c.grounded);
        EXPECT_EQ(p->MapSoundIndex(nullptr, c.entry), c.result) << c.what;
    }
}

TEST_F(PlayerSoundsTest, SplashStepsPlayTheirOwnCue)
{
    p->groundSurface = 11;
    p->mInWater = 1;
    const int depths[] = {1, 2, 0};
    const int left[] = {94, 109, 79};
    for (int i = 0; i < 3; ++i) {
        sounds.clear();
        p->mWaterDepthClass = depths[i];
        // The -1 does not mean silence here: the method has played both cues itself, and a valid
        // index would make the caller add a third sound.
        EXPECT_EQ(p->MapSoundIndex(nullptr, 2), -1);
        ASSERT_EQ(sounds.size(), 2u) << "cue 90 of the effect table, then the splash";
        EXPECT_EQ(sounds[0].bank, "pl0010se");
        EXPECT_EQ(sounds[0].cue, 90);
        EXPECT_EQ(sounds[1].bank, "pl0010");
        // The splash rows lie 15 apart, and entry 2 adds 2 to the row's start. Depth 2 starts at
        // 107, as in the footfall test, and so gives 109.
        EXPECT_EQ(sounds[1].cue, left[i]) << depths[i];
        EXPECT_EQ(sounds[1].object, p);
    }
}

TEST_F(PlayerSoundsTest, TheSilencedGameStateSilencesEveryTable)
{
    GameFlags::SetBits(2, 0x100);
    // Includes no table at all and an owner without rules of its own, 0x12345, whose entries
    // otherwise come back unchanged.
    for (std::uint32_t t : {0u, 0x10000u, 0x10010u, 0x20500u, 0x12345u})
        EXPECT_EQ(p->MapSoundIndex(Table(t), 5), -1) << std::hex << t;
}

TEST_F(PlayerSoundsTest, VoiceAndVariantLines)
{
    struct Case {
        std::uint32_t table;
        int entry, kind, calm;
        int result;
        int played;
    };
    // A result of -1 has two meanings, told apart by the last column: with 0 the line is dropped,
    // with 1 the method has sent the sound itself. Entry 20 of 0x10010 becomes 149 only for the
    // calm voice, and entry 106 of 0x20500 becomes 114 only for kind 2.
    const Case cases[] = {
        {0x10000, 13, 0, 0, 83, 0}, {0x10023, 82, 0, 0, 116, 0}, {0x10020, 14, 0, 0, 14, 0},
        {0x20500, 106, 2, 0, 114, 0}, {0x20500, 109, 1, 0, 113, 0}, {0x20500, 106, 0, 0, 106, 0},
        {0x30003, 13, 1, 0, -1, 0},   {0x20090, 104, 2, 0, -1, 0},  {0x20060, 70, 2, 0, -1, 1},
        {0x10010, 20, 0, 1, 149, 0},  {0x10010, 20, 0, 0, 20, 0},   {0x10010, 30, 0, 0, -1, 1},
        {0x12345, 7, 2, 1, 7, 0},
    };
    for (const Case& c : cases) {
        sounds.clear();
        PlayerCharacterKind = c.kind;
        p->calmVoice = c.calm;
        EXPECT_EQ(p->MapSoundIndex(Table(c.table), c.entry), c.result) << std::hex << c.table << std::dec << " " << c.entry;
        EXPECT_EQ(static_cast<int>(sounds.size()), c.played) << std::hex << c.table << std::dec << " " << c.entry;
    }
}

TEST_F(PlayerSoundsTest, LandingAddsANoiseMarkerAnEffectAndTheCue)
{
    // With an empty table the landing's marker takes place 0, where it is read back below.
    cMarkerTable::Clear();
    p->groundSurface = 6;
    const int effects = EspManager::EffectCallCount();
    const int id = p->PlayLandingFeedback(0);
    EXPECT_NE(id, 0);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].cue, 173);
    EXPECT_EQ(EspManager::EffectCallCount(), effects + 2) << "the lead effect and the surface's";
    EXPECT_EQ(EspManager::LastEffectCall().effect, 100);
    const cMarker m = cMarkerTable::Get(0);
    EXPECT_EQ(m.key, 3u);
    EXPECT_EQ(m.radius, 8.0f);
    EXPECT_EQ(m.lifetime, 2.0f);
    EXPECT_EQ(p->lastLandingFeedback, 0);
    cMarkerTable::Clear();
}

TEST_F(PlayerSoundsTest, LoopSoundsStartOnceAndFadeWhenTheWordClears)
{
    p->loopSoundOn = 1;
    // Repeated updates must find the loops already running; without that memory five calls would
    // start ten sounds.
    for (int i = 0; i < 5; ++i)
        p->UpdateLoopSounds();
    ASSERT_EQ(sounds.size(), 2u) << "each cue started once";
    EXPECT_EQ(sounds[0].bank, "wp0005");
    EXPECT_EQ(sounds[0].cue, 3);
    EXPECT_EQ(sounds[1].cue, 4);
    p->loopSoundOn = 0;
    p->UpdateLoopSounds();
    p->UpdateLoopSounds();
    ASSERT_EQ(sounds.size(), 4u);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(sounds[i].kind, SoundSeCall::kStop);
        EXPECT_EQ(sounds[i].frames, 60.0f);
        // Each stop carries the id of the start two places before it, so the loops end in the
        // order they began. The second update after the clearing adds no further stops.
        EXPECT_EQ(sounds[i].id, sounds[i - 2].id);
    }
}

TEST_F(PlayerSoundsTest, StepsStartTheirEffectsAtTheFoot)
{
    struct Case {
        int entry, surface, heavy;
        std::uint32_t ground;
        int effect;  // -1: none
        std::uint32_t bank;
    };
    // The third row repeats the first with one more ground bit, and that bit alone suppresses the
    // effect. In the last row another bit makes surface 3 give effect 101, the one surface 10
    // gives.
    const Case cases[] = {
        {0, 9, 0, 1, 135, 1},          {1, 17, 1, 1, 136, 1}, {0, 9, 0, 1 | 0x10000, -1, 0},
        {2, 10, 0, 1, 101, 1},         {0, 3, 0, 1, 113, 0x10000}, {1, 12, 1, 1, 102, 0x10000},
        {4, 12, 0, 1, 102, 0x10000},   {4, 3, 0, 1 | 0x10000000, 101, 1},
    };
    for (const Case& c : cases) {
        p->groundSurface = c.surface;
        p->mWaterDepthClass = 0;
        p->heavyStep = c.heavy;
        p->groundFlag = c.ground;
        // LastEffectCall keeps the call of an earlier case, so the count has to grow before its
        // content says anything about this one.
        const int before = EspManager::EffectCallCount();
        p->MapSoundIndex(nullptr, c.entry);
        if (c.effect < 0) {
            EXPECT_EQ(EspManager::EffectCallCount(), before) << c.entry << " on " << c.surface;
            continue;
        }
        ASSERT_GT(EspManager::EffectCallCount(), before) << c.entry << " on " << c.surface;
        EXPECT_EQ(EspManager::LastEffectCall().effect, c.effect) << c.entry << " on " << c.surface;
        EXPECT_EQ(static_cast<std::uint32_t>(EspManager::LastEffectCall().owner), c.bank) << c.entry << " on " << c.surface;
        // Entries 1 and 3 are right steps and use part 27; the others tried here use 23.
        EXPECT_EQ(p->soundPart, c.entry == 1 || c.entry == 3 ? 27 : 23);
    }
    cMarkerTable::Clear();
    p->groundSurface = 3;
    p->groundFlag = 1;
    p->MapSoundIndex(nullptr, 3);
    EXPECT_EQ(cMarkerTable::Get(0).radius, 4.0f) << "the right step's noise";
    cMarkerTable::Clear();
    // The extra ground bit changes the cue for both feet on surface 3 from 141 to 173.
    p->groundFlag = 1 | 128;
    EXPECT_EQ(p->MapSoundIndex(nullptr, 4), 173) << "both feet on a hard ground";
}

TEST_F(PlayerSoundsTest, EchoVoiceAndTheMouth)
{
    p->calmVoice = 1;
    EXPECT_EQ(p->MapSoundIndex(Table(0x10000), 5), 5);
    EXPECT_EQ(p->mouthActive, 1);
    EXPECT_EQ(p->mouthShape, 2);
    EXPECT_EQ(p->soundPart, 4);

    struct Case {
        std::uint32_t table;
        int entry, kind;
        int result;
        int cue;  // the echo table's cue played (-1: none)
    };
    // The echo adds 1000 times the character kind to the cue: entry 13 maps to 83, so kind 1 plays
    // 1083. The shared cue array ends at 299, so such a number cannot have come from it. The last
    // three rows play no echo, whatever the kind.
    const Case cases[] = {
        {0x10000, 13, 1, -1, 83 + 1000}, {0x10000, 128, 2, -1, 37 + 2000}, {0x30009, 0, 1, -1, 37 + 1000},
        {0x3000b, 2, 2, -1, 37 + 2000},  {0x60024, 12, 0, 14, -1},         {0x60026, 7, 1, 13, -1},
        {0x60027, 10, 2, -1, -1},
    };
    p->echoVoice = 1;
    for (const Case& c : cases) {
        sounds.clear();
        PlayerCharacterKind = c.kind;
        EXPECT_EQ(p->MapSoundIndex(Table(c.table), c.entry), c.result) << std::hex << c.table << std::dec << " " << c.entry;
        if (c.cue < 0)
            continue;
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].bank, "pl0046");
        EXPECT_EQ(sounds[0].cue, c.cue);
    }
}

// An et0040 that needs no files.
class cTestEt0040 : public cGameObj {
public:
    // Reports success without loading anything, so the object can be created with no files
    // present.
    int Init() override { return 1; }
};
cObj* CreateTestEt0040(cObjHeap& heap)
{
    return ObjNew<cTestEt0040>(heap.GetHeap());
}

TEST_F(PlayerSoundsTest, Et0040LoopCueByTheNumberAlive)
{
    // Static, like the list below, so the rows outlive the test body and stay valid until TearDown
    // removes them.
    static const ObjFactoryRow kRows[] = {{0x60040, CreateTestEt0040, 4}};
    // The list ends at -1.
    static const int kNoPack[] = {0x60040, -1};
    cObjPackTables packTables = ObjPackTables::Get();
    packTables.noPackIds = kNoPack;
    ObjPackTables::Set(&packTables);
    ObjFactorySetExtraRows(kRows, std::size(kRows));
    p->et0040CueOn = 1;
    std::vector<cGameObj*> made;
    // Brings the number of living objects to the wanted count, then runs one update with an empty
    // record, so sounds holds just what that update sent.
    auto run = [&](int alive) {
        while (static_cast<int>(made.size()) < alive) {
            auto* o = static_cast<cGameObj*>(ObjManager::Create(0x60040, nullptr, ObjManager::kCategoryAsTable));
            ASSERT_NE(o, nullptr);
            o->hp = 1;
            made.push_back(o);
        }
        while (static_cast<int>(made.size()) > alive) {
            // Hit points are taken away as well as the object being retired, so it counts as dead
            // by either measure.
            made.back()->hp = 0;
            made.back()->Retire();
            made.pop_back();
        }
        sounds.clear();
        p->UpdateEt0040LoopCue();
    };
    run(10);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].cue, 239);
    run(10);
    EXPECT_TRUE(sounds.empty()) << "kept, not started again";
    run(3);
    // Going from 10 to 3 alive changes the cue: the old loop is stopped with a fade of 30 frames
    // first, then 240 starts. With none left the stop takes only 3 frames.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].kind, SoundSeCall::kStop);
    EXPECT_EQ(sounds[0].frames, 30.0f);
    EXPECT_EQ(sounds[1].cue, 240);
    run(0);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].frames, 3.0f);
    GameFlags::SetBits(2, 0x40000000);
    run(12);
    EXPECT_TRUE(sounds.empty()) << "the game word holds it";
    GameFlags::ClearBits(2, 0x40000000);
    // Each of the two top bits is tried alone, since either has to be enough to hold the loop
    // back.
    GameFlags::SetBits(2, 0x80000000u);
    run(12);
    EXPECT_TRUE(sounds.empty()) << "so does its top bit alone";
    GameFlags::ClearBits(2, 0x80000000u);
    // A playing loop stops once the game word's top bits rise or the foot
    // burst's cue word clears, shots alive or not.
    run(12);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].cue, 239);
    GameFlags::SetBits(2, 0x40000000);
    run(12);
    ASSERT_EQ(sounds.size(), 1u) << "the game word stops it";
    EXPECT_EQ(sounds[0].kind, SoundSeCall::kStop);
    EXPECT_EQ(sounds[0].frames, 3.0f);
    GameFlags::ClearBits(2, 0x40000000);
    run(3);
    // Only a start and no stop: the loop had already been ended by the game word, so the update
    // finds nothing to fade out.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].cue, 240);
    p->et0040CueOn = 0;
    run(3);
    ASSERT_EQ(sounds.size(), 1u) << "the cleared cue word stops it";
    EXPECT_EQ(sounds[0].kind, SoundSeCall::kStop);
    run(3);
    // The stop is sent once; later updates with the cue word clear stay silent although three
    // objects are still alive.
    EXPECT_TRUE(sounds.empty());
    // Retires the objects that are left, so none stays in the manager's lists after the test.
    run(0);
}

} // namespace
