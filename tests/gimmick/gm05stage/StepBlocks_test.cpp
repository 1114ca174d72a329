// The step blocks gm0605 and gm0606 on their packs: which blocks a
// placement triggers, how long a block shakes, the rumble of a block the
// player stands on, the capsule once every block let go, the room's
// control words and the markers riding their blocks.

#include "SmallGimmickWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/RocketAscentGimmicks.h"
#include "gimmick/gm05/gm0605.h"
#include "gimmick/gm05/gm0606.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "model/node/cModelNode.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

namespace {

// Drives the two step block classes frame by frame on packs built in memory and reads back trigger
// flags, states, timers, pad rumble and markers. Blocks makes an object, gives it its parameter
// and pack and runs Init; a test then places the player and steps frames. The game difficulty is a
// shared global that tests change at will, so SetUp saves it and TearDown restores it. The two
// pack buffers must keep their addresses for the whole test, since the registry entries are
// removed by data pointer.
struct StepBlocksTest : SmallGimmickTest {
    fixtures::Bytes pack605 = fixtures::StepBlocksPack(gm0605::kId);
    fixtures::Bytes pack606 = fixtures::StepBlocksPack(gm0606::kId);
    // True when this fixture's own Create call returned 1; TearDown destroys the registry in that
    // case and otherwise leaves it standing.
    bool ownsRegistry = false;
    std::int32_t difficulty = 0;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        // Saved ahead of the assertions: googletest runs TearDown even after a fatal failure here,
        // and it writes this value back.
        difficulty = gGameProgress.difficulty;
        ASSERT_EQ(cColliderSet::Startup(&env.heap), 1);
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        ASSERT_EQ(FileRegistry::Add(pack605.data(), static_cast<std::uint32_t>(pack605.size()), "gm0605.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(pack606.data(), static_cast<std::uint32_t>(pack606.size()), "gm0606.dat"), 1);
    }
    void TearDown() override
    {
        gGameProgress.difficulty = difficulty;
        RocketAscentGimmicks::Reset();
        FileRegistry::Remove(pack605.data());
        FileRegistry::Remove(pack606.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        SmallGimmickTest::TearDown();
        // Comes after the base TearDown, not in mirror order of SetUp, so the collider set still
        // exists while the base fixture takes its world down.
        cColliderSet::Shutdown();
    }
    // Null when the object can't be made or Init does not return 1. Parameter and pack are both in
    // place before Init runs, so a test can't pass either of them later.
    template <class T>
    T* Blocks(std::uint32_t parameter)
    {
        T* g = Make<T>(T::kId);
        if (g == nullptr)
            return nullptr;
        g->spawnWordA = parameter;
        fixtures::Bytes& bytes = T::kId == gm0605::kId ? pack605 : pack606;
        g->ownPack.Set(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        return g->Init() == 1 ? g : nullptr;
    }
    void PutPlayer(const D3DXVECTOR4& at)
    {
        player.Position() = at;
        player.UpdateMatrices();
    }
    // The player one unit above block i.
    void OverBlock(cStepBlocksObj& g, int i)
    {
        // i counts from 0. A failed assertion leaves this helper alone, not the calling test.
        const cModelNode* b = g.BlockBone(i);
        ASSERT_NE(b, nullptr);
        PutPlayer(D3DXVECTOR4(b->world._41, b->world._42 + 1.0f, b->world._43, 1.0f));
    }
    // Frames until block i leaves the shake, at most `most`.
    static int ShakeLength(cStepBlocksObj& g, int i, int most)
    {
        // Counts each frame run while the state is at or below kShaking, the frame that releases
        // the block included. A block already released gives 0; one that never leaves gives
        // `most`.
        int n = 0;
        while (n < most && g.PartState[i] <= cStepBlocksObj::kShaking) {
            Frame(g);
            ++n;
        }
        return n;
    }
};

// The player's spot reaches every block, as the frame after EnableAllParts shows, so before that
// the parameter holds the others back, not distance. Numbers count from 1: index 13 is block 14.
TEST_F(StepBlocksTest, ParameterZeroTriggersOnlyItsSixBlocksUntilEveryPartIsEnabled)
{
    gm0605* g = Blocks<gm0605>(0);
    ASSERT_NE(g, nullptr);
    PutPlayer(D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f));
    Frame(*g);
    Frame(*g);
    for (int i = 0; i < cStepBlocksObj::kBlocks; ++i) {
        const bool first = i + 1 == 14 || i + 1 >= 16;
        EXPECT_EQ(g->PartTriggered[i], first ? 1u : 0u) << i;
    }
    EXPECT_GT(g->motion.GetFrame(), 0.0f) << "its motion runs";
    g->EnableAllParts();
    EXPECT_EQ(g->spawnWordA, 1u);
    Frame(*g);
    for (int i = 0; i < cStepBlocksObj::kBlocks; ++i)
        EXPECT_EQ(g->PartTriggered[i], 1u) << i;
    // The collider switch runs now: off once every block let go.
    gGameProgress.difficulty = 3;
    ASSERT_NE(g->PlayerCapsule, nullptr);
    EXPECT_TRUE(g->PlayerCapsule->IsEnabled());
    int frames = 0;
    // The limit of 60 leaves room for the 45 frame shake of difficulty 3; a capsule that stays on
    // ends the loop and fails the check after it.
    for (; frames < 60 && g->PlayerCapsule->IsEnabled(); ++frames)
        Frame(*g);
    EXPECT_FALSE(g->PlayerCapsule->IsEnabled());
    for (std::uint32_t s : g->PartState)
        EXPECT_GE(s, cStepBlocksObj::kReleased);
}

TEST_F(StepBlocksTest, ABlockShakesByTheDifficultyAndTheClass)
{
    struct cCase {
        bool plain;
        int difficulty;
        int frames;
    };
    // gm0605 shakes longest at 0 and shortest from 3 up; gm0606 gives 91 at both difficulties
    // tried, counted after the extra frame it is run first.
    const cCase cases[] = {{false, 3, 45}, {false, 4, 45}, {false, 0, 120},
                           {false, 2, 60}, {true, 0, 91},  {true, 3, 91}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plain << " " << c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        // The two branches have unrelated pointer types, so one is cast to the shared base for the
        // conditional to compile.
        cStepBlocksObj* g = c.plain ? static_cast<cStepBlocksObj*>(Blocks<gm0606>(0)) : Blocks<gm0605>(1);
        ASSERT_NE(g, nullptr);
        PutPlayer(D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f));
        if (c.plain)
            Frame(*g); // its motion's first frame
        EXPECT_EQ(ShakeLength(*g, 7, 200), c.frames);
        EXPECT_EQ(g->PartState[7], cStepBlocksObj::kReleased);
        const float y = g->BlockBone(7)->translation.y;
        Hw::cDebugCapture log;
        Frame(*g);
        EXPECT_EQ(g->PartState[7], cStepBlocksObj::kFalling);
        // Index 7 is block 8 in the log. gm0605 must write the line and gm0606 must not.
        EXPECT_EQ(log.Contains("[gm0605] block 8 falls"), !c.plain);
        Frame(*g);
        EXPECT_LT(g->BlockBone(7)->translation.y, y);
    }
}

TEST_F(StepBlocksTest, TheBlockStoodOnRumblesInItsFirstSixtyFallingFramesOnly)
{
    gGameProgress.difficulty = 3;
    for (bool stoodOn : {true, false}) {
        SCOPED_TRACE(stoodOn);
        gm0605* g = Blocks<gm0605>(1);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->mesh, nullptr);
        OverBlock(*g, 0);
        player.groundMesh = stoodOn ? g->mesh->FindPartByBone(1) : nullptr;
        ASSERT_TRUE(!stoodOn || player.groundMesh != nullptr);
        int shaking = 0, falling = 0;
        for (int f = 0; f < 130; ++f) {
            // Cleared before every frame, so a reading above 0 was set by this frame and not left
            // from an earlier one.
            ClearPadVibration(0);
            Frame(*g);
            const bool rumble = Hw::GetPadVibrationRight(0) > 0.0f;
            // The state is read after the frame, so the 45th shaking frame counts as falling: 1 +
            // 1 + 60 = 62.
            if (g->PartState[0] == cStepBlocksObj::kShaking)
                shaking += rumble ? 1 : 0;
            else
                falling += rumble ? 1 : 0;
            if (f > 120) {
                EXPECT_FALSE(rumble) << f;
            }
        }
        // Shaking 44 frames and the 45th, which ends in the release state;
        // falling: the release frame and the next 60.
        EXPECT_EQ(shaking, stoodOn ? 44 : 0);
        EXPECT_EQ(falling, stoodOn ? 62 : 0);
        player.groundMesh = nullptr;
        ClearPadVibration(0);
    }
}

TEST_F(StepBlocksTest, TheRoomsControlWordsStopTriggeringAndHaltTheBlocks)
{
    gm0605* g = Blocks<gm0605>(1);
    gm0606* plain = Blocks<gm0606>(0);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(plain, nullptr);
    RocketAscentGimmicks::Words(g).control[0] = 1;
    RocketAscentGimmicks::Words(plain).control[1] = 1;
    EXPECT_EQ(g->Stopped, 1u);
    EXPECT_EQ(plain->Halted, 1u);
    PutPlayer(D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f));
    for (int f = 0; f < 3; ++f) {
        Frame(*g);
        Frame(*plain);
    }
    for (int i = 0; i < cStepBlocksObj::kBlocks; ++i) {
        EXPECT_EQ(g->PartTriggered[i], 0u) << i;
        EXPECT_EQ(plain->PartTriggered[i], 0u) << i;
    }
    // Stopped holds only the trigger: a block already shaking goes on.
    RocketAscentGimmicks::Words(g).control[0] = 0;
    // One frame with the word cleared triggers the blocks; with it set again the timer must still
    // gain 1.
    Frame(*g);
    RocketAscentGimmicks::Words(g).control[0] = 1;
    const float timer = g->PartTimer[3];
    Frame(*g);
    EXPECT_FLOAT_EQ(g->PartTimer[3], timer + 1.0f);
    EXPECT_EQ(RocketAscentGimmicks::Words(g).control[0], 1);
    RocketAscentGimmicks::Words(plain).control[1] = 0;
    Frame(*plain);
    EXPECT_EQ(plain->PartTriggered[0], 1u);
}

TEST_F(StepBlocksTest, MarkersRideTheirBlocksAndGoWithTheStructure)
{
    gGameProgress.difficulty = 3;
    gm0605* g = Blocks<gm0605>(1);
    ASSERT_NE(g, nullptr);
    // No marker packs here: the test gives the blocks theirs.
    for (cObjRef& m : g->PartMarker)
        if (m.Get() == nullptr)
            m.Set(Make<cObj>(gm0605::kMarkerId));
    PutPlayer(D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f));
    // At difficulty 3 the shake takes 45 frames and the 46th starts the fall, so block 5 has been
    // falling for a while by the 60th.
    for (int f = 0; f < 59; ++f)
        Frame(*g);
    // Each takes its bone's place as the frame's body left it.
    D3DXMATRIX before[cStepBlocksObj::kBlocks];
    // Taken before the last frame: markers stand where the bones were one frame earlier, so
    // comparing with the new matrices would fail for falling blocks.
    for (int i = 0; i < cStepBlocksObj::kBlocks; ++i)
        before[i] = g->BlockBone(i)->world;
    Frame(*g);
    ASSERT_EQ(g->PartState[5], cStepBlocksObj::kFalling);
    for (int i = 0; i < cStepBlocksObj::kBlocks; ++i) {
        cObj* m = g->PartMarker[i].Get();
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->Position().x, before[i]._41) << i;
        EXPECT_FLOAT_EQ(m->Position().y, before[i]._42) << i;
        EXPECT_FLOAT_EQ(m->Position().z, before[i]._43) << i;
    }
    EXPECT_LT(g->PartMarker[5].Get()->Position().y, 0.0f) << "it fell with its block";
    // Kept as a plain pointer because Release empties the references.
    cObj* first = g->PartMarker[0].Get();
    g->Release();
    EXPECT_TRUE(first->IsRetired());
    for (cObjRef& m : g->PartMarker)
        EXPECT_EQ(m.Get(), nullptr);
}

} // namespace
