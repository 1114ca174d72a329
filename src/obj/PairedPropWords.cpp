/*
 * Publishes one record pointer with release and reads it with acquire, so readers see fields
 * filled beforehand.
 */
#include "obj/PairedPropWords.h"

namespace {
std::atomic<cPairedPropWords*> gWords{nullptr};
} // namespace

cPairedPropWords* PairedPropWords()
{
    return gWords.load(std::memory_order_acquire);
}

void SetPairedPropWords(cPairedPropWords* words)
{
    gWords.store(words, std::memory_order_release);
}
