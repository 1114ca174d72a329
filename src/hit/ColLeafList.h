#pragma once
// Candidate leaves filled by the tree walks of collision mesh instances: up
// to 32 (leaf, instance, registration number) entries; pushes past 32 are
// ignored.

#include <cstdint>

class cHitScrBase;

struct ColLeafList {
    static constexpr int kEntries = 32;
    static constexpr int kDefaultCapacity = 16;

    struct Entry {
        std::uint32_t leaf; // node number in the instance's block
        cHitScrBase* instance;
        int number;
    };

    int count = 0;
    int capacity = kDefaultCapacity; // used only by Append
    Entry entries[kEntries];

    void Clear() { count = 0; }
    void SetCapacity(int n) { capacity = n < 0 ? 0 : (n > kEntries ? kEntries : n); }
    void Push(std::uint32_t leaf, cHitScrBase* instance);
    void CopyFrom(const ColLeafList& other);
    // Appends other's entries; the count is clamped to the capacity.
    void Append(const ColLeafList& other);
    bool HasLeaf(std::uint32_t leaf, const cHitScrBase* instance) const;
    bool HasInstance(const cHitScrBase* instance) const;
    // Drops entries whose (number, instance) pair is no longer registered.
    void Revalidate();
};
