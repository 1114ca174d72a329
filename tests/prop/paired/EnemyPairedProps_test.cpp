// The enemy partners' paired props on partner packs of our own writer (one
// table of motion names): et0060's two actions and its release step,
// et0061's roles, grab table, hide requests and sound map, the finishers
// et0065-et0067 with their phases, release steps, layers and BGM word, the
// pack loader table, and et0068 with its parts, vibrations and mash prompt.

#include "PairedPropFixture.h"

#include "enemy/cScriptedPartner.h"
#include "fixtures/ClothWriter.h"
#include "fixtures/motion/ExpWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "gimmick/base/PropLinkGimmicks.h"
#include "gimmick/gm02/gm0228.h"
#include "model/cCloth.h"
#include "obj/ChildFanOut.h"

#include "prop/paired/PairedFinishers.h"
#include "prop/paired/et0060.h"
#include "prop/paired/et0061.h"
#include "prop/paired/et0068.h"
#include "prop/paired/et007a.h"
#include "prop/paired/et0063.h"
#include "prop/paired/et0062.h"
#include "scene/ComboManager.h"
#include "scene/cButtonMash.h"
#include "sound/SoundApi.h"
#include "sound/bgm/SoundState.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>


namespace {

using namespace paired_test;
using fixtures::PairedFlagSequence;

// Partner motions are built three frames long, so steps that wait for a motion's end pass well
// within RunUntilStep's default of 40 updates. Tests that must show a motion ran to its end use
// kPartnerFrames - 1, that is two updates, as their lower bound; a much longer value here would
// need larger limits there.
constexpr int kPartnerFrames = 3;
// Bone numbers handed to em0200's pack, whose motions drive et0061. They have to stay below the
// 120 bones that et0061's model is built with in SetUp.
const std::vector<int> kControls61 = {105, 106, 107, 108, 109, 110, 111, 112};

// Registers the packs that the tests below look up by path. Props find their motions through these
// names, so a test of a new prop or partner needs its pack added here or in a derived fixture,
// before the prop is made.
struct EnemyPairedPropTest : PairedPropTest {
    void SetUp() override
    {
        PairedPropTest::SetUp();
        // The arguments after the tag are the mesh count, the bone count and whether the pack
        // holds an effect bank of its own. These five props share the same shape: 5 meshes, 120
        // bones and a bank.
        for (const char* tag : {"et0060", "et0070", "et0065", "et0066", "et0067"})
            Add(fixtures::PairedPropPack(tag, 5, 120, true), (std::string(tag) + ".dat").c_str());
        // Ten meshes, because the hide tests walk meshes 0 to 9 and expect 3, 4, 5, 8 and 9 to
        // form the hidden group.
        Add(fixtures::PairedPropPack("et0061", 10, 120), "et0061.dat");
        Add(fixtures::PairedPropPack("et0075", 5, 120, true), "et0075.dat");
        // et0069 and et006a play motions from their own packs rather than from a partner's, so the
        // motion members are put into the prop's pack itself.
        Add(fixtures::PairedPropPack("et0069", 1, 4, false, fixtures::PartnerMembers("et0069", kPartnerFrames)),
            "et0069.dat");
        Add(fixtures::PairedPropPack("et006a", 4, 101, false, fixtures::PartnerMembers("et006a", kPartnerFrames)),
            "et006a.dat");
        Add(fixtures::PartnerPack("em007e", kPartnerFrames), "em007e.dat");
        Add(fixtures::PartnerPack("em0200", kPartnerFrames, kControls61), "em0200.dat");
        Add(fixtures::PartnerPack("em0090", kPartnerFrames), "em0090.dat");
        Add(fixtures::PartnerPack("em0400", kPartnerFrames), "em0400.dat");
        Add(fixtures::PartnerPack("em0100", kPartnerFrames), "em0100.dat");
        // em0300's et0062 hold with flag 30 on.
        Add(fixtures::PartnerPack("em0300", kPartnerFrames, {},
                                  {{"et0062_20c_0.seq", PairedFlagSequence({30}, 0.0f, 100.0f)}}),
            "em0300.dat");
        Add(fixtures::PartnerPack("em0500", kPartnerFrames), "em0500.dat");
        Add(fixtures::PartnerPack("em100e", kPartnerFrames), "em100e.dat");
        // em1000's copies and attack props: their motions in em1000's pack
        // and in their own.
        Add(fixtures::PartnerPack("em100f", kPartnerFrames), "em100f.dat");
        // These attack props also carry their own motions. The members are collected first because
        // et0078 needs one more, an expression file, and because et007c is built without a bank; a
        // later test checks that et007c has no .eff member.
        for (const char* tag : {"et0078", "et0079", "et007c", "et007d", "et007e", "et007f"}) {
            std::vector<fixtures::DatMember> own = fixtures::PartnerMembers(tag, kPartnerFrames);
            if (std::string(tag) == "et0078")
                own.push_back({"et0078.exp", "exp", fixtures::WriteExp(fixtures::ExpSpec{})});
            const bool bank = std::string(tag) != "et007c";
            Add(fixtures::PairedPropPack(tag, 5, 120, bank, own), (std::string(tag) + ".dat").c_str());
        }
        // The copies' second ids hold the first props' models.
        Add(fixtures::PairedPropPack("et0062", 5, 120, false, {{"et007a.eff", "eff", Bytes(16, 0)}}), "et0083.dat");
        // The model goes by the first prop's name, et0063, while the effect member is named for
        // the copy, et007b. The sixteen zero bytes are enough here, as the tests look up this
        // member's presence and not its content.
        Add(fixtures::PairedPropPack("et0063", 5, 120, false, {{"et007b.eff", "eff", Bytes(16, 0)}}), "et0084.dat");
        // em002f's last motion with sequence flag 2 on from its first frame.
        Add(fixtures::PartnerPack("em002f", kPartnerFrames * 4, {},
                                  {{"et0066_004_0.seq", PairedFlagSequence({2}, 0.0f, 100.0f)}}),
            "em002f.dat");
    }
    // The motion the prop plays is the member of that name.
    bool Plays(const cObjMot& prop, const char* path) const
    {
        // Compares addresses, not names: the prop must play the very bytes that the pack lookup
        // returns. The null test matters, since an unknown path and a prop without a motion would
        // otherwise both be null and count as a match.
        const void* file = File(path);
        return file != nullptr && prop.motion.GetMotion().Data() == file;
    }
    // Updates the prop until it reaches the step, with a limit so that a stuck prop fails the test
    // instead of hanging it. A prop already on that step gets no update at all. A step that is
    // entered and left within one update is not seen, so wait for steps on which the prop rests
    // between frames.
    template <class T>
    void RunUntilStep(T& prop, int step, int limit = 40)
    {
        for (int f = 0; f < limit && prop.step != step; ++f)
            prop.Update();
        // A fatal assertion in a helper leaves just the helper. The calling test goes on after the
        // failure, so checks that follow may fail as well; read the first failure first.
        ASSERT_EQ(prop.step, step);
    }
    // Counts the effect calls with this owner and number since gCalls was last cleared, not those
    // of the last frame. An expected 1 late in a test therefore also says that the effect did not
    // start earlier or twice.
    int CountOwned(std::uint32_t owner, int effect) const
    {
        int n = 0;
        for (const cEffectCall& c : gCalls)
            n += c.owner == owner && c.effect == effect ? 1 : 0;
        return n;
    }
};

// ---- the partner packs

TEST_F(EnemyPairedPropTest, EveryMotionOfTheTableIsInItsPartnersPack)
{
    // et0068's pack is its own test's.
    int found = 0;
    // Walks the same table the pack writer uses, so a row added there is checked here with no
    // change to this test. A motion is required for each checked row, the two sequences just where
    // the row asks for them.
    for (const fixtures::cPartnerMotion& row : fixtures::PartnerMotionTable()) {
        if (std::string(row.pack) == "et0068")
            continue;
        const std::string base = std::string(row.pack) + ".dat\\";
        EXPECT_NE(File((base + fixtures::PartnerMotionName(row, false)).c_str()), nullptr)
            << fixtures::PartnerMotionName(row, false);
        if (row.sequence) {
            EXPECT_NE(File((base + fixtures::PartnerMotionName(row, true)).c_str()), nullptr);
        }
        // The trailing 1 selects the second sequence of the motion, a separate member beside the
        // first one.
        if (row.hardSequence) {
            EXPECT_NE(File((base + fixtures::PartnerMotionName(row, true, 1)).c_str()), nullptr);
        }
        ++found;
    }
    // Without a lower bound an empty or cut-down table would pass, as the loop would check little
    // or nothing. The count is of rows, not of files.
    EXPECT_GT(found, 100);
}

// The copies play motions under the first props' names but with sequences under their own, for
// example et0062_004.mot with et007a_004_0.seq. Both kinds of name have to be in the same pack,
// which is what the mixed list checks.
TEST_F(EnemyPairedPropTest, EveryFileOfTheDoublesPropsIsInThePacksOfTheOneWriter)
{
    // The files the copies et007a/et007b (and their second ids) and the
    // attack props name, as their tables give them.
    std::vector<std::string> names = {
        "em100f.dat\\et0062_004.mot", "em100f.dat\\et007a_004_0.seq", "em100f.dat\\et007a_004_1.seq",
        "em100f.dat\\et0062_002.mot", "em100f.dat\\et007a_002_0.seq", "em100f.dat\\et0062_010.mot",
        "em100f.dat\\et007a_010_0.seq", "em100f.dat\\et0062_001.mot", "em100f.dat\\et007a_001_0.seq",
        "em100f.dat\\et0063_001.mot", "em100f.dat\\et007b_001_0.seq", "em100f.dat\\et0063_002.mot",
        "em100f.dat\\et007b_002_0.seq", "et0083.dat\\et0062.wmb", "et0083.dat\\et0062.wtb",
        "et0083.dat\\et007a.eff", "et0084.dat\\et0063.wmb", "et0084.dat\\et0063.wtb", "et0084.dat\\et007b.eff",
        "et0078.dat\\et0078.wmb", "et0078.dat\\et0078.wtb", "et0078.dat\\et0078.exp", "et0078.dat\\et0078.eff",
        "et0078.dat\\et0070_010.mot", "et0078.dat\\et0078_010_0.seq", "et0078.dat\\et0078_010_1.seq",
        "et007c.dat\\et007c.wmb", "et007c.dat\\et007c.wtb", "et007c.dat\\et0064_000.mot",
        "et007c.dat\\et007c_000_0.seq", "et007c.dat\\et0064_002.mot", "et007c.dat\\et007c_002_0.seq"};
    // The numbers in member names are three hexadecimal digits, so 0x030 gives et0060_030.mot and
    // et0078_030_0.seq. The longest path built here has 27 characters, which fits the buffers of
    // 40 with its terminator.
    for (int n = 0x030; n <= 0x032; ++n) {
        char motion[40], sequence[40];
        std::snprintf(motion, sizeof motion, "et0078.dat\\et0060_%03x.mot", n);
        std::snprintf(sequence, sizeof sequence, "et0078.dat\\et0078_%03x_0.seq", n);
        names.insert(names.end(), {motion, sequence});
    }
    for (const char* m : {"011", "012", "013", "018", "019", "01a", "015", "017"})
        names.push_back(std::string("em100e.dat\\et0062_") + m + ".mot");
    // Four props with six members each add 24 names. The loop variable is a std::string and not a
    // const char pointer, as the concatenation below needs a string on its left.
    for (const std::string tag : {"et0079", "et007d", "et007e", "et007f"})
        for (const char* member : {".wmb", ".wtb", ".eff", "_000.mot", "_000_0.seq", "_000_1.seq"})
            names.push_back(tag + ".dat\\" + tag + member);
    // A non-fatal check that prints the name, so one run reports the whole list of absent members
    // instead of stopping at the first.
    for (const std::string& name : names)
        EXPECT_NE(File(name.c_str()), nullptr) << name;
    EXPECT_EQ(File("et007c.dat\\et007c.eff"), nullptr) << "et007c registers no bank of its own";
}

// ---- the loader table

TEST_F(EnemyPairedPropTest, TheLoaderTableIsTheOneSourceOfPacksAndBanks)
{
    // A fixed size, so adding or removing a loader row fails here and reminds the maintainer to
    // look at the cases below.
    ASSERT_EQ(PairedProp::kPackLoaders, 17);
    struct cCase {
        std::uint32_t pack;
        bool expression, sound;
        std::uint32_t owner;
        const char* bank;
    };
    // The pack id and the owner of its bank may differ: 0x60070 registers under 0x60060, 0x60072
    // under 0x60062 and 0x60075 under 0x60065, while 0x60063 and 0x60067 own themselves. Effects
    // are started by owner, so a wrong owner here would send them to another bank although the
    // pack itself loads.
    for (const cCase c : {cCase{0x60063, false, false, 0x60063, "et0063"}, cCase{0x60070, true, true, 0x60060, "et0070"},
                          cCase{0x60072, true, false, 0x60062, "et0072"}, cCase{0x60075, false, true, 0x60065, "et0075"},
                          cCase{0x60067, false, true, 0x60067, "et0067"}}) {
        const PairedProp::cPackLoader* row = PairedProp::FindPackLoader(c.pack);
        ASSERT_NE(row, nullptr) << std::hex << c.pack;
        EXPECT_EQ(row->expression, c.expression);
        EXPECT_EQ(row->soundBank, c.sound);
        EXPECT_EQ(row->owner, c.owner);
        EXPECT_STREQ(row->bank, c.bank);
    }
    EXPECT_EQ(PairedProp::FindPackLoader(0x60062), nullptr) << "et0062's own pack is its Init's";
    // The double's second ids hold the player's props' models.
    const PairedProp::cPackLoader* copy = PairedProp::FindPackLoader(0x60083);
    // This row joins three identities: the pack is 0x60083, its bank is registered for 0x6007a
    // under et007a, and the model inside is named et0062. SetUp builds et0083.dat with just this
    // mix of names.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->owner, 0x6007au);
    EXPECT_STREQ(copy->bank, "et007a");
    EXPECT_STREQ(copy->model, "et0062");

    // et0075 loads its own pack, registers it under et0065's owner and
    // starts every effect from there.
    et0065* twin = Make<et0065>(et0065::kTwinId, 0);
    ASSERT_NE(twin, nullptr);
    // Fatal, because the next lines index the first entry. The size of one also shows that the
    // twin registers its own pack's bank and does not load et0065's beside it.
    ASSERT_EQ(gBanks.size(), 1u);
    EXPECT_EQ(gBanks[0].first, 0x60065u);
    EXPECT_EQ(gBanks[0].second, "et0075");
    twin->Update();
    EXPECT_EQ(CountOwned(0x60065, 9), 1) << "the strike's effect of et0065's bank";
    for (const cEffectCall& c : gCalls)
        EXPECT_TRUE(c.owner == 0x60065u || c.owner == 0x20400u) << std::hex << c.owner;
}

// ---- et0060

TEST_F(EnemyPairedPropTest, Et0060TakesActionOneOnlyForVariantOne)
{
    // Variant 1 alone among these gives action 1; 0, 2 and the negative value fall back to action
    // 0. The fallback still yields a working prop rather than a refused one.
    for (const auto& [variant, action] : {std::pair{2, 0}, std::pair{0, 0}, std::pair{1, 1}, std::pair{-1, 0}}) {
        et0060* prop = Make<et0060>(et0060::kId, variant);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->action, action) << variant;
        EXPECT_EQ(prop->step, 0);
    }
    // The use bits are counted from the top of the word: a shift by 1 gives 0x40000000. et0068 is
    // checked the same way with a shift by 6, which gives 0x02000000.
    EXPECT_NE(cGameProgress::PropUseBits() & (0x80000000u >> 1), 0u);
    EXPECT_EQ(Make<et0060>(et0060::kId, 0, 0x60061), nullptr) << "another class's id";
    EXPECT_NE(Make<et0060>(et0060::kTwinId, 0), nullptr) << "the twin's pack";
}

// Follows the grab through its steps when the player has left early. The release is read in the
// hold, so the start motion is neither cut short nor skipped; the steps seen are 1, 2, 3, then
// straight to 5.
TEST_F(EnemyPairedPropTest, Et0060sGrabReleasesOnlyInItsHold)
{
    et0060* prop = Make<et0060>(et0060::kId, 0);
    ASSERT_NE(prop, nullptr);
    MakePlayer();
    prop->Update();
    ASSERT_EQ(prop->step, 1);
    EXPECT_TRUE(Plays(*prop, "em007e.dat\\et0060_000.mot"));
    EXPECT_EQ(CountOwned(0x60060, 20), 1);
    // The player leaves the paired action during step 1: the start plays to
    // its end, the hold starts, and the next update ends it.
    words.PairedActionActive = 0;
    int frames = 0;
    // Counts the updates spent in step 1. The limit of 20 ends the loop if the step does not
    // change, and the check after it fails then.
    while (prop->step == 1 && frames < 20) {
        prop->Update();
        ++frames;
    }
    EXPECT_GE(frames, kPartnerFrames - 1) << "the start motion ran on";
    ASSERT_EQ(prop->step, 2);
    prop->Update();
    ASSERT_EQ(prop->step, 3);
    EXPECT_TRUE(Plays(*prop, "em007e.dat\\et0060_001.mot"));
    prop->Update();
    EXPECT_EQ(prop->step, 5) << "released: the end motion starts";
    EXPECT_TRUE(Plays(*prop, "em007e.dat\\et0060_002.mot"));
    EXPECT_EQ(CountOwned(0x60060, 22), 1);
    // The end comes in two parts: at step 7 the prop is hidden but still alive, and at step 8 it
    // is retired. The second wait is given 80 updates, since the default of 40 is meant for
    // motions and not for a countdown.
    RunUntilStep(*prop, 7);
    EXPECT_EQ(prop->IsActive(), 0);
    prop->timeScale = 1.0f;
    RunUntilStep(*prop, 8, 80);
    EXPECT_TRUE(prop->IsRetired());
}

TEST_F(EnemyPairedPropTest, Et0060sEm0500MoveSwitchesItsMeshesAndEndsOnRelease)
{
    et0060* prop = Make<et0060>(et0060::kId, 1);
    ASSERT_NE(prop, nullptr);
    MakePlayer();
    prop->Update();
    EXPECT_TRUE(Plays(*prop, "em0500.dat\\et0060_050.mot"));
    // Flag 4 on a mesh means hidden. Mesh 2 speaks for the group 2 to 5: hidden while the start
    // motion plays, shown from the hold on.
    EXPECT_NE(prop->GetMesh(2)->GetFlags() & 4u, 0u);
    RunUntilStep(*prop, 5);
    EXPECT_EQ(prop->GetMesh(2)->GetFlags() & 4u, 0u) << "the hold shows meshes 2-5";
    // The end word has more than one value, and this hold reacts to 1 but not to 2. Testing it for
    // any nonzero value would end the move too early.
    words.PairedActionEnd = 2;
    prop->Update();
    EXPECT_EQ(prop->step, 5) << "end word 2 keeps the hold";
    words.PairedActionEnd = 1;
    prop->Update();
    EXPECT_TRUE(Plays(*prop, "em0500.dat\\et0060_053.mot"));
    // One release starts effects from two banks, the partner's own (0x20500) and the prop's
    // (0x60060). Because gCalls was not cleared, the counts also show that neither had started
    // during the hold.
    EXPECT_EQ(CountOwned(0x20500, 53), 1) << "em0500's bank";
    EXPECT_EQ(CountOwned(0x60060, 2), 1);
}

// ---- et0061

TEST(Et0061Roles, VariantGivesActionAndSetUnsigned)
{
    struct cCase {
        int variant, action, set;
    };
    // Variants 1 to 18 form six actions of three sets: the action is (variant - 1) / 3 + 1 and the
    // set is (variant - 1) % 3. Variant 5 gives 4 / 3 + 1 = 2 and 4 % 3 = 1; variant 18 gives 6
    // and 2. Values outside the range, here 0, 19 and -1, give action 0 and set 0.
    for (const cCase c : {cCase{0, 0, 0}, cCase{19, 0, 0}, cCase{-1, 0, 0}, cCase{1, 1, 0}, cCase{3, 1, 2},
                          cCase{5, 2, 1}, cCase{13, 5, 0}, cCase{18, 6, 2}}) {
        const et0061::cRole role = et0061::RoleOf(c.variant);
        EXPECT_EQ(role.action, c.action) << c.variant;
        EXPECT_EQ(role.set, c.set) << c.variant;
    }
}

// This hold listens to the partner's two request fields and not to the shared end word that et0060
// reads. The test raises the word first, lets five updates pass, and then sets the request.
TEST_F(EnemyPairedPropTest, Et0061sGrabEndsByThePartnersRequestsNotTheEndByte)
{
    MakePlayer();
    et0061* prop = Make<et0061>(et0061::kId, 5);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->action, 2);
    EXPECT_EQ(prop->parameter, 1);
    prop->Update();
    EXPECT_TRUE(Plays(*prop, "em0200.dat\\et0061_230.mot"));
    EXPECT_EQ(CountOwned(0x60061, 42), 1);
    RunUntilStep(*prop, 3);
    EXPECT_TRUE(Plays(*prop, "em0200.dat\\et0061_262.mot"));
    EXPECT_EQ(prop->motion.GetLayerCount(), 2);
    // The two layers split the lean by its sign. The test writes no lean itself, and the weights
    // of 1 and 0 are those of the full negative lean.
    prop->Update();
    EXPECT_EQ(prop->layer1->weight, 1.0f) << "lean -1 shows only layer 1";
    EXPECT_EQ(prop->layer2->weight, 0.0f);
    words.PairedActionEnd = 1;
    for (int f = 0; f < 5; ++f)
        prop->Update();
    EXPECT_EQ(prop->step, 3) << "the end byte is not tested";
    prop->endA = 1;
    // Cleared just before the release, so the count of effect 43 covers this one update.
    gCalls.clear();
    prop->Update();
    EXPECT_TRUE(Plays(*prop, "em0200.dat\\et0061_203.mot")) << "action 2's end A for every set";
    EXPECT_EQ(CountOwned(0x60061, 43), 1);
    RunUntilStep(*prop, 9);
    EXPECT_EQ(prop->IsActive(), 0);
}

TEST_F(EnemyPairedPropTest, Et0061HidesGroupBForTheOneFrame)
{
    et0061* prop = Make<et0061>(et0061::kId, 1);
    ASSERT_NE(prop, nullptr);
    prop->Activate();
    prop->Update();
    prop->Update();
    // The request is used up by PostUpdate: it hides the group for that frame and resets the
    // field. The partner has to ask again for each frame it wants the group hidden, which the
    // second PostUpdate shows by bringing the meshes back.
    prop->hideB = 1;
    prop->PostUpdate();
    for (int m = 0; m < 10; ++m)
        EXPECT_EQ(Shown(prop->GetMesh(m)), m != 3 && m != 4 && m != 5 && m != 8 && m != 9) << m;
    EXPECT_EQ(prop->hideB, 0);
    prop->PostUpdate();
    for (int m = 0; m < 10; ++m)
        EXPECT_TRUE(Shown(prop->GetMesh(m))) << m;
}

// The partner's end request B outranks the player leaving the paired action
// in the same frame; A outranks both.
TEST_F(EnemyPairedPropTest, Et0061sGrabTakesThePartnersEndRequestsFirst)
{
    MakePlayer();
    struct Case {
        int endA, endB, active;
        const char* motion;
    };
    // Three cases give the order of priority when the player leaves in the same frame: B alone
    // plays 208, A together with B plays 203, and leaving with no request plays 203 too. So
    // request B is the one that changes the motion, provided A is not set.
    for (const Case c : {Case{0, 1, 0, "em0200.dat\\et0061_208.mot"}, Case{1, 1, 0, "em0200.dat\\et0061_203.mot"},
                         Case{0, 0, 0, "em0200.dat\\et0061_203.mot"}}) {
        SCOPED_TRACE(c.motion);
        et0061* prop = Make<et0061>(et0061::kId, 1);
        ASSERT_NE(prop, nullptr);
        // The case before left this word at 0. It is raised again so that the new prop runs up to
        // its hold with the paired action still on.
        words.PairedActionActive = 1;
        RunUntilStep(*prop, 3);
        prop->endA = c.endA;
        prop->endB = c.endB;
        words.PairedActionActive = c.active;
        prop->Update();
        EXPECT_TRUE(Plays(*prop, c.motion));
    }
}

TEST_F(EnemyPairedPropTest, Et0061TakesThePartnersQueuedHideRequestB)
{
    et0061* prop = Make<et0061>(et0061::kId, 15);
    ASSERT_NE(prop, nullptr);
    prop->Activate();
    prop->Update();
    ObjCommandQueue::Push(prop, et0061::kCommandHideB, 1);
    // The queued command is taken in Update and carried out in PostUpdate, so both have to run, in
    // this order, before the meshes are looked at. A second pair of calls without a new command
    // shows them again.
    prop->Update();
    prop->PostUpdate();
    for (int m : {3, 4, 5, 8, 9})
        EXPECT_FALSE(Shown(prop->GetMesh(m))) << m;
    EXPECT_TRUE(Shown(prop->GetMesh(0)));
    prop->Update();
    prop->PostUpdate();
    for (int m = 0; m < 10; ++m)
        EXPECT_TRUE(Shown(prop->GetMesh(m))) << m;
}

TEST_F(EnemyPairedPropTest, Et0061sGrabFadesInTheFrameAfterItsEndMotion)
{
    MakePlayer();
    et0061* prop = Make<et0061>(et0061::kId, 7);
    ASSERT_NE(prop, nullptr);
    prop->Activate();
    RunUntilStep(*prop, 3);
    // Variant 7 is action 3, whose end B plays motion 209; action 1 uses 208 for the same request.
    // The end motion is therefore chosen by action as well as by request.
    prop->endB = 1;
    prop->Update();
    ASSERT_EQ(prop->step, 7);
    EXPECT_TRUE(Plays(*prop, "em0200.dat\\et0061_209.mot"));
    RunUntilStep(*prop, 8);
    // Step 8 is a frame of its own between the end motion and the hiding. Merging it into step 7
    // would drop the last frame of the motion from the picture.
    EXPECT_NE(prop->IsActive(), 0) << "the end motion's last frame is drawn";
    prop->Update();
    EXPECT_EQ(prop->step, 9);
    EXPECT_EQ(prop->IsActive(), 0);
}

TEST_F(EnemyPairedPropTest, Et0061MapsIndexTwoToFiveOnlyInAFastHold)
{
    MakePlayer();
    et0061* prop = Make<et0061>(et0061::kId, 0);
    ASSERT_NE(prop, nullptr);
    ASSERT_EQ(prop->action, 0);
    RunUntilStep(*prop, 5);
    const ObjectSoundTable own{0x60061, "et0061", nullptr, 0};
    const ObjectSoundTable em0200{0x20200, "em0200", nullptr, 0};
    // The faster sound needs a factor above 1.5: 2.0 turns index 2 into 5, while exactly 1.5
    // leaves it at 2. An update runs after each change of the factor and has to leave the prop in
    // its hold, step 5, as the mapping belongs to that step.
    for (const auto& [factor, mapped] : {std::pair{2.0f, 5}, std::pair{1.5f, 2}, std::pair{1.0f, 2}}) {
        words.MotionSpeedFactor = factor;
        prop->Update();
        EXPECT_EQ(prop->step, 5);
        EXPECT_EQ(prop->MapSoundIndex(&own, 2), mapped) << factor;
    }
    EXPECT_EQ(prop->MapSoundIndex(&own, 3), 3);
    // The table decides as well as the index: sounds asked for from the partner's table pass
    // through unchanged, and so does index 3 of the prop's own table.
    EXPECT_EQ(prop->MapSoundIndex(&em0200, 103), 103);
    EXPECT_EQ(prop->soundPart, 27);
    EXPECT_EQ(prop->MapSoundIndex(&own, 0), -1) << "played at its own point";
    words.PairedActionActive = 0;
    prop->Update();
    EXPECT_EQ(prop->step, 8);
}

// ---- the finishers

TEST(FinisherRoles, Et0065sVariantsGiveActionAndParameter)
{
    struct cCase {
        int variant, action, parameter;
    };
    // Variant 1 is action 0 with parameter 1, variant 2 is action 1, and variants 3 to 8 are
    // action 2 with the parameter counted from 0, so variant 8 gives 8 - 3 = 5. Values outside
    // this range, here 9 and -3, act like variant 0.
    for (const cCase c : {cCase{9, 0, 0}, cCase{0, 0, 0}, cCase{1, 0, 1}, cCase{2, 1, 0}, cCase{3, 2, 0},
                          cCase{8, 2, 5}, cCase{-3, 0, 0}}) {
        const et0065::cRole role = et0065::RoleOf(c.variant);
        EXPECT_EQ(role.action, c.action) << c.variant;
        EXPECT_EQ(role.parameter, c.parameter) << c.variant;
    }
}

TEST_F(EnemyPairedPropTest, Et0065sSetPlaysItsThreeMotionsAndPhaseThreeFreezesIt)
{
    et0065* prop = Make<et0065>(et0065::kId, 6);
    ASSERT_NE(prop, nullptr);
    ASSERT_EQ(prop->action, 2);
    ASSERT_EQ(prop->parameter, 3);
    prop->Activate();
    std::vector<const void*> played;
    // Records a motion when it differs from the one before, so a motion that plays for several
    // frames is listed once. Exactly three entries then mean that nothing else was played in
    // between.
    for (int f = 0; f < 40 && prop->step < 6; ++f) {
        prop->Update();
        const void* m = prop->motion.GetMotion().Data();
        if (played.empty() || played.back() != m)
            played.push_back(m);
    }
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0], File("em0400.dat\\et0065_31c.mot"));
    EXPECT_EQ(played[1], File("em0400.dat\\et0065_31d.mot"));
    EXPECT_EQ(played[2], File("em0400.dat\\et0065_31e.mot"));

    et0065* frozen = Make<et0065>(et0065::kId, 3);
    ASSERT_NE(frozen, nullptr);
    frozen->Activate();
    frozen->Update();
    // Phases arrive through the command queue and take effect in the prop's next Update, not at
    // the push. That is why the frame to compare with is read after that update.
    ObjCommandQueue::Push(frozen, PropCommands::kSetStep, 3);
    frozen->Update();
    EXPECT_EQ(frozen->phase, 3);
    const float at = frozen->motion.GetFrame();
    for (int f = 0; f < 5; ++f)
        frozen->Update();
    EXPECT_EQ(frozen->step, 8) << "nothing runs";
    EXPECT_EQ(frozen->motion.GetFrame(), at);
    EXPECT_EQ(frozen->IsActive(), 1) << "left visible";
    ObjCommandQueue::Push(frozen, PropCommands::kSetStep, 7);
    frozen->Update();
    EXPECT_EQ(frozen->step, 8) << "phases other than 0-3 change nothing";
}

TEST_F(EnemyPairedPropTest, Et0065WaitsForItsPartnerUntilThePartnerRetiresIt)
{
    et0065* prop = Make<et0065>(et0065::kId, 0);
    ASSERT_NE(prop, nullptr);
    // A stand-in for em0400: it holds the prop by reference and retires it
    // in its Release.
    cObjRef held;
    held.Set(prop);
    // Two hundred updates are far more than its short motions need, and the prop still rests on
    // step 3. It has no timeout of its own while no phase comes, so its life ends with the
    // partner's release.
    for (int f = 0; f < 200; ++f)
        prop->Update();
    EXPECT_EQ(prop->step, 3) << "no phase 1: it waits";
    EXPECT_FALSE(prop->IsRetired());
    // Retires the prop and empties the reference in one go, so the holder cannot reach the retired
    // prop through it afterwards.
    RetireChild(held);
    EXPECT_TRUE(prop->IsRetired());
    EXPECT_EQ(held.Get(), nullptr);
}

TEST_F(EnemyPairedPropTest, Et0065RunsHeadlessOnAScriptedPartnersPhasesAndRetiresWithIt)
{
    MakePlayer();
    et0065* prop = Make<et0065>(et0065::kId, 0);
    ASSERT_NE(prop, nullptr);
    // em0400's part played by the scripted partner: its own motion, phase
    // 1 on frame 10, phase 2 on frame 20, and its retirement on frame 40.
    auto* partner = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
    ASSERT_NE(partner, nullptr);
    std::uint32_t size = 0;
    // The partner plays the same motion file as the prop's first motion. The data has to be found,
    // since the motion object below is made straight from this pointer and size.
    void* motionData = FindFile("em0400.dat\\et0065_330.mot", &size);
    ASSERT_NE(motionData, nullptr);
    partner->SetMotion(MotFile::Make(motionData, size));
    partner->prop.Set(prop);
    using F = cScriptedPartner::eField;
    cScriptedPartner::cScript script;
    script.writes = {{10, F::PropPhase, 1}, {20, F::PropPhase, 2}};
    script.retireFrame = 40;
    partner->SetScript(script);
    std::vector<const void*> played;
    int retiredAt = -1;
    for (int f = 0; f <= 40; ++f) {
        // The partner steps before the prop in each frame. A phase written in frame 10 is thus
        // taken by the prop in frame 10; with the order reversed it would arrive one frame later
        // and the check at f == 10 would fail.
        partner->Step();
        // Checked between the two calls, so a prop that its partner has just retired gets no
        // further update. The frame number then shows that both end in the same frame, 40.
        if (prop->IsRetired()) {
            retiredAt = f;
            break;
        }
        prop->Update();
        const void* m = prop->motion.GetMotion().Data();
        if (played.empty() || played.back() != m)
            played.push_back(m);
        if (f == 9) {
            EXPECT_EQ(prop->step, 3) << "it waits for the partner's first phase";
        }
        if (f == 10) {
            EXPECT_EQ(prop->phase, 1) << "taken as its update starts";
        }
    }
    EXPECT_TRUE(partner->motion.GetMotion().IsValid()) << "the partner plays its motion";
    EXPECT_EQ(retiredAt, 40) << "the prop retires in its partner's last frame";
    EXPECT_TRUE(partner->IsRetired());
    EXPECT_EQ(partner->prop.Get(), nullptr);
    // Fatal, as the entries are used below. Four is a lower bound: the first and last motions are
    // fixed by position, while the phase 1 motion is searched for, since others may stand beside
    // it.
    ASSERT_GE(played.size(), 4u);
    EXPECT_EQ(played[0], File("em0400.dat\\et0065_330.mot"));
    EXPECT_NE(std::find(played.begin(), played.end(), File("em0400.dat\\et0065_308.mot")), played.end()) << "phase 1";
    EXPECT_EQ(played.back(), File("em0400.dat\\et0065_30a.mot")) << "phase 2";
    // The partner was made with ObjNew and not through the fixture's Make, so the test destroys it
    // itself, retired or not.
    partner->Destroy(true);
}

TEST_F(EnemyPairedPropTest, Et0066sHoldIsNotReleasedByEndTwo)
{
    MakePlayer();
    et0066* prop = Make<et0066>(et0066::kId, 0);
    ASSERT_NE(prop, nullptr);
    RunUntilStep(*prop, 5);
    words.PairedActionEnd = 2;
    int frames = 0;
    // With end word 2 set, the step has to last as long as its motion. Leaving after a single
    // update would mean that the word was taken as a release.
    while (prop->step == 5 && frames < 20) {
        prop->Update();
        ++frames;
    }
    EXPECT_GE(frames, kPartnerFrames - 1) << "it left step 5 at its motion's end";
    EXPECT_EQ(prop->step, 6);
    EXPECT_TRUE(Plays(*prop, "em002f.dat\\et0066_002.mot"));

    // End 1 at step 5 goes to step 6 and ends the frame.
    et0066* released = Make<et0066>(et0066::kId, 0);
    ASSERT_NE(released, nullptr);
    // The first half left the word at 2. It is cleared so that the second prop reaches step 5 with
    // no end pending, and raised to 1 just for the update under test.
    words.PairedActionEnd = 0;
    RunUntilStep(*released, 5);
    words.PairedActionEnd = 1;
    released->Update();
    EXPECT_EQ(released->step, 6);
    EXPECT_TRUE(Plays(*released, "em002f.dat\\et0066_002.mot")) << "no motion started that frame";
}

TEST_F(EnemyPairedPropTest, Et0066EndsTheSpecialMusicOnceThroughItsPendingWord)
{
    MakePlayer();
    et0066* prop = Make<et0066>(et0066::kId, 0);
    ASSERT_NE(prop, nullptr);
    prop->Update();
    EXPECT_TRUE(SoundState::Test(SoundState::kSummon)) << "step 0 begins it";
    // Jumps straight to the last stage instead of playing through the earlier steps. The sequence
    // that SetUp gives et0066_004 has flag 2 on from its first frame, so the music's end is due as
    // soon as that motion runs.
    prop->step = 8;
    prop->Update();
    // The word is armed when the last motion starts and cleared by the first frame with flag 2.
    // The flag stays on for many frames, so without the word each of them would end the music
    // again.
    EXPECT_EQ(prop->bgmPending, 1);
    // The flags stand from the motion's first frame on.
    for (int f = 0; f < 3 && prop->bgmPending != 0; ++f)
        prop->Update();
    EXPECT_EQ(prop->bgmPending, 0);
    EXPECT_FALSE(SoundState::Test(SoundState::kSummon)) << "flag 2 ends it";
    // Begun again elsewhere: the next flag-2 frame does not end it twice.
    SoundBeginSpecialBgm(0);
    prop->Update();
    // Still in the last motion with its flag on, so the check after this one means something:
    // music begun by someone else survives although the flag is present.
    EXPECT_EQ(prop->step, 9);
    EXPECT_TRUE(SoundState::Test(SoundState::kSummon));
    // The music state is global and outlives the prop. It is ended here so that the next test does
    // not start with it on.
    SoundEndSpecialBgm();
}

TEST_F(EnemyPairedPropTest, Et0067sEm0500HoldFollowsThePlayersLayerWeight)
{
    MakePlayer();
    et0067* prop = Make<et0067>(et0067::kId, 1);
    ASSERT_NE(prop, nullptr);
    RunUntilStep(*prop, 5);
    ASSERT_NE(prop->layer, nullptr);
    EXPECT_TRUE(Plays(*prop, "em0500.dat\\et0067_142.mot"));
    // Two different values, so that a weight copied once at the start of the hold would fail on
    // the second pass.
    for (float w : {0.25f, 0.75f}) {
        words.PropLayerWeight = w;
        prop->Update();
        EXPECT_EQ(prop->layer->weight, w);
    }
    // The weight is read through the player's presence. With none, the new word 0.1 is ignored,
    // the layer keeps 0.75 and the hold goes on without ending.
    gPlayer = nullptr;
    words.PropLayerWeight = 0.1f;
    prop->Update();
    EXPECT_EQ(prop->layer->weight, 0.75f) << "without a player the last weight stays";
    EXPECT_EQ(prop->step, 5);
}

// ---- et0068, et0069, et006a

TEST(Et0068Parts, PartsStandOnTheirBonesWithTheirSets)
{
    struct cCase {
        int part, bone, digit;
    };
    // Neither number follows from the part by counting: part 4 stands on bone 105 and part 6 on
    // 104, with set digits 1 and 3. Both come from a mapping, so a new part needs its own entry in
    // each.
    for (const cCase c : {cCase{0, 100, 0}, cCase{1, 101, 4}, cCase{4, 105, 1}, cCase{6, 104, 3}}) {
        EXPECT_EQ(et0068::PartBone(c.part), c.bone) << c.part;
        EXPECT_EQ(et0069::SetDigit(c.part), c.digit) << c.part;
    }
    // A part outside the range gets digit 0, the same as part 0, and cannot be told apart by it.
    // PartBone answers -1 instead, so that is the one to test for a valid part.
    EXPECT_EQ(et0069::SetDigit(7), 0) << "a spawn word outside 1-6";
    EXPECT_EQ(et0069::SetDigit(-1), 0);
    EXPECT_EQ(et0068::PartBone(7), -1);
}

// Adds the combo and button mash services, which the mash prompt needs, and et0068's own pack.
// TearDown shuts them down in the reverse order, before the base fixture goes.
struct Et0068Test : EnemyPairedPropTest {
    void SetUp() override
    {
        EnemyPairedPropTest::SetUp();
        ComboManager::Restore();
        cButtonMash::Init();
        // et0068's own pack: its model (bones to 502), its motions, the
        // middle one with the mash flag 6 and the vibration flags 30 and 21,
        // and its two cloths (four chains of four bones each).
        std::vector<fixtures::DatMember> own =
            fixtures::PartnerMembers("et0068", kPartnerFrames * 3, {500, 501, 502},
                                     {{"et0068_001_0.seq", PairedFlagSequence({6, 30, 21}, 0.0f, 100.0f)}});
        // The last argument moves each cloth's chains to bones of their own: the first starts at 1
        // and the second at 17, and 4 * 4 = 16 bones each keeps them from overlapping.
        for (int c = 0; c < et0068::kCloths; ++c) {
            const std::string n = "et0068_0_" + std::to_string(c);
            own.push_back({n + ".clp", "clp", fixtures::WriteClp(fixtures::ChainCloth(4, 4, 1 + c * 16))});
            own.push_back({n + ".clh", "clh", fixtures::WriteClh({fixtures::ClhSphere{}})});
        }
        Add(fixtures::PairedPropPack("et0068", 14, 503, false, own), "et0068.dat");
    }
    void TearDown() override
    {
        cButtonMash::Shutdown();
        ComboManager::Shutdown();
        EnemyPairedPropTest::TearDown();
    }
};

TEST_F(Et0068Test, PartsPlayTheirSetsMotions)
{
    for (const auto& [part, first] : {std::pair{4, "et0069.dat\\et0069_100.mot"}, std::pair{6, "et0069.dat\\et0069_300.mot"},
                                     std::pair{0, "et0069.dat\\et0069_000.mot"}}) {
        et0069* p = Make<et0069>(et0069::kId, part);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(Plays(*p, first)) << part;
        p->SetMotionSet(2);
        EXPECT_EQ(p->motionKind, 2);
        // The motion number is the set digit times 0x100 plus the kind. Part 4 has digit 1, so
        // kind 2 is 0x102; part 6 has digit 3, so it is 0x302. The first motions above, 100 and
        // 300, are kind 0 of the same rule.
        EXPECT_EQ(p->MotionNumber(2), et0069::SetDigit(part) * 0x100 + 2);
    }
}

TEST_F(Et0068Test, TheMashPromptStartsOnceAndTheVibrationsComeInOrder)
{
    et0068* prop = Make<et0068>(et0068::kId);
    ASSERT_NE(prop, nullptr);
    EXPECT_NE(cGameProgress::PropUseBits() & (0x80000000u >> 6), 0u);
    prop->Update();
    EXPECT_TRUE(Plays(*prop, "et0068.dat\\et0068_000.mot"));
    EXPECT_EQ(CountOwned(0x20600, 57), 1) << "em0600's bank";
    RunUntilStep(*prop, 3);
    EXPECT_TRUE(Plays(*prop, "et0068.dat\\et0068_001.mot"));
    prop->Update();
    ASSERT_GE(prop->promptSlot, 0);
    // Read in the same frame in which the prompt starts, so the full time is still left. A prompt
    // started a frame earlier would already have counted down.
    EXPECT_EQ(cButtonMash::Slot(prop->promptSlot).framesLeft, et0068::kMashFrames);
    EXPECT_EQ(cButtonMash::Slot(prop->promptSlot).gaugeMax, 10) << "the slot's word";
    // Flag 21 (1.0) after flag 30 (0.2): the later request stands.
    EXPECT_EQ(Hw::GetPadVibrationLeft(0), 1.0f);
    const int slot = prop->promptSlot;
    prop->Update();
    // The mash flag stays on through the whole motion, so the prop has to remember that its prompt
    // runs. The slot number serves for this: it stays the same during the stage and goes back to
    // -1 afterwards.
    EXPECT_EQ(prop->promptSlot, slot) << "one prompt for the stage";
    RunUntilStep(*prop, 6);
    EXPECT_EQ(prop->promptSlot, -1);
    EXPECT_EQ(CountOwned(0x20600, 58), 1);
    EXPECT_EQ(CountOwned(0x20600, 59), 1);
    EXPECT_TRUE(gBanks.empty()) << "no bank of its own";
}

TEST_F(Et0068Test, ThePauseBitHoldsThePartsButNotTheProp)
{
    et0068* prop = Make<et0068>(et0068::kId);
    et0069* part = Make<et0069>(et0069::kId, 4);
    ASSERT_NE(prop, nullptr);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->AttachToBone(prop, et0068::PartBone(4)), 1);
    // One update for both before the bit is set, so the part has a running motion whose frame can
    // be compared.
    prop->Update();
    part->Update();
    // The bit stops two things, the motion of the parts and the cloths of the prop. The prop's own
    // motion goes on, so pausing the whole object would be wrong here.
    GameFlags::SetBits(6, et0068::kPauseParts);
    const float partAt = part->motion.GetFrame();
    const float propAt = prop->motion.GetFrame();
    prop->Update();
    part->Update();
    part->PostUpdate();
    prop->Simulate();
    EXPECT_GT(prop->motion.GetFrame(), propAt) << "the prop's motion goes on";
    EXPECT_EQ(part->motion.GetFrame(), partAt) << "the part stands";
    // The cloths stand too: their points keep their places under gravity.
    std::vector<D3DXVECTOR4> held;
    for (int c = 0; c < et0068::kCloths; ++c) {
        const cCloth* cloth = prop->Cloth(c);
        ASSERT_NE(cloth, nullptr);
        ASSERT_GT(cloth->GetPointCount(), 0);
        for (int i = 0; i < cloth->GetPointCount(); ++i)
            held.push_back(cloth->GetPoints()[i].position);
    }
    // Counts the points that left their stored places. The index k runs on across the cloths, so
    // this loop has to visit them in the same order as the one that filled held. The comparison is
    // exact, as a paused point is not supposed to change at all.
    auto moved = [&] {
        int n = 0, k = 0;
        for (int c = 0; c < et0068::kCloths; ++c)
            for (int i = 0; i < prop->Cloth(c)->GetPointCount(); ++i, ++k) {
                const D3DXVECTOR4& p = prop->Cloth(c)->GetPoints()[i].position;
                n += p.x != held[k].x || p.y != held[k].y || p.z != held[k].z ? 1 : 0;
            }
        return n;
    };
    for (int f = 0; f < 3; ++f)
        prop->Simulate();
    EXPECT_EQ(moved(), 0) << "paused cloths";
    GameFlags::ClearBits(6, et0068::kPauseParts);
    part->Update();
    EXPECT_GT(part->motion.GetFrame(), partAt);
    // Runs the same three steps as the paused check. The points moving now shows that gravity acts
    // on them, so the zero before came from the bit and not from a cloth that cannot move.
    for (int f = 0; f < 3; ++f)
        prop->Simulate();
    EXPECT_GT(moved(), 0) << "the cloths run again once the bit is off";
    // The part follows its parent's active state.
    prop->Deactivate();
    // The parent's active state is taken over in PostUpdate, so deactivating the prop reaches the
    // part when the part next runs that call.
    part->PostUpdate();
    EXPECT_EQ(part->IsActive(), 0);
}

TEST_F(Et0068Test, Et006aPlaysOnceAndRetiresSixtyFramesLater)
{
    et006a* prop = Make<et006a>(et006a::kId);
    ASSERT_NE(prop, nullptr);
    prop->Activate();
    prop->Update();
    EXPECT_TRUE(Plays(*prop, "et006a.dat\\et006a_7de.mot"));
    EXPECT_EQ(CountOwned(0x20600, 56), 1);
    RunUntilStep(*prop, 2);
    int frames = 0;
    // Counting begins at step 2, where the motion is over, so exactly 60 is the length of the wait
    // alone. The limit of 100 leaves room for a longer wait to show up as a wrong number.
    while (!prop->IsRetired() && frames < 100) {
        prop->Update();
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(prop->IsActive(), 0);
}

} // namespace

namespace {

// ---- et0062's links and partners

struct Et0062LinkTest : EnemyPairedPropTest {
    // Two plain game objects serve as link targets. They do not handle link calls themselves, so
    // the calls stay in their queues and a test can read what the prop sent.
    void SetUp() override
    {
        EnemyPairedPropTest::SetUp();
        stage = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        other = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    }
    void TearDown() override
    {
        // Takes what is still queued for the two objects before they are destroyed, so that no
        // command is left behind for an object that is gone.
        Calls(stage);
        Calls(other);
        stage->Destroy(true);
        other->Destroy(true);
        EnemyPairedPropTest::TearDown();
    }
    // The link calls queued for the object since the last look.
    static std::vector<std::int32_t> Calls(cObj* object)
    {
        std::vector<std::int32_t> calls;
        // Draining removes what it visits, so a second call returns just what came since the
        // first. Commands of other kinds are taken out and dropped too. The vector travels through
        // the context pointer, as the lambda captures nothing.
        ObjCommandQueue::Drain(
            *object,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
                if (c.command == PropCommands::kLinkCall)
                    static_cast<std::vector<std::int32_t>*>(context)->push_back(c.value);
            },
            &calls);
        return calls;
    }
    cGameObj* stage = nullptr;
    cGameObj* other = nullptr;
};

TEST_F(Et0062LinkTest, TheFirstSetModeRunsAndModeThreeIsNotBusy)
{
    MakePlayer();
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    prop->StartLink3(stage);
    EXPECT_EQ(prop->IsBusy(), 0) << "mode 3 is not tested";
    prop->EndLinks();
    // Clears the mode by hand, so that the next part starts with no mode set but the two it asks
    // for.
    prop->linkMode[3] = 0;
    // Mode 4 is started before mode 1, yet mode 1 runs: the lowest set mode wins, not the
    // earliest. The effects tell them apart, 3 for mode 1 and 5 for mode 4.
    prop->StartLink4(other);
    prop->StartLink1(stage);
    EXPECT_EQ(prop->IsBusy(), 1);
    gCalls.clear();
    prop->Update();
    EXPECT_EQ(CountOwned(0x60062, 3), 1) << "mode 1's start effect";
    EXPECT_EQ(CountOwned(0x60062, 5), 0) << "mode 4 waits";
    EXPECT_EQ(prop->IsActive(), 1);
    EXPECT_EQ(prop->step, 1);
    // EndLinks cancels the held gm0228 of mode 4 through its queue.
    prop->EndLinks();
    EXPECT_EQ(Calls(other), std::vector<std::int32_t>{PropCommands::kLinkCancel});
    EXPECT_EQ(prop->linkMode[4], 0);
    EXPECT_EQ(prop->IsActive(), 0);
}

TEST_F(Et0062LinkTest, AHoldEndsOnItsTimerAndHandsTheObjectBackThroughItsQueue)
{
    MakePlayer();
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    prop->StartLink3(stage);
    RunUntilStep(*prop, 3);
    // Entering the hold loads the timer with 600. The test then writes 0 instead of running that
    // many frames.
    EXPECT_EQ(words.LinkHoldTimer, 600);
    prop->Update();
    EXPECT_EQ(prop->IsLinkHold(), 1);
    EXPECT_EQ(prop->step, 3);
    words.LinkHoldTimer = 0;
    prop->Update();
    // The end takes two updates: the first sees the timer at 0 and leaves the hold, the second
    // sends the call to the object and drops the reference to it.
    EXPECT_EQ(prop->step, 4);
    prop->Update();
    EXPECT_EQ(Calls(stage), std::vector<std::int32_t>{PropCommands::kLinkTurn}) << "action 2, then forgotten";
    EXPECT_EQ(prop->linked[3].Get(), nullptr);
    RunUntilStep(*prop, 5);
    for (int f = 0; f < 10 && prop->linkMode[3] != 0; ++f)
        prop->Update();
    EXPECT_EQ(prop->linkMode[3], 0);
    EXPECT_EQ(prop->IsActive(), 0);
}

TEST_F(Et0062LinkTest, TheStageObjectsOfModesZeroOneAndThreeFollowThePropAndLetGoOnItsCall)
{
    MakePlayer();
    struct Case {
        int mode;
        cPropLinkGimmick* object;
        std::int32_t step, action; // after the hand-back
    };
    auto* a = ObjNew<PropLinkGimmickA>(ObjManager::Heap().GetHeap());
    auto* b = ObjNew<PropLinkGimmickB>(ObjManager::Heap().GetHeap());
    auto* c = ObjNew<PropLinkGimmickC>(ObjManager::Heap().GetHeap());
    // The expected result differs by object: those of modes 0 and 1 go to step 4 and stay idle,
    // while that of mode 3 goes to its done action, which starts at step 0.
    const Case cases[] = {{0, a, 4, cGimmickObj::kActionIdle},
                          {1, b, 4, cGimmickObj::kActionIdle},
                          {3, c, 0, cGimmickObj::kActionDone}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        et0062* prop = Make<et0062>(et0062::kId);
        ASSERT_NE(prop, nullptr);
        using Start = void (et0062::*)(cObj*);
        // Indexed by mode. Mode 2 has no entry because no case uses it, and a case added for it
        // would call through a null pointer until one is filled in.
        constexpr Start kStarts[] = {&et0062::StartLink0, &et0062::StartLink1, nullptr, &et0062::StartLink3};
        (prop->*kStarts[k.mode])(k.object);
        RunUntilStep(*prop, 3);
        prop->Position() = D3DXVECTOR4(3.0f, 1.0f, -2.0f, 1.0f);
        prop->Update();
        words.LinkHoldTimer = 0;
        for (int f = 0; f < 3 && prop->step < 5; ++f)
            prop->Update();
        // The prop does not change the object directly. Step and action stay as they were until
        // the object's own Update takes the call, so a hand-back shows one object update later.
        EXPECT_EQ(k.object->step, 0) << "the call waits in its queue";
        EXPECT_EQ(k.object->action, cGimmickObj::kActionIdle);
        k.object->Update();
        EXPECT_EQ(k.object->step, k.step);
        EXPECT_EQ(k.object->action, k.action);
        if (k.mode != 3) {
            EXPECT_FLOAT_EQ(k.object->Position().x, 3.0f) << "it took the prop's place";
            EXPECT_FLOAT_EQ(k.object->Position().z, -2.0f);
        }
        prop->EndLinks();
    }
    // A call of another mode is not a release.
    ObjCommandQueue::Push(a, PropCommands::kLinkCall, PropCommands::kLinkTurn);
    // The first case left this object on step 4. It is put back to 0 so that a wrongly accepted
    // call would be visible as a change of step.
    a->step = 0;
    a->Update();
    EXPECT_EQ(a->step, 0);
    EXPECT_EQ(a->action, cGimmickObj::kActionIdle);
    for (cPropLinkGimmick* o : {static_cast<cPropLinkGimmick*>(a), static_cast<cPropLinkGimmick*>(b),
                                static_cast<cPropLinkGimmick*>(c)})
        o->Destroy(true);
}

TEST_F(Et0062LinkTest, ARetiredLinkedObjectSendsTheHoldToItsEndWithNoCall)
{
    MakePlayer();
    et0062* prop = Make<et0062>(et0062::kId);
    ASSERT_NE(prop, nullptr);
    prop->StartLink4(stage);
    RunUntilStep(*prop, 3);
    // Empties the queue of whatever the start of the link sent, so the check for no calls below
    // covers the time after the retirement.
    Calls(stage);
    stage->Retire();
    prop->Update();
    EXPECT_EQ(prop->step, 4) << "in that frame";
    EXPECT_EQ(prop->linked[4].Get(), nullptr);
    prop->Update();
    EXPECT_EQ(prop->step, 5);
    EXPECT_TRUE(Calls(stage).empty()) << "nothing is asked of a retired object";

    // An abort word ends a live hold the same way.
    et0062* second = Make<et0062>(et0062::kId);
    ASSERT_NE(second, nullptr);
    second->StartLink3(other);
    RunUntilStep(*second, 3);
    // The abort word ends the hold with the object still alive and the timer not run out, in the
    // same update in which it is set.
    words.LinkAbortWord = 1;
    second->Update();
    EXPECT_EQ(second->step, 4);
}

TEST_F(Et0062LinkTest, TheHoldStartFrameOfModesThreeToFiveIsAHoldFrame)
{
    MakePlayer();
    using Start = void (et0062::*)(cObj*);
    const std::pair<int, Start> modes[] = {
        {3, &et0062::StartLink3}, {4, &et0062::StartLink4}, {5, &et0062::StartLink5}};
    for (const auto& [mode, start] : modes) {
        SCOPED_TRACE(mode);
        for (const bool retired : {false, true}) {
            cGameObj* object = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
            et0062* prop = Make<et0062>(et0062::kId);
            ASSERT_NE(prop, nullptr);
            (prop->*start)(object);
            // Stops one update before the hold, so the next update is the one that starts it and
            // is looked at by itself.
            RunUntilStep(*prop, 2);
            if (retired)
                object->Retire();
            prop->Update();
            // Holds for a retired object as well. The hold begins and ends in that one update,
            // with the step going on to 4, and the frame still counts as a hold frame.
            EXPECT_EQ(prop->IsLinkHold(), 1) << "the prompt and the hold word from the hold's first frame";
            EXPECT_EQ(prop->step, retired ? 4 : 3);
            EXPECT_EQ(prop->linked[mode].Get() == nullptr, retired);
            prop->EndLinks();
            Calls(object);
            object->Destroy(true);
        }
    }
}

// A prop whose motion a handler drives shows at full alpha: its bone-driven
// fade is not scaled by the fade value of an undriven special (0).
TEST_F(Et0062LinkTest, DrivenPropsShowTheirFadedMeshes)
{
    MakePlayer();
    struct Case {
        const char* what;
        cPairedProp* prop;
        std::vector<int> controls;
    };
    et0062* link = Make<et0062>(et0062::kId);
    ASSERT_NE(link, nullptr);
    link->StartLink3(stage);
    const Case cases[] = {
        {"et0062 with em0300", Make<et0062>(et0062::kId, 8), {48, 49, 50}},
        {"et0062 in a link", link, {48, 49, 50}},
        {"et0063 with em0020", Make<et0063>(et0063::kId, 1), {9, 10, 11}},
        {"et007a fixed", Make<et007a>(et007a::kOwnId, 3), {48, 49, 50, 106, 107, 108}},
        {"et007b fixed", Make<et007b>(et007b::kOwnId, 1), {9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The props are made inside the table above, where no check is possible, so each is
        // checked here before its first use.
        ASSERT_NE(c.prop, nullptr);
        Frame(*c.prop);
        c.prop->Update();
        // The control bones as a motion that shows the meshes leaves them.
        for (int b : c.controls)
            c.prop->GetBone(b)->translation = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        // The order matters: the bones are set after Update, which could write them from the
        // motion, then PostUpdate takes them over and UpdateFade works out the final alpha.
        c.prop->PostUpdate();
        c.prop->UpdateFade();
        EXPECT_NE(c.prop->IsActive(), 0);
        EXPECT_TRUE(Shown(c.prop->GetMesh(0)));
        // A full alpha would be 255, and the bound of 200 leaves room for other fades. A prop
        // scaled by the undriven value 0 would come out at 0 and fail clearly.
        EXPECT_GT(Alpha(c.prop->GetMesh(0)), 200) << "a link's occlusion fade may take a little";
    }
}

// A carried piece of a pair is turned toward its partner; without one the
// turn keeps the prop's own yaw.
TEST_F(Et0062LinkTest, TheTurnLinkFacesThePieceTowardItsPartner)
{
    MakePlayer();
    auto* piece = dynamic_cast<gm0228*>(ObjFactoryCreate(ObjManager::Heap(), gm0228::kId));
    auto* partner = dynamic_cast<gm0229*>(ObjFactoryCreate(ObjManager::Heap(), gm0228::kPairId));
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(partner, nullptr);
    // Placed to the side along x, so the direction to the partner differs from the yaw of the
    // prop. If the two were equal, both passes would succeed even with no turn at all; the last
    // check of the loop guards this.
    partner->Position() = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked);
        piece->partner.Set(linked ? partner : nullptr);
        et0062* prop = Make<et0062>(et0062::kId);
        ASSERT_NE(prop, nullptr);
        prop->StartLink4(piece);
        RunUntilStep(*prop, 3);
        words.LinkHoldTimer = 0;
        prop->Update();
        ASSERT_EQ(prop->step, 4);
        prop->Update();
        ASSERT_EQ(prop->step, 5);
        EXPECT_FLOAT_EQ(prop->storedYaw, prop->Angles().y);
        // Compares with the direction from the prop to the partner, although the link is with the
        // piece. Without a partner the target is the stored yaw, so the turn that follows has
        // nothing to do.
        EXPECT_FLOAT_EQ(prop->targetAngle, linked ? prop->GetAngleToPos(partner->Position()) : prop->storedYaw);
        EXPECT_NE(prop->GetAngleToPos(partner->Position()), prop->storedYaw) << "the case shows the turn";
        prop->EndLinks();
        Calls(piece);
    }
    piece->Destroy(true);
    partner->Destroy(true);
}

TEST_F(Et0062LinkTest, Em0300sSecondHoldPlaysItsMotionWithFlagTwoAndSwapsTheEffects)
{
    MakePlayer();
    et0062* prop = Make<et0062>(et0062::kId, 8);
    ASSERT_NE(prop, nullptr);
    // Jumps to the second hold by its phase: the step is set to 8 at once, and the next update
    // starts the motion and moves on to 9.
    prop->SetPhase6(4);
    EXPECT_EQ(prop->step, 8);
    prop->Update();
    EXPECT_EQ(prop->step, 9);
    EXPECT_TRUE(Plays(*prop, "em0300.dat\\et0062_20c.mot"));
    // The mask joins two play flags, 0x40 and 0x02, and both have to be on. Comparing with the
    // mask rather than testing for nonzero catches the loss of either one.
    EXPECT_EQ(prop->motion.GetPlayFlags() & 0x42u, 0x42u);
    gCalls.clear();
    prop->Update();
    // The sequence that SetUp gives this motion has flag 30 on. The same flag picks effect 55 in
    // this hold, and the zero for 52 shows that the two do not play together.
    EXPECT_EQ(CountOwned(0x20300, 55), 1) << "flag 30 in the second half";
    EXPECT_EQ(CountOwned(0x20300, 52), 0);
    words.MotionSpeedFactor = 0.5f;
    prop->Update();
    EXPECT_EQ(prop->motion.GetSpeed(), 0.5f);
}

TEST_F(Et0062LinkTest, Em0400sPropsRetireThemselvesAfterTheirLastPhase)
{
    et0062* prop = Make<et0062>(et0062::kId, 11);
    ASSERT_NE(prop, nullptr);
    prop->Update();
    EXPECT_EQ(prop->Scale().x, 7.0f);
    EXPECT_EQ(CountOwned(0x60065, 9), 1) << "et0065's bank";
    RunUntilStep(*prop, 3);
    EXPECT_EQ(prop->motion.GetLayerCount(), 2);
    prop->layerLean = -0.5f;
    prop->Update();
    // A lean of -0.5 goes to the first layer as 0.5 and leaves the second at 0. The sign picks the
    // layer and the size is its weight, as with et0061's lean.
    EXPECT_EQ(prop->leanLayers[0]->weight, 0.5f);
    EXPECT_EQ(prop->leanLayers[1]->weight, 0.0f);
    // The last phase's motion runs out (step 13) into the countdown.
    prop->SetPhase7(6);
    int frames = 0;
    // No partner retires this prop: it finishes its last motion and then counts down. The total
    // has to be at least 60 updates, since the motion's own frames come on top of the wait.
    while (!prop->IsRetired() && frames < 200) {
        prop->Update();
        ++frames;
    }
    EXPECT_TRUE(prop->IsRetired());
    EXPECT_GE(frames, 60);
}

TEST_F(Et0062LinkTest, TheEm1000FamilysTypesPickTheirMotionAndEffect)
{
    MakePlayer();
    struct cCase {
        int variant;
        const char* motion;
        int effect;
        bool playerEffect;
    };
    for (const cCase& c : {cCase{14, "em100e.dat\\et0062_012.mot", 12, false},
                           cCase{19, "em100e.dat\\et0062_014.mot", 14, true},
                           cCase{20, "em100e.dat\\et0062_016.mot", 15, true}}) {
        // The three variants share one owner id, so the list is cleared per case to count just the
        // effect of the prop made in this pass.
        gCalls.clear();
        et0062* prop = Make<et0062>(et0062::kId, c.variant);
        ASSERT_NE(prop, nullptr);
        prop->Update();
        EXPECT_TRUE(Plays(*prop, c.motion)) << c.variant;
        EXPECT_EQ(CountOwned(0x60062, c.effect), 1) << c.variant;
        EXPECT_EQ(prop->playerEffect, c.playerEffect ? 1 : 0);
        RunUntilStep(*prop, 3);
        EXPECT_EQ(prop->playerEffect, 0) << "the player's effects end with the motion";
        EXPECT_EQ(prop->IsActive(), 0);
        EXPECT_FALSE(prop->IsRetired()) << "its partner retires it";
    }
}

TEST_F(Et0062LinkTest, Em0020sPropHoldsAtItsPartnersSpeed)
{
    et0062* prop = Make<et0062>(et0062::kId, 6);
    ASSERT_NE(prop, nullptr);
    prop->Update();
    EXPECT_TRUE(Plays(*prop, "em002f.dat\\et0062_200.mot"));
    EXPECT_EQ(CountOwned(0x60062, 52), 1);
    // Ten updates are more than three times the motion's length. The prop stays on step 1 all the
    // same, as this step ends by the partner's phase and not by the motion.
    for (int f = 0; f < 10; ++f)
        prop->Update();
    EXPECT_EQ(prop->step, 1) << "the partner moves it on";
    prop->SetPhase(1);
    prop->Update();
    EXPECT_EQ(prop->step, 3);
    // Command values are integers, so the speed is passed through PlayerCommandFloat. A plain 0.5f
    // would be converted to 0 and stop the motion instead of halving its speed.
    ObjCommandQueue::Push(prop, PropCommands::kSpeed, PlayerCommandFloat(0.5f));
    prop->Update();
    EXPECT_EQ(prop->motion.GetSpeed(), 0.5f);
    prop->SetPhase(2);
    RunUntilStep(*prop, 7);
}

} // namespace
