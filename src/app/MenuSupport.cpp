/*
 * Serves the menu screens with a black fade, confirm and cancel input, a movie handle, subscreen
 * data, the sound test's groups and the cockpit's HUD work. The state is held in file-level
 * variables, so there is one fade and one cockpit at a time. MenuLeave and MenuReleasePlayer both
 * clear the confirm latch and the movie word, but only MenuLeave also removes the fade.
 */
#include "app/MenuSupport.h"

#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "hw/input/cInputMapper.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/TargetManager.h"
#include "render/FadeManager.h"
#include "room/SoundGalleryTable.h"
#include "scene/SceneManager.h"
#include "sound/Sound.h"
#include "ui/UiSystem.h"
#include "ui/hud/cHudSlideCard.h"

std::int32_t gExtrasSelection = 0;
std::int32_t gViewMode = 0;
std::int32_t gLastExtrasChoice = 0;

namespace {

// GameTask::IsSpecialMode tests this same GameFlags word, so storing a movie handle makes it
// return 1 and clearing the word makes it return 0.
constexpr int kMovieWord = 0;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
constexpr std::uint32_t kClear = 0;
constexpr int kMenuFadeFrames = 60;
constexpr int kMenuFadeOrderingTable = 123;
constexpr int kSubscreenKind = 6;
constexpr int kSubscreenA = 0x900;
constexpr int kSubscreenB = 0x901;
constexpr unsigned kCockpitHudId = 0x10200000;
constexpr int kCockpitPriority = 255;
constexpr int kCockpitStopMode = 1;
constexpr std::uint32_t kCancelTrigger = 0x40;
constexpr std::uint32_t kConfirmBit = Hw::kPadA;
// The menu's cancel button; its five binding slots are the cancel keys.
constexpr int kCancelButton = 27;

// 0 means no fade is held.
int gFadeId = 0;
int gMenuConfirmed = 0;
cHudWork* gCockpit = nullptr;

void StartMenuFade(std::uint32_t from, std::uint32_t to)
{
    // The old fade goes first; once gFadeId is overwritten, nothing here could remove it any more.
    MenuFadeRelease();
    gFadeId = cFadeManager::Set(0, from, to, kMenuFadeFrames, 1, 0, kMenuFadeOrderingTable, -1);
}

void ClearMenuWords()
{
    gMenuConfirmed = 0;
    GameFlags::Store(kMovieWord, 0);
}

// The mapper's menu record: the source pad with the menu bits of the keys
// bound to the menu buttons.
std::uint32_t MenuTriggerWord()
{
    return gInputMapper.recordB.pressed;
}

bool IsConfirmHeld()
{
    return (gInputMapper.recordB.down & kConfirmBit) != 0;
}

// Mouse codes are tested on the mouse record, the others on the key state.
bool IsCancelKeyTriggered()
{
    return AnyBinding(kCancelButton, IsBindingPressed);
}

} // namespace

void MenuFadeRelease()
{
    if (gFadeId != 0)
        cFadeManager::Remove(gFadeId);
    // Clearing the id makes a second release do nothing.
    gFadeId = 0;
}

int MenuFadeIsRunning()
{
    // A finished fade no longer counts as running, though its id is held until it is released or
    // replaced.
    return gFadeId != 0 && !cFadeManager::IsDone(gFadeId);
}

void MenuFadeIn()
{
    StartMenuFade(kOpaqueBlack, kClear);
}

void MenuFadeOut()
{
    StartMenuFade(kClear, kOpaqueBlack);
}

int MenuIsConfirmHeld()
{
    // The latch set by MenuSetConfirmed keeps this true after the button is let go, until
    // ClearMenuWords runs.
    return gMenuConfirmed == 1 || IsConfirmHeld();
}

void MenuSetConfirmed()
{
    gMenuConfirmed = 1;
}

void MenuLeave(int flag)
{
    MenuFadeRelease();
    ClearMenuWords();
    // Only exactly 1 asks for the room change; any other flag just cleans up.
    if (flag == 1)
        SceneManager::RequestRoom(kMenuLeaveScene, 0, 0);
}

void MenuReleasePlayer()
{
    if (gPlayer != nullptr)
        gPlayer->Disable();
    ClearMenuWords();
}

int MenuMovieIsSet()
{
    return GameFlags::Get(kMovieWord) != 0;
}

void MenuMovieSet(std::uint32_t handle)
{
    GameFlags::Store(kMovieWord, handle);
}

void MenuMovieCall(int value)
{
    if (const std::uint32_t handle = GameFlags::Get(kMovieWord))
        MovieCall(handle, value);
}

int MenuSubscreenRequest()
{
    // Both results are stored before they are joined, so the second request is made even when the
    // first fails. Calling Request inside the && would skip it.
    const int a = IdDataManager::Request(kSubscreenKind, kSubscreenA);
    const int b = IdDataManager::Request(kSubscreenKind, kSubscreenB);
    return a && b;
}

void MenuSubscreenRelease()
{
    IdDataManager::Release(kSubscreenKind, kSubscreenA);
    IdDataManager::Release(kSubscreenKind, kSubscreenB);
}

int MenuSubscreenIsReady()
{
    return IdDataManager::IsReady(kSubscreenKind, kSubscreenA) && IdDataManager::IsReady(kSubscreenKind, kSubscreenB);
}

int IsViewMode(int mode)
{
    return gViewMode == mode;
}

int IsExtrasSpecialSelection()
{
    return gExtrasSelection == 5 || gExtrasSelection == 6;
}

void ExtrasStateReset()
{
    gExtrasSelection = 0;
    gViewMode = 0;
    gLastExtrasChoice = 0;
}

int MenuTriggerTest(int n)
{
    // Any one bit of a mask is enough: test 0 accepts 0x40000 or 0x8, while test 4 has only 0x400.
    static constexpr std::uint32_t kMasks[kMenuTriggerTests] = {0x40000 | 0x8, 0x80000 | 0x4, 0x10000 | 0x1,
                                                                0x20000 | 0x2, 0x400,         0x2000,
                                                                0x10,          0x20,          0x80};
    if (n < 0 || n >= kMenuTriggerTests)
        return 0;
    return (MenuTriggerWord() & kMasks[n]) != 0;
}

int MenuIsCancel()
{
    return IsCancelKeyTriggered() || (MenuTriggerWord() & kCancelTrigger) != 0;
}

namespace {

// Row counts of consecutive blocks in the gallery table. Their order and sizes must follow the
// table, as a wrong count shifts the start of every later group.
constexpr int kSoundTestGroupRows[kSoundTestGroups] = {24, 23, 15, 9, 23, 23, 10};

int SoundTestGroupIndex(int group)
{
    // A group out of range falls back to group 0, for the start and the count alike, so the two
    // stay in step.
    return group >= 1 && group < kSoundTestGroups ? group : 0;
}

} // namespace

const SoundGalleryRow* SoundTestGroup(int group)
{
    const int g = SoundTestGroupIndex(group);
    int first = 0;
    // Group 3 starts after 24 + 23 + 15 rows, at row 62, and has 9 rows.
    for (int i = 0; i < g; ++i)
        first += kSoundTestGroupRows[i];
    return SoundGalleryTable::Rows() + first;
}

int SoundTestGroupCount(int group)
{
    return kSoundTestGroupRows[SoundTestGroupIndex(group)];
}

int SoundTestFindTrack(int key)
{
    return SoundGalleryTable::TrackOf(key);
}

void TargetUpdateGlobal()
{
    TargetManager::Update();
}

int CockpitWorkCreate()
{
    // The result is 1 whatever CreateWork returned; the calls below test gCockpit themselves.
    gCockpit = HudSystem::CreateWork(kCockpitHudId, kCockpitPriority);
    return 1;
}

void CockpitWorkStop()
{
    if (gCockpit)
        gCockpit->PlayAll(kCockpitStopMode);
}

void CockpitWorkSlideOut()
{
    if (gCockpit)
        HudStartSlide(gCockpit);
}

void CockpitWorkClose()
{
    if (gCockpit)
        gCockpit->Close();
    // With the pointer cleared, a later stop, slide or second close does nothing.
    gCockpit = nullptr;
}
