/*
 * Runs the game-over flow as a numbered state machine over one static record. GameOverBegin starts
 * it at state 1 and GameOverUpdate steps it while the running flag is set; states 2 and 9 wait
 * until a call such as GameOverEnterRoom or GameOverResolve moves them on. The usual path is 1 to
 * 5, then 6 and 7 for a restart or 8, 9 and 10 for a quit. Step and the Continue functions share
 * the three screen slots, where null means closed or not created.
 */
#include "scene/GameOver.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "hw/app/GameFlags.h"
#include "scene/Checkpoint.h"
#include "scene/EndingMode.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "sound/bgm/BgmManager.h"
#include "scene/SceneHudCalls.h"

using namespace GameOver;

namespace {

constexpr int kSceneWord = 2;
constexpr std::uint32_t kRunning = 0x8000000;
constexpr std::uint32_t kDeathCameraScene = 0x20000000;
constexpr int kOptionWord = 14;
constexpr std::uint32_t kDeathCameraActive = 0x10000000;

constexpr unsigned kDisplayHud = 0x250;
constexpr int kDisplayLayer = 240;
constexpr int kDisplayFrames = 60;
constexpr int kRoomWaitFrames = 120;
constexpr int kBgmStopFrames = 120;

// The continue flow's screens: HUD id and layer.
enum eScreen : int { kContinue, kItem, kQuit, kScreenCount };
constexpr unsigned kScreenIds[kScreenCount] = {0x50400000u, 97, 9};
constexpr int kScreenLayers[kScreenCount] = {230, 255, 255};

constexpr float kDegrees = 0.017453292f;
// In radians, while the yaw below is in degrees and is converted in DeathCameraPlace.
constexpr float kDeathPitch = -0.38397244f;
constexpr float kDeathYaw = -154.0f;

// The choice is 0 until a decision, then 1 for a restart or 2 for a quit. The kind is handed to
// the game-over room with the room request.
struct cRecord {
    int state = 0;
    int step = 0;
    int counter = 0;
    int kind = 0;
    bool decided = false;
    int choice = 0;
    cHudWork* display = nullptr;
    cHudWork* screens[kScreenCount] = {};
    cDeathCamera camera;
};

cRecord gRecord;
// Lives outside the record, so ClearRun and the resets leave it alone.
int gSavedDifficulty = -1;

void CloseDisplay()
{
    // The pointer is dropped after the release, so a second close does nothing.
    if (gRecord.display != nullptr) {
        SceneHud::CloseWork(gRecord.display);
        SceneHud::ReleaseWork(gRecord.display);
        gRecord.display = nullptr;
    }
}

// Once: an open screen stays as it is.
void OpenScreen(eScreen screen, int argument = 0)
{
    cHudWork*& work = gRecord.screens[screen];
    if (work != nullptr)
        return;
    // A failed create leaves the slot null, and the flow goes on without that screen.
    work = SceneHud::CreateWork(kScreenIds[screen], kScreenLayers[screen]);
    if (work != nullptr && screen == kItem && argument != 0)
        SceneHud::ContinueScreenArgument(work, argument);
}

void CloseScreen(eScreen screen)
{
    cHudWork*& work = gRecord.screens[screen];
    if (work == nullptr)
        return;
    SceneHud::CloseWork(work);
    SceneHud::ReleaseWork(work);
    work = nullptr;
}

void CloseScreens()
{
    CloseScreen(kContinue);
    CloseScreen(kItem);
    CloseScreen(kQuit);
}

int ScreenWord(eScreen screen, int word)
{
    return SceneHud::ContinueScreenWord(gRecord.screens[screen], word);
}

void ClearRun()
{
    gRecord.decided = false;
    gRecord.choice = 0;
    gRecord.counter = 0;
    CloseDisplay();
    CloseScreens();
}

} // namespace

void DeathCameraPlace()
{
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return;
    const D3DXVECTOR4 target(0.0f, gRecord.camera.height, 0.0f, 1.0f);
    const D3DXVECTOR4 angles(kDeathPitch, gRecord.camera.yaw * kDegrees, 0.0f, 0.0f);
    camera->PlaceEyeFromAngles(target, angles, gRecord.camera.distance, nullptr);
}

namespace {

void Step()
{
    cRecord& r = gRecord;
    switch (r.state) {
    case 1:
        if (r.step == 0) {
            r.display = SceneHud::CreateWork(kDisplayHud, kDisplayLayer);
            if (r.display != nullptr)
                SceneHud::PlayAll(r.display, 1);
            SoundFadeMasters(0.0f, kDisplayFrames, kSoundRampFromCurrent);
            r.step = 1;
            r.counter = 0;
        } else if (++r.counter >= kDisplayFrames) {
            SceneManager::RequestRoom(kGameOverRoom, -1, r.kind);
            r.state = 2;
        }
        break;
    case 3:
        if (r.step == 0) {
            r.counter = 0;
            r.step = 1;
        } else if (++r.counter >= kRoomWaitFrames) {
            r.state = 4;
        }
        break;
    case 4:
        // In the last chapter's last room no continue is offered: quit is preset and the continue
        // screen is skipped.
        if (SceneManager::GetChapter() == kLastChapter && SceneManager::GetLastRoom() == kLastRoom) {
            r.choice = 2;
            r.decided = true;
            r.state = 8;
        } else {
            r.choice = 0;
            r.decided = false;
            OpenScreen(kContinue);
            r.state = 5;
        }
        break;
    case 5: {
        if (!ContinueDecided())
            break;
        // Read before CloseScreens, since without screens ContinueChoice answers 1, which means
        // quit here. The screen's numbers differ from the record's: 0 and 2 become 1, restart,
        // where 2 also costs one revival item, and the rest become 2, quit.
        const int screen = ContinueChoice();
        if (screen == 2) {
            ItemRemove(kRevivalItem, 1);
            r.choice = 1;
        } else {
            r.choice = screen == 0 ? 1 : 2;
        }
        r.decided = true;
        CloseScreens();
        r.state = r.choice == 1 ? 6 : 8;
        break;
    }
    // Holds the restart back one pass, in which GameOverIsDecided already answers 1;
    // GameOverResolve may also jump straight to 7.
    case 6:
        r.state = 7;
        break;
    case 7:
        CloseScreens();
        GameFlags::ClearBits(kOptionWord, kDeathCameraActive);
        SceneManager::RequestResumeA();
        // State 0 ends the work of Step, but the running flag stays set until GameOverClearFlags,
        // so GameOverIsIdle still answers 0.
        r.state = 0;
        break;
    case 8:
        OpenScreen(kQuit);
        r.state = 9;
        break;
    case 10:
        CloseScreen(kQuit);
        GameFlags::ClearBits(kOptionWord, kDeathCameraActive);
        gGameProgress.bonusA = 0;
        gGameProgress.bonusB = 0;
        SceneManager::RequestRoomA10(SceneManager::GetChapter());
        r.state = 0;
        break;
    default: // 0, 2 and 9 wait; others do nothing
        break;
    }
}

} // namespace

void StartGameOver(int kind)
{
    if (IsSpecialGameMode())
        SpecialModeOnDeath();
    else
        GameOverBegin(kind);
}

void GameOverBegin(int kind)
{
    if (GameFlags::Test(kSceneWord, kRunning))
        return;
    // The saved difficulty goes back once, before the snapshot is written; -1 then marks it as
    // used.
    if (gSavedDifficulty != -1) {
        cGameProgress::SetDifficulty(gSavedDifficulty);
        gSavedDifficulty = -1;
    }
    WriteProgressSnapshot();
    GameFlags::SetBits(kSceneWord, kRunning);
    // Only kind 0 is replaced by 2 while the variant swap is active; kind 1 stays 1.
    gRecord.kind = kind == 0 && gGameProgress.variantSwapActive != 0 ? 2 : kind;
    ClearRun();
    BgmManager::Stop(BgmSelect::kAll, static_cast<float>(kBgmStopFrames));
    gRecord.state = 1;
    gRecord.step = 0;
}

void GameOverEnterRoom()
{
    // Set again because GameOverClearFlags drops both the flag and the state when a scene is left.
    // The kind is not touched there, so the room can still ask for it.
    GameFlags::SetBits(kSceneWord, kRunning);
    gRecord.state = 3;
    gRecord.step = 0;
}

int GameOverUpdate()
{
    if (!GameFlags::Test(kSceneWord, kRunning))
        return 0;
    Step();
    return 1;
}

void GameOverResolve()
{
    // Acts on the choice alone, whatever the present state; choice 0 changes nothing.
    if (gRecord.choice == 1)
        gRecord.state = 7;
    else if (gRecord.choice == 2)
        gRecord.state = 10;
}

int GameOverIsIdle()
{
    return GameFlags::Test(kSceneWord, kRunning) ? 0 : 1;
}

int GameOverIsDecided()
{
    return gRecord.decided ? 1 : 0;
}

int GameOverIsQuit()
{
    return gRecord.decided && gRecord.choice == 2 ? 1 : 0;
}

void GameOverReset()
{
    ClearRun();
    gRecord.kind = 0;
    gRecord.state = 0;
    gRecord.step = 0;
}

void GameOverClearFlags()
{
    GameFlags::ClearBits(kOptionWord, kDeathCameraActive);
    GameFlags::ClearBits(kSceneWord, kDeathCameraScene | kRunning);
    ClearRun();
    gRecord.state = 0;
    gRecord.step = 0;
}

void GameOverSetState(int state, int step)
{
    gRecord.state = state;
    gRecord.step = step;
}

int GameOverState()
{
    return gRecord.state;
}

int GameOverKind()
{
    return gRecord.kind;
}

int GameOverChoice()
{
    return gRecord.choice;
}

void GameOverSaveDifficulty(int difficulty)
{
    gSavedDifficulty = difficulty;
}

void DeathCameraStart(int kind)
{
    GameFlags::SetBits(kSceneWord, kDeathCameraScene);
    GameFlags::SetBits(kOptionWord, kDeathCameraActive);
    // Kind 1 gets a lower and closer orbit than the other kinds.
    gRecord.camera.height = kind == 1 ? 0.2f : 0.5f;
    gRecord.camera.distance = kind == 1 ? 1.2f : 2.6f;
    gRecord.camera.yaw = kDeathYaw;
    gRecord.camera.speed = 0.0f;
    DeathCameraPlace();
}

void DeathCameraUpdate()
{
    // The yaw takes the speed before it grows, so the first update does not turn. At 0.001 more
    // per update the cap of 0.2 degrees is reached after about 200 updates, and a full turn then
    // takes about 1800.
    gRecord.camera.yaw += gRecord.camera.speed;
    if (gRecord.camera.speed < kDeathCameraSpeedCap)
        gRecord.camera.speed += kDeathCameraSpeedStep;
    DeathCameraPlace();
}

const cDeathCamera& DeathCamera()
{
    return gRecord.camera;
}

// A screen that could not be made is skipped: the continue screen counts as
// decided (nothing else would answer) and its choice falls to 1, quit.
int ContinueDecided()
{
    if (gRecord.screens[kItem] != nullptr) {
        const int finished = ScreenWord(kItem, SceneHud::kContinueFinished);
        // Choice 1 on the item screen backs out: that screen closes, and the continue screen,
        // opened if need be, has to decide.
        if (finished != 0 && ScreenWord(kItem, SceneHud::kContinueChoice) == 1) {
            CloseScreen(kItem);
            OpenScreen(kContinue);
            return 0;
        }
        return finished;
    }
    if (gRecord.screens[kContinue] == nullptr)
        return 1;
    return ScreenWord(kContinue, SceneHud::kContinueDecided);
}

int ContinueChoice()
{
    if (gRecord.screens[kItem] != nullptr)
        return ScreenWord(kItem, SceneHud::kContinueChoice);
    if (gRecord.screens[kContinue] != nullptr)
        return ScreenWord(kContinue, SceneHud::kContinueChoice);
    return 1;
}

int ContinueFinished()
{
    if (gRecord.screens[kQuit] == nullptr)
        return 1;
    // A negative word means the screen has run out; 0 or more means it has not.
    return ScreenWord(kQuit, SceneHud::kContinueFinished) < 0 ? 1 : 0;
}

void OpenContinueItemScreen(int argument)
{
    OpenScreen(kItem, argument);
}

cHudWork* ContinueScreen(int screen)
{
    return screen >= 0 && screen < kScreenCount ? gRecord.screens[screen] : nullptr;
}
