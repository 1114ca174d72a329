#include "hw/app/FramePacer.h"

#include "hw/app/GameFlags.h"
#include "platform/os/Clock.h"

#include <atomic>
#include <cmath>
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

    previousTarget_ = target_;
    double now = now_();
    while (target_ - now > kWaitMargin) {
        sleep_(static_cast<std::uint32_t>(std::trunc(target_ - now - kWaitMargin)));
        now = now_();
    }
    if (target_ - now <= -lateLimit) {
        lateFlag_ = 1;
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
        skip_.skipCount = 0;
        skip_.skipDraw = 0;
        lateFlag_ = 0;
        resyncAllowed_ = true;
    } else {
        resyncAllowed_ = false;
    }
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
    if (in.paused || !skipEnabled_ || sync.soundHandle == -1)
        return;
    const double measured = in.playbackTime > 0.0 ? now - in.frameStart + in.playbackTime : in.playbackTime;
    if (!(measured > sync.lastSyncTime))
        return;
    if (sync.lastSyncTime < 0.0)
        sync.budget = kSoundSyncBudget;
    sync.lastSyncTime = measured;
    if (measured < 0.0)
        return;
    double error = (sync.frameCount - 1) * kFramePeriod60 + period - measured;
    if ((error >= kSoundSyncThreshold || error <= -kSoundSyncThreshold) && sync.budget < kSoundSyncBudget)
        sync.budget = kSoundSyncBudget;
    else if (sync.budget <= 0)
        return;
    sync.budget -= 1;
    if (error > kSoundSyncClamp)
        error = kSoundSyncClamp;
    if (error < -kSoundSyncClamp)
        error = -kSoundSyncClamp;
    target_ = now + period + error;
}

bool cFramePacer::FrameEnd(bool mode30, std::uint32_t& presentFlag)
{
    if (mode30) {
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

cFramePacer& AppFramePacer()
{
    static const std::int64_t start = Platform::GetTicks();
    static cFramePacer pacer(
        [] { return static_cast<double>(Platform::GetTicks() - start) * 1000.0 / static_cast<double>(Platform::kTicksPerSecond); },
        [](std::uint32_t ms) {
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
