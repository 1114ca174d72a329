// The mount gm0148 on a fixture "gm0148.dat": the motions by type (the
// table, the rest motion outside 1-13), the undriven frame's fall back to
// the rest motion, the ride effects of type 1 by speed and lean and their
// fade under other types, the show gate of an attached mount, the event
// palettes and em0400's bank effects.

#include "GimmickFixture.h"
#include "SmallGimmickWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm0148.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjFlags.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kMotionFrames = 20;

std::string MotionName(int number)
{
    // The longest result is 7 characters of prefix, 8 hex digits and the terminating zero, 16
    // bytes in all, so 24 hold any number. The padding to three digits matters for the rest
    // motion: 0 gives gm0148_000, and 0x710 gives gm0148_710.
    char name[24];
    std::snprintf(name, sizeof(name), "gm0148_%03x", static_cast<unsigned>(number));
    return name;
}

// Every motion the types name, each kMotionFrames long.
fixtures::Bytes MountPack()
{
    std::vector<fixtures::DatMember> members;
    // The same sample is written under each name, so the members differ in name and place but not
    // in content. Plays depends on this and compares addresses.
    for (int n : {0x000, 0x710, 0x711, 0x712, 0x713, 0x714, 0x715, 0x716, 0x717, 0x718, 0x719, 0x71a, 0x72b, 0x730,
                  0x735, 0x738})
        members.push_back({MotionName(n) + ".mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(kMotionFrames, 0))});
    return fixtures::BuildDat(members);
}

// Puts a mount on a registered pack and steps it by hand. The pack is a member because TearDown
// removes it by the same data pointer that SetUp registered, so it must neither move nor be
// rebuilt while a test runs.
struct Gm0148Test : GimmickFixture {
    fixtures::Bytes pack = MountPack();
    // Set only when Create in SetUp gave 1. A registry that this fixture did not start is left
    // standing in TearDown, and just the pack is taken out of it.
    bool ownsRegistry = false;
    // The default heap found in SetUp, or null when there was none. TearDown tells the two cases
    // apart, since null means clearing the default and not setting it.
    Hw::cHeap* defaultHeap = nullptr;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        // The motion layers come from the default heap.
        defaultHeap = Hw::GetDefaultHeap();
        Hw::SetDefaultHeap(&env.heap);
        InstallGimmickClassMakes();
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm0148.dat"), 1);
    }
    // Undoes SetUp from the inside out: the pack leaves the registry before the registry itself
    // may go, and the base fixture is torn down while env.heap is still the default heap.
    void TearDown() override
    {
        FileRegistry::Remove(pack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        // The pause word is global state, so it is cleared here for every test; a bit left set
        // would hold the mounts of the tests that follow.
        GameFlags::ClearBits(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
        GimmickFixture::TearDown();
        if (defaultHeap != nullptr)
            Hw::SetDefaultHeap(defaultHeap);
        else
            Hw::ClearDefaultHeap();
    }
    // Gives a mount that is ready to play, or null when either the creation or Init fails, so one
    // null check in a test covers both. The model must be there before Init, which gives 0 without
    // it.
    gm0148* MakeMount()
    {
        auto* g = Make<gm0148>(gm0148::kId);
        if (g == nullptr)
            return nullptr;
        GiveModel(*g);
        g->Activate();
        return g->Init() == 1 ? g : nullptr;
    }
    // True when the mount's motion points at the very bytes the registry finds under that name.
    // Comparing contents would prove nothing, as all the members hold equal bytes. A name that is
    // not in the pack gives false instead of matching a null motion.
    static bool Plays(const gm0148& g, int number)
    {
        std::uint32_t size = 0;
        const void* data = FindFile(("gm0148.dat\\" + MotionName(number) + ".mot").c_str(), &size);
        return data != nullptr && g.motion.GetMotion().Data() == data;
    }
    // One frame with the rider's drive (or without).
    static void Frame(gm0148& g, bool driven)
    {
        // The drive has to come before Update, because Update reads the driven flag and clears it
        // again. Each driven frame therefore needs its own call.
        if (driven)
            g.DriveMotion();
        g.Update();
        g.PostUpdate();
    }
    static int EffectsOn(const gm0148& g)
    {
        int n = 0;
        for (int e : g.effectOn)
            n += e;
        return n;
    }
};

TEST_F(Gm0148Test, InitWithoutAModelGivesZeroAndWithOneStartsTheStance)
{
    auto* bare = Make<gm0148>(gm0148::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0);
    gm0148* g = MakeMount();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->motionType, gm0148::kStance);
    EXPECT_TRUE(Plays(*g, 0x710));
    EXPECT_NE(g->leanLayerA, nullptr);
    EXPECT_NE(g->leanLayerB, nullptr);
    ASSERT_NE(g->timeScaleHandle.GetNode(), nullptr);
    EXPECT_EQ(g->timeScaleHandle.GetNode()->channel, gm0148::kTimeChannel);
    // Two different values with different signs show that each weight reaches its own layer,
    // without a swap or a clamp at zero.
    g->SetLeanWeights(0.25f, -0.5f);
    EXPECT_EQ(g->leanLayerA->weight, 0.25f);
    EXPECT_EQ(g->leanLayerB->weight, -0.5f);
}

TEST_F(Gm0148Test, EachTypePlaysItsOwnMotionAndTypesOutsideTheTablePlayTheRest)
{
    struct Case {
        int type;
        int motion;
        float blend;
    };
    // The last three rows lie outside 1-13, on both sides of the range: 0, 14 and -1 share motion
    // 0x000 and the blend of 6.
    const Case cases[] = {{1, 0x710, 6.0f},  {2, 0x713, 1.0f},  {3, 0x714, 20.0f}, {4, 0x715, 1.0f},  {5, 0x716, 1.0f},
                          {6, 0x71a, 1.0f},  {7, 0x719, 1.0f},  {8, 0x717, 1.0f},  {9, 0x718, 1.0f},  {10, 0x72b, 0.0f},
                          {11, 0x730, 0.0f}, {12, 0x735, 0.0f}, {13, 0x738, 0.0f}, {0, 0x000, 6.0f},  {14, 0x000, 6.0f},
                          {-1, 0x000, 6.0f}};
    gm0148* g = MakeMount();
    ASSERT_NE(g, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Both fields are dirtied first, since they could already be 0 and the checks below would
        // then pass without PlayMotion resetting anything.
        g->lean = 0.7f;
        g->motionEnded = 1;
        g->PlayMotion(c.type);
        EXPECT_TRUE(Plays(*g, c.motion));
        EXPECT_EQ(gm0148::BlendOfType(c.type), c.blend);
        EXPECT_EQ(g->motionType, c.type) << "the type is stored as given";
        EXPECT_EQ(g->lean, 0.0f);
        EXPECT_EQ(g->motionEnded, 0);
        EXPECT_EQ(g->leanLayerA != nullptr, c.type == 1) << "only the stance has the lean layers";
    }
}

TEST_F(Gm0148Test, AnUndrivenFrameFallsBackToTheRestMotionAndTheNextTypeRestoresItsOwn)
{
    gm0148* g = MakeMount();
    ASSERT_NE(g, nullptr);
    g->PlayMotion(5);
    Frame(*g, true);
    EXPECT_EQ(g->motionType, 5) << "driven";
    EXPECT_TRUE(Plays(*g, 0x716));
    EXPECT_EQ(g->externalDriveFrame, 0) << "the update clears the driven flag";
    Frame(*g, false);
    EXPECT_EQ(g->motionType, gm0148::kRest);
    EXPECT_TRUE(Plays(*g, 0x000));
    // Taken after the fallback has started the rest motion, so the next undriven frame must move
    // this same motion on and not start it anew.
    const float frame = g->motion.GetFrame();
    Frame(*g, false);
    EXPECT_GT(g->motion.GetFrame(), frame) << "the rest motion steps itself";
    g->PlayMotion(5);
    EXPECT_TRUE(Plays(*g, 0x716));
}

TEST_F(Gm0148Test, StandingAndMovingKeepExactlyOneEffectAndTheOtherTypesFadeThemAll)
{
    gm0148* g = MakeMount();
    ASSERT_NE(g, nullptr);
    Frame(*g, true);
    EXPECT_EQ(g->effectOn[gm0148::kStill], 1);
    EXPECT_EQ(g->effectOn[gm0148::kMoving], 0);
    // Just under and over 0.1 a frame (a squared 0.01).
    for (float step : {0.0999f, 0.1001f, 0.0f}) {
        SCOPED_TRACE(step);
        g->Position().x += step;
        // The position was written directly, so the matrices and the centre are brought up to date
        // before the frame judges how far the mount has moved.
        g->UpdateMatrices();
        g->UpdateCenter();
        Frame(*g, true);
        const bool moving = step > 0.1f;
        EXPECT_EQ(g->effectOn[gm0148::kStill] + g->effectOn[gm0148::kMoving], 1);
        EXPECT_EQ(g->effectOn[gm0148::kMoving], moving ? 1 : 0);
        EXPECT_EQ(g->effectOn[gm0148::kStill], moving ? 0 : 1);
    }
    // The lean effects have two limits: one starts beyond 0.3 and ends at 0.1 or less. In between
    // the state is kept, so the same 0.2 gives 0 before the start at 0.31 and 1 after it.
    g->lean = 0.2f;
    Frame(*g, true);
    EXPECT_EQ(g->effectOn[gm0148::kLeanRight], 0) << "between 0.1 and 0.3 nothing starts";
    g->lean = 0.31f;
    Frame(*g, true);
    EXPECT_EQ(g->effectOn[gm0148::kLeanRight], 1);
    g->lean = 0.2f;
    Frame(*g, true);
    EXPECT_EQ(g->effectOn[gm0148::kLeanRight], 1) << "nor ends";
    g->lean = -0.31f;
    Frame(*g, true);
    EXPECT_EQ(g->effectOn[gm0148::kLeanLeft], 1);
    g->lean = 0.1f;
    Frame(*g, true);
    EXPECT_EQ(g->effectOn[gm0148::kLeanLeft] + g->effectOn[gm0148::kLeanRight], 0) << "0.1 is inside the dead band";
    g->lean = 0.5f;
    Frame(*g, true);
    // The two are the standing effect, as the last step was 0, and the right lean started by 0.5.
    ASSERT_EQ(EffectsOn(*g), 2);
    // Read as a base because the earlier lean changes have already ended effects. Only the two
    // ends caused by type 3 should be added, and the second frame must add none.
    const int ends = g->effectEnds;
    g->PlayMotion(3);
    Frame(*g, true);
    EXPECT_EQ(EffectsOn(*g), 0) << "type 3 fades them in its first frame";
    EXPECT_EQ(g->effectEnds, ends + 2);
    Frame(*g, true);
    EXPECT_EQ(g->effectEnds, ends + 2) << "once";
}

TEST_F(Gm0148Test, AClearedShowGateHidesTheAttachedMountForOneFrame)
{
    gm0148* parent = MakeMount();
    gm0148* g = MakeMount();
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(g, nullptr);
    g->AttachToBone(parent, -1);
    // The hide lasts for a single frame: that frame deactivates the mount and sets the gate back
    // to 1, so the next one follows the parent again. The parent is not stepped here; its active
    // state alone decides.
    g->HideForFrame();
    Frame(*g, true);
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_EQ(g->keepActiveFrame, 1);
    Frame(*g, true);
    EXPECT_EQ(g->IsActive(), 1) << "the parent is active";
    parent->Deactivate();
    Frame(*g, true);
    EXPECT_EQ(g->IsActive(), 0) << "it follows its parent";
}

TEST_F(Gm0148Test, PausedOthersHoldTheMount)
{
    gm0148* g = MakeMount();
    ASSERT_NE(g, nullptr);
    g->PlayMotion(5);
    GameFlags::SetBits(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
    // An undriven frame would otherwise drop type 5 to the rest motion. With the pause bit set the
    // type stays, and the same call after clearing the bit shows the fallback.
    Frame(*g, false);
    EXPECT_EQ(g->motionType, 5);
    GameFlags::ClearBits(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
    Frame(*g, false);
    EXPECT_EQ(g->motionType, gm0148::kRest);
}

TEST_F(Gm0148Test, EventsOutside61OrWithPhaseOneBuildNoPalettes)
{
    gm0148* g = MakeMount();
    ASSERT_NE(g, nullptr);
    // Phase 1 is turned away by its argument. Phase 0 gets further but finds no event 61 playing,
    // so the counter stays at 0 for both.
    g->OnEventBegin(1);
    EXPECT_EQ(g->palettesBuilt, 0);
    g->OnEventBegin(0);
    EXPECT_EQ(g->palettesBuilt, 0) << "no event 61 plays";
    g->OnEventEnd(0);
    EXPECT_EQ(g->palettesBuilt, 0);
}

TEST_F(Gm0148Test, Em0400sEffectsWithoutItsBankAreNotedOnce)
{
    gm0148* g = MakeMount();
    ASSERT_NE(g, nullptr);
    Hw::cDebugCapture log;
    // Types 12 and 13 both ask for the bank, and 12 asks twice, yet the three calls leave one line
    // in the log. The missing bank does not stop the motion, as the last check shows.
    g->PlayMotion(12);
    g->PlayMotion(13);
    g->PlayMotion(12);
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "em0400's bank is not registered"), 1);
    EXPECT_TRUE(Plays(*g, 0x735));
}

} // namespace
