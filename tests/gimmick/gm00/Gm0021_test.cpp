// The cars gm0021, gm0022 and bm0022: bm0022's two damage stages by half
// each strike's power (a first strike of 2000 or more pins it intact), the
// other two only rocking, attack 403's explosion without an attack volume,
// the boarding's delayed explosion when the player leaves, the drive-off's
// attack paused after a hit and its probe at time scale 0, the hit
// reactions only with "gm7000.dat", the boarding offer and the actions
// outside the table.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"
#include "SmallGimmickWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm0021.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/Player.h"
#include "state/TimeScale.h"

#include <cmath>
#include <string>

namespace {

// The tests make one of three cars from the same class, strike it, board it or drive it off, and
// read its stage, cues and counters after whole frames. MakeCar builds a model whose three meshes
// stand for the damage stages, and ShownStage reads back which of them is visible. Strike writes a
// hit into the car's first volume and runs the frame that takes it, so later frame counts start
// after that frame. The player, the file registry and the time scale channels are shared with the
// code under test, and TearDown gives them back.
struct Gm0021Test : GimmickFixture {
    cGimmickTestPlayer player;
    fixtures::Bytes companionPack;
    bool companionAdded = false;
    bool ownsRegistry = false;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        // Create gives 1 when this call made the registry. If one already existed, it belongs to
        // someone else and TearDown must leave it standing.
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f);
        player.UpdateMatrices();
        player.timeScale = 1.0f;
        gPlayer = &player;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        // The pack is removed by the address it was added with, so companionPack must not be
        // resized or reassigned in between. This comes before Destroy, while the registry still
        // exists.
        if (companionAdded)
            FileRegistry::Remove(companionPack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        for (int c : {1, 3})
            TimeScaleManager::ResetChannelValue(c);
        TimeScaleManager::RecomputeGroups();
        GimmickFixture::TearDown();
    }
    // "gm7000.dat" with the two hit reactions of 10 frames.
    void AddCompanionPack()
    {
        companionPack = fixtures::BuildDat({{"gm0022_010.mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(10, 0))},
                                            {"gm0022_011.mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(10, 0))}});
        // The result is kept before the assert, so TearDown removes the pack only if it was really
        // added.
        companionAdded =
            FileRegistry::Add(companionPack.data(), static_cast<std::uint32_t>(companionPack.size()), "gm7000.dat") == 1;
        ASSERT_TRUE(companionAdded);
    }
    // The three-bone model with the intact, damaged and wrecked meshes.
    void GiveCarModel(cObj& o)
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        m.meshes[0].name = "car_B00_body";
        // The copies take over the first mesh's geometry and differ in name alone. Their order
        // matters to the tests: index 0 is intact, 1 damaged and 2 wrecked, the same numbers as
        // the stages.
        m.meshes.push_back(m.meshes[0]);
        m.meshes[1].name = "car_A00_body";
        m.meshes.push_back(m.meshes[0]);
        m.meshes[2].name = "car_A01_body";
        // The car's pack is set from a raw pointer, so the bytes are stored in the fixture's packs
        // and outlive this function.
        packs.push_back(fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(m).bytes, false},
                                            {"m", "wtb", bank.bytes, false}}));
        o.ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    }
    gm0021* MakeCar(std::uint32_t id, int variant = 0)
    {
        auto* g = Make<gm0021>(id);
        if (g == nullptr)
            return nullptr;
        GiveCarModel(*g);
        // The variant has to be set before Init, which picks the starting hit points and stage
        // from it.
        g->variant = variant;
        g->Activate();
        return g->Init() == 1 ? g : nullptr;
    }
    static void Frame(gm0021& g)
    {
        g.PreUpdate();
        g.Update();
        g.PostUpdate();
    }
    static void Strike(gm0021& g, int type, int power)
    {
        // The type selects the cue or the special case, and the power sets the damage, halved
        // where the car takes any.
        g.Volume(0)->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 1.0f, 1.0f));
        Frame(g);
    }
    static bool Shown(const gm0021& g, int mesh)
    {
        const cModelMesh* m = g.GetMesh(mesh);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
    static int ShownStage(const gm0021& g)
    {
        // The lowest visible mesh wins, and -1 means that none is shown. A missing mesh counts as
        // hidden.
        return Shown(g, 0) ? 0 : Shown(g, 1) ? 1 : Shown(g, 2) ? 2 : -1;
    }
    static void Scale(int channel, float value)
    {
        TimeScaleManager::SetChannelValue(channel, value);
        TimeScaleManager::RecomputeGroups();
    }
};

TEST_F(Gm0021Test, InitWithoutAModelGivesZeroAndTheVariantsStartAtTheirStage)
{
    auto* bare = Make<gm0021>(gm0021::kBm0022Id);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0);
    struct Case {
        int variant;
        int hp;
        int stage;
    };
    // The later variants start where damage would have brought the car: 500 points is already the
    // damaged stage, and 1 point the wrecked one.
    for (const Case c : {Case{0, 1000, 0}, Case{1, 500, 1}, Case{2, 1, 2}}) {
        SCOPED_TRACE(c.variant);
        gm0021* g = MakeCar(gm0021::kBm0022Id, c.variant);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->hp, c.hp);
        EXPECT_EQ(g->stage, c.stage);
        EXPECT_EQ(ShownStage(*g), c.stage);
        EXPECT_EQ(g->dropItem, 0x90010);
        EXPECT_EQ(g->Volume(0)->radius, 1.4f);
        EXPECT_EQ(g->Volume(1)->radius, 1.4f);
    }
}

TEST_F(Gm0021Test, Bm0022TurnsDamagedAt500OrFewerThenWreckedAndDamageNeverDestroysIt)
{
    Hw::cDebugCapture log;
    gm0021* g = MakeCar(gm0021::kBm0022Id);
    ASSERT_NE(g, nullptr);
    // 998 costs 499 points and leaves 501, one above the limit. The next strike of 2 costs one
    // more and reaches 500, which already counts as damaged.
    Strike(*g, 20, 998);
    EXPECT_EQ(g->hp, 501) << "half the power";
    EXPECT_EQ(g->stage, gm0021::kIntact);
    Strike(*g, 20, 2);
    EXPECT_EQ(g->hp, 500);
    EXPECT_EQ(g->stage, gm0021::kDamaged);
    EXPECT_EQ(ShownStage(*g), 1);
    EXPECT_EQ(g->lastCue, 10);
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[bm0022] stage 1"), 1);
    // Half of 1000 takes all 500 remaining points, but the car is held at 1 and becomes wrecked.
    Strike(*g, 20, 1000);
    EXPECT_EQ(g->stage, gm0021::kWrecked);
    EXPECT_EQ(ShownStage(*g), 2);
    EXPECT_EQ(g->hp, 1) << "kept at one point";
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[bm0022] stage 2"), 1);
    Strike(*g, 20, 1000);
    EXPECT_EQ(g->hp, 1);
    EXPECT_EQ(g->IsActive(), 1) << "it never goes away";
    // The count is still 1, so a further strike on a wrecked car does not enter the stage again.
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[bm0022] stage 2"), 1);
}

TEST_F(Gm0021Test, AFirstStrikeOf2000OrMorePinsBm0022Intact)
{
    gm0021* g = MakeCar(gm0021::kBm0022Id);
    ASSERT_NE(g, nullptr);
    // Half of 2000 is the full 1000 points, so this strike goes from full to the floor of 1 and
    // leaves the stage alone. The strikes that follow, small or large, no longer change it.
    Strike(*g, 20, 2000);
    EXPECT_EQ(g->hp, 1);
    EXPECT_EQ(g->stage, gm0021::kIntact);
    for (int power : {2, 400, 3000}) {
        Strike(*g, 20, power);
        EXPECT_EQ(g->stage, gm0021::kIntact) << power;
        EXPECT_EQ(ShownStage(*g), 0);
        EXPECT_EQ(g->hp, 1);
    }
}

TEST_F(Gm0021Test, StrikeCuesByAttackAndTheOtherCarsOnlyRock)
{
    struct Case {
        int type;
        int cue;
    };
    for (const Case c : {Case{0, 3}, Case{7, 3}, Case{113, 5}, Case{114, 5}, Case{8, 2}}) {
        gm0021* g = MakeCar(gm0021::kBm0022Id);
        ASSERT_NE(g, nullptr);
        // A power of 2 costs a single point, so the car stays intact and the stage cue 10 cannot
        // replace the strike's own cue.
        Strike(*g, c.type, 2);
        EXPECT_EQ(g->lastCue, c.cue) << c.type;
    }
    for (std::uint32_t id : {gm0021::kId, gm0021::kGm0022Id}) {
        SCOPED_TRACE(id);
        gm0021* g = MakeCar(id);
        ASSERT_NE(g, nullptr);
        // Half of 5000 would be more than the whole 1000 points, so unchanged hit points show that
        // these two cars take no damage from it.
        Strike(*g, 20, 5000);
        EXPECT_EQ(g->hp, 1000);
        EXPECT_EQ(g->stage, gm0021::kIntact);
        EXPECT_EQ(g->lastCue, -1) << "no cue";
        EXPECT_EQ(g->action, gm0021::kActionStanding);
        EXPECT_EQ(g->step, 0) << "the reaction step runs out at once without gm7000.dat";
        EXPECT_EQ(g->reactions, 0);
    }
}

TEST_F(Gm0021Test, WithGm7000sPackAStrikePlaysAHitReaction)
{
    AddCompanionPack();
    gm0021* g = MakeCar(gm0021::kGm0022Id);
    ASSERT_NE(g, nullptr);
    Strike(*g, 20, 5);
    EXPECT_EQ(g->reactions, 1);
    EXPECT_EQ(g->step, 3) << "rocking";
    // The motion lasts 10 frames, so 12 leave some room. The loop stops as soon as the car leaves
    // the rocking step.
    for (int f = 0; f < 12 && g->step == 3; ++f)
        Frame(*g);
    EXPECT_EQ(g->step, 0);
}

TEST_F(Gm0021Test, Attack403ExplodesAtOnceWithoutAnAttackVolume)
{
    for (std::uint32_t id : {gm0021::kId, gm0021::kBm0022Id}) {
        SCOPED_TRACE(id);
        gm0021* g = MakeCar(id);
        ASSERT_NE(g, nullptr);
        // A power of 1 could not use up the 1000 points, so the attack type alone destroys the
        // car. This holds for bm0022 too, which ordinary strikes leave at 1 point.
        Strike(*g, gm0021::kDestroyingAttack, 1);
        EXPECT_EQ(g->hp, 0);
        EXPECT_EQ(g->action, gm0021::kActionExplode);
        EXPECT_EQ(g->blasts, 1);
        EXPECT_EQ(g->Attack()->radius, 0.0f) << "parameter 1: no attack volume";
        EXPECT_EQ(g->itemDropped, 1u);
        int gone = -1;
        for (int f = 1; f <= 20 && gone < 0; ++f) {
            Frame(*g);
            if (g->IsActive() == 0)
                gone = f;
        }
        // The count starts after the frame run by Strike, which already set off the blast. The
        // time scale is 1 here; at half speed the delayed explosion below takes 10 frames to go.
        EXPECT_EQ(gone, 5);
        EXPECT_EQ(g->action, gm0021::kActionGone);
        Strike(*g, 20, 10);
        EXPECT_EQ(g->blasts, 1) << "no hit points: no more strikes";
    }
}

TEST_F(Gm0021Test, APlayerWhoLeavesDuringTheBoardingGivesTheDelayedExplosion)
{
    gm0021* g = MakeCar(gm0021::kId);
    ASSERT_NE(g, nullptr);
    // The player is made the rider before boarding, because the car checks this link and turns to
    // the delayed explosion once it is gone.
    player.riddenObject = g;
    g->Board();
    EXPECT_EQ(g->hp, 0);
    EXPECT_EQ(g->subCollisionOff, 1);
    Frame(*g);
    Frame(*g);
    ASSERT_EQ(g->action, gm0021::kActionDrive);
    player.riddenObject = nullptr;
    Frame(*g);
    ASSERT_EQ(g->action, gm0021::kActionDelayed);
    // Slowing time now tells the two counters apart: a scaled delay would pass 32 frames by far,
    // while the five-frame fade doubles to 10.
    Scale(3, 0.5f);
    int blast = -1;
    for (int f = 1; f <= 60 && blast < 0; ++f) {
        Frame(*g);
        if (g->blasts > 0)
            blast = f;
    }
    EXPECT_EQ(blast, 32) << "30 frames, not time-scaled";
    EXPECT_EQ(g->Attack()->radius, gm0021::kBlastRadius);
    int gone = -1;
    for (int f = 1; f <= 40 && gone < 0; ++f) {
        Frame(*g);
        if (g->IsActive() == 0)
            gone = f;
    }
    EXPECT_EQ(gone, 10) << "the fade is time-scaled";
}

TEST_F(Gm0021Test, TheDriveOffsAttackPausesAfterAHitUntilTheFifthFrameAndAStillFrameSkipsTheProbe)
{
    gm0021* g = MakeCar(gm0021::kBm0022Id);
    ASSERT_NE(g, nullptr);
    g->DriveOff();
    for (int f = 0; f < 5 && g->step != 3; ++f)
        Frame(*g);
    ASSERT_EQ(g->step, 3);
    Frame(*g);
    // The counter moves in frames where the attack is set, so a frame that leaves it unchanged is
    // a paused one.
    const int before = g->attackFrames;
    EXPECT_GT(before, 0);
    g->Attack()->hit.store(1);
    int paused = 0;
    for (int f = 0; f < 8; ++f) {
        const int n = g->attackFrames;
        Frame(*g);
        // The flag is cleared after each frame so that the pause is measured from one hit. Of the
        // eight frames, four stand still and four count again.
        g->Attack()->hit.store(0);
        paused += g->attackFrames == n ? 1 : 0;
    }
    EXPECT_EQ(paused, 4) << "set again in the fifth frame after the hit";
    g->Attack()->hit.store(1);
    Frame(*g);
    EXPECT_EQ(g->Attack()->hit.load(), 0) << "the hit is taken once";
    Scale(3, 0.0f);
    // Earlier frames may have skipped a probe as well, so the test compares with the count just
    // before the still frame.
    const int skipped = g->probesSkipped;
    Frame(*g);
    EXPECT_EQ(g->probesSkipped, skipped + 1);
    // A frame without movement has no direction, and normalizing a zero vector could put NaN into
    // the position.
    EXPECT_FALSE(std::isnan(g->Position().z));
    EXPECT_EQ(g->step, 3);
}

TEST_F(Gm0021Test, TheBoardingIsOfferedWithinFourAndAHalfLevelAndUpright)
{
    struct Case {
        float x, y, z;
        bool offered;
    };
    // Both limits are inclusive: a distance of 4.5 is offered and 4.51 is not, and a height of 1.0
    // is offered and 1.01 is not.
    const Case cases[] = {{0.0f, 0.0f, 4.5f, true}, {0.0f, 0.0f, 4.51f, false}, {0.0f, 1.0f, 1.0f, true},
                          {0.0f, 1.01f, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        gm0021* g = MakeCar(gm0021::kId);
        ASSERT_NE(g, nullptr);
        player.Position() = D3DXVECTOR4(c.x, c.y, c.z, 1.0f);
        player.UpdateMatrices();
        // Cleared for every car, so an offer from the case before cannot pass for this one.
        player.fieldOffers = 0;
        Frame(*g);
        EXPECT_EQ(player.fieldOffers, c.offered ? 1 : 0);
        if (c.offered) {
            EXPECT_EQ(player.lastFieldAction, gm0021::kOfferedAction);
        }
    }
}

TEST_F(Gm0021Test, ActionsOutsideTheTableRunTheStanding)
{
    for (int a : {7, 12, -1}) {
        gm0021* g = MakeCar(gm0021::kId);
        ASSERT_NE(g, nullptr);
        g->SetAction(0, a, 0, 0);
        Frame(*g);
        EXPECT_EQ(g->action, gm0021::kActionStanding) << a;
        // Step 1 means that the standing's first step ran in this same frame, so a bad action
        // number costs no frame.
        EXPECT_EQ(g->step, 1) << a;
    }
}

} // namespace
