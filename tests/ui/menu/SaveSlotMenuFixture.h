#pragma once
// The save and load menus' elements for their tests: the slot list
// element's layouts on the list tests' file, the heaps, the message window
// answering nothing until a test says, the menu ended after each test.

#include "../element/ListTestSupport.h"

#include "hw/memory/HwHeapLayout.h"
#include "save/ChapterData.h"
#include "save/SaveRecord.h"
#include "save/ServiceLayer.h"
#include "ui/HudMessageWindow.h"
#include "ui/menu/HudSaveSlotMenu.h"
#include "ui/menu/SaveDialog.h"
#include "ui/menu/cSaveMenuPanel.h"
#include "ui/menu/cSaveSlotRow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace savemenu_test {

using list_test::Numbered;

class cSlotMenu : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        ASSERT_EQ(RegisterFor(cSaveMenuPanel::kPromptId, Scenes()), 1);
        if (Hw::GetGameHeap(Hw::kHeapGlobal) == nullptr) {
            ASSERT_EQ(Hw::InitHeaps(), 1);
            ownHeaps = true;
        }
        HudClearMessageWindowCalls();
        HudSetMessageWindowAnswer(-1);
    }
    // The screen's layout file: prompt, title, row, slot list, row visual.
    virtual std::vector<fixtures::IddScene> Scenes() const
    {
        std::vector<int> rowParts = {1, 2, 3, 10, 11, 20, 30, 31, 50, 60, 110, 120, 130, 140, 150, 160, 190, 290, 700};
        return {Numbered(0, {1}), Numbered(1, {100, 101}), Numbered(3, rowParts),
                Numbered(4, {1, 2, 3, 4, 5, 6, 7, 100, 101, 300}), Numbered(10, {1})};
    }
    void TearDown() override
    {
        SaveDialog::Reset();
        HudSaveSlotMenu::End();
        ServiceSetSavePath(nullptr);
        HudSystem::CloseMessageWindow();
        HudSetMessageWindowAnswer(-1);
        if (ownHeaps) {
            Hw::ShutdownHeaps();
            Hw::DestroyRootHeaps();
        }
        cListElements::TearDown();
    }
    // Slot i read as valid with a record of that play time.
    static void Fill(int i, std::int32_t frames, std::int32_t result = 1)
    {
        ServiceFileDesc* desc = ChapterData::SlotDescriptor(i);
        ASSERT_NE(desc, nullptr);
        std::memset(desc->data, 0, kChapterRecordSize);
        std::memcpy(static_cast<std::uint8_t*>(desc->data) + cSaveSlotRow::kPlayTimeAt, &frames, sizeof frames);
        desc->result = result;
        ChapterData::ApplyEnumerationResult(1);
    }
    // Frames of the panel and the load menu until it answers 1 or the frames
    // run out; the answer.
    static int Frames(int n, std::uint32_t trigger = 0)
    {
        for (int f = 0; f < n; ++f) {
            if (cSaveMenuPanel* p = HudSaveSlotMenu::GetPanel())
                p->Update();
            HudMenuTrigger = trigger;
            const int ended = HudSaveSlotMenu::GetMode() == HudSaveSlotMenu::kModeLoad ? HudSaveSlotMenu::UpdateLoad()
                                                                                       : HudSaveSlotMenu::UpdateSave();
            HudMenuTrigger = 0;
            if (ended != 0)
                return 1;
        }
        return 0;
    }
    bool ownHeaps = false;
};

} // namespace savemenu_test
