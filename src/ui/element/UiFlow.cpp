/*
 * Runs one in-game sub-screen at a time as a state machine held in gFlow. PollOpen or Open starts
 * a run, and StartRun freezes the game; each Update then steps the helper records and carries the
 * element from creation through activation to its result, and Finish lifts the freeze. The idle
 * field is the gate: it is 0 from StartRun until Finish, and no second run can start in between.
 * Hooks are tested for null before use, so the flow also works with none installed.
 */
#include "ui/element/UiFlow.h"

#include "ui/element/UiEventCalls.h"
#include "state/GameProgress.h"
#include "state/StateFlags.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLinkManager.h"
#include "render/FadeManager.h"
#include "scene/SceneManager.h"
#include "scene/SceneUi.h"
#include "ui/SubScreenController.h"
#include "ui/element/ChapterIntroSequence.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudLayerFilter.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/hud/HudSubScreenWork.h"
#include "ui/hud/SubScreenSupport.h"

#include <atomic>
#include <initializer_list>

namespace UiFlow {

namespace {

constexpr int kWord1 = 1, kWord2 = 2;
// Any one of these bits is enough: PollOpen then starts from kPauseRestricted, and OpenByHotkey
// refuses.
constexpr std::uint32_t kRestrictedBits = 0x80000000u | 0x40000000u | 0x400000u;
constexpr std::uint32_t kInRoomBit = 0x1000;
// Layer-filter modes: only the always-live layers, and all.
constexpr std::uint32_t kFilterPause = 0, kFilterAll = 3;
constexpr std::uint32_t kFadeBlack = 0xff000000u;
constexpr int kHotkeyBlockAccessory = 10;
constexpr int kScriptMessageWord = 40;

// Rows follow the order of UiFlowType, so a new type needs its row in the same place. Several
// types share an element id; the type itself reaches the helpers through the kMoveType and
// kPageState records that StartRun fills.
constexpr cEntry kEntries[kTypeCount] = {
    {0x60300900u, 5, 1}, {0x60300901u, 5, 1}, {0x60300900u, 5, 1}, {0x60300810u, 5, 1}, {0x60300814u, 5, 1},
    {0x60300902u, 0, 0}, {0x60300902u, 0, 0}, {0x60300902u, 0, 0}, {0x60300902u, 0, 0},
};

// closed and idle are separate because a quit or restart closes the element first and ends the run
// one Update later: in between, closed is 1 while idle is still 0. The initial values describe a
// flow without a run, and enable at 0 makes CanOpen refuse until Enable or SetMode changes it.
struct cFlow {
    std::int32_t enable = 0;
    std::int32_t cooldown = 0;
    std::int32_t state = kCreate;
    std::int32_t closed = 1;
    std::int32_t idle = 1;
    std::int32_t savedPauseBit = 0;
    std::int32_t blocked = 0;
    HudSubScreenWork* element = nullptr;
    std::int32_t type = 0;
    std::uint32_t savedFrameWord = 0;
    std::int32_t waitFrames = 0;
    cHooks hooks;
};
cFlow gFlow;
// Kept outside gFlow, so Init leaves these bits as they are. Setting and clearing are single
// atomic operations, so callers on different threads cannot lose each other's bits.
std::atomic<unsigned> gBits{0};

// The three lists are not interchangeable: kInitOrder has no kPlainB and kCloseOrder has no kRoom,
// while stepping covers both.
constexpr SubScreenSupport::eRecord kStepOrder[] = {
    SubScreenSupport::kPlainA,   SubScreenSupport::kPlainB,    SubScreenSupport::kRoom,     SubScreenSupport::kPriority,
    SubScreenSupport::kMoveType, SubScreenSupport::kPageState, SubScreenSupport::kBackdrop, SubScreenSupport::kLast};
constexpr SubScreenSupport::eRecord kInitOrder[] = {
    SubScreenSupport::kPlainA,    SubScreenSupport::kRoom,     SubScreenSupport::kPriority, SubScreenSupport::kMoveType,
    SubScreenSupport::kPageState, SubScreenSupport::kBackdrop, SubScreenSupport::kLast};
constexpr SubScreenSupport::eRecord kCloseOrder[] = {
    SubScreenSupport::kPlainA,    SubScreenSupport::kPlainB,   SubScreenSupport::kPriority, SubScreenSupport::kMoveType,
    SubScreenSupport::kPageState, SubScreenSupport::kBackdrop, SubScreenSupport::kLast};

bool RoomIs(int room, std::initializer_list<int> rooms)
{
    for (int r : rooms)
        if (room == r)
            return true;
    return false;
}

// Tests the requested room as well as the current one, so a pending change to a listed room
// already counts.
bool EitherRoomIs(std::initializer_list<int> rooms)
{
    return RoomIs(SceneManager::GetRoomId(), rooms) || RoomIs(SceneManager::GetRequestedRoom(), rooms);
}

int SpecialMode()
{
    return gFlow.hooks.isSpecialMode != nullptr ? gFlow.hooks.isSpecialMode() : 0;
}

void ResetGameState()
{
    if (gFlow.hooks.resetGameState != nullptr)
        gFlow.hooks.resetGameState();
}

void RequestRestart()
{
    if (gFlow.hooks.requestRestart != nullptr)
        gFlow.hooks.requestRestart();
}

// A run's type is refused while the chapter is not marked: type 5 always,
// 6-8 while their menu lock (bits 31, 30, 29 of the progress locks) holds.
bool TypeLocked(int type)
{
    if (SceneManager::IsChapterMarked() != 0)
        return false;
    return type == kHotkey;
}

HudSubScreenWork* CreateElement(std::uint32_t hudId)
{
    // The hook takes precedence over the manager. A work of another class casts to null, which
    // Step treats as not created yet: the run stays in kCreate and asks again on the next Update.
    cHudWork* work = gFlow.hooks.createElement != nullptr ? gFlow.hooks.createElement(hudId, kElementPriority)
                                                          : HudWorkManager::Create(hudId, kElementPriority, -1);
    return dynamic_cast<HudSubScreenWork*>(work);
}

void StartRun(int type)
{
    gFlow.type = type;
    SubScreenController::Open();
    CutscenePauseSwitch(1);
    PauseMovie(1);
    // A script run leaves a script's message running.
    if (type != kScript || GameFlags::Get(kScriptMessageWord) == 0)
        MessPause(1);
    // Must be read before the bit is set below. Finish clears the bit only when this is 0, so a
    // pause that was already in force outlives the run.
    gFlow.savedPauseBit = GameFlags::Test(kWord2, HudPauseBit) ? 1 : 0;
    // A script run leaves the layer filter, the solo fade and the pause bit alone. Finish makes
    // the same test on the type, so the two blocks have to change together.
    if (type != kScript) {
        HudLayerFilter::SetMode(kFilterPause);
        cFadeManager::SetSoloFade(kFadeId);
        GameFlags::SetBits(kWord2, HudPauseBit);
    }
    gFlow.savedFrameWord = GameFlags::Get(kWord1);
    for (SubScreenSupport::eRecord record : kInitOrder)
        SubScreenSupport::Init(record);
    // Filled after the Init loop, so nothing that Init writes to these records can replace the
    // values of this run.
    SubScreenSupport::Get(SubScreenSupport::kMoveType).value = type;
    SubScreenSupport::Get(SubScreenSupport::kMoveType).stateWord = 0;
    SubScreenSupport::Get(SubScreenSupport::kPageState).value = type;
    SubScreenSupport::Get(SubScreenSupport::kRoom).value = SceneManager::GetRoomId();
    gFlow.state = kCreate;
    gFlow.closed = 0;
    gFlow.idle = 0;
    gFlow.waitFrames = 0;
    HwDebugPrint("[UiFlow] type %d opened", type);
    if (gFlow.hooks.runChanged != nullptr)
        gFlow.hooks.runChanged(1);
}

void SetState(int state)
{
    if (gFlow.state != state)
        HwDebugPrint("[UiFlow] state %d", state);
    gFlow.state = state;
    gFlow.waitFrames = 0;
}

// A run that waits for its element says so once after the watch frames.
void WatchWait()
{
    // The equality test gives one log line per wait, and SetState zeroes the count, so each
    // waiting state has its own 600 frames.
    if (++gFlow.waitFrames == kElementWatchFrames)
        HwDebugPrint("[UiFlow] type %d still waits in state %d after %d frames", gFlow.type, gFlow.state,
                     kElementWatchFrames);
}

// A missing element ends the run without a result. Quit and restart only start the fade here, and
// their states act once it is done. Resume acts at once, while the freeze is still on; any other
// value, such as 0, goes through kWaitFrame.
void ReadResult()
{
    SubScreenSupport::Get(SubScreenSupport::kMoveType).stateWord = 0;
    if (gFlow.element == nullptr) {
        SetState(kEnd);
        return;
    }
    const int result = gFlow.element->GetResult();
    HwDebugPrint("[UiFlow] result %d", result);
    if (result == kResultQuit || result == kResultRestart) {
        cFadeManager::Set(kFadeId, 0, kFadeBlack, kFadeFrames, 1, 0, kFadePass, kFadePosition);
        SetState(result == kResultQuit ? kQuit : kRestart);
    } else if (result == kResultResume) {
        ResumePlay();
        SetState(kEnd);
    } else {
        SetState(kWaitFrame);
    }
}

// Cases that fall through act in the same frame, so an element found ready is activated at once
// and a finished one has its result read at once. Cases that return leave the next state to the
// following Update.
void Step()
{
    switch (gFlow.state) {
    case kCreate:
        if (gFlow.element == nullptr)
            gFlow.element = CreateElement(kEntries[gFlow.type].hudId);
        if (gFlow.element == nullptr) {
            WatchWait();
            return;
        }
        gFlow.element->SetLayer(kElementLayer);
        if (kEntries[gFlow.type].backdrop != 0)
            SubScreenSupport::LoadBackdrop();
        SetState(kWaitReady);
        return;
    case kWaitReady:
        if (SubScreenSupport::IsBackdropReady() == 0 || gFlow.element->IsReady() == 0) {
            WatchWait();
            return;
        }
        SetState(kActivate);
        [[fallthrough]];
    case kActivate:
        gFlow.element->Activate();
        SubScreenSupport::Get(SubScreenSupport::kPriority).value = gFlow.element->GetPriority();
        SubScreenSupport::ShowBackdrop();
        SetState(kWaitOpened);
        return;
    case kWaitOpened:
        if (gFlow.element->IsOpened() == 0) {
            WatchWait();
            return;
        }
        SetState(kOpened);
        [[fallthrough]];
    case kOpened:
        gFlow.element->OnOpened();
        HudSystem::ShowSubButtonGuide(kEntries[gFlow.type].guideType, 14);
        SetState(kWaitFinished);
        return;
    case kWaitFinished:
        if (gFlow.element->IsFinished() == 0)
            return;
        SetState(kReadResult);
        [[fallthrough]];
    case kReadResult: ReadResult(); return;
    case kQuit:
        if (cFadeManager::IsDone(kFadeId) == 0)
            return;
        // Reached only when the fade is done. Finish follows on the next Update, and its own
        // CloseElements call then finds a null element and closed at 1, so nothing is closed
        // twice.
        CloseElements();
        ResetGameState();
        SceneManager::RequestRoomA10(SceneManager::GetChapter());
        SetState(kEnd);
        return;
    case kRestart:
        if (cFadeManager::IsDone(kFadeId) == 0)
            return;
        CloseElements();
        RequestRestart();
        SetState(kEnd);
        return;
    case kWaitFrame:
        // Holds the run open while state flag 10 is set and word 1 differs from the value StartRun
        // saved; the run ends as soon as either stops being true.
        if (IsStateFlag(10) != 0 && GameFlags::Get(kWord1) != gFlow.savedFrameWord)
            return;
        Finish();
        return;
    case kEnd: Finish(); return;
    default: return;
    }
}

} // namespace

void ResumePlay()
{
    if (CutsceneIsRunning() != 0) {
        HwDebugPrint("[UiFlow] resume: the cut-scene's resume step");
        CutsceneResumeObjects();
    }
    if (ObjLinkManager::TestHold() != 0)
        ObjLinkManager::SetRelease();
    // Outside special mode the hook is skipped even when it is installed.
    if (SpecialMode() != 0 && gFlow.hooks.resumePlay != nullptr)
        gFlow.hooks.resumePlay();
}

int IsSpecialMode()
{
    return SpecialMode();
}

const cEntry& UiFlowEntryTable(int type)
{
    // An out-of-range type falls back to row 0, so the reference is valid for any int: -1 and 9
    // both give the kPause row.
    return kEntries[type >= 0 && type < kTypeCount ? type : 0];
}

void SetHooks(const cHooks& hooks)
{
    gFlow.hooks = hooks;
}

const cHooks& GetHooks()
{
    return gFlow.hooks;
}

void PauseMovie(int on)
{
    if (gFlow.hooks.pauseMovie != nullptr)
        gFlow.hooks.pauseMovie(on);
}

void MessPause(int on)
{
    if (gFlow.hooks.messPauseFlag != nullptr)
        gFlow.hooks.messPauseFlag(on);
}

void Init()
{
    // The hooks are carried over the reset, so they may be installed before Init or after it.
    const cHooks hooks = gFlow.hooks;
    gFlow = cFlow{};
    gFlow.hooks = hooks;
}

void Shutdown()
{
    Finish();
}

void Abort()
{
    if (gFlow.idle == 0)
        Finish();
}

void SetMode(int value)
{
    gFlow.enable = value;
}

int GetMode()
{
    return gFlow.enable;
}

void Enable()
{
    gFlow.enable = 1;
}

void SetCooldown(int frames)
{
    gFlow.cooldown = frames;
}

// Sets the block only while the intro reports exactly 1. A later call that returns 0 does not lift
// it; that takes Unblock or Init.
int Block()
{
    const int active = ChapterIntroSequence::IsActive() == 1 ? 1 : 0;
    if (active != 0)
        gFlow.blocked = 1;
    return active;
}

void Unblock()
{
    gFlow.blocked = 0;
}

void SetScreenParam(int value)
{
    SubScreenSupport::Get(SubScreenSupport::kMoveType).param = value;
}

int IsPauseRunning()
{
    // Counts the overlay pause as well: the answer is 0 only when both flows are idle.
    return gFlow.idle != 0 && UiOverlayPause::IsIdle() != 0 ? 0 : 1;
}

// Rooms 0, 0xa10 and 0xa20 refuse in any mode. Special mode lifts the refusal for the five rooms
// from 0xa30 to 0xa80, and state flag 35 lifts the one for 0xf00.
int CanOpen()
{
    for (int flag : {22, 2, 4, 36, 37, 38})
        if (IsStateFlag(flag) != 0)
            return 0;
    if (IsStateFlag(19) == 0)
        return 0;
    if (EitherRoomIs({0, 0xa10, 0xa20}))
        return 0;
    if (SpecialMode() == 0 && EitherRoomIs({0xa30, 0xa50, 0xa60, 0xa70, 0xa80}))
        return 0;
    if (IsStateFlag(35) == 0 && EitherRoomIs({0xf00}))
        return 0;
    if (gFlow.idle == 0 || gFlow.enable == 0 || gFlow.blocked != 0 || gFlow.cooldown > 0)
        return 0;
    return 1;
}

// Does not ask CanOpen, so the room rules, the enable word, the block and the cooldown do not
// apply here. A caller that wants them has to ask CanOpen first, as PollOpen does.
void Open(int type)
{
    if (gFlow.idle == 0 || type < 0 || type >= kTypeCount || TypeLocked(type))
        return;
    StartRun(type);
}

int PollOpen()
{
    const std::uint32_t buttons = gFlow.hooks.triggeredButtons != nullptr ? gFlow.hooks.triggeredButtons() : 0;
    // The pause key while a run shows asks its sub-screen to close.
    if (gFlow.idle == 0 && (buttons & kStartButton) != 0)
        SubScreenSupport::RequestPauseClose();
    // While a run shows, idle is 0 and this refuses, so a press that asks the sub-screen to close
    // is not also taken as an opening.
    if (CanOpen() == 0)
        return 0;
    if (OpenByHotkey() == 1)
        return 1;
    if ((buttons & kStartButton) == 0)
        return 0;
    int type = (GameFlags::Get(kWord2) & kRestrictedBits) != 0 ? kPauseRestricted : kPause;
    // The room choice comes last and wins: with this bit set, room 0xc00 gives kPauseC00 even when
    // a restricted bit had picked kPauseRestricted.
    if (GameFlags::Test(kWord2, kInRoomBit)) {
        const int room = SceneManager::GetRoomId();
        if (room == 0xc00)
            type = kPauseC00;
        else if (room == 0xa60)
            type = kPauseRestricted;
    }
    Open(type);
    return 1;
}

int OpenByHotkey()
{
    const int index = gFlow.hooks.hotkeyIndex != nullptr ? gFlow.hooks.hotkeyIndex() : -1;
    if (index < 0 || (GameFlags::Get(kWord2) & kRestrictedBits) != 0)
        return 0;
    // Accessory 10 keeps the hotkeys closed.
    if (gGameProgress.weaponSets.IsAccessoryEquipped(kHotkeyBlockAccessory) != 0)
        return 0;
    // Index 2 gives 5 + 2 = 7, kHotkey2; 0 or 4 gives kHotkey itself.
    const int type = index >= 1 && index <= 3 ? kHotkey + index : kHotkey;
    if (gFlow.idle != 0 && !TypeLocked(type))
        StartRun(type);
    // The press counts as used even when the type lock refused the run, so PollOpen does not go on
    // to the pause key.
    return 1;
}

int Update()
{
    if (gFlow.idle == 0) {
        if (gFlow.hooks.menuInput != nullptr)
            gFlow.hooks.menuInput(&HudMenuTrigger, &HudMenuDirection);
        for (SubScreenSupport::eRecord record : kStepOrder)
            SubScreenSupport::Step(record);
        // An element may finish before the opening hand-shake is over, in any state up to
        // kWaitFinished (7). Moving to kReadResult here lets Step read the result in this same
        // frame; the later states are left out so that a quit or restart under way is not started
        // again.
        if (gFlow.element != nullptr && gFlow.state < 8 && gFlow.element->IsFinished() == 1)
            SetState(kReadResult);
        Step();
    }
    // Runs down whether or not a run shows. After SetCooldown(2) the next two calls return 1 and
    // 0, and CanOpen is held back until the second.
    if (gFlow.cooldown > 0)
        --gFlow.cooldown;
    return gFlow.cooldown;
}

void CloseElements()
{
    if (gFlow.element != nullptr) {
        gFlow.element->Close();
        gFlow.element = nullptr;
    }
    if (gFlow.closed != 0)
        return;
    HudSystem::CloseButtonGuide(0);
    HudSystem::CloseMessageWindow();
    for (SubScreenSupport::eRecord record : kCloseOrder)
        SubScreenSupport::Close(record);
    gFlow.closed = 1;
}

void Finish()
{
    if (gFlow.idle != 0)
        return;
    CloseElements();
    if (gFlow.type != kScript) {
        if (gFlow.savedPauseBit == 0)
            GameFlags::ClearBits(kWord2, HudPauseBit);
        cFadeManager::ClearSoloFade();
        HudLayerFilter::SetMode(kFilterAll);
    }
    MessPause(0);
    PauseMovie(0);
    CutscenePauseSwitch(0);
    SubScreenController::Close();
    // Without the hook the flow never wrote these words, so it leaves them. With it, clearing them
    // keeps the press that ended the run from being read again afterwards.
    if (gFlow.hooks.menuInput != nullptr)
        HudMenuTrigger = HudMenuDirection = 0;
    // Set before the hook is called, so a handler that calls Open from there finds the flow ready
    // for a new run.
    gFlow.idle = 1;
    HwDebugPrint("[UiFlow] type %d closed", gFlow.type);
    if (gFlow.hooks.runChanged != nullptr)
        gFlow.hooks.runChanged(0);
}

int GetState()
{
    return gFlow.state;
}

int IsIdle()
{
    return gFlow.idle;
}

int GetType()
{
    return gFlow.type;
}

HudSubScreenWork* GetElement()
{
    return gFlow.element;
}

void SetBits(unsigned mask)
{
    gBits.fetch_or(mask);
}

void ClearBits(unsigned mask)
{
    gBits.fetch_and(~mask);
}

unsigned GetBits()
{
    return gBits.load();
}

} // namespace UiFlow

namespace {

// The scene's play set-up and flow word (scene/SceneUi.h).
[[maybe_unused]] const bool gSceneFlowCalls = [] {
    // Runs as the initialiser of a namespace-scope constant, so the scene gets these calls without
    // any explicit set-up step. SceneUiCalls() therefore has to be usable during static
    // initialisation.
    cSceneUiCalls& calls = SceneUiCalls();
    calls.playSetUp = UiFlow::Enable;
    calls.flowSetBits = UiFlow::SetBits;
    calls.flowClearBits = UiFlow::ClearBits;
    calls.flowCanOpen = UiFlow::CanOpen;
    return true;
}();

} // namespace
