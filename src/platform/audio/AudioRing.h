#pragma once
// A single-producer, single-consumer ring of float samples. The producer
// (the mixer's pass) writes, the consumer (the device callback) reads;
// neither locks nor allocates once it is sized.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

namespace Platform {

class cAudioRing {
public:
    // Capacity rounded up to a power of two; not while either side runs.
    void Resize(std::size_t samples)
    {
        std::size_t n = 1;
        while (n < samples)
            n <<= 1;
        buffer_.assign(n, 0.0f);
        mask_ = n - 1;
        head_.store(0);
        tail_.store(0);
    }
    std::size_t Capacity() const { return buffer_.size(); }
    // Samples waiting to be read (either side may ask).
    std::size_t Filled() const { return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire); }

    // Producer: writes what fits; answers the samples written.
    std::size_t Write(const float* samples, std::size_t count)
    {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        const std::size_t room = buffer_.size() - (head - tail_.load(std::memory_order_acquire));
        count = std::min(count, room);
        for (std::size_t i = 0; i < count;) {
            const std::size_t at = (head + i) & mask_;
            const std::size_t run = std::min(count - i, buffer_.size() - at);
            std::memcpy(buffer_.data() + at, samples + i, run * sizeof(float));
            i += run;
        }
        head_.store(head + count, std::memory_order_release);
        return count;
    }

    // Consumer: copies up to count samples; answers the samples copied.
    std::size_t Read(float* out, std::size_t count)
    {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        count = std::min(count, head_.load(std::memory_order_acquire) - tail);
        for (std::size_t i = 0; i < count;) {
            const std::size_t at = (tail + i) & mask_;
            const std::size_t run = std::min(count - i, buffer_.size() - at);
            std::memcpy(out + i, buffer_.data() + at, run * sizeof(float));
            i += run;
        }
        tail_.store(tail + count, std::memory_order_release);
        return count;
    }

private:
    std::vector<float> buffer_;
    std::size_t mask_ = 0;
    std::atomic<std::size_t> head_{0}, tail_{0};
};

} // namespace Platform
