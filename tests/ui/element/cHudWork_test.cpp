// The element base: state words, input queries, cursor moves, the input
// device watch, and the part interface on a group and without one.

#include "ElementTestSupport.h"

#include "hw/app/GameFlags.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/JobManager.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkFactory.h"
#include "ui/element/cHudBasicWork.h"
#include "ui/element/cHudMenuWork.h"
#include "ui/layout/IddFormat.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>


namespace {

using element_test::kElement;

// A menu element outside the manager, with the device changes it saw.
struct cMenu final : cHudMenuWork {
    // Counts the hook calls, so a test can tell a hook that ran once from one that ran twice or
    // not at all.
    int modeChanges = 0;
    int setups = 0;
    void OnInputModeChanged(int) override { ++modeChanges; }
    void OnSetup() override { ++setups; }
};

// Fixture for input tests. Trigger and direction are globals, and word 14 holds the bit that locks
// the device watch, so both are reset before and after each test. The menu is a plain member that
// no manager updates; tests call Start, Update and SetInputEnabled themselves.
class cHudWorkInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        HudMenuInputReset();
        GameFlags::ClearWords(14, 1);
    }
    void TearDown() override
    {
        HudMenuInputReset();
        GameFlags::ClearWords(14, 1);
    }
    // index after one frame of `direction` with `move`.
    template <typename Move>
    int After(std::uint32_t direction, int index, Move move)
    {
        // The direction stays set after the call, which does no harm between cases because each
        // call of After writes its own.
        HudMenuDirection = direction;
        move(&index);
        return index;
    }
    cMenu menu;
};

TEST_F(cHudWorkInput, QueriesAnswerTheirBitsOnlyWhileInputIsEnabled)
{
    using namespace HudMenuInput;
    // The query is a plain function pointer, which the lambdas in the table convert to because
    // they capture nothing.
    struct Case {
        std::uint32_t trigger, direction;
        int (*query)(const cHudWork&);
    };
    // Each row sets one input word and leaves the other 0. The argument 1 lets the repeat bits
    // count; left and right are also asked with 0, where the plain bit alone must be enough.
    const Case cases[] = {
        {kDecide, 0, [](const cHudWork& w) { return w.IsDecideTriggered(); }},
        {kCancelB, 0, [](const cHudWork& w) { return w.IsCancelTriggered(); }},
        {kAltDecide, 0, [](const cHudWork& w) { return w.IsAltDecideTriggered(); }},
        {kButton9, 0, [](const cHudWork& w) { return w.IsButton9Triggered(); }},
        {kPrevPageB, 0, [](const cHudWork& w) { return w.IsPrevPageTriggered(); }},
        {kNextPageA, 0, [](const cHudWork& w) { return w.IsNextPageTriggered(); }},
        {0, kUpRepeat, [](const cHudWork& w) { return w.IsUpMoved(1); }},
        {0, kDownRepeat, [](const cHudWork& w) { return w.IsDownMoved(1); }},
        {0, kLeft, [](const cHudWork& w) { return w.IsLeftMoved(0); }},
        {0, kRight, [](const cHudWork& w) { return w.IsRightMoved(0); }},
        {0, kLeftRepeat, [](const cHudWork& w) { return w.IsLeftMoved(1); }},
        {0, kRightRepeat, [](const cHudWork& w) { return w.IsRightMoved(1); }},
    };
    for (const Case& c : cases) {
        HudMenuTrigger = c.trigger;
        HudMenuDirection = c.direction;
        // Both queries see the same input words, so the enabled flag alone accounts for the change
        // from 1 to 0.
        menu.SetInputEnabled();
        EXPECT_EQ(c.query(menu), 1) << std::hex << c.trigger << " " << c.direction;
        menu.ClearInputEnabled();
        EXPECT_EQ(c.query(menu), 0) << std::hex << c.trigger << " " << c.direction;
    }
    menu.SetInputEnabled();
    HudMenuDirection = kDownRepeat;
    EXPECT_EQ(menu.IsDownMoved(0), 0) << "repeat needs withRepeat";
    EXPECT_EQ(menu.IsUpMoved(1), 0) << "0x80000 is down's repeat, not up's";
    HudMenuDirection = kRightRepeat;
    EXPECT_EQ(menu.IsRightMoved(0), 0) << "repeat needs withRepeat";
    EXPECT_EQ(menu.IsLeftMoved(1), 0) << "0x20000 is right's repeat";
    HudMenuTrigger = 0;
    // Even a mask with all bits set finds nothing when no trigger bit is down.
    EXPECT_EQ(menu.IsTriggerMask(0xFFFFFFFFu), 0);
    cHudWorkSimple plain;
    HudMenuTrigger = kDecide;
    EXPECT_EQ(plain.IsDecideTriggered(), 0) << "an element that is no menu takes no input";
}

// Runs the wrapping, clamped and masked moves from the same start over an uneven grid, whose last
// row has one item, so that moves toward the missing items 7 and 8 are covered too.
TEST_F(cHudWorkInput, GridMovesOverSevenItemsInThreeByThree)
{
    using namespace HudMenuInput;
    menu.SetInputEnabled();
    const auto wrap = [this](int* i) { return menu.MoveGridCursorWrap(i, 7, 3, 3, -1); };
    const auto clamp = [this](int* i) { return menu.MoveGridCursor(i, 7, 3, 3, -1); };
    // Items 0 1 2 / 3 4 5 / 6; 1, 3 and 5 disabled.
    const std::uint32_t bits[] = {0xA8000000u | 0x02000000u};
    // The bits are read from the top, and a set bit means enabled: 0xAA000000 has bits 31, 29, 27
    // and 25 set, which are items 0, 2, 4 and 6.
    const auto masked = [this, &bits](int* i) { return menu.MoveGridCursorMasked(i, bits, 7, 3, 3, -1); };
    // from is the start index for all three moves; the other three fields are the index each move
    // should leave.
    struct Case {
        const char* what;
        std::uint32_t direction;
        int from, wrapTo, clampTo, maskedTo;
    };
    // Wrapping stays within the row or column and skips places with no item: up from 2 gives 5,
    // since there is no 8. The masked move walks on past disabled items, so down from 0 passes 3
    // and reaches 6, and stays put if it finds none: down from 2 meets the disabled 5 and then the
    // end. The last row presses nothing, yet index 9 is pulled back to the last item, 6.
    const Case cases[] = {
        {"right on the last row", kRight, 6, 6, 6, 6},
        {"down from 1", kDown, 1, 4, 4, 4},
        {"down from 0 past a disabled item", kDown, 0, 3, 3, 6},
        {"down from 4", kDown, 4, 1, 4, 4},
        {"left from 3", kLeft, 3, 5, 3, 3},
        {"left from 2", kLeft, 2, 1, 1, 0},
        {"up from 0", kUp, 0, 6, 0, 0},
        {"up from 2", kUp, 2, 5, 2, 2},
        {"down from 2", kDown, 2, 5, 5, 2},
        {"right from 0 on repeat", kRightRepeat, 0, 1, 1, 2},
        {"index above count", 0, 9, 6, 6, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(After(c.direction, c.from, wrap), c.wrapTo) << c.what;
        EXPECT_EQ(After(c.direction, c.from, clamp), c.clampTo) << c.what;
        EXPECT_EQ(After(c.direction, c.from, masked), c.maskedTo) << c.what;
    }
    int index = 1;
    HudMenuDirection = kDown;
    // This call leaves index at 4, the last item of the middle column, which is why the same press
    // answers 0 on the next call.
    EXPECT_EQ(menu.MoveGridCursor(&index, 7, 3, 3, -1), 1) << "moved";
    EXPECT_EQ(menu.MoveGridCursor(&index, 7, 3, 3, -1), 0) << "at the edge";
    index = 4;
    // Unlike the clamped move, the masked one answers 1 for the press itself: there is no item 7
    // below 4, and the index stays. A caller cannot read 1 as proof of a move.
    EXPECT_EQ(menu.MoveGridCursorMasked(&index, bits, 7, 3, 3, -1), 1) << "pressed, not moved";
    index = 1;
    EXPECT_EQ(menu.MoveGridCursorMasked(&index, nullptr, 7, 3, 3, -1), 1) << "no bits: the clamped move";
    EXPECT_EQ(index, 4);
    menu.ClearInputEnabled();
    EXPECT_EQ(After(kDown, 1, clamp), 1) << "input off";
}

// A count, column or row number of zero or less makes each move answer 0 and leave the index
// alone. The index is not pulled into range either: with count 0 it stays at 2, whereas index 9
// over seven items was brought back to 6.
TEST_F(cHudWorkInput, GridMovesOverNothingDoNothing)
{
    using namespace HudMenuInput;
    menu.SetInputEnabled();
    for (std::uint32_t direction : {kLeft, kRight, kUp, kDown}) {
        HudMenuDirection = direction;
        struct Grid {
            int count, columns, rows;
        };
        for (const Grid& g : {Grid{0, 3, 3}, Grid{7, 0, 3}, Grid{7, 3, 0}, Grid{-1, 3, 3}}) {
            int index = 2;
            EXPECT_EQ(menu.MoveGridCursorWrap(&index, g.count, g.columns, g.rows, -1), 0);
            EXPECT_EQ(menu.MoveGridCursor(&index, g.count, g.columns, g.rows, -1), 0);
            EXPECT_EQ(menu.MoveGridCursorMasked(&index, nullptr, g.count, g.columns, g.rows, -1), 0);
            EXPECT_EQ(index, 2) << g.count << " " << g.columns << " " << g.rows;
        }
    }
}

TEST_F(cHudWorkInput, ChangeStateDropsThePointerMapAndSetStateQuietKeepsIt)
{
    // Only the address matters: it gives hitMap something non-null to point at. The selection
    // starts at 5 and the mode at 2, so a reset of either would show.
    const int map = 0;
    HudPointerSelection = {&map, 2, 5, &menu};
    // Sets the state words without touching the pointer selection, whereas ChangeState below
    // clears map, selection and owner.
    menu.SetStateQuiet(3, 1, 7, 8);
    EXPECT_EQ(HudPointerSelection.hitMap, &map);
    EXPECT_EQ(menu.IsState(3, 1), 1);
    EXPECT_EQ(menu.ChangeState(4), 0);
    EXPECT_EQ(menu.IsState(4), 1);
    // ChangeState was given the first word alone, and the second word, 1 until now, does not carry
    // over.
    EXPECT_EQ(menu.IsState(4, 1), 0);
    EXPECT_EQ(HudPointerSelection.hitMap, nullptr);
    EXPECT_EQ(HudPointerSelection.selection, 0);
    EXPECT_EQ(HudPointerSelection.owner, nullptr);
    EXPECT_EQ(HudPointerSelection.mode, 2) << "the mode stays";
}

// Update compares UiInputMode with the device last seen and calls OnInputModeChanged on a
// difference, unless the lock bit is set.
TEST_F(cHudWorkInput, TheInputDeviceIsWatchedUnlessWord14Bit1Holds)
{
    EXPECT_EQ(menu.Start(), 1);
    EXPECT_EQ(menu.modeChanges, 1) << "Start tells it once";
    EXPECT_EQ(menu.setups, 2) << "a menu's Start runs OnSetup twice";
    EXPECT_EQ(menu.GetOffsetIndex(), -1);
    // The device has not changed since Start, so Update reports nothing.
    menu.Update();
    EXPECT_EQ(menu.modeChanges, 1);
    UiInputMode = 1;
    // The lock is set before Update gets to see the new mode.
    GameFlags::SetBits(14, 0x2);
    menu.Update();
    EXPECT_EQ(menu.modeChanges, 1) << "locked";
    // The change made under the lock is not lost: the last device was not updated meanwhile, so
    // the first Update after unlocking still finds the difference and reports it once.
    GameFlags::ClearBits(14, 0x2);
    menu.Update();
    EXPECT_EQ(menu.modeChanges, 2);
    EXPECT_EQ(menu.GetLastInputDevice(), 1);
}

// ---- parts

int gGlyphAsked[2] = {};
// Knows a glyph for action 7 as alternative 1 and for nothing else. It counts each request per
// alternative, the mask keeping the index inside the two counters, so tests can see which
// alternatives were tried.
int GlyphOnlyAsAlternative1(int action, int alternative, cHudKeyGlyph* out)
{
    ++gGlyphAsked[alternative & 1];
    if (action != 7 || alternative != 1)
        return 0;
    *out = {3, 2, 2};
    return 1;
}

// Fixture with one element bound to a layout that has parts 1 to 6. SetUp stops if there is no
// group, because part calls would then answer neutral values and the tests would check nothing.
class cHudWorkParts : public element_test::cElements {
protected:
    void SetUp() override
    {
        element_test::cElements::SetUp();
        AddLayout(6);
        work = HudWorkManager::Create(kElement, 200, -1);
        ASSERT_NE(work, nullptr);
        ASSERT_NE(work->GetGroupHandle(), -1);
    }
    void TearDown() override
    {
        // The lookup is a global function pointer; left set, it would answer key glyph requests in
        // later tests.
        SetHudKeyGlyphLookup(nullptr);
        element_test::cElements::TearDown();
    }
    // Made through the manager in SetUp; the fixture holds the pointer but does not delete it.
    cHudWork* work = nullptr;
};

// The parts are given from the lowest digit up. The second argument chooses between hiding leading
// zeros (0) and setting cells only (1).
TEST_F(cHudWorkParts, ShowNumberSetsDigitCellsAndHidesLeadingZeros)
{
    struct Case {
        std::uint32_t value;
        int cells[4];
        int visible[4];
    };
    // 305 puts 5, 0 and 3 into parts 1 to 3: the inner zero stays visible while the leading one in
    // part 4 is hidden. Value 0 still shows its lowest digit. 12345 has more digits than parts, so
    // the top digit is dropped and 2345 remains.
    for (const Case& c : {Case{305, {5, 0, 3, 0}, {1, 1, 1, 0}}, Case{0, {0, 0, 0, 0}, {1, 0, 0, 0}},
                          Case{4000, {0, 0, 0, 4}, {1, 1, 1, 1}}, Case{12345, {5, 4, 3, 2}, {1, 1, 1, 1}}}) {
        work->ShowNumber(c.value, 0, 1, 2, 3, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(work->GetPartCell(i + 1), c.cells[i]) << c.value << " part " << i + 1;
            EXPECT_EQ(work->IsPartVisible(i + 1), c.visible[i]) << c.value << " part " << i + 1;
        }
    }
    // A part not given neither stops the walk nor is hidden.
    work->ShowNumber(5, 0, 1, -1, 3);
    // Part 3 stands for the hundreds, which 5 does not have; the -1 in the tens place is passed
    // over and part 3 is still hidden.
    EXPECT_EQ(work->IsPartVisible(3), 0);
    // Made visible first, since 7 has a leading zero in this place and would hide the part if the
    // next call were not cells only.
    work->SetPartVisible(4, 1, 0);
    work->ShowNumber(7, 1, 1, 2, 3, 4);
    EXPECT_EQ(work->GetPartCell(1), 7);
    EXPECT_EQ(work->IsPartVisible(4), 1) << "cells only";
    // The top part takes value / 10^8 as one cell.
    const int parts[9] = {1, -1, -1, -1, -1, -1, -1, -1, 6};
    work->ShowNumber(4294967295u, 1, parts, 9);
    // The ninth place is not reduced to one digit: 4294967295 / 100000000 is 42. In the four-part
    // case above the top part was reduced, 12 becoming 2.
    EXPECT_EQ(work->GetPartCell(6), 42);
    EXPECT_EQ(work->GetPartCell(1), 5);
}

TEST_F(cHudWorkParts, PriorityOffsetClampsTheCategoryDefaultPlusDelta)
{
    // 0x80000000 is eTutorial, default 200.
    struct Case {
        int delta, priority;
    };
    for (const Case& c : {Case{100, 255}, Case{-300, 0}, Case{-50, 150}, Case{0, 200}}) {
        // Each call starts again from the category default and not from the last result: after
        // -300 has given 0, a delta of -50 gives 200 - 50 = 150.
        work->SetPriorityOffset(c.delta, 0x80000000u);
        EXPECT_EQ(work->GetPriority(), c.priority) << c.delta;
        // The priority must also reach the nodes of the group's objects, not just the element's
        // own field; object 2 stands in for them.
        EXPECT_EQ(IdWorkManager::FindObject(work->GetGroupHandle(), 2)->node->priority, c.priority);
    }
    // With no id given, the element's own id supplies the default, 0x64.
    work->SetPriorityOffset(6);
    EXPECT_EQ(work->GetPriority(), 0x64 + 6) << "its own id's default";
}

TEST_F(cHudWorkParts, AKeyGlyphOnlyThereAsAlternative1IsShownForAlternative0)
{
    SetHudKeyGlyphLookup(GlyphOnlyAsAlternative1);
    // Asks for action 7 as alternative 0. The lookup has none, so alternative 1 is tried and its
    // pattern 3, cell 2 and width class 2 are used.
    work->SetPartKeyGlyph(2, 7, 19, 0);
    EXPECT_EQ(work->GetPartPattern(2), 3);
    EXPECT_EQ(work->GetPartCell(2), 2);
    const D3DXVECTOR4 scale = work->GetPartNodeScale(2);
    EXPECT_FLOAT_EQ(scale.x, 60.24f) << "style 19, width class 2";
    EXPECT_FLOAT_EQ(scale.y, 32.0f);
    // The first request went through both alternatives, so the counts are zeroed before the next
    // one is watched.
    gGlyphAsked[0] = gGlyphAsked[1] = 0;
    // The fallback runs one way: a missing alternative 1 does not lead to a request for
    // alternative 0.
    work->SetPartKeyGlyph(3, 8, 19, 1);
    EXPECT_EQ(work->GetPartPattern(3), 0) << "asked as alternative 1 and missing: nothing";
    EXPECT_EQ(gGlyphAsked[0], 0);
    // Distinct start values show what is written: style 33 must leave x at 1, while style 0
    // replaces x with 95 and sets w from 4 to 1.
    D3DXVECTOR4 out{1, 2, 3, 4};
    cHudWork::GetKeyGlyphSize(&out, 33, 1);
    EXPECT_EQ(out.x, 1.0f) << "style 33 leaves it";
    cHudWork::GetKeyGlyphSize(&out, 0, 1);
    EXPECT_FLOAT_EQ(out.x, 95.0f);
    EXPECT_FLOAT_EQ(out.w, 1.0f);
}

// Sets values through the element and reads them from the layout object where the field is at
// hand, so a call that changed only the element would fail.
TEST_F(cHudWorkParts, PlayVisibilityColourAndPositionReachTheObjects)
{
    cIdWorkBase* part = work->GetPart(3);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(work->PlayPart(3, cHudWork::kPause, 0), 0);
    EXPECT_EQ(part->playMode, cHudWork::kPause);
    EXPECT_EQ(work->PlayAll(cHudWork::kJumpToEnd), 0);
    EXPECT_EQ(part->playMode, cHudWork::kJumpToEnd);
    work->SetAllVisible(0);
    EXPECT_EQ(work->IsPartVisible(5), 0);
    // Hiding all parts does not lock them: a single part can be shown again afterwards.
    work->SetPartVisible(5, 1, 0);
    EXPECT_EQ(work->IsPartVisible(5), 1);
    work->SetPartPosition(3, D3DXVECTOR4{10, 20, 30, 0});
    EXPECT_EQ(work->GetPartBasePosition(3).y, 20.0f);
    // Adds to the position set above, 10 + 1 = 11 in x, and does not replace it.
    work->AddPartPosition(3, D3DXVECTOR4{1, 1, 1, 0});
    EXPECT_EQ(work->GetPartBasePosition(3).x, 11.0f);
    work->SetPartColor(3, D3DXVECTOR4{1.0f, 0.5f, 0.0f, 1.0f});
    // Colours go in as 0 to 1 and are kept as 0 to 255, so 0.5 becomes 127.5.
    EXPECT_FLOAT_EQ(work->GetPartBaseColor(3).y, 127.5f);
    work->SetLayer(40);
    EXPECT_EQ(part->layer, 40u);
    EXPECT_EQ(work->SetGroupParam(2), 0);
    EXPECT_EQ(part->drawPass, 2);
    // The top bit of the mask is not a track and stays clear even for kAll.
    EXPECT_EQ(HudTrackBits::ToTrackMask(HudTrackBits::kAll), 0x7FFFFFFFu);
    // kCell has no track of its own, so three flags give a mask of two bits.
    EXPECT_EQ(HudTrackBits::ToTrackMask(HudTrackBits::kRotationY | HudTrackBits::kAlpha | HudTrackBits::kCell),
              cIdWorkBase::kTrackRotationY | cIdWorkBase::kTrackAlpha);
}

TEST_F(cHudWorkParts, TypeValuesGoIntoThePartsNodeRecord)
{
    // Index 2 is the third and last vector, the one RotatePartGravity turns. Index 3 is out of
    // range and reads as zero.
    work->SetPartVectorAt(2, 2, D3DXVECTOR4{0.0f, -9.0f, 0.0f, 0.0f});
    EXPECT_EQ(work->GetPartVectorAt(2, 2).y, -9.0f);
    EXPECT_EQ(work->GetPartVectorAt(2, 1).y, 0.0f) << "another vector";
    EXPECT_EQ(work->GetPartVectorAt(2, 3).y, 0.0f) << "no fourth";
    // Half a turn about z takes (0, -9, 0) to (0, 9, 0). The angle is a rounded pi, hence the
    // comparison with a tolerance.
    work->RotatePartGravity(2, D3DXVECTOR4{0.0f, 0.0f, 3.14159265f, 0.0f});
    EXPECT_NEAR(work->GetPartVectorAt(2, 2).y, 9.0f, 1e-4) << "half a turn about z";
    // Writes vector 1 alone; the rotated gravity in vector 2 is read again below to show it was
    // not overwritten.
    work->SetPartVector(2, 10.0f, 20.0f, 30.0f);
    EXPECT_EQ(work->GetPartVectorAt(2, 1).z, 30.0f) << "the second vector";
    const D3DXVECTOR4 second = work->GetPartVector(2);
    EXPECT_EQ(second.x, 10.0f);
    EXPECT_EQ(second.w, 1.0f);
    EXPECT_NEAR(work->GetPartVectorAt(2, 2).y, 9.0f, 1e-4) << "the gravity kept";

    // The blink interval is one byte: larger values stop at 255.
    for (const int frames : {120, 300, -5}) {
        // The value is clamped before it is stored, so 300 becomes 255 and -5 becomes 0; cut to a
        // byte instead, 300 would become 44.
        work->SetPartWord(3, frames);
        EXPECT_EQ(work->GetPart(3)->node->Block(Idd::kBlockH)[IdEmitterBlock::kInterval], std::clamp(frames, 0, 255))
            << frames;
    }

    work->SetPartParticleColorKey(3, 2, 10, 20, 30, 40, 50, 60);
    int v[6] = {};
    ASSERT_EQ(work->GetPartParticleColorKey(3, 2, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 1);
    EXPECT_EQ(std::vector<int>(v, v + 6), (std::vector<int>{10, 20, 30, 40, 50, 60}));
    // Key 4 is refused with 0. Outputs the caller does not want may be null, as here and in the
    // next call.
    EXPECT_EQ(work->GetPartParticleColorKey(3, 4, &v[0], nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    work->GetPartParticleColorKey(3, 1, &v[0], nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(v[0], 255) << "the other keys keep their values";

    // Bit 15 is the 0x8000 of the node flags; it is set and cleared again to show that the call
    // works both ways.
    work->SetPartNodeFlag15(4, 1);
    EXPECT_NE(work->GetPart(4)->NodeFlags() & 0x8000u, 0u);
    work->SetPartNodeFlag15(4, 0);
    EXPECT_EQ(work->GetPart(4)->NodeFlags() & 0x8000u, 0u);

    // w goes in as 0 and reads back as 1, so callers cannot keep a value of their own there.
    work->SetPartScaleJitter(5, D3DXVECTOR4{1.5f, 2.5f, 3.5f, 0.0f});
    const D3DXVECTOR4 jitter = work->GetPartScaleJitter(5);
    EXPECT_EQ(jitter.x, 1.5f);
    EXPECT_EQ(jitter.z, 3.5f);
    EXPECT_EQ(jitter.w, 1.0f);

    D3DXVECTOR4 key{};
    // Key 3 is the last colour key; asking for key 4 answers 0.
    ASSERT_EQ(work->GetPartColorKey(5, 3, &key), 1);
    EXPECT_EQ(key.x, 255.0f);
    EXPECT_EQ(key.w, 1.0f);
    EXPECT_EQ(work->GetPartColorKey(5, 4, &key), 0);
}

// A room script (on a task thread of its own, the game task waiting) sets
// parts while the scene frame's halves step the objects: the write joins
// the halves first and finds the objects stepped.
TEST_F(cHudWorkParts, APartSetDuringTheSceneStepJoinsTheHalvesFirst)
{
    // The threads are started before the job manager that runs its work on them, and are shut down
    // after it at the end.
    ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
    // Static, so that the lambda given to SetStepJoin can use it without a capture.
    static JobManager lower;
    ASSERT_EQ(lower.Startup(2, nullptr, 0, nullptr, "SceneLowerJob"), 1);
    // Part writes call this hook, which waits for the kicked halves, so a write does not meet
    // objects that are still being stepped.
    IdWorkManager::SetStepJoin([] { IdWorkManager::JoinKickedHalves(&lower); });
    // Repeated because the timing between the script thread and the halves differs from run to
    // run; one frame might miss an overlap.
    for (int frame = 0; frame < 20; ++frame) {
        IdWorkManager::PreUpdate();
        IdWorkManager::KickHalves(&lower);
        std::thread script([this, frame] {
            work->SetPartPosition(2, D3DXVECTOR4{static_cast<float>(frame), 0.0f, 0.0f, 0.0f});
            work->PlayPart(3, cHudWork::kPlay, 1);
            // Both writes have returned by now, so the join must already have happened inside them
            // and not wait for the main thread.
            EXPECT_EQ(IdWorkManager::IsStepping(), 0);
        });
        // The test thread waits for the script before it touches the element again, so the two do
        // not use it at the same time.
        script.join();
        EXPECT_EQ(work->TestPart(3, HudTrackBits::kAll, 0), 1);
        // Ends the frame's step on this thread as well; it has to cope with halves that the hook
        // has already joined.
        IdWorkManager::JoinKickedHalves(&lower);
    }
    // The last of the 20 frames wrote 19, so the final write was kept through the step.
    EXPECT_EQ(work->GetPartBasePosition(2).x, 19.0f);
    // The hook refers to the job manager, so it is removed before the manager shuts down.
    IdWorkManager::SetStepJoin(nullptr);
    lower.Shutdown();
    ThreadShutdown();
}

// A file that does not bind leaves the element without a group: every
// part operation does nothing and answers its neutral value.
TEST_F(cHudWorkParts, AnElementWithoutAGroupAnswersNeutralValues)
{
    // No game folder: the file is looked for, missing, and done.
    constexpr std::uint32_t kMissing = 0x60008001u;
    HudSystem::LoadWorkData(kMissing);
    // Loading finishes over several Update calls; the limit of 10 turns a load that does not end
    // into a failure below instead of a hang.
    for (int frame = 0; frame < 10 && HudSystem::IsWorkDataReady(kMissing) == 0; ++frame)
        IdDataManager::Update();
    ASSERT_EQ(HudSystem::IsWorkDataReady(kMissing), 1);
    // A missing file still yields an element; only its group handle is -1.
    cHudWork* none = HudWorkManager::Create(kMissing, 0, -1);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetGroupHandle(), -1);
    EXPECT_EQ(none->GetPart(1), nullptr);
    EXPECT_EQ(none->PlayAll(0), -1);
    EXPECT_EQ(none->PlayPart(1, 0, 1), -1);
    // No group counts as finished, so code that waits for the end of an animation does not wait
    // forever.
    EXPECT_EQ(none->IsGroupFinished(), 1);
    EXPECT_EQ(none->TestPart(1, HudTrackBits::kAll, 1), 0);
    EXPECT_EQ(none->SetGroupParam(3), -1);
    EXPECT_EQ(none->ApplyPositionOffset(), -1);
    EXPECT_EQ(none->SetPartCell(1, 4, 1, 0), 0);
    EXPECT_EQ(none->GetPartAlpha(1), 0.0f);
    EXPECT_EQ(none->GetPartFade(1), 1.0f);
    // The addresses are compared: the getters hand out the shared default vectors themselves, not
    // copies with equal values.
    EXPECT_EQ(none->GetPartPosition(1), &cHudWork::ZeroVector());
    EXPECT_EQ(none->GetPartCurrentColor(1), &cHudWork::DefaultColor());
    // These calls have no result to check; they must simply return without a group to write to.
    none->ShowNumber(305, 0, 1, 2, 3);
    none->SetPartKeyGlyph(1, 7, 0, 0);
    none->SetPriorityOffset(10);
    // The priority belongs to the element, so the offset works without a group: 100 + 10.
    EXPECT_EQ(none->GetPriority(), 0x64 + 10);
    // A part the group lacks is as neutral.
    EXPECT_EQ(work->HasPart(999), 0);
    // The group exists and just lacks the part, so the answer is 0; with no group at all, PlayPart
    // answered -1 above.
    EXPECT_EQ(work->PlayPart(999, 0, 0), 0);
    EXPECT_EQ(work->GetPartNodeScale(999).x, 0.0f);
    EXPECT_EQ(work->GetPartVector(999).w, 0.0f) << "the zero vector";
    // A null source element answers 0, while a source that has no group answers -1.
    EXPECT_EQ(work->ShowPartFrom(1, nullptr, 2, 0, 0, HudTrackBits::kAll, 0), 0);
    EXPECT_EQ(work->ShowPartFrom(1, none, 2, 0, 0, HudTrackBits::kAll, 0), -1);
}

} // namespace
