/*
 * Runs three modal screens, each as a state machine advanced once per Update: a tally prompt that
 * shows counted markers and adds one, a plain two-way prompt, and an information page loaded on
 * demand. The prompts keep the highlighted item in choice, 0 for the first and 1 for the second,
 * and raise done once the answer is settled. The information page and, on request, the two-way
 * prompt hold a pause bit in GameFlags that they must clear again. Timers count Update calls, and
 * a case that falls through does its next step in the same call.
 */
#include "ui/element/cHudPrompts.h"

#include "hw/app/GameFlags.h"
#include "render/FadeManager.h"
#include "state/TallyCountWord.h"
#include "sound/SoundApi.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"

#include <algorithm>

namespace {

constexpr int kCursorSlot = 0, kAnyCell = 255;
constexpr std::uint32_t kLeftKeys = HudMenuInput::kLeft | HudMenuInput::kLeftRepeat;
constexpr std::uint32_t kRightKeys = HudMenuInput::kRight | HudMenuInput::kRightRepeat;
constexpr int kRoomOpenCue = 980, kRoomMarkerCue = 981;
// The decide voice of the first and of the second voice set.
constexpr int kVoiceCue = 1250, kSecondVoiceCue = 250;
// The info page's reason for pausing game sound.
constexpr std::uint32_t kInfoPageSoundReason = 0x100;
constexpr int kFadePass = 123;

void RoomCue(int cue)
{
    SoundPlaySe("room", cue);
}

void CoreCue(int cue)
{
    SoundPlaySe("core", cue);
}

int PressedLeft()
{
    return (HudMenuDirection & kLeftKeys) != 0 ? 1 : 0;
}

int PressedRight()
{
    return (HudMenuDirection & kRightKeys) != 0 ? 1 : 0;
}

} // namespace

// ---- cHudTallyPrompt

int cHudTallyPrompt::MarkerPart(int count, int i)
{
    // Row count - 1 lists the parts for that many markers, so count 3 and i 1 give part 62. Short
    // rows are padded with zeros, and the range check below returns the same 0 for an index past
    // the count.
    static constexpr int kLayouts[kMaxMarkers][kMaxMarkers] = {
        {62}, {61, 63}, {61, 62, 63}, {60, 61, 62, 63}, {60, 61, 62, 63, 64}};
    if (count < 1 || count > kMaxMarkers || i < 0 || i >= count)
        return 0;
    return kLayouts[count - 1][i];
}

cHudWork* cHudTallyPrompt::CreateMarker(int part)
{
    cHudWork* marker = HudWorkManager::Create(kMarkerId, GetPriority() + 1, -1);
    if (marker == nullptr)
        return nullptr;
    // Jumping to the end shows the marker in its final pose instead of playing its entrance.
    marker->PlayPart(1, kPlay, 1);
    marker->PlayPart(1, kJumpToEnd, 1);
    if (const D3DXVECTOR4* at = GetPartPosition(part))
        marker->SetPartPosition(1, *at);
    return marker;
}

int cHudTallyPrompt::Start()
{
    const int r = cHudMenuWork::Start();
    slots[0] = slots[1] = nullptr;
    PlayAll(kStop);
    added = nullptr;
    std::fill(std::begin(markers), std::end(markers), nullptr);
    // The clamp keeps a count outside the range from running past the markers array.
    markerCount = std::clamp(TallyCountWord.load(), 0, kMaxMarkers);
    // The counted markers take the first parts of the next row's layout
    // (all five when five are counted).
    const int layout = std::min(markerCount + 1, kMaxMarkers);
    // With two counted, the layout is three wide: parts 61 and 62 are filled here and 63 stays
    // free for the marker that state 3 adds.
    for (int i = 0; i < markerCount; ++i)
        markers[i] = CreateMarker(MarkerPart(layout, i));
    choice = 0;
    done = 0;
    return r;
}

void cHudTallyPrompt::OnClose()
{
    for (cHudWork*& m : markers) {
        if (m != nullptr)
            m->Close();
        m = nullptr;
    }
    // The added marker is held apart from the markers array and needs its own close.
    for (cHudWork** w : {&added, &slots[0], &slots[1]}) {
        if (*w != nullptr)
            (*w)->Close();
        *w = nullptr;
    }
    HudSystem::CloseButtonGuide(0);
}

// Clicks count only while state 6 takes input. There the call returns 1 for any entry, though only
// entries 0 and 2 move the cursor.
int cHudTallyPrompt::OnGuideClick(int entry)
{
    if (GetSubState() != 6)
        return 0;
    if (entry == 0 || entry == 2) {
        choice = entry == 0 ? 0 : 1;
        HudMoveCursor(this, choice == 0 ? kFirstItem : kSecondItem, kAnyCell, kCursorSlot, 1);
        CoreCue(kCursorCue);
    }
    return 1;
}

void cHudTallyPrompt::Update()
{
    WatchInputDevice();
    switch (GetSubState()) {
    case 0:
        RoomCue(kRoomOpenCue);
        timer = 0.0f;
        SetSubState(1);
        [[fallthrough]];
    case 1:
        // Passes on the 36th call, as the timer has to exceed 35.
        if (++timer > 35.0f)
            SetSubState(2);
        return;
    case 2:
        SetPartVisible(30, 0, 1);
        for (int part : {100, kFirstItem, 22})
            SetPartVisible(part, 1, 1);
        PlayPart(100, kPlay, 1);
        // Both parts take over the place of part 30, which was hidden just above.
        for (int part : {kFirstItem, 22}) {
            PlayPart(part, kStop, 1);
            PlayPart(part, kPlay, 1);
            if (const D3DXVECTOR4* at = GetPartPosition(30))
                SetPartPosition(part, *at);
        }
        timer = 20.0f;
        // A full row has no room for another marker, so state 3 is skipped; the timer set here
        // then serves state 4.
        SetSubState(markerCount < kMaxMarkers ? 3 : 4);
        return;
    case 3:
        // The timer is tested after the decrement, so 20 gives 20 waiting calls and the step runs
        // on the 21st.
        if (--timer >= 0.0f)
            return;
        added = CreateMarker(MarkerPart(markerCount + 1, markerCount));
        RoomCue(kRoomMarkerCue);
        timer = 20.0f;
        SetSubState(4);
        return;
    case 4:
        if (--timer >= 0.0f)
            return;
        PlayAll(kStop);
        PlayAll(kPlay);
        HudMoveCursor(this, kFirstItem, kAnyCell, kCursorSlot, 1);
        HudAttachHighlight(this, kSecondItem, kAnyCell);
        timer = 30.0f;
        SetSubState(5);
        return;
    case 5:
        if (--timer >= 0.0f)
            return;
        HudSystem::ShowButtonGuide(0, 240, 0.0f);
        SetSubState(6);
        return;
    case 6:
        // Cancel does not leave the prompt; it moves to the second item like a press to the right.
        // The move comes before the decide test, so both in one call confirm the new item.
        if (PressedRight() != 0 || IsCancelTriggered() != 0) {
            choice = 1;
            HudMoveCursor(this, kSecondItem, kAnyCell, kCursorSlot, 1);
            CoreCue(kCursorCue);
        } else if (PressedLeft() != 0) {
            choice = 0;
            HudMoveCursor(this, kFirstItem, kAnyCell, kCursorSlot, 1);
            CoreCue(kCursorCue);
        }
        if (IsDecideTriggered() == 0)
            return;
        HudPointerSelection = cHudPointerSelection{};
        CoreCue(kDecideCue);
        if (choice == 0)
            CoreCue(SoundVoiceLanguage() == 0 ? kVoiceCue : kSecondVoiceCue);
        HudMoveCursor(this, choice == 0 ? kFirstItem : kSecondItem, kAnyCell, kCursorSlot, 1);
        HudFlashCursor(kCursorSlot);
        // The first item waits 20 calls before answering 1. The second goes on at the next call to
        // the fade and answers 0 only after it.
        timer = choice == 0 ? 20.0f : 0.0f;
        SetSubState(choice == 0 ? 10 : 20);
        return;
    case 10:
        if (--timer < 0.0f) {
            answer = 1;
            done = 1;
        }
        return;
    case 20:
        if (--timer >= 0.0f)
            return;
        // Holds the prompt for 100 calls after the fade starts; state 21 then starts one with the
        // two colour values swapped and reports the answer.
        timer = 100.0f;
        SoundFadeCue("room", kRoomOpenCue, 0.0f, 100.0f, -1.0f);
        cFadeManager::Set(0, 0, 0xFFFFFFFFu, 103, 0, 0, kFadePass, -1);
        SetSubState(21);
        return;
    case 21:
        if (--timer >= 0.0f)
            return;
        cFadeManager::Set(0, 0xFFFFFFFFu, 0, 60, 0, 0, kFadePass, -1);
        done = 1;
        answer = 0;
        // No case handles 22, so the prompt rests here until it is closed.
        SetSubState(22);
        return;
    default: return;
    }
}

// ---- cHudChoicePrompt

int cHudChoicePrompt::Start()
{
    const int r = cHudMenuWork::Start();
    PlayAll(kStop);
    PlayAll(kPlay);
    HudAttachHighlight(this, kFirstItem, kAnyCell);
    HudAttachHighlight(this, kSecondItem, kAnyCell);
    HudMoveCursor(this, kFirstItem, kAnyCell, kCursorSlot, 1);
    // Pause ownership is cleared here, so SetPauseOwner has to follow Start.
    choice = done = firstChosen = pauseOwner = 0;
    return r;
}

// A non-zero value sets the pause bit at once; Update clears it when the answer is settled.
void cHudChoicePrompt::SetPauseOwner(int value)
{
    pauseOwner = value;
    if (value != 0)
        GameFlags::SetBits(2, HudPauseBit);
}

void cHudChoicePrompt::Update()
{
    WatchInputDevice();
    switch (GetSubState()) {
    case 0:
        RoomCue(kRoomOpenCue);
        SetSubState(1);
        [[fallthrough]];
    case 1:
        if (++timer > 60.0f)
            SetSubState(2);
        return;
    case 2:
        if (PressedRight() != 0 || IsCancelTriggered() != 0) {
            choice = 1;
            CoreCue(kCursorCue);
            // The cursor is leaving the first item, which gets its plain highlight back before the
            // cursor moves to the second.
            HudAttachHighlight(this, kFirstItem, kAnyCell);
            HudMoveCursor(this, kSecondItem, kAnyCell, kCursorSlot, 1);
        } else if (PressedLeft() != 0) {
            choice = 0;
            CoreCue(kCursorCue);
            HudAttachHighlight(this, kSecondItem, kAnyCell);
            HudMoveCursor(this, kFirstItem, kAnyCell, kCursorSlot, 1);
        }
        if (IsDecideTriggered() != 0) {
            timer = 0.0f;
            SetSubState(3);
        }
        return;
    case 3:
        HudFlashCursor(kCursorSlot);
        SetSubState(4);
        [[fallthrough]];
    case 4:
        // The answer is held back until the cursor has stopped flashing.
        if (HudIsCursorFlashing(kCursorSlot) != 0)
            return;
        SetSubState(5);
        [[fallthrough]];
    case 5:
        if (done != 0)
            return;
        done = 1;
        // The result is not the choice index: the first item gives 2 and the second gives 1.
        result = choice == 0 ? 2 : 1;
        firstChosen = choice == 0 ? 1 : 0;
        if (pauseOwner != 0) {
            GameFlags::ClearBits(2, HudPauseBit);
            SetAllVisible(0);
        }
        return;
    default: return;
    }
}

// ---- cHudInfoPage

int cHudInfoPage::Start()
{
    const int r = cHudMenuWork::Start();
    page = nullptr;
    // The first Update reads pageNumber to pick the layout, so a page other than 0 must be set
    // between Start and that call.
    pageNumber = 0;
    return r;
}

void cHudInfoPage::OnClose()
{
    GameFlags::ClearBits(2, HudPauseBit);
    // Sound is resumed only if this page paused it, which a page closed while still loading has
    // not done.
    if (soundPaused != 0)
        SoundResumeForReason(kInfoPageSoundReason);
    soundPaused = 0;
    if (page != nullptr)
        page->Close();
    page = nullptr;
    if (pageId != 0)
        HudSystem::ReleaseWorkData(pageId);
}

void cHudInfoPage::Update()
{
    WatchInputDevice();
    switch (GetState()) {
    case 0:
        switch (GetSubState()) {
        case 0:
            pageId = kPageIds[pageNumber];
            HudSystem::LoadWorkData(pageId);
            timer = 0.0f;
            SetSubState(1);
            return;
        case 1:
            // A page whose layout never comes is shown anyway.
            if (++timer <= kLoadFrames && HudSystem::IsWorkDataReady(pageId) == 0)
                return;
            SetSubState(2);
            return;
        default:
            // Play and sound are paused only when the page is about to appear, so both keep
            // running during the load.
            GameFlags::SetBits(2, HudPauseBit);
            SoundPauseForReason(kInfoPageSoundReason);
            soundPaused = 1;
            page = HudWorkManager::Create(pageId, GetPriority(), -1);
            ChangeState(1);
            return;
        }
    case 1:
        if (GetSubState() == 0) {
            timer = 0.0f;
            SetSubState(1);
        } else if (GetSubState() == 1) {
            // Buttons are ignored until the page has been up for more than kShowFrames calls, so a
            // press left over from play cannot dismiss it at once.
            if (++timer > kShowFrames)
                SetSubState(2);
        } else if (IsDecideTriggered() != 0 || IsCancelTriggered() != 0 || IsAltDecideTriggered() != 0) {
            ChangeState(2);
        }
        return;
    case 2: Close(); return;
    default: return;
    }
}
