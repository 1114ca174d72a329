// The catcher gm0545 on its fixture pack: variant 0 follows the player for
// its first frames, holds them in the caught death once and starts the
// game over at the motion's end; variant 1 stands on its circle facing the
// player and goes after its motion; nothing runs while the world is paused.

#include "Gm02Fixture.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/Gm05PackWriter.h"
#include "gimmick/gm05/gm0545.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "scene/GameOver.h"

#include <vector>

namespace {

// Runs one catcher at a time by hand and reads back its public state, the game over and the
// commands it queued for the player. SetUp registers the fixture pack before a test calls Make,
// which sets the variant and runs Init. The tests then advance only through Step, which appends
// the frame's commands to toPlayer, so Count tallies the whole test and not one frame. The
// registry, the pause bits and the game over are global, which is why TearDown puts them back.
struct Catcher : Gm02Test {
    fixtures::Bytes pack = fixtures::Gm0545Pack();
    bool ownsRegistry = false;
    std::vector<ObjCommandQueue::cCommand> toPlayer;

    void SetUp() override
    {
        Gm02Test::SetUp();
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm0545.dat"), 1);
        GameOverReset();
    }
    void TearDown() override
    {
        GameFlags::ClearBits(6, gm0545::kPaused);
        GameFlags::ClearBits(2, gm0545::kPaused);
        GameOverReset();
        // The registry was given this pointer in SetUp and is asked to drop the same one, so pack
        // must not be resized in between.
        FileRegistry::Remove(pack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        Gm02Test::TearDown();
    }
    gm0545* Make(std::int32_t variant)
    {
        auto* g = Gm02Test::Make<gm0545>(gm0545::kId);
        if (g == nullptr)
            return nullptr;
        // Set before Init, because Init picks the action from it: 0 gives kCatch, 1 gives kThrow.
        g->variant = variant;
        return g->Init() == 1 ? g : nullptr;
    }
    // A frame of the catcher; what it queued for the player kept.
    void Step(gm0545& g)
    {
        ObjCommandQueue::BeginFrame();
        Frame(g);
        // Ends the frame the catcher posted in before the player's queue is drained, so toPlayer
        // holds this step's commands on return.
        ObjCommandQueue::BeginFrame();
        ObjCommandQueue::Drain(
            player,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* self) {
                static_cast<Catcher*>(self)->toPlayer.push_back(c);
            },
            this);
    }
    int Count(std::int32_t command) const
    {
        int n = 0;
        for (const ObjCommandQueue::cCommand& c : toPlayer)
            n += c.command == command ? 1 : 0;
        return n;
    }
};

TEST_F(Catcher, VariantZeroFollowsForFifteenFramesHoldsThePlayerOnceAndEndsInTheGameOver)
{
    gm0545* g = Make(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->action, gm0545::kCatch);
    EXPECT_EQ(g->Scale().x, gm0545::kScale);
    g->effectiveCategory = 4;
    Step(*g);
    EXPECT_EQ(g->effectiveCategory, 0) << "the catch asks for category 0";
    EXPECT_NE(g->flags.load() & ObjFlags::kFlagCategoryChange, 0u);
    // Starts the catch over, so the Step above does not count among the fifteen following frames.
    g->SetAction(cObj::kModeNormal, gm0545::kCatch, 0, 0);
    for (int f = 0; f < 16; ++f) {
        player.Position() = D3DXVECTOR4(static_cast<float>(f), 1.0f, 2.0f, 1.0f);
        Step(*g);
        // Frames 0 to 14 copy the player's x. On the sixteenth the player stands at 15 and the
        // catcher stays at 14.
        if (f < 15) {
            EXPECT_EQ(g->Position().x, static_cast<float>(f)) << f;
        }
    }
    EXPECT_EQ(g->Position().x, 14.0f) << "it stopped following";
    EXPECT_GE(Count(kPlayerCatchSlowWorld), 1) << "flag 6 slows the world";
    // Stops on the frame the game over starts; the limit of 40 keeps a catcher that never starts
    // it from hanging the test.
    for (int f = 0; f < 40 && GameOverIsIdle() != 0; ++f)
        Step(*g);
    EXPECT_EQ(Count(kPlayerEnterCaughtDeath), 1) << "asked once over the flag's frames";
    EXPECT_EQ(g->caughtValue, gm0545::kCaughtValue);
    EXPECT_EQ(GameOverIsIdle(), 0) << "the game over at the motion's end";
    EXPECT_EQ(g->step, 2);
    for (const ObjCommandQueue::cCommand& c : toPlayer)
        if (c.command == kPlayerEnterCaughtDeath) {
            EXPECT_EQ(static_cast<std::uint32_t>(c.value), g->serial);
        }
}

TEST_F(Catcher, VariantOneStandsOnItsCircleAtTheLowestHeightAndGoesAfterItsMotion)
{
    gm0545* g = Make(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->action, gm0545::kThrow);
    // Straight down -z from the origin, so the expected spot is x 0, z -54. The height of 500
    // shows that y comes from kLowest and not from the player.
    player.Position() = D3DXVECTOR4(0.0f, 500.0f, -100.0f, 1.0f);
    Step(*g);
    EXPECT_NEAR(g->Position().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(g->Position().y, gm0545::kLowest);
    EXPECT_NEAR(g->Position().z, -54.0f, 1e-4f);
    int frames = 0;
    while (!g->IsRetired() && frames < fixtures::kGm0545ThrowFrames + 200) {
        Step(*g);
        ++frames;
    }
    EXPECT_TRUE(g->IsRetired());
    EXPECT_NEAR(frames, fixtures::kGm0545ThrowFrames + 121, 3);
    EXPECT_EQ(g->shots, 0) << "no shot without the player's bone 2";
}

TEST_F(Catcher, WhileTheWorldIsPausedNeitherUpdateNorPostUpdateRuns)
{
    gm0545* g = Make(1);
    ASSERT_NE(g, nullptr);
    GameFlags::SetBits(6, gm0545::kPaused);
    // The same place that moves an unpaused variant 1 to z -54 on its first Step, so an unchanged
    // z means the update was held back.
    player.Position() = D3DXVECTOR4(0.0f, 500.0f, -100.0f, 1.0f);
    const D3DXVECTOR4 before = g->Position();
    for (int f = 0; f < 3; ++f)
        Step(*g);
    EXPECT_EQ(g->step, 0);
    EXPECT_EQ(g->Position().z, before.z);
    GameFlags::ClearBits(6, gm0545::kPaused);
    Step(*g);
    EXPECT_EQ(g->step, 1);
}

} // namespace
