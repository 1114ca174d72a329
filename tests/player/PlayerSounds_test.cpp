// The player's sequence sounds: footfalls by ground and water, the silenced
// game state, calm voice lines, variant lines and forwarded effect sounds.

#include "PlayerFixture.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "obj/cMarkerTable.h"
#include "scene/ObjectSoundTable.h"
#include "scene/WeaponSetState.h"
#include "sound/SoundApi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Cue i plays sound i.
ObjectSoundCue kCues[200] = {};

struct PlayerSoundsTest : ::testing::Test {
    player_test::cPlayerWorld world;
    pl0000* p = nullptr;
    ObjectSoundTable tables[5] = {{0, "pl0010", kCues, 200},
                                  {0x30005, "wp0005", kCues, 200},
                                  {0x10010, "pl0010se", kCues, 200},
                                  {0x30009, "wp0009", kCues, 200},
                                  {0x10023, "pl0023", kCues, 200}};
    std::vector<SoundSeCall> sounds;
    SoundSeObserver previous;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        p->groundFlag = 1;
        p->groundSurface = 3;
        for (int i = 0; i < 200; ++i)
            kCues[i].cue = i;
        InstallObjectSoundTables(tables, 5);
        previous = SoundSetSeObserver([this](const SoundSeCall& c) { sounds.push_back(c); });
    }
    void TearDown() override
    {
        SoundSetSeObserver(previous);
        InstallObjectSoundTables(nullptr, 0);
        GameFlags::ClearBits(2, 0x100);
        PlayerCharacterKind = 0;
    }
    const ObjectSoundTable* Table(std::uint32_t owner)
    {
        static ObjectSoundTable other;
        other = {owner, "other", kCues, 200};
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
        p->waterDepthClass = c.depth;
        p->groundFlag = static_cast<std::uint32_t>(c.grounded);
        EXPECT_EQ(p->MapSoundIndex(nullptr, c.entry), c.result) << c.what;
    }
}

TEST_F(PlayerSoundsTest, SplashStepsPlayTheirOwnCue)
{
    p->groundSurface = 11;
    p->inWater = 1;
    const int depths[] = {1, 2, 0};
    const int left[] = {94, 109, 79};
    for (int i = 0; i < 3; ++i) {
        sounds.clear();
        p->waterDepthClass = depths[i];
        EXPECT_EQ(p->MapSoundIndex(nullptr, 2), -1);
        ASSERT_EQ(sounds.size(), 2u) << "cue 90 of the effect table, then the splash";
        EXPECT_EQ(sounds[0].bank, "pl0010se");
        EXPECT_EQ(sounds[0].cue, 90);
        EXPECT_EQ(sounds[1].bank, "pl0010");
        EXPECT_EQ(sounds[1].cue, left[i]) << depths[i];
        EXPECT_EQ(sounds[1].object, p);
    }
}

TEST_F(PlayerSoundsTest, TheSilencedGameStateSilencesEveryTable)
{
    GameFlags::SetBits(2, 0x100);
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
        EXPECT_EQ(sounds[i].id, sounds[i - 2].id);
    }
}

} // namespace
