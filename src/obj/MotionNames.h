#pragma once
// Where a class finds its motions and sequences: a pack and the prefixes of
// its member names, spelt as the pack stores them ("pack\prefix_NNN.mot",
// "pack\seqprefix_NNN_k.seq", NNN the number in hex). A class that borrows
// another's set names that set's pack and prefixes.

#include "model/MotFile.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class cMotion;

class MotionNames {
public:
    constexpr MotionNames(const char* pack, const char* motionPrefix, const char* sequencePrefix)
        : pack_(pack), motion_(motionPrefix), sequence_(sequencePrefix)
    {
    }

    // The member paths; false when the buffer is too small.
    bool MotionPath(int number, char* out, std::size_t size) const;
    bool SequencePath(int number, int k, char* out, std::size_t size) const;
    // The motion, or an empty one (quietly).
    MotFile FindMotion(int number) const;
    // The motion; a missing one is reported once for the set.
    MotFile NeedMotion(int number) const;
    // Sequence k of the motion, or null.
    const void* FindSequence(int number, int k, std::uint32_t* size) const;
    // Plays the motion on the player from its first frame, with sequence k
    // bound when it is loaded (k < 0: none); 0 when the motion is missing.
    int Play(cMotion& player, int number, int k, float blend, float speed, std::uint32_t flags = 0) const;

    const char* Pack() const { return pack_; }

private:
    const char* pack_;
    const char* motion_;
    const char* sequence_;
    mutable std::atomic<bool> missingReported_{false};
};

// The motion at a full member path ("pack\name.mot"), or an empty one.
MotFile MotionAtPath(const char* path);
