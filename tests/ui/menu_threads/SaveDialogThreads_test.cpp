// The rooms' save dialog over the save menu and a save folder of its own:
// the scan, the write and the checkpoint run on the save layer's I/O thread
// while the dialog is updated frame by frame.

#include "EventWait.h"
#include "../menu/SaveSlotMenuFixture.h"
#include "../../save/front/SaveFrontRig.h"

#include "hw/app/GameFlags.h"
#include "scene/SavedThisVisit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// The save front over a folder of its own (SaveFrontRig) beside the slot
// list's elements: the save dialog's scan, write and checkpoint run on the
// save layer's thread.
class cSaveRig : public savefronttest::SaveFrontTest {
public:
    void Up() { SetUp(); }
    void Down() { TearDown(); }
    void Step() { Frame(); }
    bool Has(const char* name) { return Exists(name); }
    void TestBody() override {}
};

class cSaveDialogRig : public savemenu_test::cSlotMenu {
protected:
    void SetUp() override
    {
        cSlotMenu::SetUp();
        rig.Up();
        HudSetMessageWindowAnswer(-1);
    }
    void TearDown() override
    {
        SaveDialog::Reset();
        HudSaveSlotMenu::End();
        rig.Down();
        cSlotMenu::TearDown();
    }
    // Frames of the panel, the dialog and the save layer (the I/O thread
    // given time between them) until the dialog finishes or `done` holds;
    // the dialog's last answer, -1 past the bound.
    template <typename F>
    int FramesUntil(F done, std::uint32_t trigger = 0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(testwait::kHungAfterMs);
        while (std::chrono::steady_clock::now() < end) {
            if (cSaveMenuPanel* p = HudSaveSlotMenu::GetPanel())
                p->Update();
            HudMenuTrigger = trigger;
            const int finished = SaveDialog::Update();
            HudMenuTrigger = 0;
            ++polls;
            rig.Step();
            if (finished != 0 || done())
                return finished;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return -1;
    }
    static bool Choosing() { return HudSaveSlotMenu::GetState() == HudSaveSlotMenu::kChoose; }
    // Decide on the list's slot, then frames until the save has ended and
    // the list is back; the question asked (0 when none, or it never ended).
    std::uint32_t SaveChosenSlot()
    {
        HudClearMessageWindowCalls();
        if (FramesUntil([] { return HudSaveSlotMenu::GetState() == HudSaveSlotMenu::kSave; }, 0x10) != 0 ||
            FramesUntil([] { return IsSavedThisVisit() != 0 && Choosing(); }) != 0 || !Choosing() ||
            HudMessageWindowCalls().empty())
            return 0;
        return HudMessageWindowCalls().front().messageId;
    }
    cSaveRig rig;
    int polls = 0;
};

TEST_F(cSaveDialogRig, TheDialogWritesTheChosenSlotGoesOnChoosingAndACancelFinishesItWithItsResult)
{
    SetSavedThisVisit(1);
    ASSERT_EQ(SaveDialog::Open(), 1);
    EXPECT_EQ(SaveDialog::GetResult(), 0) << "opening clears the result";
    EXPECT_EQ(HudSaveSlotMenu::GetMode(), HudSaveSlotMenu::kModeSave);
    cSaveMenuPanel* panel = HudSaveSlotMenu::GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(SaveDialog::Open(), 1);
    EXPECT_EQ(HudSaveSlotMenu::GetPanel(), panel) << "one dialog at a time";
    ASSERT_EQ(FramesUntil(Choosing), 0) << "state " << HudSaveSlotMenu::GetState();
    EXPECT_EQ(SaveDialog::IsActive(), 1);
    ASSERT_NE(panel->GetList(), nullptr);
    EXPECT_EQ(panel->GetList()->GetEntryCount(), 30);

    // Slot 0, empty: the question answered yes, the write and the
    // checkpoint, back to the list.
    HudSetMessageWindowAnswer(1);
    EXPECT_EQ(SaveChosenSlot(), 0x10000003u) << "an empty slot's question";
    EXPECT_TRUE(rig.Has("data00"));
    EXPECT_EQ(SaveDialog::GetResult(), 1);
    EXPECT_EQ(SaveDialog::IsActive(), 1) << "the list stays";
    int frames = 0;
    EXPECT_EQ(FramesUntil([&] { return ++frames == 2; }), 0);
    ASSERT_NE(panel->GetCurrentRow(), nullptr);
    EXPECT_EQ(panel->GetCurrentRow()->GetRowState(), cSaveSlotRow::kUsed) << "slot 0 listed again, used";

    // Slot 0 again, used now: the overwrite question, written again.
    SetSavedThisVisit(0);
    EXPECT_EQ(SaveChosenSlot(), 0x10000004u) << "a used slot's question";

    // A cancel finishes it; the cancel cleared, the list goes on.
    HudSetMessageWindowAnswer(-1);
    EXPECT_EQ(FramesUntil([] { return false; }, 0x20), 1);
    EXPECT_EQ(SaveDialog::IsActive(), 0);
    EXPECT_EQ(SaveDialog::GetResult(), 1) << "a save was written";
    SaveDialog::ClearCancel();
    EXPECT_EQ(SaveDialog::IsActive(), 1);
    int n = 0;
    EXPECT_EQ(FramesUntil([&] { return ++n == 3; }), 0);
    EXPECT_TRUE(Choosing()) << "the same list";

    SaveDialog::Close();
    EXPECT_EQ(SaveDialog::IsOpen(), 0);
    EXPECT_EQ(HudSaveSlotMenu::IsOpen(), 0);
    EXPECT_FALSE(GameFlags::Test(2, 0x2));
    EXPECT_EQ(SaveDialog::Update(), 1) << "finished without a dialog";
    EXPECT_EQ(SaveDialog::GetResult(), 0);
}

TEST_F(cSaveDialogRig, TheDialogsScriptedCancelLandsOnItsPollAndFinishesIt)
{
    ASSERT_EQ(SaveDialog::Open(), 1);
    ASSERT_EQ(FramesUntil(Choosing), 0);
    const int due = polls + 3;
    ASSERT_EQ(SaveDialog::ScriptInputText((std::to_string(due) + " 20 0").c_str()), 1);
    int n = 0;
    EXPECT_EQ(FramesUntil([&] { return ++n == 2; }), 0);
    EXPECT_EQ(FramesUntil([] { return false; }), 1) << "the poll of the step cancels";
    EXPECT_EQ(polls, due);
    EXPECT_EQ(SaveDialog::ScriptInputText("5 zz 0"), 0);
}

} // namespace
