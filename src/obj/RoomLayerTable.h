#pragma once
// Which layers of which rooms are shown, composed again every frame. Three
// things feed the current table: the camera triggers of the room packs'
// "isc" members (while the camera's eye is inside one of a trigger's
// volumes its on-list switches layers on, its off-list off), the attach
// tables and the event tables, which room scripts set and clear (the scene's
// room flag tables and room parameters write them). The object system asks
// IsLayerVisible for every placed object each frame.
//
// The scene frame calls Update on the update side before the placement
// update and the object phases, which only read the current table; scripts
// write the attach and event tables from the update side too. No lock.

#include <cstddef>
#include <cstdint>

struct D3DXVECTOR3;

// What a pack registration hands to Load: the owner id and the loaded pack.
struct cRoomLayerLoadContext {
    std::uint32_t owner;
    const void* pack;
    std::uint32_t packSize;
};

// A camera trigger. Its lists point into the loaded pack: the volume set
// (u32 count, three reserved words, count u32 offsets from the set's start)
// and the on- and off-lists (u16 count, two reserved bytes, count records
// {u32 room id, u16 layer, u16 reserved}; layer 0xFFFF is the whole room).
struct LayerTrigger {
    const std::uint8_t* volumes;    // volume set
    std::size_t volumesSize;        // bytes of the file from `volumes` on
    const std::uint8_t* switchList; // on-list, null when none
    std::size_t switchListSize;
    const std::uint8_t* thirdList;  // off-list, null when none
    std::size_t thirdListSize;
    std::uint32_t flags;            // in use, suspended; the upper 16 bits from the pack
    std::uint32_t reserved;
    std::uint32_t roomIds[9];       // the rooms the trigger belongs to, zero-terminated
    std::uint32_t owner;            // the room whose pack registered it
    std::uint32_t index;            // its record within that pack
};
using LayerTriggerEntry = LayerTrigger;

namespace RoomLayerTable {

constexpr int kEntryCount = 256;
constexpr int kGroupCount = 5;
constexpr int kIdSlots = 16;
constexpr int kLayerCount = 1024;
constexpr int kSetWords = kLayerCount / 32;
// The bits the attach and event tables merge (0..999).
constexpr int kMergedLayers = 1000;
constexpr int kMaxRoomIds = 9;
constexpr std::uint32_t kInUse = 0x40000000;
constexpr std::uint32_t kSuspended = 0x20000000;
constexpr std::uint32_t kWholeRoom = 0xFFFF;
// GameFlags word 6 bit that turns every layer on.
constexpr int kAllLayersWord = 6;
constexpr std::uint32_t kAllLayersBit = 0x800000;
// The colour DebugDraw gives the trigger volumes.
constexpr std::uint32_t kVolumeColour = 0xFF0000FF;

using LayerSet = std::uint32_t[kSetWords];

// Up to 16 rooms (12-bit ids, 0 = free, filled in order) with a 1,024-bit
// set each, bit n of a set being bit 31 - n % 32 of word n / 32. A room
// without a slot writes into the default set, which nothing reads back.
struct LayerSetTable {
    std::uint32_t ids[kIdSlots];
    LayerSet sets[kIdSlots];
    LayerSet defaultSet;
};

// The five tables in their order.
enum eLayerTable : int {
    kCurrentTable = 0,
    kAttachOnTable = 1,
    kAttachOffTable = 2,
    kEventOnTable = 3,
    kEventOffTable = 4,
};

// Where the camera test gets the eye of the current camera (false: no camera).
using EyeSource = bool (*)(D3DXVECTOR3* eye);
// Whether a trigger volume of `size` bytes contains a point (without one,
// TriggerVolume::ContainsPoint; tests put their own in place).
using VolumeTest = bool (*)(const void* volume, std::size_t size, const D3DXVECTOR3& point);
void SetEyeSource(EyeSource source);
void SetVolumeTest(VolumeTest test);

// The scene set-up: the triggers and the attach and event tables cleared.
void Init();
// Everything cleared, the current table too (start-up and tests).
void Reset();

// The "isc" member of a loaded pack: its records become triggers of that
// owner. Layer numbers from 1,024 to 0xFFFE in its lists are reported once
// per pack and ignored.
void Load(const cRoomLayerLoadContext& context);
void RemoveOwner(std::uint32_t owner);
void SuspendOwner(std::uint32_t owner);
void ResumeOwner(std::uint32_t owner);

// Update.
// In: the triggers, the camera's eye, the attach and event tables. Out: the
// current table: the rooms of every trigger in use and not suspended (an
// area room, low hex digit 0, with every layer on, others with none), the
// on-lists then the off-lists of those whose volumes hold the eye, then
// bits 0..999 of attach-on set, attach-off cleared, event-on set, event-off
// cleared.
void Update();
// Each listed layer set (cleared) in the current table; a whole room
// registers it first. Out-of-range layers are ignored.
void SetListBits(const void* list, std::size_t size);
void ClearListBits(const void* list, std::size_t size);
// The triggers' volumes and the inputs of the table, as lines of a debug
// page, while ZORVANE_DEBUG has "layers": "ON" and the on-lists of the
// triggers holding the eye (suspended ones too), "OFF" and their off-lists,
// then the set bits of "AttachOn", "AttachOff", "EventOn", "EventOff".
void DebugDraw();

// 1 when the current camera's eye lies inside any volume of the set.
int CameraInTrigger(const void* volumeSet, std::size_t size);

// The table's slot of the room (registered in the first free slot when
// new), kIdSlots when all 16 hold other rooms (and for room 0, which marks a
// free slot).
int Register(int table, std::uint32_t id);
// The room's slot, or -1.
int FindSlot(int table, std::uint32_t id);
// The room's set, or the table's default set when it has no slot.
std::uint32_t* FindSet(int table, std::uint32_t id);
const LayerSetTable& GetTable(int table);
void ClearTable(int table);

// Registers the room in the current table and sets (clears) all its bits.
void SetAllLayers(std::uint32_t id);
void ClearAllLayers(std::uint32_t id);
// Registers the room in the current table and sets one layer (below 1,024).
void SetLayer(std::uint32_t id, std::uint32_t layer);
// 1 when the layer of the room is shown: always under GameFlags word 6 bit
// 0x800000 or while the current table has no room; a room without a slot
// only when its low hex digit is 0; else the layer's bit (0xFFFF: layer 0).
int IsLayerVisible(std::uint32_t roomId, std::uint32_t layer);

const LayerTrigger& GetEntry(int index);

// The names the object system and the room hooks call.
inline int CameraInside(const void* volumeSet, std::size_t size) { return CameraInTrigger(volumeSet, size); }
inline int IsLayerEnabled(std::uint32_t roomId, std::uint32_t layer) { return IsLayerVisible(roomId, layer); }
inline void FillSet(std::uint32_t id) { SetAllLayers(id); }
inline int AddId(std::uint32_t id) { return Register(kCurrentTable, id); }
inline void RoomLayerRebuild() { Update(); }

} // namespace RoomLayerTable

// The room visibility sets the room hooks start and release.
namespace RoomVisibilitySet = RoomLayerTable;
