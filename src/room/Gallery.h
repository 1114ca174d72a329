#pragma once
// The gallery rooms' shared state and the services the viewer rooms call:
// entering and leaving, the held gallery fade, the gallery and art layouts,
// the movie they play, the menu inputs and the sound gallery's tracks.

#include <cstdint>

struct GalleryState {
    std::int32_t returnItem = 0;
    std::int32_t artSet = 0;
    std::int32_t modelSet = 0;
    // The view the model viewer stands first (a developer start; 0 the
    // default).
    std::int32_t firstView = 0;
    std::int32_t fadeId = 0;
    std::int32_t skipRequest = 0;
};

namespace Gallery {

constexpr int kMenuRoom = 0xa70;
constexpr int kLayoutKind = 6;
constexpr int kLayouts[2] = {0x900, 0x901};
constexpr int kFadeFrames = 60;
// The movie handle lives in this GameFlags word.
constexpr int kMovieWord = 0;
constexpr std::uint32_t kArtLayouts[3] = {0xc0900000u, 0xc0901000u, 0xc0902000u};
constexpr int kArtSets = 4;
// Menu trigger bits.
constexpr std::uint32_t kDecideBit = 0x10, kCancelBit = 0x20, kStopBit = 0x40, kModeBit = 0x80;
constexpr std::uint32_t kPagePrevBit = 0x400, kPageNextBit = 0x2000;

GalleryState& State();
// The player disabled; the skip request and the movie word cleared.
void Enter();
// The held fade removed, skip request and movie word cleared; with back 1
// the gallery menu requested.
void Leave(int back);
void FadeOut();
void FadeIn();
int IsFading();
// From a scenario task: a frame at a time while the held fade runs.
void WaitFade();
void RemoveFade();
void RequestLayouts();
int AreLayoutsReady();
void ReleaseLayouts();
// Model sets 5 and 6.
int IsSpecialModelSet();
// The skip request word is 1 or the skip input went down this frame.
int IsSkipRequested();
// The art set's layouts (set 3: all three).
void RequestArtLayouts();
int AreArtLayoutsReady();
void ReleaseArtLayouts();
// The sound gallery's track of a list index, -1 when no row has it.
int TrackOfIndex(int index);
// The movie of the name through the movie table (0 when it cannot start),
// kept in the movie word; MovieIsDone answers 1 for 0.
std::uint32_t PlayMovie(const char* name);
std::uint32_t Movie();
void ClearMovie();
int IsDecidePressed();
int IsCancelPressed();
int IsModePressed();
int IsPagePrevPressed();
int IsPageNextPressed();
int IsStopPressed();

} // namespace Gallery
