/*
 * Plays the shooting gallery frame by frame against a scripted world instead of real shots and
 * targets. The gallery calls the functions in kHost, which reach the running test's cWorld through
 * gWorld; a test puts shot or slot numbers into that world and the next Step finds them. The token
 * count has to be set before Init, because the number of shots comes from it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "scene/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/ShootingGallery.h"

namespace {

// Shots and targets as the test says.
struct cWorld {
    int made = 0;
    std::set<int> hits;      // shots (by creation order) that report a hit
    std::set<int> retired;   // shots gone
    std::vector<std::pair<int, int>> spawned; // slot, type
    std::set<int> killNow;   // slots killed this frame
    std::vector<int> retiredTargets;
    bool refuseShots = false;
};
// The host functions capture nothing, so they find the world through this pointer. It is set in
// SetUp and null again after TearDown, so the host must not be called outside a test.
cWorld* gWorld = nullptr;

// The handle is the creation number cast to a pointer and must not be dereferenced. Numbers start
// at 1, which leaves null free to mean that no shot was made; a refused shot does not use up a
// number.
void* Shot(const D3DXVECTOR4&, const D3DXVECTOR4&)
{
    if (gWorld->refuseShots)
        return nullptr;
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(++gWorld->made));
}
int Index(void* shot) { return static_cast<int>(reinterpret_cast<std::intptr_t>(shot)); }

// The order of the entries is the order of the members of cGalleryHost. The kill query erases the
// slot while answering, so a kill is reported once, whereas a number in hits keeps reporting a
// hit.
const cGalleryHost kHost = {
    Shot,
    [](void* s) { return gWorld->retired.count(Index(s)) != 0; },
    [](void* s) { return gWorld->hits.count(Index(s)) != 0; },
    [](void* s) { gWorld->retired.insert(Index(s)); },
    [](int slot, int type) {
        gWorld->spawned.push_back({slot, type});
        return true;
    },
    [](int slot) { return gWorld->killNow.erase(slot) ? 1 : 0; },
    [](int slot) { gWorld->retiredTargets.push_back(slot); },
};

struct ShootingGalleryTest : ::testing::Test {
    void SetUp() override
    {
        cGameProgress::Clear();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        CameraManager::Init();
        // A fixed seed makes the random choices the same in every run.
        gRandom.SetSeed(7);
        gWorld = &world;
    }
    void TearDown() override
    {
        CameraManager::Release();
        gWorld = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    static cGalleryInput Press(std::uint32_t bits)
    {
        cGalleryInput in;
        in.trigger = bits;
        return in;
    }
    cWorld world;
};

TEST_F(ShootingGalleryTest, NoTokensNoShotsAndTheEndAtOnce)
{
    ItemSetCount(GalleryScore::kTokenItem, 0);
    ShootingGallery g;
    g.Init(&kHost);
    EXPECT_EQ(g.Score().ShotsLeft(), 0);
    // Starts at 1 so that it equals the number of Step calls once one of them returns 0. The limit
    // of 500 stops a gallery that does not end.
    int frames = 1;
    while (g.Step(Press(0x40)) && frames < 500)
        ++frames;
    EXPECT_EQ(frames, ShootingGallery::kResultFrames);
    EXPECT_EQ(world.made, 0) << "no input is read without shots";
}

TEST_F(ShootingGalleryTest, ShotsHitsKillsAndTheLowShotSpecial)
{
    ItemSetCount(GalleryScore::kTokenItem, 3);
    ShootingGallery g;
    g.Init(&kHost);
    ASSERT_EQ(g.Score().ShotsLeft(), 9);
    EXPECT_EQ(g.Step(Press(0x4000)), 1);
    EXPECT_EQ(world.made, 1);
    EXPECT_EQ(g.Score().ShotsLeft(), 8);
    g.Step({});
    EXPECT_EQ(world.made, 1) << "one shot a press";

    // The special target of slot 0 comes after 200 frames with few shots.
    int frame = 0;
    auto spawnedSlot0 = [&] {
        for (auto [slot, type] : world.spawned)
            if (slot == 0)
                return true;
        return false;
    };
    while (!spawnedSlot0() && frame < 1000) {
        g.Step({});
        ++frame;
    }
    EXPECT_GE(frame, 200);
    EXPECT_LE(frame, 200 + 240) << "its respawn delay, then the 200 frames";
    EXPECT_EQ(g.TargetType(0), 1);
    EXPECT_TRUE(g.TargetActive(0));

    // Two kills of the slots of type 2 in one run: the pair bonus.
    ASSERT_TRUE(g.TargetActive(1) || g.TargetActive(2) || g.TargetActive(3));
    world.hits.insert(1);
    int killed = 0;
    // Marks up to two active targets, since how many are up depends on the spawns so far. One kill
    // is worth 5; two would be 10 and the pair bonus brings them to 20.
    for (int s = 1; s <= 3 && killed < 2; ++s)
        if (g.TargetActive(s)) {
            world.killNow.insert(s);
            ++killed;
        }
    g.Step({});
    EXPECT_EQ(g.Score().Points(), killed == 2 ? 20 : 5);

    world.refuseShots = true;
    const int before = g.Score().ShotsLeft();
    g.Step(Press(0x40));
    // A step without a press, to show that the refused shot is neither tried again nor paid for
    // twice.
    g.Step({});
    EXPECT_EQ(g.Score().ShotsLeft(), before - 1) << "a shot that cannot be made is spent once";

    g.Cleanup();
    EXPECT_EQ(world.retired.count(1), 1u);
    EXPECT_FALSE(g.TargetActive(0));
    EXPECT_FALSE(world.retiredTargets.empty());
}

TEST_F(ShootingGalleryTest, QuittingTalliesAndFinishes)
{
    ItemSetCount(GalleryScore::kTokenItem, 2);
    ShootingGallery g;
    // A null host is accepted: this test needs neither shots nor targets.
    g.Init(nullptr);
    g.Step(Press(0x20));
    EXPECT_TRUE(g.TallyMode());
    g.Step({});
    EXPECT_TRUE(GameFlags::Test(6, 0x88000000u)) << "the tally holds the player";
    g.Step(Press(0x20)); // back again: the tally mode is left
    EXPECT_FALSE(g.TallyMode());
    g.Step(Press(0x20));
    g.Step(Press(0x10));
    int frames = 0;
    while (g.Step({}) && frames < 100)
        ++frames;
    EXPECT_EQ(g.IsFinished(), 1);
    // Two tokens give 2 x 3 = 6 shots, none was fired, and each pays 200, so 1200 in all. SetUp
    // cleared the progress, so the currency started from zero.
    EXPECT_EQ(gGameProgress.currency, 6 * 200) << "the unused shots";
    g.Cleanup();
    EXPECT_FALSE(GameFlags::Test(6, 0x88000000u));
}

} // namespace
