// Room packs: the input as a loaded room's pack, given to every per-room
// manager of the scene side as a room start does (area map, scene flag
// areas, camera paths, capture file), then frames at a few points (the
// current room, the stall, the flag states, the environment blend and the
// paths), then the room's release; nothing may stay behind.

#include "RoomInput.h"
#include "InputPoint.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "model/ModelFixture.h"
#include "obj/RoomContext.h"
#include "scene/EnvMapSet.h"
#include "camera/RoomCameraPathTable.h"
#include "scene/SceneFlagStore.h"
#include "scene/StageRoomState.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kRoom = 0x100;

struct cFuzzEnvironment {
    model_test::cModelEnvironment models;
    Hw::cHeapSystem heap;
    bool ready = false;
    cFuzzEnvironment() { ready = models.ready && heap.Create(8u << 20) == 1; }
    ~cFuzzEnvironment() { heap.Destroy(); }
};

cFuzzEnvironment* gEnvironment = nullptr;

void FrameAt(const D3DXVECTOR3& p)
{
    StageRoomState::UpdateCurrentRoomAt(p);
    StageRoomState::UpdateStall();
    SceneFlagStore::UpdateAt(p);
    SceneFlagStore::Test(0x20, SceneFlagStore::kInside, kRoom);
    SceneFlagStore::TestKeyAt(p, 1, kRoom);
    const float point[3] = {p.x, p.y, p.z};
    EnvMapSet::UpdateAreaAt(point);
    EnvMapSet::cTexture faces[EnvMapSet::kFaces];
    EnvMapSet::ResolveColumn(EnvMapSet::FindColumn(kRoom, 0), faces);
    EnvMapSet::ResolveColumn(EnvMapSet::AreaState().columnA, faces);
    for (int i = 0; i < 3; ++i)
        if (const RoomCameraPath* path = RoomCameraPathTable::Find(kRoom, i)) {
            D3DXVECTOR3 out;
            path->GetPoint(&out, path->GetFrameCount() / 2);
            path->GetEndPoint(&out);
        }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gEnvironment = new cFuzzEnvironment;
    std::atexit([] {
        delete gEnvironment;
        gEnvironment = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (gEnvironment == nullptr || !gEnvironment->ready || size > (1u << 20))
        return 0;
    fuzzinput::cRoomInput input(data, size, kRoom);
    cRoomContext& room = input.room;

    StageRoomState::Clear();
    StageRoomState::ResetAreaMaps();
    StageRoomState::SetAreaRoom(kRoom);
    StageRoomState::SetNextRoom(kRoom);
    SceneFlagStore::Init(&gEnvironment->heap);
    RoomCameraPathTable::Init();
    EnvMapSet::Init();
    EnvMapSet::Start();

    StageRoomState::LoadAreaMap(room);
    SceneFlagStore::LoadRoom(room);
    RoomCameraPathTable::LoadRoom(room);
    EnvMapSet::RegisterRoom(room);
    StageRoomState::ResolveRooms();
    // Fixed points, and one from the input's last twelve bytes.
    const D3DXVECTOR3 last = fuzzinput::PointAt(data, size, size >= 12 ? size - 12 : 0);
    for (const D3DXVECTOR3& p : {D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(10, 0, 0), D3DXVECTOR3(-30, 2, 5), last})
        FrameAt(p);
    EnvMapSet::PrepareDraw();

    StageRoomState::ReleaseAreaMap(kRoom);
    SceneFlagStore::ReleaseRoom(kRoom);
    RoomCameraPathTable::ReleaseRoom(kRoom);
    EnvMapSet::QueueRelease(kRoom);
    EnvMapSet::ProcessReleases();
    EnvMapSet::Stop();
    int areas = 0;
    const bool left = RoomCameraPathTable::CountUsed() != 0 || SceneFlagStore::RoomAreas(kRoom, &areas) != nullptr ||
                      gEnvironment->heap.GetUsedSize() != 0;
    bool slotLeft = false;
    for (int s = 0; s < EnvMapSet::kSlots; ++s)
        slotLeft = slotLeft || EnvMapSet::SlotKey(s) != -1;
    SceneFlagStore::ReleaseAll();
    StageRoomState::ResetAreaMaps();
    // The capture file's textures stay with the table until the pack's
    // memory goes, as when the file manager frees it.
    TextureBankTable::ReleaseRange(input.bytes, size);
    if (left || slotLeft || TextureBankTable::CountUsed() != 0)
        std::abort();
    return 0;
}
