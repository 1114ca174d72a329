#pragma once
// One movie player: owns a kit player, two picture sets of four planes, and
// status and control blocks shared with the frame under a lock of its own.

#include <cstddef>
#include <cstdint>

#include "hw/thread/HwCriticalSection.h"
#include "sound/MoviePlayerKit.h"

namespace Hw {
class cHeap;
}

// Option bits of MovieSettings::flags.
constexpr std::uint32_t kMovieLoop = 1u << 0;
constexpr std::uint32_t kMovieStartPaused = 1u << 1;
constexpr std::uint32_t kMovieStopAtEnd = 1u << 2;
constexpr std::uint32_t kMovieWholeFile = 1u << 3;

struct MovieSettings {
    std::uint32_t flags = 0;
    std::uint32_t width = 0;  // picture size
    std::uint32_t height = 0;
};

// Player state words.
enum eMovieState : std::int32_t {
    kMovieIdle = 0,
    kMovieLoaded = 1,
    kMovieStreaming = 2,
    kMoviePlaying = 3,
    kMovieEnded = 4,
    kMovieStopped = 5,
};

struct MovieStatus {
    std::int32_t state = 0;
    std::uint32_t infoFlags = 0; // bit 0: the three words below are valid
    std::uint32_t frame = 0;
    std::uint32_t frameCount = 0;
    std::uint32_t frameRate = 0; // thousandths of frames per second
};

// Control flag bits.
constexpr std::uint32_t kMoviePause = 1u << 0;
constexpr std::uint32_t kMovieStop = 1u << 1;

struct MovieControl {
    std::uint32_t flags = 0;
    float volume = 0.0f; // decibels; 0 is the unchanged level
};

class MoviePlayer {
public:
    static constexpr std::size_t kMaxFileName = 31;
    static constexpr int kPlaneCount = 4;

    MoviePlayer();
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    int StartFromFile(const char* fileName, const MovieSettings& settings, Hw::cHeap* heap, int mode);
    // Starts over a memory block the player holds; this player never holds
    // one, so it fails.
    int StartFromParams(std::uint32_t a, std::uint32_t b, const MovieSettings& settings, Hw::cHeap* heap, int mode);
    void Update();
    void FrameStep();
    void GetStatus(MovieStatus& out);
    void SetControl(const MovieControl& in);
    int IsFinished();
    void Reset();
    int UsesSource(const Hw::cHeap* heap) const { return heap_ != nullptr && heap_ == heap; }
    std::uint8_t* GetPicturePlane(int plane) const;
    void SetKitFlag(int value);
    int QueryExtra(const void*) const { return 0; }

private:
    int AllocatePictures(const MovieSettings& settings);
    void FreePictures();
    void ReleaseKitPlayer();
    void Publish();

    cMovieKitPlayer* kit_ = nullptr;
    std::uint8_t* pictures_[2][kPlaneCount] = {};
    std::size_t planeSizes_[kPlaneCount] = {};
    std::size_t planeWidths_[kPlaneCount] = {};
    int current_ = 0;
    MovieStatus status_;
    MovieStatus sharedStatus_;
    MovieControl control_;
    MovieControl sharedControl_;
    HwCriticalSection lock_;
    Hw::cHeap* heap_ = nullptr;
    std::uint32_t options_ = 0;
    float appliedVolume_ = 0.0f;
    bool hasAlpha_ = false;
    bool started_ = false;
    bool paused_ = false;
    bool stopSent_ = false;
};
