// The move unit inside a Module: motions found by name in the loaded packs
// (a room pack for pack ids 0x7e0000 + n), the start frame, the placement
// modes, firing after a skip but not while paused, and the old record forms
// converted once.

#include "ActorFixture.h"

#include "event/units/MoveUnit.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"

#include <cmath>
#include <cstring>

using namespace actortest;
using namespace eventtest;

namespace {

using namespace MoveLayout;

// A move record's body (the bytes after the common header).
struct MoveBody {
    // Unset fields stay zero, so a test names just the fields its case needs.
    Bytes bytes = Bytes(kRecordBytes - 32, 0);
    template <typename T>
    MoveBody& Put(std::size_t at, T value)
    {
        // Offsets count from the start of the whole record, so the 32 header bytes come off first;
        // `at` must be 32 or more and the value must end within kRecordBytes. T sets how many
        // bytes are written, which is why callers spell it out: Put<std::int8_t> changes one byte
        // and leaves its neighbours alone.
        std::memcpy(bytes.data() + at - 32, &value, sizeof value);
        return *this;
    }
};

fixtures::EventRecordSpec MoveRecord(std::int32_t actor, std::int32_t cut, std::int32_t frame, const MoveBody& body)
{
    fixtures::EventRecordSpec r = Record(actor, cut, frame);
    r.body = body.bytes;
    return r;
}

class MoveUnitTest : public ActorTest {
protected:
    // A member, so the bytes handed to FileRegistry::Add by pointer outlive SetUp and last through
    // TearDown.
    Bytes pack;

    void SetUp() override
    {
        ActorTest::SetUp();
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        fixtures::MotSpec m;
        // Frames 0 to 11; the start-frame test relies on 11 being the last.
        m.frameCount = 12;
        pack = fixtures::BuildDat({{"pl0000_001.mot", "mot", fixtures::WriteMot(m)}});
        // The registered name has to match what the pack id yields: 0x7e0000 + 0x100 gives
        // r100.dat.
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "r100.dat"), 1);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the registry goes last, after the base fixture has been torn
        // down.
        ActorTest::TearDown();
        FileRegistry::Destroy();
    }
    // Two cuts of 30 frames, the prop as actor 0 with a take in each (an
    // actor's records need one), the move records. The takes do not place
    // the prop.
    void PlayMoves(std::vector<fixtures::EventRecordSpec> records)
    {
        fixtures::EventSpec spec = CutsOfLength({30, 30});
        spec.hasActors = true;
        spec.actors = {Actor(kProp)};
        spec.actors[0].cuts = {{Take(Motion(30))}, {Take(Motion(30))}};
        fixtures::EventTrackSpec track;
        track.slot = 0;
        track.records = std::move(records);
        spec.tracks = {track};
        Play(spec);
        // Set after Play, once actor 0 is bound. Without it a take's root motion could overwrite
        // the placement a move record makes.
        ActorOf(module, 0).flags |= EventActor::kNoRootPlacement;
    }
    // Null when the actor has no object; the cast is unchecked and relies on the fixture making
    // cActorProbe objects.
    cActorProbe* Prop() { return static_cast<cActorProbe*>(ActorOf(module, 0).GetObject()); }
};

TEST_F(MoveUnitTest, MotionsComeFromTheNamedPack)
{
    char path[96];
    ASSERT_EQ(MoveUnit::MakeMotionPath(path, sizeof path, 0x7e0100, 0x10000, 1, false), 1);
    EXPECT_STREQ(path, "r100.dat\\pl0000_001.mot");
    // The motion number is written as three hex digits, so 0x2a becomes 02a, and the last argument
    // selects the _0.seq form over .mot.
    ASSERT_EQ(MoveUnit::MakeMotionPath(path, sizeof path, 0x20010, 0x20010, 0x2a, true), 1);
    EXPECT_STREQ(path, "em0010.dat\\em0010_02a_0.seq");
    EXPECT_EQ(MoveUnit::MakeMotionPath(path, sizeof path, 0x7e0100, 0x7f0000, 1, false), 0); // no such name
    EXPECT_TRUE(MoveUnit::FindMotion(0x7e0100, 0x10000, 1).IsValid());
    // 0x7e0101 would name r101.dat, which is not registered; the next check has the right pack but
    // no motion 2 in it.
    EXPECT_FALSE(MoveUnit::FindMotion(0x7e0101, 0x10000, 1).IsValid());
    EXPECT_FALSE(MoveUnit::FindMotion(0x7e0100, 0x10000, 2).IsValid());
}

TEST_F(MoveUnitTest, StartMinusOnePlaysFromTheLastFrame)
{
    struct Case {
        float start;
        float frame;
    };
    // With 12 frames, -1 gives 12 - 1 = 11, another negative start such as -3 gives 0, and 4 is
    // taken as it is.
    for (const Case& c : {Case{-1.0f, 11.0f}, Case{-3.0f, 0.0f}, Case{4.0f, 4.0f}}) {
        SCOPED_TRACE(c.start);
        MoveBody body;
        body.Put<std::int8_t>(kMotion, 1)
            .Put<std::int32_t>(kPackId, 0x7e0100)
            .Put<std::int32_t>(kOwnerId, 0x10000)
            .Put<std::int32_t>(kMotionNumber, 1)
            .Put<float>(kStart, c.start)
            .Put<float>(kSpeed, 0.5f);
        PlayMoves({MoveRecord(kProp, 0, 2, body)});
        // Stops on the record's own frame, so the motion still shows its start frame before the
        // 0.5 speed moves it on.
        PlayTo(0, 2.0f);
        cActorProbe* prop = Prop();
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->motion.GetFrame(), c.frame);
        EXPECT_EQ(prop->motion.GetSpeed(), 0.5f);
        EXPECT_EQ(ActorOf(module, 0).baseSpeed, 0.5f);
        EXPECT_TRUE(prop->IsAction(cObj::kModeEvent, 1));
        module.Stop();
    }
}

TEST_F(MoveUnitTest, PositionModes)
{
    struct Case {
        int mode;
        D3DXVECTOR4 position;
        float yaw;
    };
    // Yaw is atan2(dx, dz): from (1, 0) to (10, 10) that is atan2(9, 10), about 0.733, which
    // differs from both 0.25 and 0.5.
    const float toward = std::atan2(10.0f - 1.0f, 10.0f - 0.0f);
    const Case cases[] = {
        {1, {10, 0, 10, 1}, 0.5f},
        {2, {10, 0, 10, 1}, 0.25f},  // keeps its own angles
        {3, {1, 0, 0, 1}, 0.5f},     // stays, turned by the record
        {4, {1, 0, 0, 1}, toward},   // stays, facing the record's point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MoveBody body;
        body.Put<std::int8_t>(kPositionMode, static_cast<std::int8_t>(c.mode))
            .Put<float>(kPosition, 10.0f)
            .Put<float>(kPosition + 8, 10.0f)
            .Put<float>(kAngles + 4, 0.5f);
        PlayMoves({MoveRecord(kProp, 0, 3, body)});
        cActorProbe* prop = Prop();
        prop->centre = D3DXVECTOR4(1, 0, 0, 1);
        // The prop's own yaw differs from the record's 0.5, so the result shows which of the two a
        // mode used. Both are set after Play, which creates the prop, and before frame 3, when the
        // record fires.
        prop->Angles() = D3DXVECTOR4(0, 0.25f, 0, 1);
        PlayTo(0, 3.0f);
        EXPECT_EQ(prop->Position().x, c.position.x);
        EXPECT_EQ(prop->Position().z, c.position.z);
        EXPECT_FLOAT_EQ(prop->Angles().y, c.yaw);
        module.Stop();
    }
}

TEST_F(MoveUnitTest, ASkipFiresTheRecordAPauseDoesNot)
{
    MoveBody hook;
    hook.Put<std::int8_t>(kActionMode, 1).Put<std::int32_t>(kActionArg, 7);
    MoveBody last = hook;
    last.Put<std::int32_t>(kActionArg, 9);
    // Frame 29 is the last of the 30-frame cut 1, where the skip lands.
    PlayMoves({MoveRecord(kProp, 0, 5, hook), MoveRecord(kProp, 1, 29, last)});
    cActorProbe* prop = Prop();
    PlayTo(0, 5.0f);
    EXPECT_EQ(prop->hook, 7);
    // Cleared so that a second firing during the pause would show as 7 again.
    prop->hook = -1;
    module.Env().RequestPause(1);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(module.Env().GetFrame(), 5.0f);
    EXPECT_EQ(prop->hook, -1); // the paused frame is the record's, yet no firing
    module.Env().RequestPause(0);
    Frame();
    module.Env().RequestSkip();
    Frame();
    EXPECT_EQ(module.Env().GetCut(), 1);
    EXPECT_EQ(prop->hook, 9); // fired on the frame the skip reached
}

TEST_F(MoveUnitTest, OldFormsAreConvertedOnceAtStart)
{
    MoveBody body;
    body.Put<std::uint32_t>(kOptions, kOldPositionMode | kOldMotion | kOldActionMode | kBoneSetB);
    // Placed in cut 1, which is never reached here, so the changes come from the start and not
    // from firing.
    PlayMoves({MoveRecord(kProp, 1, 0, body)});
    const std::uint8_t* r = data.GetMoveTrack()->GetRecord(0);
    EXPECT_EQ(r[kPositionMode], 1);
    EXPECT_EQ(r[kMotion], 1);
    EXPECT_EQ(r[kActionMode], 2);
    std::uint32_t options;
    std::memcpy(&options, r + kOptions, 4);
    // The three old bits are cleared once converted, while the unrelated bone set bit survives.
    EXPECT_EQ(options, kBoneSetB);
    std::uint8_t* w = data.GetMoveTrack()->GetRecord(0);
    // A value the conversion would not write: had the old bits remained, the second Start would
    // set the mode back to 1.
    w[kPositionMode] = 3;
    module.Move().Start();
    EXPECT_EQ(r[kPositionMode], 3);
}

} // namespace
