#pragma once
// Times taken inside the objects' steps of a RunBesideSerial pair, kept
// apart for the serial side and the workers' side, by series, for medians.
// Each worker slot records into vectors of its own (reserved up front, so a
// record never allocates); the kicking thread records only on the serial
// side (its share of the workers' side is not a worker's).

#include "hw/thread/HwThreadSlot.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace benchsupport {

template <int Series, int Workers>
class cSideTimes {
public:
    using Clock = std::chrono::steady_clock;

    void Clear(std::size_t reserve)
    {
        for (auto& side : times_)
            for (auto& slot : side)
                for (auto& series : slot) {
                    series.clear();
                    series.reserve(reserve);
                }
    }
    // Only the kicking thread calls it, between passes.
    void Next() { side_ = 1 - side_; }
    // The calling thread's vectors while its records count, else null.
    std::vector<float>* Slot()
    {
        const int slot = Hw::GetThreadSlot() - Hw::kThreadSlotMoveJob;
        if ((side_ != 0 && tKicker) || slot < 0 || slot >= Workers)
            return nullptr;
        return times_[side_][slot];
    }
    static void Add(std::vector<float>* slot, int series, float ns)
    {
        if (slot[series].size() < slot[series].capacity())
            slot[series].push_back(ns);
    }
    static float Ns(Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration<float, std::nano>(to - from).count();
    }
    // The median of a side's series over every slot (0: none recorded).
    float Median(int side, int series) const
    {
        std::vector<float> all;
        for (const auto& slot : times_[side])
            all.insert(all.end(), slot[series].begin(), slot[series].end());
        if (all.empty())
            return 0.0f;
        std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2), all.end());
        return all[all.size() / 2];
    }
    static inline thread_local bool tKicker = false;

private:
    std::vector<float> times_[2][Workers][Series];
    int side_ = 1;
};

} // namespace benchsupport
