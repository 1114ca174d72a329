// The breakable pillar gm0050 and its fallen piece gm0051: the fall
// direction by the relative hit angle (beyond 135 degrees either way the
// back fall, motion 002) or fixed by the placement (1-4), action 277's
// damage without a spark, exactly one piece per break, the piece's fall
// motion by its parameter and its lying still at the end; the demo's falls
// turn the piece about x (000, 002) and z (001, 003).

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"
#include "RegisteredPacks.h"

#include "demodata/DemoGm00c0.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm0050.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/Player.h"

#include <cmath>
#include <string>

namespace {

// Stands up pillars and pieces on small packs built in memory, strikes the pillars by writing a
// hit into their hit volume and running one frame, then reads back the chosen direction, health,
// spark and shown mesh. The pillar side turns a hit's position into a direction number from 0 to
// 3, and the piece side takes such a number as its variant and turns it into a fall motion. The
// hits are placed around the origin, where the pillars are expected to stand.
constexpr float kDeg = 3.14159265f / 180.0f;

struct Gm0050Test : GimmickFixture {
    cGimmickTestPlayer player;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        // The global player pointer refers to this fixture's own member, so TearDown clears it
        // before the fixture goes.
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f);
        gPlayer = &player;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        GimmickFixture::TearDown();
    }
    // Mesh 0 is the intact pillar and mesh 1, a copy of it, the broken one; the break test tells
    // them apart by which is shown. The built bytes stay in packs because ownPack is given only a
    // pointer and a size.
    void GiveTwoMeshModel(cObj& o, int frames = 0)
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        m.meshes.push_back(m.meshes[0]);
        m.meshes[1].name = "broken";
        std::vector<fixtures::DatMember> files = {{"m", "wmb", fixtures::WriteWmb(m).bytes, false},
                                                  {"m", "wtb", bank.bytes, false}};
        packs.push_back(fixtures::BuildDat(files));
        o.ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        static_cast<void>(frames);
    }
    // The variant is set before Init, the yaw after it. The rotation and matrices are therefore
    // rebuilt here, so that the pillar is already turned when the first hit arrives.
    gm0050* MakePillar(int variant = 0, float yaw = 0.0f)
    {
        auto* g = Make<gm0050>(gm0050::kId);
        if (g == nullptr)
            return nullptr;
        GiveTwoMeshModel(*g);
        g->variant = variant;
        if (g->Init() != 1)
            return nullptr;
        g->Angles().y = yaw;
        g->UpdateRotationMatrix();
        g->UpdateMatrices();
        return g;
    }
    static void Frame(gm0050& g)
    {
        g.PreUpdate();
        g.Update();
        g.PostUpdate();
    }
    // A hit from the heading (world radians) at the pillar's mid height.
    static void StrikeFrom(gm0050& g, float heading, int type, int power)
    {
        // Heading 0 lies on +z and 90 degrees on +x, which gives the point (0.7, 4, 0). The hit's
        // direction vector is the same for every heading, so only the contact point can decide the
        // relative angle.
        const D3DXVECTOR4 at(std::sin(heading) * 0.7f, 4.0f, std::cos(heading) * 0.7f, 1.0f);
        g.HitVolume()->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), at);
        Frame(g);
    }
    // A mesh that does not exist counts as not shown.
    static bool Shown(const gm0050& g, int mesh)
    {
        const cModelMesh* m = g.GetMesh(mesh);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
};

TEST_F(Gm0050Test, InitWithoutAModelGivesZeroAndPlacedItStandsIntact)
{
    auto* bare = Make<gm0050>(gm0050::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0);
    auto* bareRock = Make<gm0051>(gm0051::kId);
    ASSERT_NE(bareRock, nullptr);
    EXPECT_EQ(bareRock->Init(), 0);
    gm0050* g = MakePillar();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->hp, gm0050::kMaxHp);
    Frame(*g);
    EXPECT_TRUE(Shown(*g, 0));
    EXPECT_FALSE(Shown(*g, 1));
}

TEST_F(Gm0050Test, TheRelativeHitAngleChoosesTheFallAndBeyond135DegreesEitherWayIsTheBackFall)
{
    struct Case {
        float yawDeg, headingDeg;
        int direction;
    };
    // The relative angle is heading less yaw, wrapped to within 180 degrees. Yaw -170 with heading
    // 170 gives 340, which wraps to -20 and so direction 0; yaw 170 with heading 10 gives -160,
    // which is past 135 and so 2. Without the wrap, the cases across the 180 degree seam would
    // come out as back falls.
    const Case cases[] = {
        {0, 0, 0},      {0, 40, 0},     {0, -40, 0},    {0, 90, 1},    {0, -90, 3},     {0, 140, 2},
        {0, -140, 2},   {0, 180, 2},    {90, 180, 1},   {90, 0, 3},    {-170, 170, 0},  {170, -170, 0},
        {170, 10, 2},   {45, -135, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yawDeg << " heading " << c.headingDeg);
        gm0050* g = MakePillar(0, c.yawDeg * kDeg);
        ASSERT_NE(g, nullptr);
        Frame(*g);
        StrikeFrom(*g, c.headingDeg * kDeg, 20, 10);
        // The small slack lets a hit from straight behind round to just over pi.
        EXPECT_LE(std::fabs(g->lastHit.relativeAngle), 3.14159265f + 1e-5f) << "signed and wrapped";
        EXPECT_FLOAT_EQ(g->lastHit.relativeAngleAbs, std::fabs(g->lastHit.relativeAngle));
        EXPECT_EQ(g->FallDirection(), c.direction);
    }
}

TEST_F(Gm0050Test, APlacedParameterOneToFourFixesTheDirectionWhateverTheHit)
{
    struct Case {
        int variant;
        int direction; // -1: by the hit (a back hit: 2)
    };
    // Parameters 1 to 4 give the direction one lower, and anything outside that range leaves it to
    // the hit. The hit from behind gives 2 by itself, so parameter 3 agrees with it either way,
    // and 1, 2 and 4 show that the placement wins.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{0, -1}, Case{5, -1}, Case{-1, -1}}) {
        SCOPED_TRACE(testing::Message() << "parameter " << c.variant);
        gm0050* g = MakePillar(c.variant);
        ASSERT_NE(g, nullptr);
        StrikeFrom(*g, 180.0f * kDeg, 20, 10);
        EXPECT_EQ(g->FallDirection(), c.direction >= 0 ? c.direction : 2);
    }
}

TEST_F(Gm0050Test, SparksByActionAnd277HurtsWithoutOne)
{
    struct Case {
        int action;
        int effect;
        float roll; // 99: random
    };
    // The first three actions turn the spark a quarter turn back, and 66 and 67 roll at random, so
    // 99 only marks a roll that is not compared. Actions without an entry of their own get effect
    // 12, and -1 means no spark.
    const Case cases[] = {{47, 13, -1.5708f}, {112, 13, -1.5708f}, {234, 13, -1.5708f}, {63, 13, 0.0f},
                          {77, 13, 0.0f},     {235, 13, 0.0f},     {66, 13, 99.0f},     {67, 13, 99.0f},
                          {0, 12, 0.0f},      {113, 12, 0.0f},     {277, -1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const gm0050::cSpark s = gm0050::SparkOf(c.action);
        EXPECT_EQ(s.effect, c.effect);
        if (c.roll != 99.0f) {
            EXPECT_FLOAT_EQ(s.roll, c.roll);
        }
    }
    gm0050* g = MakePillar();
    ASSERT_NE(g, nullptr);
    StrikeFrom(*g, 0.0f, gm0050::kNoSparkAction, 120);
    EXPECT_EQ(g->hp, gm0050::kMaxHp - 120);
    EXPECT_EQ(g->lastSpark, -1);
    // An ordinary hit afterwards shows that lastSpark is written by hits, so the -1 above was not
    // a value that never changes.
    StrikeFrom(*g, 0.0f, 20, 10);
    EXPECT_EQ(g->lastSpark, gm0050::kSparkPlain);
}

TEST_F(Gm0050Test, ItBreaksOnceAndMakesExactlyOnePiece)
{
    gm0050* g = MakePillar();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    // Capturing starts before the breaking hit, since the piece's line is logged during that
    // frame.
    Hw::cDebugCapture log;
    // 499 damage leaves the pillar standing and 5 more break it, so the break comes when health
    // runs out and not at the first heavy hit.
    StrikeFrom(*g, 140.0f * kDeg, 20, 499);
    EXPECT_EQ(g->action, gm0050::kActionIntact);
    StrikeFrom(*g, 140.0f * kDeg, 20, 5);
    EXPECT_EQ(g->hp, 0);
    EXPECT_EQ(g->action, gm0050::kActionBroken);
    EXPECT_FALSE(Shown(*g, 0));
    EXPECT_TRUE(Shown(*g, 1));
    // The broken pillar goes on being hit from the front, which must neither make a second piece
    // nor bring the intact mesh back into play.
    for (int f = 0; f < 10; ++f)
        StrikeFrom(*g, 0.0f, 20, 100);
    EXPECT_EQ(g->piecesMade, 1);
    EXPECT_TRUE(log.Contains("[gm0050] broken: piece falls 2")) << log.Text();
}

TEST_F(Gm0050Test, ThePieceFallsOnTheMotionOfItsParameterThenLiesStill)
{
    struct Case {
        int parameter;
        int motion;
    };
    // Parameters 0 to 3 pick the motion of the same number; 4 and -1 lie outside and fall back to
    // motion 0.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.parameter);
        auto* p = Make<gm0051>(gm0051::kId);
        ASSERT_NE(p, nullptr);
        // Its fall motions in its own pack under their names.
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        // Only a model and its textures go in, with no motion file, so the choice of motion can be
        // checked without a fall being played.
        std::vector<fixtures::DatMember> files = {{"gm0051.wmb", "wmb", fixtures::WriteWmb(m).bytes},
                                                  {"gm0051.wtb", "wtb", bank.bytes}};
        packs.push_back(fixtures::BuildDat(files));
        p->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        p->variant = c.parameter;
        ASSERT_EQ(p->Init(), 1);
        // A fresh capture for each case, so a line logged for an earlier parameter cannot satisfy
        // this one.
        Hw::cDebugCapture log;
        // The first update picks the motion and logs it; the second finds nothing to play and goes
        // to step 2.
        p->Update();
        EXPECT_EQ(p->fallMotion, c.motion);
        char line[48];
        std::snprintf(line, sizeof line, "[gm0051] falls on motion %03d", c.motion);
        EXPECT_TRUE(log.Contains(line)) << log.Text();
        p->Update();
        EXPECT_EQ(p->step, 2) << "without the motion it lies at once";
        p->SetAction(0, 7, 0, 0);
        p->Update();
        EXPECT_EQ(p->action, gm0051::kActionFall) << "outside the table: the fall";
    }
}

TEST_F(Gm0050Test, TheDemosFallMotionsTurnThePieceAboutXOrZ)
{
    cRegisteredPacks files{{{"gm0051.dat", demodata::Gm0051Pack()}}};
    files.Add(&env.heap);
    struct Case {
        int parameter;
        // The pivot's up axis at the end: its x and z (about 0.99 = sin 1.45).
        float upX, upZ;
    };
    // Motions 0 and 2 tip the up axis towards +z and -z, motions 1 and 3 towards +x and -x, so
    // each pair shares an axis of turn and differs in sign.
    for (const Case c : {Case{0, 0.0f, 1.0f}, Case{1, 1.0f, 0.0f}, Case{2, 0.0f, -1.0f}, Case{3, -1.0f, 0.0f}}) {
        SCOPED_TRACE(c.parameter);
        auto* p = Make<gm0051>(gm0051::kId);
        ASSERT_NE(p, nullptr);
        fixtures::Bytes& pack = files.packs[0].second;
        p->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        p->variant = c.parameter;
        ASSERT_EQ(p->Init(), 1);
        // Ends as soon as the piece lies; the 5 spare frames keep a piece that never lies from
        // looping on, and the check on step 2 then fails.
        for (int f = 0; f < demodata::kGm0051FallFrames + 5 && p->step != 2; ++f) {
            p->Update();
            p->PostUpdate();
        }
        EXPECT_EQ(p->step, 2) << "it lies";
        const cModelNode* pivot = p->GetBone(1);
        ASSERT_NE(pivot, nullptr);
        // The second row of the world matrix is the pivot's up axis. Turned by 1.45 radians, about
        // 83 degrees, it keeps cos 1.45 = 0.12 of its height, and the remaining 0.99 goes wholly
        // into x or z.
        EXPECT_NEAR(std::fabs(pivot->world._22), std::cos(1.45f), 0.05f);
        EXPECT_NEAR(pivot->world._21, c.upX * std::sin(1.45f), 0.05f);
        EXPECT_NEAR(pivot->world._23, c.upZ * std::sin(1.45f), 0.05f);
    }
    files.Remove();
}

} // namespace
