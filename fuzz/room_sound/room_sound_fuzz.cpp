// Room sound entries: the input as a loaded room's pack whose "rbm", "rse"
// and "rma" members go through their readers (the sound areas and a
// presence volume set), then one area update at a fixed point and one at a
// point from the input, the commands and queries, and the room's release;
// no area may stay behind.

#include "InputPoint.h"
#include "RoomInput.h"
#include "hw/memory/HwHeapOs.h"
#include "sound/area/RoomVolumeSet.h"
#include "sound/area/SoundAreaManager.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kRoom = 0x520;

Hw::cHeapSystem* gHeap = nullptr;

int NoRoom(int)
{
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gHeap = new Hw::cHeapSystem;
    if (gHeap->Create(1u << 20) != 1)
        std::abort();
    std::atexit([] {
        gHeap->Destroy();
        delete gHeap;
        gHeap = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (gHeap == nullptr || size > (1u << 20))
        return 0;
    fuzzinput::cRoomInput input(data, size, kRoom);
    const cDatPack& pack = input.room.pack;

    SoundAreaManager::StartScene(gHeap);
    SoundAreaManager::AddRoom(kRoom, pack);
    RoomVolumeSet volumes;
    const int rma = pack.IndexByExt("rma", 0);
    if (rma >= 0)
        volumes.Bind(pack.GetData(rma), pack.GetSize(rma), kRoom);

    const D3DXVECTOR3 last = fuzzinput::PointAt(data, size, size >= 12 ? size - 12 : 0);
    for (const D3DXVECTOR3& p : {D3DXVECTOR3(0, 0, 0), last}) {
        SoundAreaManager::UpdateAt(p);
        const int best = volumes.MaxPriorityAt(p);
        volumes.RoomHoldsPoint(p, kRoom, best);
        volumes.OtherRoomAt(p, kRoom, best);
        volumes.InForeignExclusive(p, NoRoom);
    }
    SoundAreaManager::MusicAreaCommand(kRoom, 1, 7);
    SoundAreaManager::MusicAreaCommand(kRoom, 1, 11);
    SoundAreaManager::FadeAmbient(kRoom, 1, 0.0f, -1.0f, 1.0f);
    SoundAreaManager::EnableEnvArea(kRoom, 1, 0);
    SoundAreaManager::GroupFactor(0);
    SoundAreaManager::SoundFactor(0, -1);
    SoundAreaManager::FindRoomMusic(kRoom);
    SoundAreaManager::UpdateAt(last);

    SoundAreaManager::RemoveRoom(kRoom);
    const bool left = SoundAreaManager::MusicAreaCount() != 0 || SoundAreaManager::AmbientAreaCount() != 0 ||
                      SoundAreaManager::EnvAreaCount() != 0 || SoundAreaManager::DuckAreaCount() != 0 ||
                      SoundAreaManager::FindRoomMusic(kRoom) != nullptr;
    SoundAreaManager::EndScene();
    volumes.Release();
    if (left || gHeap->GetUsedSize() != 0)
        std::abort();
    return 0;
}
