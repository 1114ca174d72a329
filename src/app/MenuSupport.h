#pragma once
// Support functions of the menu rooms' scripts and HUD panels: a stored
// fade, a stored movie, the menu-confirmed flag, the extras-menu words, the
// menu trigger tests and a held cockpit element.

#include <cstdint>

void MenuFadeRelease();
int MenuFadeIsRunning();
void MenuFadeIn();
void MenuFadeOut();
int MenuIsConfirmHeld();
void MenuSetConfirmed();
void MenuLeave(int flag);
void MenuReleasePlayer();

int MenuMovieIsSet();
void MenuMovieSet(std::uint32_t handle);
void MenuMovieCall(int value);

int MenuSubscreenRequest();
void MenuSubscreenRelease();
int MenuSubscreenIsReady();

// Extras-menu words: the rooms and panels of the menus write them directly.
extern std::int32_t gExtrasSelection;
extern std::int32_t gViewMode;
extern std::int32_t gLastExtrasChoice;
int IsViewMode(int mode);
int IsExtrasSpecialSelection();
void ExtrasStateReset();

// Menu trigger test n (0 to 8) on the menu trigger word: (0x40000 or 0x8),
// (0x80000 or 0x4), (0x10000 or 0x1), (0x20000 or 0x2), 0x400, 0x2000, 0x10,
// 0x20, 0x80. Any other n gives 0.
constexpr int kMenuTriggerTests = 9;
int MenuTriggerTest(int n);
int MenuIsCancel();

// The sound test's track list: seven groups of 24, 23, 15, 9, 23, 23 and 10
// rows in list order. A group other than 1 to 6 is group 0.
struct SoundGalleryRow;
constexpr int kSoundTestGroups = 7;
const SoundGalleryRow* SoundTestGroup(int group);
int SoundTestGroupCount(int group);
// The music track of the row with the key number, -1 when none has it.
int SoundTestFindTrack(int key);

// One upkeep pass of the global target list (retired objects dropped).
void TargetUpdateGlobal();

int CockpitWorkCreate();
void CockpitWorkStop();
void CockpitWorkSlideOut();
void CockpitWorkClose();

// The scene the menu goes back to when it is left.
constexpr int kMenuLeaveScene = 2672;
