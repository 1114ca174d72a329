// Room data members: the first byte picks the kind, the rest is the member.
// 0: a "cut" track member (its own bytes also serve as the rails' key list
// and, as a motion, their rail), whose tracks are selected, evaluated,
// toggled and sampled at a few points; 1: a camera motion played on a
// camera for a few frames, forward, backward and mirrored; 2: a "dea"
// member whose exits are checked with the player at a few points and whose
// markers are read; 3: a "cms" camera set, its entries by code and their
// points; 4: an "rtp" member's routes and their nearest points; 5: an "eva"
// member's triggers stepped and toggled; 6: an "msa" member's areas stepped
// and shown by key. No scenario pool runs: a fired exit or trigger finds no
// task and gives control back.

#include "camera/CameraTrackSet.h"
#include "camera/cCameraBase.h"
#include "file/cDatPack.h"
#include "fixtures/DatWriter.h"
#include "hw/app/GameFlags.h"
#include "model/MotFile.h"
#include "obj/RoomContext.h"
#include "state/CameraSetStore.h"
#include "scene/EventTriggers.h"
#include "scene/GameOver.h"
#include "scene/MessageAreaManager.h"
#include "scene/RoomAreaData.h"
#include "camera/RoomCameraPathTable.h"
#include "scene/RoomPlayerProbe.h"
#include "scene/RouteStore.h"

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> gMember;
RoomCameraPath gRail;

const std::uint8_t* KeyList(int, int, std::size_t* size)
{
    *size = gMember.size();
    return gMember.data();
}
const RoomCameraPath* Rail(int, int) { return &gRail; }

void Tracks()
{
    gRail.motion = MotFile::Make(gMember.data(), gMember.size());
    gRail.room = 1;
    CameraTrackSet::Init();
    CameraTrackSet::SetLookups(KeyList, Rail);
    CameraTrackSet::LoadRoomTracks(1, gMember.data(), gMember.size());
    const D3DXVECTOR3 points[] = {{0, 0, 0}, {5, 1, -3}, {100, 0, 100}, {-1e6f, 0, 1e6f}};
    for (const D3DXVECTOR3& p : points) {
        D3DXVECTOR4 out;
        CameraTrackSet::Evaluate(&out, D3DXVECTOR4(p.x, p.y, p.z, 1.0f));
        CameraTrackSet::Find(p);
    }
    for (int key = 0; key < 4; ++key) {
        CameraTrackSet::DisableTrack(key, 1);
        CameraTrackSet::EnableTrack(key, 1);
        if (const CameraTrack* t = CameraTrackSet::FindTrack(key, 1)) {
            for (float s : {0.0f, 0.5f, 1.0f, 2.0f})
                t->KeyAt(s);
            if (t->HasRail()) {
                const int a = t->NearestRailSegment(points[1]);
                t->RailPointAt(a, t->RailSegmentFraction(points[1], a));
            }
        }
    }
    CameraTrackSet::ReleaseRoom(1);
    CameraTrackSet::SetLookups(nullptr, nullptr);
}

void Motion()
{
    cCameraBase camera;
    for (float speed : {1.0f, -1.0f, 0.5f}) {
        camera.PlayMotionByName(gMember.data(), gMember.size(), nullptr, 2.0f, speed, 1.0f,
                                speed < 1.0f ? CameraMotion::kFlagMirror : 0);
        for (int frame = 0; frame < 4; ++frame)
            camera.UpdateMotion();
    }
    camera.StopMotion();
}

constexpr int kRoom = 0x120;
const D3DXVECTOR3 kPoints[] = {{0, 0, 0}, {5, 1, -3}, {100, 0, 100}, {-1e6f, 0, 1e6f}};
D3DXVECTOR3 gAt;

const cRoomPlayerProbe kPlayer{
    [] { return 1; },
    [] { return D3DXVECTOR4(gAt.x, gAt.y, gAt.z, 1.0f); },
    [] { return 100; },
    [](D3DXVECTOR3 out[2]) { out[0] = out[1] = gAt; },
    [] { return 1; },
    [] { return 1; },
    [](int) { return 1; },
    [](const D3DXVECTOR4&, const D3DXVECTOR4&, const D3DXMATRIX&) {},
    [](int) {},
};

// Each step at each point, with the scene bits cleared after it.
template <typename Step>
void AtPoints(Step step)
{
    SetRoomPlayerProbe(&kPlayer);
    for (const D3DXVECTOR3& p : kPoints) {
        gAt = p;
        step();
        GameOverReset();
        GameFlags::Store(2, 0);
    }
    SetRoomPlayerProbe(nullptr);
}

void Exits()
{
    RoomAreaData::Reset();
    RoomAreaData::Attach(kRoom, gMember.data(), gMember.size());
    AtPoints([] { RoomAreaData::CheckExits(); });
    RoomAreaData::cPose pose;
    for (int key = 0; key < 4; ++key) {
        RoomAreaData::DisableExitGroup(key, kRoom);
        RoomAreaData::EnableExitGroup(key, kRoom);
        RoomAreaData::GetRoomMarker(key, kRoom, &pose);
        RoomAreaData::GetExitTargetTransform(kRoom, key, &pose);
    }
    RoomAreaData::Reset();
}

void CameraSet()
{
    CameraSetStore::Reset();
    if (CameraSetStore::Attach(kRoom, gMember.data(), gMember.size()) == 0)
        return;
    for (int table = 0; table < 20; ++table)
        for (int index = 0; index < 4; ++index) {
            const CameraSetStore::cEntry e = CameraSetStore::GetEntry(kRoom, table, index);
            float p[8];
            for (int i : {-1, 0, 1, 1000})
                CameraSetStore::GetPathPoint(e, i, p);
            CameraSetStore::GetPathPointCount(e);
        }
    CameraSetStore::GetCameraPathByCode(std::uint32_t(kRoom) << 16 | 0x0101);
    CameraSetStore::Reset();
}

void Routes()
{
    RouteStore::Reset();
    if (RouteStore::Attach(kRoom, gMember.data(), gMember.size()) == 0)
        return;
    for (int route = 0; route < 8; ++route) {
        RouteStore::GetRoutePoints(kRoom, route);
        RouteStore::GetRoutePoint(kRoom, route, RouteStore::GetRoutePointCount(kRoom, route) - 1);
        for (const D3DXVECTOR3& p : kPoints) {
            D3DXVECTOR3 out;
            RouteStore::FindNearestOnRoute(&out, p, kRoom, route);
        }
    }
    RouteStore::Reset();
}

void Triggers()
{
    EventTriggers::Reset();
    EventTriggers::AddRoom(kRoom, gMember.data(), gMember.size());
    for (int id = 0; id < 4; ++id) {
        EventTriggers::DisableInRoom(id, kRoom);
        EventTriggers::EnableInRoom(id, kRoom);
        EventTriggers::CanFire(kRoom, EventTriggers::FindByNumber(id, kRoom));
    }
    AtPoints([] { EventTriggers::Update(); });
    EventTriggers::Reset();
}

void MessageAreas()
{
    MessageAreaManager::Init();
    const fixtures::Bytes pack = fixtures::BuildDat({{"a", "msa", gMember}});
    cRoomContext room;
    room.roomId = kRoom;
    room.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
    MessageAreaManager::RegisterRoom(room);
    AtPoints([] { MessageAreaManager::Update(); });
    for (int key = 0; key < 4; ++key) {
        MessageAreaManager::DetachA(key, kRoom);
        AtPoints([key] { MessageAreaManager::ShowByKey(key, 0, kRoom); });
    }
    MessageAreaManager::Init();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        MotInitHalfTable();
        return true;
    }();
    (void)ready;
    if (size < 1)
        return 0;
    gMember.assign(data + 1, data + size);
    switch (data[0] % 7) {
    case 0: Tracks(); break;
    case 1: Motion(); break;
    case 2: Exits(); break;
    case 3: CameraSet(); break;
    case 4: Routes(); break;
    case 5: Triggers(); break;
    default: MessageAreas(); break;
    }
    return 0;
}
