// The object inspector on objects of the object manager's main list: pages
// and lines, the kind filter, the mode switches and a bone edit.
#include "debug/ObjInspector.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/HwKeyState.h"
#include "hw/input/HwPad.h"
#include "hw/input/KeyCode.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cGameObj.h"
#include "obj/cObjList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class cPlainObj : public cGameObj {};

// Pressed buttons appear in down, pressed and repeat, but held ones in down alone, so a held
// button can act as a modifier without triggering anything itself.
Hw::cPadState PadPressing(std::uint32_t bits, std::uint32_t held = 0)
{
    Hw::cPadState pad{};
    pad.down = held | bits;
    pad.pressed = bits;
    pad.repeat = bits;
    return pad;
}

Hw::cKeyState NoKeys()
{
    Hw::cKeyState keys;
    keys.Clear();
    return keys;
}

// Gives each test a fresh heap, object manager and inspector. They are built in that order because
// the manager allocates from the heap and the inspector reads the manager's lists; TearDown undoes
// them in reverse, so the inspector is gone before the objects its slots point to.
class ObjInspectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(heap.Create(64u << 20));
        ASSERT_EQ(ObjManager::Init(&heap), 1);
        tool = std::make_unique<ObjInspector>();
        tool->Configure();
    }
    void TearDown() override
    {
        tool.reset();
        ObjManager::Shutdown();
        heap.Destroy();
    }

    // Objects of these ids in the main list.
    void Add(const std::vector<std::uint32_t>& ids)
    {
        // The manager's lock is held across the whole loop, so the allocations and insertions
        // happen as one step for other users of the list.
        HwLockGuard hold(ObjManager::Lock());
        for (std::uint32_t id : ids) {
            cObj* o = ObjNew<cPlainObj>(ObjManager::Heap().GetHeap());
            o->objId = id;
            ObjManager::List(kObjListMain).Insert(o, false);
        }
    }
    void Frame(const Hw::cPadState& pad, const Hw::cKeyState& keys = NoKeys()) { tool->Update(pad, keys); }
    // BACK is a toggle, so this must be called while the tool is off; called while it is on, it
    // would switch it off and the assertion would fail.
    void TurnOn()
    {
        Frame(PadPressing(Hw::kPadBack));
        ASSERT_TRUE(tool->IsOn());
    }

    Hw::cHeapSystem heap;
    std::unique_ptr<ObjInspector> tool;
};

TEST_F(ObjInspectorTest, ThirtyOneKeptObjectsMakeTwoPagesTheSecondOfOneLine)
{
    // A page holds 30 lines, so 31 is the smallest count that needs a second page.
    Add(std::vector<std::uint32_t>(31, 0x20000));
    Add({0x50001, 0x50002}); // gimmicks, filtered out below
    TurnOn();
    tool->kindFilter = 0x2; // EM only
    EXPECT_EQ(tool->ApplyKindFilter(), 31);
    EXPECT_EQ(tool->pageCount, 2);
    // The page stepper reaches page 2; its line stepper has one line.
    Frame(PadPressing(Hw::kPadR2));
    // The page index counts from 0, while the drawn heading counts from 1 and reads Page2/2.
    EXPECT_EQ(tool->page, 1);
    for (int i = 0; i < 3; ++i)
        Frame(PadPressing(Hw::kPadDown));
    EXPECT_EQ(tool->line, 0);
    EXPECT_EQ(tool->currentSlot, tool->KeptSlot(30));
    EXPECT_EQ(tool->KeptSlot(31), -1);
    // Its page shows one row.
    HwSetDebugTools(kDebugToolInspector);
    Hw::ForgetDebugPages();
    Hw::cDebugCapture capture;
    {
        Hw::cDebugPage page("Inspector");
        tool->Draw();
    }
    EXPECT_TRUE(capture.Contains("[Inspector] (1000, 80) ObjInfo  Page2/2\n")) << capture.Text();
    EXPECT_TRUE(capture.Contains("[Inspector] (1000, 108) em0000\n"));
    // Rows are 14 units apart, so a second row would be drawn at 108 + 14 = 122.
    EXPECT_FALSE(capture.Contains("[Inspector] (1000, 122) "));
    HwSetDebugTools(nullptr);
}

TEST_F(ObjInspectorTest, WithoutObjectsThePageAndLineSteppersAreLeftOut)
{
    TurnOn();
    EXPECT_EQ(tool->pageCount, 0);
    // With no pages the steppers have no valid range, so page and line must stay 0 whichever
    // button is pressed; A must not enter edit mode without a current slot.
    for (std::uint32_t b : {Hw::kPadR2, Hw::kPadL2, Hw::kPadDown, Hw::kPadUp, Hw::kPadA})
        Frame(PadPressing(b));
    EXPECT_EQ(tool->page, 0);
    EXPECT_EQ(tool->line, 0);
    EXPECT_EQ(tool->currentSlot, -1);
    EXPECT_EQ(tool->mode, ObjInspector::kModeList) << "nothing to edit";
}

TEST_F(ObjInspectorTest, FilterItemZeroClearsEveryKindBitWhenAnyIsSet)
{
    Add({0x10000, 0x20000, 0x50001, 0xc0700, 0x90001});
    TurnOn();
    EXPECT_EQ(tool->listed, 5);
    tool->mode = ObjInspector::kModeDispFlag;
    // The display bit is set alongside the kind bit to show that clearing the kinds leaves it
    // alone.
    tool->kindFilter = 0x8 | ObjInspector::kShowIds; // one kind bit
    tool->filterCursor = 0;
    Frame(PadPressing(Hw::kPadA));
    EXPECT_EQ(tool->kindFilter, ObjInspector::kShowIds);
    EXPECT_EQ(tool->ApplyKindFilter(), 0) << "every object hidden";
    // Filtered objects keep their slots and are just flagged hidden, so the filter can bring them
    // back without losing the slot.
    for (const ObjInspectorSlot& s : tool->slots) {
        if (s.object != nullptr) {
            EXPECT_NE(s.flags & ObjInspector::kSlotHidden, 0u);
        }
    }
    Frame(PadPressing(Hw::kPadA));
    EXPECT_EQ(tool->kindFilter & ObjInspector::kKindBits, ObjInspector::kKindBits) << "none set: all set";
    // Items 1..12 toggle their kind, 13..16 their display bit.
    tool->filterCursor = 2;
    Frame(PadPressing(Hw::kPadA));
    EXPECT_EQ(tool->kindFilter & 0x2, 0u);
    tool->filterCursor = 14;
    Frame(PadPressing(Hw::kPadA));
    EXPECT_NE(tool->kindFilter & ObjInspector::kShowObjectAddress, 0u);
}

TEST_F(ObjInspectorTest, ModesSwitchByTheirButtonsAndTheToolByItsKeys)
{
    struct cCase {
        const char* what;
        int mode;
        std::uint32_t pressed, held;
        int key;           // a key pressed, or -1
        int modifier;      // a key held, or -1
        bool on;
        int modeAfter;
    };
    constexpr int kNone = -1;
    // The same button depends on the mode: B goes back to the list from edit or filter but turns
    // the tool off from the list, and Y opens the filter from the list but turns the tool off from
    // edit.
    const cCase cases[] = {
        {"list, Y: display filter", 0, Hw::kPadY, 0, kNone, kNone, true, 2},
        {"list, A: edit", 0, Hw::kPadA, 0, kNone, kNone, true, 1},
        {"list, B: off", 0, Hw::kPadB, 0, kNone, kNone, false, 0},
        {"edit, B: list", 1, Hw::kPadB, 0, kNone, kNone, true, 0},
        {"edit, Y: off", 1, Hw::kPadY, 0, kNone, kNone, false, 0},
        {"filter, B: list", 2, Hw::kPadB, 0, kNone, kNone, true, 0},
        {"filter, Y: stays", 2, Hw::kPadY, 0, kNone, kNone, true, 2},
        {"BACK toggles off", 2, Hw::kPadBack, 0, kNone, kNone, false, 0},
        {"BACK with R1 held does nothing", 1, Hw::kPadBack, Hw::kPadR1, kNone, kNone, true, 1},
        {"key W toggles off", 1, 0, 0, kKeyW, kNone, false, 0},
        {"key N turns off", 0, 0, 0, kKeyN, kNone, false, 0},
        {"key W with shift held does nothing", 2, 0, 0, kKeyW, kKeyLeftShift, true, 2},
    };
    Add({0x20000});
    for (const cCase& c : cases) {
        // Forces a known off state first, since earlier cases end both on and off and TurnOn
        // toggles.
        tool->SetOn(false);
        TurnOn();
        if (c.mode == 1)
            Frame(PadPressing(Hw::kPadA));
        tool->mode = c.mode;
        Hw::cKeyState keys = NoKeys();
        if (c.modifier != kNone)
            keys.SetDown(c.modifier, true);
        if (c.key != kNone) {
            // A key press needs both the down state and the pressed edge; the modifier above is
            // set as down without an edge.
            keys.SetDown(c.key, true);
            keys.SetPressed(c.key);
        }
        Frame(PadPressing(c.pressed, c.held), keys);
        EXPECT_EQ(tool->IsOn(), c.on) << c.what;
        // The mode is compared just for cases that leave the tool on, so the last column carries
        // no meaning in the rows that turn it off.
        if (c.on) {
            EXPECT_EQ(tool->mode, c.modeAfter) << c.what;
        }
    }
    // Off, key W turns it on again.
    tool->SetOn(false);
    Hw::cKeyState w = NoKeys();
    w.SetDown(kKeyW, true);
    w.SetPressed(kKeyW);
    Frame(Hw::cPadState{}, w);
    EXPECT_TRUE(tool->IsOn());
    // The last case left the tool in the filter mode, so this also shows that switching off and on
    // returns to the list.
    EXPECT_EQ(tool->mode, ObjInspector::kModeList);
}

TEST_F(ObjInspectorTest, BoneMinusOneEditsTheRootNode)
{
    Add({0x20000});
    TurnOn();
    Frame(PadPressing(Hw::kPadA));
    ASSERT_EQ(tool->mode, ObjInspector::kModeEdit);
    cObj* o = tool->slots[tool->currentSlot].object;
    o->Root().translation.x = 5.0f;
    tool->editCategory = 1;
    // A reference into the slot array, so the edits below steer the tool directly and later
    // frames' changes to the bone show up in it.
    ObjInspectorSlot& slot = tool->slots[tool->currentSlot];
    EXPECT_EQ(slot.bone, -1);
    slot.editKind = 1; // position
    slot.editItem = 0; // x
    // A held, down triggered: the value steps by one.
    Frame(PadPressing(Hw::kPadDown, Hw::kPadA));
    EXPECT_FLOAT_EQ(o->Root().translation.x, 6.0f);
    // No bones: the bone stepper is left out, the root stays.
    slot.editKind = 0;
    Frame(PadPressing(Hw::kPadDown, Hw::kPadA));
    EXPECT_EQ(slot.bone, -1);
    // The action edit goes through SetAction.
    tool->editCategory = 0;
    slot.editKind = 0;
    slot.editItem = 2; // action
    // The second argument is the action number; one step takes it from 7 to 8.
    o->SetAction(0, 7, 0, 0);
    Frame(PadPressing(Hw::kPadDown, Hw::kPadA));
    EXPECT_EQ(o->action, 8);
    // The flag table's suspend goes through Disable and Enable.
    slot.editKind = 1;
    slot.editItem = 3;
    // A is pressed by itself here, not held with a direction: a flag is toggled, so the second
    // press undoes the first.
    Frame(PadPressing(Hw::kPadA));
    EXPECT_NE(o->flags.load() & cObj::kFlagDisabled, 0u);
    Frame(PadPressing(Hw::kPadA));
    EXPECT_EQ(o->flags.load() & cObj::kFlagDisabled, 0u);
}

} // namespace
