#pragma once
// The game's movie front: two playback slots over the platform's movie
// pool, each with its state machine (free, opening, ready, playing,
// closing), the entry's volume, timed sounds, subtitles and pad vibration,
// the system pause while the application is inactive, and the decoded
// picture entered for drawing. Slots step on the main thread before the
// frame's jobs; starts, stops and queries come from the game task and event
// units between them.

#include <cstddef>
#include <cstdint>

class cTextureBank;

namespace Hw {
class cHeap;
}

namespace MovieFront {

constexpr int kSlotCount = 2;
constexpr int kPoolPlayers = 4;

// Status bits of a slot.
constexpr std::uint32_t kStatusStarted = 0x1;
constexpr std::uint32_t kStatusPlaying = 0x2;
constexpr std::uint32_t kStatusAutoRelease = 0x4;
constexpr std::uint32_t kStatusEnded = 0x8;
constexpr std::uint32_t kStatusReady = 0x10;
constexpr std::uint32_t kStatusFinished = 0x20;
// Pause reasons; the player is paused while any is set.
constexpr std::uint32_t kPauseUser = 0x1;
constexpr std::uint32_t kPauseHeld = 0x2;
constexpr std::uint32_t kPauseSubtitles = 0x4;
constexpr std::uint32_t kPauseClosing = 0x8;
constexpr std::uint32_t kPauseSystem = 0x80;
// The ordering tables the picture goes to (kind 5 late, with priority 6).
constexpr int kDrawTable = 120;
constexpr int kLateDrawTable = 124;
constexpr int kLateDrawPriority = 6;

// Starts the platform's pool of four players; clears the tables and slots.
int Startup();
void Shutdown();
// "MovieList.mld" and "MovieVib.mvd" from the game folder; a missing or
// refused file leaves its table empty.
void LoadTables();
// Per frame: the platform's movie step, the system pause, then both slots.
void Update();
// Per frame at frame end: the pictures of the started, playing slots.
void SubmitDraw();
void SetEnabled(int on);
int Enabled();
// A started slot is playing its movie (the game task's idle test).
bool IsPlaying();

// Handles (the pool's movie ids) or 0. Null area: the default area.
std::uint32_t StartByName(const char* name, Hw::cHeap* area, std::uint32_t flags);
std::uint32_t StartByNameNow(const char* name, Hw::cHeap* area, std::uint32_t flags);
std::uint32_t StartById(int id, Hw::cHeap* area, std::uint32_t flags);
std::uint32_t StartByIdHeld(int id, Hw::cHeap* area, std::uint32_t flags);
// Stops every active slot whose player reads from the room's area, before
// the room's slot frees it; movies of other areas play on.
void StopForRoom(const Hw::cHeap* roomArea);

// dB after the category's global factor: 0 -> -96, 1 -> 0, else
// 20 log10, never below -96.
float VolumeDb(float entryDb, int category);

// What the slot holding the handle is at (tests and the debug view).
struct cSlotView {
    int state = 0;
    std::uint32_t status = 0;
    std::uint32_t pause = 0;
    float fade = 0.0f;
};
bool ViewSlot(std::uint32_t handle, cSlotView* out);
// Whether the application counts as active (default: the window is active
// and the overlay does not pause the game). Null restores the default.
using ActiveQuery = bool (*)();
void SetActiveQuery(ActiveQuery query);
// Where the picture goes; the default enters a draw item into the ordering
// table. Tests install their own (null restores).
using DrawSink = void (*)(std::uint32_t handle, int table, int priority, const cTextureBank* const planes[3]);
void SetDrawSink(DrawSink sink);

} // namespace MovieFront

// Control and status by handle; a handle no slot holds gives 0 (done: 1).
int MovieStop(std::uint32_t handle);
int MovieIsDone(std::uint32_t handle);
void MovieWaitDone(std::uint32_t handle);
void MovieTogglePause(std::uint32_t handle);
void MovieSetUserPause(std::uint32_t handle, int on);
inline void MovieSetPaused(std::uint32_t handle, int on) { MovieSetUserPause(handle, on); }
int MovieGetFrame(std::uint32_t handle);
void MovieStep(std::uint32_t handle);

// Event movie names: "movie\ev%02x.sfd" and the dummy's name.
void MovieEventName(char* out, std::size_t size, int number);
void MovieDummyName(char* out, std::size_t size);
std::uint32_t MovieStartEvent(int number, Hw::cHeap* area, std::uint32_t flags);
std::uint32_t MovieStartEventNow(int number, Hw::cHeap* area, std::uint32_t flags);
std::uint32_t MovieStartDummy();
// An event's movie opened and held in its area (the player's open options
// given) until the event plays it; prepared once its first frame is ready.
std::uint32_t MoviePrepareEvent(int number, Hw::cHeap* area, std::uint32_t options);
int MovieIsPrepared(std::uint32_t handle);

// The title's movies by list number: a prepared movie is a started slot
// held paused until MoviePlay; MoviePlay plays a prepared one, else starts
// it. Handles or 0 (no entry, no free slot, a refused file).
std::uint32_t MoviePrepare(int id);
// Started with no player flags: bit 0 of those loops, and a title movie
// must end.
std::uint32_t MoviePlay(int id, Hw::cHeap* owner);
inline std::uint32_t MovieStart(int id, Hw::cHeap* owner)
{
    return MoviePlay(id, owner);
}
// Tests stand their own movies in for these and for MovieStop, MovieIsDone
// and MovieIsPrepared (null restores the slots).
struct cMoviePlayHooks {
    std::uint32_t (*prepare)(int id);
    std::uint32_t (*play)(int id);
    int (*stop)(std::uint32_t handle);
    int (*isDone)(std::uint32_t handle);
    int (*isPrepared)(std::uint32_t handle);
};
void MovieSetPlayHooks(const cMoviePlayHooks* hooks);
