// The camera track step with 4 rooms of 128 tracks against the 512 bare
// volume tests it has to make; the exit check with 7 rooms of 64 exits
// against its 448 volume tests. The player stands outside every volume, so
// each step tests them all.
#include "camera/CameraManager.h"
#include "camera/CameraTrackSet.h"
#include "fixtures/CutWriter.h"
#include "fixtures/RoomAreaWriter.h"
#include "hit/TriggerVolume.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "scene/RoomAreaData.h"
#include "scene/RoomPlayerProbe.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace fixtures;

constexpr int kTrackRooms = 4;
constexpr int kTracks = 128;
constexpr int kExitRooms = 7;
constexpr int kExits = 64;

// Spheres of radius 5 on a line from x = 10, never around the origin.
TriggerVolumeSpec Sphere(int i) { return TriggerSphere(D3DXVECTOR3(10.0f + 12.0f * i, 0, 0), 5.0f); }

std::vector<Bytes> CutMembers()
{
    std::vector<Bytes> members;
    for (int r = 0; r < kTrackRooms; ++r) {
        std::vector<CutRecordSpec> records(kTracks);
        for (int i = 0; i < kTracks; ++i) {
            records[i].key = static_cast<std::uint16_t>(i + 1);
            records[i].volume = Sphere(i);
        }
        members.push_back(BuildCut(records));
    }
    return members;
}

std::vector<Bytes> DeaMembers()
{
    std::vector<Bytes> members;
    for (int r = 0; r < kExitRooms; ++r) {
        std::vector<DeaExitSpec> exits(kExits);
        for (int i = 0; i < kExits; ++i)
            exits[i].volume = Sphere(i);
        members.push_back(BuildDea(exits, {}));
    }
    return members;
}

// The records' volumes, each with the bytes to the member's end.
struct cVolume {
    const std::uint8_t* data;
    std::size_t size;
};
std::vector<cVolume> Volumes(const std::vector<Bytes>& members, std::size_t first, std::size_t record,
                             std::size_t field, int count)
{
    std::vector<cVolume> out;
    for (const Bytes& m : members)
        for (int i = 0; i < count; ++i) {
            const std::uint32_t at = GetLE32(m, first + std::size_t(i) * record + field);
            out.push_back({m.data() + at, m.size() - at});
        }
    return out;
}

void BareTests(benchmark::State& state, const std::vector<cVolume>& volumes)
{
    const D3DXVECTOR3 point(0, 0, 0);
    for (auto _ : state) {
        int inside = 0;
        for (const cVolume& v : volumes)
            inside += TriggerVolume::ContainsPoint(v.data, v.size, point);
        benchmark::DoNotOptimize(inside);
    }
}

void BM_CameraTrackSetUpdate(benchmark::State& state)
{
    ThreadStartup(kHwThreadCount);
    Hw::cHeapSystem heap;
    heap.Create(8 << 20);
    CameraManager::Init();
    CameraTrackSet::Init();
    std::vector<Bytes> members = CutMembers();
    for (int r = 0; r < kTrackRooms; ++r)
        CameraTrackSet::LoadRoomTracks(0x100 + r, members[r].data(), members[r].size());
    auto* player = ObjNew<cGameObj>(&heap);
    player->Position() = D3DXVECTOR4(0, 0, 0, 1);
    gPlayer = player;
    for (auto _ : state) {
        CameraTrackSet::Update();
        benchmark::DoNotOptimize(CameraTrackSet::IsApplied());
    }
    gPlayer = nullptr;
    player->Destroy(true);
    for (int r = 0; r < kTrackRooms; ++r)
        CameraTrackSet::ReleaseRoom(0x100 + r);
    CameraManager::Release();
    heap.Destroy();
    ThreadShutdown();
}
BENCHMARK(BM_CameraTrackSetUpdate);

void BM_BareTrackVolumeTests(benchmark::State& state)
{
    const std::vector<Bytes> members = CutMembers();
    BareTests(state, Volumes(members, kCutHeaderSize, kCutRecordSize, 0x0c, kTracks));
}
BENCHMARK(BM_BareTrackVolumeTests);

void BM_RoomAreaDataCheckExits(benchmark::State& state)
{
    static const cRoomPlayerProbe probe{
        [] { return 1; }, [] { return D3DXVECTOR4(0, 0, 0, 1); }, [] { return 100; }, nullptr, nullptr, nullptr,
        nullptr,         nullptr,                                 nullptr,
    };
    SetRoomPlayerProbe(&probe);
    RoomAreaData::Reset();
    std::vector<Bytes> members = DeaMembers();
    for (int r = 0; r < kExitRooms; ++r)
        RoomAreaData::Attach(0x100 + 0x10 * (r % 3) + r, members[r].data(), members[r].size());
    for (auto _ : state)
        benchmark::DoNotOptimize(RoomAreaData::CheckExits());
    RoomAreaData::Reset();
    SetRoomPlayerProbe(nullptr);
}
BENCHMARK(BM_RoomAreaDataCheckExits);

void BM_BareExitVolumeTests(benchmark::State& state)
{
    const std::vector<Bytes> members = DeaMembers();
    BareTests(state, Volumes(members, RoomAreaData::kHeaderSize, RoomAreaData::kExitSize, RoomAreaData::kExitVolume,
                             kExits));
}
BENCHMARK(BM_BareExitVolumeTests);

} // namespace
