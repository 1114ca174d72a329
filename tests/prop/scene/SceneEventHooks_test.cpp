// The scene props' cut-scene hooks: every row of the table on a prop of
// many meshes, the mode-1 and kind-0 rules, the batch forms, es0001's lit
// variant, a begin twice before its end, and the classes that change
// nothing.

#include "ScenePropFixture.h"

#include "obj/catalogue/ObjClass.h"
#include "prop/scene/SceneEventHooks.h"
#include "prop/scene/cScenePropObj.h"
#include "demodata/DemoSceneProps.h"

#include <set>
#include <string>

namespace sceneprop_test {

namespace {

using namespace SceneEventHooks;

constexpr std::uint32_t kEs0009 = 0xb0009, kEs014e = 0xb014e, kEs0021 = 0xb0021, kEs0086 = 0xb0086;

// Turns a row's mesh list into the set of meshes it covers on a prop of meshCount meshes. The all
// flag wins over the list, repeated entries count once, and entries past the last mesh drop out:
// {0, 9} on six meshes gives {0}.
std::set<int> Meshes(const SceneMeshList& l, int meshCount)
{
    std::set<int> out;
    for (int m = 0; m < meshCount; ++m) {
        bool in = l.all;
        for (int i = 0; i < l.count; ++i)
            in = in || l.meshes[i] == m;
        if (in)
            out.insert(m);
    }
    return out;
}

// One es0009 prop serves for every row. Begin and End are handed the row explicitly, so the class
// of the prop does not decide which rule runs.
struct HookTest : ScenePropFixture {
    cGameObj* prop = nullptr;

    void SetUp() override
    {
        ScenePropFixture::SetUp();
        prop = MakeReady(kEs0009);
        ASSERT_NE(prop, nullptr);
    }
    cModelMesh& Mesh(int i) { return *prop->GetMesh(i); }
    int Ready(int i) { return Mesh(i).PalettesReady(); }
};

} // namespace

TEST_F(HookTest, EveryRowBuildsLightsAndMarksItsOwnMeshesAndItsEndUndoesThem)
{
    std::set<std::string> names;
    for (const SceneHookRow& row : Rows()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "one row per class";
        ASSERT_LE(row.eventCount, SceneHookRow::kMaxEvents);
        // A row without events builds no palettes, whatever its palette list holds, so nothing is
        // expected for it.
        const std::set<int> palettes = row.eventCount > 0 ? Meshes(row.palettes, kMeshes) : std::set<int>{};
        const std::set<int> lit = Meshes(row.lit, kMeshes), marked = Meshes(row.marked, kMeshes);
        const std::uint32_t before = Mesh(0).GetFlags();
        // Most rows light a mesh by clearing kLitOff, which shows only if the flag was set. It
        // also gives the end a state to bring back on every mesh.
        for (int m = 0; m < kMeshes; ++m)
            Mesh(m).SetFlags(kLitOff, 1);
        // The row's first event, or 1 for a row that lists none. The begin runs as kind 0, so rows
        // limited to kind-0 events build as well.
        const int event = row.eventCount > 0 ? row.events[0] : 1;
        const cBeginResult r = Begin(*prop, row, 0, event, true);
        EXPECT_EQ(r.palettes, static_cast<int>(palettes.size()));
        for (int m = 0; m < kMeshes; ++m) {
            SCOPED_TRACE(m);
            EXPECT_EQ(Ready(m), palettes.count(m) != 0 ? 1 : 0);
            const std::uint32_t f = Mesh(m).GetFlags();
            // Two ways of lighting: a lit2000 row sets kLit2000, the others clear kLitOff. The lit
            // set must match exactly, so a mesh outside it that changed fails too.
            if (row.lit2000)
                EXPECT_EQ((f & kLit2000) != 0, lit.count(m) != 0);
            else
                EXPECT_EQ((f & kLitOff) == 0, lit.count(m) != 0);
            // Lighting by kLitOff marks the mesh as well, while a lit2000 row marks only what its
            // marked list names.
            EXPECT_EQ((f & kMarked) != 0, marked.count(m) != 0 || (!row.lit2000 && lit.count(m) != 0));
        }
        End(*prop, row, 0);
        EXPECT_EQ(PalettesTaken(), 0);
        // Every mesh is checked, not just those of the row, because the next row starts on this
        // same prop.
        for (int m = 0; m < kMeshes; ++m) {
            EXPECT_EQ(Mesh(m).GetFlags() & (kMarked | kLit2000), 0u) << m;
            EXPECT_NE(Mesh(m).GetFlags() & kLitOff, 0u) << m;
        }
        static_cast<void>(before);
    }
    // Every row names a class of the catalogue made from it.
    for (const char* name : {"es0009", "es014e", "es0711", "es012e", "es015d", "gm0058"})
        EXPECT_NE(FindRow(name), nullptr) << name;
}

TEST_F(HookTest, ModeOneBuildsNothingAndTheEndStillReleases)
{
    const SceneHookRow& row = *FindRow("es0055");
    // Event 38 is one the row builds for, as the mode-0 begin below shows, so the 0 here is due to
    // the mode alone.
    EXPECT_EQ(Begin(*prop, row, 1, 38, false).palettes, 0);
    EXPECT_EQ(Ready(0), 0);
    ASSERT_EQ(Begin(*prop, row, 0, 38, false).palettes, 1);
    End(*prop, row, 1);
    EXPECT_EQ(Ready(0), 0) << "mode 1 still gives the palettes back";
    EXPECT_EQ(PalettesTaken(), 0);

    // Mode 1 neither lights nor, at its end, unlights.
    const SceneHookRow& lit = *FindRow("es0009");
    Begin(*prop, lit, 1, 5, false);
    EXPECT_EQ(Mesh(2).GetFlags() & kMarked, 0u);
    Begin(*prop, lit, 0, 5, false);
    // Here palettes and flags part ways. A mode-1 end gives palettes back but leaves the light on,
    // so mesh 2 keeps its mark.
    End(*prop, lit, 1);
    EXPECT_NE(Mesh(2).GetFlags() & kMarked, 0u);
}

TEST_F(HookTest, AKindZeroClassBuildsOnlyWhileAnEventOfKindZeroPlays)
{
    const SceneHookRow& row = *FindRow("es014e");
    // The right number outside a kind-0 event builds nothing, and the same number inside one
    // builds five. The marks do not wait for the kind.
    EXPECT_EQ(Begin(*prop, row, 0, 69, false).palettes, 0);
    EXPECT_EQ(Ready(0), 0);
    EXPECT_NE(Mesh(1).GetFlags() & kMarked, 0u) << "the marks go on for any event";
    End(*prop, row, 0);
    EXPECT_EQ(Begin(*prop, row, 0, 69, true).palettes, 5);
    // The count is what this call built, not what the prop holds. The five palettes of event 69
    // stay taken until the End below.
    EXPECT_EQ(Begin(*prop, row, 0, 70, true).palettes, 0) << "another number";
    End(*prop, row, 0);
    EXPECT_EQ(PalettesTaken(), 0);
}

TEST_F(HookTest, FlagClassesSwitchForEveryEventAndEs0090ChangesNothing)
{
    for (const char* name : {"es0009", "es0017", "es0059", "es007e", "es0114"}) {
        const SceneHookRow& row = *FindRow(name);
        // Four unrelated numbers, with kind 0 off, to show that the lighting of these classes
        // looks at neither.
        for (int event : {0, 1, 76, 255}) {
            SCOPED_TRACE(testing::Message() << name << " event " << event);
            const cBeginResult r = Begin(*prop, row, 0, event, false);
            EXPECT_GE(r.lit, 1);
            EXPECT_NE(Mesh(row.lit.meshes[0]).GetFlags() & kMarked, 0u);
            End(*prop, row, 0);
            EXPECT_EQ(Mesh(row.lit.meshes[0]).GetFlags() & kMarked, 0u);
        }
    }
    std::vector<std::uint32_t> flags;
    // Taken after the loop above has ended its last event, so any difference later is the work of
    // the two rows tested next.
    for (int m = 0; m < kMeshes; ++m)
        flags.push_back(Mesh(m).GetFlags());
    for (const char* name : {"es0090", "gm0058"}) {
        const SceneHookRow& row = *FindRow(name);
        const cBeginResult r = Begin(*prop, row, 0, 255, true);
        // A sum of zero means all three counts are zero, provided none of them is negative.
        EXPECT_EQ(r.palettes + r.lit + r.marked, 0) << name;
        End(*prop, row, 0);
        for (int m = 0; m < kMeshes; ++m)
            EXPECT_EQ(Mesh(m).GetFlags(), flags[static_cast<std::size_t>(m)]) << name << " mesh " << m;
    }
}

TEST_F(HookTest, BatchFormsSwitchBeforeOrAfterTheModeTestOnTheirMeshes)
{
    struct cCase {
        const char* name;
        int mode;
        std::set<int> begun; // meshes of 0-5 at 1 after the begin
        std::set<int> ended; // meshes of 0-5 at 0 after the end
    };
    const std::set<int> all = {0, 1, 2, 3, 4, 5};
    // Each case names a row, a mode, and the meshes expected to switch at each end. es0021 and
    // es0108 differ only in mode 1: the first waits for the mode test and sets nothing, the second
    // has already set all six.
    const cCase cases[] = {
        {"es0021", 1, {}, all}, // after the mode test; the end always switches back
        {"es0021", 0, all, all},
        {"es0108", 1, all, all}, // before the mode test
        {"es0086", 1, {0, 2, 3}, {0, 2, 3}},
        {"es0105", 0, {1}, {1}},
        {"es0009", 0, {}, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " mode " << c.mode);
        const SceneHookRow& row = *FindRow(c.name);
        // Everything starts at 0, so a 1 after the begin marks a mesh the row switched.
        prop->SetBatchValue(0);
        Begin(*prop, row, c.mode, row.eventCount > 0 ? row.events[0] : 1, false);
        for (int m : all)
            EXPECT_EQ(Instanceable(Mesh(m)), c.begun.count(m) != 0 ? 1 : 0) << m;
        // Set to 1 everywhere, so the end is judged apart from the begin. For es0086 meshes 0, 2
        // and 3 fall to 0, while 1, 4 and 5 keep their 1.
        prop->SetBatchValue(1);
        End(*prop, row, c.mode);
        for (int m : all)
            EXPECT_EQ(Instanceable(Mesh(m)), c.ended.count(m) != 0 ? 0 : 1) << m;
    }
}

TEST_F(HookTest, Es0001LightsWithFlag2000AndWordNineteen)
{
    const SceneHookRow& row = *FindRow("es0001");
    Begin(*prop, row, 0, 1, false);
    EXPECT_NE(Mesh(5).GetFlags() & kLit2000, 0u);
    EXPECT_EQ(Mesh(5).GetFlags() & kMarked, 0u);
    // The sort word goes on every mesh of the prop, though mesh 5 is the one checked for the
    // light. The end has to put it back to 0.
    for (int m = 0; m < kMeshes; ++m)
        EXPECT_EQ(Mesh(m).GetSortBias(), kLit2000Word) << m;
    End(*prop, row, 0);
    EXPECT_EQ(Mesh(5).GetFlags() & kLit2000, 0u);
    EXPECT_EQ(Mesh(0).GetSortBias(), 0);
}

TEST_F(HookTest, ASecondBeginKeepsThePalettesOfTheFirstAndOneEndReturnsThemAll)
{
    const SceneHookRow& row = *FindRow("es0072");
    ASSERT_EQ(Begin(*prop, row, 0, 119, false).palettes, 5);
    // Read from the shared count rather than from the result of Begin, since the second begin is
    // judged by whether this total moves.
    const int taken = PalettesTaken();
    const cPaletteTexture* first = Mesh(0).PaletteTexture(0);
    Begin(*prop, row, 0, 121, false);
    EXPECT_EQ(PalettesTaken(), taken) << "no mesh takes a second pair";
    // The same address shows that the first palette was kept, not given back and taken again,
    // which the count alone would not reveal.
    EXPECT_EQ(Mesh(0).PaletteTexture(0), first);
    // Begins are not counted: one end returns everything, however many came before it. A caller
    // must not expect the palettes to last until a second end.
    End(*prop, row, 0);
    EXPECT_EQ(PalettesTaken(), 0);
    End(*prop, row, 0);
    EXPECT_EQ(PalettesTaken(), 0) << "an end with nothing built does nothing";
}

TEST_F(HookTest, TheObjectsHooksFindTheirRowByClassAndPureClassesHaveNone)
{
    // The object alone leads to its row. A class without a row gives null, as 0xb0000 does below,
    // so callers have to test for it.
    EXPECT_EQ(RowOf(*prop), FindRow("es0009"));
    auto* plain = MakeReady(0xb0000);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(RowOf(*plain), nullptr);
    auto* special = MakeReady(kEs014e);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(RowOf(*special), FindRow("es014e"));
    // Outside any event the hooks build nothing and still light.
    special->OnEventBegin(0);
    EXPECT_EQ(PalettesTaken(), 0);
    EXPECT_NE(special->GetMesh(1)->GetFlags() & kMarked, 0u);
    special->OnEventEnd(0);
    EXPECT_EQ(special->GetMesh(1)->GetFlags() & kMarked, 0u);
    static_cast<void>(kEs0021);
    static_cast<void>(kEs0086);
}

} // namespace sceneprop_test

namespace sceneprop_test {

// The demo's es0009 pack loads, and its hooks light its mesh 2 for any
// event but number 1 (the begin's argument is the event number: 1 is the
// mode that skips).
TEST_F(HookTest, TheDemoPropLightsItsNamedMesh)
{
    // Make instead of MakeReady, because the pack has to be set before Init loads the model from
    // it.
    auto* p = Make<cScenePropObj>(kEs0009);
    ASSERT_NE(p, nullptr);
    // The prop is given a pointer and a size, so the bytes are kept in the fixture's packs and not
    // in a temporary.
    packs.push_back(demodata::DemoScenePropPack("es0009", demodata::kDemoEs0009Argb));
    p->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    ASSERT_EQ(p->Init(), 1);
    // No meshes were handed to this prop, so the four come from the pack and show that it was
    // really read.
    ASSERT_EQ(p->GetMeshCount(), 4);
    EXPECT_STREQ(p->GetMesh(2)->GetNameText(), "es0009_lit");
    p->OnEventBegin(0);
    EXPECT_NE(p->GetMesh(2)->GetFlags() & kMarked, 0u);
    p->OnEventEnd(0);
    EXPECT_EQ(p->GetMesh(2)->GetFlags() & kMarked, 0u);
}

} // namespace sceneprop_test
