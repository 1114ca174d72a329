/*
 * Plays one movie by driving a kit player from two passes. Update starts, pauses and stops the kit
 * player and records its state; UpdateFrame, called by Refresh, copies a due frame into the
 * texture set not on show and then switches sets. Both passes take the same lock, and GetStatus
 * returns the copy of the status that Refresh publishes. The control pass may destroy the kit
 * player when it stops or fails, but textures, file buffer and flags stay until Close.
 */
#include "movie/MoviePlayer.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "movie/MoviePlanes.h"
#include "movie/MovieSource.h"
#include "platform/os/Thread.h"

#include <cmath>
#include <cstring>

namespace {

// Size of plane p of a width x height picture.
void PlaneSize(int plane, std::int32_t width, std::int32_t height, std::int32_t* w, std::int32_t* h)
{
    // Half sizes round up, so an odd picture keeps its last column and row: 1279 x 719 gives 640 x
    // 360.
    const bool chroma = plane == 1 || plane == 2;
    *w = chroma ? (width + 1) / 2 : width;
    *h = chroma ? (height + 1) / 2 : height;
}

} // namespace

MoviePlayer::MoviePlayer() { lock_.Init(); }

MoviePlayer::~MoviePlayer() { Close(); }

int MoviePlayer::OpenFile(const char* name, const MovieOpenOptions& options, Hw::cHeap* heap, int)
{
    if (!name || std::strlen(name) > kMaxFileName) {
        HwDebugPrint("[Movie] bad movie file name");
        return 0;
    }
    // Returns without Close, which would end the movie that is already open.
    if (flags_ & kInUse) {
        HwDebugPrint("[Movie] player already in use");
        return 0;
    }
    std::strcpy(fileName_, name);
    if (!Open(options, heap)) {
        HwDebugPrint("[Movie] cannot open %s", name);
        // Close undoes whatever Open had finished before it failed and clears kInUse, so the
        // player can be opened again.
        Close();
        return 0;
    }
    return 1;
}

int MoviePlayer::Open(const MovieOpenOptions& options, Hw::cHeap* heap)
{
    flags_ |= kInUse;
    if (options.options & kMovieStopAtEnd)
        flags_ |= kStopAtEnd;
    if (options.options & kMovieLoop)
        flags_ |= kLoop;
    if (options.options & kMovieWholeFile)
        flags_ |= kWholeFile;
    status_ = MovieStatus{kMovieStreaming, 0, 0, 0, 0};
    publishedStatus = status_;
    width_ = options.width;
    height_ = options.height;
    heap_ = heap;
    movieInfo = {};
    // Kept for the whole movie: a later change of the frame clock does not reach a movie that is
    // already open.
    frameClock_ = MovieFrameClock() > 0.0;

    player_ = MovieKitGet().CreatePlayer();
    if (!player_)
        return 0;
    player_->SetVolume(1.0f);
    if (!CreateTextures()) {
        ReleaseTextures();
        return 0;
    }
    if (flags_ & kWholeFile) {
        if (!StartFileRead(heap))
            return 0;
        // The reader thread may still be filling this block. The kit player starts reading it at
        // Prepare, which Update calls after joining the thread. kReady stays unset here until the
        // kit reports it.
        player_->SetData(fileBuffer_, fileBufferSize);
        flags_ |= kFromMemory;
        status_.state = kMovieLoaded;
        publishedStatus = status_;
        return 1;
    }
    if (!player_->SetFile(fileName_))
        return 0;
    flags_ |= kReady;
    return 1;
}

// The block is rounded up to whole units (the zero tail is skipped by the
// demultiplexer).
int MoviePlayer::StartFileRead(Hw::cHeap* heap)
{
    std::unique_ptr<cMovieSource> source = OpenMovieFile(fileName_);
    if (!source || source->Size() == 0 || source->Size() > (std::uint64_t(1) << 31))
        return 0;
    const std::size_t size = static_cast<std::size_t>(source->Size());
    // If the unit were 2048, a file of 5000 bytes would take a block of 6144.
    const std::size_t rounded = (size + kFileUnit - 1) / kFileUnit * kFileUnit;
    void* block = heap ? heap->Alloc(rounded, kFileUnit, Hw::kAllocNormal) : Hw::DefaultAlloc(rounded, kFileUnit);
    if (!block)
        return 0;
    fileBuffer_ = static_cast<std::uint8_t*>(block);
    fileBufferSize = rounded;
    std::memset(fileBuffer_ + size, 0, rounded - size);
    // 0 means still reading, 1 read whole, -1 read short. It is set before the thread starts, so
    // it cannot overwrite the thread's result.
    fileReadResult_ = 0;
    // The thread uses this object and its buffer, so it must be joined before either goes away.
    loadRequest = std::thread([this, size, file = std::move(source)] {
        fileReadResult_ = file->ReadAt(0, fileBuffer_, size) == size ? 1 : -1;
    });
    Platform::NoteThreadStarted("MovieFileRead");
    return 1;
}

void MoviePlayer::JoinFileRead()
{
    if (loadRequest.joinable())
        loadRequest.join();
}

int MoviePlayer::CreateTextures()
{
    for (int set = 0; set < 2; ++set)
        for (int p = 0; p < kPlaneCount; ++p) {
            std::int32_t w = 0, h = 0;
            PlaneSize(p, width_, height_, &w, &h);
            // A failure leaves the textures made so far in place, and Open then releases them.
            if (!textures_[set][p].Create2DKind(Hw::cTextureRecord::kEmpty2D, w, h, 1, D3DUSAGE_DYNAMIC, D3DFMT_L8,
                                                D3DPOOL_DEFAULT))
                return 0;
            planes_[set][p].Attach(&textures_[set][p], 1);
            // Plane 3 of set 1 is named "movie A1".
            const char name[] = {'m', 'o', 'v', 'i', 'e', ' ', "YUVA"[p], char('0' + set), '\0'};
            textures_[set][p].Get2D()->SetDebugName(name);
        }
    return 1;
}

void MoviePlayer::ReleaseTextures()
{
    for (int set = 0; set < 2; ++set)
        for (int p = 0; p < kPlaneCount; ++p) {
            // The bank lets go of the record before the record's texture is released.
            planes_[set][p].Clear();
            textures_[set][p].Release();
            textures_[set][p].kind = Hw::cTextureRecord::kNone;
        }
}

// Per-frame control pass (sound job). In: the control record the slot
// handed over. State: flags of what the kit was told. Out: the status.
void MoviePlayer::Update()
{
    HwLockGuard guard(lock_);
    // Under the frame clock nothing is done until Refresh has run once since the movie was opened.
    if (!player_ || (frameClock_ && !(flags_ & kFramePassed)))
        return;
    // Under the frame clock the read ends in the first control pass.
    if ((flags_ & kWholeFile) && !(flags_ & kReady) && !(flags_ & kMemoryPrepared) &&
        (fileReadResult_ != 0 || frameClock_)) {
        // Without the frame clock the result is already in, so this hardly waits. With it, the
        // pass blocks until the read ends, and the starting frame does not depend on the speed of
        // the disk.
        JoinFileRead();
        if (fileReadResult_ < 0) {
            // The file cannot be read whole: the wrapper closes.
            HwDebugPrint("[Movie] %s cannot be read into memory", fileName_);
            MovieKitGet().DestroyPlayer(player_);
            // A null player_ is what IsClosed reports; the buffer and textures wait for Close.
            player_ = nullptr;
            return;
        }
        player_->Prepare();
        flags_ |= kMemoryPrepared;
    }
    // A movie read from its file passes here at once, because Open set kReady. One read from
    // memory gets kReady from PollStatus at the end of a pass, so it starts in a later pass.
    if ((flags_ & kReady) && !(flags_ & kStarted) && (!(flags_ & kFromMemory) || (flags_ & kMemoryPrepared))) {
        player_->Start();
        if (flags_ & kLoop)
            player_->SetLoop(true);
        flags_ |= kStarted;
    }
    const bool running = (flags_ & kStarted) && !(flags_ & kStopping);
    if (running && control_.GetValue() != appliedVolumeDb) {
        appliedVolumeDb = control_.GetValue();
        // Decibels to linear gain: -20 gives 0.1, and 0 gives 1, the gain Open has already set.
        player_->SetVolume(static_cast<float>(std::pow(10.0, double(appliedVolumeDb) * 0.05)));
    }
    if (running) {
        // The kit is told only when the pause bit changes, with kPaused holding what it was last
        // told.
        const bool pause = control_.TestBits(kMoviePause) != 0;
        if (pause && !(flags_ & kPaused)) {
            player_->Pause(true);
            flags_ |= kPaused;
        } else if (!pause && (flags_ & kPaused)) {
            player_->Pause(false);
            flags_ &= ~kPaused;
        }
    }
    if (control_.TestBits(kMovieStop) && !(flags_ & kStopping)) {
        // kStopping stays set until Close, so this branch runs once per movie. The kit player
        // itself lives on until PollStatus sees it stopped.
        flags_ |= kStopping;
        player_->Stop();
        status_.state = kMovieStopped;
    }
    PollStatus();
}

// Under the lock, from Update.
void MoviePlayer::PollStatus()
{
    // A movie stopped while its file is still read into memory is let go too.
    if (!player_ || !(flags_ & (kStarted | kMemoryPrepared | kStopping)))
        return;
    switch (player_->GetState()) {
    case kMovieKitReady:
        flags_ |= kReady;
        if (!(flags_ & kStarted))
            status_.state = kMovieStreaming;
        break;
    case kMovieKitPlaying:
        if (!(flags_ & kStopping))
            status_.state = kMoviePlaying;
        // Tried again on each pass while playing, until the header has been read; after that the
        // bit prevents another query.
        if (!status_.TestBits(kMovieInfoRead) && player_->GetStreamInfo(movieInfo)) {
            status_.totalFrames = static_cast<std::int32_t>(movieInfo.frameCount);
            status_.frameRateMilli = static_cast<std::int32_t>(movieInfo.frameRate);
            status_.SetBits(kMovieInfoRead);
        }
        break;
    case kMovieKitEnded:
        if (!(flags_ & kStopping))
            status_.state = kMovieEnded;
        // Without kStopAtEnd the ended kit player is kept, and the last frame stays in the
        // textures.
        if ((flags_ & kStopAtEnd) && !(flags_ & kStopping)) {
            flags_ |= kStopping;
            player_->Stop();
            status_.state = kMovieStopped;
        }
        break;
    case kMovieKitError:
        player_->Stop();
        MovieKitGet().DestroyPlayer(player_);
        player_ = nullptr;
        break;
    case kMovieKitStopped:
        // Only now is the kit done with the player. status_ keeps its last values for the next
        // Refresh to publish.
        MovieKitGet().DestroyPlayer(player_);
        player_ = nullptr;
        break;
    default:
        break;
    }
}

// Frame pass (main thread): the frame the kit reports due is copied into
// the locked textures of the other set, which then becomes the current one.
void MoviePlayer::UpdateFrame()
{
    HwLockGuard guard(lock_);
    if (!player_ || !(flags_ & kStarted) || (flags_ & kStopping))
        return;
    // The clock moves first, so that the due frame is picked for the new time.
    player_->AdvanceClock();
    const cMovieKitFrame* frame = player_->GetDueFrame();
    if (!frame)
        return;
    // 0 becomes 1 and 1 becomes 0: the set GetPlane hands out is not the one written to.
    const int set = textureSet_.load() ^ 1;
    for (int p = 0; p < kPlaneCount; ++p) {
        std::int32_t w = 0, h = 0;
        PlaneSize(p, width_, height_, &w, &h);
        MovieWritePlane(textures_[set][p].Get2D(), p, std::size_t(w), std::size_t(h), frame->planes[p],
                        frame->planeSizes[p], frame->pitches[p]);
    }
    // Switched only after the loop, so the planes of two frames are not mixed in the current set.
    textureSet_ = set;
    status_.frameNumber = static_cast<std::int32_t>(frame->number);
    // The plane memory is the kit's again from here, so this follows the last use of frame.
    player_->ReleaseFrame();
}

void MoviePlayer::Refresh()
{
    // UpdateFrame takes the lock itself and so runs before the guard below.
    UpdateFrame();
    HwLockGuard guard(lock_);
    // A refresh while closed must not leave the flag set for the next movie.
    if (flags_ & kInUse)
        flags_ |= kFramePassed;
    // Changes Update makes after this show only at the next Refresh, so callers within one frame
    // agree.
    publishedStatus = status_;
}

void MoviePlayer::GetStatus(MovieStatus& out)
{
    HwLockGuard guard(lock_);
    out = publishedStatus;
}

void MoviePlayer::SetControl(const MovieControl& in)
{
    HwLockGuard guard(lock_);
    control_ = in;
}

int MoviePlayer::IsClosed()
{
    HwLockGuard guard(lock_);
    // Also 1 for a player that has not been opened.
    return player_ == nullptr;
}

void MoviePlayer::DestroyPlayer()
{
    HwLockGuard guard(lock_);
    if (player_)
        MovieKitGet().DestroyPlayer(player_);
    player_ = nullptr;
}

// The lock lives as long as the player: the sound job may be waiting on it.
void MoviePlayer::Close()
{
    // The kit player may read from fileBuffer_, so it goes before the buffer. It also takes the
    // lock itself, hence the call ahead of the guard.
    DestroyPlayer();
    HwLockGuard guard(lock_);
    ReleaseTextures();
    // The thread writes into the buffer freed next. It does not take the lock, so waiting for it
    // here cannot deadlock.
    JoinFileRead();
    Hw::Free(fileBuffer_);
    Reset();
}

void MoviePlayer::Reset()
{
    // Pointers are simply overwritten, so the buffer must already be freed and the thread joined.
    flags_ = 0;
    status_ = {};
    publishedStatus = {};
    control_ = {};
    fileName_[0] = '\0';
    textureSet_ = 0;
    width_ = height_ = 0;
    appliedVolumeDb = 0.0f;
    movieInfo = {};
    fileBuffer_ = nullptr;
    fileBufferSize = 0;
    fileReadResult_ = 0;
    heap_ = nullptr;
    frameClock_ = false;
}

const cTextureBank* MoviePlayer::GetPlane(int plane) const
{
    if (plane < 0 || plane >= kPlaneCount || !(flags_ & kInUse))
        return nullptr;
    // Read without the lock. Fetch the bank again after each Refresh, as the current set may have
    // changed.
    const cTextureBank& bank = planes_[textureSet_.load()][plane];
    return bank.IsBound() ? &bank : nullptr;
}

void MoviePlayer::SetKitFlag(int value)
{
    HwLockGuard guard(lock_);
    if (player_)
        player_->SetFlag(value != 1);
}
