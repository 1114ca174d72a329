#pragma once
// The scene's lights. Rooms bring their lights in "lit" files, cut-scenes
// bring light data of their own, and game code raises one prioritised event
// point light. Once a frame Update turns the in-use lights (array A) into
// what the renderer uses: point lights (and lit suns) into array B, from
// which every drawn model picks its two lights (SelectForModel), the
// directional lights into the four global slots (LightSet), and the sun into
// the main light (MainLight) and the render option bits.
//
// Slot allocation, freeing, removal by key and the event light take the
// list's lock; Update and SelectForModel do not: Update runs before the draw
// preparation, the selections on its workers after it.
//
// Light files and cut-scene light data are outside input: counts, offsets
// and set ranges are checked against the data's size first, and refused data
// registers nothing (the reason goes to the debug sink).

#include "platform/math/D3DXMath.h"
#include "render/shader/cMeshSnapshot.h"

#include <cstddef>
#include <cstdint>

class cDatPack;
class cModel;

// One light. The first sixteen floats are what a model's light slot copies
// (position at 4..6, colour at 8..10, range at 12).
struct LightRecord {
    static constexpr std::uint32_t kInUse = 0x1;
    static constexpr std::uint32_t kEvent = 0x8;
    static constexpr std::uint32_t kFar = 0x8000000;
    static constexpr std::uint32_t kDirectionalSlots = 0xF0000000u;
    static constexpr std::uint32_t kSunOptionA = 0x4000000;
    static constexpr std::uint32_t kSunOptionB = 0x2000000;
    static constexpr std::int32_t kNoKey = 0xFFFF;
    static constexpr std::int32_t kCutSceneKey = -2;
    enum eType : std::int32_t { kPoint = 0, kDirectional = 1, kSun = 2, kNoDirectional = 3 };

    std::uint32_t flags = 0;
    std::int32_t key = kNoKey;
    std::uint32_t priority = 0;
    std::uint32_t groupBits = 0;
    D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 colour{0.0f, 0.0f, 0.0f, 0.0f};
    float range = 1.0f;
    std::int32_t owner = -1;
    std::int32_t type = kPoint;
    float angles[3] = {0.0f, 0.0f, 0.0f};
    float spare = 0.0f;
    D3DXVECTOR4 sunTarget{0.0f, 0.0f, 0.0f, 1.0f};
    float copiedFloat = 0.0f;
    std::int32_t modeWord = 0;
    float savedRange = 0.0f;
    float sunFactor = 0.0f;
    float directionalIntensity = 0.0f;
    float sunColourOffset[3] = {0.0f, 0.0f, 0.0f};
};
static_assert(offsetof(LightRecord, position) == 4 * sizeof(float) &&
              offsetof(LightRecord, colour) == 8 * sizeof(float) && offsetof(LightRecord, range) == 12 * sizeof(float));

// A light definition as the "lit" file and the cut-scene data store it
// (192 bytes, little-endian).
struct LightDefinition {
    static constexpr std::size_t kSize = 192;
    static constexpr std::uint32_t kSkipInRoom = 0x2;
    static constexpr std::uint32_t kCutScene = 0x1;

    std::uint32_t flags = 0;
    std::uint32_t priority = 0;
    std::uint32_t groupBits = 0;
    D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 colour{0.0f, 0.0f, 0.0f, 0.0f}; // w: the intensity
    float range = 0.0f;
    std::int32_t type = 0;
    std::int32_t key = 0;
    std::uint32_t attachId = 0;
    std::int32_t attachNumber = 0;
    std::int32_t attachBone = 0;
    float angles[3] = {0.0f, 0.0f, 0.0f};
    float copiedFloat = 0.0f;
    std::int32_t modeWord = 0;
    float sunFactor = 0.0f;
    float directionalValue = 0.0f;
    float sunColourOffset[3] = {0.0f, 0.0f, 0.0f};

    // From 192 bytes.
    static LightDefinition Read(const std::uint8_t* bytes);
    bool HasAttach() const { return attachId != 0 && attachId != 0xFFFFFFFFu; }
};

// What a model's selection reads of the model.
struct cLightQuery {
    D3DXVECTOR3 centre{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    std::uint32_t mask = 0;
    std::uint32_t eventMask = 0;
    std::int32_t lightSource = 0;
};

// How the list reaches the camera, the scene, the cut-scene objects and the
// models of objects; any hook may be null (no camera: the origin; no scene:
// no area room; no objects found).
struct cLightListServices {
    bool (*cameraPosition)(D3DXVECTOR4* out) = nullptr;
    int (*areaRoom)() = nullptr;
    // The current cut-scene's light set number.
    int (*eventRoot)() = nullptr;
    // An object of the current cut-scene by id and number.
    cModel* (*findEventObject)(std::uint32_t id, int number) = nullptr;
    // The object of the event-view registry's first entry's number, or null.
    cModel* (*findViewObject)(int number) = nullptr;
    // The world matrix of a bone of the model (-1: the root); false without.
    bool (*boneWorld)(cModel* model, int bone, D3DXMATRIX* out) = nullptr;
    std::uint32_t (*eventLightMask)(cModel* model) = nullptr;
    void (*setEventLightMask)(cModel* model, std::uint32_t mask) = nullptr;
    void (*setMeshFloatPair)(cModel* model, float a, float b) = nullptr;
};

// The sun's values beside the main light, refreshed by Update.
struct cSunParams {
    float copiedFloat = 0.0f;
    float colour[3] = {1.0f, 1.0f, 1.0f};
    float factor = 0.0f;
    std::int32_t modeWord = 0;
};

namespace LightList {

constexpr int kSlots = 64;
constexpr int kFirstFreeSlot = 3;
constexpr int kEventSlot = 1;
constexpr int kRooms = 7;
constexpr int kAreas = 3;
constexpr int kDirectionalLights = 4;
constexpr float kFarRange = 99999.9f;
constexpr float kFarDistance = 9999.9f;
constexpr float kDegrees = 0.017453292f;
constexpr float kPositionAngles = 1.7453294f;
constexpr float kDefaultAngleX = 64.2f;
constexpr float kDefaultAngleY = 207.0f;
constexpr int kSunPriority = 9999;
constexpr std::uint32_t kEventGroupBits = 15;
constexpr int kEventCountdown = 2;
constexpr std::size_t kFileHeader = 16;
constexpr std::size_t kEnvironmentSize = 192;
// Mask bits 20-27: the directional choice of event-mode models.
constexpr std::uint32_t kChoiceBits = 0x0FF00000;

void SetServices(const cLightListServices& services);

// Both arrays and the default light to their initial records; nothing else.
void Construct();
// The lock, the default light, the event light and selectors cleared, Reset,
// both arrays and the room table cleared.
void Init();
// Mode 1, mask selector 0, render option bit 0x20000 off, cut-scene lights
// and data gone, the directional lights off.
void Reset();
void Clear();
void ClearForScene();
// The room table emptied and the lock deleted.
void Release();

LightRecord* AllocSlot();
void FreeLight(LightRecord* light);
void RemoveByKey(std::int32_t key);
void SetFromDefinition(LightRecord* light, const LightDefinition& definition);
LightRecord* CreateLight(const LightDefinition& definition);

// A room's light file; refused files register nothing.
int RegisterRoom(int room, const void* file, std::size_t size);
// The pack's first "lit" member.
int RegisterRoomFromPack(int room, const cDatPack& pack);
LightRecord* CreateRoomLight(int room, int index);
void RemoveRoom(int room);
// The screen filter's shadow hook: the current area room's light
// environment record of that number sets the main light's direction and
// environment value; without one the defaults (64.2, 207 degrees; 1.0).
void SetRoomLightDirection(int number);

void SetEventLight(const D3DXVECTOR4& position, float range, float r, float g, float b, int priority);
// The effect lights' name for the same offer.
inline void SetEffectLight(const D3DXVECTOR4& position, float range, float r, float g, float b, int priority)
{
    SetEventLight(position, range, r, g, b, priority);
}
void TickEventLight();

// Null answers 0 and changes nothing; data that does not hold together is
// refused (0, nothing stored); else mask selector 1, mode 2, 1.
int SetCutSceneData(const void* data, std::size_t size);
void UseEventMasks();
// Reset, unless an event is being waited for (GameFlags word 2 bit 0x400000).
void RequestReset();
// The event's lights dropped: Reset and GameFlags word 14 bit 0x20000
// cleared.
void ResetEventLights();
void SetObjectSource(int value);
cModel* FindObject(std::uint32_t id, int number);
int GetLightSetNumber();
float LightReaches(const LightRecord& light, const D3DXVECTOR3& point, float radius, float* outDistanceSq,
                   float* outReachSq);
void ApplyCutSceneObjects();
// The event's actors given back their mesh pairs (1, 1): the object entries
// with bit 31 of their fifth word.
inline void RestoreActorLights() { ApplyCutSceneObjects(); }

// Fills the model's two light slots; the count of slots filled, always 2.
int SelectForModel(const cLightQuery& model, LightPair* slots);
// The slot form of a record: its first sixteen floats, colour plus the
// global offset (0, 0, 0, 1).
void CopyToSlot(const LightRecord& light, float* slot);
// The per-frame step; nothing for run 0.
void Update(int run);

// Inspection.
LightRecord& DefaultLight();
const LightRecord& SlotA(int i);
const LightRecord& SlotB(int i);
int GetMode();
int GetMaskSelector();
int GetObjectSource();
int GetEventCountdown();
int GetBestEventPriority();
// The area slot of a room (id with the low four bits cleared): its count,
// 0 when none.
int AreaCount(int room);
int HasRoom(int room);
const cSunParams& SunParams();
// The mode word of the last sun Update handled (0 without one).
int GetShadowKind();

} // namespace LightList

// The light step of the scene transfer: the shadow kind of the room's
// current sun into the screen filter's request, and GameFlags word 14 bit
// 0x4000 while that kind is 3.
void SceneLightTransfer();
