#pragma once
// Owns every open screen: makes it by its screen id from the screen table
// on its own heap, loads its timeline, updates the open screens once a
// frame in opening order (layer 72 always, others unless hidden in the
// display mode or filtered out by the update layer) and deletes the
// screens whose end was requested. At most 64 screens are open.

#include <cstdint>

class cHudScreen;

namespace HudScreenManager {

constexpr int kMaxScreens = 64;
constexpr int kAlwaysLayer = 72;

void Startup();
void Shutdown();
int IsStarted();
// The screen, or null: 64 open, no room on the heap, a row without a
// timeline, a missing or refused timeline.
cHudScreen* OpenScreen(std::uint32_t screenId);
void Update();
void DeleteEnded();
void SetUpdateLayer(int layer);
void ClearUpdateLayer();
int GetUpdateLayer();

// The first open screen of the id whose end is not requested; null.
cHudScreen* FindScreen(std::uint32_t screenId);
int GetOpenCount();
// 1 while the screen is open and its end not requested: an owner's held
// pointer is tested with it before use (the screen may have been ended by
// a room release).
int IsOpen(const cHudScreen* screen);
// How many screens were freed since start-up (a held pointer needs a new
// look-up only when it changed).
std::uint32_t GetFreedCount();
// An owner's held screens checked: when a screen was freed since
// *seenFrees, each is looked up in the list and one freed or ended is
// dropped (never touched). The dropped count.
int DropEnded(cHudScreen** slots, int count, std::uint32_t* seenFrees);
// Every screen's end requested, then deleted.
void EndAll();

// The chapter screen: opened into the facade's tutorial slot (null when
// refused, logged) and found again by its id.
constexpr std::uint32_t kChapterScreen = 0x80900000u;
cHudScreen* OpenChapterHudScreen();
cHudScreen* ChapterHudScreen();

} // namespace HudScreenManager
