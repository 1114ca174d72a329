#pragma once
// The effect runtime: every live instance listed twice, in generation order
// (this list) and in creation order (a second list of the same capacity),
// and the frame passes over them on the "MoveJob" workers.
//
// Generations: an instance created outside the update is generation 0; one
// created while update step g runs is generation g + 1 and is updated by
// step g + 1 of the same frame. Steps 0 to 9 exist, so an instance created
// during step 9 is generation 9 and is updated from the next frame on.
// Inside a generation the newest instance comes first.
//
// Threads: the passes run from one thread each (update and reclaim on the
// update side, draw building and post-draw at frame end), never two at
// once; during a step the workers update their own instances and may create
// instances (pool lock). Each worker writes only its own array and count.
// Without a started worker queue every pass runs on the calling thread.

#include "esp/EspInstanceList.h"

#include <atomic>
#include <cstdint>

class JobManager;

class EspCore : public EspInstanceList {
public:
    static constexpr int kGenerations = 10;
    static constexpr int kUpdateSteps = 10;
    static constexpr int kWorkers = 5;

    EspCore() = default;
    ~EspCore() override;

    // Its own node pool, the creation-order list's and the five worker
    // arrays; 0 (nothing kept) when any exists already or the heap refuses.
    int Init(int capacity, Hw::cHeap* heap) override;
    void Term() override;
    // The ten update steps.
    void Update() override;
    // Both lists at once under the pool lock (one decision per instance,
    // so a kill on another thread meanwhile cannot leave a node behind);
    // then the dead instances released and destroyed outside it.
    void Reclaim() override;
    // Builds the draw lists: the creation-order list over five workers.
    void Draw() override;
    // Post-draw of the creation-order list (which submits each instance's
    // draw entries).
    void DrawPost() override;
    // Into both lists at the head of the current generation.
    Node* Insert(EspInstance* instance) override;
    // Room counts the places held for instances not listed yet (the calls
    // that wait in their thread slots' lists, EspRuntime.h) as taken.
    int HasRoom() const override { return Count() + Held() < Capacity() ? 1 : 0; }
    int Held() const { return held_.load(std::memory_order_relaxed); }
    // Changed under the pool lock.
    void AddHeld(int n) { held_.store(Held() + n, std::memory_order_relaxed); }

    // The update's parent check alone, on the calling thread.
    void ParentCheckOnly();

    // The worker queue of the passes (null: run on the calling thread).
    void SetWorkers(JobManager* workers) { workers_ = workers; }
    JobManager* Workers() const { return workers_; }
    // 0 outside the update, g + 1 while step g runs.
    std::uint32_t CurrentGeneration() const { return generation_.load(std::memory_order_relaxed); }
    // The first node of a generation, or the end marker.
    Node* GenerationHead(int g) const { return heads_[g]; }
    const EspInstanceList& CreationOrder() const { return creation_; }
    // Passes handed to the workers so far (each update step and draw pass
    // that had work counts one).
    std::uint32_t PassesRun() const { return passes_; }

protected:
    void Unlink(Node* node) override;

private:
    enum class ePass { kUpdate, kDraw };

    static int GenerationOf(const EspInstance& instance);
    // Sets the counts to 0 and deals the nodes from `first` up to `end`
    // while `more` holds, node n to worker n mod `ways`; nodes without all
    // of `onlyFlags` in their call flags are counted but not dealt.
    template <typename More>
    void Deal(Node* first, const Node* end, More more, int ways, std::uint32_t onlyFlags);
    // Runs the pass on `ways` workers (or in turn here) when worker 0 got
    // an instance.
    void Run(ePass pass, int ways);
    void RunWorker(int worker);
    void UpdateWorker(int worker);
    void DrawWorker(int worker);
    int UpdateWays() const;

    EspInstanceList creation_;
    Node* heads_[kGenerations] = {};
    std::atomic<std::uint32_t> generation_{0};
    std::atomic<int> held_{0};
    int counts_[kWorkers] = {};
    EspInstance** arrays_[kWorkers] = {};
    JobManager* workers_ = nullptr;
    ePass pass_ = ePass::kUpdate;
    std::uint32_t passes_ = 0;
};
