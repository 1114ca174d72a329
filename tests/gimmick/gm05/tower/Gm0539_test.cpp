// Room r520's small pieces: gm0539 breaks once and only to attack type
// 386, gm0546 fades its mesh 0 out over 60 updates on command 1, gm053b's
// copies start at different UV offsets, gm052e's start plays its motion.

#include "Gm02Fixture.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "fixtures/motion/Gm05PackWriter.h"
#include "gimmick/LabTowerGimmicks.h"
#include "gimmick/gm05/gm0539.h"
#include "hit/cDmgWk.h"
#include "model/cModelMesh.h"

namespace {

// Builds small room props from generated packs and checks one behaviour of each: breaking, fading,
// scrolling or playing a motion. Every prop comes from MakeOn, which sets the serial and pack
// before calling Init and gives null if Init fails. Visible state is read from mesh flags and draw
// colour, so the tests see what would be drawn as well as the object's own counters.
constexpr std::uint32_t kMeshShown = 0x1;

struct RoomPieces : Gm02Test {
    template <class T>
    T* MakeOn(std::uint32_t id, fixtures::Bytes pack, std::uint32_t serial = 0)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        g->serial = serial;
        // The bytes are moved into the fixture's list before their address is taken. The parameter
        // dies when this function returns, so an address taken from it would dangle.
        packs.push_back(std::move(pack));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        return g->Init() == 1 ? g : nullptr;
    }
    static bool Shown(cModel& g, int mesh)
    {
        return g.GetMesh(mesh) != nullptr && (g.GetMesh(mesh)->GetFlags() & kMeshShown) != 0;
    }
    static fixtures::Bytes PropPack(const char* tag, int frames = 10)
    {
        fixtures::cGimmickPackSpec spec(tag, 3, 2);
        spec.withCollision = true;
        spec.motions = {0};
        spec.frames = frames;
        return fixtures::GimmickPack(spec);
    }
};

TEST_F(RoomPieces, APieceBreaksOnceAndOnlyToAttackType386)
{
    auto* g = MakeOn<gm0539>(gm0539::kId, fixtures::Gm0539Pack());
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->Hurt(), nullptr);
    EXPECT_EQ(g->hp, gm0539::kHp);
    EXPECT_TRUE(Shown(*g, 0));
    EXPECT_FALSE(Shown(*g, 1));
    Strike(*g, g->Hurt(), 1, 100);
    EXPECT_EQ(g->hp, gm0539::kHp) << "another type leaves it whole";
    // A strength of 1 is enough with this type, while 100 with type 1 did nothing: the type
    // decides, not the amount.
    Strike(*g, g->Hurt(), gm0539::kAttackType, 1);
    EXPECT_EQ(g->hp, 0);
    EXPECT_FALSE(Shown(*g, 0));
    EXPECT_TRUE(Shown(*g, 1));
    // Showing the whole mesh again makes a second break visible. If the next strike broke the
    // piece once more, mesh 0 would be hidden.
    g->ShowWhole();
    Strike(*g, g->Hurt(), gm0539::kAttackType, 1);
    EXPECT_TRUE(Shown(*g, 0)) << "broken once: later hits do nothing";
}

TEST_F(RoomPieces, CommandOneFadesMeshZeroOverSixtyUpdatesThenHidesIt)
{
    auto* g = MakeOn<gm052e>(gm052e::kIdFade, PropPack("gm0546"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->UvMesh, 0);
    EXPECT_FLOAT_EQ(g->UvSpeed, -0.003f);
    g->SetSwitch(1);
    // As the frame runs it: the occlusion fade after the post-update.
    const auto frame = [&] {
        Frame(*g);
        g->UpdateFade();
    };
    // After 59 of the 60 updates the alpha is down to 1/60 and the mesh is still shown. The
    // sixtieth brings it to nothing, hides the mesh and ends the fade.
    for (int i = 0; i < 59; ++i)
        frame();
    EXPECT_TRUE(Shown(*g, 0));
    ASSERT_NE(g->GetMesh(0)->DrawState(), nullptr);
    EXPECT_NEAR(g->GetMesh(0)->DrawState()->colour[3], 1.0f / 60.0f, 1e-5f) << "the fade shows through the occlusion fade";
    EXPECT_FLOAT_EQ(g->GetMesh(0)->GetFadeAlpha(), 1.0f) << "mesh 0's occlusion fade kept at 1";
    frame();
    EXPECT_FALSE(Shown(*g, 0));
    EXPECT_EQ(g->Fading, 0u);
    // The room's vanish and the command 0 bring it back.
    g->SetSwitch(0);
    EXPECT_TRUE(Shown(*g, 0));
    EXPECT_FLOAT_EQ(g->GetMesh(0)->DrawState()->colour[3], 1.0f);
    // Vanishing takes effect at once: the mesh is hidden and its alpha is 0 with no update run.
    gm0546::SetVanished(g, 1);
    EXPECT_FALSE(Shown(*g, 0));
    EXPECT_FLOAT_EQ(g->GetMesh(0)->DrawState()->colour[3], 0.0f);
}

TEST_F(RoomPieces, TwoScrollingPropsMadeOneAfterTheOtherStartApart)
{
    // The two props share the same pack and differ only in their serials, 1 and 2, yet their
    // offsets must not match, or neighbours would scroll in step.
    auto* a = MakeOn<gm053b>(gm053b::kId, PropPack("gm053b"), 1);
    auto* b = MakeOn<gm053b>(gm053b::kId, PropPack("gm053b"), 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->UvV, b->UvV);
    EXPECT_NE(a->UvU, b->UvU);
    // The margin of 1e-6 allows for float rounding at the ends of the range 0.008 to 0.012.
    EXPECT_GE(a->UvStep, 0.008f - 1e-6f);
    EXPECT_LE(a->UvStep, 0.012f + 1e-6f);
}

TEST_F(RoomPieces, TheDoorsStartPlaysItsMotionToTheEnd)
{
    auto* g = MakeOn<gm052e>(gm052e::kId, PropPack("gm052e", 5));
    ASSERT_NE(g, nullptr);
    gm052e::Open(g);
    EXPECT_EQ(g->step, 1);
    // The motion has 5 frames, so ten updates leave room to reach step 3, and the loop stops as
    // soon as it does.
    for (int i = 0; i < 10 && g->step != 3; ++i)
        Frame(*g);
    EXPECT_EQ(g->step, 3);
    EXPECT_TRUE(g->motion.GetMotion().IsValid());
}

} // namespace
