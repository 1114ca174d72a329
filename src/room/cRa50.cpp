/*
 * Shows the art viewer for the art set held in the gallery state and plays that set's music. Start
 * creates the viewer and begins the fade in, then Update hands over to ArtTask, which updates the
 * viewer until it is done. The task fades out, closes the viewer, releases the art layouts and
 * leaves the gallery room.
 */
#include "room/cRa50.h"

#include "room/Gallery.h"
#include "sound/SoundApi.h"
#include "ui/GalleryScreens.h"

namespace {
constexpr int kA50FirstTrack = 215;
} // namespace

int cRa50::TrackOfArtSet(int set)
{
    // Set 2 gives track 217; a set out of range falls back to the first track, 215.
    return kA50FirstTrack + (set >= 0 && set < Gallery::kArtSets ? set : 0);
}

void cRa50::BeginLoad()
{
    Gallery::RequestLayouts();
    Gallery::RequestArtLayouts();
}

int cRa50::IsReady()
{
    return Gallery::AreLayoutsReady() != 0 && Gallery::AreArtLayoutsReady() != 0 ? 1 : 0;
}

void cRa50::Start()
{
    Gallery::Enter();
    viewer = ArtViewer::Create();
    // One update before the fade in, so the viewer has been run once when the picture opens.
    ArtViewer::Update(viewer);
    Gallery::FadeIn();
}

void cRa50::Update()
{
    if (ScenarioManager::IsScriptControlHeld() != 0)
        return;
    StartScript(&cRa50::ArtTask, 0, 0);
}

void cRa50::Release()
{
    ArtViewer::Close(viewer);
    Gallery::ReleaseLayouts();
    GalleryState& state = Gallery::State();
    if (state.returnItem == 0)
        state.returnItem = kReturnItem;
    Gallery::Leave(0);
}

void cRa50::ArtTask(int)
{
    const std::uint32_t music = SoundBgmPlay(0, TrackOfArtSet(Gallery::State().artSet), 0);
    Gallery::WaitFade();
    Gallery::RemoveFade();
    while (ArtViewer::IsDone(viewer) == 0) {
        ArtViewer::Update(viewer);
        // Asked again after the update, so the frame that finishes the viewer goes on to the fade
        // without another wait.
        if (ArtViewer::IsDone(viewer) == 0)
            ScenarioManager::Wait(1);
    }
    Gallery::FadeOut();
    SoundBgmStopOthers(static_cast<std::int32_t>(music), kMusicStop);
    Gallery::WaitFade();
    ArtViewer::Close(viewer);
    ScenarioManager::Wait(1);
    // The art layouts go after the viewer is closed and a frame has passed.
    Gallery::ReleaseArtLayouts();
    ScenarioManager::Wait(1);
    Gallery::Leave(1);
}
