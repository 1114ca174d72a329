#pragma once
// A request of a few floats asked from any worker and taken once by the
// camera: the last asked before a take wins.

#include <mutex>

template <int N>
class cAskedValues {
public:
    void Ask(const float (&values)[N])
    {
        const std::lock_guard guard(lock_);
        for (int i = 0; i < N; ++i)
            values_[i] = values[i];
        asked_ = true;
    }
    // The values into the non-null outputs (and forgets them), or false.
    bool Take(float* const (&out)[N])
    {
        const std::lock_guard guard(lock_);
        if (!asked_)
            return false;
        for (int i = 0; i < N; ++i)
            if (out[i] != nullptr)
                *out[i] = values_[i];
        asked_ = false;
        return true;
    }
    void Forget()
    {
        const std::lock_guard guard(lock_);
        asked_ = false;
    }

private:
    std::mutex lock_;
    float values_[N] = {};
    bool asked_ = false;
};
