#pragma once
// The movie kit a MoviePlayer drives: its players read a movie from a file
// or from memory, decode it and hand out frames. One kit is installed for
// the process; the built-in one makes no players, so movies fail to open
// until a real kit is installed.

#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}

// Version of the kit interface this code is built against; a kit reporting
// another version is refused at start-up.
constexpr std::uint32_t kMovieKitVersion = 0x00010000;

// A new kit player is kMovieKitPreparing until its header is read;
// kMovieKitStopped means it is done (stopped, or never got going) and may be
// destroyed.
enum eMovieKitState : int {
    kMovieKitStopped = 0,
    kMovieKitPreparing = 1,
    kMovieKitReady = 2,
    kMovieKitPlaying = 3,
    kMovieKitEnded = 4,
    kMovieKitError = 7,
};

struct cMovieStreamInfo {
    std::uint32_t frameCount = 0;
    std::uint32_t frameRate = 0; // thousandths of frames per second
    bool hasAlpha = false;
};

// A decoded frame: luminance, the two half-size chrominance planes and alpha.
// A plane with a pitch has rows of pitch bytes; without one it is tight.
struct cMovieKitFrame {
    std::uint32_t number = 0;
    const std::uint8_t* planes[4] = {};
    std::size_t planeSizes[4] = {};
    std::size_t pitches[4] = {};
};

class cMovieKitPlayer {
public:
    virtual ~cMovieKitPlayer() = default;
    // The player reads the file itself (and starts reading its header);
    // false when it cannot be opened.
    virtual bool SetFile(const char* fileName) = 0;
    // The player reads from the caller's block, which outlives it; Prepare
    // then starts reading its header.
    virtual void SetData(const std::uint8_t* data, std::size_t size) = 0;
    virtual void Prepare() = 0;
    virtual int GetState() = 0;
    // Before the header is read, playback begins once it is.
    virtual void Start() = 0;
    virtual void Pause(bool on) = 0;
    virtual void SetVolume(float gain) = 0;
    virtual void Stop() = 0;
    // False while the stream header has not been read.
    virtual bool GetStreamInfo(cMovieStreamInfo& out) = 0;
    // The decoded frame that is due now, or null; it stays the kit's until
    // ReleaseFrame.
    virtual const cMovieKitFrame* GetDueFrame() = 0;
    virtual void ReleaseFrame() = 0;
    virtual void SetFlag(int value) = 0;
    // Plays the movie over and over from its end.
    virtual void SetLoop(bool) {}
    // A player made under the frame clock: its movie time moves by the
    // clock's step at each call while it plays and is not paused (a kit
    // without the frame clock has nothing to move).
    virtual void AdvanceClock() {}
};

class cMovieKit {
public:
    virtual ~cMovieKit() = default;
    virtual std::uint32_t GetVersion() const = 0;
    virtual int Initialise() = 0;
    virtual void Finalise() = 0;
    // A player with nothing to play yet; null when none can be made.
    virtual cMovieKitPlayer* CreatePlayer() = 0;
    virtual void DestroyPlayer(cMovieKitPlayer* player) = 0;
};

// Installs a kit (null restores the built-in one); returns the previous one.
cMovieKit* MovieKitInstall(cMovieKit* kit);
cMovieKit& MovieKitGet();

// The frame clock (on while a run is traced): a player made while it is on
// plays without sound and its movie time moves only by AdvanceClock, a step
// of frameSeconds (the player's frame pass calls it once a frame); its state
// and its due frame wait for the decoder to reach them, so a movie lasts the
// same frames every run. 0 gives the normal clock to the players made after.
void MovieSetFrameClock(double frameSeconds);
double MovieFrameClock();

// The movie runtime's start: keeps the heap the kit allocates its work
// from; 1 when the installed kit has our version and initialised, 0
// otherwise.
int MovieRuntimeSetup(Hw::cHeap* heap);
void MovieRuntimeShutdown();
Hw::cHeap* MovieRuntimeHeap();
