/*
 * Runs the gallery menu as two script tasks in a row. FirstTask plays the extra movie if no return
 * item is set, opens the menu and starts MenuTask, which waits for a choice and requests the
 * matching room. The chosen set travels to the next room through the shared gallery state.
 */
#include "room/cRa70.h"

#include "hw/debug/HwDebug.h"
#include "room/Gallery.h"
#include "scene/MovieFront.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "ui/GalleryScreens.h"

namespace {

void StopMenuTrack()
{
    SoundBgmStopTrack(0, cRa70::kMenuTrack, cRa70::kMenuTrackStop);
    HwDebugPrint("[Ra70] track %d stopped over %d frames", cRa70::kMenuTrack,
                 static_cast<int>(cRa70::kMenuTrackStop));
}

} // namespace

cRa70::cTarget cRa70::TargetOf(int code)
{
    if (code >= 1 && code <= 4)
        return {kArtRoom, 0};
    if (code >= 5 && code <= 12)
        return {kModelRoom, 0};
    if (code == 13)
        return {kSoundRoom, 0};
    if (code == 14)
        return {kDanceRoom, 0};
    // Any other code, 0 included, asks for room 0 with value 1.
    return {0, 1};
}

void cRa70::BeginLoad()
{
    Gallery::RequestLayouts();
}

int cRa70::IsReady()
{
    return Gallery::AreLayoutsReady();
}

void cRa70::Start()
{
    Gallery::Enter();
    extraMovie = 0;
}

void cRa70::Update()
{
    if (ScenarioManager::IsScriptControlHeld() != 0)
        return;
    StartScript(&cRa70::FirstTask, 0, 0);
}

void cRa70::Release()
{
    GalleryMenu::Close(menu);
    if (extraMovie != 0)
        MovieStop(extraMovie);
    extraMovie = 0;
    Gallery::ReleaseLayouts();
    Gallery::Leave(0);
}

void cRa70::FirstTask(int)
{
    GalleryState& state = Gallery::State();
    // The viewer rooms leave a nonzero item behind, so coming back from them skips the movie and
    // opens the menu on that item.
    if (state.returnItem == 0) {
        // A movie that cannot start (handle 0) counts as done at once.
        extraMovie = Gallery::PlayMovie(kExtraMovie);
        HwDebugPrint("[Ra70] extra movie: handle %u", extraMovie);
        while (MovieIsDone(extraMovie) == 0 && Gallery::IsSkipRequested() == 0)
            ScenarioManager::Wait(1);
        Gallery::ClearMovie();
        Gallery::FadeOut();
        Gallery::WaitFade();
        if (extraMovie != 0)
            MovieStop(extraMovie);
        // Cleared after the stop so that Release does not stop the movie a second time.
        extraMovie = 0;
    }
    menu = GalleryMenu::Open(state.returnItem);
    Gallery::RemoveFade();
    // Control is held across the change of task, which keeps Update from starting FirstTask again.
    ScenarioManager::BeginScriptControl(0);
    StartScriptTask(&cRa70::MenuTask, 0);
}

void cRa70::MenuTask(int)
{
    ScenarioManager::Wait(1);
    Gallery::FadeIn();
    SoundBgmPlay(0, kMenuTrack, 0);
    // The menu is updated during the fade, but its result is ignored; a choice counts from the
    // loop below on.
    while (Gallery::IsFading() != 0) {
        GalleryMenu::Update(menu, 0);
        ScenarioManager::Wait(1);
    }
    Gallery::RemoveFade();
    // Without the menu no code can be decided: the title.
    while (menu != nullptr && GalleryMenu::Update(menu, 1) == 0)
        ScenarioManager::Wait(1);
    const int code = GalleryMenu::GetChoice(menu);
    HwDebugPrint("[Ra70] code %d", code);
    // The dance movie is the one choice that stops the menu music here; for the others this task
    // leaves it playing.
    if (code == 14)
        StopMenuTrack();
    Gallery::FadeOut();
    Gallery::WaitFade();
    ScenarioManager::Wait(kLeaveWait);
    GalleryState& state = Gallery::State();
    // Sets count from 0: code 3 stores art set 2 and code 7 stores model set 2. They are stored
    // before the room is requested because the next room reads them.
    if (code >= 1 && code <= 4)
        state.artSet = code - 1;
    else if (code >= 5 && code <= 12)
        state.modelSet = code - 5;
    else if (code == 14)
        StopMenuTrack();
    const cTarget target = TargetOf(code);
    SceneManager::RequestRoom(target.room, 0, target.value);
    GalleryMenu::Close(menu);
}
