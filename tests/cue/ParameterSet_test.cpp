// Parameter sets: the combination along links, conversions, AISAC graphs
// and modulations.

#include "CueTest.h"
#include "cue/AisacGraph.h"
#include "cue/ModulationWorkPool.h"
#include "cue/Modulator.h"
#include "cue/ParameterSet.h"
#include "file/archive/UtfView.h"
#include "fixtures/AcfWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace cuetest;

namespace {

// Checks what a parameter set answers when asked for a value: its own entries, combined outwards
// through SetOuter links by each parameter's operation, plus what AISAC graphs and modulations
// add. cSet builds a set inside its own buffer and destroys it before that buffer goes. AISAC
// tests read tables from built images, which must stay alive while a set refers to them.
// Modulations take their room from a shared pool that has to be initialised first and finalized
// after the sets are gone.
struct cSet {
    explicit cSet(int entries = 55, int aisacs = 8, int categories = 4)
        : work(ParameterSet::WorkSize(entries, aisacs, categories)),
          set(ParameterSet::Construct(entries, aisacs, categories, work.data(), work.size()))
    {
    }
    ~cSet() { set->Destroy(); }
    // Declared before set because members are initialised in this order and Construct needs the
    // buffer.
    std::vector<std::uint8_t> work;
    ParameterSet* set;
    ParameterSet* operator->() { return set; }
};

float Get(const ParameterSet& s, std::uint16_t id)
{
    // The marker value stays when the parameter is not found, so a later comparison fails visibly
    // as well.
    float v = -999.0f;
    EXPECT_TRUE(s.GetFloat(id, &v)) << id;
    return v;
}

TEST(ParameterSet, PropertiesFollowTheTable)
{
    struct cCase {
        std::uint16_t id;
        std::uint32_t group;
        std::uint8_t type, op;
        float defaultValue;
    };
    // Defaults are written as floats whatever the type, since the check converts the stored bits
    // with ParamToFloat before comparing.
    const cCase cases[] = {
        {0, 0x1, kParamFloat, kOpMultiply, 1.0f},    {2, 0x2, kParamFloat, kOpOverride, 0.0f},
        {7, 0x40000000, kParamUnsigned, kOpKeep, 0}, {75, 0x8, kParamFloat, kOpMultiply, 0.0f},
        {76, 0x10, kParamFloat, kOpScreen, 0.0f},    {88, 0x80, kParamUnsigned, kOpOverride, 65535.0f},
        {113, 0x800, kParamUnsigned, kOpLock, 0},    {136, 0x200000, kParamSigned, kOpOverride, -1.0f},
        {162, 0x8000, kParamFloat, kOpMultiply, 1.0f}, {500, 0x40000000, kParamUnsigned, kOpAdd, 0},
        {1005, 0x40000, kParamFloat, kOpOverride, -1.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.id);
        const ParameterProperty p = ParameterPropertyOf(c.id);
        EXPECT_EQ(p.group, c.group);
        EXPECT_EQ(p.type, c.type);
        EXPECT_EQ(p.operation, c.op);
        EXPECT_EQ(ParamToFloat(p.type, p.defaultBits), c.defaultValue);
    }
}

TEST(ParameterSet, ConversionsRoundAndSaturate)
{
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Values outside the target
    // type stop at its nearest end: -7 becomes 0 as unsigned.
    EXPECT_EQ(ParamFromFloat(kParamUnsigned, 2.5f), 3u);
    EXPECT_EQ(ParamFromFloat(kParamUnsigned, -7.0f), 0u);
    EXPECT_EQ(static_cast<std::int32_t>(ParamFromFloat(kParamSigned, -2.5f)), -3);
    EXPECT_EQ(ParamFromUnsigned(kParamSigned, 0xFFFFFFFFu), 0x7FFFFFFFu);
    EXPECT_EQ(ParamFromSigned(kParamUnsigned, -4), 0u);
    EXPECT_EQ(ParamToUnsigned(kParamSigned, static_cast<std::uint32_t>(-4)), 0u);
    // 0x80000000 is one more than a signed value can hold, so it stops at the maximum.
    EXPECT_EQ(ParamToSigned(kParamUnsigned, 0x80000000u), 0x7FFFFFFF);
}

TEST(ParameterSet, CombinesAlongTheLinks)
{
    cSet note, player, parent;
    float v;
    EXPECT_FALSE(note->GetFloat(kParamVolume, &v));  // not found: the caller uses 1.0
    EXPECT_EQ(note->FloatOr(kParamVolume), 1.0f);

    // The note is the inner level: a query on it also takes in the player's values, each by its
    // parameter's operation. Pitch adds, 100 + 50 = 150, and volume multiplies, 0.5 * 0.5 = 0.25.
    note->SetOuter(player.set);
    note->SetFloat(kParamPitch, 100.0f);
    player->SetFloat(kParamPitch, 50.0f);
    note->SetFloat(kParamVolume, 0.5f);
    player->SetFloat(kParamVolume, 0.5f);
    EXPECT_EQ(Get(*note.set, kParamPitch), 150.0f);
    EXPECT_EQ(Get(*note.set, kParamVolume), 0.25f);

    // An override on the parent replaces the child's own value.
    note->SetFloat(kParamMinDistance, 3.0f);
    player->SetFloat(kParamMinDistance, 9.0f);
    EXPECT_EQ(Get(*note.set, kParamMinDistance), 9.0f);

    // A lock stops every later level.
    player->SetOuter(parent.set);
    note->SetWithOperation(kParamVolume, FloatBits(0.8f), kOpLock);
    parent->SetFloat(kParamVolume, 0.1f);
    // Without the lock the three levels would multiply to 0.8 * 0.5 * 0.1 = 0.04.
    EXPECT_EQ(Get(*note.set, kParamVolume), 0.8f);
    // No lock is set by hand here; parameter 110 keeps the inner value by its own operation.
    note->SetUnsigned(110, 5);
    player->SetUnsigned(110, 7);
    std::uint32_t u = 0;
    EXPECT_TRUE(note->GetUnsigned(110, &u));
    EXPECT_EQ(u, 5u);

    // Screen of two band-pass lows.
    note->SetFloat(kParamBandLow, 0.5f);
    player->SetFloat(kParamBandLow, 0.5f);
    // 1 - (1 - 0.5) * (1 - 0.5) = 0.75.
    EXPECT_EQ(Get(*note.set, kParamBandLow), 0.75f);
}

TEST(ParameterSet, ApplyCombinesClearRangeRemovesAndFullSetsWarn)
{
    cMessages messages;
    // Room for two entries, so the third parameter that needs one is refused.
    cSet s(2, 1, 1);
    s->ApplyFloat(kParamVolume, 0.5f);
    s->ApplyFloat(kParamVolume, 0.5f);
    EXPECT_EQ(Get(*s.set, kParamVolume), 0.25f);
    EXPECT_TRUE(s->ApplyFloat(kParamSpeakerOffset, 1.0f));
    EXPECT_TRUE(s->ApplyFloat(kParamSpeakerOffset, 2.0f));
    EXPECT_EQ(Get(*s.set, kParamSpeakerOffset), 3.0f);
    // This fills the second entry. The speaker offset set before it takes no entry, which is why
    // the count below is 2 with three parameters set.
    EXPECT_TRUE(s->SetFloat(kParamFilterQ, 2.0f));
    // The three refusals each log a code of their own, so the order of these calls fixes the text
    // expected below.
    EXPECT_FALSE(s->SetFloat(kParamFilterGain, 1.0f));
    EXPECT_FALSE(s->ApplyUnsigned(kParamFilterType, 1));
    EXPECT_FALSE(s->ApplySigned(kParam129, 1));
    EXPECT_EQ(messages.Text(), "E2010032551:Faild to add parameter.\nE2010032554:Faild to add parameter.\n"
                               "E2010062604:Faild to add parameter.\n");
    EXPECT_EQ(s->EntryCount(), 2);

    EXPECT_TRUE(s->ClearRange(0, 100));
    float v;
    EXPECT_FALSE(s->GetFloat(kParamVolume, &v));
    EXPECT_FALSE(s->GetFloat(kParamFilterQ, &v));
    EXPECT_TRUE(s->GetFloat(kParamSpeakerOffset, &v));
    // The result tells whether something was removed, so clearing the same range again answers
    // false.
    EXPECT_FALSE(s->ClearRange(0, 100));
}

TEST(ParameterSet, MergeIntoAppliesExplicitValuesAndCopiesKeepWithinCapacity)
{
    cSet target, source, small(1, 1, 1);
    target->SetFloat(kParamVolume, 0.5f);
    target->SetFloat(3005, 0.4f);
    source->SetFloat(kParamVolume, 0.5f);
    source->SetFloat(kParamPitch, 10.0f);
    // Values already in the target are combined, 0.5 * 0.5 = 0.25, and ones it lacks are added.
    // The target's own 3005 is gone afterwards.
    ParameterSet::MergeInto(*target.set, *source.set, true);
    EXPECT_EQ(Get(*target.set, kParamVolume), 0.25f);
    EXPECT_EQ(Get(*target.set, kParamPitch), 10.0f);
    float v;
    EXPECT_FALSE(target->GetFloat(3005, &v));

    source->SetFloat(200, 1.0f);
    source->SetFloat(201, 1.0f);
    // The source holds four entries and the small set has room for one; the copy stops there
    // instead of overrunning.
    small->CopyValues(*source.set);
    EXPECT_EQ(small->EntryCount(), 1);
}

TEST(ParameterSet, CyclicLinksAreCut)
{
    cSet a, b;
    a->SetOuter(b.set);
    b->SetOuter(a.set);
    a->SetFloat(kParamPitch, 1.0f);
    float v;
    EXPECT_TRUE(a->GetFloat(kParamPitch, &v));  // returns instead of recursing without end
    // The group mask has to cope with the loop too.
    EXPECT_NE(a->GroupMask(), 0u);
}

// A cue sheet's AISAC tables built by the fixture writer.
struct cAisacSheet {
    cAisacSheet(const std::vector<fixtures::AcfAisac>& aisacs, const std::vector<fixtures::AcfGraph>& graphs)
        : aisacImage(fixtures::BuildAisacTable("Aisac", aisacs)), graphImage(fixtures::BuildGraphTable(graphs))
    {
        aisacView.Open(aisacImage.data(), aisacImage.size(), 11);
        graphView.Open(graphImage.data(), graphImage.size(), 6);
        source.aisacs = &aisacView;
        source.graphs = &graphView;
    }
    fixtures::Bytes aisacImage, graphImage;
    // The views read from the images above, and source points at these two members. A copied sheet
    // would therefore still point into the one it was copied from.
    UtfView aisacView, graphView;
    AisacSource source;
};

TEST(ParameterSet, GraphsReadTheirPointsAndInterpolate)
{
    // Graph type 1 drives the volume (y / 10000), type 2 the pitch (y / 1).
    cAisacSheet sheet({{10000, 0xFFFF, 0.0f, {0, 1}}, {10001, 0xFFFF, 0.0f, {2}}},
                      {{1, {0.2f, 0.6f}, {10000, 2000}}, {2, {0.0f, 1.0f}, {0, 1200}}, {2, {0.5f}, {}}});
    struct cCase {
        float control;
        float volume;
    };
    // Halfway between the points, 0.4 gives (10000 + 2000) / 2 = 6000, a volume of 0.6. Outside
    // the points the nearest end value holds, so 0.9 still gives 0.2.
    const cCase cases[] = {{0.0f, 1.0f}, {0.2f, 1.0f}, {0.4f, 0.6f}, {0.6f, 0.2f}, {0.9f, 0.2f}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.control);
        cSet s;
        EXPECT_TRUE(s->AddAisac(0, &sheet.source));
        // Adding the same AISAC again succeeds but does not attach it twice, otherwise its volume
        // would be applied twice.
        EXPECT_TRUE(s->AddAisac(0, &sheet.source));
        EXPECT_EQ(s->AisacCount(), 1);
        float v;
        EXPECT_FALSE(s->GetFloat(kParamVolume, &v));  // no control value: nothing
        // The control value of AISAC 0 is an ordinary parameter, number 1000; AISAC 1 below reads
        // 1001.
        s->SetFloat(1000, c.control);
        EXPECT_NEAR(Get(*s.set, kParamVolume), c.volume, 1e-6f);
        // The second graph drives the pitch, not the volume.
        EXPECT_NEAR(Get(*s.set, kParamPitch), 1200.0f * c.control, 1e-3f);
    }
    // An empty graph (y list missing) contributes nothing.
    cSet s;
    s->AddAisac(1, &sheet.source);
    s->SetFloat(1001, 0.5f);
    float v;
    EXPECT_FALSE(s->GetFloat(kParamPitch, &v));
}

TEST(ParameterSet, GraphCacheIsWrittenBackOnlyUnderTheLock)
{
    cAisacSheet sheet({{10000, 0xFFFF, 0.0f, {0}}}, {{1, {0.0f, 1.0f}, {0, 10000}}});
    float y = 0.0f;
    ASSERT_TRUE(EvaluateGraph(&sheet.graphView, 0, 0.25f, &y));
    // Evaluated without the lock, the result is right but the table's cache column is left
    // untouched.
    EXPECT_EQ(sheet.graphView.ReadU32(0, 5), 0u);
    criAtomEx_Lock();
    ASSERT_TRUE(EvaluateGraph(&sheet.graphView, 0, 0.25f, &y));
    criAtomEx_Unlock();
    // At 0.25 the graph gives 2500 / 10000 = 0.25, so input and result have the same bits and both
    // columns compare to one value.
    EXPECT_EQ(sheet.graphView.ReadU32(0, 4), FloatBits(0.25f));
    EXPECT_EQ(sheet.graphView.ReadU32(0, 5), FloatBits(0.25f));
    // The sheet has a single graph, so row 7 is refused.
    EXPECT_FALSE(EvaluateGraph(&sheet.graphView, 7, 0.25f, &y));
}

TEST(ParameterSet, RandomRangesApplyOnceAndDetach)
{
    cAisacSheet sheet({{10000, 0xFFFF, 0.5f, {0}}}, {{1, {0.0f, 1.0f}, {0, 10000}}});
    cSet s;
    s->AddAisac(0, &sheet.source);
    s->SetFloat(1000, 0.5f);
    // The draw at the top of [0, 1].
    s->ApplyRandomRanges([](void*, std::int32_t, std::int32_t max) { return max; }, nullptr);
    // The AISAC is detached, yet its effect stays in the set as a value. The draw moved the
    // control from 0.5 up by the range of 0.5 to 1.0, where the graph gives full volume; without
    // it the volume would be 0.5.
    EXPECT_EQ(s->AisacCount(), 0);
    EXPECT_TRUE(s->RandomRangesApplied());
    EXPECT_NEAR(Get(*s.set, kParamVolume), 1.0f, 1e-6f);
}

TEST(ParameterSet, ModulationsDriveTheirParameterAndDestroyReleasesThem)
{
    cMessages messages;
    std::vector<std::uint8_t> poolWork(ModulationWorkPool::WorkSize(2));
    // The pool has two places, and the fade and the first auto-modulation below use both.
    ASSERT_TRUE(CueModulationPool().Initialize(2, poolWork.data(), poolWork.size()));
    {
        // The inner scope destroys the set while the pool is still up, so the release can be
        // checked afterwards.
        cSet s;
        ASSERT_TRUE(s->CreateFade(100.0f, true));
        EXPECT_EQ(Get(*s.set, kParamFade), 1.0f);
        // Cleared so that the mask checked below comes from the tick alone.
        s->ClearChanged();
        s->Tick(50000);
        // 50 ms of a 100 ms fade-out leave half. 0x8000 in the next check is the group the
        // property table gives parameter 162.
        EXPECT_NEAR(Get(*s.set, kParamFade), 0.5f, 1e-5f);
        EXPECT_TRUE(s->ChangedMask() & 0x8000);
        // Auto modulation of AISAC 3, type 1, 500 ms: control 3003.
        ASSERT_TRUE(s->CreateAutoModulation(3, {1, 0, 500}));
        // The pool is full, so both the pool's warning and the set's own error appear.
        EXPECT_FALSE(s->CreateAutoModulation(4, {1, 0, 500}));
        EXPECT_TRUE(messages.Has("W2010110300"));
        EXPECT_TRUE(messages.Has("E2010042808:Failed to create paam."));
        s->Tick(500000);
        EXPECT_EQ(Get(*s.set, 3003), 1.0f);
        EXPECT_EQ(CueModulationPool().InUse(), 2);
        // Leaves only what the destructor logs for the check after the scope. That is one message,
        // although the set holds two modulations.
        messages.Clear();
    }
    EXPECT_EQ(messages.Text(), "E2012010601:Atom parameter handle which keeps PAAM handle is removed.\n");
    EXPECT_EQ(CueModulationPool().InUse(), 0);
    CueModulationPool().Finalize();
}

} // namespace
