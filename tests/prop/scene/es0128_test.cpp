// The hittable stage prop es0128: its part sets by variant and by the
// state command, a placement with a first id word that never reacts, and
// the recoil's hit-stop that ignores a second strike for five frames.

#include "ScenePropFixture.h"

#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "prop/scene/es0128.h"

#include <vector>

namespace sceneprop_test {

namespace {

std::vector<int> PartsShown(cGameObj& o)
{
    std::vector<int> out;
    for (int m = 0; m < o.GetMeshCount(); ++m)
        if ((o.GetMesh(m)->GetFlags() & cModelMesh::kShown) != 0)
            out.push_back(m);
    return out;
}

struct HittablePropTest : ScenePropFixture {
    void SetUp() override
    {
        ScenePropFixture::SetUp();
        AtHitList::Startup();
    }
    void TearDown() override
    {
        AtHitList::Shutdown();
        ScenePropFixture::TearDown();
    }
    es0128* MakeProp(int variant, std::uint32_t firstIdWord = 0)
    {
        auto* p = Make<es0128>(es0128::kId);
        if (p == nullptr)
            return nullptr;
        p->variant = variant;
        p->spawnWordA = firstIdWord;
        p->random.SetSeed(7);
        GiveMeshes(*p, 10);
        return p->Init() == 1 ? p : nullptr;
    }
    // A strike inside the capsule, then the prop's frame.
    void Strike(es0128& p, cGameObj& attacker)
    {
        p.hurt.UpdateWorld();
        attack.SetTypePower(100, 10, 0.0f);
        attack.SetSphere(1, &attacker.hitOwner, D3DXVECTOR4(p.Position().x, p.Position().y - 1.0f, p.Position().z, 1.0f),
                         0.5f);
        p.PreUpdate();
        AtHitList::Clear();
        p.Update();
        p.PostUpdate();
    }
    void Frame(es0128& p)
    {
        p.PreUpdate();
        p.Update();
        p.PostUpdate();
    }
    cAtHit attack;
};

} // namespace

TEST_F(HittablePropTest, TheVariantAndTheStateCommandPickThePartSet)
{
    const struct {
        int variant;
        std::vector<int> shown;
    } cases[] = {{0, {0, 1, 2, 3}}, {1, {0, 1, 4, 5, 6}}, {2, {0, 7, 8}}, {3, {}}, {-1, {}}};
    for (const auto& c : cases) {
        es0128* p = MakeProp(c.variant);
        ASSERT_NE(p, nullptr) << c.variant;
        EXPECT_EQ(PartsShown(*p), c.shown) << c.variant;
        EXPECT_EQ(p->hittable, 1);
    }
    es0128* p = MakeProp(0);
    ASSERT_NE(p, nullptr);
    p->OnCommand(2);
    EXPECT_EQ(PartsShown(*p), (std::vector<int>{0, 7, 8}));
    // Values past 2 change nothing.
    p->OnCommand(3);
    p->OnCommand(-1);
    EXPECT_EQ(PartsShown(*p), (std::vector<int>{0, 7, 8}));
    // The room scripts' call reaches the prop and counts the set.
    es0128::ShowMeshSet(p, 1);
    EXPECT_EQ(PartsShown(*p), (std::vector<int>{0, 1, 4, 5, 6}));
    EXPECT_EQ(es0128::ShownGroups(), es0128::MeshSetGroups(1));
}

TEST_F(HittablePropTest, AStrikeRecoilsOnceAndAnotherInTheFiveFrameHitStopIsIgnored)
{
    es0128* p = MakeProp(0);
    auto* attacker = MakeReady<cGameObj>(0xb0111, 4);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(attacker, nullptr);
    Frame(*p);
    EXPECT_EQ(p->action, es0128::kIdle);
    EXPECT_EQ(p->step, 1) << "the idle motion started";

    p->PreUpdate();
    EXPECT_EQ(p->action, es0128::kIdle) << "no attack, no recoil";
    Strike(*p, *attacker);
    EXPECT_EQ(p->hitStopLength, es0128::kHitStopFrames) << "the recoil started";
    // Frames 1-5 of the stop: strikes change nothing; the stop runs out.
    for (int f = 1; f <= 5; ++f) {
        const float before = p->hitStopLength;
        Strike(*p, *attacker);
        EXPECT_EQ(p->hitStopLength, before - 1.0f) << f;
    }
    EXPECT_EQ(p->hitStopLength, 0.0f);
    Strike(*p, *attacker);
    EXPECT_EQ(p->hitStopLength, es0128::kHitStopFrames) << "a later strike recoils again";
}

TEST_F(HittablePropTest, AFirstIdWordMakesThePropDeafToStrikesAndStill)
{
    es0128* p = MakeProp(1, 0x30);
    auto* attacker = MakeReady<cGameObj>(0xb0111, 4);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(attacker, nullptr);
    EXPECT_EQ(p->hittable, 0);
    for (int f = 0; f < 4; ++f)
        Strike(*p, *attacker);
    EXPECT_EQ(p->action, es0128::kIdle);
    EXPECT_EQ(p->step, 0) << "never animates";
    EXPECT_EQ(p->hitStopLength, 0.0f);
}

} // namespace sceneprop_test
