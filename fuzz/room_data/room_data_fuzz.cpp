// Room data members: the first byte picks the kind, the rest is the member.
// 0: a "cut" track member (its own bytes also serve as the rails' key list
// and, as a motion, their rail), whose tracks are selected, evaluated,
// toggled and sampled at a few points; 1: a camera motion played on a
// camera for a few frames, forward, backward and mirrored.

#include "camera/CameraTrackSet.h"
#include "camera/cCameraBase.h"
#include "model/MotFile.h"
#include "scene/RoomCameraPathTable.h"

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
    if (data[0] % 2 == 0)
        Tracks();
    else
        Motion();
    return 0;
}
