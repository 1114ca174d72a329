// The family's motions and sequences in "em000e.dat", and how a body plays
// them.

#include "enemy/em0000.h"

#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"

#include <atomic>

namespace {

const MotionNames kMotions{"em000e.dat", "em0000", "em0000"};
constexpr int kMotionNumbers = 0x1000;
// One bit per motion number, 32 to a word, so 0x1000 numbers take 128 words.
std::atomic<std::uint32_t> gMissingReported[kMotionNumbers / 32];

void ReportMissing(int number)
{
    // Going through unsigned keeps a negative number inside the bit array: -1 becomes 0xfff.
    // Numbers 0x1000 apart share a bit, and so a single report.
    const unsigned n = static_cast<unsigned>(number) % kMotionNumbers;
    const std::uint32_t bit = 1u << (n % 32);
    // fetch_or hands back the word as it was before, so of several callers with the same number
    // just the first finds the bit clear and prints.
    if ((gMissingReported[n / 32].fetch_or(bit, std::memory_order_relaxed) & bit) == 0)
        HwDebugPrint("[em0000] em000e.dat\\em0000_%03x.mot is missing\n", n);
}

} // namespace

MotFile em0000::FindMotion(int number)
{
    return kMotions.FindMotion(number);
}

const void* em0000::FindSequence(int number, int k, std::uint32_t* size)
{
    return kMotions.FindSequence(number, k, size);
}

int em0000::PlayMotion(int number, float blend, std::uint32_t playFlags, int seq)
{
    const MotFile m = FindMotion(number);
    if (!m) {
        ReportMissing(number);
        return 0;
    }
    std::uint32_t seqSize = 0;
    // A negative seq asks for the bare motion. A sequence that isn't found ends the same way, and
    // the result is still 1.
    const void* s = seq >= 0 ? FindSequence(number, seq, &seqSize) : nullptr;
    if (s != nullptr)
        motion.PlaySeq(m, s, seqSize, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return 1;
}
