#pragma once
// A crowd stepped on the program's "MoveJob" queue, one kick a pass, shared
// out as the object lists share a category: the kicker's job (the last)
// owns items 0, jobs, 2 jobs, ..., job w items jobs - 1 - w, 2 jobs - 1 - w,
// ..., each steps its own from the first (the crowd's first item, which
// the main list's deal by cost makes its costliest, starts at the kick); a
// job out of its own items takes the others' from their ends, so a worker
// that starts late leaves its items to the threads that run. Each job runs in its worker's thread slot on
// whichever thread runs it (the kicker runs the last job itself, and any
// job no worker has started yet); a pass ends when every job of the kick is
// done.
//
// RunOnWorkers times the queue's passes alone, RunBesideSerial the goal's
// pair (a serial pass and a queue pass in each iteration).
// RunOnWorkers' counters: passes_p50_us and passes_p90_us, the median and
// the 90th percentile of the passes (on a shared machine the mean is the
// few passes whose threads lost their processor); kicker_items, the share
// of the items the kicking thread stepped; last_start_p50_us, the median of
// each pass's latest job start after the kick (a late worker's wake);
// woken_per_pass, the sleeping workers a pass had to wake, and
// kicker_sleeps_per_pass, how often the kicker slept waiting for a pass.

#include "hit/HitVolumeStages.h"
#include "hw/thread/JobSpan.h"
#include "hw/thread/HwThreadSlot.h"
#include "support/BenchJobs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace benchsupport {

// The median and the 90th percentile of the passes' times (microseconds).
inline void PassPercentiles(benchmark::State& state, std::vector<double>& passes, const char* prefix = "passes")
{
    if (passes.empty())
        return;
    std::sort(passes.begin(), passes.end());
    state.counters[std::string(prefix) + "_p50_us"] = passes[passes.size() / 2];
    state.counters[std::string(prefix) + "_p90_us"] = passes[passes.size() * 9 / 10];
}

// The passes of one crowd type on the queue of `workers` (made once).
template <typename Item>
class cCrowdPass {
public:
    // timed: each job reads its thread's processor time (Run's answer).
    explicit cCrowdPass(int workers, bool timed = false) : queue_(MoveJobQueue(workers)), timed_(timed)
    {
        if (queue_ == nullptr)
            return;
        jobs_ = std::clamp(workers, 1, std::min(queue_->GetCount(), JobManager::kMaxCpuWorkers));
        queue_->SetFetch(nullptr, nullptr, -1);
        for (int w = 0; w < jobs_; ++w) {
            shares_[w] = cShare{this, w};
            queue_->SetProcess(RunJob, &shares_[w], w);
        }
    }
    ~cCrowdPass()
    {
        if (queue_ != nullptr)
            queue_->SetProcess(nullptr, nullptr, -1);
    }
    cCrowdPass(const cCrowdPass&) = delete;
    cCrowdPass& operator=(const cCrowdPass&) = delete;

    bool Ready() const { return queue_ != nullptr; }
    const JobManager& Queue() const { return *queue_; }
    // Whether the next passes read their jobs' processor time (two reads of
    // the thread's clock a job, each a system call).
    void SetTimed(bool timed) { timed_ = timed; }
    // One pass of step(item) over the items; with `timed`, the longest
    // job's processor time in microseconds.
    template <typename Step>
    double Run(std::vector<Item>& items, Step& step)
    {
        // Stored only when they change: each job's first look at them
        // then finds them in its own cache (a store of the same values
        // each pass took the line from every job).
        void (*const stepOne)(void*, Item&) = [](void* context, Item& item) { (*static_cast<Step*>(context))(item); };
        if (items_ != &items || context_ != &step || stepOne_ != stepOne) {
            items_ = &items;
            context_ = &step;
            stepOne_ = stepOne;
        }
        for (int w = 0; w < jobs_; ++w) {
            spans_[w].Reset(static_cast<std::uint32_t>((items.size() + static_cast<std::size_t>(w)) /
                                                       static_cast<std::size_t>(jobs_)));
            if (timed_)
                times_[w].cpu = 0.0;
        }
        kickAt_ = std::chrono::steady_clock::now();
        queue_->Kick(jobs_, 0);
        return Collect();
    }
    // One pass of the same jobs with no item to step: the pool's own cost
    // (the kick, each job's look at its share and the others', the wait).
    void RunEmpty()
    {
        for (int w = 0; w < jobs_; ++w)
            spans_[w].Reset(0);
        kickAt_ = std::chrono::steady_clock::now();
        queue_->Kick(jobs_, 0);
        Collect();
    }
    // How long after the last Run's kick its latest job started.
    double LastStartMicros() const
    {
        auto latest = kickAt_;
        for (int w = 0; w < jobs_; ++w)
            latest = std::max(latest, times_[w].startedAt);
        return std::chrono::duration<double, std::micro>(latest - kickAt_).count();
    }
    // Items stepped on the kicking thread since the start.
    std::uint64_t KickerItems() const { return onKicker_; }

private:
    double Collect()
    {
        double longest = 0.0;
        std::uint32_t staged = 0;
        for (int w = 0; w < jobs_; ++w) {
            longest = std::max(longest, times_[w].cpu);
            staged |= times_[w].stagedSlot;
        }
        AtHitList::MergeStaged(staged);
        return longest;
    }
    struct cShare {
        cCrowdPass* pass;
        int own;
    };
    static void RunJob(void*, void* data)
    {
        const auto* share = static_cast<const cShare*>(data);
        cCrowdPass& p = *share->pass;
        const double cpu = p.timed_ ? ThreadCpuMicros() : 0.0;
        cJobTimes& times = p.times_[share->own];
        // The time itself, not its distance from the kick: a job reading the
        // kick's time would take the line the kicker wrote it on each pass.
        times.startedAt = std::chrono::steady_clock::now();
        std::vector<Item>& items = *p.items_;
        const auto at = [&p](int w, int position) {
            return static_cast<std::size_t>(p.jobs_ - 1 - w) +
                   static_cast<std::size_t>(position) * static_cast<std::size_t>(p.jobs_);
        };
        std::uint64_t stepped = 0;
        AtHitList::cStageScope attacks;
        const auto stepAt = [&](std::size_t index) {
            attacks.Item(static_cast<std::uint32_t>(index));
            p.stepOne_(p.context_, items[index]);
        };
        JobSpan& own = p.spans_[share->own];
        for (int i = own.TakeFront(); i >= 0; i = own.TakeFront(), ++stepped)
            stepAt(at(share->own, i));
        for (int k = 1; k < p.jobs_; ++k) {
            const int other = (share->own + k) % p.jobs_;
            for (int i = p.spans_[other].TakeBack(); i >= 0; i = p.spans_[other].TakeBack(), ++stepped)
                stepAt(at(other, i));
        }
        times.stagedSlot = attacks.SlotBit();
        if (p.timed_)
            times.cpu = ThreadCpuMicros() - cpu;
        if (&tKickerMark == p.kicker_)
            p.onKicker_ += stepped;
    }

    static inline thread_local char tKickerMark = 0;
    JobManager* queue_ = nullptr;
    bool timed_ = false;
    int jobs_ = 0;
    const void* kicker_ = &tKickerMark;
    std::vector<Item>* items_ = nullptr;
    void* context_ = nullptr;
    void (*stepOne_)(void*, Item&) = nullptr;
    JobSpan spans_[JobManager::kMaxCpuWorkers];
    // A line a job: each writes its own at its start and end.
    struct alignas(64) cJobTimes {
        double cpu = 0.0;
        std::chrono::steady_clock::time_point startedAt{};
        std::uint32_t stagedSlot = 0;
    };
    cJobTimes times_[JobManager::kMaxCpuWorkers] = {};
    std::chrono::steady_clock::time_point kickAt_{};
    cShare shares_[JobManager::kMaxCpuWorkers] = {};
    // Only the kicking thread writes it.
    std::uint64_t onKicker_ = 0;
};

// Each iteration one pass; with `before`: run on the calling thread before
// each kick (an earlier object phase, such as a leader's, or the frame's
// serial point).
template <typename Item, typename Step, typename Before>
void RunOnWorkers(benchmark::State& state, int workers, std::vector<Item>& crowd, Step step, Before before)
{
    cCrowdPass<Item> pass(workers);
    if (!pass.Ready()) {
        state.SkipWithError("no MoveJob queue");
        return;
    }
    std::vector<double> passes, starts;
    passes.reserve(1 << 16);
    starts.reserve(1 << 16);
    const cWakeCounts wakes = cWakeCounts::Of(pass.Queue());
    for (auto _ : state) {
        before();
        const auto from = std::chrono::steady_clock::now();
        pass.Run(crowd, step);
        if (passes.size() < passes.capacity()) {
            passes.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count());
            starts.push_back(pass.LastStartMicros());
        }
    }
    wakes.Report(state, pass.Queue());
    PassPercentiles(state, passes);
    if (!starts.empty()) {
        std::sort(starts.begin(), starts.end());
        state.counters["last_start_p50_us"] = starts[starts.size() / 2];
    }
    if (state.iterations() > 0 && !crowd.empty())
        state.counters["kicker_items"] = static_cast<double>(pass.KickerItems()) /
                                         static_cast<double>(state.iterations() * crowd.size());
}

template <typename Item, typename Step>
void RunOnWorkers(benchmark::State& state, int workers, std::vector<Item>& crowd, Step step)
{
    RunOnWorkers(state, workers, crowd, step, [] {});
}

// The goal's pair in one run: each iteration times one serial pass (before,
// then every item in order on this thread, in the first job's slot) and
// one pass on the queue (before, then the kick), so both see the same load.
// ratio: the queue's passes over the serial passes' fifth (the goal's
// figure, over all iterations); ratio_p50: the median of the iterations'
// own ratios (what a pass costs when no thread of it lost its processor);
// serial_fifth_us and workers_us, the two sides' means; last_start_p50_us
// as RunOnWorkers gives it; before_us, the mean of the serial side's
// `before`, and floor_ratio, the ratio with the items shared perfectly and
// `before` whole on one thread (the row's floor); empty_pass_p50_us, the
// median of a pass with no item (one iteration in eight times one after
// the pair), and pool_floor_ratio, the floor with that pass added: what no
// share of the items can bring the row under on this machine. `after`,
// untimed, ends each iteration (the rest of the game's frame, such as the
// effects' reclaim).
template <typename Item, typename Step, typename Before, typename After>
void RunBesideSerial(benchmark::State& state, int workers, std::vector<Item>& crowd, Step step, Before before,
                     After after)
{
    cCrowdPass<Item> pass(workers);
    if (!pass.Ready()) {
        state.SkipWithError("no MoveJob queue");
        return;
    }
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    const auto micros = [](std::chrono::steady_clock::time_point from) {
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
    };
    std::vector<double> ratios, starts;
    ratios.reserve(1 << 16);
    starts.reserve(1 << 16);
    double serial = 0.0, queued = 0.0, beforeSerial = 0.0;
    // One iteration in kEmptyEvery also times a pass with no item (after the
    // rest, so the pair's own passes follow each other as before).
    constexpr int kEmptyEvery = 8;
    std::vector<double> empties;
    empties.reserve(1 << 13);
    std::uint64_t iteration = 0;
    const cWakeCounts wakes = cWakeCounts::Of(pass.Queue());
    for (auto _ : state) {
        auto from = std::chrono::steady_clock::now();
        before();
        const double first = micros(from);
        for (Item& item : crowd)
            step(item);
        const double one = micros(from);
        beforeSerial += first;
        from = std::chrono::steady_clock::now();
        before();
        pass.Run(crowd, step);
        const double many = micros(from);
        after();
        if (++iteration % kEmptyEvery == 0 && empties.size() < empties.capacity()) {
            from = std::chrono::steady_clock::now();
            pass.RunEmpty();
            empties.push_back(micros(from));
        }
        serial += one;
        queued += many;
        if (one > 0.0 && ratios.size() < ratios.capacity()) {
            ratios.push_back(many * workers / one);
            starts.push_back(pass.LastStartMicros());
        }
    }
    wakes.Report(state, pass.Queue());
    const double runs = static_cast<double>(state.iterations());
    state.counters["serial_fifth_us"] = serial / workers / runs;
    state.counters["workers_us"] = queued / runs;
    state.counters["ratio"] = serial > 0.0 ? queued * workers / serial : 0.0;
    // The serial step before the pass stays whole on five workers: the
    // ratio a perfect share of the items' work would give.
    state.counters["before_us"] = beforeSerial / runs;
    state.counters["floor_ratio"] =
        serial > 0.0 ? (beforeSerial * workers + (serial - beforeSerial)) / serial : 0.0;
    // The pool's own pass on top of the floor: what the row reads with the
    // items shared perfectly and a pass costing nothing but its hand-off.
    if (!empties.empty() && serial > 0.0) {
        std::sort(empties.begin(), empties.end());
        const double empty = empties[empties.size() / 2];
        state.counters["empty_pass_p50_us"] = empty;
        state.counters["pool_floor_ratio"] =
            (beforeSerial * workers + (serial - beforeSerial) + empty * workers * runs) / serial;
    }
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        state.counters["ratio_p50"] = ratios[ratios.size() / 2];
        std::sort(starts.begin(), starts.end());
        state.counters["last_start_p50_us"] = starts[starts.size() / 2];
    }
}

template <typename Item, typename Step, typename Before>
void RunBesideSerial(benchmark::State& state, int workers, std::vector<Item>& crowd, Step step, Before before)
{
    RunBesideSerial(state, workers, crowd, step, before, [] {});
}

} // namespace benchsupport
