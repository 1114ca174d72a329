/*
 * Gives room scripts their vocabulary: placements, gates, flags, battles, events, fades and
 * messages. Most calls forward to the system concerned, with the room resolved or the room's own
 * id filled in. Those that wait do so through ScenarioManager::Wait or a call built on it, so they
 * belong on a scenario task. Script control is taken and given back in pairs, and PlayMessageEvent
 * hands the giving back to the task it starts. The gate query and the script message are the state
 * kept here.
 */
#include "scene/RoomScriptLibrary.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "render/FadeManager.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/CoreScreenEffect.h"
#include "scene/RoomAreaData.h"
#include "scene/RoomIntro.h"
#include "scene/RoomPlayerProbe.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "scene/ItemInventory.h"
#include "scene/MessageAreaManager.h"
#include "scene/SceneEventCalls.h"
#include "scene/SceneHudCalls.h"
#include "scene/ScenePlayerHooks.h"
#include "scene/cRoom.h"
#include "scene/SceneUi.h"

#include <cstring>

namespace {

constexpr int kFadeOrder = 123;
constexpr std::size_t kMessageChars = 256;

struct cScriptMessage {
    // One character more than is ever copied, so the text stays terminated.
    char text[kMessageChars + 1] = {};
    int frames = 0;
    int kind = 0;
};
cScriptMessage gMessage;

} // namespace

// ---- placements

cObj* cRoom::FindSetObject(std::uint32_t id, int number, int room) const
{
    return ObjSetFindObj(id, number, ResolveRoom(room));
}

cObj* cRoom::SpawnSetObjectAndWait(std::uint32_t id, int number, int room) const
{
    const int r = ResolveRoom(room);
    // A placement that does not exist would never yield an object and the loop below would not
    // end, so it is refused before anything is changed.
    if (!ObjSetExists(id, number, r))
        return nullptr;
    // The hold comes off before the first look, as the loop only polls. The room was resolved once
    // above, so every pass asks about the same one.
    ObjSetHold(id, number, 0, r);
    cObj* o = ObjSetFindObj(id, number, r);
    while (o == nullptr) {
        ScenarioManager::Wait(1);
        o = ObjSetFindObj(id, number, r);
    }
    return o;
}

cObj* cRoom::ForceSpawnSetObjectAndWait(std::uint32_t id, int number, int room) const
{
    // The force stays on after the object is returned. A script that wants it off again calls
    // SetPlacementForce with 0.
    ObjSetForceNear(id, number, 1, ResolveRoom(room));
    return SpawnSetObjectAndWait(id, number, room);
}

void cRoom::SetPlacementHold(std::uint32_t id, int number, int on, int room) const
{
    ObjSetHold(id, number, on, ResolveRoom(room));
}

void cRoom::SetPlacementHoldById(std::uint32_t id, int on, int room) const
{
    ObjSetHoldOfId(id, on, ResolveRoom(room));
}

void cRoom::SetPlacementHoldByNumber(int number, int on, int room) const
{
    ObjSetHoldWithNumber(number, on, ResolveRoom(room));
}

void cRoom::SetPlacementBlock(std::uint32_t id, int number, int on, int room) const
{
    ObjSetDisable(id, number, on, ResolveRoom(room));
}

void cRoom::SetPlacementBlockById(std::uint32_t id, int on, int room) const
{
    ObjSetDisableOfId(id, on, ResolveRoom(room));
}

void cRoom::SetPlacementBlockByNumber(int number, int on, int room) const
{
    ObjSetDisableWithNumber(number, on, ResolveRoom(room));
}

void cRoom::SetPlacementForce(std::uint32_t id, int number, int on, int room) const
{
    ObjSetForceNear(id, number, on, ResolveRoom(room));
}

void cRoom::SetPlacementForceById(std::uint32_t id, int on, int room) const
{
    ObjSetForceNearOfId(id, on, ResolveRoom(room));
}

void cRoom::SetPlacementForceByNumber(int number, int on, int room) const
{
    ObjSetForceNearWithNumber(number, on, ResolveRoom(room));
}

void cRoom::SetPlacementActive(std::uint32_t id, int number, int on, int room) const
{
    ObjSetSetActive(id, number, on, ResolveRoom(room));
}

void cRoom::SetPlacementPosition(std::uint32_t id, int number, const D3DXVECTOR4& position, int room) const
{
    ObjSetSetPosition(id, number, position, ResolveRoom(room));
}

void cRoom::SetPlacementPositionXYZ(std::uint32_t id, int number, float x, float y, float z, int room) const
{
    ObjSetSetPositionXyz(id, number, x, y, z, ResolveRoom(room));
}

void cRoom::ForEachPlacementObject(std::uint32_t id, int number, void (*function)(cObj*), int room) const
{
    // A null function makes the call do nothing.
    if (function != nullptr)
        ObjSetForEachMatch(id, number, function, ResolveRoom(room));
}

void cRoom::RunPlacementHooks(std::uint32_t id, int number, int room) const
{
    ObjSetRunRuleCallback(id, number, ResolveRoom(room));
}

void cRoom::ResetPlacementObjects(std::uint32_t id, int number, int room) const
{
    ObjSetResetObjects(id, number, ResolveRoom(room));
}

void cRoom::NotifyPlacementObjects(std::uint32_t id, int number, int room) const
{
    ObjSetNotifyObjects(id, number, ResolveRoom(room));
}

// ---- the player and the room's events

namespace RoomGate {

namespace {
// While no query is installed every gate counts as closed, so the gate functions below leave the
// player where it is.
OpenQuery gOpenQuery = nullptr;
} // namespace

void SetOpenQuery(OpenQuery query)
{
    gOpenQuery = query;
}

int IsOpen(cObj* gate)
{
    return gate != nullptr && gOpenQuery != nullptr && gOpenQuery(gate) != 0 ? 1 : 0;
}

} // namespace RoomGate

int cRoom::PlacePlayerAtGate(int entry, const D3DXVECTOR4& position, float yaw, int room) const
{
    // The entry number doubles as the placement number of the gate object. A gate that is absent
    // or not open returns 0 before the player is touched.
    if (!RoomGate::IsOpen(FindSetObject(RoomGate::kObjectId, entry, room)))
        return 0;
    ScenarioManager::PlacePlayer(position, D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f), 1, 0, 0);
    return 1;
}

int cRoom::WarpPlayerViaGate(int entry, int jumpEntry, int room) const
{
    if (!RoomGate::IsOpen(FindSetObject(RoomGate::kObjectId, entry, room)))
        return 0;
    WarpPlayerToJump(jumpEntry);
    // The 1 reports that the gate was open; the result of the warp itself is not passed on.
    return 1;
}


void cRoom::SetPlayerScriptLock(int lock) const
{
    cPlayerView* player = MainPlayerView();
    if (player == nullptr)
        return;
    const std::int32_t allow = lock != 0 ? 0 : 1;
    // The first two entries permit and the other four are their opposite: a lock gives 0, 0, 1, 1,
    // 1, 1 and an unlock 1, 1, 0, 0, 0, 0.
    for (int i = 0; i < 6; ++i)
        player->scriptControl[i] = i < 2 ? allow : 1 - allow;
}

namespace {

constexpr int kMessageX = 320, kMessageY = 520;
constexpr int kMessagePriority = 255;

// Travels by memcpy in the work area of the task record, so it must stay plain data and within
// kWorkSize, which the assertion below checks.
struct cMessageEventWork {
    int kind;
    int event;
    int message;
    int style;
};
static_assert(sizeof(cMessageEventWork) <= ScenarioManager::kWorkSize);

void ShowMessage(int message)
{
    SceneHud::PlayMessage(static_cast<std::uint32_t>(message), kMessageX, kMessageY, 0, 0, 0, kMessagePriority);
}

// Body of the task PlayMessageEvent starts. It runs the message and the event under the requested
// style, then undoes the style and gives back the control its starter took.
void MessageEventTask(void*)
{
    cMessageEventWork w{};
    std::memcpy(&w, ScenarioManager::GetCurrentTask()->work, sizeof w);
    const int saved = SceneHud::MessageStyle();
    SceneHud::SetMessageStyle(w.style);
    if (w.message != SceneHud::kNoMessage)
        ShowMessage(w.message);
    // With event -1 or a kind other than 0 and 1 there is no wait, and the task goes straight on
    // to its closing steps.
    if (w.event != -1 && (w.kind == 0 || w.kind == 1))
        ScenarioManager::PlayEventAndWait(w.kind, w.event);
    // The closing message call comes before the old style returns, so it still runs under the
    // style of this event.
    ShowMessage(SceneHud::kNoMessage);
    SceneHud::SetMessageStyle(saved);
    ScenarioManager::EndScriptControl(0);
    ScenarioManager::ExitTask();
}

} // namespace

std::uint32_t cRoom::PlayMessageEvent(int kind, int event, std::uint32_t controlFlags, int message, int style) const
{
    // Control is taken here and not in the task, so it is already held when this function returns.
    // Each path must then end it once: the task at its end, or the branch below when no task was
    // found.
    ScenarioManager::BeginScriptControl(controlFlags);
    const std::uint32_t id = ScenarioManager::StartTask(MessageEventTask, nullptr, 0, -1);
    ScenarioManager::cTaskRecord* task = ScenarioManager::FindTask(id);
    if (task == nullptr) {
        // No task to give control back: give it back now.
        ScenarioManager::EndScriptControl(0);
        return 0;
    }
    const cMessageEventWork w{kind, event, message, style};
    // The work is filled in after StartTask returns, so this relies on the body not having run by
    // then.
    std::memcpy(task->work, &w, sizeof w);
    return id;
}

void cRoom::ShowItemAndPlayEvent(const cItemEvent& e) const
{
    std::uint32_t id = 0;
    int number = 0;
    // Nothing plays when the item is already usable, has no pickup or its placement does not
    // exist. The last test also keeps the wait below from running without end.
    if (ItemIsUsable(e.item) || !ItemFindPickup(e.item, &id, &number) ||
        !ObjSetExists(id, number, kObjSetCurrentRoom))
        return;
    ObjSetForceNear(id, number, 1, kObjSetCurrentRoom);
    ObjSetHold(id, number, 0, kObjSetCurrentRoom);
    while (ObjSetFindObj(id, number, kObjSetCurrentRoom) == nullptr)
        ScenarioManager::Wait(1);
    ScenarioManager::PlayEventAndWait(e.eventKind, e.eventNumber);
    // Only the force is taken back after the event; the hold stays off.
    ObjSetForceNear(id, number, 0, kObjSetCurrentRoom);
}

void cRoom::BeginScriptControlEx(int a, int b, std::uint32_t flags, int c, int d) const
{
    // The flags go to the control call and the other four values to the record, although flags
    // stands between b and c in the argument list.
    ScenarioManager::BeginScriptControl(flags);
    ScenarioManager::SetScriptControlRecord(a, b, c, d);
}

int cRoom::PlayParallelEvent(int kind, int number) const
{
    // The leading :: picks the free function. Without it the name would find this member again and
    // recurse without end.
    return ::PlayParallelEvent(kind, number);
}

// ---- scene flags of the room

int cRoom::TestSceneFlag(int flag, std::uint32_t mask) const
{
    return SceneFlagStore::Test(flag, mask, roomId);
}

int cRoom::TestSceneFlagKey(int key, std::uint32_t mask) const
{
    return SceneFlagStore::TestKey(key, mask, roomId);
}

int cRoom::IsObjectInFlagGroup(cObj* object, int key) const
{
    // A null object counts as outside the group.
    return object != nullptr ? IsPointInFlagGroup(object->Position(), key) : 0;
}

int cRoom::IsPointInFlagGroup(const D3DXVECTOR4& point, int key) const
{
    return SceneFlagStore::TestKeyAt(Hw::Xyz(point), key, roomId);
}

int cRoom::IsObjectInFlagArea(cObj* object, int flag) const
{
    return object != nullptr ? IsPointInFlagArea(object->Position(), flag) : 0;
}

int cRoom::IsPointInFlagArea(const D3DXVECTOR4& point, int flag) const
{
    return SceneFlagStore::TestAt(Hw::Xyz(point), flag, roomId);
}

// ---- placements of every room

namespace {
// First half of the key pair for requests made by scripts. CancelPlacementRequests uses the same
// value, so it matches requests from PlacementRegistrySetPoint only if their a is 1 as well.
constexpr int kScriptRequestKey = 1;
}

void ForcePlacementsAt(const D3DXVECTOR4& point)
{
    ObjSetForceNearAround(point);
}

void ClearPlacementForce()
{
    ObjSetClearForceNear();
}

void RequestPlacementsAround(const D3DXVECTOR4& point, int key)
{
    ObjSetAddRequest(point, kScriptRequestKey, key);
}

void RequestPlacementsAroundXYZ(float x, float y, float z, int key)
{
    ObjSetAddRequestXyz(x, y, z, kScriptRequestKey, key);
}

void PlacementRegistrySetPoint(const D3DXVECTOR4& point, int a, int b)
{
    ObjSetAddRequest(point, a, b);
}

void CancelPlacementRequests(int key)
{
    ObjSetCancelRequests(kScriptRequestKey, key);
}

int PlacementRequestsDone(int key)
{
    static_cast<void>(key);
    return 1;
}

// ---- battles of the room

void cRoom::StartEnemySet(int group) const
{
    // The battle is opened before its enemies are enabled, and only then does the script wait for
    // the start.
    BattleBegin();
    EnemySetEnable(group);
    WaitBattleStart();
}

void cRoom::RunEnemySet(int group) const
{
    StartEnemySet(group);
    WaitBattleEnd();
}

// ---- the player

void PlacePlayerAt(float x, float y, float z, float yaw, int action)
{
    // Yaw fills only the y component of the rotation, and both vectors carry w = 1.
    ScenarioManager::PlacePlayer(D3DXVECTOR4(x, y, z, 1.0f), D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f), action, 1, 0);
}

int WarpPlayerToRoomMarker(int marker, int action)
{
    static_cast<void>(action); // the idle warp takes no action yet
    RoomAreaData::cPose pose;
    // Without a player the marker is not even looked up. Either failure returns 0 with the player
    // unmoved, and the pose is read only after the lookup succeeded.
    if (RoomPlayer().present() == 0 || RoomAreaData::GetRoomMarker(marker, -1, &pose) == 0)
        return 0;
    RoomPlayer().warpToIdle(pose.position, pose.direction, pose.matrix);
    return 1;
}

int WarpPlayerToJump(int entry)
{
    return WarpPlayerToJump(entry, 1);
}

int WarpPlayerToJump(int entry, int resetCamera)
{
    const cScenePlayerHooks& player = ScenePlayerHooks();
    // Without a warp hook the answer is 0 and nothing moves.
    return player.warpToJump != nullptr ? player.warpToJump(entry, resetCamera) : 0;
}

int IsPlayerControllable()
{
    // A dead player or an open menu counts as not controllable, just like no player at all.
    return gPlayer != nullptr && gPlayer->hp > 0 && !SceneUi::MenuIsOpen() ? 1 : 0;
}

// ---- control

void ScriptBeginControl(std::uint32_t flags)
{
    ScenarioManager::BeginScriptControl(flags);
}

void ScriptBeginControlWhenReady(std::uint32_t flags)
{
    ScenarioManager::BeginScriptControlWhenReady(flags);
}

void WaitPlayerSettled(int frames)
{
    ScenarioManager::HoldPlayer(frames);
}

void AttachRoomTriggerToObject(int trigger, cGameObj* object, int bone, int room)
{
    // The trigger is given the address of the object's hitOwner member, not of the object. A null
    // object attaches nothing.
    if (object != nullptr)
        MessageAreaManager::AttachA(trigger, &object->hitOwner, bone, room);
}

void ScriptEndControl(int flags)
{
    ScenarioManager::EndScriptControl(flags);
}

// ---- events

int PlayEventAndWait(int kind, int number)
{
    return ScenarioManager::PlayEventAndWait(kind, number);
}

int StartEvent(int kind, int number)
{
    return ScenarioManager::StartEvent(kind, number);
}

int PlayParallelEvent(int kind, int number)
{
    return SceneEvent::PlayParallel(kind, number, 0);
}

void WaitEventEnd(int kind, int number)
{
    // Tested before the first wait, so an event that has ended, or is not yet playing, returns at
    // once.
    while (SceneEvent::IsPlaying(kind, number))
        ScenarioManager::Wait(1);
}

// ---- battles

void StartBattle(int set, int barrier, int barrierFlags)
{
    ScenarioManager::StartBattle(set, barrier, barrierFlags);
}

int WaitBattleEnd()
{
    return ScenarioManager::WaitBattleEnd();
}

cGameObj* WaitEnemyInSet(int set, int n)
{
    // There is no test that the set holds such an enemy, so the caller must name one that will
    // appear; the loop ends only when it is found.
    cGameObj* o = FindEnemyInSet(static_cast<std::uint32_t>(set), n);
    while (o == nullptr) {
        ScenarioManager::Wait(1);
        o = FindEnemyInSet(static_cast<std::uint32_t>(set), n);
    }
    return o;
}

// ---- the screen

void FadeScreenAndWait(std::uint32_t from, std::uint32_t to, int frames)
{
    FadeScreenAndWaitEx(from, to, frames, 0);
}

void StartScreenFade(std::uint32_t from, std::uint32_t to, int frames, std::uint32_t flags)
{
    cFadeManager::Set(-1, from, to, frames, flags, kFadeOrder, -1, -1);
}

void FadeScreenAndWaitEx(std::uint32_t from, std::uint32_t to, int frames, std::uint32_t flags)
{
    StartScreenFade(from, to, frames, flags);
    // The wait is as long as the fade, so a fade of 30 frames resumes the script after a wait of
    // 30. With 0 or less the script goes on at once.
    if (frames > 0)
        ScenarioManager::Wait(frames);
}

void ScreenEffectOnAndWait()
{
    CoreScreenEffect::Show();
    // The wait length is asked for after the effect has been switched, here and in the counterpart
    // below.
    ScenarioManager::Wait(CoreScreenEffect::GetWaitFrames());
}

void ScreenEffectOffAndWait()
{
    CoreScreenEffect::Hide();
    ScenarioManager::Wait(CoreScreenEffect::GetWaitFrames());
}

int IsScreenEffectOn()
{
    return CoreScreenEffect::IsShown();
}

// Both forms end by holding the intro, but only a nonzero value starts it; 0 just raises the
// active flag. EndRoomIntro should get the same value, because only its 0 form clears that flag.
void SetRoomIntro(int on)
{
    if (on != 0)
        ScenarioManager::StartRoomIntro();
    else
        RoomIntro::SetActiveFlag();
    RoomIntro::Hold();
}

void EndRoomIntro(int on)
{
    if (on != 0) {
        // An intro that was started is stopped before its hold is released.
        RoomIntro::Stop();
        RoomIntro::Release();
    } else {
        RoomIntro::Release();
        RoomIntro::ClearActiveFlag();
    }
}

void ShowScriptMessage(const char* text, int frames, int kind)
{
    // The whole record is reset first, so nothing of a longer earlier text remains and a null text
    // leaves an empty one. The copy stops at 256 characters: a text of 300 loses its last 44 and
    // still ends in the zero written here.
    gMessage = cScriptMessage{};
    if (text != nullptr)
        std::strncpy(gMessage.text, text, kMessageChars);
    gMessage.frames = frames;
    gMessage.kind = kind;
}

const char* ScriptMessageText()
{
    // Points into the shared record: never null, not to be freed, and its content changes with the
    // next ShowScriptMessage.
    return gMessage.text;
}
