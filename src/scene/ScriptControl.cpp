// Scenario task waits, cut-scene event calls and script control: how a room
// script takes the player and the camera from the user and gives them back.

#include "scene/ScenarioManager.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "hw/app/GameFlags.h"
#include "hit/QueryRegistry.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"
#include "obj/cObjList.h"
#include "obj/cPlayerView.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/ItemInventory.h"
#include "scene/MainListWalk.h"
#include "scene/RoomIntro.h"
#include "scene/SceneEventCalls.h"
#include "scene/SceneUi.h"

#include <climits>

namespace ScenarioManager {
namespace {

// These two are indices of GameFlags words; the four masks below them are tested, set or cleared
// in one of those words.
constexpr int kSceneWord = 2;
constexpr int kPlayerWord = 6;
constexpr std::uint32_t kEventOtherKind = 0x400000;
constexpr std::uint32_t kGameOver = 0x8000000;
constexpr std::uint32_t kEventKindZero = 0x40000000;
constexpr std::uint32_t kScriptControl = 0x80000000;
constexpr std::uint32_t kPlayerHeld = 0x4000000;

// BeginScriptControl flags.
constexpr std::uint32_t kKeepHud = 0x400000;
constexpr std::uint32_t kKeepSlowState = 0x1000000;
constexpr std::uint32_t kKeepPendingQueries = 0x2000000;
constexpr std::uint32_t kKeepActionHook = 0x4000000;
constexpr std::uint32_t kKeepCamera = 0x800000;
constexpr std::uint32_t kHoldWord = 0x8000000;
constexpr std::uint32_t kNoReadyWait = 0x10000000;
constexpr std::uint32_t kDisablePlayerSide = 0x20000000;
constexpr std::uint32_t kKeepEnemies = 0x40000000;
constexpr std::uint32_t kKeepMoving = 0x80000000;
// EndScriptControl mode bit: the camera keeps its pose.
constexpr int kKeepCameraPose = 0x40000000;

constexpr std::uint32_t kPlayerSideKind = 0x10000;
constexpr std::uint32_t kEnemyKind = 0x20000;
constexpr std::uint32_t kScriptLockedObject = 0x30129;
constexpr std::uint32_t kKindMask = 0xFFFF0000;
constexpr int kScriptCameraMode = 2;
constexpr int kFollowCameraMode = 1;
constexpr float kCameraResetFrames = 60.0f;

// Disable (on) or Enable every main-list object that matches.
template <typename Match>
void SetDisabled(Match match, bool on)
{
    ForEachMainListObject([&match, on](cObj* o) {
        if (!match(o->objId))
            return;
        if (on)
            o->Disable();
        else
            o->Enable();
    });
}

// Only the upper 16 bits of an id are compared: 0x20129 masks to 0x20000 and counts as an enemy,
// whatever its lower half says.
void SetKindDisabled(std::uint32_t kind, bool on)
{
    SetDisabled([kind](std::uint32_t id) { return (id & kKindMask) == kind; }, on);
}

void SetIdDisabled(std::uint32_t objId, bool on)
{
    SetDisabled([objId](std::uint32_t id) { return id == objId; }, on);
}

bool EventPlaying(int kind)
{
    // Kind 0 has a bit of its own, while all other kinds share one. Kinds 1 and 2 therefore look
    // the same here.
    return GameFlags::Test(kSceneWord, kind != 0 ? kEventOtherKind : kEventKindZero);
}

} // namespace

int StartEvent(int kind, int number)
{
    return SceneEvent::Play(kind, number, 0);
}

// Makes the same call as StartEvent; the soft variant differs only in how PlaySoftEventAndWait
// tests for the end.
int StartSoftEvent(int kind, int number)
{
    return SceneEvent::Play(kind, number, 0);
}

// The bit is tested before the first Wait, so a kind whose bit is clear returns at once. The
// result is the player counter as read after the event has ended.
int WaitEvent(int kind)
{
    while (EventPlaying(kind))
        Wait(1);
    return SceneEvent::PlayerCounter();
}

int PlayEventAndWait(int kind, int number)
{
    StartEvent(kind, number);
    return WaitEvent(kind);
}

// Waits on this exact kind and number instead of the bit shared by the non-zero kinds, and returns
// 0 rather than the player counter.
int PlaySoftEventAndWait(int kind, int number)
{
    StartSoftEvent(kind, number);
    while (SceneEvent::IsPlaying(kind, number))
        Wait(1);
    return 0;
}

// An item number of -1 means nothing is pending. Writing -1 back after the effect keeps a second
// call from applying the same item again.
void ApplyPendingEventItem()
{
    const int item = GetPendingEventItem();
    if (item == -1)
        return;
    ItemApplyEffect(item);
    SetPendingEventItem(-1);
}

namespace {
cScriptControlRecord gControlRecord{};
} // namespace

const cScriptControlRecord& GetScriptControlRecord()
{
    return gControlRecord;
}

void SetScriptControlRecord(int a, int b, int c, int d)
{
    // The whole record is replaced, so its fifth value goes back to INT_MAX on each call.
    gControlRecord = cScriptControlRecord{{a, b, c, d, INT_MAX}};
}

int IsScriptControlHeld()
{
    return GameFlags::Test(kSceneWord, kScriptControl) ? 1 : 0;
}

// Most flags opt out of a step. With flags 0 the pending queries are cleared, the slow state
// ended, the player stopped, the enemies and the script-locked object disabled and the camera put
// in script mode. Disabling the player side and holding through scriptHold happen only on request.
// The player steps are skipped when there is no player view.
void BeginScriptControl(std::uint32_t flags)
{
    GameFlags::SetBits(kSceneWord, kScriptControl);
    GameFlags::SetBits(kPlayerWord, kPlayerHeld);
    if (SceneUi::MenuIsOpen())
        SceneUi::MenuClose();
    if (!(flags & kKeepPendingQueries))
        QueryRegistry::ClearPending();
    cPlayerView* player = MainPlayerView();
    if (player != nullptr)
        player->ResetPlayerState();
    if (!(flags & kKeepSlowState))
        gPlayerRecord.EndSlowState();
    if (player != nullptr && !(flags & kKeepActionHook))
        player->StopForScript();
    // kHoldWord wins over kKeepMoving: with both set, scriptHold is raised. In neither of those
    // two cases does StopPlayer run, so the HUD target is kept as well.
    if (flags & kHoldWord) {
        if (player != nullptr)
            player->scriptHold = 1;
    } else if (!(flags & kKeepMoving)) {
        StopPlayer();
    }
    if (flags & kDisablePlayerSide)
        SetKindDisabled(kPlayerSideKind, true);
    if (!(flags & kKeepEnemies))
        SetKindDisabled(kEnemyKind, true);
    // No flag skips this step. The id 0x30129 has kind 0x30000, so neither of the two kind sweeps
    // above reaches it.
    SetIdDisabled(kScriptLockedObject, true);
    if (!(flags & kKeepCamera))
        CameraManager::MainCamera().SetControlMode(kScriptCameraMode);
    if (flags & kKeepHud)
        SceneUi::HudSetOff(1);
}

// Waits until the player, if there is one, has hp above 0 and no menu is open. With kNoReadyWait
// it goes straight on, and an open menu is then closed by BeginScriptControl instead of being
// waited for.
void BeginScriptControlWhenReady(std::uint32_t flags)
{
    if (!(flags & kNoReadyWait))
        while ((gPlayer != nullptr && gPlayer->hp <= 0) || SceneUi::MenuIsOpen())
            Wait(1);
    BeginScriptControl(flags);
}

void EndScriptControl(int mode)
{
    // On game over nothing is handed back: the control bits stay raised, the objects stay disabled
    // and a pending item is not applied.
    if (GameFlags::Test(kSceneWord, kGameOver))
        return;
    // The flags given to BeginScriptControl are not remembered, so both kinds and the locked
    // object are enabled whether or not that call disabled them.
    SetKindDisabled(kPlayerSideKind, false);
    SetKindDisabled(kEnemyKind, false);
    SetIdDisabled(kScriptLockedObject, false);
    GameFlags::ClearBits(kSceneWord, kScriptControl);
    GameFlags::ClearBits(kPlayerWord, kPlayerHeld);
    if (cPlayerView* player = MainPlayerView())
        player->scriptHold = 0;
    cCamera& camera = CameraManager::MainCamera();
    camera.SyncFromView();
    camera.SyncAnglesFromView();
    // A negative mode leaves the control mode and any blend alone. kKeepCameraPose is bit 30, so a
    // mode carrying it is still positive: 0 follows the player with a 60-frame reset, 0x40000000
    // follows without the reset, and -1 skips the whole block.
    if (mode >= 0) {
        camera.SetControlMode(kFollowCameraMode);
        camera.EndBlend();
        if (!(mode & kKeepCameraPose))
            camera.Reset(kCameraResetFrames, 1);
    }
    camera.BindPlayer();
    camera.UpdateUpVector();
    SceneUi::HudSetOff(0);
    ApplyPendingEventItem();
}

// Raises the held bit and leaves it raised; EndScriptControl is what clears it here.
void HoldPlayer(int frames)
{
    GameFlags::SetBits(kPlayerWord, kPlayerHeld);
    if (cPlayerView* player = MainPlayerView())
        player->StopCommand(0);
    // The view is fetched anew on each pass because the player may be gone after a Wait. The loop
    // ends when the player has settled, has vanished or the frames are used up; with frames 0 the
    // stop command is given without waiting.
    for (int i = 0; i < frames && MainPlayerView() != nullptr && !MainPlayerView()->IsSettled(); ++i)
        Wait(1);
}

void StopPlayer()
{
    if (cPlayerView* player = MainPlayerView())
        player->StopCommand(0);
    SceneUi::HudSetTarget(nullptr);
}

// The placement holds angles: y is the yaw handed to the warp, while x and z count only when
// resetOrientation is set. The unnamed parameters have no effect.
void PlacePlayer(const D3DXVECTOR4& position, const D3DXVECTOR4& placement, int, int resetOrientation, int)
{
    cPlayerView* player = MainPlayerView();
    if (player == nullptr)
        return;
    if (resetOrientation) {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        gPlayer->SetRotationMatrix(identity);
        gPlayer->Angles() = D3DXVECTOR4(placement.x, 0.0f, placement.z, 1.0f);
    }
    // The player ends facing the placement's yaw.
    player->WarpToIdle(position, D3DXVECTOR4(0.0f, placement.y, 0.0f, 1.0f), 1, 0, 1, 0, 1);
}

void WarpPlayerToward(cObj* object, int a, int b)
{
    cPlayerView* player = MainPlayerView();
    if (player == nullptr || object == nullptr)
        return;
    player->WarpBetween(gPlayer->Position(), object->Position(), a, b, 0);
}

// Returns -1 both when there is no player and when nothing is held.
int GetPlayerHeldObjectId()
{
    const cPlayerView* player = MainPlayerView();
    const cObj* held = player != nullptr ? player->PeekHeldObject() : nullptr;
    return held != nullptr ? static_cast<int>(held->objId) : -1;
}

// The two requests are independent: (1, 0) only goes behind the player, (0, 30) only runs the
// timed reset, and (0, 0) does nothing.
void ResetCamera(int behindPlayer, float frames)
{
    cCamera& camera = CameraManager::MainCamera();
    if (behindPlayer)
        camera.ResetBehindPlayer(0);
    if (frames != 0.0f)
        camera.Reset(frames, 1);
}

void StartBattle(int set, int barrier, int barrierFlags)
{
    // A barrier of -1 starts the battle without one.
    if (barrier != -1)
        BattleBarrierOn(barrier, barrierFlags, 2, 0xFFFF);
    BattleBegin();
    EnableSet(set);
    SetSpawnsStopped(set, 1);
}

int WaitBattleEnd()
{
    while (!BattleIsOver())
        Wait(1);
    return 1;
}

void StartRoomIntro()
{
    RoomIntro::Start(nullptr, nullptr);
}

void StopRoomIntro()
{
    RoomIntro::Stop();
}

} // namespace ScenarioManager
