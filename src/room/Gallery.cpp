/*
 * Keeps one state record for the gallery rooms and wraps the engine services they share. Layouts
 * go through request, ready and release steps that walk the same ids, so the art set has to stay
 * the same from an art request to its release. A fade is held until it is removed, one at a time,
 * and the movie's handle sits in a GameFlags word that entering and leaving both clear.
 */
#include "room/Gallery.h"

#include "hw/app/GameFlags.h"
#include "hw/input/SkipInput.h"
#include "hw/input/cInputMapper.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "render/FadeManager.h"
#include "room/MenuRoomFades.h"
#include "room/SoundGalleryTable.h"
#include "scene/MovieByName.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "ui/element/HudWorkData.h"
#include "ui/layout/IdDataManager.h"

namespace {


// The art set's layouts: one each for sets 0-2, all three for set 3.
template <typename F>
void ForEachArtLayout(F f)
{
    // Set 1 calls f once, with 0xc0901000. A set outside 0 to 3 calls it for no layout.
    const int set = Gallery::State().artSet;
    for (int i = 0; i < 3; ++i)
        if (set == 3 || set == i)
            f(Gallery::kArtLayouts[i]);
}

int GalleryTriggered(std::uint32_t bit)
{
    // The masked bit is turned into 0 or 1, so a decide press answers 1 and not 0x10.
    return (gInputMapper.recordB.pressed & bit) != 0 ? 1 : 0;
}

void HeldFade(std::uint32_t from, std::uint32_t to)
{
    GalleryState& s = Gallery::State();
    // Only one fade id is kept, so the earlier fade has to go before its id is overwritten.
    if (s.fadeId != 0)
        cFadeManager::Remove(s.fadeId);
    // Over the gallery's screens, and kept at its end colour until removed.
    s.fadeId = cFadeManager::Set(0, from, to, Gallery::kFadeFrames, cFadeManager::kHold, 0, MenuRoomFades::kTable, -1);
}

} // namespace

namespace Gallery {

GalleryState& State()
{
    static GalleryState state;
    return state;
}

void Enter()
{
    if (gPlayer != nullptr)
        gPlayer->Disable();
    State().skipRequest = 0;
    GameFlags::Store(0, 0);
}

void Leave(int back)
{
    RemoveFade();
    State().skipRequest = 0;
    GameFlags::Store(0, 0);
    if (back == 1)
        SceneManager::RequestRoom(kMenuRoom, 0, 0);
}

void FadeOut()
{
    HeldFade(MenuRoomFades::kClear, MenuRoomFades::kBlack);
}

void FadeIn()
{
    HeldFade(MenuRoomFades::kBlack, MenuRoomFades::kClear);
}

int IsFading()
{
    const int id = State().fadeId;
    // A finished fade keeps its id and its end colour until RemoveFade, yet no longer counts as
    // fading.
    return id != 0 && cFadeManager::IsDone(id) == 0 ? 1 : 0;
}

void WaitFade()
{
    // The test comes first: with no fade, or a finished one, no frame is spent.
    while (IsFading() != 0)
        ScenarioManager::Wait(1);
}

void RemoveFade()
{
    if (State().fadeId != 0)
        cFadeManager::Remove(State().fadeId);
    State().fadeId = 0;
}

void RequestLayouts()
{
    for (int n : kLayouts)
        IdDataManager::Request(kLayoutKind, n);
}

int AreLayoutsReady()
{
    for (int n : kLayouts)
        if (IdDataManager::IsReady(kLayoutKind, n) == 0)
            return 0;
    return 1;
}

void ReleaseLayouts()
{
    for (int n : kLayouts)
        IdDataManager::Release(kLayoutKind, n);
}

int IsSpecialModelSet()
{
    return State().modelSet == 5 || State().modelSet == 6 ? 1 : 0;
}

int IsSkipRequested()
{
    return State().skipRequest == 1 || IsSkipInputTriggered() != 0 ? 1 : 0;
}

void RequestArtLayouts()
{
    ForEachArtLayout([](std::uint32_t id) { HudSystem::LoadWorkData(id); });
}

int AreArtLayoutsReady()
{
    // One unready layout clears the answer, so a set that names no layout counts as ready.
    int ready = 1;
    ForEachArtLayout([&](std::uint32_t id) {
        if (HudSystem::IsWorkDataReady(id) == 0)
            ready = 0;
    });
    return ready;
}

void ReleaseArtLayouts()
{
    ForEachArtLayout([](std::uint32_t id) { HudSystem::ReleaseWorkData(id); });
}

int TrackOfIndex(int index)
{
    return SoundGalleryTable::TrackOf(index);
}

std::uint32_t PlayMovie(const char* name)
{
    const std::uint32_t handle = MoviePlayNamed(name);
    GameFlags::Store(kMovieWord, handle);
    return handle;
}

std::uint32_t Movie()
{
    return GameFlags::Get(kMovieWord);
}

void ClearMovie()
{
    GameFlags::Store(kMovieWord, 0);
}

int IsDecidePressed()
{
    return GalleryTriggered(kDecideBit);
}

int IsCancelPressed()
{
    return GalleryTriggered(kCancelBit);
}

int IsModePressed()
{
    return GalleryTriggered(kModeBit);
}

int IsPagePrevPressed()
{
    return GalleryTriggered(kPagePrevBit);
}

int IsPageNextPressed()
{
    return GalleryTriggered(kPageNextBit);
}

int IsStopPressed()
{
    return GalleryTriggered(kStopBit);
}

} // namespace Gallery
