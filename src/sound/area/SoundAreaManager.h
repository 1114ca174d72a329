#pragma once
// The room sound areas. A room pack may carry two entries (little-endian,
// offsets from the start of the block they are in):
//
//   "rbm" ("sab", version 0x10000): +8 music area list, +12 room music
//         entry (16 bytes; 0 none)
//   "rse" ("sas", version 0x10000): +12 ambient list, +16 duck list, +20
//         environment list
//   list ("sbc", "ssa", "ssf", "sse", version 0x10000): +8 s32 count, +12
//         offset of count u32 record offsets
//
// Each record runs to the end of its entry; a record or shape that does not
// fit is left out with a message, a block with a wrong magic or version is
// empty. The areas of every started room are evaluated against the listener
// once a frame: environment areas pick the environment preset, duck areas
// lower ambient areas and chosen sounds, ambient areas play "room" cues at
// their nearest point, and music areas drive the music by priority and slot
// through the music link (AreaMusicLink.h).

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cDatPack;
namespace Hw {
class cHeap;
}

namespace SoundAreaManager {

constexpr int kPoolBlocks = 64;
constexpr std::size_t kPoolAlign = 16;
constexpr int kSlots = 16;
constexpr int kDuckPairs = 4;
constexpr int kRoomMusicSize = 16;
constexpr const char* kRoomBank = "room";

// Scene start: the four pools on the parent (null: the global heap), the
// environment result (0, 1.0), the room music slot and the winners cleared.
void StartScene(Hw::cHeap* parent = nullptr);
// Scene end: every area deleted (ambient sounds stopped at once), the pools
// destroyed.
void EndScene();
// Room start: the areas of the pack's "rse" and "rbm" entries.
void AddRoom(int room, const cDatPack& pack);
// The same from the entries themselves (null: none).
void AddRoomEntries(int room, const void* rse, std::size_t rseSize, const void* rbm, std::size_t rbmSize);
// Room release: every area of the room.
void RemoveRoom(int room);
// Once a frame in the scene update: at the listener of the sound
// environment, or at a given point.
void Update();
void UpdateAt(const D3DXVECTOR3& listener);

// The room music entry (16 bytes) when the slot holds that room, else null.
const std::uint8_t* FindRoomMusic(int room);
int GetEnvPreset();
float GetEnvWeight();

void SetAmbientOn(int room, int number, int on, float frames, float from);
void FadeAmbient(int room, int number, float target, float frames, float from);
void EnableEnvArea(int room, int number, int enabled);
// Commands 1-4 on the area numbered `number`, 5-8 on the others, 9-12 on
// all of the room; (command - 1) % 4 is on, off, restore, erase.
void MusicAreaCommand(int room, int number, int command);
// The saved on (1) / off (2) byte of a music area number.
void SaveMusicAreaState(int number, int on);
float GroupFactor(int group);
float SoundFactor(std::uint32_t owner, int cue);

// What tests and tools look at.
struct cMusicAreaView {
    int room, number, priority, slot;
    std::uint32_t flags;
    float raw, level;
};
struct cAmbientAreaView {
    int room, number, cue;
    std::uint32_t flags;
    int sound, countdown, repeat;
    float level, duck;
};
enum eMusicFlag : std::uint32_t {
    kMusicOn = 0x1,
    kMusicActive = 0x2,
    kMusicActiveLast = 0x4,
    kMusicInside = 0x8,
    kMusicInsideLast = 0x10,
};
enum eAmbientFlag : std::uint32_t { kAmbientOn = 0x1, kAmbientQuickStop = 0x2 };
int MusicAreaCount();
int AmbientAreaCount();
int EnvAreaCount();
int DuckAreaCount();
// Area i in list order (oldest first); false past the end.
bool MusicArea(int i, cMusicAreaView* out);
bool AmbientArea(int i, cAmbientAreaView* out);
// The slot's winner of this frame as an index into the music list, -1 none.
int SlotWinner(int slot);
bool IsStarted();

} // namespace SoundAreaManager
