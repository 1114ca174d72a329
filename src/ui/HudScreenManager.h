#pragma once
// The 2D screen manager as the UI facade drives it. Least form until the
// screens exist: it starts and ends, its frame steps do nothing, it opens
// no screen, and it keeps the solo layer it is given.

class cHudScreen;

namespace HudScreenManager {

constexpr int kMaxScreens = 64;

void Startup();
void Shutdown();
int IsStarted();
void Update();
void PurgeDead();
// Null: no screen classes yet.
cHudScreen* OpenScreen(unsigned screenId);
// The chapter screen 0x80900000 opened and kept (null while no screen
// opens; kept ones are forgotten at Shutdown).
constexpr unsigned kChapterScreen = 0x80900000u;
cHudScreen* OpenChapterHudScreen();
cHudScreen* ChapterHudScreen();
void SetSoloLayer(int layer);
void ClearSoloLayer();
int GetSoloLayer();

} // namespace HudScreenManager
