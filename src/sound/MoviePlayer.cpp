/*
 * Plays one movie through a kit player and keeps copies of its pictures. StartFromFile creates the
 * kit player and the buffers, Update then drives it from the control block, and FrameStep copies
 * due frames into the picture set not being shown. Status and control each exist twice: a working
 * copy used by the steps, and a shared copy that other threads reach under the lock. A null kit_
 * means the movie is over; Reset also frees the pictures and readies the object for another start.
 */
#include "sound/MoviePlayer.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"

namespace {

constexpr std::size_t kPictureAlignment = 32;

// Picture buffers come from the heap the movie was started with (the default
// heap when none is given).
std::uint8_t* MoviePictureAlloc(std::size_t bytes, Hw::cHeap* heap)
{
    void* block = heap ? heap->Alloc(bytes, kPictureAlignment, Hw::kAllocNormal)
                       : Hw::DefaultAlloc(bytes, kPictureAlignment);
    // Zeroed so that a plane has defined bytes before its first copy; the alpha plane stays zero
    // for movies without alpha.
    if (block)
        std::memset(block, 0, bytes);
    return static_cast<std::uint8_t*>(block);
}

// A plane into a tight picture of width-byte rows; a source with a pitch is
// copied row by row, never past either size.
void CopyPlane(std::uint8_t* to, std::size_t toSize, std::size_t width, const std::uint8_t* from,
               std::size_t fromSize, std::size_t pitch)
{
    if (!to || !from || !width)
        return;
    // Pitch 0 means the source rows are already tight, so the plane goes over as one block, cut to
    // the smaller size.
    if (pitch == 0) {
        std::memcpy(to, from, std::min(toSize, fromSize));
        return;
    }
    const std::size_t row = std::min(width, pitch);
    // The last source row needs only its row bytes, not a full pitch. With width 4, pitch 6,
    // toSize 8 and fromSize 10, rows 0 and 1 are copied (6 + 4 = 10 still fits) and row 2 stops at
    // 12 > 8.
    for (std::size_t y = 0; (y + 1) * width <= toSize && y * pitch + row <= fromSize; ++y)
        std::memcpy(to + y * width, from + y * pitch, row);
}

} // namespace

MoviePlayer::MoviePlayer() { lock_.Init(); }

MoviePlayer::~MoviePlayer()
{
    ReleaseKitPlayer();
    FreePictures();
}

int MoviePlayer::AllocatePictures(const MovieSettings& settings)
{
    const std::size_t w = settings.width, h = settings.height;
    // Chroma planes are half size, rounded up so an odd edge keeps its sample: 5x3 gives 15 bytes
    // of Y and 3x2 = 6 bytes each of U and V.
    const std::size_t cw = (w + 1) / 2, ch = (h + 1) / 2;
    planeSizes_[0] = w * h;
    planeSizes_[1] = cw * ch;
    planeSizes_[2] = cw * ch;
    planeSizes_[3] = w * h;
    planeWidths_[0] = planeWidths_[3] = w;
    planeWidths_[1] = planeWidths_[2] = cw;
    for (auto& set : pictures_)
        for (int p = 0; p < kPlaneCount; ++p) {
            if (planeSizes_[p] == 0)
                continue;
            set[p] = MoviePictureAlloc(planeSizes_[p], heap_);
            // Planes allocated so far stay in pictures_; StartFromFile frees them through Reset.
            if (!set[p])
                return 0;
        }
    return 1;
}

void MoviePlayer::FreePictures()
{
    for (auto& set : pictures_)
        for (auto& plane : set) {
            Hw::Free(plane);
            plane = nullptr;
        }
    for (auto& size : planeSizes_)
        size = 0;
    for (auto& width : planeWidths_)
        width = 0;
}

void MoviePlayer::ReleaseKitPlayer()
{
    if (kit_)
        MovieKitGet().DestroyPlayer(kit_);
    // IsFinished tests this pointer, so clearing it is what reports the movie as over.
    kit_ = nullptr;
}

void MoviePlayer::Publish()
{
    // Update and FrameStep call this with the lock already held, so the lock must let its owning
    // thread enter again.
    HwLockGuard guard(lock_);
    sharedStatus_ = status_;
}

int MoviePlayer::StartFromFile(const char* fileName, const MovieSettings& settings, Hw::cHeap* heap, int)
{
    if (!fileName || std::strlen(fileName) > kMaxFileName) {
        HwDebugPrint("[Movie] bad movie file name");
        return 0;
    }
    // A second start is refused without touching the running movie.
    if (kit_) {
        HwDebugPrint("[Movie] player already started");
        return 0;
    }
    const bool wholeFile = (settings.flags & kMovieWholeFile) != 0;
    // Must be set before AllocatePictures, which takes the buffers from this heap.
    heap_ = heap;
    options_ = settings.flags;
    kit_ = MovieKitGet().CreatePlayer(fileName, wholeFile);
    if (!kit_ || !AllocatePictures(settings)) {
        HwDebugPrint("[Movie] cannot start %s", fileName);
        Reset();
        return 0;
    }
    // Gain 1.0 equals 0 decibels, the initial appliedVolume_, so Update sends no volume until the
    // control asks for another level.
    kit_->SetVolume(1.0f);
    if (settings.flags & kMovieLoop)
        kit_->SetLoop(true);
    status_.state = wholeFile ? kMovieLoaded : kMovieStreaming;
    Publish();
    return 1;
}

int MoviePlayer::StartFromParams(std::uint32_t, std::uint32_t, const MovieSettings&, Hw::cHeap*, int)
{
    HwDebugPrint("[Movie] no movie data in memory to start from");
    return 0;
}

// Per-frame step (sound job, under the pool lock). In: the control block
// handed over last and the kit player's state. State: pause, volume and stop
// already told to the kit. Out: the status words, published for the frame;
// the kit player is released once it has stopped or failed. The whole step
// holds the player's lock, as the frame's Sync may run beside it.
void MoviePlayer::Update()
{
    HwLockGuard guard(lock_);
    if (!kit_)
        return;
    control_ = sharedControl_;
    // The kit may need several frames to get ready; started_ makes the start happen once.
    if (!started_ && kit_->GetState() == kMovieKitReady) {
        kit_->Start();
        started_ = true;
    }
    const bool pause = (control_.flags & kMoviePause) != 0;
    if (pause != paused_) {
        kit_->Pause(pause);
        paused_ = pause;
    }
    // A level set before playback is not lost: it still differs from appliedVolume_ and is applied
    // in the first step that finds the state playing.
    if (status_.state == kMoviePlaying && !stopSent_ && control_.volume != appliedVolume_) {
        appliedVolume_ = control_.volume;
        // Decibels to linear gain, 10^(dB/20): -20 gives 0.1, 0 gives 1.
        kit_->SetVolume(static_cast<float>(std::pow(10.0, static_cast<double>(appliedVolume_) * 0.05)));
    }
    // Stop is sent once. The kit player is kept until the kit itself reports that it has stopped,
    // in this step or a later one.
    if ((control_.flags & kMovieStop) && !stopSent_) {
        kit_->Stop();
        stopSent_ = true;
        status_.state = kMovieStopped;
    }

    switch (kit_->GetState()) {
    case kMovieKitPlaying:
        // Only moves the state forward, so a kit still playing after the stop request cannot turn
        // kMovieStopped (5) back into kMoviePlaying (3).
        if (status_.state < kMoviePlaying)
            status_.state = kMoviePlaying;
        // Asked again each step until the kit has the stream information, then not again for this
        // movie.
        if (!(status_.infoFlags & 1)) {
            cMovieStreamInfo info;
            if (kit_->GetStreamInfo(info)) {
                status_.frameCount = info.frameCount;
                status_.frameRate = info.frameRate;
                hasAlpha_ = info.hasAlpha;
                status_.infoFlags |= 1;
            }
        }
        break;
    case kMovieKitEnded:
        if (status_.state == kMoviePlaying)
            status_.state = kMovieEnded;
        // Without this option an ended movie keeps its kit player until a stop is requested.
        if ((options_ & kMovieStopAtEnd) && !stopSent_) {
            kit_->Stop();
            stopSent_ = true;
            status_.state = kMovieStopped;
        }
        break;
    case kMovieKitStopped:
        ReleaseKitPlayer();
        break;
    case kMovieKitError:
        kit_->Stop();
        ReleaseKitPlayer();
        break;
    default:
        break;
    }
    Publish();
}

void MoviePlayer::FrameStep()
{
    HwLockGuard guard(lock_);
    if (!kit_ || status_.state != kMoviePlaying)
        return;
    if (const cMovieKitFrame* frame = kit_->GetDueFrame()) {
        // Flips between sets 0 and 1, so the copy goes into the set that GetPicturePlane is not
        // handing out.
        const int next = current_ ^ 1;
        for (int p = 0; p < kPlaneCount; ++p) {
            if (p == 3 && !hasAlpha_)
                break;
            CopyPlane(pictures_[next][p], planeSizes_[p], planeWidths_[p], frame->planes[p], frame->planeSizes[p],
                      frame->pitches[p]);
        }
        // Switched only after all planes are copied, so the current set is a whole frame.
        current_ = next;
        status_.frame = frame->number;
        kit_->ReleaseFrame(); // the frame is the kit's again
    }
    Publish();
}

void MoviePlayer::GetStatus(MovieStatus& out)
{
    HwLockGuard guard(lock_);
    out = sharedStatus_;
}

void MoviePlayer::SetControl(const MovieControl& in)
{
    HwLockGuard guard(lock_);
    // The whole block is replaced, so a caller changing only the volume must pass the current
    // flags too. Update picks it up at its next step.
    sharedControl_ = in;
}

int MoviePlayer::IsFinished()
{
    HwLockGuard guard(lock_);
    return kit_ == nullptr;
}

// The lock lives as long as the player: the sound job may be waiting on it.
void MoviePlayer::Reset()
{
    HwLockGuard guard(lock_);
    ReleaseKitPlayer();
    FreePictures();
    current_ = 0;
    status_ = {};
    sharedStatus_ = {};
    control_ = {};
    // The shared control must go as well, or the next movie's first Update would copy an old stop
    // or pause bit back in.
    sharedControl_ = {};
    heap_ = nullptr;
    options_ = 0;
    appliedVolume_ = 0.0f;
    hasAlpha_ = started_ = paused_ = stopSent_ = false;
}

std::uint8_t* MoviePlayer::GetPicturePlane(int plane) const
{
    if (plane < 0 || plane >= kPlaneCount)
        return nullptr;
    return pictures_[current_][plane];
}

void MoviePlayer::SetKitFlag(int value)
{
    HwLockGuard guard(lock_);
    // The value is inverted: 1 passes false, 0 and other values pass true.
    if (kit_)
        kit_->SetFlag(value != 1);
}
