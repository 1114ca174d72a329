#pragma once
// One event got ready to play, from its request to its release: which file
// it uses, its pack loaded (or the room's soft event read, or its movie
// prepared), its data read, and what its units need prepared before it
// starts: the actors' object packs, placements around its camera's
// positions, its message file and UI layout, its first sound cue and its
// music. States:
//   0 free          1 load           2 wait for the pack   3 prepare
//   4 wait for the prepared pieces   5 ready, sound not prepared
//   6 wait for the sound             7 ready
//   8 movie: prepare 9 wait for the movie                  10 movie ready

#include "event/EvObjSubstitution.h"
#include "event/EventData.h"

#include <cstddef>
#include <cstdint>

class cDatPack;
struct ActorReplacementEntry;
struct RoomEventEntry;

namespace Hw {
class cHeap;
}

class EventSlot {
public:
    enum eState : int {
        kFree = 0,
        kLoad = 1,
        kWaitPack = 2,
        kPrepare = 3,
        kWaitPrepared = 4,
        kReadyNoSound = 5,
        kWaitSound = 6,
        kReady = 7,
        kMovie = 8,
        kWaitMovie = 9,
        kMovieReady = 10,
    };
    // Flags word.
    enum : std::uint32_t {
        kInUse = 0x1,
        kPackRequested = 0x2,
        kActorsPrepared = 0x4,
        kSoundPrepared = 0x8,
        kSoundDeferred = 0x10,
        kKept = 0x20,
    };
    // The current room whose wanted rooms must be in before its events are
    // read.
    static constexpr int kRoomWaitingForRooms = 0x320;
    // Frames a wait for the pack lasts before it is named in the debug log.
    static constexpr int kWaitLogFrames = 600;
    // Frames the slot waits for its prepared cue and music before it starts
    // without them.
    static constexpr int kSoundWaitFrames = 120;
    static constexpr std::size_t kNameSize = 32;
    static constexpr std::size_t kStatusSize = 48;

    // What the slot reads of the scene and asks of the movie front; the
    // defaults are the scene manager's rooms, the stage flow and the movie
    // front. Tests replace them.
    struct cHooks {
        int (*areaRoom)();
        int (*currentRoom)();
        const cDatPack* (*roomPack)(int room);
        Hw::cHeap* (*roomResource)(int number);
        int (*wantedRoomsReady)();
        std::uint32_t (*prepareMovie)(int number, Hw::cHeap* area, std::uint32_t mode);
        int (*isMoviePrepared)(std::uint32_t movie);
    };
    static void SetHooks(const cHooks& hooks);
    static void ResetHooks();
    static const cHooks& Hooks();

    // State 0, flags "in use" (with the deferral bits of the room's entry),
    // everything else cleared; fileMode as the manager probed it.
    void Setup(int index, int kind, int number, int fileMode);
    // State 8 for a movie, else 1.
    void Begin();
    // Runs the state's handler while it advances (a free or ready slot has
    // nothing to do).
    void Step()
    {
        if (IsInUse() && state_ != kReady && state_ != kMovieReady)
            StepStates();
    }
    void Release();
    // Kept beyond its room: its sound is prepared once it is ready.
    void Keep() { flags_ |= kKept; }

    bool IsInUse() const { return (flags_ & kInUse) != 0; }
    bool Holds(int kind, int number) const { return IsInUse() && kind_ == kind && number_ == number; }
    int IsLoaded() const
    {
        return state_ == kReadyNoSound || state_ == kWaitSound || state_ == kReady || state_ == kMovieReady ? 1 : 0;
    }
    // In use, not free and not loaded.
    bool IsPreparing() const { return IsInUse() && state_ != kFree && IsLoaded() == 0; }
    int GetState() const { return state_; }
    std::uint32_t GetFlags() const { return flags_; }
    int GetKind() const { return kind_; }
    int GetNumber() const { return number_; }
    int GetFileMode() const { return fileMode_; }
    std::uint32_t GetMovie() const { return movie_; }
    Hw::cHeap* GetLoadArea() const { return loadArea_; }
    int GetRequest() const { return request_; }
    const RoomEventEntry* GetRoomEntry() const { return roomEntry_; }
    EventData* GetData() { return &data_; }
    // Modules playing the slot's event; the last to give it back releases it.
    int users = 0;

    // "<kind>NN準備中" while preparing, "<kind>NN準備終了" when ready.
    void GetStatusText(char* out, std::size_t size) const;

private:
    void StepStates();
    int RunState();
    int StateLoad();
    int StateWaitPack();
    int StateWaitPrepared();
    int StateMovie();
    Hw::cHeap* PackArea(bool* missing) const;
    void ReadData(std::uint8_t* block, std::size_t size);
    void ReadSoftEvent();
    void Prepare();
    // The first cue that can be pre-started, and the first music record
    // that asks for music; ready when what they prepared is.
    void PrepareSound();
    void PrepareMusic();
    bool IsSoundReady() const;
    bool IsMusicReady() const;
    void PrepareSoundAndMusic();
    bool IsSoundAndMusicReady() const { return IsSoundReady() && IsMusicReady(); }
    // Ready, or waited for long enough (a cue that cannot load never is).
    bool SoundWaitDone();
    // Whether actor i needs its object pack, and its id and word.
    bool NeedsPack(int actor, int* id, int* word);
    void RequestActorPacks();
    int AreActorPacksLoaded();
    void ReleaseActorPacks();
    void RequestCutPlacements();
    const EventTrack* SoundTrack() const;
    void NoteState() const;

    int index_ = 0;
    int state_ = kFree;
    std::uint32_t flags_ = 0;
    int fileMode_ = 0;
    int kind_ = 0;
    int number_ = 0;
    EventData data_;
    int request_ = 0;
    std::uint32_t movie_ = 0;
    const RoomEventEntry* roomEntry_ = nullptr;
    Hw::cHeap* loadArea_ = nullptr;
    const ActorReplacementEntry* replacements_ = nullptr;
    const std::uint8_t* seRecord_ = nullptr;
    const std::uint8_t* seAltRecord_ = nullptr;
    const std::uint8_t* musicRecord_ = nullptr;
    EvObjSubstitution selector_;
    // The cue table given to the sound layer at read, until the release.
    const void* registeredBank_ = nullptr;
    int waitFrames_ = 0;
    int soundWaitFrames_ = 0;
    bool failedPackNoted_ = false;
};
