// em1000's attack props on packs of our own writer: the sequence and effect
// of the difficulty, the volumes, the approach's forced end, et0078's homing
// strike (the wait, the early strike, strike-done, the retirement), et007d's
// drift, et007c's kinds and fade-out, the event fade, and the deck hazards'
// done words read from the classes.

#include "PairedPropFixture.h"

#include "effectobj/DeckHazardEffects.h"
#include "obj/CameraValuePair.h"
#include "prop/paired/et0078.h"
#include "prop/paired/et007a.h"

#include <cmath>

namespace double_attack_test {

using namespace paired_test;
using fixtures::PairedFlagSequence;
using fixtures::PairedPropMotion;
using fixtures::PairedPropSequence;

// Builds small in-memory packs, makes em1000's attack props from them and steps them frame by
// frame. The fixture registers the packs before a test makes a prop, because the prop's motions,
// sequences and effect bank come from them. Frame then updates the prop and settles the camera
// pair, so the pair is read after a whole frame. Effect requests gather in gCalls and bank
// registrations in gBanks; both keep growing until cleared, so tests that make several props clear
// them first. Difficulty, game flags, the camera pair and the hazard words are global state that
// steers the props or is read back.
constexpr int kMotionFrames = 4;
// Zero bytes are enough for an .eff member here, since the tests check which bank is registered
// and which effects are requested, not the bank's content.
constexpr std::size_t kBlankBank = 16;

// A pack of the prop with its motions; the normal sequences hold one window,
// the hard ones two (so the volumes tell which plays).
Bytes AttackPack(const std::string& tag, int meshes, const std::vector<std::string>& motions,
                 const std::vector<std::string>& sequences, bool bank, const Bytes& normal = {})
{
    // An empty `normal` selects the one-window default. Given bytes replace it, but only for
    // sequences whose name does not end in 1.
    const Bytes one = normal.empty() ? PairedPropSequence({{0.0f, 100.0f, 0, 1}}) : normal;
    const Bytes two = PairedPropSequence({{0.0f, 100.0f, 0, 1}, {0.0f, 100.0f, 0, 2}});
    std::vector<fixtures::DatMember> m;
    for (const std::string& n : motions)
        m.push_back({n + ".mot", "mot", PairedPropMotion(kMotionFrames, {}, 0.0f)});
    // The last character picks the sequence: et0078_010_1 gets two windows, et0078_010_0 gets one.
    // Names must not be empty, because back() needs a character.
    for (const std::string& n : sequences)
        m.push_back({n + ".seq", "seq", n.back() == '1' ? two : one});
    // et007c is built with bank false, and its test relies on that when it expects gBanks to stay
    // empty.
    if (bank)
        m.push_back({tag + ".eff", "eff", Bytes(kBlankBank, 0)});
    return fixtures::PairedPropPack(tag, meshes, fixtures::kPairedPropBones, false, m);
}

struct DoubleAttackPropTest : PairedPropTest {
    void SetUp() override
    {
        PairedPropTest::SetUp();
        Add(AttackPack("et0078", 6, {"et0070_010", "et0060_030", "et0060_031", "et0060_032"},
                       {"et0078_010_0", "et0078_010_1", "et0078_030_0", "et0078_031_0", "et0078_032_0"}, true),
            "et0078.dat");
        // The tag names the members too: et0079 yields et0079_000.mot with et0079_000_0.seq and
        // et0079_000_1.seq, the names the props load by.
        for (const char* tag : {"et0079", "et007e", "et007f"})
            Add(AttackPack(tag, 10, {std::string(tag) + "_000"}, {std::string(tag) + "_000_0", std::string(tag) + "_000_1"},
                           true),
                (std::string(tag) + ".dat").c_str());
        // et007d's sequence turns the drift on all along.
        Add(AttackPack("et007d", 5, {"et007d_000"}, {"et007d_000_0", "et007d_000_1"}, true,
                       PairedFlagSequence({3}, 0.0f, 100.0f)),
            "et007d.dat");
        // Both sequences end in 0, so et007c has one window whatever the difficulty.
        Add(AttackPack("et007c", 1, {"et0064_000", "et0064_002"}, {"et007c_000_0", "et007c_002_0"}, false),
            "et007c.dat");
        // The pair and the hazard words outlive a test, so they are reset here and again in
        // TearDown; otherwise a test could read what an earlier one left.
        CameraValuePair::Reset(0.0f, 0.0f);
        DeckHazardEffects::Reset();
        // 2 is the normal side of the difficulty split; the tests treat 3 and up as hard.
        gGameProgress.difficulty = 2;
    }
    void TearDown() override
    {
        DeckHazardEffects::Reset();
        CameraValuePair::Reset(0.0f, 0.0f);
        gGameProgress.difficulty = 0;
        PairedPropTest::TearDown();
    }
    template <class T>
    static void Frame(T& prop)
    {
        prop.Update();
        prop.PostUpdate();
        // Settling comes last because a submitted pair cannot be read through Get until then.
        CameraValuePair::Settle();
    }
    bool Plays(const cObjMot& prop, const char* path) const
    {
        // Compares addresses, not bytes: the motions of these packs are built from the same
        // arguments, so their content could not tell them apart. The null check keeps a missing
        // file from matching a prop that has no motion data.
        const void* file = File(path);
        return file != nullptr && prop.motion.GetMotion().Data() == file;
    }
    // The result of Member is dereferenced directly, so `i` must be a volume the prop has.
    static const cAtHit& Volume(const cPairedProp& prop, int i)
    {
        return *static_cast<const cAtHit*>(prop.Member(ObjMem::AtHit, i));
    }
    static int ActiveVolumes(const cPairedProp& prop, int n)
    {
        int active = 0;
        for (int i = 0; i < n; ++i)
            active += Volume(prop, i).active != 0 ? 1 : 0;
        return active;
    }
    // Counts since gCalls was last cleared, not per frame, so a second start of the same effect
    // gives 2. Sparks are left out.
    static int Effects(std::uint32_t owner, int effect)
    {
        int n = 0;
        for (const cEffectCall& c : gCalls)
            n += c.owner == owner && c.effect == effect && !c.spark ? 1 : 0;
        return n;
    }
};

// Make needs its type at compile time while the table holds ids at run time, so the switch joins
// the two. Any id not listed gives an et007f.
cDoubleAttackProp* MakeAttack(DoubleAttackPropTest& t, std::uint32_t id)
{
    switch (id) {
    case et0078::kId: return t.Make<et0078>(id);
    case et0079::kId: return t.Make<et0079>(id);
    case et007d::kId: return t.Make<et007d>(id);
    case et007e::kId: return t.Make<et007e>(id);
    default: return t.Make<et007f>(id);
    }
}

TEST_F(DoubleAttackPropTest, ActionZeroPlaysTheSequenceAndEffectOfTheDifficultyWithVolumesOfType382)
{
    MakePlayer();
    struct cCase {
        std::uint32_t id;
        const char* motion;
        int normal, hard;
        // 0 means the case has no sound part to check.
        int soundPart;
    };
    const cCase cases[] = {
        {et0078::kId, "et0078.dat\\et0070_010.mot", 0, 3, 0},
        {et0079::kId, "et0079.dat\\et0079_000.mot", 7, 8, 0},
        {et007d::kId, "et007d.dat\\et007d_000.mot", 2, 3, 8},
        {et007e::kId, "et007e.dat\\et007e_000.mot", 7, 8, 5},
        {et007f::kId, "et007f.dat\\et007f_000.mot", 2, 5, 68},
    };
    for (const cCase& c : cases) {
        // 2 takes the normal branch, 3 and 4 the hard one; 4 shows that the choice is a threshold
        // and not a match on 3.
        for (const int difficulty : {2, 3, 4}) {
            // Set before the prop is made, so that creation and the first frame see the same
            // difficulty.
            gGameProgress.difficulty = difficulty;
            const bool hard = difficulty >= 3;
            gCalls.clear();
            gBanks.clear();
            cDoubleAttackProp* prop = MakeAttack(*this, c.id);
            ASSERT_NE(prop, nullptr) << std::hex << c.id;
            ASSERT_EQ(gBanks.size(), 1u);
            EXPECT_EQ(gBanks[0].first, c.id);
            if (c.soundPart != 0) {
                EXPECT_EQ(prop->soundPart, c.soundPart) << std::hex << c.id;
            }
            EXPECT_EQ(prop->action, 0);
            Frame(*prop);
            EXPECT_TRUE(Plays(*prop, c.motion)) << std::hex << c.id;
            // The two counts go together: et0079 at difficulty 3 must request effect 8 once and
            // effect 7 not at all.
            EXPECT_EQ(Effects(c.id, hard ? c.hard : c.normal), 1) << std::hex << c.id << " " << difficulty;
            EXPECT_EQ(Effects(c.id, hard ? c.normal : c.hard), 0) << std::hex << c.id << " " << difficulty;
            // et007d's normal sequence holds its drift flag and no window.
            const int normalWindows = c.id == et007d::kId ? 0 : 1;
            EXPECT_EQ(ActiveVolumes(*prop, 5), hard ? 2 : normalWindows) << std::hex << c.id << " " << difficulty;
            // Checked only when hard, because et007d's normal sequence opens no window and leaves
            // no active volume to look at.
            if (hard) {
                EXPECT_EQ(Volume(*prop, 0).attackType, cDoubleAttackProp::kAttackType);
                EXPECT_FLOAT_EQ(Volume(*prop, 0).attackValue, 90.0f);
            }
            const CameraValuePair::cPair pair = CameraValuePair::Get();
            EXPECT_FLOAT_EQ(pair.a, 2.0f);
            EXPECT_FLOAT_EQ(pair.b, 12.0f);
        }
    }
}

TEST_F(DoubleAttackPropTest, ActionZeroEndsWithItsMotionOrAtOnceOnAnEventAndThenStaysHidden)
{
    MakePlayer();
    et0079* prop = Make<et0079>(et0079::kId);
    ASSERT_NE(prop, nullptr);
    // At most 4 + 4 = 8 frames. The bound stops a prop that never reaches step 3 from hanging the
    // test, and the check below then fails.
    for (int f = 0; f < kMotionFrames + 4 && prop->step < 3; ++f)
        Frame(*prop);
    EXPECT_EQ(prop->step, 3);
    Frame(*prop);
    EXPECT_EQ(prop->IsActive(), 0);
    EXPECT_EQ(ActiveVolumes(*prop, 5), 0) << "an inactive prop hits nothing";

    et007e* other = Make<et007e>(et007e::kId);
    ASSERT_NE(other, nullptr);
    Frame(*other);
    EXPECT_EQ(other->step, 1);
    // Raised after one frame of a four-frame motion, so the jump from step 1 to step 3 cannot come
    // from the motion running out.
    GameFlags::Word(2).fetch_or(0x400000u);
    Frame(*other);
    EXPECT_EQ(other->step, 3) << "the event ends it in one frame";
    Frame(*other);
    EXPECT_EQ(other->IsActive(), 0);
}

TEST_F(DoubleAttackPropTest, TheApproachTurnsTowardThePlayerWhileItsCountdownRuns)
{
    MakePlayer();
    // The player stands off to the side on the x axis, so facing it takes a change of yaw.
    player->Position() = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
    et0079* prop = Make<et0079>(et0079::kId);
    ASSERT_NE(prop, nullptr);
    const float before = prop->Angles().y;
    Frame(*prop);
    Frame(*prop);
    EXPECT_NE(prop->Angles().y, before);
    // The countdown loses one per frame: 70 becomes 68 after the two frames above.
    EXPECT_FLOAT_EQ(prop->countdown, 70.0f - 2.0f);
}

TEST_F(DoubleAttackPropTest, TheEventFadeShowsEveryMeshAtFullAlpha)
{
    MakePlayer();
    et007f* prop = Make<et007f>(et007f::kId);
    ASSERT_NE(prop, nullptr);
    Frame(*prop);
    // Starting from 0.25 makes the check meaningful, since an UpdateFade that did nothing would
    // leave the meshes below 1. The qualified name calls cModel's own version even if a derived
    // class has one.
    prop->cModel::SetFadeAlpha(0.25f);
    GameFlags::Word(2).fetch_or(0x40000000u);
    prop->UpdateFade();
    for (int m = 0; m < prop->GetMeshCount(); ++m)
        EXPECT_FLOAT_EQ(prop->GetMesh(m)->GetFadeAlpha(), 1.0f) << m;
}

TEST_F(DoubleAttackPropTest, TheHomingStrikeWaitsThreeHundredFramesForAStandingPlayerThenStrikesAndRetires)
{
    MakePlayer();
    player->Position() = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    // Equal positions mean no movement this frame, so the player counts as standing and the early
    // strike is not triggered.
    player->previousPosition = player->Position();
    et0078* prop = Make<et0078>(et0078::kId, 1);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->action, et0078::kHomingAction);
    EXPECT_EQ(prop->flatAttack, 1);
    int frames = 0;
    // Step 4 marks the strike's end of waiting for this test. With four-frame motions the count
    // must fall between 300 and 300 + 4 + 2 = 306; 400 only bounds the loop.
    for (; frames < 400 && prop->step < 4; ++frames) {
        Frame(*prop);
        ASSERT_EQ(prop->actionOneRunning, 1);
    }
    EXPECT_GE(frames, 300) << "the full wait";
    EXPECT_LE(frames, 300 + kMotionFrames + 2);
    EXPECT_EQ(Effects(et0078::kId, 30), 1);
    EXPECT_FLOAT_EQ(Volume(*prop, 0).attackValue, 0.0f) << "flat attack: angle 0";
    for (int f = 0; f < kMotionFrames + 2 && prop->strikeDone == 0; ++f)
        Frame(*prop);
    EXPECT_TRUE(Plays(*prop, "et0078.dat\\et0060_032.mot"));
    EXPECT_EQ(Effects(et0078::kId, 32), 1);
    EXPECT_EQ(prop->strikeDone, 1);
    // No SetDone call was made, so the 1 can only come from the prop's strikeDone.
    EXPECT_EQ(DeckHazardEffects::IsDone(prop), 1) << "the room reads the class's word";
    for (int f = 0; f < 70 && prop->IsRetired() == 0; ++f)
        Frame(*prop);
    EXPECT_NE(prop->IsRetired(), 0);
}

TEST_F(DoubleAttackPropTest, APlayerRunningAtTheHomingStrikeTriggersItEarly)
{
    MakePlayer();
    player->Position() = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    // The player has moved 0.1 toward the prop. Nothing here updates the player, so the prop sees
    // that same step in each frame.
    player->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 10.1f, 1.0f);
    et0078* prop = Make<et0078>(et0078::kId, 1);
    ASSERT_NE(prop, nullptr);
    int frames = 0;
    for (; frames < 400 && prop->step < 4; ++frames)
        Frame(*prop);
    // At most 4 + 3 = 7 frames, far below the 300 of the full wait.
    EXPECT_LE(frames, kMotionFrames + 3);
    EXPECT_EQ(DeckHazardEffects::IsDone(prop), 0);
}

TEST_F(DoubleAttackPropTest, AStartedEt0078StartsItsMotionAndEffectASecondTimeInItsFirstStep)
{
    MakePlayer();
    et0078* prop = Make<et0078>(et0078::kId, 0);
    ASSERT_NE(prop, nullptr);
    // Start already sets the motion and requests effect 0, but leaves the step at its beginning.
    // The first frame then runs the opening step, which requests the effect again, hence 1 and
    // then 2.
    prop->Start(player, nullptr);
    EXPECT_EQ(prop->IsActive(), 1);
    EXPECT_TRUE(Plays(*prop, "et0078.dat\\et0070_010.mot"));
    EXPECT_EQ(Effects(et0078::kId, 0), 1);
    Frame(*prop);
    EXPECT_EQ(Effects(et0078::kId, 0), 2);
    EXPECT_EQ(prop->step, 1);
    EXPECT_EQ(prop->actionOneRunning, 0);
}

TEST_F(DoubleAttackPropTest, TheDriftFollowsAPlayerThreeUnitsAwayWithoutTurning)
{
    MakePlayer();
    // Position and centre are set together so that both agree on where the player is.
    player->Position() = player->centre = D3DXVECTOR4(3.0f, 0.0f, 0.0f, 1.0f);
    et007d* prop = Make<et007d>(et007d::kId);
    ASSERT_NE(prop, nullptr);
    const float yaw = prop->Angles().y;
    Frame(*prop);
    // The prop covers a tenth of the remaining distance per frame: 3.0 * 0.1 = 0.3.
    EXPECT_NEAR(prop->Position().x, 0.3f, 1e-4f) << "a tenth of the way";
    Frame(*prop);
    EXPECT_GT(prop->Position().x, 0.3f);
    EXPECT_FLOAT_EQ(prop->Angles().y, yaw);
    EXPECT_EQ(Effects(et007d::kId, 2), 1);
    // Further than 4 units the drift turns.
    player->Position() = player->centre = D3DXVECTOR4(20.0f, 0.0f, 0.0f, 1.0f);
    Frame(*prop);
    EXPECT_NE(prop->Angles().y, yaw);
}

TEST_F(DoubleAttackPropTest, Et007cPlaysItsKindsMotionWithEm1000sEffectAndEndsAfterItsFade)
{
    MakePlayer();
    struct cCase {
        int kind;
        const char* motion;
        int effect;
    };
    // Only kind 1 has its own motion and effect; 2 and -1 fall back to those of kind 0.
    for (const cCase c : {cCase{0, "et007c.dat\\et0064_000.mot", 68}, cCase{1, "et007c.dat\\et0064_002.mot", 69},
                          cCase{2, "et007c.dat\\et0064_000.mot", 68}, cCase{-1, "et007c.dat\\et0064_000.mot", 68}}) {
        gCalls.clear();
        gBanks.clear();
        et007c* prop = Make<et007c>(et007c::kId);
        ASSERT_NE(prop, nullptr);
        EXPECT_TRUE(gBanks.empty()) << "no bank of its own";
        EXPECT_EQ(prop->IsActive(), 0);
        EXPECT_FLOAT_EQ(prop->Scale().x, 5.0f);
        prop->Start(player, c.kind);
        EXPECT_TRUE(Plays(*prop, c.motion)) << c.kind;
        EXPECT_EQ(Effects(et007c::kEm1000Bank, c.effect), 1) << c.kind;
        Frame(*prop);
        EXPECT_EQ(ActiveVolumes(*prop, 2), 1);
        EXPECT_EQ(Volume(*prop, 0).attackType, et007c::kAttackType);
        EXPECT_FLOAT_EQ(CameraValuePair::Get().b, 10.0f);
        for (int f = 0; f < kMotionFrames + 20 && prop->ended == 0; ++f)
            Frame(*prop);
        EXPECT_EQ(prop->ended, 1) << c.kind;
        // The end takes two more frames: the first moves to step 1, where the prop's effects go,
        // the second to step 2, where it is hidden.
        Frame(*prop);
        EXPECT_EQ(prop->step, 1) << "ended: its effects go next";
        Frame(*prop);
        EXPECT_EQ(prop->step, 2);
        EXPECT_EQ(prop->IsActive(), 0);
    }
}

TEST_F(DoubleAttackPropTest, Et007cHoldsItsVolumesForFiveFramesAfterAHit)
{
    MakePlayer();
    et007c* prop = Make<et007c>(et007c::kId);
    ASSERT_NE(prop, nullptr);
    prop->Start(player, 0);
    Frame(*prop);
    ASSERT_EQ(ActiveVolumes(*prop, 2), 1);
    // Volume hands out a const reference, so the cast is needed to plant a hit as a collision
    // would. The next frame must read it, start the cool-down at its full value and switch the
    // volumes off.
    const_cast<cAtHit&>(Volume(*prop, 0)).hit.store(1);
    Frame(*prop);
    EXPECT_FLOAT_EQ(prop->hitCoolDown, et007c::kHitCoolDown);
    EXPECT_EQ(ActiveVolumes(*prop, 2), 0);
}

TEST_F(DoubleAttackPropTest, TheDeckHazardsReadTheDoublesCopiesEndedWordsAndKeepOtherObjectsWords)
{
    Add(fixtures::PairedPropPack("et007a", 6, fixtures::kPairedPropBones, true), "et007a.dat");
    Add(fixtures::PairedPropPack("et007b", 3, fixtures::kPairedPropBones, true), "et007b.dat");
    MakePlayer();
    et007a* a = Make<et007a>(et007a::kId);
    et007b* b = Make<et007b>(et007b::kId);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(DeckHazardEffects::IsDone(a), 0);
    // et007a has an `ended` word of its own, so the value stored here is ignored for it and only
    // `ended` changes the answer.
    DeckHazardEffects::SetDone(a, 1);
    EXPECT_EQ(DeckHazardEffects::IsDone(a), 0) << "a class's own word rules";
    a->ended = 1;
    b->ended = 1;
    EXPECT_EQ(DeckHazardEffects::IsDone(a), 1);
    EXPECT_EQ(DeckHazardEffects::IsDone(b), 1);
    // A plain object has no such word, so for it the value given to SetDone is what IsDone
    // returns.
    cGameObj other;
    other.objId = DeckHazardEffects::kEt121a;
    DeckHazardEffects::SetDone(&other, 1);
    EXPECT_EQ(DeckHazardEffects::IsDone(&other), 1);
    // `other` is a local, so the word stored for it is dropped before it goes out of scope;
    // TearDown would come too late.
    DeckHazardEffects::Reset();
}

} // namespace double_attack_test
