#pragma once
// The player's motions a double plays: rows of (motion, normal sequence,
// strong sequence), each member name spelt as its pack stores it (the
// packs compare names byte for byte, so "pl0010_15A.mot" and
// "em1000_15a_0.seq" stay as they are). A missing motion plays nothing and
// is reported once per member (names without a row once per set); a missing
// sequence plays the motion without one.

#include "model/MotFile.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

class cMotion;

struct cPlayerMotionRow {
    const char* motion;    // "pl0010_000.mot"
    const char* seq;       // "em1000_000_0.seq", or null
    const char* strongSeq; // the strong form's ("_1"), or null (the normal's)
};

class PlayerMotionSet {
public:
    constexpr PlayerMotionSet(const char* pack, const char* tag, std::span<const cPlayerMotionRow> rows)
        : pack_(pack), tag_(tag), rows_(rows)
    {
    }

    // The row of a motion name, or null.
    const cPlayerMotionRow* Find(const char* motion) const;
    std::span<const cPlayerMotionRow> Rows() const { return rows_; }
    // "pack\name" into out; false when it does not fit.
    bool Path(const char* name, char* out, std::size_t size) const;
    // The row's motion file (empty when missing).
    MotFile Motion(const cPlayerMotionRow& row) const;
    // The row's sequence of the form (strong: the strong one, falling back
    // to the normal one), or null.
    const void* Sequence(const cPlayerMotionRow& row, bool strong, std::uint32_t* size) const;
    // Plays the named motion on `motion` with its sequence. 0 when the name
    // has no row or its motion is missing (nothing plays).
    // A sequence named (a form of the row's own, such as "_2") is played in
    // place of the row's when it is in the pack.
    int Play(cMotion& motion, const char* name, bool strong, float blend, float speed, std::uint32_t flags,
             float startFrame = 0.0f, const char* seqName = nullptr) const;
    // Every member may be reported again (tests).
    void ForgetReports() const;
    // Rows whose missing motion gets a report of its own.
    static constexpr std::size_t kReportedRows = 256;

private:
    const char* pack_;
    const char* tag_;
    std::span<const cPlayerMotionRow> rows_;
    // Whether a missing member was reported: one bit per row, the last
    // word's top bit for names without a row (and rows past the bits).
    mutable std::atomic<std::uint64_t> missingReported_[kReportedRows / 64] = {};
    bool FirstReport(const cPlayerMotionRow* row) const;
};
