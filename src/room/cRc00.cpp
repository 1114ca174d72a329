/*
 * Runs the shooting gallery as a chain of scripts: Update starts the intro, the intro starts the
 * game, and the game either leaves at once or starts the tally, which leaves when the prizes are
 * done. The intro flag marks the chain as begun and keeps Update from starting it again. Game and
 * tally both advance the same gallery through StepGallery and read its phase to know when to move
 * on. The screen works belong to the room, and Release closes them after ending the gallery.
 */
#include "room/cRc00.h"

#include "event/EventHookTables.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "room/GalleryObjects.h"
#include "scene/ChapterRecords.h"
#include "ui/GalleryRoom.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "ui/FrontUi.h"
#include "ui/GalleryHud.h"
#include "ui/UiSystem.h"
#include "ui/element/HudFacade.h"
#include "ui/element/cHudWork.h"
#include "ui/layout/IdDataManager.h"

// The bonus game is the scene's shooting gallery, its HUD the gallery's.
namespace BonusGame = GalleryRoom;
namespace BonusHud = GalleryHud;

namespace {

constexpr int kC00Priority = 255;
constexpr int kC00GamePriority = 201;
constexpr int kC00AbortPriority = 254;
constexpr int kC00TallyPriority = 250;
constexpr int kC00TallyTrack = 165, kC00GameTrack = 164;
constexpr float kC00FadeRate = 0.1f;

const EventHooks kC00Hooks{nullptr, nullptr, cRc00::ShotsHook, nullptr};

// Takes the pointer by reference so it can be nulled after the release; a second call, or one for
// a work that was never created, does nothing.
void CloseC00(cHudWork*& work)
{
    if (work == nullptr)
        return;
    work->Close();
    HudSystem::ReleaseWork(work);
    work = nullptr;
}

int StepGallery()
{
    return BonusGame::Step(BonusGame::PadInput(), BonusGame::PadTrigger());
}

// The game ended without its prize tally (the player quit).
bool IsAborted()
{
    return BonusGame::Phase() != BonusGame::kPrizes;
}

} // namespace

const cGalleryHost* cRc00::host = &GalleryObjects::Host();

std::uint32_t cRc00::BonusState()
{
    // 3713 / 32 is 116, the word that starts at flag 3712.
    return gGameProgress.checkpoint.progressFlags[kIntroFlag / 32];
}

void cRc00::BeginLoad()
{
    for (int n : kLayouts)
        IdDataManager::Request(kLayoutKind, n);
}

int cRc00::IsReady()
{
    for (int n : kLayouts)
        if (IdDataManager::IsReady(kLayoutKind, n) == 0)
            return 0;
    return 1;
}

void cRc00::Start()
{
    ObjManager::Create(kTargetHolder, nullptr, -1);
    if (gGameProgress.chapter == kWarpChapter)
        if (cPlayerView* player = MainPlayerView())
            player->WarpToIdle(D3DXVECTOR4(0.0f, 4.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 0, 0, 1, 0, 0);
    screen = finishElement = nullptr;
    RegisterEventHooks(1, kRoom, 0, kC00Hooks);
    HwDebugPrint("[Rc00] bonus game: chapter %d, %d shots", gGameProgress.chapter,
                 ItemGetCount(kTokenItem) * kShotsPerToken);
}

void cRc00::Update()
{
    if (ScenarioManager::IsScriptControlHeld() != 0 || IsProgressFlagSet(kIntroFlag) != 0)
        return;
    StartScript(&cRc00::IntroTask, 0, 0);
}

void cRc00::Release()
{
    BonusGame::End();
    // A prize dialog left open goes with the game.
    HudSystem::CloseMessageWindow();
    for (int n : kLayouts)
        IdDataManager::Release(kLayoutKind, n);
    CloseC00(screen);
    CloseC00(finishElement);
    CloseC00(gameElement);
    UiFlow::SetMode(1);
    UnregisterEventHooks(kC00Hooks);
}

void cRc00::ShotsHook(int, float, int value)
{
    // Other values are ignored. With 5 tokens held the HUD gets 15 shots.
    if (value == 1)
        BonusHud::SetShots(ItemGetCount(kTokenItem) * kShotsPerToken);
}

int cRc00::NextChapterNumber(int c)
{
    return NextChapter(c);
}

void cRc00::Leave()
{
    const int chapter = gGameProgress.chapter;
    if (chapter == kLastChapter)
        SceneManager::RequestRoomA10(kLastChapter);
    else
        SceneManager::RequestChapterMap(NextChapterNumber(chapter));
}

// Creates the element on the first call and afterwards only changes its priority. A failed
// creation leaves it null and is tried again on the next call.
void cRc00::ShowFinish(int priority)
{
    if (finishElement == nullptr)
        finishElement = HudSystem::CreateWork(kFinishElement, kC00Priority);
    if (finishElement != nullptr)
        finishElement->SetPriority(priority);
}

void cRc00::IntroTask(int)
{
    // Set before the first wait, so that Update finds it while the intro event is still playing.
    SetProgressFlag(kIntroFlag);
    gameElement = HudSystem::CreateWork(kGameElement, kC00Priority);
    if (gameElement != nullptr)
        gameElement->SetPriority(kC00GamePriority);
    BonusHud::State().counterOpen = true;
    ScenarioManager::PlayEventAndWait(1, 0);
    StartScript(&cRc00::GameTask, 0, 0);
}

void cRc00::GameTask(int)
{
    SetProgressFlag(kGameFlag);
    BonusGame::Start(host);
    while (StepGallery() == BonusGame::kPlaying)
        ScenarioManager::Wait(1);
    // The loop ends on any phase other than playing. Only the prize phase leads to the tally; the
    // rest count as quitting and leave without it.
    if (IsAborted()) {
        ShowFinish(kC00AbortPriority);
        ScenarioManager::Wait(60);
        BonusHud::CloseCounter();
        ScenarioManager::Wait(5);
        Leave();
        return;
    }
    StartScript(&cRc00::TallyTask, 0, 0);
}

void cRc00::TallyTask(int)
{
    SoundBgmPlay(0, kC00TallyTrack, 16);
    SoundBgmStopTrack(0, kC00GameTrack, 20.0f);
    SoundBgmPlay(0, kC00TallyTrack, 4);
    BonusHud::CloseCounter();
    // The prize menu is a later phase of the same game, so it needs the same stepping to react to
    // the pad and to end.
    while (StepGallery() == BonusGame::kPrizes)
        ScenarioManager::Wait(1);
    ShowFinish(kC00TallyPriority);
    ScenarioManager::Wait(60);
    BonusHud::CloseCounter();
    BonusHud::FadeOutMain(kC00FadeRate);
    ScenarioManager::Wait(8);
    Leave();
}
