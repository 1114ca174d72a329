/*
 * Holds frames to a moving target time T and decides which late ones lose their full draw. Wait
 * sleeps towards T, judges lateness and moves T on; AfterPresent then turns the late flag into the
 * next pass's skip state and decides whether T may be re-based. SyncToEventSound overwrites T from
 * a sound's position, using a record handed between threads by cEventSoundSyncChannel. Frame-rate
 * requests are parked in atomics until ApplyFrameRateRequest moves them to the game flags.
 */
#include "hw/app/FramePacer.h"

#include "hw/app/GameFlags.h"
#include "platform/os/Clock.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

namespace Hw {

cFramePacer::cFramePacer(NowFn now, SleepFn sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

void cFramePacer::ResetTarget()
{
    target_ = 0.0;
}

void cFramePacer::Wait(bool mode30)
{
    const double period = mode30 ? kFramePeriod30 : kFramePeriod60;
    const double lateLimit = mode30 ? kLateLimit30 : kLateLimit60;
    const int resyncCount = mode30 ? kResyncLateCount30 : kResyncLateCount60;

    double now = now_();
    if (freeRunning_) {
        previousTarget_ = now;
        lateFlag_ = 0;
        lateCount_ = 0;
        target_ = now + period;
        return;
    }
    previousTarget_ = target_;
    // Sleeps whole milliseconds, then reads the clock again: 16.68 ms before T asks for 14, and if
    // 2.68 then remain, for 0.
    while (target_ - now > kWaitMargin) {
        sleep_(static_cast<std::uint32_t>(std::trunc(target_ - now - kWaitMargin)));
        now = now_();
    }
    if (target_ - now <= -lateLimit) {
        lateFlag_ = 1;
        // 30-frame passes add 2 towards 8 and 60-frame passes 1 towards 4, so either mode needs
        // four late frames in a row; one that is not late restarts the count.
        lateCount_ += mode30 ? 2 : 1;
    } else {
        lateFlag_ = 0;
        lateCount_ = 0;
    }
    if (resyncAllowed_ && lateCount_ >= resyncCount) {
        lateCount_ = 0;
        target_ = now;
    }
    target_ += period;
}

void cFramePacer::AfterPresent()
{
    skip_.skipDraw = lateFlag_;
    skip_.skipCount = skip_.skipDraw ? skip_.skipCount + 1 : 0;
    if (!skipEnabled_) {
        // No draw is ever skipped while skipping is off.
        skip_.skipDraw = 0;
        skip_.skipCount = 0;
        lateFlag_ = 0;
        resyncAllowed_ = true;
    } else if (skip_.skipCount > kMaxSubstitutePasses) {
        // The eleventh late pass in a row gets a full draw. lateCount_ is not cleared here, so a
        // further late Wait can re-base T at once.
        skip_.skipCount = 0;
        skip_.skipDraw = 0;
        lateFlag_ = 0;
        resyncAllowed_ = true;
    } else {
        resyncAllowed_ = false;
    }
}

bool cFramePacer::SubstituteFollows() const
{
    // Applies AfterPresent's rule without changing state, so it must be asked before that call:
    // with a late frame, skipCount 9 gives true and 10 false.
    return skipEnabled_ && lateFlag_ != 0 && skip_.skipCount + 1 <= kMaxSubstitutePasses;
}

void cFramePacer::SyncToEventSound(const cEventSoundInput& in, cEventSoundSync& sync, bool mode30)
{
    if (!in.syncedEventPlaying) {
        sync.lastEventId = -1;
        return;
    }
    const double period = mode30 ? kFramePeriod30 : kFramePeriod60;
    const double now = now_();
    if (in.eventId != sync.lastEventId) {
        sync.lastEventId = in.eventId;
        lateFlag_ = 0;
        lateCount_ = 0;
        sync.budget = -1;
    }
    if (in.paused || !skipEnabled_ || freeRunning_ || sync.soundHandle == -1)
        return;
    const double measured = in.playbackTime > 0.0 ? now - in.frameStart + in.playbackTime : in.playbackTime;
    if (!(measured > sync.lastSyncTime))
        return;
    if (sync.lastSyncTime < 0.0)
        sync.budget = kSoundSyncBudget;
    sync.lastSyncTime = measured;
    if (measured < 0.0)
        return;
    // Positive when the counted frames are ahead of the sound: in 60-frame mode frameCount 61
    // gives 60 x 16.68335 + 16.68335 = 1017.68, so a sound at 1000 ms leaves an error of 17.68 and
    // T moves later.
    double error = (sync.frameCount - 1) * kFramePeriod60 + period - measured;
    // An error of about 100 ms or more refills the budget; smaller ones are corrected only while
    // steps remain.
    if ((error >= kSoundSyncThreshold || error <= -kSoundSyncThreshold) && sync.budget < kSoundSyncBudget)
        sync.budget = kSoundSyncBudget;
    else if (sync.budget <= 0)
        return;
    sync.budget -= 1;
    if (error > kSoundSyncClamp)
        error = kSoundSyncClamp;
    if (error < -kSoundSyncClamp)
        error = -kSoundSyncClamp;
    // T is replaced, not nudged. At the lower clamp in 60-frame mode it lands 233.57 ms behind
    // now, so the next Wait normally finds the frame late and draws can be skipped to catch up.
    target_ = now + period + error;
}

bool cFramePacer::FrameEnd(bool mode30, std::uint32_t& presentFlag)
{
    if (mode30) {
        // parity_ starts at 1 and 60-frame passes put it back there, so the first 30-frame pass
        // steps to 2 and presents, and the next steps to 3 and does not.
        parity_ += 1;
        if ((parity_ & 1) == 0) {
            // Presents with the flag the odd pass left, then clears it.
            return true;
        }
        presentFlag = 1;
        return false;
    }
    presentFlag = 1;
    parity_ = 1;
    return true;
}

void cEventSoundSyncChannel::Publish(const cEventSoundSync& r)
{
    std::uint64_t w[kWords] = {};
    // The unsigned cast keeps a frameCount of -1 from sign-extending over the handle in the upper
    // half.
    w[0] = static_cast<std::uint32_t>(r.frameCount) | std::uint64_t(static_cast<std::uint32_t>(r.soundHandle)) << 32;
    w[1] = static_cast<std::uint32_t>(r.cue);
    std::memcpy(&w[2], r.bank, sizeof w[2]);
    std::memcpy(&w[3], &r.lastSyncTime, sizeof w[3]);
    // Sequentially consistent throughout (no fences, which the thread
    // sanitiser cannot follow): a reader that sees a new word also sees the
    // odd count stored before it.
    const std::uint32_t s = sequence_.load();
    sequence_.store(s + 1);
    for (int i = 0; i < kWords; ++i)
        words_[i].store(w[i]);
    published_.store(1);
    sequence_.store(s + 2);
}

cEventSoundSync cEventSoundSyncChannel::Read() const
{
    std::uint64_t w[kWords];
    std::uint32_t published = 0;
    for (;;) {
        const std::uint32_t before = sequence_.load();
        if ((before & 1) != 0)
            continue;
        for (int i = 0; i < kWords; ++i)
            w[i] = words_[i].load();
        published = published_.load();
        if (sequence_.load() == before)
            break;
    }
    cEventSoundSync r;
    if (published == 0)
        return r;
    r.frameCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(w[0]));
    r.soundHandle = static_cast<std::int32_t>(static_cast<std::uint32_t>(w[0] >> 32));
    r.cue = static_cast<std::int32_t>(static_cast<std::uint32_t>(w[1]));
    std::memcpy(r.bank, &w[2], sizeof r.bank);
    r.bank[cEventSoundSync::kBankName - 1] = 0;
    std::memcpy(&r.lastSyncTime, &w[3], sizeof r.lastSyncTime);
    return r;
}

void cEventSoundSyncChannel::MergeInto(cEventSoundSync& sync) const
{
    const cEventSoundSync r = Read();
    const bool newVoice = r.cue != sync.cue || r.soundHandle != sync.soundHandle ||
                          std::strncmp(r.bank, sync.bank, sizeof r.bank) != 0;
    sync.frameCount = r.frameCount;
    sync.soundHandle = r.soundHandle;
    sync.cue = r.cue;
    std::memcpy(sync.bank, r.bank, sizeof sync.bank);
    // For an unchanged voice the frame end's own time stands; the published one could let
    // SyncToEventSound correct twice for one position.
    if (newVoice)
        sync.lastSyncTime = r.lastSyncTime;
}

cFramePacer& AppFramePacer()
{
    static const std::int64_t start = Platform::GetTicks();
    static cFramePacer pacer(
        [] { return static_cast<double>(Platform::GetTicks() - start) * 1000.0 / static_cast<double>(Platform::kTicksPerSecond); },
        [](std::uint32_t ms) {
            // Wait asks for 0 when between 2 and 3 ms remain.
            if (ms == 0)
                std::this_thread::yield();
            else
                Platform::SleepMilliseconds(ms);
        });
    return pacer;
}

} // namespace Hw

const Hw::cFrameSkipState& FrameSkipState()
{
    return Hw::AppFramePacer().SkipState();
}

void SetFramePacingWord(int value)
{
    Hw::AppFramePacer().SetSkipEnabled(value != 0);
}

void SetFramePacerResync(int allowed)
{
    Hw::AppFramePacer().SetResyncAllowed(allowed != 0);
}

namespace {
std::atomic<int> gFrameRateRequest{0};
std::atomic<int> gFrameRatePending{0};
} // namespace

void RequestFrameRate30(bool on)
{
    // Stored before the pending flag, so whoever takes the flag sees this request. Asking for the
    // current mode raises no flag but still replaces a request not yet applied.
    gFrameRateRequest.store(on ? 1 : 0);
    if (on != GameFlags::Test(2, GameFlags::kFrameRate30))
        gFrameRatePending.store(1);
}

void ApplyFrameRateRequest()
{
    if (gFrameRatePending.exchange(0) == 0)
        return;
    if (gFrameRateRequest.load())
        GameFlags::SetBits(2, GameFlags::kFrameRate30);
    else
        GameFlags::ClearBits(2, GameFlags::kFrameRate30);
}

void ResetFrameRateRequest()
{
    gFrameRateRequest.store(0);
    gFrameRatePending.store(0);
}
