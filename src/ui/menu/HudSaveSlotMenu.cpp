/*
 * Runs the save and load menus as one state machine over a single shared menu record. StartSave or
 * StartLoad resets it and opens the list panel and the catalogue; each update then passes through
 * Common, which deals with a panel that is not ready and with cancel, before a state handler runs.
 * The usual path is scan, list, choose, then a confirmed save, load or delete; save and delete
 * lead back to the scan, so the rows are rebuilt. Save layer operations are started in one step
 * and polled for idle in a later one.
 */
#include "ui/menu/HudSaveSlotMenu.h"

#include "hw/app/GameFlags.h"
#include "hw/input/cInputMapper.h"
#include "hw/memory/HwHeapLayout.h"
#include "save/ChapterData.h"
#include "save/ProgressSnapshot.h"
#include "save/SaveData.h"
#include "save/SaveSequencer.h"
#include "save/SaveSlotServices.h"
#include "scene/Checkpoint.h"
#include "scene/SavedThisVisit.h"
#include "scene/SceneManager.h"
#include "scene/TitleSignIn.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/cSaveMenuPanel.h"
#include "ui/menu/cSaveSlotRow.h"

namespace HudSaveSlotMenu {
namespace {

constexpr int kSceneWord = 2;
constexpr std::uint32_t kMenuOpenBit = 0x2u, kLoadBit = 0x1u;
constexpr std::uint32_t kIndicatorId = 0xb0000010u;
constexpr std::uint32_t kDecide = 0x10u, kCancel = 0x20u, kDeleteTrigger = 0x20000000u;
constexpr std::uint32_t kDeleteMessage = 0x10000005u, kLoadMessage = 0x10000006u, kLoadOnlineMessage = 0x10000007u,
                        kSaveNewMessage = 0x10000003u, kSaveOverMessage = 0x10000004u;
constexpr int kDecideCue = 30, kRefusedCue = 90, kDeleteCue = 390, kSavedCue = 83;
constexpr int kLoadedEntryValue = 5;

struct cMenu {
    cSaveMenuPanel* list = nullptr;
    cHudWork* indicator = nullptr;
    int countdown = 0;
    int state = kScan;
    int step = 0;
    int cancelled = 0;
    int catalogueOpen = 0;
    int mode = kModeSave;
};

cMenu gMenu;

int SaveMode()
{
    // StartSave sets the bit and the End inside Open clears it for StartLoad, which is how the
    // save layer calls learn which menu is running.
    return GameFlags::Test(kSceneWord, kMenuOpenBit) ? 1 : 0;
}

// The step goes back to 0 by default because the handlers do their entry work, such as asking or
// starting an operation, at step 0.
void Go(int state, int step = 0)
{
    gMenu.state = state;
    gMenu.step = step;
}

void Cue(int cue)
{
    if (gMenu.list != nullptr)
        gMenu.list->PlaySe(cue);
}

void Open(int mode)
{
    // The previous menu must be ended before the record is reset, since the reset drops the
    // pointers and the catalogue flag that End works from.
    End();
    gMenu = cMenu{};
    gMenu.mode = mode;
    // The cast gives null for a failed creation or another element type; Common then holds back
    // the handlers, which use the list unchecked.
    gMenu.list = dynamic_cast<cSaveMenuPanel*>(
        HudWorkManager::Create(mode == kModeSave ? cSaveMenuPanel::kSaveId : cSaveMenuPanel::kLoadId, kListPriority, -1));
    if (gMenu.list != nullptr)
        gMenu.list->SetMode(mode);
    if (SaveOpenCatalogue(Hw::GetGameHeap(Hw::kHeapGlobal)) != 0)
        gMenu.catalogueOpen = 1;
}

// An answer of the window: 1 yes, 2 or 3 no, 0 none yet.
int Answer()
{
    const int answer = HudSystem::GetMessageWindowState();
    if (answer == 1 || answer == 2 || answer == 3)
        HudSystem::CloseMessageWindow();
    return answer == 1 || answer == 2 || answer == 3 ? answer : 0;
}

void Ask(std::uint32_t message)
{
    HudSystem::OpenMessageWindow(message, kWindowPriority, 0, 0, -1, 1);
}

void StepScan()
{
    if (gMenu.step == 0) {
        // A scan refused by an idle save layer (no save folder) lists the
        // catalogue as it stands rather than waiting for ever.
        if (SaveStartScan(SaveMode()) != 0)
            gMenu.step = 1;
        else if (IsSaveIdle() != 0)
            Go(kList);
        return;
    }
    if (IsSaveIdle() != 0)
        Go(kList);
}

void StepList()
{
    gMenu.list->ClearList();
    const int broken = SaveGetStatusWord() == 2;
    for (int slot = 0; slot < ChapterData::kSlots; ++slot) {
        const int state = SaveGetSlotState(slot);
        if (state < 0)
            continue;
        // A row gets its record only for slot states 0 and 1 and a status word other than 2;
        // otherwise it is still listed, with a null record and size 0. Negative states get no row.
        const std::uint8_t* record = state <= 1 && !broken ? SaveGetSlotRecord(slot) : nullptr;
        gMenu.list->AddRow(slot, record, record != nullptr ? SaveSlotRecordSize() : 0, 0);
    }
    Go(kChoose);
}

// The platform's delete flag, a key bound to the delete button pressed, or
// the delete trigger.
constexpr std::uint32_t kDeleteKeyFlag = 0x80u;
constexpr int kDeleteButton = 5;

int DeleteRequested()
{
    return (HudKeyFlags & kDeleteKeyFlag) != 0 || AnyBinding(kDeleteButton, IsBindingPressed) ||
                   (HudMenuTrigger & kDeleteTrigger) != 0
               ? 1
               : 0;
}

void StepChoose()
{
    // A fault in the save layer sends the menu back to a fresh scan before decide or delete is
    // looked at.
    if (SaveHasFault() != 0) {
        Go(kScan);
        return;
    }
    if (gMenu.step == 0)
        gMenu.step = 20;
    if (gMenu.step == 10 || gMenu.step == 11) {
        const int answer = Answer();
        if (answer == 1)
            Go(kSetup);
        else if (answer != 0)
            gMenu.step = 0;
        return;
    }
    if (gMenu.list->GetList() != nullptr)
        gMenu.list->GetList()->Update(0);
    gMenu.list->BindCurrentRow();
    const int slot = gMenu.list->GetCurrentSlot();
    const int status = SaveGetSlotState(slot);
    if ((HudMenuTrigger & kDecide) != 0) {
        if (IsSaveFolderSet() == 0) {
            Go(kSetup);
            return;
        }
        if (status == ChapterData::kSlotEmpty) {
            Cue(kDecideCue);
            if (gMenu.mode == kModeSave)
                Go(kSave);
        } else if (status == ChapterData::kSlotValid) {
            Cue(kDecideCue);
            Go(gMenu.mode == kModeLoad ? kLoadConfirm : kSave);
        } else if (status == ChapterData::kSlotCorrupt) {
            Cue(kRefusedCue);
        }
        return;
    }
    // Corrupt slots are accepted here although decide refuses them, so deleting is the way to free
    // one. Decide has returned above, so it wins when both are pressed.
    if (DeleteRequested() != 0 && (status == ChapterData::kSlotValid || status == ChapterData::kSlotCorrupt))
        Go(kDelete);
}

void RefreshChosen()
{
    const int slot = gMenu.list->GetCurrentSlot();
    const std::uint8_t* record = SaveGetSlotRecord(slot);
    gMenu.list->SetCurrentRecord(record, record != nullptr ? SaveSlotRecordSize() : 0);
}

// Step 0 asks, 1 waits for the answer, 2 starts the delete, and 3 waits for idle and refreshes the
// row. A no goes back to choosing.
void StepDelete()
{
    switch (gMenu.step) {
    case 0:
        Ask(kDeleteMessage);
        gMenu.step = 1;
        return;
    case 1: {
        const int answer = Answer();
        if (answer == 1)
            gMenu.step = 2;
        else if (answer != 0)
            Go(kChoose);
        return;
    }
    case 2:
        Cue(kDeleteCue);
        if (SaveStartDelete(SaveMode(), gMenu.list->GetCurrentSlot()) != 0)
            gMenu.step = 3;
        return;
    default:
        if (IsSaveIdle() == 0)
            return;
        RefreshChosen();
        Go(kScan);
        return;
    }
}

void StepSetup()
{
    if (gMenu.step == 0) {
        if (SaveStartSetup(SaveMode() != 0 ? 2 : 1) != 0)
            gMenu.step = 1;
        return;
    }
    if (IsSaveIdle() != 0)
        Go(kScan);
}

int StepLoadConfirm()
{
    if (gMenu.step == 0) {
        Ask(TitleOnlineState() == 1 ? kLoadOnlineMessage : kLoadMessage);
        gMenu.step = 1;
        return 0;
    }
    const int answer = Answer();
    // A yes ends the menu with the list still held, because LoadChosenSlot reads the slot from it
    // and so has to run before End.
    if (answer == 1)
        return 1;
    if (answer != 0)
        Go(kChoose);
    return 0;
}

// Steps 0 to 2 ask, wait for the yes and show the indicator; 10 and 11 start the slot write and
// wait for it; 12 and 13 do the same for the checkpoint; 14 finishes. The write has to be idle
// before the checkpoint is requested.
void StepSave()
{
    cMenu& m = gMenu;
    switch (m.step) {
    case 0: {
        const int status = SaveGetSlotState(m.list->GetCurrentSlot());
        if (SaveGetStatusWord() == 2 || status == ChapterData::kSlotValid)
            Ask(kSaveOverMessage);
        else if (status == ChapterData::kSlotEmpty)
            Ask(kSaveNewMessage);
        else
            return;
        m.step = 1;
        return;
    }
    case 1: {
        const int answer = Answer();
        if (answer == 1)
            m.step = 2;
        else if (answer != 0)
            Go(kChoose);
        return;
    }
    case 2:
        if (m.indicator == nullptr)
            m.indicator = HudWorkManager::Create(kIndicatorId, kIndicatorPriority, -1);
        m.countdown = kSaveHoldFrames;
        m.step = 10;
        return;
    case 10:
        if (SaveStartWrite(m.list->GetCurrentSlot()) != 0)
            m.step = 11;
        return;
    case 11:
    case 13:
        // The hold runs down during both waits, but only step 13 obeys it. From 60, a write that
        // takes 20 frames in step 11 leaves 40, and step 13 then lasts at least 40 frames even if
        // the checkpoint is done sooner.
        if (m.countdown > 0)
            --m.countdown;
        if (IsSaveIdle() == 0 || (m.step == 13 && m.countdown > 0))
            return;
        ++m.step;
        return;
    case 12:
        if (RequestSaveCheckpoint() != 0)
            m.step = 13;
        return;
    default:
        RefreshChosen();
        HudCloseHeld(m.indicator);
        SaveFinishWrite();
        SetSavedThisVisit(1);
        Cue(kSavedCue);
        Go(kScan);
        return;
    }
}

// The shared frame of both updates; -1 to run the state handler.
int Common()
{
    if (gMenu.list == nullptr || gMenu.list->IsReady() == 0)
        return 0;
    // A panel set up without its slot list lists nothing: the menu ends as a
    // cancel.
    if (gMenu.list->GetList() == nullptr) {
        gMenu.cancelled = 1;
        return 1;
    }
    // Cancel counts only while choosing; in the other states a question or an operation may be in
    // progress. It is tested before the handler, so it wins over decide in the same frame.
    if (gMenu.state == kChoose && (HudMenuTrigger & kCancel) != 0) {
        HudSystem::CloseMessageWindow();
        gMenu.cancelled = 1;
        return 1;
    }
    return -1;
}

} // namespace

void StartSave()
{
    Open(kModeSave);
    gMenu.state = IsSaveFolderSet() != 0 ? kScan : kSetup;
    // Set after Open, because the End inside Open clears this bit.
    GameFlags::SetBits(kSceneWord, kMenuOpenBit);
}

void StartLoad()
{
    Open(kModeLoad);
    gMenu.state = kScan;
    GameFlags::ClearBits(kSceneWord, kLoadBit);
}

void End()
{
    HudCloseHeld(gMenu.list);
    HudCloseHeld(gMenu.indicator);
    GameFlags::ClearBits(kSceneWord, kMenuOpenBit);
    if (gMenu.catalogueOpen != 0) {
        SaveCloseCatalogue();
        gMenu.catalogueOpen = 0;
    }
}

int WasConfirmed()
{
    // This does not record a yes: it is 1 during a running menu too, so it has meaning once an
    // update has returned 1.
    return gMenu.list != nullptr && gMenu.cancelled == 0 ? 1 : 0;
}

int LoadChosenSlot()
{
    if (gMenu.list == nullptr)
        return 0;
    // The pending record is applied by the chapter load that the room change
    // starts; a slot without a valid record posts nothing.
    if (ChapterData::CopySlotToPendingLoad(gMenu.list->GetCurrentSlot()) == 0 || GetStartRoom() < 0)
        return 0;
    RequestChapterLoad();
    SceneManager::RequestRoom(GetStartRoom(), -1, kLoadedEntryValue);
    return 1;
}

// One frame of the save (or, with `load`, the load) menu.
int UpdateMenu(bool load)
{
    const int common = Common();
    if (common >= 0)
        return common;
    // The two menus share the first five states; the load menu never writes and the save menu
    // never reaches the load question, so a save update returns 1 only through Common.
    switch (gMenu.state) {
    case kScan: StepScan(); break;
    case kList: StepList(); break;
    case kChoose: StepChoose(); break;
    case kDelete: StepDelete(); break;
    case kSetup: StepSetup(); break;
    case kSave:
        if (!load)
            StepSave();
        break;
    case kLoadConfirm:
        if (load)
            return StepLoadConfirm();
        break;
    default: break;
    }
    return 0;
}

int UpdateSave()
{
    return UpdateMenu(false);
}

int UpdateLoad()
{
    return UpdateMenu(true);
}

int IsOpen() { return gMenu.list != nullptr ? 1 : 0; }
int GetState() { return gMenu.state; }
int GetStep() { return gMenu.step; }
int GetMode() { return gMenu.mode; }
int IsCancelled() { return gMenu.cancelled; }
void ClearCancel() { gMenu.cancelled = 0; }
int ChosenSlot() { return gMenu.list != nullptr ? gMenu.list->GetCurrentSlot() : 0; }
cSaveMenuPanel* GetPanel() { return gMenu.list; }

} // namespace HudSaveSlotMenu
