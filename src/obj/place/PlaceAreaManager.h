#pragma once
// Room place areas: trigger volumes of a room with a number, a kind, a
// priority and a value, loaded from the room pack's "plc" file. Game code
// asks which area a point lies in, room scripts switch areas, change their
// values or attach them to objects, and areas of the cycling kind move their
// value between two levels and can start an effect as each cycle begins.
// The manager also keeps one radial push, the area force.
//
// In the operations, room -1 means the scene's current area room; a room
// with no slot finds nothing.

#include "hit/TriggerVolume.h"
#include "obj/place/PlcFile.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cDatPack;
class cHitOwner;

// A row of the program's area rules: the area counts only while the
// progress flags allow it.
struct PlaceAreaRule {
    std::int32_t number;
    std::int32_t flagA; // set, or -1
    std::int32_t flagB; // clear, or -1
    std::int32_t word;
};

struct PlaceArea {
    static constexpr std::uint32_t kDisabled = 0x80000000u;
    static constexpr std::uint32_t kAttached = 0x8000;
    static constexpr std::uint32_t kOverridden = 0x4000;
    static constexpr std::uint16_t kCycling = 2;
    static constexpr float kCyclingFloor = 0.02f;
    enum ePhase : std::uint8_t { kFirstDelay = 0, kStart = 1, kPhaseA = 2, kPhaseB = 3 };

    std::uint32_t flags;
    int room;
    std::uint16_t first, number, kind, priority;
    std::uint16_t spare;
    std::uint8_t phase;
    PlcFile::PlcRecord record;
    const void* volume;
    std::size_t volumeSize;
    TriggerFrame frame;
    std::int32_t timer;
    float value;
    const PlaceAreaRule* rule;
    float overrideValue;

    // Room -1, flags 0, no volume, the frame reset.
    void Reset();
    bool Contains(const D3DXVECTOR3& point) const;
    float GetValue() const;
    // (0, 0, value) turned by the Euler angles (parameter 1, parameter 2, 0);
    // (0, 0, 0, 1) while a script has control.
    void GetPush(D3DXVECTOR4* out) const;
    void Attach(const cHitOwner* object, int bone);
    void Detach();
    void Enable() { flags &= ~kDisabled; }
    void Disable() { flags |= kDisabled; }
    // One frame of the cycling kind.
    void CycleStep();
};

// What the place areas ask of the scene and the player. Unset entries
// behave as the game does with no rooms: no area room, no scenario item,
// every progress flag clear, no player.
struct cPlaceAreaServices {
    int (*areaRoom)() = nullptr;
    int (*scenarioPointTest)(const D3DXVECTOR3& point, int number, int room) = nullptr;
    int (*progressAllows)(int flagA, int flagB) = nullptr;
    // The player's position; false without a player.
    bool (*playerPosition)(D3DXVECTOR3* out) = nullptr;
};

class PlaceAreaManager {
public:
    static constexpr int kSlots = 4;
    static constexpr int kAreasPerSlot = PlcFile::kMaxRecords;
    static constexpr float kNoValue = -10000.0f;
    static constexpr int kKindRoom = 0x100;
    static constexpr int kKindRoomItem = 0x2E;
    static constexpr int kCoreEffectOwner = 1;
    static constexpr std::int32_t kCoreEffectRoom = -1;
    static constexpr std::int32_t kNoEffectRoom = -2;

    static void SetServices(const cPlaceAreaServices& services);

    static void Reset();
    // The first "plc" member of a started room's pack into the first free
    // slot; a refused file loads nothing.
    static void LoadRoom(int room, const cDatPack& pack);
    static void LoadRoom(int room, const void* plc, std::size_t size);
    static void UnloadRoom(int room);
    static void Update();

    static PlaceArea* FindBestAt(const D3DXVECTOR3& point);
    static int GetKindAt(const D3DXVECTOR3& point);
    static PlaceArea* Find(int number, int room);
    static int ContainsNumber(const D3DXVECTOR3& point, int number, int room);
    static int AnyContains(const D3DXVECTOR3& point, int number, int room);
    static void EnableNumber(int number, int room);
    static void DisableNumber(int number, int room);
    static void SetValue(float value, int number, int room);
    static void ClearValue(int number, int room);
    static float GetValue(int number, int room);
    static void Attach(int number, const cHitOwner* object, int bone, int room);
    static void Detach(int number, int room);
    static void AttachAll(int number, const cHitOwner* object, int bone, int room);
    static void DetachAll(int number, int room);

    static void GetForceAt(const D3DXVECTOR4& point, D3DXVECTOR4* out);
    // 0 when a force was set during the previous frame, else -1.
    static int IsForceInactive();

    // Scene services, for the areas.
    static int ProgressAllows(int flagA, int flagB);
    static bool PlayerPosition(D3DXVECTOR3* out);
};

// The area force: a radial push from a centre, set by an object each frame.
void AreaForceSetCenter(const D3DXVECTOR4& centre, float strength);
void AreaForceClear();
