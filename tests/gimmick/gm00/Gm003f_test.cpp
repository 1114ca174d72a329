// Room r500's passing anchor gm003f (on the core pack's placeholder model)
// by its variant: 0 goes after 50 of its speed's steps, 1 runs along z and
// wraps back 10000 (its effect once), 2 runs along z and goes past z 50.

#include "GimmickFixture.h"
#include "GimmickPackWorld.h"

#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm003f.h"

namespace {

struct Gm003fTest : GimmickFixture {
    gimmicktest::cNamedPacks named;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        named.Start();
        named.AddPlaceholder(wmb.bytes, bank.bytes);
    }
    void TearDown() override
    {
        // Gone before the pack their model is on.
        while (!objects.empty()) {
            objects.back()->Destroy(true);
            objects.pop_back();
        }
        named.Stop();
        GimmickFixture::TearDown();
    }
    gm003f* MakeAnchor(int mode, float z)
    {
        auto* g = Make<gm003f>(gm003f::kId);
        if (g == nullptr)
            return nullptr;
        g->variant = mode;
        g->Position() = D3DXVECTOR4(0.0f, 0.0f, z, 1.0f);
        g->Activate();
        return g->Init() == 1 ? g : nullptr;
    }
    // Frames until it retires, at most the limit (-1: it stays).
    static int FramesToGo(gm003f& g, int limit)
    {
        for (int f = 1; f <= limit; ++f) {
            g.Update();
            g.PostUpdate();
            if (g.IsRetired())
                return f;
        }
        return -1;
    }
};

TEST_F(Gm003fTest, EachVariantRunsItsCourse)
{
    auto* bare = Make<gm003f>(gm003f::kId);
    ASSERT_NE(bare, nullptr);
    named.Stop();
    EXPECT_EQ(bare->Init(), 0) << "no placeholder model";
    named.Start();
    named.AddPlaceholder(wmb.bytes, bank.bytes);

    gm003f* counter = MakeAnchor(0, 0.0f);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(FramesToGo(*counter, 10), 2) << "32.4 then 64.8 reaches 50";
    EXPECT_EQ(counter->Position().z, 0.0f) << "it does not move";

    gm003f* pass = MakeAnchor(2, -100.0f);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(FramesToGo(*pass, 10), 5) << "past z 50 after 162";
    EXPECT_EQ(pass->effects, 1);

    gm003f* loop = MakeAnchor(1, -10000.0f);
    ASSERT_NE(loop, nullptr);
    loop->speed = 1000.0f;
    EXPECT_EQ(FramesToGo(*loop, 25), -1);
    EXPECT_EQ(loop->wraps, 2) << "back by 10000 at each 10000 past its start";
    EXPECT_LT(loop->Position().z, 0.0f);
    EXPECT_GE(loop->Position().z, -10000.0f);
    EXPECT_EQ(loop->effects, 1) << "its effect once";
}

} // namespace
