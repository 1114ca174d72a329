/*
 * Plays one movie in a script task until it ends or is skipped, then fades out and leaves the
 * gallery room.
 */
#include "room/cRa60.h"

#include "room/Gallery.h"
#include "scene/MovieFront.h"

void cRa60::Start()
{
    Gallery::Enter();
}

void cRa60::Update()
{
    if (ScenarioManager::IsScriptControlHeld() != 0)
        return;
    StartScript(&cRa60::MovieTask, 0, 0);
}

void cRa60::Release()
{
    // The handle is zero when no movie is held, so one already stopped by MovieTask is not stopped
    // again.
    if (movie != 0)
        MovieStop(movie);
    movie = 0;
    Gallery::Leave(0);
}

void cRa60::MovieTask(int)
{
    movie = Gallery::PlayMovie(kDanceMovie);
    while (MovieIsDone(movie) == 0 && Gallery::IsSkipRequested() == 0)
        ScenarioManager::Wait(1);
    Gallery::ClearMovie();
    Gallery::FadeOut();
    Gallery::WaitFade();
    if (movie != 0)
        MovieStop(movie);
    movie = 0;
    ScenarioManager::Wait(1);
    Gallery::Leave(1);
}
