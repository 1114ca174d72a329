/*
 * Shows a finished chapter's result and leads on to what follows it. Update calls one handler a
 * frame by phase, and SetPhase moves between them. An ordinary result goes from kResult, through
 * kReplace if a record already exists, to kUnlocks and then the next scene. An ending adds
 * kRecords and kEnding before kUnlocks, and kOfferSave, kEncore and kLeave after it, some of them
 * skipped by sign-in or an earlier ending. BeginLoad fixes result, isEnding, trophyId and
 * nextDifficulty; the later methods and Release depend on them staying unchanged.
 */
#include "room/cRa20.h"

#include "file/ObjFileManager.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/cInputMapper.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "room/MenuRoomFades.h"
#include "save/SaveData.h"
#include "save/SaveSequencer.h"
#include "save/ServiceUser.h"
#include "scene/ChapterRecords.h"
#include "scene/ChapterResult.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/MovieFront.h"
#include "scene/MovieList.h"
#include "scene/RestartPoints.h"
#include "scene/SceneManager.h"
#include "ui/TitleCard.h"
#include "sound/SoundApi.h"
#include "ui/ChapterResultScreens.h"
#include "ui/FrontScreens.h"
#include "ui/ChapterMenuScreens.h"
#include "ui/FrontUi.h"
#include "ui/SaveProgressIcon.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreen.h"

#include <algorithm>

namespace {

using namespace MenuRoomFades;

constexpr int kA20SceneWord = 2;
constexpr std::uint32_t kA20ScriptControl = 0x80000000u;
// Of the layouts BeginLoad requests, IsReady waits for these and the chapter's info layout; the
// save, guide and ending ones may still be loading when the room starts.
constexpr std::uint32_t kA20ResultLayouts[] = {0x50900000, 0x50901000, 0x50a00000};
constexpr std::uint32_t kA20SaveLayouts[] = {0xb0000000, 0xb0001000};
constexpr std::uint32_t kA20GuideLayout = 0x50b00000;
constexpr std::uint32_t kA20EndingLayouts[] = {0x50800000, 0x50990000, 0x50991000};
constexpr int kA20MessKind = 4, kA20MessSet = 4;
constexpr std::uint32_t kA20InfoFirst = 0x509a0000;
constexpr int kA20CueDecide = 30;
constexpr int kA20GuideType = 0;
constexpr int kA20GuidePriority = 240;
constexpr std::uint32_t kA20OfferMessage = 0x10000008;
constexpr std::uint32_t kA20LeaveMessage = 0x10000009;
constexpr unsigned kA20ConfirmIcon = 0x49;
constexpr int kA20IconPriority = 240;
constexpr int kA20Yes = 1;
constexpr int kA20RestartPoint = 0;
constexpr int kA20EndingFlag2 = 20;
constexpr int kA20EndingFlag1 = 6;
constexpr int kA20ClassCleared = 1;
constexpr int kA20MenuChapter = 1;

std::uint32_t MenuTriggerA20()
{
    return gInputMapper.recordB.pressed;
}

// Sets the caller's pointer to null, as the overload below does, so Release can close everything
// again after a handler has closed its own screen.
void CloseA20(cUiStandIn*& screen)
{
    UiStandIn::Close(screen);
    screen = nullptr;
}

void CloseA20(cHudScreen*& screen)
{
    HudSystem::CloseScreen(screen);
    screen = nullptr;
}

cHudScreen* OpenA20(unsigned id)
{
    return HudSystem::OpenScreen(id);
}

// Folds the window states into 0 for no answer yet, 1 for yes and 2 for no. A missing window
// counts as no, so a caller does not wait for an answer that cannot come.
int AnsweredYes(int state)
{
    return state == kA20Yes ? 1 : state == 2 || state == HudSystem::kNoWindow ? 2 : 0;
}

} // namespace

// Joins the base id with a low part chosen by the award, and for some awards by a progress flag or
// the costume class: award 7 gives 0xa1208 for class 1, 0xa120a for class 2 and 0xa1204 otherwise.
// An unlisted award gives 0xa1200, so the answer is never -1, the value trophyId uses for nothing
// loaded.
std::int32_t cRa20::TrophyOf(int award)
{
    constexpr std::int32_t kId = 0xa0000;
    const int costumeClass = gGameProgress.variantClass;
    switch (award) {
    case 4: return kId | (cGameProgress::TestFlagSet2(17) ? 0x1201 : 0x1206);
    case 5: return kId | (cGameProgress::TestFlagSet2(18) ? 0x1202 : 0x1207);
    case 6: return kId | 0x1203;
    case 7: return kId | (costumeClass == 1 ? 0x1208 : costumeClass == 2 ? 0x120a : 0x1204);
    case 8: return kId | (costumeClass == 1 ? 0x1209 : costumeClass == 2 ? 0x120b : 0x1205);
    default: return kId | 0x1200;
    }
}

// Layouts lie 0x1000 apart, starting with chapter 1: chapter 2 gives 0x509a1000 and chapter 3
// gives 0x509a2000. Chapters 0 and 1 and those out of range share the first one.
std::uint32_t cRa20::ChapterInfoLayout(int chapter)
{
    if (chapter < 2 || chapter >= cGameProgress::kChapters)
        return kA20InfoFirst;
    return kA20InfoFirst + static_cast<std::uint32_t>(chapter - 1) * 0x1000u;
}

// Takes the result and requests what its screens need. Without a result it returns early and
// trophyId stays -1, which IsReady reads as nothing to wait for and Release as nothing to give
// back.
void cRa20::BeginLoad()
{
    resultScreen = recordScreen = saveMenuScreen = recordsScreen = endingScreen = unlockScreen = nullptr;
    confirmIcon = nullptr;
    trophyId = -1;
    result = ChapterResult::Get();
    hasResult = result.rank != kRankNone ? 1 : 0;
    // Must be read before SetEndingMark sets this same flag. It tells whether the flag was already
    // set on arrival, and StepOfferSave and StepLeave choose their way by it.
    nextDifficulty = cGameProgress::TestFlagSet2(kA20EndingFlag2);
    // Also decides whether the ending layouts are loaded, so it has to keep its value until
    // Release frees them.
    isEnding = SceneManager::GetEntryPoint() == 1 || gGameProgress.chapter == kEndingChapter ? 1 : 0;
    if (hasResult == 0)
        return;
    trophyId = TrophyOf(result.rank);
    ObjFileManager::Request(trophyId, 0, 0);
    for (std::uint32_t id : kA20ResultLayouts)
        HudSystem::LoadWorkData(id);
    for (std::uint32_t id : kA20SaveLayouts)
        HudSystem::LoadWorkData(id);
    HudSystem::LoadWorkData(kA20GuideLayout);
    HudSystem::LoadWorkData(ChapterInfoLayout(gGameProgress.chapter));
    if (isEnding)
        for (std::uint32_t id : kA20EndingLayouts)
            HudSystem::LoadWorkData(id);
    MessDataManager::Request(kA20MessKind, kA20MessSet);
}

int cRa20::IsReady()
{
    if (trophyId == -1)
        return 1;
    if (ObjFileManager::IsReady(trophyId, 0) == 0)
        return 0;
    for (std::uint32_t id : kA20ResultLayouts)
        if (HudSystem::IsWorkDataReady(id) == 0)
            return 0;
    if (HudSystem::IsWorkDataReady(ChapterInfoLayout(gGameProgress.chapter)) == 0)
        return 0;
    return MessDataManager::IsReady(kA20MessKind, kA20MessSet);
}

// Picks the first phase and books the progress made by reaching this room, before any screen is
// shown.
void cRa20::Start()
{
    UiFlow::SetMode(0);
    resultScreen = recordScreen = saveMenuScreen = recordsScreen = endingScreen = unlockScreen = nullptr;
    confirmIcon = nullptr;
    showResult = 1;
    const int entry = SceneManager::GetEntryPoint();
    // The entry point comes before the result: 2 and 3 jump straight to the records and the
    // ending, and the abandoned rank is looked at after that.
    phase = entry == 2 ? kRecords : entry == 3 ? kEnding : result.rank == kRankAbandoned ? kSaveMenu : kChoose;
    step = skipCount = spare = 0;
    movie = 0;
    // A pair whose first value is not -1 grants one token item. Resetting it to -1 right away
    // keeps a later visit from granting it again.
    if (gGameProgress.valuePair[0] != -1) {
        ItemSetCount(kTokenItem, ItemGetCount(kTokenItem) + 1);
        cGameProgress::SetValuePair(-1, 0);
    }
    if (gPlayer != nullptr)
        gPlayer->Disable();
    UiFlow::SetMenuAllowed(0);
    GameFlags::SetBits(kA20SceneWord, kA20ScriptControl);
    progressChanged = 0;
    // Comparing the value before and after shows whether this chapter really raised it.
    // StepUnlocks uses progressChanged to decide on a checkpoint when there is nothing new to
    // unlock.
    const int before = cGameProgress::GetHighestChapter();
    cGameProgress::RaiseHighestChapter(gGameProgress.chapter);
    if (cGameProgress::GetHighestChapter() != before)
        progressChanged = 1;
    const int c = gGameProgress.chapter;
    // The range test has to come first, as c indexes chapterMarks; the unsigned cast makes it
    // reject negative chapters too.
    if (static_cast<unsigned>(c) < static_cast<unsigned>(cGameProgress::kChapters) && gGameProgress.chapterMarks[c] != 0) {
        gGameProgress.chapterMarks[c] = 0;
        progressChanged = 1;
    }
    HwDebugPrint("[Ra20] results: chapter %d award %d phase %d", c, result.rank, phase);
}

void cRa20::Update()
{
    switch (phase) {
    case kChoose: StepChoose(); break;
    case kResult: StepResult(); break;
    case kReplace: StepReplace(); break;
    case kSaveMenu: StepSaveMenu(); break;
    case kRecords: StepRecords(); break;
    case kEnding: StepEnding(); break;
    case kUnlocks: StepUnlocks(); break;
    case kOfferSave: StepOfferSave(); break;
    case kEncore: StepEncore(); break;
    case kLeave: StepLeave(); break;
    default: break;
    }
}

// Can come in the middle of a phase, so it closes whatever may be open: screens, message window,
// button guide, movie and save dialog. The screens go before the layouts are released.
void cRa20::Release()
{
    GameFlags::ClearBits(kA20SceneWord, kA20ScriptControl);
    GameFlags::Store(TitleCard::kTitleWord, 0);
    for (cHudScreen** s : {&resultScreen, &recordScreen, &saveMenuScreen, &recordsScreen, &endingScreen, &unlockScreen})
        CloseA20(*s);
    CloseA20(confirmIcon);
    if (trophyId != -1)
        ObjFileManager::Release(trophyId, 0, 0);
    SoundBgmFadeTrack(0, isEnding ? kEndingTrack : kResultTrack, 0.0f, 90.0f, kSoundRampFromCurrent, 0.0f);
    if (trophyId != -1) {
        for (std::uint32_t id : kA20ResultLayouts)
            HudSystem::ReleaseWorkData(id);
        if (isEnding)
            for (std::uint32_t id : kA20EndingLayouts)
                HudSystem::ReleaseWorkData(id);
        for (std::uint32_t id : kA20SaveLayouts)
            HudSystem::ReleaseWorkData(id);
        // Works the layout out again from the current chapter, so gGameProgress.chapter must still
        // be what it was in BeginLoad for the same one to be released.
        HudSystem::ReleaseWorkData(ChapterInfoLayout(gGameProgress.chapter));
    }
    HudSystem::CloseMessageWindow();
    if (trophyId != -1) {
        HudSystem::ReleaseWorkData(kA20GuideLayout);
        MessDataManager::Release(kA20MessKind, kA20MessSet);
    }
    // A handle of 0 means no movie; StepEncore sets it back to 0 once it is done with its own.
    if (movie != 0)
        MovieStop(movie);
    UiFlow::SetMenuAllowed(1);
    HudSystem::CloseButtonGuide(1);
    SaveDialog::ClearCancel();
    SaveDialog::Close();
}

// Resets step, so the new phase starts at its step 0 on the next Update. The timer is not reset;
// steps that count load it themselves.
void cRa20::SetPhase(int next)
{
    HwDebugPrint("[Ra20] phase %d", next);
    phase = next;
    step = skipCount = spare = 0;
}

// StepUnlocks calls this before its step 10, so that the checkpoint requested there already holds
// the mark, and again at step 20, which can be reached without passing step 10.
void cRa20::SetEndingMark()
{
    cGameProgress::SetFlag2(kA20EndingFlag2);
    cGameProgress::SetFlag1(kA20EndingFlag1);
    if (gGameProgress.variantClass == kA20ClassCleared)
        cGameProgress::SetClassClearBit();
}

void cRa20::StepChoose()
{
    if (hasResult != 0 && result.rank == kRankAbandoned) {
        showResult = 0;
        SetPhase(kSaveMenu);
    } else {
        SetPhase(kResult);
    }
}

// Shared by StepResult and StepReplace, which both keep their steps 10 and 11 for it. It must be
// entered with step at 10 and leaves both phases for kRecords.
void cRa20::StepEndingFade()
{
    if (!CloseOverBlack(step, timer, 11, 160, 163))
        return;
    FadeIn(60);
    SetPhase(kRecords);
}

// Shows the result, waits for its end and a button, then settles the record. The result screen is
// not closed here: StepRecords does that on the ending's path, Release otherwise.
void cRa20::StepResult()
{
    switch (step) {
    case 0:
        resultScreen = OpenA20(ResultIds::kResult);
        if (resultScreen != nullptr) {
            ResultScreen::SetChapter(resultScreen, gGameProgress.chapter);
            ResultScreen::SetResult(resultScreen, result);
            ResultScreen::SetTotals(resultScreen, ChapterResult::GetTotals());
            ResultScreen::SetRankInfo(resultScreen,
                                      ChapterResult::GetRankInfo(gGameProgress.difficulty, gGameProgress.chapter));
            ResultScreen::SetTrophy(resultScreen, trophyId);
        }
        step = 1;
        return;
    case 1:
        step = 2;
        return;
    case 2:
        if (ResultScreen::IsFinished(resultScreen) == 0)
            return;
        HudSystem::ShowButtonGuide(kA20GuideType, kA20GuidePriority, 0.0f);
        step = 3;
        return;
    case 3:
        if ((MenuTriggerA20() & kAnyTrigger) == 0)
            return;
        HudSystem::CloseButtonGuide(0);
        SoundPlaySe("core", kA20CueDecide);
        // With an earlier record present, storing and the award unlock are left to StepReplace, so
        // the unlock is granted once on either path.
        if (ChapterResult::IsFirstRecord() == 0) {
            SetPhase(kReplace);
            return;
        }
        ChapterResult::StoreRecord();
        ChapterResult::GrantAwardUnlock();
        if (isEnding) {
            // The direct call begins the fade in this frame; cases 10 and 11 carry it on.
            step = 10;
            StepEndingFade();
            return;
        }
        timer = 20;
        step = 4;
        [[fallthrough]];
    case 4:
        if (CountedDown())
            SetPhase(kUnlocks);
        return;
    case 10:
    case 11:
        StepEndingFade();
        return;
    default:
        return;
    }
}

// Offers to replace an earlier record if the new result allows it. Breaking out of the switch
// leads to the common end, where the award unlock is granted whether or not the record was
// replaced.
void cRa20::StepReplace()
{
    switch (step) {
    case 0:
        if (ChapterResult::CanReplaceRecord() != 0) {
            recordScreen = OpenA20(ResultIds::kRecordUpdate);
            step = 1;
            return;
        }
        step = 2;
        break;
    case 1:
        // If the screen did not open there is no confirmation, and the old record stays.
        if (recordScreen != nullptr) {
            if (RecordUpdateScreen::IsFinished(recordScreen) == 0)
                return;
            if (RecordUpdateScreen::IsConfirmed(recordScreen))
                ChapterResult::StoreRecord();
        }
        step = 2;
        break;
    case 10:
    case 11:
        StepEndingFade();
        return;
    default:
        return;
    }
    ChapterResult::GrantAwardUnlock();
    if (isEnding) {
        step = 10;
        StepEndingFade();
    } else {
        SetPhase(kUnlocks);
    }
}

// Sends an abandoned chapter back to a menu. Step 2 has no code, so the scene is requested once; a
// choice other than 1 to 3 leaves step at 1 and the screen is asked again.
void cRa20::StepSaveMenu()
{
    if (step == 0) {
        saveMenuScreen = OpenA20(ResultIds::kSaveMenu);
        step = 1;
        return;
    }
    if (step != 1 || SaveMenuScreen::Update(saveMenuScreen) == 0)
        return;
    // A refused screen goes back to the chapter menu.
    const int choice = saveMenuScreen != nullptr ? SaveMenuScreen::GetChoice(saveMenuScreen) : 1;
    if (choice == 1 || choice == 2) {
        SceneManager::RequestRoomA10(gGameProgress.chapter);
        step = 2;
    } else if (choice == 3) {
        SceneManager::RequestChapterMenu(gGameProgress.chapter);
        step = 2;
    }
}

void cRa20::StepRecords()
{
    switch (step) {
    case 0:
        // On the ending's path these two are still open from the earlier phases and are closed
        // now, before the records screen takes their place.
        CloseA20(resultScreen);
        CloseA20(recordScreen);
        recordsScreen = OpenA20(ResultIds::kRecords);
        step = 1;
        return;
    case 1:
        if (recordsScreen != nullptr && Result800Screen::IsFinished(recordsScreen) == 0)
            return;
        step = 2;
        [[fallthrough]];
    case 2:
    case 3:
        // No fade in follows here, because step 0 of StepEnding begins with one.
        if (!CloseOverBlack(step, timer, 3, 31, 33))
            return;
        CloseA20(recordsScreen);
        SetPhase(kEnding);
        return;
    default:
        return;
    }
}

// Fades the result music out and starts the ending track after a wait of 40 frames. A screen that
// did not open counts as finished, so the phase moves on without it.
void cRa20::StepEnding()
{
    switch (step) {
    case 0:
        FadeIn(40);
        SoundBgmFadeTrack(0, kResultTrack, 0.0f, 90.0f, kSoundRampFromCurrent, 0.0f);
        endingScreen = OpenA20(ResultIds::kEnding);
        timer = 40;
        step = 1;
        [[fallthrough]];
    case 1:
        if (!CountedDown())
            return;
        SoundBgmPlay(0, kEndingTrack, 0);
        step = 2;
        return;
    case 2:
        if (endingScreen != nullptr && Result990Screen::IsFinished(endingScreen) == 0)
            return;
        [[fallthrough]];
    case 3:
        if (!CloseOverBlack(step, timer, 3, 31, 33))
            return;
        CloseA20(endingScreen);
        SetPhase(kUnlocks);
        return;
    default:
        return;
    }
}

// Steps 0 to 2 show new unlocks, 10 to 12 save a checkpoint, and 20 onwards leaves the phase. The
// gaps in the numbers let each part be skipped by setting step to the start of the next.
void cRa20::StepUnlocks()
{
    switch (step) {
    case 0:
        if (CountNewUnlocks(0) == 0) {
            // With nothing to unlock, a checkpoint is worth making just when Start recorded
            // progress; otherwise saving is skipped.
            if (progressChanged != 0) {
                if (isEnding)
                    SetEndingMark();
                step = 10;
            } else {
                step = 20;
            }
            return;
        }
        unlockScreen = OpenA20(ResultIds::kUnlock);
        if (isEnding)
            UnlockScreen::SetEnding(unlockScreen);
        step = 1;
        return;
    case 1:
        if (unlockScreen != nullptr && unlockScreen->IsReady() == 0)
            return;
        if (UnlockScreen::Update(unlockScreen) == 0)
            return;
        CloseA20(unlockScreen);
        timer = 60;
        if (isEnding)
            SetEndingMark();
        step = 2;
        [[fallthrough]];
    case 2:
        if (CountedDown())
            step = 10;
        return;
    case 10:
        // Without a save folder and a signed-in user the checkpoint is skipped and the room goes
        // on, so saving is no condition for leaving.
        if (IsSaveFolderSet() != 0 && IsUserSignedIn(0) != 0) {
            SaveProgressIcon::Show();
            RequestSaveCheckpoint();
            step = 11;
        } else {
            step = 20;
        }
        return;
    case 11:
        // The icon stays up until the save is idle, and the next scene is not requested before
        // that.
        if (IsSaveIdle() == 0)
            return;
        SaveProgressIcon::Release();
        timer = 60;
        step = 12;
        [[fallthrough]];
    case 12:
        if (CountedDown())
            step = 20;
        return;
    case 20:
        // An ending goes on within this room, offering to save if a user is signed in and playing
        // the encore if not. Any other chapter falls through to the close and the next scene.
        if (isEnding) {
            SetEndingMark();
            const int next = IsUserSignedIn(0) != 0 ? kOfferSave : kEncore;
            RoomSaveCheckpoint(kA20RestartPoint, kRoom);
            SetPhase(next);
            return;
        }
        [[fallthrough]];
    case 21:
        if (!CloseOverBlack(step, timer, 21, 61, 63))
            return;
        SceneManager::RequestContinue();
        step = 22;
        return;
    default:
        return;
    }
}

// Asks whether to save, runs the save dialog, and has the player confirm leaving without a save.
// One frame closes a window and a later one opens the next, so two questions are never up
// together.
void cRa20::StepOfferSave()
{
    // If the ending flag was already set on arrival the encore is skipped; the first time it is
    // played.
    const int after = nextDifficulty != 0 ? kLeave : kEncore;
    switch (step) {
    case 0:
        step = 1;
        return;
    case 1:
        HudSystem::OpenMessageWindow(kA20OfferMessage, 255, 0, 0, -1, 1);
        step = 2;
        return;
    case 2:
    // The three questions share the code that waits and closes the window; step then tells which
    // one was answered. At 2, yes opens the dialog and no asks about leaving. At 11, no returns to
    // the first question.
    case 11:
    case 21: {
        const int answer = AnsweredYes(HudSystem::GetMessageWindowState());
        if (answer == 0)
            return;
        HudSystem::CloseMessageWindow();
        if (step == 2) {
            step = answer == 1 ? 3 : 10;
        } else if (step == 11) {
            if (answer == 1)
                SetPhase(after);
            else
                step = 0;
        } else {
            CloseA20(confirmIcon);
            if (answer == 1) {
                step = 100;
            } else {
                // Declining to leave goes back to step 4, not 3: the dialog was not closed, so it
                // is polled on instead of opened again.
                SaveDialog::ClearCancel();
                step = 4;
            }
        }
        return;
    }
    case 3:
        SaveDialog::Open();
        step = 4;
        return;
    case 4:
        if (SaveDialog::Update() == 0)
            return;
        if (SaveDialog::IsActive() != 0) {
            step = 100;
        } else if (SaveDialog::GetResult() == 0) {
            step = 20;
        } else {
            SaveDialog::ClearCancel();
            step = 100;
        }
        return;
    case 10:
        HudSystem::OpenMessageWindow(kA20LeaveMessage, 255, 0, 0, -1, 1);
        step = 11;
        return;
    case 20:
        if (confirmIcon == nullptr)
            confirmIcon = HudSystem::CreateFrontWork(kA20ConfirmIcon, kA20IconPriority);
        HudSystem::OpenMessageWindow(kA20LeaveMessage, 245, 0, 0, -1, 1);
        step = 21;
        return;
    case 100:
    case 101:
        if (!CloseOverBlack(step, timer, 101, 60, 63))
            return;
        SaveDialog::Close();
        SetPhase(after);
        return;
    default:
        return;
    }
}

// Plays the encore movie and fades to black after it, whether it ran out or was skipped.
void cRa20::StepEncore()
{
    switch (step) {
    case 0: {
        SoundBgmFadeTrack(0, kEndingTrack, 0.0f, 120.0f, kSoundRampFromCurrent, 0.0f);
        const cMovieEntry* e = MovieList::FindByName(kEncoreMovie);
        // An unknown name gives id -1, and the phase still goes on through the same steps.
        movie = MoviePlay(e != nullptr ? e->id : -1, nullptr);
        HwDebugPrint("[Ra20] encore movie: handle %u", movie);
        timer = kSkipGuardFrames;
        step = 1;
        return;
    }
    case 1:
        // CountedPast stands first so that the guard runs down even with no button pressed;
        // presses count once it has passed. Asking whether the movie is done keeps a finished one
        // from being stopped again.
        if (CountedPast() && (MenuTriggerA20() & kSkipBits) != 0 && MovieIsDone(movie) == 0) {
            MovieStop(movie);
            ++skipCount;
        }
        if (MovieIsDone(movie) != 0) {
            timer = 0;
            step = 2;
        }
        return;
    case 2:
        step = 3;
        return;
    case 3:
        timer = 60;
        fadeId = ToBlack(63);
        step = 4;
        [[fallthrough]];
    case 4:
        if (!CountedDown())
            return;
        step = 5;
        return;
    case 5:
        if (MovieIsDone(movie) == 0)
            MovieStop(movie);
        // Cleared so that Release does not stop the same movie a second time.
        movie = 0;
        SetPhase(kLeave);
        return;
    default:
        return;
    }
}

// Step is set before anything else, so the scene is requested once however long the room stays. A
// first ending with a signed-in user goes to the title; the other cases go to the chapter menu one
// difficulty higher.
void cRa20::StepLeave()
{
    if (step != 0)
        return;
    step = 1;
    if (nextDifficulty == 0 && IsUserSignedIn(0) != 0) {
        SceneManager::RequestTitle();
        return;
    }
    // The cap keeps the highest difficulty in place: with a maximum of 3, 2 becomes 3 and 3 stays
    // 3.
    const int d = std::min(gGameProgress.difficulty + 1, cGameProgress::GetMaxDifficulty());
    cGameProgress::SetDifficulty(d);
    HwDebugPrint("[Ra20] next difficulty %d", d);
    SceneManager::RequestRoomA10(kA20MenuChapter);
}
