#pragma once
// The battle control: the static layer between room scripts, enemies and
// the enemy sets. It keeps the battle state (in progress, the focus enemy,
// the battle music), runs the sets every frame, decides when a battle
// begins and ends, closes and opens the numbered barriers, keeps the
// registered-enemy list, and offers the C-style entries (BattleEntries.h).
//
// Threads: everything runs on the game task, except EnemySetRegisterObject
// and SetCheckDelayOverride (enemy updates on the job workers), which take
// the battle lock that the battle frame holds too. BattleSceneInit makes
// the locks.

#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
class cObj;
struct cRoomContext;
namespace Hw {
class cHeap;
}

struct BattleState {
    // Control flags.
    static constexpr std::uint32_t kBegun = 0x1;
    static constexpr std::uint32_t kHookHold = 0x2;
    static constexpr std::uint32_t kNoFinishCamera = 0x4;
    static constexpr std::uint32_t kMusicDisabled = 0x8;
    static constexpr std::uint32_t kMusicKept = 0x10;
    static constexpr std::uint32_t kBarrierClosed = 0x20;
    static constexpr std::uint32_t kHookHoldSecond = 0x40;
    static constexpr std::uint32_t kWideMusic = 0x80;
    // Progress flags.
    static constexpr std::uint32_t kFrozen = 0x100;
    static constexpr std::uint32_t kEndCleared = 0x400;
    static constexpr std::uint32_t kDelayOverride = 0x800;

    std::uint32_t control = 0;
    int feedbackCountdown = 0;
    int feedbackKind = 0;
    int musicOn = 0;
    int musicForced = 0;
    float musicCountdown = 0.0f;
    cObjRef focus;            // the focus enemy, or empty
    std::int32_t endDelay = 0;
    std::uint32_t endDelayOverride = 0;
    std::uint32_t progress = 0;
    std::int32_t focusPending = 0;
    std::int32_t allClear = 0;
    std::int32_t barrier = -1;

    // Every word back to its start value.
    void Reset();
    cGameObj* Focus() const;
};

// GameFlags words and bits of the battle.
namespace BattleFlags {
constexpr int kBattleWord = 10;
constexpr std::uint32_t kInProgress = 0x80000000;
constexpr std::uint32_t kFocusPresent = 0x20000000;
constexpr int kSceneWord = 2;
constexpr std::uint32_t kSectionEnd = 0x800;
constexpr std::uint32_t kEventOther = 0x400000;
constexpr std::uint32_t kEventMode = 0x800000;
constexpr std::uint32_t kPauseMode = 0x4000000;
constexpr std::uint32_t kGameOver = 0x8000000;
constexpr std::uint32_t kEventKind0 = 0x40000000;
constexpr std::uint32_t kScriptControl = 0x80000000;
constexpr int kPlayerWord = 6;
constexpr std::uint32_t kPlayerHeld = 0x4000000;
constexpr std::uint32_t kHookRan = 0x2000000;
constexpr std::uint32_t kBattleHeld = 0x20000000;
} // namespace BattleFlags

// The scene heap while it exists, else the default heap.
Hw::cHeap* BattleHeap();
BattleState& Battle();

// ---- lifecycle hooks
int BattleSceneInit();
void BattleSceneEnd();
void BattleRoomCreate(const cRoomContext& room);
int BattleRoomReady(int room);
void BattleRoomStart(int room);
void BattleRoomRelease(int room);
// Before play begins: the sets in the player's reach request their packs;
// 1 once every requested pack is in or has failed.
int BattlePlayPacksReady();
// Once a frame from the scene's object frame.
void BattleFrame();

// ---- barriers
void BattleBarrierOn(int n, int flags, int ownerKind, int effect);
void BattleBarrierOff(int n, int flags, int ownerKind, int effect);

// ---- what the sets and the sequencer ask
void BattleSetFocusEnemy(cGameObj* enemy);
// 1 while the verse clear delay counts down.
int BattleClearDelayRunning();
void BattleReleasePlayerHold();

// The current verse's clear delay (frames; 0 when none runs).
int BattleClearDelay();

// 1 while a battle (an enemy set of the battle control) is running.
int BattleIsRunning();

// ---- the battle music
void BattleMusicForceOn();
void BattleMusicForceOff();
int IsBattleMusicOn();

// From enemy updates (job workers): an object summoned by a member of an
// in-use set joins that set, any other is registered.
void EnemySetRegisterObject(cGameObj* object, cGameObj* owner);
// From enemy updates too: the next clear delay lasts n frames in place of
// its default (SetBattleEndDelay under the battle lock).
void SetCheckDelayOverride(int frames);

namespace BattleControl {
// The room hooks' side (RoomHooksStart / RoomHooksRelease).
void StartRoom(const cRoomContext& room);
void ReleaseRoom(const cRoomContext& room);
} // namespace BattleControl
