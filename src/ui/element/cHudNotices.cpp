/*
 * Runs two pop-up notices that stop the game while they tell the player about something gained.
 * Both request their data, retry on a timeout, show the result, ignore input for a short while and
 * then wait for a button. The first can pass through its states again with a follow-up kind; the
 * second asks a two-way question and may set a pending menu page. What Start pauses, flags and
 * counts, OnClose resumes, clears and releases, so attempts must match the number of load
 * requests.
 */
#include "ui/element/cHudNotices.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "scene/ItemInventory.h"
#include "sound/SoundApi.h"
#include "ui/FrontUi.h"
#include "ui/element/AcquireNoticeTable.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudFacadeState.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/MenuFlow.h"
#include "ui/hud/HudManager.h"

namespace {

constexpr int kWord3 = 3;
constexpr std::uint32_t kAcquireBit = 0x8000000u, kItemBit = 0x4000000u;
constexpr int kMessageKind = 4, kMessageNumber = 5;
constexpr int kPriorityBase = 64;
// The notices' reason for pausing game sound.
constexpr std::uint32_t kNoticeSoundReason = 0x200;

// Takes the pointer by reference and clears it, so closing the same member twice does nothing the
// second time.
void CloseHeld(cHudWork*& work)
{
    if (work != nullptr)
        work->Close();
    work = nullptr;
}

bool MessagesReady()
{
    return MessDataManager::IsReady(kMessageKind, kMessageNumber) != 0;
}

} // namespace

// ---- cHudAcquireNotice

int cHudAcquireNotice::Start()
{
    const int r = cHudMenuWork::Start();
    SetStateQuiet(0, 0);
    kind = -1;
    // Counts the load requests, starting with the one StepLoad sends first; OnClose releases the
    // data this many times.
    attempts = 1.0f;
    SoundPauseForReason(kNoticeSoundReason);
    HudSystem::PauseGame();
    GameFlags::SetBits(kWord3, kAcquireBit);
    HudSystem::SetNoticeShown();
    return r;
}

// Has to come after Start, which resets kind to -1, and before state 1, which loads the two
// layouts chosen here. A kind without a row is only logged.
void cHudAcquireNotice::SetKind(int value)
{
    kind = value;
    const bool set = AcquireNoticeTable::IsSetKind(value) != 0;
    layoutA = set ? 0x90002000u : 0x90001000u;
    layoutB = set ? 0x90012000u : 0x90011000u;
    if (AcquireNoticeTable::Find(value) == nullptr)
        HwDebugPrint("[AcquireNotice] kind %d has no row: message 0x%x", value, AcquireNoticeTable::kDefaultText);
}

void cHudAcquireNotice::Update()
{
    WatchInputDevice();
    switch (GetState()) {
    case 0:
        if (notice == nullptr)
            notice = HudWorkManager::Create(kNoticeId, GetPriority(), -1);
        if (notice != nullptr) {
            for (int part : {10, 11, 50})
                notice->SetPartVisible(part, 0, 1);
            notice->PlayPart(300, kStop, 1);
        }
        part300Delay = 20;
        part300Played = 0;
        // A second pass goes straight to the display step: its data is still held from the first
        // pass, and loading again would need further releases.
        ChangeState(1, secondPass != 0 ? 2 : 0);
        break;
    case 1: StepLoad(); break;
    case 2: StepWait(); break;
    case 3: StepClose(); break;
    default: break;
    }
    // The update that runs state 0 already counts, so from 20 the part starts on the 21st update.
    // Loading does not delay it.
    if (notice != nullptr && part300Played == 0 && --part300Delay < 0) {
        notice->PlayPart(300, kPlay, 1);
        part300Played = 1;
    }
}

void cHudAcquireNotice::StepLoad()
{
    switch (GetSubState()) {
    case 0:
        // Each run of this step adds one request per layout and one for the messages, which is why
        // a retry raises attempts before coming back here.
        for (std::uint32_t id : {kCommonLayout, layoutA, layoutB})
            HudSystem::LoadWorkData(id);
        MessDataManager::Request(kMessageKind, kMessageNumber);
        timer = 0.0f;
        SetSubState(1);
        return;
    case 1: {
        timer += 1.0f;
        // Tested before readiness, so an attempt that runs over time is repeated even if the data
        // has just arrived. The last permitted attempt is not repeated.
        if (timer > kRetryFrames && attempts < kMaxAttempts) {
            attempts += 1.0f;
            SetSubState(0);
            return;
        }
        if (attempts == 1.0f && timer > kLoadingFrames && loading == nullptr)
            loading = HudWorkManager::Create(kLoadingId, GetPriority() + 1, -1);
        const bool ready = HudSystem::IsWorkDataReady(kCommonLayout) != 0 && HudSystem::IsWorkDataReady(layoutA) != 0 &&
                           HudSystem::IsWorkDataReady(layoutB) != 0 && MessagesReady();
        // Once the last attempt has timed out the notice goes on without ready data, so the player
        // is not left in a paused game.
        if (!ready && timer <= kRetryFrames)
            return;
        HudSystem::ShowButtonGuide(0, 253, 0.0f);
        SetSubState(2);
        return;
    }
    default: {
        shownMessage = AcquireNoticeTable::ShownMessage(kind);
        const AcquireNoticeTable::cRow* row = AcquireNoticeTable::Find(kind);
        const int set = AcquireNoticeTable::IsSetKind(kind);
        if (notice != nullptr) {
            for (int part : {12, 13}) {
                notice->SetPartVisible(part, 1, 1);
                notice->PlayPart(part, kStop, 1);
                notice->PlayPart(part, kPlay, 1);
            }
            const int cell = AcquireNoticeTable::ShownCell(kind);
            if (set == 0) {
                notice->SetPartPattern(11, 307, cell, 1, 0);
                notice->SetPartPattern(10, 420, cell, 1, 0);
            } else {
                notice->SetPartPattern(10, 323, cell, 1, 0);
                // A kind without a row uses label key 0.
                notice->SetPartPattern(11, 324, MenuCatalogue::GetPieceLabelCell(row != nullptr ? row->labelKey : 0), 1,
                                       0);
            }
            const int needed = AcquireNoticeTable::PiecesNeeded(kind);
            // Held and needed pieces appear only on the first pass and only when more than one is
            // needed, for set kinds and kinds 15 and 17.
            const bool counts = (set != 0 || kind == 15 || kind == 17) && secondPass == 0 && needed > 1;
            notice->SetPartVisible(50, counts ? 1 : 0, 1);
            if (counts) {
                notice->SetPartCell(51, AcquireNoticeTable::PiecesHeld(kind), 1, 0);
                notice->SetPartCell(52, needed, 1, 0);
            }
        }
        // On the second pass a set kind, 14 or 16 gets the counter element in place of part 10,
        // with a cue of its own.
        if (secondPass != 0 && (set != 0 || kind == 14 || kind == 16)) {
            counter = HudWorkManager::Create(kCounterId, GetPriority() + 2, -1);
            if (notice != nullptr)
                notice->SetPartVisible(10, 0, 1);
            SoundPlaySe("core", 225);
        }
        CloseHeld(loading);
        SoundPlaySe("core", 42);
        HwDebugPrint("[AcquireNotice] kind %d shown: message 0x%x", kind, shownMessage);
        ChangeState(2);
        return;
    }
    }
}

// Presses made before kWaitFrames have passed are not looked at, so a button pressed during play
// does not dismiss the notice unread. The hold flag blocks dismissal as well.
void cHudAcquireNotice::StepWait()
{
    if (GetSubState() == 0) {
        timer = 0.0f;
        SetSubState(1);
        return;
    }
    if (GetSubState() == 1) {
        if ((timer += 1.0f) > kWaitFrames)
            SetSubState(2);
        return;
    }
    if (HudSystem::GetHoldFlag() != 0 || (HudMenuTrigger & kEndTriggers) == 0)
        return;
    // The countdowns start when the player dismisses the notice, not when it appears.
    if (kind == 14)
        HudManagerStartCountdownA();
    else if (kind == 16)
        HudManagerStartCountdownB();
    ChangeState(3);
}

void cHudAcquireNotice::StepClose()
{
    HudSystem::CloseButtonGuide(0);
    // Kind 19 trades items: the counts of 20 and 21 become 0 and one of item 19 is added.
    if (kind == 19) {
        ItemSetCount(20, 0);
        ItemSetCount(21, 0);
        ItemAdd(19, 1);
    }
    // A negative result ends the notice; any other value is the kind shown next by this same
    // element.
    const int next = AcquireNoticeTable::CombineSet(kind);
    if (next < 0) {
        HudManagerSetPriorityBase(kPriorityBase);
        Close();
        return;
    }
    // Assigned directly rather than through SetKind, so layoutA and layoutB keep the ids that were
    // loaded and OnClose releases those same ids.
    kind = next;
    CloseHeld(slot);
    CloseHeld(counter);
    secondPass = 1;
    ChangeState(0);
}

void cHudAcquireNotice::OnClose()
{
    // In state 3 StepClose has already set the priority base; this covers a notice closed from
    // outside before that point.
    if (GetState() != 3)
        HudManagerSetPriorityBase(kPriorityBase);
    HudSystem::ClearNoticeShown();
    HudSystem::ResumeGame();
    GameFlags::ClearBits(kWord3, kAcquireBit);
    for (cHudWork** w : {&slot, &notice, &counter, &loading})
        CloseHeld(*w);
    // One release per request: after two retries attempts is 3, so each layout and the message
    // data are released three times.
    for (int i = 0; i < static_cast<int>(attempts); ++i) {
        for (std::uint32_t id : {kCommonLayout, layoutA, layoutB})
            HudSystem::ReleaseWorkData(id);
        MessDataManager::Release(kMessageKind, kMessageNumber);
    }
    SoundResumeForReason(kNoticeSoundReason);
    // The shared pointer is cleared only if it still names this notice, so one that has replaced
    // it stays registered.
    if (HudFacadeState::Get().acquireNotice == this)
        HudFacadeState::Get().acquireNotice = nullptr;
    HudSystem::CloseButtonGuide(0);
}

// ---- cHudItemNotice

int cHudItemNotice::Start()
{
    const int r = cHudMenuWork::Start();
    PlayAll(kStop);
    PlayAll(kPlay);
    SetStateQuiet(0, 0);
    SoundPauseForReason(kNoticeSoundReason);
    HudSystem::PauseGame();
    GameFlags::SetBits(kWord3, kItemBit);
    HudSystem::SetNoticeShown();
    attempts = 1.0f;
    // Starts on the answer that opens no page, which is also the one cancel selects.
    choice = 1;
    return r;
}

void cHudItemNotice::MoveCursor()
{
    if (question != nullptr)
        HudMoveCursor(question, choice == 1 ? 50 : 51, 255, 0, 1);
}

void cHudItemNotice::Update()
{
    WatchInputDevice();
    switch (GetState()) {
    case 0:
        if (question == nullptr)
            question = HudWorkManager::Create(kQuestionId, GetPriority(), -1);
        if (question != nullptr) {
            HudAttachHighlight(question, 50, 255);
            HudAttachHighlight(question, 51, 255);
        }
        MoveCursor();
        ChangeState(1);
        return;
    case 1:
        if (GetSubState() == 0) {
            HudSystem::LoadWorkData(kNoticeId);
            MessDataManager::Request(kMessageKind, kMessageNumber);
            timer = 0.0f;
            SetSubState(1);
            return;
        }
        timer += 1.0f;
        if (timer > cHudAcquireNotice::kRetryFrames && attempts < cHudAcquireNotice::kMaxAttempts) {
            attempts += 1.0f;
            SetSubState(0);
            return;
        }
        // The loading element appears only during the first attempt and is kept through the
        // retries until the data step ends.
        if (attempts == 1.0f && timer > cHudAcquireNotice::kLoadingFrames && loading == nullptr)
            loading = HudWorkManager::Create(kLoadingId, GetPriority() + 1, -1);
        if ((HudSystem::IsWorkDataReady(kNoticeId) == 0 || !MessagesReady()) &&
            timer <= cHudAcquireNotice::kRetryFrames)
            return;
        CloseHeld(loading);
        if (notice == nullptr)
            notice = HudWorkManager::Create(kNoticeId, GetPriority() + 1, -1);
        // A negative itemIndex skips both the item picture and the reward check.
        if (itemIndex >= 0) {
            const int item = kFirstItem + itemIndex;
            if (notice != nullptr)
                notice->SetPartCell(61, MenuCatalogue::GetItemCell(item), 1, 0);
            // Starts false when the reward is already owned, which skips the loop and prevents a
            // second grant. Otherwise one missing item in the range, the reward itself aside, is
            // enough to withhold it.
            bool others = ItemIsObtained(kRewardItem) == 0;
            for (int i = kFirstItem; others && i < kFirstItem + kItems; ++i)
                if (i != kRewardItem && ItemIsObtained(i) == 0)
                    others = false;
            if (others)
                ItemAdd(kRewardItem, 1);
        }
        ChangeState(2);
        return;
    case 2: {
        // Sub-states run 0 and 1 for the input delay, 2 for input, 3 to start the cursor flash and
        // 4 to wait for its end.
        if (GetSubState() <= 1) {
            if (GetSubState() == 0)
                timer = 0.0f;
            SetSubState((timer += 1.0f) > cHudAcquireNotice::kWaitFrames ? 2 : 1);
            return;
        }
        if (GetSubState() == 3) {
            HudFlashCursor(0);
            SetSubState(4);
            return;
        }
        if (GetSubState() == 4) {
            if (HudIsCursorFlashing(0) != 0)
                return;
            // The page is handed over after the flash and before closing, and only for choice 0
            // with a valid item.
            if (choice == 0 && itemIndex >= 0)
                MenuFlow::SetPendingPage(itemIndex);
            ChangeState(3);
            return;
        }
        if (HudSystem::GetHoldFlag() != 0)
            return;
        const int old = choice;
        // Cancel does not close at once: it moves the cursor to choice 1 and takes the same flash
        // path as decide. It is tested first, so it wins over decide in the same frame.
        if (IsCancelTriggered() != 0) {
            choice = 1;
            PlaySe(kCancelCue);
            MoveCursor();
            SetSubState(3);
            return;
        }
        // Right always gives 1 and left 0, without wrapping; pressing right on choice 1 changes
        // nothing and plays no cue. Right wins when both are held.
        if ((HudMenuDirection & (HudMenuInput::kRight | HudMenuInput::kRightRepeat)) != 0)
            choice = 1;
        else if ((HudMenuDirection & (HudMenuInput::kLeft | HudMenuInput::kLeftRepeat)) != 0)
            choice = 0;
        if (choice != old) {
            PlaySe(kCursorCue);
            MoveCursor();
        }
        if (IsDecideTriggered() != 0) {
            // Confirming choice 1 declines the offer, so it sounds like a cancel.
            PlaySe(choice == 0 ? kDecideCue : kCancelCue);
            SetSubState(3);
        }
        return;
    }
    case 3: Close(); return;
    default: return;
    }
}

void cHudItemNotice::OnClose()
{
    GameFlags::ClearBits(kWord3, kItemBit);
    HudSystem::ClearNoticeShown();
    HudSystem::ResumeGame();
    CloseHeld(question);
    CloseHeld(notice);
    CloseHeld(loading);
    // Matches the requests of state 1, where each retry asked for the layout and the messages once
    // more.
    for (int i = 0; i < static_cast<int>(attempts); ++i) {
        HudSystem::ReleaseWorkData(kNoticeId);
        MessDataManager::Release(kMessageKind, kMessageNumber);
    }
    SoundResumeForReason(kNoticeSoundReason);
    if (HudFacadeState::Get().itemNotice == this)
        HudFacadeState::Get().itemNotice = nullptr;
}
