// Texture pattern references: cells and sizes of a bound pattern, whole
// banks and movie frames; the pattern look-up's search order through the
// cache, the hold it keeps on the layout it binds, its cheap repeated miss,
// and effect textures by number.

#include "WorkTestSupport.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "ui/layout/IdPatternRef.h"

#include <gtest/gtest.h>

#include <set>

#include "fixtures/Ef2Writer.h"

namespace {

using work_test::cPatternCache;

// It adds nothing to its base; the derived name only puts these tests in a suite of their own.
class IdPatternRefTest : public cPatternCache {};

// Pattern 7: cell 3 the top-left quarter of texture 0 (256 x 128), cell 1
// three quarters of texture 1 (64 x 64) each way.
std::vector<fixtures::IddPattern> Seven()
{
    // Each cell reads id, texture, then left, top, right and bottom as fractions of the texture.
    // Cell 3 stands before cell 1, so a look-up that took the position in the list for the id
    // would fail.
    return {{7, {{3, 0, 0.0f, 0.0f, 0.5f, 0.5f}, {1, 1, 0.25f, 0.25f, 1.0f, 1.0f}}}};
}

TEST_F(IdPatternRefTest, ALayoutPatternGivesItsCellsTexturesAndSizes)
{
    AddLayout(kIdKindSubScreen, 1, Seven());
    IdPatternRef ref;
    ASSERT_EQ(IdDataManager::BindPattern(ref, 7, kIdKindSubScreen, 1), 1);
    EXPECT_EQ(ref.bound, 1);
    EXPECT_EQ(ref.source, IdPatternRef::kSourceLayout);
    EXPECT_EQ(ref.layoutKind, kIdKindSubScreen);
    EXPECT_EQ(ref.IsReady(), 1);
    EXPECT_EQ(ref.CellCount(), 2u);

    // A present cell's size is its fraction of the texture: cell 1 covers 1.0 - 0.25 = 0.75 of 64,
    // which is 48. A missing cell takes its own id as the texture number, and GetTextureIndex then
    // answers 0 if the bank has no such texture.
    const struct {
        std::uint32_t cell;
        int has;
        std::uint32_t texture;
        float width, height;
    } cases[] = {
        {3, 1, 0, 128.0f, 64.0f}, // half of 256 x 128 each way
        {1, 1, 1, 48.0f, 48.0f},
        {0, 0, 0, 256.0f, 128.0f}, // missing: texture 0 (the cell id) whole
        {2, 0, 0, 0.0f, 0.0f},     // missing, and no texture 2
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ref.HasCell(c.cell), c.has) << c.cell;
        EXPECT_EQ(ref.FindCell(c.cell) != nullptr, c.has == 1) << c.cell;
        EXPECT_EQ(ref.GetTextureIndex(c.cell), c.texture) << c.cell;
        // Starting from -1 shows that both sizes are written even for cell 2, where the call still
        // returns 1 and the answer is 0 by 0.
        float w = -1.0f, h = -1.0f;
        EXPECT_EQ(ref.GetCellSize(&w, &h, c.cell), 1);
        EXPECT_EQ(w, c.width) << c.cell;
        EXPECT_EQ(h, c.height) << c.cell;
    }
    // Ids may have gaps: there are two cells here but the last id is 3, so a loop over ids has to
    // run to this value and test each with HasCell.
    std::uint32_t last = 0;
    EXPECT_EQ(ref.GetLastCell(&last), 1);
    EXPECT_EQ(last, 3u) << "the largest cell id, not the count";
    D3DXVECTOR4 v;
    // Cell 3 is 128 by 64, so (1, 2) scales to (128, 128). Scaling clears z and keeps w, while the
    // division below keeps both z and w.
    EXPECT_EQ(ref.ScaleByCellSize(&v, D3DXVECTOR4(1, 2, 5, 7), 3), 1);
    EXPECT_EQ(v, D3DXVECTOR4(128, 128, 0, 7));
    EXPECT_EQ(ref.DivideByCellSize(&v, D3DXVECTOR4(128, 32, 5, 7), 3), 1);
    EXPECT_EQ(v, D3DXVECTOR4(1, 0.5f, 5, 7));
    // Cell 2 has size 0 in this bank; the division answers 0 instead of an infinity and still
    // reports success.
    EXPECT_EQ(ref.DivideByCellSize(&v, D3DXVECTOR4(128, 32, 5, 7), 2), 1);
    EXPECT_EQ(v, D3DXVECTOR4(0, 0, 5, 7)) << "a zero size divides to 0";

    // Pattern 8 is not in the entry, so the bank is bound without a cell list. Cell 1 now measures
    // the whole of texture 1, 64 wide, where pattern 7 gave 48.
    ref.BindToEntry(IdDataManager::Get(kIdKindSubScreen, 1), 8);
    EXPECT_EQ(ref.bound, 1) << "a pattern missing from the file still binds";
    EXPECT_EQ(ref.cells, nullptr);
    EXPECT_EQ(ref.HasCell(3), 0);
    float w = 0.0f, h = 0.0f;
    EXPECT_EQ(ref.GetCellSize(&w, &h, 1), 1);
    EXPECT_EQ(w, 64.0f) << "sizes fall back to whole textures";
    // Without an entry the reference lets go of its bank too. GetCellSize then returns 0, unlike
    // the bound case above, where a missing cell still returns 1.
    ref.BindToEntry(nullptr, 7);
    EXPECT_EQ(ref.bound, 0);
    EXPECT_FALSE(ref.bank.IsBound());
    EXPECT_EQ(ref.GetTextureIndex(0x1a3), 0xa3u) << "unbound: the cell id's low byte";
    EXPECT_EQ(ref.GetCellSize(&w, &h, 3), 0);
}

TEST_F(IdPatternRefTest, WholeBanksAndMovieFramesAnswerByTextureNumber)
{
    const fixtures::Bytes bank = fixtures::IddTestBank({{8, 8}, {16, 8}, {32, 8}, {64, 4}});
    IdPatternRef ref;
    // A plain bank has no cell list, so the cell id is the texture number: ids 0 to 3 exist for
    // four textures, and the last cell is the count less one.
    ref.SetTexture(bank.data(), bank.size(), 40);
    ASSERT_EQ(ref.bound, 1);
    EXPECT_EQ(ref.source, IdPatternRef::kSourceBank);
    EXPECT_EQ(ref.GetTextureIndex(3), 3u);
    float w = 0.0f, h = 0.0f;
    EXPECT_EQ(ref.GetCellSize(&w, &h, 3), 1);
    EXPECT_EQ(w, 64.0f);
    EXPECT_EQ(h, 4.0f);
    EXPECT_EQ(ref.HasCell(3), 1);
    EXPECT_EQ(ref.HasCell(4), 0);
    std::uint32_t last = 0;
    EXPECT_EQ(ref.GetLastCell(&last), 1);
    EXPECT_EQ(last, 3u);
    // The cast names the overload that takes a bank. A null bank unbinds the reference instead of
    // leaving the old one in place.
    ref.SetTexture(static_cast<const cTextureBank*>(nullptr), 41);
    EXPECT_EQ(ref.bound, 0);
    EXPECT_FALSE(ref.bank.IsBound());

    // No movie gives frames here: a movie reference is set up by hand.
    Hw::cTextureRecord frame;
    frame.info.Width = 320;
    frame.info.Height = 180;
    IdPatternRef movie;
    // The bank is a single record, the current frame. HasCell is true for cell 0 alone, yet cell 5
    // still resolves to texture 0 and gets the frame's 320 width.
    movie.bank.Attach(&frame, 1);
    movie.bound = 1;
    movie.source = IdPatternRef::kSourceMovie;
    EXPECT_EQ(movie.HasCell(0), 1);
    EXPECT_EQ(movie.HasCell(1), 0);
    EXPECT_EQ(movie.GetTextureIndex(5), 0u);
    EXPECT_EQ(movie.GetCellSize(&w, &h, 5), 1);
    EXPECT_EQ(w, 320.0f);
    movie.bank.Clear();
    // With no movie to give a frame, SetMovie leaves the reference unbound, so callers have to
    // look at bound afterwards.
    movie.SetMovie(3);
    EXPECT_EQ(movie.bound, 0);
}

TEST_F(IdPatternRefTest, TheLookUpPrefersTheOwnLayoutThenResidentThenOtherThenDebug)
{
    // Builds a pattern with just cell 0 on texture 0; only the pattern id matters to the search.
    const auto one = [](std::uint16_t id) { return fixtures::IddPattern{id, {{0, 0}}}; };
    IdDataEntry* own = AddLayout(kIdKindSubScreen, 1, {one(1), one(2)});
    IdDataEntry* resident = AddLayout(kIdKindCore, 0, {one(2), one(3), one(5)});
    // The heap is set by hand so that the search takes this entry for a resident one.
    resident->heap = Hw::GetGameHeap(Hw::kHeapCore);
    IdDataEntry* early = AddLayout(kIdKindResult, 1, {one(3), one(4)});
    IdDataEntry* other = AddLayout(kIdKindResult, 2, {one(3), one(4), one(6)});
    IdDataEntry* debug = AddLayout(kIdKindDebug, 0, {one(4), one(5), one(6), one(7)});
    // Most patterns sit in several layouts, so each row shows which one wins. Pattern 4 is in
    // early, other and debug: from the sub screen the later added of the two result layouts
    // answers, but from result 1 its own copy does. Pattern 6 asked for from the debug layout
    // still goes to other, so debug comes last even when it is the caller's own.
    const struct {
        std::uint16_t pattern;
        int kind, number;
        const IdDataEntry* expected; // null: not found
    } cases[] = {
        {1, kIdKindSubScreen, 1, own},      {2, kIdKindSubScreen, 1, own},   {3, kIdKindSubScreen, 1, resident},
        {4, kIdKindSubScreen, 1, other},    {5, kIdKindSubScreen, 1, resident}, {7, kIdKindSubScreen, 1, debug},
        {6, kIdKindDebug, 0, other},        {4, kIdKindResult, 1, early},    {8, kIdKindSubScreen, 1, nullptr},
    };
    for (const auto& c : cases) {
        IdPatternRef ref;
        // 99 is a marker: a miss must not write the number.
        ref.number = 99;
        EXPECT_EQ(IdDataManager::BindPattern(ref, c.pattern, c.kind, c.number), c.expected != nullptr ? 1 : 0)
            << c.pattern;
        if (c.expected == nullptr) {
            EXPECT_EQ(ref.number, 99) << "left as it was";
            continue;
        }
        EXPECT_EQ(ref.layoutEntry, c.expected) << c.pattern;
        EXPECT_EQ(ref.number, c.pattern);
    }
    // With other out of the search, pattern 6 is left only in the debug layout.
    IdDataManager::Get(kIdKindResult, 2)->ready = 0;
    IdPatternRef ref;
    EXPECT_EQ(IdDataManager::BindPattern(ref, 6, kIdKindSubScreen, 1), 1);
    EXPECT_EQ(ref.layoutEntry, debug) << "an entry that is not ready is passed over";
}

TEST_F(IdPatternRefTest, TheBoundLayoutIsHeldUntilTheReferenceBindsAgainOrIsReleased)
{
    const auto one = [](std::uint16_t id) { return fixtures::IddPattern{id, {{0, 0}}}; };
    IdDataEntry* own = AddLayout(kIdKindSubScreen, 1, {one(1)});
    IdDataEntry* resident = AddLayout(kIdKindCore, 0, {one(3)});
    resident->heap = Hw::GetGameHeap(Hw::kHeapCore);
    // Held by pointer so that the reference can be destroyed in the middle of the test and the
    // count read afterwards.
    auto ref = std::make_unique<IdPatternRef>();
    ASSERT_EQ(IdDataManager::BindPattern(*ref, 3, kIdKindSubScreen, 1), 1);
    EXPECT_EQ(ref->layoutEntry, resident);
    EXPECT_EQ(resident->refCount, 2) << "the registration and the hold";

    // Its owner lets the resident layout go: the hold keeps it cached.
    IdDataManager::Release(kIdKindCore, 0);
    // The owner's release leaves only the hold, a count of 1. Four updates are enough to unload an
    // unheld entry, as shown below, so after six it is the hold that keeps this one.
    for (int i = 0; i < 6; ++i)
        IdDataManager::Update();
    ASSERT_EQ(IdDataManager::Get(kIdKindCore, 0), resident);
    EXPECT_NE(ref->FindCell(0), nullptr);

    // Binding elsewhere takes a hold on the new entry and gives back the old one, which drops from
    // 1 to 0 and may now be unloaded.
    ASSERT_EQ(IdDataManager::BindPattern(*ref, 1, kIdKindSubScreen, 1), 1);
    EXPECT_EQ(own->refCount, 2);
    EXPECT_EQ(resident->refCount, 0) << "rebinding gave the hold back";
    for (int i = 0; i < 4; ++i)
        IdDataManager::Update();
    EXPECT_EQ(IdDataManager::Get(kIdKindCore, 0), nullptr) << "unloaded once nobody holds it";

    // From here the same entry is bound again and again, and its count has to return to 1, the
    // registration, by each way out: another binding, Release and the destructor. One missed
    // release would keep a layout cached for good.
    ref->SetTexture(static_cast<const void*>(nullptr), 0, 0);
    EXPECT_EQ(own->refCount, 1) << "any other binding drops the hold";
    ASSERT_EQ(IdDataManager::BindPattern(*ref, 1, kIdKindSubScreen, 1), 1);
    EXPECT_EQ(own->refCount, 2);
    ref->Release();
    EXPECT_EQ(own->refCount, 1);
    ASSERT_EQ(IdDataManager::BindPattern(*ref, 1, kIdKindSubScreen, 1), 1);
    ref.reset();
    EXPECT_EQ(own->refCount, 1) << "and so does its end";
}

TEST_F(IdPatternRefTest, AMissIsAnsweredAtOnceUntilAnEntryBecomesReady)
{
    AddLayout(kIdKindSubScreen, 1, Seven());
    IdPatternRef ref;
    EXPECT_EQ(IdDataManager::BindPattern(ref, 8, kIdKindSubScreen, 1), 0);
    // A miss is stored with the ready generation it was found at. While the generation stays the
    // same, asking for the same pattern again can be answered without a search.
    ASSERT_TRUE(ref.miss.valid);
    const std::uint32_t generation = IdDataManager::GetReadyGeneration();
    EXPECT_EQ(ref.miss.generation, generation);
    EXPECT_EQ(IdDataManager::BindPattern(ref, 8, kIdKindSubScreen, 1), 0);
    // The stored miss holds for pattern 8 only. Pattern 7 is searched for as usual, and its
    // success clears the record, so the next request for 8 has to miss afresh.
    EXPECT_EQ(IdDataManager::BindPattern(ref, 7, kIdKindSubScreen, 1), 1) << "another pattern is looked up";
    EXPECT_FALSE(ref.miss.valid);
    EXPECT_EQ(IdDataManager::BindPattern(ref, 8, kIdKindSubScreen, 1), 0);
    // A new ready entry moves the generation on, which makes the stored miss stale. If it did not,
    // pattern 8 would stay missing although this layout has it.
    AddLayout(kIdKindResult, 3, {{8, {{0, 0}}}});
    EXPECT_NE(IdDataManager::GetReadyGeneration(), generation);
    EXPECT_EQ(IdDataManager::BindPattern(ref, 8, kIdKindSubScreen, 1), 1) << "the new layout is searched";
    EXPECT_EQ(ref.layoutKind, kIdKindResult);
}

TEST_F(IdPatternRefTest, EveryPatternOfALargeLayoutIsFoundAndNoOther)
{
    std::vector<fixtures::IddPattern> patterns;
    std::set<std::uint16_t> ids;
    std::uint32_t x = 12345;
    // A fixed seed gives the same ids on every run. They come from the upper half of x, since the
    // low bits of such a generator repeat after short periods. The set drops duplicates, and the
    // patterns stay in generated order, so the look-up is not handed a sorted list.
    while (ids.size() < 600) {
        x = x * 1103515245u + 12345u;
        const auto id = static_cast<std::uint16_t>(x >> 16);
        if (ids.insert(id).second)
            patterns.push_back({id, {{0, 0}}});
    }
    const IdDataEntry* e = AddLayout(kIdKindSubScreen, 2, patterns);
    ASSERT_NE(e, nullptr);
    for (std::uint16_t id : ids)
        ASSERT_NE(e->FindPattern(id), nullptr) << id;
    int absent = 0;
    // The counter is 32 bits wide because a 16-bit one would wrap from 0xffff to 0 and never end
    // the loop. Each id outside the set has to miss, 65536 - 600 = 64936 in all, so one false
    // match lowers the count.
    for (std::uint32_t id = 0; id <= 0xffff; ++id)
        if (ids.count(static_cast<std::uint16_t>(id)) == 0 && e->FindPattern(static_cast<std::uint16_t>(id)) == nullptr)
            ++absent;
    EXPECT_EQ(absent, 0x10000 - 600);
}

TEST_F(IdPatternRefTest, AnEffectTextureBindsByNumberOnceItsEntryArrives)
{
    IdPatternRef ref;
    EXPECT_EQ(IdDataManager::BindPatternById(ref, 5), 0) << "no kind-4 entry yet";
    EXPECT_EQ(ref.bound, 0);
    fixtures::Ef2Spec spec;
    // Texture number 5 carries a bank of two textures; the number picks the whole bank, not one
    // texture in it.
    spec.textures.push_back({5, fixtures::IddTestBank({{16, 16}, {8, 8}})});
    const fixtures::Bytes eff = fixtures::BuildEf2(spec);
    ASSERT_EQ(IdDataManager::RegisterData(kIdKindEff, 0, eff.data(), eff.size()), 1);
    // The same reference that missed before binds now, so the earlier miss does not stick once the
    // entry is registered.
    EXPECT_EQ(IdDataManager::BindPatternById(ref, 5), 1);
    EXPECT_EQ(ref.bound, 1);
    EXPECT_EQ(ref.source, IdPatternRef::kSourceBank);
    EXPECT_EQ(ref.number, 5);
    EXPECT_EQ(ref.bank.GetCount(), 2u);
    EXPECT_EQ(IdDataManager::BindPatternById(ref, 6), 0);
    EXPECT_EQ(ref.number, 5) << "a miss leaves the reference";
}

} // namespace
