/*
 * Plays a movie file or memory block: a decode thread splits the input into chunk queues, reads
 * the header, decodes pictures, alpha and sound, and hands timed frames to the caller. Data runs
 * from the source through the input ring or block, the demultiplexer and its output queues to the
 * decoders, then to the frame queue and the sound out. The caller steers through the state word
 * and flags and takes frames with GetDueFrame, handing each back with ReleaseFrame before it can
 * get another. What both sides touch is guarded by one mutex, and one condition variable wakes
 * either side. Movie time comes from the sound's played count, a steady clock or a fixed step per
 * frame. A source must be set before the thread starts, and playback begins once Start was called
 * and the header is read.
 */
#include "movie/UsfKitPlayer.h"

#include "hw/debug/HwDebug.h"
#include "movie/MovieChunkRef.h"
#include "movie/MovieInput.h"
#include "movie/UsfChunk.h"
#include "movie/UsfDemuxer.h"
#include "movie/UsfHeader.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/VideoDecoder.h"
#include "platform/os/Clock.h"
#include "platform/os/Thread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Must equal the number of eOutput values: it sizes the queue arrays and the demultiplexer's work
// memory.
constexpr int kOutputs = 5;
// Each value is both a demultiplexer output number and the index of its queue in queues_.
enum eOutput : int { kHeaderOut, kVideoOut, kAlphaOut, kAudioOut, kSubtitleOut };
// VideoStep stops decoding at this many queued frames, so the decoder runs at most about 4
// pictures ahead, 133 ms at 30 frames a second.
constexpr std::size_t kFrameQueue = 4;
constexpr std::size_t kReadPiece = 64 * 1024;
constexpr int kAudioBlock = 1024;
// The longest the decode thread sleeps when idle. It has to poll, because room in the sound out is
// not signalled through wake_.
constexpr int kIdleWaitMs = 2;
// Fed to a picture decoder when its stream's section end arrives and the movie does not loop.
constexpr std::uint8_t kSequenceEnd[4] = {0x00, 0x00, 0x01, 0xB7};
constexpr int kMpeg2Codec = 2;
constexpr std::int32_t kAdxCodec = 2;
// The largest frame rate the player's status word (s32) holds.
constexpr std::int32_t kMaxFrameRateMilli = 0x7FFFFFFF;
// Under the frame clock a wait for the decoder longer than this goes on
// without it (a decoder that hangs must not hang the frame).
constexpr auto kFrameClockWait = std::chrono::seconds(10);

// Seconds as a double. The clock code uses only differences between two readings, so the origin
// does not matter.
double Now() { return double(Platform::GetTicks()) / double(Platform::kTicksPerSecond); }

// One decoded picture with its alpha picture, if one was found. The index counts on across loop
// passes, and time is index times the frame length, so queued frames are in ascending time order.
struct cQueuedFrame {
    Platform::cVideoPicture picture;
    Platform::cVideoPicture alpha;
    std::uint64_t index = 0;
    double time = 0.0;
};

// Decoders, demultiplexer and chunk queues belong to the decode thread and are used without the
// lock; the frame queue, the clock and the control flags are shared under lock_. Methods ending in
// Locked expect the caller to hold it.
class cUsfPlayer final : public cMovieKitPlayer {
public:
    // frameClock: the frame clock's step (0: the sound's or the steady
    // clock); under it the movie has no sound.
    cUsfPlayer(std::unique_ptr<cMovieSoundOut> sound, const UsfKitSettings& settings, double frameClock)
        : sound_(frameClock > 0.0 ? nullptr : std::move(sound)), settings_(settings),
          demuxWork_(UsfDemuxer::WorkSize(kOutputs)), frameClock_(frameClock)
    {
        // The storage covers kLanes lanes of kQueueEntries entries each, while Init is given the
        // entries of one lane.
        for (int i = 0; i < kOutputs; ++i) {
            queueStorage_[i].resize(std::size_t(kQueueEntries) * cMovieQueue::kLanes);
            queues_[i].Init(queueStorage_[i].data(), kQueueEntries);
        }
        // The demultiplexer is built inside demuxWork_, so that vector must not be resized while
        // the demultiplexer exists. A null result is noticed later, in Begin.
        demuxer_ = UsfDemuxer::Create(kOutputs, demuxWork_.data(), demuxWork_.size());
    }

    ~cUsfPlayer() override
    {
        {
            // Set under the lock so the decode thread cannot test quit_ and then go to sleep
            // without having seen the change.
            std::lock_guard<std::mutex> guard(lock_);
            quit_ = true;
        }
        wake_.notify_all();
        // The join comes before the sound is closed and the demultiplexer destroyed, since the
        // thread uses both up to its last step.
        if (thread_.joinable())
            thread_.join();
        if (sound_)
            sound_->Close();
        std::lock_guard<std::mutex> guard(lock_);
        frames_.clear();
        UsfDemuxer::Destroy(demuxer_);
    }

    bool SetFile(const char* fileName) override
    {
        // Refused once the decode thread has been started, because that thread reads source_
        // without the lock.
        if (thread_.joinable())
            return false;
        source_ = OpenMovieFile(fileName);
        if (!source_) {
            HwDebugPrint("[Movie] cannot open %s", fileName ? fileName : "(null)");
            return false;
        }
        Prepare();
        return true;
    }

    // Does nothing once the thread was started. Unlike SetFile it does not start the thread, so
    // Prepare has to follow.
    void SetData(const std::uint8_t* data, std::size_t size) override
    {
        if (!thread_.joinable())
            source_ = CreateMemorySource(data, size);
    }

    void Prepare() override
    {
        // thread_ is joined only in the destructor, so after the first call it stays joinable and
        // later calls do nothing. A player therefore runs one source in its life.
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
            Platform::NoteThreadStarted("MovieDecode");
        }
    }

    void SetSource(std::unique_ptr<cMovieSource> source) { source_ = std::move(source); }

    int GetState() override
    {
        // Without a frame clock this never waits: state_ is atomic and read without the lock.
        if (frameClock_ <= 0.0)
            return state_.load();
        // The state the frames so far lead to: the header read, and while
        // it plays, the next frame decoded or the end reached.
        std::unique_lock<std::mutex> guard(lock_);
        // A held frame satisfies the wait too. Otherwise a caller that asks for the state before
        // ReleaseFrame could wait for a decoder that has nothing to add.
        WaitForDecoder(guard, [this] {
            const int state = state_;
            return state != kMovieKitPreparing && (state != kMovieKitPlaying || !frames_.empty() || held_);
        });
        return state_.load();
    }

    // One call moves movie time on by one step: with a step of 1/60 s, three calls make 0.05 s.
    // Time stands still while paused or not playing, and without a frame clock the call has no
    // effect.
    void AdvanceClock() override
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (frameClock_ > 0.0 && state_ == kMovieKitPlaying && !paused_)
            frameTime_ += frameClock_;
    }

    void Start() override
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Remembered, because Start may come while the header is still being read; SetUpPlayback
        // then calls StartLocked again once the state is ready.
        startAsked_ = true;
        StartLocked();
    }

    // Under lock_: playback begins once asked and the header is read.
    void StartLocked()
    {
        // Only the ready state leads to playing, so Start after a stop, an error or the end
        // changes nothing.
        if (state_ != kMovieKitReady || !startAsked_)
            return;
        steadyStart_ = Now();
        steadyBase_ = 0.0;
        pausedAt_ = 0.0;
        state_ = kMovieKitPlaying;
        wake_.notify_all();
    }

    void Pause(bool on) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (on == paused_)
            return;
        // Read before paused_ is set: from then on ClockLocked returns pausedAt_ itself and the
        // time would be the one of the previous pause.
        if (on)
            pausedAt_ = ClockLocked();
        else {
            // The steady clock takes up at the pause position, so time spent paused is not
            // counted. Pausing at 2.0 s for 5 s resumes at 2.0 s. The stall timer restarts too, or
            // a long pause would look like a sound output that has stopped.
            steadyBase_ = pausedAt_;
            steadyStart_ = Now();
            stallSince_ = Now();
        }
        paused_ = on;
        if (soundOpen_)
            sound_->Pause(on);
    }

    void SetVolume(float gain) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Kept even when no sound is open yet; OpenSound applies it before the first samples are
        // written.
        gain_ = gain;
        if (soundOpen_)
            sound_->SetGain(gain);
    }

    void Stop() override
    {
        std::lock_guard<std::mutex> guard(lock_);
        // An error stays an error. In the stopped state the decode thread only idles, and the
        // queued frames are no longer handed out.
        if (state_ != kMovieKitError)
            state_ = kMovieKitStopped;
        wake_.notify_all();
    }

    bool GetStreamInfo(cMovieStreamInfo& out) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        // headerDone_ is set in the same locked section that fills info_, so a true result means
        // complete values.
        if (!headerDone_)
            return false;
        out = info_;
        return true;
    }

    const cMovieKitFrame* GetDueFrame() override
    {
        std::unique_lock<std::mutex> guard(lock_);
        // Until ReleaseFrame the same frame is returned again, whatever the clock says. This also
        // keeps the erase calls below from removing a picture the caller still reads.
        if (held_)
            return &kitFrame_;
        if (frameClock_ > 0.0)
            WaitForDueFrame(guard);
        if (frames_.empty() || (state_ != kMovieKitPlaying && state_ != kMovieKitEnded))
            return nullptr;
        const double clock = ClockLocked();
        // The queue size stands for "none due". The loop leaves the last frame whose time has
        // come: with frames at 0, 0.033, 0.067 and 0.1 s and the clock at 0.07 s, due is 2, frames
        // 0 and 1 are dropped as late and frame 2 is shown.
        std::size_t due = frames_.size();
        for (std::size_t i = 0; i < frames_.size() && frames_[i].time <= clock; ++i)
            due = i;
        if (due == frames_.size())
            return nullptr;
        frames_.erase(frames_.begin(), frames_.begin() + std::ptrdiff_t(due));
        // The plane pointers taken from here refer to the picture in the queue's front element. It
        // stays there until ReleaseFrame, and the decoder only appends to the deque, which leaves
        // references to elements valid.
        const cQueuedFrame& f = frames_.front();
        kitFrame_ = cMovieKitFrame{};
        // When looping, the number starts over with each pass: with 300 frames per pass, index 301
        // becomes number 1. The frame's time still rises, so the clock needs no reset.
        kitFrame_.number = static_cast<std::uint32_t>(framesPerPass_ ? f.index % framesPerPass_ : f.index);
        for (int p = 0; p < 3; ++p) {
            // Planes 1 and 2 have half the rows, rounded up: a picture 241 rows high has 121 of
            // them.
            const int rows = p ? (f.picture.Height() + 1) / 2 : f.picture.Height();
            kitFrame_.planes[p] = f.picture.Plane(p);
            kitFrame_.pitches[p] = std::size_t(f.picture.Pitch(p));
            kitFrame_.planeSizes[p] = std::size_t(f.picture.Pitch(p)) * std::size_t(rows);
        }
        if (info_.hasAlpha) {
            if (f.alpha.Valid()) {
                kitFrame_.planes[3] = f.alpha.Plane(0);
                kitFrame_.pitches[3] = std::size_t(f.alpha.Pitch(0));
                kitFrame_.planeSizes[3] = std::size_t(f.alpha.Pitch(0)) * std::size_t(f.alpha.Height());
            } else {
                // A frame without an alpha picture gets a fully opaque plane. The buffer only ever
                // holds 0xFF, so after the first such frame of a given size resize has nothing to
                // write.
                opaque_.resize(std::size_t(f.picture.Width()) * std::size_t(f.picture.Height()), 0xFF);
                kitFrame_.planes[3] = opaque_.data();
                kitFrame_.planeSizes[3] = opaque_.size();
            }
        }
        held_ = true;
        return &kitFrame_;
    }

    void ReleaseFrame() override
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!held_)
            return;
        held_ = false;
        // GetDueFrame moved the held frame to the front, so this drops exactly that one. The
        // wake-up lets the decoder fill the free place.
        frames_.pop_front();
        wake_.notify_all();
    }

    // The flag is accepted and ignored.
    void SetFlag(int) override {}

    void SetLoop(bool on) override
    {
        // Atomic and set without the lock. The decode thread looks at it when a section end
        // arrives and when the input is finished, so a change takes effect at the next of these
        // points.
        loop_ = on;
    }

private:
    static constexpr int kQueueEntries = 64;

    // Under lock_: waits on wake_ until done() holds; false (with a
    // message) when the decoder has not got there in kFrameClockWait.
    template <typename Done>
    bool WaitForDecoder(std::unique_lock<std::mutex>& guard, Done done)
    {
        // wait_for gives up the lock while it sleeps, without which the decode thread could not
        // add the frame being waited for.
        if (wake_.wait_for(guard, kFrameClockWait, done))
            return true;
        HwDebugPrint("[Movie] the decoder has not kept up with the frame clock for 10 s: the frame goes on");
        return false;
    }

    // Under lock_ and the frame clock: until the queue holds a frame after
    // the clock (so the newest due frame is known) or no frame follows.
    // Due frames older than the newest make room for the decoder.
    void WaitForDueFrame(std::unique_lock<std::mutex>& guard)
    {
        // The newest due frame is certain only when a later one is queued behind it. With the last
        // queued frame at 0.1 s and the clock at 0.12 s, a frame at 0.11 s could still come.
        const auto known = [this] {
            return state_ != kMovieKitPlaying || picturesDone_ ||
                   (!frames_.empty() && frames_.back().time > frameTime_);
        };
        while (!known()) {
            if (frames_.size() > 1) {
                // The last frame is kept because it may turn out to be the due one. With frames at
                // 0 to 0.1 s and the clock at 0.15 s, the first three go and the decoder has room
                // for three more.
                frames_.erase(frames_.begin(), frames_.end() - 1);
                wake_.notify_all();
            }
            // A full queue also ends the wait. The decoder stops at kFrameQueue frames, so waiting
            // on for known() alone would run into the time limit; instead the loop trims the queue
            // and waits again.
            if (!WaitForDecoder(guard, [&] { return known() || frames_.size() >= kFrameQueue; }))
                return;
        }
    }

    // Movie time now, under lock_.
    double ClockLocked()
    {
        if (frameClock_ > 0.0)
            return frameTime_;
        if (paused_)
            return pausedAt_;
        const double stallLimit = settings_.stalledSoundSeconds;
        if (soundExpected_ && !soundOpen_ && !soundClockOff_) {
            // The sound starts the clock; without it for too long the steady
            // clock runs from here.
            if (Now() - steadyStart_ <= stallLimit)
                return steadyBase_;
            HwDebugPrint("[Movie] the movie's sound does not start: the movie follows the steady clock");
            soundClockOff_ = true;
            steadyStart_ = Now();
        }
        if (soundOpen_ && !soundClockOff_) {
            const std::uint64_t played = sound_->Played();
            const double now = Now();
            // Any change of the played count restarts the stall timer; the sound counts as stalled
            // once the count has stood still for longer than stallLimit.
            if (played != lastPlayed_) {
                lastPlayed_ = played;
                stallSince_ = now;
            }
            // The played count divided by the sampling rate: 24000 at 48000 Hz is 0.5 s.
            const double t = double(played) / double(soundRate_);
            // When the sound is shorter than the pictures, its count stops at the end. The steady
            // clock then takes over so the remaining frames still come due.
            const bool ended = soundEnded_ && sound_->Finished();
            const bool stalled = state_ == kMovieKitPlaying && now - stallSince_ > stallLimit;
            if (!ended && !stalled)
                return t;
            if (stalled && !ended)
                HwDebugPrint("[Movie] the sound output does not play: the movie follows the steady clock");
            soundClockOff_ = true;
            // The steady clock starts at the sound's last position, so movie time goes on without
            // a jump.
            steadyBase_ = t;
            steadyStart_ = now;
        }
        return steadyBase_ + (Now() - steadyStart_);
    }

    // Takes lock_ itself, so it must not be called with the lock held: the mutex is not recursive.
    void Fail(const char* what)
    {
        HwDebugPrint("[Movie] %s", what);
        std::lock_guard<std::mutex> guard(lock_);
        state_ = kMovieKitError;
        wake_.notify_all();
    }

    // Decode thread. In: the source, the control flags (under lock_). State:
    // input ring or memory block, demultiplexer, header, decoders. Out: the
    // frame queue, the sound out, the state word.
    void Run()
    {
        // On failure Begin has already set the error state, and the thread ends.
        if (!Begin())
            return;
        for (;;) {
            bool progress = false;
            {
                std::unique_lock<std::mutex> guard(lock_);
                if (quit_)
                    return;
                const int state = state_;
                // Nothing is decoded in these states. The wait has no condition, so an early
                // wake-up only leads to the state being read again.
                if (state == kMovieKitStopped || state == kMovieKitError || state == kMovieKitEnded ||
                    (state == kMovieKitReady && headerDone_)) {
                    wake_.wait_for(guard, std::chrono::milliseconds(kIdleWaitMs));
                    continue;
                }
            }
            // Called without the lock, since both steps lock for themselves and decoding must not
            // block the caller. While paused, steps go on until the frame queue and the sound out
            // are full.
            progress = headerDone_ ? PlayStep() : HeaderStep();
            if (!progress) {
                std::unique_lock<std::mutex> guard(lock_);
                if (!quit_)
                    wake_.wait_for(guard, std::chrono::milliseconds(kIdleWaitMs));
            }
        }
    }

    bool Begin()
    {
        std::uint8_t code[4] = {};
        // With no source, or fewer than 4 bytes, Identify does not return 1 and the movie is
        // refused.
        const std::size_t got = source_ ? source_->ReadAt(0, code, sizeof code) : 0;
        if (!demuxer_ || UsfHeader::Identify(code, got) != 1) {
            Fail("the file is no movie");
            return false;
        }
        memory_ = source_->Data();
        if (memory_) {
            // A memory block is given to the input whole, which is why EndInput follows right
            // after Start and FeedInput has nothing to do. Other sources go through a ring of at
            // least 64 KiB.
            input_.UseMemory(memory_, std::size_t(source_->Size()));
        } else {
            input_.UseRing(std::max<std::size_t>(settings_.ringBytes, 64 * 1024));
        }
        demuxer_->SetInput(&input_.Queue());
        // For now only the header output exists and unmatched chunks are not discarded, so data
        // chunks following the header are kept there. TransferLeftovers moves them on later.
        demuxer_->SetOutput(kHeaderOut, &queues_[kHeaderOut], 0, -1);
        demuxer_->SetDiscardUnmatched(0);
        demuxer_->Start();
        if (memory_)
            demuxer_->EndInput();
        return true;
    }

    // File bytes into the ring; true when any went in.
    bool FeedInput()
    {
        if (memory_ || readAt_ >= source_->Size())
            return false;
        std::uint8_t piece[kReadPiece];
        const std::size_t got = source_->ReadAt(readAt_, piece, sizeof piece);
        const std::size_t fed = input_.Feed(piece, got);
        // Only what the ring accepted counts. If 65536 bytes were read and 20000 went in, the next
        // call reads again from the 20001st byte of this piece.
        readAt_ += fed;
        if (got == 0 || readAt_ >= source_->Size())
            demuxer_->EndInput();
        return fed > 0;
    }

    bool HeaderStep()
    {
        bool progress = FeedInput();
        demuxer_->Execute();
        if (demuxer_->GetState() == UsfDemuxer::kError) {
            Fail("the movie header cannot be read");
            return false;
        }
        // Analyze returns 0 both when it needs more and on an error, so Failed has to be asked
        // separately. headerRead_ keeps Analyze from being called again once it has finished.
        if (!headerRead_ && header_.Analyze(queues_[kHeaderOut]))
            headerRead_ = progress = true;
        if (header_.Failed()) {
            Fail("the movie header is refused");
            return false;
        }
        const bool inputDone = demuxer_->GetState() >= UsfDemuxer::kDrained;
        // The end of the input also counts as the end of the metadata, so a short movie that is
        // already read in full still gets to play.
        if (headerRead_ && (header_.AnalyzeMetadata(queues_[kHeaderOut]) || inputDone))
            return SetUpPlayback();
        if (inputDone && !headerRead_) {
            Fail("the movie ends inside its header");
            return false;
        }
        return progress;
    }

    // Runs once, on the decode thread, when the header is complete. A missing video stream or
    // decoder is an error, while a problem with the sound only leaves the movie silent.
    bool SetUpPlayback()
    {
        const UsfMovieHeader& h = header_.Header();
        if (!h.video.present || h.video.width <= 0 || h.video.height <= 0) {
            Fail("the movie has no video stream");
            return false;
        }
        video_ = Platform::CreateMpegVideoDecoder(h.video.mpegCodec == kMpeg2Codec ? Platform::kVideoMpeg2
                                                                                   : Platform::kVideoMpeg1);
        if (!video_) {
            Fail("no MPEG video decoder");
            return false;
        }
        const bool alpha = h.alpha.present;
        if (alpha)
            alpha_ = Platform::CreateMpegVideoDecoder(h.alpha.mpegCodec == kMpeg2Codec ? Platform::kVideoMpeg2
                                                                                       : Platform::kVideoMpeg1);
        const UsfAudioInfo& a = h.audio[0];
        if (a.present && sound_) {
            audio_ = a.audioCodec == kUsfAudioCodecHca ? Platform::CreateHcaDecoder() : Platform::CreateAdxDecoder();
            // A decoder that refuses the header block, or a sound out that does not open, drops
            // the sound here. audio_ then stays null and AudioStep discards the audio chunks.
            if (audio_ && a.audioCodec == kUsfAudioCodecHca && !StartHca(a))
                audio_.reset();
            if (!audio_)
                HwDebugPrint("[Movie] audio codec %d cannot be decoded: the movie plays without sound", a.audioCodec);
        }
        if (a.present && frameClock_ > 0.0)
            HwDebugPrint("[Movie] on the frame clock the movie plays without its sound");
        if (a.present && a.audioCodec != kUsfAudioCodecHca && a.audioCodec != kAdxCodec)
            HwDebugPrint("[Movie] audio codec %d taken as ADX", a.audioCodec);

        const double n = h.video.framerateN > 0 ? h.video.framerateN : 30000.0;
        const double d = h.video.framerateD > 0 ? h.video.framerateD : 1000.0;
        // With 29970 over 1000 a frame lasts about 0.03337 s, and the rate given to the caller
        // below is 29970 frames per 1,000 s.
        frameSeconds_ = d / n;
        leftovers_ = true;
        std::lock_guard<std::mutex> guard(lock_);
        info_.frameCount = static_cast<std::uint32_t>(std::max(0, h.video.totalFrames));
        // Frames per 1,000 s, held to the status word's range: a header's
        // rate of millions a second must not overflow the conversion.
        const double milli = std::min(n * 1000.0 / d + 0.5, double(kMaxFrameRateMilli));
        info_.frameRate = static_cast<std::uint32_t>(milli);
        info_.hasAlpha = alpha;
        // Set before StartLocked, so the clock waits for the sound from the first moment of
        // playback.
        soundExpected_ = audio_ != nullptr;
        headerDone_ = true;
        // A Stop that came during preparation stays in force, since only the preparing state moves
        // on to ready.
        if (state_ == kMovieKitPreparing)
            state_ = kMovieKitReady;
        StartLocked();
        wake_.notify_all();
        return true;
    }

    void SetPlaybackRouting()
    {
        demuxer_->SetOutput(kHeaderOut, &queues_[kHeaderOut], kUsfCrid, -1);
        demuxer_->SetOutput(kVideoOut, &queues_[kVideoOut], kUsfVideo, 0);
        // Without an alpha decoder there is no queue for alpha, as nothing would ever empty it.
        demuxer_->SetOutput(kAlphaOut, alpha_ ? &queues_[kAlphaOut] : nullptr, kUsfAlpha, 0);
        // Unlike video and alpha, audio is not limited to channel 0 here; AudioStep checks the
        // channel itself.
        demuxer_->SetOutput(kAudioOut, &queues_[kAudioOut], kUsfAudio, -1);
        demuxer_->SetOutput(kSubtitleOut, &queues_[kSubtitleOut], kUsfSubtitle, 0);
        demuxer_->SetDiscardUnmatched(1);
    }

    // What the header channel took past the header goes where it belongs, in
    // order, as far as the target queues have entries to spare; until it is
    // empty the header channel takes everything, so nothing overtakes it.
    void TransferLeftovers()
    {
        cMovieQueue& from = queues_[kHeaderOut];
        for (MovieChunkRef c; leftovers_;) {
            // Nothing left to take means the header channel is drained. Only then does the routing
            // change, so newer chunks cannot reach a decoder ahead of older ones.
            if (MovieTakeChunk(from, cMovieQueue::kDataLane, &c) != kGatherWhole) {
                leftovers_ = false;
                SetPlaybackRouting();
                return;
            }
            std::uint8_t head[UsfChunk::kRoutingSize];
            std::vector<std::uint8_t> scratch;
            std::memcpy(head, MovieChunkBytes(c, scratch), sizeof head);
            const std::uint32_t sig = ByteSignature(head);
            // Video and alpha pass only with a 0 in byte 12, audio with any value. Other
            // leftovers, subtitles included, are finished and dropped.
            cMovieQueue* to = sig == kUsfVideo && head[12] == 0      ? &queues_[kVideoOut]
                              : sig == kUsfAlpha && alpha_ && !head[12] ? &queues_[kAlphaOut]
                              : sig == kUsfAudio                       ? &queues_[kAudioOut]
                                                                       : nullptr;
            if (!to) {
                MovieFinishChunk(from, c);
                continue;
            }
            // A chunk can consist of several parts and moves whole or not at all: one of 2 parts
            // needs at least 4 free entries. Otherwise it goes back to the header queue and the
            // next PlayStep tries again.
            if (to->FreeEntries() <= c.count + 1) {
                MovieGiveBackChunk(from, cMovieQueue::kDataLane, c);
                return;
            }
            // The parts are not finished here; that is left to the step that later takes the chunk
            // from the target queue.
            for (int i = 0; i < c.count; ++i)
                to->Append(cMovieQueue::kDataLane, c.parts[i]);
        }
    }

    static std::uint32_t ByteSignature(const std::uint8_t* p)
    {
        // The first byte becomes the highest, whatever the machine's byte order: "CRID" gives
        // 0x43524944.
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    }

    bool StartHca(const UsfAudioInfo& a)
    {
        Platform::AudioFormatInfo f;
        if (!a.hcaHeader.data || !audio_->TryHeader(a.hcaHeader.data, a.hcaHeader.size, &f))
            return false;
        // Kept for Restart, which has to feed the header block to the decoder again after
        // resetting it.
        hcaHeader_.assign(a.hcaHeader.data, a.hcaHeader.data + a.hcaHeader.size);
        return OpenSound(f) && DecodeInto(hcaHeader_.data(), hcaHeader_.size(), nullptr);
    }

    bool OpenSound(const Platform::AudioFormatInfo& f)
    {
        // soundOpen_ is written only here, on the decode thread, which is why that thread may read
        // it elsewhere without the lock.
        std::lock_guard<std::mutex> guard(lock_);
        if (soundOpen_)
            return true;
        if (!sound_->Open(f.channels, f.samplingRate)) {
            HwDebugPrint("[Movie] no voice for %d channels at %d Hz: the movie plays without sound", f.channels,
                         f.samplingRate);
            return false;
        }
        audioChannels_ = f.channels;
        soundRate_ = f.samplingRate;
        // Volume and pause may have been set before there was a sound to apply them to, so they
        // are passed on before any samples are written.
        sound_->SetGain(gain_);
        if (paused_)
            sound_->Pause(true);
        stallSince_ = Now();
        soundOpen_ = true;
        return true;
    }

    // Decodes what fits the sound out; *used (when given) gets the bytes
    // taken. False on a decoder failure.
    bool DecodeInto(const std::uint8_t* data, std::size_t size, std::size_t* used)
    {
        std::size_t at = 0;
        for (;;) {
            // The room limits each decode call, so the decoder never gives more samples than the
            // voice can take. With the sound not open, a full block is decoded and its samples are
            // dropped.
            const int room = soundOpen_ ? sound_->Room() : kAudioBlock;
            if (room <= 0)
                break;
            float* planes[2] = {pcm_[0], pcm_[1]};
            std::size_t consumed = 0;
            int frames = 0;
            const int result = audio_->Decode(data + at, size - at, &consumed, planes, std::min(room, kAudioBlock),
                                              &frames);
            at += consumed;
            if (frames > 0 && soundOpen_)
                sound_->Write(planes, frames);
            if (result != Platform::kDecodeOk)
                return false;
            // Neither samples nor bytes moved: the decoder needs more input. Leaving the loop on
            // this keeps it from spinning.
            if (frames == 0 && consumed == 0)
                break;
        }
        if (used)
            *used = at;
        return true;
    }

    // Works through the audio queue until it is empty or the voice is full. A chunk taken in part
    // stays in audioChunk_, with audioAt_ marking where to go on: if 1500 of 4096 bytes were used,
    // the next call starts at byte 1500.
    bool AudioStep()
    {
        if (!audio_) {
            // The queue is still emptied, so undecodable sound does not fill it and hold up the
            // pictures.
            DropAll(queues_[kAudioOut]);
            return false;
        }
        bool progress = false;
        for (;;) {
            if (audioChunk_.count == 0) {
                if (MovieTakeChunk(queues_[kAudioOut], cMovieQueue::kDataLane, &audioChunk_) != kGatherWhole)
                    return progress;
                audioAt_ = 0;
            }
            const std::uint8_t* bytes = MovieChunkBytes(audioChunk_, audioScratch_);
            UsfChunkHeader h;
            const bool parsed = UsfChunk::ReadHeader(bytes, audioChunk_.length, &h) != 0;
            const UsfPayload p = UsfChunk::GetPayload(bytes, audioChunk_.length);
            if (parsed && h.channel == 0 && h.dataType == kUsfSectionEnd) {
                // The end of the sound, unless a joined movie's sound follows.
                audioSectionEnded_ = !loop_;
            } else if (parsed && h.channel == 0 && h.dataType == kUsfStreamData && p.data) {
                // Tested at the start of a payload only, so a chunk being resumed does not reset
                // the decoder in the middle of its data.
                if (audioSectionEnded_ && audioAt_ == 0) {
                    // A joined movie: its sound starts with a header of its own.
                    audioSectionEnded_ = false;
                    audio_->Reset();
                }
                if (!soundOpen_ && !audioBroken_) {
                    Platform::AudioFormatInfo f;
                    if (audio_->TryHeader(p.data, p.size, &f))
                        OpenSound(f);
                    else
                        audioBroken_ = true;
                }
                // After a failure the chunks are still taken and finished, just not decoded.
                if (soundOpen_ && !audioBroken_) {
                    std::size_t used = 0;
                    if (!DecodeInto(p.data + audioAt_, p.size - audioAt_, &used)) {
                        HwDebugPrint("[Movie] the sound data cannot be decoded: the rest plays without it");
                        audioBroken_ = true;
                    }
                    audioAt_ += used;
                    progress = progress || used > 0;
                    if (!audioBroken_ && audioAt_ < p.size)
                        return progress; // the voice is full
                }
            }
            MovieFinishChunk(queues_[kAudioOut], audioChunk_);
            audioChunk_ = MovieChunkRef{};
            progress = true;
        }
    }

    static void DropAll(cMovieQueue& q)
    {
        for (MovieChunkRef c; MovieTakeChunk(q, cMovieQueue::kDataLane, &c) == kGatherWhole;)
            MovieFinishChunk(q, c);
    }

    // One chunk of a picture stream into its decoder; false when none came.
    // *ended is set by the stream's end chunk (a joined movie's pictures may
    // follow it: the decoder is flushed only at the end of the input).
    bool FeedPictures(cMovieQueue& q, Platform::cVideoDecoder& decoder, bool* ended, bool* broken)
    {
        MovieChunkRef c;
        if (MovieTakeChunk(q, cMovieQueue::kDataLane, &c) != kGatherWhole)
            return false;
        std::vector<std::uint8_t> scratch;
        const std::uint8_t* bytes = MovieChunkBytes(c, scratch);
        UsfChunkHeader h;
        if (UsfChunk::ReadHeader(bytes, c.length, &h)) {
            const UsfPayload p = UsfChunk::GetPayload(bytes, c.length);
            // Once the decoder has refused data, *broken stays set and later chunks are finished
            // unread, which keeps the queue moving.
            if (h.dataType == kUsfStreamData && p.data && !*broken)
                *broken = !decoder.Feed(p.data, p.size);
            else if (h.dataType == kUsfSectionEnd && !loop_) {
                decoder.Feed(kSequenceEnd, sizeof kSequenceEnd);
                *ended = true;
            }
        }
        MovieFinishChunk(q, c);
        return true;
    }

    // Pictures into the frame queue until it is full or the stream has no
    // more to give for now (videoStarved_).
    bool VideoStep()
    {
        bool progress = false;
        videoStarved_ = false;
        for (;;) {
            {
                // The lock covers the size test only. The decode thread is the one that adds
                // frames, so the queue can only have become shorter by the time of the push.
                std::lock_guard<std::mutex> guard(lock_);
                if (frames_.size() >= kFrameQueue)
                    return progress;
            }
            Platform::cVideoPicture picture;
            // Finished pictures are collected before new data is fed, so the decoder gets only as
            // much input as the next picture needs.
            if (video_->Receive(&picture)) {
                cQueuedFrame f;
                f.picture = std::move(picture);
                f.index = decoded_++;
                // Multiplied rather than summed, so rounding errors do not build up: at 30 frames
                // a second, index 45 is due at 1.5 s in any case.
                f.time = double(f.index) * frameSeconds_;
                if (alpha_)
                    TakeAlpha(&f);
                std::lock_guard<std::mutex> guard(lock_);
                frames_.push_back(std::move(f));
                wake_.notify_all();
                progress = true;
                continue;
            }
            if (!FeedPictures(queues_[kVideoOut], *video_, &videoEnded_, &videoBroken_)) {
                videoStarved_ = true;
                return progress;
            }
            progress = true;
        }
    }

    void TakeAlpha(cQueuedFrame* f)
    {
        // Alpha pictures are matched by order, one taken per video picture. If the stream has none
        // to give, the frame goes out without alpha and GetDueFrame supplies an opaque plane.
        while (!f->alpha.Valid() && !alphaBroken_) {
            if (alpha_->Receive(&f->alpha))
                break;
            bool ended = false;
            if (!FeedPictures(queues_[kAlphaOut], *alpha_, &ended, &alphaBroken_))
                break;
        }
        if (!f->alpha.Valid() && !alphaWarned_) {
            alphaWarned_ = true;
            HwDebugPrint("[Movie] no alpha picture for frame %llu: alpha is 255",
                         static_cast<unsigned long long>(f->index));
        }
    }

    bool PlayStep()
    {
        {
            std::lock_guard<std::mutex> guard(lock_);
            // Checked again, as a Stop may have come after Run let go of the lock.
            if (state_ != kMovieKitPlaying)
                return false;
        }
        bool progress = FeedInput();
        demuxer_->Execute();
        if (demuxer_->GetState() == UsfDemuxer::kError) {
            Fail("the movie data cannot be read on");
            return false;
        }
        TransferLeftovers();
        // The step is called on the left of the || so that it runs even when progress is already
        // true.
        progress = AudioStep() || progress;
        // Read before EndStreams can set it. Pictures released by a flush in one step are
        // collected by VideoStep in the next, and only after that may picturesDone_ be set.
        const bool flushedBefore = videoFlushed_;
        progress = VideoStep() || progress;
        // Before the leftovers are moved this queue still holds picture and sound data, which must
        // not be thrown away.
        if (!leftovers_)
            DropAll(queues_[kHeaderOut]);
        DropAll(queues_[kSubtitleOut]);
        // TakeAlpha no longer reads the queue of a broken alpha stream, so it is emptied here.
        if (alpha_ && alphaBroken_)
            DropAll(queues_[kAlphaOut]);
        if (demuxer_->GetState() == UsfDemuxer::kFinished) {
            if (loop_)
                return Restart();
            EndStreams();
            std::lock_guard<std::mutex> guard(lock_);
            // The input is done and the decoder, flushed before this step
            // when the stream ended, gave all it had.
            if (videoStarved_ && (flushedBefore || !videoEnded_) && !picturesDone_) {
                picturesDone_ = true;
                wake_.notify_all();
            }
            // The movie ends only when the last frame has been shown and released and the sound
            // has played out or no longer drives the clock.
            if (frames_.empty() && !held_) {
                // The decoder may still hold pictures the full queue left there.
                cQueuedFrame f;
                if (video_->Receive(&f.picture)) {
                    f.index = decoded_++;
                    f.time = double(f.index) * frameSeconds_;
                    frames_.push_back(std::move(f));
                    // One more picture came out, so others may follow it.
                    picturesDone_ = false;
                    wake_.notify_all();
                } else if ((!soundOpen_ || soundClockOff_ || (soundEnded_ && sound_->Finished())) &&
                           state_ == kMovieKitPlaying) {
                    state_ = kMovieKitEnded;
                    wake_.notify_all();
                }
            }
        }
        return progress;
    }

    // The input is done: once their queues are empty the decoder gives up
    // its last pictures and the voice its last samples.
    void EndStreams()
    {
        // Flags make each flush happen once. The queue must be empty first, so no chunk still
        // waiting is fed after the flush.
        if (videoEnded_ && !videoFlushed_ && queues_[kVideoOut].Amount(cMovieQueue::kDataLane) == 0) {
            video_->Flush();
            videoFlushed_ = true;
        }
        if (alpha_ && !alphaFlushed_ && queues_[kAlphaOut].Amount(cMovieQueue::kDataLane) == 0) {
            alpha_->Flush();
            alphaFlushed_ = true;
        }
        std::lock_guard<std::mutex> guard(lock_);
        // A partly used chunk in audioChunk_ still has samples to deliver, so the sound is not
        // ended before it is finished.
        if (!soundEnded_ && audioChunk_.count == 0 && queues_[kAudioOut].Amount(cMovieQueue::kDataLane) == 0) {
            soundEnded_ = true;
            if (soundOpen_)
                sound_->End();
        }
    }

    // Starts the next pass of a loop at the data behind the header. Queued frames, decoded_, the
    // video decoder and the open sound stay as they are, so frame times and the sound's count run
    // on across the join.
    bool Restart()
    {
        // The decoder holds back a picture across the restart: the pass
        // length comes from the header when it has one.
        if (!framesPerPass_)
            framesPerPass_ = info_.frameCount ? info_.frameCount : decoded_;
        if (!dataStart_)
            dataStart_ = UsfFindDataStart(*source_);
        if (!dataStart_) {
            Fail("the movie has no data to loop over");
            return false;
        }
        // The demultiplexer is reset before its input and queues are replaced, and started again
        // only once both are ready.
        demuxer_->Reset();
        if (memory_)
            input_.UseMemory(memory_ + dataStart_, std::size_t(source_->Size() - dataStart_));
        else
            input_.UseRing(std::max<std::size_t>(settings_.ringBytes, 64 * 1024));
        readAt_ = dataStart_;
        demuxer_->SetInput(&input_.Queue());
        SetPlaybackRouting();
        for (cMovieQueue& q : queues_)
            q.Reset();
        demuxer_->Start();
        if (memory_)
            demuxer_->EndInput();
        if (audio_) {
            audio_->Reset();
            // The reset decoder needs its header block again, because the data read from
            // dataStart_ on does not pass through the header analysis.
            if (!hcaHeader_.empty())
                DecodeInto(hcaHeader_.data(), hcaHeader_.size(), nullptr);
        }
        return true;
    }

    std::unique_ptr<cMovieSource> source_;
    std::unique_ptr<cMovieSoundOut> sound_;
    UsfKitSettings settings_;
    std::vector<std::uint8_t> demuxWork_;
    UsfDemuxer* demuxer_ = nullptr;
    std::vector<MovieRegion> queueStorage_[kOutputs];
    cMovieQueue queues_[kOutputs];
    cMovieInput input_;
    const std::uint8_t* memory_ = nullptr; // the source's bytes when it is a block
    std::uint64_t readAt_ = 0, dataStart_ = 0;
    UsfHeader header_;
    bool headerRead_ = false, leftovers_ = false;
    std::unique_ptr<Platform::cVideoDecoder> video_, alpha_;
    std::unique_ptr<Platform::cAudioDecoder> audio_;
    std::vector<std::uint8_t> hcaHeader_;
    MovieChunkRef audioChunk_;
    // Bytes of the current audio payload already decoded.
    std::size_t audioAt_ = 0;
    std::vector<std::uint8_t> audioScratch_;
    float pcm_[2][kAudioBlock] = {};
    int audioChannels_ = 0;
    bool audioBroken_ = false, videoEnded_ = false, videoBroken_ = false, alphaBroken_ = false, alphaWarned_ = false;
    bool videoFlushed_ = false, alphaFlushed_ = false, audioSectionEnded_ = false, videoStarved_ = false;
    // framesPerPass_ stays 0 until the first restart, and until then frame numbers equal the
    // index.
    std::uint64_t decoded_ = 0, framesPerPass_ = 0;
    double frameSeconds_ = 1.0 / 30.0;

    // Shared with the caller's threads, under lock_.
    std::mutex lock_;
    // Both the decode thread and a caller on the frame clock wait on this, so signals go to all
    // waiters.
    std::condition_variable wake_;
    std::atomic<int> state_{kMovieKitPreparing};
    std::atomic<bool> headerDone_{false};
    std::atomic<bool> loop_{false};
    bool quit_ = false, paused_ = false, held_ = false, startAsked_ = false;
    bool soundOpen_ = false, soundEnded_ = false, soundClockOff_ = false, soundExpected_ = false;
    int soundRate_ = 1;
    float gain_ = 1.0f;
    double steadyStart_ = Now(), steadyBase_ = 0.0, pausedAt_ = 0.0, stallSince_ = 0.0;
    std::uint64_t lastPlayed_ = 0;
    const double frameClock_;
    double frameTime_ = 0.0;
    bool picturesDone_ = false; // no picture follows the queued ones
    cMovieStreamInfo info_;
    std::deque<cQueuedFrame> frames_;
    cMovieKitFrame kitFrame_;
    std::vector<std::uint8_t> opaque_;

    std::thread thread_;
};

} // namespace

std::unique_ptr<cMovieKitPlayer> CreateUsfKitPlayer(std::unique_ptr<cMovieSource> source,
                                                    std::unique_ptr<cMovieSoundOut> sound,
                                                    const UsfKitSettings& settings)
{
    auto player = std::make_unique<cUsfPlayer>(std::move(sound), settings, MovieFrameClock());
    // The source has to be in place before Prepare, as the thread reads it at once and SetSource
    // takes no lock.
    player->SetSource(std::move(source));
    player->Prepare();
    return player;
}

cMovieKitPlayer* cUsfMovieKit::CreatePlayer()
{
    const double frameClock = MovieFrameClock();
    // On the frame clock no sound out is even created. The player comes back idle: SetFile starts
    // it, or SetData followed by Prepare.
    std::unique_ptr<cMovieSoundOut> sound = settings_.soundOut && frameClock <= 0.0 ? settings_.soundOut() : nullptr;
    return new cUsfPlayer(std::move(sound), settings_, frameClock);
}

// Deleting joins the decode thread, so the call may block until the current step is done. Frame
// pointers got from the player are invalid afterwards.
void cUsfMovieKit::DestroyPlayer(cMovieKitPlayer* player) { delete player; }
