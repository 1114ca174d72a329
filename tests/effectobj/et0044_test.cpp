// The wp0034 set's display (et0044): the motion file of each action code
// and form, the codes that keep the motion playing, one vanish effect for
// two calls, and no display of a form outside 0-10.

#include "EffectFixture.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0044.h"
#include "file/FileRegistry.h"
#include "fixtures/ClothWriter.h"
#include "model/cCloth.h"
#include "fixtures/motion/MotWriter.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "StubPlayerView.h"

#include <gtest/gtest.h>

#include <string>

namespace et0044_test {

// Spawns et0044 displays from a small pack built in memory and reads their public fields after
// each call. Most tests go through the fixture: SetUp registers the pack and an effect bank,
// Display creates one form, and the test drives it by hand. The code-to-file table is checked
// apart from that through a static call, with no object or pack. The player is a shared global
// that only the timing test sets, and it clears it again itself.
fixtures::Bytes Motion(int frames)
{
    fixtures::MotSpec spec;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    spec.curves.push_back(fixtures::MotConstCurve(1, 0, 0.5f));
    return fixtures::WriteMot(spec);
}

struct Et0044Test : effectobj_test::cCoreFixture {
    // Kept as a member so that the bytes given to RegisterBank by pointer stay alive for the whole
    // test.
    fixtures::Bytes effects = demodata::WeaponBank({30, 31});
    // TearDown runs even when SetUp fails part way, so Shutdown must depend on whether Init was
    // reached.
    bool espReady = false;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        fixtures::ClpSpec clp;
        clp.points.push_back(fixtures::ClpPoint{});
        // The pack holds a single motion, the one for code 0 in form 0, so only that code can be
        // played here. The model wp004e.wmb is left out on purpose: form 3 needs it.
        RegisterPack("wp0034",
                     {{"wp0101_910.mot", "mot", Motion(40), false},
                      {"wp0050.wmb", "wmb", wmb.bytes, false},
                      {"wp010d_0_0.clp", "clp", fixtures::WriteClp(clp), false}},
                     "wp0049");
        EspManager::Init(&env.heap);
        espReady = true;
        EspManager::RegisterBank(0x30049, "wp0049", effects.data(), static_cast<std::uint32_t>(effects.size()));
    }
    void TearDown() override
    {
        // The effect manager was given the fixture's heap, so it goes down before the base fixture
        // does.
        if (espReady)
            EspManager::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    // The form travels in the spawn info's variant. Returns null when the manager refuses the
    // form, which the last test relies on.
    et0044* Display(int kind)
    {
        ObjSpawnInfo spawn;
        spawn.variant = kind;
        return AsEt0044(ObjManager::Create(et0044::kId, &spawn, -1));
    }
};

TEST(Et0044Codes, EachCodeNamesItsFormsMotionAndTheGapsNone)
{
    // Several rows sit on an edge between a code with a motion and one without: 7 and 8, 31 and
    // 32, 109 and 110.
    struct Case {
        int code, kind;
        const char* file; // null: none
        bool unitSpeed;
    } cases[] = {
        {0, 0, "wp0101_910", false},  {7, 3, "wp0101_917", false},  {8, 0, nullptr, false},
        {13, 0, nullptr, false},      {14, 7, "wp0108_850", false}, {21, 0, "wp0106_857", false},
        {22, 7, "wp0108_85a", false}, {27, 0, "wp0106_85a", false}, {31, 0, "wp0106_85e", false},
        {32, 0, nullptr, false},      {37, 0, nullptr, false},      {41, 0, "wp0105_849", false},
        {43, 0, "wp0105_84b", false}, {45, 0, "wp0105_84c", false}, {53, 0, "wp010d_101", false},
        {55, 0, "wp0109_804", false}, {57, 0, "wp0109_806", false}, {60, 5, "wp0127_000", true},
        {62, 0, "wp0126_810", true},  {67, 5, "wp0127_815", true},  {70, 0, "wp0126_000", true},
        {73, 0, "wp0126_811", true},  {76, 0, "wp0126_818", true},  {79, 0, "wp0126_815", true},
        {82, 0, "wp0103_805", false}, {83, 0, "wp0103_806", false}, {88, 0, "wp0107_85d", false},
        {91, 0, "wp0107_85c", false}, {97, 0, "wp0170_8b5", false}, {98, 0, "wp0170_8c0", false},
        {109, 0, "wp0170_8cb", false}, {110, 0, nullptr, false},    {-1, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a name left by the previous row cannot pass for this one.
        char path[64] = {};
        bool unit = false;
        const bool has = et0044::MotionOfCode(c.code, c.kind, path, sizeof path, &unit);
        EXPECT_EQ(has, c.file != nullptr) << c.code;
        if (c.file != nullptr && has) {
            // Code 60 in form 5, for example, must give wp0034.dat\wp0127_000.mot and set the unit
            // flag.
            EXPECT_EQ(std::string(path), std::string("wp0034.dat\\") + c.file + ".mot") << c.code;
            EXPECT_EQ(unit, c.unitSpeed) << c.code;
        }
    }
}

TEST_F(Et0044Test, CodesWithoutAMotionKeepTheMotionAndVanishCallsItsEffectOnce)
{
    et0044* d = Display(0);
    ASSERT_NE(d, nullptr);
    d->PlayActionMotion(0);
    ASSERT_TRUE(d->motion.GetMotion().IsValid());
    const void* played = d->motion.GetMotion().Data();
    // Moves the motion off its first frame; otherwise a restart by one of the codes below would
    // look the same as no change.
    for (int i = 0; i < 3; ++i)
        d->Update();
    const float frame = d->motion.GetFrame();
    for (int code : {8, 13, 32, 37, 110}) {
        d->PlayActionMotion(code);
        EXPECT_EQ(d->motion.GetMotion().Data(), played) << code;
        EXPECT_FLOAT_EQ(d->motion.GetFrame(), frame) << code;
    }
    // The code is stored even though it has no motion and the old one plays on.
    EXPECT_EQ(d->actionCode, 110);
    d->Vanish();
    d->Vanish();
    EXPECT_EQ(d->vanishCalls, 1);
    EXPECT_EQ(d->dismissed, 1u);
    d->Activate();
    d->PostUpdate();
    EXPECT_EQ(d->IsActive(), 0) << "a dismissed display stays inactive";
}

// The display runs on the player's time, its motion at the player's
// motion-rate factor on top of it; without a player at its own scale.
TEST_F(Et0044Test, TheMotionRunsAtThePlayersTimeAndMotionRate)
{
    struct cRatedPlayer : cStubPlayerView {
        float MotionRateFactor() const override { return rate; }
        float rate = 1.0f;
    };
    et0044* d = Display(0);
    ASSERT_NE(d, nullptr);
    d->PlayActionMotion(0);
    cRatedPlayer player;
    player.timeScale = 0.5f;
    player.rate = 1.5f;
    gPlayer = &player;
    d->Update();
    EXPECT_FLOAT_EQ(d->timeScale, 0.5f);
    // The two factors multiply: 0.5 x 1.5 = 0.75.
    EXPECT_FLOAT_EQ(d->motion.GetSpeed(), 0.75f);
    // Also needed because the player is a local and the display outlives it.
    gPlayer = nullptr;
    d->Update();
    EXPECT_FLOAT_EQ(d->motion.GetSpeed(), d->timeScale) << "no player: its own scale";
}

// The cloth form loads its file, then sets its own six factors over the
// file's.
TEST_F(Et0044Test, TheClothFormSetsItsOwnFactorsAfterItsFile)
{
    et0044* d = Display(et0044::kClothKind);
    ASSERT_NE(d, nullptr);
    const cCloth* c = d->Cloth();
    ASSERT_NE(c, nullptr);
    // This count is not one of the six factors, so it still shows the file's value.
    EXPECT_EQ(c->outerIterations, 2) << "the file was read";
    EXPECT_FLOAT_EQ(c->angleBlend, 0.2f);
    EXPECT_FLOAT_EQ(c->velocityKeep, 1.0f);
    EXPECT_FLOAT_EQ(c->sideStiffness, 1.0f);
    EXPECT_FLOAT_EQ(c->collisionMargin, 0.5f);
    EXPECT_FLOAT_EQ(c->parentPull, 3.0f);
    EXPECT_FLOAT_EQ(c->pushOut, 1.0f);
}

TEST_F(Et0044Test, AFormOutsideTheTableOrWithoutItsModelIsNotMade)
{
    // Shows that the pack can make a display, so the nulls below come from the form asked for.
    EXPECT_NE(Display(0), nullptr);
    EXPECT_EQ(Display(11), nullptr);
    EXPECT_EQ(Display(-1), nullptr);
    EXPECT_EQ(Display(3), nullptr) << "wp004e.wmb is not in the pack";
}

} // namespace et0044_test
