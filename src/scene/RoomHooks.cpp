#include "scene/RoomHooks.h"

#include "camera/CameraTrackSet.h"
#include "esp/EspBankTable.h"
#include "file/FileManager.h"
#include "model/MotionRoomHooks.h"
#include "obj/ObjManager.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/RoomContext.h"
#include "obj/RoomLayerTable.h"
#include "obj/TargetGroups.h"
#include "model/light/LightList.h"
#include "obj/place/PlaceAreaManager.h"
#include "obj/ObjSet.h"
#include "render/filter/cFilterManager.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneRoomHooks.h"
#include "scene/SceneUi.h"
#include "sound/SoundApi.h"

// RoomHooksStart: a room starts.
// In: the room's id and pack. Out: every per-room manager holds the room:
// screens, place areas, the scene's room managers, the background pieces
// and the room collision, effects, captures, screen filters, lights, target
// groups, the UI, scene flags, the room area data (exits, camera sets,
// routes, message areas, event triggers), camera tracks, the layer sets, battle, progress, the intro, sound, placements,
// the player's entry, the room script, the progress record's last hook.
void RoomHooksStart(const cRoomContext& room)
{
    const int id = room.roomId;
    PlaceAreaManager::LoadRoom(id, room.pack);
    RoomLevelManagers::StartFirst(room);
    ProgressRoomHooks::Start(room);
    ProgressRoomHooks::Forward(room);
    ObjManager::LoadScrollPieces(room);
    RoomLevelManagers::StartSecond(room);
    EspManager::OnRoomStart(id, room.pack);
    AreaCaptureService::StartRoom(room);
    if (FilterManager().Started())
        FilterManager().OnRoomLoaded(static_cast<std::uint32_t>(id), room.pack);
    LightList::RegisterRoomFromPack(id, room.pack);
    TargetGroups::StartRoom(room);
    SceneUi::RoomStart(room);
    SceneFlagStore::LoadRoom(room);
    RoomAreaHooks::StartRoom(room);
    CameraTrackSet::LoadRoom(room);
    RoomLayerTable::Load(cRoomLayerLoadContext{static_cast<std::uint32_t>(id), room.pack.Pack(), room.pack.PackSize()});
    BattleControl::StartRoom(room);
    ProgressFlagService::StartRoom(room);
    RoomIntro::StartRoom(room);
    SoundRoomSetup(room);
    ObjSetStartRoom(id);
    if (ObjPlayerHooks().roomEntry != nullptr)
        ObjPlayerHooks().roomEntry(room);
    ScenarioManager::StartRoom(room);
    ProgressRoomHooks::Final(room);
}

// RoomHooksRelease: a room ends, the room script first, then the pieces
// and placements, and the managers in the fixed order below.
void RoomHooksRelease(const cRoomContext& room)
{
    const int id = room.roomId;
    SceneUi::RoomRelease(room);
    ScenarioManager::ReleaseRoom(room);
    ObjManager::ReleaseRoomScrollPieces(room);
    ObjSetUnloadRoom(id);
    SceneUi::MessageRoomRelease(room);
    if (FilterManager().Started())
        FilterManager().RemoveRoom(static_cast<std::uint32_t>(id));
    LightList::RemoveRoom(id);
    AreaCaptureService::ReleaseRoom(room);
    TargetGroups::ReleaseRoom(room);
    EspManager::OnRoomRelease(id);
    SceneFlagStore::ReleaseRoom(id);
    RoomAreaHooks::ReleaseRoom(id);
    SoundRoomRelease(room);
    if (room.area != nullptr)
        FileManager::CancelArea(room.area);
    CameraTrackSet::ReleaseRoom(id);
    RoomIntro::ReleaseRoom(room);
    RoomScriptWord::Set(1);
    RoomLevelManagers::ReleaseFirst(room);
    PlaceAreaManager::UnloadRoom(id);
    ProgressRoomHooks::Release(room);
    ProgressRoomHooks::ForwardRelease(room);
    RoomLevelManagers::ReleaseSecond(room);
    RoomLayerTable::RemoveOwner(static_cast<std::uint32_t>(id));
    BattleControl::ReleaseRoom(room);
    ProgressFlagService::ReleaseRoom(room);
    MotionRoomRelease(room);
}
