#pragma once
// The gallery room's browser: pages through the pictures of GalleryKind on
// the gallery panel (0x60900015), six a page in two rows of three, with an
// enlarged detail view and, for kind 3, a slideshow through all pictures.
// The room script calls Init and one Update when the room starts, then
// Update once a frame until IsExit, then Close.

#include <cstdint>

struct MenuHitTable;

// Pictures of the current GalleryKind.
int GalleryGetEntryCount();

namespace GalleryBrowser {

inline constexpr int kPerPage = 6, kColumns = 3, kCaptionFrames = 180, kSlideFrames = 360, kSlideshowKind = 3;
inline constexpr int kPriority = 255;

void Init();
// 1 when a panel was closed.
int Close();
void Update();
// A pointer hit-map entry; always taken.
int OnPointer(int entry);

int IsExit();
int IsDetail();
int IsCaption();
int GetPage();
int GetIndex();
int GetLastPage();
int GetEntryCount();
// The hit map published last frame (null before the first Update).
const MenuHitTable* GetPublishedMap();

} // namespace GalleryBrowser
