#pragma once
// The frame clock: the wait before each present, the late-frame and
// frame-skip rules, the 30-frame present parity and the correction of the
// clock towards a cut-scene's synchronised sound. Times are milliseconds in
// double on the clock given at construction; the sleep is injected too, so
// the rules run the same under a test's clock.

#include <atomic>
#include <cstdint>
#include <functional>

namespace Hw {

// Frame period and the limits derived from it (1.45, 2.9, 6 and 15 periods).
constexpr double kFramePeriod60 = 16.68335;
constexpr double kFramePeriod30 = 33.3667;
constexpr double kLateLimit60 = 24.190859;
constexpr double kLateLimit30 = 48.381718;
constexpr int kResyncLateCount60 = 4;
constexpr int kResyncLateCount30 = 8;
constexpr double kSoundSyncThreshold = 100.100105;
constexpr double kSoundSyncClamp = 250.25026;
constexpr int kSoundSyncBudget = 5;
constexpr int kMaxSubstitutePasses = 10;
// The wait stops this early instead of spinning.
constexpr double kWaitMargin = 2.0;

// Dropped-frame state that other code reads once per frame.
struct cFrameSkipState {
    int skipDraw = 0;  // 1: this pass draws only the substitute and does not present
    int skipCount = 0; // consecutive substitute passes
};

// Event sound sync record; the cut-scene player counts frameCount and sets
// soundHandle, the watched voice's bank and cue; the frame end corrects the
// clock with it (nothing with cue -1).
struct cEventSoundSync {
    static constexpr int kBankName = 8;
    double lastSyncTime = -1.0;
    int frameCount = -1;
    int soundHandle = -1;
    int budget = -1;
    int lastEventId = -1;
    char bank[kBankName] = {};
    int cue = -1;
};

// The cut-scene player's part of the record (voice, counter, last voice
// time), written on the update worker and read by the frame end on the main
// thread: one record behind a sequence counter, never read half written.
class cEventSoundSyncChannel {
public:
    // The writer (one thread).
    void Publish(const cEventSoundSync& record);
    // A whole record as last published; the defaults before the first.
    cEventSoundSync Read() const;
    // The published voice, counter and last voice time into `sync`, which
    // keeps the frame end's own fields; a new voice restarts its time.
    void MergeInto(cEventSoundSync& sync) const;
    std::uint32_t Sequence() const { return sequence_.load(std::memory_order_acquire); }

private:
    static constexpr int kWords = 4;
    std::atomic<std::uint32_t> sequence_{0};
    std::atomic<std::uint64_t> words_[kWords] = {};
    std::atomic<std::uint32_t> published_{0};
};

// What the frame end knows about the cut-scene and its sound this pass.
struct cEventSoundInput {
    bool syncedEventPlaying = false; // GameFlags word 2 0x40000000 and an event is active
    int eventId = -1;
    bool paused = false;              // overlay pause or menu pause
    double frameStart = 0.0;          // the sound side's frame start time
    double playbackTime = 0.0;        // position of soundHandle's sound, ms
};

class cFramePacer {
public:
    using NowFn = std::function<double()>;
    using SleepFn = std::function<void(std::uint32_t ms)>;

    cFramePacer(NowFn now, SleepFn sleep);

    // The graphics device was created: the target restarts at 0.
    void ResetTarget();

    // In: the target T and the clock. State: late flag and counter, resync
    // allowed. Out: sleeps until at most 2 ms before T, marks the frame late
    // when it ended a late limit after T, resets T to now after enough late
    // frames, then advances T by one period.
    // Free running (a test's setting), it never sleeps: every frame is on
    // time, T one period after now, and the game's time per frame the same.
    void Wait(bool mode30);
    void FrameWait60() { Wait(false); }
    void FrameWait30() { Wait(true); }

    // Steps after the present: takes the late flag as the next pass's
    // skip-draw, counts substitute passes, and applies the skip rules.
    void AfterPresent();
    // Whether AfterPresent, called now, makes the next pass a substitute
    // pass (the frame just waited for was late, skipping is on and the run
    // of substitutes is not at its end): only then is the frame kept for it.
    bool SubstituteFollows() const;

    // Bends T towards the synchronised sound's position (only when skipping
    // is enabled, nothing pauses and a sound is set). Forgets the event when
    // none plays.
    void SyncToEventSound(const cEventSoundInput& in, cEventSoundSync& sync, bool mode30);

    // The frame end's parity step. Returns true when this pass transfers and
    // presents; writes the present flag (GameFlags word 1 semantics).
    bool FrameEnd(bool mode30, std::uint32_t& presentFlag);

    // Whether this pass runs the full draw (false for the odd 30-frame pass
    // and for substitute passes).
    bool DrawsThisPass(bool mode30) const { return !(mode30 && (parity_ & 1)) && skip_.skipDraw == 0; }
    bool IsOddPass30(bool mode30) const { return mode30 && (parity_ & 1); }

    void SetSkipEnabled(bool on) { skipEnabled_ = on; }
    bool IsSkipEnabled() const { return skipEnabled_; }
    void SetResyncAllowed(bool on) { resyncAllowed_ = on; }
    // Frames back to back, not held to the clock (no sound sync either).
    void SetFreeRunning(bool on) { freeRunning_ = on; }
    bool IsFreeRunning() const { return freeRunning_; }

    double Target() const { return target_; }
    double PreviousTarget() const { return previousTarget_; }
    int LateFlag() const { return lateFlag_; }
    int LateCount() const { return lateCount_; }
    bool ResyncAllowed() const { return resyncAllowed_; }
    int Parity() const { return parity_; }
    const cFrameSkipState& SkipState() const { return skip_; }
    double Now() const { return now_(); }

private:
    NowFn now_;
    SleepFn sleep_;
    double target_ = 0.0;
    double previousTarget_ = 0.0;
    int lateFlag_ = 0;
    int lateCount_ = 0;
    bool resyncAllowed_ = true;
    bool skipEnabled_ = false;
    bool freeRunning_ = false;
    cFrameSkipState skip_;
    int parity_ = 1;
};

// The program's frame clock (on the platform clock) and its shared records.
cFramePacer& AppFramePacer();

} // namespace Hw

const Hw::cFrameSkipState& FrameSkipState();
// The cut-scene player enables frame skipping with 1 and disables it with 0.
void SetFramePacingWord(int value);
void SetFramePacerResync(int allowed);

// 30-frame mode requests, applied at the start of each frame end.
void RequestFrameRate30(bool on);
// The same request by its word (1: 30-frame mode, 0: back to 60).
inline void RequestHalfFrameRate(int on) { RequestFrameRate30(on != 0); }
void ApplyFrameRateRequest();
// Forgets the request and its pending flag (graphics start-up).
void ResetFrameRateRequest();
