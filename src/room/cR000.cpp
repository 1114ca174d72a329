/*
 * Drives the title room as a state machine stepped once per Update. BeginLoad requests the
 * layouts, the text and, on a first visit, the opening movie; IsReady tells when they are in;
 * Start then picks the mode. The modes lead from an attract movie or the entry through the menu
 * loop to one menu choice, and a cancelled choice comes back by BackToTitle. The handlers share
 * the mode, item, step and counter fields, and SetMode clears item and step between them. Release
 * closes what may still be open, whichever mode the room is left in.
 */
#include "room/cR000.h"

#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "hw/os/OsWindow.h"
#include "obj/ObjManager.h"
#include "render/FadeManager.h"
#include "ui/TitleSaveServices.h"
#include "state/GameProgress.h"
#include "scene/MovieFront.h"
#include "scene/RoomPhases.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "ui/FrontScreens.h"
#include "ui/FrontUi.h"
#include "ui/HudMessageWindow.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/TitleMenu.h"
#include "ui/menu/RankingBoard.h"
#include "ui/menu/TitleOptions.h"
#include "ui/UiSystem.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreen.h"

#include <utility>

// Set to 1 by Start. While it is 0 and no title return is flagged, BeginLoad prepares the opening
// movie and Start chooses it, so both must see the same value.
std::int32_t TitleVisited = 0;

namespace {

constexpr unsigned kTitleLayouts[] = {0xa0200000, 0xa0201000, 0xa0000005, 0xb0001000, 0x50950000};
constexpr int kSubscrKind = 4;
constexpr int kSubscrFile = 6;

constexpr std::uint32_t kBlack = 0xff000000;
constexpr std::uint32_t kClear = 0;
constexpr std::uint32_t kWhite = 0xffffffff;
// The title's fades sort into the fade ordering table, last bucket.
constexpr int kFadeTable = 123;

constexpr std::uint32_t kMsgContinue = 0x20000000;
constexpr std::uint32_t kMsgNewGameOverContinue = 0x20000003;
constexpr std::uint32_t kMsgNewGame = 0x20000014;
constexpr int kWindowPriority = 255;

constexpr std::uint32_t kSkipBits = 0x10 | 0x100;
constexpr std::uint32_t kConfirm = 0x10;
constexpr std::uint32_t kBack = 0x20 | 0x40;
constexpr int kTitleLayer = 16;
constexpr int kAchievements = 50;
constexpr float kTextAlphaStep = 0.06666667f;
constexpr int kStaffRollTrack = 56;
constexpr int kStaffRollWord = 3;
constexpr std::uint32_t kStaffRollBit = 0x1000000;
constexpr int kExtrasRoom = 0xa70;

std::uint32_t MenuTrigger()
{
    return gInputMapper.recordB.pressed;
}

bool SkipPressed()
{
    std::uint32_t bits = MenuTrigger();
    for (const Hw::cPadState& pad : gPadState)
        bits |= pad.pressed;
    return (bits & kSkipBits) != 0;
}

// The staff roll's event hooks: no pause, always running, a skip request
// noted in a word the room never reads.
std::int32_t gStaffRollSkipWord = 0;
// True from the staff roll's start to its end, so that Release can tell whether the hooks still
// need removing.
bool gStaffRollHooks = false;
void StaffRollPause(int) {}
int StaffRollRunning()
{
    return 1;
}
void StaffRollSkipRequest()
{
    gStaffRollSkipWord = 1;
}

// Pad 0's A, B, Start or Back; key 10 without keys 157 and 158 held and
// not as the display switch; keys 145, 183 and 184.
bool StaffRollSkip()
{
    if (gPadState[0].pressed & (0x30 | 0x300))
        return true;
    if (gKeyState.IsPressed(10) && !gKeyState.IsDown(157) && !gKeyState.IsDown(158) &&
        IsDisplaySwitchKey(1) == 0)
        return true;
    return gKeyState.IsPressed(145) || gKeyState.IsPressed(183) || gKeyState.IsPressed(184);
}

void CloseElement(cUiStandIn*& element)
{
    HudSystem::CloseFrontWork(element);
    element = nullptr;
}

void CloseWork(cHudWork*& work)
{
    if (work != nullptr)
        work->Close();
    work = nullptr;
}

void CloseScreen(cHudScreen*& screen)
{
    HudSystem::CloseScreen(screen);
    screen = nullptr;
}

} // namespace

void cR000::Idle(int) {}

void cR000::StartFade(std::uint32_t from, std::uint32_t to, int frames)
{
    // One fade is tracked at a time. The former one goes first, as its id is about to be
    // overwritten and Release could no longer remove it.
    if (fadeId != 0)
        cFadeManager::Remove(fadeId);
    fadeId = cFadeManager::Set(0, from, to, frames, 0, 0, kFadeTable, -1);
}

void cR000::SetMode(int newMode)
{
    if (newMode != mode)
        HwDebugPrint("[cR000] title: mode %d", newMode);
    mode = newMode;
    // Item and step restart with the mode but counter is kept, so code that needs a fresh count
    // sets it. An item meant for the new mode has to be written after this call.
    item = 0;
    step = 0;
}

void cR000::BackToTitle()
{
    // Goes to the loop and not to the entry mode, since the menu is still open and needs resuming,
    // not opening again. Item 0 makes the loop show the title layer again.
    TitleMenuResume();
    SetMode(kModeLoop);
}

void cR000::CreateTitleObjects()
{
    // The ground object stands for both: the start mode is reached again after each attract movie,
    // and without this test a second pair would be created.
    if (groundObject != nullptr)
        return;
    groundObject = ObjManager::Create(kGroundObject, nullptr, -1);
    ObjManager::Create(kTrailObject, nullptr, -1);
}

void cR000::BeginLoad()
{
    mode = item = step = counter = choice = nextAttractItem = 0;
    movie = 0;
    fadeId = loadFadeId = 0;
    for (unsigned id : kTitleLayouts)
        HudSystem::LoadWorkData(id);
    MessDataManager::Request(kSubscrKind, kSubscrFile);
    UiFlow::SetMode(0);
    // Start chooses the opening movie on a first visit too, and preparing it here lets the wait in
    // IsReady cover it.
    if (GetTitleReturnFlag() == 0 && TitleVisited == 0) {
        movie = MoviePrepare(kOpeningMovie);
        // A refused movie is no movie: nothing to hold black for.
        if (movie != 0)
            loadFadeId = cFadeManager::Set(0, kBlack, kBlack, 10, cFadeManager::kHold, 0, kFadeTable, -1);
    }
}

int cR000::IsReady()
{
    for (unsigned id : kTitleLayouts)
        if (HudSystem::IsWorkDataReady(id) == 0)
            return 0;
    if (MessDataManager::IsReady(kSubscrKind, kSubscrFile) == 0)
        return 0;
    // A movie that was refused, or whose slot has gone, is no movie.
    if (movie != 0 && MovieIsDone(movie) != 0) {
        // Clearing the handle lets the return below answer 1 at once. The black hold was there for
        // the movie, so it goes with it.
        movie = 0;
        if (loadFadeId != 0)
            cFadeManager::Remove(loadFadeId);
        loadFadeId = 0;
    }
    return movie == 0 || MovieIsPrepared(movie) != 0 ? 1 : 0;
}

void cR000::Start()
{
    PhaseFlagStateReset();
    HudResetAll();
    // Entry point 1 leads straight to the extras menu and keeps the progress; other entry points
    // reset it.
    const bool fromExtras = SceneManager::GetEntryPoint() == 1;
    if (!fromExtras)
        cGameProgress::ResetKeepOptions();
    mode = kModeEntry;
    item = step = 0;
    LoadingIconClose();
    UiFlow::SetMode(0);
    rankingWork = nullptr;
    difficultyScreen = startVariantScreen = nullptr;
    creditsWork = nullptr;
    achievementList = achievementDetail = nullptr;
    achievementText = nullptr;
    nextAttractItem = kSecondItem;
    StartScriptTask(&cR000::Idle, 0);
    // Three ways to begin: return flag 1 plays the second movie and leaves the opening one for the
    // next idle spell; a first visit plays the opening movie with the second to follow; otherwise
    // the entry mode set above stands and the second movie is the first to come.
    if (GetTitleReturnFlag() == 1) {
        mode = kModeAttract;
        item = kSecondItem;
        nextAttractItem = kOpeningItem;
    } else if (TitleVisited == 0) {
        mode = kModeAttract;
        item = kOpeningItem;
    }
    step = 0;
    TitleVisited = 1;
    // This overrides the choice above. Jumping to the loop passes by the entry and start modes, so
    // the menu and the title objects have to be set up here.
    if (fromExtras) {
        SetMode(kModeLoop);
        TitleMenuOpen();
        TitleMenuOpenExtras();
        CreateTitleObjects();
    }
    SetTitleReturnFlag(0);
    HwDebugPrint("[cR000] title: mode %d item %d", mode, item);
}

void cR000::Update()
{
    switch (mode) {
    case kModeAttract:
        if (item == kOpeningItem)
            AttractOpening();
        else
            AttractSecond();
        break;
    // The entry mode opens the menu and the start mode starts it one update later, so a fresh
    // title takes two updates before TitleLoop first runs.
    case kModeEntry:
        TitleMenuOpen();
        SetMode(kModeStart);
        break;
    case kModeStart:
        TitleMenuStart();
        CreateTitleObjects();
        counter = 0;
        SetMode(kModeLoop);
        break;
    case kModeLoop:
        TitleLoop();
        break;
    case kModeChoice:
        switch (choice) {
        case 0: ChoiceNewGame(); break;
        case 1: ChoiceLoad(); break;
        case 2: ChoiceContinue(); break;
        case 3: ChoiceOptions(); break;
        case 4: ChoiceRanking(); break;
        case 6: ChoiceExtras(); break;
        case 7: ChoiceAchievements(); break;
        case 12: ChoiceStaffRoll(); break;
        // A choice without a handler, such as 5, goes back to the entry mode, which opens the menu
        // anew.
        default: SetMode(kModeEntry); break;
        }
        break;
    default:
        break;
    }
}

// Inputs: the menu's start-wait and decision, the menu trigger word.
// State: item (0 show, 1 idle count, 2-4 the fade to an attract movie) and
// counter (idle frames, then the fade's countdown). Out: mode 4 with the
// choice, or mode 0 with the next attract item.
void cR000::TitleLoop()
{
    if (item == 0) {
        HudSystem::SetLayerVisible(kTitleLayer, 1);
        item = 1;
    }
    if (item == 1) {
        // Idle time adds up just while the menu waits for start: a press, or a menu past that
        // wait, zeroes counter before the increment, so it gets no further than 1.
        if (TitleMenuIsStartPressed() != 0 || TitleMenuIsWaitingForStart() == 0)
            counter = 0;
        if (TitleAttractDisabled() == 0) {
            ++counter;
            // Past kStartWaitFrames the wait is ended, and from there the trigger word no longer
            // clears the count; the test above still does.
            if (counter > kStartWaitFrames)
                TitleMenuEndStartWait();
            else if (MenuTrigger() != 0)
                counter = 0;
            if (counter > kIdleFrames)
                item = 2;
        }
        if (item == 1) {
            if (TitleMenuIsDecided() == 0)
                return;
            choice = TitleMenuGetChoice();
            if (choice == 2 && ContinueSaveState() == 0) {
                TitleMenuResume();
                return;
            }
            HudSystem::CloseButtonGuide(0);
            HwDebugPrint("[cR000] title: choice %d", choice);
            SetMode(kModeChoice);
            return;
        }
    }
    if (item == 2) {
        // Item 3 counts these 30 updates down to 0, three fewer than the fade's 33 frames, so the
        // movie mode takes over just before the fade is done.
        counter = 30;
        StartFade(kClear, kBlack, 33);
        item = 3;
        return;
    }
    if (item == 3) {
        if (--counter > 0)
            return;
        item = 4;
    }
    if (item == 4) {
        // SetMode zeroes item, so the next item is read before it and written after it. The last
        // line swaps the two movies, which then alternate from one idle spell to the next.
        const int next = nextAttractItem;
        SetMode(kModeAttract);
        item = next;
        HudSystem::CloseButtonGuide(0);
        TitleMenuClose();
        TitleMenuCloseSecondary();
        nextAttractItem = next == kSecondItem ? kOpeningItem : kSecondItem;
    }
}

void cR000::AttractOpening()
{
    switch (step) {
    case 0:
        if (loadFadeId != 0) {
            cFadeManager::Remove(loadFadeId);
            loadFadeId = 0;
            StartFade(kBlack, kClear, 10);
        }
        movie = MoviePlay(kOpeningMovie, nullptr);
        HwDebugPrint("[cR000] title: movie %d handle %u", kOpeningMovie, static_cast<unsigned>(movie));
        counter = 30;
        step = 1;
        return;
    case 1:
        // Counter goes from 30 to -1, so a skip is ignored for the first 30 updates and accepted
        // from the 31st on.
        --counter;
        if (counter < 0 && SkipPressed()) {
            MovieStop(movie);
            // With counter at 0 the step 5 test below passes in this same update, so a skip leaves
            // out the fade to white and its hold.
            counter = 0;
            step = 5;
            break;
        }
        if (MovieIsDone(movie) == 0)
            return;
        step = 2;
        [[fallthrough]];
    case 2:
        // A movie that ended early waits out the rest of the 30 updates here; after a longer one
        // counter is already negative and the step passes at once.
        if (--counter >= 0)
            return;
        step = 3;
        [[fallthrough]];
    case 3:
        counter = 18;
        // A movie played to its end closes in white: 18 updates to reach it, 60 held, then the
        // step 5 fade clears it over 81 frames while the entry mode already opens the menu.
        StartFade(kClear, kWhite, 19);
        step = 4;
        return;
    case 4:
        if (--counter > 0)
            return;
        counter = 60;
        StartFade(kWhite, kWhite, 61);
        step = 5;
        return;
    default:
        break;
    }
    if (step == 5) {
        if (--counter > 0)
            return;
        counter = 80;
        StartFade(kWhite, kClear, 81);
        step = 6;
    }
    if (movie != 0)
        MovieStop(movie);
    movie = 0;
    SetMode(kModeEntry);
}

void cR000::AttractSecond()
{
    switch (step) {
    case 0:
        movie = MoviePlay(kSecondMovie, nullptr);
        HwDebugPrint("[cR000] title: movie %d handle %u", kSecondMovie, static_cast<unsigned>(movie));
        counter = 30;
        step = 1;
        return;
    case 1:
        --counter;
        // A skip needs counter below 0, so the step 2 test passes in the same update and the fade
        // to black starts.
        if (counter < 0 && SkipPressed())
            MovieStop(movie);
        else if (MovieIsDone(movie) == 0)
            return;
        step = 2;
        [[fallthrough]];
    case 2:
        if (--counter >= 0)
            return;
        counter = 30;
        StartFade(kClear, kBlack, 33);
        step = 4;
        return;
    case 4:
        if (--counter > 0)
            return;
        break;
    default:
        break;
    }
    if (movie != 0)
        MovieStop(movie);
    movie = 0;
    SetMode(kModeEntry);
}

// ---- the menu choices

void cR000::ChoiceNewGame()
{
    switch (step) {
    case 0:
        if (ContinueSaveState() != 0)
            HudSystem::OpenMessageWindow(kMsgNewGameOverContinue, kWindowPriority, 0, 0, -1, 1);
        else
            HudSystem::OpenMessageWindow(kMsgNewGame, kWindowPriority, 0, 0, -1, 0);
        step = 1;
        return;
    case 1: {
        const int state = HudSystem::GetMessageWindowState2();
        if (state == 1) {
            HudSystem::CloseMessageWindow2();
            // Flags 4 and 5 of set 1 decide whether the variant screen comes first. With neither
            // set, step 20 goes straight to the difficulty.
            step = cGameProgress::TestFlagSet1(4) || cGameProgress::TestFlagSet1(5) ? 10 : 20;
        } else if (state == 2 || state == 3) {
            HudSystem::CloseMessageWindow2();
            BackToTitle();
        }
        return;
    }
    case 10: {
        const bool first = cGameProgress::TestFlagSet1(4) != 0;
        const bool second = cGameProgress::TestFlagSet1(5) != 0;
        const unsigned id = first && second ? FrontIds::kStartVariantBoth
                            : first         ? FrontIds::kStartVariantFirst
                            : second        ? FrontIds::kStartVariantSecond
                                            : 0;
        if (id != 0)
            startVariantScreen = HudSystem::OpenFrontScreen(id);
        // A screen that did not open does not stop the new game: it goes on to the difficulty
        // without setting a variant.
        step = startVariantScreen != nullptr ? 11 : 20;
        return;
    }
    case 11:
        if (StartVariantScreen::Step(startVariantScreen) == 0)
            return;
        if (StartVariantScreen::IsCancelled(startVariantScreen) != 0) {
            CloseElement(startVariantScreen);
            BackToTitle();
            return;
        }
        cGameProgress::SetStartVariant(StartVariantScreen::GetResult(startVariantScreen));
        CloseElement(startVariantScreen);
        step = 20;
        return;
    case 20:
        if (difficultyScreen == nullptr)
            difficultyScreen = HudSystem::OpenFrontScreen(FrontIds::kDifficultyScreen);
        if (difficultyScreen == nullptr) {
            BackToTitle();
            return;
        }
        step = 21;
        return;
    case 21:
        if (DifficultyScreen::Step(difficultyScreen) == 0)
            return;
        step = 22;
        [[fallthrough]];
    case 22:
        if (DifficultyScreen::IsCancelled(difficultyScreen) != 0) {
            CloseElement(difficultyScreen);
            TitleMenuCloseSecondary();
            BackToTitle();
            return;
        }
        cGameProgress::SetDifficulty(DifficultyScreen::GetResult(difficultyScreen));
        SceneManager::RequestChapterStart(0, 0);
        HwDebugPrint("[cR000] title: chapter 0 requested: room %x entry %d difficulty %d",
                     SceneManager::GetRequestedRoom(), SceneManager::GetEntryValue(), gGameProgress.difficulty);
        CloseElement(difficultyScreen);
        TitleMenuCloseSecondary();
        // Step 23 has no case, so nothing more happens here while the requested chapter start is
        // pending.
        step = 23;
        return;
    default:
        return;
    }
}

void cR000::ChoiceLoad()
{
    switch (step) {
    case 0:
        step = 1;
        return;
    case 1:
        SaveSlotScreenOpenLoad();
        step = 2;
        return;
    case 2:
        if (SaveSlotScreenStep() == 0)
            return;
        // The outcome is read before the screen closes below. A load leaves step at 3, which
        // idles; without one the mode is already the loop when the close runs.
        if (SaveSlotScreenHasLoaded() != 0) {
            ApplyLoadedChapterSave();
            step = 3;
        } else {
            SoundPlaySe("core", 32);
            HudSystem::CloseMessageWindow2();
            BackToTitle();
        }
        SaveSlotScreenClose();
        return;
    default:
        return;
    }
}

void cR000::ChoiceContinue()
{
    switch (step) {
    case 0:
        HudSystem::OpenMessageWindow(kMsgContinue, kWindowPriority, 0, 0, -1, 1);
        step = 1;
        return;
    case 1: {
        const int state = HudSystem::GetMessageWindowState2();
        if (state == 1) {
            HudSystem::CloseMessageWindow2();
            step = 2;
        } else if (state == 2 || state == 3) {
            HudSystem::CloseMessageWindow2();
            BackToTitle();
        }
        return;
    }
    case 2:
        ContinueReadStart();
        step = 3;
        return;
    case 3:
        if (ContinueReadIsIdle() != 0)
            step = 4;
        return;
    case 4:
        // The menu closes just when the save was applied; on failure it has to stay open for
        // BackToTitle to resume it.
        if (ContinueReadApply() != 0) {
            TitleMenuClose();
            SceneManager::EnterContinueRoom();
            step = 5;
        } else {
            BackToTitle();
        }
        return;
    default:
        return;
    }
}

// The pause menu's title form on its options page is the option menu
// itself: opened over the title, back to the title once it has closed.
void cR000::ChoiceOptions()
{
    if (step == 0) {
        step = 1;
        if (TitleOptionsOpen() == 0)
            BackToTitle();
        return;
    }
    if (TitleOptionsStep() != 0)
        BackToTitle();
}

void cR000::ChoiceRanking()
{
    switch (step) {
    case 0:
        if (rankingWork == nullptr)
            rankingWork = RankingBoard::Open(FrontIds::kFrontPriority);
        if (rankingWork == nullptr) {
            BackToTitle();
            return;
        }
        step = 1;
        return;
    case 1:
        if (RankingBoard::IsOpen(rankingWork) != 0)
            step = 2;
        return;
    default:
        if (RankingBoard::IsFinished(rankingWork) == 0)
            return;
        RankingBoard::Close(rankingWork);
        BackToTitle();
        return;
    }
}

void cR000::ChoiceExtras()
{
    SceneManager::RequestRoom(kExtrasRoom, 0, 0);
    step = 1;
}

void cR000::ChoiceAchievements()
{
    // Steps 1 and 2 serve the list, 10 to 13 the detail screen opened from it. Step 20 has no
    // case, so the default branch closes both and returns to the title.
    switch (step) {
    case 0:
        if (achievementList == nullptr)
            achievementList = HudSystem::OpenScreen(FrontIds::kAchievementList);
        step = achievementList != nullptr ? 1 : 20;
        return;
    case 1:
        if (achievementList->IsReady() == 0)
            return;
        AchievementListScreen::ResetKind(achievementList);
        step = 2;
        return;
    case 2: {
        achievementIndex = AchievementListScreen::Step(achievementList);
        const std::uint32_t trigger = MenuTrigger();
        if (trigger & kBack) {
            step = 20;
        } else if (trigger & kConfirm) {
            SoundPlaySe("core", 30);
            step = 10;
        }
        return;
    }
    case 10:
        if (achievementDetail == nullptr)
            achievementDetail = HudSystem::OpenScreen(FrontIds::kAchievementDetail);
        step = achievementDetail != nullptr ? 11 : 20;
        return;
    case 11:
        if (achievementDetail->IsReady() != 0)
            step = 12;
        return;
    case 12: {
        textAlpha = 0.0f;
        step = 13;
        // An index outside the table forms no message: back to the list.
        if (achievementIndex < 0 || achievementIndex >= kAchievements) {
            CloseScreen(achievementDetail);
            step = 2;
            return;
        }
        AchievementDetailScreen::Show(achievementDetail, achievementIndex);
        // Message numbers 51 to 100 are for locked entries and 101 to 150 for unlocked ones. Index
        // 7 asks for achievement 8, as that query counts from 1, and shows message 58 or 108.
        const int base = IsAchievementUnlocked(achievementIndex + 1) != 0 ? 101 : 51;
        achievementText = cHudMessageStack::Push(MessageId(kSubscrKind, kSubscrFile, base + achievementIndex), 3);
        // The text starts invisible; step 13 raises its alpha by a fifteenth per update, reaching
        // full in about 15.
        if (achievementText != nullptr)
            HudTextPlayer::SetAlpha(achievementText, 0.0f);
        return;
    }
    case 13:
        textAlpha = textAlpha + kTextAlphaStep < 1.0f ? textAlpha + kTextAlphaStep : 1.0f;
        if (achievementText != nullptr)
            HudTextPlayer::SetAlpha(achievementText, textAlpha);
        if (MenuTrigger() & (kConfirm | kBack)) {
            SoundPlaySe("core", 32);
            // Takes away the text pushed in step 12. Nulling the pointer tells Release that there
            // is nothing left to pop.
            cHudMessageStack::Pop();
            achievementText = nullptr;
            CloseScreen(achievementDetail);
            step = 2;
        }
        return;
    default:
        CloseScreen(achievementDetail);
        CloseScreen(achievementList);
        BackToTitle();
        return;
    }
}

void cR000::ChoiceStaffRoll()
{
    switch (step) {
    case 0:
        if (creditsWork == nullptr)
            creditsWork = HudSystem::CreateWork(FrontIds::kStaffRollElement, FrontIds::kFrontPriority);
        // Hooks, music and flag bit are untouched until the element exists, so a failed open can
        // leave at once with nothing to undo.
        if (creditsWork == nullptr) {
            BackToTitle();
            return;
        }
        // While it rolls the pause screen and the event queries take it for
        // an event: nothing to pause, always "running", a skip only noted.
        EventHooksInstall(&StaffRollPause, &StaffRollRunning, &StaffRollSkipRequest);
        gStaffRollHooks = true;
        gStaffRollSkipWord = 0;
        SoundBgmPlay(0, kStaffRollTrack, 0);
        GameFlags::SetBits(kStaffRollWord, kStaffRollBit);
        step = 1;
        return;
    case 1:
        // The roll's animation group played out, or a skip.
        if (!StaffRollSkip() && creditsWork->IsGroupFinished() == 0)
            return;
        // The end undoes step 0: element, hooks, track and flag bit. A skip takes the same way out
        // as a roll that played through.
        CloseWork(creditsWork);
        SoundBgmStopTrack(0, kStaffRollTrack, 60.0f);
        EventHooksRemove();
        gStaffRollHooks = false;
        GameFlags::ClearBits(kStaffRollWord, kStaffRollBit);
        BackToTitle();
        return;
    default:
        return;
    }
}

void cR000::Release()
{
    // The room can be left in the middle of the roll. The exchange clears the flag as it reads it,
    // so the hooks are removed once.
    if (std::exchange(gStaffRollHooks, false))
        EventHooksRemove();
    if (fadeId != 0)
        cFadeManager::Remove(fadeId);
    if (loadFadeId != 0)
        cFadeManager::Remove(loadFadeId);
    fadeId = loadFadeId = 0;
    TitleMenuClose();
    TitleMenuCloseSecondary();
    TitleOptionsClose();
    HudSystem::CloseMessageWindow2();
    SaveSlotScreenClose();
    for (unsigned id : kTitleLayouts)
        HudSystem::ReleaseWorkData(id);
    MessDataManager::Release(kSubscrKind, kSubscrFile);
    UiFlow::SetMode(0);
    RankingBoard::Close(rankingWork);
    CloseElement(startVariantScreen);
    CloseElement(difficultyScreen);
    CloseScreen(achievementList);
    CloseScreen(achievementDetail);
    CloseWork(creditsWork);
    // The pointer is still set when the room is left with a detail text showing; step 13 nulls it
    // after its own pop, so the text is not popped twice.
    if (achievementText != nullptr)
        cHudMessageStack::Pop();
    achievementText = nullptr;
    if (movie != 0)
        MovieStop(movie);
    movie = 0;
    HudSystem::CloseButtonGuide(0);
}
