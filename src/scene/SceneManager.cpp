/*
 * Runs a scene from entry to exit as a state machine and takes the requests for the next room.
 * GameTaskMain calls Update once a frame, and a handler that returns 1 has changed state, so the
 * new state runs in that same frame. Resolve and Post record a request in gScene and switch to the
 * leave state; when the rooms are released the scene ends and a new task runs the next one from
 * the recorded fields, which Init leaves alone. GetRoomId answers -1 until SetUpEntry has set the
 * in-room bit.
 */
#include "scene/SceneManager.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "file/ObjFileManager.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/os/OsWindow.h"
#include "hw/thread/TaskManager.h"
#include "obj/ObjSet.h"
#include "obj/ObjManager.h"
#include "obj/cGameObj.h"
#include "render/FadeManager.h"
#include "scene/BattleControl.h"
#include "scene/BattleResults.h"
#include "scene/ChallengeTable.h"
#include "scene/ChapterRecords.h"
#include "scene/EndingMode.h"
#include "scene/EquipReload.h"
#include "scene/ItemInventory.h"
#include "sound/SoundSceneCalls.h"
#include "state/GameProgress.h"
#include "scene/SceneClock.h"
#include "scene/SceneFrame.h"
#include "scene/RoomFlagParamUpdate.h"
#include "scene/RoomPhases.h"
#include "scene/RoomTables.h"
#include "scene/ScenePlayerHooks.h"
#include "scene/SceneEventCalls.h"
#include "scene/SceneSaveCalls.h"
#include "scene/SceneUiHooks.h"
#include "scene/StageFlow.h"
#include "scene/StageRoomState.h"
#include "state/ProgressSceneHooks.h"
#include "sound/Sound.h"
#include "scene/SceneUi.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace SceneManager {
namespace {

// Indices of the GameFlags words that hold the bits below. Both lie in the range 2 to 13 that Init
// clears, so no bit in them outlives a scene.
constexpr int kSceneWord = 2;
constexpr int kFrameWord = 3;
constexpr std::uint32_t kQuickEntry = 0x100;
constexpr std::uint32_t kInRoom = 0x1000;
constexpr std::uint32_t kEntryStarted = 0x2000;
constexpr std::uint32_t kPauseMode = 0x4000000;
constexpr std::uint32_t kChapter7 = 0x40000000;
constexpr std::uint32_t kLoadingPageButton = 0x200;
constexpr std::uint32_t kUiFlowLeave = 0x40000000;
// Holds the leave bit too: RunLeave sets that bit, and it stays set until the next entry clears
// both once the placements are done.
constexpr std::uint32_t kUiFlowEntry = 0x40000000 | 1;
constexpr std::uint32_t kRequestedSubRoom = 1;
constexpr int kEntryDoneNotice = 18;
constexpr int kLayoutStartFrames = 60;
// At most ten seconds of play start held for the battle's packs.
constexpr int kBattlePackWaitFrames = 600;
constexpr int kChapter7Number = 7;
constexpr int kBootRoom = 0x000;
constexpr int kChapterEndRoom = 0xa20;
constexpr int kMenuRoom = 0xa10;
constexpr int kEndingRoom = 0xa00;
constexpr int kEncounterRoom = 0xb00;
constexpr int kBonusRoom = 0xc00;
constexpr int kShopRoom = 0xf00;
constexpr int kChapterWithMenuFlag = 39;
constexpr int kCountedDifficulty = 1;

// Entry fades: start and end colour, frames, flags.
struct cFade {
    std::uint32_t from, to;
    int frames;
    std::uint32_t flags;
};
constexpr cFade kFromBlack = {0xff000000, 0x00000000, 30, 0};
constexpr cFade kToBlack = {0x00000000, 0xff000000, 30, cFadeManager::kHold};
// Only the top byte changes, from 0xff to 0x00, while the colour stays 0xddddd0, so the screen
// clears from a tint without passing through black.
constexpr cFade kFromWhite = {0xffddddd0, 0x00ddddd0, 30, 0};
constexpr cFade kToWhite = {0x00ddddd0, 0xffddddd0, 30, cFadeManager::kHold};
constexpr cFade kHoldBlack = {0xff000000, 0xff000000, 0, cFadeManager::kHold};
constexpr cFade kEndBlack = {0xff000000, 0xff000000, 0, 0};

// Indexed by the state value in LogProgress, so the order must follow the kState constants and a
// new state needs its name here.
constexpr const char* kStateNames[] = {"wait", "entry", "begin play", "play", "leave", "restart", "ended"};

// The machine's whole state, kept from one scene to the next. Init resets the player pointers, the
// position, the restart flag, the frame count and the log fields; the request fields and lastRoom
// must stay, because the next entry reads them.
struct cScene {
    D3DXVECTOR4 playerPosition;
    cGameObj* player;
    cGameObj* side[2];
    int state;
    int step;
    // 1 from entry step 1 until the entry's fade-out is done, and again from the end of BeginPlay
    // until a request or the leave state clears it.
    int transform;
    // The entry argument when the requested room belongs to a chapter, otherwise -1.
    int entry;
    // 1 for a plain room request, 2 to 4 for the menu rooms, which bring back savedChapter, and 5
    // for a resume from the checkpoint record.
    int entryKind;
    int requestedRoom;
    int requestedSubRoom;
    // Becomes the checkpoint's entry point in SetUpEntry; -1 leaves the recorded one as it is.
    int entryValue;
    int entryArgument;
    int savedChapter;
    int requestFlags;
    int lastRoom;
    // Sends the leave state on to the restart state instead of straight to ended.
    int restart;
    int frames;
    // What the current step waits for, and for how many frames.
    const char* waitingFor;
    int waitFrames;
    int battlePackFrames;
    int loggedState;
    int loggedStep;
};

cScene gScene = {};
// Set by RequestChapterEnd; outside the progress record, so never saved.
int gChapterEnded = 0;

void StartFade(const cFade& f)
{
    cFadeManager::StartScreenFade(f.from, f.to, f.frames, f.flags);
}

// Keeps the pointer and not the text, so it must be given a string that lives on, such as a
// literal. Update clears it at the start of each frame, so it names only a wait of the current
// frame.
void Wait(const char* what)
{
    gScene.waitingFor = what;
}

void SetState(int state, int step)
{
    gScene.state = state;
    gScene.step = step;
}

void ClearPlayerSide()
{
    gScene.player = nullptr;
    gScene.side[0] = gScene.side[1] = nullptr;
}

// Names each state and step the machine enters, with the frame.
void LogProgress()
{
    // Runs before each handler and once more after Update's loop, so the state the last handler
    // left behind is named too. Init sets the logged values to -1, which makes a scene's first
    // state count as new.
    if (gScene.state == gScene.loggedState && gScene.step == gScene.loggedStep)
        return;
    gScene.loggedState = gScene.state;
    gScene.loggedStep = gScene.step;
    // The wait count belongs to one step, so each change of state or step starts it again.
    gScene.waitFrames = 0;
    char line[96];
    std::snprintf(line, sizeof line, "[SceneManager] frame %d: state %d (%s) step %d", gScene.frames, gScene.state,
                  kStateNames[gScene.state], gScene.step);
    HwDebugNotice(line);
}

// A wait keeps no time-out; it is named once when it has lasted long.
void CountWait()
{
    if (gScene.waitingFor == nullptr)
        return;
    // Tests for equality, not for greater, so a step that goes on waiting is logged on one frame
    // only.
    if (++gScene.waitFrames != kWaitLogFrames)
        return;
    char line[128];
    std::snprintf(line, sizeof line, "[SceneManager] state %d step %d has waited %d frames for %s", gScene.state,
                  gScene.step, kWaitLogFrames, gScene.waitingFor);
    HwDebugNotice(line);
}

// Splits a room into the area room to load and the room to start in. If a room 0x123 had the area
// room 0x120, 0x120 would be requested with 0x123 as sub-room; a room that is its own area, or has
// none, is requested alone with sub-room -1.
void Resolve(int room)
{
    const int area = GetAreaRoom(room);
    if (area != -1 && area != room) {
        gScene.requestedRoom = area;
        gScene.requestedSubRoom = room;
        gScene.requestFlags |= kRequestedSubRoom;
    } else {
        gScene.requestedRoom = room;
        gScene.requestedSubRoom = -1;
    }
}

void Post(int kind, int value, int argument)
{
    gScene.entryKind = kind;
    gScene.entryValue = value;
    gScene.entryArgument = argument;
    // Drawing stops at the request and not first when RunLeave gets its turn.
    gScene.transform = 0;
    // Takes effect at once, even when called from inside AppScene. Update ends its loop after a
    // play frame, so the leave state then starts on the next frame.
    SetState(kStateLeave, 0);
    // Going to room 0 with value 0 replaces a checkpoint request made before, so callers that want
    // their own request kept there must not pass 0.
    if (gScene.requestedRoom == kBootRoom && value == 0)
        SceneSave::SetCheckpointRequest(kCheckpointFullReset);
}

void SaveRecordSetUp(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix)
{
    // A request already pending wins: neither the point nor the request is touched, so a pending
    // restore or reset is not turned into a write.
    if (SceneSave::GetCheckpointRequest() != kCheckpointNone)
        return;
    SceneSave::SetCheckpointPoint(position, direction, matrix);
    SceneSave::SetCheckpointRequest(kCheckpointWrite);
}

// ---- states ----

int WaitStart()
{
    if (!EquipReload::IsIdle()) {
        Wait("the equipment reload");
        return 0;
    }
    // A resume had no destination when it was posted, so room and entry point are read from the
    // checkpoint record here, before SetUpEntry uses them. The argument -1 states no phase.
    if (gScene.entryKind == 5) {
        gScene.requestedRoom = gGameProgress.checkpoint.areaRoom;
        gScene.requestedSubRoom = -1;
        gScene.entryValue = gGameProgress.checkpoint.entryPoint;
        gScene.entryArgument = -1;
        gScene.savedChapter = gGameProgress.chapter;
    } else if (gScene.entryKind >= 2 && gScene.entryKind <= 4) {
        // The menu requests carry their chapter in savedChapter, and it goes back into the
        // progress record before the entry reads it.
        gGameProgress.chapter = gScene.savedChapter;
    }
    SetState(kStateEntry, 0);
    return 1;
}

void SetUpEntry()
{
    const int chapter = ChapterOfRoom(gScene.requestedRoom, gScene.entryArgument);
    // A room outside the chapters keeps the current chapter in the progress record and has no
    // entry number.
    if (chapter == -1) {
        gScene.entry = -1;
    } else {
        gScene.entry = gScene.entryArgument;
        gGameProgress.chapter = chapter;
    }
    if (gScene.entryValue != -1)
        gGameProgress.checkpoint.entryPoint = gScene.entryValue;
    StageRoomState::SetAreaRoom(gScene.requestedRoom);
    if (gScene.requestFlags & kRequestedSubRoom)
        StageRoomState::SetNextRoom(gScene.requestedSubRoom);
    // From this bit on GetRoomId answers with the checkpoint's area room. RunEntry picks the stage
    // table by it right after, so it must be set by then.
    GameFlags::SetBits(kSceneWord, kInRoom);
    if (gGameProgress.chapter == kChapter7Number)
        GameFlags::SetBits(kFrameWord, kChapter7);
    if (ScenePlayerHooks().startPoint != nullptr)
        ScenePlayerHooks().startPoint(&gScene.playerPosition, nullptr, nullptr);
}

// The loading-page toggle: the pad button flips it while the player exists
// and the entry shows the loading screen.
void LoadingPageToggle()
{
    // Without a player the toggle could not be switched back on screen, and step 5 ignores it then
    // as well.
    if (gScene.player == nullptr || GameFlags::Test(kSceneWord, kQuickEntry))
        return;
    if (gPadCombined.pressed & kLoadingPageButton)
        gGameProgress.loadingPageToggle ^= 1;
}

// Takes the entry one step further per frame at most, apart from step 1, which falls into step 2.
// A step that waits returns 0 and keeps its number, so it runs again from its top next frame;
// one-time work therefore stands after the waits or in a step without any.
int RunEntry()
{
    switch (gScene.step) {
    case 0:
        GameFlags::SetBits(kSceneWord, kEntryStarted);
        SceneUiLoadingBegin();
        SetUpEntry();
        ObjFileManager::SelectStageTable(GetRoomId());
        // The area room's layout table and layout list.
        SceneUiSelectArea();
        FastForwardPhases();
        RoomFlagParamList::StartRoomFlagList();
        StageRoomState::ResolveRooms();
        EquipReload::Start(0);
        FadeForLoading();
        gScene.step = 1;
        return 0;
    case 1:
        // Set one frame after the set-up and the start of the fade, not together with them.
        gScene.transform = 1;
        gScene.step = 2;
        [[fallthrough]];
    case 2:
        LoadingFrame(0);
        if (!EquipReload::IsIdle()) {
            Wait("the equipment reload");
            return 0;
        }
        StageFlow::CaptureRooms();
        // Fade kinds 0 to 2 only. The other kinds spawn no default player here and show no loading
        // screen.
        if (ShowsLoadingScreen()) {
            // Tested before the loading screen is opened, because a quick entry skips it.
            // LoadingPageToggle looks at the same bit in the later steps.
            if (IsQuickEntryRoom())
                GameFlags::SetBits(kSceneWord, kQuickEntry);
            if (ScenePlayerHooks().spawnDefault != nullptr)
                ScenePlayerHooks().spawnDefault();
            SceneUi::HudSetSwitch(1);
            if (!GameFlags::Test(kSceneWord, kQuickEntry))
                SceneUi::ShowLoadingScreen();
        }
        gScene.step = 3;
        return 0;
    case 3:
        LoadingFrame(0);
        LoadingPageToggle();
        if (!StageFlow::AreFirstRoomsReady()) {
            Wait("the area's first rooms");
            return 0;
        }
        if (!SceneUiAreaLayoutsReady()) {
            Wait("the area's layouts");
            return 0;
        }
        // The placement registry's begin step: the entries of the loaded
        // rooms evaluated against the player's start.
        ObjSetBeginEntry();
        SceneEvent::EnablePreload();
        gScene.step = 4;
        return 0;
    case 4:
        LoadingFrame(0);
        LoadingPageToggle();
        // The placements' update and step; their ready test joins the wait.
        ObjSetUpdate();
        ObjSetUpdateLoads();
        if (ObjSetIsEntryDone() == 0 || SceneEvent::IsRoomPreloadReady() == 0) {
            Wait("the placements and the event manager");
            return 0;
        }
        // Ends what ObjSetBeginEntry began in step 3, and only once both the placements and the
        // event preload report ready.
        ObjSetEndEntry();
        SceneUi::FlowClearBits(kUiFlowEntry);
        SceneUi::RefreshLoadingPage();
        gScene.step = 5;
        return 0;
    case 5:
        LoadingFrame(0);
        LoadingPageToggle();
        // One press turns the toggle from 0 to 1 and holds the entry here; the next press turns it
        // back to 0 and lets it go on. A toggle left on does not hold an entry without a player.
        if ((gGameProgress.loadingPageToggle != 0 && gScene.player != nullptr) || SceneUi::HudHoldFlag()) {
            Wait("the loading page toggle and the HUD hold");
            return 0;
        }
        // Started once on the way out of this step; the next step only watches it finish, so the
        // fade is not started again each frame.
        FadeOutForEntry();
        gScene.step = kEntryFadeOutStep;
        return 0;
    case kEntryFadeOutStep:
        LoadingFrame(0);
        if (!cFadeManager::IsDone(cFadeManager::kScreenFadeId)) {
            Wait("the screen fade");
            return 0;
        }
        // Drawing stays off from the end of the fade-out until BeginPlay is through, which covers
        // the sound, UI and camera set-up.
        gScene.transform = 0;
        SoundScenePlaySetUp();
        SceneUi::PlaySetUp();
        if (cCameraBase* camera = CameraManager::GetCurrentCamera())
            camera->DetachTarget();
        gScene.step = 7;
        return 0;
    default:
        // The variant without the camera manager, used from the frame after the camera's target
        // was detached.
        LoadingFrame(1);
        if (SceneUi::HudHoldFlag()) {
            Wait("the object manager's start and the HUD hold");
            return 0;
        }
        SceneUi::HudNotify(kEntryDoneNotice);
        SceneUiLoadingEnd();
        SetState(kStateBeginPlay, 0);
        return 1;
    }
}

// Asks the stage flow to start play, waits for it, then waits for the special mode and the
// battle's packs before it switches the scene over to play. The switch runs once, since the state
// changes at its end.
int BeginPlay()
{
    switch (gScene.step) {
    case 0:
        gGameProgress.checkpoint.restartRequest = 0;
        gScene.battlePackFrames = 0;
        // The placement registry's play step.
        StageFlow::RequestChange();
        gScene.step = 1;
        return 0;
    case 1:
        if (!StageFlow::IsPlaying()) {
            Wait("the stage flow's play state");
            return 0;
        }
        gScene.step = 2;
        [[fallthrough]];
    default:
        if (SpecialModeIsBusy()) {
            Wait("the special game mode");
            return 0;
        }
        // The first spawns then start on the same frame whenever the
        // loader threads finish; a pack that never comes is not waited for
        // past the limit.
        if (!BattlePlayPacksReady() && gScene.battlePackFrames < kBattlePackWaitFrames) {
            ++gScene.battlePackFrames;
            Wait("the battle's packs");
            return 0;
        }
        // Area and capture-area set-up, screen filters, sound and progress
        // hooks, progress flag type 1.
        SceneUi::LayoutStartStep(kLayoutStartFrames);
        CurrencyPickupFactorsForRoom();
        GameFlags::ClearBits(kSceneWord, kQuickEntry);
        // The entry is over: the layouts leave its display mode (0x8000),
        // which hides the play HUD.
        GameFlags::ClearBits(kSceneWord, kEntryStarted);
        if (GetRoomId() == kBootRoom)
            SceneUi::RoomZeroHook();
        if (SceneUi::ScreensWantFade())
            cFadeManager::StartScreenFade(kHoldBlack.from, kHoldBlack.to, 2, 0);
        FadeInForEntry();
        // Resolve can set the sub-room bit but does not clear it, so it is dropped once the entry
        // has used it. Otherwise the next request for a plain room would still carry it.
        gScene.requestFlags = 0;
        gScene.transform = 1;
        // Cleared only now, because IsQuickEntryRoom reads it during the entry.
        gGameProgress.checkpointValid = 0;
        SoundSceneBeginPlay();
        SetState(kStatePlay, 0);
        return 1;
    }
}

void Play()
{
    // Copied before the frame runs, so GetPlayerPosition gives the place where the player stood at
    // the frame's start. Without a player the last position stays.
    if (gScene.player != nullptr)
        gScene.playerPosition = gScene.player->centre;
    AppScene();
}

// Takes the scene down in a fixed order: drawing and layouts first, then events and objects, then
// the rooms. Each later step waits until the one before it has finished.
int RunLeave()
{
    switch (gScene.step) {
    case 0:
        gScene.transform = 0;
        SceneUi::FlowSetBits(kUiFlowLeave);
        SceneUi::LayoutCleanUp();
        gScene.step = 1;
        return 0;
    case 1:
        gScene.step = 2;
        [[fallthrough]];
    case 2:
        gScene.transform = 0;
        SceneEvent::Stop();
        ObjManager::RetireAllButResident();
        StageFlow::BeginReleaseAll();
        SceneUi::Leave();
        gScene.step = 3;
        return 0;
    case 3:
        // The objects are purged only once the stage flow holds at its release point, and
        // FinishRelease follows only when all but the resident objects are gone. The purge is
        // repeated on each frame of that wait.
        if (!StageFlow::IsReleaseHeld()) {
            Wait("the rooms' release points");
            return 0;
        }
        ObjManager::PurgeAllLists();
        if (!ObjManager::IsClearedButResident()) {
            Wait("the objects to go");
            return 0;
        }
        StageFlow::FinishRelease();
        gScene.step = 4;
        return 0;
    default:
        if (!StageFlow::IsReleased()) {
            Wait("the room slots to empty");
            return 0;
        }
        // Restart still has the UI to close; ended lets GameTaskMain leave its loop.
        SetState(gScene.restart ? kStateRestart : kStateEnded, 0);
        return 1;
    }
}

int RunRestart()
{
    if (gScene.step == 0) {
        SceneUi::BeginClose();
        gScene.step = 1;
    }
    if (!SceneUi::IsClosed()) {
        Wait("the UI and the message players to close");
        return 0;
    }
    SceneUi::FinishClose();
    // Its Post sets the leave state, which is already behind us, so the state is set to ended
    // straight after. Without that second step the scene would be left again.
    RequestBootRoom();
    SetState(kStateEnded, 0);
    return 1;
}

void EndOfScene()
{
    SoundSceneEnd();
    // Must be read before the in-room bit is cleared, since GetRoomId gives -1 after that. The
    // next entry picks its fade and its quick entry by this value.
    gScene.lastRoom = GetRoomId();
    GameFlags::ClearBits(kSceneWord, kInRoom);
    ClearPlayerSide();
}

} // namespace

// Prepares one scene and returns 0 when the scene heap cannot be made; GameTaskMain then skips its
// loop and goes straight to the clean-up. The requested room is not touched.
int Init()
{
    for (int w = 2; w <= 13; ++w)
        GameFlags::Store(w, 0);
    for (int w = 18; w <= 21; ++w)
        GameFlags::Store(w, 0);
    gScene.playerPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    ClearPlayerSide();
    gScene.restart = 0;
    SceneClock::Clear();
    gScene.frames = 0;
    gScene.loggedState = gScene.loggedStep = -1;
    gScene.waitingFor = nullptr;
    auto* heap = static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
    // An existing heap is used again, so a later scene does not create it twice.
    if (!heap->IsCreated() && !heap->Create(kSceneHeapSize, Hw::GetRootHeap())) {
        HwDebugPrint("[SceneManager] the scene heap cannot be made\n");
        return 0;
    }
    SceneInit();
    SetState(kStateWait, 0);
    return 1;
}

// SceneManager::Update. In: the requests, the stage flow's and the fades'
// states. State: state and step. Out: one frame of the machine; a handler
// that changed state runs the next one in the same frame.
void Update()
{
    ++gScene.frames;
    gScene.waitingFor = nullptr;
    UpdateGameMenu();
    // Loops as long as handlers report a change of state, so a finished entry runs BeginPlay's
    // first step without losing a frame. A handler that returned 1 without changing state would
    // keep the loop going.
    for (int more = 1; more;) {
        LogProgress();
        switch (gScene.state) {
        case kStateWait: more = WaitStart(); break;
        case kStateEntry: more = RunEntry(); break;
        case kStateBeginPlay: more = BeginPlay(); break;
        case kStatePlay: Play(); more = 0; break;
        case kStateLeave: more = RunLeave(); break;
        case kStateRestart: more = RunRestart(); break;
        default: more = 0; break;
        }
    }
    LogProgress();
    CountWait();
}

// One task lasts one scene: it updates once per frame until the state is ended, cleans up, queues
// itself as a new task for the next scene and exits.
void GameTaskMain(void*)
{
    if (Init()) {
        while (gScene.state != kStateEnded) {
            Update();
            TaskSleep(1);
        }
    }
    SceneUiLoadingEnd();
    SceneUiRelease();
    SceneReset();
    EndOfScene();
    TaskSleep(1);
    if (TaskManager* list = TaskManager::GetCurrent())
        list->CreateTask(GameTaskMain, nullptr, 0, -1);
    TaskExit();
}

// Ends the scene on the spot, without the leave state's waits, and drops the UI through
// SceneUiReleaseAll where the task's own end uses SceneUiRelease.
void Stop()
{
    SceneUiLoadingEnd();
    SceneUiReleaseAll();
    SceneReset();
    EndOfScene();
    SetState(kStateEnded, 0);
}

// ---- requests ----

void RequestRoom(int room, int entry, int value)
{
    Resolve(room);
    Post(1, value, entry);
}

namespace {
int gNewGameRoom = -1;
} // namespace

void SetNewGameRoom(int room)
{
    gNewGameRoom = room;
}

void RequestChapterStart(int chapter, int value)
{
    int room = 0, phase = 0;
    if (!ChapterFirstRoom(chapter, &room, &phase))
        return;
    // Any negative number means no replacement room; room 0 counts as one.
    if (chapter == 0 && gNewGameRoom >= 0) {
        // The room stands for the chapter's first one, which belongs to no
        // chapter: the game is in the chapter from here.
        room = gNewGameRoom;
        phase = 0;
        gGameProgress.chapter = chapter;
    }
    // The chapter's tally counts from here to the chapter's end.
    ChapterTallyReset();
    // Set before the room is requested, because Post may replace it with the full reset when the
    // request comes down to room 0 with value 0.
    SceneSave::SetCheckpointRequest(kCheckpointReset);
    RequestRoom(room, phase, value);
}

namespace {
void RequestMenuRoom(int room, int kind, int chapter)
{
    Resolve(room);
    gScene.savedChapter = chapter;
    SceneSave::SetCheckpointRequest(kCheckpointReset);
    // The chapter doubles as the entry value, so SetUpEntry also writes it as the checkpoint's
    // entry point.
    Post(kind, chapter, -1);
}
} // namespace

void RequestRoomA00(int chapter)
{
    RequestMenuRoom(kEndingRoom, 2, chapter);
}

void RequestRoomA10KeepHud(int chapter)
{
    RequestMenuRoom(kMenuRoom, 3, chapter);
}

void RequestRoomA10(int chapter)
{
    SceneUi::HudReset(0);
    RequestMenuRoom(kMenuRoom, 4, chapter);
}

void RequestChapterEnd()
{
    // A chapter played and not graded yet (its tally still on) is graded,
    // and its bonus awarded, before the results room reads it.
    if (IsChapterTallyEnabled() != 0)
        ChapterGradeAndAward();
    ChapterSetCleared(gGameProgress.chapter, gGameProgress.difficulty);
    // Difficulty 1 and below is not counted; 2 is the first that is.
    if (gGameProgress.difficulty > kCountedDifficulty)
        ++gGameProgress.chaptersFinishedHard;
    gChapterEnded = 1;
    SceneUi::HudReset(1);
    Resolve(kChapterEndRoom);
    Post(1, 0, -1);
}

int IsChapterEnded()
{
    return gChapterEnded;
}

void ClearChapterEnded()
{
    gChapterEnded = 0;
}

void RequestRoomF00(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix)
{
    SaveRecordSetUp(position, direction, matrix);
    Resolve(kShopRoom);
    Post(1, 0, -1);
}

void RequestRoomF00Default()
{
    RequestRoomF00(nullptr, nullptr, nullptr);
}

// The value is the challenge's number in the room it is entered from: the
// entry value is its challenge row (31 when the table has none).
void RequestRoomB00(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix, int value)
{
    // Looked up from the room still being played, as the number only has a meaning there.
    const int challenge = FindChallengeIndex(GetRoomId(), value);
    SaveRecordSetUp(position, direction, matrix);
    Resolve(kEncounterRoom);
    Post(1, challenge, -1);
}

void RequestRoomC00()
{
    Resolve(kBonusRoom);
    Post(1, 0, -1);
}

namespace {
// The destination of a resume comes from the record the checkpoint request
// restores at the next scene's start (entry kind 5).
void RequestResume(int checkpointRequest)
{
    // A placeholder: WaitStart puts the checkpoint's room in its place. The value -1 below keeps
    // Post from swapping the checkpoint request for a full reset.
    Resolve(-1);
    SceneSave::SetCheckpointRequest(checkpointRequest);
    Post(5, -1, -1);
}
} // namespace

// The block the B00 request's checkpoint write kept comes back first:
// without it entry kind 5 would read the arena's own room.
void RequestReturnRoom()
{
    RequestResume(kCheckpointRestoreContinue);
}

void RequestResumeA()
{
    RequestResume(kCheckpointRestoreRetry);
}

void RequestResumeB()
{
    RequestResume(kCheckpointRestoreContinue);
}

void RequestResumeC()
{
    RequestResume(kCheckpointLoadChapter);
}

void EnterContinueRoom()
{
    RequestResumeC();
}

void RequestBootRoom()
{
    Resolve(kBootRoom);
    Post(1, 0, 0);
}

void RequestBootRoomAndRestart()
{
    RequestBootRoom();
    // Makes RunLeave pass through the restart state, which closes the UI and requests the boot
    // room again. Init clears the flag for the next scene.
    gScene.restart = 1;
}

// Fills in the request without Post, so the state does not change and a running scene is not left.
// An entry of -1 takes the room's first phase.
void SetEntryRoom(int room, int entry)
{
    Resolve(room);
    gScene.entryKind = 1;
    gScene.entryValue = 0;
    gScene.entryArgument = entry != -1 ? entry : GetFirstPhase(room);
}

void SetChapter(int chapter)
{
    constexpr int kSkipChapter = 19, kSkipValue = 30;
    // Tests the old savedChapter, so it must come before the assignment below: coming from chapter
    // 19 gives the value 30, any other gives 0.
    gScene.entryValue = gScene.savedChapter == kSkipChapter ? kSkipValue : 0;
    gScene.entryArgument = -1;
    gScene.requestedSubRoom = -1;
    gScene.savedChapter = chapter;
    gGameProgress.chapter = chapter;
}

// ---- queries ----

int GetRoomId()
{
    return GameFlags::Test(kSceneWord, kInRoom) ? gGameProgress.checkpoint.areaRoom : -1;
}

namespace {
[[maybe_unused]] const bool gRoomForProgress = SetProgressRoomQuery(GetRoomId);
} // namespace

int GetCurrentRoom()
{
    return cGameProgress::GetTargetRoom();
}

int GetChapter()
{
    return gGameProgress.chapter;
}

int GetEntryPoint()
{
    return gGameProgress.checkpoint.entryPoint;
}

int GetEntry() { return gScene.entry; }
int GetEntryKind() { return gScene.entryKind; }
int GetEntryValue() { return gScene.entryValue; }
int GetEntryArgument() { return gScene.entryArgument; }
int GetRequestedRoom() { return gScene.requestedRoom; }
int GetRequestedSubRoom() { return gScene.requestedSubRoom; }
int GetRequestFlags() { return gScene.requestFlags; }
int GetSavedChapter() { return gScene.savedChapter; }
int GetLastRoom() { return gScene.lastRoom; }
void SetEntryForTest(int entry)
{
    gScene.entry = entry;
}

void SetLastRoomForTest(int room) { gScene.lastRoom = room; }
void SetStateForTest(int state, int step)
{
    gScene.state = state;
    gScene.step = step;
}
void ResetForTest()
{
    gScene = cScene{};
    gChapterEnded = 0;
}
int GetRestartFlag() { return gScene.restart; }
int GetState() { return gScene.state; }
int GetStep() { return gScene.step; }
int GetTransformFlag() { return gScene.transform; }
int GetFrameCount() { return gScene.frames; }
int IsEntering() { return gScene.state == kStateWait || gScene.state == kStateEntry ? 1 : 0; }
int IsPlaying() { return gScene.state == kStatePlay ? 1 : 0; }
int IsLeaving() { return gScene.state == kStateLeave ? 1 : 0; }
int IsEnded() { return gScene.state == kStateEnded ? 1 : 0; }
// Step 2 is where BeginPlay waits for the special mode and the battle's packs, with the stage flow
// already playing.
int IsWaitingToPlay() { return gScene.state == kStateBeginPlay && gScene.step == 2 ? 1 : 0; }

// Chapter -1 (or any chapter outside the twenty) has no mark.
int IsChapterMarked()
{
    constexpr std::uint32_t kOverride = 0x40000000, kOverrideValue = 0x80000000;
    // The override bit makes the next bit up the whole answer: 0x40000000 alone gives 0,
    // 0xc0000000 gives 1, and the chapter's own mark is not looked at.
    if (gGameProgress.optionsE & kOverride)
        return (gGameProgress.optionsE & kOverrideValue) != 0 ? 1 : 0;
    const int c = gGameProgress.chapter;
    return c >= 0 && c < cGameProgress::kChapters && gGameProgress.chapterMarks[c] != 0 ? 1 : 0;
}

int IsChapterCleared(int difficulty)
{
    return ChapterRecordIsCleared(gGameProgress.chapter, difficulty);
}

// Chooses the entry's look from the requested room, the entry kind and the last room; the first
// match wins. Going from 0xb00 to 0xf00 gives 2, not 1, because the encounter test stands first,
// and leaving 0xf00 for an ordinary room gives 1.
int GetEntryFadeKind()
{
    constexpr int kMenuRooms[] = {0xa00, 0xa10, 0xa20, 0xa30, 0xa50, 0xa60, 0xa70, 0xa80};
    constexpr int kGalleryRoom = 0xa40;
    const int room = gScene.requestedRoom;
    if (room == kBootRoom)
        return 3;
    if (std::find(std::begin(kMenuRooms), std::end(kMenuRooms), room) != std::end(kMenuRooms))
        return 4;
    if (room == kGalleryRoom)
        return 5;
    if (gScene.entryKind == 3 || gScene.entryKind == 4)
        return 4;
    if (IsSpecialGameMode())
        return 6;
    if (room == kEncounterRoom || gScene.lastRoom == kEncounterRoom)
        return 2;
    if (room == kShopRoom || gScene.lastRoom == kShopRoom)
        return 1;
    return 0;
}

int ShowsLoadingScreen()
{
    return GetEntryFadeKind() <= 2 ? 1 : 0;
}

int IsQuickEntryRoom()
{
    constexpr int kQuickChapterBonus = 17, kQuickChapterShop = 18;
    // Uses the current room, so it answers 0 until SetUpEntry has set the in-room bit.
    const int room = GetRoomId();
    switch (room) {
    case 0x1a0:
    case 0x1c0:
    case 0x5d0: return 1;
    // Quick only when coming straight from 0x1a0; from elsewhere the same room has the full entry.
    case 0x1b0: return gScene.lastRoom == 0x1a0 ? 1 : 0;
    case 0x5a0:
    case kEncounterRoom:
        return gGameProgress.variantSwapActive != 0 && gGameProgress.checkpointValid != 1 && gScene.entry == 0 ? 1
                                                                                                                : 0;
    case kBonusRoom: return gGameProgress.chapter == kQuickChapterBonus ? 1 : 0;
    case kShopRoom: return gGameProgress.chapter == kQuickChapterShop ? 1 : 0;
    default: return 0;
    }
}

void FadeForLoading()
{
    switch (GetEntryFadeKind()) {
    case 2: StartFade(kFromWhite); break;
    case 3: StartFade(kHoldBlack); break;
    default: StartFade(kFromBlack); break;
    }
}

void FadeOutForEntry()
{
    const int kind = GetEntryFadeKind();
    if (EntryFadesOut(kind))
        StartFade(kind == 2 ? kToWhite : kToBlack);
}

void FadeInForEntry()
{
    switch (GetEntryFadeKind()) {
    case 2: StartFade(kFromWhite); break;
    case 3: StartFade(kEndBlack); break;
    // Kinds 4 and 5 start no fade here.
    case 4:
    case 5: break;
    default: StartFade(kFromBlack); break;
    }
    // The entry ends with a mode call on the screen fade (-2, mode 2), but the
    // fade record has no mode field and the fade manager no such setter, so
    // nothing is called until it names one.
}

void UpdateGameMenu()
{
    // Called before the state handlers, so it sees the state the previous frame left. The menu
    // opens in play only, with the window active and no pause.
    if (!SceneUi::FlowCanOpen() || GameFlags::Test(kSceneWord, kPauseMode) || !HW::OsWindow::IsWindowActive() ||
        !GameFlags::Test(kSceneWord, kInRoom) || gScene.state != kStatePlay)
        return;
    const int room = GetRoomId();
    if (room == kMenuRoom || room == kChapterEndRoom)
        return;
    // Room 0 allows the menu only while flag bit 39 is set.
    if (room == kBootRoom && !GameFlags::TestBit(kChapterWithMenuFlag))
        return;
    SceneUi::MenuPollOpen();
}

void SetPlayerObject(cGameObj* player)
{
    gScene.player = player;
}

cGameObj* GetPlayerObject()
{
    return gScene.player;
}

const D3DXVECTOR4& GetPlayerPosition()
{
    return gScene.playerPosition;
}

} // namespace SceneManager

namespace {

// The sound system's scene questions (sound/SoundSceneCalls.h).
[[maybe_unused]] const bool gSoundSceneQuestions = [] {
    cSoundSceneCalls& calls = SoundSceneCalls();
    calls.lastRoom = SceneManager::GetPreviousRoomId;
    calls.entryFadeKind = SceneManager::GetTransitionKind;
    return true;
}();

} // namespace
