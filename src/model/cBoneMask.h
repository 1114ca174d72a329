#pragma once
// A set of bone ids: the bones a partial motion layer poses. The others
// keep what the body's own motion gave them.

#include <cstdint>

class cBoneMask {
public:
    static constexpr int kBones = 4096;

    void Add(int bone)
    {
        if (bone >= 0 && bone < kBones)
            bits_[bone >> 6] |= std::uint64_t{1} << (bone & 63);
    }
    // Bones first to last, both included.
    void AddRange(int first, int last)
    {
        for (int b = first; b <= last; ++b)
            Add(b);
    }
    bool Has(int bone) const
    {
        return bone >= 0 && bone < kBones && (bits_[bone >> 6] >> (bone & 63) & 1) != 0;
    }

private:
    std::uint64_t bits_[kBones / 64] = {};
};
