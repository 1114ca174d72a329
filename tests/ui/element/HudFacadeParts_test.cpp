// The facade's tables and helpers: the key glyph tables, the combo layout
// file, the help message stack, the timer display and the cursor pool.

#include "ElementTestSupport.h"

#include "fixtures/CllWriter.h"
#include "hw/input/KeyCode.h"
#include "hw/input/cInputMapper.h"
#include "ui/element/ComboLayout.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudId.h"
#include "ui/element/HudKeyGlyphTable.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/cHudItemCursor.h"
#include "ui/element/cHudMessageStack.h"
#include "ui/element/cHudTimerDisplay.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

// The rows are checked in two ways: lookups by key code for a few known keys, then a walk over the
// whole of table 0. The tables for types 3 to 6 are compared with table 0 index by index, so the
// rows must keep the same key order in each of them.
TEST(HudKeyGlyphTable, DefaultRowsAndControllerTables)
{
    const KeyGlyphEntry* t = HudKeyGlyphTable::Table(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t[0].keyCode, 145);
    struct cRow {
        int code, pattern, cell, width;
    } rows[] = {{145, 90, 1, 2}, {87, 90, 30, 1}, {65, 90, 43, 1}, {170, 90, 91, 2},
                {183, 93, 1, 4}, {202, 100, 20, 3}, {203, 91, 1, 2}};
    // The controller type is a global that keeps whatever was last stored in it, so it is fixed
    // here before the lookups, which are given only a key code.
    HudControllerType = 0;
    for (const cRow& r : rows) {
        const KeyGlyphEntry* e = HudSystem::FindKeyGlyph(r.code);
        ASSERT_NE(e, nullptr) << r.code;
        EXPECT_EQ(e->pattern, r.pattern) << r.code;
        EXPECT_EQ(e->cell, r.cell) << r.code;
        EXPECT_EQ(e->widthClass, r.width) << r.code;
    }
    // The unbound code has no row of its own. Callers get null for it and must test for that
    // before they read a cell.
    EXPECT_EQ(HudSystem::FindKeyGlyph(kKeyNone), nullptr);
    // Counts by pattern, unique codes, and the controller tables' width
    // differences.
    std::map<int, int> byPattern;
    // The five pattern counts below add up to 104 + 6 + 81 + 11 + 1 = 203, the same as the number
    // of distinct codes. A row that repeated a code would raise a pattern count but leave this set
    // at 203.
    std::set<int> codes;
    for (int i = 0; i < HudKeyGlyphTable::kEntries; ++i) {
        ++byPattern[t[i].pattern];
        codes.insert(t[i].keyCode);
    }
    EXPECT_EQ(codes.size(), 203u);
    EXPECT_EQ(byPattern[90], 104);
    EXPECT_EQ(byPattern[93], 6);
    EXPECT_EQ(byPattern[100], 81);
    EXPECT_EQ(byPattern[94], 11);
    EXPECT_EQ(byPattern[91], 1);
    // Indexed by type - 3: type 3 differs from table 0 in the width of 6 rows, type 4 in 1, types
    // 5 and 6 in 4 each.
    const int expectedDiffs[] = {6, 1, 4, 4};
    for (int type = 3; type <= 6; ++type) {
        const KeyGlyphEntry* c = HudKeyGlyphTable::TableOf(type);
        int diffs = 0;
        for (int i = 0; i < HudKeyGlyphTable::kEntries; ++i) {
            EXPECT_EQ(c[i].keyCode, t[i].keyCode);
            diffs += c[i].widthClass != t[i].widthClass ? 1 : 0;
        }
        EXPECT_EQ(diffs, expectedDiffs[type - 3]) << type;
    }
    // A type past the last table gives table 0 itself. The pointers are compared here, not the
    // contents.
    EXPECT_EQ(HudKeyGlyphTable::TableOf(7), t);
}

// Action 26 is borrowed for the test and gets its two saved bindings back at the end, because the
// input mapper is global. The expected cells come from the table: 30 is the row of key code 87 and
// 43 that of 65.
TEST(HudKeyGlyphTable, BoundKeysAndTheAlternativeSlot)
{
    const int action = 26;
    const int saved0 = gInputMapper.GetBinding(action, 0), saved1 = gInputMapper.GetBinding(action, 1);
    gInputMapper.SetBinding(action, 0, kKeyW);
    ASSERT_NE(HudSystem::GetKeyGlyph(action, 0), nullptr);
    EXPECT_EQ(HudSystem::GetKeyGlyph(action, 0)->cell, 30);
    gInputMapper.SetBinding(action, 0, kKeyNone);
    gInputMapper.SetBinding(action, 1, kKeyA);
    // With slot 0 unbound the plain lookup gives null even though slot 1 holds a key. Only the
    // OrAlt form goes on to the other slot.
    EXPECT_EQ(HudSystem::GetKeyGlyph(action, 0), nullptr);
    ASSERT_NE(HudSystem::GetKeyGlyphOrAlt(action, 0), nullptr);
    EXPECT_EQ(HudSystem::GetKeyGlyphOrAlt(action, 0)->cell, 43);
    gInputMapper.SetBinding(action, 0, saved0);
    gInputMapper.SetBinding(action, 1, saved1);
}

// ---- combo layout

class cComboLayout : public ::testing::Test {
protected:
    // Copies the bytes into the fixture before binding, since callers pass temporaries and the
    // layout gets only a pointer and a size. A later Bind overwrites this buffer, so a grid
    // pointer from an earlier lookup must not be used after it.
    void Bind(const fixtures::Bytes& bytes)
    {
        file = bytes;
        ASSERT_EQ(layout.Bind(file.data(), file.size()), 1);
    }
    fixtures::Bytes file;
    ComboLayout layout;
};

// The code indexes a table of 19 classes, 0 to 18. The variant matters for some codes only: 6 and
// 14 go from class 3 to class 4, while 9 stays at 6. The two ends differ: 19 gives -1, which
// matches no entry, but -1 gives class 0.
TEST(ComboClassOfWeapon, Table)
{
    const int classes[19] = {0, 0, 1, 2, 0, 0, 3, 5, 7, 6, 0, 0, 0, 0, 3, 5, 1, 0, 8};
    for (int w = 0; w < 19; ++w)
        EXPECT_EQ(ComboClassOfWeapon(w, 0), classes[w]) << w;
    EXPECT_EQ(ComboClassOfWeapon(6, 1), 4);
    EXPECT_EQ(ComboClassOfWeapon(14, 1), 4);
    EXPECT_EQ(ComboClassOfWeapon(9, 1), 6);
    EXPECT_EQ(ComboClassOfWeapon(19, 0), -1);
    EXPECT_EQ(ComboClassOfWeapon(-1, 0), 0) << "a code below 0 has no class, as 0, 1, 4 ...";
    EXPECT_EQ(WeaponFamilyOf(14, 1), 4);
}

// Lookup turns both weapon codes into classes and then searches for that ordered pair of classes.
// The out values are written only on a match, and the -7 placed in rows beforehand shows when they
// were left alone.
TEST_F(cComboLayout, LookupsOfTheSample)
{
    const std::uint8_t* grid = nullptr;
    int rows = -7;
    EXPECT_EQ(layout.Lookup(0, 0, 0, 0, &grid, &rows), 0) << "before binding";
    EXPECT_EQ(rows, -7);
    Bind(fixtures::BuildCll(fixtures::SampleCllEntries()));
    // Traced for {2, 3}: the codes map to classes 1 and 2, two entries carry that pair, and the
    // earlier one wins with its 2 rows. {3, 2} maps to classes 2 and 1, which no entry has. {18,
    // 0} maps to 8 and 0 and matches an entry with no rows, so a match alone does not mean there
    // is a row to read.
    struct cCase {
        int a, b, variantA, variantB;
        int found, rows, firstEntry;
    } cases[] = {
        {6, 9, 0, 0, 1, 1, 0},  // classes 3 / 6
        {14, 9, 1, 0, 1, 1, 2}, // 4 / 6 with the variant
        {2, 3, 0, 0, 1, 2, 1},  // the first of two (1, 2) entries
        {3, 2, 0, 0, 0, 0, 0},  // the other order is another pair
        {18, 0, 0, 0, 1, 0, 0}, // no rows
        {19, 0, 0, 0, 0, 0, 0}, // above 18 never matches
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "/" << c.b);
        grid = nullptr;
        rows = -7;
        ASSERT_EQ(layout.Lookup(c.a, c.b, c.variantA, c.variantB, &grid, &rows), c.found);
        if (c.found == 0) {
            EXPECT_EQ(rows, -7);
            continue;
        }
        EXPECT_EQ(rows, c.rows);
        // A matched entry may have 0 rows, and then there is no row 0 to read from the grid.
        if (c.rows > 0) {
            EXPECT_EQ(ComboLayout::RowEntry(grid, 0), c.firstEntry);
        }
    }
    // The last case of the loop finds nothing and leaves grid null, so the pair is looked up again
    // before its cells are read.
    ASSERT_EQ(layout.Lookup(2, 3, 0, 0, &grid, &rows), 1);
    int source = -1, icon = -1;
    ASSERT_EQ(ComboLayout::Cell(grid, 0, 3, &source, &icon), 1);
    EXPECT_EQ(source, 3);
    EXPECT_EQ(icon, 5);
    EXPECT_EQ(ComboLayout::Cell(grid, 1, 2, &source, &icon), 0) << "the row ends at its first empty cell";
    // After Unbind lookups fail as they do before the first Bind, although the file's bytes are
    // still in the fixture.
    layout.Unbind();
    EXPECT_EQ(layout.Lookup(2, 3, 0, 0, &grid, &rows), 0);
}

// A file without entries is valid: it binds, and each lookup in it simply fails. Lookup and Cell
// also accept null for the out values, for callers that want only the yes or no.
TEST_F(cComboLayout, EmptyFileAndBadCellsAndNegativeRowCount)
{
    Bind(fixtures::BuildCll({}));
    EXPECT_EQ(layout.Lookup(0, 0, 0, 0, nullptr, nullptr), 0);
    // The entry carries one row but its count field says -3. The lookup must still match and
    // report 0 rows, so that a loop up to the count does not run.
    fixtures::CllEntrySpec bad{0, 0, {{0, 0, 0, {4000, 12, -5, 7}}}, -3};
    Bind(fixtures::BuildCll({bad}));
    const std::uint8_t* grid = nullptr;
    int rows = 9;
    ASSERT_EQ(layout.Lookup(0, 0, 0, 0, &grid, &rows), 1);
    EXPECT_EQ(rows, 0) << "a negative row count reads 0";
    bad.rowCountField = -128;
    Bind(fixtures::BuildCll({bad}));
    ASSERT_EQ(layout.Lookup(0, 0, 0, 0, &grid, &rows), 1);
    EXPECT_EQ(ComboLayout::Cell(grid, 0, 0, nullptr, nullptr), 0) << "source 4 is empty";
    // The good cell 12 comes before the negative one, so the 0 for column 1 is due to -5 itself
    // and not to a row that had already ended.
    fixtures::CllEntrySpec negative{0, 0, {{0, 0, 0, {12, -5}}}};
    Bind(fixtures::BuildCll({negative}));
    ASSERT_EQ(layout.Lookup(0, 0, 0, 0, &grid, &rows), 1);
    EXPECT_EQ(ComboLayout::Cell(grid, 0, 0, nullptr, nullptr), 1);
    EXPECT_EQ(ComboLayout::Cell(grid, 0, 1, nullptr, nullptr), 0) << "a negative icon is empty";
}

// Each case damages a fresh copy of a good file in one place, either by patching a field or by
// cutting the end off. Bind has to check the counts and offsets against the size it is given,
// since Lookup and Cell receive no size later.
TEST_F(cComboLayout, CorruptFilesAreRefused)
{
    const fixtures::Bytes good = fixtures::BuildCll(fixtures::SampleCllEntries());
    // The offset 0xFFFFFFF0 lies so close to the 32-bit limit that adding 16 wraps to 0, so a
    // check done in 32 bits would let it through. The row count case patches the second entry, 16
    // bytes after the first, with 0x7F = 127, the largest count a signed byte holds.
    struct cCorruption {
        const char* name;
        std::size_t at;
        int width;
        std::uint32_t value;
        std::size_t keep; // bytes kept (0: all)
    } cases[] = {
        {"entry count", fixtures::kCllCountField, 2, 0xFFFF, 0},
        {"entry array offset", fixtures::kCllEntriesField, 4, 0xFFFFFFF0u, 0},
        {"array past the end", fixtures::kCllEntriesField, 4, 60, 0},
        {"grid offset", fixtures::kCllHeaderSize + fixtures::kCllEntryGridField, 4, 0x7FFFFFFF, 0},
        {"row count", fixtures::kCllHeaderSize + 16 + fixtures::kCllEntryRowsByte, 1, 0x7F, 0},
        {"cut short", 0, 0, 0, 100},
        {"no header", 0, 0, 0, 8},
    };
    for (const cCorruption& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::Bytes bad = good;
        // Writes the value with its low byte first: 60 with width 4 becomes 3C 00 00 00. The two
        // cutting cases have width 0 and patch nothing.
        for (int i = 0; i < c.width; ++i)
            bad[c.at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.value >> (8 * i));
        if (c.keep != 0)
            bad.resize(c.keep);
        // Exactly the member's bytes: reads past them trip ASan.
        std::vector<std::uint8_t> member(bad.begin(), bad.end());
        EXPECT_EQ(layout.Bind(member.data(), member.size()), 0);
        // A refused Bind has to leave the layout unbound, so that the lookup after it fails
        // instead of reading a half-checked file.
        EXPECT_EQ(layout.IsBound(), 0);
        EXPECT_EQ(layout.Lookup(6, 9, 0, 0, nullptr, nullptr), 0);
    }
}

// The facade's shared layout answers lookups with "not found" before a load and stays unbound
// after a failed one, so callers need no check of their own.
TEST(HudSystemCombo, LookupBeforeLoadAndWithoutTheMember)
{
    EXPECT_EQ(HudSystem::GetComboLayout().Lookup(0, 0, 0, 0, nullptr, nullptr), 0);
    EXPECT_EQ(HudSystem::LoadComboLayout(), 0);
    EXPECT_EQ(HudSystem::GetComboLayout().IsBound(), 0);
}

// ---- help message stack

struct cTextLog {
    // Entry i of started, xs and ys belongs to the same start call, because the hook pushes all
    // three together.
    std::vector<std::uint32_t> started;
    std::vector<std::uint32_t> killed;
    std::vector<int> xs, ys;
};
// The hooks are lambdas without captures, so they record into this global.
cTextLog gText;
// A marker to compare return values with. It points at the log, not at a player, so the message
// stack must pass it on without reading through it.
cMessPlayerHud* const kPlayer = reinterpret_cast<cMessPlayerHud*>(&gText);

// Replaces the text player with hooks that only log, so the tests see which messages the stack
// starts and stops and in what order. Stack and hooks are static state, hence the reset on both
// sides of each test.
class cMessageStack : public ::testing::Test {
protected:
    void SetUp() override
    {
        gText = {};
        HudTextPlayer::cHooks h;
        h.start = [](std::uint32_t id, int x, int y, int, int, int, int) {
            gText.started.push_back(id);
            gText.xs.push_back(x);
            gText.ys.push_back(y);
            return kPlayer;
        };
        // Both ways of starting a text go into the same log, so the tests do not depend on which
        // one the stack picks.
        h.startShared = h.start;
        h.killByMessage = [](std::uint32_t id) { gText.killed.push_back(id); };
        HudTextPlayer::Install(h);
        cHudMessageStack::Reset();
    }
    void TearDown() override
    {
        HudTextPlayer::Install({});
        cHudMessageStack::Reset();
    }
};

// Push writes the current level and leaves the depth alone; PushKeep also moves the depth up, so
// the message below can come back. Depth 0 therefore means either an empty stack or one plain
// message, and only Top tells them apart.
TEST_F(cMessageStack, PushPopAndDepth)
{
    EXPECT_EQ(cHudMessageStack::Push(0xA, 0), kPlayer);
    EXPECT_EQ(cHudMessageStack::Push(0xA, 0), nullptr) << "the same message on top";
    EXPECT_EQ(gText.started.size(), 1u);
    EXPECT_EQ(cHudMessageStack::GetDepth(), 0);
    EXPECT_EQ(cHudMessageStack::GetLevel(0), 0xAu);
    cHudMessageStack::Pop();
    EXPECT_EQ(gText.killed, std::vector<std::uint32_t>{0xA});
    EXPECT_EQ(cHudMessageStack::GetDepth(), 0);
    EXPECT_EQ(cHudMessageStack::Top(), 0u);

    gText = {};
    cHudMessageStack::PushKeep(0x1, 0);
    cHudMessageStack::PushKeep(0x2, 5);
    EXPECT_EQ(cHudMessageStack::GetDepth(), 2);
    EXPECT_EQ(cHudMessageStack::PushKeep(0x3, 1), kPlayer);
    EXPECT_EQ(cHudMessageStack::GetDepth(), 3);
    // One message is on screen at a time: a keeping push stops the one below it but leaves its id
    // and placement in its level.
    EXPECT_EQ(gText.killed, (std::vector<std::uint32_t>{0x1, 0x2}));
    EXPECT_EQ(gText.xs[1], 97) << "placement 5 is centre-relative";
    EXPECT_EQ(gText.ys[1], 375);
    gText = {};
    // Pop stops message 3 and starts message 2 again, returning the player of the restarted text.
    // Message 2 comes back at x 97 because its level stored placement 5; the popped message had
    // placement 1.
    EXPECT_EQ(cHudMessageStack::Pop(), kPlayer);
    EXPECT_EQ(gText.killed, std::vector<std::uint32_t>{0x3});
    EXPECT_EQ(gText.started, std::vector<std::uint32_t>{0x2}) << "level 1 restarted";
    EXPECT_EQ(gText.xs[0], 97) << "with its own placement";
    cHudMessageStack::Clear();
    EXPECT_EQ(cHudMessageStack::GetDepth(), 0);
    EXPECT_EQ(cHudMessageStack::Top(), 0u);
}

// Message i goes to level i - 1, so 31 pushes fill levels 0 to 30 and the depth reads 31. One more
// push returns null and overwrites level 30 without growing, so message 31 can no longer be
// restored and level 31 stays 0.
TEST_F(cMessageStack, KeepingPushStopsAtThirtyOneLevels)
{
    for (std::uint32_t i = 1; i <= 31; ++i)
        cHudMessageStack::PushKeep(i, 0);
    EXPECT_EQ(cHudMessageStack::GetDepth(), 31);
    EXPECT_EQ(cHudMessageStack::PushKeep(100, 0), nullptr);
    EXPECT_EQ(cHudMessageStack::GetDepth(), 31);
    EXPECT_EQ(cHudMessageStack::GetLevel(30), 100u) << "level 30 replaced";
    EXPECT_EQ(cHudMessageStack::GetLevel(31), 0u);
}

// ---- timer display

TEST(HudTimerDisplay, ShownValues)
{
    // Frames run at 60 a second. The clock packs minutes, seconds and hundredths into two digits
    // each: 3600 frames are 01 00 00, and 3599 are 59.983 seconds, cut to 59 98. The raw mode
    // gives seconds times 10000: 59 / 60 becomes 9833, cut and not rounded. Raw mode at 216000000
    // frames is 36,000,000,000 before the wrap, more than 32 bits hold. Negative time shows 0.
    struct cCase {
        float frames;
        int mode;
        std::uint32_t shown;
    } cases[] = {
        {3600.0f, cHudTimerDisplay::kClock, 10000},
        {3599.0f, cHudTimerDisplay::kClock, 5998},
        {60.0f, cHudTimerDisplay::kRaw, 10000},
        {59.0f, cHudTimerDisplay::kRaw, 9833},
        // 1,000 hours: six digits wrap instead of overflowing.
        {216000000.0f, cHudTimerDisplay::kClock, 0},
        {216000000.0f + 3600.0f, cHudTimerDisplay::kClock, 10000},
        {216000000.0f, cHudTimerDisplay::kRaw, 0},
        {-5.0f, cHudTimerDisplay::kClock, 0},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(cHudTimerDisplay::ShownValue(c.frames, c.mode), c.shown) << c.frames << " mode " << c.mode;
}

// ---- cursor pool

class cCursorPool : public element_test::cElements {
protected:
    void SetUp() override
    {
        // The pool is started on top of the element manager and ended before it, because its slots
        // refer to elements the manager owns.
        cElements::SetUp();
        HudCursorPool::Start();
    }
    void TearDown() override
    {
        HudCursorPool::End();
        cElements::TearDown();
    }
    // The order matters: elements update first so the pool copies this frame's values, and the
    // sweep comes last so that a target closed during the frame still exists when the pool looks
    // at it.
    static void Frame()
    {
        HudWorkManager::Update();
        HudCursorPool::Update();
        HudWorkManager::KillDead();
    }
};

TEST_F(cCursorPool, CursorsFollowTheirTargetAndCloseWithIt)
{
    cHudWork* menu = HudWorkManager::Create(element_test::kElement, 40, -1);
    ASSERT_NE(menu, nullptr);
    cHudItemCursor* cursor = HudMoveCursor(menu, 3, -1, 2, 1);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetHudId(), cHudItemCursor::kId);
    EXPECT_EQ(HudCursorPool::GetCursor(2), cursor);
    Frame();
    EXPECT_EQ(cursor->GetPriority(), 41) << "the target's priority + 1";
    EXPECT_EQ(HudMoveCursor(nullptr, 3, -1, 2, 1), nullptr);
    // Closed and swept in the same frame: the pool forgets it and closes
    // the cursor at the next step, without reading the freed target.
    menu->Close();
    HudWorkManager::KillDead();
    // The sweep alone has already emptied the slot's target, before the pool's own step has run.
    EXPECT_EQ(HudCursorPool::GetTarget(2), nullptr);
    Frame();
    EXPECT_EQ(HudWorkManager::Find(cHudItemCursor::kId), nullptr);
}

// The cursor takes the target part's final alpha, 0-1 as its own group
// alpha is: an item shown whole or half faded gives a cursor as opaque, not
// 1/255 of it.
TEST_F(cCursorPool, TheCursorTakesItsTargetPartsAlpha)
{
    AddLayout(4);
    fixtures::IddScene scene = manager_test::Roots(700, 5);
    // One part number for each of the scene's five nodes. The nodes are renumbered to these so
    // that the cursor finds its parts by number.
    const int numbers[] = {cHudItemCursor::kRoot, cHudItemCursor::kShape, cHudItemCursor::kGlow, cHudItemCursor::kLoop,
                           cHudItemCursor::kFlash};
    for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
        scene.nodes[i].number = static_cast<std::uint32_t>(numbers[i]);
        scene.nodes[i].blocks[Idd::kBlockA] = fixtures::IddPatternBlockSpec{}.Image();
    }
    fixtures::IddSpec spec;
    spec.scenes = {scene};
    // The fixture keeps the file's bytes alive, since the registration takes just a pointer and a
    // size. It is filed under the kind and number derived from the cursor's id, which is where the
    // cursor looks for its layout.
    files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
    ASSERT_EQ(IdDataManager::RegisterData(HudId::GetDataKind(cHudItemCursor::kId),
                                          HudId::GetFileNumber(cHudItemCursor::kId), files.back()->data(),
                                          files.back()->size()),
              1);
    cHudWork* menu = HudWorkManager::Create(element_test::kElement, 40, -1);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->HasPart(3), 1);
    for (const float alpha : {1.0f, 0.5f}) {
        // The final colour as the layout step leaves it.
        menu->GetPart(3)->colour.w = alpha;
        cHudItemCursor* cursor = HudMoveCursor(menu, 3, -1, 2, 1);
        ASSERT_NE(cursor, nullptr);
        ASSERT_EQ(cursor->HasPart(cHudItemCursor::kShape), 1);
        Frame();
        // The tolerance is well below the error it guards against: 1 / 255 is about 0.0039, far
        // from 1. The pass with 0.5 shows that the alpha is followed and not just left opaque.
        EXPECT_NEAR(cursor->GetPartFade(cHudItemCursor::kShape), alpha, 1e-4f) << "at the target's alpha " << alpha;
    }
    menu->Close();
    Frame();
}

// The call returns 0, yet a cursor now exists. It has no target, so the pool's step closes it and
// the sweep removes it.
TEST_F(cCursorPool, ShowOnAnIdleSlotLeavesACursorTheNextStepCloses)
{
    EXPECT_EQ(HudShowCursor(1, 4), 0);
    ASSERT_NE(HudWorkManager::Find(cHudItemCursor::kId), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(HudWorkManager::Find(cHudItemCursor::kId), nullptr);
    EXPECT_EQ(HudCursorPool::GetCursor(13), nullptr);
    EXPECT_EQ(HudPlayPartWithCell(nullptr, 1, 255, 1), 0);
}

// The flash starts at the request, counts one per Update and clears the request at the 30th. The
// cursor is updated directly because a whole Frame would run the pool's step, which closes a
// cursor without a target.
TEST_F(cCursorPool, FlashRunsThirtyFrames)
{
    cHudItemCursor* cursor = HudFlashCursor(0);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(HudIsCursorFlashing(0), 1);
    for (int i = 0; i < 29; ++i)
        cursor->Update();
    // Writing the request again must not restart the count: it stays at 29 and the next Update
    // still ends the flash.
    cursor->flashRequest = 1; // a second request continues the flash
    EXPECT_EQ(cursor->flashCounter, 29);
    cursor->Update();
    EXPECT_EQ(cursor->flashRequest, 0);
}

} // namespace
