/*
 * Plays the staff roll, as one stage or as the closing movie, depending on the room's entry value.
 * Start picks a single script task; the stage task hands over to StaffRoll, while the movie task
 * runs the whole ending in sequence up to the chapter's end. The static movie handle is shared by
 * that task, the event override callbacks and Release, with 0 meaning no movie.
 */
#include "room/cR5e0.h"

#include "event/EventSystem.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "scene/MovieByName.h"
#include "scene/MovieFront.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneManager.h"
#include "scene/StaffRoll.h"
#include "sound/SoundApi.h"
#include "ui/StaffRollScreens.h"

std::uint32_t cR5e0::StaffRollMovie = 0;

namespace {

constexpr std::int32_t kE0MusicSelector = 1;
// The credits music is not held by the movie's pause.
constexpr std::uint32_t kE0MusicValue = 1024;

// Blocks the calling script task until the part has finished, so it must be called from inside a
// task.
void E0WaitPart(cUiStandIn* screen, int part)
{
    StaffRollEndScreen::PlayPart(screen, part);
    while (StaffRollEndScreen::IsPartDone(screen) == 0)
        ScenarioManager::Wait(1);
}

} // namespace

void cR5e0::BeginLoad()
{
    StaffRollCredits::RequestLayouts();
}

int cR5e0::IsReady()
{
    return StaffRollCredits::IsReady();
}

void cR5e0::Start()
{
    StaffRollMovie = 0;
    const int value = SceneManager::GetEntryValue();
    HwDebugPrint("[R5e0] entry value %d", value);
    if (value >= 0 && value < kMovieEntry)
        StartScriptTask(&cR5e0::StageTask, value);
    else if (value == kMovieEntry)
        StartScriptTask(&cR5e0::MovieTask, 0);
}

void cR5e0::Release()
{
    // Covers leaving the room while MovieTask is still waiting on the movie; clearing the handle
    // keeps it from being stopped again later.
    if (StaffRollMovie != 0) {
        ::MovieStop(StaffRollMovie);
        StaffRollMovie = 0;
    }
}

void cR5e0::StageTask(int value)
{
    if (gPlayer != nullptr)
        gPlayer->Disable();
    StaffRoll::StartStage(value);
}

void cR5e0::MoviePause(int flag)
{
    MovieSetPaused(StaffRollMovie, flag);
}

int cR5e0::MovieCanSkip()
{
    return 1;
}

void cR5e0::MovieStop()
{
    // The handle is kept here, because MovieTask is still polling it and clears it itself after
    // its loop.
    if (StaffRollMovie != 0)
        ::MovieStop(StaffRollMovie);
}

void cR5e0::MovieTask(int)
{
    ScriptBeginControl(0);
    if (gPlayer != nullptr)
        gPlayer->Disable();
    SoundBgmSetValueBySelector(kE0MusicSelector, kE0MusicValue);
    SoundBgmStop(kE0MusicSelector, kMusicStop);
    SetEventOverride(&cR5e0::MoviePause, &cR5e0::MovieCanSkip, &cR5e0::MovieStop);
    // A movie that cannot start gives 0, which counts as done.
    StaffRollMovie = MoviePlayNamed(kCreditsMovie);
    HwDebugPrint("[R5e0] credits movie: handle %u", StaffRollMovie);
    while (MovieIsDone(StaffRollMovie) == 0)
        ScenarioManager::Wait(1);
    if (StaffRollMovie != 0)
        ::MovieStop(StaffRollMovie);
    StaffRollMovie = 0;
    // The override is removed only after the handle is 0, so the callbacks stay in place for the
    // whole life of the movie.
    ClearEventOverride();
    cUiStandIn* screen = StaffRollEndScreen::Open();
    while (StaffRollEndScreen::IsReady(screen) == 0)
        ScenarioManager::Wait(1);
    // Part 2 comes before part 1, and each is played to its end before the next step.
    E0WaitPart(screen, 2);
    E0WaitPart(screen, 1);
    ScenarioManager::Wait(kEndWait);
    StaffRollEndScreen::Close(screen);
    HwDebugPrint("[R5e0] end screen closed");
    StaffRoll::End();
    SceneManager::RequestChapterEnd();
}
