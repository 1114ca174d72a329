/*
 * Runs the chapter menu room as a two-level state machine: action holds the running choice and
 * step the place within it, and Update calls one handler a frame. StepMenu turns a choice into an
 * action; the other handlers come back to kMenu through SetAction or stay in a last step after
 * asking SceneManager for another scene. Most sub-screens share one course: HoldBlack, hide the
 * menu layer, EndHeldFade, run, ClosedOverBlack. The handlers share timer and fadeId, which works
 * because one action runs at a time. BeginLoad, IsReady and Start come in that order, and Release
 * undoes them.
 */
#include "room/cRa10.h"

#include "file/ObjFileManager.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "room/MenuRoomFades.h"
#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/TitleCard.h"
#include "sound/SoundApi.h"
#include "ui/ChapterMenuScreens.h"
#include "ui/ChapterResultScreens.h"
#include "ui/FrontScreens.h"
#include "ui/FrontUi.h"
#include "ui/HudSwitches.h"
#include "ui/menu/RankingBoard.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreen.h"

#include <iterator>

namespace {

using namespace MenuRoomFades;

constexpr int kA10SceneWord = 2;
constexpr std::uint32_t kA10ScriptControl = 0x80000000u;
// IsReady waits for these six. BeginLoad requests kA10RecordsLayout as well, but the menu may
// start before that one has arrived; StepRecords waits for its own screen instead.
constexpr std::uint32_t kA10Layouts[] = {0x70100000, 0x70101000, 0x70000000, 0xb0000000, 0xb0001000, 0x50950000};
constexpr std::uint32_t kA10RecordsLayout = 0x50800000;
constexpr int kA10Packs[] = {0xa8000, 0xa8001}; // id8000, id8001
constexpr int kA10MessKind = 4, kA10MessSet = 4;
constexpr int kA10MenuPage = 3;
constexpr int kA10MenuParam = 60;
constexpr int kA10CuePicked = 32;
constexpr int kA10WindowPriority = 250;
constexpr int kA10Yes = 1;
constexpr int kA10CancelFrames = 15;
constexpr int kA10CloseFadeFrames = 18;
constexpr int kA10FadeFrames = 15;

// The choice codes' actions (the menu answers codes 0-9).
constexpr int kA10Actions[] = {cRa10::kStartChapter, cRa10::kShop, cRa10::kSave, cRa10::kDifficulty,
                               cRa10::kChapterSelect, cRa10::kCostume, cRa10::kInGameMenu, cRa10::kPanel,
                               cRa10::kRecords, cRa10::kQuit};

// A chapter from save data or a scene request: 0-19, else 0.
int ValidChapter(int chapter)
{
    // The cast turns a negative chapter into a huge unsigned value, so one comparison rejects both
    // ends: -1 and 20 give 0, while 19 stays 19.
    return static_cast<unsigned>(chapter) < static_cast<unsigned>(cGameProgress::kChapters) ? chapter : 0;
}

// Takes the pointer by reference so that the member itself becomes null. StepCostume and
// StepDifficulty open a screen just when their member is null, so a pointer left set would make
// them go on with a closed screen.
void CloseA10Screen(cHudScreen*& screen)
{
    HudSystem::CloseScreen(screen);
    screen = nullptr;
}

} // namespace

// Looks the code up in kA10Actions, whose order is not that of eAction: code 3 gives kDifficulty
// (6), code 4 gives kChapterSelect (4). A negative code turns into a large unsigned value, fails
// the size test and gives -1, which StepMenu ignores.
int cRa10::ActionOfChoice(int code)
{
    return static_cast<unsigned>(code) < std::size(kA10Actions) ? kA10Actions[code] : -1;
}

// Requests the resources and returns without waiting; IsReady polls for them. Release gives back
// the same seven layouts, two packs and message set, so a resource added here needs its
// counterpart there.
void cRa10::BeginLoad()
{
    HudSystem::SetLayerVisible(kMenuLayer, 1);
    menuScreen = costumeScreen = recordsScreen = difficultyScreen = nullptr;
    panel = nullptr;
    fadeId = 0;
    for (std::uint32_t id : {0x70100000u, 0x70101000u, 0x70000000u, kA10RecordsLayout})
        HudSystem::LoadWorkData(id);
    // Chapter -1 is also what Start puts in bannerChapter and shows, so the card prepared here is
    // the one first displayed.
    TitleCardPrepare(-1, 0);
    HwDebugPrint("[Ra10] banner layout 0x%x", static_cast<unsigned>(TitleCard::LayoutRequest()));
    for (std::uint32_t id : {0xb0000000u, 0xb0001000u, 0x50950000u})
        HudSystem::LoadWorkData(id);
    for (int pack : kA10Packs)
        ObjFileManager::Request(pack, 0, 0);
    MessDataManager::Request(kA10MessKind, kA10MessSet);
    frameCount = 0;
}

int cRa10::IsReady()
{
    for (std::uint32_t id : kA10Layouts)
        if (HudSystem::IsWorkDataReady(id) == 0)
            return 0;
    if (TitleCardIsReady() == 0)
        return 0;
    for (int pack : kA10Packs)
        if (ObjFileManager::IsReady(pack, 0) == 0)
            return 0;
    return MessDataManager::IsReady(kA10MessKind, kA10MessSet);
}

// Leaves action at kMenu and step at 0, so the menu screen is opened by the first Update and not
// here. The player object may be absent, hence the null test.
void cRa10::Start()
{
    bannerChapter = -1;
    TitleCardShowTitle(bannerChapter);
    ChapterSelect::Close();
    if (gPlayer != nullptr)
        gPlayer->Disable();
    UiFlow::SetMode(0);
    action = step = 0;
    SoundBgmPlay(0, kMusicTrack, 0);
    // From here on chapter lies in 0-19; StepChapterSelect keeps that rule by checking the pick
    // before storing it.
    chapter = ValidChapter(SceneManager::GetRequestedChapter());
    HudSystem::SetLayerVisible(kMenuLayer, 1);
    ObjManager::Create(kBackdropA, nullptr, -1);
    ObjManager::Create(kBackdropB, nullptr, -1);
    // StepSave measures its wait from this point, so the count restarts once loading is over.
    frameCount = 0;
    cGameProgress::RestoreVitality();
    // The bit stays set for the whole stay in the room, and Release clears it.
    GameFlags::SetBits(kA10SceneWord, kA10ScriptControl);
    HwDebugPrint("[Ra10] chapter menu: chapter %d", chapter);
}

// A SetAction made inside a handler takes effect on the next call, because the switch has already
// picked its case. A newly chosen action therefore runs its step 0 one frame later.
void cRa10::Update()
{
    // The count stops at 60, which keeps StepSave's wait of 115 minus frameCount at 55 or more.
    if (frameCount < kFrameCountCap)
        ++frameCount;
    switch (action) {
    case kMenu: StepMenu(); break;
    case kStartChapter:
    case kShop: StepStart(action); break;
    case kSave: StepSave(); break;
    case kChapterSelect: StepChapterSelect(); break;
    case kCostume: StepCostume(); break;
    case kDifficulty: StepDifficulty(); break;
    case kInGameMenu: StepInGameMenu(); break;
    case kPanel: StepPanel(); break;
    case kRecords: StepRecords(); break;
    case kQuit: StepQuit(); break;
    default: SetAction(kMenu); break;
    }
}

// Can come while a sub-screen is still up, so it closes the screens held in members and the held
// fade itself instead of counting on the handlers. Screens are closed before the layouts are
// released, so none of them outlives its data.
void cRa10::Release()
{
    GameFlags::ClearBits(kA10SceneWord, kA10ScriptControl);
    Remove(fadeId);
    ChapterMenuScreen::Close(menuScreen);
    CloseA10Screen(difficultyScreen);
    CloseA10Screen(costumeScreen);
    CloseA10Screen(recordsScreen);
    RankingBoard::Close(panel);
    SaveDialog::Close();
    SoundBgmFadeTrack(0, kMusicTrack, 0.0f, 90.0f, kSoundRampFromCurrent, 0.0f);
    UiFlow::SetMode(1);
    TitleCardClose();
    TitleCardUnload(1);
    for (int pack : kA10Packs)
        ObjFileManager::Release(pack, 0, 0);
    MessDataManager::Release(kA10MessKind, kA10MessSet);
    for (std::uint32_t id : {kA10RecordsLayout, 0x70000000u, 0x70101000u, 0x70100000u, 0xb0000000u, 0xb0001000u,
                             0x50950000u})
        HudSystem::ReleaseWorkData(id);
}

// Resets step together with action, so a handler begins at its step 0. The timer, the fade and the
// screen pointers are left alone: a handler has to finish with them before it calls this.
void cRa10::SetAction(int next)
{
    if (next != action)
        HwDebugPrint("[Ra10] action %d", next);
    action = next;
    step = 0;
}

void cRa10::EndHeldFade(int frames)
{
    Remove(fadeId);
    FadeIn(frames);
}

// The old fade goes first because fadeId has room for one id; overwriting it would leave a held
// fade that neither EndHeldFade nor Release could remove.
void cRa10::HoldBlack()
{
    Remove(fadeId);
    fadeId = ToBlack(kA10FadeFrames, 1);
}

// The close works on this object's step and timer, so callers must leave timer alone meanwhile and
// lead closeStep back to this call. On true the fade in has just begun, and the callers do their
// clean-up and change action in that same frame, so it is not started twice.
bool cRa10::ClosedOverBlack(int closeStep)
{
    if (!CloseOverBlack(step, timer, closeStep, kA10CancelFrames, kA10CloseFadeFrames))
        return false;
    FadeIn(kA10FadeFrames);
    return true;
}

// Opens the menu screen on the first visit and keeps it until Release. Sub-screens hide its layer
// rather than close it, so a return here just has to show the layer again.
void cRa10::StepMenu()
{
    if (step == 0) {
        HudSystem::SetLayerVisible(kMenuLayer, 1);
        if (menuScreen == nullptr)
            menuScreen = ChapterMenuScreen::Open();
        step = 1;
        return;
    }
    if (ChapterMenuScreen::PollChoice(menuScreen) == 0)
        return;
    const int code = ChapterMenuScreen::GetChoice(menuScreen);
    HwDebugPrint("[Ra10] menu choice %d", code);
    const int next = ActionOfChoice(code);
    // Drops both -1, for an unknown code, and 0, which is kMenu itself.
    if (next > 0)
        SetAction(next);
}

// Serves both choices that leave for another scene. With timer at 30, CountedPast passes on the
// 31st call, since it asks for a value below zero; the first of those calls falls in the frame of
// step 0.
void cRa10::StepStart(int kind)
{
    switch (step) {
    case 0:
        timer = 30;
        step = 1;
        [[fallthrough]];
    case 1:
        if (!CountedPast())
            return;
        if (kind == kStartChapter) {
            // Looked up for the log line alone; the scene request takes the chapter number.
            int room = -1, phase = -1;
            ChapterFirstRoom(chapter, &room, &phase);
            HwDebugPrint("[Ra10] chapter start %d: room %x entry %d", chapter, room, phase);
            SceneManager::RequestChapterStart(chapter, chapter == kLastChapter ? kSkipValue : 0);
        } else {
            HwDebugPrint("[Ra10] shop");
            SceneManager::RequestShop();
        }
        step = 2;
        return;
    default: // the scene request releases the room
        return;
    }
}

void cRa10::StepSave()
{
    switch (step) {
    case 0:
        // The sooner saving is chosen after Start, the longer the black is held: at frameCount 20
        // the timer is 95, from 60 on it is 55.
        timer = kSaveHoldMax - frameCount;
        HoldBlack();
        step = 1;
        [[fallthrough]];
    case 1:
        if (!CountedDown())
            return;
        EndHeldFade(kA10FadeFrames);
        HudSystem::SetLayerVisible(kMenuLayer, 0);
        SaveDialog::Open(); // refused: Update reports it finished
        step = 2;
        return;
    case 2:
        if (SaveDialog::Update() == 0)
            return;
        [[fallthrough]];
    case 3:
        // Reached first with step still 2 and afterwards through case 3, so the dialog is not
        // polled again while the close runs.
        if (!ClosedOverBlack(3))
            return;
        SaveDialog::Close();
        ChapterMenuScreen::RefreshSelection(menuScreen);
        SoundPlaySe("core", kA10CuePicked);
        SetAction(kMenu);
        return;
    default:
        return;
    }
}

// Steps 0 to 3 open the list and take the pick, 4 to 6 replace the title card with the new
// chapter's, and 10 and 11 close after a cancel. The list stays open until the new title is shown.
void cRa10::StepChapterSelect()
{
    switch (step) {
    case 0:
        timer = kA10CancelFrames;
        HoldBlack();
        step = 1;
        [[fallthrough]];
    case 1:
        if (!CountedDown())
            return;
        EndHeldFade(30);
        HudSystem::SetLayerVisible(kMenuLayer, 0);
        ChapterSelect::Open(this);
        step = 2;
        return;
    case 2:
        // A list that is not open ends the wait too, so a refused opening cannot hang here; step 3
        // then handles it as a cancel.
        if (ChapterSelect::IsOpen() != 0 && ChapterSelect::Decided() == 0)
            return;
        step = 3;
        [[fallthrough]];
    case 3: {
        const int picked = ChapterSelect::Chapter();
        if (ChapterSelect::IsOpen() == 0 || ChapterSelect::Result() == ChapterSelectRun::kCancelled ||
            static_cast<unsigned>(picked) >= static_cast<unsigned>(cGameProgress::kChapters)) {
            // The recursive call starts the close in this frame instead of the next one.
            step = 10;
            StepChapterSelect();
            return;
        }
        chapter = picked;
        SceneManager::SetChapter(chapter);
        ChapterMenuScreen::SetChapter(menuScreen, chapter);
        ChapterMenuScreen::RestoreCursor(menuScreen);
        // The last chapter has one fixed difficulty, so the stored value and the one on the menu
        // are set together; setting one alone would let them disagree.
        if (chapter == kLastChapter) {
            cGameProgress::SetDifficulty(kLockedDifficulty);
            ChapterMenuScreen::SetDifficulty(menuScreen, kLockedDifficulty);
        }
        ChapterMenuScreen::LeaveList(menuScreen);
        step = 4;
        return;
    }
    case 4:
        TitleCardUnload(1);
        TitleCardClose();
        timer = ChapterSelectRun::kTitleDelay;
        step = 5;
        [[fallthrough]];
    case 5:
        if (!CountedDown())
            return;
        TitleCardPrepare(chapter, 0);
        step = 6;
        [[fallthrough]];
    case 6:
        if (TitleCardIsReady() == 0)
            return;
        ChapterMenuScreen::RestoreCursor(menuScreen);
        TitleCardShowTitle(chapter);
        ChapterSelect::Close();
        SetAction(kMenu);
        return;
    case 10:
    case 11:
        if (!ClosedOverBlack(11))
            return;
        SetAction(kMenu);
        ChapterSelect::Close();
        ChapterMenuScreen::ShowCursor(menuScreen);
        return;
    default:
        return;
    }
}

// Has no timer: the black is held for as long as the screen takes to report ready.
void cRa10::StepCostume()
{
    switch (step) {
    case 0:
        HoldBlack();
        if (costumeScreen == nullptr)
            costumeScreen = HudSystem::OpenScreen(ChapterMenuIds::kCostume);
        step = 1;
        return;
    case 1:
        // Without a screen the held black is lifted as well.
        if (costumeScreen == nullptr) {
            EndHeldFade(kA10FadeFrames);
            SetAction(kMenu);
            return;
        }
        if (costumeScreen->IsReady() == 0)
            return;
        EndHeldFade(kA10FadeFrames);
        HudSystem::SetLayerVisible(kMenuLayer, 0);
        step = 2;
        return;
    case 2:
        if (CostumeSelectScreen::Update(costumeScreen) == 0)
            return;
        [[fallthrough]];
    case 3:
        if (!ClosedOverBlack(3))
            return;
        // The choice must be read before CloseA10Screen sets the pointer to null.
        cGameProgress::SetCostume(CostumeSelectScreen::GetCostume(costumeScreen, gGameProgress.variant));
        ChapterMenuScreen::RestoreCursor(menuScreen);
        HudSystem::SetLayerVisible(kMenuLayer, 1);
        CloseA10Screen(costumeScreen);
        SoundPlaySe("core", kA10CuePicked);
        SetAction(kMenu);
        return;
    default:
        return;
    }
}

// Runs without the held black and without hiding the menu layer, so it has no close fade either.
// If the screen did not open, the difficulty stays as it was.
void cRa10::StepDifficulty()
{
    switch (step) {
    case 0:
        if (difficultyScreen == nullptr)
            difficultyScreen = HudSystem::OpenScreen(FrontIds::kDifficultyScreen);
        if (SceneManager::GetRequestedChapter() == kLastChapter)
            DifficultyScreen::FixNormal(difficultyScreen);
        step = 1;
        return;
    case 1:
        if (difficultyScreen == nullptr) {
            SetAction(kMenu);
            return;
        }
        if (DifficultyScreen::Update(difficultyScreen) == 0)
            return;
        step = 2;
        [[fallthrough]];
    case 2: {
        const int d = DifficultyScreen::GetDifficulty(difficultyScreen, gGameProgress.difficulty);
        cGameProgress::SetDifficulty(d);
        ChapterMenuScreen::SetDifficulty(menuScreen, d);
        ChapterMenuScreen::RestoreCursor(menuScreen);
        CloseA10Screen(difficultyScreen);
        SetAction(kMenu);
        return;
    }
    default:
        return;
    }
}

void cRa10::StepInGameMenu()
{
    switch (step) {
    case 0:
        timer = kA10CancelFrames;
        HoldBlack();
        step = 1;
        [[fallthrough]];
    case 1:
        // Counts like CountedDown: from 15 it passes on the 15th call, the opening frame included,
        // which matches the 15 frames HoldBlack gives its fade.
        if (--timer >= 1)
            return;
        EndHeldFade(kA10FadeFrames);
        HudSystem::SetLayerVisible(kMenuLayer, 0);
        UiFlow::SetMenuParam(kA10MenuParam);
        UiFlow::OpenMenu(kA10MenuPage);
        step = 2;
        return;
    case 2:
        if (UiFlow::IsMenuOpen() != 0)
            return;
        [[fallthrough]];
    case 3:
        if (!ClosedOverBlack(3))
            return;
        ChapterMenuScreen::RestoreCursor(menuScreen);
        SetAction(kMenu);
        return;
    default:
        return;
    }
}

void cRa10::StepPanel()
{
    switch (step) {
    case 0:
        HoldBlack();
        if (panel == nullptr)
            panel = RankingBoard::Open(ChapterMenuIds::kPriority);
        step = 1;
        return;
    case 1:
        if (panel == nullptr) {
            EndHeldFade(kA10FadeFrames);
            SetAction(kMenu);
            return;
        }
        if (PanelWork::IsStarted(panel) == 0)
            return;
        EndHeldFade(kA10FadeFrames);
        HudSystem::SetLayerVisible(kMenuLayer, 0);
        // The HUD stays disabled while the panel is up, and the end of step 3 enables it again. A
        // new way out of steps 2 or 3 has to do the same.
        HudManagerResetAll();
        HudSetDisabled(1);
        step = 2;
        return;
    case 2:
        if (PanelWork::IsFinished(panel) == 0)
            return;
        [[fallthrough]];
    case 3:
        if (!ClosedOverBlack(3))
            return;
        RankingBoard::Close(panel);
        ChapterMenuScreen::RestoreCursor(menuScreen);
        HudSetDisabled(0);
        HudRequestRefresh();
        SetAction(kMenu);
        return;
    default:
        return;
    }
}

void cRa10::StepRecords()
{
    switch (step) {
    case 0:
        HoldBlack();
        recordsScreen = HudSystem::OpenScreen(ChapterMenuIds::kRecords);
        step = 1;
        return;
    case 1:
        if (recordsScreen == nullptr) {
            // With no screen to wait for, the black is lifted and the recursive call goes straight
            // to the normal close, so this path ends in the same clean-up.
            EndHeldFade(kA10FadeFrames);
            step = 3;
            StepRecords();
            return;
        }
        if (recordsScreen->IsReady() == 0)
            return;
        EndHeldFade(kA10FadeFrames);
        HudSystem::SetLayerVisible(kMenuLayer, 0);
        step = 2;
        return;
    case 2:
        if (Result800Screen::IsFinished(recordsScreen) == 0)
            return;
        step = 3;
        [[fallthrough]];
    case 3:
    case 4:
        if (!ClosedOverBlack(4))
            return;
        CloseA10Screen(recordsScreen);
        ChapterMenuScreen::RestoreCursor(menuScreen);
        SetAction(kMenu);
        return;
    default:
        return;
    }
}

void cRa10::StepQuit()
{
    switch (step) {
    case 0:
        HudSystem::OpenMessageWindow(kQuitMessage, kA10WindowPriority, 0, 0, -1, 1);
        step = 1;
        return;
    case 1: {
        const int state = HudSystem::GetMessageWindowState();
        if (state == kA10Yes) {
            // The recursive call counts once in this frame already, and the title is requested on
            // the 31st count. The message window stays open until then.
            timer = 30;
            ToBlack(33);
            step = 2;
            StepQuit();
        } else if (state == 2 || state == HudSystem::kNoWindow) {
            // State 2 is a no. A missing window is treated alike, since no answer could ever come
            // from it.
            HudSystem::CloseMessageWindow();
            SetAction(kMenu);
            ChapterMenuScreen::ShowCursor(menuScreen);
        }
        return;
    }
    case 2:
        if (!CountedPast())
            return;
        HudSystem::CloseMessageWindow();
        FadeIn(30);
        HwDebugPrint("[Ra10] quit to the title");
        SceneManager::RequestTitle();
        step = 3;
        return;
    default:
        return;
    }
}
