#pragma once
// The gallery rooms' shared state and the services the viewer rooms call:
// entering and leaving, the held gallery fade, the two gallery layouts.
// Least form: the gallery menu rooms fill in the rest.

#include <cstdint>

struct GalleryState {
    std::int32_t returnItem = 0;
    std::int32_t artSet = 0;
    std::int32_t modelSet = 0;
    std::int32_t fadeId = 0;
    std::int32_t skipRequest = 0;
};

namespace Gallery {

constexpr int kMenuRoom = 0xa70;
constexpr int kLayoutKind = 6;
constexpr int kLayouts[2] = {0x900, 0x901};
constexpr int kFadeFrames = 60;

GalleryState& State();
// The player disabled; the skip request and the movie word cleared.
void Enter();
// The held fade removed, skip request and movie word cleared; with back 1
// the gallery menu requested.
void Leave(int back);
void FadeOut();
void FadeIn();
int IsFading();
void RemoveFade();
void RequestLayouts();
int AreLayoutsReady();
void ReleaseLayouts();
// Model sets 5 and 6.
int IsSpecialModelSet();

} // namespace Gallery
