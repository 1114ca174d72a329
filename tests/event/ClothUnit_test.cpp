// The cloth unit inside a Module on a player wearing a chain cloth: joint
// angles from the latest reached record (again after a rewind through the
// actor's cloth reset), the joint-angle blend, the global wind only while a
// reached wind record sets it, and the costume's wind block selectors.

#include "GameRecorder.h"

#include "event/units/ClothUnit.h"
#include "fixtures/ClothWriter.h"
#include "fixtures/motion/ClothChainModel.h"
#include "model/GlobalClothWind.h"
#include "model/cCloth.h"

#include <cmath>
#include <numbers>

using namespace unittest;

namespace {

namespace wl = ClothUnitLayout;
// Builds small command bodies, plays them on one cloth track of a 60-frame event and reads the
// live cloth points or the global wind record back. PlayCloth wraps the bodies from Joints, Blend,
// Wind and Reset with a player actor and starts the Module; the cloth itself reaches the unit
// through services.cloth, which SetUp fills first. The two selector tests need no Module and call
// the wind block code directly.
constexpr int kClothSlot = 6;
constexpr std::int32_t kPlayer = 0x10000;
constexpr float kClothPi = std::numbers::pi_v<float>;

// The body lists pairs of eight bytes, a joint number followed by its angle in degrees. Unused
// pairs get joint -1, because 0 could be a real joint.
Body Joints(std::int32_t joint, float degrees)
{
    Body b(wl::kRecordBytes);
    b.Put(wl::kCommand, std::int32_t(wl::kJointAngles)).Put(wl::kPart, std::int32_t(0));
    for (int k = 0; k < wl::kJointPairs; ++k)
        b.Put(wl::kJoints + 8 * k, std::int32_t(k == 0 ? joint : -1));
    b.Put(wl::kJoints + 4, degrees);
    return b;
}

// Names part 0 in the part list and fills the other entries with -1, so the blend reaches the one
// cloth part the fixture registers.
Body Blend(float value)
{
    Body b(wl::kRecordBytes);
    b.Put(wl::kCommand, std::int32_t(wl::kPartParams)).Put(wl::kBlendOn, std::int32_t(1)).Put(wl::kBlend, value);
    for (int k = 0; k < wl::kListed; ++k)
        b.Put(wl::kParts + 4 * k, std::int32_t(k == 0 ? 0 : -1));
    return b;
}

// The three blocks carry different strengths (0.1, 0.2, 0.3), so a test can tell from the strength
// alone which block was chosen.
Body Wind(std::int32_t selector1, std::int32_t selector2)
{
    Body b(wl::kRecordBytes);
    b.Put(wl::kCommand, std::int32_t(wl::kWind)).Put(wl::kWindMode, std::int32_t(wl::kWindGlobal));
    b.Put(wl::kBlock, 0.1f).Put(wl::kBlock1, 0.2f).Put(wl::kBlock2, 0.3f);
    b.Put(wl::kSelector1, selector1).Put(wl::kSelector2, selector2);
    return b;
}

// A reset body stores a bit mask in kPart, the same field in which Joints stores a part number.
Body Reset(std::int32_t bits)
{
    Body b(wl::kRecordBytes);
    b.Put(wl::kCommand, std::int32_t(wl::kReset)).Put(wl::kPart, bits);
    return b;
}

class ClothUnitTest : public GameUnitTest {
protected:
    // Members are destroyed in reverse order, so the model, bank and cloth bytes declared here
    // outlive cloth; the loaders receive plain pointers into them.
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb;
    fixtures::Bytes clp;
    cCloth cloth;
    actortest::cActorProbe* body = nullptr;

    void SetUp() override
    {
        GameUnitTest::SetUp();
        wmb = fixtures::WriteWmb(fixtures::ClothChainModel(1, 3));
        body = Make(actortest::kOther);
        body->buildContext = &ObjManager::BuildContext();
        ASSERT_NE(body->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size()), 0);
        body->UpdateMatrices();
        fixtures::ClpSpec spec = fixtures::ChainCloth(1, 3);
        // A rest angle of 0.5 differs from all the angles the records set, so a point that was
        // left alone or restored can be recognised.
        for (fixtures::ClpPoint& p : spec.points)
            p.maxAngle = 0.5f;
        clp = fixtures::WriteClp(spec);
        ASSERT_EQ(cloth.LoadClp(clp.data(), clp.size(), body, nullptr, 0.5f), 1);
        ASSERT_EQ(cloth.GetPointCount(), 3);
        SceneManager::SetPlayerObject(body);
        services.cloth = &cloth;
        services.clothParts = 1;
        GlobalClothWind() = GlobalClothWindRecord{};
    }
    void TearDown() override
    {
        GameUnitTest::TearDown();
        cloth.Release();
        // The wind record is global, so it is cleared on both sides of a test and no wind carries
        // over into the next one.
        GlobalClothWind() = GlobalClothWindRecord{};
    }
    void PlayCloth(std::vector<fixtures::EventRecordSpec> records)
    {
        fixtures::EventSpec spec = eventtest::CutsOfLength({60});
        spec.hasActors = true;
        fixtures::EventActorSpec a = actortest::Actor(kPlayer);
        a.cuts = {{actortest::Take(eventtest::Motion(60))}};
        spec.actors = {a};
        fixtures::EventTrackSpec track;
        track.slot = kClothSlot;
        track.records = std::move(records);
        spec.tracks = {track};
        Play(spec);
    }
    float Angle(int i) const { return cloth.GetPoints()[i].maxAngle; }
};

TEST_F(ClothUnitTest, JointAnglesFollowTheLatestReachedRecordAndARewind)
{
    const std::int32_t joint = fixtures::ChainBone(0, 1, 3);
    PlayCloth({Rec(kPlayer, 0, 5, Joints(joint, 45.0f)), Rec(kPlayer, 0, 10, Joints(joint, 90.0f))});
    PlayTo(0, 4);
    EXPECT_FLOAT_EQ(Angle(1), 0.5f);
    PlayTo(0, 5);
    EXPECT_FLOAT_EQ(Angle(1), kClothPi / 4);
    // Both records are reached by frame 12 and the later one wins: 90 degrees become pi / 2
    // radians.
    PlayTo(0, 12);
    EXPECT_FLOAT_EQ(Angle(1), kClothPi / 2);
    EXPECT_FLOAT_EQ(Angle(0), 0.5f) << "other joints keep their angle";
    module.Env().RequestSetPosition(0, 7.0f);
    Frame();
    EXPECT_FLOAT_EQ(Angle(1), kClothPi / 4) << "the earlier record again";
    // Frame 1 lies before both records, so no record supplies an angle and the 0.5 has to come
    // from the reset. Two frames are run before the check.
    module.Env().RequestSetPosition(0, 1.0f);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(Angle(1), 0.5f) << "the cloth reset restores the rest angle";
}

TEST_F(ClothUnitTest, ABlendOfMinus1FoldsTheAnglesAndPlus1TurnsThemFull)
{
    // The sign picks the target and the size is the weight. For 0.5 the rest angle 0.5 moves
    // halfway to 2 pi: 0.5 * 0.5 + 0.5 * 2 pi = 0.25 + pi.
    for (const auto& [b, want] : {std::pair{-1.0f, 0.0f}, std::pair{1.0f, 2.0f * kClothPi}, std::pair{0.5f, 0.25f + kClothPi}}) {
        SCOPED_TRACE(b);
        PlayCloth({Rec(kPlayer, 0, 2, Blend(b))});
        PlayTo(0, 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(Angle(i), want);
        module.Stop();
        // The next value's expected result counts on a rest angle of 0.5, so the folded or full
        // angles of this round must not remain.
        cloth.ResetPointParameters();
    }
}

TEST_F(ClothUnitTest, TheGlobalWindLastsWhileAReachedRecordSetsIt)
{
    PlayCloth({Rec(kPlayer, 0, 5, Wind(0, 0)), Rec(kPlayer, 0, 10, Reset(1))});
    PlayTo(0, 4);
    EXPECT_EQ(GlobalClothWind().active, 0u);
    PlayTo(0, 6);
    EXPECT_EQ(GlobalClothWind().active, 1u);
    EXPECT_FLOAT_EQ(GlobalClothWind().strength, 0.1f);
    PlayTo(0, 10);
    EXPECT_EQ(GlobalClothWind().active, 0u) << "a reset record with bit 0 turns it off";
    // Frame 2 is before the wind record at 5 as well as the reset at 10, so the wind must stay off
    // without any help from the reset.
    module.Env().RequestSetPosition(0, 2.0f);
    Frame();
    EXPECT_EQ(GlobalClothWind().active, 0u) << "no reached wind record";
    PlayToEnd();
    EXPECT_EQ(GlobalClothWind().active, 0u);
}

// Selector 0x84 is tested before 0x64: with both matching, its block wins.
TEST(ClothWindSelectors, TheSecondSelectorOverridesTheFirst)
{
    struct Case {
        std::int32_t selector1, selector2;
        int costume;
        float strength;
    };
    // The rows show that selector value 1 matches costumes 5 and 13, while 2 matches 5 but not 13.
    // So {1, 2, 13} falls to the first selector's block, 0.2, and {1, 1, 0} matches neither and
    // keeps the base block, 0.1.
    const Case cases[] = {{1, 1, 5, 0.3f}, {1, 1, 13, 0.3f}, {1, 2, 13, 0.2f}, {3, 2, 5, 0.3f}, {2, 3, 5, 0.2f},
                          {1, 1, 0, 0.1f}, {4, 0, 5, 0.1f}};
    for (const Case& c : cases) {
        // Packs the row into one number for the failure message: selectors 1 and 2 with costume 13
        // give 1312.
        SCOPED_TRACE(c.costume * 100 + c.selector1 * 10 + c.selector2);
        std::uint8_t record[wl::kRecordBytes] = {};
        const Body body = Wind(c.selector1, c.selector2);
        std::memcpy(record + 32, body.bytes.data(), body.bytes.size());
        const std::uint8_t* block = ClothUnit::SelectWindBlock(record, c.costume);
        EXPECT_FLOAT_EQ(ClothWindBlock::Read(block).strength, c.strength);
    }
}

TEST(ClothWindSelectors, BlockDirectionsTurnByPitchThenYaw)
{
    // The last two values are pitch and yaw in degrees. A yaw of 90 turns the two vectors onto the
    // x axis, pointing opposite ways.
    ClothWindBlock block{1, 1, 1, 1, 1, 0.0f, 90.0f};
    D3DXVECTOR4 a, b;
    block.Directions(&a, &b);
    EXPECT_NEAR(a.x, -0.01f, 1e-6f);
    EXPECT_NEAR(a.z, 0.0f, 1e-6f);
    EXPECT_NEAR(b.x, 0.01f, 1e-6f);
    block = {1, 1, 1, 1, 1, 90.0f, 0.0f};
    block.Directions(&a, &b);
    EXPECT_NEAR(a.y, 0.01f, 1e-6f);
}

} // namespace
