// The block gm0542 on its fixture pack: the rise's 150 updates at any time
// scale, the spawner's hidden state, the warning by difficulty, the removal
// after the sink motion and the effects held back in room r520.

#include "Gm02Fixture.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/Gm05PackWriter.h"
#include "gimmick/gm05/R520Hooks.h"
#include "gimmick/gm05/gm0542.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjCommandQueue.h"
#include "state/GameProgress.h"

namespace {

// Follows a block from its delayed rise through idle to its sink and removal, counting updates
// between steps. SkipDelay and Raise bring it quickly to a known state, cutting random waits short
// so that the counts are repeatable. The difficulty, game flags, room hooks and file registry are
// global, so the fixture resets or restores them after each test. The file's pack must be
// registered before a block is made and stay alive until it is removed.
struct Block : Gm02Test {
    fixtures::Bytes pack = fixtures::Gm0542Pack();
    bool ownsRegistry = false;
    std::int32_t difficulty = 0;

    void SetUp() override
    {
        Gm02Test::SetUp();
        // The tests overwrite the global difficulty, so its value is kept here and put back in
        // TearDown.
        difficulty = gGameProgress.difficulty;
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm0542.dat"), 1);
    }
    void TearDown() override
    {
        gGameProgress.difficulty = difficulty;
        GameFlags::ClearBits(2, 0x1000u);
        R520Hooks::ClearAll();
        FileRegistry::Remove(pack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        Gm02Test::TearDown();
    }
    gm0542* MakeBlock()
    {
        auto* g = Make<gm0542>(gm0542::kId);
        if (g == nullptr)
            return nullptr;
        g->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        return g->Init() == 1 ? g : nullptr;
    }
    // Through the rise's delay: the block's next update starts to rise
    // (a first draw below one frame has already started it: back to the wait).
    void SkipDelay(gm0542& g)
    {
        Frame(g);
        g.step = 1;
        // Half a frame is used up by the next update even at the slowest scale tested, 0.5.
        g.WaitTimer = 0.5f;
        // If the rise had already begun, the bone may have moved; starting from kDown again keeps
        // the count at the full 150.
        g.SetBoneY(gm0542::kDown);
    }
    // Up and idle.
    void Raise(gm0542& g)
    {
        SkipDelay(g);
        FramesUntil(g, [&] { return g.IsAction(0, gm0542::kIdle); }, 400);
    }
};

TEST_F(Block, ItRisesFromFifteenDownToZeroInAHundredAndFiftyUpdatesAtAnyTimeScale)
{
    // The rise goes by updates, not by scaled time. Fifteen units in 150 updates average 0.1 each,
    // at half speed as well as at double.
    for (float scale : {1.0f, 0.5f, 2.0f}) {
        SetScale(scale);
        gm0542* g = MakeBlock();
        ASSERT_NE(g, nullptr);
        SkipDelay(*g);
        EXPECT_FLOAT_EQ(g->BoneY(), gm0542::kDown);
        const int updates = FramesUntil(*g, [&] { return g->IsAction(0, gm0542::kIdle); }, 400);
        EXPECT_EQ(updates, 150) << "time scale " << scale;
        EXPECT_FLOAT_EQ(g->BoneY(), 0.0f);
    }
}

TEST_F(Block, AHiddenSpawnerTurnsItOffOnceAndShowingItBringsItBack)
{
    gm0542* g = MakeBlock();
    ASSERT_NE(g, nullptr);
    // The player object serves as the spawner, so Hide and Show on it switch the block's
    // suppression.
    g->SetLink(&player);
    Raise(*g);
    EXPECT_EQ(g->IsActive(), 1);
    player.Hide();
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_EQ(g->EffectsOn, 0u);
    EXPECT_EQ(g->Suppressed, 1u);
    ASSERT_NE(g->mesh, nullptr);
    EXPECT_TRUE(g->mesh->TestFlags(cRoomObj::kMeshDisabled)) << "its collision off";
    // The count is taken once the block is already suppressed. Moving the player onto it would
    // normally start the proximity effect, so an unchanged count shows that it was held back.
    const int calls = EspManager::EffectCallCount();
    player.Position() = g->Position();
    player.centre = g->Position();
    Frame(*g);
    EXPECT_EQ(g->NearEffectOn, 0u) << "no proximity effect while hidden";
    EXPECT_EQ(EspManager::EffectCallCount(), calls);
    player.Show();
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 1);
    EXPECT_EQ(g->Suppressed, 0u);
    EXPECT_FALSE(g->mesh->TestFlags(cRoomObj::kMeshDisabled));
    EXPECT_EQ(g->NearEffectOn, 1u) << "near the player again";
}

TEST_F(Block, TheWarningLastsByDifficultyAndTheBlockGoesAHundredAndEightyFramesAfterItsSink)
{
    for (auto [difficulty, warn] : {std::pair{1, 150}, std::pair{2, 90}}) {
        gGameProgress.difficulty = difficulty;
        gm0542* g = MakeBlock();
        ASSERT_NE(g, nullptr);
        Raise(*g);
        // The queue is opened once before the post and once after it; the second opening hands the
        // sink order to the block before its update.
        ObjCommandQueue::BeginFrame();
        gm0542::PostSink(g);
        ObjCommandQueue::BeginFrame();
        Frame(*g);
        ASSERT_TRUE(g->IsAction(0, gm0542::kSink));
        // The random wait cut short (a draw below one frame has passed it).
        g->step = 1;
        g->WaitTimer = 0.5f;
        Frame(*g);
        ASSERT_EQ(g->step, 3);
        // Counts the updates spent in step 3, the warning: 150 at difficulty 1 and 90 at
        // difficulty 2.
        const int warned = FramesUntil(*g, [&] { return g->step != 3; });
        EXPECT_EQ(warned, warn) << "difficulty " << difficulty;
        const int sunk = FramesUntil(*g, [&] { return g->step == 7; });
        EXPECT_EQ(sunk, 150) << "the sink cue's frame, then 150 updates";
        EXPECT_FLOAT_EQ(g->BoneY(), gm0542::kDown);
        // The 180 are counted from step 8, so the frames of the sink motion before it must not be
        // included.
        FramesUntil(*g, [&] { return g->step == 8; });
        const int gone = FramesUntil(*g, [&] { return g->IsRetired(); });
        EXPECT_EQ(gone, 180);
    }
}

TEST_F(Block, InRoom520WithItsFlagsSayingSoNoEffectStarts)
{
    gGameProgress.checkpoint.areaRoom = R520Hooks::kRoom;
    GameFlags::SetBits(2, 0x1000u);
    static std::uint32_t flags = 0;
    // The lambda captures nothing and can still read flags because that is static. Changing the
    // variable later changes what the hook reports.
    R520Hooks::SetScriptFlags([] { return flags; });
    struct Case {
        std::uint32_t flags;
        int allowed;
    };
    // Effects are refused only when 0x100000 is set and 0x40000 is clear. With both set, 0x140000,
    // they are allowed again.
    for (const Case c : {Case{0, 1}, Case{0x100000u, 0}, Case{0x140000u, 1}, Case{0x40000u, 1}}) {
        flags = c.flags;
        EXPECT_EQ(RoomEffectsAllowed(), c.allowed) << std::hex << c.flags;
    }
    flags = 0x100000u;
    gm0542* g = MakeBlock();
    ASSERT_NE(g, nullptr);
    player.centre = g->Position();
    // Taken before the rise, so the comparison covers the whole way up and the idle start with the
    // player standing at the block.
    const int calls = EspManager::EffectCallCount();
    Raise(*g);
    EXPECT_EQ(EspManager::EffectCallCount(), calls);
    EXPECT_EQ(g->NearEffectOn, 0u);
    GameFlags::ClearBits(2, 0x1000u);
    EXPECT_EQ(RoomEffectsAllowed(), 1) << "outside the room";
    // The room flag is set again but the hook is gone. With no script flags to ask, the answer
    // must fall back to allowed, even though flags still holds the refusing value.
    R520Hooks::ClearAll();
    GameFlags::SetBits(2, 0x1000u);
    EXPECT_EQ(RoomEffectsAllowed(), 1) << "without the room's hook";
}

} // namespace
