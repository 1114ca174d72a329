/*
 * Resolves a motion name to its row, the row to pack paths, and those to file data that a cMotion
 * plays. Play runs the whole chain, while the lookups also work alone. The only state that changes
 * is the atomic bit set that keeps a missing motion from being printed on every call.
 */
#include "enemy/common/PlayerMotionSet.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"

#include <cstdio>
#include <cstring>

const cPlayerMotionRow* PlayerMotionSet::Find(const char* motion) const
{
    if (motion == nullptr)
        return nullptr;
    for (const cPlayerMotionRow& r : rows_)
        if (std::strcmp(r.motion, motion) == 0)
            return &r;
    return nullptr;
}

bool PlayerMotionSet::Path(const char* name, char* out, std::size_t size) const
{
    const int n = std::snprintf(out, size, "%s\\%s", pack_, name);
    // snprintf returns the length it wanted, so n equal to size is already a cut path: a 96-byte
    // buffer holds at most 95 characters.
    return n > 0 && static_cast<std::size_t>(n) < size;
}

MotFile PlayerMotionSet::Motion(const cPlayerMotionRow& row) const
{
    char path[96];
    std::uint32_t size = 0;
    void* data = Path(row.motion, path, sizeof path) ? FindFile(path, &size) : nullptr;
    return data != nullptr ? MotFile::Make(data, size) : MotFile();
}

const void* PlayerMotionSet::Sequence(const cPlayerMotionRow& row, bool strong, std::uint32_t* size) const
{
    char path[96];
    // A strong name that is null, too long or not found falls through to the normal one.
    for (const char* name : {strong ? row.strongSeq : nullptr, row.seq}) {
        if (name == nullptr || !Path(name, path, sizeof path))
            continue;
        if (const void* s = FindFile(path, size))
            return s;
    }
    return nullptr;
}

void PlayerMotionSet::ForgetReports() const
{
    for (std::atomic<std::uint64_t>& w : missingReported_)
        w.store(0, std::memory_order_relaxed);
}

bool PlayerMotionSet::FirstReport(const cPlayerMotionRow* row) const
{
    // The last bit, 255, is shared by a null row and rows from 255 on. Row 70 gets bit 6 of word
    // 1. The row must point into rows_, or the subtraction means nothing.
    std::size_t bit = kReportedRows - 1;
    if (row != nullptr) {
        const std::size_t i = static_cast<std::size_t>(row - rows_.data());
        if (i < kReportedRows - 1)
            bit = i;
    }
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    // fetch_or returns the word as it was before, so when two threads report the same row only one
    // sees the bit clear and prints.
    return (missingReported_[bit / 64].fetch_or(mask, std::memory_order_relaxed) & mask) == 0;
}

int PlayerMotionSet::Play(cMotion& motion, const char* name, bool strong, float blend, float speed,
                          std::uint32_t flags, float startFrame, const char* seqName) const
{
    const cPlayerMotionRow* row = Find(name);
    const MotFile m = row != nullptr ? Motion(*row) : MotFile();
    // An unknown name also gives an empty MotFile, so this one test covers both failures and row
    // is not null below it.
    if (!m.IsValid()) {
        if (FirstReport(row))
            HwDebugPrint("[%s] %s\\%s is missing: nothing plays for it\n", tag_, pack_, name != nullptr ? name : "?");
        return 0;
    }
    std::uint32_t seqSize = 0;
    char path[96];
    const void* named = seqName != nullptr && Path(seqName, path, sizeof path) ? FindFile(path, &seqSize) : nullptr;
    if (const void* s = named != nullptr ? named : Sequence(*row, strong, &seqSize))
        motion.PlaySeq(m, s, seqSize, blend, startFrame, speed, flags, 0);
    else
        motion.Play(m, blend, startFrame, speed, flags, 0);
    return 1;
}
