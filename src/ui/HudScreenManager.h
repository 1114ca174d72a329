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
void SetSoloLayer(int layer);
void ClearSoloLayer();
int GetSoloLayer();

} // namespace HudScreenManager
