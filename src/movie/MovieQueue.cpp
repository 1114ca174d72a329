/*
 * Keeps three lanes of memory regions as rings cut from one storage block, all drawing on one
 * budget of entries. used_ counts the regions of all lanes together, and since it never passes
 * entries_, no lane can outgrow its own ring of entries_ slots. The lane operations hold lock_, a
 * mutex one thread cannot take twice, so they work through At and Join and must not call one
 * another.
 */
#include "movie/MovieQueue.h"

#include <new>

void cMovieQueue::Init(void* storage, int entries)
{
    std::lock_guard<std::mutex> guard(lock_);
    auto* regions = static_cast<MovieRegion*>(storage);
    for (int i = 0; i < kLanes * entries; ++i)
        ::new (&regions[i]) MovieRegion;
    entries_ = entries;
    // With 8 entries, lane 0 owns slots 0 to 7, lane 1 slots 8 to 15 and lane 2 slots 16 to 23.
    for (int l = 0; l < kLanes; ++l)
        lanes_[l] = cLane{regions + std::size_t(l) * entries, 0, 0};
    used_ = 0;
}

void cMovieQueue::Reset()
{
    std::lock_guard<std::mutex> guard(lock_);
    for (cLane& lane : lanes_)
        lane.head = lane.count = 0;
    used_ = 0;
}

std::size_t cMovieQueue::Amount(int lane) const
{
    std::lock_guard<std::mutex> guard(lock_);
    if (lane < 0 || lane >= kLanes)
        return 0;
    std::size_t total = 0;
    for (int i = 0; i < lanes_[lane].count; ++i)
        total += At(lanes_[lane], i).size;
    return total;
}

MovieRegion cMovieQueue::Take(int lane, std::size_t maxSize)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (lane < 0 || lane >= kLanes || lanes_[lane].count == 0)
        return {};
    cLane& l = lanes_[lane];
    MovieRegion& front = At(l, 0);
    // A partial take frees no entry: 40 bytes out of a 100-byte region leave 60 in the same slot,
    // so count and used_ stay as they are.
    if (front.size > maxSize) {
        const MovieRegion head{front.data, maxSize};
        front.data += maxSize;
        front.size -= maxSize;
        return head;
    }
    const MovieRegion head = front;
    l.head = (l.head + 1) % entries_;
    --l.count;
    --used_;
    return head;
}

MovieRegion cMovieQueue::TakeStartingAt(int lane, const std::uint8_t* start, std::size_t maxSize)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (lane < 0 || lane >= kLanes || !start)
        return {};
    cLane& l = lanes_[lane];
    for (int i = 0; i < l.count; ++i) {
        MovieRegion& r = At(l, i);
        if (r.data != start)
            continue;
        if (r.size > maxSize) {
            const MovieRegion head{r.data, maxSize};
            r.data += maxSize;
            r.size -= maxSize;
            return head;
        }
        const MovieRegion head = r;
        // Later regions move down one place to close the gap, which keeps the lane in order.
        for (int j = i; j + 1 < l.count; ++j)
            At(l, j) = At(l, j + 1);
        --l.count;
        --used_;
        return head;
    }
    return {};
}

MovieRegion cMovieQueue::Peek(int lane) const
{
    std::lock_guard<std::mutex> guard(lock_);
    if (lane < 0 || lane >= kLanes || lanes_[lane].count == 0)
        return {};
    return At(lanes_[lane], 0);
}

namespace {

// Joins b into a when the two touch; true when joined.
bool Join(MovieRegion& a, const MovieRegion& b)
{
    if (a.data + a.size == b.data) {
        a.size += b.size;
        return true;
    }
    if (b.data + b.size == a.data) {
        a.data = b.data;
        a.size += b.size;
        return true;
    }
    return false;
}

} // namespace

bool cMovieQueue::GiveBack(int lane, MovieRegion region)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (lane < 0 || lane >= kLanes)
        return false;
    if (region.Empty())
        return true;
    cLane& l = lanes_[lane];
    // Joining is tried before the budget check, so the unused part of a partial Take can go back
    // even when no entry is free: 40 bytes taken touch the 60 left and make 100 again.
    if (l.count > 0 && Join(At(l, 0), region))
        return true;
    if (used_ >= entries_)
        return false;
    // Adding entries_ first keeps the remainder from going negative: head 0 of 8 steps back to
    // slot 7.
    l.head = (l.head + entries_ - 1) % entries_;
    ++l.count;
    ++used_;
    At(l, 0) = region;
    return true;
}

bool cMovieQueue::Append(int lane, MovieRegion region)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (lane < 0 || lane >= kLanes)
        return false;
    if (region.Empty())
        return true;
    cLane& l = lanes_[lane];
    // Only the last region is tried; one that touches an earlier region still gets an entry of its
    // own.
    if (l.count > 0 && Join(At(l, l.count - 1), region))
        return true;
    if (used_ >= entries_)
        return false;
    At(l, l.count) = region;
    ++l.count;
    ++used_;
    return true;
}

int cMovieQueue::FreeEntries() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return entries_ - used_;
}

int cMovieQueue::Entries(int lane) const
{
    std::lock_guard<std::mutex> guard(lock_);
    return (lane >= 0 && lane < kLanes) ? lanes_[lane].count : 0;
}

void cMovieQueue::Split(MovieRegion region, std::size_t size, MovieRegion* head, MovieRegion* tail)
{
    // The clamp keeps the tail's size from wrapping below zero; an oversized request gives an
    // empty tail.
    if (size > region.size)
        size = region.size;
    *head = MovieRegion{region.data, size};
    *tail = MovieRegion{region.data + size, region.size - size};
}
