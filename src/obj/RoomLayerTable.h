#pragma once
// Which layers of which rooms are switched on. Camera trigger entries come
// from the "isc" member of loaded object packs; while the camera's eye is
// inside one of an entry's volumes, the room layer logic switches on its
// layers with the set operations here. The object system asks
// IsLayerEnabled for every placed object each frame. No lock: the queries run
// inside the object system's locked pass.

#include <cstddef>
#include <cstdint>

struct D3DXVECTOR3;

// What a pack registration hands to Load: the owner id and the loaded pack.
struct cRoomLayerLoadContext {
    std::uint32_t owner;
    const void* pack;
    std::uint32_t packSize;
};

struct LayerTriggerEntry {
    const std::uint8_t* volumes;    // trigger-volume list inside the file
    std::size_t volumesSize;        // bytes of the file from `volumes` on
    const std::uint8_t* switchList; // null when none
    std::size_t switchListSize;
    const std::uint8_t* thirdList;  // null when none
    std::size_t thirdListSize;
    std::uint32_t flags;
    std::uint32_t reserved;
    std::uint32_t roomIds[9];
    std::uint32_t owner;
    std::uint32_t index;
};

namespace RoomLayerTable {

constexpr int kEntryCount = 256;
constexpr int kGroupCount = 5;
constexpr int kIdSlots = 16;
constexpr int kLayerCount = 1024;
constexpr int kMaxRoomIds = 9;
constexpr std::uint32_t kInUse = 0x40000000;
constexpr std::uint32_t kSuspended = 0x20000000;
// GameFlags word 6 bit that turns every layer on.
constexpr int kAllLayersWord = 6;
constexpr std::uint32_t kAllLayersBit = 0x800000;

using LayerSet = std::uint32_t[kLayerCount / 32];

// Where the camera test gets the eye of the current camera (false: no camera).
using EyeSource = bool (*)(D3DXVECTOR3* eye);
// Whether a trigger volume of `size` bytes contains a point.
using VolumeTest = bool (*)(const void* volume, std::size_t size, const D3DXVECTOR3& point);
void SetEyeSource(EyeSource source);
void SetVolumeTest(VolumeTest test);

// Clears the whole table.
void Reset();

void Load(const cRoomLayerLoadContext& context);
void RemoveOwner(std::uint32_t owner);
void SuspendOwner(std::uint32_t owner);
void ResumeOwner(std::uint32_t owner);

// 1 when the current camera's eye lies inside any volume of the list.
int CameraInside(const void* volumeList, std::size_t size);

std::uint32_t* FindSet(int group, std::uint32_t id);
int AddId(std::uint32_t id);
void FillSet(std::uint32_t id);
void SetLayer(std::uint32_t id, std::uint32_t layer);
int IsLayerEnabled(std::uint32_t roomId, std::uint32_t layer);

const LayerTriggerEntry& GetEntry(int index);

} // namespace RoomLayerTable
