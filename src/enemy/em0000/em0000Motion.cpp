// The family's motions and sequences in "em000e.dat", and how a body plays
// them.

#include "enemy/em0000.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"

#include <atomic>
#include <cstdio>

namespace {

constexpr int kMotionNumbers = 0x1000;
std::atomic<std::uint32_t> gMissingReported[kMotionNumbers / 32];

void ReportMissing(int number)
{
    const unsigned n = static_cast<unsigned>(number) % kMotionNumbers;
    const std::uint32_t bit = 1u << (n % 32);
    if ((gMissingReported[n / 32].fetch_or(bit, std::memory_order_relaxed) & bit) == 0)
        HwDebugPrint("[em0000] em000e.dat\\em0000_%03x.mot is missing\n", n);
}

} // namespace

MotFile em0000::FindMotion(int number)
{
    char path[40];
    std::snprintf(path, sizeof path, "em000e.dat\\em0000_%03x.mot", static_cast<unsigned>(number) & 0xFFFu);
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

const void* em0000::FindSequence(int number, int k, std::uint32_t* size)
{
    char path[40];
    std::snprintf(path, sizeof path, "em000e.dat\\em0000_%03x_%d.seq", static_cast<unsigned>(number) & 0xFFFu,
                  k % 10);
    return FindFile(path, size);
}

int em0000::PlayMotion(int number, float blend, std::uint32_t playFlags, int seq)
{
    const MotFile m = FindMotion(number);
    if (!m) {
        ReportMissing(number);
        return 0;
    }
    std::uint32_t seqSize = 0;
    const void* s = seq >= 0 ? FindSequence(number, seq, &seqSize) : nullptr;
    if (s != nullptr)
        motion.PlaySeq(m, s, seqSize, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return 1;
}
