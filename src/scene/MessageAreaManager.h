#pragma once
// Room message areas ("msa" members): a 16-byte header {4 bytes, u16 area
// count, 10 bytes} and 96-byte area records, each a trigger volume (A) the
// player stands in to be offered a prompt, a message number and flags.
// Accepting, or a script asking by key, runs a scenario task that shows the
// message from the room's message file and gives control back. The room
// slots are the message-area table's four entries; each holds a runtime
// array of two trigger frames (volumes A and B) per area.

#include "obj/MsaTable.h"

#include <climits>
#include <cstddef>
#include <cstdint>

class cHitOwner;
struct cRoomContext;

namespace MessageAreaManager {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kAreaSize = 96;
enum eAreaField : std::size_t { kKeyA = 0, kConditionKey = 2, kFlags = 4, kVolumeA = 8, kEventScript = 12,
                                kMessage = 16, kKeyB = 18, kVolumeB = 24 };
constexpr std::uint32_t kDisabled = 0x80000000;
constexpr std::uint32_t kAlternate = 0x40000000;
constexpr std::uint32_t kIgnoreSuppression = 0x20000000;
constexpr std::uint32_t kSaveCamera = 0x10000000;
constexpr std::uint32_t kNoCameraSave = 0x8000000;
constexpr std::uint32_t kShowFlag = 0x4000000;
constexpr std::uint32_t kKeepControl = 0x2000000;

// State word bits.
constexpr std::uint32_t kRunning = 0x3;
constexpr std::uint32_t kBusy = 0x2;
constexpr std::uint32_t kCloseRequest = 0x4;
constexpr std::uint32_t kCooldown = 0x8;
constexpr int kCooldownFrames = 60;
constexpr int kPrompt = 91;
constexpr int kInteraction = 2;
constexpr int kSound = 86;
constexpr std::uint32_t kControl = 0x1800000;
constexpr int kNoMessages = INT_MAX;

// Condition rows, ended by key 0xFFFF.
using ConditionFn = int (*)();
struct cCondition {
    std::uint16_t key;
    std::int32_t mustBeSet;
    std::int32_t mustBeClear;
    std::int32_t seen;
    ConditionFn callback;
};
struct cRoomConditions {
    std::int32_t room; // -1 ends the table
    const cCondition* list;
};

void Init();
// The room's first "msa" member into a free slot with its runtime array.
void RegisterRoom(const cRoomContext& room);
void ReleaseRoom(int room);
void Update();

void ShowByKey(int keyA, std::uint32_t controlFlags, int room);
void AttachA(int keyA, const cHitOwner* object, int bone, int room);
void AttachB(int keyB, const cHitOwner* object, int bone, int room);
void DetachA(int keyA, int room);
void DetachB(int keyB, int room);

int IsIdle();
int IsBusy();
int IsClosing();
void RequestClose();
void StartBusy();
void ClearBusy();
void TickCooldown();
std::uint32_t GetState();
// The area of slot s that the last prompt or show made current (-1 none).
int CurrentArea(int slot);

const cCondition* FindConditionList(int room);
const cCondition* FindCondition(const cCondition* list, int key);
const cCondition* FindRoomCondition(int room, int key);
// Whether a row lets its area show now: its must-be-set flag set, its
// must-be-clear flag clear (-1: none) and its callback, if any, not 0. No
// row: yes.
int ConditionAllows(const cCondition* c);
// The room's message base (kNoMessages without a message file).
int GetRoomMessageBase(int room);

// Tests: other conditions and message bases (null: the built-in ones).
using MessageBaseLookup = int (*)(int room);
void SetTables(const cRoomConditions* conditions, MessageBaseLookup messageBase);
// The condition rows alone (null: none), the message bases kept.
void SetConditions(const cRoomConditions* conditions);
// The text shown last (base + number; 0 none), its mode, and whether it is
// still shown; the task closes it.
struct cShown {
    std::uint32_t message = 0;
    int mode = 0;
    int open = 0;
};
const cShown& Shown();
void CloseShown();

} // namespace MessageAreaManager
