#pragma once
// A chunk queue: references to memory regions in three lanes (0 free space,
// 1 data, 2 set aside by a consumer). A region appended or given back next
// to a region of the same lane that touches it joins that region. The
// entries come from storage the creator gives; nothing is copied or
// allocated. Every operation takes the queue's own lock.

#include <cstddef>
#include <cstdint>
#include <mutex>

struct MovieRegion {
    std::uint8_t* data = nullptr;
    std::size_t size = 0;

    bool Empty() const { return size == 0; }
};

class cMovieQueue {
public:
    static constexpr int kLanes = 3;
    static constexpr int kFreeLane = 0;
    static constexpr int kDataLane = 1;
    static constexpr int kAsideLane = 2;

    // Bytes of storage for a queue of that many entries.
    static std::size_t StorageSize(int entries) { return sizeof(MovieRegion) * kLanes * std::size_t(entries); }

    cMovieQueue() = default;
    cMovieQueue(const cMovieQueue&) = delete;
    cMovieQueue& operator=(const cMovieQueue&) = delete;

    // storage: StorageSize(entries) bytes, aligned for MovieRegion.
    void Init(void* storage, int entries);
    // Empties every lane.
    void Reset();
    // The bytes this queue was built over (0 when not known): a chunk longer
    // than that can never gather in it.
    void SetCapacity(std::size_t bytes) { capacity_ = bytes; }
    std::size_t Capacity() const { return capacity_; }

    std::size_t Amount(int lane) const;
    // The first region of the lane, at most maxSize bytes of it (the rest
    // stays); an empty region when the lane is empty.
    MovieRegion Take(int lane, std::size_t maxSize);
    // At most maxSize bytes from the start of the region of the lane that
    // begins at start (the rest stays in place); empty when none begins there.
    MovieRegion TakeStartingAt(int lane, const std::uint8_t* start, std::size_t maxSize);
    // The first region of the lane without taking it.
    MovieRegion Peek(int lane) const;
    // False when no entry is free (the region is then not queued).
    bool GiveBack(int lane, MovieRegion region);
    bool Append(int lane, MovieRegion region);
    int FreeEntries() const;
    int Entries(int lane) const;

    // The first size bytes of region and the rest.
    static void Split(MovieRegion region, std::size_t size, MovieRegion* head, MovieRegion* tail);

private:
    struct cLane {
        MovieRegion* ring = nullptr;
        int head = 0, count = 0;
    };
    MovieRegion& At(const cLane& lane, int i) const { return lane.ring[(lane.head + i) % entries_]; }

    mutable std::mutex lock_;
    cLane lanes_[kLanes];
    int entries_ = 0;
    int used_ = 0;
    std::size_t capacity_ = 0;
};
