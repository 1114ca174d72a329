#pragma once
// The room intro: when a room begins or ends a staged moment, the placed
// objects of group 99 fade in or out, the screen filter blends to the
// room's alternate preset and back, and an optional camera motion named by
// the room plays under script control. An intro that nobody ends closes
// itself after 900 frames of hold time. One static record, stepped once per
// scene frame; its active flag is the application word's room intro bit,
// which the room objects read.

#include <cstddef>
#include <cstdint>

struct cRoomContext;

namespace RoomIntro {

// A script's test that opens or closes the intro (none: null).
using Condition = int (*)();

constexpr float kDefaultHoldTime = 900.0f;
constexpr int kGroup = 99;
constexpr float kFadeFrames = 180.0f;
constexpr float kOpeningStart = -60.0f;
constexpr float kClosingStart = 240.0f;
constexpr float kClosingFilterFrame = 210.0f;
constexpr int kFilterFrames = 60;
constexpr std::uint32_t kFlagHold = 1;
constexpr std::uint32_t kFlagNoFilterBlend = 4;
constexpr std::uint32_t kIntroControl = 0x20000000;
// Running: the opening sequence; stopping: the closing one.
enum eState : int { kIdle = 0, kRunning = 1, kStopping = 2 };

struct cRecord {
    std::uint8_t state = kIdle;
    std::uint8_t step = 0;
    float holdTime = 0.0f;
    std::uint32_t flags = 0;
    float frame = 0.0f;
    int motionPlaying = 0;
    int tookControl = 0;
    int forced = 0;
    Condition opening = nullptr;
    Condition closing = nullptr;
};

void Start(Condition opening, Condition closing);
// Start asked for from an object's worker: taken by the next Update (the
// last request of a frame stands).
void QueueStart(Condition opening, Condition closing);
// A queued start not yet taken (tests).
int IsStartQueued();
void StartHeld(int hold);
void Stop();
void Hold();
void Release();
void SetNoFilterBlend(int on);
// The script names: flag 4 is the filter switch, the hold released.
inline void SetFlag4(int on) { SetNoFilterBlend(on); }
inline void Unhold() { Release(); }
float GetHoldTime();
float GetDefaultHoldTime();
int IsPlaying();
// The active flag alone; the state is left as it is.
void SetActiveFlag();
void ClearActiveFlag();
void SetActiveFlagTo(int on);
const cRecord& Record();
// State, step, hold time and flags 0 (scene set-up).
void Reset();
// A room starts: group 99 and the filter follow the active flag.
void OnRoomStart();
// The same; the room named by the developer settings key "[DEV_INTRO] room"
// (hex) also opens the intro with its opening and closing camera motions.
void StartRoom(const cRoomContext& room);
// A room ends: a camera motion still playing from its pack stops, since
// the data goes with the room.
void ReleaseRoom(const cRoomContext& room);
inline constexpr char kDevKey[] = "DEV_INTRO";
void Update();
// The room's effect started with the key owner; its handle or 0.
int PlayRoomEffect(const void* keyOwner, int effectNumber);

// The room's opening and closing camera motions (entries 0 and 1 of its
// camera set's intro table); tests give their own (null: the camera set's).
struct cMotion {
    const void* data = nullptr;
    std::size_t size = 0;
};
using MotionLookup = cMotion (*)(int room, int closing);
void SetMotionLookup(MotionLookup lookup);

} // namespace RoomIntro

// The active flag: 0 or 1.
int RoomIntroActive();
