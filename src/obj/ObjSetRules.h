#pragma once
// The life cycle of one placement entry: how it is made from its record
// (persistence, substitution, difficulty, drop contents), whether it may
// exist, the load step and the frame step that move it through idle,
// loading, ready and live, creating and retiring its object, the parent
// rules, and marking it collected and spawning its drop.

#include "obj/ObjSetEntry.h"

#include <cstdint>

class cObj;
struct ObjSpawnInfo;

namespace ObjSetRules {

constexpr float kDefaultRange = 80.0f;
constexpr float kRangeMargin = 5.0f;
constexpr std::int32_t kRetryFrames = 120;
constexpr int kSerials = 1024;

// Object ids the rules name.
constexpr std::uint32_t kEt0106 = 0x60106;
constexpr std::uint32_t kGm0140 = 0x50140;
constexpr std::uint32_t kIt0000 = 0x90000;
constexpr std::uint32_t kIt0026 = 0x90026;
constexpr std::uint32_t kIt0128 = 0x90128;
constexpr std::uint32_t kIt0250 = 0x90250;
constexpr std::uint32_t kIt0400 = 0x90400;
constexpr std::int32_t kItemChapter = 18;
constexpr int kBundleSizes = 3;

inline std::uint32_t KindOf(std::uint32_t id) { return id >> 16; }
bool IsItem(std::uint32_t id);
bool IsChest(std::uint32_t id);
bool IsControl(std::uint32_t id);
bool IsSpecialDrop(std::uint32_t id);
bool IsOrdinaryItem(std::uint32_t id);

float Range(const ObjSetEntry& e);
// Within: distance at most the range; beyond: more than range + 5.
bool Within(const ObjSetEntry& e, const D3DXVECTOR4& point);
bool Beyond(const ObjSetEntry& e, const D3DXVECTOR4& point);

// The entry's byte of the progress record's per-serial array, or null for
// a serial outside it.
std::uint8_t* StateByte(const ObjSetEntry& e);

// Entry making (steps 1-10 of the registry's adding, the pool's serial and
// chest index given).
void Make(ObjSetEntry& e, const std::uint8_t* record, int room, const ObjSetRule* rules, int serial, int chest);
// The entry's collected state from the progress record: 0, 1 or 2.
int CollectedState(const ObjSetEntry& e);
// Recomputes the drop group from the collected state and the difficulty.
void SelectDropGroup(ObjSetEntry& e);
// The entry's current drop item id, or -1.
std::int32_t DropId(const ObjSetEntry& e);
bool MayExist(const ObjSetEntry& e);
// Request point near from the registry's used points.
void TestRequestPoints(ObjSetEntry& e);

// ObjSetBeginEntry's evaluation of one entry.
void Evaluate(ObjSetEntry& e, const D3DXVECTOR4* start);
// One load pass step; point is the player's centre or null.
void LoadStep(ObjSetEntry& e, bool pointsChanged, const D3DXVECTOR4* point);
// One frame pass step.
void FrameStep(ObjSetEntry& e);
// True when the entry is numbered, has its files requested and has not
// settled (the frame pass then keeps the memory-pressure flags).
bool IsWaitingNumbered(const ObjSetEntry& e);

// The spawn record the registry creates the entry's object with.
void FillSpawn(const ObjSetEntry& e, ObjSpawnInfo* spawn);
// Creates the object (1 when it exists afterwards).
int Create(ObjSetEntry& e);
// Retires the entry's objects, releases its files, clears needed-at-entry.
void Release(ObjSetEntry& e);
// The reference position of a child from its parent's object.
void FollowParent(ObjSetEntry& e);

// The persistence bits of the entry, under the registry's lock.
void MarkCollectedBits(ObjSetEntry& e);
// The drop contents of the entry, created once; the first object or null.
cObj* SpawnDrop(ObjSetEntry& e, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, const D3DXMATRIX& matrix);

} // namespace ObjSetRules
