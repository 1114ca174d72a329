// em1000's copies of the player's special props, et007a and et007b, on
// packs of our own writer: the fixed strikes of their spawn variants, the
// driven props between starts (the camera's close pair, the forced end),
// the kind-5 follow, the bone scale under a zero-scale ancestor, the
// player's hit word one frame after a hit, and the second ids' packs that
// hold the first props' models.

#include "PairedPropFixture.h"

#include "obj/CameraValuePair.h"
#include "obj/EspHandle.h"
#include "obj/EspLocks.h"
#include "prop/paired/et007a.h"

namespace {

using namespace paired_test;
using fixtures::PairedPropMotion;
using fixtures::PairedPropSequence;

// Runs et007a and et007b on in-memory packs and checks what they load, play, hit and report. A
// prop made with a fixed-strike variant starts by itself in its first frame, while one made with
// variant 0 stays hidden until Start gives it a source and a kind. The fixture registers the
// model, strike and move packs before a prop is made. Frame updates the prop and then settles the
// camera pair, which the tests read afterwards. The command queue, the camera pair and the effect
// handle calls are shared by the whole program, so whoever changes them puts them back.
constexpr int kMotionFrames = 4;
constexpr std::size_t kBlankBank = 16;

// The strike pack "em100f.dat": et0062's and et0063's motions with the
// copies' sequences; _1 of et007a's 004 has a window of kind 1, _0 one of
// kind 0. et0062_001 scales bone 5 by 0.5.
Bytes StrikePack()
{
    std::vector<fixtures::DatMember> m;
    for (const char* n : {"et0062_002", "et0062_004", "et0062_010", "et0063_001", "et0063_002"})
        m.push_back({std::string(n) + ".mot", "mot", PairedPropMotion(kMotionFrames, kControls62, 1.0f)});
    fixtures::MotSpec scaled;
    scaled.frameCount = kMotionFrames;
    // Channels 7 to 9 are the x, y and z scale, so this motion scales bone 5 evenly by 0.5 and
    // touches no other bone. The bone scale test depends on that.
    for (int channel = 7; channel <= 9; ++channel)
        scaled.curves.push_back(fixtures::MotConstCurve(5, channel, 0.5f));
    m.push_back({"et0062_001.mot", "mot", fixtures::WriteMot(scaled)});
    const Bytes kindZero = PairedPropSequence({{0.0f, 100.0f, 0, 1}});
    const Bytes kindOne = PairedPropSequence({{0.0f, 100.0f, 1, 1}});
    for (const char* n : {"et007a_001_0", "et007a_002_0", "et007a_004_0", "et007a_010_0", "et007b_001_0",
                          "et007b_002_0"})
        m.push_back({std::string(n) + ".seq", "seq", kindZero});
    // The one sequence with a kind 1 window. It lets a test tell from the attack type which of the
    // two 004 sequences a variant plays.
    m.push_back({"et007a_004_1.seq", "seq", kindOne});
    return fixtures::BuildDat(m);
}

// Motions only: these members come without sequences, so they open no hit windows.
Bytes MovePack()
{
    std::vector<fixtures::DatMember> m;
    for (const char* n : {"et0062_011", "et0062_012", "et0062_013", "et0062_015", "et0062_017", "et0062_018",
                          "et0062_019", "et0062_01a"})
        m.push_back({std::string(n) + ".mot", "mot", PairedPropMotion(kMotionFrames, kControls62, 1.0f)});
    return fixtures::BuildDat(m);
}

struct DoublePropTest : PairedPropTest {
    void SetUp() override
    {
        PairedPropTest::SetUp();
        Add(fixtures::PairedPropPack("et007a", 6, fixtures::kPairedPropBones, true), "et007a.dat");
        Add(fixtures::PairedPropPack("et007b", 3, fixtures::kPairedPropBones, true), "et007b.dat");
        // The second ids' packs hold the first props' models and the copies'
        // banks.
        Add(fixtures::PairedPropPack("et0062", 6, fixtures::kPairedPropBones, false,
                                     {{"et007a.eff", "eff", Bytes(kBlankBank, 0)}}),
            "et0083.dat");
        Add(fixtures::PairedPropPack("et0063", 3, fixtures::kPairedPropBones, false,
                                     {{"et007b.eff", "eff", Bytes(kBlankBank, 0)}}),
            "et0084.dat");
        // The props look their strikes and moves up under these file names, and Plays uses the
        // same paths.
        Add(StrikePack(), "em100f.dat");
        Add(MovePack(), "em100e.dat");
        CameraValuePair::Reset(0.0f, 0.0f);
        // The hit test expects an empty queue before its hit, so commands left by earlier tests
        // must go.
        ObjCommandQueue::Clear();
    }
    void TearDown() override
    {
        // Cleared while the fixture's objects still exist, before the base class tears them down.
        ObjCommandQueue::Clear();
        CameraValuePair::Reset(0.0f, 0.0f);
        PairedPropTest::TearDown();
    }
    template <class T>
    static void Frame(T& prop)
    {
        prop.Update();
        prop.PostUpdate();
        // Until this call Get still returns the pair of the frame before.
        CameraValuePair::Settle();
    }
    bool Plays(const cObjMot& prop, const char* path) const
    {
        // An address comparison, because most motions here hold equal bytes. A path that is not
        // loaded counts as not playing.
        const void* file = File(path);
        return file != nullptr && prop.motion.GetMotion().Data() == file;
    }
};

TEST_F(DoublePropTest, TheSecondIdsLoadTheFirstPropsModelsAndRegisterTheCopiesBanks)
{
    struct cCase {
        std::uint32_t id;
        std::uint32_t owner;
        const char* bank;
    };
    for (const cCase c : {cCase{et007a::kId, 0x6007a, "et007a"}, cCase{et007a::kOwnId, 0x6007a, "et007a"},
                          cCase{et007b::kId, 0x6007b, "et007b"}, cCase{et007b::kOwnId, 0x6007b, "et007b"}}) {
        gBanks.clear();
        // The two branches have different types, so both are cast to the common base the
        // conditional needs.
        cGameObj* prop = c.id == et007a::kId || c.id == et007a::kOwnId
                             ? static_cast<cGameObj*>(Make<et007a>(c.id))
                             : static_cast<cGameObj*>(Make<et007b>(c.id));
        ASSERT_NE(prop, nullptr) << std::hex << c.id;
        EXPECT_GT(prop->GetMeshCount(), 0) << std::hex << c.id;
        ASSERT_EQ(gBanks.size(), 1u) << std::hex << c.id;
        // The owner belongs to the class and not to the id it was made with: both ids of et007a
        // register under 0x6007a, both of et007b under 0x6007b.
        EXPECT_EQ(gBanks[0].first, c.owner);
        EXPECT_EQ(gBanks[0].second, c.bank);
        EXPECT_EQ(prop->IsActive(), 0) << "made hidden";
    }
}

TEST_F(DoublePropTest, TheFixedStrikesPlayTheirVariantsSequenceWithFlatVolumesAndEnd)
{
    MakePlayer();
    // Variants 10 and 1 play the same motion, so the attack type is what tells them apart: 10
    // gives the type of kind 1, 1 the other.
    for (const auto& [variant, type] : {std::pair{10, et007a::kTypeKind1}, std::pair{1, et007a::kTypeOther}}) {
        et007a* prop = Make<et007a>(et007a::kId, variant);
        ASSERT_NE(prop, nullptr);
        // No Start is called; the variant alone makes the prop strike.
        Frame(*prop);
        EXPECT_TRUE(Plays(*prop, "em100f.dat\\et0062_004.mot"));
        EXPECT_EQ(prop->IsActive(), 1);
        EXPECT_EQ(prop->flatAttack, 1);
        const auto* volume = static_cast<const cAtHit*>(prop->Member(ObjMem::AtHit, 0));
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->active, 1) << variant;
        EXPECT_EQ(volume->attackType, type) << variant;
        EXPECT_FLOAT_EQ(volume->attackValue, 0.0f) << "flat: angle 0";
        // At most 4 + 70 = 74 frames, enough for the motion and what follows it; a prop that never
        // ends fails the check below instead of hanging.
        for (int f = 0; f < kMotionFrames + 70 && prop->ended == 0; ++f)
            Frame(*prop);
        EXPECT_EQ(prop->ended, 1) << variant;
        EXPECT_EQ(prop->IsActive(), 0) << variant;
    }
}

TEST_F(DoublePropTest, ADrivenPropWithoutAStartStaysHiddenAndGivesTheCameraItsClosePairUntilItEnds)
{
    MakePlayer();
    et007a* prop = Make<et007a>(et007a::kId, 0);
    ASSERT_NE(prop, nullptr);
    // Ten frames outlast the four-frame motions, so a prop that wrongly started one would be
    // caught being visible.
    for (int f = 0; f < 10; ++f) {
        Frame(*prop);
        ASSERT_EQ(prop->IsActive(), 0) << f;
        const CameraValuePair::cPair pair = CameraValuePair::Get();
        ASSERT_FLOAT_EQ(pair.a, 2.0f) << f;
        ASSERT_FLOAT_EQ(pair.b, 10.0f) << f;
    }
    // Setting the word by hand stands for the end of a use; the prop then needs two frames to
    // reach step 2.
    prop->ended = 1;
    Frame(*prop);
    Frame(*prop);
    EXPECT_EQ(prop->step, 2);
    // A frame without submissions keeps the old pair, so without this reset the earlier 2 and 10
    // would still be read and look like a new submission.
    CameraValuePair::Reset(0.0f, 0.0f);
    Frame(*prop);
    EXPECT_FLOAT_EQ(CameraValuePair::Get().a, 0.0f) << "an ended prop gives nothing";

    // A script's control ends a driven prop at once.
    et007b* other = Make<et007b>(et007b::kId, 0);
    ASSERT_NE(other, nullptr);
    // Raised before the first frame, and one frame is enough to reach step 2, against two for the
    // `ended` word.
    GameFlags::Word(2).fetch_or(0x80000000u);
    Frame(*other);
    EXPECT_EQ(other->step, 2);
}

// Instances of our own on a handle chain, through the handle's calls.
struct cFakeInstance {
    EspLinkNode node;
    int persistent = 0;
    int killed = 0;
};
// The handle code sees only EspInstance references, but the addresses are those of cFakeInstance
// objects. The cast back is valid only for instances made by this test.
cFakeInstance& Fake(const EspInstance& i)
{
    return *reinterpret_cast<cFakeInstance*>(const_cast<EspInstance*>(&i));
}

// At the end of a use the copy kills the effects of its handle 1 but spares
// the persistent ones.
TEST_F(DoublePropTest, AnEndedDrivenCopySparesItsPersistentHandleEffects)
{
    const EspHandleCalls saved = GetEspHandleCalls();
    // Remembers whether the locks were there already, so that the end of the test deletes them
    // only if it created them.
    const bool locks = EspLocks::Handle().IsInitialised();
    EspLocks::Init();
    EspHandleCalls calls;
    calls.isAlive = [](const EspInstance&) { return true; };
    calls.isPersistent = [](const EspInstance& i) { return Fake(i).persistent; };
    // Unlinks as well as marking, because a killed instance must leave the handle's chain;
    // `killed` stays readable on the local object afterwards.
    calls.kill = [](EspInstance& i) {
        Fake(i).killed = 1;
        Fake(i).node.Unlink();
    };
    calls.handleLink = [](EspInstance& i) { return &Fake(i).node; };
    SetEspHandleCalls(calls);

    et007a* prop = Make<et007a>(et007a::kId, 0);
    ASSERT_NE(prop, nullptr);
    cFakeInstance plain, kept;
    kept.persistent = 1;
    for (cFakeInstance* f : {&plain, &kept}) {
        // The instance pointer is the fake's own address, which is what lets Fake find the node
        // and flags again from inside the calls.
        f->node.instance = reinterpret_cast<EspInstance*>(f);
        prop->motionEffects.effectA.Link(f->node.instance);
    }
    prop->ended = 1;
    Frame(*prop);
    Frame(*prop);
    EXPECT_EQ(prop->step, 2);
    EXPECT_EQ(plain.killed, 1);
    EXPECT_EQ(kept.killed, 0) << "persistent ones are spared";

    // `kept` is still on the chain and lives on this stack, so it is taken off before the function
    // returns. The fake calls must still be installed for this, as only they understand these
    // instances.
    prop->motionEffects.effectA.KillAll(1);
    SetEspHandleCalls(saved);
    if (!locks)
        EspLocks::Delete();
}

TEST_F(DoublePropTest, KindFiveFollowsItsSourceUntilItsMotionEndsAndShowsBothHalves)
{
    MakePlayer();
    cGameObj* source = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(source, nullptr);
    source->Position() = D3DXVECTOR4(3.0f, 0.0f, 4.0f, 1.0f);
    et007a* prop = Make<et007a>(et007a::kId, 0);
    ASSERT_NE(prop, nullptr);
    prop->Start(source, et007a::kFollowKind);
    EXPECT_TRUE(Plays(*prop, "em100f.dat\\et0062_010.mot"));
    EXPECT_EQ(prop->groupA, 1);
    EXPECT_EQ(prop->groupB, 1);
    EXPECT_EQ(prop->IsActive(), 1);
    Frame(*prop);
    EXPECT_FLOAT_EQ(prop->Position().x, 3.0f);
    source->Position().x = 5.0f;
    Frame(*prop);
    EXPECT_FLOAT_EQ(prop->Position().x, 5.0f);
    // At most 4 + 2 = 6 further frames for a four-frame motion.
    for (int f = 0; f < kMotionFrames + 2 && prop->motionEnded == 0; ++f)
        Frame(*prop);
    ASSERT_EQ(prop->motionEnded, 1);
    // This frame lets the prop notice the ended motion and drop its source. Only then is the
    // source moved to 9, so the x of 5 shows that the follow has stopped.
    Frame(*prop);
    source->Position().x = 9.0f;
    Frame(*prop);
    EXPECT_FLOAT_EQ(prop->Position().x, 5.0f) << "the follow stops with the motion";
    // The reference must be empty before the source is destroyed below.
    EXPECT_EQ(prop->follow.Get(), nullptr);
    source->Destroy(true);
}

TEST_F(DoublePropTest, ABoneUnderAZeroScaleAncestorGetsItsOwnScaleOneWhereThePlayersPropLeavesIt)
{
    MakePlayer();
    et007a* prop = Make<et007a>(et007a::kId, 0);
    ASSERT_NE(prop, nullptr);
    prop->Start(player, 0);
    EXPECT_TRUE(Plays(*prop, "em100f.dat\\et0062_001.mot"));
    Frame(*prop);
    cModelNode* parent = prop->GetBone(4);
    cModelNode* bone = prop->GetBone(5);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(bone, nullptr);
    // The motion scales bone 5 alone; an ancestor of scale 0 has no product
    // to divide by.
    for (const auto& [unit, expected] : {std::pair{true, 1.0f}, std::pair{false, 0.5f}}) {
        // Both scales are set anew in each pass because CompensateBoneScale writes the bone's
        // scale, so the first pass would otherwise feed the second.
        parent->scale = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        bone->scale = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 1.0f);
        prop->CompensateBoneScale(prop->motion.GetMotion(), unit);
        EXPECT_FLOAT_EQ(bone->scale.x, expected) << unit;
        EXPECT_FLOAT_EQ(bone->scale.z, expected) << unit;
        EXPECT_FLOAT_EQ(parent->scale.x, 0.0f) << "a bone the motion does not scale is left";
    }
    // With a scaled ancestor the bone loses its scale: 0.5 / 2.
    parent->scale = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 1.0f);
    // Starts again from 0.5, so the expected 0.25 follows from the new ancestor alone.
    bone->scale = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 1.0f);
    prop->CompensateBoneScale(prop->motion.GetMotion(), true);
    EXPECT_FLOAT_EQ(bone->scale.y, 0.25f);
}

TEST_F(DoublePropTest, TheSecondCopyTellsThePlayerOfAHitOneFrameLaterBeforeItsVolumeIsRebuilt)
{
    MakePlayer();
    // Variant 1 is a fixed strike, so one frame without a Start gives the active volume the test
    // needs.
    et007b* prop = Make<et007b>(et007b::kId, 1);
    ASSERT_NE(prop, nullptr);
    Frame(*prop);
    auto* volume = static_cast<cAtHit*>(prop->Member(ObjMem::AtHit, 0));
    ASSERT_NE(volume, nullptr);
    ASSERT_EQ(volume->active, 1);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
    // Plants the hit between two frames, where a collision pass would leave it; the prop finds it
    // in its next update.
    volume->hit.store(1);
    Frame(*prop);
    EXPECT_EQ(ObjCommandQueue::Pending(), 1) << "the player's hit word is queued";
    // The order matters: the rebuild clears the hit word, so if it came first the hit would be
    // lost before the player was told.
    EXPECT_EQ(volume->hit.load(), 0) << "then the volume is rebuilt";
    int applied = 0;
    // Draining counts only commands of the expected kind, so a queued command of another kind
    // would leave the count at 0 although Pending was 1.
    ObjCommandQueue::Drain(*player, [](cObj&, const ObjCommandQueue::cCommand& c, void* n) {
        if (c.command == kPlayerDoublePropHit)
            ++*static_cast<int*>(n);
    }, &applied);
    EXPECT_EQ(applied, 1);
}

} // namespace
