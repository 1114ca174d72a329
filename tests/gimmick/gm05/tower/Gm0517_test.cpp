// The collapsing structure gm0517, the rising column gm0520 and the effect
// post gm0521: the show with and without merged meshes, the column's wrap
// and its platforms, the post's effect from Init to Release.

#include "Gm02Fixture.h"

#include "esp/EspCallEffect.h"
#include "gimmick/CourseGimmicks.h"
#include "gimmick/gm05/gm0517.h"
#include "gimmick/gm05/gm0520.h"
#include "gimmick/gm05/gm0521.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "scene/RoomWork.h"

namespace {

// Runs the structure gm0517, the column gm0520 and the post gm0521 on small generated models,
// stepping each with Frame and reading its step, height or effect calls. The structure's motion is
// given this short length so that the end of its playing can be bounded. Effect calls, RoomWork
// bits and the time scale are shared state, so the tests compare call counts by difference and
// clear the room bits around their use.
constexpr int kShowFrames = 6;

struct SmallGm05 : Gm02Test {
    // The name given to the second mesh decides whether the structure fades it: "wall_AL_MERGE_01"
    // sets mergeMesh[1], while "plain" leaves nothing to fade.
    gm0517* MakeStructure(const char* second)
    {
        return MakeSmall<gm0517>(gm0517::kId, second, true, {NamedMotion("gm0517_000", kShowFrames)});
    }
};

TEST_F(SmallGm05, TheStructurePlaysItsMotionThenFadesItsMergedMeshesInOverTwentyUpdates)
{
    gm0517* g = MakeStructure("wall_AL_MERGE_01");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->mergeMesh[1], 1);
    EXPECT_EQ(g->mergeMesh[0], 0);
    CourseGimmicks::Gm0517Reset(g);
    EXPECT_FLOAT_EQ(g->GetMesh(1)->GetFadeAlpha(), 0.0f);
    CourseGimmicks::Gm0517Start(g);
    // Read after the start and before the first frame, so the one extra call belongs to that frame
    // and not to Gm0517Start.
    const int calls = EspManager::EffectCallCount();
    Frame(*g);
    EXPECT_EQ(EspManager::EffectCallCount(), calls + 1) << "its effect";
    const int played = FramesUntil(*g, [&] { return g->step == 2; }, 50);
    EXPECT_LE(played, kShowFrames + 1);
    for (int u = 1; u <= 20; ++u) {
        // Each update adds 0.05, giving 0.5 after the 10th and 1.0 after the 20th.
        Frame(*g);
        EXPECT_NEAR(g->GetMesh(1)->GetFadeAlpha(), std::min(1.0f, u * 0.05f), 1e-6f) << u;
    }
    EXPECT_EQ(g->step, 3) << "full on the 20th";
    EXPECT_FLOAT_EQ(g->GetMesh(1)->GetFadeAlpha(), 1.0f);
    CourseGimmicks::Gm0517Start(g);
    EXPECT_EQ(g->step, 3) << "a second start leaves the show";
}

TEST_F(SmallGm05, AStructureWithoutMergedMeshesRunsTheWholeShow)
{
    gm0517* g = MakeStructure("plain");
    ASSERT_NE(g, nullptr);
    const float alpha = g->GetMesh(1)->GetFadeAlpha();
    g->Start();
    FramesUntil(*g, [&] { return g->step == 3; }, 100);
    EXPECT_EQ(g->step, 3);
    // The fade's timer still runs to its end without a mesh to fade; otherwise the show would
    // never reach step 3.
    EXPECT_FLOAT_EQ(g->timer, 1.0f);
    EXPECT_FLOAT_EQ(g->GetMesh(1)->GetFadeAlpha(), alpha) << "no mesh faded";
}

TEST_F(SmallGm05, TheColumnWrapsBySurplusIntoItsRange)
{
    struct Case {
        float y, wrapped;
    };
    // The range is 1602 long and excludes its top. 1430 becomes -172, 1424 lands on the bottom at
    // -178, and -180, two below the bottom, comes back at 1422. The third case lies several
    // lengths above and must still arrive in one call.
    for (const Case c : {Case{1430.0f, -172.0f}, Case{1424.0f, -178.0f}, Case{1430.0f + 1602.0f * 3.0f, -172.0f},
                         Case{0.0f, 0.0f}, Case{-180.0f, 1422.0f}}) {
        const float w = gm0520::Wrap(c.y, gm0520::kBottom, gm0520::kTop);
        EXPECT_NEAR(w, c.wrapped, 1e-2f) << c.y;
        EXPECT_GE(w, gm0520::kBottom);
        EXPECT_LT(w, gm0520::kTop);
    }
    auto* g = MakeSmall<gm0520>(gm0520::kId, "other", false);
    ASSERT_NE(g, nullptr);
    // The parameter has to be in place before Init reads it, which is why the column is made
    // without being initialised and Init is called by hand.
    g->spawnWordA = 1;
    ASSERT_EQ(g->Init(), 1);
    g->Position().y = 1420.0f;
    SetScale(10.0f);
    Frame(*g);
    // At scale 10 the step is 36: 1420 + 36 = 1456, and less 1602 that is -146. Resetting to the
    // bottom would lose the part of the step beyond the top.
    EXPECT_NEAR(g->Position().y, 1420.0f + 36.0f - 1602.0f, 1e-3f) << "a large step keeps its phase";
}

TEST_F(SmallGm05, AtParameterZeroTheColumnIsDisabledAndWithoutItsEntryMakesNoPlatformsWithOneLine)
{
    auto* g = MakeSmall<gm0520>(gm0520::kId, "other", false);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Init(), 1);
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_NE(g->flags.load() & cObj::kFlagDisabled, 0u);
    {
        // The inner scope ends this capture before the second column gets its own, so the later
        // search sees no text from here.
        Hw::cDebugCapture capture;
        g->CreateChildren();
        EXPECT_EQ(small_gimmick::CountOf(capture.Text(), "[gm0520] no gm0530 entry 0 in room 530"), 1);
    }
    EXPECT_EQ(g->Platforms(), 0);
    auto* other = MakeSmall<gm0520>(gm0520::kId, "other", false);
    ASSERT_NE(other, nullptr);
    other->spawnWordA = 2;
    ASSERT_EQ(other->Init(), 1);
    EXPECT_EQ(other->flags.load() & cObj::kFlagDisabled, 0u) << "not disabled";
    Hw::cDebugCapture capture;
    other->CreateChildren();
    EXPECT_EQ(other->Platforms(), 0);
    EXPECT_EQ(capture.Text().find("[gm0520]"), std::string::npos) << "nothing asked";
}

TEST_F(SmallGm05, TheColumnIsHeldInactiveWhileItsRoomWorkBitIsRaised)
{
    auto* g = MakeSmall<gm0520>(gm0520::kId, "other", false);
    ASSERT_NE(g, nullptr);
    g->spawnWordA = 1;
    ASSERT_EQ(g->Init(), 1);
    RoomWork().Clear();
    g->PreUpdate();
    EXPECT_NE(g->IsActive(), 0);
    RoomWork().Raise(gm0520::kHoldWord, gm0520::kHoldBit);
    g->PreUpdate();
    EXPECT_EQ(g->IsActive(), 0) << "held";
    // Raising every other bit and then lowering the hold bit leaves a word that is full except for
    // that bit, so a test of the whole word for non-zero would fail here.
    RoomWork().Raise(gm0520::kHoldWord, ~gm0520::kHoldBit);
    RoomWork().Lower(gm0520::kHoldWord, gm0520::kHoldBit);
    g->PreUpdate();
    EXPECT_NE(g->IsActive(), 0) << "only its bit holds it";
    // The room's work is shared, so the raised bits are taken away before the next test.
    RoomWork().Clear();
}

TEST_F(SmallGm05, ThePostsEffectRunsFromInitAndIsKilledAtRelease)
{
    const int calls = EspManager::EffectCallCount();
    auto* g = MakeSmall<gm0521>(gm0521::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(EspManager::EffectCallCount(), calls + 1);
    const EspManager::cEffectCall call = EspManager::LastEffectCall();
    EXPECT_EQ(call.owner, static_cast<int>(gm0521::kId));
    EXPECT_EQ(call.effect, 0);
    EXPECT_EQ(call.parent, g);
    EXPECT_EQ(call.keyOwner, g) << "keyed to the post, so its Release kills it";
    EXPECT_EQ(call.key, 0);
    EXPECT_EQ(call.subVariant, 0) << "only the entries of sub-variant 0";
    const int action = g->action;
    g->SetAction(0, 1, 0, 0);
    Frame(*g);
    EXPECT_EQ(g->step, 0) << "the base's operate action is not run";
    // The action the post was made with is put back, so that Release does not run from the one
    // forced on it above.
    g->SetAction(0, action, 0, 0);
    g->Release();
}

} // namespace
