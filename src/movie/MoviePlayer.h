#pragma once
// One movie player: owns a kit player, optionally the whole movie file in
// memory, two sets of four single-channel plane textures (Y, U, V, A) that
// the draw samples, and the status and control records shared between the
// sound job's control pass and the main thread's frame pass under a lock of
// its own.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "hw/graphic/HwTexture.h"
#include "hw/graphic/cTextureBank.h"
#include "hw/thread/HwCriticalSection.h"
#include "movie/MovieKit.h"
#include "movie/cControlFlags.h"
#include "movie/cStatusBlock.h"

namespace Hw {
class cHeap;
}

// Open options.
constexpr std::uint32_t kMovieLoop = 1u << 0;
constexpr std::uint32_t kMovieStartPaused = 1u << 1;
constexpr std::uint32_t kMovieStopAtEnd = 1u << 2;
constexpr std::uint32_t kMovieWholeFile = 1u << 3;

struct MovieOpenOptions {
    std::int32_t width = 0; // picture size; U and V are half of it each way
    std::int32_t height = 0;
    std::uint32_t options = 0;
};

// Player states.
enum eMovieState : std::int32_t {
    kMovieIdle = 0,
    kMovieLoaded = 1,    // the file is being read into memory
    kMovieStreaming = 2, // ready to play
    kMoviePlaying = 3,
    kMovieEnded = 4,
    kMovieStopped = 5,
};

using MovieStatus = cStatusBlock;
constexpr std::uint32_t kMovieInfoRead = 1u << 0;

// Request bits of the control record; its value is the volume in decibels.
constexpr std::uint32_t kMoviePause = 1u << 0;
constexpr std::uint32_t kMovieStop = 1u << 1;
using MovieControl = cControlFlags;

class MoviePlayer {
public:
    static constexpr std::size_t kMaxFileName = 31;
    static constexpr int kPlaneCount = 4;
    static constexpr std::size_t kFileUnit = 4096;

    // Flag bits.
    static constexpr std::uint32_t kInUse = 0x1;
    static constexpr std::uint32_t kLoop = 0x2;
    static constexpr std::uint32_t kStopAtEnd = 0x4;
    static constexpr std::uint32_t kWholeFile = 0x8;
    static constexpr std::uint32_t kReady = 0x10;
    static constexpr std::uint32_t kStarted = 0x20;
    static constexpr std::uint32_t kStopping = 0x40;
    static constexpr std::uint32_t kFromMemory = 0x80;
    static constexpr std::uint32_t kPaused = 0x200;
    static constexpr std::uint32_t kMemoryPrepared = 0x400;
    // A frame pass has run since the open.
    static constexpr std::uint32_t kFramePassed = 0x800;

    MoviePlayer();
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // 1 when the movie opened; 0 after closing the player again.
    int OpenFile(const char* name, const MovieOpenOptions& options, Hw::cHeap* heap, int mode);
    // Control pass (sound job): memory prepare, start, volume, pause, stop,
    // then PollStatus. Under the frame clock it waits for the first frame
    // pass, so that a player opened beside the sound job starts in the same
    // frame whichever ran first.
    void Update();
    void PollStatus();
    // Frame pass (main thread), once a frame: the kit's frame clock moved
    // on, the due frame into the other texture set, then the status
    // published.
    void UpdateFrame();
    void Refresh();
    void GetStatus(MovieStatus& out);
    void SetControl(const MovieControl& in);
    int IsClosed();
    void DestroyPlayer();
    void Close();

    // Plane 0-3 (Y, U, V, A) of the set that holds the newest frame; null
    // when there is none.
    const cTextureBank* GetPlane(int plane) const;
    std::uint32_t Flags() const { return flags_; }
    int UsesSource(const Hw::cHeap* heap) const { return heap_ != nullptr && heap_ == heap; }
    void SetKitFlag(int value);

private:
    int Open(const MovieOpenOptions& options, Hw::cHeap* heap);
    int CreateTextures();
    void ReleaseTextures();
    // Starts the read of the whole file into a block of the heap on a
    // thread of its own; 0 when the file or the block is not had.
    int StartFileRead(Hw::cHeap* heap);
    void JoinFileRead();
    void Reset();

    cMovieKitPlayer* player_ = nullptr;
    std::uint32_t flags_ = 0;
    MovieStatus status_;
    MovieStatus publishedStatus;
    MovieControl control_;
    char fileName_[kMaxFileName + 1] = {};
    std::atomic<int> textureSet_{0}; // read by the draw
    Hw::cTextureRecord textures_[2][kPlaneCount];
    cTextureBank planes_[2][kPlaneCount];
    std::int32_t width_ = 0, height_ = 0;
    float appliedVolumeDb = 0.0f;
    cMovieStreamInfo movieInfo;
    std::uint8_t* fileBuffer_ = nullptr;
    std::size_t fileBufferSize = 0;
    std::thread loadRequest;
    // 0 while the read runs, 1 done, -1 failed.
    std::atomic<int> fileReadResult_{0};
    Hw::cHeap* heap_ = nullptr;
    bool frameClock_ = false; // opened under the frame clock
    HwCriticalSection lock_;
};
