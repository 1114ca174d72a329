// The fixture player standing in idle: set-up from the packs, then 600
// frames of the three phases on the plane y = 0 without a heap allocation
// after the first frame, and the same trace on a second run.

#include "PlayerFixture.h"
#include "alloccount/AllocCount.h"
#include "demodata/DemoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>


namespace {

// FNV-1a over the player's position, angles, action state, vitality and
// the root and bone matrices each frame.
struct cTrace {
    std::uint64_t hash = 1469598103934665603ull;
    void Add(const void* data, std::size_t size)
    {
        const auto* b = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ b[i]) * 1099511628211ull;
    }
};

struct cRun {
    std::uint64_t hash = 0;
    std::int64_t newsAfterFirst = -1;
    std::size_t heapGrowth = 0;
    float maxAbsY = 0.0f;
    int actions = 0;
};

cRun IdleRun(int frames)
{
    cRun run;
    player_test::cPlayerWorld world;
    EXPECT_TRUE(world.ready);
    pl0000* p = world.MakePlayer();
    EXPECT_NE(p, nullptr);
    if (p == nullptr)
        return run;
    EXPECT_EQ(gPlayer, p);
    EXPECT_EQ(p->mCostumeId, 0x10000);
    EXPECT_EQ(p->mBaseEffectId[0], 0x10000u);
    EXPECT_EQ(p->mBaseEffectId[1], 0x30080u);
    EXPECT_GT(p->GetBoneCount(), 100);
    EXPECT_EQ(p->hp, p->maxHp);
    cTrace trace;
    world.Frame();
    Hw::cHeap* heap = ObjManager::Heap().GetHeap();
    const std::size_t used = heap->GetUsedSize();
    const std::int64_t news = alloc_count::Count();
    for (int f = 1; f < frames; ++f) {
        world.Frame();
        trace.Add(&p->Position(), sizeof(D3DXVECTOR4));
        trace.Add(&p->Angles(), sizeof(D3DXVECTOR4));
        const std::int32_t state[] = {p->action, p->step, p->parameter, p->hp, p->vitality};
        trace.Add(state, sizeof state);
        trace.Add(&p->Root().world, sizeof(D3DXMATRIX));
        trace.Add(&p->GetBoneAt(p->GetBoneCount() - 1)->world, sizeof(D3DXMATRIX));
        run.maxAbsY = std::max(run.maxAbsY, std::abs(p->Position().y));
        run.actions |= p->action != 0 ? 1 : 0;
    }
    run.newsAfterFirst = alloc_count::Count() - news;
    run.heapGrowth = heap->GetUsedSize() - used;
    run.hash = trace.hash;
    return run;
}

TEST(PlayerIdle, StandsSixHundredFramesWithoutAllocatingAndTracesTheSame)
{
    const cRun a = IdleRun(600);
    EXPECT_EQ(a.newsAfterFirst, 0);
    EXPECT_EQ(a.heapGrowth, 0u);
    EXPECT_EQ(a.maxAbsY, 0.0f);
    EXPECT_EQ(a.actions, 0);
    const cRun b = IdleRun(600);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_NE(a.hash, 0u);
}

// The demo game folder's packs: the costume loads on the full skeleton and
// the idle motion from the motion pack poses the figure (its top bone
// tipped by the sway, upright in the model's rest pose) while the player
// stands in idle at the origin.
TEST(PlayerIdle, TheDemoPacksMakeAPlayerStandingInTheIdlePose)
{
    player_test::cPlayerWorld world(demodata::PlayerCostumePack(), demodata::PlayerMotionPack());
    ASSERT_TRUE(world.ready);
    pl0000* p = world.MakePlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetBoneCount(), demodata::kPlayerBones);
    ASSERT_TRUE(static_cast<bool>(p->motion.GetMotion()));
    cModelNode* top = p->GetBone(2);
    ASSERT_NE(top, nullptr);
    // The idle motion plays: the sway tips the top bone and moves.
    float most = 0.0f, least = 1.0f;
    for (int f = 0; f < 60; ++f) {
        world.Frame();
        most = std::max(most, std::abs(top->world._12));
        least = std::min(least, std::abs(top->world._12));
        EXPECT_EQ(p->action, pl0000::kActionIdle);
        EXPECT_EQ(p->Position().x, 0.0f);
        EXPECT_EQ(p->Position().y, 0.0f);
    }
    EXPECT_GT(most, 0.1f);
    EXPECT_LT(least, most);
}

TEST(PlayerIdle, ThePoseOfFramesAgoComesFromTheRing)
{
    player_test::cPlayerWorld world;
    ASSERT_TRUE(world.ready);
    pl0000* p = world.MakePlayer();
    ASSERT_NE(p, nullptr);
    for (int f = 0; f < 3; ++f) {
        p->Position().x = static_cast<float>(f);
        world.Frame();
    }
    // The pre-update records before the update moves the matrices, so the
    // newest entry holds the previous frame's.
    cObj* echo = ObjFactoryCreate(ObjManager::Heap(), 0x10000);
    ASSERT_NE(echo, nullptr);
    echo->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(p->LoadEchoModel(echo), 0);  // no echo model in the pack
    p->CopyPoseHistory(echo, 0);
    EXPECT_EQ(echo->Root().world._41, 1.0f);
    p->CopyPoseHistory(echo, 1);
    EXPECT_EQ(echo->Root().world._41, 0.0f);
    echo->Destroy(true);
}

} // namespace

namespace {

// The object manager is not started here, so no child is made: every slot
// stays null and hiding and release pass over them.
TEST(PlayerChildren, ChildrenThatAreNotMadeStayNull)
{
    player_test::cPlayerWorld world;
    ASSERT_TRUE(world.ready);
    pl0000* p = world.MakePlayer();
    ASSERT_NE(p, nullptr);
    p->CreateChildren();
    std::vector<cObj*> made;
    for (cObj* o : p->summoned)
        if (o != nullptr)
            made.push_back(o);
    for (cObj* o : p->mFormObj)
        if (o != nullptr)
            made.push_back(o);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(p->mEchoDouble[0], nullptr);
    EXPECT_EQ(p->mAssistantObjs[5], nullptr);
    p->SetHidden(1);
    for (cObj* o : made)
        EXPECT_NE(o->flags.load() & cObj::kFlagDisabled, 0u);
    p->SetHidden(0);
    for (cObj* o : made)
        EXPECT_EQ(o->flags.load() & cObj::kFlagDisabled, 0u);
    p->ReleaseAttachedObjects();
    for (cObj* o : made)
        EXPECT_TRUE(o->IsRetired());
    int left = 0;
    for (cObj* o : p->summoned)
        left += o != nullptr ? 1 : 0;
    EXPECT_EQ(left, 0);
}

} // namespace

namespace {

TEST(PlayerHurtVolumes, SetUpGivesEachVolumeItsTypeFilter)
{
    player_test::cPlayerWorld world;
    ASSERT_TRUE(world.ready);
    pl0000* p = world.MakePlayer();
    ASSERT_NE(p, nullptr);
    struct cCase {
        int volume, type;
        int accepted, rejected;
    };
    const cCase cases[] = {
        {0, 371, 0, 1}, {0, 411, 0, 0}, {1, 411, 0, 1}, {1, 371, 0, 0}, {2, 398, 0, 1}, {3, 401, 1, 0},
        {3, 402, 0, 0}, {4, 372, 0, 1}, {5, 403, 0, 1}, {6, 400, 0, 0}, {8, 401, 0, 1}, {9, 412, 1, 0},
        {9, 411, 0, 0}, {10, 349, 1, 0}, {10, 369, 1, 0}, {10, 351, 0, 0}, {11, 372, 1, 0}, {11, 371, 0, 0},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(p->mHurtVol[c.volume].IsAcceptType(c.type), c.accepted) << c.volume << " " << c.type;
        EXPECT_EQ(p->mHurtVol[c.volume].IsRejectType(c.type), c.rejected) << c.volume << " " << c.type;
    }
    EXPECT_FLOAT_EQ(p->mHurtVol[0].radius, 2.5f);
    EXPECT_FLOAT_EQ(p->mHurtVol[4].radius, 0.8f);
    EXPECT_EQ(p->mHurtVol[7].side, 2);
}

} // namespace
