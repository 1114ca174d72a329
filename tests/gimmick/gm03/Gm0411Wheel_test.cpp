// The wheels: the action a placement variant starts, the machine's effect
// of each child index, no attack before 100 frames, the hazard never
// reversing by itself below difficulty 4, its attacks re-armed only 60
// (A) and 120 (B) frames after their last hit, slow motion's crawl.

#include "SmallGimmickWorld.h"

#include "gimmick/gm04/gm0411.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "obj/SlowMotionManager.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <vector>

namespace {

// The tests write process-wide state: the difficulty, the slow-motion state and the part effect
// hook. TearDown puts all three back before the base fixture closes, so one test's settings cannot
// leak into the next. Only the difficulty is saved, because the other two have a fixed idle value,
// 0 and null.
struct Gm0411WheelTest : SmallGimmickTest {
    int savedDifficulty = 0;
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        savedDifficulty = gGameProgress.difficulty;
    }
    void TearDown() override
    {
        gGameProgress.difficulty = savedDifficulty;
        SlowMotionManager::gimmickSlowState.store(0);
        gm0411::SetPartEffectHook(nullptr);
        SmallGimmickTest::TearDown();
    }
    // Passes false to MakeSmall and calls Init itself, so that the variant and the parameter are
    // in place before Init reads them. It gives null when the object cannot be made or when Init
    // does not return 1, so callers must check the result.
    gm0411* Wheel(int variant, int parameter, std::uint32_t id = gm0411::kId)
    {
        auto* g = MakeSmall<gm0411>(id, "other", false);
        if (g == nullptr)
            return nullptr;
        g->variant = variant;
        g->spawnWordA = static_cast<std::uint32_t>(parameter);
        return g->Init() == 1 ? g : nullptr;
    }
    // Frames until the wheel is armed (101).
    static void RunArmed(gm0411& g)
    {
        // The bound is inclusive: with kArmFrames at 100, i runs from 0 to 100. Stopping at <
        // would leave the wheel one frame short of armed.
        for (int i = 0; i <= gm0411::kArmFrames; ++i)
            Frame(g);
    }
};

// The list outlives a single test, so a test clears it before use. The pointers in it are only
// compared for identity.
std::vector<std::pair<cObj*, int>> gGm0411Effects;
void RecordGm0411Effect(cObj* machine, int effect)
{
    gGm0411Effects.emplace_back(machine, effect);
}

TEST_F(Gm0411WheelTest, ThePlacementVariantChoosesTheStartingAction)
{
    struct Case {
        int variant, action;
    };
    // Variants 0, 1 and 2 start the action of the same number. Values outside that range, negative
    // ones included, fall back to action 0.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{-1, 0}, Case{7, 0}}) {
        EXPECT_EQ(gm0411::StartActionOf(c.variant), c.action) << c.variant;
    }
    gm0411* g = Wheel(2, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->action, gm0411::kActionHazard);
    EXPECT_EQ(g->childIndex, -1);
    EXPECT_FLOAT_EQ(g->speed, 1.0f);
}

TEST_F(Gm0411WheelTest, AFlungChildPlaysItsMachinesPartEffect)
{
    struct Case {
        int child, effect;
    };
    // Children 4 to 6 give their index plus 2, so 5 gives 7, while 9 and 10 give their own number.
    // Indices outside these two groups give -1, which means no effect.
    for (const Case c : {Case{4, 6}, Case{5, 7}, Case{6, 8}, Case{9, 9}, Case{10, 10}, Case{0, -1}, Case{7, -1},
                         Case{-1, -1}, Case{11, -1}}) {
        EXPECT_EQ(gm0411::ParentEffectOf(c.child), c.effect) << c.child;
    }
    gm0411* g = Wheel(0, 0);
    ASSERT_NE(g, nullptr);
    gm0411::SetPartEffectHook(&RecordGm0411Effect);
    gGm0411Effects.clear();
    // One object plays both owners. Only its objId changes between the two halves, so the
    // different outcome must come from the id check.
    cGimmickTestPlayer other;
    other.objId = 0x50411;
    g->AttachTo(&other, 5);
    g->StartAction4();
    Frame(*g);
    EXPECT_TRUE(gGm0411Effects.empty()) << "an owner other than the machine gets nothing";
    other.objId = gm0411::kIdMachine;
    // StartAction4 does not restart a fling that is already running, as the end of the test shows.
    // StartAction5 takes the wheel out of the first fling so that the next StartAction4 counts as
    // a new one.
    g->StartAction5();
    g->StartAction4();
    Frame(*g);
    ASSERT_EQ(gGm0411Effects.size(), 1u);
    EXPECT_EQ(gGm0411Effects[0].first, &other);
    EXPECT_EQ(gGm0411Effects[0].second, 7);
    // Read after the effect frame, so the comparison covers the movement of exactly one further
    // frame.
    const float z = g->Position().z;
    Frame(*g);
    EXPECT_GT(g->Position().z, z) << "the fling carries it away";
    g->StartAction4();
    Frame(*g);
    EXPECT_EQ(gGm0411Effects.size(), 1u) << "a second StartAction4 does not restart the fling";
}

TEST_F(Gm0411WheelTest, NoAttackIsSetForTheFirstHundredFrames)
{
    for (int variant : {0, 1, 2}) {
        gm0411* g = Wheel(variant, 1);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->AttackA(), nullptr);
        // Runs exactly kArmFrames frames with both attacks checked after each. The single Frame
        // after the loop is number 101, the one that arms the wheel and sets attack A.
        for (int i = 0; i < gm0411::kArmFrames; ++i) {
            Frame(*g);
            EXPECT_EQ(g->AttackA()->active, 0) << variant << " frame " << i;
            EXPECT_EQ(g->AttackB()->active, 0) << variant << " frame " << i;
        }
        Frame(*g);
        EXPECT_EQ(g->armed, 1);
        EXPECT_EQ(g->AttackA()->active, 1) << variant;
    }
}

TEST_F(Gm0411WheelTest, TheHazardReversesByItselfOnlyAtDifficultyFour)
{
    gGameProgress.difficulty = 3;
    gm0411* g = Wheel(2, 0);
    ASSERT_NE(g, nullptr);
    // 1900 frames is longer than the 1803 within which the wheel of difficulty 4 must have
    // reversed, so a reversal at difficulty 3 would show up here.
    for (int i = 0; i < 1900; ++i)
        Frame(*g);
    EXPECT_EQ(g->action, gm0411::kActionHazard);
    // Set before the second wheel is made, so the new value holds from its Init onward.
    gGameProgress.difficulty = 4;
    gm0411* h = Wheel(2, 0);
    ASSERT_NE(h, nullptr);
    int frames = 0;
    // The cap ends the loop even if the wheel stays in the hazard action. In that case both the
    // action check and the frame limit below fail.
    while (h->action == gm0411::kActionHazard && frames < 1900) {
        Frame(*h);
        ++frames;
    }
    EXPECT_EQ(h->action, gm0411::kActionReverse);
    EXPECT_LE(frames, 1803);
    // The speed starts at 1.0 for this variant, so a negative value three frames after the change
    // shows that the direction has really turned.
    for (int i = 0; i < 3; ++i)
        Frame(*h);
    EXPECT_LT(h->speed, 0.0f) << "it turns backward first";
}

TEST_F(Gm0411WheelTest, AHazardAttackThatHitsIsReArmedOnlyAfterItsWait)
{
    gm0411* g = Wheel(2, 0);
    ASSERT_NE(g, nullptr);
    RunArmed(*g);
    cAtHit* a = g->AttackA();
    cAtHit* b = g->AttackB();
    ASSERT_EQ(a->active, 1);
    ASSERT_EQ(b->active, 1);
    EXPECT_EQ(a->attackType, 413);
    EXPECT_EQ(b->attackType, 405);
    EXPECT_EQ(b->targetFilter, 1);
    // Writing the hit flags by hand stands for a hit landing, so no target is needed. Both are set
    // before the same frame, which gives the two waits a common start.
    a->hit.store(1);
    b->hit.store(1);
    int aFrames = 0, bFrames = 0;
    // Counting from 1 leaves 0 free to mean "not active yet", and 130 frames cover the longer
    // wait. A result of 60 also proves that A was inactive after frames 1 to 59, since the first
    // active frame is the one kept.
    for (int i = 1; i <= 130; ++i) {
        Frame(*g);
        if (aFrames == 0 && a->active != 0) {
            aFrames = i;
        }
        if (bFrames == 0 && b->active != 0) {
            bFrames = i;
        }
    }
    EXPECT_EQ(aFrames, 60);
    EXPECT_EQ(bFrames, 120);
}

TEST_F(Gm0411WheelTest, DuringSlowMotionAnArmedWheelSetsNoAttackAndTheHazardCrawls)
{
    gm0411* spin = Wheel(0, 1);
    gm0411* hazard = Wheel(2, 0);
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(hazard, nullptr);
    SlowMotionManager::gimmickSlowState.store(1);
    // The inclusive bound gives 103 frames, two more than arming needs. The missing attacks are
    // therefore due to slow motion and not to a wheel that is still waiting.
    for (int i = 0; i <= gm0411::kArmFrames + 2; ++i) {
        Frame(*spin);
        Frame(*hazard);
    }
    // Arming goes on during slow motion. Only the setting of the attack is held back.
    EXPECT_EQ(spin->armed, 1);
    EXPECT_EQ(spin->AttackA()->active, 0);
    EXPECT_EQ(hazard->AttackA()->active, 0);
    EXPECT_EQ(hazard->AttackB()->active, 0);
    EXPECT_FLOAT_EQ(hazard->motion.GetSpeed(), gm0411::kSlowSpeed);
}

TEST_F(Gm0411WheelTest, OnlyTheGm0411IdPlaysTheHazardAndReverseCues)
{
    for (std::uint32_t id : {gm0411::kId, gm0411::kIdGm0400, gm0411::kIdGm03e0}) {
        gm0411* g = Wheel(2, 0, id);
        ASSERT_NE(g, nullptr);
        std::vector<int> cues;
        // Installed after Wheel, so sounds from Init are not recorded. The lambda holds references
        // to locals of this loop pass, which is why the former observer must be put back before
        // the pass ends.
        const SoundSeObserver saved = SoundSetSeObserver([&](const SoundSeCall& c) {
            if (c.kind == SoundSeCall::kPlayOnObject && c.object == g && c.bank == "gm0411")
                cues.push_back(c.cue);
        });
        // One frame runs in the hazard action and two after StartAction3. The whole list is
        // compared, so the order 0, 2, 1 matters and a repeated cue would fail.
        Frame(*g);
        g->StartAction3();
        Frame(*g);
        Frame(*g);
        SoundSetSeObserver(saved);
        if (id == gm0411::kId)
            EXPECT_EQ(cues, (std::vector<int>{0, 2, 1}));
        else
            EXPECT_TRUE(cues.empty()) << std::hex << id;
    }
}

} // namespace

namespace {

TEST_F(Gm0411WheelTest, AReversedOrFlungWheelTurnsItsCollisionMeshOff)
{
    for (int a : {gm0411::kActionReverse, gm0411::kActionFling}) {
        gm0411* g = Wheel(2, 0);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->collisionMesh, nullptr);
        // A frame in the hazard action first shows that the mesh is enabled. The flag found later
        // must then come from the new action, and each action gets a fresh wheel so the first
        // cannot affect the second.
        Frame(*g);
        EXPECT_FALSE(g->collisionMesh->TestFlags(cRoomObj::kMeshDisabled));
        g->SetAction(cObj::kModeNormal, a, 0, 0);
        Frame(*g);
        EXPECT_TRUE(g->collisionMesh->TestFlags(cRoomObj::kMeshDisabled)) << a;
    }
}

} // namespace
